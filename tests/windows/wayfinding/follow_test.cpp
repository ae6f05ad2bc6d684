// Follow mode on the real window: a file this test keeps open for writing,
// lines appended by another process shown within a second, and a truncation.
#include <gtest/gtest.h>

#include <string>

#include "commands/command_support.h"
#include "support/pump.h"
#include "support/win_scratch.h"
#include "wayfinding/wayfinding_support.h"

namespace {

// A file held open for writing with sharing, as a logging program holds it.
class Writer {
public:
    // A new file, or with `keep` the file as it is.
    explicit Writer(const std::string& path, bool keep = false)
        : file_(CreateFileA(path.c_str(), GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            keep ? OPEN_EXISTING : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                            nullptr)) {}
    ~Writer() {
        if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
    }
    bool ok() const { return file_ != INVALID_HANDLE_VALUE; }
    // 64-bit positions: SetFilePointer without its high word refuses a
    // position past 4 GiB.
    void Append(const std::string& bytes) {
        DWORD written = 0;
        LARGE_INTEGER zero = {};
        SetFilePointerEx(file_, zero, nullptr, FILE_END);
        WriteFile(file_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }
    void Cut(FileOffset length) {
        LARGE_INTEGER at;
        at.QuadPart = length;
        SetFilePointerEx(file_, at, nullptr, FILE_BEGIN);
        SetEndOfFile(file_);
    }

private:
    HANDLE file_;
};

std::string Lines(int from, int count) {
    std::string s;
    for (int i = from; i < from + count; ++i) s += "log line " + std::to_string(i) + "\r\n";
    return s;
}

// Runs append-lines (beside this test program) and waits for it to end.
bool AppendFromAnotherProcess(const std::string& path, const std::string& text, int count) {
    std::string line = "\"" + winscratch::ProgramDir() + "\\append-lines.exe\" \"" + path +
                       "\" \"" + text + "\" " + std::to_string(count);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &si, &pi))
        return false;
    WaitForSingleObject(pi.hProcess, 30000);
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code == 0;
}

// The text of the last line the page holds.
std::string LastLine(const ViewerWindow& w) {
    const LineTable& t = w.state().lines;
    return w.LineText(t.last - 1 - t.current);
}

TEST(Follow, ShowsAppendedLinesAndATruncation) {
    const std::string path = winscratch::Dir() + "\\growing.log";
    Writer writer(path);
    ASSERT_TRUE(writer.ok());
    writer.Append(Lines(0, 100));
    ViewerWindow w(640, 480);
    w.Load(path);
    w.Command(IDM_STATUSLINE);
    w.Command(IDM_FOLLOW);
    EXPECT_EQ(g_displayOptions.follow, 1);
    w.Key(VK_END);
    ASSERT_EQ(LastLine(w), "log line 99");

    // Lines from another process, while this one keeps the file open.
    ASSERT_TRUE(AppendFromAnotherProcess(path, "appended by another process", 3));
    const FileOffset grown = [&] {
        WIN32_FILE_ATTRIBUTE_DATA d;
        GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &d);
        return static_cast<FileOffset>(d.nFileSizeLow);
    }();
    ASSERT_GT(grown, w.state().file.length);
    EXPECT_TRUE(PumpUntil([&] { return LastLine(w).find("appended by another process") == 0; },
                          1000))
        << "the new line is shown within a second";
    EXPECT_EQ(w.state().file.length, grown);

    // Not at the end: growth changes the length only.
    w.Key(VK_HOME);
    writer.Append(Lines(100, 5));
    const auto more = static_cast<FileOffset>(Lines(100, 5).size());
    EXPECT_TRUE(PumpUntil([&] { return w.state().file.length == grown + more; }, 1000));
    EXPECT_EQ(w.TopOffset(), 0);

    // Shorter: the new end is shown, and said once.
    wintest::BeepLog beeps;
    const auto cut = static_cast<FileOffset>(Lines(0, 50).size());
    writer.Cut(cut);
    ASSERT_TRUE(PumpUntil([&] { return w.state().file.length == cut; }, 1000));
    w.Settle();
    EXPECT_EQ(LastLine(w), "log line 49");
    EXPECT_EQ(w.LineText(0), "log line " + std::to_string(50 - w.state().pageLines))
        << "a full page ending at the new end";
    EXPECT_EQ(wayfinding::StatusPart(w.hwnd(), 3), "The file got shorter: its new end is shown");
    EXPECT_EQ(beeps.beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
    // No change: nothing happens, however long it is watched.
    beeps.Clear();
    const FileOffset top = w.TopOffset();
    PumpUntil([] { return false; }, 600);
    EXPECT_TRUE(beeps.beeps().empty());
    EXPECT_EQ(w.TopOffset(), top);

    w.Command(IDM_FOLLOW);
    EXPECT_EQ(g_displayOptions.follow, 0);
    writer.Append(Lines(50, 3));
    PumpUntil([] { return false; }, 600);
    EXPECT_EQ(w.state().file.length, cut)
        << "off: the file is no longer watched";
}

