// Follow mode on the real window: a file this test keeps open for writing,
// lines appended by another process shown within a second, and a truncation.
#include <gtest/gtest.h>

#include <string>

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
