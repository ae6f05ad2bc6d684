/*
 * Checks how a path is reduced to its file name. BaseName gives at most the last twelve characters
 * of the name, as a pointer into the path, while FileName gives the name in full. Two tables hold
 * the expected results, and the second test also derives the short form from the full one, so the
 * two functions cannot drift apart.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/basename.h"

namespace {

struct NameCase {
    const char* path;
    const char* name;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in NameCase's namespace;
// failures then show the path.
void PrintTo(const NameCase& c, std::ostream* os) { *os << '"' << c.path << '"'; }

class BaseNameCases : public ::testing::TestWithParam<NameCase> {};

TEST_P(BaseNameCases, PointsAtTheFileNamePart) {
    const NameCase& c = GetParam();
    const char* name = BaseName(c.path);
    EXPECT_STREQ(name, c.name);
    // Always a pointer into the same text.
    EXPECT_GE(name, c.path);
    // Equality is allowed: for a path ending in a backslash the name is empty and points at the
    // closing NUL.
    EXPECT_LE(name, c.path + std::string(c.path).size());
}

// The limit counts characters, not bytes: the emoji and eleven letters are 15 bytes but stay
// whole. A backslash outranks a later colon, so a:b\c:d gives c:d.
INSTANTIATE_TEST_SUITE_P(
    Table, BaseNameCases,
    ::testing::Values(NameCase{"C:\\KALDO\\KALDO.EXE", "KALDO.EXE"},
                      NameCase{"C:KALDO.INI", "KALDO.INI"}, NameCase{"KALDO.INI", "KALDO.INI"},
                      NameCase{"C:\\dir\\", ""}, NameCase{"", ""},
                      NameCase{"a:b\\c:d", "c:d"},
                      NameCase{"C:\\x\\win_settings_tests.exe", "gs_tests.exe"},
                      NameCase{"C:\\x\\ABCDEFGHIJKL", "ABCDEFGHIJKL"},
                      NameCase{"C:\\x\\ABCDEFGHIJKLM", "BCDEFGHIJKLM"},
                      // UTF-8: twelve characters, never part of one.
                      NameCase{"C:\\x\\\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82.txt",
                               "\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82.txt"},
                      NameCase{"C:\\x\\\xCE\xBA\xCF\x8C\xCF\x83\xCE\xBC\xCE\xB5 file.txt",
                               "\xCF\x83\xCE\xBC\xCE\xB5 file.txt"},
                      NameCase{"C:\\x\\a\xF0\x9F\x98\x80" "bcdefghijkl",
                               "\xF0\x9F\x98\x80" "bcdefghijkl"}));

// The whole file-name part, by the same rule, for texts that name the file
// in full.
TEST(FileName, TheWholeNamePart) {
    const NameCase cases[] = {
        {"C:\\x\\win_settings_tests.exe", "win_settings_tests.exe"},
        {"C:\\x\\ABCDEFGHIJKLM", "ABCDEFGHIJKLM"},
        {"C:KALDO.INI", "KALDO.INI"},
        {"a:b\\c:d", "c:d"},
        {"KALDO.INI", "KALDO.INI"},
        {"C:\\dir\\", ""},
        {"", ""},
    };
    for (const NameCase& c : cases) {
        EXPECT_STREQ(FileName(c.path), c.name) << c.path;
        // BaseName keeps the last 12 characters of the same part.
        const std::string whole = FileName(c.path);
        // Cutting by bytes works here because this table is plain ASCII. The size test keeps the
        // unsigned subtraction from wrapping on short names.
        EXPECT_EQ(whole.substr(whole.size() > 12 ? whole.size() - 12 : 0), BaseName(c.path));
    }
}

}  // namespace
