// --find-regex PATTERN: the offset of every match of a regular expression,
// one per line, as --find prints them; exit status 1 when there is none or
// a line ran into the match limits, 2 for a pattern PCRE2 refuses.
#include <cstdio>
#include <cstring>

#include "tools/kaldo-dump/modes.h"
#include "tools/kaldo-dump/output.h"
#include "viewer/engine/file_io.h"
#include "viewer/search/regex/regex.h"

namespace {

struct Printer {
    Output* out;
    std::int64_t hits;
};

// The unnamed third argument is ignored: only the offset is printed, so the output has the same
// form as --find's.
bool PrintHit(void* context, FileOffset hit, std::int64_t) {
    auto* p = static_cast<Printer*>(context);
    p->out->Int(hit);
    p->out->Raw("\n", 1);
    ++p->hits;
    return true;
}

}  // namespace

int RunFindRegex(const DumpOptions& o) {
    // Code 3 is utf8 in the --code table; with any other code the pattern is compiled without
    // RX_UTF8.
    const std::uint32_t flags = (o.matchCase ? RX_MATCH_CASE : 0) | (o.code == 3 ? RX_UTF8 : 0);
    RegexCompileError error{};
    // Compiled before the file is opened, so a bad pattern is reported even when the file cannot
    // be read.
    RegexHandle code = CompileRegex(o.findRegex.data(),
                                    static_cast<std::int64_t>(o.findRegex.size()), flags, &error);
    if (!code) {
        std::fprintf(stderr, "kaldo-dump: bad regular expression at offset %lld: %s\n",
                     static_cast<long long>(error.offset), error.message);
        return 2;
    }
    ViewedFile file{};
    std::strncpy(file.path, o.file.c_str(), sizeof file.path - 1);
    ReadOnlyFile f;
    if (!f.Open(file.path) || !f.Size(&file.length)) {
        std::fprintf(stderr, "kaldo-dump: cannot read %s\n", o.file.c_str());
        return 2;
    }
    // As in RunFind, a negative offset means the start of the file.
    file.offset = o.offset < 0 ? 0 : o.offset;

    Output out;
    Printer printer{&out, 0};
    RegexFailure failure{};
    const FileOffset status = RegexForEachMatch(code.get(), &file, PrintHit, &printer, &failure);
    const bool written = out.Flush();
    // These two statuses come with a line offset and a message in failure, so they are told apart
    // before the general negative test below.
    if (status == RX_LIMIT || status == RX_MATCH_ERROR) {
        std::fprintf(stderr, "kaldo-dump: the regular expression stopped on the line at offset %lld: %s\n",
                     static_cast<long long>(failure.line), failure.message);
        // Running into the match limits exits 1, like no match; another matching error exits 2.
        // Offsets printed before either stay printed.
        return status == RX_LIMIT ? 1 : 2;
    }
    if (status < 0) {
        std::fprintf(stderr, "kaldo-dump: %s %s\n",
                     status == RX_READ_FAILED ? "read error in" : "cannot search", o.file.c_str());
        return status == RX_READ_FAILED ? 1 : 2;
    }
    if (!written) return 1;
    return printer.hits > 0 ? 0 : 1;
}
