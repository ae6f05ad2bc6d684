// What a print request covers: the file range and the pages, as the caller
// asks them and as the Print dialog's choice turns them. Portable.
#pragma once

#include <cstdint>

#include "viewer/engine/engine.h"

constexpr std::uint32_t PO_WHOLE_FILE = 0x10000;  // never stored: no dialog, no selection
constexpr std::int32_t kNoLastPage = INT32_MAX;

// The Print dialog's choices (PD_SELECTION, PD_PAGENUMS).
constexpr std::uint32_t kChoiceSelection = 0x1;
constexpr std::uint32_t kChoicePages = 0x2;

struct PrintRange {
    FileOffset begin;      // the first byte printed
    FileOffset end;        // nothing at or after it starts a line (selection) or a page
    std::int32_t first;    // 1-based; pages below it are laid out but not printed
    std::int32_t last;     // the job ends after this page
    bool selectionOnly;    // lines starting at or after `end` are not printed
};

// What the dialog is offered: the pages asked (0xFFFF when none) and
// whether a selection exists.
struct DialogPages {
    std::uint16_t from, to, min, max;
    bool selection;
};

// The range of a request: start -1 means no selection, end -1 the end of
// the file; first page 0 or less and last page below 0 mean none given.
void PrepareRange(FileOffset start, FileOffset end, std::int32_t firstPage, std::int32_t lastPage,
                  FileOffset fileLength, PrintRange* range, DialogPages* dialog);

// Applies the dialog's flags and its page numbers: Pages prints pages from
// the start of the file; Selection (not for a whole-file request) prints the
// selection; All the whole file. A whole-file request that showed no
// dialog keeps what it asked.
void ApplyPrintChoice(std::uint32_t flags, std::uint16_t fromPage, std::uint16_t toPage,
                      std::uint32_t options, FileOffset fileLength, PrintRange* range);
