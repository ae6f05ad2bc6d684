// The search layer's rules one by one: a search that starts inside a line,
// the line start it is matched from, empty hits, walks from a known line and
// up to a bound, the prepared query, progress and cancel, PCRE2's limits,
// and walks on two threads at once.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "query/query_reference.h"
#include "query/query_texts.h"
#include "support/held.h"
#include "support/scratch.h"
#include "viewer/search/query/query_sizes.h"

namespace {

using qref::Hit;

ViewedFile Write(const std::string& name, const std::string& bytes) {
    return qref::FileOf(scratch::WriteFile(name, bytes), static_cast<std::int64_t>(bytes.size()));
}

std::vector<Hit> Walk(const SearchQuery& q, const ViewedFile& file, const QueryWalk& walk,
                      FileOffset* status) {
    std::vector<Hit> hits;
    *status = QueryForEachHit(
        &q, &file, &walk,
        [](void* c, const QueryLineHit* h) {
            static_cast<std::vector<Hit>*>(c)->push_back({h->offset, h->length, h->lineStart, h->line});
            return true;
        },
        &hits, nullptr, nullptr, nullptr);
    return hits;
}

struct FromCase {
    const char* name;
    const char* bytes;
    const char* pattern;
    std::uint32_t code;
    FileOffset from;
    FileOffset want;  // the hit's offset, or SR_NOT_FOUND
    std::int64_t length;
};

TEST(QueryFindForward, StartsInsideALineAndMatchesItWhole) {
    const FromCase kCases[] = {
        // ^ is the line's start, not the search's.
        {"caret_not_at_from", "abc abc\nabc", "^abc", 0, 1, 8, 3},
        {"caret_at_line_start", "abc abc\nabc", "^abc", 0, 0, 0, 3},
        // Lookbehind and \b see the bytes before the start.
        {"lookbehind_before_from", "abc abc", "(?<=c )abc", 0, 4, 4, 3},
        {"word_edge_before_from", "abc xabc abc", "\\babc", 0, 5, 9, 3},
        {"no_word_edge_inside", "abc xabc abc", "\\Babc", 0, 1, 5, 3},
        // Starts on a line end: the line it ends is matched from there.
        {"dollar_at_the_cr", "ab\r\ncd", "$", 0, 2, 2, 0},
        {"dollar_after_the_pair", "ab\r\ncd", "$", 0, 3, 6, 0},
        {"caret_after_the_pair", "ab\r\ncd", "^", 0, 3, 4, 0},
        {"empty_lines_of_cr_cr", "a\r\r\rb", "^$", 0, 2, 2, 0},
        {"empty_lines_of_cr_cr_next", "a\r\r\rb", "^$", 0, 3, 3, 0},
        {"lf_cr_is_one_end", "a\n\rb", "^$", 0, 1, SR_NOT_FOUND, 0},
        // A start inside a UTF-8 character goes on at the next one.
        {"inside_a_character", "x\xC3\xA9y z", "\\S", DF_CODE_UTF8, 2, 3, 1},
        {"character_whole", "x\xC3\xA9y z", "\\S", DF_CODE_UTF8, 1, 1, 2},
        {"bytes_mode_takes_bytes", "x\xC3\xA9y z", "\\S", 0, 2, 2, 1},
        // The end of the file: an empty hit there, then nothing.
        {"empty_hit_at_the_end", "abc", "$", 0, 3, 3, 0},
        {"past_the_end", "abc", "$", 0, 4, SR_NOT_FOUND, 0},
        // A final Ctrl+Z is no part of the last line.
        {"final_ctrl_z", "ab\x1A", "b$", 0, 0, 1, 1},
        {"ctrl_z_inside", "a\x1A" "b\n", "a.b", 0, 0, 0, 3},
    };
    for (const FromCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const ViewedFile file = Write(std::string("from-") + c.name, c.bytes);
        const SearchQuery q = qref::Query(c.pattern, true, false, c.code);
        QueryHit hit{-5, -5};
        EXPECT_EQ(QueryFindForward(&q, &file, c.from, &hit, nullptr, nullptr, nullptr), c.want);
        if (c.want >= 0) {
            EXPECT_EQ(hit, (QueryHit{c.want, c.length}));
        }
    }
}

TEST(QueryFindForward, EmptyHitsAreNeverTakenTwice) {
    // x* on aaxx: empty at 0 and 1, xx at 2, empty at 4 (the end).
    const ViewedFile file = Write("empty-hits", "aaxx\nx");
    const SearchQuery q = qref::Query("x*", true, false);
    std::vector<QueryHit> chain;
    QueryHit hit{};
    for (FileOffset h = QueryFindForward(&q, &file, 0, &hit, nullptr, nullptr, nullptr); h >= 0;
         h = QueryFindForward(&q, &file, NextSearchStart(&hit), &hit, nullptr, nullptr, nullptr))
        chain.push_back(hit);
    EXPECT_EQ(chain, (std::vector<QueryHit>{{0, 0}, {1, 0}, {2, 2}, {4, 0}, {5, 1}, {6, 0}}));
    EXPECT_EQ(NextSearchStart(&chain[0]), 1);
    EXPECT_EQ(NextSearchStart(&chain[2]), 4);
}

TEST(QueryLineStart, FindsARealLineStart) {
    const std::string bytes = "ab\r\ncd\n\n\rx";
    const ViewedFile file = Write("line-start", bytes);
    // at: 0 a, 1 b, 2 CR, 3 LF, 4 c, 5 d, 6 LF, 7 LF, 8 CR, 9 x
    const FileOffset kWant[] = {0, 0, 0, 0, 4, 4, 4, 4, 4, 9, 9, 9};
    for (FileOffset at = 0; at < 12; ++at) {
        SCOPED_TRACE(at);
        EXPECT_EQ(QueryLineStart(&file, at, 0), kWant[at]);
    }
}

TEST(QueryForEachHit, FromAKnownLineAndUpToABound) {
    const std::string bytes = qtexts::MixedEnds();
    const ViewedFile file = Write("walk-from", bytes);
    for (const bool regex : {true, false}) {
        SCOPED_TRACE(regex ? "regex" : "literal");
        const SearchQuery q = qref::Query(regex ? "^|timeout" : "timeout", regex, true);
        FileOffset status;
        const std::vector<Hit> all = Walk(q, file, {0, kOffsetSentinel, 0, false}, &status);
        ASSERT_GT(all.size(), 100u);
        // From each of a few lines (empty ones among them, which come after
        // a line end), with its number: the same hits from there on.
        const std::vector<qref::Line> lines = qref::Lines(bytes);
        for (size_t k = 1; k < lines.size(); k += k < 60 ? 1 : 37) {
            const qref::Line& l = lines[k];
            std::vector<Hit> want;
            for (const Hit& h : all)
                if (h.offset >= l.start) want.push_back(h);
            SCOPED_TRACE(k);
            EXPECT_EQ(Walk(q, file, {l.start, kOffsetSentinel, static_cast<std::int64_t>(k) + 1, false},
                           &status),
                      want);
            // Without the number the lines are not counted.
            for (Hit& h : want) h.line = 0;
            EXPECT_EQ(Walk(q, file, {l.start, kOffsetSentinel, 0, false}, &status), want);
        }
        // Up to a bound: the hits that start before it.
        const FileOffset to = all[all.size() / 2].offset;
        std::vector<Hit> want;
        for (const Hit& h : all)
            if (h.offset < to) want.push_back(h);
        EXPECT_EQ(Walk(q, file, {0, to, 0, false}, &status), want);
    }
}

TEST(PrepareQuery, RefusalsAndCompileErrors) {
    SearchSpec spec{};
    SearchQuery q{};
    QueryError error{};
    spec.flags = SF_ACTIVE | SF_REGEX;
    std::strcpy(spec.expression, "ab(c");
    spec.expressionLength = 4;
    EXPECT_FALSE(PrepareQuery(&spec, 0, &q, &error));
    EXPECT_NE(std::strstr(error.message, "missing closing parenthesis"), nullptr) << error.message;
    EXPECT_EQ(error.offset, 4);

    // In UTF-16 the offset is still one in the expression's UTF-8 bytes.
    std::strcpy(spec.expression, "\xC3\xA9\xF0\x9F\x98\x80(a");
    spec.expressionLength = 8;
    for (const std::uint32_t code : {DF_CODE_UTF8, DF_CODE_UTF16LE, DF_CODE_UTF16BE}) {
        error = QueryError{};
        EXPECT_FALSE(PrepareQuery(&spec, code, &q, &error)) << code;
        EXPECT_NE(std::strstr(error.message, "missing closing parenthesis"), nullptr) << error.message;
        EXPECT_EQ(error.offset, 8) << code;
    }
    // An expression that is not UTF-8, for a UTF-16 file.
    std::strcpy(spec.expression, "ab\xFF");
    spec.expressionLength = 3;
    EXPECT_FALSE(PrepareQuery(&spec, DF_CODE_UTF16LE, &q, &error));
    EXPECT_EQ(error.offset, 2);
    EXPECT_TRUE(PrepareQuery(&spec, 0, &q, &error));  // bytes: fine

    std::strcpy(spec.expression, "abc");
    spec.expressionLength = 3;
    for (const std::uint32_t code : {0u, DF_CODE_ASCII, DF_CODE_EBCDIC, DF_CODE_UTF8,
                                     DF_CODE_UTF16LE, DF_CODE_UTF16BE})
        EXPECT_TRUE(PrepareQuery(&spec, code, &q, &error)) << code;

    // A length beyond the record is cut at the record's most.
    std::memset(spec.expression, 'a', sizeof spec.expression);
    spec.expressionLength = 100000;
    EXPECT_TRUE(PrepareQuery(&spec, 0, &q, &error));
    const ViewedFile file = Write("longest", std::string(300, 'a'));
    QueryHit hit{};
    EXPECT_EQ(QueryFindForward(&q, &file, 0, &hit, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(hit.length, kExpressionMax);

    // A literal pattern of a bad length is refused.
    SearchSpec literal{};
    literal.flags = SF_ACTIVE;
    literal.length = 33;
    EXPECT_FALSE(PrepareQuery(&literal, 0, &q, &error));
}

TEST(PrepareQuery, CaseAndCodeDecideTheMatches) {
    const ViewedFile file = Write("case-code", "ABC abc \xCE\xB1\xCE\x91\n");
    struct Case {
        const char* pattern;
        bool caseless;
        std::uint32_t code;
        std::vector<QueryHit> want;
    };
    const Case kCases[] = {
        {"abc", true, 0, {{0, 3}, {4, 3}}},
        {"abc", false, 0, {{4, 3}}},
        {"\\p{Greek}", false, DF_CODE_UTF8, {{8, 2}, {10, 2}}},
        {"\xCE\xB1", true, DF_CODE_UTF8, {{8, 2}, {10, 2}}},
        {"\xCE\xB1", true, 0, {{8, 2}}},  // bytes: no case beyond ASCII
        {"[^ ]\xB1", false, 0, {{8, 2}}},
        {".", false, DF_CODE_UTF8, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 2}, {10, 2}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pattern);
        const SearchQuery q = qref::Query(c.pattern, true, c.caseless, c.code);
        FileOffset status;
        EXPECT_EQ(qref::Plain(Walk(q, file, {0, kOffsetSentinel, 0, false}, &status)), c.want);
    }
}

TEST(QueryDefined, NeedsFlagsAndAPatternOfItsKind) {
    SearchSpec spec{};
    EXPECT_FALSE(QueryDefined(&spec));
    spec.flags = SF_ACTIVE;
    spec.length = 1;
    EXPECT_TRUE(QueryDefined(&spec));
    spec.flags = SF_ACTIVE | SF_REGEX;
    EXPECT_FALSE(QueryDefined(&spec));  // no expression
    spec.expressionLength = 2;
    EXPECT_TRUE(QueryDefined(&spec));
}

// ---- progress, cancel and limits ----

struct Watch {
    std::vector<FileOffset> done;
    int stopAt;  // calls before it says stop; -1 never
};

bool Watching(void* context, FileOffset done, FileOffset) {
    auto* w = static_cast<Watch*>(context);
    w->done.push_back(done);
    return w->stopAt < 0 || static_cast<int>(w->done.size()) < w->stopAt;
}

// The largest step between two progress calls, from the start to `total`.
FileOffset LargestStep(const std::vector<FileOffset>& done, FileOffset total) {
    FileOffset last = 0, most = 0;
    for (FileOffset d : done) {
        most = d - last > most ? d - last : most;
        last = d;
    }
    return total - last > most ? total - last : most;
}

class QueryProgress : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // 4 MiB of short lines, a needle in every thousandth.
        std::string bytes;
        for (int k = 0; bytes.size() < (4u << 20); ++k)
            bytes += k % 1000 == 999 ? "a needle in a line\r\n" : "some words of a line, no hit here\r\n";
        file_ = Write("progress", bytes);
    }
    ViewedFile file_;
};

