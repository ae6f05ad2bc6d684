// The code that a file's first block names: a byte-order mark's, else UTF-8
// when the block is valid UTF-8 holding a character of several bytes (a
// sequence cut short at the block's end counts as valid), else none, so that
// the user's code holds (pure ASCII, Windows-1252, UTF-16 without a mark).
#include <gtest/gtest.h>

#include <string>

#include "viewer/engine/unicode.h"

namespace {

struct DetectCase {
    const char* name;
    std::string bytes;
    int code;  // CodeOfFileStart's answer
};

void PrintTo(const DetectCase& c, std::ostream* os) { *os << c.name; }

class FileStartCodes : public ::testing::TestWithParam<DetectCase> {};

int Code(const std::string& s) {
    return CodeOfFileStart(reinterpret_cast<const unsigned char*>(s.data()),
                           static_cast<std::int32_t>(s.size()));
}

// Behind 0 to 17 ASCII bytes, so that what decides lies at every place of
// the eight-byte steps that pass over ASCII; and with ASCII after it.
TEST_P(FileStartCodes, WhereverTheDecidingBytesLie) {
    const DetectCase& c = GetParam();
    EXPECT_EQ(Code(c.bytes), c.code);
    const bool marked = CodeOfByteOrderMark(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                            static_cast<std::int32_t>(c.bytes.size())) != 0;
    if (marked) return;  // a mark counts only at the start
    for (int k = 1; k <= 17; ++k) {
        EXPECT_EQ(Code(std::string(static_cast<size_t>(k), 'a') + c.bytes), c.code) << k << " before";
        // A sequence cut at the end is whole once the rest follows: only
        // bytes that end in one keep their answer with ASCII after them.
        if (c.name[0] != '~') {
            EXPECT_EQ(Code(c.bytes + std::string(static_cast<size_t>(k), 'z')), c.code)
                << k << " after";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FileStartCodes,
    ::testing::Values(
        DetectCase{"empty", "", 0},
        DetectCase{"ascii", "plain text\r\nand more\r\n", 0},
        DetectCase{"two_bytes", "caf\xC3\xA9", kCodeUtf8},
        DetectCase{"three_bytes", "\xE4\xB8\xAD\xE6\x96\x87", kCodeUtf8},
        DetectCase{"four_bytes", "\xF0\x9F\x98\x80", kCodeUtf8},
        DetectCase{"written_replacement_character", "\xEF\xBF\xBD", kCodeUtf8},
        DetectCase{"highest_code_point", "\xF4\x8F\xBF\xBF", kCodeUtf8},
        DetectCase{"~cut_at_the_end_after_a_character", "\xC3\xA9 \xE4\xB8", kCodeUtf8},
        DetectCase{"~cut_four_at_the_end", "\xC3\xA9\xF0\x9F\x98", kCodeUtf8},
        DetectCase{"~only_a_cut_character", "abc\xE4\xB8", 0},
        DetectCase{"windows_1252", "caf\xE9 au lait", 0},
        DetectCase{"windows_1252_quotes", "\x93quoted\x94", 0},
        DetectCase{"~windows_1252_letter_at_the_end", "caf\xE9", 0},
        DetectCase{"invalid_after_valid", "caf\xC3\xA9 \xFF", 0},
        DetectCase{"lone_continuation", "\xC3\xA9\x80", 0},
        DetectCase{"overlong", "\xC3\xA9\xC0\xAF", 0},
        DetectCase{"overlong_three", "\xE0\x80\xAF", 0},
        DetectCase{"surrogate", "\xED\xA0\x80", 0},
        DetectCase{"past_10ffff", "\xF4\x90\x80\x80", 0},
        DetectCase{"cut_then_ascii", "\xC3\xA9\xE4\xB8z", 0},
        DetectCase{"utf16le_without_a_mark", std::string("a\0b\0\xE9\0", 6), 0},
        DetectCase{"mark_utf8", "\xEF\xBB\xBF" "abc", kCodeUtf8},
        DetectCase{"mark_utf8_then_invalid", "\xEF\xBB\xBF" "\xFF", kCodeUtf8},
        DetectCase{"mark_utf16le", std::string("\xFF\xFE" "a\0", 4), kCodeUtf16Le},
        DetectCase{"mark_utf16be", std::string("\xFE\xFF\0a", 4), kCodeUtf16Be}),
    [](const auto& info) {
        std::string n = info.param.name;
        return n[0] == '~' ? n.substr(1) : n;
    });

// A block of ASCII with one character far in, and an invalid byte farther.
TEST(FileStartCodes, TheWholeBlockCounts) {
    std::string block(65535, 'x');
    block.replace(40000, 2, "\xC3\xA9");
    EXPECT_EQ(Code(block), kCodeUtf8);
    block[65000] = '\x80';
    EXPECT_EQ(Code(block), 0);
    block[65000] = 'x';
    block.replace(65533, 2, "\xE4\xB8");  // cut by the block's end
    EXPECT_EQ(Code(block), kCodeUtf8);
}

}  // namespace
