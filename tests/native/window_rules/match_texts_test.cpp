// The texts of the list of matching lines: an item's prefix (a line number,
// or an offset when the number is not known, past 4 GiB too), the caption
// with the count, and the status line in each phase of a build.
#include <gtest/gtest.h>

#include <string>

#include "viewer/window/rules/match_texts.h"

namespace {

// Each test walks a table of rows, gives the function a fresh buffer of kMatchTextSize and
// compares the whole text, so spacing, plurals and commas count too. Here a positive line number
// wins even when an offset is given (12345 with 999), while 0 and -1 both fall back to the offset
// after an @. The values 5000000000 and 4294967296 do not fit in 32 bits, so a narrowed type on
// the way would show.
TEST(MatchTexts, ItemPrefixIsTheLineNumberOrElseTheOffset) {
    struct Case {
        std::int64_t line;
        FileOffset offset;
        const char* want;
    };
    const Case cases[] = {
        {1, 0, "1: "},
        {12345, 999, "12345: "},
        {5000000000LL, 1LL << 40, "5000000000: "},
        {0, 0, "@0: "},
        {0, 4294967296LL, "@4294967296: "},
        {-1, 77, "@77: "},
    };
    for (const Case& c : cases) {
        char out[kMatchTextSize];
        MatchItemPrefix(out, sizeof out, c.line, c.offset);
        EXPECT_STREQ(out, c.want);
    }
    // Four bytes hold three characters and the terminator, so 123456 comes out as "123".
    char small[4];
    MatchItemPrefix(small, sizeof small, 123456, 0);
    EXPECT_STREQ(small, "123") << "cut to the buffer";
}

TEST(MatchTexts, CaptionNamesTheSearchAndTheCount) {
    struct Case {
        const char* search;
        std::int64_t count;
        const char* want;
    };
    // One takes the singular, zero reads "no line", and larger counts get commas. The search text
    // comes through byte for byte, the two UTF-8 letters of the last row included.
    const Case cases[] = {
        {"ERROR [0-9]+", 12345, "Matching Lines - ERROR [0-9]+ - 12,345 lines"},
        {"x", 1, "Matching Lines - x - 1 line"},
        {"x", 0, "Matching Lines - x - no line"},
        {"\xCE\xB1\xCE\xB2", 10000000, "Matching Lines - \xCE\xB1\xCE\xB2 - 10,000,000 lines"},
    };
    for (const Case& c : cases) {
        char out[kMatchTextSize];
        MatchCaption(out, sizeof out, c.search, c.count);
        EXPECT_STREQ(out, c.want);
    }
}

TEST(MatchTexts, StatusSaysWhereTheBuildStands) {
    struct Case {
        MatchSummary s;
        const char* want;
    };
    const FileOffset gib = 1LL << 30;
    // The rows fill MatchSummary by position, so a change in its member order must be followed
    // here. Percentages round down: 3 of 8 GiB is 37.5% and shows as 37%. A total of 0 must give
    // 0% rather than a division by zero. In the kRefused rows, 6 adds the place in the expression
    // and -1 leaves it out; in the kFailed rows, the final true selects the memory message.
    const Case cases[] = {
        {{MatchPhase::kBuilding, 2, 45, 100, 0, nullptr, -1, false},
         "Searching 45%: 2 lines so far  (Esc stops)"},
        {{MatchPhase::kBuilding, 0, 0, 0, 0, nullptr, -1, false},
         "Searching 0%: no line so far  (Esc stops)"},
        {{MatchPhase::kDone, 12345, 8 * gib, 8 * gib, 0, nullptr, -1, false},
         "12,345 lines  (Enter or a double click shows one)"},
        {{MatchPhase::kDone, 0, 10, 10, 0, nullptr, -1, false}, "No line matches"},
        {{MatchPhase::kFollowing, 1, 10, 10, 0, nullptr, -1, false},
         "1 line; lines the file gets are added"},
        {{MatchPhase::kStopped, 3, 3 * gib, 8 * gib, 0, nullptr, -1, false},
         "Stopped at 37%: 3 lines found"},
        {{MatchPhase::kLimit, 7, 0, 0, 5 * gib + 3, "match limit exceeded", -1, false},
         "Stopped at the line at offset 5,368,709,123: match limit exceeded"},
        {{MatchPhase::kFailed, 4, 0, 0, 0, nullptr, -1, false},
         "The file could not be read to the end (4 lines found)"},
        {{MatchPhase::kFailed, 0, 0, 0, 0, nullptr, -1, true},
         "Not enough memory for the search (no line found)"},
        {{MatchPhase::kRefused, 0, 0, 0, 0, "missing closing parenthesis", 6, false},
         "Not a valid expression: missing closing parenthesis (at offset 6)"},
        {{MatchPhase::kRefused, 0, 0, 0, 0, "no memory", -1, false},
         "Not a valid expression: no memory"},
    };
    for (const Case& c : cases) {
        char out[kMatchTextSize];
        MatchStatusText(out, sizeof out, &c.s);
        EXPECT_STREQ(out, c.want);
    }
}

}  // namespace
