// Paging with page moves as the window makes them, on the files users open
// that are not tidy text: lines longer than a block, no line ends at all, a
// huge sparse file. The top must move by exactly the lines asked for, no
// rebuild may fail, and the pages shown must tile the file: every byte once.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "shared/long_files.h"
#include "support/scratch.h"
#include "viewer/engine/engine.h"
#include "support/window_fixture.h"

namespace {

constexpr int kPage = 40;
constexpr FileOffset kHuge = longfiles::kHuge;
using LongFile = longfiles::Kind;
const auto& kFiles = longfiles::kKinds;

std::string PathOf(const LongFile& f) {
    if (f.huge) return scratch::SparseFile(f.name, kHuge, kHuge / 2 + 12345, "island");
    return scratch::WriteFile(f.name, longfiles::Bytes(f));
}

struct Look {
    const char* name;
    int format;
    std::uint32_t flags;
};

const Look kLooks[] = {{"text", 0, DF_EXPAND_TABS},
                       {"text_wrapped", 0, DF_WRAP | DF_EXPAND_TABS},
                       {"raw", 2, 0},
                       {"utf8_wrapped", 0, DF_WRAP | DF_EXPAND_TABS | DF_CODE_UTF8},
                       {"utf16le_wrapped", 0, DF_WRAP | DF_EXPAND_TABS | DF_CODE_UTF16LE},
                       {"utf16be_wrapped", 0, DF_WRAP | DF_CODE_UTF16BE}};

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

// The byte ranges shown; they must tile [from, to) without gap or overlap.
class Tiles {
public:
    void Show(FileOffset from, FileOffset to) {
        if (from < to) ranges_.push_back({from, to});
    }
    std::string Fault(FileOffset from, FileOffset to) {
        std::sort(ranges_.begin(), ranges_.end());
        std::ostringstream why;
        FileOffset at = from;
        for (const auto& r : ranges_) {
            if (r.first != at) {
                why << (r.first < at ? "bytes from " : "a gap before ") << r.first
                    << (r.first < at ? " came twice" : "");
                return why.str();
            }
            at = r.second;
        }
        if (at != to) {
            why << "shown up to " << at << " of " << to;
            return why.str();
        }
        return std::string();
    }

private:
    std::vector<std::pair<FileOffset, FileOffset>> ranges_;
};

class LongLinePaging : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        static std::string paths[std::size(longfiles::kKinds)];
        const size_t i = static_cast<size_t>(GetParam().file - kFiles);
        if (paths[i].empty()) paths[i] = PathOf(*GetParam().file);
        WindowSetup s;
        s.format = GetParam().look->format;
        s.flags = GetParam().look->flags;
        s.width = 80;
        s.pageLines = kPage;
        w_.reset(new Window(paths[i], s));
        // Loading shows the file from its start; a huge file is then dragged
        // to the middle with the thumb.
        ASSERT_EQ(Move(0, 0, true), 0u);
        if (GetParam().file->huge) {
            ASSERT_EQ(Move(0, kHuge / 2), 0u);
        }
    }

    StatusWord Move(int delta, FileOffset target = -1, bool rebuild = false) {
        StatusWord status = w_->Move(delta, target, rebuild);
        if (!(status & ST_ERROR) && w_->Fault() != "") return ST_ERROR;
        return status;
    }
    Window& W() { return *w_; }
    FileOffset Top() { return W().Line(W().lines.current).offset; }
    // Where the page that starts at the top ends.
    FileOffset PageEnd() {
        const int end = std::min(W().lines.current + kPage, static_cast<int>(W().lines.last));
        return W().Line(end).offset;
    }
    bool TableReachesEnd() { return W().Line(W().lines.last).offset >= W().file.length; }

    std::unique_ptr<Window> w_;
};

TEST_P(LongLinePaging, PageDownMovesTheTopByAPage) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(W().lines.current + kPage < W().lines.last || TableReachesEnd())
            << "page " << i << ": the table holds less than a page below the top";
        const FileOffset expected = PageEnd();
        if (expected >= W().file.length) break;  // the last page: the end case below
        ASSERT_EQ(Move(kPage), 0u) << "page " << i;
        ASSERT_EQ(Top(), expected) << "page " << i;
    }
}

TEST_P(LongLinePaging, PageDownToTheEndShowsEveryByteOnce) {
    const FileOffset length = W().file.length;
    const FileOffset from = Top();
    Tiles tiles;
    FileOffset end = from;
    for (int pages = 0; pages < (GetParam().file->huge ? 5 : 1000000); ++pages) {
        end = PageEnd();
        tiles.Show(Top(), end);
        if (end >= length) break;
        ASSERT_EQ(Move(kPage), 0u) << "page " << pages;
        ASSERT_EQ(Top(), end) << "page " << pages;
    }
    EXPECT_EQ(tiles.Fault(from, end), "");
    if (GetParam().file->huge) return;
    // Further presses make the file's last line the top, then change nothing.
    ASSERT_EQ(Move(kPage), 0u);
    const FileOffset lastTop = Top();
    EXPECT_EQ(W().Line(W().lines.current + 1).offset, length);
    ASSERT_EQ(Move(kPage), 0u);
    EXPECT_EQ(Top(), lastTop);
}

