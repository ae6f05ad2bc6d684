// Regular-expression search (PCRE2): a compiled pattern, and the walk over a
// file's lines that reports every match. Lines are matched one by one, so
// `^` and `$` are a line's start and end (CR, LF, CR LF and LF CR end a
// line, as in the Text layout, and the file's final Ctrl+Z is no part of
// its last line), `.` never takes a line end and no match crosses one.
// No exceptions: results are codes and filled records. The compiled code is
// read only once made: walks on several threads may share it.
#pragma once

#include <cstdint>
#include <memory>

#include "viewer/engine/engine.h"
#include "viewer/search/watched.h"

// Compile flags.
constexpr std::uint32_t RX_MATCH_CASE = 0x1;  // else caseless
constexpr std::uint32_t RX_UTF8 = 0x2;        // the file is UTF-8; else bytes
constexpr std::uint32_t RX_NO_FILTER = 0x4;   // tests: match every line, skip none
// The file is UTF-16 (units at even offsets, LE or BE): the pattern, given
// in UTF-8 all the same, is matched through PCRE2's 16-bit library; offsets
// stay byte offsets.
constexpr std::uint32_t RX_UTF16LE = 0x8;
constexpr std::uint32_t RX_UTF16BE = 0x10;

// Results of the walks below 0 (besides SR_CANCELLED from the progress call).
constexpr FileOffset RX_READ_FAILED = -23;  // after the matches before the failure
constexpr FileOffset RX_NO_MEMORY = -10;
constexpr FileOffset RX_OPEN_FAILED = -21;
constexpr FileOffset RX_LIMIT = -40;        // match or depth limit; see RegexFailure
constexpr FileOffset RX_MATCH_ERROR = -41;  // any other PCRE2 error; see RegexFailure

// The compiled pattern. Owns the PCRE2 code; JIT-compiled when it can be.
struct RegexCode;
struct RegexCodeFree {
    void operator()(RegexCode* code) const;
};
using RegexHandle = std::unique_ptr<RegexCode, RegexCodeFree>;

// Why a compile failed: PCRE2's message and the byte offset in the pattern.
struct RegexCompileError {
    char message[256];
    std::int64_t offset;
};

// Compiles `pattern` (length bytes). On failure returns an empty handle and
// fills *error.
RegexHandle CompileRegex(const char* pattern, std::int64_t length, std::uint32_t flags,
                         RegexCompileError* error);

// Whether the pattern runs through PCRE2's JIT (else its interpreter).
bool RegexUsesJit(const RegexCode* code);

// How many bytes the walk looks for to pick the lines worth matching (0:
// every line is matched), from PCRE2's own knowledge of the pattern: a code
// unit every match starts with or must hold, or the set of its first units.
int RegexFilterBytes(const RegexCode* code);

// Called with every match in increasing order of offset; returns false to
// stop the scan.
using RegexVisitor = bool (*)(void* context, FileOffset offset, std::int64_t length);

// What stopped a walk with RX_LIMIT or RX_MATCH_ERROR: the file offset of
// the line being matched and PCRE2's message.
struct RegexFailure {
    FileOffset line;
    char message[128];
};

// How a file is read. A line longer than `block` is matched in windows of
// `block` bytes; consecutive windows overlap by `overlap` bytes, and the
// next window also carries up to `lookbehind` bytes before its first start.
// The bound: a match of at most `overlap` bytes, whose lookarounds look no
// further than that, is found once and exactly; a longer match in such a
// line may be cut at a window's end (its rest then searched again), or
// missed. block must exceed overlap + lookbehind.
struct RegexScanSize {
    std::int32_t block;
    std::int32_t overlap;
    std::int32_t lookbehind;
};
constexpr RegexScanSize kRegexScan{1024 * 1024, 64 * 1024, 256};

// One match as a walk reports it.
struct RegexHit {
    FileOffset offset;     // its first byte
    std::int64_t length;   // bytes; 0 for an empty match
    FileOffset lineStart;  // where its line begins
    std::int64_t line;     // the line's number (1 for the first), 0 when not counted
};
using RegexHitVisitor = bool (*)(void* context, const RegexHit* hit);

// What a walk covers. Within each line the matches are the leftmost ones,
// not overlapping; after an empty match the next one is looked for from the
// next character.
struct RegexWalkRange {
    FileOffset lineStart;  // a line start at or before `from`: lines are walked from here
    FileOffset from;       // matches start here or later (the line is still matched whole)
    FileOffset to;         // lines that start here or later are not walked (kOffsetSentinel: none)
    std::int64_t line;     // number of the line at lineStart; 0: lines are not counted
    bool firstPerLine;     // only each line's first match
};

// Walks the lines of `range` up to file->length (the length known, not
// measured again). Returns 0 when the range ended or the visitor stopped,
// SR_CANCELLED when `progress` (may be null; called about every 256 KiB,
// with the bytes walked and those the range holds) said stop, or an RX_
// code; *failure (may be null) tells more about RX_LIMIT and RX_MATCH_ERROR.
FileOffset RegexWalk(const RegexCode* code, const ViewedFile* file, const RegexWalkRange* range,
                     RegexHitVisitor visit, void* context, ScanProgress progress,
                     void* progressContext, RegexFailure* failure,
                     RegexScanSize size = kRegexScan);

// Every match at or after file->offset (taken as a line start) to
// file->length: RegexWalk with the plain visitor.
FileOffset RegexForEachMatch(const RegexCode* code, const ViewedFile* file, RegexVisitor visit,
                             void* context, RegexFailure* failure,
                             RegexScanSize size = kRegexScan);
