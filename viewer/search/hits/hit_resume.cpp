/*
 * Works out where a walk over a grown file picks up and which line number it has there. PlanResume
 * finds the start of the last line with content in the part already walked, takes the later of two
 * lines with known numbers, and has CountLineEndsBetween read the bytes between. That count is
 * added or subtracted to give the number, and a negative status goes straight back to the caller.
 */
#include "viewer/search/hits/hit_resume.h"

#include <memory>
#include <new>

#include "viewer/engine/file_io.h"
#include "viewer/engine/text_rules.h"
#include "viewer/search/line_count.h"

namespace {

// Even, so that a UTF-16 unit is not split between two reads.
constexpr std::int32_t kChunk = 1 << 20;

}  // namespace

FileOffset CountLineEndsBetween(const ViewedFile* file, FileOffset from, FileOffset to,
                                std::uint32_t displayFlags, std::int64_t* ends,
                                ScanProgress progress, void* context) {
    *ends = 0;
    if (to <= from) return 0;
    const int code = UnicodeCodeOf(displayFlags);
    const bool wide = code == kCodeUtf16Le || code == kCodeUtf16Be;
    const bool big = code == kCodeUtf16Be;
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[kChunk]);
    if (!buffer) return SR_NO_MEMORY;
    ReadOnlyFile f;
    if (!f.Open(file->path)) return SR_OPEN_FAILED;
    if (!f.Seek(from)) return SR_SEEK_FAILED;
    // Both states outlive the chunk loop: a CR that ends one chunk and the LF that opens the next
    // still make one line end.
    LineEndState bytes{0, 0};
    unsigned open = 0;  // UTF-16: the last unit when it was a line end
    for (FileOffset at = from; at < to;) {
        const auto n = static_cast<std::int32_t>(to - at < kChunk ? to - at : kChunk);
        if (!f.ReadFull(buffer.get(), n)) return SR_READ_FAILED;
        if (!wide) {
            CountLineEnds(buffer.get(), n, &bytes, INT64_MAX, textrules::kPlainLineEnds);
        } else {
            // Chunks are of even length and `from` a line start, at an even offset.
            for (std::int32_t k = 0; k + 1 < n; k += 2) {
                const unsigned char* p = buffer.get() + k;
                const unsigned u = big ? (unsigned{p[0]} << 8) | p[1] : (unsigned{p[1]} << 8) | p[0];
                if (!textrules::IsLineEnd(u)) {
                    open = 0;
                } else if (open != 0 && textrules::PairsWith(open, u)) {
                    // The pair is closed, so a third unit starts a new end: CR LF CR LF counts 2.
                    open = 0;
                } else {
                    open = u;
                    ++*ends;
                }
            }
        }
        at += n;
        if (progress != nullptr && !progress(context, at - from, to - from)) return SR_CANCELLED;
    }
    if (!wide) *ends = bytes.ends;
    return 0;
}

FileOffset PlanResume(const ViewedFile* file, FileOffset walkedTo, const LineAnchor& anchor,
                      const QueryLineHit* last, std::uint32_t displayFlags, HitResume* resume,
                      ScanProgress progress, void* context) {
    ViewedFile walked = *file;
    // The copy ends where the walk did, so the lookup works on the length that was walked.
    if (walked.length > walkedTo) walked.length = walkedTo;
    // The start of the last line that held anything but line ends.
    const FileOffset start = walkedTo > 0 ? QueryLineStart(&walked, walkedTo - 1, displayFlags) : 0;
    if (start < 0) return start;
    LineAnchor known = anchor;
    if (last != nullptr && last->line > 0 && last->lineStart > known.start)
        known = LineAnchor{last->lineStart, last->line};
    resume->listedThrough = last != nullptr ? last->lineStart : -1;
    std::int64_t ends = 0;
    const FileOffset lo = start < known.start ? start : known.start;
    const FileOffset hi = start < known.start ? known.start : start;
    const FileOffset status =
        CountLineEndsBetween(&walked, lo, hi, displayFlags, &ends, progress, context);
    if (status < 0) return status;
    resume->from = LineAnchor{start, start < known.start ? known.line - ends : known.line + ends};
    return 0;
}
