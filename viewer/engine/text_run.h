// One Text formatting call's fixed inputs and running position, shared by
// the byte-per-character layout and the UTF-8/UTF-16 one. Internal to the
// engine.
#pragma once

#include "byte_runs.h"
#include "engine.h"
#include "text_rules.h"

namespace textrun {

using textrules::CR;
using textrules::CTRL_Z;
using textrules::FirstLineEnd;
using textrules::IsLineEnd;
using textrules::LF;
using textrules::LineEndRule;
using textrules::PairsWith;
using textrules::TAB;

// How a display line came to its end.
enum LineEnd { kFinished, kBlockEnded, kTextFull };

struct TextRun {
    const unsigned char* data;
    std::int32_t size;
    std::int32_t pos;
    unsigned char* text;
    std::int32_t capacity;
    std::int32_t used;
    const unsigned char* table;
    byteruns::TableShape shape;
    std::int32_t width;
    std::int32_t tabLength;
    bool wrap;
    bool expandTabs;
    bool keepFormFeed;
    std::int32_t ctrlZ;  // index of a Ctrl+Z that is the file's last character, or -1
    StatusWord status;
    // The character code of the Unicode layout (0: one byte per character).
    int code;
    std::int32_t unit;   // bytes per code unit: 1, or 2 in UTF-16
    std::int32_t lo;     // first index on a code unit boundary (UTF-16 keeps even offsets)
    LineEndRule lineEnds;  // the units that end a line
    // Lays out one display line in the run's code and line ends, chosen
    // once per call rather than tested at every line.
    LineEnd (*formatLine)(TextRun* run, LineEntry* entry);
};

// The code unit that starts at index p.
inline unsigned UnitAt(const TextRun* run, std::int32_t p) {
    const unsigned char* d = run->data + p;
    if (run->unit == 1) return d[0];
    return run->code == kCodeUtf16Be ? (unsigned{d[0]} << 8) | d[1] : (unsigned{d[1]} << 8) | d[0];
}

// Is the code unit that ends at index j a line end? kEbcdic: the run has
// EBCDIC's line ends (run->lineEnds); else CR and LF alone, tested as they
// always were, in the scan that every backward layout runs.
template <bool kEbcdic>
inline bool LineEndBefore(const TextRun* run, std::int32_t j) {
    if (j - run->unit < run->lo) return false;
    const unsigned u = UnitAt(run, j - run->unit);
    return kEbcdic ? IsLineEnd(u, textrules::kEbcdicLineEnds) : IsLineEnd(u);
}

// The Unicode layout of one display line (format_utf.cpp).
LineEnd FormatCharLine(TextRun* run, LineEntry* entry);

// Sets up the Unicode fields of a run for `request` and the block. Going
// forward, ends the block before a character it cuts short unless the file
// ends there too; going backward, moves an anchor inside a character to its
// end when the block holds it, and returns the bytes it moved.
std::int32_t PrepareCharRun(TextRun* run, const FileBlock* block, const FormatRequest* request);

// The first character start at or after index j, for a line that began
// before the block.
std::int32_t FirstCharStart(const TextRun* run, std::int32_t j);

}  // namespace textrun
