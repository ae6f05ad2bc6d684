// The columns of a display line that a range of the file's bytes takes, so
// that a found match can be drawn in a colour of its own. A line is
// measured by the layout that made it: Text by its formatter, Hex Dump by
// its geometry, Raw Text a column a byte. Portable.
#pragma once

#include "engine.h"

// Columns [begin, end) of a display line, counted from its first column
// (before any horizontal scroll).
struct ColumnRun {
    std::int32_t begin, end;
};

// The runs a range takes on one line, left to right: one in Text and Raw
// Text; in Hex Dump one for its digits in each group it touches (the blank
// between two groups belongs to no byte) and one for its characters.
constexpr std::int32_t kColumnRunsMost = 17;
struct ColumnRuns {
    ColumnRun runs[kColumnRunsMost];
    std::int32_t count;
};

// A display line as the line window holds it.
struct ShownLine {
    const LineEntry* entry;
    FileOffset next;            // where the next line begins
    const unsigned char* text;  // its entry->length bytes of text
};

// How many bytes of the file, from the line's offset on, MatchColumns
// reads for the range that ends at `end`: in Text up to the range's end and
// a character more, the next line or a read block, whichever comes first
// (the text a line shows comes from one block read from its start); the
// fixed layouts none.
std::int32_t MatchBytesWanted(const Layout* layout, const ShownLine& line, FileOffset end);

// The columns the bytes [start, end) take on `line`, laid out as `layout`
// in a file of `fileLength` bytes, never past the columns the line shows.
// A character counts whole when the range holds any of its bytes; a line
// end, a Ctrl+Z passed over, a combining mark and bytes past what the line
// shows take none. `bytes` holds `size` bytes of the file from the line's
// offset (MatchBytesWanted of them, or fewer where the file ends).
void MatchColumns(const Layout* layout, FileOffset fileLength, const ShownLine& line,
                  const unsigned char* bytes, std::int32_t size, FileOffset start, FileOffset end,
                  ColumnRuns* runs);

// As MatchColumns, reading the bytes with ReadBlock (in a file of the
// length `file` says). ST_ERROR, and no runs, when they cannot be read or
// no memory can be had.
StatusWord ReadMatchColumns(ViewedFile* file, const Layout* layout, const ShownLine& line,
                            FileOffset start, FileOffset end, ColumnRuns* runs);
