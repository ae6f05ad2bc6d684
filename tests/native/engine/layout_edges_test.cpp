// The Text layout where the text room, the block or the file's place end it
// in a way a user would not expect: the lines nearest the anchor are kept
// going backward, a line is never made of no bytes, a code unit is never
// split, and a line never holds more text than a whole room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/format_run.h"
#include "viewer/engine/engine.h"

namespace {

using fmt_run::Call;
using fmt_run::Line;
using fmt_run::Result;

struct Want {
    FileOffset offset;
    std::string text;
};

struct EdgeCase {
    const char* name;
    Call call;
    std::vector<Want> lines;
    FileOffset terminator;  // forward: where the next line begins
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

Call Backward(std::string bytes, std::uint32_t flags, int width) {
    Call c;
    c.bytes = std::move(bytes);
    c.direction = FMT_BACKWARD;
    c.anchor = -1;
    c.offset = static_cast<FileOffset>(c.bytes.size());
    c.flags = flags;
    c.width = width;
    c.capacity = 10;
    return c;
}

std::vector<EdgeCase> Cases() {
    std::vector<EdgeCase> cases;
    {
        // Rows abcd efgh ij: the room holds three characters, so only the
        // row nearest the end is kept, not the first row cut.
        EdgeCase c{"backward_room_keeps_the_nearest_row", Backward("abcdefghij", DF_WRAP, 4),
                   {{8, "ij"}}, -1};
        c.call.textCapacity = 3;
        cases.push_back(c);
    }
    {
        // Six characters: the two rows nearest the end.
        EdgeCase c{"backward_room_keeps_the_nearest_rows", Backward("abcdefghij", DF_WRAP, 4),
                   {{4, "efgh"}, {8, "ij"}}, -1};
        c.call.textCapacity = 6;
        cases.push_back(c);
    }
    {
        // A line that began before the block, with fewer bytes before the
        // anchor than the width: no row of the width ends in the block, and
        // no line of no bytes is made.
        EdgeCase c{"backward_wrapped_line_began_before_the_block",
                   Backward(std::string(64, 'a'), DF_WRAP, 73), {}, -1};
        c.call.anchor = 36;
        c.call.offset = 100;
        c.call.fileLength = 200;
        cases.push_back(c);
    }
    {
        // Further up, a line that began before the block is left to a
        // layout from its start rather than shown from the block's start.
        EdgeCase c{"backward_line_further_up_began_before_the_block",
                   Backward("tail of a line\r\nnext\r\nlast", 0, 80), {{16, "next"}, {22, "last"}}, -1};
        c.call.offset = 1000 + static_cast<FileOffset>(c.call.bytes.size());
        c.call.fileLength = 2000;
        for (Want& w : c.lines) w.offset += 1000;
        cases.push_back(c);
    }
    {
        // One byte of UTF-16 after the anchor, the file going on: no line
        // ends inside the code unit.
        EdgeCase c{"forward_utf16_block_of_one_byte", Call{}, {}, 0};
        c.call.bytes = std::string("\x01", 1);
        c.call.flags = DF_CODE_UTF16LE;
        c.call.fileLength = 4;
        cases.push_back(c);
    }
    {
        // A block whose place in the file is unknown (an offset before its
        // anchor) is laid out as it is, with no arithmetic on its place.
        EdgeCase c{"forward_utf16_offset_before_the_anchor", Call{}, {{INT64_MIN + 2, "ab"}},
                   INT64_MIN + 6};
        c.call.bytes = std::string("xxa\0b\0", 6);
        c.call.anchor = 2;
        c.call.offset = INT64_MIN + 2;
        c.call.flags = DF_CODE_UTF16LE;
        c.call.fileLength = INT64_MAX;
        cases.push_back(c);
    }
    {
        // The widest line holds no more text than a whole room: wrapped at
        // 32,767 the rows are 32,760 long.
        EdgeCase c{"forward_rows_no_wider_than_the_room", Call{},
                   {{0, std::string(32760, 'w')}}, 32760};
        c.call.bytes = std::string(40000, 'w');
        c.call.flags = DF_WRAP;
        c.call.width = 32767;
        c.call.textCapacity = 40000;
        c.call.capacity = 2;
        cases.push_back(c);
    }
    {
        // In UTF-8 a line holds no more bytes than a whole room, whatever its
        // columns: 20,000 two-byte characters at width 32,767.
        std::string two;
        for (int i = 0; i < 20000; ++i) two += "\xC3\xA9";
        EdgeCase c{"forward_utf8_line_no_longer_than_the_room", Call{},
                   {{0, two.substr(0, 32760)}}, 40000};
        c.call.bytes = two;
        c.call.flags = DF_CODE_UTF8;
        c.call.width = 32767;
        c.call.textCapacity = 40000;
        cases.push_back(c);
    }
    return cases;
}

class LayoutEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(LayoutEdges, GiveTheLinesAUserExpects) {
    const EdgeCase& c = GetParam();
    const Result r = fmt_run::Run(FormatText, c.call);
    ASSERT_EQ(r.lines.size(), c.lines.size());
    for (size_t i = 0; i < c.lines.size(); ++i) {
        EXPECT_EQ(r.lines[i].offset, c.lines[i].offset) << "line " << i;
        EXPECT_EQ(r.lines[i].text.size(), c.lines[i].text.size()) << "line " << i;
        EXPECT_TRUE(r.lines[i].text == c.lines[i].text) << "line " << i;
    }
    if (c.call.direction == FMT_FORWARD) {
        EXPECT_EQ(r.terminator, c.terminator);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LayoutEdges, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
