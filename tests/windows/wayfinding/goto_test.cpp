// Go To on the real window, driven through its dialog: 50% of the huge
// sparse file, a line number counted from the start of a file with every
// line-end style, and the refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/long_files.h"
#include "support/win_scratch.h"
#include "wayfinding/wayfinding_support.h"

namespace {

using wayfinding::GoToWatch;

constexpr long long kHuge = longfiles::kHuge;

// The Text format's line starts, one byte at a time.
std::vector<long long> LineStarts(const std::string& s) {
    std::vector<long long> starts{0};
    const auto n = static_cast<long long>(s.size());
    for (long long i = 0; i < n; ++i) {
        const char b = s[static_cast<size_t>(i)];
        if (b != '\r' && b != '\n') continue;
        // Two different line-end characters in a row are one line end, in either order, and two
        // equal ones are two. So "a\r\n\r\nb" starts lines at 0, 3 and 5, and "a\n\nb" at 0, 2 and
        // 3.
        if (i + 1 < n && (s[i + 1] == '\r' || s[i + 1] == '\n') && s[i + 1] != b) ++i;
        // A line end that closes the file starts no further line: "one\r\ntwo\r\n" gives 0 and 5
        // only.
        if (i + 1 < n) starts.push_back(i + 1);
    }
    return starts;
}

TEST(GoTo, HalfWayIntoTheHugeFile) {
    ViewerWindow w(640, 480);
    w.Load(wayfinding::HugeFile());
    w.Command(IDM_STATUSLINE);
    // The watch has to exist before the command, since the dialog is opened and answered while the
    // command runs. The flag chooses the field to fill: false for the position, true for the line
    // number.
    GoToWatch watch("50%", false);
    w.Command(IDM_GOTO);
    EXPECT_EQ(watch.taken(), 1);
    EXPECT_TRUE(watch.seen().empty());
    EXPECT_LE(w.TopOffset(), kHuge / 2);
    EXPECT_GT(w.LineOffset(1), kHuge / 2) << "the line holding the middle is the top line";
    EXPECT_NE(wayfinding::StatusPart(w.hwnd(), 0).find("(0x"), std::string::npos);
}

TEST(GoTo, OffsetsInDecimalAndHex) {
    ViewerWindow w(640, 480);
    w.Load(wayfinding::HugeFile());
    // Both texts are the same offset, 4 GiB, the first that does not fit in 32 bits. Cut to 32
    // bits it would become 0 and leave the page at the top.
    for (const char* text : {"0x100000000", "4294967296"}) {
        // Back to the start, so that the second spelling has to move the page by itself.
        w.Key(VK_HOME);
        GoToWatch watch(text, false);
        w.Command(IDM_GOTO);
        EXPECT_LE(w.TopOffset(), 0x100000000LL) << text;
        EXPECT_GT(w.LineOffset(1), 0x100000000LL) << text;
    }
}

TEST(GoTo, LineNumbersOfEveryLineEndStyle) {
    const longfiles::Kind kind{"runs_of_cr_and_lf", false};
    const std::string bytes = longfiles::Bytes(kind);
    const std::string path = winscratch::WriteFile("runs.txt", bytes);
    const std::vector<long long> starts = LineStarts(bytes);
    ViewerWindow w(640, 480);
    w.Load(path);
    // The first two lines, one further in, the middle and the very last. Line numbers count from
    // 1, so line N is compared with starts[N - 1].
    for (size_t line : {size_t{1}, size_t{2}, size_t{777}, starts.size() / 2, starts.size()}) {
        GoToWatch watch(std::to_string(line), true);
        w.Command(IDM_GOTO);
        EXPECT_TRUE(watch.seen().empty()) << line;
        EXPECT_EQ(w.TopOffset(), starts[line - 1]) << "line " << line;
    }
    // One past the last: a message that says how many lines there are.
    const FileOffset top = w.TopOffset();
    GoToWatch beyond(std::to_string(starts.size() + 1), true);
    w.Command(IDM_GOTO);
    ASSERT_EQ(beyond.seen().size(), 1u);
    EXPECT_TRUE(beyond.seen()[0].Shows("The file has only " + std::to_string(starts.size()) +
                                       " lines."));
    // A refused line number leaves the page where the last good jump put it.
    EXPECT_EQ(w.TopOffset(), top);
}

TEST(GoTo, BadFieldsAreRefusedNamingTheField) {
    const std::string path = winscratch::WriteFile("small.txt", "one\r\ntwo\r\n");
    ViewerWindow w(640, 480);
    w.Load(path);
    // The file is 10 bytes long, so 10 is the largest position allowed and 11 is the nearest one
    // refused. `line` selects the field that gets the text.
    struct Case {
        const char* text;
        bool line;
        const char* message;
    } const kCases[] = {
        {"12ab", false,
         "Position must be a byte offset (1234, or hex as 0x4D2) or a percentage (50%)!"},
        {"11", false, "Position must be at most 10 (0xA), the size of the file!"},
        {"150%", false, "Position as a percentage must be between 0% and 100%!"},
        {"0", true, "Line number must be a whole number from 1 up!"},
    };
    for (const Case& c : kCases) {
        GoToWatch watch(c.text, c.line, true);
        w.Command(IDM_GOTO);
        ASSERT_EQ(watch.seen().size(), 1u) << c.text;
        EXPECT_EQ(watch.seen()[0].caption, "Bad Options");
        EXPECT_TRUE(watch.seen()[0].Shows(c.message)) << c.text;
        EXPECT_EQ(w.TopOffset(), 0);
    }
}

TEST(GoTo, LineNumbersOnlyInText) {
    const std::string path = winscratch::WriteFile("hex.txt", std::string(5000, 'h'));
    ViewerWindow w(640, 480);
    w.Load(path);
    w.Command(IDM_HEX);
    // Starts as true, so the test also fails if the callback never looks at the control.
    bool lineEnabled = true;
    // The dialog is recognised by its control 313, the one whose state is checked.
    wintest::DialogWatch watch(
        IDOK, [](HWND d) { return GetDlgItem(d, 313) != nullptr; },
        [&lineEnabled](HWND d) {
            lineEnabled = IsWindowEnabled(GetDlgItem(d, 313)) != FALSE;
            // Cancel closes the dialog without a jump, which lets the command below return.
            SendMessageA(d, WM_COMMAND, IDCANCEL, 0);
        });
    w.Command(IDM_GOTO);
    EXPECT_EQ(watch.taken(), 1);
    EXPECT_FALSE(lineEnabled);
}

}  // namespace
