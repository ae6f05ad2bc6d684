/*
 * Checks how a command line becomes option letters, a file path and display options.
 * ParseCommandLine splits the text into a path buffer and an OptionLetters record, and
 * ApplyOptionLetters then writes those letters into a DisplayOptions; CommandLineArguments is
 * tested apart, as the step that skips the program name. The parsing tests use local buffers,
 * while the two fixtures change the global g_displayOptions and put the defaults back afterwards,
 * so that one test's options do not reach the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "viewer/settings/options.h"
#include "viewer/window/rules/command_line.h"

namespace {

struct ParseCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores.
    const char* name;
    std::string line;
    // "*.*" is expected when the line names no path.
    std::string path;
    std::string letters;  // letters present, as typed, in A..Z order
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of ParseCase.
// Printing just the name keeps control and high bytes of the line out of the test log.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseCommandLineCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseCommandLineCases, SplitsOptionsAndPath) {
    const ParseCase& c = GetParam();
    // The parser is given no size, so the buffer must hold kPathSize bytes.
    char path[kPathSize];
    OptionLetters letters;
    EXPECT_EQ(ParseCommandLine(c.line.c_str(), path, &letters), 0);
    EXPECT_EQ(std::string(path), c.path);
    std::string got;
    // A slot holds the character as typed, or zero when the letter is absent. Walking the slots
    // gives alphabetical order with the case kept: "-W -w" leaves one slot, holding 'w'.
    for (int i = 0; i < 26; ++i)
        if (letters.letter[i]) got += letters.letter[i];
    EXPECT_EQ(got, c.letters);
}

// Bytes below the space separate tokens too, and a high byte such as \xE9 must not be taken for
// one of them although it is negative in a signed char. Before a quote, backslashes count in
// pairs: in "C:\dir\" /h the single backslash makes the second quote literal, so the quoted run
// goes on to the end of the line and /h becomes path text.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseCommandLineCases,
    ::testing::Values(
        ParseCase{"empty", "", "*.*", ""},
        ParseCase{"path_only", "C:\\DOCS\\README.TXT", "C:\\DOCS\\README.TXT", ""},
        ParseCase{"group_of_letters", "/dm file.txt", "file.txt", "dm"},
        ParseCase{"last_case_counts", "-W -w", "*.*", "w"},
        ParseCase{"digit_ignored", "/3", "*.*", ""},
        ParseCase{"lone_slash", "/ a.txt", "a.txt", ""},
        ParseCase{"digit_then_letter", "/1x", "*.*", "x"},
        ParseCase{"two_paths_first_wins", "one.txt two.txt", "one.txt", ""},
        ParseCase{"tabs_separate", "\t/H\x01one.txt\x1Ftwo", "one.txt", "H"},
        ParseCase{"space_cuts_a_path", "C:\\My Docs\\a.txt", "C:\\My", ""},
        ParseCase{"high_characters", "caf\xE9.txt /x", "caf\xE9.txt", "x"},
        ParseCase{"wildcard", "/D *.TXT", "*.TXT", "D"},
        ParseCase{"options_after_path", "a.txt /N /X", "a.txt", "NX"},
        // Double quotes as the system's convention takes them.
        ParseCase{"quoted_spaces", "\"C:\\my log file.txt\"", "C:\\my log file.txt", ""},
        ParseCase{"quoted_among_options", "/H \"C:\\My Docs\\a.txt\" /W", "C:\\My Docs\\a.txt",
                  "HW"},
        ParseCase{"quotes_inside_a_token", "C:\\My\" \"Docs\\a.txt", "C:\\My Docs\\a.txt", ""},
        ParseCase{"a_backslash_before_a_quote_keeps_it", "C:\\\"My Docs\"\\a.txt", "C:\"My", ""},
        ParseCase{"unclosed_runs_to_the_end", "/x \"C:\\a b /y", "C:\\a b /y", "x"},
        ParseCase{"quoted_utf8", "\"C:\\\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82 1.txt\"",
                  "C:\\\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82 1.txt", ""},
        ParseCase{"quoted_slash_is_a_path", "\"/tmp/a b\"", "/tmp/a b", ""},
        ParseCase{"two_backslashes_before_a_quote", "\"C:\\dir\\\\\" /h", "C:\\dir\\", "h"},
        ParseCase{"one_backslash_keeps_the_quote", "\"C:\\dir\\\" /h", "C:\\dir\" /h", ""},
        ParseCase{"three_backslashes_and_a_quote", "a\\\\\\\"b", "a\\\"b", ""},
        ParseCase{"doubled_quote_inside_quotes", "\"a\"\"b c\"", "a\"b c", ""},
        ParseCase{"backslashes_alone_stay", "C:\\dir\\\\x\\", "C:\\dir\\\\x\\", ""},
        ParseCase{"empty_quotes_then_a_path", "\"\" b.txt", "b.txt", ""},
        ParseCase{"a_later_quoted_path_is_skipped_whole", "a.txt \"b c /x\" /n", "a.txt", "n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseCommandLine, PathLongerThanTheBufferIsCut) {
    std::string longPath(kPathSize + 100, 'p');
    char path[kPathSize];
    OptionLetters letters;
    ParseCommandLine(("/h " + longPath + " /w").c_str(), path, &letters);
    // One byte of the buffer is kept for the terminator, hence kPathSize - 1 characters.
    EXPECT_EQ(std::string(path), std::string(kPathSize - 1, 'p'));
    EXPECT_EQ(letters.Get('H'), 'h');
    EXPECT_EQ(letters.Get('W'), 'w') << "the rest of the line is still read";
}

TEST(ParseCommandLine, APathCutToTheBufferNeverEndsInsideACharacter) {
    // 776 bytes of 'p', then a two-byte character that would straddle the
    // last byte of the buffer: it is left out whole.
    const std::string head(kPathSize - 2, 'p');
    char path[kPathSize];
    OptionLetters letters;
    // The quotes make the head, the character and " tail" one token. With kPathSize - 2 bytes used
    // and one kept for the terminator, a single byte is free, too few for the two-byte character.
    ParseCommandLine(("\"" + head + "\xD0\x9E tail\" /w").c_str(), path, &letters);
    EXPECT_EQ(std::string(path), head);
    EXPECT_EQ(letters.Get('W'), 'w');
    // One byte less of 'p' makes kPathSize - 3 + 2 = kPathSize - 1 bytes, which with the
    // terminator fills the buffer exactly.
    ParseCommandLine(("\"" + head.substr(1) + "\xD0\x9E tail\"").c_str(), path, &letters);
    EXPECT_EQ(std::string(path), head.substr(1) + "\xD0\x9E") << "a character that fits stays";
}

// In the program name a quote just switches quoting on or off, and a backslash before it has no
// effect, unlike in the arguments. Blanks count as part of the name while quoting is on, so an
// unclosed quote swallows the whole line. Spaces and tabs after the name are skipped.
TEST(CommandLineArguments, SkipsTheProgramNameAsTheSystemDoes) {
    const struct {
        const char* line;
        const char* arguments;
    } cases[] = {
        {"KALDO.EXE /H a.txt", "/H a.txt"},
        {"\"C:\\Program Files\\KALDO.EXE\" \"a b.txt\"", "\"a b.txt\""},
        {"C:\\x\"y z\"\\K.EXE \t /D", "/D"},
        {"KALDO.EXE", ""},
        {"\"unclosed name /D", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_STREQ(CommandLineArguments(c.line), c.arguments) << c.line;
    // The result must be an empty string and not a null pointer, which EXPECT_STREQ would tell
    // apart.
    EXPECT_STREQ(CommandLineArguments(nullptr), "");
}

TEST(ParseCommandLine, NullTextIsAnEmptyLine) {
    char path[kPathSize];
    OptionLetters letters;
    ParseCommandLine(nullptr, path, &letters);
    EXPECT_EQ(std::string(path), "*.*");
}

class ApplyLetters : public ::testing::Test {
protected:
    void SetUp() override { g_displayOptions = DefaultDisplayOptions(); }
    void TearDown() override { g_displayOptions = DefaultDisplayOptions(); }
    // Runs both steps on the live options; the path is parsed and dropped. Nothing is reset here,
    // so a second call in one test builds on the first.
    void Apply(const char* line) {
        char path[kPathSize];
        OptionLetters letters;
        ParseCommandLine(line, path, &letters);
        ApplyOptionLetters(letters, &g_displayOptions);
    }
};

TEST_F(ApplyLetters, FlagLettersSetAndClearTheLiveWordOnly) {
    // Starts from one known bit, so that the small /e has something to clear while the capitals
    // set theirs.
    g_displayOptions.flags = DF_EXPAND_TABS;
    Apply("/W /B /e /L /O");
    EXPECT_EQ(g_displayOptions.flags, DF_WRAP | DF_BACKGROUND | DF_FIXED_LENGTH | DF_SPARE);
    // Format 0's stored word must stay as it was, since these letters change the live word.
    EXPECT_EQ(g_displayOptions.formatFlags[0], DefaultDisplayOptions().formatFlags[0]);
    // Clears the four bits left by the first call, which brings the word to zero.
    Apply("/w /b /l /o");
    EXPECT_EQ(g_displayOptions.flags, 0u);
}

TEST_F(ApplyLetters, FormatLettersLastInOrderWins) {
    Apply("/R /H /T");
    EXPECT_EQ(g_displayOptions.format, 2) << "R over H over T, whatever the order typed";
    Apply("/T /H");
    EXPECT_EQ(g_displayOptions.format, 1);
    // The format is 1 at this point, so a 0 shows that /t really selects format 0 and is not
    // ignored.
    Apply("/t");
    EXPECT_EQ(g_displayOptions.format, 0);
}

// A format letter brings that format's own word, as switching to it does,
// so that the page is laid out as the format was left; the flag letters then
// change that word. Without a format letter the profile's format keeps its.
TEST_F(ApplyLetters, AFormatLetterTakesThatFormatsOwnWord) {
    const DisplayOptions d = DefaultDisplayOptions();
    struct Case {
        const char* line;
        std::int32_t format;
        std::uint32_t flags;
    };
    // The order typed does not matter: "/w /R /B" first takes format 2's word, then clears wrap
    // and sets background in it, though /w stands before /R.
    const Case cases[] = {
        {"/H", 1, d.formatFlags[1]},
        {"/R", 2, d.formatFlags[2]},
        {"/T", 0, d.formatFlags[0]},
        {"/H /w", 1, d.formatFlags[1] & ~DF_WRAP},
        {"/w /R /B", 2, (d.formatFlags[2] & ~DF_WRAP) | DF_BACKGROUND},
        {"/W", 0, d.formatFlags[0] | DF_WRAP},
        {"/H /C", 1, (d.formatFlags[1] & ~DF_CODE_ASCII) | DF_CODE_EBCDIC},
    };
    for (const Case& c : cases) {
        g_displayOptions = DefaultDisplayOptions();
        Apply(c.line);
        EXPECT_EQ(g_displayOptions.format, c.format) << c.line;
        EXPECT_EQ(g_displayOptions.flags, c.flags) << c.line;
        // The code bits are masked out because a code letter such as /C writes them into the
        // stored words as well; the other bits must keep their defaults.
        for (int k = 0; k < kFormatCount; ++k)
            EXPECT_EQ(g_displayOptions.formatFlags[k] & ~(DF_CODE_ASCII | DF_CODE_EBCDIC),
                      d.formatFlags[k] & ~(DF_CODE_ASCII | DF_CODE_EBCDIC))
                << c.line << ": the stored words wait for the next format change";
    }
}

TEST_F(ApplyLetters, EbcdicOverridesAscii) {
    // Typed with C first, so that the result cannot come from the order on the line: A alone would
    // give code 1, and C, applied after it, gives 2.
    Apply("/C /A");
    EXPECT_EQ(g_displayOptions.charCode, 2);
    // The code goes into the word of each format, so a later format change keeps it.
    for (std::uint32_t word : g_displayOptions.formatFlags) {
        EXPECT_TRUE(word & DF_CODE_EBCDIC);
        EXPECT_FALSE(word & DF_CODE_ASCII);
    }
    EXPECT_TRUE(g_displayOptions.flags & DF_CODE_EBCDIC);
}

TEST_F(ApplyLetters, UnicodeCodeLettersComeAfterAAndCAndStopDetection) {
    struct {
        const char* line;
        int code;
        // Letters apply in the order A, C, U, V, G and the last one present wins: "/VG /A" ends at
        // 5, the code of G, although A is typed last.
        std::uint32_t bits;
    } const cases[] = {{"/U", 3, DF_CODE_UTF8},         {"/v", 4, DF_CODE_UTF16LE},
                       {"/G", 5, DF_CODE_UTF16BE},      {"/CU", 3, DF_CODE_UTF8},
                       {"/UV", 4, DF_CODE_UTF16LE},     {"/VG /A", 5, DF_CODE_UTF16BE},
                       {"/A", 1, DF_CODE_ASCII}};
    for (const auto& c : cases) {
        g_displayOptions = DefaultDisplayOptions();
        Apply(c.line);
        EXPECT_EQ(g_displayOptions.charCode, c.code) << c.line;
        // Checks the live word and one stored word. Masking with the full set of code bits shows
        // that the earlier code was removed and not just joined by the new one.
        for (std::uint32_t word : {g_displayOptions.flags, g_displayOptions.formatFlags[1]})
            EXPECT_EQ(word & (DF_CODE_ASCII | DF_CODE_EBCDIC | DF_CODE_UNICODE), c.bits) << c.line;
        EXPECT_EQ(g_displayOptions.codeFromCommandLine, 1) << c.line;
    }
    g_displayOptions = DefaultDisplayOptions();
    // Flag and format letters alone must leave the mark at 0, because they name no code.
    Apply("/W /T");
    EXPECT_EQ(g_displayOptions.codeFromCommandLine, 0);
}

TEST_F(ApplyLetters, YSetsEscExitAndOtherLettersChangeNothing) {
    DisplayOptions before = g_displayOptions;
    // Letters that the parser accepts but that alter neither flags, format nor escExit.
    Apply("/QZKD /N /X /M");
    EXPECT_EQ(g_displayOptions.flags, before.flags);
    EXPECT_EQ(g_displayOptions.format, before.format);
    EXPECT_EQ(g_displayOptions.escExit, 0);
    Apply("/y");
    EXPECT_EQ(g_displayOptions.escExit, 1);
}

}  // namespace

namespace {

// Has no SetUp, so a test here must load the defaults itself before it applies letters.
class FollowLetter : public ::testing::Test {
protected:
    void TearDown() override { g_displayOptions = DefaultDisplayOptions(); }
};

TEST_F(FollowLetter, FInEitherCaseTurnsFollowModeOnAndNothingElse) {
    // The last line has F in the middle of a group, between two letters that change other options.
    for (const char* line : {"/F log.txt", "-f", "/hFw"}) {
        g_displayOptions = DefaultDisplayOptions();
        char path[kPathSize];
        OptionLetters letters;
        ParseCommandLine(line, path, &letters);
        ApplyOptionLetters(letters, &g_displayOptions);
        EXPECT_EQ(g_displayOptions.follow, 1) << line;
    }
    g_displayOptions = DefaultDisplayOptions();
    const DisplayOptions before = g_displayOptions;
    char path[kPathSize];
    OptionLetters letters;
    ParseCommandLine("/F", path, &letters);
    ApplyOptionLetters(letters, &g_displayOptions);
    EXPECT_EQ(g_displayOptions.flags, before.flags);
    EXPECT_EQ(g_displayOptions.format, before.format);
    // With a default of 0, the 1 seen above can come from the letter alone.
    EXPECT_EQ(DefaultDisplayOptions().follow, 0) << "off unless asked for";
}

}  // namespace
