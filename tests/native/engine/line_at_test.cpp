// A line laid out on its own from where the page's reader starts it is the
// line the reader hands out: every line of a file in Text (bytes, UTF-8,
// UTF-16), Hex Dump and Raw Text, cut where the bytes read end; nothing at
// or past the end, and a failure for a file that is gone.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/scratch.h"
#include "viewer/engine/line_at.h"
#include "viewer/engine/line_reader.h"

namespace {

struct LayoutCase {
    const char* name;
    Formatter formatter;
    std::uint32_t flags;
    std::int32_t width;
    bool wide;  // the file in UTF-16 LE
    bool cuts;  // from fewer bytes, the start of the line (Hex Dump pads a short row)
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

std::string Mixed() {
    std::string s;
    for (int i = 0; i < 300; ++i) {
        s += std::string(static_cast<size_t>(i % 37), static_cast<char>('a' + i % 26));
        s += i % 3 ? "\t" : "\xCE\xB1\xE4\xB8\xAD\t";
        s += std::string(static_cast<size_t>(i * 7 % 300), 'z');
        s += i % 5 ? "\r\n" : i % 2 ? "\n" : "\r";
    }
    return s + "last\x1A";
}

const LayoutCase kCases[] = {
    {"Text", FormatText, DF_EXPAND_TABS, 240, false, true},
    {"Text without tabs expanded", FormatText, 0, 240, false, true},
    {"Text UTF-8", FormatText, DF_EXPAND_TABS | DF_CODE_UTF8, 240, false, true},
    {"Text UTF-16 LE", FormatText, DF_EXPAND_TABS | DF_CODE_UTF16LE, 240, true, true},
    {"Hex Dump", FormatHex, 0, 80, false, false},
    {"Hex Dump wide", FormatHex, 0, 300, false, false},
    {"Raw Text", FormatRaw, 0, 100, false, true},
};

class LineAt : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LineAt, IsTheLineTheReaderHandsOut) {
    const LayoutCase& c = GetParam();
    std::string bytes = Mixed();
    if (c.wide) {
        std::string units;
        for (char b : bytes) units += std::string{b, '\0'};
        bytes = units;
    }
    ViewedFile file{0, static_cast<FileOffset>(bytes.size()), {}};
    std::snprintf(file.path, sizeof file.path, "%s", scratch::WriteFile("line-at.txt", bytes).c_str());
    const Layout layout{c.formatter, c.flags, c.width, 8};
    std::vector<unsigned char> read(4096), text(kTextBytes + 64);
    LineReader reader(&file, &layout, 0);
    ReadLine line;
    int lines = 0;
    for (; reader.Next(&line); ++lines) {
        const std::string want(reinterpret_cast<const char*>(line.text), static_cast<size_t>(line.length));
        const LineAtBuffers buffers{read.data(), static_cast<std::int32_t>(read.size()), text.data(),
                                    static_cast<std::int32_t>(text.size())};
        std::uint32_t flags = 0;
        const std::int32_t n = LayOutLineAt(&file, &layout, line.offset, &buffers, &flags);
        ASSERT_EQ(std::string(reinterpret_cast<const char*>(text.data()), static_cast<size_t>(n < 0 ? 0 : n)),
                  want)
            << "the line at " << line.offset;
        EXPECT_EQ(flags & LF_TRUNCATED, line.flags & LF_TRUNCATED) << line.offset;
        if (!c.cuts) continue;
        // Read from fewer bytes, it is cut where they end.
        const LineAtBuffers few{read.data(), 20, text.data(), static_cast<std::int32_t>(text.size())};
        const std::int32_t cut = LayOutLineAt(&file, &layout, line.offset, &few, &flags);
        ASSERT_GE(cut, 0);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.data()), static_cast<size_t>(cut)),
                  want.substr(0, static_cast<size_t>(cut)))
            << "the line at " << line.offset << " from 20 bytes";
    }
    EXPECT_GT(lines, 250);

    const LineAtBuffers buffers{read.data(), static_cast<std::int32_t>(read.size()), text.data(),
                                static_cast<std::int32_t>(text.size())};
    std::uint32_t flags = 0;
    EXPECT_EQ(LayOutLineAt(&file, &layout, file.length, &buffers, &flags), 0) << "at the end";
    EXPECT_EQ(LayOutLineAt(&file, &layout, file.length + 5, &buffers, &flags), 0) << "past it";
    ViewedFile gone = file;
    std::snprintf(gone.path, sizeof gone.path, "%s", (scratch::Dir() + "/no-such-file").c_str());
    EXPECT_EQ(LayOutLineAt(&gone, &layout, 0, &buffers, &flags), -1);
}

INSTANTIATE_TEST_SUITE_P(Layouts, LineAt, ::testing::ValuesIn(kCases));

}  // namespace
