// The watched scans: the forward ones are ScanFile with a progress call;
// Find Previous reads the file backward chunk by chunk and keeps the last
// match of each chunk.
#include "watched.h"

#include <cstring>
#include <memory>
#include <new>

#include "mark_pass.h"
#include "needle.h"
#include "scan_file.h"
#include "viewer/engine/file_io.h"

namespace {

// Hits arrive in increasing order, so stopping at the first one yields the lowest offset.
bool TakeFirst(void* context, FileOffset hit) {
    *static_cast<FileOffset*>(context) = hit;
    return false;
}

}  // namespace

FileOffset SearchFileWatched(const ViewedFile* file, std::int32_t patternLength,
                             const unsigned char* pattern, std::uint16_t flags,
                             ScanProgress progress, void* context) {
    FileOffset hit = -1;
    const FileOffset status = ScanFile(file, patternLength, pattern, flags, kSearchChunk,
                                       TakeFirst, &hit, progress, context);
    // A scan stopped by TakeFirst also returns 0, so the hit, not the status, tells success from
    // an exhausted file.
    if (hit >= 0) return hit;
    return status == 0 || status == SR_READ_FAILED ? SR_NOT_FOUND : status;
}

FileOffset MarkAllHitsWatched(const ViewedFile* file, std::int32_t patternLength,
                              const unsigned char* pattern, std::uint16_t flags,
                              MarkTable* marks, ScanProgress progress, void* context,
                              FileOffset* dropped) {
    // The table's entries and the sentinel slot after them.
    const std::int32_t slots = marks->capacity + 1;
    std::unique_ptr<MarkEntry[]> copy(new (std::nothrow) MarkEntry[slots]);
    if (!copy) return SR_NO_MEMORY;
    std::memcpy(copy.get(), marks->entries, sizeof(MarkEntry) * static_cast<size_t>(slots));
    // The struct copy still points at the caller's entries; redirecting it to the private array
    // keeps the pass away from the live table.
    MarkTable work = *marks;
    work.entries = copy.get();
    MarkAllPass pass{&work, -1, -1};
    const FileOffset status = ScanFile(file, patternLength, pattern, flags, kSearchChunk,
                                       MarkHit, &pass, progress, context);
    // Leaving before the copy back is what keeps both the table and *dropped unchanged on
    // cancellation.
    if (status == SR_CANCELLED) return status;
    if (dropped != nullptr) *dropped = pass.dropped;
    // Any other status commits, so marks set before a failed read are kept.
    std::memcpy(marks->entries, copy.get(), sizeof(MarkEntry) * static_cast<size_t>(slots));
    marks->count = work.count;
    if (pass.first >= 0) return pass.first;
    return status == 0 || status == SR_READ_FAILED ? SR_NOT_FOUND : status;
}

FileOffset SearchFileBackward(const ViewedFile* file, FileOffset before,
                              std::int32_t patternLength, const unsigned char* pattern,
                              std::uint16_t flags, ScanProgress progress, void* context) {
    Needle needle;
    if (!MakeNeedle(&needle, patternLength, pattern, flags)) return SR_BAD_LENGTH;
    // Starts below `hi` whose match ends within the file.
    FileOffset hi = file->length - patternLength + 1;
    // The bound is exclusive. With 100 bytes and a pattern of 3, hi is 98 and the last possible
    // start is 97.
    if (before < hi) hi = before;
    // Covers a file shorter than the pattern as well as a search from offset 0.
    if (hi <= 0) return SR_NOT_FOUND;
    const FileOffset total = hi;
    const std::int32_t chunk = kSearchChunk;
    std::unique_ptr<unsigned char[]> buffer(
        new (std::nothrow) unsigned char[static_cast<size_t>(chunk) + kPatternMax]);
    if (!buffer) return SR_NO_MEMORY;
    ReadOnlyFile f;
    if (!f.Open(file->path)) return SR_OPEN_FAILED;
    while (hi > 0) {
        const FileOffset lo = hi > chunk ? hi - chunk : 0;
        // The extra patternLength - 1 bytes let a match starting at hi - 1 complete, while one
        // starting at hi cannot fit. Chunks therefore neither miss a match across their boundary
        // nor report a start twice.
        const std::int32_t bytes = static_cast<std::int32_t>(hi - lo) + patternLength - 1;
        if (!f.Seek(lo)) return SR_SEEK_FAILED;
        std::int32_t got = 0;
        while (got < bytes) {
            const std::int32_t n = f.Read(buffer.get() + got, bytes - got);
            // A failed or short read ends the chunk quietly; the bytes that did arrive are still
            // searched.
            if (n <= 0) break;
            got += n;
        }
        std::int32_t last = -1;
        // NextMatch only goes forward, so the whole chunk is walked, stepping by one to include
        // overlapping matches, and the final index wins.
        for (std::int32_t i = NextMatch(&needle, buffer.get(), got, 0); i >= 0;
             i = NextMatch(&needle, buffer.get(), got, i + 1))
            last = i;
        // Chunks are taken from high offsets to low, so the first chunk with a match holds the
        // answer.
        if (last >= 0) return lo + last;
        hi = lo;
        // Also called after the lowest chunk, with done equal to total; returning false even then
        // gives SR_CANCELLED.
        if (progress != nullptr && !progress(context, total - hi, total)) return SR_CANCELLED;
    }
    return SR_NOT_FOUND;
}
