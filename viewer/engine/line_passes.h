// The passes a rebuild of the line window is made of: read a block and run
// the formatter from a slot, and lay out further blocks forward until a page
// is held. Internal to the engine.
#pragma once

#include "engine.h"

// What the passes of one rebuild share.
struct Rebuild {
    unsigned char* buffer;  // the read buffer, kReadBlockSize bytes
    ViewedFile* file;
    LineEntry* entries;
    std::int32_t capacity;
    unsigned char* text;
    std::int32_t used;      // text written so far
    const Layout* layout;
    int beforeAnchor;       // the byte before the last pass's anchor, or -1
    FileOffset blockStart = 0;  // file offset of the last pass's block
    FileOffset charStart = 0;   // Unicode: start of the character before its target
    StatusWord formatStatus = 0;  // the last pass's formatter result
    bool roomEnded = false;       // the last pass was forward, and the room or the table ended it
    std::int32_t passLimit = 0;   // the text limit the last pass had
};

// How far the line window looks for the start or the end of an unwrapped
// line longer than a block, so that a page stays quick to lay out: a line
// longer than this is shown in pieces this long.
constexpr FileOffset kLongLineReach = FileOffset{1} << 24;

// The most text one display line of the layout takes, and the text a page
// of `pageLines` such lines takes, at most `capacity`: the room a page is
// given before lines above or below it.
std::int32_t LineTextMost(const Layout* layout);
std::int32_t PageText(const Layout* layout, std::int32_t pageLines, std::int32_t capacity);

// Reads the block around `target` and runs the formatter from `slot` in
// `direction`, with text up to `textLimit`. On success *index is where the
// formatter's cursor ended. Going forward, a last line that the room or the
// block cut is left to the next pass (unless it is the only one).
StatusWord RunPass(Rebuild* r, FileOffset target, std::int32_t slot, std::int32_t direction,
                   std::int32_t textLimit, std::int32_t* index);

// Lays out further blocks after the forward lines until the page below
// `current` is full, the file ends, or the table or the text runs out: lines
// longer than a block leave too few lines after one read to fill a page. No
// block is read when the last pass stopped short of its block's end with no
// less room than this one has.
StatusWord FillPage(Rebuild* r, ViewedFile* file, std::int32_t current, std::int32_t pageLines,
                    std::int32_t textLimit, std::int32_t* last);
