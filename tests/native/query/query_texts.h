// The files the query tests walk: line ends of every kind and runs of them,
// UTF-8 with invalid bytes, lines longer than the tests' windows, a final
// Ctrl+Z, and the awkward files of tests/shared.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace qtexts {

struct Text {
    const char* name;
    std::string bytes;
};
inline void PrintTo(const Text& t, std::ostream* os) { *os << t.name; }

// A log with CR LF, LF, LF CR and CR line ends, empty lines among them.
std::string MixedEnds();
// Greek, Cyrillic, the Kelvin sign and invalid sequences, CR LF and LF.
std::string Utf8();
// Lines of 300 to 3,000 bytes of words.
std::string LongLines();
// Short lines, the last one ending in a final Ctrl+Z.
std::string CtrlZ();

// 200 KB of lines without an uppercase letter, a hit in every 900th: the
// walk passes over whole reads with nothing to match.
std::string SparseHits();

std::vector<Text> All();

}  // namespace qtexts
