// The search: the current search record, the scan of a block and of the file
// on disk, and the Mark All pass. Portable; results are offsets or negative
// codes, and the Win32 side turns the codes into its messages.
#pragma once

#include <cstdint>

#include "viewer/engine/engine.h"

constexpr std::int32_t kPatternMax = 32;    // bytes a pattern may hold
constexpr std::int32_t kPatternBytes = 36;  // size of SearchSpec::pattern
constexpr std::int32_t kExpressionMax = 255;    // bytes a regular expression may hold
constexpr std::int32_t kExpressionBytes = 256;  // size of SearchSpec::expression

// Search flags.
constexpr std::uint16_t SF_ACTIVE = 0x0001;      // a dialog has defined a search
constexpr std::uint16_t SF_MATCH_CASE = 0x0004;  // compare bytes exactly
constexpr std::uint16_t SF_MARK_ALL = 0x0100;    // the dialog was left with Mark All
constexpr std::uint16_t SF_FROM_TOP = 0x0200;    // the search after the dialog starts at 0

// Results of SearchFile and MarkAllHits below 0. Every caller takes any of
// them as "no match"; only SR_NO_MEMORY comes with a message (SearchErrorText).
constexpr FileOffset SR_NOT_FOUND = -1;    // also when the file ended early
constexpr FileOffset SR_BAD_LENGTH = -2;   // pattern length outside 1..kPatternMax
constexpr FileOffset SR_NO_MEMORY = -10;   // the chunk buffer could not be allocated
constexpr FileOffset SR_OPEN_FAILED = -21;
constexpr FileOffset SR_SEEK_FAILED = -22;
constexpr FileOffset SR_READ_FAILED = -23;  // only from ForEachMatch; the others say -1

// The current search, one per process, shown again by both Find dialogs.
// Only the dialogs change pattern, length and flags.
struct SearchSpec {
    unsigned char pattern[kPatternBytes];  // zero after the `length` bytes
    std::int32_t length;                   // -1 until a dialog was confirmed
    std::uint16_t flags;                   // SF_*, written by the last confirmed dialog
    FileOffset start;                      // next Find Next's start; -1: after the last hit
    // The regular expression searched for when SF_REGEX is set (see
    // viewer/search/query/query.h), NUL-terminated: bytes in a one-byte
    // code, UTF-8 in the Unicode codes. Kept apart from `pattern`, whose
    // 32 bytes the Find Hex dialog and the literal search rely on.
    char expression[kExpressionBytes];
    std::int32_t expressionLength;  // 0..kExpressionMax
};
extern SearchSpec g_searchSpec;

// Find Next and Mark All refuse to run (a beep) unless this holds.
inline bool SearchDefined(const SearchSpec* query) {
    return query->flags != 0 && query->length > 0;
}

// Index of the first match in buffer[0, bytes), or -1 (also for a length
// outside 1..kPatternMax). Without SF_MATCH_CASE, 'A'..'Z' compare equal to
// 'a'..'z'; every other byte compares exactly.
std::int32_t FindInBlock(std::int32_t bytes, const unsigned char* buffer,
                         std::int32_t patternLength, const unsigned char* pattern,
                         std::uint16_t flags);

// Offset of the first match at or after file->offset that ends within
// file->length (the length known from the last block read; not measured
// again), or an SR_ code. Opens the file anew; leaves `file` untouched.
FileOffset SearchFile(const ViewedFile* file, std::int32_t patternLength,
                      const unsigned char* pattern, std::uint16_t flags);

// Called with every match in increasing order, overlapping ones included;
// returns false to stop the scan.
using HitVisitor = bool (*)(void* context, FileOffset hit);

// One pass over the file as SearchFile reads it, visiting every match.
// Returns 0 when the end was reached or the visitor stopped, else an SR_
// code (SR_READ_FAILED after the hits before the failure were visited).
FileOffset ForEachMatch(const ViewedFile* file, std::int32_t patternLength,
                        const unsigned char* pattern, std::uint16_t flags,
                        HitVisitor visit, void* context);

// Mark All: from file->offset (the window passes 0), AddMark(hit, LF_FOUND)
// for every match, overlapping ones included, in one pass that stops once
// the table is full. Returns the first hit (for the window's step), or the
// SR_ code when there was none.
FileOffset MarkAllHits(const ViewedFile* file, std::int32_t patternLength,
                       const unsigned char* pattern, std::uint16_t flags, MarkTable* marks);

// Text of the "Find Error" message box for a result, or nullptr when the
// result asks for none.
const char* SearchErrorText(FileOffset result);
