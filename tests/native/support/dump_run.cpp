/*
 * Builds a shell command for kaldo-dump, runs it through popen and collects its output and exit
 * status. RunDump quotes its arguments, while RunDumpLine leaves its line for the shell to split.
 */
#include "support/dump_run.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

namespace {

std::string Quote(const std::string& s) {
    std::string q = "'";
    // A single quote cannot stand inside single quotes, so the quoted part is closed, an escaped
    // quote added and a new part opened: a'b becomes 'a'\''b'.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string Tool() {
    const char* dir = std::getenv("KALDO_BUILD_DIR");
    return Quote(std::string(dir ? dir : ".") + "/kaldo-dump");
}

DumpRun Run(const std::string& command) {
    DumpRun r{-1, std::string()};
    FILE* p = popen((command + " 2>/dev/null").c_str(), "r");
    if (p == nullptr) return r;
    char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, p)) > 0) r.out.append(chunk, n);
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

}  // namespace

bool HaveDumpTool() { return std::getenv("KALDO_BUILD_DIR") != nullptr; }

DumpRun RunDump(const std::vector<std::string>& args) {
    std::string command = Tool();
    for (const std::string& a : args) command += " " + Quote(a);
    return Run(command);
}

DumpRun RunDumpLine(const std::string& line) { return Run(Tool() + " " + line); }
