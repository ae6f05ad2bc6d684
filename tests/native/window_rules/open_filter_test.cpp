/*
 * Checks the list of file filters built for an open dialog: pairs of zero-ended texts, a label and
 * its pattern, closed by an empty text. Texts reads the buffer back as strings, and the tests
 * compare these and the returned entry count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/window/rules/open_filter.h"

namespace {

// The texts of a list of zero-ended texts closed by an empty one; "!" marks
// a list that runs past `size` without its closing zero byte.
std::vector<std::string> Texts(const char* list, std::size_t size) {
    std::vector<std::string> texts;
    std::size_t at = 0;
    while (at < size && list[at] != '\0') {
        std::string text;
        while (at < size && list[at] != '\0') text += list[at++];
        // The text ran into the end of the buffer; the texts gathered so far are dropped so that
        // the comparison fails.
        if (at == size) return {"!"};
        texts.push_back(text);
        ++at;
    }
    if (at == size) return {"!"};
    return texts;
}

TEST(BuildOpenFilter, TheDefaultEntryKeepsANameOfAnyLengthAPathHolds) {
    for (const std::size_t length : {1u, 12u, 111u, 112u, 113u, 150u, 259u}) {
        const std::string name = std::string(length - 1, 'n') + "*";
        // Filled with x, so a zero byte the builder forgets to write is not there by chance.
        std::vector<char> out(kOpenFilterSize, 'x');
        EXPECT_EQ(BuildOpenFilter(name.c_str(), out.data(), out.size()), 2) << length;
        EXPECT_EQ(Texts(out.data(), out.size()),
                  (std::vector<std::string>{"Any File (*.*)", "*.*", "Default (" + name + ")", name}))
            << length;
    }
}

// Smaller buffers than the window's: the list is cut by whole entries.
TEST(BuildOpenFilter, WhatDoesNotFitIsLeftOutWhole) {
    const std::string name = "README.TXT";
    // sizeof on a literal counts its zero byte, so this is 15 + 4 = 19 bytes; both comes to 19 +
    // 21 + 11 = 51.
    const std::size_t anyFile = sizeof "Any File (*.*)" + sizeof "*.*";
    const std::size_t both = anyFile + sizeof "Default (README.TXT)" + name.size() + 1;
    struct Case {
        std::size_t size;
        int entries;
        std::vector<std::string> texts;
    };
    const std::vector<std::string> plain = {"Any File (*.*)", "*.*"};
    const Case cases[] = {
        {both + 1, 2, {"Any File (*.*)", "*.*", "Default (README.TXT)", "README.TXT"}},
        {both, 1, plain},
        {anyFile + 1, 1, plain},
        {anyFile, 0, {}},
        {2, 0, {}},
    };
    for (const Case& c : cases) {
        std::vector<char> out(c.size, 'x');
        // Entries are pairs, so 2 means four texts. At 52 bytes the closing zero still fits; at 51
        // the whole second pair goes. Even with no entry the list must be closed.
        EXPECT_EQ(BuildOpenFilter(name.c_str(), out.data(), out.size()), c.entries) << c.size;
        EXPECT_EQ(Texts(out.data(), out.size()), c.texts) << c.size;
    }
}

}  // namespace
