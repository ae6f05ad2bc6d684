// Find Next's notice, Wrap around, Find Previous, and Esc stopping a long
// scan on the huge file, on the real window; each for a literal pattern and
// for a regular expression that finds the same.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shared/long_files.h"
#include "support/win_scratch.h"
#include "search/search_support.h"
#include "viewer/search/watched.h"
#include "wayfinding/wayfinding_support.h"

namespace {

using findtest::SetSearch;
using wayfinding::StatusPart;

// "pin" at the start of lines spread over a file longer than the page.
std::string Pins(std::vector<FileOffset>* hits) {
    std::string s;
    for (int i = 0; i < 400; ++i) {
        if (i % 37 == 5) {
            hits->push_back(static_cast<FileOffset>(s.size()));
            s += "pin ";
        }
        s += "line " + std::to_string(i) + "\r\n";
    }
    return s;
}

// The search of a case: "pin" as a literal pattern, or an expression that
// finds the same three bytes.
struct Kind {
    const char* name;
    bool regex;
    const char* lower;  // the search in lower case
    const char* upper;  // in upper case, for a search that ignores case
};

void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }

void Search(const Kind& k, const char* text, std::uint16_t flags) {
    if (k.regex)
        findtest::SetRegex(text, flags);
    else
        SetSearch(text, flags);
}

class FindFeedback : public ::testing::TestWithParam<Kind> {
protected:
    FindFeedback() : w_(640, 480) {
        path_ = winscratch::WriteFile("pins.txt", Pins(&hits_));
        w_.Load(path_);
        // The notices are read from part 3 of the status line, so it has to be showing.
        w_.Command(IDM_STATUSLINE);
    }
    ~FindFeedback() override { findtest::ResetSearch(); }
    ViewerWindow w_;
    wintest::BeepLog beeps_;
    std::string path_;
    std::vector<FileOffset> hits_;
};

