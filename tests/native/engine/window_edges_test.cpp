// The line window where a jump, the room or the end of the file meet: the
// jump's target is on the page even when its line takes the whole room, a
// room that ended the lines is not followed by a needless read, and a final
// Ctrl+Z belongs to the line before it wherever the page is laid out from.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/scratch.h"
#include "viewer/engine/engine.h"
#include "viewer/engine/line_passes.h"
#include "support/window_fixture.h"

namespace {

TEST(WindowEdges, AJumpShowsItsTargetWhenItsLineTakesTheWholeRoom) {
    std::string bytes;
    for (int i = 0; i < 5; ++i) bytes += "0123456789";
    bytes += "\r\nnext line\r\n";
    const std::string path = scratch::WriteFile("room-line", bytes);
    WindowSetup s;
    s.width = 80;
    s.capacity = 10;
    s.textCapacity = 50;
    s.pageLines = 3;
    Window w(path, s);
    ASSERT_EQ(w.Fill(40) & ST_ERROR, 0u);
    ASSERT_EQ(w.Fault(), "");
    const int top = w.lines.current;
    EXPECT_EQ(w.Line(top).offset, 0);
    EXPECT_EQ(w.Text(top), bytes.substr(0, 50)) << "the line is shown whole";
    EXPECT_LE(w.Line(top).offset, 40);
    EXPECT_GT(w.End(top), 40) << "the target is on the top line";
    scratch::Remove(path);
}

TEST(WindowEdges, ARoomThatEndedTheLinesReadsNoFurther) {
    std::string bytes;
    for (int r = 0; r < 4; ++r)
        for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    const std::string path = scratch::WriteFile("hex-room", bytes);
    WindowSetup s;
    s.format = 1;
    s.width = 80;
    s.capacity = 20;
    s.textCapacity = 200;
    s.pageLines = 5;
    Window w(path, s);
    ASSERT_EQ(w.Fill(0) & ST_ERROR, 0u);
    ASSERT_EQ(w.Fault(), "");
    EXPECT_EQ(w.lines.last - w.lines.first, 3) << "three lines of 61 characters fit 200";
    EXPECT_EQ(w.file.offset, 0) << "no block was read after the first";
    scratch::Remove(path);
}

// Laid out from the start, the line end takes a final Ctrl+Z; a jump to it
// shows the same line, not the Ctrl+Z on a line of its own.
TEST(WindowEdges, AJumpToAFinalCtrlZShowsTheLineItEnds) {
    const std::string bytes = "first\r\nsecond\r\n\x1A";
    const std::string path = scratch::WriteFile("ctrl-z", bytes);
    WindowSetup s;
    Window fromStart(path, s);
    ASSERT_EQ(fromStart.Fill(0) & ST_ERROR, 0u);
    EXPECT_EQ(fromStart.lines.last - fromStart.lines.first, 2);
    EXPECT_EQ(fromStart.End(fromStart.lines.last - 1), 16);
    Window jumped(path, s);
    ASSERT_EQ(jumped.Fill(15) & ST_ERROR, 0u);
    ASSERT_EQ(jumped.Fault(), "");
    EXPECT_EQ(jumped.Line(jumped.lines.current).offset, 7);
    EXPECT_EQ(jumped.Text(jumped.lines.current), "second");
    EXPECT_EQ(jumped.End(jumped.lines.current), 16);
    scratch::Remove(path);
}

// A pass that gains nothing (the room left holds no whole line) leaves the
// text as it was: no piece of a line it laid out stays behind.
TEST(WindowEdges, AFillThatGainsNothingKeepsTheTextItHad) {
    const std::string bytes = "aaaaaaaaaa\r\nbbbbbbbbbb\r\ncccccccccc\r\n";
    const std::string path = scratch::WriteFile("gains-nothing", bytes);
    ViewedFile file{};
    std::snprintf(file.path, sizeof file.path, "%s", path.c_str());
    file.length = static_cast<FileOffset>(bytes.size());
    std::vector<unsigned char> buffer(kReadBlockSize), text(40, 'x');
    // Two lines held, the second cut by its block; five bytes of room left.
    std::vector<LineEntry> entries(10);
    entries[0] = LineEntry{0, 0, 10, 0};
    entries[1] = LineEntry{12, 10, 10, LF_INCOMPLETE};
    entries[2] = LineEntry{24, 0, -1, 0};
    const Layout layout{FormatText, DF_EXPAND_TABS, 80, 8};
    Rebuild r{buffer.data(), &file, entries.data(), 10, text.data(), 35, &layout, -1};
    std::int32_t last = 2;
    ASSERT_EQ(FillPage(&r, &file, 0, 5, 40, &last) & ST_ERROR, 0u);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(r.used, 35) << "the text is as it was";
    EXPECT_EQ(entries[1].offset, 12);
    EXPECT_EQ(entries[2].offset, 24);
    scratch::Remove(path);
}

}  // namespace
