// The search layer in the Windows builds: a regular expression and a literal
// pattern found forward and back past 4 GiB through the Win32 seam (64-bit
// offsets in the 32-bit build too), lines and line numbers of CR LF text,
// and a UTF-16 file through PCRE2's 16-bit library.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/win_scratch.h"
#include "viewer/search/query/query.h"

namespace {

SearchQuery Query(const char* text, bool regex, std::uint32_t code = 0) {
    SearchSpec spec{};
    spec.flags = static_cast<std::uint16_t>(SF_ACTIVE | SF_MATCH_CASE | (regex ? SF_REGEX : 0));
    const auto n = static_cast<std::int32_t>(std::strlen(text));
    std::memcpy(regex ? static_cast<void*>(spec.expression) : static_cast<void*>(spec.pattern), text,
                static_cast<size_t>(n));
    (regex ? spec.expressionLength : spec.length) = n;
    SearchQuery q{};
    QueryError error{};
    EXPECT_TRUE(PrepareQuery(&spec, code, &q, &error)) << text << ": " << error.message;
    return q;
}

ViewedFile FileOf(const std::string& path, long long length) {
    ViewedFile f{0, length, {}};
    std::strncpy(f.path, path.c_str(), sizeof f.path - 1);
    return f;
}

TEST(WinQuery, FindsForwardAndBackPastFourGib) {
    // Lines near the end of a sparse 5 GiB file, the hit about 200 KB before it.
    const long long length = 5LL << 30;
    std::string tail = "\n";
    while (tail.size() < 100000) tail += "plain words on a line\r\n";
    const long long hit = length - 300000 + static_cast<long long>(tail.size());
    tail += "ERROR 42 timeout\r\n";
    while (tail.size() < 300000) tail += "more plain words\r\n";
    tail.resize(300000);
    const std::string path = winscratch::SparseFile("query-far.bin", length, length - 300000, tail);
    const ViewedFile file = FileOf(path, length);
    for (const bool regex : {true, false}) {
        SCOPED_TRACE(regex ? "regex" : "literal");
        const SearchQuery q = Query(regex ? "ERROR [0-9]+ timeout$" : "ERROR 42", regex);
        QueryHit found{};
        // From the first line start of the written part: the zeros before
        // it are one line of 5 GiB, not to be read back through.
        EXPECT_EQ(QueryFindForward(&q, &file, length - 299999, &found, nullptr, nullptr, nullptr),
                  hit);
        EXPECT_EQ(found.length, regex ? 16 : 8);
        EXPECT_EQ(QueryFindBackward(&q, &file, length, &found, nullptr, nullptr, nullptr), hit);
        EXPECT_EQ(QueryFindForward(&q, &file, hit + 1, &found, nullptr, nullptr, nullptr),
                  SR_NOT_FOUND);
    }
}

TEST(WinQuery, LinesAndNumbersOfCrLfText) {
    const std::string text = "one\r\ntwo ab\r\n\r\nab ab\r\nlast";
    const ViewedFile file = FileOf(winscratch::WriteFile("query-lines.txt", text),
                                   static_cast<long long>(text.size()));
    struct Seen {
        std::vector<long long> offsets, lines, starts;
    };
    for (const bool regex : {true, false}) {
        SCOPED_TRACE(regex ? "regex" : "literal");
        const SearchQuery q = Query("ab", regex);
        Seen seen;
        const QueryWalk walk{0, kOffsetSentinel, 0, false};
        EXPECT_EQ(QueryForEachHit(&q, &file, &walk,
                                  [](void* c, const QueryLineHit* h) {
                                      auto* s = static_cast<Seen*>(c);
                                      s->offsets.push_back(h->offset);
                                      s->lines.push_back(h->line);
                                      s->starts.push_back(h->lineStart);
                                      return true;
                                  },
                                  &seen, nullptr, nullptr, nullptr),
                  0);
        EXPECT_EQ(seen.offsets, (std::vector<long long>{9, 15, 18}));
        EXPECT_EQ(seen.lines, (std::vector<long long>{2, 4, 4}));
        EXPECT_EQ(seen.starts, (std::vector<long long>{5, 15, 15}));
    }
}

TEST(WinQuery, Utf16ThroughTheSixteenBitLibrary) {
    // "caf\u00E9\r\n\u03B1\u03B2" in UTF-16 LE: the Greek at byte 12.
    const std::string text("c\0a\0f\0\xE9\0\r\0\n\0\xB1\x03\xB2\x03", 16);
    const ViewedFile file = FileOf(winscratch::WriteFile("query-utf16.txt", text), 16);
    const SearchQuery q = Query("\\p{Greek}+$|^caf\xC3\xA9", true, DF_CODE_UTF16LE);
    QueryHit found{};
    EXPECT_EQ(QueryFindForward(&q, &file, 0, &found, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(found.length, 8);
    EXPECT_EQ(QueryFindForward(&q, &file, 1, &found, nullptr, nullptr, nullptr), 12);
    EXPECT_EQ(found.length, 4);
}

}  // namespace
