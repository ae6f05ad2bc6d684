// The rules of Go To's field, the status line's texts and follow mode's
// decision.
#include <gtest/gtest.h>

#include <string>

#include "viewer/window/rules/follow_rule.h"
#include "viewer/window/rules/goto_target.h"
#include "viewer/window/rules/status_text.h"

namespace {

// Three sets of rules are checked as plain function calls, with no window or file behind them:
// ParseGoTo and PercentOffset turn typed text into a position, the Status functions write into a
// caller's buffer, and DecideFollow compares a known length with the present one. This length of 8
// GiB serves all three, because neither it nor its half fits in 32 bits. No state passes from one
// test to the next.
constexpr FileOffset kHuge = 8LL << 30;

// The kind and value are compared when ok is true, and messageStart when it is false; the other
// fields of a row are then mere filler.
struct GoToCase {
    const char* text;
    bool lineMode;
    FileOffset length;
    bool ok;
    GoToKind kind;
    FileOffset value;
    const char* messageStart;  // for a refusal: how its message begins
};

const GoToCase kGoTo[] = {
    {"1234", false, 5000, true, GoToKind::kOffset, 1234, ""},
    {"  0x4d2 ", false, 5000, true, GoToKind::kOffset, 1234, ""},
    {"0X4D2", false, 5000, true, GoToKind::kOffset, 1234, ""},
    {"0", false, 0, true, GoToKind::kOffset, 0, ""},
    {"5000", false, 5000, true, GoToKind::kOffset, 5000, ""},
    {"50%", false, kHuge, true, GoToKind::kOffset, kHuge / 2, ""},
    {"100%", false, 777, true, GoToKind::kOffset, 777, ""},
    {"0%", false, 777, true, GoToKind::kOffset, 0, ""},
    {"33%", false, 1000, true, GoToKind::kOffset, 330, ""},
    {"0x1FFFFFFFF", false, kHuge, true, GoToKind::kOffset, 0x1FFFFFFFFLL, ""},
    {"42", true, 10, true, GoToKind::kLine, 42, ""},
    {"5001", false, 5000, false, GoToKind::kOffset, 0, "Position must be at most 5000 (0x1388)"},
    {"101%", false, 5000, false, GoToKind::kOffset, 0, "Position as a percentage"},
    {"", false, 5000, false, GoToKind::kOffset, 0, "Position must be a byte offset"},
    {"0x", false, 5000, false, GoToKind::kOffset, 0, "Position must be a byte offset"},
    {"12ab", false, 5000, false, GoToKind::kOffset, 0, "Position must be a byte offset"},
    {"-5", false, 5000, false, GoToKind::kOffset, 0, "Position must be a byte offset"},
    {"%", false, 5000, false, GoToKind::kOffset, 0, "Position must be a byte offset"},
    {"99999999999999999999", false, kHuge, false, GoToKind::kOffset, 0,
     "Position must be a byte offset"},
    {"0", true, 10, false, GoToKind::kLine, 0, "Line number must be"},
    {"0x10", true, 10, false, GoToKind::kLine, 0, "Line number must be"},
    {"50%", true, 10, false, GoToKind::kLine, 0, "Line number must be"},
};

TEST(GoToField, AcceptedFormsAndRefusals) {
    for (const GoToCase& c : kGoTo) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"" + (c.lineMode ? " as a line" : ""));
        // Neither -7 nor "untouched" is expected by a row, so a success that leaves the target
        // unset, or a refusal that writes no message, fails.
        GoToTarget target{GoToKind::kOffset, -7};
        char message[kGoToMessageSize] = "untouched";
        const bool ok = ParseGoTo(c.text, c.lineMode, c.length, &target, message, sizeof message);
        // ASSERT ends the whole test at the first row with the wrong verdict, since the target or
        // the message would then mean nothing.
        ASSERT_EQ(ok, c.ok) << message;
        if (ok) {
            EXPECT_EQ(target.kind, c.kind);
            EXPECT_EQ(target.value, c.value);
        } else {
            // Searching backwards from position 0 can match just at the start, so this is a prefix
            // test and the rest of the message may vary.
            EXPECT_EQ(std::string(message).rfind(c.messageStart, 0), 0u) << message;
        }
    }
}

