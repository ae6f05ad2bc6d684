/*
 * Turns the stored search into a query that can run and tells the user when it cannot start or had
 * to stop. PrepareCurrentQuery works on the global search and goes through PrepareQueryCached,
 * which keeps one compiled regular expression in g_compiled and hands out copies. ReportQueryStop
 * comes after the walk, and its result decides whether the caller goes on to handle the hit.
 */
#include "viewer/window/find/current_query.h"

#include <cstdio>
#include <cstring>

#include "viewer/engine/engine.h"
#include "viewer/search/find_checks.h"
#include "viewer/settings/options.h"
#include "viewer/window/beep.h"
#include "viewer/window/rules/limit_notices.h"
#include "viewer/window/viewer_state.h"
#include "viewer/window/wide_text.h"

namespace {

// Only these display flags take part in the comparison, so a change of any other flag does not
// compile the expression again.
constexpr std::uint32_t kCodeBits = DF_CODE_UNICODE | DF_CODE_ASCII | DF_CODE_EBCDIC;

// The last expression compiled and what it was compiled for. One search is
// run many times (Find Next after Find Next); its compiled code is kept
// here until another expression, case or code asks for a new one.
struct Compiled {
    bool held = false;
    char expression[kExpressionBytes];
    std::int32_t length = 0;
    bool matchCase = false;
    std::uint32_t code = 0;
    SearchQuery query{};
};
Compiled g_compiled;

// The lengths are compared before the bytes, so memcmp reads no further than both expressions
// reach.
bool SameExpression(const Compiled& c, const SearchSpec* spec, std::uint32_t code) {
    return c.held && c.length == spec->expressionLength && c.code == code &&
           c.matchCase == ((spec->flags & SF_MATCH_CASE) != 0) &&
           std::memcmp(c.expression, spec->expression, static_cast<size_t>(c.length)) == 0;
}

}  // namespace

bool PrepareQueryCached(const SearchSpec* spec, std::uint32_t displayFlags, SearchQuery* query,
                        QueryError* error) {
    const std::uint32_t code = displayFlags & kCodeBits;
    const bool regex = (spec->flags & SF_REGEX) != 0;
    // Plain patterns bypass the cache, and so do lengths outside 1 to kExpressionMax, which
    // therefore never reach the memcpy below.
    if (!regex || spec->expressionLength < 1 || spec->expressionLength > kExpressionMax)
        return PrepareQuery(spec, displayFlags, query, error);
    Compiled& c = g_compiled;
    if (!SameExpression(c, spec, code)) {
        // PrepareQuery writes straight into the cached query. Clearing held first means that a
        // failed compile leaves an entry that matches nothing, and the next call compiles again.
        c.held = false;
        if (!PrepareQuery(spec, displayFlags, &c.query, error)) return false;
        std::memcpy(c.expression, spec->expression, static_cast<size_t>(spec->expressionLength));
        c.length = spec->expressionLength;
        c.matchCase = (spec->flags & SF_MATCH_CASE) != 0;
        c.code = code;
        c.held = true;
    }
    *query = c.query;
    query->flags = spec->flags;  // the other flags are this search's own
    return true;
}

bool PrepareCurrentQuery(HWND window, SearchQuery* query) {
    const SearchSpec* spec = &g_searchSpec;
    if (!QueryDefined(spec)) {
        ViewerBeep(MB_ICONEXCLAMATION);
        return false;
    }
    QueryError error{};
    const std::uint32_t flags = g_displayOptions.flags;
    if (PrepareQueryCached(spec, flags, query, &error)) return true;
    const bool utf8 = UnicodeCodeOf(flags) != 0 && (spec->flags & SF_REGEX);
    const std::int64_t at =
        ExpressionFieldPosition(spec->expression, spec->expressionLength, error.offset, utf8);
    char why[kFindMessageSize];
    RegexErrorText(why, sizeof why, error.message, at);
    // The longest text put before the reason has 62 characters, so the 64 extra bytes hold it with
    // a full reason.
    char text[kFindMessageSize + 64];
    if (spec->flags & SF_REGEX)
        std::snprintf(text, sizeof text,
                      "The regular expression cannot be used in this character code: %s", why);
    else
        std::snprintf(text, sizeof text, "%s", why);
    ViewerBeep(MB_ICONEXCLAMATION);
    MessageBoxUtf8(window, text, g_viewer.caption, MB_ICONEXCLAMATION);
    return false;
}

bool ReportQueryStop(HWND window, FileOffset result, const QueryFailure* failure) {
    if (result != SR_REGEX_LIMIT && result != SR_REGEX_ERROR) return false;
    char text[kLimitNoticeSize];
    RegexStoppedText(text, sizeof text, failure != nullptr ? failure->line : 0,
                     failure != nullptr ? failure->message : "");
    ViewerBeep(MB_ICONEXCLAMATION);
    MessageBoxUtf8(window, text, g_viewer.caption, MB_ICONEXCLAMATION);
    return true;
}
