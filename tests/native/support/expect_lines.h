// What a reader expects to see in a Hex Dump or Raw Text line, built the
// plain way (printf and the translation table), for comparing with what the
// formatters wrote.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "viewer/engine/engine.h"

namespace expect {

// Byte places of one line: a byte value, or -1 for a place with no byte.
using Places = std::vector<int>;

// The digits of the labels of a file of `length` bytes: those of its last
// offset written with printf, at least six.
inline int LabelDigits(FileOffset length) {
    char s[32];
    const int n = std::snprintf(s, sizeof s, "%llX",
                                static_cast<unsigned long long>(length > 1 ? length - 1 : 0));
    return n < 6 ? 6 : n;
}

// The offset as a 64-bit two's complement value in `digits` uppercase digits
// (its last ones), then two spaces.
inline std::string HexLabel(FileOffset offset, int digits = 6) {
    char s[32];
    std::snprintf(s, sizeof s, "%016llX",
                  static_cast<unsigned long long>(static_cast<std::uint64_t>(offset)));
    return std::string(s).substr(static_cast<size_t>(16 - digits)) + "  ";
}

// A Hex Dump line of `groups` groups. `places` may be shorter than the line's
// 4 * groups bytes (a short last line): the line then ends after its last
// character.
inline std::string HexLine(FileOffset labelOffset, const Places& places, int groups,
                           std::uint32_t flags = 0, int digits = 6) {
    const unsigned char* table = GetTranslationTable(flags);
    const int bytes = 4 * groups;
    std::string hex, chars;
    for (int i = 0; i < bytes; ++i) {
        int b = i < static_cast<int>(places.size()) ? places[i] : -1;
        char pair[12] = {' ', ' ', 0};
        if (b >= 0) std::snprintf(pair, sizeof pair, "%02X", b);
        hex += pair;
        if (i % 4 == 3) hex += ' ';
        if (i < static_cast<int>(places.size()))
            chars += b >= 0 ? static_cast<char>(table[b]) : ' ';
    }
    return HexLabel(labelOffset, digits) + hex + " " + chars;
}

// A Raw Text line: one character per place, a space where there is no byte.
inline std::string RawLine(const Places& places, std::uint32_t flags = 0) {
    const unsigned char* table = GetTranslationTable(flags);
    std::string s;
    for (int b : places) s += b >= 0 ? static_cast<char>(table[b]) : ' ';
    return s;
}

// Places holding bytes[from, to) of `bytes`, with -1 for indexes outside it.
inline Places Span(const std::string& bytes, long long from, long long to) {
    Places p;
    for (long long i = from; i < to; ++i)
        p.push_back(i >= 0 && i < static_cast<long long>(bytes.size())
                        ? static_cast<unsigned char>(bytes[static_cast<size_t>(i)])
                        : -1);
    return p;
}

}  // namespace expect
