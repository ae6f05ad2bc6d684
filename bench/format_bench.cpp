// The three formatters alone, forward in batches over 16 MiB in memory (no
// reads, no output): where kaldo-dump's maker thread spends its time.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "tests/shared/ebcdic_text.h"
#include "viewer/engine/engine.h"

namespace {

// All three inputs are cut to exactly this size, so the benchmarks' times compare directly as well
// as their byte rates.
constexpr size_t kBytes = size_t{16} << 20;

// Text like the compare scripts' file: words, tabs, CR LF, now and then a
// Windows-1252 letter.
const std::string& TextBytes() {
    // Built once, on the first call, which happens while FormatAll's arguments are evaluated and
    // so before its timed loop. The fixed seed gives the same bytes in every run.
    static const std::string s = [] {
        std::mt19937 rng(11);
        const char* syl[] = {"ka", "ro", "te", "li", "an", "mu", "se", "po", "di"};
        std::string out, line;
        while (out.size() < kBytes) {
            if (line.empty() && rng() % 10 < 3) line = rng() % 2 ? "\t" : "\t\t";
            for (unsigned k = 1 + rng() % 3; k > 0; --k) line += syl[rng() % 9];
            if (rng() % 100 == 0) line += '\xE9';
            line += rng() % 100 < 8 ? '\t' : ' ';
            // The limit is drawn anew after each word: a line of 10 bytes or fewer never ends
            // here, one of 60 ends in about a third of the draws (0 to 49 out of 150), one of 160
            // always.
            if (line.size() > 10 + rng() % 150) {
                out += line;
                out += "\r\n";
                line.clear();
            }
        }
        // The loop stops only after a whole line, so the tail is cut off, perhaps inside a word or
        // between CR and LF.
        out.resize(kBytes);
        return out;
    }();
    return s;
}

const std::string& RandomBytes() {
    static const std::string s = [] {
        std::mt19937 rng(7);
        std::string out(kBytes, '\0');
        for (char& c : out) c = static_cast<char>(rng());
        return out;
    }();
    return s;
}

// EBCDIC lines ended by NL, its LF, CR NL and the like (see ebcdic_text.h).
const std::string& EbcdicBytes() {
    static const std::string s = [] {
        std::string out = ebcdictext::Lines(11, kBytes);
        // Forces the exact size: a longer result is cut, a shorter one would be filled with zero
        // bytes.
        out.resize(kBytes);
        return out;
    }();
    return s;
}

// Every batch of the whole buffer, as LineReader lays them out.
void FormatAll(benchmark::State& state, const std::string& bytes, Formatter formatter,
               std::uint32_t flags) {
    // Allocated once outside the timed loop; each batch overwrites the one before it.
    std::unique_ptr<LineEntry[]> entries(new LineEntry[kLineEntries]);
    std::unique_ptr<unsigned char[]> text(new unsigned char[kTextBytes]);
    const FileOffset length = static_cast<FileOffset>(bytes.size());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    for (auto _ : state) {
        FileOffset next = 0;
        while (next < length) {
            const FileOffset left = length - next;
            // The cast only satisfies FileBlock's pointer type. The bytes belong to a static
            // string shared by several benchmarks, so a formatter must not write to them.
            const FileBlock block{const_cast<unsigned char*>(data + next),
                                  static_cast<std::int32_t>(left < kReadBlockSize ? left : kReadBlockSize), 0};
            LineCursor cursor{entries.get(), kLineEntries, 0};
            TextBuffer room{text.get(), kTextBytes, 0};
            const FormatRequest request{next, FMT_FORWARD, flags, 80, 8, length};
            if (formatter(&block, &cursor, &room, &request) & ST_ERROR) std::abort();
            // The entry at the cursor holds the offset where the next batch begins. Bytes the
            // formatter left unconsumed at the end of a block are therefore presented again at the
            // start of the next.
            const FileOffset after = entries[cursor.index].offset;
            // Without progress the loop would format the same block forever.
            if (after <= next) std::abort();
            next = after;
        }
        benchmark::DoNotOptimize(text.get());
    }
    // One iteration covers the whole buffer: 10 iterations count as 160 MiB.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * length);
}

void TextWrapped(benchmark::State& s) { FormatAll(s, TextBytes(), FormatText, DF_WRAP | DF_EXPAND_TABS); }
void TextCut(benchmark::State& s) { FormatAll(s, TextBytes(), FormatText, DF_EXPAND_TABS); }
// The OEM table draws no run sixteen bytes at a time: the per-byte path.
void TextAsciiWrapped(benchmark::State& s) {
    FormatAll(s, TextBytes(), FormatText, DF_WRAP | DF_EXPAND_TABS | DF_CODE_ASCII);
}
void TextEbcdicWrapped(benchmark::State& s) {
    FormatAll(s, EbcdicBytes(), FormatText,
              DF_WRAP | DF_EXPAND_TABS | DF_CODE_EBCDIC | DF_EBCDIC_LINE_ENDS);
}
void TextEbcdicRecordsWrapped(benchmark::State& s) {
    // The same bytes and flags as TextEbcdicWrapped but for DF_EBCDIC_LINE_ENDS, so the two times
    // show what that flag changes.
    FormatAll(s, EbcdicBytes(), FormatText, DF_WRAP | DF_EXPAND_TABS | DF_CODE_EBCDIC);
}
void TextEbcdicCut(benchmark::State& s) {
    FormatAll(s, EbcdicBytes(), FormatText, DF_EXPAND_TABS | DF_CODE_EBCDIC | DF_EBCDIC_LINE_ENDS);
}
void RawText(benchmark::State& s) { FormatAll(s, TextBytes(), FormatRaw, 0); }
void HexRandom(benchmark::State& s) { FormatAll(s, RandomBytes(), FormatHex, 0); }

BENCHMARK(TextWrapped)->Unit(benchmark::kMillisecond);
BENCHMARK(TextCut)->Unit(benchmark::kMillisecond);
BENCHMARK(TextAsciiWrapped)->Unit(benchmark::kMillisecond);
BENCHMARK(TextEbcdicWrapped)->Unit(benchmark::kMillisecond);
BENCHMARK(TextEbcdicRecordsWrapped)->Unit(benchmark::kMillisecond);
BENCHMARK(TextEbcdicCut)->Unit(benchmark::kMillisecond);
BENCHMARK(RawText)->Unit(benchmark::kMillisecond);
BENCHMARK(HexRandom)->Unit(benchmark::kMillisecond);

}  // namespace

// The BENCHMARK lines above register during static initialisation, before this main runs.
BENCHMARK_MAIN();
