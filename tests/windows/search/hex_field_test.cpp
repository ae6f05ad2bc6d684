// The Find Hex field as it is typed into: the conversion into the pattern,
// the echo through the current character code, the error line, the limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search_support.h"
#include "support/viewer_fixture.h"
#include "viewer/resources/find_ids.h"

namespace {

using findtest::BeepLog;
using findtest::ControlText;
using findtest::DialogWatch;
using findtest::ModelessFind;
using findtest::PatternBytes;

// Its three bytes matter below: refused input must leave a length of 3, and a shorter new pattern
// must leave none of them behind.
const std::string kOld = "xyz";  // the pattern every case starts from

// Each test works on the process-wide g_searchSpec and g_displayOptions, so the fixture sets both
// up and puts both back.
class HexFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        findtest::SetSearch(kOld, SF_ACTIVE);
        // The echoes below are written in the ANSI code.
        g_displayOptions.flags &= ~(DF_CODE_ASCII | DF_CODE_EBCDIC);
    }
    void TearDown() override {
        findtest::ResetSearch();
        ResetOptions();
    }
};

// The byte strings are std::string because a pattern may hold zero bytes, which a C string would
// end at.
struct Typed {
    const char* field;
    std::string bytes;
    std::string echo;  // in the ANSI code
};

// Digits pair up from the left, and a digit left alone becomes the high half of its byte: "414"
// gives 41 40. A space closes the byte before it, so "4 1" gives 40 10, not 41. Bytes without a
// visible character, such as 00, 0D or 10, echo as B7. An empty or blank field gives length 0 and
// is no error.
TEST_F(HexFieldTest, EveryChangeStoresTheBytesAndEchoesThem) {
    const std::vector<Typed> cases = {
        {"4", "\x40", "@"},
        {"414", "\x41\x40", "A@"},
        {"4 1", std::string("\x40\x10", 2), "@\xB7"},
        {"41 42", "AB", "AB"},
        {"4142", "AB", "AB"},
        {"41 42 63", "ABc", "ABc"},
        {" 4 ", "\x40", "@"},
        {"fF", "\xFF", "\xFF"},
        {"00 0D", std::string("\0\x0D", 2), "\xB7\xB7"},
        {"", "", ""},
        {"   ", "", ""},
    };
    for (const Typed& c : cases) {
        SCOPED_TRACE(std::string("field \"") + c.field + "\"");
        // The previous case has overwritten the pattern, so it is stored again before the next
        // dialog opens.
        findtest::SetSearch(kOld, SF_ACTIVE);
        DialogWatch watch;
        BeepLog beeps;
        ModelessFind dialog(true);
        ASSERT_NE(dialog.get(), nullptr);
        // Setting the text of an edit control makes it notify its dialog of the change, so the
        // conversion has run by the time this returns.
        findtest::SetControlText(dialog.get(), IDC_FIND_HEX, c.field);
        EXPECT_EQ(g_searchSpec.length, static_cast<int>(c.bytes.size()));
        EXPECT_EQ(PatternBytes(), c.bytes);
        // After "4" the pattern must be 40 followed by zeros, not 40 followed by the old "yz".
        EXPECT_TRUE(findtest::ZeroAfter(static_cast<int>(c.bytes.size())));
        EXPECT_EQ(ControlText(dialog.get(), IDC_FIND_ECHO), c.echo);
        // The cleared error line holds one space, not an empty text.
        EXPECT_EQ(ControlText(dialog.get(), IDC_FIND_ERROR), " ");
        EXPECT_EQ(g_searchSpec.flags, SF_ACTIVE) << "flags change only on confirming";
        EXPECT_TRUE(beeps.beeps().empty());
        EXPECT_TRUE(watch.boxes().empty());
    }
}

// The index is the zero-based position in the field with spaces counted: in "41 4x" the x stands
// at 4.
struct Bad {
    const char* field;
    const char* errorLine;
    int index;
};

