/*
 * Checks the text of the version line, its returned length, and how it is cut to the size of the
 * caller's buffer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "viewer/window/rules/version_line.h"

namespace {

TEST(FormatVersionLine, VersionThreeBlanksAndTheBuildDateInBrackets) {
    char line[128];
    const int n = FormatVersionLine(line, sizeof line);
    const std::string s = line;
    EXPECT_EQ(n, static_cast<int>(s.size()));
    const std::string head = std::string("Version ") + KALDO_VERSION + "   [" + KALDO_BUILD_DATE;
    EXPECT_EQ(s.rfind(head, 0), 0u) << s;
    EXPECT_EQ(s.back(), ']') << s;
    // Searching from the end of the head skips its own bracket, so a second one would be found.
    EXPECT_EQ(s.find('[', head.size()), std::string::npos) << s;
}

TEST(FormatVersionLine, ASmallBufferCutsTheLine) {
    char full[128];
    FormatVersionLine(full, sizeof full);
    for (size_t size : {1u, 2u, 9u, 20u}) {
        char line[32];
        std::memset(line, 'x', sizeof line);
        const int n = FormatVersionLine(line, size);
        // One byte goes to the closing zero, so size 9 holds 8 characters; the byte at index size
        // must stay untouched.
        EXPECT_EQ(n, static_cast<int>(size) - 1);
        EXPECT_EQ(line[size - 1], '\0');
        EXPECT_EQ(std::string(full).rfind(line, 0), 0u);
        EXPECT_EQ(line[size], 'x');
    }
    char none = 'x';
    // With size 0 there is no room even for the closing zero, so nothing is written.
    EXPECT_EQ(FormatVersionLine(&none, 0), 0);
    EXPECT_EQ(none, 'x');
}

}  // namespace
