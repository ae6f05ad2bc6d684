// kaldo-dump's Text laid out in chunks on two threads prints exactly what
// one line reader's batches print: on the awkward files and on mixed text
// whose lines, tabs and line ends fall on every side of the batches' ends
// and the chunks' edges, in several layouts and codes, from several starts.
// A file cut short while it is dumped ends the dump cleanly; one that grows
// is dumped as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "support/scratch.h"
#include "tests/shared/ebcdic_text.h"
#include "tests/shared/long_files.h"
#include "tools/kaldo-dump/runs/dump_runs.h"

namespace {

// Lines of every length up to a few widths, tabs, stray controls and high
// bytes, line ends of every kind, and now and then a line longer than a
// block; a Ctrl+Z as the last byte.
std::string MixedText(unsigned seed, size_t size) {
    std::mt19937 rng(seed);
    static const char* const kEnds[] = {"\r\n", "\n", "\r", "\n\r", "\r\n\r\n", "\n\n"};
    std::string s;
    while (s.size() < size) {
        const unsigned kind = rng() % 100;
        const size_t length = kind == 0 ? 70000 + rng() % 70000 : rng() % (kind < 60 ? 90 : 300);
        for (size_t i = 0; i < length; ++i) {
            const unsigned r = rng() % 100;
            s += r < 8 ? '\t' : r < 10 ? static_cast<char>(0x80 + rng() % 0x80)
                 : r < 11                ? static_cast<char>(1 + rng() % 8)
                 : r < 25                ? ' '
                                         : static_cast<char>('a' + rng() % 26);
        }
        s += kEnds[rng() % 6];
    }
    s += '\x1A';
    return s;
}

// Files whose lines meet the batches' edges exactly, every time:
// a batch's room (32,760 bytes) leaves one column fewer than a line of 181
// needs; a worker's room (2^18 bytes) fills inside a tab (a line of 25, then
// lines of 38 and a tab to 40); a block (65,535 bytes) ends between the CR
// and the LF of lines of 128 bytes that no batch's room or lines cut short
// (laid out 20 columns wide, not wrapped).
std::string Lines(const std::string& first, const std::string& line, size_t size) {
    std::string s = first;
    while (s.size() < size) s += line;
    return s;
}

// What `dump` writes for the file at `path`.
template <typename Dump>
std::string Printed(Dump dump) {
    const std::string out = scratch::Dir() + "/printed";
    const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    EXPECT_GE(fd, 0);
    const DumpEnd end = dump(fd);
    close(fd);
    EXPECT_EQ(end.writeError, 0);
    EXPECT_EQ(end.stop, ReaderStop::EndOfFile);
    std::string bytes;
    FILE* f = std::fopen(out.c_str(), "rb");
    char chunk[1 << 16];
    size_t n;
    while (f != nullptr && (n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, n);
    if (f != nullptr) std::fclose(f);
    return bytes;
}

// Each file dumped in chunks of several sizes, from several starts, prints
// what one reader's batches print, in each layout.
void ExpectChunksPrintTheBatches(const std::vector<std::pair<std::string, std::string>>& files,
                                 const std::vector<Layout>& layouts) {
    for (const auto& f : files) {
        const std::string path = scratch::WriteFile(f.first, f.second);
        ViewedFile file{};
        std::snprintf(file.path, sizeof file.path, "%s", path.c_str());
        const FileOffset size = static_cast<FileOffset>(f.second.size());
        const bool big = size > 2000000;
        for (const Layout& layout : layouts) {
            if (big && layout.width < 80) continue;  // millions of one-column lines
            ASSERT_TRUE(DumpsInChunks(&layout, size));
            for (FileOffset start : {FileOffset{0}, FileOffset{7}, FileOffset{65534}}) {
                const std::string want =
                    Printed([&](int fd) { return DumpInBatches(&file, &layout, start, -1, fd); });
                for (FileOffset chunk : {FileOffset{65535}, FileOffset{200003}, kTextChunkBytes}) {
                    const std::string got = Printed(
                        [&](int fd) { return DumpInChunks(&file, &layout, start, fd, chunk); });
                    ASSERT_EQ(got.size(), want.size())
                        << f.first << " flags " << layout.flags << " width " << layout.width
                        << " from " << start << " chunks of " << chunk;
                    ASSERT_TRUE(got == want) << f.first << " flags " << layout.flags << " width "
                                             << layout.width << " from " << start << " chunks of "
                                             << chunk << ": first difference at "
                                             << std::mismatch(got.begin(), got.end(), want.begin()).first -
                                                    got.begin();
                }
            }
        }
        scratch::Remove(path);
    }
}

TEST(DumpTextInChunks, PrintsWhatTheBatchesPrint) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const longfiles::Kind& kind : longfiles::kKinds)
        if (!kind.huge) files.push_back({kind.name, longfiles::Bytes(kind)});
    files.push_back({"mixed_1", MixedText(1, 1500000)});
    files.push_back({"mixed_2", MixedText(2, 700000)});
    std::string ctrlZ;
    for (int i = 0; i < 30; ++i) ctrlZ += longfiles::Bytes({"ctrl_z_inside_and_at_the_end", false});
    files.push_back({"ctrl_z_repeated", ctrlZ});
    files.push_back({"room_one_column_short", Lines("", std::string(181, 'r') + "\r\n", 1500000)});
    files.push_back({"worker_room_ends_in_a_tab",
                     Lines(std::string(25, 'f') + "\r\n", std::string(38, 't') + "\t\r\n", 1500000)});
    files.push_back({"block_ends_between_cr_and_lf", Lines("", std::string(126, 'b') + "\r\n", 1500000)});

