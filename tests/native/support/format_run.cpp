/*
 * Sets up the block, line slots and text buffer for one formatter call, then turns the slots the
 * cursor passed over into lines with their text. Slots and text start with marker values, so
 * untouched memory can be told from written memory.
 */
#include "support/format_run.h"

namespace fmt_run {

Result Run(Formatter formatter, const Call& call) {
    std::vector<unsigned char> data(call.bytes.begin(), call.bytes.end());
    std::vector<LineEntry> entries(call.capacity, LineEntry{-7, -7, -7, 0xDEAD});
    std::vector<unsigned char> text(call.textCapacity + 1, 0xEE);
    FileBlock block{data.data(), static_cast<std::int32_t>(data.size()),
                    call.anchor < 0 ? static_cast<std::int32_t>(data.size()) : call.anchor};
    int start = call.index >= 0 ? call.index
                                : (call.direction == FMT_FORWARD ? 0 : call.capacity - 1);
    LineCursor cursor{entries.data(), call.capacity, start};
    TextBuffer buffer{text.data(), call.textCapacity, call.textUsed};

    Result r;
    // Unless a test says otherwise, the block ends where the file ends.
    const FileOffset blockEnd = call.offset + (static_cast<FileOffset>(block.size) - block.anchor);
    // The offset belongs to the byte at the anchor, so with offset 100, 10 bytes and anchor 4 the
    // block, and by default the file, ends at 106.
    const FormatRequest request{call.offset, call.direction, call.flags, call.width,
                                call.tabLength, call.fileLength >= 0 ? call.fileLength : blockEnd};
    r.status = formatter(&block, &cursor, &buffer, &request);
    r.index = cursor.index;
    r.used = buffer.used;
    r.terminator = -1;
    auto add = [&](int k) {
        const LineEntry& e = entries[k];
        std::string s;
        if (e.length > 0) s.assign(reinterpret_cast<const char*>(text.data() + e.textOffset), e.length);
        r.lines.push_back(Line{k, e.offset, s, e.flags});
    };
    if (call.direction == FMT_FORWARD) {
        for (int k = start; k < cursor.index; ++k) add(k);
        if (entries[cursor.index].length == -1) r.terminator = entries[cursor.index].offset;
    } else {
        // Backward, the cursor moves down from start, and the start slot itself is not a line:
        // from 999 to 996 the lines are slots 996 to 998.
        for (int k = cursor.index; k < start; ++k) add(k);
    }
    return r;
}

}  // namespace fmt_run
