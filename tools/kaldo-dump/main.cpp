// kaldo-dump: the viewer's engine on the command line.
#include <cstdio>
#include <cstring>

#include "tools/kaldo-dump/modes.h"
#include "tools/kaldo-dump/probes/probes.h"

namespace {

// Looks at every argument, so --help also counts where another option's value would stand.
bool WantsHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Tested before parsing, so a bad option elsewhere on the line does not keep the help from
    // being printed.
    if (WantsHelp(argc, argv)) {
        std::fputs(kDumpUsage, stdout);
        return 0;
    }
    DumpOptions options;
    if (!ParseDumpOptions(argc, argv, &options)) return 2;
    // With --json only a probe can run; without a probe name the chain falls through to the
    // message and status 2.
    if (options.json) {
        if (options.probe == "format") return RunFormatProbe(options);
        if (options.probe == "window") return RunWindowProbe(options);
        if (options.probe == "search") return RunSearchProbe(options);
        if (options.probe == "decimal") return RunDecimalProbe(options);
        if (options.probe == "dde") return RunDdeProbe(options);
        if (options.probe == "heading") return RunHeadingProbe(options);
        std::fprintf(stderr,
                     "kaldo-dump: --json needs --probe format|window|search|decimal|dde|heading\n");
        return 2;
    }
    // When both kinds of search are given, the regular expression wins.
    if (options.findRegexGiven) return RunFindRegex(options);
    if (options.findGiven) return RunFind(options);
    return RunUserMode(options);
}
