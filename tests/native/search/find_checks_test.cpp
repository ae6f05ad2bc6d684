/*
 * Drives the checks behind the Find Text and Find Hex dialogs on SearchSpec values, without
 * opening a window. Table rows feed field text and checkbox states to a check, then compare the
 * outcome, the message and the stored search. Each search starts with contents the row must
 * replace or keep, so stale bytes and stale flags show up. Text is stored and flagged in one
 * confirming call; hex goes through CheckHexField, which stores bytes, and then ConfirmFindHex,
 * which sets flags. The last tests follow one spec through both dialogs and pin down when a search
 * counts as defined.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "viewer/engine/engine.h"
#include "viewer/search/find_checks.h"
#include "viewer/search/hex_text.h"
#include "viewer/search/watched.h"

namespace {

// The state before any search: length and start are -1 and both buffers are zero, the values
// SearchSpecAtStart expects of g_searchSpec.
SearchSpec Fresh() { return SearchSpec{{0}, -1, 0, -1, {0}, 0}; }

// Bytes behind the text stay zero because the spec comes from Fresh. Nothing checks the size here,
// so the text must fit into the pattern array.
SearchSpec WithText(const std::string& text, std::uint16_t flags) {
    SearchSpec query = Fresh();
    std::memcpy(query.pattern, text.data(), text.size());
    query.length = static_cast<std::int32_t>(text.size());
    query.flags = flags;
    return query;
}

// Compares the whole pattern array, not just the first length bytes, so a refused check that
// scribbled behind the pattern is noticed too. The expression and its length are not compared.
bool SameSpec(const SearchSpec& a, const SearchSpec& b) {
    return std::memcmp(a.pattern, b.pattern, sizeof a.pattern) == 0 && a.length == b.length &&
           a.flags == b.flags && a.start == b.start;
}

// Built from the length, so zero bytes inside a pattern survive. A spec with length -1 must not
// come here: the cast would turn it into a huge size.
std::string PatternOf(const SearchSpec& query) {
    return std::string(reinterpret_cast<const char*>(query.pattern), static_cast<size_t>(query.length));
}

struct TextConfirm {
    const char* name;
    std::string text;
    bool matchCase, fromTop, markAll;
    bool ok;
    // Compared only when ok is true; refused rows carry 0 as a filler.
    std::uint16_t wantFlags;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name on a failure rather
// than a dump of the struct's bytes.
void PrintTo(const TextConfirm& c, std::ostream* os) { *os << c.name; }

class ConfirmFindTextCases : public ::testing::TestWithParam<TextConfirm> {};

TEST_P(ConfirmFindTextCases, StoresOrRefuses) {
    const TextConfirm& c = GetParam();
    // The old search is set up to leave traces: SF_MATCH_CASE must be gone in rows that don't ask
    // for it, and 16 old bytes lie under shorter new texts.
    SearchSpec query = WithText("previous pattern", SF_ACTIVE | SF_MATCH_CASE);
    const SearchSpec before = query;
    FindCheck check;
    // An ASSERT, because the branch below follows the wanted result and would make no sense if the
    // call had answered otherwise.
    ASSERT_EQ(ConfirmFindText(&query, c.text.data(), static_cast<std::int32_t>(c.text.size()),
                              c.matchCase, c.fromTop, c.markAll, &check),
              c.ok);
    if (!c.ok) {
        EXPECT_EQ(check.outcome, FC_MESSAGE_BOX);
        EXPECT_STREQ(check.message, "Search text length must be a number between 1 and 32!");
        EXPECT_TRUE(SameSpec(query, before)) << "a refused confirmation changes nothing";
        return;
    }
    EXPECT_EQ(check.outcome, FC_OK);
    EXPECT_EQ(PatternOf(query), c.text);
    EXPECT_EQ(query.flags, c.wantFlags);
    // Catches a missing terminator: "a" copied over "previous pattern" without clearing would read
    // "arevious pattern". The 32-byte row needs a zero right behind its last byte.
    EXPECT_STREQ(reinterpret_cast<const char*>(query.pattern), c.text.c_str())
        << "the Find Text field shows the pattern up to its first zero";
    EXPECT_EQ(query.start, before.start);
}

// The rows with 32 and 33 bytes sit on either side of the upper limit, "one" and "empty" on either
// side of the lower. After them each checkbox is set alone, then all together, so a swapped flag
// can't hide.
INSTANTIATE_TEST_SUITE_P(
    Table, ConfirmFindTextCases,
    ::testing::Values(
        TextConfirm{"empty", "", false, false, false, false, 0},
        TextConfirm{"thirty_three", std::string(33, 'x'), false, false, false, false, 0},
        TextConfirm{"thirty_two", std::string(32, 'x'), false, false, false, true, SF_ACTIVE},
        TextConfirm{"one", "a", false, false, false, true, SF_ACTIVE},
        TextConfirm{"case", "abc", true, false, false, true, SF_ACTIVE | SF_MATCH_CASE},
        TextConfirm{"from_top", "abc", false, true, false, true, SF_ACTIVE | SF_FROM_TOP},
        TextConfirm{"mark_all", "abc", false, false, true, true, SF_ACTIVE | SF_MARK_ALL},
        TextConfirm{"everything", "abc", true, true, true, true,
                    SF_ACTIVE | SF_MATCH_CASE | SF_FROM_TOP | SF_MARK_ALL}),
    [](const auto& info) { return std::string(info.param.name); });

std::string ExpressionOf(const SearchSpec& query) {
    return std::string(query.expression, static_cast<size_t>(query.expressionLength));
}

struct RegexConfirm {
    const char* name;
    std::string text;
    // Given apart from the text so that a row can claim more bytes than it holds: "did_not_fit"
    // passes 255 bytes with a count of 256 and must be refused on the count.
    std::int32_t count;  // -1: the text's size
    bool matchCase, fromTop, markAll;
    bool ok;
    std::uint16_t wantFlags;
};

void PrintTo(const RegexConfirm& c, std::ostream* os) { *os << c.name; }

class ConfirmFindRegexCases : public ::testing::TestWithParam<RegexConfirm> {};

TEST_P(ConfirmFindRegexCases, StoresTheExpressionAndLeavesThePattern) {
    const RegexConfirm& c = GetParam();
    // SF_WRAP is in no wanted value, so an accepted expression has to replace the flags and not
    // add to them.
    SearchSpec query = WithText("literal", SF_ACTIVE | SF_MATCH_CASE | SF_WRAP);
    // Fills the buffer up to its last byte, which stays zero from Fresh. Any old byte left behind
    // a shorter expression is then a visible 'z'.
    std::memset(query.expression, 'z', sizeof query.expression - 1);
    query.expressionLength = kExpressionMax;
    const SearchSpec before = query;
    const std::int32_t count = c.count < 0 ? static_cast<std::int32_t>(c.text.size()) : c.count;
    FindCheck check;
    ASSERT_EQ(ConfirmFindRegex(&query, c.text.data(), count, c.matchCase, c.fromTop, c.markAll,
                               &check),
              c.ok);
    // Stands before the branch because it holds for accepted and refused expressions alike.
    EXPECT_TRUE(std::memcmp(query.pattern, before.pattern, sizeof query.pattern) == 0 &&
                query.length == before.length)
        << "the literal pattern stays for Find Hex";
    if (!c.ok) {
        EXPECT_EQ(check.outcome, FC_MESSAGE_BOX);
        EXPECT_STREQ(check.message,
                     "Regular expression length must be a number between 1 and 255!");
        EXPECT_EQ(query.flags, before.flags);
        EXPECT_EQ(ExpressionOf(query), ExpressionOf(before));
        return;
    }
    EXPECT_EQ(check.outcome, FC_OK);
    EXPECT_EQ(ExpressionOf(query), c.text);
    // The rest of the buffer must be zero, not just the next byte: after "a" the check runs from
    // index 1 to the end of the array.
    for (int k = query.expressionLength; k < kExpressionBytes; ++k)
        ASSERT_EQ(query.expression[k], 0) << "byte " << k << " after the expression";
    EXPECT_EQ(query.flags, c.wantFlags);
}

// 255 bytes pass and 256 don't. The row with 33 shows that the 32-byte limit of a literal pattern
// doesn't apply to expressions.
INSTANTIATE_TEST_SUITE_P(
    Table, ConfirmFindRegexCases,
    ::testing::Values(
        RegexConfirm{"empty", "", -1, false, false, false, false, 0},
        RegexConfirm{"one", "a", -1, false, false, false, true, SF_ACTIVE | SF_REGEX},
        RegexConfirm{"longer_than_a_literal", std::string(33, 'x'), -1, false, false, false, true,
                     SF_ACTIVE | SF_REGEX},
        RegexConfirm{"the_most", std::string(255, 'x'), -1, true, false, false, true,
                     SF_ACTIVE | SF_REGEX | SF_MATCH_CASE},
        RegexConfirm{"one_too_many", std::string(256, 'x'), -1, false, false, false, false, 0},
        RegexConfirm{"did_not_fit", std::string(255, 'x'), 256, false, false, false, false, 0},
        RegexConfirm{"everything", "^a+$", -1, true, true, true, true,
                     SF_ACTIVE | SF_REGEX | SF_MATCH_CASE | SF_FROM_TOP | SF_MARK_ALL}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RegexErrorText, MessageAndPosition) {
    char out[kFindMessageSize];
    RegexErrorText(out, sizeof out, "missing closing parenthesis", 5);
    EXPECT_STREQ(out, "missing closing parenthesis at 5");
    RegexErrorText(out, sizeof out, "no place", -1);
    EXPECT_STREQ(out, "no place");
    // Twelve bytes hold eleven characters and the terminator, so the text is cut after "missing
    // clo" and the position is lost with the rest.
    char small[12];
    RegexErrorText(small, sizeof small, "missing closing parenthesis", 5);
    EXPECT_STREQ(small, "missing clo");
}

TEST(ExpressionFieldPosition, BytesInAOneByteCodeUnitsInUtf8) {
    // a, alpha (2 bytes), CJK (3), an emoji (4: two units), an invalid byte, z
    const std::string e = "a\xCE\xB1\xE4\xB8\xAD\xF0\x9F\x98\x80\xFFz";
    struct Case {
        std::int64_t offset;
        bool utf8;
        std::int64_t want;
    };
    // The characters begin at bytes 0, 1, 3, 6, 10 and 11, which are units 0, 1, 2, 3, 5 and 6;
    // the emoji takes units 3 and 4, and the invalid byte counts as one. An offset past the end,
    // such as 99, gives the end, 7, while -1 stays -1. Without UTF-8 the offset comes back as it
    // is.
    for (const Case& c : {Case{0, true, 0}, Case{1, true, 1}, Case{3, true, 2}, Case{6, true, 3},
                          Case{10, true, 5}, Case{11, true, 6}, Case{12, true, 7},
                          Case{99, true, 7}, Case{6, false, 6}, Case{-1, true, -1}})
        EXPECT_EQ(ExpressionFieldPosition(e.data(), static_cast<std::int32_t>(e.size()), c.offset,
                                          c.utf8),
                  c.want)
            << c.offset << (c.utf8 ? " utf8" : " bytes");
}

struct HexCheck {
    const char* name;
    std::string text;
    // The rows use 0 for a check while typing, when an empty field is fine, and 1 for a
    // confirmation.
    std::int32_t minimum;
    std::int32_t wantOutcome;
    std::string wantMessage;
    // An index into the field's text, blanks included: in "41 42 z3" the 'z' is at 6. It is
    // compared only when the check fails.
    std::int32_t wantBadIndex;
    std::string wantPattern;  // when passed
    std::string wantEcho;     // when passed, ANSI table
};

void PrintTo(const HexCheck& c, std::ostream* os) { *os << c.name; }

class CheckHexFieldCases : public ::testing::TestWithParam<HexCheck> {};

TEST_P(CheckHexFieldCases, ChecksConvertsAndEchoes) {
    const HexCheck& c = GetParam();
    SearchSpec query = WithText("abcdef", SF_ACTIVE);
    const SearchSpec before = query;
    FindCheck check;
    // Filled beforehand so that the check has to write it: the rows with no bytes want an empty
    // string, which needs a terminator at the front.
    char echo[kPatternMax + 1] = "untouched";
    bool ok = CheckHexField(&query, c.text.data(), static_cast<std::int32_t>(c.text.size()),
                            c.minimum, GetTranslationTable(0), echo, &check);
    EXPECT_EQ(ok, c.wantOutcome == FC_OK);
    EXPECT_EQ(check.outcome, c.wantOutcome);
    EXPECT_EQ(std::string(check.message), c.wantMessage);
    if (!ok) {
        EXPECT_EQ(check.badIndex, c.wantBadIndex);
        EXPECT_TRUE(SameSpec(query, before)) << "a failed check leaves the search alone";
        return;
    }
    EXPECT_EQ(PatternOf(query), c.wantPattern);
    EXPECT_EQ(std::string(echo), c.wantEcho);
    EXPECT_EQ(query.flags, before.flags) << "flags change only on confirmation";
    for (int k = query.length; k < kPatternBytes; ++k)
        EXPECT_EQ(query.pattern[k], 0) << "byte " << k << " after the new pattern";
}

// A last digit without a partner is taken as the high half: "4" gives 0x40, '@', and "414" gives
// 41 40. Three blanks meet the minimum of 1 and still give no bytes, so a passed check can leave
// an empty pattern.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckHexFieldCases,
    ::testing::Values(
        HexCheck{"three_bytes", "41 42 63", 1, FC_OK, "", -1, "ABc", "ABc"},
        HexCheck{"lone_digit", "4", 0, FC_OK, "", -1, "@", "@"},
        HexCheck{"odd_digits", "414", 0, FC_OK, "", -1, "A@", "A@"},
        HexCheck{"controls", "00 0D", 1, FC_OK, "", -1, std::string("\0\r", 2), "\xB7\xB7"},
        HexCheck{"typing_61", "61", 0, FC_OK, "", -1, "a", "a"},
        HexCheck{"empty_while_typing", "", 0, FC_OK, "", -1, "", ""},
        HexCheck{"only_blanks_confirmed", "   ", 1, FC_OK, "", -1, "", ""},
        HexCheck{"sixty_four", std::string(64, '4'), 1, FC_OK, "", -1, std::string(32, 'D'),
                 std::string(32, 'D')},
        HexCheck{"bad_digit", "4G", 0, FC_ERROR_LINE, "Invalid hex digit \"G\"!", 1, "", ""},
        HexCheck{"bad_digit_late", "41 42 z3", 1, FC_ERROR_LINE, "Invalid hex digit \"z\"!", 6,
                 "", ""},
        HexCheck{"empty_confirmed", "", 1, FC_MESSAGE_BOX,
                 "Number of hex digits must be between 1 and 64!", -1, "", ""},
        HexCheck{"sixty_five", std::string(65, '4'), 0, FC_MESSAGE_BOX,
                 "Number of hex digits must be between 1 and 64!", -1, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConfirmFindHex, HexPatternsAlwaysCompareExactly) {
    struct Case {
        bool fromTop, markAll;
        std::uint16_t want;
    };
    for (const Case& c : {Case{false, false, SF_ACTIVE | SF_MATCH_CASE},
                          Case{true, false, SF_ACTIVE | SF_MATCH_CASE | SF_FROM_TOP},
                          Case{false, true, SF_ACTIVE | SF_MATCH_CASE | SF_MARK_ALL}}) {
        // Starts with both optional flags set and SF_MATCH_CASE missing: unticked boxes must clear
        // their flags, and exact comparison must be switched on without being asked for.
        SearchSpec query = WithText("ab", SF_ACTIVE | SF_MARK_ALL | SF_FROM_TOP);
        ConfirmFindHex(&query, c.fromTop, c.markAll);
        EXPECT_EQ(query.flags, c.want);
        EXPECT_EQ(PatternOf(query), "ab");
    }
}

// Both dialogs work on the one SearchSpec: each opens on what the other left.
TEST(SharedPattern, EachDialogShowsWhatTheOtherStored) {
    SearchSpec query = Fresh();
    FindCheck check;
    char echo[kPatternMax + 1];
    ASSERT_TRUE(ConfirmFindText(&query, "Hello", 5, false, false, false, &check));
    // Two digits for each byte of the longest pattern, and the terminator.
    char hex[2 * kPatternMax + 1];
    BytesToHex(hex, query.pattern, query.length);
    EXPECT_STREQ(hex, "48656C6C6F") << "Find Hex opens on the text's bytes";

    ASSERT_TRUE(CheckHexField(&query, "48 69", 5, 1, GetTranslationTable(0), echo, &check));
    ConfirmFindHex(&query, false, false);
    // The old "Hello" has five bytes and the new pattern two; without clearing, the field would
    // read "Hillo".
    EXPECT_STREQ(reinterpret_cast<const char*>(query.pattern), "Hi")
        << "Find Text opens on the hex bytes, nothing of the longer text behind them";

    ASSERT_TRUE(CheckHexField(&query, "00 0D", 5, 1, GetTranslationTable(0), echo, &check));
    EXPECT_STREQ(reinterpret_cast<const char*>(query.pattern), "")
        << "a pattern starting with a zero byte shows as an empty field";
    // The length, not the first zero, says how long the pattern is: both bytes are still searched
    // for although the text field looks empty.
    EXPECT_EQ(query.length, 2);
}

TEST(SearchDefined, FindNextNeedsFlagsAndBytes) {
    struct Case {
        std::int32_t length;
        std::uint16_t flags;
        bool want;
    };
    // Flags without bytes and bytes without flags are both refused. The row with length 0 is what
    // a hex field of blanks leaves behind.
    for (const Case& c : {Case{-1, 0, false}, Case{3, 0, false}, Case{0, SF_ACTIVE, false},
                          Case{3, SF_ACTIVE, true}, Case{1, SF_ACTIVE | SF_MATCH_CASE, true}}) {
        SearchSpec query = Fresh();
        query.length = c.length;
        query.flags = c.flags;
        EXPECT_EQ(SearchDefined(&query), c.want) << c.length << " " << c.flags;
    }
}

// Reads the program's global search, so it holds only while no test run earlier in the same
// process has changed it; the tests above work on local specs.
TEST(SearchSpecAtStart, NoSearchIsDefined) {
    EXPECT_EQ(g_searchSpec.length, -1);
    EXPECT_EQ(g_searchSpec.flags, 0);
    EXPECT_EQ(g_searchSpec.start, -1);
    EXPECT_FALSE(SearchDefined(&g_searchSpec));
}

}  // namespace
