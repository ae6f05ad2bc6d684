// Files whose names hold characters beyond the ANSI code page, or blanks,
// opened every way the real window opens a file (a named path as the start-up
// and remote requests give it, a drop, the Open dialog, the recent files),
// read, shown under their own name in the caption and remembered.
#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "support/pump.h"
#include "support/viewer_fixture.h"
#include "support/win_scratch.h"
#include "viewer/settings/recent_files.h"
#include "viewer/window/wide_text.h"

namespace {

std::string Utf8(const wchar_t* wide) {
    char text[1024];
    return Utf8FromWide(wide, text, sizeof text) ? text : "<not converted>";
}

std::string CaptionOf(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return Utf8(text);
}

// An HDROP as the shell hands it over to a program: wide names.
HDROP MakeWideDrop(const std::string& path) {
    const std::wstring name = WideText(path.c_str());
    const size_t size = sizeof(DROPFILES) + (name.size() + 2) * sizeof(wchar_t);
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* df = static_cast<DROPFILES*>(GlobalLock(h));
    df->pFiles = sizeof(DROPFILES);
    df->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(df) + sizeof(DROPFILES), name.c_str(),
                name.size() * sizeof(wchar_t));
    GlobalUnlock(h);
    return static_cast<HDROP>(h);
}

// Answers the Open dialog of this thread as a user does: the full path typed
// into the name field, then OK.
struct OpenAnswer {
    std::wstring path;
    bool answered = false;
};
OpenAnswer* g_answer = nullptr;

BOOL CALLBACK AnswerOpen(HWND window, LPARAM) {
    wchar_t cls[32] = {}, title[32] = {};
    GetClassNameW(window, cls, 32);
    GetWindowTextW(window, title, 32);
    if (std::wstring(cls) != L"#32770" || std::wstring(title) != L"Open" ||
        !IsWindowVisible(window) || g_answer->answered)
        return TRUE;
    // The name field: cmb13 in the Explorer-style dialog, edt1 in the old one.
    // A dialog whose field cannot be filled is cancelled, so that the test
    // fails rather than waits.
    const bool typed = SetDlgItemTextW(window, 0x47C /* cmb13 */, g_answer->path.c_str()) ||
                       SetDlgItemTextW(window, 0x480 /* edt1 */, g_answer->path.c_str());
    EXPECT_TRUE(typed) << "the dialog's name field";
    PostMessageW(window, WM_COMMAND, typed ? IDOK : IDCANCEL, 0);
    g_answer->answered = true;
    return FALSE;
}

void CALLBACK LookForOpen(HWND, UINT, UINT_PTR, DWORD) {
    if (g_answer != nullptr) EnumThreadWindows(GetCurrentThreadId(), AnswerOpen, 0);
}

std::string MenuText(HMENU menu, int id) {
    wchar_t text[1024] = {};
    GetMenuStringW(menu, static_cast<UINT>(id), text, 1024, MF_BYCOMMAND);
    return Utf8(text);
}

enum class Way { Named, Dropped, Dialog, Recent };

const char* WayName(Way way) {
    switch (way) {
    case Way::Named: return "named";
    case Way::Dropped: return "dropped";
    case Way::Dialog: return "Open dialog";
    case Way::Recent: return "recent files";
    }
    return "";
}

