/*
 * Checks how the chosen character code reaches the flag words of the display options and how a
 * file's own code gives way to the user's. One table drives ApplyCharCode over the three stored
 * format words and the live word. A second table plays stories of file loads, menu choices and
 * dialog OKs on one DisplayOptions, checks code and live flags after each step, then saves to a
 * FakeStore and looks at what was written. The last test follows CodeIsDetected through the same
 * calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fakes/fake_store.h"
#include "viewer/engine/engine.h"
#include "viewer/settings/format_work.h"
#include "viewer/settings/options.h"

namespace {

struct CodeCase {
    std::int32_t charCode;
    // The code bits each word must hold afterwards; 0 means none of them set.
    std::uint32_t codeBits;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CodeCase; failures then show the code rather than raw bytes.
void PrintTo(const CodeCase& c, std::ostream* os) { *os << "code " << c.charCode; }

class CharCodeCases : public ::testing::TestWithParam<CodeCase> {};

TEST_P(CharCodeCases, SetsTheCodeBitsOfEveryWordAndKeepsTheRest) {
    const std::uint32_t kCode = DF_CODE_ASCII | DF_CODE_EBCDIC | DF_CODE_UNICODE;
    // The words start with all code bits, none, and two different single ones, so bits merely
    // added without clearing the old ones would show. For code 2 the first word must go from
    // DF_WRAP | kCode to DF_WRAP | DF_CODE_EBCDIC.
    const std::uint32_t before[4] = {DF_WRAP | kCode, DF_SPARE, DF_EXPAND_TABS | DF_CODE_ASCII,
                                     DF_BACKGROUND | DF_CODE_UTF16LE};
    DisplayOptions d = DefaultDisplayOptions();
    for (int i = 0; i < 3; ++i) d.formatFlags[i] = before[i];
    d.flags = before[3];
    d.charCode = GetParam().charCode;
    ApplyCharCode(&d);
    // Same order as `before`: a failure on word 3 means the live word, 0 to 2 a stored one.
    const std::uint32_t after[4] = {d.formatFlags[0], d.formatFlags[1], d.formatFlags[2], d.flags};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(after[i] & kCode, GetParam().codeBits) << "word " << i;
        EXPECT_EQ(after[i] & ~kCode, before[i] & ~kCode) << "word " << i;
    }
}

// 6 and -1 lie on either side of the known codes 0 to 5 and must leave no code bits, just as 0
// does.
INSTANTIATE_TEST_SUITE_P(Table, CharCodeCases,
                         ::testing::Values(CodeCase{0, 0}, CodeCase{1, DF_CODE_ASCII},
                                           CodeCase{2, DF_CODE_EBCDIC}, CodeCase{3, DF_CODE_UTF8},
                                           CodeCase{4, DF_CODE_UTF16LE},
                                           CodeCase{5, DF_CODE_UTF16BE}, CodeCase{6, 0},
                                           CodeCase{-1, 0}));

TEST(ApplyCharCode, TheGlobalFormWorksOnTheProcessRecord) {
    // The record is shared by the whole process, so it is copied here and put back at the end;
    // EXPECT_EQ does not return on failure, so the restore still runs.
    DisplayOptions saved = g_displayOptions;
    g_displayOptions.charCode = 2;
    g_displayOptions.flags = DF_CODE_ASCII;
    ApplyCharCode();
    EXPECT_EQ(g_displayOptions.flags, DF_CODE_EBCDIC);
    g_displayOptions = saved;
}

// Files loaded one after the other, with the user's choices between them:
// a byte-order mark's code holds for its own file, and a file without a mark
// gets the code the user chose.
struct CodeStep {
    char event;   // 'F': a file with the mark of `code` (-1: no mark); 'M': the menu
                  // chooses `code`; 'D': the dialog's OK with `code` in its list
    int code;
    int want;     // charCode afterwards
};

struct CodeStory {
    // Becomes the end of the test's name, so it must be unique in the table and use only letters,
    // digits and underscores.
    const char* name;
    int start;    // the code the settings gave
    std::vector<CodeStep> steps;
    int saved;    // the CharCode a Save writes at the end
};

void PrintTo(const CodeStory& c, std::ostream* os) { *os << c.name; }

class FileCodes : public ::testing::TestWithParam<CodeStory> {};

TEST_P(FileCodes, AMarksCodeHoldsForItsFileAlone) {
    const CodeStory& c = GetParam();
    DisplayOptions d = DefaultDisplayOptions();
    d.charCode = c.start;
    ApplyCharCode(&d);
    const std::uint32_t kMask = DF_CODE_ASCII | DF_CODE_EBCDIC | DF_CODE_UNICODE;
    // Indexed by character code, so every `want` and `saved` in the stories must lie within 0 to
    // 5.
    const std::uint32_t bits[kCodeCount] = {0, DF_CODE_ASCII, DF_CODE_EBCDIC,
                                            DF_CODE_UTF8, DF_CODE_UTF16LE, DF_CODE_UTF16BE};
    int k = 0;
    for (const CodeStep& step : c.steps) {
        if (step.event == 'F') {
            TakeFileCode(&d, step.code);
        } else if (step.event == 'M') {
            ChooseCharCode(&d, step.code);
        } else {
            // Any event other than 'F' and 'M' lands here. The fields are filled after opening and
            // repeat the current options except for the code, so the code is the one thing the OK
            // can change.
            FormatWork work;
            OpenFormatWork(&d, &work);
            FormatFields f{d.format, step.code, d.lineLength, d.tabLength, d.vertScroll,
                           d.horzScroll, d.escExit, d.savePos, d.flags};
            TakeFormatFields(&d, &work, &f);
        }
        EXPECT_EQ(d.charCode, step.want) << "step " << k;
        EXPECT_EQ(d.flags & kMask, bits[step.want]) << "step " << k;
        ++k;
    }
    FakeStore store;
    const PrintOptions print = DefaultPrintOptions();
    // The save must use the user's code, not the file's: in saved_while_marked the options hold 4
    // at this point, yet both CharCode and the code bits of Options0 must say 2.
    WriteDisplaySettings(&store, "Ambrel", &d, &print, nullptr);
    const std::string code = store.values[std::make_pair(std::string("Ambrel"), std::string("CharCode"))];
    EXPECT_EQ(code, std::to_string(c.saved));
    const std::string word = store.values[std::make_pair(std::string("Ambrel"), std::string("Options0"))];
    EXPECT_EQ(static_cast<std::uint32_t>(std::stoul(word)) & kMask, bits[c.saved]) << word;
}

// Picking the code already shown means different things: from the menu it becomes the user's own
// (5 stays for the next plain file), while a dialog OK that leaves it alone does not (the next
// plain file returns to 0).
INSTANTIATE_TEST_SUITE_P(
    Stories, FileCodes,
    ::testing::Values(
        CodeStory{"plain_after_utf16", 0, {{'F', 4, 4}, {'F', -1, 0}}, 0},
        CodeStory{"marks_then_plain", 1, {{'F', 3, 3}, {'F', 5, 5}, {'F', -1, 1}, {'F', -1, 1}}, 1},
        CodeStory{"saved_while_marked", 2, {{'F', 4, 4}}, 2},
        CodeStory{"menu_while_marked", 0, {{'F', 4, 4}, {'M', 2, 2}, {'F', -1, 2}}, 2},
        CodeStory{"menu_picks_the_marks_code", 0, {{'F', 5, 5}, {'M', 5, 5}, {'F', -1, 5}}, 5},
        CodeStory{"dialog_leaves_the_marks_code", 0,
                  {{'F', 4, 4}, {'D', 4, 4}, {'F', -1, 0}}, 0},
        CodeStory{"dialog_changes_the_code", 0, {{'F', 4, 4}, {'D', 1, 1}, {'F', -1, 1}}, 1},
        CodeStory{"no_marks_at_all", 2, {{'F', -1, 2}, {'M', 0, 0}, {'F', -1, 0}}, 0},
        // A file found to be UTF-8 without a mark takes the code as a mark does.
        CodeStory{"ansi_after_detected_utf8", 0, {{'F', 3, 3}, {'F', -1, 0}}, 0},
        CodeStory{"ebcdic_after_detected_utf8_and_utf16", 2,
                  {{'F', 3, 3}, {'F', 4, 4}, {'F', -1, 2}, {'F', 3, 3}, {'F', -1, 2}}, 2},
        CodeStory{"menu_on_a_detected_file", 0, {{'F', 3, 3}, {'M', 1, 1}, {'F', 3, 3}, {'F', -1, 1}},
                  1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The status line tells the file's code from the user's.
TEST(FileCodes, DetectedWhileTheFilesCodeIsNotTheUsers) {
    DisplayOptions d = DefaultDisplayOptions();
    EXPECT_FALSE(CodeIsDetected(d));
    TakeFileCode(&d, 3);
    EXPECT_TRUE(CodeIsDetected(d));
    TakeFileCode(&d, -1);
    EXPECT_FALSE(CodeIsDetected(d));
    ChooseCharCode(&d, 3);
    // User and file now agree on 3, so nothing counts as detected although the file brought a code
    // of its own.
    TakeFileCode(&d, 3);
    EXPECT_FALSE(CodeIsDetected(d)) << "the user's own code";
    TakeFileCode(&d, 4);
    EXPECT_TRUE(CodeIsDetected(d));
    ChooseCharCode(&d, 4);
    EXPECT_FALSE(CodeIsDetected(d)) << "chosen from the menu for the file shown";
}

}  // namespace
