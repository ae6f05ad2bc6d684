/*
 * Prepares the current search for a walk and renders its text for a caption. Both functions read
 * the global search and display flags when called, so a caption matches a prepared query only if
 * neither changes in between.
 */
#include "viewer/window/matches/match_query.h"

#include <windows.h>

#include "viewer/settings/options.h"
#include "viewer/window/find/current_query.h"
#include "viewer/window/wide_text.h"

bool PrepareCurrentSearch(SearchQuery* query, QueryError* error) {
    return PrepareQueryCached(&g_searchSpec, g_displayOptions.flags, query, error);
}

std::string SearchCaptionText(int most) {
    const SearchSpec& spec = g_searchSpec;
    const int code = UnicodeCodeOf(g_displayOptions.flags);
    std::wstring wide;
    if (spec.flags & SF_REGEX) {
        // The length is clamped to the buffer and passed on, so no terminating NUL is needed or
        // counted.
        const int n = spec.expressionLength < kExpressionMax ? spec.expressionLength : kExpressionMax;
        const int units = MultiByteToWideChar(code != 0 ? CP_UTF8 : CP_ACP, 0, spec.expression, n,
                                              nullptr, 0);
        wide.resize(static_cast<size_t>(units > 0 ? units : 0));
        if (units > 0)
            MultiByteToWideChar(code != 0 ? CP_UTF8 : CP_ACP, 0, spec.expression, n, &wide[0], units);
    } else {
        const int n = spec.length < kPatternMax ? spec.length : kPatternMax;
        const auto* p = spec.pattern;
        if (code == kCodeUtf16Le || code == kCodeUtf16Be) {
            // Pairs of bytes make units: 41 00 little-endian is 0x0041. An odd last byte is
            // dropped.
            for (int k = 0; k + 1 < n; k += 2)
                wide += static_cast<wchar_t>(code == kCodeUtf16Le ? p[k] | (p[k + 1] << 8)
                                                                  : (p[k] << 8) | p[k + 1]);
        } else {
            const char* bytes = reinterpret_cast<const char*>(p);
            const int units = MultiByteToWideChar(code != 0 ? CP_UTF8 : CP_ACP, 0, bytes, n, nullptr, 0);
            wide.resize(static_cast<size_t>(units > 0 ? units : 0));
            if (units > 0)
                MultiByteToWideChar(code != 0 ? CP_UTF8 : CP_ACP, 0, bytes, n, &wide[0], units);
        }
    }
    for (wchar_t& c : wide)
        if (c < 0x20 || c == 0x7F) c = L'.';
    if (most > 0 && wide.size() > static_cast<size_t>(most)) {
        wide.resize(static_cast<size_t>(most));
        // A high surrogate left without its partner by the cut goes too. The dots come on top of
        // the limit: 64 gives up to 67 units.
        if (wide.back() >= 0xD800 && wide.back() < 0xDC00) wide.pop_back();
        wide += L"...";
    }
    char utf8[4 * 300];
    // 290 units take at most 870 UTF-8 bytes, well within the buffer; longer text yields an empty
    // string rather than a cut one.
    if (wide.size() > 290 || !Utf8FromWide(wide.c_str(), utf8, sizeof utf8)) return std::string();
    return utf8;
}
