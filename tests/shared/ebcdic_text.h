// EBCDIC text for the tests of both sides, and where its lines start when
// read one byte at a time: CR (0x0D) and LF (0x0A) end lines in every code,
// and in EBCDIC, unless its lines are records, NL (0x15) and its LF (0x25)
// too; a CR and another line end right next to it are one line end.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace ebcdictext {

inline bool EndsLine(unsigned char b, bool ebcdicEnds) {
    return b == 0x0D || b == 0x0A || (ebcdicEnds && (b == 0x15 || b == 0x25));
}

// The offset of every line's first byte; none in an empty file. The files
// here do not end in a Ctrl+Z.
inline std::vector<std::int64_t> LineStarts(const std::string& s, bool ebcdicEnds) {
    std::vector<std::int64_t> starts;
    const auto n = static_cast<std::int64_t>(s.size());
    if (n == 0) return starts;
    starts.push_back(0);
    auto at = [&](std::int64_t i) { return static_cast<unsigned char>(s[static_cast<size_t>(i)]); };
    for (std::int64_t i = 0; i < n; ++i) {
        if (!EndsLine(at(i), ebcdicEnds)) continue;
        if (i + 1 < n && EndsLine(at(i + 1), ebcdicEnds) && at(i + 1) != at(i) &&
            (at(i) == 0x0D || at(i + 1) == 0x0D))
            ++i;
        if (i + 1 < n) starts.push_back(i + 1);
    }
    return starts;
}

// "line N" and words of EBCDIC letters, digits and blanks, now and then a
// tab or a byte without a character; lines ended by NL, EBCDIC's LF, CR,
// CR NL, CR 25, 25 CR, NL 25 and runs of them, CR LF now and then, and
// every so often a line longer than a read block. No Ctrl+Z.
inline std::string Lines(unsigned seed, std::size_t size) {
    static const char* const kEnds[] = {"\x15",     "\x15",     "\x25",     "\x0D\x25",
                                        "\x25\x0D", "\x0D\x15", "\x15\x0D", "\x15\x25",
                                        "\x0D",     "\x0D\x0A", "\x25\x0D\x25\x0D\x25",
                                        "\x15\x15"};
    static const unsigned char kDigits[] = {0xF0, 0xF1, 0xF2, 0xF3, 0xF4,
                                            0xF5, 0xF6, 0xF7, 0xF8, 0xF9};
    std::mt19937 rng(seed);
    std::string s;
    for (unsigned line = 0; s.size() < size; ++line) {
        // "line" and its number.
        s += "\x93\x89\x95\x85\x40";
        for (char c : std::to_string(line)) s += static_cast<char>(kDigits[c - '0']);
        const unsigned kind = rng() % 200;
        const std::size_t length = kind == 0 ? 70000 + rng() % 70000 : rng() % (kind < 120 ? 90 : 300);
        for (std::size_t i = 0; i < length; ++i) {
            const unsigned r = rng() % 100;
            s += r < 3    ? '\t'
                 : r < 5  ? static_cast<char>(0x01 + rng() % 8)
                 : r < 20 ? '\x40'
                 : r < 60 ? static_cast<char>(0x81 + rng() % 9)
                          : static_cast<char>(0xC1 + rng() % 9);
        }
        s += kEnds[rng() % 12];
    }
    return s;
}

}  // namespace ebcdictext
