/*
 * Runs ComposeClipboardText over scratch files and compares the text, the outcome and the record
 * of what was kept. The Copy overload that takes a path measures the file and hands over to the
 * one that takes a ViewedFile, which makes the call and turns the raw block into a Copied. Join
 * builds the expected text, and Numbered builds files whose lines have a known size, so that the
 * place where a block runs out can be worked out by hand. A range runs from start up to but not
 * including end, and a negative end means the end of the file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "support/expect_lines.h"
#include "support/scratch.h"
#include "viewer/window/rules/clipboard_text.h"

namespace {

// One call's results, with the checks on the raw block already made, because the block is gone
// once Copy returns.
struct Copied {
    CopyOutcome outcome;
    std::string text;    // without the zero byte
    bool zeroAtEnd;      // the byte after the text is 0
    bool guardKept;      // nothing written at or beyond `size`
    CopyKept kept;       // what the composer says it kept
};

// Runs the composer over `file` into a block of `size` bytes followed by
// guard bytes.
Copied Copy(const ViewedFile& file, FileOffset start, FileOffset end, Formatter formatter,
            std::uint32_t flags, int width, int size, int lineLength) {
    // The composer is told of `size` bytes only. The 64 bytes behind them stay 0x55 unless it
    // writes too far.
    std::vector<char> block(static_cast<size_t>(size) + 64, '\x55');
    CopyRequest request{start, end, &file, Layout{formatter, flags, width, 8}, lineLength};
    // Starts at -1 so that a composer that leaves the length unset shows up as an empty text with
    // zeroAtEnd false, not as a valid empty copy.
    std::int32_t length = -1;
    Copied c;
    c.outcome = ComposeClipboardText(&request, block.data(), size, &length, &c.kept);
    c.text.assign(block.data(), static_cast<size_t>(length < 0 ? 0 : length));
    // The length is compared with `size` before it is used as an index, so a zero byte that lies
    // outside the block does not count.
    c.zeroAtEnd = length >= 0 && length < size && block[static_cast<size_t>(length)] == '\0';
    c.guardKept = true;
    for (size_t k = static_cast<size_t>(size); k < block.size(); ++k)
        if (block[k] != '\x55') c.guardKept = false;
    return c;
}

// The same over the file at `path`, with its length as it is now.
Copied Copy(const std::string& path, FileOffset start, FileOffset end, Formatter formatter,
            std::uint32_t flags = 0, int width = 80, int size = kClipboardBytes,
            int lineLength = 127) {
    // The length stays 0 when the file cannot be opened, so a test of a missing file has to fill
    // in its own ViewedFile.
    ViewedFile file{};
    std::snprintf(file.path, sizeof file.path, "%s", path.c_str());
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f != nullptr) {
        std::fseek(f, 0, SEEK_END);
        file.length = std::ftell(f);
        std::fclose(f);
    }
    return Copy(file, start, end, formatter, flags, width, size, lineLength);
}

// The last line gets its CR LF too, as the composer ends even a line it had to cut.
std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& line : lines) s += line + "\r\n";
    return s;
}

// Each line is 13 bytes with its CR LF as long as the number has six digits, so line k starts at
// offset 13 * k.
std::string Numbered(int count) {
    std::string s;
    char line[32];
    for (int i = 0; i < count; ++i) {
        std::snprintf(line, sizeof line, "line %06d\r\n", i);
        s += line;
    }
    return s;
}

// The whole text is 27 bytes, which is also the first start offset with nothing left to copy.
const std::string kFour = "alpha\r\nbeta\r\ngamma\r\ndelta\r\n";  // lines at 0, 7, 13, 20

struct RangeCase {
    const char* name;
    FileOffset start, end;
    std::vector<std::string> lines;
};

// The end picks the last line but does not cut it: with 7 to 15, gamma starts at 13, below 15, and
// is copied whole. The start does cut: from 3, alpha gives "ha". With 13 to 2 the range is empty,
// yet the line at the start is still copied.
TEST(ComposeClipboardText, CopiesTheLinesThatCoverTheRange) {
    const std::string path = scratch::WriteFile("four.txt", kFour);
    const RangeCase cases[] = {
        {"three whole lines", 0, 20, {"alpha", "beta", "gamma"}},
        {"a start inside a line starts there", 3, 20, {"ha", "beta", "gamma"}},
        {"an end inside a line takes that line", 7, 15, {"beta", "gamma"}},
        {"the end is the byte after the last", 7, 13, {"beta"}},
        {"an end below the start takes one line", 13, 2, {"gamma"}},
        {"a negative end runs to the end of the file", 13, -1, {"gamma", "delta"}},
        {"a negative start begins at 0", -5, 7, {"alpha"}},
    };
    for (const RangeCase& c : cases) {
        const Copied copied = Copy(path, c.start, c.end, FormatText);
        EXPECT_EQ(copied.outcome, CopyOutcome::Done) << c.name;
        EXPECT_EQ(copied.text, Join(c.lines)) << c.name;
        EXPECT_TRUE(copied.zeroAtEnd) << c.name;
    }
}

// EBCDIC's NL and LF end copied lines as they end lines on screen, unless
// the lines are records.
TEST(ComposeClipboardText, EbcdicLinesAreCopiedOneEachUnlessTheyAreRecords) {
    const std::string bytes = "\xC1\xC2\x25\xC3\x15\xC4\x0D\x25\xC5";
    const std::string path = scratch::WriteFile("ebcdic.copy", bytes);
    const FileOffset end = static_cast<FileOffset>(bytes.size());
    // 0x25 and 0x15 each end a line here, and 0x0D 0x25 counts as one line end, so no empty line
    // appears between D and E.
    EXPECT_EQ(Copy(path, 0, end, FormatText, DF_CODE_EBCDIC | DF_EBCDIC_LINE_ENDS).text,
              Join({"AB", "C", "D", "E"}));
    // Without DF_EBCDIC_LINE_ENDS only 0x0D ends a line. 0x25 and 0x15 become the character 0xB7,
    // and the 0x25 after the 0x0D opens the next line. The literals are split because C and E are
    // hex digits and would be read as part of the escape before them.
    EXPECT_EQ(Copy(path, 0, end, FormatText, DF_CODE_EBCDIC).text,
              Join({"AB\xB7" "C\xB7" "D", "\xB7" "E"}));
}

TEST(ComposeClipboardText, StartAtOrBeyondTheEndCopiesNothing) {
    const std::string path = scratch::WriteFile("short.txt", kFour);
    // 27 is the first offset past the last byte, and 1000 lies well beyond it.
    for (FileOffset start : {static_cast<FileOffset>(kFour.size()), FileOffset{1000}}) {
        const Copied copied = Copy(path, start, -1, FormatText);
        EXPECT_EQ(copied.outcome, CopyOutcome::NothingToCopy);
        EXPECT_EQ(copied.text, "");
    }
}

TEST(ComposeClipboardText, OneHundredThousandLinesStopAtTheBlock) {
    const std::string path = scratch::WriteFile("many.txt", Numbered(100000));
    const Copied copied = Copy(path, 0, -1, FormatText);
    ASSERT_EQ(copied.outcome, CopyOutcome::Done);
    // The lower bound shows that the block is filled to its edge with a cut line. 2519 whole lines
    // take 32747 bytes, so stopping at a whole line would fall short of 32757.
    EXPECT_GE(copied.text.size(), 32757u);
    EXPECT_LE(copied.text.size(), 32759u);
    EXPECT_TRUE(copied.zeroAtEnd);
    EXPECT_TRUE(copied.guardKept);
    ASSERT_GE(copied.text.size(), 2u);
    EXPECT_EQ(copied.text.substr(copied.text.size() - 2), "\r\n");
    // Whole lines in order; only the last may be cut short.
    size_t at = 0;
    int k = 0;
    char expected[32];
    while (at < copied.text.size()) {
        size_t eol = copied.text.find("\r\n", at);
        ASSERT_NE(eol, std::string::npos);
        std::snprintf(expected, sizeof expected, "line %06d", k);
        const std::string line = copied.text.substr(at, eol - at);
        // More text after this CR LF means that the line is not the last and must match in full.
        // The last one need only be a beginning of the expected line.
        if (eol + 2 < copied.text.size())
            ASSERT_EQ(line, expected);
        else
            EXPECT_EQ(std::string(expected).rfind(line, 0), 0u) << line;
        at = eol + 2;
        ++k;
    }
    EXPECT_GT(k, 2000);
}

TEST(ComposeClipboardText, BatchesFollowOneAnother) {
    // More lines than one batch of the line window holds.
    const std::string path = scratch::WriteFile("batches.txt", Numbered(2500));
    // 2500 lines take 32500 bytes, which is below the 32757 that the block is known to hold, so no
    // line is cut and a line lost or repeated between batches shows up.
    const Copied copied = Copy(path, 0, -1, FormatText);
    ASSERT_EQ(copied.outcome, CopyOutcome::Done);
    std::vector<std::string> lines;
    char line[32];
    for (int i = 0; i < 2500; ++i) {
        std::snprintf(line, sizeof line, "line %06d", i);
        lines.push_back(line);
    }
    EXPECT_EQ(copied.text, Join(lines));
}

TEST(ComposeClipboardText, HexDumpLinesKeepTheirLabels) {
    std::string bytes;
    for (int b = 0; b < 40; ++b) bytes += static_cast<char>(b * 5);
    const std::string path = scratch::WriteFile("bytes.bin", bytes);
    // 40 bytes at 16 a row give two full rows and one of 8.
    const Copied all = Copy(path, 0, -1, FormatHex, 0, 80);
    ASSERT_EQ(all.outcome, CopyOutcome::Done);
    EXPECT_EQ(all.text, Join({expect::HexLine(0, expect::Span(bytes, 0, 16), 4),
                              expect::HexLine(16, expect::Span(bytes, 16, 32), 4),
                              expect::HexLine(32, expect::Span(bytes, 32, 40), 4)}));
    // A start inside the dump counts lines from there.
    const Copied inner = Copy(path, 5, 22, FormatHex, 0, 80);
    EXPECT_EQ(inner.text, Join({expect::HexLine(5, expect::Span(bytes, 5, 21), 4),
                                expect::HexLine(21, expect::Span(bytes, 21, 37), 4)}));
}

TEST(ComposeClipboardText, FixedLengthTakesTheLineLength) {
    const std::string path = scratch::WriteFile("raw.txt", "abcdefghijklm");
    // With DF_FIXED_LENGTH the 13 characters split by lineLength into 5, 5 and 3. Without it
    // lineLength is ignored and the width of 6 gives 6, 6 and 1.
    const Copied fixed = Copy(path, 0, -1, FormatRaw, DF_FIXED_LENGTH, 80, kClipboardBytes, 5);
    EXPECT_EQ(fixed.text, Join({"abcde", "fghij", "klm"}));
    const Copied window = Copy(path, 0, -1, FormatRaw, 0, 6, kClipboardBytes, 5);
    EXPECT_EQ(window.text, Join({"abcdef", "ghijkl", "m"}));
}

TEST(ComposeClipboardText, ADeletedFileGivesTheReadErrorAndAnEmptyText) {
    const std::string path = scratch::WriteFile("gone.txt", kFour);
    // Filled in by hand with the length from before the removal. The path overload would find no
    // file and pass a length of 0, so there would be nothing to read.
    ViewedFile file{};
    std::snprintf(file.path, sizeof file.path, "%s", path.c_str());
    file.length = static_cast<FileOffset>(kFour.size());
    scratch::Remove(path);
    const Copied copied = Copy(file, 0, -1, FormatText, 0, 80, kClipboardBytes, 127);
    EXPECT_EQ(copied.outcome, CopyOutcome::ReadError);
    EXPECT_EQ(copied.text, "");
    EXPECT_TRUE(copied.zeroAtEnd);
}

TEST(ComposeClipboardText, AFormatterFailureKeepsWhatCameBefore) {
    const std::string path = scratch::WriteFile("narrow.bin", "0123456789");
    // A width of 21 is too narrow for a hex row, so the first row already fails and the text kept
    // before it is empty.
    const Copied copied = Copy(path, 0, -1, FormatHex, 0, 21);
    EXPECT_EQ(copied.outcome, CopyOutcome::FormatError);
    EXPECT_EQ(copied.text, "");
    EXPECT_TRUE(copied.zeroAtEnd);
}

TEST(ComposeClipboardText, SmallBlocksAreNeverOverrun) {
    const std::string path = scratch::WriteFile("small.txt", kFour);
    struct Case {
        int size;
        std::string text;
    };
    // The copy stops with the line that reaches size - 3, cut to fit.
    const Case cases[] = {
        {4, "a\r\n"},
        {9, "alpha\r\n"},
        {10, "alpha\r\n"},
        {11, "alpha\r\nb\r\n"},
        {3, ""},
        {1, ""},
    };
    for (const Case& c : cases) {
        const Copied copied = Copy(path, 0, -1, FormatText, 0, 80, c.size);
        EXPECT_EQ(copied.text, c.text) << "size " << c.size;
        EXPECT_TRUE(copied.guardKept) << "size " << c.size;
        EXPECT_TRUE(copied.zeroAtEnd) << "size " << c.size;
    }
}

// What of the range the text holds, as the window tells it: lines of
// "line 000000" take 13 characters each with their CR LF.
TEST(ComposeClipboardText, TellsWhatOfTheRangeItKept) {
    const std::string path = scratch::WriteFile("kept.txt", Numbered(10));
    const std::string wide = scratch::WriteFile("kept-wide.txt", std::string(100, 'x'));
    // `lines` counts only lines copied to their end, and from..to covers just those; a cut line
    // shows in partLine alone. With size 30 there is room for 27 characters: two lines take 26 and
    // one character of the third follows. With 29 the room ends at 26, so no part line is left.
    // From offset 5 the first line takes 8 and the second 13, leaving 5 characters for a part of
    // the third.
    struct Case {
        const char* name;
        std::string path;
        FileOffset start, end;
        int size;
        bool cut;
        int lines;
        FileOffset from, to;
        bool partLine;
    } cases[] = {
        {"the range fits", path, 0, 39, 100, false, 3, 0, 39, false},
        {"the block ends in the third line", path, 0, 130, 30, true, 2, 0, 26, true},
        {"the block ends after the second line", path, 0, 130, 29, true, 2, 0, 26, false},
        {"the range ends where the block does", path, 0, 26, 29, false, 2, 0, 26, false},
        {"from inside a line", path, 5, 130, 29, true, 2, 5, 26, true},
        {"one line wider than the block", wide, 0, -1, 20, true, 0, 0, 0, true},
        {"to the end of the file", path, 117, -1, 100, false, 1, 117, 130, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Copied copied = Copy(c.path, c.start, c.end, FormatText, 0, 80, c.size);
        EXPECT_EQ(copied.outcome, CopyOutcome::Done);
        // Filling the block is not a cut by itself: a range that ends at 26 with size 29 leaves
        // nothing out.
        EXPECT_EQ(copied.kept.cut, c.cut);
        EXPECT_EQ(copied.kept.lines, c.lines);
        EXPECT_EQ(copied.kept.start, c.from);
        EXPECT_EQ(copied.kept.end, c.to);
        EXPECT_EQ(copied.kept.partLine, c.partLine);
    }
}

}  // namespace