TEST_F(HexFieldTest, ABadDigitShowsTheErrorLineWithTheDigitSelectedAndNoBox) {
    const std::vector<Bad> cases = {
        {"4G", "Invalid hex digit \"G\"!", 1},
        {"G", "Invalid hex digit \"G\"!", 0},
        {"41 4x", "Invalid hex digit \"x\"!", 4},
        {"41-42", "Invalid hex digit \"-\"!", 2},
        {"0x41", "Invalid hex digit \"x\"!", 1},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(std::string("field \"") + c.field + "\"");
        findtest::SetSearch(kOld, SF_ACTIVE);
        DialogWatch watch;
        BeepLog beeps;
        ModelessFind dialog(true);
        findtest::SetControlText(dialog.get(), IDC_FIND_HEX, c.field);
        EXPECT_EQ(ControlText(dialog.get(), IDC_FIND_ERROR), c.errorLine);
        // The end of the selection is exclusive, so the x of "41 4x" is selected as {4, 5}.
        EXPECT_EQ(findtest::Selection(dialog.get(), IDC_FIND_HEX),
                  std::make_pair(c.index, c.index + 1));
        EXPECT_EQ(beeps.beeps(), std::vector<UINT>{MB_ICONASTERISK});
        EXPECT_TRUE(watch.boxes().empty()) << "no message box";
        EXPECT_EQ(g_searchSpec.length, 3) << "the length stays";
        // Good digits before the bad one are not stored either: "41 4x" leaves "xyz" and not "A".
        EXPECT_EQ(PatternBytes(), kOld);

        // The next good change clears the error line.
        findtest::SetControlText(dialog.get(), IDC_FIND_HEX, "41");
        EXPECT_EQ(ControlText(dialog.get(), IDC_FIND_ERROR), " ");
        EXPECT_EQ(PatternBytes(), "A");
    }
}

// The pattern is rebuilt from the whole field after each character. "6" is 60, "61" is 61, and "
// 6" sends two characters, of which the 6 opens a second byte, 60.
TEST_F(HexFieldTest, TypingFollowsEveryKeystroke) {
    DialogWatch watch;
    ModelessFind dialog(true);
    findtest::SetControlText(dialog.get(), IDC_FIND_HEX, "");
    findtest::Type(dialog.get(), IDC_FIND_HEX, "6");
    EXPECT_EQ(PatternBytes(), "\x60");
    findtest::Type(dialog.get(), IDC_FIND_HEX, "1");
    EXPECT_EQ(PatternBytes(), "a");
    findtest::Type(dialog.get(), IDC_FIND_HEX, " 6");
    EXPECT_EQ(PatternBytes(), "a\x60");
    EXPECT_EQ(ControlText(dialog.get(), IDC_FIND_ECHO), "a`");
}

TEST_F(HexFieldTest, SixtyFivePastedCharactersHoldSixtyFour) {
    DialogWatch watch;
    BeepLog beeps;
    ModelessFind dialog(true);
    findtest::SetControlText(dialog.get(), IDC_FIND_HEX, "");
    std::string digits;
    // Builds the bytes 40 to 4F twice, which makes 64 digits; i = 10 adds "4A".
    for (int i = 0; i < 32; ++i) digits += "4" + std::string(1, "0123456789ABCDEF"[i % 16]);
    // The edit control's text limit applies to pasted text, so the 65th character, the 7, is
    // dropped before any conversion sees it.
    findtest::Paste(dialog.get(), IDC_FIND_HEX, digits + "7");
    EXPECT_EQ(ControlText(dialog.get(), IDC_FIND_HEX), digits);
    // Fatal on failure, because the loop below relies on 32 stored bytes.
    ASSERT_EQ(g_searchSpec.length, 32);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(g_searchSpec.pattern[i], 0x40 + i % 16) << "byte " << i;
    EXPECT_TRUE(findtest::ZeroAfter(32));
    EXPECT_TRUE(watch.boxes().empty());

    // A further keystroke does not get in.
    findtest::Type(dialog.get(), IDC_FIND_HEX, "5");
    EXPECT_EQ(ControlText(dialog.get(), IDC_FIND_HEX), digits);
    EXPECT_EQ(g_searchSpec.length, 32);
}

