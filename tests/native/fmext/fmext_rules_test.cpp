// The extension's portable rules: the setting texts, the selected name and
// the paths it refuses to hand over.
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
        // The buffer starts with an older title, so the empty read in the third case shows that
        // the old text is left as it was. The 40-character case is cut to its first 31.
        char value[kMenuTitleSize] = "Kal&do!";
        EXPECT_EQ(TakeSettingText(c.read, c.maxChars, value, sizeof value), c.taken) << c.read;
        EXPECT_STREQ(value, c.want);
    }
}

TEST(TakeSettingText, TheCommandKeeps126CharactersOfA199CharacterRead) {
    // The read is longer than the limit, so what comes back must be the first 126 characters and
    // not the 12 that the buffer held before.
    const std::string read(199, 'c');
    char value[kStartCommandSize] = "KALDO.EXE /D";
    EXPECT_TRUE(TakeSettingText(read.c_str(), kStartCommandChars, value, sizeof value));
    EXPECT_EQ(std::string(value), read.substr(0, 126));
}

TEST(TakeSettingText, NeverWritesBeyondItsBuffer) {
    // Four guard bytes follow the eight the function is told of. The limit of 31 characters is
    // larger than the buffer, so the buffer decides: seven characters and the NUL.
    char value[8 + 4];
    std::memset(value, '#', sizeof value);
    EXPECT_TRUE(TakeSettingText("a long value", 31, value, 8));
    EXPECT_STREQ(value, "a long ");
    EXPECT_EQ(value[8], '#');
}

TEST(SelectedPathLength, NoNulInTheFieldIsRefused) {
    char field[kSelectedNameSize];
    // With every byte a 'q' there is no NUL to find and the answer is -1. A NUL at 259 then gives
    // 259, and one at 0 gives an empty path of length 0.
    std::memset(field, 'q', sizeof field);
    EXPECT_EQ(SelectedPathLength(field, sizeof field), -1);
    field[259] = '\0';
    EXPECT_EQ(SelectedPathLength(field, sizeof field), 259);
    field[0] = '\0';
    EXPECT_EQ(SelectedPathLength(field, sizeof field), 0);
}

TEST(RefuseOpenPath, WhatTheViewerCannotTakeIsSaidNeverSent) {
    // The directory is 8 characters long, and the cases subtract that from the wanted total: 246
    // characters are 8 and 238 times 'p'.
    const std::string dir = "C:\\TEXT\\";
    const struct {
        const char* name;
        std::string path;
        const char* says;  // nullptr: handed over
    } cases[] = {
        {"plain", dir + "A.TXT", nullptr},
        {"blanks", dir + "my log file.txt", nullptr},
        {"246 characters", dir + std::string(kOpenPathMax - dir.size(), 'p'), nullptr},
        {"247 characters", dir + std::string(kOpenPathMax + 1 - dir.size(), 'p'), "too long"},
        {"255 characters", dir + std::string(255 - dir.size(), 'p'), "too long"},
        {"259 characters", dir + std::string(259 - dir.size(), 'p'), "too long"},
        {"lost to the ANSI code page", dir + "?a??\xB5??a.txt", "cannot be handed"},
        {"a star", dir + "*.txt", "cannot be handed"},
        {"a bracket would end the command", dir + "[old]\\a.txt", "cannot be handed"},
        {"a quote would end the path", dir + "a\"b", "cannot be handed"},
    };
    for (const auto& c : cases) {
        // Room for the longest path and the words around it, since the whole path is looked for in
        // the message below.
        char message[kSelectedNameSize + 192];
        std::memset(message, 0, sizeof message);
        const bool refused = RefuseOpenPath(c.path.c_str(), message, sizeof message);
        EXPECT_EQ(refused, c.says != nullptr) << c.name;
        if (c.says == nullptr) continue;
        const std::string text = message;
        EXPECT_NE(text.find(c.says), std::string::npos) << c.name << ": " << text;
        EXPECT_NE(text.find(c.path), std::string::npos) << c.name << ": the path is named";
    }
    char small[16];
    // The function is told of 8 of the 16 bytes, so it may write seven characters and the NUL; the
    // '#' at index 8 must survive.
    std::memset(small, '#', sizeof small);
    EXPECT_TRUE(RefuseOpenPath((dir + "?").c_str(), small, 8));
    EXPECT_EQ(std::strlen(small), 7u) << "cut to its buffer";
    EXPECT_EQ(small[8], '#');
}

TEST(FormatVersionLine, TheWordTheVersionAndTheBuildInBrackets) {
    char out[96];
    FormatVersionLine("0.1.0", "Mar  1 2025", "12:00:00", out, sizeof out);
    EXPECT_STREQ(out, "Version 0.1.0 (Mar  1 2025 12:00:00)");
    // Ten bytes hold nine characters and the NUL, so the line stops after the first digit.
    char small[10];
    FormatVersionLine("0.1.0", "Mar  1 2025", "12:00:00", small, sizeof small);
    EXPECT_STREQ(small, "Version 0");
}

}  // namespace
