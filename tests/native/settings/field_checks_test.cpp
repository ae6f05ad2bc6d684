// The field checks of the option dialogs: which texts pass, and the exact
// message that refuses the others.
#include <gtest/gtest.h>

#include <string>

#include "fakes/fake_store.h"
#include "viewer/settings/field_checks.h"

namespace {

// Both limits are inclusive, and they appear as numbers in the expected message.
struct IntCase {
    std::string text;
    std::int32_t minimum, maximum;
    const char* name;
    std::string message;  // "" when valid
};

void PrintTo(const IntCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class IntFieldCases : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntFieldCases, PassesOrGivesTheNumberMessage) {
    const IntCase& c = GetParam();
    FieldCheck check;
    EXPECT_EQ(CheckIntText(c.text.c_str(), c.minimum, c.maximum, c.name, &check),
              c.message.empty());
    // The function's return value and the `valid` field must agree, and a valid text must leave
    // the message empty.
    EXPECT_EQ(check.valid, c.message.empty());
    EXPECT_EQ(std::string(check.message), c.message);
    if (check.valid) {
        // std::stoi skips leading blanks, takes a plus sign and stops at a trailing blank, so it
        // can serve as the second opinion for " 127 " and "+80".
        EXPECT_EQ(check.value, std::stoi(c.text));
    }
}

const std::string kLine = "Line length must be a number between 4 and 32767!";
const std::string kTab = "Tab length must be a number between 1 and 255!";

// The two texts of blanks with "0100" mark the longest text accepted: 35 + 4 = 39 characters pass
// as 100, while 36 + 4 = 40 are refused although the number itself is in range. Leading zeros do
// not matter. Without a name the message speaks of "Value".
INSTANTIATE_TEST_SUITE_P(
    Table, IntFieldCases,
    ::testing::Values(
        IntCase{"4", 4, 32767, "Line length", ""}, IntCase{"32767", 4, 32767, "Line length", ""},
        IntCase{" 127 ", 4, 32767, "Line length", ""}, IntCase{"+80", 4, 32767, "Line length", ""},
        IntCase{"3", 4, 32767, "Line length", kLine}, IntCase{"32768", 4, 32767, "Line length", kLine},
        IntCase{"abc", 4, 32767, "Line length", kLine}, IntCase{"12a", 4, 32767, "Line length", kLine},
        IntCase{"", 4, 32767, "Line length", kLine}, IntCase{"-", 4, 32767, "Line length", kLine},
        IntCase{"1 2", 4, 32767, "Line length", kLine}, IntCase{"-5", 4, 32767, "Line length", kLine},
        // 2^32 + 100 must not wrap into range.
        IntCase{"4294967396", 4, 32767, "Line length", kLine},
        IntCase{"99999999999999999999999999999999999999", 4, 32767, "Line length", kLine},
        // Longer than a field's text: refused, not cut to something in range.
        IntCase{std::string(36, ' ') + "0100", 4, 32767, "Line length", kLine},
        IntCase{std::string(35, ' ') + "0100", 4, 32767, "Line length", ""},
        IntCase{"0", 1, 255, "Tab length", kTab}, IntCase{"1", 1, 255, "Tab length", ""},
        IntCase{"255", 1, 255, "Tab length", ""}, IntCase{"256", 1, 255, "Tab length", kTab},
        IntCase{"-3", -5, -1, nullptr, ""},
        IntCase{"0", -5, -1, nullptr, "Value must be a number between -5 and -1!"}));

// -1 stands for no selection; 0 is the first entry and must pass. The name goes into the message,
// and a null name becomes "value".
TEST(ComboCheck, NeedsASelection) {
    const struct {
        std::int32_t selection;
        const char* name;
        std::string message;
    } cases[] = {
        {0, "format", ""},
        {2, "code", ""},
        {-1, "format", "You must choose a format !"},
        {-1, "code", "You must choose a code !"},
        {-1, nullptr, "You must choose a value !"},
    };
    for (const auto& c : cases) {
        FieldCheck check;
        EXPECT_EQ(CheckComboSelection(c.selection, c.name, &check), c.message.empty());
        EXPECT_EQ(std::string(check.message), c.message) << c.selection;
        if (check.valid) {
            // The value handed back is the index of the selection itself.
            EXPECT_EQ(check.value, c.selection);
        }
    }
}

// `minimum` and `maximum` are scaled like the parsed value: 300 with 2 decimals means 3, and 75
// with 1 decimal means 7.5. The message shows them unscaled and with the user's separator.
struct DecimalCase {
    std::string text;
    char separator;
    int decimals;
    std::int32_t minimum, maximum;
    const char* name;
    std::string message;
};

void PrintTo(const DecimalCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class DecimalFieldCases : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalFieldCases, PassesOrNamesTheFault) {
    const DecimalCase& c = GetParam();
    FieldCheck check;
    EXPECT_EQ(CheckDecimalText(c.text.c_str(), c.separator, c.decimals, c.minimum, c.maximum,
                               c.name, &check),
              c.message.empty());
    EXPECT_EQ(std::string(check.message), c.message);
    std::int32_t parsed = 0;
    // The result code is not needed, because `parsed` is compared only when the check has passed.
    ParseDecimal(c.text.c_str(), c.separator, c.decimals, &parsed);
    if (check.valid) {
        EXPECT_EQ(check.value, parsed);
    }
}

const std::string kTopInches = "Page top margin must be a number between 0 and 3!";

// There are two kinds of refusal. A character that stops the parser is named, so "1 5" names the
// 5; a number out of range, or a text with no number in it, gets the message with the limits.
// Length counts as in the whole-number fields: 38 blanks and a digit make 39 characters and pass,
// one blank more is refused with the limits. 39 ones are short enough to be read, but far above
// the maximum.
INSTANTIATE_TEST_SUITE_P(
    Table, DecimalFieldCases,
    ::testing::Values(
        DecimalCase{"1.5", '.', 2, 0, 300, "Page top margin", ""},
        DecimalCase{"0", '.', 2, 0, 300, "Page top margin", ""},
        DecimalCase{"3", '.', 2, 0, 300, "Page top margin", ""},
        DecimalCase{"3.001", '.', 2, 0, 300, "Page top margin", ""},  // cut to 3.00
        DecimalCase{"3.01", '.', 2, 0, 300, "Page top margin", kTopInches},
        DecimalCase{"1,5", '.', 2, 0, 300, "Page top margin",
                    "Invalid character \",\" in Page top margin."},
        DecimalCase{"1 5", '.', 2, 0, 300, "Page left margin",
                    "Invalid character \"5\" in Page left margin."},
        DecimalCase{"", '.', 2, 0, 300, "Page top margin", kTopInches},
        DecimalCase{"", ',', 1, 0, 75, "Page top margin",
                    "Page top margin must be a number between 0 and 7,5!"},
        DecimalCase{"7,5", ',', 1, 0, 75, "Page top margin", ""},
        DecimalCase{"-1", '.', 2, 0, 300, "Page top margin", kTopInches},
        // Nothing but blanks and a sign: there is no character to name.
        DecimalCase{"   ", '.', 2, 0, 300, "Page top margin", kTopInches},
        DecimalCase{" - ", '.', 2, 0, 300, "Page top margin", kTopInches},
        DecimalCase{"4294967.3", '.', 2, 0, 300, "Page top margin", kTopInches},
        DecimalCase{std::string(39, '1'), '.', 2, 0, 300, "Page top margin", kTopInches},
        DecimalCase{std::string(38, ' ') + "1", '.', 2, 0, 300, "Page top margin", ""},
        DecimalCase{std::string(39, ' ') + "1", '.', 2, 0, 300, "Page top margin", kTopInches},
        DecimalCase{"x", '.', 2, -150, 150, nullptr, "Invalid character \"x\" in Value."},
        DecimalCase{"2", '.', 2, -150, 150, nullptr,
                    "Value must be a number between -1.5 and 1.5!"}));

// Each line has the form section|key=value. Only the first character of sDecimal counts, so ";x"
// gives a semicolon. A missing or empty text, a digit or a minus sign falls back to the point, and
// a missing iMeasure gives 1.
TEST(MeasureSettings, ReadsTheRegionalKeys) {
    const struct {
        std::vector<std::string> lines;
        std::int32_t measure;
        char decimal;
    } cases[] = {
        {{}, 1, '.'},
        {{"intl|iMeasure=0", "intl|sDecimal=,"}, 0, ','},
        {{"intl|iMeasure=1", "intl|sDecimal=.."}, 1, '.'},
        {{"intl|iMeasure=2"}, 2, '.'},
        {{"intl|sDecimal="}, 1, '.'},    // present but empty
        {{"intl|sDecimal=5"}, 1, '.'},   // a digit would read as part of the number
        {{"intl|sDecimal=-"}, 1, '.'},
        {{"intl|sDecimal=;x"}, 1, ';'},
    };
    for (const auto& c : cases) {
        FakeStore intl(c.lines);
        // Neither starting value is expected in a case, so a field the function failed to write
        // would show.
        MeasureSettings m = {-7, 'q'};
        ReadMeasureSettings(&intl, &m);
        EXPECT_EQ(m.measure, c.measure);
        EXPECT_EQ(m.decimal, c.decimal);
    }
    // The readings above went into the local `m`, so the process-wide record must still hold its
    // initial values. That also requires that no test run earlier in the same process has written
    // to it.
    EXPECT_EQ(g_measureSettings.measure, 1) << "until the first reading";
    EXPECT_EQ(g_measureSettings.decimal, '.');
}

}  // namespace
