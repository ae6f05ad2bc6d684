// The walk over every hit with its line, and Mark All. A regular expression
// walks lines, counting them as it goes; the literal search keeps its vector
// scan and counts the line ends between one hit and the next (line_count.h's
// vector count for bytes; UTF-16 units one by one).
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "viewer/engine/file_io.h"
#include "viewer/engine/text_rules.h"
#include "viewer/search/line_count.h"
#include "viewer/search/mark_pass.h"
#include "viewer/search/query/query_sizes.h"
#include "viewer/search/regex/regex.h"
#include "viewer/search/scan_file.h"

namespace {

// Where the lines stand at a point of the file, fed its bytes in order
// from a line start: line ends counted (CountLineEnds for bytes; UTF-16
// units one by one), and the last two line-end bytes, for line starts.
struct LineTrack {
    std::int32_t unit;      // 1, or 2 in UTF-16
    bool bigEndian;
    LineEndState s;         // line ends counted; the open line end of bytes
    unsigned open;          // UTF-16: the open line-end unit, or 0
    unsigned char half;     // UTF-16: the first byte of a unit not fed whole
    FileOffset counted;     // bytes before this were fed
    FileOffset last;        // the last line-end byte before `counted`
    FileOffset beforeLast;  // the one before it
};

LineTrack TrackFrom(std::uint32_t code, FileOffset lineStart) {
    const int c = UnicodeCodeOf(code);
    return LineTrack{c == kCodeUtf16Le || c == kCodeUtf16Be ? 2 : 1, c == kCodeUtf16Be, {0, 0}, 0, 0,
                     lineStart, lineStart - 1, lineStart - 1};
}

void Mark(LineTrack* t, FileOffset lastByte) {
    t->beforeLast = t->last;
    t->last = lastByte;
}

// Feeds data's bytes from `counted` up to `upTo` (data[0] at `base`).
void Feed(LineTrack* t, const unsigned char* data, FileOffset base, FileOffset upTo) {
    if (upTo <= t->counted) return;
    const auto from = static_cast<std::int32_t>(t->counted - base);
    const auto to = static_cast<std::int32_t>(upTo - base);
    t->counted = upTo;
    if (t->unit == 2) {
        for (std::int32_t k = from; k < to; ++k) {
            if (((base + k) & 1) == 0) {
                t->half = data[k];
                continue;
            }
            const unsigned value = t->bigEndian ? (unsigned{t->half} << 8) | data[k]
                                                : (unsigned{data[k]} << 8) | t->half;
            if (!textrules::IsLineEnd(value)) {
                t->open = 0;
            } else if (t->open != 0 && textrules::PairsWith(t->open, value)) {
                t->open = 0;
                Mark(t, base + k);
            } else {
                t->open = value;
                ++t->s.ends;
                Mark(t, base + k);
            }
        }
        return;
    }
    CountLineEnds(data + from, to - from, &t->s, INT64_MAX, textrules::kPlainLineEnds);
    // The last two line-end bytes, looked for from the end.
    FileOffset found[2] = {-1, -1};
    int n = 0;
    for (std::int32_t k = to; k > from && n < 2; --k)
        if (textrules::IsLineEnd(data[k - 1])) found[n++] = base + k - 1;
    if (n == 2) {
        t->beforeLast = found[1];
        t->last = found[0];
    } else if (n == 1) {
        Mark(t, found[0]);
    }
}

// The line of the unit at h, fed up to h; p holds `avail` bytes from h.
// *endsBefore gets the line ends before that line.
FileOffset LineOf(const LineTrack& t, FileOffset h, const unsigned char* p, std::int32_t avail,
                  std::int64_t* endsBefore) {
    // A unit that is the second of a CR LF or LF CR belongs to the line
    // that the pair ends.
    bool second = false;
    if (t.unit == 1) {
        second = avail > 0 && t.s.open != 0 && textrules::PairsWith(t.s.open, p[0]);
    } else if (t.open != 0) {
        const bool odd = (h & 1) != 0;  // a hit inside a unit: its first byte is `half`
        if (odd || avail >= 2) {
            const unsigned a = odd ? t.half : p[0], b = odd ? p[0] : p[1];
            const unsigned value = t.bigEndian ? (a << 8) | b : (b << 8) | a;
            second = textrules::PairsWith(t.open, value);
        }
    }
    *endsBefore = t.s.ends - (second ? 1 : 0);
    return (second ? t.beforeLast : t.last) + 1;
}

// The first line of a walk: where the lines are walked from, and its number.
struct Start {
    FileOffset lineStart;
    std::int64_t line;  // 0: unknown
};

FileOffset StartOf(const SearchQuery* query, const ViewedFile* file, const QueryWalk* walk,
                   Start* start) {
    const FileOffset from = walk->from < 0 ? 0 : walk->from;
    start->lineStart = from == 0 ? 0 : QueryLineStart(file, from, query->fileCode);
    if (start->lineStart < 0) return start->lineStart;
    start->line = from == 0 ? 1 : 0;
    if (from == 0 || walk->line <= 0) return 0;
    // The line that holds `from` may lie after a run of empty lines: count
    // them (the stretch is a line and a run of line ends).
    LineTrack t = TrackFrom(query->fileCode, start->lineStart);
    ReadOnlyFile f;
    if (!f.Open(file->path) || !f.Seek(start->lineStart)) return SR_OPEN_FAILED;
    unsigned char buffer[4096];
    FileOffset at = start->lineStart;
    for (;;) {
        const FileOffset left = file->length - at;
        const auto n = static_cast<std::int32_t>(left < 4096 ? left : 4096);
        if (n <= 0 || !f.ReadFull(buffer, n)) return SR_READ_FAILED;
        if (from < at + n) {
            Feed(&t, buffer, at, from);
            std::int64_t before = 0;
            LineOf(t, from, buffer + (from - at), static_cast<std::int32_t>(at + n - from), &before);
            start->line = walk->line - before;
            if (start->line < 1) start->line = 0;
            return 0;
        }
        Feed(&t, buffer, at, at + n);
        at += n;
    }
}

// ---- regular expressions ----

struct RegexLines {
    QueryHitVisitor visit;
    void* context;
    FileOffset from;
    FileOffset to;
};

bool VisitRegex(void* context, const RegexHit* hit) {
    const auto* w = static_cast<const RegexLines*>(context);
    if (hit->offset >= w->to) return false;
    if (hit->offset < w->from) return true;
    const QueryLineHit line{hit->offset, hit->length, hit->lineStart, hit->line};
    return w->visit(w->context, &line);
}

// ---- the literal search ----

// Counts the lines up to the hits of each chunk as the scan hands them on.
struct LiteralLines {
    QueryHitVisitor visit;
    void* context;
    FileOffset from;
    std::int32_t length;
    bool firstPerLine;
    std::int64_t firstNumber;  // of the line at the walk's start; 0 unknown
    LineTrack track;
    FileOffset shownLine;      // the line start of the last hit visited
    std::vector<FileOffset> hits;  // of the chunk being scanned
    bool stopped;
    FileOffset waiting;        // UTF-16: a one-byte hit at a chunk's last byte, whose
                               // unit ends in the next chunk; -1 when none
};

bool BufferHit(void* context, FileOffset hit) {
    static_cast<LiteralLines*>(context)->hits.push_back(hit);
    return true;
}

// Visits hit h, whose line is that of the unit at `unit` (h, or the byte
// after an even h whose unit ended the chunk before), found in data.
bool VisitLiteral(LiteralLines* w, FileOffset h, FileOffset unit, const unsigned char* data,
                  std::int32_t avail) {
    std::int64_t before = 0;
    const FileOffset lineStart = LineOf(w->track, unit, data, avail, &before);
    if (w->firstPerLine && lineStart == w->shownLine) return true;
    w->shownLine = lineStart;
    const std::int64_t number = w->firstNumber > 0 ? w->firstNumber + before : 0;
    const QueryLineHit hit{h, w->length, lineStart, number};
    if (w->visit(w->context, &hit)) return true;
    w->stopped = true;
    return false;
}

bool LiteralChunk(void* context, const unsigned char* data, std::int32_t size, FileOffset base,
                  std::int32_t carried) {
    auto* w = static_cast<LiteralLines*>(context);
    const FileOffset end = base + size;
    if (w->waiting >= 0) {
        // Its unit's first byte was fed; the second starts this chunk.
        const FileOffset h = w->waiting;
        w->waiting = -1;
        if (h + 1 == base && !VisitLiteral(w, h, h + 1, data, size)) return false;
    }
    for (const FileOffset h : w->hits) {
        if (h < w->from) {
            Feed(&w->track, data, base, h);
            continue;
        }
        if (w->track.unit == 2 && (h & 1) == 0 && h + 1 == end && carried == 0) {
            Feed(&w->track, data, base, end);
            w->waiting = h;
            break;
        }
        Feed(&w->track, data, base, h);
        if (!VisitLiteral(w, h, h, data + (h - base), static_cast<std::int32_t>(end - h)))
            return false;
    }
    w->hits.clear();
    Feed(&w->track, data, base, end - carried);
    return true;
}

FileOffset LiteralWalk(const SearchQuery* query, const ViewedFile* file, const QueryWalk* walk,
                       const Start& start, QueryHitVisitor visit, void* context,
                       ScanProgress progress, void* progressContext, std::int32_t chunk) {
    ViewedFile f = *file;
    f.offset = start.lineStart;
    // Hits that start before `to` end before to + length - 1.
    if (walk->to < f.length - query->length + 1) f.length = walk->to + query->length - 1;
    LiteralLines w{visit, context, walk->from < 0 ? 0 : walk->from, query->length,
                   walk->firstPerLine, start.line, TrackFrom(query->fileCode, start.lineStart), -1, {},
                   false, -1};
    const FileOffset status = ScanFile(&f, query->length, query->pattern, query->flags, chunk,
                                       BufferHit, &w, progress, progressContext, LiteralChunk);
    if (w.stopped) return 0;
    // A hit at the file's odd last byte, which is no unit: its line is the last one.
    if (w.waiting >= 0 && status >= 0) VisitLiteral(&w, w.waiting, w.waiting, &w.track.half, 1);
    return status;
}

// ---- Mark All ----

bool MarkRegexHit(void* context, const QueryLineHit* hit) {
    return MarkHit(context, hit->offset);
}

}  // namespace

