// The current search, whatever its kind: a literal pattern (SearchSpec's
// `pattern`, byte for byte, as SearchFile compares) or a regular expression
// (SearchSpec's `expression` when SF_REGEX is set; PCRE2, matched line by
// line). One prepared query runs Find Next, Find Previous, Mark All and the
// walk over every hit that a list of matching lines is built from.
// Portable, no exceptions: results are offsets or SR_ codes.
//
// Rules every caller relies on:
// - Lines are the Text layout's: CR, LF, CR LF and LF CR each end one line
//   (in UTF-16 the units CR and LF at even offsets), and a Ctrl+Z that is
//   the file's last unit is in no line's text. A regular expression is
//   matched against each line alone: `^` and `$` are the line's edges, `.`
//   never takes a line end, no match crosses one, and a search that starts
//   inside a line still matches that line from its start, so `^`, `\b` and
//   lookbehind see the line's real beginning. A literal pattern is matched
//   against the raw bytes, anywhere, as SearchFile does; only its hits'
//   lines follow the rule above.
// - Regular-expression hits of one line are the leftmost ones that do not
//   overlap; after an empty hit (`^`, `x*`) the next is looked for from the
//   next character. Literal hits overlap (Mark All of aa in aaaa marks 0, 1
//   and 2), as the literal search always did.
// - A line longer than 1 MiB is matched in windows that overlap by 64 KiB:
//   a match up to 64 KiB long is found exactly once; a longer one may be cut
//   where a window ends.
// - Find Next after a hit goes on from NextSearchStart: the hit's end, or
//   past an empty hit, so the same hit never comes twice in a row; from
//   offset 0 on it gives the regular expression's hits of QueryForEachHit
//   one by one (of a literal pattern's, those that do not overlap the one
//   before). Walking back with Find Previous from the end gives exactly the
//   hits of QueryForEachHit from offset 0, in reverse order.
// - Every long walk takes a ScanProgress (watched.h; may be null), called
//   about every 256 KiB read or matched, with the bytes done and the bytes
//   the walk covers; when it returns false the walk stops with
//   SR_CANCELLED. Walks may run on several threads at once on copies of one
//   SearchQuery: they share the compiled expression read-only and hold
//   everything else (buffers, PCRE2 match data, JIT stack) for themselves.
#pragma once

#include <cstdint>
#include <memory>

#include "viewer/engine/engine.h"
#include "viewer/search/search.h"
#include "viewer/search/watched.h"

struct RegexCode;

// Results besides those of search.h and watched.h.
constexpr FileOffset SR_REGEX_LIMIT = -40;  // PCRE2's match or depth limit; see QueryFailure
constexpr FileOffset SR_REGEX_ERROR = -41;  // any other PCRE2 failure; see QueryFailure

// Whether Find Next and Mark All may run: a dialog defined a search, with a
// pattern (literal) or an expression (SF_REGEX) of at least one byte.
bool QueryDefined(const SearchSpec* spec);

// Why PrepareQuery refused: PCRE2's message, and the byte offset in
// SearchSpec::expression where it stopped (in the UTF-16 codes too; -1
// when the refusal is not about a place in the expression).
struct QueryError {
    char message[256];
    std::int64_t offset;
};

// A search made ready to run, built by PrepareQuery from the search record
// and the file's character code. Owned by the caller; copies share the
// compiled expression (read-only), so a worker thread may take a copy.
struct SearchQuery {
    bool regex;                              // SF_REGEX was set
    std::uint16_t flags;                     // the record's SF_ flags
    std::uint32_t fileCode;                  // the file's DF_CODE_ bits: how its lines end
    std::int32_t length;                     // literal: pattern bytes, 1..kPatternMax
    unsigned char pattern[kPatternBytes];    // literal: the bytes, already in the file's code
    std::shared_ptr<const RegexCode> code;   // regex: the compiled expression
};

// Builds the query. `displayFlags` gives the file's character code (its
// DF_CODE_ bits, see viewer/engine/engine.h). A literal query copies the
// pattern. A regular expression is compiled caseless unless SF_MATCH_CASE:
// byte for byte in the one-byte codes (ANSI, ASCII, EBCDIC: as the literal
// search, the raw bytes are matched; the expression is taken as bytes too),
// in UTF-8 mode for the UTF-8 code (characters, Unicode classes; invalid
// bytes match nothing), and for UTF-16 LE and BE through PCRE2's 16-bit
// library (the expression, UTF-8 all the same, turned into UTF-16; units at
// even offsets; unpaired surrogates match nothing; hits and their lengths in
// bytes, at even offsets). False with *error filled on a refusal.
bool PrepareQuery(const SearchSpec* spec, std::uint32_t displayFlags, SearchQuery* query,
                  QueryError* error);

