/*
 * Builds the query tests' input files in memory, the same bytes on every run: the generators seed
 * std::mt19937 with constants and reduce its raw output with %, not with library distributions,
 * whose results vary. All() gathers the texts, which become the parameters of the walk tests.
 * Adding, dropping or reordering a draw changes the rest of that text.
 */
#include "query/query_texts.h"

#include <random>

#include "shared/long_files.h"

namespace qtexts {

namespace {

const char* const kWords[] = {"alpha_one", "beta_two", "gamma_x", "warn", "Warning", "WARN",
                              "warned", "timeout", "ERROR", "delta", "info", "aaa", "a", "xx",
                              "2024-03-15T10:20:30", "x1", "ok,", "Error 7 timeout", "TIMEOUT"};

// Takes the caller's generator by pointer, so successive calls go on through one sequence.
std::string Words(std::mt19937* rng, int count) {
    std::string s;
    for (int k = 0; k < count; ++k) {
        if (k) s += ' ';
        s += kWords[(*rng)() % (sizeof kWords / sizeof kWords[0])];
        if ((*rng)() % 6 == 0) s += " ERROR " + std::to_string((*rng)() % 1000) + " timeout";
    }
    return s;
}

}  // namespace

std::string MixedEnds() {
    std::mt19937 rng(7);
    const char* const ends[] = {"\r\n", "\n", "\n\r", "\r", "\r\r", "\n\n", "\r\n\r\n", "\n\r\n"};
    std::string s;
    for (int line = 0; line < 300; ++line) {
        if (line % 17 == 5) s += "ERROR 77 timeout";
        else if (line % 23 != 9) s += Words(&rng, 1 + static_cast<int>(rng() % 9));
        s += ends[rng() % 8];
    }
    return s + "last ERROR 5 timeout";
}

std::string Utf8() {
    std::mt19937 rng(13);
    // The Kelvin sign's literal is split because a hex escape would swallow the "e" of "elvin".
    const char* const words[] = {"caf\xC3\xA9", "\xCE\xB1\xCE\xB2\xCE\xB3", "\xCE\x91\xCE\x92",
                                 "\xD0\xBF\xD1\x80\xD0\xB8", "plain", "\xE2\x84\xAA" "elvin",
                                 "kilo", "\xFF", "\xC3(", "\xE2\x82", "\xCE\xB1\xFE\xCE\xB2",
                                 "\xF0\x9F\x98\x80", "\x80\x80", "warn"};
    std::string s;
    for (int line = 0; line < 250; ++line) {
        const int n = static_cast<int>(rng() % 8);
        for (int k = 0; k < n; ++k) {
            if (k) s += ' ';
            s += words[rng() % (sizeof words / sizeof words[0])];
        }
        s += line % 3 == 0 ? "\r\n" : "\n";
    }
    return s;
}

std::string LongLines() {
    std::mt19937 rng(21);
    std::string s;
    for (int line = 0; line < 12; ++line) {
        // A least length: whole groups of words are added until it is reached, so lines outgrow
        // the tests' 97 and 211 byte blocks.
        const size_t want = 300 + rng() % 2700;
        std::string l;
        while (l.size() < want) l += Words(&rng, 6) + ' ';
        s += l + (line % 2 ? "\n" : "\r\n");
    }
    return s + "short ERROR 1 timeout\n";
}

std::string CtrlZ() {
    // The first Ctrl+Z is ordinary text; only the file's last byte is left out of its line.
    return "ERROR 1 timeout\r\nwarn\x1A here\r\n\r\nlast line a\x1A";
}

std::string SparseHits() {
    std::string s;
    for (int line = 0; s.size() < 200000; ++line) {
        // The first hit is on line index 899, some 24 KB in.
        s += line % 900 == 899 ? "ERROR 5 timeout warn" : "lorem ipsum dolor sic amor";
        s += line % 3 ? "\n" : "\r\n";
    }
    return s;
}

std::vector<Text> All() {
    std::vector<Text> texts = {{"mixed_ends", MixedEnds()},
                               {"utf8", Utf8()},
                               {"long_lines", LongLines()},
                               {"ctrl_z", CtrlZ()},
                               {"sparse_hits", SparseHits()}};
    for (const longfiles::Kind& k : longfiles::kKinds) {
        // A std::string makes == compare characters; the Text keeps k.name, since this copy dies
        // with the iteration.
        const std::string name = k.name;
        if (name == "runs_of_cr_and_lf" || name == "ctrl_z_inside_and_at_the_end")
            texts.push_back({k.name, longfiles::Bytes(k)});
    }
    return texts;
}

}  // namespace qtexts
