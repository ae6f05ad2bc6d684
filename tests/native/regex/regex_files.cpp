/*
 * Builds the inputs of the regex tests from constant seeds and lists a pattern's matches in a file
 * in two independent ways. One goes through CompileRegex and RegexForEachMatch in this process,
 * the other runs rg in a shell and parses what it prints. Both return pairs of offset and length
 * in bytes, so a test can compare the two lists with ==. The generators return bytes in memory;
 * the caller writes them to disk, since both searches take a path.
 */
#include "regex/regex_files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace regexfiles {

namespace {

// Csv draws its names from the first four words, so their order matters. warned is a near miss for
// \bwarn(ing)?\b.
const char* const kWords[] = {"alpha_one", "beta_two", "gamma_x", "warn", "Warning", "WARN",
                              "warned", "timeout", "ERROR", "delta", "info", "aaa", "a",
                              "2024-03-15T10:20:30", "1999-12-31T23:59:59", "x1", "ok,"};

std::string Words(std::mt19937* rng, int count) {
    std::string s;
    for (int k = 0; k < count; ++k) {
        if (k) s += ' ';
        s += kWords[(*rng)() % (sizeof kWords / sizeof kWords[0])];
        if ((*rng)() % 5 == 0) s += " ERROR " + std::to_string((*rng)() % 1000) + " timeout";
    }
    return s;
}

bool Visit(void* context, FileOffset offset, std::int64_t length) {
    static_cast<std::vector<Match>*>(context)->push_back({offset, length});
    return true;
}

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'') q += "'\\''";
        else q += c;
    }
    return q + "'";
}

}  // namespace

std::string MixedLog() {
    std::mt19937 rng(5);
    const char* const ends[] = {"\r\n", "\n", "\n\r", "\r"};
    std::string s;
    for (int run = 0; run < 40; ++run) {
        const char* end = ends[run % 4];
        for (int line = 0; line < 25; ++line) {
            if (line % 7 == 3) s += "ERROR 77 timeout";
            else s += Words(&rng, 1 + static_cast<int>(rng() % 12));
            if (line % 5 == 0) s += " timeout";
            s += end;
        }
    }
    return s + "last line ERROR 5 timeout";
}

std::string Csv() {
    std::mt19937 rng(9);
    std::string s = "id,name,amount,when\n";
    for (int k = 1; k <= 800; ++k) {
        s += std::to_string(k) + "," + kWords[rng() % 4] + "," + std::to_string(rng() % 100000) +
             "." + std::to_string(rng() % 100) + ",2024-0" + std::to_string(1 + rng() % 9) +
             "-1" + std::to_string(rng() % 10) + "T0" + std::to_string(rng() % 10) + ":00:00\n";
    }
    return s;
}

std::string Utf8WithInvalid() {
    std::mt19937 rng(13);
    // Among the valid words stand a lone FF, C3 without its continuation, a three-byte sequence
    // cut after two, FE between two Greek letters and two stray continuation bytes. The space or
    // line end after each word keeps the next one from completing a cut sequence.
    const char* const words[] = {"caf\xC3\xA9", "\xCE\xB1\xCE\xB2\xCE\xB3", "\xCE\x9A\xCF\x8C\xCF\x83\xCE\xBC\xCE\xBF\xCF\x82",
                                 "\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", "plain", "na\xC3\xAFve",
                                 "\xFF", "\xC3(", "\xE2\x82", "\xCE\xB1\xFE\xCE\xB2", "\xF0\x9F\x98\x80", "\x80\x80"};
    std::string s;
    for (int line = 0; line < 600; ++line) {
        const int n = 1 + static_cast<int>(rng() % 10);
        for (int k = 0; k < n; ++k) {
            if (k) s += ' ';
            s += words[rng() % (sizeof words / sizeof words[0])];
        }
        s += line % 3 == 0 ? "\r\n" : "\n";
    }
    return s;
}

std::string LongLine(std::int32_t bytes) {
    std::mt19937 rng(21);
    std::string s;
    while (static_cast<std::int32_t>(s.size()) < bytes) s += Words(&rng, 8) + ' ';
    // The last word added can overshoot, so the line is cut to size, perhaps within a word. The
    // result is 17 bytes longer than bytes, which must not be negative.
    s.resize(static_cast<size_t>(bytes));
    return s + "\nERROR 1 timeout\n";
}

