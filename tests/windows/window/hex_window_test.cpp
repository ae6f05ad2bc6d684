// Hex Dump in the real window: labels of files past 16 MiB, and a window
// made narrower than one group of the dump.
#include <gtest/gtest.h>

#include <string>

#include "support/viewer_fixture.h"
#include "support/win_scratch.h"
#include "viewer/window/step_target.h"

namespace {

bool ShowsReport(const ViewerState& s) {
    for (int k = s.lines.first; k < s.lines.last; ++k)
        if (s.lines.entries[k].flags & LF_REPORT) return true;
    return false;
}

void StepTo(ViewerWindow& w, FileOffset target) {
    PostStep(w.hwnd(), 0, target);
    w.Settle();
}

// Dragged narrower than one group and back: no report, the same top line,
// one group a row while narrow.
TEST(HexWindow, NarrowerThanOneGroupKeepsItsPlace) {
    std::string bytes;
    for (int k = 0; k < 64; ++k)
        for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    ViewerWindow w(640, 300);
    w.Load(winscratch::WriteFile("narrow-hex.bin", bytes));
    w.Command(IDM_HEX);
    ASSERT_TRUE(g_displayOptions.flags & DF_WRAP) << "Hex Dump wraps by default";
    StepTo(w, 0x400);
    ASSERT_EQ(w.TopOffset(), 0x400);
    ViewerState& s = w.state();
    const int cw = s.charWidth > 0 ? s.charWidth : 1;
    // 21 columns, the one that lost the place, down to a single pixel.
    for (int width : {21 * cw, 10 * cw, cw, 1}) {
        SCOPED_TRACE(width);
        w.ResizeClient(width, 300);
        ASSERT_LT(s.clientWidth / cw, 22) << "narrower than a group";
        EXPECT_FALSE(ShowsReport(s)) << w.LineText(0);
        EXPECT_EQ(w.TopOffset(), 0x400);
        EXPECT_EQ(w.LineText(0).substr(0, 17), "000400  00010203 ") << "one group: " << w.LineText(0);
        EXPECT_EQ(w.LineOffset(1), 0x404);
        w.ResizeClient(640, 300);
        EXPECT_FALSE(ShowsReport(s));
        EXPECT_EQ(w.TopOffset(), 0x400) << "back at full width";
        EXPECT_EQ(w.LineOffset(1), 0x410);
    }
}

// A sparse file of 4 GiB and 256 bytes: every label has the nine digits its
// last offset needs, at 16 MiB and past 4 GiB as at the start.
TEST(HexWindow, LabelsPast16MibShowTheRealOffset) {
    const long long length = 0x100000100LL;
    const std::string path =
        winscratch::SparseFile("past-16-mib.bin", length, 0x1000000, "sixteen MiB here");
    ViewerWindow w(800, 300);
    w.Load(path);
    w.Command(IDM_HEX);
    struct Case {
        FileOffset target;
        const char* label;
    } cases[] = {
        {0, "000000000  "},
        {0x1000000, "001000000  73697874"},
        {0x100000017LL, "100000017  00000000"},
    };
    for (const Case& c : cases) {
        StepTo(w, c.target);
        ASSERT_EQ(w.TopOffset(), c.target);
        const std::string label = c.label;
        EXPECT_EQ(w.LineText(0).substr(0, label.size()), label);
    }
}

}  // namespace
