// Regular-expression search (PCRE2): a compiled pattern, and the forward
// scan of a file that reports every match. Lines are matched one by one,
// so `^` and `$` are a line's start and end (CR, LF, CR LF and LF CR end a
// line, as in the Text layout), `.` never takes a line end and no match
// crosses one. No exceptions: results are codes and filled records.
#pragma once

#include <cstdint>
#include <memory>

#include "viewer/engine/engine.h"

// Compile flags.
constexpr std::uint32_t RX_MATCH_CASE = 0x1;  // else caseless
constexpr std::uint32_t RX_UTF8 = 0x2;        // the file is UTF-8; else bytes

// Results of RegexForEachMatch below 0.
constexpr FileOffset RX_READ_FAILED = -23;  // after the matches before the failure
constexpr FileOffset RX_NO_MEMORY = -10;
constexpr FileOffset RX_LIMIT = -30;        // match or depth limit; see RegexFailure
constexpr FileOffset RX_MATCH_ERROR = -31;  // any other PCRE2 error; see RegexFailure

// The compiled pattern. Owns the PCRE2 code; JIT-compiled when it can be.
struct RegexCode;
struct RegexCodeFree {
    void operator()(RegexCode* code) const;
};
using RegexHandle = std::unique_ptr<RegexCode, RegexCodeFree>;

// Why a compile failed: PCRE2's message and the offset in the pattern.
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

// Called with every match in increasing order of offset; returns false to
// stop the scan.
using RegexVisitor = bool (*)(void* context, FileOffset offset, std::int64_t length);

// What stopped a scan with RX_LIMIT or RX_MATCH_ERROR: the file offset of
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

// Every match at or after file->offset (taken as a line start) to
// file->length (measured anew by every read). Returns 0 when the end was
// reached or the visitor stopped, else an RX_ code; *failure (may be null)
// tells more about RX_LIMIT and RX_MATCH_ERROR.
FileOffset RegexForEachMatch(const RegexCode* code, const ViewedFile* file, RegexVisitor visit,
                             void* context, RegexFailure* failure,
                             RegexScanSize size = kRegexScan);
