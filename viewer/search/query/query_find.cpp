// Find Next and Find Previous. The literal search is SearchFileWatched and
// SearchFileBackward as before; a regular expression walks lines: forward
// from the line that holds the start, backward a chunk of whole lines at a
// time, each chunk walked forward as the walk from offset 0 would walk it.
#include <cstdio>

#include "viewer/search/query/query_sizes.h"
#include "viewer/search/regex/regex.h"

namespace {

constexpr std::int64_t kMostBack = 16 * 1024 * 1024;

struct First {
    QueryHit hit;
    bool found;
};

bool TakeFirst(void* context, const RegexHit* hit) {
    auto* f = static_cast<First*>(context);
    f->hit = {hit->offset, hit->length};
    f->found = true;
    return false;
}

// The last hit that starts before `before`.
struct Last {
    FileOffset before;
    QueryHit hit;
    bool found;
};

bool TakeLast(void* context, const RegexHit* hit) {
    auto* l = static_cast<Last*>(context);
    if (hit->offset >= l->before) return false;
    l->hit = {hit->offset, hit->length};
    l->found = true;
    return true;
}

// A chunk's progress as part of the whole walk back.
struct Shifted {
    ScanProgress progress;
    void* context;
    FileOffset done;   // bytes before the chunk
    FileOffset total;
};

bool ShiftProgress(void* context, FileOffset done, FileOffset) {
    auto* s = static_cast<Shifted*>(context);
    return s->progress(s->context, s->done + done, s->total);
}

// Finds without a hit look like the end of the file, as SearchFile's do.
FileOffset NotFound(FileOffset status) {
    return status == 0 || status == SR_READ_FAILED ? SR_NOT_FOUND : status;
}

}  // namespace

FileOffset FromRegex(FileOffset status, const RegexFailure& from, QueryFailure* failure) {
    if (status != RX_LIMIT && status != RX_MATCH_ERROR) return status;
    if (failure != nullptr) {
        failure->line = from.line;
        std::snprintf(failure->message, sizeof failure->message, "%s", from.message);
    }
    return status == RX_LIMIT ? SR_REGEX_LIMIT : SR_REGEX_ERROR;
}

FileOffset FindForwardSized(const SearchQuery* query, const ViewedFile* file, FileOffset from,
                            QueryHit* hit, ScanProgress progress, void* context,
                            QueryFailure* failure, const QuerySizes& sizes) {
    if (from < 0) from = 0;
    if (!query->regex) {
        ViewedFile f = *file;
        f.offset = from;
        const FileOffset h = SearchFileWatched(&f, query->length, query->pattern, query->flags,
                                               progress, context);
        if (h >= 0) *hit = {h, query->length};
        return h;
    }
    if (from > file->length) return SR_NOT_FOUND;
    const FileOffset lineStart = QueryLineStart(file, from, query->fileCode);
    if (lineStart < 0) return NotFound(lineStart);
    First first{{0, 0}, false};
    const RegexWalkRange range{lineStart, from, kOffsetSentinel, 0, false};
    RegexFailure why{};
    const FileOffset status = RegexWalk(query->code.get(), file, &range, TakeFirst, &first,
                                        progress, context, &why, sizes.windows);
    if (first.found) {
        *hit = first.hit;
        return first.hit.offset;
    }
    return NotFound(FromRegex(status, why, failure));
}

FileOffset FindBackwardSized(const SearchQuery* query, const ViewedFile* file, FileOffset before,
                             QueryHit* hit, ScanProgress progress, void* context,
                             QueryFailure* failure, const QuerySizes& sizes) {
    if (!query->regex) {
        const FileOffset h = SearchFileBackward(file, before, query->length, query->pattern,
                                                query->flags, progress, context);
        if (h >= 0) *hit = {h, query->length};
        return h;
    }
    // Past the end: every hit, an empty one at the very end too.
    if (before > file->length) before = file->length + 1;
    if (before <= 0) return SR_NOT_FOUND;
    // Each step without a hit walks twice as far back as the one before.
    std::int64_t chunk = sizes.backChunk < 1 ? 1 : sizes.backChunk;
    Last last{before, {0, 0}, false};
    FileOffset hi = before;  // lines that start here or later were walked
    while (hi > 0) {
        const FileOffset lo = QueryLineStart(file, hi > chunk ? hi - chunk : 0, query->fileCode);
        if (lo < 0) return NotFound(lo);
        const RegexWalkRange range{lo, lo, hi, 0, false};
        Shifted shifted{progress, context, before - hi, before};
        RegexFailure why{};
        const FileOffset status =
            RegexWalk(query->code.get(), file, &range, TakeLast, &last,
                      progress != nullptr ? ShiftProgress : nullptr, &shifted, &why, sizes.windows);
        if (status < 0) return NotFound(FromRegex(status, why, failure));
        if (last.found) {
            *hit = last.hit;
            return last.hit.offset;
        }
        hi = lo;
        if (chunk < kMostBack) chunk *= 2;
        if (progress != nullptr && !progress(context, before - hi, before)) return SR_CANCELLED;
    }
    return SR_NOT_FOUND;
}

FileOffset QueryFindForward(const SearchQuery* query, const ViewedFile* file, FileOffset from,
                            QueryHit* hit, ScanProgress progress, void* context,
                            QueryFailure* failure) {
    return FindForwardSized(query, file, from, hit, progress, context, failure, kQuerySizes);
}

FileOffset QueryFindBackward(const SearchQuery* query, const ViewedFile* file, FileOffset before,
                             QueryHit* hit, ScanProgress progress, void* context,
                             QueryFailure* failure) {
    return FindBackwardSized(query, file, before, hit, progress, context, failure, kQuerySizes);
}
