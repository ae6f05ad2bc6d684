// What the Display Formatting dialog does with the option records: each
// format keeps its own flags across list switches, and OK takes the fields.
#include <gtest/gtest.h>

#include "viewer/settings/format_work.h"

namespace {

constexpr std::uint32_t W = DF_WRAP, B = DF_BACKGROUND, L = DF_FIXED_LENGTH, E = DF_EXPAND_TABS,
                        S = DF_SPARE, A = DF_CODE_ASCII, C = DF_CODE_EBCDIC;

DisplayOptions Stored(std::int32_t format, std::uint32_t live) {
    DisplayOptions d = DefaultDisplayOptions();
    d.formatFlags[0] = E | A;
    d.formatFlags[1] = W | S | A;
    d.formatFlags[2] = W | L | A;
    d.charCode = 1;
    d.format = format;
    d.flags = live;
    return d;
}

FormatFields Fields(std::int32_t format, std::uint32_t boxes) {
    return FormatFields{format, 1, 100, 4, 2, 2, 1, 1, boxes};
}

TEST(FormatWork, OpeningMakesTheLiveWordTheStoredOne) {
    DisplayOptions d = Stored(1, B);  // a command-line letter changed the live word alone
    FormatWork work;
    EXPECT_EQ(OpenFormatWork(&d, &work), W | S | A);
    EXPECT_EQ(d.flags, W | S | A);
    EXPECT_EQ(work.shown, 1);
    EXPECT_EQ(work.words[0], E | A);
}

TEST(FormatWork, AFormatOutsideTheListShowsTheLiveWordAndTouchesNoStoredWord) {
    for (std::int32_t format : {3, -1, 1000}) {
        DisplayOptions d = Stored(format, B | A);
        FormatWork work;
        EXPECT_EQ(OpenFormatWork(&d, &work), B | A);
        EXPECT_EQ(work.shown, -1);
        // A switch with nothing shown stores the boxes nowhere.
        EXPECT_EQ(SwitchFormatWork(&work, W, 2), W | L | A);
        EXPECT_EQ(work.words[0], E | A);
        EXPECT_EQ(work.words[1], W | S | A);
        EXPECT_EQ(work.words[2], W | L | A);
    }
}

TEST(FormatWork, EachFormatComesBackWithItsChangesAfterSwitches) {
    DisplayOptions d = Stored(0, 0);
    FormatWork work;
    std::uint32_t boxes = OpenFormatWork(&d, &work) & kFlagBoxBits;
    EXPECT_EQ(boxes, E);
    boxes = SwitchFormatWork(&work, E | B, 1) & kFlagBoxBits;  // Background set for Text
    EXPECT_EQ(boxes, W);
    boxes = SwitchFormatWork(&work, 0, 0) & kFlagBoxBits;      // Wrap cleared for Hex Dump
    EXPECT_EQ(boxes, E | B);
    boxes = SwitchFormatWork(&work, boxes, 1) & kFlagBoxBits;
    EXPECT_EQ(boxes, 0u);
    // Words read from the boxes lose DF_SPARE and the code bits.
    EXPECT_EQ(work.words[1], 0u);
    EXPECT_EQ(work.words[0], E | B);
    EXPECT_EQ(work.words[2], W | L | A) << "never shown: untouched";
    EXPECT_EQ(d.formatFlags[0], E | A) << "nothing stored before OK";
}

TEST(FormatWork, OkTakesTheFieldsAndTheNewFormatsBoxes) {
    struct Case {
        std::int32_t format;
        std::int32_t charCode;
        std::uint32_t boxes;
        std::uint32_t want[3];
    };
    // The Hex Dump word was edited (Wrap cleared) before the list moved on.
    const Case cases[] = {
        {0, 1, E | L, {E | L | A, A, W | L | A}},
        {2, 2, B, {E | B | C, C, B | C}},
        {1, 0, W | S | C, {E | B, W, W | L}},  // box word keeps the box bits only
    };
    for (const Case& c : cases) {
        DisplayOptions d = Stored(0, 0);
        FormatWork work;
        OpenFormatWork(&d, &work);
        SwitchFormatWork(&work, E | B, 1);
        SwitchFormatWork(&work, 0, c.format);
        FormatFields f = Fields(c.format, c.boxes);
        f.charCode = c.charCode;
        TakeFormatFields(&d, &work, &f);
        EXPECT_EQ(d.format, c.format);
        EXPECT_EQ(d.charCode, c.charCode);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(d.formatFlags[k], c.want[k]) << "format " << k;
        EXPECT_EQ(d.flags, c.want[c.format]);
        EXPECT_EQ(d.lineLength, 100);
        EXPECT_EQ(d.tabLength, 4);
        EXPECT_EQ(d.vertScroll, 2);
        EXPECT_EQ(d.horzScroll, 2);
        EXPECT_EQ(d.escExit, 1);
        EXPECT_EQ(d.savePos, 1);
    }
}

}  // namespace
