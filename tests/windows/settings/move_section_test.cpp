// MoveProfileSection between two scratch files (full paths: the shared
// prefix's own files are never touched).
#include <string>
#include <vector>

#include "common/win/profile_win.h"
#include "settings_fixture.h"

namespace {

using MoveSection = SettingsTest;

// Four keys move, and the one with an empty value counts as well. In the destination a key of the
// same name is overwritten, TabLength going from 9 to 4, while Kept, which the source lacks,
// stays.
TEST_F(MoveSection, MovesEveryKeyWholeAndDeletesTheSource) {
    const std::string longValue(300, 'v');
    std::string source = NewFile(".src.ini",
                                 "[Before]\r\nA=1\r\n"
                                 "[Ambrel]\r\n"
                                 "TabLength=4\r\n"
                                 "FManCmdLine=KALDO.EXE /D /X\r\n"
                                 "Empty=\r\n"
                                 "Long=" + longValue + "\r\n"
                                 "[After]\r\nB=2\r\n");
    std::string dest =
        NewFile(".dst.ini", "[Ambrel]\r\nTabLength=9\r\nKept=yes\r\n[Other]\r\nC=3\r\n");
    // Taken before the move, because the move rewrites the source file.
    std::string sourceRest = WithoutSection(ReadWholeFile(source), "Ambrel");

    EXPECT_EQ(MoveProfileSection(dest.c_str(), "Ambrel", source.c_str(), "Ambrel"), 4);

    EXPECT_EQ(ValueOf(dest, "Ambrel", "TabLength"), "4");
    EXPECT_EQ(ValueOf(dest, "Ambrel", "FManCmdLine"), "KALDO.EXE /D /X");
    // An empty value is not the same as a missing key, for which ValueOf returns "<absent>".
    EXPECT_EQ(ValueOf(dest, "Ambrel", "Empty"), "");
    EXPECT_EQ(ValueOf(dest, "Ambrel", "Long"), longValue);
    EXPECT_EQ(ValueOf(dest, "Ambrel", "Kept"), "yes");
    EXPECT_EQ(ValueOf(dest, "Other", "C"), "3");
    EXPECT_EQ(KeysOf(source, "Ambrel"), std::vector<std::string>{});
    // The section header has to go too, not just the keys under it.
    EXPECT_EQ(ReadWholeFile(source).find("[Ambrel]"), std::string::npos);
    EXPECT_EQ(WithoutSection(ReadWholeFile(source), "Ambrel"), sourceRest);
}

TEST_F(MoveSection, MovesIntoAnotherSectionName) {
    std::string source = NewFile(".src.ini", "[From]\r\nX=1\r\n");
    std::string dest = NewFile(".dst.ini", "");
    EXPECT_EQ(MoveProfileSection(dest.c_str(), "To", source.c_str(), "From"), 1);
    EXPECT_EQ(ValueOf(dest, "To", "X"), "1");
    // The key must not also land under the name it had in the source.
    EXPECT_EQ(ValueOf(dest, "From", "X"), "<absent>");
}

// The 400 names take 8400 characters for the common part, 1090 for the digits and 400 for
// separators, 9890 in all, so the list of names has to be read into a buffer that can grow.
TEST_F(MoveSection, MovesASectionWhoseNamesOutgrowTheFirstBuffer) {
    std::string text = "[Ambrel]\r\n";
    std::vector<std::string> names;
    for (int i = 0; i < 400; ++i) {
        names.push_back("SomeRatherLongKeyName" + std::to_string(i));
        text += names.back() + "=" + std::to_string(i) + "\r\n";
    }
    std::string source = NewFile(".src.ini", text);
    std::string dest = NewFile(".dst.ini", "");
    EXPECT_EQ(MoveProfileSection(dest.c_str(), "Ambrel", source.c_str(), "Ambrel"), 400);
    // KeysOf lists the keys in file order, so this also checks that the move keeps their order.
    EXPECT_EQ(KeysOf(dest, "Ambrel"), names);
    EXPECT_EQ(ValueOf(dest, "Ambrel", "SomeRatherLongKeyName399"), "399");
    EXPECT_EQ(KeysOf(source, "Ambrel"), std::vector<std::string>{});
}

// The destination has a section of the wanted name. With nothing to move it must stay byte for
// byte as it was, and not be emptied or replaced.
TEST_F(MoveSection, AMissingSectionMovesNothingAndChangesNothing) {
    const std::string sourceText = "[Other]\r\nA=1\r\n";
    std::string source = NewFile(".src.ini", sourceText);
    std::string dest = NewFile(".dst.ini", "[Ambrel]\r\nK=v\r\n");
    std::string destBefore = ReadWholeFile(dest);
    EXPECT_EQ(MoveProfileSection(dest.c_str(), "Ambrel", source.c_str(), "Ambrel"), 0);
    EXPECT_EQ(ReadWholeFile(source), sourceText);
    EXPECT_EQ(ReadWholeFile(dest), destBefore);
}

TEST_F(MoveSection, AMissingSourceFileMovesNothing) {
    std::string dest = NewFile(".dst.ini", "");
    std::string source = dest + ".missing";
    EXPECT_EQ(MoveProfileSection(dest.c_str(), "Ambrel", source.c_str(), "Ambrel"), 0);
    // Neither the attempt to read nor the deleting of the source section may create the file.
    EXPECT_FALSE(FileExists(source));
    EXPECT_EQ(ReadWholeFile(dest), "");
}

// The source section may be deleted only after the destination has taken the keys. Deleting it
// regardless would lose both values here. The result is 0 although two keys were found, since none
// was moved.
TEST_F(MoveSection, KeepsTheSourceWhenTheDestinationCannotBeWritten) {
    const std::string sourceText = "[Ambrel]\r\nTabLength=4\r\nFormat=1\r\n";
    std::string source = NewFile(".src.ini", sourceText);
    // A folder that does not exist: no write can succeed.
    std::string dest = source + ".missing\\dest.ini";
    EXPECT_EQ(MoveProfileSection(dest.c_str(), "Ambrel", source.c_str(), "Ambrel"), 0);
    EXPECT_FALSE(FileExists(dest));
    EXPECT_EQ(ValueOf(source, "Ambrel", "TabLength"), "4");
    EXPECT_EQ(ValueOf(source, "Ambrel", "Format"), "1");
}

}  // namespace
