/*
 * Writes a range of line entries as JSON, with each line's bytes in hex. The slot number is the
 * index in the whole table, not in the range, and a range with from above to gives an empty array.
 */
#include "tools/kaldo-dump/probes/json_lines.h"

void WriteEntries(Output* out, const LineEntry* entries, int from, int to,
                  const unsigned char* text) {
    out->Raw("[");
    for (int k = from; k <= to; ++k) {
        const LineEntry& e = entries[k];
        if (k > from) out->Raw(", ");
        out->Raw("{\"slot\": ");
        out->Int(k);
        out->Raw(", \"offset\": ");
        out->Int(e.offset);
        out->Raw(", \"textOffset\": ");
        out->Int(e.textOffset);
        out->Raw(", \"length\": ");
        out->Int(e.length);
        out->Raw(", \"flags\": ");
        out->Unsigned(e.flags);
        out->Raw(", \"text\": \"");
        if (e.length > 0) out->Hex(text + e.textOffset, static_cast<size_t>(e.length));
        out->Raw("\"}");
    }
    out->Raw("]");
}
