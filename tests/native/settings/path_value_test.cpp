// A path as a settings value: plain when the file's code page holds it,
// else marked and escaped in ASCII; read back to the same path, and refused
// rather than cut or misread.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "viewer/settings/path_value.h"

namespace {

// UTF-8 bytes written as hex escapes. Such an escape runs on as long as hex digits follow, so the
// last one ends only because a dot comes next.
const std::string kCyrillic = "C:\\\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82.txt";  // C:\Отчёт.txt

std::string ValueOf(const std::string& path, bool plain) {
    char value[kPathValueSize];
    PathToValue(path.c_str(), plain, value);
    return value;
}

// The buffer starts full of '#', so an empty result means that PathFromValue itself ended the
// string at its first byte, also when it refused the value.
std::string PathOf(const std::string& value, bool* ok = nullptr) {
    char path[kPathSize];
    std::memset(path, '#', sizeof path);
    const bool taken = PathFromValue(value.c_str(), path);
    if (ok != nullptr) *ok = taken;
    return path;
}

TEST(PathValue, WrittenAsItStandsOrMarkedInAscii) {
    const struct {
        const char* name;
        std::string path;
        bool plain;
        std::string value;
    } cases[] = {
        {"plain", "C:\\logs\\a 100%.txt", true, "C:\\logs\\a 100%.txt"},
        {"plain ANSI", "C:\\caf\xC3\xA9.txt", true, "C:\\caf\xC3\xA9.txt"},
        {"cyrillic", kCyrillic, false, "utf-8:C:\\%D0%9E%D1%82%D1%87%D1%91%D1%82.txt"},
        {"a percent sign among them", "C:\\50%\\\xCE\xB1", false, "utf-8:C:\\50%25\\%CE%B1"},
        {"a control character", "C:\\a\tb", false, "utf-8:C:\\a%09b"},
        {"nothing", "", true, ""},
    };
    // The value must match in both forms, but the ASCII check applies to the marked form alone,
    // since a plain value may carry bytes above 0x7E.
    for (const auto& c : cases) {
        const std::string value = ValueOf(c.path, c.plain);
        EXPECT_EQ(value, c.value) << c.name;
        if (!c.plain) {
            for (char ch : value) {
                EXPECT_TRUE(ch >= ' ' && ch <= '~') << c.name << ": ASCII only";
            }
        }
        // The empty path is left out because its value "" is refused on reading, as the table of
        // refused values shows.
        if (!c.path.empty()) {
            EXPECT_EQ(PathOf(value), c.path) << c.name << ": read back";
        }
    }
}

TEST(PathValue, TheLongestPathFitsMarkedAndComesBack) {
    // Each euro sign is three bytes and becomes nine characters once escaped, so this path nearly
    // triples in length. The loop stops within two bytes of the longest path that leaves room for
    // the terminator.
    std::string path = "C:\\";
    while (path.size() + 3 <= static_cast<size_t>(kPathSize) - 1) path += "\xE2\x82\xAC";  // €
    ASSERT_LE(path.size(), static_cast<size_t>(kPathSize) - 1);
    // Eight spare bytes filled with '#' follow the real size, so a write one past the end changes
    // value[kPathValueSize] and stays inside the array.
    char value[kPathValueSize + 8];
    std::memset(value, '#', sizeof value);
    PathToValue(path.c_str(), false, value);
    EXPECT_LT(std::strlen(value), static_cast<size_t>(kPathValueSize));
    EXPECT_EQ(value[kPathValueSize], '#') << "nothing written past the value's buffer";
    EXPECT_EQ(PathOf(value), path);
}

// Escapes must decode to well-formed UTF-8 without a zero byte, and the decoded path needs room
// for its terminator: kPathSize characters are refused, kPathSize - 1 are taken. A percent sign
// without two hex digits after it stands for itself, as in "100%.txt".
TEST(PathValue, WhatCannotBeAPathIsRefused) {
    const struct {
        const char* name;
        std::string value;
        std::string path;  // "" when refused
    } cases[] = {
        {"empty", "", ""},
        {"a mark with nothing after it", "utf-8:", ""},
        {"a stray continuation byte", "utf-8:C:\\%9E.txt", ""},
        {"a sequence cut short", "utf-8:C:\\%D0.txt", ""},
        {"an overlong form", "utf-8:C:\\%C0%AF", ""},
        {"a surrogate", "utf-8:C:\\%ED%A0%80", ""},
        {"a zero byte", "utf-8:C:\\a%00b", ""},
        {"a plain value too long", std::string(kPathSize, 'p'), ""},
        {"a marked value decoding too long", "utf-8:" + std::string(kPathSize, 'p'), ""},
        {"a percent sign not escaping", "utf-8:C:\\100%.txt", "C:\\100%.txt"},
        {"lower-case digits", "utf-8:C:\\%d0%9e", "C:\\\xD0\x9E"},
        {"the longest plain value", std::string(kPathSize - 1, 'p'), std::string(kPathSize - 1, 'p')},
    };
    for (const auto& c : cases) {
        bool ok = false;
        // This call also sets ok, so it must come before the check below. An empty expected path
        // stands for a refusal.
        EXPECT_EQ(PathOf(c.value, &ok), c.path) << c.name;
        EXPECT_EQ(ok, !c.path.empty()) << c.name;
    }
}

}  // namespace
