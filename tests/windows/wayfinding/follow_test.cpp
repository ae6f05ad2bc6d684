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
    explicit Writer(const std::string& path)
        : file_(CreateFileA(path.c_str(), GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~Writer() {
        if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
    }
    bool ok() const { return file_ != INVALID_HANDLE_VALUE; }
    void Append(const std::string& bytes) {
        DWORD written = 0;
        SetFilePointer(file_, 0, nullptr, FILE_END);
        WriteFile(file_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }
    void Cut(LONG length) {
        SetFilePointer(file_, length, nullptr, FILE_BEGIN);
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
    writer.Cut(static_cast<LONG>(cut));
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

}  // namespace
