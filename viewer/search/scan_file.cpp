// Reads the file once, from the start offset to its known length, in chunks
// that keep the last pattern length - 1 bytes of the one before, and hands
// every match to the visitor. Sequential reads after one seek: carrying the
// bytes over spares the seek back and the second read of the overlap.
#include "scan_file.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "needle.h"
#include "viewer/engine/file_io.h"

namespace {

constexpr std::int32_t kLine = 64;
constexpr std::int32_t kLead = kLine;  // room for the carried bytes
static_assert(kLead >= kPatternMax - 1, "the carried bytes must fit before the read area");

unsigned char* AlignUp(unsigned char* p) {
    auto v = reinterpret_cast<std::uintptr_t>(p);
    return p + ((kLine - v % kLine) % kLine);
}

// offset + length > fileLength, without overflow.
bool EndsPast(FileOffset offset, std::int32_t length, FileOffset fileLength) {
    if (length >= 0) {
        if (fileLength < INT64_MIN + length) return true;
        return offset > fileLength - length;
    }
    if (fileLength > INT64_MAX + length) return false;
    return offset > fileLength - length;
}

// Reads until `want` bytes came, the file ended or a read failed.
std::int32_t ReadUpTo(ReadOnlyFile* f, unsigned char* to, std::int32_t want, bool* failed) {
    std::int32_t got = 0;
    while (got < want) {
        std::int32_t n = f->Read(to + got, want - got);
        if (n < 0) *failed = true;
        if (n <= 0) break;
        got += n;
    }
    return got;
}

}  // namespace

FileOffset ScanFile(const ViewedFile* file, std::int32_t patternLength,
                    const unsigned char* pattern, std::uint16_t flags, std::int32_t chunkSize,
                    HitVisitor visit, void* context, ScanProgress progress,
                    void* progressContext, ChunkDone done) {
    // No file can be positioned before its start (and end - start must not
    // overflow).
    if (file->offset < 0) return SR_SEEK_FAILED;
    const FileOffset start = file->offset;
    const FileOffset end = file->length;
    // A match may end exactly at the end of the file.
    if (EndsPast(start, patternLength, end)) return 0;
    Needle needle;
    if (!MakeNeedle(&needle, patternLength, pattern, flags)) return SR_BAD_LENGTH;
    if (chunkSize < patternLength) chunkSize = patternLength;

    const FileOffset remaining = end - start;
    const std::int32_t size =
        remaining < chunkSize ? static_cast<std::int32_t>(remaining) : chunkSize;
    // Every read lands at the same cache-line aligned place (the copy out of
    // the page cache runs fastest there); the carried bytes sit just before.
    std::unique_ptr<unsigned char[]> owner(new (std::nothrow) unsigned char[kLead + size + kLine]);
    if (!owner) return SR_NO_MEMORY;
    unsigned char* const area = AlignUp(owner.get() + kLead);
    ReadOnlyFile f;
    if (!f.Open(file->path)) return SR_OPEN_FAILED;
    if (!f.Seek(start)) return SR_SEEK_FAILED;

    FileOffset next = start;  // file offset of the next byte to read
    std::int32_t kept = 0;    // bytes carried before `area`
    for (;;) {
        const FileOffset left = end - next;
        const std::int32_t want = left < size ? static_cast<std::int32_t>(left) : size;
        if (want <= 0) return 0;
        bool failed = false;
        const std::int32_t got = ReadUpTo(&f, area, want, &failed);
        const unsigned char* const scan = area - kept;
        const std::int32_t avail = kept + got;
        const FileOffset base = next - kept;  // file offset of scan[0]
        for (std::int32_t i = NextMatch(&needle, scan, avail, 0); i >= 0;
             i = NextMatch(&needle, scan, avail, i + 1)) {
            if (!visit(context, base + i)) return 0;
        }
        if (done != nullptr && !done(context, scan, avail, base, patternLength - 1)) return 0;
        if (failed) return SR_READ_FAILED;
        if (got < want) return 0;  // the file ended early
        next += got;
        if (next >= end) return 0;
        if (progress != nullptr && !progress(progressContext, next - start, end - start))
            return SR_CANCELLED;
        // The carried bytes are exactly the starts not yet tried. A full read
        // (got == size >= patternLength) keeps them apart from their copy.
        kept = patternLength - 1;
        std::memcpy(area - kept, area + got - kept, static_cast<size_t>(kept));
    }
}
