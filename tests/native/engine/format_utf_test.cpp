// The Text format in UTF-8 and UTF-16: tables of cases, byte offsets and the
// UTF-8 text of each line; forward and backward layouts agreeing; ASCII text
// laid out exactly as ANSI lays it out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/format_run.h"
#include "tests/shared/unicode_text.h"
#include "shared/utf8_subparts.h"
#include "viewer/engine/engine.h"
#include "viewer/engine/unicode.h"

namespace {

using fmt_run::Call;
using fmt_run::Result;

// Offsets count bytes in the file, not characters or columns: after two three-byte characters the
// next line starts at 6.
struct WantLine {
    FileOffset offset;
    std::string text;  // UTF-8
    std::uint32_t flags;
};

// `lines` leaves out the entry that closes the batch; its offset is `terminator`, the first byte
// no line has consumed. A fileLength beyond the size of `bytes` tells the formatter that the file
// goes on, which changes what becomes of an unfinished character at the block's end.
struct UtfCase {
    const char* name;
    std::string bytes;
    std::uint32_t flags;
    int width;
    std::vector<WantLine> lines;
    FileOffset terminator;
    FileOffset fileLength = -1;  // -1: the file ends with the block
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of UtfCase; without it a failing case prints as a dump of the object's bytes.
void PrintTo(const UtfCase& c, std::ostream* os) { *os << c.name; }

const std::uint32_t U8 = DF_CODE_UTF8, LE = DF_CODE_UTF16LE, BE = DF_CODE_UTF16BE;
const std::uint32_t W = DF_WRAP, E = DF_EXPAND_TABS;
const std::uint32_t INC = LF_INCOMPLETE, TRU = LF_TRUNCATED;
const std::string FFFD = "\xEF\xBF\xBD";
const std::string Dot = "\xC2\xB7";

class ForwardUtf : public ::testing::TestWithParam<UtfCase> {};

TEST_P(ForwardUtf, LaysOutCharacters) {
    const UtfCase& c = GetParam();
    Call call;
    call.bytes = c.bytes;
    call.flags = c.flags;
    call.width = c.width;
    call.fileLength = c.fileLength;
    const Result r = fmt_run::Run(FormatText, call);
    // Fatal, because the loop indexes r.lines by the positions of c.lines and would read past the
    // end of a shorter result.
    ASSERT_EQ(r.lines.size(), c.lines.size());
    for (size_t i = 0; i < c.lines.size(); ++i) {
        EXPECT_EQ(r.lines[i].offset, c.lines[i].offset) << "line " << i;
        EXPECT_EQ(r.lines[i].text, c.lines[i].text) << "line " << i;
        EXPECT_EQ(r.lines[i].flags, c.lines[i].flags) << "line " << i;
    }
    // Bytes can be consumed without showing: a Ctrl-Z after the last line end moves the terminator
    // from 4 to 5 and adds no line.
    EXPECT_EQ(r.terminator, c.terminator);
}

// Columns, not bytes, fill a line. At width 5 two CJK characters take 4 columns and a third would
// need 6, so it opens the next line at byte 6. A wrapped line that is full carries no
// LF_INCOMPLETE; one that runs out of text earlier does. Without wrapping the rest is skipped: 9
// bytes of CJK, the z and CR LF put the next line at 12. A character cut by the block's end is
// held back while the file goes on, so "ab" ends at 2, but turns into U+FFFD at the end of the
// file.
INSTANTIATE_TEST_SUITE_P(
    Utf8, ForwardUtf,
    ::testing::Values(
        UtfCase{"two_byte", "h\xC3\xA9!\r\n", U8, 80, {{0, "h\xC3\xA9!", 0}}, 6},
        UtfCase{"three_byte_cjk_two_columns", "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97", U8 | W, 5,
                {{0, "\xE4\xB8\xAD\xE6\x96\x87", 0}, {6, "\xE5\xAD\x97", INC}}, 9},
        UtfCase{"four_byte_emoji_two_columns", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
                U8 | W, 4, {{0, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 0}, {8, "\xF0\x9F\x98\x80", INC}},
                12},
        UtfCase{"wide_char_does_not_split_at_the_last_column", "a\xE4\xB8\xAD", U8 | W, 2,
                {{0, "a", 0}, {1, "\xE4\xB8\xAD", 0}}, 4},
        UtfCase{"wide_char_wider_than_the_line_still_shown", "\xE4\xB8\xAD\xE4\xB8\xAD", U8 | W, 1,
                {{0, "\xE4\xB8\xAD", 0}, {3, "\xE4\xB8\xAD", 0}}, 6},
        UtfCase{"combining_marks_take_no_column", "e\xCC\x81\xCC\x82x", U8 | W, 1,
                {{0, "e\xCC\x81\xCC\x82", 0}, {5, "x", 0}}, 6},
        UtfCase{"tab_stops_count_columns", "\xE4\xB8\xAD\tx", U8 | E, 80,
                {{0, "\xE4\xB8\xAD      x", INC}}, 5},
        UtfCase{"tab_symbol_without_expansion", "\xE4\xB8\xAD\tx", U8, 80,
                {{0, "\xE4\xB8\xAD\xC2\xA4x", INC}}, 5},
        UtfCase{"truncation_skips_to_the_line_end", "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97z\r\nx", U8,
                5, {{0, "\xE4\xB8\xAD\xE6\x96\x87", TRU}, {12, "x", INC}}, 13},
        UtfCase{"controls_show_the_ansi_symbols", "\x01\x0C\x7F\xC2\x85", U8, 80,
                {{0, Dot + "\xC3\xB0\x7F" + Dot, INC}}, 5},
        UtfCase{"invalid_lead_one_byte_each", "\xFF" "a\x80", U8, 80, {{0, FFFD + "a" + FFFD, INC}}, 3},
        UtfCase{"bad_continuation", "\xC3(", U8, 80, {{0, FFFD + "(", INC}}, 2},
        UtfCase{"overlong", "\xC0\xAF\xE0\x80\xAF", U8, 80,
                {{0, FFFD + FFFD + FFFD + FFFD + FFFD, INC}}, 5},
        UtfCase{"surrogate_and_past_the_last_code_point", "\xED\xA0\x80\xF4\x90\x80\x80", U8, 80,
                {{0, FFFD + FFFD + FFFD + FFFD + FFFD + FFFD + FFFD, INC}}, 7},
        UtfCase{"truncated_at_the_end_of_the_file", "a\xE4\xB8", U8, 80, {{0, "a" + FFFD, INC}},
                3},
        UtfCase{"truncated_before_a_line_end", "\xE4\xB8\r\nb", U8, 80,
                {{0, FFFD, 0}, {4, "b", INC}}, 5},
        UtfCase{"block_ends_inside_a_character", "ab\xE4\xB8", U8, 80, {{0, "ab", INC}}, 2, 10},
        // A block too short for its one character cannot wait for the rest.
        UtfCase{"block_holds_only_part_of_a_character", "\xF0\x9F\x98", U8, 80,
                {{0, FFFD, INC}}, 3, 10},
        UtfCase{"invalid_prefix_before_a_tab_symbol", "\xE2\x82\tb", U8, 80,
                {{0, FFFD + "\xC2\xA4" "b", INC}}, 4},
        UtfCase{"block_ends_after_an_invalid_prefix", "a\xE4(", U8, 80, {{0, "a" + FFFD + "(", INC}},
                3, 10},
        UtfCase{"ctrl_z_at_the_end_of_the_file", "ab\r\n\x1A", U8, 80, {{0, "ab", 0}}, 5},
        UtfCase{"byte_order_mark_takes_no_column", "\xEF\xBB\xBF" "ab", U8 | W, 2,
                {{0, "\xEF\xBB\xBF" "ab", 0}}, 5}),
    [](const ::testing::TestParamInfo<UtfCase>& info) { return std::string(info.param.name); });

// Strings with zero bytes pass their length, since a bare literal would stop at the first NUL.
// Line ends are matched as whole units: the bytes 0D 0A in little-endian order are the one
// character U+0A0D. D83D with DE00 gives U+1F600 from four bytes, a surrogate without its partner
// gives one U+FFFD for its two bytes, and so does a single odd byte at the end of the file. If the
// file goes on, a cut pair is held back and the terminator stays at 2.
INSTANTIATE_TEST_SUITE_P(
    Utf16, ForwardUtf,
    ::testing::Values(
        UtfCase{"le_with_mark", std::string("\xFF\xFE" "A\0B\0", 6), LE, 80,
                {{0, "\xEF\xBB\xBF" "AB", INC}}, 6},
        UtfCase{"le_without_mark_cr_lf_units", std::string("A\0\r\0\n\0B\0", 8), LE, 80,
                {{0, "A", 0}, {6, "B", INC}}, 8},
        UtfCase{"be_cr_lf_units", std::string("\0A\0\r\0\n\0B", 8), BE, 80, {{0, "A", 0}, {6, "B", INC}},
                8},
        UtfCase{"line_end_bytes_in_the_wrong_half_are_no_line_end", std::string("\r\n", 2), LE, 80,
                {{0, "\xE0\xA8\x8D", INC}}, 2},
        UtfCase{"surrogate_pair", std::string("\x3D\xD8\x00\xDE", 4), LE, 80, {{0, "\xF0\x9F\x98\x80", INC}}, 4},
        UtfCase{"surrogate_pair_be", std::string("\xD8\x3D\xDE\x00", 4), BE, 80, {{0, "\xF0\x9F\x98\x80", INC}}, 4},
        UtfCase{"lone_low_surrogate", std::string("\x00\xDC" "A\0", 4), LE, 80, {{0, FFFD + "A", INC}}, 4},
        UtfCase{"high_surrogate_then_no_low", std::string("\x3D\xD8" "A\0", 4), LE, 80,
                {{0, FFFD + "A", INC}}, 4},
        UtfCase{"odd_final_byte", std::string("A\0B", 3), LE, 80, {{0, "A" + FFFD, INC}}, 3},
        UtfCase{"block_ends_inside_a_pair", std::string("A\0\x3D\xD8\x00", 5), LE, 80, {{0, "A", INC}},
                2, 10},
        UtfCase{"cjk_columns", "\x2D\x4E\x87\x65", LE | W, 2, {{0, "\xE4\xB8\xAD", 0}, {2, "\xE6\x96\x87", 0}},
                4},
        UtfCase{"ctrl_z_unit_at_the_end", std::string("a\0\r\0\n\0\x1A\0", 8), LE, 80, {{0, "a", 0}}, 8}),
    [](const ::testing::TestParamInfo<UtfCase>& info) { return std::string(info.param.name); });

// Windows-1252 text as UTF-8, as the viewer shows the ANSI lines.
std::string AnsiAsUtf8(const std::string& ansi) {
    std::string out;
    for (unsigned char b : ansi) {
        unsigned char u[4];
        const std::uint32_t cp = b;  // only Latin-1 bytes come out of ASCII input
        out.append(reinterpret_cast<char*>(u), static_cast<size_t>(EncodeUtf8(cp, u)));
    }
    return out;
}

struct Look {
    std::uint32_t flags;
    int width;
};
// At width 1 both a tab stop and a two-column character exceed the line, once with the rest cut
// off and once wrapped.
const Look kLooks[] = {{E, 80}, {W | E, 7}, {0, 5}, {W, 3}, {E, 1}, {W | E, 1}};

// Plain ASCII text with controls, tabs, and every kind of line end.
const std::string kAscii[] = {
    "line one\r\nline two\n\rthree\r\rfour\n\nfive\tsix\tseven",
    "a\tb\x01\x0C\x7F" "cdefghijklmnopqrstuvwxyz\r\n\x1A",
    "no line end at all, longer than every width given here",
    "\n\r\n\r\n\t\t\t\r"};

TEST(Utf8Text, AsciiLaysOutAsAnsiDoes) {
    for (const std::string& bytes : kAscii) {
        for (const Look& look : kLooks) {
            for (int direction : {FMT_FORWARD, FMT_BACKWARD}) {
                Call call;
                call.bytes = bytes;
                call.width = look.width;
                call.direction = direction;
                call.anchor = direction == FMT_FORWARD ? 0 : -1;
                call.offset = direction == FMT_FORWARD ? 0 : static_cast<FileOffset>(bytes.size());
                call.flags = look.flags;
                const Result ansi = fmt_run::Run(FormatText, call);
                // Only the code flag differs between the two runs, so a difference in the lines
                // comes from the UTF-8 path. ASCII input has one byte per character in both codes,
                // which is why offsets, flags and terminator must match unconverted.
                call.flags = look.flags | DF_CODE_UTF8;
                const Result utf8 = fmt_run::Run(FormatText, call);
                SCOPED_TRACE(bytes + " width " + std::to_string(look.width));
                ASSERT_EQ(utf8.lines.size(), ansi.lines.size());
                for (size_t i = 0; i < ansi.lines.size(); ++i) {
                    EXPECT_EQ(utf8.lines[i].offset, ansi.lines[i].offset);
                    EXPECT_EQ(utf8.lines[i].flags, ansi.lines[i].flags);
                    // Both runs draw the same symbols, but 0xB7 is one byte in the ANSI result and
                    // C2 B7 in the UTF-8 one, so the text has to be converted first.
                    EXPECT_EQ(utf8.lines[i].text, AnsiAsUtf8(ansi.lines[i].text));
                }
                EXPECT_EQ(utf8.terminator, ansi.terminator);
                EXPECT_EQ(utf8.status, ansi.status);
            }
        }
    }
}

// Mixed text in each code: the lines laid out backward from the end are the
// lines laid out forward from the start.
using unicodetext::Utf16;

std::string Utf8Of(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        unsigned char u[4];
        out.append(reinterpret_cast<char*>(u), static_cast<size_t>(EncodeUtf8(c, u)));
    }
    return out;
}

const std::u32string kMixed =
    U"Latin text, caf\u00E9\r\n\u0391\u03B2\u03B3 Greek\t\u03B4\n\u4E2D\u6587\u5B57\u4E2D\u6587"
    U"\u5B57\u4E2D\u6587\u5B57\r\n\U0001F600 emoji \U0001F680\U0001F680\r\ne\u0301\u0302"
    U"\u0303 marks\n\r\n\t\u4E2D\t\u4E2D\t\u00E9\r\n\uFFFD\u0007end";

TEST(UnicodeText, BackwardMeetsForward) {
    struct Sample {
        std::uint32_t code;
        std::string bytes;
    };
    // The second sample appends E4 B8 cut short by FF, C3 followed by x, and F0 9F 98 cut by the
    // end of the file. The last one appends a high surrogate and half a unit. A backward layout
    // has to find the start of each such piece from its tail.
    const Sample samples[] = {{U8, Utf8Of(kMixed)},
                              {U8, Utf8Of(kMixed) + "\xE4\xB8\xFF\xC3" "x\xF0\x9F\x98"},
                              {LE, Utf16(kMixed, false)},
                              {BE, Utf16(kMixed, true)},
                              {LE, Utf16(kMixed, false) + "\x3D\xD8" "z"}};
    for (const Sample& s : samples) {
        for (const Look& look : kLooks) {
            // A fresh Call for each look restores the defaults the forward run relies on; the
            // backward settings go into the same object only after that run.
            Call call;
            call.bytes = s.bytes;
            call.width = look.width;
            call.flags = look.flags | s.code;
            const Result forward = fmt_run::Run(FormatText, call);
            call.direction = FMT_BACKWARD;
            call.anchor = -1;
            call.offset = static_cast<FileOffset>(s.bytes.size());
            const Result backward = fmt_run::Run(FormatText, call);
            SCOPED_TRACE("code " + std::to_string(s.code) + " width " + std::to_string(look.width) +
                         " flags " + std::to_string(look.flags));
            // Wrap positions count from the front of a line: ten columns at width 3 break as 3, 3,
            // 3, 1, whereas breaking from the back would give 1, 3, 3, 3. Going backward therefore
            // needs the start of the whole line before it can place any break.
            ASSERT_EQ(backward.lines.size(), forward.lines.size());
            for (size_t i = 0; i < forward.lines.size(); ++i) {
                EXPECT_EQ(backward.lines[i].offset, forward.lines[i].offset) << i;
                EXPECT_EQ(backward.lines[i].text, forward.lines[i].text) << i;
                EXPECT_EQ(backward.lines[i].flags, forward.lines[i].flags) << i;
            }
        }
    }
}

// Invalid UTF-8: one U+FFFD for each maximal subpart, whichever way the
// lines are laid out and wherever the file or the line ends.
class Utf8Subparts : public ::testing::TestWithParam<utf8cases::SubpartCase> {};

// The lines of `bytes` laid out forward from the start and backward from
// the end, which must agree; the forward ones are returned.
std::vector<fmt_run::Line> BothWays(const std::string& bytes, std::uint32_t flags, int width,
                                    FileOffset fileLength = -1) {
    Call call;
    call.bytes = bytes;
    call.flags = flags;
    call.width = width;
    call.fileLength = fileLength;
    const Result forward = fmt_run::Run(FormatText, call);
    call.direction = FMT_BACKWARD;
    call.anchor = -1;
    call.offset = static_cast<FileOffset>(bytes.size());
    const Result backward = fmt_run::Run(FormatText, call);
    // GoogleTest's fatal checks work only in functions returning void, so this one lets the code
    // go on after a mismatch, and the loop stops at the shorter of the two results.
    EXPECT_EQ(backward.lines.size(), forward.lines.size());
    for (size_t i = 0; i < forward.lines.size() && i < backward.lines.size(); ++i) {
        EXPECT_EQ(backward.lines[i].offset, forward.lines[i].offset) << "line " << i;
        EXPECT_EQ(backward.lines[i].text, forward.lines[i].text) << "line " << i;
    }
    return forward.lines;
}

TEST_P(Utf8Subparts, ShowOneReplacementEach) {
    const utf8cases::SubpartCase& c = GetParam();
    {
        SCOPED_TRACE("at the end of the file");
        // With no fileLength given the file ends with the block, so an unfinished sequence cannot
        // wait for more bytes and has to be shown.
        const std::vector<fmt_run::Line> lines = BothWays(c.bytes, U8, 200);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, c.shown);
    }
    const struct {
        const char* name;
        const char* bytes;
    } ends[] = {{"CR LF", "\r\nz"}, {"LF", "\nz"}, {"CR", "\rz"}};
    for (const auto& end : ends) {
        SCOPED_TRACE(std::string("before ") + end.name + ", the file going on");
        const std::string bytes = c.bytes + end.bytes;
        // A line end settles an unfinished sequence even with 100 bytes still to come, because CR
        // or LF cannot continue it. The z makes a second line, so a line end swallowed by the
        // decoder shows up as a wrong line count.
        const std::vector<fmt_run::Line> lines =
            BothWays(bytes, U8, 200, static_cast<FileOffset>(bytes.size()) + 100);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].text, c.shown);
        EXPECT_EQ(lines[1].text, "z");
    }
}

