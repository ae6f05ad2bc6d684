/*
 * Works out, by slow and direct means, which hits a pattern has in a byte string. The bytes are
 * first cut into lines; the two regex functions then run PCRE2 on one line at a time, while the
 * literal one compares at every byte offset and looks the line up afterwards. Offsets and lengths
 * are in bytes, also for UTF-16, and line numbers count from 1. The remaining helpers thin out or
 * convert such hit lists and build the query and file structures to search with.
 */
#include "query/query_reference.h"

#include <gtest/gtest.h>

// Must come before the PCRE2 header: it makes the unsuffixed names mean the 8-bit library. The
// 16-bit calls below therefore spell out their _16 suffix.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstring>

namespace qref {

namespace {

// The line that holds byte h, its line end included.
std::int64_t LineOf(const std::vector<Line>& lines, std::int64_t h) {
    for (size_t k = 0; k < lines.size(); ++k)
        if (h >= lines[k].start && h < lines[k].next) return static_cast<std::int64_t>(k);
    // Reached for a byte past the last line, such as a final Ctrl+Z that follows a line end.
    return -1;
}

}  // namespace

// Each line is {start, end, next}: end excludes the line end and next is where the following line
// starts. "a\r\nb" gives {0, 1, 3} and {3, 4, 4}; empty input gives no lines.
std::vector<Line> Lines(const std::string& bytes, std::uint32_t displayFlags) {
    const int code = UnicodeCodeOf(displayFlags);
    const std::int64_t u = code == kCodeUtf16Le || code == kCodeUtf16Be ? 2 : 1;
    const auto unitAt = [&](std::int64_t i) -> unsigned {
        const auto b0 = static_cast<unsigned char>(bytes[static_cast<size_t>(i)]);
        if (u == 1) return b0;
        const auto b1 = static_cast<unsigned char>(bytes[static_cast<size_t>(i + 1)]);
        return code == kCodeUtf16Be ? (b0 << 8) | b1 : (b1 << 8) | b0;
    };
    // Rounds down to whole units, so that unitAt never reads past the bytes: 5 bytes of UTF-16
    // leave 4 to scan.
    std::int64_t text = static_cast<std::int64_t>(bytes.size()) / u * u;
    // Only one Ctrl+Z, and only as the very last whole unit, is taken off; elsewhere it is
    // ordinary text.
    if (text >= u && unitAt(text - u) == 0x1A) text -= u;
    const auto isEnd = [](unsigned v) { return v == '\r' || v == '\n'; };
    std::vector<Line> lines;
    std::int64_t start = 0;
    for (std::int64_t i = 0; i < text;) {
        const unsigned b = unitAt(i);
        if (!isEnd(b)) {
            i += u;
            continue;
        }
        const std::int64_t end = i;
        i += u;
        // A second line-end character joins the first only if it differs: "\r\n" and "\n\r" are
        // one line end, "\n\n" is two and leaves an empty line between.
        if (i < text && isEnd(unitAt(i)) && unitAt(i) != b) i += u;
        lines.push_back({start, end, i});
        start = i;
    }
    // The last line without a line end. Its next is the full byte count, so a dropped Ctrl+Z or
    // odd byte still belongs to it: "a" and Ctrl+Z give {0, 1, 2}.
    if (start < text) lines.push_back({start, text, static_cast<std::int64_t>(bytes.size())});
    return lines;
}

// Each line is a subject of its own without its line end, so ^ and $ hold at every line's edges
// and no match spans two lines.
std::vector<Hit> RegexHits(const std::string& bytes, const std::string& pattern, bool caseless,
                           bool utf8) {
    std::vector<Hit> hits;
    std::uint32_t options = caseless ? PCRE2_CASELESS : 0;
    // Invalid sequences in the subject are matched around instead of failing the match, and \w, \d
    // and caseless matching go by Unicode properties.
    if (utf8) options |= PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_UCP;
    int error = 0;
    PCRE2_SIZE at = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                     options, &error, &at, nullptr);
    EXPECT_NE(code, nullptr) << pattern;
    if (code == nullptr) return hits;
    // The JIT, as the search takes it where the platform has one: at the
    // edges of invalid UTF-8 the interpreter differs (no `$` after a cut
    // sequence at a subject's end).
    pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
    const std::vector<Line> lines = Lines(bytes);
    for (size_t k = 0; k < lines.size(); ++k) {
        const Line& l = lines[k];
        const auto* subject = reinterpret_cast<PCRE2_SPTR>(bytes.data() + l.start);
        const auto length = static_cast<PCRE2_SIZE>(l.end - l.start);
        PCRE2_SIZE p = 0;
        // Includes p == length, so an empty match at the line's end counts: `$` on "ab" hits at 2,
        // and an empty line can hit too.
        while (p <= length) {
            const int rc = pcre2_match(code, subject, length, p, 0, data, nullptr);
            if (rc < 0) break;
            const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data);
            // With \K in a lookahead a match's start can lie past its end; such a match counts as
            // empty at its start.
            const PCRE2_SIZE start = ov[0], stop = ov[1] < ov[0] ? ov[0] : ov[1];
            hits.push_back({l.start + static_cast<std::int64_t>(start),
                            static_cast<std::int64_t>(stop - start), l.start,
                            static_cast<std::int64_t>(k) + 1});
            if (stop > start) {
                p = stop;
            } else {
                // An empty match must still move on, or the loop would find it forever. In UTF-8
                // the step covers the whole character: from a two-byte character at 0 it goes to
                // 2.
                p = start + 1;
                if (utf8)
                    while (p < length && (subject[p] & 0xC0) == 0x80) ++p;
            }
        }
    }
    pcre2_match_data_free(data);
    pcre2_code_free(code);
    return hits;
}