// What stopped a walk with SR_REGEX_LIMIT or SR_REGEX_ERROR: the offset of
// the line being matched and PCRE2's message (for "...stopped at the line
// at offset N: message").
struct QueryFailure {
    FileOffset line;
    char message[128];
};

// One hit: its first byte and its length in bytes (0 for an empty
// regular-expression match; the pattern length for a literal one).
struct QueryHit {
    FileOffset offset;
    std::int64_t length;
};

// Where Find Next goes on after `hit`: its end, or one byte on after an
// empty hit (the search then starts at the next character).
FileOffset NextSearchStart(const QueryHit* hit);

// Find Next: the first hit at or after `from` that ends within
// file->length (the length known, not measured again). `from` may lie
// inside a line. Returns the hit's offset (and fills *hit), or an SR_ code:
// SR_NOT_FOUND, SR_CANCELLED, SR_REGEX_LIMIT / SR_REGEX_ERROR (with
// *failure, which may be null), or the open, read and memory codes.
FileOffset QueryFindForward(const SearchQuery* query, const ViewedFile* file, FileOffset from,
                            QueryHit* hit, ScanProgress progress, void* context,
                            QueryFailure* failure);

// Find Previous: the last hit that starts before `before`, the one that the
// walk forward from offset 0 gives just before it. The file is read back
// from `before` in chunks of whole lines (256 KiB first, twice as much after
// each chunk without a hit), each walked forward as the walk from 0 walks
// it: never from 0 unless the hit, or a line that long, lies there. A
// `before` past file->length (kOffsetSentinel) takes every hit, an empty one
// at the very end of the file too. Results as QueryFindForward's.
FileOffset QueryFindBackward(const SearchQuery* query, const ViewedFile* file, FileOffset before,
                             QueryHit* hit, ScanProgress progress, void* context,
                             QueryFailure* failure);

// Mark All: every hit from offset 0 becomes an LF_FOUND mark (AddMark).
// Returns the first hit's offset, or an SR_ code when there is none. The
// marks go to a copy that replaces the table only when the walk ends, so a
// cancelled or failed walk leaves `marks` untouched. Once the table is full
// the walk ends: `dropped` (may be null) gets the first hit that found no
// room, or -1.
FileOffset QueryMarkAll(const SearchQuery* query, const ViewedFile* file, MarkTable* marks,
                        ScanProgress progress, void* context, FileOffset* dropped,
                        QueryFailure* failure);

// One hit as the walk over every hit reports it, with its line: the line
// that holds the hit's first byte (when that byte belongs to a line end,
// the line that this line end ends).
struct QueryLineHit {
    FileOffset offset;     // the hit's first byte
    std::int64_t length;   // its length in bytes
    FileOffset lineStart;  // where its line begins
    std::int64_t line;     // the line's number (1 for the first); 0 when unknown
};
using QueryHitVisitor = bool (*)(void* context, const QueryLineHit* hit);

// What the walk over every hit covers. Line numbers are known when the
// walk starts at offset 0, or when the caller gives the number of the line
// that holds `from`.
struct QueryWalk {
    FileOffset from;     // hits that start here or later
    FileOffset to;       // ... and before here (kOffsetSentinel: to the end)
    std::int64_t line;   // number of the line that holds `from`; 0: unknown (1 is taken at 0)
    bool firstPerLine;   // each line once, with its first hit (a list of matching lines)
};

// Visits every hit of `walk` in increasing order (the literal's overlapping
// ones included) until the visitor returns false. Returns 0 when the walk
// ended or the visitor stopped, else an SR_ code as QueryFindForward's.
FileOffset QueryForEachHit(const SearchQuery* query, const ViewedFile* file,
                           const QueryWalk* walk, QueryHitVisitor visit, void* context,
                           ScanProgress progress, void* progressContext, QueryFailure* failure);

// A line start at or before `at` from which a walk over the lines pairs
// line ends as the Text layout does: the start of the line that holds the
// last unit at or before `at` that is no line end (so the start of the line
// that holds `at` when that unit is no line end), or 0 when there is none.
// Units are bytes, or in the UTF-16 codes of `displayFlags` the two-byte
// units at even offsets. An SR_ code when the file cannot be read.
FileOffset QueryLineStart(const ViewedFile* file, FileOffset at, std::uint32_t displayFlags);
