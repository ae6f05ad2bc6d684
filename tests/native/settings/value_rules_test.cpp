/*
 * Runs small conversion functions for setting values over tables of inputs and expected results. A
 * row is a struct handed to a parameterized test, and its PrintTo writes the input so that a
 * failing row can be told apart in the output. The tests for functions that write through pointers
 * fill the output beforehand and keep room behind it, so both an unset value and a write too far
 * show up.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "viewer/settings/options.h"
#include "viewer/settings/value_rules.h"

namespace {

struct ScrollCase {
    std::int32_t value;
    int mode;
};

void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.value; }

class ScrollModeCases : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(ScrollModeCases, TakesTheLowByteSignedAndLimitsIt) {
    EXPECT_EQ(ScrollMode(GetParam().value), GetParam().mode) << GetParam().value;
}

// Only the low byte counts, read as signed, and the result is then limited to 0..2. 257 has low
// byte 1 and gives 1, while 128 and 255 read as -128 and -1 and give 0. -255 has low byte 1 too,
// so it also gives 1.
INSTANTIATE_TEST_SUITE_P(Table, ScrollModeCases,
                         ::testing::Values(ScrollCase{0, 0}, ScrollCase{1, 1}, ScrollCase{2, 2},
                                           ScrollCase{3, 2}, ScrollCase{127, 2},
                                           ScrollCase{128, 0}, ScrollCase{255, 0},
                                           ScrollCase{256, 0}, ScrollCase{257, 1},
                                           ScrollCase{258, 2}, ScrollCase{-1, 0},
                                           ScrollCase{-255, 1}, ScrollCase{INT32_MAX, 0},
                                           ScrollCase{INT32_MIN, 0}));

struct ChoiceCase {
    std::int32_t value;
    std::int32_t index;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.value; }

class ChoiceIndexCases : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceIndexCases, KeepsOnlyTheThreeChoices) {
    EXPECT_EQ(ChoiceIndex(GetParam().value), GetParam().index) << GetParam().value;
}

// Unlike the scroll mode, a value above the range is not limited to 2 but falls back to 0, so 3
// gives 0.
INSTANTIATE_TEST_SUITE_P(Table, ChoiceIndexCases,
                         ::testing::Values(ChoiceCase{0, 0}, ChoiceCase{1, 1}, ChoiceCase{2, 2},
                                           ChoiceCase{3, 0}, ChoiceCase{-1, 0},
                                           ChoiceCase{INT32_MAX, 0}, ChoiceCase{INT32_MIN, 0}));

struct FieldsCase {
    const char* text;
    std::int32_t fields[4];
};

void PrintTo(const FieldsCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class CommaFieldsCases : public ::testing::TestWithParam<FieldsCase> {};

TEST_P(CommaFieldsCases, ReadsUpToFourFields) {
    const FieldsCase& c = GetParam();
    // The fifth element is a guard, since the call is told of four. No row expects 111, so a field
    // that was left alone instead of set to 0 fails as well.
    std::int32_t out[5] = {111, 111, 111, 111, 111};
    CommaFields(c.text, out, 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(out[i], c.fields[i]) << '"' << c.text << "\" field " << i;
    EXPECT_EQ(out[4], 111) << "wrote past the fields";
}

// Blanks around a number are skipped, "4y" gives the digits before the letter, and "x3" gives 0
// because it starts with none. A number too large for 32 bits stops at the nearest limit, and
// fields after the fourth are dropped.
INSTANTIATE_TEST_SUITE_P(
    Table, CommaFieldsCases,
    ::testing::Values(FieldsCase{"1,2,3,4", {1, 2, 3, 4}}, FieldsCase{"50", {50, 0, 0, 0}},
                      FieldsCase{"10,20", {10, 20, 0, 0}}, FieldsCase{"", {0, 0, 0, 0}},
                      FieldsCase{",,,", {0, 0, 0, 0}}, FieldsCase{"1,,3", {1, 0, 3, 0}},
                      FieldsCase{" 1, -2 ,x3,4y", {1, -2, 0, 4}},
                      FieldsCase{"1,2,3,4,5,6", {1, 2, 3, 4}},
                      FieldsCase{"-2147483648,-2147483648,-2147483648,-2147483648",
                                 {INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN}},
                      FieldsCase{"99999999999,-99999999999,1", {INT32_MAX, INT32_MIN, 1, 0}},
                      FieldsCase{"garbage", {0, 0, 0, 0}}));

struct FontCase {
    const char* text;
    // The size held before the call, which is the starting point when the text names none.
    std::int32_t sizeBefore;
    const char* face;
    std::int32_t size;
};

void PrintTo(const FontCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" from size " << c.sizeBefore;
}

class FontValueCases : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontValueCases, SplitsFaceAndSize) {
    const FontCase& c = GetParam();
    // The extra characters lie beyond the size passed to FontValue, and the first of them must
    // still be '#' afterwards.
    char face[kFaceNameSize + 4];
    std::memset(face, '#', sizeof face);
    std::int32_t size = c.sizeBefore;
    FontValue(c.text, face, kFaceNameSize, &size);
    EXPECT_STREQ(face, c.face) << c.text;
    EXPECT_EQ(size, c.size) << c.text;
    EXPECT_EQ(face[kFaceNameSize], '#') << "wrote past the face name";
}

// FontCase keeps bare pointers, so these strings need to outlive the table; c_str() of a temporary
// would dangle by the time the tests run.
const std::string k31(31, 'F');
const std::string k40 = std::string(40, 'G') + ",12";
const std::string k40Cut(31, 'G');

// Without text after the comma the earlier size stays, so "Arial" from 14 gives 14. A blank or
// letters there count as 0 and are raised to 1. The limits 1..240 apply to a kept size too: an
// empty text from 500 gives 240.
INSTANTIATE_TEST_SUITE_P(
    Table, FontValueCases,
    ::testing::Values(FontCase{"Courier,10", 10, "Courier", 10},
                      FontCase{"Arial", 10, "Arial", 10}, FontCase{"Arial", 14, "Arial", 14},
                      FontCase{",12", 10, "", 12}, FontCase{"Courier,0", 10, "Courier", 1},
                      FontCase{"Courier,300", 10, "Courier", 240},
                      FontCase{"Courier,", 10, "Courier", 10},
                      FontCase{"Courier, ", 10, "Courier", 1},
                      FontCase{"Courier,abc", 10, "Courier", 1},
                      FontCase{"Courier,-5", 10, "Courier", 1},
                      FontCase{"Courier,240", 10, "Courier", 240},
                      FontCase{"Courier,1", 10, "Courier", 1},
                      FontCase{"Courier New,9,extra", 10, "Courier New", 9},
                      FontCase{"Courier,99999999999", 10, "Courier", 240},
                      FontCase{"", 10, "", 10}, FontCase{"", 500, "", 240},
                      FontCase{k31.c_str(), 10, k31.c_str(), 10},
                      FontCase{k40.c_str(), 10, k40Cut.c_str(), 12}));

// The 32-bit extremes are included because a limit worked out by subtraction would overflow on
// them.
TEST(ClampInt, LimitsBothWays) {
    EXPECT_EQ(ClampInt(5, 1, 9), 5);
    EXPECT_EQ(ClampInt(0, 1, 9), 1);
    EXPECT_EQ(ClampInt(10, 1, 9), 9);
    EXPECT_EQ(ClampInt(INT32_MIN, 1, 9), 1);
    EXPECT_EQ(ClampInt(INT32_MAX, 1, 9), 9);
}

}  // namespace
