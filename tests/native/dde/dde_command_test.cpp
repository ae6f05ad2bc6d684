// The command parser over a table of texts: results, tokens, and the NULs it
// writes into the text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "viewer/dde/dde_command.h"

namespace {

// Differs from the -1 that the negative_length row passes as a real length, so the two can't be
// confused.
constexpr int kWhole = -100;  // the length of the whole text

// A positive want is the offset just after the command's ']', counted from the start of the text
// and not from position. Zero means that only white space or nothing was left, and the error rows
// expect one of the kDde codes.
struct ParseCase {
    const char* name;
    std::string text;
    int position;
    int want;
    const char* verb;  // nullptr: absent
    const char* arg1;
    const char* arg2;
    int length = kWhole;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

// Keeps an absent token (null) apart from an empty one (""), since the parser gives both and they
// mean different things.
void ExpectToken(const char* got, const char* want, const char* which) {
    if (want == nullptr) {
        EXPECT_EQ(got, nullptr) << which << " is \"" << got << "\"";
    } else {
        // The fatal form leaves this helper before the string comparison; the caller still goes on
        // to check the other tokens.
        ASSERT_NE(got, nullptr) << which << " missing";
        EXPECT_STREQ(got, want) << which;
    }
}

class ParseCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseCases, GivesResultAndTokens) {
    const ParseCase& c = GetParam();
    // The parser writes into its text, so each case works on its own copy and the table stays
    // unchanged. The added NUL is not part of the length that is passed.
    std::vector<char> text(c.text.begin(), c.text.end());
    text.push_back('\0');
    const int length = c.length == kWhole ? static_cast<int>(c.text.size()) : c.length;
    // All three pointers start out non-null, so a token that the parser fails to clear shows up as
    // an error in the rows that expect nullptr.
    DdeCommand command{text.data(), text.data(), text.data()};  // must be cleared
    EXPECT_EQ(ParseDdeCommand(text.data(), length, c.position, &command), c.want);
    ExpectToken(command.verb, c.verb, "verb");
    ExpectToken(command.arg1, c.arg1, "arg1");
    ExpectToken(command.arg2, c.arg2, "arg2");
    // Tokens are pointers into the caller's text, not copies, so each one that is present must lie
    // within the vector.
    for (const char* p : {command.verb, command.arg1, command.arg2}) {
        if (p == nullptr) continue;
        EXPECT_GE(p, text.data());
        EXPECT_LT(p, text.data() + text.size());
    }
    // want is one past the bracket: "[Print]" gives 7, and the ']' was at index 6.
    if (c.want > 0) {
        EXPECT_EQ(text[static_cast<size_t>(c.want - 1)], '\0') << "the ']' becomes a NUL";
    }
}

// A token's NUL takes the place of one separator, and what is left decides between null and empty.
// In "[Open ]" nothing is left after that blank, so arg1 is null; in "[Open  ]" a second blank is
// left, so arg1 is "". A closing quote is replaced in the same way, so "x" directly after "Open"
// in quotes becomes arg1. The first ']' ends the command even inside quotes. In
// second_command_by_position the parse starts at 13 and the command has 17 characters, so the
// result is 30.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseCases,
    ::testing::Values(
        ParseCase{"negative_length", "[Open a]", 0, kDdeBadLength, nullptr, nullptr, nullptr, -1},
        ParseCase{"negative_position", "[Open a]", -1, kDdeBadPosition, nullptr, nullptr, nullptr},
        ParseCase{"position_past_the_end", "[Open a]", 9, kDdePastEnd, nullptr, nullptr, nullptr},
        ParseCase{"position_at_the_end", "[Open a]", 8, 0, nullptr, nullptr, nullptr},
        ParseCase{"empty", "", 0, 0, nullptr, nullptr, nullptr},
        ParseCase{"only_white_space", " \t\r\n\v\f ", 0, 0, nullptr, nullptr, nullptr},
        ParseCase{"text_before_the_bracket", "x[Open a]", 0, kDdeNoBracket, nullptr, nullptr,
                  nullptr},
        ParseCase{"closing_bracket_first", "]Open a[", 0, kDdeNoBracket, nullptr, nullptr, nullptr},
        ParseCase{"no_closing_bracket", "[Open a.txt", 0, kDdeUnclosed, nullptr, nullptr, nullptr},
        ParseCase{"bracket_past_the_length", "[Open a]", 0, kDdeUnclosed, nullptr, nullptr,
                  nullptr, 7},
        ParseCase{"verb_alone", "[Print]", 0, 7, "Print", nullptr, nullptr},
        ParseCase{"empty_verb", "[]", 0, 2, "", nullptr, nullptr},
        ParseCase{"blank_verb", "[ ]", 0, 3, "", nullptr, nullptr},
        ParseCase{"one_blank_after_the_verb_no_argument", "[Open ]", 0, 7, "Open", nullptr, nullptr},
        ParseCase{"two_blanks_after_the_verb_empty_argument", "[Open  ]", 0, 8, "Open", "",
                  nullptr},
        ParseCase{"one_argument", "[open c:\\a.txt]", 0, 15, "open", "c:\\a.txt", nullptr},
        ParseCase{"one_blank_after_the_argument", "[a b ]", 0, 6, "a", "b", nullptr},
        ParseCase{"two_blanks_after_the_argument", "[a b  ]", 0, 7, "a", "b", ""},
        ParseCase{"three_tokens_and_more", "[a b c d e]", 0, 11, "a", "b", "c"},
        ParseCase{"tabs_and_line_ends_separate", "[a\tb\r\nc]", 0, 8, "a", "b", "c"},
        ParseCase{"vertical_tab_and_form_feed_separate", "[a\vb\fc]", 0, 7, "a", "b", "c"},
        ParseCase{"leading_white_space", "\r\n\t [Exit]", 0, 10, "Exit", nullptr, nullptr},
        ParseCase{"quoted_argument_with_spaces", "[Open \"C:\\MY DIR\\A.TXT\"]", 0, 24, "Open",
                  "C:\\MY DIR\\A.TXT", nullptr},
        ParseCase{"unquoted_path_cut_at_the_space", "[Open C:\\MY DIR\\A.TXT]", 0, 22, "Open",
                  "C:\\MY", "DIR\\A.TXT"},
        ParseCase{"quote_without_closing_mark", "[Open \"a b]", 0, 11, "Open", "a b", nullptr},
        ParseCase{"bracket_inside_quotes_ends_the_command", "[Open \"a]b\"]", 0, 9, "Open", "a",
                  nullptr},
        ParseCase{"empty_quotes", "[a \"\"]", 0, 6, "a", "", nullptr},
        ParseCase{"quoted_verb_then_text", "[\"Open\"x]", 0, 9, "Open", "x", nullptr},
        ParseCase{"quoted_verb_alone", "[\"Open\"]", 0, 8, "Open", nullptr, nullptr},
        ParseCase{"quoted_then_quoted", "[a \"b c\" \"d e\"]", 0, 15, "a", "b c", "d e"},
        ParseCase{"second_command_by_position", "[Display Hex][Window Maximize]", 13, 30, "Window",
                  "Maximize", nullptr},
        ParseCase{"white_space_then_second_command", "[A]  [B x]", 3, 10, "B", "x", nullptr},
        ParseCase{"stray_text_after_a_command", "[Open a.txt] x", 12, kDdeNoBracket, nullptr,
                  nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers NextDdeToken by itself, without brackets or a length: the token's end is found from the
// text's own NUL.
struct TokenCase {
    const char* name;
    std::string text;
    std::string token;
    std::string rest;  // what follows the NUL that ended the token
};

void PrintTo(const TokenCase& c, std::ostream* os) { *os << c.name; }

class TokenCases : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TokenCases, EndsTheTokenInPlace) {
    const TokenCase& c = GetParam();
    std::vector<char> text(c.text.begin(), c.text.end());
    text.push_back('\0');
    // The returned pointer is past any leading blanks and past an opening quote, so it need not
    // equal the start of the text.
    char* token = NextDdeToken(text.data());
    EXPECT_EQ(std::string(token), c.token);
    char* end = token + std::strlen(token);
    // If the token stopped before the end of the text, its NUL replaced a character and the rest
    // starts right after it. If it ran to the end, that NUL is the final terminator and end + 1
    // would lie outside the vector, so the rest is taken as empty.
    EXPECT_EQ(end < text.data() + c.text.size() ? std::string(end + 1) : std::string(), c.rest);
}

// A plain token gives up its separator, so "abc def" leaves "def". A quoted token gives up only
// its closing mark, so the blank before c is still there in " c". A quote that is not the first
// character is ordinary text.
INSTANTIATE_TEST_SUITE_P(
    Table, TokenCases,
    ::testing::Values(TokenCase{"plain", "  abc def", "abc", "def"},
                      TokenCase{"ended_by_a_tab", "abc\tdef", "abc", "def"},
                      TokenCase{"quoted", "\"a b\" c", "a b", " c"},
                      TokenCase{"quoted_to_the_end", "\"a b", "a b", ""},
                      TokenCase{"quote_inside_a_plain_token", "a\"b c", "a\"b", "c"},
                      TokenCase{"at_the_end", "", "", ""},
                      TokenCase{"blanks_to_the_end", " \t ", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
