// --probe window: marks added in order, then FillLineWindow once per --fill
// and a page move per --step or --reposition, in the order given, on one
// LineTable, TextBuffer and MarkTable that live for the whole run, as JSON.
#include <cstring>
#include <vector>

#include "tools/kaldo-dump/probes/json_lines.h"
#include "tools/kaldo-dump/probes/probes.h"
#include "tools/kaldo-dump/output.h"
#include "viewer/engine/engine.h"

namespace {

void WriteMarks(Output* out, const MarkTable& marks) {
    out->Raw("[");
    for (int k = 0; k < marks.count; ++k) {
        if (k > 0) out->Raw(", ");
        out->Raw("{\"offset\": ");
        out->Int(marks.entries[k].offset);
        out->Raw(", \"bits\": ");
        out->Int(marks.entries[k].bits);
        out->Raw("}");
    }
    out->Raw("]");
}

}  // namespace

int RunWindowProbe(const DumpOptions& o) {
    ViewedFile file{};
    std::strncpy(file.path, o.file.c_str(), sizeof file.path - 1);
    std::vector<LineEntry> entries(o.linesCapacity, LineEntry{0, 0, 0, 0});
    std::vector<unsigned char> text(o.textCapacity > 0 ? o.textCapacity : 1);
    std::vector<MarkEntry> markEntries(kMarkCapacity + 1, MarkEntry{0, 0});
    LineTable lines{entries.data(), static_cast<std::int16_t>(o.linesCapacity), 0, 0, 0};
    TextBuffer buffer{text.data(), o.textCapacity, 0};
    MarkTable marks{markEntries.data(), kMarkCapacity, 0};

    // The viewer measures the file when it loads it, before the first fill;
    // an empty read does the same here.
    unsigned char none = 0;
    FileBlock request{&none, 0, 0};
    FileBlock measured{};
    ReadBlock(&file, &request, &measured);

    for (const DumpOptions::Mark& m : o.marks) AddMark(&marks, m.offset, m.bits);

    const Layout layout = DumpLayout(o);
    Output out;
    out.Raw("{\"marks\": ");
    WriteMarks(&out, marks);
    out.Raw(", \"fills\": [");
    for (size_t i = 0; i < o.fills.size(); ++i) {
        const DumpOptions::Fill& f = o.fills[i];
        StatusWord status;
        if (f.op == DumpOptions::WindowOp::Fill) {
            status = FillLineWindow(f.target, f.index, o.pageLines, &layout, &file, &lines,
                                    &buffer, &marks);
        } else {
            const PageMove move{f.target, f.index, f.op == DumpOptions::WindowOp::Reposition};
            bool rebuilt = false;
            status = MovePage(&move, o.pageLines, &layout, &file, &lines, &buffer, &marks,
                              &rebuilt);
        }
        if (i > 0) out.Raw(", ");
        out.Raw("{\"status\": ");
        out.Unsigned(status);
        out.Raw(", \"first\": ");
        out.Int(lines.first);
        out.Raw(", \"current\": ");
        out.Int(lines.current);
        out.Raw(", \"last\": ");
        out.Int(lines.last);
        out.Raw(", \"used\": ");
        out.Int(buffer.used);
        out.Raw(", \"file_offset\": ");
        out.Int(file.offset);
        out.Raw(", \"file_length\": ");
        out.Int(file.length);
        out.Raw(", \"entries\": ");
        // A failed fill may leave the table in any state: show it only when
        // its indexes make sense.
        if (lines.first >= 0 && lines.first <= lines.last && lines.last < lines.capacity)
            WriteEntries(&out, entries.data(), lines.first, lines.last, text.data());
        else
            out.Raw("[]");
        out.Raw("}");
    }
    out.Raw("]}\n");
    return out.Flush() ? 0 : 1;
}
