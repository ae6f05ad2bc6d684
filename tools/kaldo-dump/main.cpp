// kaldo-dump: the viewer's engine on the command line.
#include <cstdio>
#include <cstring>

#include "tools/kaldo-dump/modes.h"
#include "tools/kaldo-dump/probes/probes.h"

namespace {

const char kUsage[] =
    "usage: kaldo-dump [options] FILE\n"
    "Prints FILE's display lines as the viewer shows them, in UTF-8.\n"
    "  --format text|hex|raw   display format (default text)\n"
    "  --code ansi|ascii|ebcdic|utf8|utf16le|utf16be\n"
    "                          character code (default ansi; a byte-order mark\n"
    "                          is not looked at)\n"
    "  --width N               characters per line (default 80)\n"
    "  --wrap | --no-wrap      wrap long text lines (default off)\n"
    "  --expand-tabs | --no-expand-tabs  (default on); --tab N (default 8)\n"
    "  --offset N  --count N   start offset and number of lines\n"
    "  --find TEXT | --find-hex HEX [--match-case]\n"
    "                          print the offset of every match; exit 1 if none\n"
    "  --find-regex PATTERN [--match-case] [--code utf8]\n"
    "                          the same for a regular expression (PCRE2), matched\n"
    "                          line by line; exit 2 for a bad pattern, 1 if none\n"
    "                          or when a line exhausts the match limits\n"
    "  --json --probe format|window|search ...  engine records as JSON\n"
    "    window: --fill TARGET[:INDEX], --step DELTA[:TARGET], --reposition DELTA[:TARGET]\n"
    "  --json --probe decimal --text T --sep C --decimals D --min LO --max HI [--name NAME]\n"
    "                          a dialog's decimal field check (no FILE)\n"
    "  --json --probe dde --execute TEXT | --execute-hex HEX   (no FILE)\n"
    "                          the DDE server's execute loop on one transaction's data\n"
    "                          (TEXT is sent with its NUL; HEX gives the exact bytes)\n"
    "  --json --probe heading --time YYYY-MM-DDTHH:MM [--intl KEY=VALUE]...   (no FILE)\n"
    "                          a printed page heading's date and time\n";

bool WantsHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (WantsHelp(argc, argv)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    DumpOptions options;
    if (!ParseDumpOptions(argc, argv, &options)) return 2;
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
    if (options.findRegexGiven) return RunFindRegex(options);
    if (options.findGiven) return RunFind(options);
    return RunUserMode(options);
}
