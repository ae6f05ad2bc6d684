// Character codes as a new user expects them, in the real window: UTF-8
// without a byte-order mark opens as UTF-8 and the status line says the
// code was detected; the detected code, like a mark's, holds for its own
// file, so an ANSI file after it (or after a UTF-16 file) opens as ANSI;
// the menu's choice holds for the file shown; a code letter on the command
// line turns detection off. EBCDIC text as iconv writes it shows its lines
// in Text, and one line with EBCDIC's line ends turned off. The window is
// captured after each step, beside the test program, as codes-NAME-STEP.bmp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_support.h"
#include "support/win_scratch.h"
#include "wayfinding/wayfinding_support.h"

namespace {

using cmdtest::Capture;

const std::string kUtf8 =
    "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln\r\n"
    "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1 \xCE\xBA\xCF\x8C\xCF\x83\xCE\xBC\xCE\xB5\r\n"
    "\xE4\xB8\xAD\xE6\x96\x87\r\n";
const std::string kAnsi = "Caf\xE9 cr\xE8me\r\nna\xEFve\r\n";
const std::string kUtf16("\xFF\xFE" "h\0i\0\r\0\n\0", 10);
// `printf 'first line\nsecond line\nthird line\n' | iconv -t EBCDIC-US`
// (its LF is 0x25), and a line ended by NL (0x15), as z/OS writes them.
const std::string kEbcdic =
    "\x86\x89\x99\xA2\xA3\x40\x93\x89\x95\x85\x25"
    "\xA2\x85\x83\x96\x95\x84\x40\x93\x89\x95\x85\x25"
    "\xA3\x88\x89\x99\x84\x40\x93\x89\x95\x85\x25"
    "\x86\x96\xA4\x99\xA3\x88\x40\x93\x89\x95\x85\x15";

struct Step {
    const std::string* bytes;  // the file loaded, or null: the menu command `command`
    int command;
    int code;                        // charCode afterwards
    const char* look;                // the status line's middle part afterwards
    std::vector<std::string> lines;  // every line of the page afterwards
};

struct Case {
    const char* name;
    int start;          // the code the user chose
    bool commandLine;   // it was given on the command line
    std::vector<Step> steps;
};

const char* const kDetectedUtf8 = "Text  UTF-8 (detected)  No Wrap";
const std::vector<std::string> kUtf8Lines = {
    "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln",
    "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1 \xCE\xBA\xCF\x8C\xCF\x83\xCE\xBC\xCE\xB5",
    "\xE4\xB8\xAD\xE6\x96\x87"};
const std::vector<std::string> kAnsiLines = {"Caf\xE9 cr\xE8me", "na\xEFve"};
const std::vector<std::string> kEbcdicLines = {"first line", "second line", "third line",
                                               "fourth line"};

const Case kCases[] = {
    {"utf8_without_a_mark", 0, false, {{&kUtf8, 0, 3, kDetectedUtf8, kUtf8Lines}}},
    {"ansi_after_utf16", 0, false,
     {{&kUtf16, 0, 4, "Text  UTF-16 LE (detected)  No Wrap", {"\xEF\xBB\xBFhi"}},  // the mark, unseen
      {&kAnsi, 0, 0, "Text  ANSI  No Wrap", kAnsiLines}}},
    {"ansi_after_utf8_without_a_mark", 0, false,
     {{&kUtf8, 0, 3, kDetectedUtf8, kUtf8Lines}, {&kAnsi, 0, 0, "Text  ANSI  No Wrap", kAnsiLines}}},
    {"ascii_user_after_utf8_without_a_mark", 1, false,
     {{&kUtf8, 0, 3, kDetectedUtf8, kUtf8Lines}, {&kAnsi, 0, 1, "Text  ASCII  No Wrap", {}}}},
    {"menu_choice_for_a_detected_file", 0, false,
     {{&kUtf8, 0, 3, kDetectedUtf8, kUtf8Lines},
      {nullptr, IDM_CODE_FIRST + 0, 0, "Text  ANSI  No Wrap",
       {"Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln", kUtf8Lines[1], kUtf8Lines[2]}},
      {&kUtf8, 0, 3, kDetectedUtf8, kUtf8Lines}}},
    {"code_letter_on_the_command_line", 0, true, {{&kUtf8, 0, 0, "Text  ANSI  No Wrap", {}}}},
    {"ebcdic_lines", 2, false, {{&kEbcdic, 0, 2, "Text  EBCDIC  No Wrap", kEbcdicLines}}},
    {"ebcdic_records", 2, false,
     {{&kEbcdic, 0, 2, "Text  EBCDIC  No Wrap", kEbcdicLines},
      {nullptr, IDM_EBCDICLINEENDS, 2, "Text  EBCDIC  No Wrap",
       {"first line\xB7second line\xB7third line\xB7" "fourth line\xB7"}}}},
};

class FileCodes : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { ResetOptions(); }
    void TearDown() override { ResetOptions(); }
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

TEST_P(FileCodes, OpenAsANewUserExpects) {
    const Case& c = GetParam();
    ViewerWindow w(560, 16 * 12);
    g_displayOptions.charCode = c.start;
    g_displayOptions.codeFromCommandLine = c.commandLine ? 1 : 0;
    ApplyCharCode();
    w.Command(IDM_STATUSLINE);
    FileOffset length = 0;
    int k = 0;
    for (const Step& step : c.steps) {
        SCOPED_TRACE("step " + std::to_string(k++));
        if (step.bytes != nullptr) {
            w.Load(winscratch::WriteFile(std::string(c.name) + "-" + std::to_string(k) + ".txt",
                                         *step.bytes));
            length = static_cast<FileOffset>(step.bytes->size());
        } else {
            w.Command(step.command);
        }
        w.Settle();
        Capture(w.hwnd()).Save(winscratch::ProgramDir() + "\\codes-" + c.name + "-" +
                               std::to_string(k) + ".bmp");
        EXPECT_EQ(g_displayOptions.charCode, step.code);
        EXPECT_EQ(wayfinding::StatusPart(w.hwnd(), 2), step.look);
        if (step.lines.empty()) continue;
        for (size_t n = 0; n < step.lines.size(); ++n)
            EXPECT_EQ(w.LineText(static_cast<int>(n)), step.lines[n]) << "line " << n;
        EXPECT_EQ(w.LineOffset(static_cast<int>(step.lines.size())), length)
            << "the page has no more lines";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FileCodes, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
