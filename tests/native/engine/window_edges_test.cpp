// The line window where a jump, the room or the end of the file meet: the
// jump's target is on the page even when its line takes the whole room, a
// room that ended the lines is not followed by a needless read, and a final
// Ctrl+Z belongs to the line before it wherever the page is laid out from.
#include <gtest/gtest.h>

#include <string>

#include "support/scratch.h"
#include "viewer/engine/engine.h"
#include "window_fixture.h"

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

// Fills that gain nothing leave the text as it was.
TEST(WindowEdges, AFillThatGainsNothingKeepsTheTextItHad) {
    std::string bytes;
    for (int i = 0; i < 30; ++i) bytes += std::string(20, static_cast<char>('a' + i % 26)) + "\r\n";
    const std::string path = scratch::WriteFile("gains-nothing", bytes);
    WindowSetup s;
    s.capacity = 12;
    s.textCapacity = 100;
    s.pageLines = 4;
    Window w(path, s);
    ASSERT_EQ(w.Fill(0) & ST_ERROR, 0u);
    const int used = w.text.used;
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(w.Move(0) & ST_ERROR, 0u);
        ASSERT_EQ(w.Move(1) & ST_ERROR, 0u);
        ASSERT_EQ(w.Move(-1) & ST_ERROR, 0u);
        ASSERT_EQ(w.Fault(), "");
    }
    EXPECT_LE(w.text.used, used + 22);
    scratch::Remove(path);
}

}  // namespace
