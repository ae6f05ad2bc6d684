// The list of a growing file: the hits of the walk over what the file held,
// then of the walk that PlanResume starts once it has grown (hits listed
// before left out), are the hits of one walk over the grown file, with the
// same line numbers: growth inside a line, between the CR and LF of a pair,
// after runs of empty lines, with no hit for a long stretch, in UTF-16, and
// over several growths one after the other.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/scratch.h"
#include "viewer/search/hits/hit_resume.h"

namespace {

struct Seen {
    FileOffset offset, lineStart;
    std::int64_t line;
    bool operator==(const Seen& o) const {
        return offset == o.offset && lineStart == o.lineStart && line == o.line;
    }
};

std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "{" << s.offset << " line " << s.line << " at " << s.lineStart << "}";
}

SearchQuery Query(const char* text, bool regex, std::uint32_t code) {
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

ViewedFile FileOf(const std::string& path, FileOffset length) {
    ViewedFile f{0, length, {}};
    std::strncpy(f.path, path.c_str(), sizeof f.path - 1);
    return f;
}

struct Collect {
    const HitResume* resume;  // null: keep all
    std::vector<Seen>* out;
    QueryLineHit last;
    bool any;
};

bool Keep(void* context, const QueryLineHit* h) {
    auto* c = static_cast<Collect*>(context);
    if (c->resume != nullptr && ListedBefore(*c->resume, *h)) return true;
    c->out->push_back(Seen{h->offset, h->lineStart, h->line});
    c->last = *h;
    c->any = true;
    return true;
}

std::string Utf16Le(const std::string& ascii) {
    std::string out;
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

struct GrowCase {
    const char* name;
    const char* pattern;
    bool regex;
    std::uint32_t code;
    std::vector<std::string> parts;  // the file as it grows: each part appended in turn
};

void PrintTo(const GrowCase& c, std::ostream* os) { *os << c.name; }

std::string Filler(int lines) {
    std::string s;
    for (int k = 0; k < lines; ++k) s += "plain words " + std::to_string(k) + "\n";
    return s;
}

const std::uint32_t U16 = DF_CODE_UTF16LE;

const std::vector<GrowCase> kGrowCases = {
    {"a literal, growth at line ends", "ERROR", false, 0,
     {"one\r\nERROR a\r\n", "two\r\nERROR b\r\n", "ERROR c\r\n"}},
    {"a regex, growth inside the matching line", "ERR[A-Z]* [0-9]+", true, 0,
     {"one\nERROR 1", "2 more\nthree\nERR", "OR 7\nlast\n"}},
    {"a literal, growth inside the line, its hit listed once", "ERROR", false, 0,
     {"x ERROR y", " ERROR again", " and ERROR\nnext ERROR\n"}},
    {"growth between CR and LF", "^", true, 0, {"a\r", "\nb\r", "\n\r", "\n"}},
    {"growth after LF, a CR pairs with it", "^", true, 0, {"a\n", "\rb\n\n", "\r\rc"}},
    {"empty lines at the end matched", "^$", true, 0, {"a\n\n\n", "\n", "b\n\n", "c"}},
    {"no hit for a long stretch", "needle", false, 0,
     {"needle\n" + Filler(3000), Filler(2000), "a needle\n"}},
    {"no hit at all until the end", "needle", true, 0, {Filler(5000), Filler(10), "needle\n"}},
    {"UTF-16 LE, growth inside a line", "ERROR", true, U16,
     {Utf16Le("one\r\nERR"), Utf16Le("OR x\r"), Utf16Le("\nERROR y\r\nz")}},
    {"UTF-16 LE literal, growth inside a unit", "", false, U16,
     {Utf16Le("a\r\nE") + std::string(1, 'R'), std::string(1, '\0') + Utf16Le("ROR\r\n"),
      Utf16Le("ERROR\r\n")}},
    {"a final Ctrl+Z that becomes a character", "Z", true, 0, {"a\nZ\x1A", "Z\n", "Z"}},
};

class GrowingList : public ::testing::TestWithParam<GrowCase> {};

TEST_P(GrowingList, TheHitsOfEachWalkMakeTheHitsOfOneWalkOverTheGrownFile) {
    const GrowCase& c = GetParam();
    // The literal UTF-16 case searches for "ERROR" in the file's code.
    const std::string literal = c.pattern[0] != '\0' ? c.pattern : Utf16Le("ERROR");
    const SearchQuery q = Query(c.regex ? c.pattern : literal.c_str(), c.regex, c.code);
    std::string bytes;
    std::vector<Seen> listed;
    LineAnchor anchor{0, 1};
    QueryLineHit last{};
    bool any = false;
    FileOffset walkedTo = 0;
    for (size_t step = 0; step < c.parts.size(); ++step) {
        bytes += c.parts[step];
        const std::string path = scratch::WriteFile("grow.txt", bytes);
        const ViewedFile file = FileOf(path, static_cast<FileOffset>(bytes.size()));
        HitResume resume{{0, 1}, -1};
        if (step > 0) {
            ASSERT_EQ(PlanResume(&file, walkedTo, anchor, any ? &last : nullptr, c.code, &resume,
                                 nullptr, nullptr),
                      0);
            anchor = resume.from;
        }
        Collect collect{step > 0 ? &resume : nullptr, &listed, last, any};
        const QueryWalk walk{resume.from.start, kOffsetSentinel, resume.from.line, true};
        ASSERT_EQ(QueryForEachHit(&q, &file, &walk, Keep, &collect, nullptr, nullptr, nullptr), 0);
        last = collect.last;
        any = collect.any;
        walkedTo = file.length;

        std::vector<Seen> whole;
        Collect all{nullptr, &whole, {}, false};
        const QueryWalk fromStart{0, kOffsetSentinel, 0, true};
        ASSERT_EQ(QueryForEachHit(&q, &file, &fromStart, Keep, &all, nullptr, nullptr, nullptr), 0);
        ASSERT_EQ(listed, whole) << "after part " << step;
    }
    EXPECT_FALSE(listed.empty());
}

INSTANTIATE_TEST_SUITE_P(Growth, GrowingList, ::testing::ValuesIn(kGrowCases));

// The count between two line starts, either way round the pairs: CR LF and
// LF CR once, CR CR and LF LF twice, in bytes and in UTF-16 units (where a
// byte 0x0D of another character is no line end).
TEST(LineEndsBetween, PairsAsTheTextLayoutDoes) {
    struct Case {
        std::string bytes;
        std::uint32_t code;
        FileOffset from, to;
        std::int64_t ends;
    };
    const Case cases[] = {
        {"a\r\nb\n\rc\r\rd\n\ne", 0, 0, 12, 6},
        {"a\r\nb\n\rc\r\rd\n\ne", 0, 3, 12, 5},
        {"a\r\nb\n\rc", 0, 0, 0, 0},
        {Utf16Le("a\r\nb\r\r") + "\x0D\x01" + Utf16Le("\nc"), U16, 0, 16, 4},
        {Utf16Le("a\r\nb\r\r") + "\x0D\x01" + Utf16Le("\nc"), U16, 10, 16, 2},
    };
    for (const Case& c : cases) {
        const ViewedFile file = FileOf(scratch::WriteFile("ends.txt", c.bytes),
                                       static_cast<FileOffset>(c.bytes.size()));
        std::int64_t ends = -1;
        ASSERT_EQ(CountLineEndsBetween(&file, c.from, c.to, c.code, &ends, nullptr, nullptr), 0);
        EXPECT_EQ(ends, c.ends) << c.from << ".." << c.to;
    }
}

}  // namespace
