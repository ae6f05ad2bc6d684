// The extension's portable rules: the setting texts, the selected name and
// the execute string with its bounds (Parts 7.1, 7.2).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fmext/fmext_rules.h"

namespace {

TEST(TakeSettingText, CutsAtTheLimitAndKeepsTheValueForAnEmptyRead) {
    struct Case {
        const char* read;
        std::size_t maxChars;
        const char* want;
        bool taken;
    } cases[] = {
        {"Viewer", 31, "Viewer", true},
        {"0123456789abcdefghijABCDEFGHIJ0123456789", 31, "0123456789abcdefghijABCDEFGHIJ0", true},
        {"", 31, "Kal&do!", false},
        {"x", 31, "x", true},
    };
    for (const Case& c : cases) {
        char value[kMenuTitleSize] = "Kal&do!";
        EXPECT_EQ(TakeSettingText(c.read, c.maxChars, value, sizeof value), c.taken) << c.read;
        EXPECT_STREQ(value, c.want);
    }
}

TEST(TakeSettingText, TheCommandKeeps126CharactersOfA199CharacterRead) {
    const std::string read(199, 'c');
    char value[kStartCommandSize] = "KALDO.EXE /D";
    EXPECT_TRUE(TakeSettingText(read.c_str(), kStartCommandChars, value, sizeof value));
    EXPECT_EQ(std::string(value), read.substr(0, 126));
}

TEST(TakeSettingText, NeverWritesBeyondItsBuffer) {
    char value[8 + 4];
    std::memset(value, '#', sizeof value);
    EXPECT_TRUE(TakeSettingText("a long value", 31, value, 8));
    EXPECT_STREQ(value, "a long ");
    EXPECT_EQ(value[8], '#');
}

TEST(SelectedPathLength, NoNulInTheFieldIsRefused) {
    char field[kSelectedNameSize];
    std::memset(field, 'q', sizeof field);
    EXPECT_EQ(SelectedPathLength(field, sizeof field), -1);
    field[259] = '\0';
    EXPECT_EQ(SelectedPathLength(field, sizeof field), 259);
    field[0] = '\0';
    EXPECT_EQ(SelectedPathLength(field, sizeof field), 0);
}

TEST(FormatOpenCommand, FillsTheBracketsWithThePathUnchanged) {
    char out[kExecuteSize];
    EXPECT_EQ(FormatOpenCommand("C:\\TEXT\\A.TXT", out, sizeof out), 20);
    EXPECT_STREQ(out, "[OPEN C:\\TEXT\\A.TXT]");
    EXPECT_EQ(FormatOpenCommand("C:\\MY DIR\\A.TXT", out, sizeof out), 22);
    EXPECT_STREQ(out, "[OPEN C:\\MY DIR\\A.TXT]") << "no quotes are added";
}

TEST(FormatOpenCommand, A259CharacterPathFitsAndALongerOneIsRefused) {
    char out[kExecuteSize + 8];
    std::memset(out, '#', sizeof out);
    const std::string path(259, 'p');
    EXPECT_EQ(FormatOpenCommand(path.c_str(), out, kExecuteSize), 266);
    EXPECT_EQ(std::string(out), "[OPEN " + path + "]");
    EXPECT_EQ(out[kExecuteSize], '#');
    const std::string longer(261, 'p');  // 268 characters with the brackets
    std::memset(out, '#', sizeof out);
    EXPECT_EQ(FormatOpenCommand(longer.c_str(), out, kExecuteSize), -1);
    EXPECT_EQ(out[0], '\0');
    EXPECT_EQ(out[kExecuteSize], '#');
    const std::string edge(260, 'p');  // 267 characters and the NUL: exactly full
    EXPECT_EQ(FormatOpenCommand(edge.c_str(), out, kExecuteSize), 267);
}

TEST(FormatVersionLine, TheWordTheVersionAndTheBuildInBrackets) {
    char out[96];
    FormatVersionLine("0.1.0", "Mar  1 2025", "12:00:00", out, sizeof out);
    EXPECT_STREQ(out, "Version 0.1.0 (Mar  1 2025 12:00:00)");
    char small[10];
    FormatVersionLine("0.1.0", "Mar  1 2025", "12:00:00", small, sizeof small);
    EXPECT_STREQ(small, "Version 0");
}

}  // namespace
