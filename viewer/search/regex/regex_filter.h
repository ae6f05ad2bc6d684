// The bytes a line must hold for a pattern to match in it, and the vector
// search for them, so that the walk hands PCRE2 only the lines worth trying.
#pragma once

#include <cstdint>

struct ByteFilter {
    std::int32_t count;      // 0: no filter, every line is matched
    bool never;              // no line can match (a line end is required)
    unsigned char bytes[4];  // a line without any of them cannot match
};

// The filter from PCRE2's pattern information: the first code unit, the
// last required one (both with the other ASCII case when caseless), or a
// set of at most four first units; the one whose bytes are rarest in text.
struct PatternFacts {
    bool hasFirst;                // every match starts with `first`
    std::uint32_t first;
    bool hasLast;                 // every match holds `last` (after its start)
    std::uint32_t last;
    const std::uint8_t* bitmap;   // 256 bits: the units a match may start with; or null
    bool caseless;                // a letter may match in either case
};
ByteFilter MakeByteFilter(const PatternFacts* facts);

// Whether the pattern text may turn caseless matching on within itself,
// with an option setting such as (?i) or (?i:...). Errs on the side of yes.
bool MaySetCaseless(const char* pattern, std::int64_t length);

// The index of the first byte of data[from, to) that is one of the filter's,
// or `to`.
std::int32_t FindFilterByte(const ByteFilter* filter, const unsigned char* data,
                            std::int32_t from, std::int32_t to);
