// The texts that tell the user where Mark All and Copy stopped.
#include <gtest/gtest.h>

#include <cstring>

#include "viewer/window/rules/limit_notices.h"

namespace {

// `dropped` is the first hit without a mark, so the text says "before" that offset. Offsets appear
// in decimal with commas and again in hexadecimal. The second case needs 33 bits, so an offset cut
// to 32 bits would show.
TEST(LimitNotices, MarkAllNamesTheFirstHitLeftUnmarked) {
    struct Case {
        std::int32_t capacity;
        FileOffset dropped;
        const char* text;
    } cases[] = {
        {999, 35800,
         "Mark All stopped: the marks are full (999 at most).\n"
         "The hits before offset 35,800 (0x8BD8) are marked; that hit and those after it are not."},
        {3, 0x1FFFFFFFFLL,
         "Mark All stopped: the marks are full (3 at most).\n"
         "The hits before offset 8,589,934,591 (0x1FFFFFFFF) are marked; that hit and those after "
         "it are not."},
    };
    for (const Case& c : cases) {
        char out[kLimitNoticeSize];
        MarkTableFullText(out, sizeof out, c.capacity, c.dropped);
        EXPECT_STREQ(out, c.text);
    }
}

// The message goes in word for word after the offset, which has commas but no hexadecimal form
// here. Offset 0 is a real line and is named like the others.
TEST(LimitNotices, ARegexStopNamesTheLineAndPcre2sMessage) {
    struct Case {
        FileOffset line;
        const char* message;
        const char* text;
    } cases[] = {
        {123456, "match limit exceeded",
         "The search stopped at the line at offset 123,456: match limit exceeded"},
        {0, "matching depth limit exceeded",
         "The search stopped at the line at offset 0: matching depth limit exceeded"},
        {0x200000005LL, "match limit exceeded",
         "The search stopped at the line at offset 8,589,934,597: match limit exceeded"},
    };
    for (const Case& c : cases) {
        char out[kLimitNoticeSize];
        RegexStoppedText(out, sizeof out, c.line, c.message);
        EXPECT_STREQ(out, c.text);
    }
    // A message longer than the room is cut, never written past it.
    char small[40];
    RegexStoppedText(small, sizeof small, 1, "match limit exceeded");
    // The result fills all 40 bytes: 39 characters and the zero byte.
    EXPECT_EQ(std::strlen(small), sizeof small - 1);
}

// The values of `kept` are cut, lines, start, end and partLine, in that order. The count picks the
// wording: 2520 gives "lines", 1 gives "line", and 0 with a part line names only where that line
// starts.
TEST(LimitNotices, CopyNamesTheLinesOnTheClipboard) {
    struct Case {
        CopyKept kept;
        const char* text;
    } cases[] = {
        {{true, 2520, 1000, 33760, false},
         "Only part of the selection was copied: a copy holds 32,759 characters at most.\n"
         "The clipboard has 2,520 lines from offset 1,000 (0x3E8) to 33,760 (0x83E0)."},
        {{true, 1, 0, 13, true},
         "Only part of the selection was copied: a copy holds 32,759 characters at most.\n"
         "The clipboard has 1 line from offset 0 (0x0) to 13 (0xD), then the start of the "
         "next line."},
        {{true, 0, 4096, 4096, true},
         "Only part of the selection was copied: a copy holds 32,759 characters at most.\n"
         "The clipboard has the start of the line at offset 4,096 (0x1000)."},
    };
    for (const Case& c : cases) {
        char out[kLimitNoticeSize];
        // The limit in the text is the argument 32759, which counts characters without the zero
        // byte.
        CopyCutText(out, sizeof out, 32759, &c.kept);
        EXPECT_STREQ(out, c.text);
    }
}

TEST(LimitNotices, ASmallBufferIsCutNotOverrun) {
    char out[24];
    std::memset(out, 'z', sizeof out);
    const CopyKept kept{true, 5, 0, 65, false};
    // The function is told of 20 bytes although the array has 24, so the byte at index 20 shows a
    // write too far. 19 characters and the zero byte fill indexes 0 to 19.
    CopyCutText(out, 20, 32759, &kept);
    EXPECT_EQ(std::strlen(out), 19u);
    EXPECT_EQ(out[20], 'z');
}

}  // namespace
