// --probe format: one ReadBlock, then one formatter call, as JSON.
#include <cstring>
#include <vector>

#include "tools/kaldo-dump/probes/json_lines.h"
#include "tools/kaldo-dump/probes/probes.h"
#include "tools/kaldo-dump/output.h"
#include "viewer/engine/engine.h"

// Reads one block, formats it once and prints the state after both steps. Options that would put
// the start outside the buffers are refused with 2 before anything is read; a failure of stdout
// gives 1.
int RunFormatProbe(const DumpOptions& o) {
    const bool backward = o.direction == "backward";
    if (o.textUsed < 0 || o.textUsed > o.textCapacity) {
        std::fprintf(stderr, "kaldo-dump: --text-used must lie within the text capacity\n");
        return 2;
    }
    // Backward formatting starts at the last slot by default: a capacity of 100 gives 99, while
    // forward gives 0.
    const std::int32_t start =
        o.indexGiven ? o.index : (backward ? o.linesCapacity - 1 : 0);
    // Also refuses a capacity of zero or less, since no start can then pass, so the table below
    // has at least one entry.
    if (start < 0 || start >= o.linesCapacity) {
        std::fprintf(stderr, "kaldo-dump: --index must lie within the lines capacity\n");
        return 2;
    }
    ViewedFile file{};
    // The structure is zeroed and the last byte is left alone, so the path stays terminated.
    std::strncpy(file.path, o.file.c_str(), sizeof file.path - 1);
    file.offset = o.offset;
    std::vector<unsigned char> block(o.block > 0 ? o.block : 1);
    std::vector<LineEntry> entries(o.linesCapacity, LineEntry{0, 0, 0, 0});
    std::vector<unsigned char> text(o.textCapacity > 0 ? o.textCapacity : 1);

    // The default anchor is the end of the block for backward and its beginning for forward.
    FileBlock request{block.data(), o.block, o.anchorGiven ? o.anchor : (backward ? o.block : 0)};
    FileBlock result{block.data(), 0, 0};
    StatusWord rs = ReadBlock(&file, &request, &result);

    Output out;
    out.Raw("{\"read_status\": ");
    out.Unsigned(rs);
    out.Raw(", \"file_length\": ");
    out.Int(file.length);
    out.Raw(", \"block\": {\"size\": ");
    out.Int(result.size);
    out.Raw(", \"anchor\": ");
    out.Int(result.anchor);
    out.Raw("}, ");
    // With nothing to format, the index and used count are printed as they were given.
    if (rs & (ST_ERROR | ST_EMPTY)) {
        out.Raw("\"status\": null, \"index\": ");
        out.Int(start);
        out.Raw(", \"used\": ");
        out.Int(o.textUsed);
        out.Raw(", \"entries\": []}\n");
        return out.Flush() ? 0 : 1;
    }
    LineCursor cursor{entries.data(), o.linesCapacity, start};
    TextBuffer buffer{text.data(), o.textCapacity, o.textUsed};
    const Layout layout = DumpLayout(o);
    // Must follow ReadBlock, because the request takes the file length from the structure passed
    // to it.
    const FormatRequest format =
        RequestFor(&layout, o.offset, backward ? FMT_BACKWARD : FMT_FORWARD, file.length);
    StatusWord fs = layout.formatter(&result, &cursor, &buffer, &format);
    out.Raw("\"status\": ");
    out.Unsigned(fs);
    out.Raw(", \"index\": ");
    out.Int(cursor.index);
    out.Raw(", \"used\": ");
    out.Int(buffer.used);
    out.Raw(", \"entries\": ");
    if (fs & ST_ERROR) {
        out.Raw("[]");
    } else if (backward) {
        // Going backward, the starting slot is left out: start 99 and final index 96 print slots
        // 96 to 98. Going forward, both ends are printed.
        WriteEntries(&out, entries.data(), cursor.index, start - 1, text.data());
    } else {
        WriteEntries(&out, entries.data(), start, cursor.index, text.data());
    }
    out.Raw("}\n");
    return out.Flush() ? 0 : 1;
}
