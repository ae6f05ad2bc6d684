// The heading's date and time from the "intl" settings: defaults, cut
// values, every picture rule, both clocks; and kaldo-dump's heading probe.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/fake_store.h"
#include "support/dump_run.h"
#include "viewer/print/heading_time.h"

namespace {

// Takes rows of setting lines and a moment through the path of the print heading: ReadIntlSettings
// reads the "intl" lines from a FakeStore, and its result drives FormatHeadingDate and
// FormatHeadingTime, whose texts are compared with the row's. A row gives just the keys it is
// about; the rest come out as defaults. The last test asks kaldo-dump for the same kind of texts
// as JSON, so it needs the built tool and is skipped without it.
struct HeadingCase {
    const char* name;
    std::vector<std::string> intl;  // "intl|Key=Value" lines
    LocalTime when;
    const char* date;
    const char* time;
};

// GoogleTest finds this by argument lookup and names the row in its messages; without it the
// struct would be shown as raw bytes.
void PrintTo(const HeadingCase& c, std::ostream* os) { *os << c.name; }

// The month counts from 0 and the year from 1900, so 1 is February and 124 is 2024.
const LocalTime k1996{9, 1, 96, 7, 5};     // 9 February 1996, 07:05
const LocalTime k2024{5, 2, 124, 21, 7};   // 5 March 2024, 21:07
const LocalTime k2005{5, 2, 105, 0, 0};    // 5 March 2005, midnight

class Heading : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(Heading, WritesTheDateAndTimeAsTheSettingsAsk) {
    const HeadingCase& c = GetParam();
    FakeStore store(c.intl);
    IntlSettings intl;
    ReadIntlSettings(&store, &intl);
    char date[kHeadingDateSize];
    char time[kHeadingTimeSize];
    EXPECT_STREQ(FormatHeadingDate(date, &intl, &c.when), c.date);
    EXPECT_STREQ(FormatHeadingTime(time, &intl, &c.when), c.time);
}

// A picture ending in the month has its last two parts swapped: "yyyy/dd/MM" prints 2024/03/05,
// and "d.yy-M" prints 5-3-24 with one separator for both gaps. Parts the picture lacks are still
// printed, so "MM" gives 03/5/24. A one-digit year in two columns is padded with a space, not a
// zero. Long texts are cut: "morning" to "morn", "::" to ":".
INSTANTIATE_TEST_SUITE_P(
    Table, Heading,
    ::testing::Values(
        HeadingCase{"all_keys_missing", {}, k1996, "02/09/96", "07:05 AM"},
        HeadingCase{"no_hour_zero", {"intl|iTLzero=0"}, k1996, "02/09/96", "7:05 AM"},
        HeadingCase{"clock_24", {"intl|iTime=1"}, k2024, "03/05/24", "21:07"},
        HeadingCase{"day_first", {"intl|sShortDate=dd.MM.yyyy"}, k2024, "05.03.2024", "09:07 PM"},
        HeadingCase{"year_first", {"intl|sShortDate=yyyy-MM-dd"}, k2024, "2024-03-05", "09:07 PM"},
        HeadingCase{"narrow", {"intl|sShortDate=d/M/yy"}, k2024, "5/3/24", "09:07 PM"},
        HeadingCase{"year_05_in_two_columns", {"intl|sShortDate=d/M/yy"}, k2005, "5/3/ 5",
                    "12:00 AM"},
        HeadingCase{"three_y_give_four_digits", {"intl|sShortDate=M-d-yyy"}, k2024, "3-5-2024",
                    "09:07 PM"},
        HeadingCase{"month_last", {"intl|sShortDate=yyyy/dd/MM"}, k2024, "2024/03/05",
                    "09:07 PM"},
        HeadingCase{"month_last_single", {"intl|sShortDate=d.yy-M"}, k2024, "5-3-24",
                    "09:07 PM"},
        HeadingCase{"only_months", {"intl|sShortDate=MM"}, k2024, "03/5/24", "09:07 PM"},
        HeadingCase{"empty_picture", {"intl|sShortDate="}, k2024, "3/5/24", "09:07 PM"},
        HeadingCase{"noon", {}, LocalTime{5, 2, 124, 12, 0}, "03/05/24", "12:00 PM"},
        HeadingCase{"texts_cut_to_their_room",
                    {"intl|s1159=morning", "intl|sTime=::", "intl|sShortDate=dd.MM.yyyy.dd"},
                    k1996, "09.02.1996", "07:05 morn"},
        HeadingCase{"empty_texts_stay_empty", {"intl|s2359=", "intl|sTime="}, k2024,
                    "03/05/24", "0907 "}),
    [](const ::testing::TestParamInfo<HeadingCase>& info) { return std::string(info.param.name); });

TEST(HeadingProbe, GivesTheDateAndTimeAsJson) {
    if (!HaveDumpTool()) GTEST_SKIP() << "KALDO_BUILD_DIR is not set";
    DumpRun r = RunDump({"--json", "--probe", "heading", "--time", "1996-02-09T07:05"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "{\"date\": \"02/09/96\", \"time\": \"07:05 AM\"}\n");
    r = RunDump({"--json", "--probe", "heading", "--time", "2024-03-05T21:07", "--intl", "iTime=1",
                 "--intl", "sShortDate=dd.MM.yyyy", "--intl", "sTime="});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "{\"date\": \"05.03.2024\", \"time\": \"2107\"}\n");
    // Month 13, a blank in place of the T and a plain word are each refused with status 2.
    for (const char* bad : {"2024-13-05T21:07", "2024-03-05 21:07", "yesterday"}) {
        r = RunDump({"--json", "--probe", "heading", "--time", bad});
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_EQ(r.out, "") << bad;
    }
}

}  // namespace
