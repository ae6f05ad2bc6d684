// A line reader that reads far ahead (kaldo-dump's) hands out exactly the
// lines of one that reads a block per batch (the clipboard copy's and the
// print loop's), on the files users open, in every format, from the start
// and from odd offsets; and it reads a changing file as it was when read.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/scratch.h"
#include "tests/shared/long_files.h"
#include "viewer/engine/line_reader.h"

namespace {

// One line as a reader handed it out, with its text held by value so that it stays comparable
// after the reader is gone. Equality takes in the offsets and flags too, so lines with the same
// text from different places differ.
struct Got {
    FileOffset offset, end;
    std::string text;
    std::uint32_t flags;
    bool operator==(const Got& o) const {
        return offset == o.offset && end == o.end && text == o.text && flags == o.flags;
    }
};

struct Outcome {
    std::vector<Got> lines;
    ReaderStop stop;
    FileOffset next;
};

// Runs one reader until Next returns false, and only then asks it why it stopped and where the
// next line would begin. Only the path of the ViewedFile is filled in; the rest starts as zeros.
Outcome ReadAll(const std::string& path, const Layout& layout, FileOffset start, std::int32_t readSize) {
    ViewedFile file{};
    std::snprintf(file.path, sizeof file.path, "%s", path.c_str());
    LineReader reader(&file, &layout, start, readSize);
    Outcome o;
    ReadLine line;
    while (reader.Next(&line))
        o.lines.push_back({line.offset, line.end,
                           std::string(reinterpret_cast<const char*>(line.text), line.length), line.flags});
    o.stop = reader.stop();
    o.next = reader.next();
    return o;
}

std::string TabbedText() {
    std::string s;
    for (int i = 0; i < 40000; ++i) {
        s += std::string(static_cast<size_t>(i % 97), static_cast<char>('a' + i % 26));
        s += i % 3 ? "\t" : "\xE9\t\t";
        s += std::string(static_cast<size_t>(i % 13), 'z');
        s += i % 11 ? "\r\n" : "\n";
    }
    return s;
}

TEST(LineReader, ReadingFarAheadHandsOutTheSameLines) {
    std::vector<std::pair<std::string, std::string>> files;
    // Huge kinds are left out, since each file is built whole in memory and written to disk.
    for (const longfiles::Kind& kind : longfiles::kKinds)
        if (!kind.huge) files.push_back({kind.name, longfiles::Bytes(kind)});
    files.push_back({"tabbed_text", TabbedText()});
    const Layout layouts[] = {
        {FormatText, DF_WRAP | DF_EXPAND_TABS, 80, 8},
        {FormatText, DF_EXPAND_TABS, 80, 8},
        {FormatText, DF_WRAP, 37, 3},
        {FormatText, DF_WRAP | DF_CODE_UTF8, 80, 8},
        {FormatHex, 0, 80, 8},
        {FormatRaw, 0, 80, 8},
    };
    for (const auto& f : files) {
        const std::string path = scratch::WriteFile(f.first, f.second);
        const FileOffset size = static_cast<FileOffset>(f.second.size());
        for (const Layout& layout : layouts) {
            for (FileOffset start : {FileOffset{0}, FileOffset{12345}, size - 70000}) {
                // A file shorter than 70,000 bytes has no such start.
                if (start < 0) continue;
                // The outcome at one block per read is the reference for the three larger sizes
                // below.
                const Outcome want = ReadAll(path, layout, start, kReadBlockSize);
                // 100,001 is odd, so its reads end at offsets that no power of two gives.
                for (std::int32_t readSize : {65536, 100001, 1 << 20}) {
                    const Outcome got = ReadAll(path, layout, start, readSize);
                    // The counts must agree first, because the loop below indexes both lists by
                    // the same k.
                    ASSERT_EQ(got.lines.size(), want.lines.size())
                        << f.first << " flags " << layout.flags << " from " << start << " read " << readSize;
                    for (size_t k = 0; k < want.lines.size(); ++k)
                        ASSERT_EQ(got.lines[k], want.lines[k])
                            << f.first << " flags " << layout.flags << " from " << start << " line " << k;
                    // With equal lines the readers must also stop for the same reason and at the
                    // same offset.
                    EXPECT_EQ(got.stop, want.stop);
                    EXPECT_EQ(got.next, want.next);
                }
            }
        }
        scratch::Remove(path);
    }
}

// A file that grows, or is cut short, after the first batch: the far reader
// hands out the file as it was read, never bytes that were not there.
TEST(LineReader, ReadingFarAheadShowsAChangingFileAsItWasRead) {
    const std::string before = TabbedText();
    const Layout layout{FormatText, DF_WRAP | DF_EXPAND_TABS, 80, 8};
    for (bool grow : {true, false}) {
        const std::string path = scratch::WriteFile(grow ? "grows" : "shrinks", before);
        const std::vector<Got> original = ReadAll(path, layout, 0, kReadBlockSize).lines;
        ViewedFile file{};
        std::snprintf(file.path, sizeof file.path, "%s", path.c_str());
        // 1 << 22 is 4,194,304 bytes, more than the whole file, so a single read of this size can
        // take in all of it before the file changes.
        LineReader reader(&file, &layout, 0, 1 << 22);
        std::vector<Got> got;
        ReadLine line;
        // The first line has to be asked for before the file is rewritten, as this is what makes
        // the reader read the old bytes.
        ASSERT_TRUE(reader.Next(&line));
        got.push_back({line.offset, line.end, std::string(reinterpret_cast<const char*>(line.text), line.length), line.flags});
        // The grown file repeats the old text after the old end, so a reader that went on reading
        // would hand out extra lines. The cut one keeps 1,000 bytes, so reading again would lose
        // nearly all of them.
        scratch::WriteFile(grow ? "grows" : "shrinks", grow ? before + before : before.substr(0, 1000));
        while (reader.Next(&line))
            got.push_back({line.offset, line.end, std::string(reinterpret_cast<const char*>(line.text), line.length), line.flags});
        EXPECT_EQ(reader.stop(), ReaderStop::EndOfFile);
        ASSERT_EQ(got.size(), original.size()) << (grow ? "grown" : "shrunk");
        for (size_t k = 0; k < got.size(); ++k) ASSERT_EQ(got[k], original[k]) << "line " << k;
        scratch::Remove(path);
    }
}

}  // namespace