// Opens `path` in the window the way given.
void OpenBy(ViewerWindow& w, Way way, const std::string& path) {
    switch (way) {
    case Way::Named: {
        // WMU_OPEN as the start-up path and a remote Open reach it.
        std::vector<char> buffer(path.begin(), path.end());
        buffer.push_back('\0');
        EXPECT_EQ(w.Send(WMU_OPEN, 0, reinterpret_cast<LPARAM>(buffer.data())), 1);
        break;
    }
    case Way::Dropped: w.Send(WM_DROPFILES, reinterpret_cast<WPARAM>(MakeWideDrop(path)), 0); break;
    case Way::Dialog: {
        std::strcpy(g_startupPath, "*.*");
        OpenAnswer answer;
        answer.path = WideText(path.c_str());
        g_answer = &answer;
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, LookForOpen);
        EXPECT_EQ(w.Send(WM_COMMAND, IDM_OPEN, 0), 1) << "a file was chosen";
        KillTimer(nullptr, timer);
        g_answer = nullptr;
        w.Settle();
        break;
    }
    case Way::Recent: {
        w.Load(path);
        w.Load(winscratch::WriteFile("between.txt", "between\r\n"));
        HMENU file = GetSubMenu(GetMenu(w.hwnd()), 0);
        w.Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
        EXPECT_EQ(MenuText(file, IDM_RECENTFIRST + 1), "&2 " + path) << "listed as named";
        w.Command(IDM_RECENTFIRST + 1);
        break;
    }
    }
}

struct NameCase {
    const char* what;
    std::string name;
    std::string caption;  // the base caption and the last 12 characters of the name
};

void PrintTo(const NameCase& n, std::ostream* os) { *os << n.what; }

const NameCase kNames[] = {
    {"cyrillic", "\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82.txt",  // Отчёт.txt
     "Ambrel - \xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82.txt"},
    {"greek with blanks",  // Καλημέρα κόσμε file.txt
     "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1 "
     "\xCE\xBA\xCF\x8C\xCF\x83\xCE\xBC\xCE\xB5 file.txt",
     "Ambrel - \xCF\x83\xCE\xBC\xCE\xB5 file.txt"},
    {"blanks", "my log file.txt", "Ambrel - log file.txt"},
};

// One name a test: each opens the Open dialog once in its process (the
// emulated 32-bit Wine may hang in a second file dialog of one process).
class NamesEveryWay : public ::testing::TestWithParam<NameCase> {};

TEST_P(NamesEveryWay, FilesOpenReadAndShowUnderTheirOwnNames) {
    const NameCase& n = GetParam();
    const std::string content = "first line of " + std::string(n.what) + "\r\nsecond\r\n";
    const std::string path = winscratch::WriteFile(n.name, content);
    for (Way way : {Way::Named, Way::Dropped, Way::Dialog, Way::Recent}) {
        SCOPED_TRACE(WayName(way));
        ViewerWindow w(640, 300);
        OpenBy(w, way, path);
        EXPECT_EQ(std::string(w.state().file.path), path);
        EXPECT_EQ(w.state().file.length, static_cast<FileOffset>(content.size()));
        ASSERT_GT(w.state().lines.last, w.state().lines.current);
        EXPECT_EQ(w.LineText(0), "first line of " + std::string(n.what));
        EXPECT_EQ(CaptionOf(w.hwnd()), n.caption);
        ASSERT_GE(g_recentFiles.count, 1);
        EXPECT_EQ(std::string(g_recentFiles.path[0]), path) << "remembered as named";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, NamesEveryWay, ::testing::ValuesIn(kNames),
                         [](const ::testing::TestParamInfo<NameCase>& info) {
                             std::string name = info.param.what;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

// Follow mode measures the file by its name: a Cyrillic-named log that
// grows is seen to grow.
TEST(Names, FollowModeSeesAFileOfAnyNameGrow) {
    const std::string name = "\xD0\x9B\xD0\xBE\xD0\xB3.log";  // Лог.log
    const std::string path = winscratch::WriteFile(name, "one\r\n");
    ViewerWindow w(640, 300);
    w.Load(path);
    ASSERT_EQ(w.state().file.length, 5);
    HANDLE h = CreateFileW(WideText(path.c_str()).c_str(), FILE_APPEND_DATA,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(h, "two\r\n", 5, &written, nullptr);
    CloseHandle(h);
    w.Command(IDM_FOLLOW);
    EXPECT_TRUE(PumpUntil([&] { return w.state().file.length == 10; }, 2000))
        << "length " << w.state().file.length;
    w.Command(IDM_FOLLOW);
}

}  // namespace
