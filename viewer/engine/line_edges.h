// Growing the line window at its edges: the lines it keeps are not laid out
// again, so that every line a page move has shown keeps its bytes, and the
// new lines meet the kept ones exactly. Internal to the engine.
#pragma once

#include "engine.h"

// Keeps the lines from `keep` to the end, moved to the start of the table,
// and lays out lines after them until a page below line `want` is held (the
// file ends, or the room runs out). *shift is the number of slots the kept
// lines moved down.
StatusWord GrowDown(std::int32_t keep, std::int32_t want, std::int32_t pageLines,
                    const Layout* layout, ViewedFile* file, LineTable* lines, TextBuffer* text,
                    std::int32_t* shift);

// Keeps the lines from the first to `keep` (exclusive; the entry at `keep`
// becomes the terminator), moved to the end of the table, and lays out lines
// before them until line `want` exists (or the file's start, or the room, is
// reached). *shift is the number of slots the kept lines moved up.
StatusWord GrowUp(std::int32_t keep, std::int32_t want, const Layout* layout, ViewedFile* file,
                  LineTable* lines, TextBuffer* text, std::int32_t* shift);
