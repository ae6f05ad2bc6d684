// The walk over every hit with its line, and Mark All. A regular expression
// walks lines, counting them as it goes; the literal search keeps its vector
// scan and counts the line ends between one hit and the next (line_count.h).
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

// The line ends of file[from, to), which is short: a line and the run of
// line ends after it. -1 when it cannot be read.
std::int64_t LineEndsBetween(const ViewedFile* file, FileOffset from, FileOffset to) {
    LineEndState s{0, 0};
    if (to <= from) return 0;
    ReadOnlyFile f;
    if (!f.Open(file->path) || !f.Seek(from)) return -1;
    unsigned char buffer[4096];
    while (from < to) {
        const auto n = static_cast<std::int32_t>(to - from < 4096 ? to - from : 4096);
        if (!f.ReadFull(buffer, n)) return -1;
        CountLineEnds(buffer, n, &s, INT64_MAX);
        from += n;
    }
    return s.ends;
}

// The first line of a walk: where the lines are walked from, and its number.
struct Start {
    FileOffset lineStart;
    std::int64_t line;  // 0: unknown
};

FileOffset StartOf(const ViewedFile* file, const QueryWalk* walk, Start* start) {
    const FileOffset from = walk->from < 0 ? 0 : walk->from;
    start->lineStart = from == 0 ? 0 : QueryLineStart(file, from);
    if (start->lineStart < 0) return start->lineStart;
    start->line = from == 0 ? 1 : 0;
    if (from > 0 && walk->line > 0) {
        // The line that holds `from` may lie after a run of empty lines.
        const std::int64_t between = LineEndsBetween(file, start->lineStart, from);
        if (between < 0) return SR_READ_FAILED;
        start->line = walk->line - between;
        if (start->line < 1) start->line = 0;
    }
    return 0;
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
    LineEndState s;            // line ends counted from the walk's start
    FileOffset counted;        // bytes before this were counted
    FileOffset last;           // the last line-end byte before `counted`
    FileOffset beforeLast;     // the one before it
    FileOffset shownLine;      // the line start of the last hit visited
    std::vector<FileOffset> hits;  // of the chunk being scanned
    bool stopped;
};

bool BufferHit(void* context, FileOffset hit) {
    static_cast<LiteralLines*>(context)->hits.push_back(hit);
    return true;
}

// Counts data's bytes from `counted` up to `upTo`.
void Advance(LiteralLines* w, const unsigned char* data, FileOffset base, FileOffset upTo) {
    if (upTo <= w->counted) return;
    const auto from = static_cast<std::int32_t>(w->counted - base);
    const auto to = static_cast<std::int32_t>(upTo - base);
    CountLineEnds(data + from, to - from, &w->s, INT64_MAX);
    // The last two line-end bytes, for the line starts.
    std::int32_t k = to;
    for (int found = 0; found < 2;) {
        while (k > from && !textrules::IsLineEnd(data[k - 1])) --k;
        if (k == from) break;
        --k;
        if (found++ == 0) {
            w->beforeLast = w->last;
            w->last = base + k;
        } else {
            w->beforeLast = base + k;
        }
    }
    w->counted = upTo;
}

bool LiteralChunk(void* context, const unsigned char* data, std::int32_t size, FileOffset base,
                  std::int32_t carried) {
    auto* w = static_cast<LiteralLines*>(context);
    for (const FileOffset h : w->hits) {
        Advance(w, data, base, h);
        if (h < w->from) continue;
        // A hit that starts with the second byte of a CR LF or LF CR belongs
        // to the line that this pair ends.
        const unsigned char b = data[h - base];
        const bool second = w->s.open != 0 && textrules::PairsWith(w->s.open, b);
        const FileOffset lineStart = (second ? w->beforeLast : w->last) + 1;
        if (w->firstPerLine && lineStart == w->shownLine) continue;
        w->shownLine = lineStart;
        const std::int64_t number =
            w->firstNumber > 0 ? w->firstNumber + w->s.ends - (second ? 1 : 0) : 0;
        const QueryLineHit hit{h, w->length, lineStart, number};
        if (!w->visit(w->context, &hit)) {
            w->stopped = true;
            return false;
        }
    }
    w->hits.clear();
    Advance(w, data, base, base + size - carried);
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
                   walk->firstPerLine, start.line, {0, 0}, start.lineStart,
                   start.lineStart - 1, start.lineStart - 1, -1, {}, false};
    const FileOffset status = ScanFile(&f, query->length, query->pattern, query->flags, chunk,
                                       BufferHit, &w, progress, progressContext, LiteralChunk);
    return w.stopped ? 0 : status;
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
    const FileOffset found = StartOf(file, walk, &start);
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
