// Arbitrary bytes through the parser and the execute loop. Under the
// sanitizers a read or write outside the text fails the run; here the
// results are also checked against what the parser promises.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "viewer/dde/dde_execute.h"

namespace {

// Mostly the characters the parser cares for, some of any value.
std::string RandomBytes(std::mt19937* rng, size_t length) {
    static const char kLikely[] = "[]\" \t\r\nOpenDisplayWindowHexExit\\";
    std::string s(length, '\0');
    for (char& c : s) {
        const unsigned r = (*rng)() % 8;
        c = r < 6 ? kLikely[(*rng)() % (sizeof kLikely - 1)] : static_cast<char>((*rng)() % 256);
    }
    return s;
}

class Counting : public DdeActions {
public:
    int parses = 0;
    int carried = 0;
    void Parsed(int, const DdeCommand*) override { ++parses; }
    void Carry(const DdeAction* a) override {
        ++carried;
        if (a->path != nullptr) {
            EXPECT_LT(std::strlen(a->path), kDdeBufferSize);
        }
    }
};

TEST(DdeFuzz, TheExecuteLoopStaysInItsBufferForAnyData) {
    std::mt19937 rng(13);
    for (int round = 0; round < 20000; ++round) {
        const size_t size = rng() % 300;
        const std::string data = RandomBytes(&rng, size);
        // An exact-size copy: a read past the data is caught by the sanitizer.
        std::unique_ptr<char[]> exact(new char[size == 0 ? 1 : size]);
        if (size > 0) std::memcpy(exact.get(), data.data(), size);
        Counting counting;
        const std::uint32_t answer = ExecuteDdeData(exact.get(), size, &counting);
        ASSERT_TRUE(answer == kDdeAck || answer == kDdeNotProcessed);
        const bool fits = size < kDdeBufferSize || (size == kDdeBufferSize && data.back() == '\0');
        if (!fits) {
            ASSERT_EQ(counting.parses, 0) << "round " << round;
        } else {
            ASSERT_GE(counting.parses, counting.carried > 0 ? 2 : 1) << "round " << round;
        }
    }
}

TEST(DdeFuzz, TheParserStaysInsideATextWithoutTerminator) {
    std::mt19937 rng(61);
    for (int round = 0; round < 20000; ++round) {
        const size_t length = rng() % 120;
        std::string bytes = RandomBytes(&rng, length);
        // No NUL inside and none after: the length alone bounds the text.
        for (char& c : bytes)
            if (c == '\0') c = ' ';
        std::unique_ptr<char[]> text(new char[length == 0 ? 1 : length]);
        std::memcpy(text.get(), bytes.data(), length);
        const auto n = static_cast<std::int32_t>(length);
        std::int32_t position = 0;
        for (int step = 0; step < 100; ++step) {
            DdeCommand command;
            const int result = ParseDdeCommand(text.get(), n, position, &command);
            if (result <= 0) {
                ASSERT_GE(result, kDdeUnclosed);
                ASSERT_EQ(command.verb, nullptr);
                break;
            }
            ASSERT_GT(result, position);
            ASSERT_LE(result, n);
            ASSERT_EQ(text[result - 1], '\0');
            ASSERT_NE(command.verb, nullptr);
            for (const char* p : {command.verb, command.arg1, command.arg2}) {
                if (p != nullptr) {
                    ASSERT_LT(p + std::strlen(p), text.get() + result);
                }
            }
            position = result;
        }
    }
}

}  // namespace