TEST_P(LongLinePaging, EndThenUpAndPageUpToTheStartShowsEveryByteOnce) {
    const FileOffset length = W().file.length;
    ASSERT_EQ(Move(0, length), 0u);
    ASSERT_EQ(W().Line(W().lines.current + 1).offset, length) << "End shows the last line";
    Tiles tiles;
    tiles.Show(Top(), length);
    FileOffset shownFrom = Top();
    // A file that is one unwrapped line shows it whole: there is no line
    // above it.
    if (shownFrom > 0) {
        ASSERT_EQ(Move(-1), 0u);
        ASSERT_EQ(W().Line(W().lines.current + 1).offset, shownFrom) << "Up moves one line";
        tiles.Show(Top(), shownFrom);
        shownFrom = Top();
    }
    const bool raw = GetParam().look->format == 2;
    for (int pages = 0; shownFrom > 0 && pages < (GetParam().file->huge ? 5 : 1000000); ++pages) {
        ASSERT_EQ(Move(-kPage), 0u) << "page " << pages;
        const FileOffset top = Top();
        ASSERT_LT(top, shownFrom) << "page " << pages;
        if (top > 0) {
            ASSERT_EQ(W().Line(W().lines.current + kPage).offset, shownFrom)
                << "page " << pages << ": the top moved by other than a page";
        }
        if (top == 0 && raw) {
            tiles.Show(0, shownFrom);  // the first page is laid out afresh from offset 0
        } else {
            for (int k = W().lines.current; W().Line(k).offset < shownFrom; ++k)
                tiles.Show(W().Line(k).offset, W().End(k));
        }
        shownFrom = top;
    }
    EXPECT_EQ(tiles.Fault(shownFrom, length), "");
    if (!GetParam().file->huge) {
        EXPECT_EQ(shownFrom, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, LongLinePaging, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.file->name) + "_" +
                                    info.param.look->name;
                         });

}  // namespace

namespace {

// A file that changes while it is shown: every move still succeeds and keeps
// the table sound, and End reaches the file's end as it is now.
TEST(ChangingFile, GrowsAndShrinksWhileShown) {
    std::string bytes = longfiles::Bytes(longfiles::kKinds[0]);  // 2,000-byte lines
    const std::string path = scratch::WriteFile("changing.txt", bytes);
    WindowSetup s;
    s.pageLines = kPage;
    Window w(path, s);
    auto move = [&](int delta, FileOffset target) {
        const StatusWord status = w.Move(delta, target);
        EXPECT_EQ(status & ST_ERROR, 0u) << delta << " " << target;
        EXPECT_EQ(w.Fault(), "") << delta << " " << target;
    };
    move(0, 0);
    move(kPage, -1);
    // Shrinks to a third: further moves go no further than the new end.
    scratch::WriteFile("changing.txt", bytes.substr(0, bytes.size() / 3));
    for (int i = 0; i < 5; ++i) move(kPage, -1);
    move(0, w.file.length);
    EXPECT_EQ(w.file.length, static_cast<FileOffset>(bytes.size() / 3));
    EXPECT_EQ(w.End(w.lines.current), w.file.length);
    for (int i = 0; i < 5; ++i) move(-kPage, -1);
    // Grows to twice the first size: the next read (a jump past the lines
    // held) sees it, and End then finds the new end.
    scratch::WriteFile("changing.txt", bytes + bytes);
    move(0, static_cast<FileOffset>(bytes.size()));
    move(0, w.file.length);
    EXPECT_EQ(w.file.length, static_cast<FileOffset>(2 * bytes.size()));
    EXPECT_EQ(w.End(w.lines.current), w.file.length);
}

}  // namespace

namespace {

// Moves by more lines than the table holds, both ways, land where the same
// number of one-page moves would.
TEST(LargeMoves, GoAsFarAsThePagesTheyAddUpTo) {
    const std::string path = scratch::WriteFile("large-moves.txt",
                                                longfiles::Bytes(longfiles::kKinds[4]));
    WindowSetup s;
    s.pageLines = kPage;
    s.flags = DF_WRAP;
    Window byPages(path, s), atOnce(path, s);
    ASSERT_EQ(byPages.Move(0, 0, true), 0u);
    ASSERT_EQ(atOnce.Move(0, 0, true), 0u);
    for (int i = 0; i < 30; ++i) ASSERT_EQ(byPages.Move(kPage), 0u);
    ASSERT_EQ(atOnce.Move(30 * kPage), 0u);
    EXPECT_EQ(atOnce.Fault(), "");
    EXPECT_EQ(atOnce.Line(atOnce.lines.current).offset, byPages.Line(byPages.lines.current).offset);
    for (int i = 0; i < 25; ++i) ASSERT_EQ(byPages.Move(-kPage), 0u);
    ASSERT_EQ(atOnce.Move(-25 * kPage), 0u);
    EXPECT_EQ(atOnce.Fault(), "");
    EXPECT_EQ(atOnce.Line(atOnce.lines.current).offset, byPages.Line(byPages.lines.current).offset);
}

}  // namespace
