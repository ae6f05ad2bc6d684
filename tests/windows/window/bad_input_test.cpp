// Paths and files the window must survive: too long, missing, a folder,
// locked, deleted while shown, dropped in numbers.
#include <gtest/gtest.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "support/viewer_fixture.h"
#include "support/win_scratch.h"

namespace {

// An HDROP as the shell hands it over: DROPFILES then NUL-separated names.
HDROP MakeDrop(const std::vector<std::string>& names) {
    // The extra byte is the NUL that closes the whole list, after the NUL that ends each name.
    // Names "a" and "bc" need 2 + 3 + 1 = 6 bytes behind the header.
    size_t size = sizeof(DROPFILES) + 1;
    for (const auto& n : names) size += n.size() + 1;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* df = static_cast<DROPFILES*>(GlobalLock(h));
    df->pFiles = sizeof(DROPFILES);
    char* p = reinterpret_cast<char*>(df) + sizeof(DROPFILES);
    for (const auto& n : names) {
        // Copies the characters without their NUL. GMEM_ZEROINIT has already put zeros in the gaps
        // and at the end, and left fWide at 0, which marks the names as ANSI.
        memcpy(p, n.c_str(), n.size());
        p += n.size() + 1;
    }
    GlobalUnlock(h);
    // Nothing here frees the block: under the WM_DROPFILES convention the receiver releases it
    // with DragFinish.
    return static_cast<HDROP>(h);
}

// Looks at the first table entry only. The comparison before it keeps an empty table from being
// read.
bool ShowsReport(const ViewerState& s) {
    return s.lines.last > s.lines.first && (s.lines.entries[s.lines.first].flags & LF_REPORT);
}

TEST(BadInput, OpenOfMissingFolderOrOverlongPathLoadsNothing) {
    ViewerWindow w(640, 300);
    std::string missing = winscratch::Dir() + "\\missing.txt";
    std::string overlong = winscratch::Dir() + "\\" + std::string(300, 'x') + ".txt";
    for (const std::string& path : {missing, winscratch::Dir(), overlong}) {
        EXPECT_EQ(w.Send(WMU_OPEN, 0, reinterpret_cast<LPARAM>(path.c_str())), 0) << path.size();
        EXPECT_EQ(w.state().file.path[0], '\0');
    }
}

TEST(BadInput, DroppedFilesOpenTheFirstAndOverlongNamesAreRefused) {
    ViewerWindow w(640, 300);
    std::string a = winscratch::WriteFile("drop-a.txt", "first dropped\r\n");
    std::string b = winscratch::WriteFile("drop-b.txt", "second dropped\r\n");
    std::string c = winscratch::WriteFile("drop-c.txt", "third dropped\r\n");
    w.Send(WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({a, b, c})), 0);
    EXPECT_STREQ(w.state().file.path, a.c_str());
    EXPECT_EQ(w.LineText(0), "first dropped");

    // 407 characters, well over MAX_PATH (260).
    std::string overlong = "C:\\" + std::string(400, 'y') + ".txt";
    w.Send(WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({overlong})), 0);
    EXPECT_STREQ(w.state().file.path, a.c_str()) << "the shown file stays";
}

TEST(BadInput, FileDeletedWhileShownGivesTheReportNotACrash) {
    ViewerWindow w(640, 300);
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "row " + std::to_string(i) + "\r\n";
    std::string path = winscratch::WriteFile("vanishing.txt", text);
    w.Load(path);
    ASSERT_EQ(w.LineText(0), "row 0");
    // Deletion fails while a handle that denies delete sharing is open, so this also requires that
    // the window holds none.
    ASSERT_TRUE(DeleteFileA(path.c_str()));
    // Ends as the top before the Page Down that brought up the report, since it is noted ahead of
    // each key. The limit of 100 pages ends the loop if no report comes.
    FileOffset where = 0;
    for (int i = 0; i < 100 && !ShowsReport(w.state()); ++i) {
        where = w.TopOffset();
        w.Key(VK_NEXT);
    }
    EXPECT_TRUE(ShowsReport(w.state()));
    w.Key(VK_END);
    w.Key(VK_HOME);
    EXPECT_TRUE(ShowsReport(w.state()));
    // The same bytes under the same path, so the offset kept in `where` marks the same row again.
    winscratch::WriteFile("vanishing.txt", text);
    w.Key(VK_HOME);  // back where the page was when the file went
    EXPECT_FALSE(ShowsReport(w.state()));
    EXPECT_EQ(w.TopOffset(), where);
    // The Home before this one only restored the page; this one goes to the start.
    w.Key(VK_HOME);
    EXPECT_EQ(w.LineText(0), "row 0");
}

TEST(BadInput, FileLockedByAnotherProgramGivesTheReport) {
    ViewerWindow w(640, 300);
    std::string path = winscratch::WriteFile("locked.txt", "secret\r\n");
    // Share mode 0 makes every other open of the file fail until the handle is closed.
    HANDLE lock = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    w.Load(path);
    EXPECT_EQ(w.state().file.length, 0);
    EXPECT_TRUE(ShowsReport(w.state()));
    CloseHandle(lock);
}

}  // namespace

namespace {

TEST(BadInput, LosingTheMouseEndsTheDrag) {
    ViewerWindow w(640, 300);
    w.Load(winscratch::WriteFile("drag.txt", "one\r\ntwo\r\nthree\r\n"));
    ViewerState& s = w.state();
    const int y = s.lineHeight / 2;
    w.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, y));
    ASSERT_EQ(s.capturing, 1);
    // Windows sends WM_CAPTURECHANGED to the window that loses the mouse, and no button-up message
    // comes.
    ReleaseCapture();  // as when a dialog or another program takes the mouse
    w.Settle();
    EXPECT_EQ(s.capturing, 0);
    // The next press starts a new selection instead of being taken as the
    // end of the old drag.
    w.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, s.lineHeight + y));
    // The press was one line height lower, on the second row: "two", at offset 5 after the five
    // bytes of "one" and its line end.
    EXPECT_EQ(s.selStart, s.lines.entries[s.lines.current + 1].offset);
    w.Send(WM_LBUTTONUP, 0, MAKELPARAM(10, s.lineHeight + y));
    EXPECT_EQ(s.capturing, 0);
}

}  // namespace
