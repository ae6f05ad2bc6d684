// kaldo-dump's Windows-1252 to UTF-8 conversion against glibc's converter:
// every byte value at every place of lines long and short, mostly ASCII and
// thick with high bytes, with no byte written past the room the callers
// leave.
#include <gtest/gtest.h>
#include <iconv.h>

#include <random>
#include <string>
#include <vector>

#include "tools/kaldo-dump/runs/utf8.h"

namespace {

// One character through iconv; the five bytes Windows-1252 leaves unassigned
// become the C1 controls of the same number.
std::string Reference(const std::string& text) {
    iconv_t cd = iconv_open("UTF-8", "CP1252");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    std::string out;
    for (unsigned char c : text) {
        char in[1] = {static_cast<char>(c)};
        char buf[8];
        char* src = in;
        char* dst = buf;
        size_t inLeft = 1, outLeft = sizeof buf;
        if (iconv(cd, &src, &inLeft, &dst, &outLeft) == static_cast<size_t>(-1)) {
            EXPECT_TRUE(c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) << int{c};
            out += static_cast<char>(0xC2);
            out += static_cast<char>(c);
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        } else {
            out.append(buf, dst);
        }
    }
    iconv_close(cd);
    return out;
}

using Convert = char* (*)(char*, const unsigned char*, size_t);

// The conversion of `text`, checking the bytes past the callers' room stay
// untouched. The text is followed by high bytes, which a conversion that
// reads past it must not take in.
std::string Converted(Convert convert, const std::string& text) {
    const size_t room = Utf8Room(text.size());
    std::vector<char> buffer(room + 64, '\x5A');
    const std::string padded = text + std::string(kUtf8ReadPast, '\x80');
    char* end = convert(buffer.data(), reinterpret_cast<const unsigned char*>(padded.data()), text.size());
    for (size_t i = room; i < buffer.size(); ++i)
        EXPECT_EQ(buffer[i], '\x5A') << "written past the room at " << i - room << " of " << text.size();
    return std::string(buffer.data(), end);
}

class AnsiToUtf8Ways : public ::testing::TestWithParam<Convert> {};

TEST_P(AnsiToUtf8Ways, EveryByteValueAtEveryPlace) {
    const Convert convert = GetParam();
    for (size_t length : {1u, 15u, 16u, 17u, 31u, 32u, 33u, 61u, 80u, 200u}) {
        for (int b = 0x80; b < 0x100; ++b) {
            for (size_t at = 0; at < length; at += (length > 40 ? 7 : 1)) {
                std::string text(length, 'a');
                text[at] = static_cast<char>(b);
                const std::string want = Reference(text);
                ASSERT_EQ(Converted(convert, text), want) << "byte " << b << " at " << at << " of " << length;
            }
        }
    }
}

TEST_P(AnsiToUtf8Ways, RandomLinesOfEveryMix) {
    const Convert convert = GetParam();
    std::mt19937 rng(3);
    // Percent of bytes from 0x80 up, and their range: text with a rare
    // letter, Raw Text's shown controls (0xA0 up), binary, and nothing but
    // the three-byte range.
    struct Mix {
        int percent;
        int lo, hi;
    };
    const Mix mixes[] = {{0, 0x80, 0xFF}, {1, 0x80, 0xFF}, {8, 0x80, 0xFF}, {8, 0xA0, 0xFF},
                         {40, 0xA0, 0xFF}, {50, 0x80, 0xFF}, {100, 0x80, 0x9F}};
    for (const Mix& mix : mixes) {
        for (int round = 0; round < 300; ++round) {
            std::string text(rng() % 300, '\0');
            for (char& c : text) {
                if (static_cast<int>(rng() % 100) < mix.percent)
                    c = static_cast<char>(mix.lo + rng() % (mix.hi - mix.lo + 1));
                else
                    c = static_cast<char>(rng() % 0x80);
            }
            const std::string want = Reference(text);
            ASSERT_EQ(Converted(convert, text), want) << "mix " << mix.percent << "% from " << mix.lo << ", " << text.size() << " bytes";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Conversions, AnsiToUtf8Ways, ::testing::Values(AnsiToUtf8, AnsiToUtf8Plain, AnsiToUtf8Padded),
                         [](const ::testing::TestParamInfo<Convert>& info) {
                             return info.param == AnsiToUtf8        ? std::string("Chosen")
                                    : info.param == AnsiToUtf8Plain ? std::string("Plain")
                                                                    : std::string("Padded");
                         });

}  // namespace
