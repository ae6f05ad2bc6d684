// kaldo-dump: the viewer's engine on the command line.
#include <cstdio>

#include "modes.h"
#include "viewer/settings/options.h"

int main(int argc, char** argv) {
    DumpOptions options;
    if (!ParseDumpOptions(argc, argv, &options)) return 2;
    g_displayOptions.tabLength = options.tab;
    if (options.json) {
        if (options.probe == "format") return RunFormatProbe(options);
        if (options.probe == "window") return RunWindowProbe(options);
        if (options.probe == "search") return RunSearchProbe(options);
        std::fprintf(stderr, "kaldo-dump: --json needs --probe format|window|search\n");
        return 2;
    }
    if (options.findGiven) return RunFind(options);
    return RunUserMode(options);
}
