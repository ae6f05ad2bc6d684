// The current search as the list of matching lines runs it, and its text
// for the caption.
#pragma once

#include <string>

#include "viewer/search/query/query.h"

// The current search (g_searchSpec) prepared for the main view's code,
// through the window's cache of compiled expressions; the refusal is the
// list's to show.
bool PrepareCurrentSearch(SearchQuery* query, QueryError* error);

// The current search's text in UTF-8, as its dialog shows it: the
// expression, or the pattern read in the code it is held in; control
// characters as dots, cut to `most` characters.
std::string SearchCaptionText(int most);
