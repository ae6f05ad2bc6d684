#include <gtest/gtest.h>

#include "viewer/engine/engine.h"
#include "viewer/settings/options.h"

namespace {

struct CodeCase {
    std::int32_t charCode;
    std::uint32_t codeBits;
};

void PrintTo(const CodeCase& c, std::ostream* os) { *os << "code " << c.charCode; }

class CharCodeCases : public ::testing::TestWithParam<CodeCase> {};

TEST_P(CharCodeCases, SetsTheCodeBitsOfEveryWordAndKeepsTheRest) {
    const std::uint32_t kCode = DF_CODE_ASCII | DF_CODE_EBCDIC | DF_CODE_UNICODE;
    const std::uint32_t before[4] = {DF_WRAP | kCode, DF_SPARE, DF_EXPAND_TABS | DF_CODE_ASCII,
                                     DF_BACKGROUND | DF_CODE_UTF16LE};
    DisplayOptions d = DefaultDisplayOptions();
    for (int i = 0; i < 3; ++i) d.formatFlags[i] = before[i];
    d.flags = before[3];
    d.charCode = GetParam().charCode;
    ApplyCharCode(&d);
    const std::uint32_t after[4] = {d.formatFlags[0], d.formatFlags[1], d.formatFlags[2], d.flags};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(after[i] & kCode, GetParam().codeBits) << "word " << i;
        EXPECT_EQ(after[i] & ~kCode, before[i] & ~kCode) << "word " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CharCodeCases,
                         ::testing::Values(CodeCase{0, 0}, CodeCase{1, DF_CODE_ASCII},
                                           CodeCase{2, DF_CODE_EBCDIC}, CodeCase{3, DF_CODE_UTF8},
                                           CodeCase{4, DF_CODE_UTF16LE},
                                           CodeCase{5, DF_CODE_UTF16BE}, CodeCase{6, 0},
                                           CodeCase{-1, 0}));

TEST(ApplyCharCode, TheGlobalFormWorksOnTheProcessRecord) {
    DisplayOptions saved = g_displayOptions;
    g_displayOptions.charCode = 2;
    g_displayOptions.flags = DF_CODE_ASCII;
    ApplyCharCode();
    EXPECT_EQ(g_displayOptions.flags, DF_CODE_EBCDIC);
    g_displayOptions = saved;
}

}  // namespace