std::vector<Match> Scan(const std::string& path, const std::string& pattern, std::uint32_t flags,
                        RegexScanSize size, FileOffset* status, FileOffset from) {
    std::vector<Match> out;
    RegexCompileError error{};
    RegexHandle code = CompileRegex(pattern.data(), static_cast<std::int64_t>(pattern.size()),
                                    flags, &error);
    if (!code) {
        *status = RX_MATCH_ERROR;
        return out;
    }
    // Zeroed first, so the length stays 0 if the file cannot be opened below.
    ViewedFile file{};
    std::snprintf(file.path, sizeof file.path, "%s", path.c_str());
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f != nullptr) {
        std::fseek(f, 0, SEEK_END);
        file.length = std::ftell(f);
        std::fclose(f);
    }
    file.offset = from;
    *status = RegexForEachMatch(code.get(), &file, Visit, &out, nullptr, size);
    return out;
}

bool HaveRg() { return std::system("rg --version >/dev/null 2>&1") == 0; }

std::vector<Match> Rg(const std::string& path, const std::string& pattern, bool caseless,
                      bool bytes) {
    std::vector<Match> out;
    // -a keeps rg from stopping at NUL bytes, and -b with -o prints the byte offset of each match
    // rather than of its line. --no-config shuts out the user's own settings.
    const std::string command = std::string("rg --no-config -a -b -o --no-mmap ") +
                                (caseless ? "-i " : "-s ") + (bytes ? "--no-unicode " : "") +
                                "-e " + Quote(pattern) + " " + Quote(path);
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) return out;
    std::string text;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) text.append(buffer, n);
    pclose(p);
    size_t at = 0;
    while (at < text.size()) {
        // Each match is printed as offset, colon, text: 7:abc gives {7, 3}. The first colon ends
        // the number, so colons within a matched time do no harm, and a match cannot hold the LF
        // that ends it.
        const size_t colon = text.find(':', at);
        const size_t end = text.find('\n', colon);
        if (colon == std::string::npos || end == std::string::npos) break;
        out.push_back({std::atoll(text.substr(at, colon - at).c_str()),
                       static_cast<std::int64_t>(end - colon - 1)});
        at = end + 1;
    }
    return out;
}

std::string LfOnly(std::string bytes) {
    for (char& c : bytes)
        if (c == '\r') c = '\n';
    // ab CR LF 1A becomes ab and three LFs, still five bytes. A Ctrl+Z elsewhere is text and
    // stays.
    if (!bytes.empty() && bytes.back() == '\x1A') bytes.back() = '\n';
    return bytes;
}

std::string Awkward(const std::string& name) {
    std::mt19937 rng(5);
    // Stays empty for a name that no branch below knows.
    std::string s;
    if (name == "cr_only") {
        for (int i = 0; i <= 3000; ++i) s += std::string(static_cast<size_t>(i % 97), 'w') + "\r";
    } else if (name == "lf_only_no_end") {
        for (int i = 0; i <= 3000; ++i) s += std::string(static_cast<size_t>(i % 130), 'v') + "\n";
        s += "tail without end";
    } else if (name == "tabs") {
        for (int i = 0; i <= 5000; ++i) {
            // Every third piece is a bare tab: for i = 2 the line starts with tab, ab, tab, ab,
            // tab.
            for (int k = 0; k <= i % 40; ++k) s += std::string(k % 3 ? "ab" : "") + "\t";
            s += "x\xE9\x80\r\n";
        }
    } else if (name == "ansi_text") {
        const char* const words[] = {"caf\xE9", "na\xEFve", "\x93quoted\x94", "\x80uro", "plain",
                                     "\x9F\xA0\xFF"};
        for (int i = 0; i <= 8000; ++i) {
            for (int k = 0; k <= i % 30; ++k) s += std::string(k ? " " : "") + words[(k * 3) % 6];
            s += "\r\n";
        }
    } else if (name == "random_binary") {
        for (int i = 0; i < 300000; ++i) s += static_cast<char>(rng() % 256);
    }
    return s;
}

}  // namespace regexfiles
