/*
 * Walks a viewer window through 3000 numbered CRLF lines by navigation keys and reads the top row
 * back, so that its text tells which line the view has reached.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/viewer_fixture.h"
#include "support/win_scratch.h"

namespace {

std::string NumberedLines(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += "line " + std::to_string(i) + "\r\n";
    return s;
}

TEST(Navigation, PageDownReachesTheLastLineAndStays) {
    ViewerWindow w;
    std::string path = winscratch::WriteFile("pages.txt", NumberedLines(3000));
    w.Load(path);
    ASSERT_EQ(w.TopOffset(), 0);
    const int page = w.state().pageLines;
    ASSERT_GT(page, 5);
    w.Key(VK_NEXT);
    EXPECT_EQ(w.LineText(0), "line " + std::to_string(page));
    // With 30 lines to a page this is 105 presses where 100 cover the file; the surplus must leave
    // the last line on top.
    for (int i = 0; i < 3000 / page + 5; ++i) w.Key(VK_NEXT);
    EXPECT_EQ(w.LineText(0), "line 2999");
    w.Key(VK_NEXT);
    EXPECT_EQ(w.LineText(0), "line 2999");
    w.Key(VK_HOME);
    EXPECT_EQ(w.TopOffset(), 0);
    w.Key(VK_UP);
    EXPECT_EQ(w.TopOffset(), 0);
    w.Key(VK_END);
    EXPECT_EQ(w.LineText(0), "line 2999");
}

}  // namespace