TEST_P(QueryProgress, CalledEvery256KiBOrSo) {
    const SearchQuery q = qref::Query(GetParam() ? "n[o]pe" : "nope", GetParam(), false);
    QueryHit hit{};
    Watch w{{}, -1};
    EXPECT_EQ(QueryFindForward(&q, &file_, 0, &hit, Watching, &w, nullptr), SR_NOT_FOUND);
    EXPECT_LE(LargestStep(w.done, file_.length), 300 * 1024);
    w = Watch{{}, -1};
    EXPECT_EQ(QueryFindBackward(&q, &file_, file_.length, &hit, Watching, &w, nullptr), SR_NOT_FOUND);
    // Walking back, `done` counts the bytes from the end.
    EXPECT_LE(LargestStep(w.done, file_.length), 300 * 1024);
    w = Watch{{}, -1};
    const QueryWalk walk{0, kOffsetSentinel, 0, false};
    EXPECT_EQ(QueryForEachHit(&q, &file_, &walk, [](void*, const QueryLineHit*) { return true; },
                              nullptr, Watching, &w, nullptr),
              0);
    EXPECT_LE(LargestStep(w.done, file_.length), 300 * 1024);
}

TEST_P(QueryProgress, StopsWhenToldAndChangesNothing) {
    const SearchQuery q = qref::Query(GetParam() ? "n[o]pe" : "nope", GetParam(), false);
    QueryHit hit{-5, -5};
    Watch w{{}, 2};
    EXPECT_EQ(QueryFindForward(&q, &file_, 0, &hit, Watching, &w, nullptr), SR_CANCELLED);
    w = Watch{{}, 2};
    EXPECT_EQ(QueryFindBackward(&q, &file_, file_.length, &hit, Watching, &w, nullptr), SR_CANCELLED);
    EXPECT_EQ(hit, (QueryHit{-5, -5}));
    w = Watch{{}, 2};
    const QueryWalk walk{0, kOffsetSentinel, 0, false};
    EXPECT_EQ(QueryForEachHit(&q, &file_, &walk, [](void*, const QueryLineHit*) { return true; },
                              nullptr, Watching, &w, nullptr),
              SR_CANCELLED);
    // Mark All, stopped after the first needles: the table as it was.
    const SearchQuery some = qref::Query(GetParam() ? "n[e]edle" : "needle", GetParam(), false);
    held::Marks marks(kMarkCapacity, {5, 77});
    w = Watch{{}, 2};
    FileOffset dropped = -2;
    EXPECT_EQ(QueryMarkAll(&some, &file_, &marks.table, Watching, &w, &dropped, nullptr),
              SR_CANCELLED);
    EXPECT_EQ(marks.Offsets(), (std::vector<FileOffset>{5, 77}));
    EXPECT_EQ(dropped, -2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, QueryProgress, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "regex" : "literal");
                         });

