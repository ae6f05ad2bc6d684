/*
 * Feeds settings lines to a fake store, reads them into display and print records, and compares
 * single fields with what each line should give. Most checks go through Read, which starts from
 * the built-in records and runs ReadSettingsFrom once in its constructor, so a test states only
 * the lines and the outcome. Tables pair a line with a FIELD getter, which lets one test body
 * check members of either record. The remaining tests cover what a single field cannot show: whole
 * records byte for byte, leftovers from earlier values, other sections and binary junk.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fakes/fake_store.h"
#include "viewer/engine/engine.h"
#include "viewer/settings/settings_keys.h"

namespace {

using Getter = std::int64_t (*)(const DisplayOptions&, const PrintOptions&);

// The getter widens to 64 bits, so unsigned flag words and negative numbers such as INT32_MIN can
// share one table without changing value.
struct Field {
    const char* name;
    Getter get;
};

// The lambda captures nothing, so it converts to the plain function pointer Getter, and #expr
// keeps the expression text for failure messages. An expression uses d or p but seldom both, hence
// the two void casts against unused parameter warnings.
#define FIELD(expr) \
    Field { #expr, [](const DisplayOptions& d, const PrintOptions& p) -> std::int64_t { \
        (void)d; (void)p; return (expr); } }

struct Expected {
    Field field;
    std::int64_t value;
};

// The member initializers run before the constructor body, so the records already hold the
// built-in values when the store is read. Lines without a "Section|" prefix belong to the section
// passed here, "Ambrel".
struct Read {
    DisplayOptions display = DefaultDisplayOptions();
    PrintOptions print = DefaultPrintOptions();
    explicit Read(const std::vector<std::string>& lines) {
        FakeStore store(lines);
        ReadSettingsFrom(&store, "Ambrel", &display, &print);
    }
};

// Every field and what an empty file gives it. Code 0 (ANSI) clears the
// ASCII bit of the default words 96, 3 and 65.
const Expected kDefaults[] = {
    {FIELD(d.format), 0},
    {FIELD(d.formatFlags[0]), DF_EXPAND_TABS},
    {FIELD(d.formatFlags[1]), DF_WRAP | DF_SPARE},
    {FIELD(d.formatFlags[2]), DF_WRAP},
    {FIELD(d.flags), DF_EXPAND_TABS},
    {FIELD(d.charCode), 0},
    {FIELD(d.lineLength), 127},
    {FIELD(d.tabLength), 8},
    {FIELD(d.vertScroll), 2},
    {FIELD(d.horzScroll), 0},
    {FIELD(d.escExit), 0},
    {FIELD(d.savePos), 0},
    {FIELD(d.pointSize), 10},
    {FIELD(d.logFont.lfHeight), 10},
    {FIELD(d.logFont.lfWidth), 0},
    {FIELD(d.logFont.lfWeight), 0},
    {FIELD(d.logFont.lfItalic), 0},
    {FIELD(d.logFont.lfCharSet), 1},
    {FIELD(d.windowTop), INT32_MIN},
    {FIELD(d.windowLeft), INT32_MIN},
    {FIELD(d.windowHeight), INT32_MIN},
    {FIELD(d.windowWidth), INT32_MIN},
    {FIELD(d.diagMode), 0},
    {FIELD(p.flags), 15},
    {FIELD(p.marginTop), 0},
    {FIELD(p.marginLeft), 0},
    {FIELD(p.marginRight), 0},
    {FIELD(p.marginBottom), 0},
};

TEST(ReadSettings, AnEmptyFileGivesEveryDefault) {
    Read r({});
    // The name is streamed because all rows share this one test, and the values alone would not
    // tell which field failed.
    for (const Expected& e : kDefaults)
        EXPECT_EQ(e.field.get(r.display, r.print), e.value) << e.field.name;
    EXPECT_STREQ(r.display.faceName, "Courier");
    EXPECT_STREQ(r.display.logFont.lfFaceName, "Courier");
}

// Comparing raw bytes also covers padding and members the defaults table does not list, such as
// detectCode. A new member that reading changes from its built-in value will fail here.
TEST(ReadSettings, AnEmptyFileGivesTheBuiltInRecordsByteForByte) {
    Read r({});
    DisplayOptions d = DefaultDisplayOptions();
    // Reading brings the code bits of the format words into line with charCode, so the expected
    // record needs the same step. With code 0 the default word 96 loses its ASCII bit, 64, and
    // becomes 32.
    ApplyCharCode(&d);
    d.logFont.lfHeight = d.pointSize;  // the one member reading always sets
    EXPECT_EQ(std::memcmp(&r.display, &d, sizeof d), 0);
    PrintOptions p = DefaultPrintOptions();
    EXPECT_EQ(std::memcmp(&r.print, &p, sizeof p), 0);
}

// One settings line and one field it should give. A line that affects several fields has a row for
// each, as "PageMargins=1,2,3,4" has four. The line is a bare pointer, so text built at run time
// must outlive the tests.
struct Case {
    const char* line;
    Field field;
    std::int64_t value;
};

// Test names stay short: a long line shows its start and its length.
void PrintLine(const std::string& line, std::ostream* os) {
    // The line of 200 nines, for example, is 210 characters with its key and prints as the key, 14
    // nines and "...(210 chars)".
    if (line.size() <= 40) *os << line;
    else *os << line.substr(0, 24) << "...(" << line.size() << " chars)";
}

// The field name is part of the output because the same line may appear in several rows.
void PrintTo(const Case& c, std::ostream* os) {
    PrintLine(c.line, os);
    *os << " -> " << c.field.name;
}

class ReadCases : public ::testing::TestWithParam<Case> {};

TEST_P(ReadCases, GivesTheField) {
    const Case& c = GetParam();
    // Each row gets a new store and new records, so rows cannot affect one another and every other
    // key is absent.
    Read r({c.line});
    EXPECT_EQ(c.field.get(r.display, r.print), c.value) << c.line << " -> " << c.field.name;
}

// Kept at namespace scope because the table stores only c_str(). The number is far too big for 32
// bits and must end at the upper limit, 255, rather than wrap.
const std::string kLongNumber = "TabLength=" + std::string(200, '9');
// The value has 128 characters: 126 blanks, then the 1 at position 127 and the 2 at 128. Read
// whole it would give 12; cut at 127, at most a 1 is left, which the minimum raises to 8.
const std::string kLongPadded = "LineLength=" + std::string(126, ' ') + "12";

// Bad numbers are treated by kind. Lengths, point size and weight are clamped: TabLength=300 gives
// 255. Format and CharCode fall back to 0. The scroll settings take the low byte first, so 258
// gives 2, while 255 is out of range and gives 0. FontItalic keeps the low byte alone, so -1 gives
// 255. Flag words are masked: 65551 is 0x1000F and leaves 15. Empty values differ as well:
// "Options1=" keeps its default, but "PrintOptions=", "VertScroll=" and "WindowPos=" give 0. Short
// lists fill the missing numbers with 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadCases,
    ::testing::Values(
        Case{"Kaldo Setup|DiagMode=1", FIELD(d.diagMode), 1},
        Case{"DiagMode=1", FIELD(d.diagMode), 0},  // wrong section
        Case{"Options0=1", FIELD(d.formatFlags[0]), DF_WRAP},
        Case{"Options0=1", FIELD(d.flags), DF_WRAP},
        Case{"Options1=", FIELD(d.formatFlags[1]), DF_WRAP | DF_SPARE},
        Case{"Options1=0", FIELD(d.formatFlags[1]), 0},
        Case{"Options1=abc", FIELD(d.formatFlags[1]), 0},
        Case{"Options2=57", FIELD(d.formatFlags[2]),
             DF_WRAP | DF_BACKGROUND | DF_FIXED_LENGTH | DF_EXPAND_TABS},
        Case{"Options2=4294967295", FIELD(d.formatFlags[2]), 0x3B},  // stored bits, no code
        Case{"Options0=260", FIELD(d.formatFlags[0]), 0},  // 0x104: never-stored bits only
        Case{"PrintOptions=", FIELD(p.flags), 0},
        Case{"PrintOptions=771", FIELD(p.flags), 0x303},
        Case{"PrintOptions=65551", FIELD(p.flags), 15},  // PO_WHOLE_FILE dropped
        Case{"PrintOptions=-1", FIELD(p.flags), 0x30F},
        Case{"PageMargins=50", FIELD(p.marginTop), 50},
        Case{"PageMargins=50", FIELD(p.marginLeft), 0},
        Case{"PageMargins=50", FIELD(p.marginBottom), 0},
        Case{"PageMargins=1,2,3,4", FIELD(p.marginTop), 1},
        Case{"PageMargins=1,2,3,4", FIELD(p.marginLeft), 2},
        Case{"PageMargins=1,2,3,4", FIELD(p.marginRight), 3},
        Case{"PageMargins=1,2,3,4", FIELD(p.marginBottom), 4},
        Case{"Format=1", FIELD(d.format), 1},
        Case{"Format=2", FIELD(d.flags), DF_WRAP},
        Case{"Format=1", FIELD(d.flags), DF_WRAP | DF_SPARE},
        Case{"Format=3", FIELD(d.format), 0},
        Case{"Format=-1", FIELD(d.format), 0},
        Case{"Format=99999999999", FIELD(d.format), 0},
        Case{"CharCode=2", FIELD(d.charCode), 2},
        Case{"CharCode=2", FIELD(d.flags), DF_EXPAND_TABS | DF_CODE_EBCDIC},
        Case{"CharCode=1", FIELD(d.formatFlags[1]), DF_WRAP | DF_SPARE | DF_CODE_ASCII},
        Case{"CharCode=7", FIELD(d.charCode), 0},
        Case{"CharCode=3", FIELD(d.charCode), 3},
        Case{"CharCode=4", FIELD(d.flags), DF_EXPAND_TABS | DF_CODE_UTF16LE},
        Case{"CharCode=5", FIELD(d.formatFlags[2]), DF_WRAP | DF_CODE_UTF16BE},
        Case{"CharCode=6", FIELD(d.charCode), 0},
        Case{"Options0=3104", FIELD(d.formatFlags[0]), DF_EXPAND_TABS},  // code bits come from CharCode
        Case{"DetectCode=0", FIELD(d.detectCode), 0},
        Case{"DetectCode=7", FIELD(d.detectCode), 1},
        Case{"LineLength=3", FIELD(d.lineLength), 8},
        Case{"LineLength=8", FIELD(d.lineLength), 8},
        Case{"LineLength=9", FIELD(d.lineLength), 9},
        Case{"LineLength=-5", FIELD(d.lineLength), 8},
        Case{"LineLength=32767", FIELD(d.lineLength), 32767},
        Case{"LineLength=99999999999", FIELD(d.lineLength), 32767},
        Case{"TabLength=0", FIELD(d.tabLength), 1},
        Case{"TabLength=300", FIELD(d.tabLength), 255},
        Case{"TabLength=255", FIELD(d.tabLength), 255},
        Case{"TabLength=4", FIELD(d.tabLength), 4},
        Case{"TabLength=junk", FIELD(d.tabLength), 1},
        Case{kLongNumber.c_str(), FIELD(d.tabLength), 255},
        // Only 127 characters are seen: the digits fall beyond them.
        Case{kLongPadded.c_str(), FIELD(d.lineLength), 8},
        Case{"VertScroll=258", FIELD(d.vertScroll), 2},
        Case{"VertScroll=255", FIELD(d.vertScroll), 0},
        Case{"VertScroll=1", FIELD(d.vertScroll), 1},
        Case{"VertScroll=", FIELD(d.vertScroll), 0},
        Case{"HorzScroll=257", FIELD(d.horzScroll), 1},
        Case{"HorzScroll=-3", FIELD(d.horzScroll), 0},
        Case{"HorzScroll=99999999999", FIELD(d.horzScroll), 0},
        Case{"EscExit=5", FIELD(d.escExit), 5},
        Case{"EscExit=-5", FIELD(d.escExit), -5},
        Case{"EscExit=99999999999", FIELD(d.escExit), INT32_MAX},
        Case{"SavePos=1", FIELD(d.savePos), 1},
        Case{"Font=Arial", FIELD(d.pointSize), 10},
        Case{"Font=,12", FIELD(d.pointSize), 12},
        Case{"Font=,12", FIELD(d.logFont.lfHeight), 12},
        Case{"Font=Courier,0", FIELD(d.pointSize), 1},
        Case{"Font=Courier,300", FIELD(d.pointSize), 240},
        Case{"Font=Courier,300", FIELD(d.logFont.lfHeight), 240},
        Case{"FontWeight=700", FIELD(d.logFont.lfWeight), 700},
        Case{"FontWeight=900", FIELD(d.logFont.lfWeight), 900},
        Case{"FontWeight=1000", FIELD(d.logFont.lfWeight), 900},
        Case{"FontWeight=-1", FIELD(d.logFont.lfWeight), 0},
        Case{"FontItalic=1", FIELD(d.logFont.lfItalic), 1},
        Case{"FontItalic=255", FIELD(d.logFont.lfItalic), 255},
        Case{"FontItalic=256", FIELD(d.logFont.lfItalic), 0},
        Case{"FontItalic=-1", FIELD(d.logFont.lfItalic), 255},
        Case{"WindowPos=10,20", FIELD(d.windowTop), 10},
        Case{"WindowPos=10,20", FIELD(d.windowLeft), 20},
        Case{"WindowPos=10,20", FIELD(d.windowHeight), 0},
        Case{"WindowPos=10,20", FIELD(d.windowWidth), 0},
        Case{"WindowPos=1,2,3,4", FIELD(d.windowTop), 1},
        Case{"WindowPos=1,2,3,4", FIELD(d.windowLeft), 2},
        Case{"WindowPos=1,2,3,4", FIELD(d.windowHeight), 3},
        Case{"WindowPos=1,2,3,4", FIELD(d.windowWidth), 4},
        Case{"WindowPos=-2147483648,5,6,7", FIELD(d.windowTop), INT32_MIN},
        Case{"WindowPos=-99999999999,5,6,7", FIELD(d.windowTop), INT32_MIN},
        Case{"WindowPos=", FIELD(d.windowWidth), 0},
        Case{"WindowPos=junk", FIELD(d.windowTop), 0}));

// A separate table, because a face name is text and cannot pass through the integer getter.
struct FaceCase {
    const char* line;
    const char* face;
};

void PrintTo(const FaceCase& c, std::ostream* os) { PrintLine(c.line, os); }

class FaceCases : public ::testing::TestWithParam<FaceCase> {};

// The name is held twice, in the display record and in its logFont, and both copies must agree
// even when the name is empty or cut.
TEST_P(FaceCases, SetsBothFaceNames) {
    Read r({GetParam().line});
    EXPECT_STREQ(r.display.faceName, GetParam().face);
    EXPECT_STREQ(r.display.logFont.lfFaceName, GetParam().face);
}

// A name keeps its first 31 characters. The first line has a size after an overlong name; the
// second has no comma at all and is longer than the 127 characters read from a value.
const std::string kLongFace = "Font=" + std::string(60, 'x') + ",9";
const std::string kLongFaceCut(31, 'x');
const std::string kHugeFace = "Font=" + std::string(300, 'y');
const std::string kHugeFaceCut(31, 'y');

INSTANTIATE_TEST_SUITE_P(Table, FaceCases,
                         ::testing::Values(FaceCase{"Font=Arial", "Arial"},
                                           FaceCase{"Font=,12", ""},
                                           FaceCase{"Font=Lucida Console,12", "Lucida Console"},
                                           FaceCase{kLongFace.c_str(), kLongFaceCut.c_str()},
                                           FaceCase{kHugeFace.c_str(), kHugeFaceCut.c_str()}));

// The comma comes after 60 characters, well past the cut at 31, so the size must be taken from the
// value as read and not from the shortened name.
TEST(ReadSettings, ALongFaceNameStillGivesItsSize) {
    Read r({kLongFace});
    EXPECT_EQ(r.display.pointSize, 9);
}

// The records here are set by hand instead of through Read, because the test needs an old format
// and an old live word in place before reading.
TEST(ReadSettings, TheLiveWordFollowsTheFormatReadNotTheOneBefore) {
    DisplayOptions d = DefaultDisplayOptions();
    PrintOptions p = DefaultPrintOptions();
    d.format = 2;
    // Leftover bits that must vanish. Options1=9 is wrap (1) plus background (8), and with no
    // CharCode line no code bit is added, so the live word ends as exactly 9.
    d.flags = 0xFF;
    FakeStore store({"Format=1", "Options1=9"});
    ReadSettingsFrom(&store, "Ambrel", &d, &p);
    EXPECT_EQ(d.format, 1);
    EXPECT_EQ(d.flags, DF_WRAP | DF_BACKGROUND);
}

// The same key stands in two sections, so a reader that ignored the section could pick up 3
// instead of 5. The font exists only in the other section and must leave the default name and
// size.
TEST(ReadSettings, KeysOfAnotherSectionAreNotRead) {
    Read r({"Other|TabLength=3", "Other|Font=Arial,20", "TabLength=5"});
    EXPECT_EQ(r.display.tabLength, 5);
    EXPECT_STREQ(r.display.faceName, "Courier");
    EXPECT_EQ(r.display.pointSize, 10);
}

TEST(ReadSettings, BinaryJunkGivesSoundValues) {
    std::string junk;
    // 37 shares no factor with 255, so the 255 steps give each byte value from 1 to 255 exactly
    // once, in scattered order. Zero never occurs, as it would end the text early for code that
    // works with C strings.
    for (int i = 1; i < 256; ++i) junk += static_cast<char>(i * 37 % 255 + 1);
    std::vector<std::string> lines;
    for (const char* key : {"Options0", "Options1", "Options2", "PrintOptions", "PageMargins",
                            "Format", "CharCode", "LineLength", "TabLength", "VertScroll",
                            "HorzScroll", "EscExit", "SavePos", "Font", "FontWeight",
                            "FontItalic", "WindowPos"})
        lines.push_back(std::string(key) + "=" + junk);
    // All the junk lines go into one read, so the checks below cover the finished records,
    // including rules that tie one field to another.
    Read r(lines);
    const DisplayOptions& d = r.display;
    EXPECT_GE(d.format, 0);
    EXPECT_LE(d.format, 2);
    // The live word must be a copy of the stored word for the current format, whatever was read.
    // This index needs the format to lie between 0 and 2, which is checked just above.
    EXPECT_EQ(d.flags, d.formatFlags[d.format]);
    EXPECT_GE(d.tabLength, 1);
    EXPECT_LE(d.tabLength, 255);
    EXPECT_GE(d.lineLength, 8);
    EXPECT_GE(d.pointSize, 1);
    EXPECT_LE(d.pointSize, 240);
    EXPECT_LT(std::strlen(d.faceName), static_cast<std::size_t>(kFaceNameSize));
    // Compares the whole buffers, so the bytes after the terminator must match too, not just the
    // visible names.
    EXPECT_EQ(std::memcmp(d.faceName, d.logFont.lfFaceName, kFaceNameSize), 0);
    // Only bits 0 to 3, 8 and 9 may survive in the print flags, the same mask that turns
    // PrintOptions=-1 into 0x30F.
    EXPECT_EQ(r.print.flags & ~0x30Fu, 0u);
}

}  // namespace
