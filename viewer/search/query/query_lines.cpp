// QueryLineStart: the file read backward a chunk at a time, first over the
// line ends at `at`, then to the line end before the line found. The chunks
// grow from a few hundred bytes, since most lines are short.
#include <memory>
#include <new>

#include "viewer/engine/file_io.h"
#include "viewer/engine/text_rules.h"
#include "viewer/search/query/query.h"

namespace {

constexpr std::int32_t kBackChunk = 64 * 1024;

// The last offset below `before` whose byte is (wantLineEnd) or is not a
// line end, or -1; an SR_ code when a read fails.
FileOffset LastBefore(ReadOnlyFile* f, unsigned char* buffer, FileOffset before,
                      bool wantLineEnd) {
    std::int32_t chunk = 256;
    while (before > 0) {
        const FileOffset lo = before > chunk ? before - chunk : 0;
        if (chunk < kBackChunk) chunk *= 4;
        const auto n = static_cast<std::int32_t>(before - lo);
        if (!f->Seek(lo) || !f->ReadFull(buffer, n)) return SR_READ_FAILED;
        for (std::int32_t k = n - 1; k >= 0; --k)
            if (textrules::IsLineEnd(buffer[k]) == wantLineEnd) return lo + k;
        before = lo;
    }
    return -1;
}

}  // namespace

FileOffset QueryLineStart(const ViewedFile* file, FileOffset at) {
    if (at <= 0) return 0;
    FileOffset end = at < file->length ? at + 1 : file->length;
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[kBackChunk]);
    if (!buffer) return SR_NO_MEMORY;
    ReadOnlyFile f;
    if (!f.Open(file->path)) return SR_OPEN_FAILED;
    const FileOffset q = LastBefore(&f, buffer.get(), end, false);
    if (q < 0) return q == -1 ? 0 : q;
    const FileOffset k = LastBefore(&f, buffer.get(), q, true);
    if (k < -1) return k;
    return k + 1;
}
