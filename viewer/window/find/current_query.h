// The current search made ready for a command of the window: g_searchSpec
// prepared by the search layer (viewer/search/query/query.h) for the
// character code the page shows now. Every command that walks the hits
// (Find Next, Find Previous, Mark All, a list of matching lines) takes its
// query here, so that a regular expression is compiled once for a search
// and a code, and its refusals and stops are told alike.
#pragma once

#include <windows.h>

#include <cstdint>

#include "viewer/search/query/query.h"

// The query for g_searchSpec in the code of the live display flags
// (g_displayOptions.flags). False when there is nothing to run: no search
// defined (QueryDefined; an exclamation beep), or an expression that does
// not compile in this code, as after a change of code (an exclamation beep
// and a message box owned by `window`, titled with the caption, with
// PCRE2's message and position). The compiled expression is kept while the
// expression, SF_MATCH_CASE and the code stay the same; copies of the query
// share it.
bool PrepareCurrentQuery(HWND window, SearchQuery* query);

// PrepareQuery through the same cache, telling the user nothing: the Find
// Text dialog's check of the search it is about to store.
bool PrepareQueryCached(const SearchSpec* spec, std::uint32_t displayFlags, SearchQuery* query,
                        QueryError* error);

// After a walk of `query` returned `result`: for SR_REGEX_LIMIT and
// SR_REGEX_ERROR an exclamation beep and the message box "The search
// stopped at the line at offset N: <PCRE2's message>" owned by `window`,
// and true; false for any other result, which is the caller's to show.
bool ReportQueryStop(HWND window, FileOffset result, const QueryFailure* failure);