TEST_P(FindFeedback, NothingMoreFoundIsSaidBesideTheBeep) {
    const Kind& k = GetParam();
    Search(k, k.lower, SF_ACTIVE);
    for (FileOffset hit : hits_) {
        w_.Command(IDM_FINDNEXT);
        ASSERT_EQ(w_.state().selStart, hit);
    }
    beeps_.Clear();
    w_.Command(IDM_FINDNEXT);
    EXPECT_LT(w_.state().selStart, 0);
    EXPECT_EQ(beeps_.beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
    EXPECT_EQ(StatusPart(w_.hwnd(), 3), std::string("Not found: \"") + k.lower + "\"");
}

TEST_P(FindFeedback, WrapAroundGoesOnFromTheTop) {
    const Kind& k = GetParam();
    Search(k, k.lower, SF_ACTIVE | SF_WRAP);
    for (FileOffset hit : hits_) {
        w_.Command(IDM_FINDNEXT);
        ASSERT_EQ(w_.state().selStart, hit);
    }
    beeps_.Clear();
    w_.Command(IDM_FINDNEXT);
    EXPECT_EQ(w_.state().selStart, hits_[0]);
    EXPECT_EQ(w_.state().selEnd, hits_[0] + 3);
    EXPECT_TRUE(beeps_.beeps().empty());
    EXPECT_EQ(StatusPart(w_.hwnd(), 3), "Search went on from the top of the file");
}

TEST_P(FindFeedback, FindPreviousGivesTheForwardHitsInReverse) {
    const Kind& k = GetParam();
    Search(k, k.upper, SF_ACTIVE);
    w_.Key(VK_END);
    std::vector<FileOffset> back;
    w_.Send(WMU_SELCLEAR, 0, 0);
    for (size_t n = 0; n <= hits_.size(); ++n) {
        w_.Command(IDM_FINDPREV);
        if (w_.state().selStart < 0) break;
        back.push_back(w_.state().selStart);
        EXPECT_LE(w_.TopOffset(), back.back()) << "the hit is on the page";
    }
    EXPECT_EQ(back, std::vector<FileOffset>(hits_.rbegin(), hits_.rend()));
    EXPECT_EQ(StatusPart(w_.hwnd(), 3), std::string("Not found: \"") + k.upper + "\"");
    // With Wrap around, from the end of the file again.
    Search(k, k.upper, SF_ACTIVE | SF_WRAP);
    w_.Command(IDM_FINDNEXT);
    ASSERT_EQ(w_.state().selStart, hits_[0]);
    w_.Command(IDM_FINDPREV);
    EXPECT_EQ(w_.state().selStart, hits_.back());
    EXPECT_EQ(StatusPart(w_.hwnd(), 3), "Search went on from the end of the file");
}

INSTANTIATE_TEST_SUITE_P(Kinds, FindFeedback,
                         ::testing::Values(Kind{"literal", false, "pin", "PIN"},
                                           Kind{"regex", true, "^p[i]n", "^P[I]N"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LongScan, EscStopsMarkAllOnTheHugeFileAndChangesNothing) {
    ViewerWindow w(640, 480);
    w.Load(wayfinding::HugeFile());
    w.Command(IDM_STATUSLINE);
    // One mark is set beforehand, so that a scan which clears or replaces marks would show as well
    // as one that adds them.
    w.Command(IDM_MARKTOGGLE);
    // A reference to the live table, so the checks after the scan see its new state. The offset
    // below is a copy to compare with.
    const MarkTable& marks = w.state().marks;
    ASSERT_EQ(marks.count, 1);
    const FileOffset marked = marks.entries[0].offset;
    const FileOffset top = w.TopOffset();
    SetSearch("island", SF_ACTIVE | SF_MATCH_CASE);
    // Esc waits in the queue as a key pressed during the scan would.
    PostMessageA(w.hwnd(), WM_KEYDOWN, VK_ESCAPE, 1);
    // Sending to a window of the same thread calls its procedure directly and takes no posted
    // message from the queue, so the Esc is still there when the scan begins.
    SendMessageA(w.hwnd(), WM_COMMAND, IDM_MARKALL, 0);
    w.Settle();
    EXPECT_EQ(marks.count, 1);
    EXPECT_EQ(marks.entries[0].offset, marked);
    EXPECT_EQ(w.TopOffset(), top);
    EXPECT_FALSE(IsIconic(w.hwnd())) << "the Esc went to the scan, not to the window";
    EXPECT_EQ(StatusPart(w.hwnd(), 3), "Mark All cancelled");
    findtest::ResetSearch();
}

// A regular expression that matches nothing walks the whole 8 GiB (one line
// of zeros around "island"): Esc stops each command, which changes nothing.
TEST(LongScan, EscStopsARegexScanOfTheHugeFile) {
    ViewerWindow w(640, 480);
    w.Load(wayfinding::HugeFile());
    w.Command(IDM_STATUSLINE);
    w.Command(IDM_MARKTOGGLE);
    ViewerState& s = w.state();
    const FileOffset top = w.TopOffset();
    struct Case {
        int command;
        const char* notice;
    } const cases[] = {{IDM_FINDNEXT, "Search cancelled"},
                       {IDM_FINDPREV, "Search cancelled"},
                       {IDM_MARKALL, "Mark All cancelled"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        findtest::SetRegex("is(land)?\\d{3}", SF_ACTIVE | SF_MATCH_CASE);
        s.selStart = s.selEnd = -1;
        PostMessageA(w.hwnd(), WM_KEYDOWN, VK_ESCAPE, 1);
        const ULONGLONG began = GetTickCount64();
        SendMessageA(w.hwnd(), WM_COMMAND, static_cast<WPARAM>(c.command), 0);
        const ULONGLONG took = GetTickCount64() - began;
        w.Settle();
        EXPECT_EQ(StatusPart(w.hwnd(), 3), c.notice) << "after " << took << " ms";
        EXPECT_EQ(s.marks.count, 1);
        EXPECT_EQ(s.selStart, -1);
        EXPECT_EQ(w.TopOffset(), top);
        EXPECT_FALSE(IsIconic(w.hwnd()));
    }
    findtest::ResetSearch();
}

}  // namespace
