// The plain search the query layer must agree with: the file held in
// memory, cut into lines by the Text layout's rule written out once more
// here, each line matched alone with PCRE2 called directly, one hit after
// another; and the literal pattern compared at every position.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "viewer/search/query/query.h"

namespace qref {

struct Hit {
    std::int64_t offset;
    std::int64_t length;
    std::int64_t lineStart;
    std::int64_t line;
    bool operator==(const Hit& o) const {
        return offset == o.offset && length == o.length && lineStart == o.lineStart &&
               line == o.line;
    }
};
inline std::ostream& operator<<(std::ostream& os, const Hit& h) {
    return os << "{" << h.offset << "+" << h.length << " line " << h.line << " at " << h.lineStart
              << "}";
}

// One line: [start, end) its text, `next` where the next one begins.
struct Line {
    std::int64_t start;
    std::int64_t end;
    std::int64_t next;
};

// CR, LF, CR LF and LF CR end a line; a final Ctrl+Z is in no line's text.
// Units are bytes, or UTF-16 units at even offsets in the UTF-16 codes of
// `displayFlags` (an odd last byte is no unit).
std::vector<Line> Lines(const std::string& bytes, std::uint32_t displayFlags = 0);

// Every hit, line by line: the leftmost matches that do not overlap, the
// next looked for after an empty one from the next character.
std::vector<Hit> RegexHits(const std::string& bytes, const std::string& pattern, bool caseless,
                           bool utf8);

// The same for a UTF-16 file (`displayFlags` DF_CODE_UTF16LE or BE): the
// pattern, in UTF-8, matched by PCRE2's 16-bit library on each line's units.
std::vector<Hit> RegexHitsWide(const std::string& bytes, const std::string& pattern,
                               bool caseless, std::uint32_t displayFlags);

// Every literal hit, overlapping ones included, with the line that holds
// its first byte (the line a line end ends, for a line-end byte).
std::vector<Hit> LiteralHits(const std::string& bytes, const std::string& pattern,
                             bool caseless, std::uint32_t displayFlags = 0);

// Only each line's first hit.
std::vector<Hit> FirstPerLine(const std::vector<Hit>& hits);

// Hits without their lines, as Find Next and Find Previous give them.
std::vector<QueryHit> Plain(const std::vector<Hit>& hits);

// A query for `pattern` in the code of `displayFlags`; fails the test when
// PrepareQuery refuses.
SearchQuery Query(const std::string& pattern, bool regex, bool caseless,
                  std::uint32_t displayFlags = 0);

ViewedFile FileOf(const std::string& path, std::int64_t length);

}  // namespace qref

inline bool operator==(const QueryHit& a, const QueryHit& b) {
    return a.offset == b.offset && a.length == b.length;
}
inline std::ostream& operator<<(std::ostream& os, const QueryHit& h) {
    return os << "{" << h.offset << "+" << h.length << "}";
}
