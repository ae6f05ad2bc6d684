// kaldo-dump run as a program: the Hex Dump and Raw Text user mode and the
// window probe, checked against the engine called directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "support/expect_lines.h"
#include "support/dump_run.h"
#include "support/format_run.h"
#include "support/scratch.h"
#include "shared/utf8_subparts.h"
#include "viewer/engine/engine.h"
#include "viewer/engine/unicode.h"
#include "support/window_fixture.h"

namespace {

DumpRun Dump(const std::string& args) { return RunDumpLine(args); }

// Bytes of every value but 0x80..0x9F, whose Windows-1252 characters are not
// Latin-1: the expected output is then Latin-1 turned into UTF-8.
std::string Bytes(int size) {
    // The generator starts from a fixed value, so a given size yields the same bytes on each run,
    // and Bytes(1000) is the start of Bytes(200003). Bits 16 to 23 of x become the byte.
    std::string s(static_cast<size_t>(size), '\0');
    std::uint32_t x = 12345;
    for (char& c : s) {
        x = x * 1103515245u + 12345u;
        unsigned b = (x >> 16) & 0xFF;
        // The excluded range moves down by 0x60 into 0x20..0x3F: 0x85 becomes 0x25, a percent
        // sign. Zero bytes, controls and 0xA0..0xFF stay in the mix.
        if (b >= 0x80 && b < 0xA0) b -= 0x60;
        c = static_cast<char>(b);
    }
    return s;
}

// Turns one byte into one or two: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9. The loop
// variable has to be unsigned, since a negative char would pass the test against 0x80 and be
// copied unchanged.
std::string Latin1ToUtf8(const std::string& s) {
    std::string u;
    for (unsigned char c : s) {
        if (c < 0x80) {
            u += static_cast<char>(c);
        } else {
            u += static_cast<char>(0xC0 | (c >> 6));
            u += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return u;
}

// One run of the user mode. The name goes into both the test's name and its scratch file's name,
// so it has to be unique and made of letters, digits and underscores.
struct UserCase {
    const char* name;
    const char* format;
    int width;
    long long offset;
    long long count;  // -1: to the end
};

// GoogleTest finds this overload by argument type and prints a failing case by its name instead of
// as raw bytes.
void PrintTo(const UserCase& c, std::ostream* os) { *os << c.name; }

class UserMode : public ::testing::TestWithParam<UserCase> {};

TEST_P(UserMode, PrintsTheLinesOfOneUnbrokenLayout) {
    const UserCase& c = GetParam();
    const std::string bytes = Bytes(200003);  // a few blocks and a short last line
    const std::string path = scratch::WriteFile(std::string("user-") + c.name, bytes);
    const bool hex = std::string(c.format) == "hex";
    // A row with a six-digit label takes 9 + 13 * groups columns, as a group needs nine for its
    // hex and space and four for its characters: 22, 35, 61, 113 and 217 for 1, 2, 4, 8 and 16
    // groups. Width 80 therefore gets 4 groups, 16 bytes a row, and width 300 gets 16 groups, 64
    // bytes.
    const int groups = c.width >= 217 ? 16 : c.width >= 113 ? 8 : c.width >= 61 ? 4 : c.width >= 35 ? 2 : 1;
    // Every line is whole: a Raw Text line is the width's bytes (a line holds
    // no more than the text room), a Hex Dump line its groups' bytes; only
    // the file's last line may be shorter.
    const long long perLine = hex ? 4 * groups : std::min<long long>(c.width, kTextBytes);

    std::string want;
    long long lines = 0;
    // The expected output is built straight from the bytes, one line a turn, without the engine's
    // line window. For hex_80 the 200003 bytes make 12500 whole rows and a last one of 3 bytes;
    // hex_300_some_lines stops after 40 rows of 64 bytes, at offset 102561.
    for (long long at = c.offset; at < static_cast<long long>(bytes.size());) {
        if (c.count >= 0 && lines == c.count) break;
        const long long end = std::min<long long>(at + perLine, static_cast<long long>(bytes.size()));
        const expect::Places places = expect::Span(bytes, at, end);
        // The conversion runs over the finished line, label and hex digits included. Those are
        // ASCII and pass through unchanged, so just the high bytes grow to two.
        want += Latin1ToUtf8(hex ? expect::HexLine(at, places, groups) : expect::RawLine(places));
        want += '\n';
        ++lines;
        at = end;
    }

    std::string args = std::string("--format ") + c.format + " --width " + std::to_string(c.width) +
                       " --offset " + std::to_string(c.offset);
    if (c.count >= 0) args += " --count " + std::to_string(c.count);
    DumpRun r = Dump(args + " " + path);
    EXPECT_EQ(r.status, 0);
    // The sizes must agree before the contents are compared: std::mismatch below is given no end
    // for r.out and would read past a shorter output.
    ASSERT_EQ(r.out.size(), want.size());
    EXPECT_TRUE(r.out == want) << "first difference at output byte "
                               << std::mismatch(want.begin(), want.end(), r.out.begin()).first -
                                      want.begin();
}

INSTANTIATE_TEST_SUITE_P(
    Table, UserMode,
    ::testing::Values(UserCase{"hex_80", "hex", 80, 0, -1},
                      UserCase{"hex_22_from_3", "hex", 22, 3, -1},
                      UserCase{"hex_300_some_lines", "hex", 300, 100001, 40},
                      UserCase{"hex_113_near_the_end", "hex", 113, 199000, -1},
                      UserCase{"raw_80", "raw", 80, 0, -1},
                      UserCase{"raw_7_from_5", "raw", 7, 5, -1},
                      UserCase{"raw_30000", "raw", 30000, 0, -1},
                      UserCase{"raw_40000", "raw", 40000, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// iconv's EBCDIC (LF as 25) and NL: a line each, unless the lines are records.
TEST(UserMode, EbcdicLinesEndAtNlAndLfUnlessTheyAreRecords) {
    // Three lines, ended by 25, by 15 0D and by 25. The expected text has no blank line before
    // End, so the 0D goes with the 15 ahead of it and does not end a second line.
    const std::string path = scratch::WriteFile(
        "ebcdic-lines", "\xC1\xC2\xC3\x40\x81\x82\x83\x25\xC1\x40\x81\x15\x0D\xC5\x95\x84\x25");
    const DumpRun lines = Dump("--code ebcdic " + path);
    EXPECT_EQ(lines.status, 0);
    EXPECT_EQ(lines.out, "ABC abc\nA a\nEnd\n");
    // As records, 25 and 15 are ordinary bytes shown as a middle dot (C2 B7 in UTF-8), and the
    // lone 0D is what ends the first line. The last line has no line end in the file but is still
    // printed with a newline.
    const DumpRun records = Dump("--code ebcdic --ebcdic-records " + path);
    EXPECT_EQ(records.status, 0);
    // The literal is split after B7 because a hex escape takes in as many hex digits as follow,
    // and the A of the text would become part of it.
    EXPECT_EQ(records.out, "ABC abc\xC2\xB7" "A a\xC2\xB7\nEnd\xC2\xB7\n");
}

// A sparse file of 4 GiB and 256 bytes: the labels take the nine digits its
// last offset needs, in the chunks made on two threads (no --count) as in
// the batches (--count), and the rows stay whole at the widths around it.
TEST(UserMode, HexDumpLabelsPast16MibShowTheRealOffset) {
    // 4 GiB + 256 bytes, so the last offset is 0x1000000FF, which takes nine hex digits. The text
    // sits at 0x1000000, that is 16777216, where the first case starts reading.
    const std::int64_t length = 0x100000100LL;
    const std::string path =
        scratch::SparseFile("hex-past-16-mib", length, 0x1000000, "sixteen MiB here");
    // A nine-digit label makes a row 12 + 13 * groups columns wide: four groups need exactly 64,
    // so width 63 falls back to two. From 4294967280 (0xFFFFFFF0) to the end there are 272 bytes,
    // which is 17 rows of 16 or 34 rows of 8. 4294967319 is 0x100000017, so that label is not a
    // multiple of the row's size.
    struct Case {
        const char* args;
        const char* first;  // the first line's start
        size_t lines;
    } cases[] = {
        {"--offset 16777216 --count 1", "001000000  73697874 65656E20 4D694220 68657265  sixteen", 1},
        {"--offset 4294967319 --count 1", "100000017  00000000", 1},
        {"--offset 4294967280", "0FFFFFFF0  00000000", 17},
        {"--width 64 --offset 4294967280", "0FFFFFFF0  00000000 00000000 00000000 00000000  ", 17},
        {"--width 63 --offset 4294967280", "0FFFFFFF0  00000000 00000000  ", 34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        DumpRun r = Dump(std::string("--format hex ") + c.args + " " + path);
        ASSERT_EQ(r.status, 0);
        const std::string first = c.first;
        EXPECT_EQ(r.out.substr(0, first.size()), first);
        EXPECT_EQ(static_cast<size_t>(std::count(r.out.begin(), r.out.end(), '\n')), c.lines);
    }
}

TEST(UserMode, HexDumpTooNarrowIsRefused) {
    const std::string path = scratch::WriteFile("narrow", "abcdef");
    // One column less than the narrowest row, a single group at width 22, which hex_22_from_3
    // prints. The refusal is status 2 with nothing on the output.
    DumpRun r = Dump("--format hex --width 21 " + path);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
}

// Lines of mixed scripts over several read blocks, in each Unicode code: the
// output is the text itself, as UTF-8, whichever character a block boundary
// falls in.
TEST(UserMode, UnicodeCodesPrintTheTextAsUtf8) {
    // Characters of one to four UTF-8 bytes, among them a combining accent and double-width ones;
    // 0x1F600 and 0x10348 also need two UTF-16 units. The modulo below has to match the number of
    // entries here.
    static const char32_t kChars[] = {U'a', U'Z', U' ', 0xE9, 0x3B1, 0x4E2D, 0xAC00, 0x1F600,
                                      0x301, 0xFF21, 0x10348};
    std::u32string text;
    std::uint32_t x = 7;
    for (int line = 0; line < 9000; ++line) {
        for (int k = 0; k < 1 + line % 30; ++k) {  // at most 60 columns
            x = x * 1103515245u + 12345u;
            text += kChars[(x >> 16) % 11];
        }
        text += U"\r\n";
    }
    std::string utf8, le, be;
    for (char32_t c : text) {
        unsigned char u[4];
        utf8.append(reinterpret_cast<char*>(u), static_cast<size_t>(EncodeUtf8(c, u)));
        // Appends one 16-bit unit to both UTF-16 texts, low byte first in one and high byte first
        // in the other, so the two differ in byte order alone.
        auto unit = [&](std::uint32_t v) {
            le += static_cast<char>(v & 0xFF);
            le += static_cast<char>(v >> 8);
            be += static_cast<char>(v >> 8);
            be += static_cast<char>(v & 0xFF);
        };
        // Characters past 0xFFFF are written as a surrogate pair: 0x1F600 less 0x10000 is 0xF600,
        // whose upper bits give 0xD83D and whose low ten bits give 0xDE00.
        if (c >= 0x10000) {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
    }
    std::string want;
    // The dump ends its lines with LF alone, so the CRs are dropped from the expected text. None
    // of the characters drawn above is a CR, so this touches line ends and nothing else.
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\r') continue;
        want += utf8[i];
    }
    // Guards the test's purpose: with a shorter text no block boundary would fall inside a
    // character, and the comparison would pass without trying one.
    ASSERT_GT(le.size(), 3u * kReadBlockSize);
    const struct {
        const char* code;
        const std::string* bytes;
    } cases[] = {{"utf8", &utf8}, {"utf16le", &le}, {"utf16be", &be}};
    for (const auto& c : cases) {
        const std::string path = scratch::WriteFile(std::string("mixed-") + c.code, *c.bytes);
        DumpRun r = Dump(std::string("--code ") + c.code + " " + path);
        EXPECT_EQ(r.status, 0) << c.code;
        EXPECT_TRUE(r.out == want) << c.code << ": first difference at output byte "
                                   << std::mismatch(want.begin(), want.end(), r.out.begin()).first -
                                          want.begin();
    }
    EXPECT_EQ(Dump("--code utf32 " + scratch::WriteFile("mixed-bad", "a")).status, 2);
}

// Invalid UTF-8 over several read blocks, whose ends fall inside the
// sequences: one U+FFFD for each maximal subpart, as the viewer shows it.
TEST(UserMode, InvalidUtf8PrintsOneReplacementPerSubpart) {
    std::string bytes, want;
    // The padding runs from 0 to 6 bytes and the line end alternates between CRLF and LF, so the
    // same sequences meet the block ends at shifting places. 7 and 2 share no factor, so 14 rounds
    // go through each pairing of padding and line end.
    for (int round = 0; bytes.size() < 3 * kReadBlockSize; ++round) {
        for (const utf8cases::SubpartCase& c : utf8cases::kSubparts) {
            const std::string pad(static_cast<size_t>(round % 7), 'x');
            bytes += pad + c.bytes + (round % 2 ? "\n" : "\r\n");
            want += pad + c.shown + "\n";
        }
    }
    DumpRun r = Dump("--code utf8 " + scratch::WriteFile("subparts", bytes));
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out == want) << "first difference at output byte "
                               << std::mismatch(want.begin(), want.end(), r.out.begin()).first -
                                      want.begin();
}

TEST(UserMode, HelpListsEveryCharacterCode) {
    const std::string path = scratch::WriteFile("help-codes", "a\r\n");
    const DumpRun help = Dump("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--code ansi|ascii|ebcdic|utf8|utf16le|utf16be"), std::string::npos)
        << help.out;
    // The same three bytes are read in each code, though they are other characters in EBCDIC and
    // not a whole number of UTF-16 units. That is why the status is checked here and the text is
    // not.
    for (const char* code : {"ansi", "ascii", "ebcdic", "utf8", "utf16le", "utf16be"})
        EXPECT_EQ(Dump(std::string("--code ") + code + " " + path).status, 0) << code;
}

// One fill of the window probe, read back from its JSON.
struct ProbeFill {
    long long status, first, current, last, used, fileOffset, fileLength;
    // entries[i] describes slot first + i, and its strings keep the order in which ParseFills
    // reads the keys: SlotOffset relies on the offset being at index 1.
    std::vector<std::vector<std::string>> entries;  // slot, offset, textOffset, length, flags, text
};

// Reads the value after `"key": ` from `at` on, moving `at` past it: a
// number, or the characters of a string.
std::string Value(const std::string& json, const std::string& key, size_t* at) {
    // The opening quote is part of the tag, so a search for offset does not stop at file_offset or
    // textOffset. The search goes forward from `at`, so callers have to ask for keys in the order
    // the JSON holds them.
    const std::string tag = "\"" + key + "\": ";
    size_t p = json.find(tag, *at);
    // A missing key leaves `at` at npos, so later reads with it come back empty too. Where
    // ParseFills passes the empty string to std::stoll, that throws and the test fails.
    if (p == std::string::npos) {
        *at = std::string::npos;
        return std::string();
    }
    p += tag.size();
    size_t end;
    // A string ends at the next quote, with no regard for escapes, which is enough for the hex
    // digits the probe prints as text. A number ends at a comma or a closing bracket or brace.
    if (json[p] == '"') {
        ++p;
        end = json.find('"', p);
        *at = end + 1;
    } else {
        end = json.find_first_of(",}]", p);
        *at = end;
    }
    return json.substr(p, end - p);
}

std::vector<ProbeFill> ParseFills(const std::string& json) {
    std::vector<ProbeFill> fills;
    // Starting at the list of fills skips what comes before it, such as the marks, which have
    // offsets of their own. Without such a list the result is empty, and the callers' check on the
    // number of fills fails.
    size_t at = json.find("\"fills\": ");
    for (;;) {
        size_t next = json.find("{\"status\": ", at);
        if (next == std::string::npos) break;
        at = next;
        ProbeFill p{};
        // The two arrays run in parallel and in the JSON's order; a key out of order would be
        // searched for beyond its place and found in a later fill or not at all.
        long long* fields[] = {&p.status, &p.first, &p.current, &p.last,
                               &p.used, &p.fileOffset, &p.fileLength};
        const char* keys[] = {"status", "first", "current", "last", "used", "file_offset",
                              "file_length"};
        for (int k = 0; k < 7; ++k) *fields[k] = std::stoll(Value(json, keys[k], &at));
        // The first closing bracket after the header fields ends this fill's entries, as neither
        // the numbers nor the hex text can hold one. A slot found beyond it belongs to the next
        // fill, so the inner loop stops there.
        const size_t listEnd = json.find(']', at);
        while (true) {
            size_t slot = json.find("{\"slot\": ", at);
            if (slot == std::string::npos || slot > listEnd) break;
            at = slot;
            std::vector<std::string> entry;
            for (const char* key : {"slot", "offset", "textOffset", "length", "flags", "text"})
                entry.push_back(Value(json, key, &at));
            p.entries.push_back(entry);
        }
        at = listEnd;
        fills.push_back(p);
    }
    return fills;
}

std::string HexOf(const std::string& s) {
    static const char digits[] = "0123456789abcdef";
    std::string h;
    for (unsigned char c : s) {
        h += digits[c >> 4];
        h += digits[c & 15];
    }
    return h;
}

// The offset of table slot `slot` in a probe's fill, -1 when not listed.
long long SlotOffset(const ProbeFill& p, long long slot) {
    // Slots are table positions, not indexes into entries: with first 448, slot 450 is entries[2].
    // The bounds check comes first because callers ask for slots some lines away from current,
    // which may lie outside the listed range.
    if (slot < p.first || slot > p.last) return -1;
    return std::stoll(p.entries[static_cast<size_t>(slot - p.first)][1]);
}

// Page moves through the probe on files with lines longer than a block and
// no line ends: each move goes exactly as far as asked, and none fails.
struct LongProbeCase {
    const char* name;
    const char* flags;  // kaldo-dump options for the look
};

void PrintTo(const LongProbeCase& c, std::ostream* os) { *os << c.name; }

class LongLineProbe : public ::testing::TestWithParam<LongProbeCase> {};

TEST_P(LongLineProbe, PageMovesGoAsFarAsAsked) {
    std::string lines;
    for (int i = 0; i < 200; ++i) lines += std::string(2000, static_cast<char>('a' + i % 26)) + "\r\n";
    const std::string files[] = {scratch::WriteFile("probe-2000", lines),
                                 scratch::WriteFile("probe-zeros", std::string(200000, '\0')),
                                 scratch::WriteFile("probe-5mb", std::string(5 << 20, 'x'))};
    for (const std::string& path : files) {
        // The first file is 200 lines of 2000 letters and a CRLF, 200 * 2002 = 400400 bytes. The
        // length is needed for the move to the end and for telling when a page reaches it.
        const long long length = path == files[0] ? 400400 : path == files[1] ? 200000 : 5 << 20;
        // Six moves give six fills: the start, two pages down, the end, one line up and one page
        // up, at indexes 0 to 5 of f. Each move starts from the window the one before it left, so
        // their order matters.
        DumpRun r = Dump(std::string("--json --probe window --page-lines 40 ") +
                         GetParam().flags + " --reposition 0:0 --step 40 --step 40 --step 0:" +
                         std::to_string(length) + " --step -1 --step -40 " + path);
        ASSERT_EQ(r.status, 0) << path;
        const std::vector<ProbeFill> f = ParseFills(r.out);
        ASSERT_EQ(f.size(), 6u) << path;
        for (size_t i = 0; i < f.size(); ++i) {
            ASSERT_EQ(f[i].status & ST_ERROR, 0) << path << " move " << i;
            ASSERT_TRUE(f[i].first <= f[i].current && f[i].current <= f[i].last) << path;
        }
        for (size_t i = 1; i <= 2; ++i) {
            // The slot 40 lines below current, or the last slot on a shorter page, is where the
            // next page must begin. In the raw look at width 80 a page is 40 * 80 = 3200 bytes, so
            // the two moves reach 3200 and 6400.
            const long long end = SlotOffset(f[i - 1], std::min(f[i - 1].current + 40, f[i - 1].last));
            if (end >= length) break;  // the file ends on this page
            EXPECT_EQ(SlotOffset(f[i], f[i].current), end) << path << " Page Down " << i;
        }
        // The slot after the last line carries the file's length as its offset, so this holds only
        // when current is the last line. For the 200000 zeros in the raw look that line starts at
        // 199920.
        EXPECT_EQ(SlotOffset(f[3], f[3].current + 1), length) << path << " End";
        // A file that is one unwrapped line shows it whole: Up stays on it.
        if (SlotOffset(f[3], f[3].current) > 0) {
            EXPECT_EQ(SlotOffset(f[4], f[4].current + 1), SlotOffset(f[3], f[3].current))
                << path << " Up";
        } else {
            EXPECT_EQ(SlotOffset(f[4], f[4].current), 0) << path << " Up";
        }
        // At offset 0 the move may have met the start of the file before 40 lines were up, so the
        // distance is checked only when it stopped short of the start. In the raw look on the
        // zeros, Up gives 199840 and Page Up 196640.
        if (SlotOffset(f[5], f[5].current) > 0) {
            EXPECT_EQ(SlotOffset(f[5], f[5].current + 40), SlotOffset(f[4], f[4].current))
                << path << " Page Up";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, LongLineProbe,
                         ::testing::Values(LongProbeCase{"text", "--format text --width 80"},
                                           LongProbeCase{"text_wrapped",
                                                         "--format text --width 80 --wrap"},
                                           LongProbeCase{"raw", "--format raw --width 80"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Fill {
    FileOffset target;
    std::int32_t index;
};

// format goes to the engine called directly and formatName to the command line, so the two have to
// name the same layout.
struct ProbeCase {
    const char* name;
    int format;
    const char* formatName;
    int width;
    std::vector<Fill> fills;
};

void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.name; }

class WindowProbe : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(WindowProbe, ShowsWhatTheLineWindowBuilt) {
    const ProbeCase& c = GetParam();
    const std::string path = scratch::WriteFile(std::string("probe-") + c.name, Bytes(150000));
    // 0x1004 is 4096 + 4 = 4100: the same offset given once in decimal and once in hex, with
    // different bits. The probe must list one mark with both bits set, not two marks.
    std::string args = std::string("--json --probe window --format ") + c.formatName +
                       " --width " + std::to_string(c.width) +
                       " --flags 0 --page-lines 20 --mark 4100 --mark 0x1004:1";
    for (const Fill& f : c.fills)
        args += " --fill " + std::to_string(f.target) + ":" + std::to_string(f.index);
    DumpRun r = Dump(args + " " + path);
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(r.out.find(R"("marks": [{"offset": 4100, "bits": 3}])"), std::string::npos)
        << "4100 and 0x1004 are one offset";
    const std::vector<ProbeFill> got = ParseFills(r.out);
    ASSERT_EQ(got.size(), c.fills.size()) << r.out.substr(0, 300);

    WindowSetup setup;
    setup.format = c.format;
    setup.width = c.width;
    Window w(path, setup);
    w.AddMark(4100, LF_MARKED);
    w.AddMark(0x1004, LF_FOUND);
    // The program has already made its fills, while w makes them one at a time. A fill builds on
    // the table the last one left, so w has to repeat them in the same order and be compared
    // before the next overwrites it.
    for (size_t i = 0; i < c.fills.size(); ++i) {
        const ProbeFill& p = got[i];
        EXPECT_EQ(p.status, w.Fill(c.fills[i].target, c.fills[i].index)) << "fill " << i;
        EXPECT_EQ(p.first, w.lines.first) << "fill " << i;
        EXPECT_EQ(p.current, w.lines.current) << "fill " << i;
        EXPECT_EQ(p.last, w.lines.last) << "fill " << i;
        EXPECT_EQ(p.used, w.text.used) << "fill " << i;
        EXPECT_EQ(p.fileOffset, w.file.offset) << "fill " << i;
        EXPECT_EQ(p.fileLength, w.file.length) << "fill " << i;
        if (p.status != 0) continue;  // a failed fill leaves the table as it happens to be
        // The loop below runs over the probe's entries and looks up the same slots in w, so a
        // longer list would lead it past w's last line.
        ASSERT_EQ(p.entries.size(), static_cast<size_t>(w.lines.last - w.lines.first + 1));
        for (size_t k = 0; k < p.entries.size(); ++k) {
            const int slot = w.lines.first + static_cast<int>(k);
            const LineEntry& e = w.Line(slot);
            // The strings follow the order of keys in ParseFills. The text is compared as hex,
            // which keeps zero bytes, quotes and controls out of the JSON.
            const std::vector<std::string> want = {
                std::to_string(slot),     std::to_string(e.offset), std::to_string(e.textOffset),
                std::to_string(e.length), std::to_string(e.flags),  HexOf(w.Text(slot))};
            ASSERT_EQ(p.entries[k], want) << "fill " << i << " slot " << slot;
        }
    }
}

// The hex jump goes to 4105, nine bytes past a multiple of the 16-byte row. 150000 is the length
// of the file, so that fill starts at its very end, and width 21 is the one the Hex Dump refuses:
// there the failing status itself must match.
INSTANTIATE_TEST_SUITE_P(
    Table, WindowProbe,
    ::testing::Values(
        ProbeCase{"hex_jump_then_scroll_up", 1, "hex", 80, {{4096 + 9, 0}, {-1, 450}, {-1, 470}}},
        ProbeCase{"raw_end_then_start", 2, "raw", 64, {{150000, 0}, {0, 0}}},
        ProbeCase{"text_outside_the_table", 0, "text", 80, {{70000, 0}, {-1, -100}}},
        ProbeCase{"hex_too_narrow", 1, "hex", 21, {{100, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// --probe format on a file smaller than a block: the block is the whole
// file, so the entries are what one formatter call over its bytes gives.
struct FormatProbeCase {
    // format names the layout for the program and formatter is the function called directly, so
    // both have to mean the same one.
    const char* name;
    const char* format;
    Formatter formatter;
    int width;
    int direction;
    long long offset;
};

void PrintTo(const FormatProbeCase& c, std::ostream* os) { *os << c.name; }

class FormatProbe : public ::testing::TestWithParam<FormatProbeCase> {};

TEST_P(FormatProbe, ShowsTheFormattersLines) {
    const FormatProbeCase& c = GetParam();
    const std::string bytes = Bytes(1000);
    const std::string path = scratch::WriteFile(std::string("format-") + c.name, bytes);
    const bool forward = c.direction == FMT_FORWARD;
    DumpRun r = Dump(std::string("--json --probe format --format ") + c.format + " --width " +
                     std::to_string(c.width) + " --offset " + std::to_string(c.offset) +
                     (forward ? "" : " --direction backward") + " " + path);
    ASSERT_EQ(r.status, 0);

    fmt_run::Call call;
    call.bytes = bytes;
    // The anchor is an index into the bytes and the offset a place in the file. They are equal
    // here because the block starts at the file's first byte.
    call.anchor = static_cast<int>(c.offset);
    call.offset = c.offset;
    call.direction = c.direction;
    call.width = c.width;
    const fmt_run::Result want = fmt_run::Run(c.formatter, call);
    size_t at = 0;
    EXPECT_EQ(Value(r.out, "status", &at), std::to_string(want.status));
    EXPECT_EQ(Value(r.out, "index", &at), std::to_string(want.index));
    EXPECT_EQ(Value(r.out, "used", &at), std::to_string(want.used));
    std::vector<fmt_run::Line> lines = want.lines;
    // Going forward, the probe also lists the entry that closes the table: the slot after the last
    // line, with the offset where the lines end, no text and no flags. Going backward there is no
    // such entry to add.
    if (forward) lines.push_back(fmt_run::Line{want.index, want.terminator, "", 0});
    for (const fmt_run::Line& line : lines) {
        ASSERT_EQ(Value(r.out, "slot", &at), std::to_string(line.slot));
        EXPECT_EQ(Value(r.out, "offset", &at), std::to_string(line.offset)) << "slot " << line.slot;
        Value(r.out, "textOffset", &at);
        Value(r.out, "length", &at);
        EXPECT_EQ(Value(r.out, "flags", &at), std::to_string(line.flags)) << "slot " << line.slot;
        EXPECT_EQ(Value(r.out, "text", &at), HexOf(line.text)) << "slot " << line.slot;
    }
    // `at` stands past the last entry compared, so one more slot from here on would be a line the
    // formatter did not make.
    EXPECT_EQ(r.out.find("\"slot\": ", at), std::string::npos) << "no more entries";
}

// 33 does not divide 1000, so the raw layout going forward has 30 whole lines and 10 bytes over.
// raw_backward starts at 1000, the end of the file, and hex_backward at 500, which is not a
// multiple of its 32-byte rows.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatProbe,
    ::testing::Values(FormatProbeCase{"hex_forward", "hex", FormatHex, 80, FMT_FORWARD, 9},
                      FormatProbeCase{"hex_backward", "hex", FormatHex, 113, FMT_BACKWARD, 500},
                      FormatProbeCase{"raw_forward", "raw", FormatRaw, 33, FMT_FORWARD, 0},
                      FormatProbeCase{"raw_backward", "raw", FormatRaw, 33, FMT_BACKWARD, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Offsets lie in 0 to 2^63 - 1: anything else is refused with a message,
// whatever the mode, before the engine sees it.
TEST(KaldoDumpOffsets, OutsideTheRangeAreRefused) {
    const std::string path = scratch::WriteFile("offsets.txt", "abc\r\ndef\r\n");
    // 9223372036854775808 is 2^63, one more than a signed 64-bit offset can hold. The negative
    // values are tried in the user mode and in both the format and search probes, as the refusal
    // must not depend on the mode.
    for (const char* args : {"--offset -5", "--json --probe format --offset -5",
                             "--json --probe format --direction backward --offset "
                             "-9223372036854775807",
                             "--json --probe search --pattern o --offset -9223372036854775807",
                             "--offset 9223372036854775808"}) {
        const DumpRun r = Dump(std::string(args) + " " + path);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.out, "") << args;
    }
    // An offset far past the end of this 10-byte file is still a valid one: the dump succeeds.
    EXPECT_EQ(Dump("--offset 9223372036854775807 " + path).status, 0) << "the largest is taken";
}

}  // namespace