// A text limit holds back typing and pasting but not text set by the program. The 66 digits
// therefore arrive in the field, and the conversion itself has to refuse them.
TEST_F(HexFieldTest, ThirtyThreeBytesPutPastTheLimitAreRefusedWithABox) {
    DialogWatch watch;
    BeepLog beeps;
    ModelessFind dialog(true);
    std::string digits;
    for (int i = 0; i < 33; ++i) digits += "41";
    findtest::SetControlText(dialog.get(), IDC_FIND_HEX, digits);
    ASSERT_EQ(watch.boxes().size(), 1u);
    EXPECT_EQ(watch.boxes()[0].caption, "Bad Options");
    EXPECT_TRUE(watch.boxes()[0].Shows("Number of hex digits must be between 1 and 64!"));
    // The comparison includes the order: the MB_ICONHAND beep comes first, then the
    // MB_ICONASTERISK one.
    EXPECT_EQ(beeps.beeps(), (std::vector<UINT>{MB_ICONHAND, MB_ICONASTERISK}));
    EXPECT_EQ(g_searchSpec.length, 3);
    // As with a bad digit, nothing is stored, not even the first 32 bytes.
    EXPECT_EQ(PatternBytes(), kOld);
}

// A code of 0 sets neither flag, which selects the ANSI code.
struct Coded {
    std::uint32_t code;
    const char* field;
    std::string echo;
};

TEST_F(HexFieldTest, TheEchoUsesTheCharacterCodeOfThePage) {
    const std::vector<Coded> cases = {
        {0, "82 41", "\x82" "A"},
        {DF_CODE_ASCII, "82 41", "\xE9" "A"},       // OEM 437: e acute
        {DF_CODE_ASCII, "09 0C", "\xA4\xF0"},       // tab and form feed symbols
        {DF_CODE_EBCDIC, "C1 C2 81 F0", "ABa0"},
    };
    for (const Coded& c : cases) {
        SCOPED_TRACE(std::string("field \"") + c.field + "\"");
        // Both code bits are cleared first; otherwise the ASCII flag of one case would still be
        // set in the EBCDIC case.
        g_displayOptions.flags = (g_displayOptions.flags & ~(DF_CODE_ASCII | DF_CODE_EBCDIC)) | c.code;
        DialogWatch watch;
        ModelessFind dialog(true);
        findtest::SetControlText(dialog.get(), IDC_FIND_HEX, c.field);
        EXPECT_EQ(ControlText(dialog.get(), IDC_FIND_ECHO), c.echo);
    }
}

struct Opening {
    std::string pattern;
    std::uint16_t flags;
    const char* field;
    std::string echo;
    bool top;
};

// The field is filled with upper-case digits and no spaces, so a full pattern of 32 bytes takes
// exactly the 64 characters the field accepts.
TEST_F(HexFieldTest, OpeningShowsThePatternItsCharactersAndStartFromTop) {
    const std::string all32 = "0123456789abcdefghijklmnopqrstuv";
    const std::vector<Opening> cases = {
        {"abc", SF_ACTIVE, "616263", "abc", false},
        {"abc", SF_ACTIVE | SF_FROM_TOP, "616263", "abc", true},
        {std::string("A\0B", 3), SF_ACTIVE | SF_MATCH_CASE, "410042", "A\xB7" "B", false},
        {all32, SF_ACTIVE,
         "303132333435363738396162636465666768696A6B6C6D6E6F70717273747576", all32, false},
    };
    for (const Opening& c : cases) {
        SCOPED_TRACE("pattern " + c.pattern);
        findtest::SetSearch(c.pattern, c.flags);
        DialogWatch watch;
        ModelessFind dialog(true);
        EXPECT_EQ(ControlText(dialog.get(), IDC_FIND_HEX), c.field);
        EXPECT_EQ(ControlText(dialog.get(), IDC_FIND_ECHO), c.echo);
        EXPECT_EQ(findtest::Checked(dialog.get(), IDC_FIND_TOP), c.top);
        EXPECT_EQ(ControlText(dialog.get(), IDC_FIND_ERROR), " ");
        // Filling the field could itself start a conversion, so the pattern and flags are checked
        // to be the same after opening.
        EXPECT_EQ(PatternBytes(), c.pattern) << "opening keeps the pattern";
        EXPECT_EQ(g_searchSpec.flags, c.flags);
    }
}

}  // namespace
