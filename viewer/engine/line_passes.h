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
};

// Reads the block around `target` and runs the formatter from `slot` in
// `direction`, with text up to `textLimit`. On success *index is where the
// formatter's cursor ended.
StatusWord RunPass(Rebuild* r, FileOffset target, std::int32_t slot, std::int32_t direction,
                   std::int32_t textLimit, std::int32_t* index);

// Lays out further blocks after the forward lines until the page below
// `current` is full, the file ends, or the table or the text runs out: lines
// longer than a block leave too few lines after one read to fill a page.
StatusWord FillPage(Rebuild* r, ViewedFile* file, std::int32_t current, std::int32_t pageLines,
                    std::int32_t textLimit, std::int32_t* last);
