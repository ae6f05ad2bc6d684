// kaldo-dump's user mode on its two threads: the chunks of Hex Dump and Raw
// Text (laid out on two threads at once) print what one reader's batches
// print, on the awkward files; a reader that goes away stops it at once and
// quietly; a write that fails is reported.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <sys/wait.h>

#include "support/dump_run.h"
#include "support/scratch.h"
#include "tests/shared/long_files.h"

namespace {

// --count given: the batches on two threads; without: the chunks.
TEST(DumpThreads, ChunksPrintWhatBatchesPrint) {
    if (!HaveDumpTool()) GTEST_SKIP() << "KALDO_BUILD_DIR not set";
    for (const longfiles::Kind& kind : longfiles::kKinds) {
        if (kind.huge) continue;
        const std::string bytes = longfiles::Bytes(kind);
        const std::string path = scratch::WriteFile(kind.name, bytes);
        for (const char* format : {"hex", "raw"})
            for (int width : {22, 80, 217, 5000})
                for (long long offset : {0LL, 7LL, 65534LL}) {
                    const std::vector<std::string> args = {"--format", format, "--width",
                                                           std::to_string(width), "--offset",
                                                           std::to_string(offset), path};
                    std::vector<std::string> counted = args;
                    counted.insert(counted.begin(), {"--count", "1000000000000"});
                    const DumpRun chunks = RunDump(args);
                    const DumpRun batches = RunDump(counted);
                    ASSERT_EQ(chunks.status, 0) << kind.name << " " << format << " " << width;
                    ASSERT_EQ(batches.status, 0);
                    ASSERT_TRUE(offset >= static_cast<long long>(bytes.size()) || !chunks.out.empty());
                    ASSERT_TRUE(chunks.out == batches.out)
                        << kind.name << " " << format << " width " << width << " offset " << offset;
                }
        scratch::Remove(path);
    }
}

// Runs a shell command line; its exit status and what it printed.
DumpRun Shell(const std::string& line) {
    DumpRun r{-1, std::string()};
    FILE* p = popen(("bash -c '" + line + "'").c_str(), "r");
    if (p == nullptr) return r;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, p)) > 0) r.out.append(chunk, n);
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// 8 GiB would take minutes to print: a dump that did not stop when its
// reader went away would run into the test's time-out.
TEST(DumpThreads, AReaderThatGoesAwayStopsItQuietly) {
    if (!HaveDumpTool()) GTEST_SKIP() << "KALDO_BUILD_DIR not set";
    const std::string huge = scratch::SparseFile("huge", longfiles::kHuge, 1000, "text\r\n");
    const std::string tool = std::string(std::getenv("KALDO_BUILD_DIR")) + "/kaldo-dump";
    struct Case {
        const char* format;
        const char* pipe;   // "" keeps SIGPIPE, "trap \"\" PIPE;" ignores it
        const char* status; // kaldo-dump's exit status as the shell sees it
    };
    // Text wrapped: unwrapped, the file is two lines, printed at once.
    const Case cases[] = {{"hex", "", "141"}, {"raw", "", "141"}, {"text --wrap", "", "141"},
                          {"hex", "trap \"\" PIPE; ", "1"},
                          {"text --wrap", "trap \"\" PIPE; ", "1"}};
    for (const Case& c : cases) {
        const DumpRun r = Shell(std::string(c.pipe) + tool + " --format " + c.format + " " +
                                huge + " 2>&1 | head -c 10 >/dev/null; echo ${PIPESTATUS[0]}");
        EXPECT_EQ(r.out, std::string(c.status) + "\n") << c.format << " " << c.pipe;
    }
    scratch::Remove(huge);
}

TEST(DumpThreads, AFailedWriteIsReported) {
    if (!HaveDumpTool()) GTEST_SKIP() << "KALDO_BUILD_DIR not set";
    const std::string tool = std::string(std::getenv("KALDO_BUILD_DIR")) + "/kaldo-dump";
    const std::string file = scratch::WriteFile("some", std::string(300000, 'z'));
    for (const char* format : {"hex", "text"}) {
        const DumpRun r = Shell(tool + " --format " + format + " " + file +
                                " 2>&1 >/dev/full; echo $?");
        EXPECT_EQ(r.out, "kaldo-dump: write error: No space left on device\n1\n") << format;
    }
}

}  // namespace
