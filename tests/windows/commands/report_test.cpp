// The diagnostic report replacing the page when a rebuild fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_support.h"
#include "support/viewer_fixture.h"
#include "support/win_scratch.h"
#include "viewer/window/step_target.h"

namespace {

std::string NumberedLines(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += "line " + std::to_string(i) + "\r\n";
    return s;
}

// The text of the line that starts at `at`.
std::string LineAt(const std::string& bytes, FileOffset at) {
    const size_t start = static_cast<size_t>(at);
    return bytes.substr(start, bytes.find("\r\n", start) - start);
}

// The report's ten lines, after the plain sentence when there is one.
bool ShowsReport(const ViewerWindow& w) {
    const LineTable& t = w.state().lines;
    return (t.last == 10 || t.last == 11) && t.current == 0 && (t.entries[0].flags & LF_REPORT) != 0;
}

std::vector<std::string> ReportLines(const ViewerWindow& w) {
    std::vector<std::string> v;
    for (int k = 0; k < w.state().lines.last; ++k) v.push_back(w.LineText(k));
    return v;
}

// `s` refers to the state inside `w`, so `w` must stay declared first. Being a reference, `s`
// follows every later change in the window.
class ReportTest : public ::testing::Test {
protected:
    ViewerWindow w{640, 320};
    ViewerState& s = w.state();
    // The middle of page row `row`, at the right edge.
    COLORREF Row(int row) const {
        // Near the right edge a short line leaves only background to sample. No title rows are
        // added in, so this holds only without a frozen title. With 16-pixel lines, row 2 is read
        // at y = 40.
        return w.Pixel(s.clientWidth - 4, row * s.lineHeight + s.lineHeight / 2);
    }
};

// The designed report ("ReportCause=0"): the ten lines, and Home goes to
// the start of the file.
TEST_F(ReportTest, ADeletedFileShowsTheReportUntilItIsBack) {
    g_displayOptions.reportCause = 0;
    const std::string bytes = NumberedLines(3000);
    const std::string path = winscratch::WriteFile("vanishing.txt", bytes);
    w.Load(path);
    winscratch::Remove(path);
    for (int k = 0; k < 300 && !ShowsReport(w); ++k) w.Key(VK_NEXT);
    ASSERT_TRUE(ShowsReport(w)) << "Page Down beyond the table rebuilds and fails";

    const std::vector<std::string> lines = ReportLines(w);
    ASSERT_EQ(lines.size(), 10u) << "no sentence";
    EXPECT_EQ(lines[0], std::string(41, '*'));
    EXPECT_EQ(lines[1], "* PROGRAM ERROR OCCURRED");
    EXPECT_EQ(lines[3], "* Status=100");
    EXPECT_EQ(lines[7], "* Press [Home] to get back to Kaldo");
    EXPECT_EQ(lines[9], " ");
    for (int row = 0; row < 10; ++row) EXPECT_EQ(Row(row), RGB(255, 0, 0)) << "row " << row;
    EXPECT_EQ(Row(10), s.workspaceColour) << "below the report";

    w.Key(VK_HOME);
    ASSERT_TRUE(ShowsReport(w)) << "still missing";
    EXPECT_EQ(w.LineText(3), "* Status=100");

    winscratch::WriteFile("vanishing.txt", bytes);
    w.Key(VK_HOME);
    EXPECT_FALSE(ShowsReport(w));
    EXPECT_EQ(w.TopOffset(), 0);
    EXPECT_EQ(w.LineText(0), "line 0");
    EXPECT_EQ(Row(0), GetSysColor(COLOR_WINDOW));
}

// A file that can no longer be read for a cause the system names: one plain
// line above the report's figures, and the position kept, so that Home
// brings the view back where it was once the cause is gone (and a second
// Home goes to the start). Home while the cause remains shows the report
// again and keeps the same position. Each report is captured beside the
// test program as report-NAME.bmp, the page it comes back to as
// report-NAME-back.bmp.
TEST_F(ReportTest, AKnownCauseIsSaidAndThePositionKept) {
    struct Case {
        const char* name;
        const char* file;
        const char* why;
        // Makes the cause happen, and undoes it.
        void (*make)(const std::string& path, HANDLE* held);
        void (*undo)(const std::string& path, HANDLE* held);
    };
    const Case cases[] = {
        {"deleted", "todelete.txt", "it was deleted or moved",
         [](const std::string& path, HANDLE*) { winscratch::Remove(path); },
         [](const std::string& path, HANDLE*) { winscratch::WriteFile("todelete.txt", NumberedLines(3000)); (void)path; }},
        {"moved", "tomove.txt", "it was deleted or moved",
         [](const std::string& path, HANDLE*) { MoveFileA(path.c_str(), (path + ".away").c_str()); },
         [](const std::string& path, HANDLE*) { MoveFileA((path + ".away").c_str(), path.c_str()); }},
        {"locked", "tolock.txt", "another program has locked it",
         [](const std::string& path, HANDLE* held) {
             *held = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
         },
         [](const std::string&, HANDLE* held) {
             CloseHandle(*held);
             *held = INVALID_HANDLE_VALUE;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = winscratch::WriteFile(c.file, NumberedLines(3000));
        w.Load(path);
        w.Key(VK_NEXT);
        w.Key(VK_NEXT);
        HANDLE held = INVALID_HANDLE_VALUE;
        c.make(path, &held);
        FileOffset where = w.TopOffset();
        for (int k = 0; k < 300 && !ShowsReport(w); ++k) {
            where = w.TopOffset();
            w.Key(VK_NEXT);
        }
        ASSERT_TRUE(ShowsReport(w));
        ASSERT_GT(where, 0);
        const std::string sentence =
            std::string(c.file) + " can no longer be read: " + c.why + ". Home reopens it.";
        std::vector<std::string> lines = ReportLines(w);
        ASSERT_EQ(lines.size(), 11u);
        EXPECT_EQ(lines[0], sentence);
        EXPECT_EQ(lines[1], std::string(41, '*'));
        EXPECT_EQ(lines[4], "* Status=100");
        EXPECT_EQ(lines[8], "* Press [Home] to get back to Kaldo");
        for (int row = 0; row < 11; ++row) EXPECT_EQ(Row(row), RGB(255, 0, 0)) << "row " << row;
        cmdtest::Capture(w.hwnd()).Save(winscratch::ProgramDir() + "\\report-" + c.name + ".bmp");

        w.Key(VK_HOME);
        ASSERT_TRUE(ShowsReport(w)) << "the cause remains";
        EXPECT_EQ(w.LineText(0), sentence);
        w.Key(VK_END);
        EXPECT_EQ(w.LineText(0), " ") << "End stays inside the report, on its last line";

        c.undo(path, &held);
        w.Key(VK_HOME);
        ASSERT_FALSE(ShowsReport(w));
        EXPECT_EQ(w.TopOffset(), where) << "back where the page was";
        EXPECT_EQ(w.LineText(0), LineAt(NumberedLines(3000), where));
        EXPECT_EQ(Row(0), GetSysColor(COLOR_WINDOW));
        cmdtest::Capture(w.hwnd()).Save(winscratch::ProgramDir() + "\\report-" + c.name +
                                        "-back.bmp");
        w.Key(VK_HOME);
        EXPECT_EQ(w.TopOffset(), 0) << "a second Home goes to the start";
        winscratch::Remove(path);
    }
}

// A new layout over such a report (another format, a wider window) tries
// the kept position too: still gone, the report comes back with its
// sentence; back, the page shows where it was.
TEST_F(ReportTest, ANewLayoutOverTheReportTriesTheKeptPosition) {
    const std::string bytes = NumberedLines(3000);
    const std::string path = winscratch::WriteFile("relaid.txt", bytes);
    w.Load(path);
    winscratch::Remove(path);
    FileOffset where = 0;
    for (int k = 0; k < 300 && !ShowsReport(w); ++k) {
        where = w.TopOffset();
        w.Key(VK_NEXT);
    }
    ASSERT_TRUE(ShowsReport(w));
    w.Command(IDM_TEXT);
    ASSERT_TRUE(ShowsReport(w));
    EXPECT_EQ(w.LineText(0).find("relaid.txt can no longer be read"), 0u) << w.LineText(0);
    winscratch::WriteFile("relaid.txt", bytes);
    w.Command(IDM_TEXT);
    ASSERT_FALSE(ShowsReport(w));
    EXPECT_EQ(w.TopOffset(), where);
    EXPECT_EQ(w.LineText(0), LineAt(bytes, where));
}

// A position past 4 GiB is kept whole and comes back, though a 32-bit
// message cannot carry it.
TEST_F(ReportTest, APositionPastFourGiBComesBackWhole) {
    const long long length = (5LL << 30) + 4096;
    const long long island = 9LL << 29;  // 4.5 GiB
    const std::string path = winscratch::SparseFile("far-report.bin", length, island, "far island");
    w.Load(path);
    w.Command(IDM_HEX);
    w.Send(WMU_STEP, 0, EncodeTarget(island));
    ASSERT_GE(w.TopOffset(), island - 16);
    HANDLE lock = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    FileOffset where = 0;
    for (int k = 0; k < 300 && !ShowsReport(w); ++k) {
        where = w.TopOffset();
        w.Key(VK_NEXT);
    }
    ASSERT_TRUE(ShowsReport(w));
    EXPECT_EQ(w.LineText(0),
              "far-report.bin can no longer be read: another program has locked it. Home "
              "reopens it.");
    CloseHandle(lock);
    w.Key(VK_HOME);
    ASSERT_FALSE(ShowsReport(w));
    EXPECT_GT(where, 4LL << 30);
    EXPECT_EQ(w.TopOffset(), where);
    w.Command(IDM_TEXT);
    winscratch::Remove(path);
}

// Too narrow for one group of the dump: one group a row, clipped, and no
// report (the formatter's own refusal below that width stays in the engine).
TEST_F(ReportTest, AHexDumpTooNarrowWithWrapShowsOneGroupNotTheReport) {
    w.Load(winscratch::WriteFile("narrow.bin", NumberedLines(50)));
    // One row needs 6 offset digits, 2 spaces, 8 hex digits and a space, 17 characters in all, so
    // 18 leave room for one group.
    const int width = 18 * s.charWidth;
    w.ResizeClient(width, 320);
    ASSERT_LT(s.clientWidth / s.charWidth, 22);
    w.Command(IDM_HEX);
    ASSERT_NE(g_displayOptions.flags & DF_WRAP, 0u) << "Hex Dump wraps by default";
    EXPECT_FALSE(ShowsReport(w));
    // 6C 69 6E 65 are the ASCII codes of "line", the first four bytes of the file. The next row
    // therefore starts at offset 4.
    EXPECT_EQ(w.LineText(0).substr(0, 17), "000000  6C696E65 ");
    EXPECT_EQ(w.LineOffset(1), 4);
    EXPECT_EQ(w.state().formatWidth, s.clientWidth / s.charWidth);

    w.Key(VK_NEXT);
    EXPECT_FALSE(ShowsReport(w));
    EXPECT_GT(w.TopOffset(), 0);
    w.Key(VK_HOME);
    EXPECT_EQ(w.TopOffset(), 0);
    w.Command(IDM_TEXT);
    EXPECT_FALSE(ShowsReport(w));
    EXPECT_EQ(w.LineText(0), "line 0");
}

TEST_F(ReportTest, TheReportKeepsMarksSelectionAndTitle) {
    const std::string bytes = NumberedLines(3000);
    const std::string path = winscratch::WriteFile("keeps.txt", bytes);
    w.Load(path);
    AddMark(&s.marks, w.LineOffset(1), LF_MARKED);
    ApplyMarks(&s.lines, &s.marks);
    s.selStart = w.LineOffset(2);
    s.selEnd = w.LineOffset(3);
    const FileOffset selStart = s.selStart;
    winscratch::Remove(path);
    for (int k = 0; k < 300 && !ShowsReport(w); ++k) w.Key(VK_NEXT);
    ASSERT_TRUE(ShowsReport(w));
    EXPECT_EQ(s.marks.count, 1);
    EXPECT_EQ(s.selStart, selStart);
    winscratch::WriteFile("keeps.txt", bytes);
    w.Key(VK_HOME);  // back where the page was
    ASSERT_FALSE(ShowsReport(w));
    w.Key(VK_HOME);
    ASSERT_EQ(w.TopOffset(), 0);
    EXPECT_NE(s.lines.entries[s.lines.current + 1].flags & LF_MARKED, 0u);
}

// Report lines stand for no bytes: the mouse selects none of them, so
// nothing is inverted and Copy, Freeze Title and the marks find no selection.
TEST_F(ReportTest, TheMouseSelectsNoReportLine) {
    const std::string bytes = NumberedLines(3000);
    const std::string path = winscratch::WriteFile("clicked.txt", bytes);
    w.Load(path);
    winscratch::Remove(path);
    for (int k = 0; k < 300 && !ShowsReport(w); ++k) w.Key(VK_NEXT);
    ASSERT_TRUE(ShowsReport(w));
    struct Case {
        const char* name;
        void (*act)(ViewerWindow&, int row);
        // Exclamation beeps expected from one call of `act`: a double click gives two, the bare
        // drag message none.
        size_t beeps;
    };
    const Case cases[] = {
        {"click", [](ViewerWindow& v, int row) { cmdtest::Click(v, row); }, 1},
        {"shift+click", [](ViewerWindow& v, int row) { cmdtest::Click(v, row, MK_SHIFT); }, 1},
        {"double click", [](ViewerWindow& v, int row) { cmdtest::DoubleClick(v, row); }, 2},
        {"drag message", [](ViewerWindow& v, int row) {
             v.Send(WMU_SELEXTEND, MK_LBUTTON, cmdtest::RowPoint(v.state(), row));
         }, 0},
    };
    // Each action runs with no selection (-1) and then with one from 40 to 50, which must come
    // through unchanged.
    for (const FileOffset kept : {FileOffset{-1}, FileOffset{40}}) {
        for (const Case& c : cases) {
            for (int row = 0; row < 10; ++row) {
                s.selStart = kept;
                s.selEnd = kept < 0 ? -1 : kept + 10;
                // Made anew for each row, so the count covers this one action.
                cmdtest::BeepLog beeps;
                c.act(w, row);
                const std::string where = std::string(c.name) + " on row " + std::to_string(row) +
                                          (kept < 0 ? "" : " over a kept selection");
                EXPECT_EQ(beeps.beeps(), std::vector<UINT>(c.beeps, MB_ICONEXCLAMATION)) << where;
                EXPECT_EQ(s.selStart, kept) << where;
                EXPECT_EQ(s.marks.count, 0) << where;
                EXPECT_EQ(s.capturing, 0) << where;
                // Inverted red would read as RGB(0, 255, 255), so plain red rules out an
                // inversion.
                EXPECT_EQ(Row(row), RGB(255, 0, 0)) << where << ": not inverted";
            }
        }
    }
}

}  // namespace
