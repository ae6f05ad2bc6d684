// --probe search: one SearchFile, or with --mark-all the Mark All pass over a
// table of 999 marks, as JSON.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/kaldo-dump/probes/probes.h"
#include "tools/kaldo-dump/output.h"
#include "tools/kaldo-dump/pattern_arg.h"
#include "viewer/search/search.h"

// Turns the pattern option into bytes, measures the file with an empty read, then runs one of two
// searches on the same ViewedFile and prints what it gave. Bad options or a file that cannot be
// read end with 2 before any JSON is written. After that only a failed flush changes the exit
// status, to 1.
int RunSearchProbe(const DumpOptions& o) {
    if (!o.patternGiven) {
        std::fprintf(stderr, "kaldo-dump: --probe search needs --pattern or --pattern-hex\n");
        return 2;
    }
    std::string bytes;
    if (!TakePattern(o.patternIsHex ? o.patternHexText : o.pattern, o.patternIsHex, false,
                     &bytes))
        return 2;
    // The length as the viewer knows it: from the last block read.
    ViewedFile file{};
    // The zeroed struct and the byte held back keep the path terminated; a longer path is cut.
    std::strncpy(file.path, o.file.c_str(), sizeof file.path - 1);
    FileBlock request{nullptr, 0, 0};
    FileBlock result{};
    if (ReadBlock(&file, &request, &result) & ST_ERROR) {
        std::fprintf(stderr, "kaldo-dump: cannot read %s\n", o.file.c_str());
        return 2;
    }
    // A hex pattern sets SF_MATCH_CASE even when o.matchCase is false.
    const std::uint16_t flags =
        SF_ACTIVE | ((o.matchCase || o.patternIsHex) ? SF_MATCH_CASE : 0);
    // Points into bytes, which must stay unchanged until the search returns.
    const auto* pattern = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto length = static_cast<std::int32_t>(bytes.size());
    file.offset = o.offset;

    Output out;
    if (!o.markAll) {
        out.Raw("{\"result\": ");
        out.Int(SearchFile(&file, length, pattern, flags));
        out.Raw("}\n");
        return out.Flush() ? 0 : 1;
    }
    std::vector<MarkEntry> entries(kMarkCapacity + 1);
    MarkTable marks{entries.data(), static_cast<std::int16_t>(kMarkCapacity), 0};
    MarkAllHits(&file, length, pattern, flags, &marks);
    out.Raw("{\"marks\": [");
    for (int k = 0; k < marks.count; ++k) {
        if (k > 0) out.Raw(", ");
        out.Int(entries[k].offset);
    }
    out.Raw("], \"count\": ");
    out.Int(marks.count);
    out.Raw("}\n");
    return out.Flush() ? 0 : 1;
}
