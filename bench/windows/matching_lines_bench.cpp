// The list of matching lines on a big file, timed in the real viewer: the
// main window and the list window of KALDO.EXE's own code, in one process
// under Wine. Prints the time from the command to the first screen of hits
// (the first batch in the list, painted), to the full list, and the
// process's memory (peak working set and private bytes, before and after).
// Usage: matching-lines-bench.exe FILE (--literal TEXT | --regex EXPRESSION)
// (bench/matching-lines.sh makes the file and runs it.)
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "viewer/search/search.h"
#include "viewer/search/watched.h"
#include "viewer/settings/options.h"
#include "viewer/window/matches/matches.h"
#include "viewer/window/viewer.h"
#include "viewer/window/viewer_state.h"

namespace {

double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void PumpWhile(bool (*busy)()) {
    while (busy()) {
        Pump();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
}

int ShownItems() {
    return static_cast<int>(SendMessageW(MatchingLinesList(), LVM_GETITEMCOUNT, 0, 0));
}

struct Memory {
    double peakMiB, privateMiB;
};

Memory MemoryNow() {
    PROCESS_MEMORY_COUNTERS_EX c{};
    c.cb = sizeof c;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&c), sizeof c);
    // Wine leaves PrivateUsage at 0 and gives the same figure as PagefileUsage.
    const SIZE_T own = c.PrivateUsage > c.PagefileUsage ? c.PrivateUsage : c.PagefileUsage;
    return Memory{static_cast<double>(c.PeakWorkingSetSize) / (1 << 20),
                  static_cast<double>(own) / (1 << 20)};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || (std::strcmp(argv[2], "--literal") != 0 && std::strcmp(argv[2], "--regex") != 0)) {
        std::fprintf(stderr, "usage: %s FILE (--literal TEXT | --regex EXPRESSION)\n", argv[0]);
        return 2;
    }
    const bool regex = std::strcmp(argv[2], "--regex") == 0;
    const std::string search = argv[3];
    SearchSpec& spec = g_searchSpec;
    if (regex) {
        if (search.size() > static_cast<size_t>(kExpressionMax)) return 2;
        std::memcpy(spec.expression, search.data(), search.size());
        spec.expressionLength = static_cast<std::int32_t>(search.size());
        spec.flags = SF_ACTIVE | SF_REGEX | SF_MATCH_CASE;
    } else {
        if (search.size() > static_cast<size_t>(kPatternMax)) return 2;
        std::memcpy(spec.pattern, search.data(), search.size());
        spec.length = static_cast<std::int32_t>(search.size());
        spec.flags = SF_ACTIVE | SF_MATCH_CASE;
    }
    spec.start = -1;

    HINSTANCE instance = GetModuleHandleW(nullptr);
    g_program.instance = instance;
    g_program.waitCursor = LoadCursorA(nullptr, IDC_WAIT);
    g_displayOptions = DefaultDisplayOptions();
    g_displayOptions.windowLeft = g_displayOptions.windowTop = 10;
    g_displayOptions.windowWidth = 800;
    g_displayOptions.windowHeight = 600;
    if (!RegisterViewerClass(instance)) return 1;
    HWND main = CreateViewerWindow(instance);
    if (main == nullptr) return 1;
    ShowWindow(main, SW_SHOWNORMAL);
    UpdateWindow(main);
    static char path[kPathSize];
    lstrcpynA(path, argv[1], kPathSize);
    SendMessageA(main, WMU_LOADFILE, 0, reinterpret_cast<LPARAM>(path));
    Pump();
    UpdateWindow(main);
    const Memory before = MemoryNow();

    std::printf("file %s, %lld bytes, %s %s\n", argv[1], static_cast<long long>(g_viewer.file.length),
                regex ? "regex" : "literal", search.c_str());
    // The first run opens the window; the second builds the list again in it.
    for (const char* run : {"window opened", "window open"}) {
        const double start = Now();
        SendMessageW(main, WM_COMMAND, IDM_MATCHLINES, 0);
        const double made = Now() - start;
        // The first screen: the list has items (and the list paints them).
        PumpWhile([] { return MatchingLinesList() != nullptr && ShownItems() == 0 &&
                              MatchingLinesNow().building; });
        if (MatchingLinesList() != nullptr) UpdateWindow(MatchingLinesList());
        const double first = Now() - start;
        const std::int64_t firstCount = ShownItems();
        PumpWhile([] { return MatchingLinesWindow() != nullptr && MatchingLinesNow().building; });
        if (MatchingLinesList() != nullptr) UpdateWindow(MatchingLinesList());
        const double full = Now() - start;
        const MatchingLinesState end = MatchingLinesNow();
        const Memory after = MemoryNow();
        std::printf("%s:\n", run);
        std::printf("  first screen: %.3f s (%lld lines in the list; the command returned after %.3f s)\n", first,
                    static_cast<long long>(firstCount), made);
        std::printf("  full list:    %.3f s (%lld matching lines, %.0f MiB/s)\n", full,
                    static_cast<long long>(end.count),
                    static_cast<double>(g_viewer.file.length) / (1 << 20) / full);
        std::printf("  hit store:    %.2f MiB (%.2f bytes a line)\n",
                    static_cast<double>(end.storeBytes) / (1 << 20),
                    end.count > 0 ? static_cast<double>(end.storeBytes) / static_cast<double>(end.count)
                                  : 0.0);
        std::printf("  memory:       peak working set %.1f MiB, private %.1f MiB "
                    "(before the list: %.1f, %.1f)\n",
                    after.peakMiB, after.privateMiB, before.peakMiB, before.privateMiB);
    }
    DestroyWindow(main);
    return 0;
}
