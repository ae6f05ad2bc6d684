// QueryLineStart: the file read backward a chunk at a time, first over the
// line ends at `at`, then to the line end before the line found. The chunks
// grow from a few hundred bytes, since most lines are short. In UTF-16 the
// units at even offsets are read, as the Text layout reads them.
#include <memory>
#include <new>

#include "viewer/engine/file_io.h"
#include "viewer/engine/text_rules.h"
#include "viewer/search/query/query.h"

namespace {

constexpr std::int32_t kBackChunk = 64 * 1024;

struct Units {
    std::int32_t size;  // 1, or 2 in UTF-16
    bool bigEndian;
    unsigned At(const unsigned char* p) const {
        return size == 1 ? p[0] : bigEndian ? (unsigned{p[0]} << 8) | p[1] : (unsigned{p[1]} << 8) | p[0];
    }
};

// The last unit below `before` that is (wantLineEnd) or is not a line end:
// its offset, or -1; an SR_ code when a read fails.
FileOffset LastBefore(ReadOnlyFile* f, unsigned char* buffer, const Units& u, FileOffset before,
                      bool wantLineEnd) {
    std::int32_t chunk = 256;
    while (before >= u.size) {
        const FileOffset lo = before > chunk ? before - chunk : 0;
        if (chunk < kBackChunk) chunk *= 4;
        const auto n = static_cast<std::int32_t>(before - lo);
        if (!f->Seek(lo) || !f->ReadFull(buffer, n)) return SR_READ_FAILED;
        for (std::int32_t k = n - u.size; k >= 0; k -= u.size)
            if (textrules::IsLineEnd(u.At(buffer + k)) == wantLineEnd) return lo + k;
        before = lo;
    }
    return -1;
}

}  // namespace

FileOffset QueryLineStart(const ViewedFile* file, FileOffset at, std::uint32_t displayFlags) {
    const int code = UnicodeCodeOf(displayFlags);
    const Units u{code == kCodeUtf16Le || code == kCodeUtf16Be ? 2 : 1, code == kCodeUtf16Be};
    if (u.size == 2) at -= at & 1;
    if (at <= 0) return 0;
    // Units that lie whole within the file, up to the one at `at`.
    FileOffset end = at + u.size <= file->length ? at + u.size : file->length;
    if (u.size == 2) end -= end & 1;
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[kBackChunk]);
    if (!buffer) return SR_NO_MEMORY;
    ReadOnlyFile f;
    if (!f.Open(file->path)) return SR_OPEN_FAILED;
    const FileOffset q = LastBefore(&f, buffer.get(), u, end, false);
    if (q < 0) return q == -1 ? 0 : q;
    const FileOffset k = LastBefore(&f, buffer.get(), u, q, true);
    if (k < -1) return k;
    return k < 0 ? 0 : k + u.size;
}
