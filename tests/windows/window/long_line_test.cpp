// The real window on files with lines longer than a block, no line ends at
// all, and a huge sparse file: the page is full, the scroll bar shows, every
// key moves the top by exactly the lines it asks for, and no move ends in
// the diagnostic report.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "shared/long_files.h"
#include "support/viewer_fixture.h"
#include "support/win_scratch.h"

namespace {

constexpr long long kHuge = longfiles::kHuge;
using LongFile = longfiles::Kind;
const auto& kFiles = longfiles::kKinds;

std::string PathOf(const LongFile& f) {
    if (f.huge) return winscratch::SparseFile(f.name, kHuge, kHuge / 2 + 999, "island");
    return winscratch::WriteFile(f.name, longfiles::Bytes(f));
}

struct Look {
    const char* name;
    int command;  // 0: Text as loaded
};

const Look kLooks[] = {{"text", 0}, {"text_wrapped", IDM_WRAP}, {"raw", IDM_RAW}};

struct Case {
    const LongFile* file;
    const Look* look;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.file->name << "/" << c.look->name; }

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const LongFile& f : kFiles)
        for (const Look& l : kLooks) cases.push_back({&f, &l});
    return cases;
}

class LongLineWindow : public ::testing::TestWithParam<Case> {
protected:
    LongLineWindow() : w_(640, 480) {}

    // "" when the table is sound and shows no report, else what is wrong.
    std::string Fault() const {
        const LineTable& t = w_.state().lines;
        if (!(t.first <= t.current && t.current <= t.last)) return "table indexes";
        for (int k = t.first; k <= t.last; ++k)
            if (t.entries[k].flags & LF_REPORT) return "the diagnostic report is shown";
        return "";
    }
    bool PageHeld() const {
        const ViewerState& s = w_.state();
        const LineTable& t = s.lines;
        return t.current + s.pageLines < t.last || t.entries[t.last].offset >= s.file.length;
    }
    // Where the page that starts at the top ends.
    FileOffset PageEnd() const {
        const ViewerState& s = w_.state();
        const LineTable& t = s.lines;
        const int end = t.current + s.pageLines < t.last ? t.current + s.pageLines : t.last;
        return t.entries[end].offset;
    }
    ViewerWindow w_;
};

TEST_P(LongLineWindow, KeysMoveTheTopAsAskedWithoutAReport) {
    static std::string paths[std::size(longfiles::kKinds)];
    const size_t i = static_cast<size_t>(GetParam().file - kFiles);
    if (paths[i].empty()) paths[i] = PathOf(*GetParam().file);
    w_.Load(paths[i]);
    if (GetParam().look->command != 0) w_.Command(GetParam().look->command);
    ViewerState& s = w_.state();
    const int page = s.pageLines;
    ASSERT_GT(page, 5);
    ASSERT_EQ(Fault(), "");
    EXPECT_TRUE(PageHeld()) << "the page shows less than the file holds";
    int lo = 0, hi = 0;
    GetScrollRange(w_.hwnd(), SB_VERT, &lo, &hi);
    const bool fits = w_.TopOffset() == 0 && PageEnd() >= s.file.length &&
                      s.lines.last - s.lines.current <= page;
    EXPECT_EQ(hi > 0, !fits) << "the vertical bar shows when the file does not fit the page";

    if (GetParam().file->huge) {
        // Drag the thumb to the middle of the bar and release it.
        w_.Send(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, (hi + 1) / 2), 0);
        w_.Settle();
        ASSERT_EQ(Fault(), "");
        ASSERT_GT(w_.TopOffset(), kHuge / 4);
    }
    for (int n = 0; n < 4; ++n) {
        ASSERT_TRUE(PageHeld()) << "Page Down " << n;
        const FileOffset expected = PageEnd();
        if (expected >= s.file.length) break;
        w_.Key(VK_NEXT);
        ASSERT_EQ(Fault(), "") << "Page Down " << n;
        ASSERT_EQ(w_.TopOffset(), expected) << "Page Down " << n;
    }

    w_.Key(VK_END);
    ASSERT_EQ(Fault(), "");
    ASSERT_EQ(w_.LineOffset(1), s.file.length) << "End shows the file's last line";
    if (GetParam().look->command != 0) {
        // A wrapped or Raw Text line stands for no more bytes than it shows
        // (and a line end): the last bytes of the file are on the page.
        EXPECT_LE(w_.LineOffset(1) - w_.TopOffset(), s.formatWidth + 2);
    }
    FileOffset top = w_.TopOffset();
    w_.Key(VK_UP);
    ASSERT_EQ(Fault(), "");
    // A file of one line shows it whole from its start: there is no line above.
    if (top > 0) {
        ASSERT_EQ(w_.LineOffset(1), top) << "Up moves one line";
    } else {
        ASSERT_EQ(w_.TopOffset(), 0) << "Up on the first line stays";
    }
    for (int n = 0; n < 4 && w_.TopOffset() > 0; ++n) {
        top = w_.TopOffset();
        w_.Key(VK_PRIOR);
        ASSERT_EQ(Fault(), "") << "Page Up " << n;
        if (w_.TopOffset() > 0) {
            ASSERT_EQ(PageEnd(), top) << "Page Up " << n;
        }
    }
    w_.Key(VK_HOME);
    ASSERT_EQ(Fault(), "");
    EXPECT_EQ(w_.TopOffset(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, LongLineWindow, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.file->name) + "_" +
                                    info.param.look->name;
                         });

}  // namespace
