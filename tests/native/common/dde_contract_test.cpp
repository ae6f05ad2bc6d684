// What the viewer's DDE server and its clients agree on: the names of a
// conversation and the Open command with its bounds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/dde_contract.h"

namespace {

// Written out as literals, so that a change to either constant, which would keep clients from
// finding the server, fails here.
TEST(DdeNames, ServiceAndTopic) {
    EXPECT_STREQ(kDdeService, "Ambrel");
    EXPECT_STREQ(kDdeTopic, "System");
}

TEST(FormatOpenCommand, QuotesThePathSoThatBlanksStayInIt) {
    char out[kDdeExecuteSize];
    // The result leaves out the NUL: 7 characters before the path, 13 of path and 2 after it make
    // 22.
    EXPECT_EQ(FormatOpenCommand("C:\\TEXT\\A.TXT", out, sizeof out), 22);
    EXPECT_STREQ(out, "[OPEN \"C:\\TEXT\\A.TXT\"]");
    EXPECT_EQ(FormatOpenCommand("C:\\MY DIR\\A.TXT", out, sizeof out), 24);
    EXPECT_STREQ(out, "[OPEN \"C:\\MY DIR\\A.TXT\"]");
}

TEST(FormatOpenCommand, FillsTheViewersBufferAtMostAndRefusesMore) {
    EXPECT_EQ(kDdeExecuteSize, 256u) << "the viewer's command buffer";
    // 256 less the NUL and the 9 characters around the path leaves 246.
    EXPECT_EQ(kOpenPathMax, 246u);
    char out[kDdeExecuteSize + 8];
    std::memset(out, '#', sizeof out);
    const std::string path(kOpenPathMax, 'p');
    EXPECT_EQ(FormatOpenCommand(path.c_str(), out, kDdeExecuteSize), 255);
    EXPECT_EQ(std::string(out), "[OPEN \"" + path + "\"]");
    // The byte just after the room must stay untouched when the command fills it exactly.
    EXPECT_EQ(out[kDdeExecuteSize], '#');
    const std::string longer(kOpenPathMax + 1, 'p');
    std::memset(out, '#', sizeof out);
    // A path one character too long leaves an empty text and no cut command; the untouched second
    // byte shows that nothing else was written.
    EXPECT_EQ(FormatOpenCommand(longer.c_str(), out, kDdeExecuteSize), -1);
    EXPECT_EQ(out[0], '\0');
    EXPECT_EQ(out[1], '#');
}

}  // namespace