TEST(QueryLimits, AnExplosivePatternStopsWithTheLineOffset) {
    // 50,000 a's and a character that is not a digit: PCRE2 tries every way
    // to split the a's before it gives up, and runs into its match limit.
    const std::string bytes = "ok 1\n" + std::string(50000, 'a') + "!\nlast 2\n";
    const ViewedFile file = Write("boom", bytes);
    for (const char* pattern : {"(a+)+$", "(a+)+\\d"}) {
        SCOPED_TRACE(pattern);
        const SearchQuery q = qref::Query(pattern, true, false);
        QueryHit hit{};
        QueryFailure failure{};
        EXPECT_EQ(QueryFindForward(&q, &file, 0, &hit, nullptr, nullptr, &failure), SR_REGEX_LIMIT);
        EXPECT_EQ(failure.line, 5);
        EXPECT_NE(std::strstr(failure.message, "limit"), nullptr) << failure.message;
        failure = QueryFailure{};
        EXPECT_EQ(QueryFindBackward(&q, &file, file.length, &hit, nullptr, nullptr, &failure),
                  SR_REGEX_LIMIT);
        EXPECT_EQ(failure.line, 5);
        held::Marks marks(kMarkCapacity, {3});
        EXPECT_EQ(QueryMarkAll(&q, &file, &marks.table, nullptr, nullptr, nullptr, &failure),
                  SR_REGEX_LIMIT);
        EXPECT_EQ(marks.Offsets(), (std::vector<FileOffset>{3}));
    }
    // The walk visits the hits before the line, then stops.
    const SearchQuery q = qref::Query("\\d|(a+)+\\d", true, false);
    std::vector<FileOffset> seen;
    const QueryWalk walk{0, kOffsetSentinel, 0, false};
    QueryFailure failure{};
    EXPECT_EQ(QueryForEachHit(
                  &q, &file, &walk,
                  [](void* c, const QueryLineHit* h) {
                      static_cast<std::vector<FileOffset>*>(c)->push_back(h->offset);
                      return true;
                  },
                  &seen, nullptr, nullptr, &failure),
              SR_REGEX_LIMIT);
    EXPECT_EQ(seen, (std::vector<FileOffset>{3}));
    EXPECT_EQ(failure.line, 5);
}

TEST(QueryThreads, WalksOnTwoThreadsAtOnceAgreeWithOne) {
    std::string bytes;
    for (int k = 0; k < 40; ++k) bytes += qtexts::MixedEnds() + "\n";
    const ViewedFile file = Write("threads", bytes);
    const SearchQuery q = qref::Query("(alpha|beta)_[a-z]+|^ERROR", true, true);
    FileOffset status;
    const std::vector<Hit> want = Walk(q, file, {0, kOffsetSentinel, 0, false}, &status);
    ASSERT_FALSE(want.empty());
    std::vector<Hit> got[2];
    FileOffset statuses[2] = {1, 1};
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t) {
        const SearchQuery copy = q;  // shares the compiled expression
        threads.emplace_back([t, copy, &file, &got, &statuses] {
            for (int round = 0; round < 3; ++round)
                got[t] = Walk(copy, file, {0, kOffsetSentinel, 0, false}, &statuses[t]);
        });
    }
    for (std::thread& t : threads) t.join();
    for (int t = 0; t < 2; ++t) {
        EXPECT_EQ(statuses[t], 0);
        EXPECT_EQ(got[t], want);
    }
}

}  // namespace
