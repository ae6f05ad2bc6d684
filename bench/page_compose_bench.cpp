// The print loop's page composition alone, per page: a 5 MB text file (and
// a Hex Dump of it) laid onto A4 pages at 300 dpi with the metrics of a
// 10-point fixed-pitch font, drawn on a canvas that only counts.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "viewer/print/page_compose.h"

namespace {

// Stands in for a printer: nothing is drawn, so the time measured is that of composing. Widths are
// a flat 25 per unit of length, equal to the last value of Compose's PageDevice; ten characters
// measure 250.
class CountingCanvas final : public PageCanvas {
public:
    bool BeginPage(std::int32_t, bool) override {
        ++pages;
        return true;
    }
    bool EndPage() override { return true; }
    void PutText(std::int32_t, std::int32_t, const char*, std::int32_t length) override {
        chars += length;
    }
    std::int32_t TextWidth(const char*, std::int32_t length) override { return length * 25; }
    void PutUnicodeText(std::int32_t, std::int32_t, const char*, std::int32_t length) override {
        chars += length;
    }
    std::int32_t UnicodeTextWidth(const char*, std::int32_t length) override { return length * 25; }
    long long pages = 0, chars = 0;
};

// Writes the file on the first call in a process, replacing any earlier one; later calls return
// the path at once, so both benchmarks read the same file.
const std::string& FiveMegabyteFile() {
    static std::string path;
    if (!path.empty()) return path;
    path = "/tmp/kaldo-print-bench.txt";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::string line;
    long long written = 0;
    for (int i = 0; written < (5 << 20); ++i) {
        line = "line " + std::to_string(i) + " of a text file that a user prints, with some words\r\n";
        std::fwrite(line.data(), 1, line.size(), f);
        written += static_cast<long long>(line.size());
    }
    std::fclose(f);
    return path;
}

void Compose(benchmark::State& state, int format) {
    ViewedFile file{};
    std::strcpy(file.path, FiveMegabyteFile().c_str());
    std::FILE* f = std::fopen(file.path, "rb");
    std::fseek(f, 0, SEEK_END);
    file.length = std::ftell(f);
    std::fclose(f);
    // At 300 dots an inch, 2479 by 3508 is about 8.26 by 11.69 inches, the A4 sheet.
    const PageDevice device{2479, 3508, 300, 300, 48, 25};
    const PrintOptions margins{0, 0, 0, 0, 0};
    PageGeometry g;
    ComputePageGeometry(&device, &margins, 0, 0, &g);
    // The range runs from 0 to the file's length with no last page, so each iteration composes the
    // whole document.
    PrintJobInput input{&file, Layout{kFormatters[format], DF_WRAP, 0, 8},
                        PrintRange{0, file.length, 1, kNoLastPage, false}, PO_PAGENUMBER, nullptr,
                        nullptr, Layout{}};
    const IntlSettings intl = g_intlSettings;
    const LocalTime when{9, 1, 96, 7, 5};
    PageHeading heading;
    PrepareHeading(PO_PAGENUMBER | PO_FILENAME, file.path, &intl, &when, &heading);
    long long pages = 0;
    for (auto _ : state) {
        // A new canvas starts its count at zero; adding to it across iterations would count
        // earlier pages again.
        CountingCanvas canvas;
        ComposePages(&input, &g, &heading, &canvas);
        pages += canvas.pages;
    }
    // Pages in one document: 3 iterations of 100 pages give 300 / 3 = 100.
    state.counters["pages"] = benchmark::Counter(static_cast<double>(pages) / state.iterations());
    // The rate is pages per second and the inversion makes it seconds per page: 300 pages in 0.6 s
    // show as 2 ms.
    state.counters["per_page"] = benchmark::Counter(
        static_cast<double>(pages), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The number indexes kFormatters: 0 is text, 1 the hex dump.
void ComposeText(benchmark::State& state) { Compose(state, 0); }
void ComposeHex(benchmark::State& state) { Compose(state, 1); }

}  // namespace

BENCHMARK(ComposeText)->Unit(benchmark::kMillisecond);
BENCHMARK(ComposeHex)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
