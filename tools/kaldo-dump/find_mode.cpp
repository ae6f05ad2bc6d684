// --find TEXT / --find-hex HEX: the offset of every match, overlapping ones
// included, one per line; exit status 1 when there is none, as grep does.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/kaldo-dump/modes.h"
#include "tools/kaldo-dump/output.h"
#include "tools/kaldo-dump/pattern_arg.h"
#include "viewer/engine/file_io.h"
#include "viewer/search/search.h"

namespace {

struct Printer {
    Output* out;
    std::int64_t hits;
};

// Counts each hit as it prints it, since RunFind's exit status depends on whether any came.
bool PrintHit(void* context, FileOffset hit) {
    auto* p = static_cast<Printer*>(context);
    p->out->Int(hit);
    p->out->Raw("\n", 1);
    ++p->hits;
    return true;
}

}  // namespace

int RunFind(const DumpOptions& o) {
    std::string bytes;
    if (!TakePattern(o.findText, o.findIsHex, true, &bytes)) return 2;
    if (bytes.empty()) {
        std::fprintf(stderr, "kaldo-dump: the hex pattern holds no byte\n");
        return 2;
    }
    // The braces zero the path, so copying one byte less than its size leaves a terminating NUL.
    ViewedFile file{};
    std::strncpy(file.path, o.file.c_str(), sizeof file.path - 1);
    ReadOnlyFile f;
    if (!f.Open(file.path) || !f.Size(&file.length)) {
        std::fprintf(stderr, "kaldo-dump: cannot read %s\n", o.file.c_str());
        return 2;
    }
    // A negative offset, which --offset itself refuses, means the start of the file.
    file.offset = o.offset < 0 ? 0 : o.offset;
    // Hex bytes are matched exactly: --find-hex sets SF_MATCH_CASE even without --match-case.
    const std::uint16_t flags = SF_ACTIVE | ((o.matchCase || o.findIsHex) ? SF_MATCH_CASE : 0);

    Output out;
    Printer printer{&out, 0};
    FileOffset status =
        ForEachMatch(&file, static_cast<std::int32_t>(bytes.size()),
                     reinterpret_cast<const unsigned char*>(bytes.data()), flags, PrintHit,
                     &printer);
    // Flushed before the status is looked at, so offsets found ahead of a read error are still
    // printed.
    bool written = out.Flush();
    if (status < 0) {
        std::fprintf(stderr, "kaldo-dump: %s %s\n",
                     status == SR_READ_FAILED ? "read error in" : "cannot search", o.file.c_str());
        return status == SR_READ_FAILED ? 1 : 2;
    }
    // A failed write gives 1, the same status as no match.
    if (!written) return 1;
    return printer.hits > 0 ? 0 : 1;
}
