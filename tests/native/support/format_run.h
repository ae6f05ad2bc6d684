// Runs one formatter call over bytes held in memory and gives back the lines
// it wrote, in slot order, with their text.
#pragma once

#include <string>
#include <vector>

#include "viewer/engine/engine.h"

namespace fmt_run {

struct Line {
    int slot;
    FileOffset offset;
    std::string text;
    std::uint32_t flags;
};

struct Result {
    StatusWord status;
    std::vector<Line> lines;  // forward: without the terminator
    FileOffset terminator;    // forward only; -1 when none was written
    int index;                // cursor index on return
    int used;                 // text used on return
};

struct Call {
    std::string bytes;
    int anchor = 0;           // -1: the block's size
    FileOffset offset = 0;    // file offset of the byte at the anchor
    int direction = FMT_FORWARD;
    std::uint32_t flags = 0;
    int width = 80;
    int capacity = 1000;      // line slots
    int index = -1;           // -1: 0 forward, capacity - 1 backward
    int textCapacity = 32760;
    int textUsed = 0;
    int tabLength = 8;
    FileOffset fileLength = -1;  // -1: the file ends where the block ends
};

Result Run(Formatter formatter, const Call& call);

}  // namespace fmt_run
