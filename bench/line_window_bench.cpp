// FillLineWindow at the start, the middle and the end of a 1 MiB file and of
// an 8 GiB sparse file, in each format. A rebuild reads at most two blocks,
// so the huge file must cost what the small one does; the ratios are printed
// after the timings.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "viewer/engine/engine.h"

namespace {

constexpr FileOffset kSmall = FileOffset{1} << 20;
constexpr FileOffset kHuge = FileOffset{8} << 30;

// 1 MiB of text lines; the same bytes lie around every position measured.
std::string Region() {
    std::string s;
    char line[80];
    for (int i = 0; static_cast<FileOffset>(s.size()) < kSmall; ++i) {
        // Greek and CJK for the UTF-8 runs; bytes like any others to the rest.
        std::snprintf(line, sizeof line, "line %06d \xCE\xB1\xCE\xB2 \xE4\xB8\xAD,\twith a tab\r\n", i);
        s += line;
    }
    s.resize(static_cast<size_t>(kSmall));
    return s;
}

bool WriteAt(int fd, const std::string& bytes, FileOffset at) {
    return pwrite(fd, bytes.data(), bytes.size(), at) == static_cast<ssize_t>(bytes.size());
}

struct Files {
    std::string dir, small, huge;
    Files() {
        char templ[] = "/tmp/kaldo-bench-XXXXXX";
        if (!mkdtemp(templ)) std::abort();
        dir = templ;
        small = dir + "/small.txt";
        huge = dir + "/huge.bin";
        const std::string region = Region();
        int fd = open(small.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
        bool ok = fd >= 0 && WriteAt(fd, region, 0);
        if (fd >= 0) close(fd);
        // The huge file holds the same megabyte at its start, middle and end.
        fd = open(huge.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
        ok = ok && fd >= 0 && ftruncate(fd, kHuge) == 0 && WriteAt(fd, region, 0) &&
             WriteAt(fd, region, kHuge / 2 - kSmall / 2) && WriteAt(fd, region, kHuge - kSmall);
        if (fd >= 0) close(fd);
        if (!ok) std::abort();
    }
    ~Files() {
        std::remove(small.c_str());
        std::remove(huge.c_str());
        rmdir(dir.c_str());
    }
};

const Files& TheFiles() {
    static const Files files;
    return files;
}

// The formats, and Text once more in UTF-8 and in EBCDIC with its line ends.
constexpr int kLooks = kFormatCount + 2;
const char* const kFormatKeys[kLooks] = {"text", "hex", "raw", "utf8", "ebcdic"};
const char* const kPositions[] = {"start", "middle", "end"};

// position: 0 start, 1 middle, 2 end.
void BM_FillLineWindow(benchmark::State& state, int format, int position, bool huge) {
    const FileOffset length = huge ? kHuge : kSmall;
    const FileOffset target = position == 0 ? 0 : position == 1 ? length / 2 + 7 : length;

    ViewedFile file{};
    std::strncpy(file.path, huge ? TheFiles().huge.c_str() : TheFiles().small.c_str(),
                  sizeof file.path - 1);
    file.length = length;
    std::vector<LineEntry> entries(kLineEntries);
    std::vector<unsigned char> text(kTextBytes);
    std::vector<MarkEntry> markEntries(kMarkCapacity + 1);
    LineTable lines{entries.data(), kLineEntries, 0, 0, 0};
    TextBuffer buffer{text.data(), kTextBytes, 0};
    MarkTable marks{markEntries.data(), kMarkCapacity, 0};
    const bool utf8 = format == kFormatCount;
    const bool ebcdic = format == kFormatCount + 1;
    const bool textFormat = format == 0 || utf8 || ebcdic;
    const std::uint32_t code =
        utf8 ? DF_CODE_UTF8 : ebcdic ? DF_CODE_EBCDIC | DF_EBCDIC_LINE_ENDS : 0;
    const std::uint32_t flags = (textFormat ? DF_WRAP | DF_EXPAND_TABS : 0) | code;
    const Layout layout{kFormatters[textFormat ? 0 : format], flags, 100, 8};

    for (auto _ : state) {
        StatusWord status = FillLineWindow(target, 0, 40, &layout, &file, &lines, &buffer, &marks);
        if (status & ST_ERROR) state.SkipWithError("FillLineWindow failed");
        benchmark::DoNotOptimize(lines.last);
    }
}

void Register() {
    for (int format = 0; format < kLooks; ++format)
        for (int position = 0; position < 3; ++position)
            for (int huge = 0; huge < 2; ++huge) {
                std::string name = std::string("FillLineWindow/") + kFormatKeys[format] + "/" +
                                   kPositions[position] + (huge ? "/8GiB" : "/1MiB");
                benchmark::RegisterBenchmark(name.c_str(), BM_FillLineWindow, format, position,
                                             huge != 0)
                    ->Repetitions(5)
                    ->Unit(benchmark::kMicrosecond);
            }
}

// Keeps the fastest CPU time of each benchmark while printing as usual.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const std::string name = run.run_name.function_name;
            const double t = run.GetAdjustedCPUTime();
            auto it = best_.find(name);
            if (it == best_.end() || t < it->second) best_[name] = t;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios() const {
        std::printf("\n8 GiB / 1 MiB, fastest CPU time of each (goal: at most 1.2)\n");
        for (const char* format : kFormatKeys) {
            for (const char* position : kPositions) {
                const std::string base = std::string("FillLineWindow/") + format + "/" + position;
                auto small = best_.find(base + "/1MiB");
                auto huge = best_.find(base + "/8GiB");
                if (small == best_.end() || huge == best_.end() || small->second <= 0) continue;
                std::printf("  %-5s %-7s %8.1f us  %8.1f us  ratio %.2f\n", format, position,
                            small->second, huge->second, huge->second / small->second);
            }
        }
    }

private:
    std::map<std::string, double> best_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Register();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
