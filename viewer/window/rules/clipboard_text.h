// The text of a clipboard copy: the display lines that cover a range of file
// offsets, formatted afresh in batches with buffers of its own, each line
// followed by CR LF and the whole ended by one zero byte. Portable: the
// Win32 side hands the result to the clipboard.
#pragma once

#include <cstdint>

#include "viewer/engine/engine.h"

// Size of the clipboard block: the text and its zero byte.
constexpr std::int32_t kClipboardBytes = 32760;

enum class CopyOutcome {
    Done,           // the text is complete
    ReadError,      // a block could not be read; the text holds what came before
    FormatError,    // the formatter failed; the text holds what came before
    NoMemory,       // the work buffers could not be had; no text
    NothingToCopy,  // the start lies at or beyond the end of the file; no text
};

struct CopyRequest {
    FileOffset start;
    FileOffset end;             // exclusive; negative: the end of the file
    const ViewedFile* file;     // not changed: the copy reads through its own record
    Layout layout;              // the window's: its width is the window's
    std::int32_t lineLength;    // the width instead when DF_FIXED_LENGTH is set
};

// What a copy kept of its range.
struct CopyKept {
    bool cut;            // the range did not fit: the text ends before it does
    std::int32_t lines;  // lines copied whole
    FileOffset start;    // where the text begins
    FileOffset end;      // the end of the last line copied whole
    bool partLine;       // after them, the start of the next line, cut short
};

// Writes the text into out[0, size), zero byte included, and its length
// without the zero byte into *length (0 when there is no text). The copy
// stops with the line that brings the text to size - 3 characters or more,
// cutting that line short if need be; `kept` (may be null) tells what of the
// range the text holds.
CopyOutcome ComposeClipboardText(const CopyRequest* request, char* out, std::int32_t size,
                                 std::int32_t* length, CopyKept* kept = nullptr);
