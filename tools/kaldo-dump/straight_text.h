// Text laid out straight into UTF-8 lines, for the segments of a Text dump:
// no text room, no line table and no second pass to convert, for the common
// case of a table that shows every byte from 0x20 up as itself. The lines
// are those the engine's Text layout gives from the same line start.
#pragma once

#include <cstddef>
#include <cstdint>

#include "viewer/engine/engine.h"

// A display line laid out from a segment.
struct SegmentLine {
    FileOffset start;
    size_t utf8;           // where its UTF-8 begins
    std::int32_t columns;  // the bytes it takes of a batch's text room
};

struct StraightLayout {
    const unsigned char* table;
    std::int32_t width;
    std::int32_t tabLength;
    bool wrap;
    bool expandTabs;
};

// Whether `layout` is laid out straight: Text in a one-byte code whose table
// shows 0x20 to 0xFF as themselves, at a width of at most kStraightWidth.
constexpr std::int32_t kStraightWidth = 4096;
bool StraightLayoutOf(const Layout* layout, StraightLayout* straight);

// The output room a line may need: its UTF-8, the line feed, and whole
// vectors stored past them.
inline size_t StraightLineRoom(std::int32_t width) { return 3 * static_cast<size_t>(width) + 160; }

// Where the lines go: `lines` has room for `lineRoom` more, `out` for as
// many lines as leave StraightLineRoom(width) bytes free.
struct StraightOut {
    SegmentLine* lines;
    std::int32_t lineRoom;
    char* out;       // the whole output; lines[i].utf8 counts from here
    size_t used;
    size_t capacity;
};

// Lays out whole lines from data[*pos] (at file offset `base` + *pos) while
// they start before `stop` and each ends, with the line end it takes, at
// least 128 bytes before `size`, the block's end, where reading may stop.
// `ctrlZ` is the index of a Ctrl+Z that is the file's last byte, or -1.
// `scratch` has kStraightWidth bytes. Returns the lines laid out; *pos
// moves past them.
std::int32_t LayOutStraight(const StraightLayout& t, const unsigned char* data, std::int32_t size,
                            std::int32_t ctrlZ, std::int32_t* pos, std::int32_t stop,
                            FileOffset base, StraightOut* to, unsigned char* scratch);