// Wrapping at width 1 gives each character its own line. E4 B8 at the end of the file is one
// U+FFFD and must give one line, not two, and a layout from the back must not cut between the two
// bytes.
TEST_P(Utf8Subparts, WrappedAtOneColumnEachStaysWhole) {
    const utf8cases::SubpartCase& c = GetParam();
    const std::vector<fmt_run::Line> lines = BothWays(c.bytes, U8 | W, 1);
    std::string joined;
    for (const fmt_run::Line& line : lines) {
        EXPECT_EQ(utf8cases::CharCount(line.text), 1) << "at " << line.offset;
        joined += line.text;
    }
    EXPECT_EQ(joined, c.shown);
    EXPECT_EQ(static_cast<int>(lines.size()), utf8cases::CharCount(c.shown));
}

// Builds the expected units by way of code points. The surrogate arithmetic is written out here,
// so the expected pairs do not come from the converters being tested.
std::u16string Utf16Of(const std::string& utf8) {
    std::u16string out;
    const std::u32string wide = [&] {
        std::u32string s;
        for (size_t i = 0; i < utf8.size();) {
            // The length passed is what remains from i, and d.n carries i to the next character;
            // the loop needs it to be at least 1 to end.
            const DecodedChar d = DecodeUtf8(reinterpret_cast<const unsigned char*>(utf8.data()) + i,
                                             static_cast<std::int32_t>(utf8.size() - i));
            s += static_cast<char32_t>(d.cp);
            i += static_cast<size_t>(d.n);
        }
        return s;
    }();
    for (char32_t c : wide) {
        if (c >= 0x10000) {
            // For U+1F600 the remainder is 0xF600: its upper ten bits, 0x3D, give D83D and its
            // lower ten, 0x200, give DE00.
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

// UTF-8 text handed to the wide text functions, and a pattern turned into
// UTF-16, decode the same way.
TEST_P(Utf8Subparts, ConvertToUtf16AsShown) {
    const utf8cases::SubpartCase& c = GetParam();
    const std::u16string want = Utf16Of(c.shown);  // c.shown is valid UTF-8
    const auto* in = reinterpret_cast<const unsigned char*>(c.bytes.data());
    const std::int32_t n = static_cast<std::int32_t>(c.bytes.size());
    // The buffers hold 64 units, and `out` the same 64 as 128 bytes. A longer table entry needs
    // these sizes and the limits passed with them raised together.
    std::uint16_t units[64];
    std::int32_t columns[64];
    std::int32_t count = Utf8ToUtf16(in, n, units, 64);
    EXPECT_EQ(std::u16string(units, units + count), want);
    count = WideRow(in, n, 0, units, columns, 64);
    EXPECT_EQ(std::u16string(units, units + count), want);
    unsigned char out[128];
    count = EncodeForCode(in, n, kCodeUtf16Le, out, 128);
    // Two bytes a unit. Fatal, because the loop reads `out` by the size of `want`, and a shorter
    // or failed result would leave bytes there unset.
    ASSERT_EQ(count, static_cast<std::int32_t>(2 * want.size()));
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(out[2 * i] | out[2 * i + 1] << 8, want[i]) << "unit " << i;
}

INSTANTIATE_TEST_SUITE_P(Table, Utf8Subparts, ::testing::ValuesIn(utf8cases::kSubparts),
                         [](const auto& info) { return std::string(info.param.name); });

struct BackwardCase {
    const char* name;
    std::string bytes;
    std::uint32_t flags;
    FileOffset blockStart;  // file offset of the block's first byte
    std::vector<WantLine> lines;
};

void PrintTo(const BackwardCase& c, std::ostream* os) { *os << c.name; }

class BackwardUtf : public ::testing::TestWithParam<BackwardCase> {};

TEST_P(BackwardUtf, FindsCharacterStarts) {
    const BackwardCase& c = GetParam();
    Call call;
    call.bytes = c.bytes;
    call.flags = c.flags;
    call.direction = FMT_BACKWARD;
    call.anchor = -1;
    // The offset just past the block, counted in the file: a block of 5 bytes at 5 is laid out
    // from 10. The 100 bytes added below keep that point from being the end of the file.
    call.offset = c.blockStart + static_cast<FileOffset>(c.bytes.size());
    call.fileLength = call.offset + 100;
    const Result r = fmt_run::Run(FormatText, call);
    ASSERT_EQ(r.lines.size(), c.lines.size());
    for (size_t i = 0; i < c.lines.size(); ++i) {
        EXPECT_EQ(r.lines[i].offset, c.lines[i].offset) << "line " << i;
        EXPECT_EQ(r.lines[i].text, c.lines[i].text) << "line " << i;
    }
}

// In the block at 5, B8 AD finish a character that began earlier, so the first line shown starts
// at 7; after CR LF the next starts at 5 + 5 = 10. UTF-16 units lie on even file offsets: a block
// at 9 opens with the second half of a unit, whole units start at 10, and B is at 14. The block at
// 0 opens with a true line start, so both its lines come out.
INSTANTIATE_TEST_SUITE_P(
    Table, BackwardUtf,
    ::testing::Values(
        // The block begins inside a character of a line that began before it.
        BackwardCase{"utf8_block_starts_inside_a_character", "\xB8\xADxyz", U8, 5, {{7, "xyz", 0}}},
        // A line further up that began before the block is left to a layout
        // from its start.
        BackwardCase{"utf8_after_a_line_end", "\xB8\xADx\r\n\xE4\xB8\xAD", U8, 5,
                     {{10, "\xE4\xB8\xAD", 0}}},
        BackwardCase{"utf16_block_starts_at_an_odd_offset", std::string("\0A\0\n\0B\0", 7), LE, 9,
                     {{14, "B", 0}}},
        BackwardCase{"utf16_block_starts_inside_a_pair", std::string("\x00\xDE" "A\0", 4), LE, 10,
                     {{12, "A", 0}}},
        BackwardCase{"utf16be_lines", std::string("\0a\0\r\0\n\0b", 8), BE, 0, {{0, "a", 0}, {6, "b", 0}}}),
    [](const ::testing::TestParamInfo<BackwardCase>& info) { return std::string(info.param.name); });

// The wrapping cases rest on these widths: 0 for combining marks and the byte order mark, 2 for
// CJK and emoji, 1 for U+FFFD. The soft hyphen U+00AD counts 1, unlike the zero width space
// U+200B.
TEST(Unicode, ColumnsFromTheUnicodeData) {
    struct {
        std::uint32_t cp;
        int columns;
    } const cases[] = {{'a', 1},     {0xE9, 1},    {0x3B1, 1},   {0x301, 0},    {0x200B, 0},
                       {0xFEFF, 0},  {0x4E2D, 2},  {0xAC00, 2},  {0xFF21, 2},   {0x1F600, 2},
                       {0x1F680, 2}, {0x20000, 2}, {0x0E31, 0},  {0x1160, 0},   {0xFFFD, 1},
                       {0x00AD, 1},  {0x2603, 1},  {0xE000, 1}};
    for (const auto& c : cases) EXPECT_EQ(CharColumns(c.cp), c.columns) << std::hex << c.cp;
}

// The length bounds the match: EF BB with length 2 is only the start of a mark and gives 0, the
// same answer as text with no mark.
TEST(Unicode, ByteOrderMarks) {
    EXPECT_EQ(CodeOfByteOrderMark(reinterpret_cast<const unsigned char*>("\xEF\xBB\xBFx"), 4), kCodeUtf8);
    EXPECT_EQ(CodeOfByteOrderMark(reinterpret_cast<const unsigned char*>("\xFF\xFEx"), 3), kCodeUtf16Le);
    EXPECT_EQ(CodeOfByteOrderMark(reinterpret_cast<const unsigned char*>("\xFE\xFFx"), 3), kCodeUtf16Be);
    EXPECT_EQ(CodeOfByteOrderMark(reinterpret_cast<const unsigned char*>("\xEF\xBB"), 2), 0);
    EXPECT_EQ(CodeOfByteOrderMark(reinterpret_cast<const unsigned char*>("\xFF"), 1), 0);
    EXPECT_EQ(CodeOfByteOrderMark(reinterpret_cast<const unsigned char*>("abc"), 3), 0);
}

TEST(Unicode, PatternsInTheFileCode) {
    const std::string word = "\xCE\xB1\xCE\xB2 \xF0\x9F\x98\x80";  // "αβ 😀"
    unsigned char out[32];
    const auto* in = reinterpret_cast<const unsigned char*>(word.data());
    const std::int32_t n = static_cast<std::int32_t>(word.size());
    // The string constructor reads `out` after its own argument, the EncodeForCode call, has
    // filled it, so each check sees its own result and `out` can be reused.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), static_cast<size_t>(EncodeForCode(in, n, kCodeUtf8, out, 32))),
              word);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), static_cast<size_t>(EncodeForCode(in, n, kCodeUtf16Le, out, 32))),
              std::string("\xB1\x03\xB2\x03 \0\x3D\xD8\x00\xDE", 10));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), static_cast<size_t>(EncodeForCode(in, n, kCodeUtf16Be, out, 32))),
              std::string("\x03\xB1\x03\xB2\0 \xD8\x3D\xDE\x00", 10));
    // Two letters, a space and a surrogate pair make five units, ten bytes. Nine bytes of room are
    // one too few, and the answer is -1, not a shortened pattern.
    EXPECT_EQ(EncodeForCode(in, n, kCodeUtf16Le, out, 9), -1);
}

}  // namespace
