// The formatters stay inside the block and inside the capacities they are
// given, whatever the width, the block, the anchor and the room. Buffers are
// allocated to their exact sizes so that the sanitizers see any stray access;
// guard bytes after them catch writes in builds without sanitizers.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "viewer/engine/engine.h"

namespace {

// Extra slots and bytes past both stated capacities, so a small overrun lands in memory the test
// owns and can inspect.
constexpr int kGuard = 16;
constexpr unsigned char kGuardByte = 0xA5;

struct Formatting {
    const char* name;
    Formatter formatter;
    std::uint32_t flags;
};

const Formatting kFormattings[] = {
    {"text", FormatText, DF_EXPAND_TABS},
    {"text_wrapped", FormatText, DF_WRAP | DF_EXPAND_TABS},
    {"hex", FormatHex, 0},
    {"raw", FormatRaw, DF_CODE_EBCDIC},
};

// Bytes with line ends, tabs and a Ctrl+Z now and then.
std::unique_ptr<unsigned char[]> Bytes(int size) {
    std::unique_ptr<unsigned char[]> b(new unsigned char[size]);
    // The index moves 7 places per byte and one more at each fifth byte, modulo 16: i = 0 to 5
    // picks entries 0, 7, 14, 5, 12 and 4, that is a, d, h, LF, f and CR. The extra step keeps the
    // mix from repeating every 16 bytes.
    static const unsigned char kMix[] = {'a', 'b', '\t', 'c', '\r', '\n', 0x1A, 'd', '\n', 0xE9,
                                         'e', '\r', 'f', 'g', 'h', 0x00};
    for (int i = 0; i < size; ++i) b[i] = kMix[(i * 7 + i / 5) % sizeof kMix];
    return b;
}

// One call with exact buffers; "" when every bound held, else what broke.
std::string CallOnce(const Formatting& f, int width, int size, int anchor, int direction,
                     int capacity, int start, int textCapacity, int used) {
    std::unique_ptr<unsigned char[]> data = Bytes(size);
    std::unique_ptr<LineEntry[]> entries(new LineEntry[capacity + kGuard]);
    // The sentinels differ from a real terminator, whose length is -1, so an untouched slot cannot
    // pass for one.
    for (int k = 0; k < capacity + kGuard; ++k) entries[k] = LineEntry{-3, -3, -3, 0xFEED};
    std::unique_ptr<unsigned char[]> text(new unsigned char[textCapacity + kGuard]);
    std::memset(text.get(), kGuardByte, static_cast<size_t>(textCapacity + kGuard));

    FileBlock block{data.get(), size, anchor};
    LineCursor cursor{entries.get(), capacity, start};
    TextBuffer buffer{text.get(), textCapacity, used};
    // Block index i is file offset 1000 + i whatever the anchor. The last value reduces to 1000 +
    // size: the file ends with the block.
    const FormatRequest request{1000 + anchor, direction, f.flags, width, 8,
                                1000 + anchor + (size - anchor)};
    StatusWord status = f.formatter(&block, &cursor, &buffer, &request);

    std::ostringstream why;
    for (int i = textCapacity; i < textCapacity + kGuard; ++i)
        if (text[i] != kGuardByte) return "text written beyond the capacity";
    for (int k = capacity; k < capacity + kGuard; ++k)
        if (entries[k].flags != 0xFEED) return "entry written beyond the capacity";
    // A hex line needs 22 columns at six label digits, so an error is accepted just below that
    // width, and it must leave entries, text and both positions as they were.
    if (status & ST_ERROR) {
        if (f.formatter != FormatHex || width >= 22) return "unexpected failure";
        for (int k = 0; k < capacity; ++k)
            if (entries[k].flags != 0xFEED) return "a failed call wrote an entry";
        for (int i = 0; i < textCapacity; ++i)
            if (text[i] != kGuardByte) return "a failed call wrote text";
        if (cursor.index != start || buffer.used != used) return "a failed call moved on";
        return std::string();
    }
    if (buffer.used < used || buffer.used > textCapacity) {
        why << "used " << buffer.used;
        return why.str();
    }
    // The new lines are the half-open slot range [from, to): forward from the start up to the
    // terminator, backward from the final index up to the start.
    int from = start, to = start;
    if (direction == FMT_FORWARD) {
        // The terminator needs a slot of its own, hence capacity - 1; with capacity 1 it is all
        // that fits.
        if (cursor.index < start || cursor.index > capacity - 1) return "forward index out of range";
        if (entries[cursor.index].length != -1) return "no terminator";
        to = cursor.index;
    } else {
        if (cursor.index < 0 || cursor.index > start) return "backward index out of range";
        from = cursor.index;
    }
    if (anchor < 0 && cursor.index != start) return "lines from before the block";
    for (int k = from; k < to; ++k) {
        const LineEntry& e = entries[k];
        if (e.length < 0 || e.textOffset < used || e.textOffset + e.length > buffer.used) {
            why << "line " << k << " text " << e.textOffset << "+" << e.length;
            return why.str();
        }
    }
    return std::string();
}

class WidthBounds : public ::testing::TestWithParam<int> {};

TEST_P(WidthBounds, StayInsideEveryBuffer) {
    const int width = GetParam();
    const int sizes[] = {0, 1, 3, 64, 700};
    // Full hex lines of 1, 4 and 16 groups take 22, 61 and 217 bytes at six label digits; 21 and
    // 218 lie one byte beside them.
    const int textCapacities[] = {0, 1, 21, 22, 61, 217, 218, 1000, kTextBytes};
    const int capacities[] = {1, 2, 3, 40};
    for (const Formatting& f : kFormattings) {
        for (int size : sizes) {
            // A negative anchor lies before the block: nothing may be read.
            const int anchors[] = {-100000000, -3, 0, 1, size / 2, size, size + 9};
            for (int anchor : anchors) {
                for (int textCapacity : textCapacities) {
                    for (int capacity : capacities) {
                        for (int used : {0, textCapacity / 2}) {
                            for (int direction : {FMT_FORWARD, FMT_BACKWARD}) {
                                // Backward calls fill the slots below the index, so with capacity
                                // 1 they start at slot 0 and have no room for a line.
                                const int start = direction == FMT_FORWARD ? 0 : capacity - 1;
                                std::string fault = CallOnce(f, width, size, anchor, direction,
                                                             capacity, start, textCapacity, used);
                                ASSERT_EQ(fault, "")
                                    << f.name << " size " << size << " anchor " << anchor
                                    << " text " << textCapacity << "/" << used << " lines "
                                    << capacity << (direction == FMT_FORWARD ? " forward"
                                                                             : " backward");
                            }
                        }
                    }
                }
            }
        }
    }
}

// Hex lines of 1, 2, 4, 8 and 16 groups need 13 * groups + 9 columns: 22, 35, 61, 113 and 217.
// Each is tried with the width just below it. INT32_MAX exposes arithmetic that would overflow
// when something is added to the width.
INSTANTIATE_TEST_SUITE_P(Widths, WidthBounds,
                         ::testing::Values(-1, 0, 1, 21, 22, 34, 35, 60, 61, 112, 113, 216,
                                           217, 218, 1000, 40000, INT32_MAX));

}  // namespace
