// How a rebuild of the line window begins: which case it is, which way its
// first pass goes, from where and with how much text. Pure: it reads
// nothing but its arguments. Internal to the engine.
#pragma once

#include "engine.h"

// The cases of a rebuild, in the order they win when more than one holds:
// the start of the file over its end (an empty file), the end over a line of
// the table or a Text jump.
enum class RebuildKind {
    FileStart,   // at offset 0: one forward pass lays out the page
    FileEnd,     // at the file's length: backward from the end
    AroundLine,  // around a line of the table: its start is the boundary
    TextJump,    // Text, inside the file: backward from the byte after the target
    Offset,      // any other offset: forward from it
};

// The first pass of a rebuild and what the passes after it need to know.
struct RebuildPlan {
    RebuildKind kind;
    bool lineBoundary;        // Text around a line: lines meet at `target`, none is laid out again
    std::int32_t pageLines;   // kept within the table
    FileOffset target;        // the offset the window is rebuilt around
    std::int32_t direction;   // of the first pass; the second goes the other way
    std::int32_t current;     // the page's top slot before the passes
    std::int32_t bias;        // the first pass starts at slot current + bias
    FileOffset firstTarget;   // where the first pass reads from
    std::int32_t firstLimit;  // the text the first pass may fill
    bool secondPass;          // false going forward from offset 0: nothing lies before it
};

// Plans a rebuild at `target`, or, when target is -1, around line `index`
// of `lines` (above the table: the line `pageLines` below it is the anchor,
// and the page is laid out upward). Returns ST_ERROR, with *plan unchanged,
// for a table too small, a target below -1 or an index that names no line.
StatusWord PlanRebuild(FileOffset target, std::int32_t index, std::int32_t pageLines,
                       const Layout* layout, FileOffset fileLength, const LineTable* lines,
                       std::int32_t textCapacity, RebuildPlan* plan);