// The displayFlags must name a UTF-16 code: lines then hold an even number of bytes, which the
// loop reading byte pairs relies on.
std::vector<Hit> RegexHitsWide(const std::string& bytes, const std::string& pattern,
                               bool caseless, std::uint32_t displayFlags) {
    std::vector<Hit> hits;
    const bool big = UnicodeCodeOf(displayFlags) == kCodeUtf16Be;
    // The pattern's characters (valid UTF-8 here) as units.
    std::vector<PCRE2_UCHAR16> units;
    for (size_t k = 0; k < pattern.size();) {
        const auto b = static_cast<unsigned char>(pattern[k]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        // Keeps the lead byte's payload bits: the mask is 0x1F, 0x0F or 0x07 for two, three or
        // four bytes. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        std::uint32_t c = n == 1 ? b : b & (0x3F >> (n - 1));
        for (int j = 1; j < n; ++j) c = (c << 6) | (static_cast<unsigned char>(pattern[k + j]) & 0x3F);
        if (c >= 0x10000) {
            // A surrogate pair: for U+1F600 the rest is 0xF600, which gives D83D and DE00.
            units.push_back(static_cast<PCRE2_UCHAR16>(0xD800 + ((c - 0x10000) >> 10)));
            units.push_back(static_cast<PCRE2_UCHAR16>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<PCRE2_UCHAR16>(c));
        }
        k += static_cast<size_t>(n);
    }
    int error = 0;
    PCRE2_SIZE at = 0;
    pcre2_code_16* code = pcre2_compile_16(
        units.data(), units.size(),
        (caseless ? PCRE2_CASELESS : 0) | PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_UCP, &error,
        &at, nullptr);
    EXPECT_NE(code, nullptr) << pattern;
    if (code == nullptr) return hits;
    pcre2_jit_compile_16(code, PCRE2_JIT_COMPLETE);
    pcre2_match_data_16* data = pcre2_match_data_create_from_pattern_16(code, nullptr);
    const std::vector<Line> lines = Lines(bytes, displayFlags);
    for (size_t k = 0; k < lines.size(); ++k) {
        const Line& l = lines[k];
        std::vector<PCRE2_UCHAR16> subject;
        for (std::int64_t i = l.start; i < l.end; i += 2) {
            const auto b0 = static_cast<unsigned char>(bytes[static_cast<size_t>(i)]);
            const auto b1 = static_cast<unsigned char>(bytes[static_cast<size_t>(i + 1)]);
            subject.push_back(static_cast<PCRE2_UCHAR16>(big ? (b0 << 8) | b1 : (b1 << 8) | b0));
        }
        const PCRE2_SIZE length = subject.size();
        PCRE2_SIZE p = 0;
        while (p <= length) {
            const int rc = pcre2_match_16(code, subject.data(), length, p, 0, data, nullptr);
            if (rc < 0) break;
            const PCRE2_SIZE* ov = pcre2_get_ovector_pointer_16(data);
            const PCRE2_SIZE start = ov[0], stop = ov[1] < ov[0] ? ov[0] : ov[1];
            // PCRE2 counts in units here, hence the doubling: a match at unit 3, two units long,
            // in a line starting at byte 10 is offset 16, length 4.
            hits.push_back({l.start + 2 * static_cast<std::int64_t>(start),
                            2 * static_cast<std::int64_t>(stop - start), l.start,
                            static_cast<std::int64_t>(k) + 1});
            if (stop > start) {
                p = stop;
            } else {
                p = start + 1;
                // Not between the two units of a pair.
                if (p < length && subject[p] >= 0xDC00 && subject[p] <= 0xDFFF &&
                    subject[p - 1] >= 0xD800 && subject[p - 1] <= 0xDBFF)
                    ++p;
            }
        }
    }
    pcre2_match_data_free_16(data);
    pcre2_code_free_16(code);
    return hits;
}

// Compares raw bytes, so the pattern must already be in the file's encoding. Hits may overlap
// ("aa" in "aaa" hits at 0 and 1), cross line ends or start at an odd byte of UTF-16. Caseless
// folds only A to Z.
std::vector<Hit> LiteralHits(const std::string& bytes, const std::string& pattern,
                             bool caseless, std::uint32_t displayFlags) {
    const int code = UnicodeCodeOf(displayFlags);
    const bool wide = code == kCodeUtf16Le || code == kCodeUtf16Be;
    const auto fold = [caseless](char c) {
        return caseless && c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c;
    };
    const std::vector<Line> lines = Lines(bytes, displayFlags);
    std::vector<Hit> hits;
    // Written as a sum because the sizes are unsigned: a subtraction would wrap for a pattern
    // longer than the bytes.
    for (size_t h = 0; h + pattern.size() <= bytes.size(); ++h) {
        size_t k = 0;
        while (k < pattern.size() && fold(bytes[h + k]) == fold(pattern[k])) ++k;
        if (k < pattern.size()) continue;
        // A hit inside a UTF-16 unit lies on that unit's line.
        const std::int64_t unit = wide ? static_cast<std::int64_t>(h & ~size_t{1}) : static_cast<std::int64_t>(h);
        const std::int64_t line = LineOf(lines, unit);
        // The final Ctrl+Z after the last line end: a line of its own.
        const std::int64_t start = line >= 0 ? lines[static_cast<size_t>(line)].start
                                   : lines.empty() ? 0 : lines.back().next;
        // For "a\n" and Ctrl+Z, a hit on the Ctrl+Z at byte 2 gets line start 2 and number 2.
        const std::int64_t number =
            line >= 0 ? line + 1 : static_cast<std::int64_t>(lines.size()) + 1;
        hits.push_back({static_cast<std::int64_t>(h), static_cast<std::int64_t>(pattern.size()),
                        start, number});
    }
    return hits;
}

// Compares with the last kept hit only, so the hits of one line must be adjacent, as they are in
// the ascending lists built above.
std::vector<Hit> FirstPerLine(const std::vector<Hit>& hits) {
    std::vector<Hit> out;
    for (const Hit& h : hits)
        if (out.empty() || out.back().lineStart != h.lineStart) out.push_back(h);
    return out;
}

std::vector<QueryHit> Plain(const std::vector<Hit>& hits) {
    std::vector<QueryHit> out;
    for (const Hit& h : hits) out.push_back({h.offset, h.length});
    return out;
}

SearchQuery Query(const std::string& pattern, bool regex, bool caseless,
                  std::uint32_t displayFlags) {
    SearchSpec spec{};
    // Case is ignored by leaving SF_MATCH_CASE out. The regex flag also decides which buffer and
    // length of the spec are filled; the other pair stays zero.
    spec.flags = static_cast<std::uint16_t>(SF_ACTIVE | (caseless ? 0 : SF_MATCH_CASE) |
                                            (regex ? SF_REGEX : 0));
    if (regex) {
        std::memcpy(spec.expression, pattern.data(), pattern.size());
        spec.expressionLength = static_cast<std::int32_t>(pattern.size());
    } else {
        std::memcpy(spec.pattern, pattern.data(), pattern.size());
        spec.length = static_cast<std::int32_t>(pattern.size());
    }
    SearchQuery query{};
    QueryError error{};
    // A pattern that fails to prepare is recorded as a test failure with its message, but the
    // query is returned all the same.
    EXPECT_TRUE(PrepareQuery(&spec, displayFlags, &query, &error)) << pattern << ": " << error.message;
    return query;
}

ViewedFile FileOf(const std::string& path, std::int64_t length) {
    ViewedFile f{};
    // One byte less than the buffer is copied into a zeroed structure, so the path stays
    // terminated and a longer one is cut.
    std::strncpy(f.path, path.c_str(), sizeof f.path - 1);
    f.length = length;
    return f;
}

}  // namespace qref
