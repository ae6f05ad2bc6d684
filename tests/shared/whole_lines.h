// Files of plain lines for the whole-lines tests of both sides, and the
// display lines a user expects of them in the Text format: without wrap one
// line of the file is one display line, cut at the width; with wrap a line
// of n characters is max(1, ceil(n / width)) rows, each of the width but the
// last.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace wholelines {

struct LineFile {
    const char* name;
    std::vector<std::size_t> lengths;  // of each line, its line end (CR LF) left out
    bool lastEnded = true;             // the last line has a line end
};

// Lines of letters, each starting "line N " so that a split shows.
inline std::string BytesOf(const LineFile& f) {
    std::string s;
    for (std::size_t i = 0; i < f.lengths.size(); ++i) {
        std::string line = "line " + std::to_string(i) + " ";
        line.resize(f.lengths[i], static_cast<char>('a' + i % 26));
        s += line.substr(0, f.lengths[i]);
        if (i + 1 < f.lengths.size() || f.lastEnded) s += "\r\n";
    }
    return s;
}

// Lines of 73 bytes; of random lengths up to 300 KB; one of 200 KB; 500 KB
// with no line end.
inline std::vector<LineFile> Files() {
    std::vector<LineFile> files;
    files.push_back({"lines_of_73", std::vector<std::size_t>(20000, 73)});
    LineFile random{"random_up_to_300k", {}};
    std::mt19937 rng(24);
    for (int i = 0; i < 40; ++i) random.lengths.push_back(i % 3 == 0 ? rng() % 300001 : rng() % 200);
    files.push_back(random);
    files.push_back({"one_line_of_200k", {200000}});
    files.push_back({"500k_without_a_line_end", {500000}, false});
    return files;
}

// A display line: its characters and the marks the viewer puts after it.
struct Row {
    std::string text;
    bool truncated;   // no wrap, and the line is longer than the width
    bool incomplete;  // the file's last line has no line end (and is not a full row)
};

// The display lines of the file, in order.
inline std::vector<Row> RowsOf(const LineFile& f, const std::string& bytes, int width, bool wrap) {
    std::vector<Row> rows;
    std::size_t at = 0;
    const std::size_t w = static_cast<std::size_t>(width);
    for (std::size_t i = 0; i < f.lengths.size(); ++i) {
        const std::size_t n = f.lengths[i];
        const std::string line = bytes.substr(at, n);
        at += n + 2;
        const bool open = i + 1 == f.lengths.size() && !f.lastEnded;
        if (!wrap || n == 0) {
            rows.push_back({line.substr(0, w), n > w, open});
            continue;
        }
        for (std::size_t k = 0; k < n; k += w) {
            const bool lastRow = k + w >= n;
            rows.push_back({line.substr(k, w), false, open && lastRow && n - k < w});
        }
    }
    return rows;
}

inline std::vector<std::string> Rows(const LineFile& f, const std::string& bytes, int width,
                                     bool wrap) {
    std::vector<std::string> texts;
    for (Row& r : RowsOf(f, bytes, width, wrap)) texts.push_back(std::move(r.text));
    return texts;
}

inline std::int64_t RowCount(const LineFile& f, int width, bool wrap) {
    std::int64_t rows = 0;
    for (std::size_t n : f.lengths)
        rows += wrap && n > 0 ? static_cast<std::int64_t>((n + width - 1) / width) : 1;
    return rows;
}

}  // namespace wholelines