    const std::vector<Layout> layouts = {
        {FormatText, DF_WRAP | DF_EXPAND_TABS, 80, 8},
        {FormatText, DF_EXPAND_TABS, 80, 8},
        {FormatText, DF_WRAP | DF_EXPAND_TABS, 37, 3},
        {FormatText, DF_WRAP | DF_EXPAND_TABS | DF_CODE_EBCDIC, 213, 5},
        {FormatText, DF_WRAP | DF_EXPAND_TABS | DF_CODE_ASCII, 1, 8},
        {FormatText, DF_EXPAND_TABS | DF_KEEP_FORMFEED, 5000, 16},
        {FormatText, DF_EXPAND_TABS, 3000, 16},
        {FormatText, DF_WRAP, 200, 8},
        {FormatText, 0, 20, 8},
        {FormatText, DF_WRAP | DF_EXPAND_TABS | DF_CODE_UTF8, 80, 8},
        {FormatText, DF_EXPAND_TABS | DF_CODE_UTF16LE, 80, 8},
        {FormatText, DF_WRAP | DF_CODE_UTF16BE, 37, 8},
    };
    ExpectChunksPrintTheBatches(files, layouts);
}

// EBCDIC's lines: chunks start after its NL and LF too, and never between a
// CR and the NL or LF that goes with it.
TEST(DumpTextInChunks, EbcdicLinesPrintWhatTheBatchesPrint) {
    std::vector<std::pair<std::string, std::string>> files;
    files.push_back({"ebcdic_lines", ebcdictext::Lines(5, 1500000)});
    std::string pairs;
    for (int i = 0; i < 9000; ++i) pairs += std::string(125 + i % 3, '\xC1') + "\r\x25";
    files.push_back({"ebcdic_cr_25_on_every_edge", pairs});
    const std::uint32_t ebcdic = DF_CODE_EBCDIC | DF_EBCDIC_LINE_ENDS;
    ExpectChunksPrintTheBatches(files, {{FormatText, ebcdic | DF_EXPAND_TABS, 80, 8},
                                        {FormatText, ebcdic | DF_WRAP | DF_EXPAND_TABS, 37, 3},
                                        {FormatText, DF_CODE_EBCDIC | DF_WRAP, 80, 8}});
}

// Cut short while its chunks are read: what was printed is the start of
// the whole file's dump (the cut keeps the bytes before it), but for the
// last line, which may end at the cut; and the dump ends at the end of the
// file, as a line reader does on a file that shrank.
TEST(DumpTextInChunks, AFileCutShortWhileDumpedEndsCleanly) {
    const std::string bytes = MixedText(3, 6000000);
    const Layout layout{FormatText, DF_WRAP | DF_EXPAND_TABS, 80, 8};
    for (int delayMs : {0, 2, 5, 20}) {
        const std::string path = scratch::WriteFile("shrinks", bytes);
        ViewedFile file{};
        std::snprintf(file.path, sizeof file.path, "%s", path.c_str());
        const std::string whole =
            Printed([&](int fd) { return DumpInBatches(&file, &layout, 0, -1, fd); });
        std::thread cutter([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            ASSERT_EQ(truncate(path.c_str(), 1000000), 0);
        });
        const std::string got =
            Printed([&](int fd) { return DumpInChunks(&file, &layout, 0, fd, 65535); });
        cutter.join();
        const size_t lastLine = got.rfind('\n', got.size() >= 2 ? got.size() - 2 : 0);
        const size_t kept = lastLine == std::string::npos ? 0 : lastLine + 1;
        EXPECT_TRUE(whole.compare(0, kept, got, 0, kept) == 0) << "cut after " << delayMs << " ms";
        EXPECT_GT(got.size(), 900000u) << "cut after " << delayMs << " ms";
        scratch::Remove(path);
    }
}

// Grown while dumped: the dump goes to the length the file had when it
// began, and prints exactly what a dump of the file as it was prints.
TEST(DumpTextInChunks, AFileThatGrowsWhileDumpedIsDumpedAsItWas) {
    const std::string bytes = MixedText(4, 6000000);
    const Layout layout{FormatText, DF_WRAP | DF_EXPAND_TABS, 80, 8};
    const std::string path = scratch::WriteFile("grows", bytes);
    ViewedFile file{};
    std::snprintf(file.path, sizeof file.path, "%s", path.c_str());
    const std::string before = Printed([&](int fd) { return DumpInBatches(&file, &layout, 0, -1, fd); });
    const std::string printed = scratch::Dir() + "/printed";
    ASSERT_EQ(truncate(printed.c_str(), 0), 0);
    std::atomic<bool> done{false};
    std::thread appender([&] {
        // Once the dump writes, it has measured the file: grow it from then on.
        struct stat st {};
        while (!done && !(stat(printed.c_str(), &st) == 0 && st.st_size > 0)) std::this_thread::yield();
        FILE* f = std::fopen(path.c_str(), "ab");
        ASSERT_NE(f, nullptr);
        const std::string more = MixedText(5, 100000);
        while (!done) {
            std::fwrite(more.data(), 1, more.size(), f);
            std::fflush(f);
        }
        std::fclose(f);
    });
    const std::string got = Printed([&](int fd) { return DumpInChunks(&file, &layout, 0, fd); });
    done = true;
    appender.join();
    EXPECT_TRUE(got == before) << got.size() << " bytes printed, " << before.size() << " before it grew";
    scratch::Remove(path);
}

}  // namespace