// Growth at the end shows a full page of the newest lines, as tail -f does:
// the file's last line on the page's last row, in a small window, a
// maximized one and with the status line taking rows; a file shorter than a
// page shows from its first line. Each page is captured beside the test
// program as follow-NAME.bmp.
TEST(Follow, GrowthShowsAFullPageOfTheNewestLines) {
    struct Case {
        const char* name;
        int width, height;
        bool maximized, statusLine;
        int before, added;  // lines in the file, then appended
    };
    const Case cases[] = {
        {"small", 640, 200, false, false, 300, 3},
        {"maximized", 640, 200, true, false, 300, 3},
        {"status", 640, 240, false, true, 300, 40},
        {"short", 640, 320, false, false, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = winscratch::Dir() + "\\tail-" + c.name + ".log";
        Writer writer(path);
        ASSERT_TRUE(writer.ok());
        writer.Append(Lines(0, c.before));
        ViewerWindow w(c.width, c.height);
        if (c.maximized) {
            ShowWindow(w.hwnd(), SW_MAXIMIZE);
            w.Settle();
        }
        w.Load(path);
        if (c.statusLine) w.Command(IDM_STATUSLINE);
        w.Command(IDM_FOLLOW);
        w.Key(VK_END);
        const ViewerState& s = w.state();
        const int page = s.pageLines;
        if (c.maximized) {
            EXPECT_GT(s.clientHeight, 3 * c.height) << "the window fills the screen";
        }
        const int total = c.before + c.added;
        writer.Append(Lines(c.before, c.added));
        const std::string newest = "log line " + std::to_string(total - 1);
        ASSERT_TRUE(PumpUntil([&] { return LastLine(w) == newest; }, 1000));
        w.Settle();
        const LineTable& t = s.lines;
        const int first = total > page ? total - page : 0;
        EXPECT_EQ(w.LineText(0), "log line " + std::to_string(first));
        const int rows = total - first;
        EXPECT_EQ(w.LineText(rows - 1), newest) << "the newest line on the last row";
        EXPECT_EQ(t.current + rows, t.last);
        EXPECT_EQ(t.entries[t.last].offset, s.file.length);
        // Painted: the rows down to the newest line in the window's colour,
        // the background only below the file's end.
        const cmdtest::Capture shot(w.hwnd());
        shot.Save(winscratch::ProgramDir() + "\\follow-" + c.name + ".bmp");
        const int x = s.clientWidth - 4;
        const int lastRow = (rows - 1) * s.lineHeight + s.lineHeight / 2;
        EXPECT_EQ(shot.At(x, lastRow), GetSysColor(COLOR_WINDOW)) << "row " << rows - 1;
        if (rows < page) {
            EXPECT_EQ(shot.At(x, lastRow + s.lineHeight), s.workspaceColour);
        }
        w.Command(IDM_FOLLOW);
    }
}

// Past 4 GiB: the lines appended are shown at their offsets, and a cut to a
// length past 2 GiB shows the new end (the offsets a 32-bit message could
// not carry).
TEST(Follow, AFileBeyondFourGiBGrowsAndIsCutPastTwoGiB) {
    const long long length = (4LL << 30) + 4096;
    const std::string tail = "\r\nlast line before\r\n";
    const std::string path =
        winscratch::SparseFile("huge.log", length, length - (long long)tail.size(), tail);
    const long long cut = (2LL << 30) + 8192;
    winscratch::WriteAt(path, cut - 11, "\r\ncut end\r\n");
    Writer writer(path, true);
    ASSERT_TRUE(writer.ok());
    ViewerWindow w(640, 480);
    w.Load(path);
    w.Command(IDM_FOLLOW);
    w.Key(VK_END);
    ASSERT_EQ(LastLine(w), "last line before");

    writer.Append(Lines(0, 3));
    ASSERT_TRUE(PumpUntil([&] { return LastLine(w) == "log line 2"; }, 1000))
        << "the new lines are shown within a second";
    const LineTable& t = w.state().lines;
    EXPECT_EQ(w.state().file.length, length + (long long)Lines(0, 3).size());
    EXPECT_EQ(t.entries[t.last - 1].offset, length + (long long)Lines(0, 2).size());

    writer.Cut(cut);
    ASSERT_TRUE(PumpUntil([&] { return w.state().file.length == cut; }, 1000));
    w.Settle();
    EXPECT_EQ(LastLine(w), "cut end");
    EXPECT_EQ(t.entries[t.last - 1].offset, cut - 9);
    w.Command(IDM_FOLLOW);
    winscratch::Remove(path);
}

}  // namespace
