// Go To's line count against a plain walk of the Text format's line-end rule
// on random files of every line-end style (EBCDIC's among them), with chunk
// boundaries anywhere; and on the long files users open.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "shared/ebcdic_text.h"
#include "shared/long_files.h"
#include "support/scratch.h"
#include "viewer/search/line_count.h"

namespace {

// The start of every line, one byte at a time, by the rule of the Text
// layout (in EBCDIC with its line ends, or not).
std::vector<FileOffset> PlainLineStarts(const std::string& s, bool ebcdicEnds = false) {
    // The reference for the tests below. A line end at the very end of the file starts no further
    // line: "a\n" has the single start 0.
    const std::vector<std::int64_t> starts = ebcdictext::LineStarts(s, ebcdicEnds);
    return std::vector<FileOffset>(starts.begin(), starts.end());
}

// Both flags are needed: DF_CODE_EBCDIC alone leaves 0x15 and 0x25 as ordinary bytes, which
// ExpectEveryLine relies on for the other styles.
constexpr std::uint32_t kEbcdicEnds = DF_CODE_EBCDIC | DF_EBCDIC_LINE_ENDS;

// The zeroed struct and the limit of one less than the array keep the path terminated. The length
// is the caller's word and isn't read from the disk.
ViewedFile FileOf(const std::string& path, FileOffset length) {
    ViewedFile f{};
    std::strncpy(f.path, path.c_str(), sizeof f.path - 1);
    f.length = length;
    return f;
}

struct Style {
    const char* name;
    std::vector<std::string> ends;
    bool ebcdic = false;  // counted with EBCDIC's line ends
};

// The last style holds EBCDIC end bytes but leaves ebcdic false, so 0x15 and 0x25 must count as
// text and only the line feeds and carriage returns end lines.
const Style kStyles[] = {{"lf", {"\n"}},
                         {"crlf", {"\r\n"}},
                         {"cr", {"\r"}},
                         {"lfcr", {"\n\r"}},
                         {"mixed", {"\n", "\r\n", "\r", "\n\r"}},
                         {"runs", {"\r\r\n", "\n\n", "\r\n\r", "\n\r\n\r\n", "\r\r"}},
                         {"ebcdic_nl", {"\x15"}, true},
                         {"ebcdic_lf", {"\x25"}, true},
                         {"ebcdic_mixed",
                          {"\x15", "\r\x25", "\x25\r", "\r\x15", "\x15\r", "\x15\x25", "\r\n",
                           "\x25\r\x25\r\x25", "\x15\x15", "\r"},
                          true},
                         {"ebcdic_ends_as_records", {"\x15", "\x25", "\r\x25", "\n"}}};

// The letters and the tail contain none of the end bytes. A width of 0 puts two ends side by side,
// where they may join into a pair, so the number of lines can differ from the argument; the tests
// take it from PlainLineStarts.
std::string RandomFile(const Style& style, std::mt19937* rng, int lines) {
    std::string s;
    std::uniform_int_distribution<int> width(0, 40), pick(0, 99);
    for (int i = 0; i < lines; ++i) {
        // Long lines now and then, so that a chunk can hold no line end.
        const int w = pick(*rng) < 5 ? 300 : width(*rng);
        for (int k = 0; k < w; ++k) s += static_cast<char>('a' + (i + k) % 26);
        s += style.ends[static_cast<size_t>(pick(*rng)) % style.ends.size()];
    }
    if (pick(*rng) < 50) s += "tail without an end";
    return s;
}

void ExpectEveryLine(const std::string& bytes, const std::string& path, std::int32_t chunk,
                     bool ebcdic) {
    const std::vector<FileOffset> starts = PlainLineStarts(bytes, ebcdic);
    const std::uint32_t flags = ebcdic ? kEbcdicEnds : DF_CODE_EBCDIC;
    const ViewedFile file = FileOf(path, static_cast<FileOffset>(bytes.size()));
    // Not a possible count, so the total checked at the end must have been written by a call.
    std::int64_t lines = -1;
    for (size_t k = 0; k < starts.size(); ++k) {
        // Line numbers start at 1 and the vector's indexes at 0, hence k + 1. A failure leaves
        // this helper only; the caller goes on with the next chunk size.
        ASSERT_EQ(FindLineStart(&file, static_cast<std::int64_t>(k + 1), &lines, flags, chunk,
                                nullptr, nullptr),
                  starts[k])
            << "line " << k + 1 << ", chunk " << chunk;
    }
    // Asking for one line too many makes the search run through the whole file, and only then is
    // lines checked as the total.
    const auto beyond = static_cast<std::int64_t>(starts.size()) + 1;
    if (beyond > 1) {
        EXPECT_EQ(FindLineStart(&file, beyond, &lines, flags, chunk, nullptr, nullptr),
                  SR_NOT_FOUND);
        EXPECT_EQ(lines, static_cast<std::int64_t>(starts.size())) << "chunk " << chunk;
    }
}

TEST(LineCount, EveryLineStartOfRandomFilesOfEveryStyle) {
    std::mt19937 rng(19);
    for (const Style& style : kStyles) {
        SCOPED_TRACE(style.name);
        for (int round = 0; round < 3; ++round) {
            const std::string bytes = RandomFile(style, &rng, 120);
            const std::string path = scratch::WriteFile(std::string(style.name) + ".txt", bytes);
            // A chunk of 1 splits every two-byte line end. 15, 16 and 17 lie around the 16-byte
            // step of the vector loop, and 4096 holds many lines at once.
            for (std::int32_t chunk : {1, 2, 15, 16, 17, 33, 4096})
                ExpectEveryLine(bytes, path, chunk, style.ebcdic);
        }
    }
}

TEST(LineCount, CountsWholeBuffersAsThePlainWalkDoes) {
    // The vector loop and the byte loop meet the same pairs across their
    // 16-byte steps and across buffers, with either rule.
    std::mt19937 rng(7);
    const char kBytes[] = {'\r', '\n', 'a', '\x15', '\x25'};
    for (bool ebcdic : {false, true}) {
        // The upper bound picks from the first three bytes for the plain rule and from all five
        // for EBCDIC, so the order of kBytes matters.
        std::uniform_int_distribution<int> pick(0, ebcdic ? 4 : 2);
        const textrules::LineEndRule rule =
            ebcdic ? textrules::kEbcdicLineEnds : textrules::kPlainLineEnds;
        for (int round = 0; round < 200; ++round) {
            std::string s(static_cast<size_t>(1 + round % 70), 'x');
            for (char& c : s) c = kBytes[pick(rng)];
            const std::vector<FileOffset> starts = PlainLineStarts(s, ebcdic);
            // In round 75 the size is 6 and the split 3. In the first 70 rounds the second buffer
            // is just the last byte, and a split of 0 gives an empty first buffer.
            const int split = round % static_cast<int>(s.size());
            // One state serves both calls; it is what lets a pair cut by the split count as one
            // end.
            LineEndState state{0, 0};
            const auto* data = reinterpret_cast<const unsigned char*>(s.data());
            // The target is out of reach, so -1 means that the buffer was used up without arriving
            // at it.
            EXPECT_EQ(CountLineEnds(data, split, &state, INT64_MAX, rule), -1);
            EXPECT_EQ(CountLineEnds(data + split, static_cast<std::int32_t>(s.size()) - split,
                                    &state, INT64_MAX, rule),
                      -1);
            // Ends and lines differ by one when text follows the last end: "a\na" has one end and
            // two lines, "a\n" one end and one line.
            const bool tail = !ebcdictext::EndsLine(static_cast<unsigned char>(s.back()), ebcdic);
            EXPECT_EQ(state.ends + (tail ? 1 : 0), static_cast<std::int64_t>(starts.size()))
                << (ebcdic ? "ebcdic " : "") << "round " << round;
        }
    }
}

TEST(LineCount, LongFilesUsersOpen) {
    for (const longfiles::Kind& kind : longfiles::kKinds) {
        // Building the bytes of a huge kind in memory is out of the question; the sparse file
        // below stands for that size.
        if (kind.huge) continue;
        SCOPED_TRACE(kind.name);
        const std::string bytes = longfiles::Bytes(kind);
        const std::string path = scratch::WriteFile(kind.name, bytes);
        const std::vector<FileOffset> starts = PlainLineStarts(bytes);
        const ViewedFile file = FileOf(path, static_cast<FileOffset>(bytes.size()));
        std::int64_t lines = 0;
        // The first, a middle and the last line, with the production chunk.
        for (size_t k : {size_t{0}, starts.size() / 2, starts.size() - 1}) {
            EXPECT_EQ(FindLineStart(&file, static_cast<std::int64_t>(k + 1), &lines, 0, 256 * 1024, nullptr, nullptr),
                      starts[k]);
        }
    }
}

TEST(LineCount, HugeSparseFileEndsAtItsOnlyLineEnd) {
    const std::int64_t length = longfiles::kHuge;
    const std::string path = scratch::SparseFile("sparse_lines", length, length / 2, "\r\n");
    const ViewedFile file = FileOf(path, length);
    std::int64_t lines = 0;
    EXPECT_EQ(FindLineStart(&file, 2, &lines, 0, 1 << 20, nullptr, nullptr), length / 2 + 2);
}

struct StopAfter {
    int calls;
    int stopAt;
};

bool CountCalls(void* context, FileOffset done, FileOffset total) {
    auto* s = static_cast<StopAfter*>(context);
    EXPECT_LE(done, total);
    // Counts first, then compares: with stopAt 3 the first two calls answer true and the third
    // asks to stop.
    return ++s->calls < s->stopAt;
}

TEST(LineCount, ProgressSeesEveryChunkAndCanStop) {
    const std::string bytes(1000, 'a');
    const std::string path = scratch::WriteFile("no_ends.txt", bytes);
    const ViewedFile file = FileOf(path, 1000);
    std::int64_t lines = 0;
    // The limit of 1000 is never reached: 1000 bytes in chunks of 100 make ten calls.
    StopAfter all{0, 1000};
    EXPECT_EQ(FindLineStart(&file, 2, &lines, 0, 100, CountCalls, &all), SR_NOT_FOUND);
    EXPECT_EQ(all.calls, 10);
    // No line end was found, yet the text itself is one line.
    EXPECT_EQ(lines, 1);
    StopAfter early{0, 3};
    EXPECT_EQ(FindLineStart(&file, 2, &lines, 0, 100, CountCalls, &early), SR_CANCELLED);
    EXPECT_EQ(early.calls, 3);
}

TEST(LineCount, EmptyFileHasOnlyItsFirstLine) {
    const std::string path = scratch::WriteFile("empty.txt", "");
    const ViewedFile file = FileOf(path, 0);
    std::int64_t lines = 5;
    EXPECT_EQ(FindLineStart(&file, 1, &lines, 0, 16, nullptr, nullptr), 0);
    EXPECT_EQ(FindLineStart(&file, 2, &lines, 0, 16, nullptr, nullptr), SR_NOT_FOUND);
    EXPECT_EQ(lines, 0);
}

}  // namespace
