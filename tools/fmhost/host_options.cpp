/*
 * Turns the host's argument list into a HostOptions. Options are read from the front, and the
 * first argument that is not one names the library. All after it becomes the selection,
 * unexamined, even where it starts with a slash. The first error ends the parse with its message
 * in `error`, and `options` may by then be partly filled.
 */
#include "tools/fmhost/host_options.h"

#include <cstdlib>

const char kHostUsage[] =
    "FMHOST.EXE [/log FILE] [/delta N] [/fill] LIBRARY [PATH...]\n\n"
    "Loads the File Manager extension LIBRARY, puts its menu on the menu bar and "
    "answers its requests for the selection with the PATHs (none: no selection).";

namespace {

// A lone "/" or "-" is no option and would be taken as the library.
bool IsOption(const std::string& arg) { return arg.size() > 1 && (arg[0] == '/' || arg[0] == '-'); }

bool ParseDelta(const std::string& text, unsigned* delta) {
    // Five digits at most, so strtoul cannot overflow: 99999 still converts and then fails the
    // range check.
    if (text.empty() || text.size() > 5) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    const unsigned long value = std::strtoul(text.c_str(), nullptr, 10);
    if (value > kMaxMenuDelta) return false;
    *delta = static_cast<unsigned>(value);
    return true;
}

}  // namespace

bool ParseHostOptions(const std::vector<std::string>& args, HostOptions* options,
                      std::string* error) {
    *options = HostOptions();
    std::size_t i = 0;
    for (; i < args.size() && IsOption(args[i]); ++i) {
        const std::string name = args[i].substr(1);
        if (name == "fill") {
            options->fill = true;
        } else if (name == "log" || name == "delta") {
            if (i + 1 >= args.size()) {
                *error = "/" + name + " needs a value";
                return false;
            }
            // The next argument is the value whatever it looks like: "/log /fill" logs to a file
            // named "/fill".
            const std::string& value = args[++i];
            if (name == "log") {
                options->log = value;
            } else if (!ParseDelta(value, &options->delta)) {
                *error = "bad menu delta: " + value;
                return false;
            }
        } else {
            *error = "unknown option: " + args[i];
            return false;
        }
    }
    if (i >= args.size()) {
        *error = "no library named";
        return false;
    }
    options->library = args[i++];
    options->selection.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    return true;
}
