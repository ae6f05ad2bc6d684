// Copy: the selected lines on the real clipboard, read back by a second
// process.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "command_support.h"
#include "support/win_scratch.h"

namespace {

using cmdtest::BeepLog;
using cmdtest::Click;
using cmdtest::DialogAnswerer;

// Every line takes 13 bytes for numbers up to 999999: "line " is 5, the padded number 6, CR LF 2.
// The copy tests work out their expected sizes from this.
std::string NumberedLines(int count) {
    std::string s;
    char line[32];
    for (int i = 0; i < count; ++i) {
        std::snprintf(line, sizeof line, "line %06d\r\n", i);
        s += line;
    }
    return s;
}

// The clipboard's text as the reader saw it, its zero byte included.
struct Clipboard {
    // Stays -1 when the reader could not be started or ran too long, which differs from each code
    // it returns itself.
    int code = -1;
    std::string bytes;
};

// Reading in another process shows that the text really reached the system's clipboard and not
// just the viewer's memory. RunBeside keeps the message loop going meanwhile.
Clipboard ReadBySecondProcess() {
    const std::string out = winscratch::Dir() + "\\clipboard.bin";
    // A file left by an earlier test would otherwise be taken for this result if the reader ends
    // without writing one.
    winscratch::Remove(out);
    Clipboard c;
    c.code = cmdtest::RunBeside("clipboard-reader.exe", "\"" + out + "\"");
    std::ifstream in(out, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    c.bytes = s.str();
    return c;
}

// Puts something else on the clipboard, so that a copy must replace it.
void Scribble(HWND owner) {
    // A failed ASSERT leaves only the function it stands in, and that function has to return void.
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    // Five letters and the zero byte that ends a CF_TEXT.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 6);
    std::memcpy(GlobalLock(h), "stale", 6);
    GlobalUnlock(h);
    // From here on the system owns the block, so it is not freed here.
    SetClipboardData(CF_TEXT, h);
    CloseClipboard();
}

class ClipboardTest : public ::testing::Test {
protected:
    ViewerWindow w{640, 320};
    // Declared after w, because members are initialised in this order and the reference is taken
    // from the finished window.
    ViewerState& s = w.state();
};

TEST_F(ClipboardTest, ThreeSelectedLinesWithCrLfAndAFinalZero) {
    w.Load(winscratch::WriteFile("copy.txt", "first\r\nsecond\r\nthird\r\nfourth\r\n"));
    Click(w, 0);
    // Shift extends the selection from row 0 through row 2. Its end is exclusive, so selEnd is the
    // start of row 3.
    Click(w, 2, MK_SHIFT);
    Scribble(w.hwnd());
    w.Command(IDM_COPY);
    const Clipboard c = ReadBySecondProcess();
    ASSERT_EQ(c.code, 0);
    // 7 + 8 + 7 = 22 bytes with the line ends. The zero is appended separately because a literal's
    // own ending zero would not be counted.
    EXPECT_EQ(c.bytes, std::string("first\r\nsecond\r\nthird\r\n", 22) + '\0');
    EXPECT_EQ(s.selEnd, w.LineOffset(3)) << "Copy leaves the selection";
}

TEST_F(ClipboardTest, ASelectionStartingInsideALineStartsThere) {
    w.Load(winscratch::WriteFile("hit.txt", "alpha beta\r\ngamma\r\n"));
    // "alpha " is 6 characters, so the hit covers offsets 6 to 9. The selection stops before the
    // line end, yet the copy is expected to end in CR LF.
    s.selStart = 6;  // the hit "beta", as Find Next leaves it
    s.selEnd = 10;
    w.Command(IDM_COPY);
    const Clipboard c = ReadBySecondProcess();
    ASSERT_EQ(c.code, 0);
    EXPECT_EQ(c.bytes, std::string("beta\r\n") + '\0');
}

TEST_F(ClipboardTest, HexDumpLinesAreCopiedAsShown) {
    w.Load(winscratch::WriteFile("hex.bin", std::string("0123456789abcdefXYZ")));
    w.Command(IDM_HEX);
    Click(w, 0);
    Click(w, 1, MK_SHIFT);
    // Taken from the window before the copy, so the test compares with what is displayed and not
    // with the file's bytes.
    const std::string shown = w.LineText(0) + "\r\n" + w.LineText(1) + "\r\n";
    w.Command(IDM_COPY);
    const Clipboard c = ReadBySecondProcess();
    ASSERT_EQ(c.code, 0);
    EXPECT_EQ(c.bytes, shown + '\0');
    EXPECT_EQ(c.bytes.substr(0, 8), "000000  ");
}

TEST_F(ClipboardTest, OneHundredThousandLinesStopAtTheBlock) {
    // 1,300,000 bytes, far more than one copy holds.
    w.Load(winscratch::WriteFile("many.txt", NumberedLines(100000)));
    Click(w, 0);
    w.Key(VK_END);
    Click(w, 0, MK_SHIFT);  // the last line of the file is the top line
    ASSERT_EQ(s.selStart, 0);
    ASSERT_EQ(s.selEnd, s.file.length);
    {
        // Cut short by the block: it says so, naming what it kept.
        DialogAnswerer answerer;
        BeepLog beeps;
        w.Command(IDM_COPY);
        ASSERT_EQ(answerer.seen().size(), 1u);
        // 2,519 lines of 13 bytes are 32,747 bytes. The 12 left of 32,759 are too few for another
        // whole line, hence "the start of the next line".
        EXPECT_TRUE(answerer.seen()[0].Shows(
            "Only part of the selection was copied: a copy holds 32,759 characters at most.\n"
            "The clipboard has 2,519 lines from offset 0 (0x0) to 32,747 (0x7FEB), then the "
            "start of the next line."));
        EXPECT_EQ(answerer.seen()[0].caption, std::string(s.caption));
        EXPECT_EQ(beeps.beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
    }
    const Clipboard c = ReadBySecondProcess();
    ASSERT_EQ(c.code, 0);
    ASSERT_FALSE(c.bytes.empty());
    EXPECT_EQ(c.bytes.back(), '\0');
    const std::string text = c.bytes.substr(0, c.bytes.size() - 1);
    // The 32,747 bytes of whole lines plus at most 12 of the cut one. The cut line must still end
    // in CR LF, as checked below.
    EXPECT_GE(text.size(), 32757u);
    EXPECT_LE(text.size(), 32759u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    EXPECT_EQ(text.substr(0, 26), "line 000000\r\nline 000001\r\n");
}

TEST_F(ClipboardTest, ASelectionThatFitsSaysNothing) {
    w.Load(winscratch::WriteFile("fits.txt", NumberedLines(2000)));
    s.selStart = 0;
    // 26,000 bytes, under the limit of 32,759, so neither box nor beep is due.
    s.selEnd = s.file.length;
    DialogAnswerer answerer;
    BeepLog beeps;
    w.Command(IDM_COPY);
    EXPECT_TRUE(answerer.seen().empty());
    EXPECT_TRUE(beeps.beeps().empty());
    const Clipboard c = ReadBySecondProcess();
    ASSERT_EQ(c.code, 0);
    EXPECT_EQ(c.bytes.size(), 2000u * 13 + 1);
}

TEST_F(ClipboardTest, ADeletedFileGivesFileReadErrorAndAnEmptyText) {
    const std::string path = winscratch::WriteFile("deleted.txt", "one\r\ntwo\r\n");
    w.Load(path);
    Click(w, 0);
    // Deleted after the click, so there is a selection but no file to read it from when Copy runs.
    winscratch::Remove(path);
    Scribble(w.hwnd());
    {
        DialogAnswerer answerer;
        BeepLog beeps;
        w.Command(IDM_COPY);
        ASSERT_EQ(answerer.seen().size(), 1u);
        EXPECT_TRUE(answerer.seen()[0].Shows("File read error"));
        EXPECT_EQ(answerer.seen()[0].caption, std::string(s.caption));
        EXPECT_EQ(beeps.beeps(), std::vector<UINT>{MB_ICONHAND});
    }
    const Clipboard c = ReadBySecondProcess();
    ASSERT_EQ(c.code, 0);
    // A lone zero byte: "stale" is gone and an empty text has taken its place, even though the
    // read failed.
    EXPECT_EQ(c.bytes, std::string(1, '\0'));
}

TEST_F(ClipboardTest, CopyWithoutSelectionOnlyBeeps) {
    w.Load(winscratch::WriteFile("nosel.txt", "one\r\n"));
    Scribble(w.hwnd());
    BeepLog beeps;
    w.Command(IDM_COPY);
    EXPECT_EQ(beeps.beeps(), std::vector<UINT>{MB_OK});
    const Clipboard c = ReadBySecondProcess();
    // With nothing selected the clipboard must not even be emptied, so the earlier text survives.
    EXPECT_EQ(c.bytes, std::string("stale") + '\0');
}

}  // namespace