TEST(GoToField, PercentNeverOverflows) {
    // Multiplying INT64_MAX by 50 before dividing by 100 would overflow, yet the result must be
    // exact.
    EXPECT_EQ(PercentOffset(50, INT64_MAX), INT64_MAX / 2);
    EXPECT_EQ(PercentOffset(99, 100), 99);
    EXPECT_EQ(PercentOffset(1, 99), 0);
    EXPECT_EQ(PercentOffset(100, INT64_MAX), INT64_MAX);
}

TEST(StatusText, Parts) {
    char out[kStatusPartSize];
    StatusPosition(out, sizeof out, 0, 0);
    EXPECT_STREQ(out, "Offset 0 (0x0)  0%");
    StatusPosition(out, sizeof out, kHuge / 2, kHuge);
    EXPECT_STREQ(out, "Offset 4,294,967,296 (0x100000000)  50%");
    // One byte short of the end still reads 99%, as the percentage rounds down; an empty file,
    // above, reads 0%.
    StatusPosition(out, sizeof out, kHuge - 1, kHuge);
    EXPECT_STREQ(out, "Offset 8,589,934,591 (0x1FFFFFFFF)  99%");
    StatusPosition(out, sizeof out, INT64_MAX, INT64_MAX);
    EXPECT_STREQ(out, "Offset 9,223,372,036,854,775,807 (0x7FFFFFFFFFFFFFFF)  100%");
    StatusSize(out, sizeof out, 999);
    EXPECT_STREQ(out, "Size 999");
    StatusSize(out, sizeof out, 1000);
    EXPECT_STREQ(out, "Size 1,000");
    // The number picks the format's name and the flags pick the code and wrapping; with no code
    // flag the text says ANSI. The last argument adds "(detected)" after the code.
    StatusLook(out, sizeof out, 0, DF_WRAP, false);
    EXPECT_STREQ(out, "Text  ANSI  Wrap");
    StatusLook(out, sizeof out, 1, DF_CODE_ASCII, false);
    EXPECT_STREQ(out, "Hex Dump  ASCII  No Wrap");
    StatusLook(out, sizeof out, 2, DF_CODE_EBCDIC | DF_WRAP, false);
    EXPECT_STREQ(out, "Raw Text  EBCDIC  Wrap");
    StatusLook(out, sizeof out, 0, DF_CODE_UTF8 | DF_WRAP, false);
    EXPECT_STREQ(out, "Text  UTF-8  Wrap");
    StatusLook(out, sizeof out, 0, DF_CODE_UTF16LE, false);
    EXPECT_STREQ(out, "Text  UTF-16 LE  No Wrap");
    StatusLook(out, sizeof out, 1, DF_CODE_UTF16BE, false);
    EXPECT_STREQ(out, "Hex Dump  UTF-16 BE  No Wrap");
    StatusLook(out, sizeof out, 0, DF_CODE_UTF8 | DF_WRAP, true);
    EXPECT_STREQ(out, "Text  UTF-8 (detected)  Wrap");
    StatusLook(out, sizeof out, 1, DF_CODE_UTF16LE, true);
    EXPECT_STREQ(out, "Hex Dump  UTF-16 LE (detected)  No Wrap");
    StatusProgress(out, sizeof out, "Searching", 1, 4);
    EXPECT_STREQ(out, "Searching 25%  (Esc cancels)");
    // Eight bytes leave room for seven characters and the terminator, so the cut falls right after
    // the first comma.
    char tiny[8];
    StatusSize(tiny, sizeof tiny, kHuge);
    EXPECT_STREQ(tiny, "Size 8,") << "cut to the buffer, never past it";
}

// Being at the end matters just for growth, where it decides between kShowEnd and kGrew. A present
// length of -1 gives kNothing although it is below 100, so it has to be told apart before the test
// for shrinking; a length of 0 does count as shrunk.
TEST(FollowDecision, GrowthShrinkAndNoChange) {
    struct Case {
        FileOffset known, now;
        bool atEnd;
        FollowStep step;
    } const kCases[] = {
        {100, 100, true, FollowStep::kNothing},  {100, 100, false, FollowStep::kNothing},
        {100, -1, true, FollowStep::kNothing},   {100, 150, true, FollowStep::kShowEnd},
        {100, 150, false, FollowStep::kGrew},    {100, 40, true, FollowStep::kShrank},
        {100, 0, false, FollowStep::kShrank},    {0, kHuge, true, FollowStep::kShowEnd},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(DecideFollow(c.known, c.now, c.atEnd), c.step)
            << c.known << " -> " << c.now << (c.atEnd ? " at the end" : "");
}

}  // namespace
