/*
 * Checks which keys and texts the settings writers put in a store, and that reading them back
 * restores the records. FakeStore offers the writes in order as well as the values by section and
 * key, so tests can check either sequence or final state. The round trips save with both writers,
 * read into default records and compare. The last table checks how window edges become the box
 * that is saved.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fakes/fake_store.h"
#include "viewer/engine/engine.h"
#include "viewer/settings/settings_keys.h"

namespace {

// The parts that repeat each other agree here: flags equals the entry for format 2, both face
// names match, and lfHeight equals pointSize. The round trip compares all of them, so changing one
// means changing its partner.
DisplayOptions Sample() {
    DisplayOptions d = DefaultDisplayOptions();
    d.format = 2;
    d.formatFlags[0] = DF_WRAP | DF_BACKGROUND | DF_CODE_EBCDIC;
    d.formatFlags[1] = DF_FIXED_LENGTH | DF_CODE_EBCDIC;
    d.formatFlags[2] = DF_EXPAND_TABS | DF_SPARE | DF_CODE_EBCDIC;
    d.flags = d.formatFlags[2];
    d.charCode = 2;
    d.lineLength = 80;
    d.tabLength = 4;
    d.vertScroll = 1;
    d.horzScroll = 2;
    d.escExit = 1;
    d.savePos = 1;
    std::strcpy(d.faceName, "Lucida Console");
    std::strcpy(d.logFont.lfFaceName, "Lucida Console");
    d.pointSize = 12;
    d.logFont.lfHeight = 12;
    d.logFont.lfWeight = 700;
    d.logFont.lfItalic = 255;
    return d;
}

PrintOptions SamplePrint() {
    PrintOptions p = DefaultPrintOptions();
    p.flags = PO_DATETIME | PO_EJECT_FF | PO_PAGE_TITLES;
    p.marginTop = 50;
    p.marginLeft = -3;
    p.marginRight = 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, so it cannot simply be
    // negated as an int literal.
    p.marginBottom = -2147483647 - 1;
    return p;
}

TEST(WriteDisplaySettings, WritesTheKeysInOrderAndFormat) {
    FakeStore store;
    DisplayOptions d = Sample();
    PrintOptions p = SamplePrint();
    WindowBox box{-2147483647 - 1, 20, 300, 400};
    WriteDisplaySettings(&store, "Ambrel", &d, &p, &box);
    // Options are saved as decimal sums of their bits: 137 is 128 + 8 + 1, and all three option
    // values hold 128, the EBCDIC bit that Sample() sets in each. 769 is 512 + 256 + 1. WindowPos
    // follows the box order of top, left, height, width.
    const std::vector<StoredKey> expected = {
        {"Ambrel", "Options0", "137"},      {"Ambrel", "Options1", "144"},
        {"Ambrel", "Options2", "162"},      {"Ambrel", "PrintOptions", "769"},
        {"Ambrel", "Format", "2"},          {"Ambrel", "CharCode", "2"},
        {"Ambrel", "LineLength", "80"},     {"Ambrel", "TabLength", "4"},
        {"Ambrel", "VertScroll", "1"},      {"Ambrel", "HorzScroll", "2"},
        {"Ambrel", "EscExit", "1"},         {"Ambrel", "SavePos", "1"},
        {"Ambrel", "Font", "Lucida Console,12"}, {"Ambrel", "FontWeight", "700"},
        {"Ambrel", "FontItalic", "255"},
        {"Ambrel", "WindowPos", "-2147483648,20,300,400"}};
    // This has to stop the test on a mismatch, since the loop indexes both vectors up to the
    // expected size.
    ASSERT_EQ(store.writes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(store.writes[i].key, expected[i].key) << "write " << i;
        EXPECT_EQ(store.writes[i].value, expected[i].value) << expected[i].key;
        EXPECT_EQ(store.writes[i].section, "Ambrel") << expected[i].key;
    }
}

TEST(WriteDisplaySettings, WithoutABoxLeavesWindowPosAlone) {
    // An entry without a section before '|' lands in "Ambrel", where the last check finds it.
    // These starting values are not part of store.writes.
    FakeStore store({"WindowPos=1,2,3,4", "PageMargins=9,9,9,9", "Kaldo Setup|DiagMode=1"});
    DisplayOptions d = Sample();
    PrintOptions p = SamplePrint();
    WriteDisplaySettings(&store, "Ambrel", &d, &p, nullptr);
    for (const StoredKey& w : store.writes) {
        EXPECT_NE(w.key, "WindowPos");
        EXPECT_NE(w.key, "PageMargins");
        EXPECT_EQ(w.section, "Ambrel") << w.key;
    }
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ((store.values[{"Ambrel", "WindowPos"}]), "1,2,3,4");
}

TEST(WriteDisplaySettings, AFaceNameWithoutItsNulIsCutAt31) {
    FakeStore store;
    DisplayOptions d = Sample();
    // Fills the whole array, leaving no terminator, so the writer has to stop by the array's size
    // and not by a zero byte.
    std::memset(d.faceName, 'Z', sizeof d.faceName);
    PrintOptions p = SamplePrint();
    WriteDisplaySettings(&store, "Ambrel", &d, &p, nullptr);
    EXPECT_EQ((store.values[{"Ambrel", "Font"}]), std::string(31, 'Z') + ",12");
}

TEST(WritePrintSettings, WritesOptionsThenMarginsTopLeftRightBottom) {
    FakeStore store;
    PrintOptions p = SamplePrint();
    // PrintOptions is written by both writers, but PageMargins only by this one.
    WritePrintSettings(&store, "Ambrel", &p);
    const std::vector<StoredKey> expected = {
        {"Ambrel", "PrintOptions", "769"},
        {"Ambrel", "PageMargins", "50,-3,2147483647,-2147483648"}};
    EXPECT_EQ(store.writes, expected);
}

// Save then read gives back the same records.
struct RoundTrip {
    const char* name;
    DisplayOptions display;
    PrintOptions print;
    WindowBox box;
};

void PrintTo(const RoundTrip& r, std::ostream* os) { *os << r.name; }

class RoundTrips : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(RoundTrips, ReadBackEqualsWhatWasSaved) {
    const RoundTrip& c = GetParam();
    FakeStore store;
    WriteDisplaySettings(&store, "Ambrel", &c.display, &c.print, &c.box);
    // Needed for the margins, which WriteDisplaySettings does not save; without this call the
    // changed margins would come back as defaults.
    WritePrintSettings(&store, "Ambrel", &c.print);

    DisplayOptions d = DefaultDisplayOptions();
    PrintOptions p = DefaultPrintOptions();
    ReadSettingsFrom(&store, "Ambrel", &d, &p);

    // The box is passed to the writer apart from the display record, yet reading puts it into that
    // record, so the expected window fields are taken from the box.
    DisplayOptions want = c.display;
    want.windowTop = c.box.top;
    want.windowLeft = c.box.left;
    want.windowHeight = c.box.height;
    want.windowWidth = c.box.width;
    EXPECT_EQ(d.format, want.format);
    EXPECT_EQ(d.flags, want.flags);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(d.formatFlags[i], want.formatFlags[i]) << i;
    EXPECT_EQ(d.charCode, want.charCode);
    EXPECT_EQ(d.lineLength, want.lineLength);
    EXPECT_EQ(d.tabLength, want.tabLength);
    EXPECT_EQ(d.vertScroll, want.vertScroll);
    EXPECT_EQ(d.horzScroll, want.horzScroll);
    EXPECT_EQ(d.escExit, want.escExit);
    EXPECT_EQ(d.savePos, want.savePos);
    EXPECT_STREQ(d.faceName, want.faceName);
    EXPECT_EQ(d.pointSize, want.pointSize);
    EXPECT_EQ(d.logFont.lfHeight, want.logFont.lfHeight);
    EXPECT_EQ(d.logFont.lfWeight, want.logFont.lfWeight);
    EXPECT_EQ(d.logFont.lfItalic, want.logFont.lfItalic);
    EXPECT_STREQ(d.logFont.lfFaceName, want.logFont.lfFaceName);
    EXPECT_EQ(d.windowTop, want.windowTop);
    EXPECT_EQ(d.windowLeft, want.windowLeft);
    EXPECT_EQ(d.windowHeight, want.windowHeight);
    EXPECT_EQ(d.windowWidth, want.windowWidth);
    // Compares the whole print record at once, so a new field in it is covered here. The display
    // record is compared field by field and needs a new line for each addition.
    EXPECT_EQ(std::memcmp(&p, &c.print, sizeof p), 0);
}

// The default record is first brought to the state that reading is expected to give: the character
// code applied to the flags, and lfHeight equal to the point size.
RoundTrip Defaults() {
    RoundTrip r{"defaults", DefaultDisplayOptions(), DefaultPrintOptions(),
                {kCwUseDefault, kCwUseDefault, kCwUseDefault, kCwUseDefault}};
    ApplyCharCode(&r.display);
    r.display.logFont.lfHeight = r.display.pointSize;
    return r;
}

RoundTrip Changed() {
    return RoundTrip{"changed", Sample(), SamplePrint(), {-8, -8, 1040, 1296}};
}

RoundTrip Extremes() {
    RoundTrip r{"extremes", DefaultDisplayOptions(), DefaultPrintOptions(),
                {INT32_MAX, INT32_MIN, 0, INT32_MAX}};
    DisplayOptions& d = r.display;
    d.format = 1;
    d.charCode = 1;
    d.formatFlags[0] = d.formatFlags[1] = d.formatFlags[2] = 0xFB;
    ApplyCharCode(&d);
    // Copied after ApplyCharCode so that flags matches the final entry for format 1.
    d.flags = d.formatFlags[1];
    d.lineLength = 32767;
    d.tabLength = 255;
    d.vertScroll = 0;
    d.horzScroll = 1;
    // These two must come back as whole 32-bit numbers, not reduced to 0 or 1.
    d.escExit = INT32_MIN;
    d.savePos = INT32_MAX;
    // The longest face name that fits, with the last element kept for the terminator.
    std::memset(d.faceName, 'W', kFaceNameSize - 1);
    d.faceName[kFaceNameSize - 1] = '\0';
    std::memcpy(d.logFont.lfFaceName, d.faceName, kFaceNameSize);
    d.pointSize = 240;
    d.logFont.lfHeight = 240;
    d.logFont.lfWeight = 900;
    r.print.flags = 0x30F;
    r.print.marginTop = INT32_MIN;
    r.print.marginBottom = INT32_MAX;
    return r;
}

INSTANTIATE_TEST_SUITE_P(Table, RoundTrips,
                         ::testing::Values(Defaults(), Changed(), Extremes()));

struct Edges {
    std::int32_t left, top, right, bottom;
    WindowBox box;
};

void PrintTo(const Edges& e, std::ostream* os) {
    *os << e.left << ',' << e.top << ',' << e.right << ',' << e.bottom;
}

class BoxCases : public ::testing::TestWithParam<Edges> {};

TEST_P(BoxCases, TopLeftHeightWidth) {
    const Edges& e = GetParam();
    WindowBox b = BoxFromEdges(e.left, e.top, e.right, e.bottom);
    EXPECT_EQ(b.top, e.box.top);
    EXPECT_EQ(b.left, e.box.left);
    EXPECT_EQ(b.height, e.box.height);
    EXPECT_EQ(b.width, e.box.width);
}

// Height is bottom minus top and width is right minus left: 310 - 10 = 300 and 420 - 20 = 400. In
// the last two rows the difference does not fit 32 bits and stops at INT32_MAX or INT32_MIN
// instead of wrapping.
INSTANTIATE_TEST_SUITE_P(
    Table, BoxCases,
    ::testing::Values(Edges{20, 10, 420, 310, {10, 20, 300, 400}},
                      Edges{-8, -8, 1288, 1032, {-8, -8, 1040, 1296}},
                      Edges{0, 0, 0, 0, {0, 0, 0, 0}},
                      Edges{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX,
                            {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}},
                      Edges{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN,
                            {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN}}));

}  // namespace