FileOffset ForEachHitSized(const SearchQuery* query, const ViewedFile* file,
                           const QueryWalk* walk, QueryHitVisitor visit, void* context,
                           ScanProgress progress, void* progressContext, QueryFailure* failure,
                           const QuerySizes& sizes) {
    Start start{0, 0};
    const FileOffset found = StartOf(query, file, walk, &start);
    if (found < 0) return found;
    if (!query->regex)
        return LiteralWalk(query, file, walk, start, visit, context, progress, progressContext,
                           sizes.literalChunk);
    const FileOffset from = walk->from < 0 ? 0 : walk->from;
    RegexLines lines{visit, context, from, walk->to};
    const RegexWalkRange range{start.lineStart, from, walk->to, start.line, walk->firstPerLine};
    RegexFailure why{};
    const FileOffset status = RegexWalk(query->code.get(), file, &range, VisitRegex, &lines,
                                        progress, progressContext, &why, sizes.windows);
    return FromRegex(status, why, failure);
}

FileOffset MarkAllSized(const SearchQuery* query, const ViewedFile* file, MarkTable* marks,
                        ScanProgress progress, void* context, FileOffset* dropped,
                        QueryFailure* failure, const QuerySizes& sizes) {
    if (!query->regex) {
        ViewedFile f = *file;
        f.offset = 0;
        return MarkAllHitsWatched(&f, query->length, query->pattern, query->flags, marks,
                                  progress, context, dropped);
    }
    // The table's entries and the sentinel slot after them.
    const std::int32_t slots = marks->capacity + 1;
    std::unique_ptr<MarkEntry[]> copy(new (std::nothrow) MarkEntry[slots]);
    if (!copy) return SR_NO_MEMORY;
    std::memcpy(copy.get(), marks->entries, sizeof(MarkEntry) * static_cast<size_t>(slots));
    MarkTable work = *marks;
    work.entries = copy.get();
    MarkAllPass pass{&work, -1, -1};
    const QueryWalk walk{0, kOffsetSentinel, 0, false};
    const FileOffset status = ForEachHitSized(query, file, &walk, MarkRegexHit, &pass, progress,
                                              context, failure, sizes);
    if (status < 0 && status != SR_READ_FAILED) return status;
    if (dropped != nullptr) *dropped = pass.dropped;
    std::memcpy(marks->entries, copy.get(), sizeof(MarkEntry) * static_cast<size_t>(slots));
    marks->count = work.count;
    return pass.first >= 0 ? pass.first : SR_NOT_FOUND;
}

FileOffset QueryForEachHit(const SearchQuery* query, const ViewedFile* file,
                           const QueryWalk* walk, QueryHitVisitor visit, void* context,
                           ScanProgress progress, void* progressContext, QueryFailure* failure) {
    return ForEachHitSized(query, file, walk, visit, context, progress, progressContext, failure,
                           kQuerySizes);
}

FileOffset QueryMarkAll(const SearchQuery* query, const ViewedFile* file, MarkTable* marks,
                        ScanProgress progress, void* context, FileOffset* dropped,
                        QueryFailure* failure) {
    return MarkAllSized(query, file, marks, progress, context, dropped, failure, kQuerySizes);
}
