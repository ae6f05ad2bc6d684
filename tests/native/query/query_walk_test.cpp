// The query layer against the plain search: for every file, pattern and
// reading size, the walk over every hit (with lines and line numbers), the
// walk over each line's first hit, Find Next from hit to hit, Find Previous
// from the end back to the start, and Mark All give what the reference gives.
// The small sizes put chunk seams, CR LF pairs across reads and long-line
// windows everywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "query/query_reference.h"
#include "query/query_texts.h"
#include "shared/unicode_text.h"
#include "support/held.h"
#include "support/scratch.h"
#include "viewer/search/query/query_sizes.h"

namespace {

using qref::Hit;

struct RegexCase {
    const char* pattern;
    bool caseless;
    bool utf8Only;      // needs the UTF-8 code; else run in the byte codes and UTF-8 alike
    bool shortMatches;  // its matches are short: exact in long-line windows too
};

const RegexCase kRegexCases[] = {
    {"ERROR [0-9]+ timeout", false, false, true},
    {"(alpha|beta|gamma)_[a-z]+", false, false, true},
    {"\\bwarn(ing)?\\b", true, false, true},
    {"[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]{8}", false, false, true},
    {"timeout", true, false, true},
    {"^", false, false, true},
    {"$", false, false, true},
    {"^$", false, false, true},
    {"x*", false, false, true},
    {"a|", false, false, true},
    {"(?<=a)a", false, false, true},
    {"(?<![a-z])[A-Z]+", false, false, true},
    {"^\\w+", false, false, true},
    {"\\w+$", false, false, true},
    {"(\\w)\\1", false, false, true},
    {"\\w+(?= timeout)", true, false, true},
    {"t$|^E", false, false, true},
    {".{3}", false, false, true},
    {"(?i)error", false, false, true},
    {"(?i:W)arn", false, false, true},
    {"\\p{Greek}+", false, true, true},
    {"\xCE\xB1", true, true, true},
    {"k", true, true, true},
    {"\\x{212A}", true, true, true},
    {".*$", false, false, false},
    {"[^,]*,", false, false, false},
    {"^.*ERROR.*$", true, false, false},
};

// Production sizes, then smaller ones: the chunk walked per step back, the
// regex block and its windows (block, overlap, lookbehind), the literal chunk.
const QuerySizes kSizes[] = {kQuerySizes,
                             {4096, {4096, 512, 64}, 4096},
                             {7, {211, 64, 16}, 5},
                             {1, {97, 40, 8}, 3}};

// At most this many steps of each chain (Find Next from the start, Find
// Previous from the end), which keeps the suite quick.
constexpr size_t kSteps = 400;

std::vector<Hit> WalkAll(const SearchQuery& q, const ViewedFile& file, const QuerySizes& sizes,
                         bool firstPerLine, FileOffset* status) {
    std::vector<Hit> hits;
    const QueryWalk walk{0, kOffsetSentinel, 0, firstPerLine};
    *status = ForEachHitSized(
        &q, &file, &walk,
        [](void* c, const QueryLineHit* h) {
            static_cast<std::vector<Hit>*>(c)->push_back({h->offset, h->length, h->lineStart, h->line});
            return true;
        },
        &hits, nullptr, nullptr, nullptr, sizes);
    return hits;
}

std::vector<QueryHit> ForwardChain(const SearchQuery& q, const ViewedFile& file,
                                   const QuerySizes& sizes) {
    std::vector<QueryHit> hits;
    QueryHit hit{};
    for (FileOffset h = FindForwardSized(&q, &file, 0, &hit, nullptr, nullptr, nullptr, sizes);
         h >= 0 && hits.size() < kSteps;
         h = FindForwardSized(&q, &file, NextSearchStart(&hit), &hit, nullptr, nullptr, nullptr,
                              sizes)) {
        EXPECT_EQ(h, hit.offset);
        hits.push_back(hit);
    }
    return hits;
}

std::vector<QueryHit> BackwardChain(const SearchQuery& q, const ViewedFile& file,
                                    const QuerySizes& sizes) {
    std::vector<QueryHit> hits;
    QueryHit hit{};
    for (FileOffset h = FindBackwardSized(&q, &file, kOffsetSentinel, &hit, nullptr, nullptr,
                                          nullptr, sizes);
         h >= 0 && hits.size() < kSteps;
         h = FindBackwardSized(&q, &file, hit.offset, &hit, nullptr, nullptr, nullptr, sizes))
        hits.push_back(hit);
    return hits;
}

std::vector<QueryHit> Head(std::vector<QueryHit> v) {
    if (v.size() > kSteps) v.resize(kSteps);
    return v;
}

std::vector<QueryHit> ReversedTail(std::vector<QueryHit> v) {
    std::reverse(v.begin(), v.end());
    return Head(v);
}

// Mark All: the first hits, as many as the table takes; `dropped` the next.
void ExpectMarks(const SearchQuery& q, const ViewedFile& file, const QuerySizes& sizes,
                 const std::vector<FileOffset>& want) {
    held::Marks marks(kMarkCapacity);
    FileOffset dropped = -2;
    const FileOffset first = MarkAllSized(&q, &file, &marks.table, nullptr, nullptr, &dropped,
                                          nullptr, sizes);
    EXPECT_EQ(first, want.empty() ? SR_NOT_FOUND : want[0]);
    const size_t kept = want.size() < kMarkCapacity ? want.size() : kMarkCapacity;
    ASSERT_EQ(marks.table.count, static_cast<int>(kept));
    for (size_t k = 0; k < kept; ++k) {
        EXPECT_EQ(marks.table.entries[k].offset, want[k]);
        EXPECT_EQ(marks.table.entries[k].bits, static_cast<std::int32_t>(LF_FOUND));
    }
    EXPECT_EQ(dropped, want.size() > kMarkCapacity ? want[kMarkCapacity] : -1);
}

std::vector<FileOffset> Starts(const std::vector<Hit>& hits) {
    std::vector<FileOffset> out;
    for (const Hit& h : hits)
        if (out.empty() || out.back() != h.offset) out.push_back(h.offset);
    return out;
}

class QueryAgainstReference : public ::testing::TestWithParam<qtexts::Text> {};

TEST_P(QueryAgainstReference, RegularExpressions) {
    const qtexts::Text& text = GetParam();
    const std::string path = scratch::WriteFile(std::string("q-") + text.name, text.bytes);
    const ViewedFile file = qref::FileOf(path, static_cast<std::int64_t>(text.bytes.size()));
    for (const RegexCase& c : kRegexCases) {
        for (int utf8 = c.utf8Only ? 1 : 0; utf8 <= 1; ++utf8) {
            const std::vector<Hit> want = qref::RegexHits(text.bytes, c.pattern, c.caseless, utf8);
            const SearchQuery q = qref::Query(c.pattern, true, c.caseless, utf8 ? DF_CODE_UTF8 : 0);
            for (const QuerySizes& sizes : kSizes) {
                if (!c.shortMatches && &sizes != &kSizes[0]) continue;
                SCOPED_TRACE(std::string(c.pattern) + (utf8 ? " utf8" : " bytes") + ", block " +
                             std::to_string(sizes.windows.block) + ", back " +
                             std::to_string(sizes.backChunk));
                FileOffset status = 1;
                EXPECT_EQ(WalkAll(q, file, sizes, false, &status), want);
                EXPECT_EQ(status, 0);
                EXPECT_EQ(WalkAll(q, file, sizes, true, &status), qref::FirstPerLine(want));
                EXPECT_EQ(ForwardChain(q, file, sizes), Head(qref::Plain(want)));
                EXPECT_EQ(BackwardChain(q, file, sizes), ReversedTail(qref::Plain(want)));
                if (&sizes == &kSizes[0] || &sizes == &kSizes[3])
                    ExpectMarks(q, file, sizes, Starts(want));
            }
        }
    }
}

TEST_P(QueryAgainstReference, LiteralPatterns) {
    const qtexts::Text& text = GetParam();
    const std::string path = scratch::WriteFile(std::string("ql-") + text.name, text.bytes);
    const ViewedFile file = qref::FileOf(path, static_cast<std::int64_t>(text.bytes.size()));
    struct Literal {
        const char* pattern;
        bool caseless;
    };
    const Literal kLiterals[] = {{"ERROR", false}, {"error", true}, {"aa", false},
                                 {"\r\n", false},  {"\n\r", false}, {"\r", false},
                                 {"\x1A", false},  {"t\r", false},  {"Timeout", true}};
    for (const Literal& c : kLiterals) {
        const std::vector<Hit> want = qref::LiteralHits(text.bytes, c.pattern, c.caseless);
        const SearchQuery q = qref::Query(c.pattern, false, c.caseless);
        // Find Next goes on after each hit's end: the hits that do not overlap.
        std::vector<QueryHit> apart;
        for (const QueryHit& h : qref::Plain(want))
            if (apart.empty() || h.offset >= apart.back().offset + apart.back().length)
                apart.push_back(h);
        for (const QuerySizes& sizes : kSizes) {
            SCOPED_TRACE(std::string("literal ") + c.pattern + ", chunk " +
                         std::to_string(sizes.literalChunk));
            FileOffset status = 1;
            EXPECT_EQ(WalkAll(q, file, sizes, false, &status), want);
            EXPECT_EQ(status, 0);
            EXPECT_EQ(WalkAll(q, file, sizes, true, &status), qref::FirstPerLine(want));
            if (&sizes != &kSizes[0]) continue;  // the rest reads with the production sizes
            EXPECT_EQ(ForwardChain(q, file, sizes), Head(apart));
            EXPECT_EQ(BackwardChain(q, file, sizes), ReversedTail(qref::Plain(want)));
            ExpectMarks(q, file, sizes, Starts(want));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, QueryAgainstReference, ::testing::ValuesIn(qtexts::All()),
                         [](const ::testing::TestParamInfo<qtexts::Text>& info) {
                             return std::string(info.param.name);
                         });


namespace utf16 {

// UTF-16 text whose lines end in the units CR and LF, with characters whose
// bytes are 0x0A or 0x0D (U+0A0D, U+0D0A, U+010A): the units decide, never
// the bytes. The literal search still compares bytes anywhere, odd offsets
// included; a hit there lies on the line of the unit it starts in.
std::string Text(bool bigEndian) {
    std::u32string s;
    const std::string ascii = qtexts::MixedEnds() + qtexts::CtrlZ();
    for (size_t k = 0; k < ascii.size(); ++k) {
        s += static_cast<char32_t>(static_cast<unsigned char>(ascii[k]));
        if (k % 37 == 5) s += U'\x0A0D';
        if (k % 53 == 7) s += U'\x0D0A';
        if (k % 61 == 9) s += U'\x010A';
        if (k % 71 == 3) s += U"\x03B1\x0391\x212A";  // alpha, Alpha, the Kelvin sign
        if (k % 97 == 11) s += U'\x1F600';               // a surrogate pair
        if (k % 89 == 13) s += static_cast<char32_t>(0xDC01);  // an unpaired one
    }
    return unicodetext::Utf16(s, bigEndian);
}

// Regular expressions on UTF-16, against PCRE2's 16-bit library on each
// line: the walks, the chains and Mark All, at every size.
TEST(QueryUtf16, RegularExpressions) {
    for (const bool bigEndian : {false, true}) {
        const std::uint32_t code = bigEndian ? DF_CODE_UTF16BE : DF_CODE_UTF16LE;
        const std::string bytes = Text(bigEndian) + "\x0A";  // and an odd last byte
        const std::string path = scratch::WriteFile("utf16-rx", bytes);
        const ViewedFile file = qref::FileOf(path, static_cast<std::int64_t>(bytes.size()));
        for (const RegexCase& c : kRegexCases) {
            const std::vector<Hit> want = qref::RegexHitsWide(bytes, c.pattern, c.caseless, code);
            const SearchQuery q = qref::Query(c.pattern, true, c.caseless, code);
            for (const QuerySizes& sizes : kSizes) {
                if (!c.shortMatches && &sizes != &kSizes[0]) continue;
                SCOPED_TRACE(std::string(c.pattern) + (bigEndian ? " BE" : " LE") + ", block " +
                             std::to_string(sizes.windows.block));
                FileOffset status = 1;
                EXPECT_EQ(WalkAll(q, file, sizes, false, &status), want);
                EXPECT_EQ(status, 0);
                EXPECT_EQ(WalkAll(q, file, sizes, true, &status), qref::FirstPerLine(want));
                EXPECT_EQ(ForwardChain(q, file, sizes), Head(qref::Plain(want)));
                EXPECT_EQ(BackwardChain(q, file, sizes), ReversedTail(qref::Plain(want)));
                if (&sizes == &kSizes[3]) ExpectMarks(q, file, sizes, Starts(want));
            }
        }
    }
}

TEST(QueryUtf16, LiteralLinesGoByUnits) {
    for (const bool bigEndian : {false, true}) {
        const std::uint32_t code = bigEndian ? DF_CODE_UTF16BE : DF_CODE_UTF16LE;
        for (const bool oddTail : {false, true}) {
            // An odd last byte is no unit.
            const std::string bytes = Text(bigEndian) + (oddTail ? "\x0A" : "");
            const std::string path = scratch::WriteFile("utf16", bytes);
            const ViewedFile file = qref::FileOf(path, static_cast<std::int64_t>(bytes.size()));
            const auto wide = [bigEndian](const std::u32string& s) {
                return unicodetext::Utf16(s, bigEndian);
            };
            const std::string kPatterns[] = {wide(U"ERROR"), wide(U"\r\n"), wide(U"\n\r"),
                                             wide(U"\r"),    std::string("\x0A"),
                                             std::string("\x0D\x0A"), wide(U"\x0A0D")};
            for (const std::string& pattern : kPatterns) {
                const std::vector<Hit> want = qref::LiteralHits(bytes, pattern, false, code);
                ASSERT_FALSE(want.empty());
                const SearchQuery q = qref::Query(pattern, false, false, code);
                for (const QuerySizes& sizes : kSizes) {
                    SCOPED_TRACE((bigEndian ? "BE, chunk " : "LE, chunk ") +
                                 std::to_string(sizes.literalChunk) + (oddTail ? ", odd tail" : ""));
                    FileOffset status = 1;
                    EXPECT_EQ(WalkAll(q, file, sizes, false, &status), want);
                    EXPECT_EQ(status, 0);
                    EXPECT_EQ(WalkAll(q, file, sizes, true, &status), qref::FirstPerLine(want));
                }
            }
            // Every line's start, from any unit of it that is no line end.
            const std::vector<qref::Line> lines = qref::Lines(bytes, code);
            for (size_t k = 0; k < lines.size(); k += 7) {
                if (lines[k].end == lines[k].start) continue;
                SCOPED_TRACE(k);
                EXPECT_EQ(QueryLineStart(&file, lines[k].start, code), lines[k].start);
                EXPECT_EQ(QueryLineStart(&file, lines[k].end - 1, code), lines[k].start);
            }
        }
    }
}

}  // namespace utf16

}  // namespace
