#include "text_segments.h"

#include <algorithm>
#include <new>

#include "utf8.h"
#include "viewer/engine/file_io.h"

namespace {

// A worker's text room and lines per formatting call.
constexpr std::int32_t kWorkerRoom = 1 << 18;
constexpr std::int32_t kWorkerLines = 1 << 13;
// A segment's UTF-8 stops growing here (long tabs can make many times its
// bytes): the walk lays out the rest itself.
constexpr size_t kSegmentOutLimit = size_t{16} << 20;

inline bool IsLineEndByte(unsigned char b) { return b == '\r' || b == '\n'; }

// Grows `buffer` (holding `used` items) to hold at least `need`.
template <typename T>
void Grow(std::unique_ptr<T[]>* buffer, size_t* capacity, size_t used, size_t need) {
    if (need <= *capacity) return;
    size_t bigger = *capacity < 4096 ? 4096 : *capacity * 2;
    while (bigger < need) bigger *= 2;
    std::unique_ptr<T[]> grown(new T[bigger]);
    std::copy(buffer->get(), buffer->get() + used, grown.get());
    *buffer = std::move(grown);
    *capacity = bigger;
}

// The first x in [from, to) that surely starts a line in any layout from
// an earlier line start: the first byte after a line end (a run of line
// ends is taken whole, a pair at a time). Not the file's last byte, which a
// Ctrl+Z there would make no line. -1 when there is none.
FileOffset LineStartFrom(const Segment& seg, FileOffset from, FileOffset to, FileOffset length) {
    if (to > length - 1) to = length - 1;
    for (FileOffset x = std::max<FileOffset>(from, 1); x < to; ++x) {
        if (IsLineEndByte(*seg.At(x - 1)) && !IsLineEndByte(*seg.At(x))) return x;
    }
    return -1;
}

// Lays out segment k: reads it and the margin after it, and lays out its
// lines, from its first sure line start to the next segment's, with no batch
// cutting. Lines whose layout may depend on bytes past the margin are left
// out: the walk lays those out itself.
void LayOutSegment(const SegmentWork& sh, std::int64_t k, Segment* seg, ReadOnlyFile* f,
                   LineEntry* entries, unsigned char* text, unsigned char* scratch) {
    seg->count = 0;
    seg->outSize = 0;
    seg->failed = false;
    const FileOffset a = sh.start + k * sh.segmentBytes;
    const FileOffset b = std::min(a + sh.segmentBytes, sh.length);
    seg->bufStart = k == 0 ? a : a - 1;
    seg->bufEnd = std::min(b + kSegmentMargin, sh.length);
    if (!f->Seek(seg->bufStart) ||
        !f->ReadFull(seg->bytes.get(), static_cast<std::int32_t>(seg->bufEnd - seg->bufStart))) {
        seg->failed = true;
        return;
    }
    const FileOffset from = k == 0 ? a : LineStartFrom(*seg, a, b, sh.length);
    FileOffset stopAt = b == sh.length ? sh.length : LineStartFrom(*seg, b, seg->bufEnd, sh.length);
    if (stopAt < 0) stopAt = seg->bufEnd;
    FileOffset pos = from < 0 ? b : from;
    bool more = from >= 0;
    const std::int32_t size = static_cast<std::int32_t>(seg->bufEnd - seg->bufStart);
    const std::int32_t ctrlZ =
        seg->bufEnd == sh.length && seg->bytes[size - 1] == 0x1A ? size - 1 : -1;
    while (more && pos < stopAt && seg->outSize < kSegmentOutLimit) {
        if (sh.straight) {
            constexpr std::int32_t kLines = 1 << 14;
            Grow(&seg->lines, &seg->lineCapacity, static_cast<size_t>(seg->count),
                 static_cast<size_t>(seg->count) + kLines + 1);
            Grow(&seg->out, &seg->outCapacity, seg->outSize,
                 seg->outSize + (1 << 20) + StraightLineRoom(sh.straightLayout.width));
            StraightOut to{seg->lines.get() + seg->count, kLines, seg->out.get(), seg->outSize,
                           seg->outCapacity};
            std::int32_t at = static_cast<std::int32_t>(pos - seg->bufStart);
            const std::int32_t made =
                LayOutStraight(sh.straightLayout, seg->bytes.get(), size, ctrlZ, &at,
                               static_cast<std::int32_t>(stopAt - seg->bufStart), seg->bufStart, &to, scratch);
            seg->count += made;
            seg->outSize = to.used;
            pos = seg->bufStart + at;
            if (made > 0) continue;
        }
        const FileBlock view{seg->bytes.get() + (pos - seg->bufStart),
                             static_cast<std::int32_t>(seg->bufEnd - pos), 0};
        LineCursor cursor{entries, kWorkerLines, 0};
        TextBuffer room{text, kWorkerRoom, 0};
        const FormatRequest request{pos, FMT_FORWARD, sh.layout.flags, sh.layout.width,
                                    sh.layout.tabLength, sh.length};
        if (FormatText(&view, &cursor, &room, &request) & ST_ERROR) break;
        const size_t lines = static_cast<size_t>(cursor.index);
        Grow(&seg->lines, &seg->lineCapacity, static_cast<size_t>(seg->count),
             static_cast<size_t>(seg->count) + lines + 1);
        Grow(&seg->out, &seg->outCapacity, seg->outSize,
             seg->outSize + Utf8Room(static_cast<size_t>(room.used)) + lines * Utf8Room(1));
        SegmentLine* line = seg->lines.get() + seg->count;
        char* const base = seg->out.get();
        char* o = base + seg->outSize;
        std::int32_t taken = 0;
        for (std::int32_t i = 0; i < cursor.index; ++i) {
            const LineEntry& e = entries[i];
            const FileOffset end = entries[i + 1].offset;
            // The next segment's first line, or one whose layout may depend
            // on bytes past the margin: done.
            if (e.offset >= stopAt || end >= seg->bufEnd) {
                more = false;
                break;
            }
            // Cut by this call's room: the next call lays it out whole. A
            // room that fills at a tab ends the line short but complete, so a
            // line that reaches the room's end is taken as cut.
            if ((e.flags & LF_INCOMPLETE) || e.textOffset + e.length >= kWorkerRoom) break;
            line->start = e.offset;
            line->utf8 = static_cast<size_t>(o - base);
            line->columns = e.length;
            ++line;
            o = AnsiToUtf8Padded(o, text + e.textOffset, static_cast<size_t>(e.length));
            *o++ = '\n';
            pos = end;
            ++taken;
        }
        seg->count += taken;
        seg->outSize = static_cast<size_t>(o - base);
        if (taken == 0) more = false;  // a line wider than the room
    }
    Grow(&seg->lines, &seg->lineCapacity, static_cast<size_t>(seg->count),
         static_cast<size_t>(seg->count) + 1);
    seg->lines[seg->count] = SegmentLine{pos, seg->outSize, 0};
}

}  // namespace

void LayOutSegments(SegmentWork* sh) {
    ReadOnlyFile f;
    std::unique_ptr<LineEntry[]> entries(new (std::nothrow) LineEntry[kWorkerLines]);
    std::unique_ptr<unsigned char[]> text(new (std::nothrow) unsigned char[kWorkerRoom + kUtf8ReadPast]());
    std::unique_ptr<unsigned char[]> scratch(new (std::nothrow) unsigned char[kStraightWidth]);
    const bool usable = f.Open(sh->file.path) && entries && text && scratch;
    for (;;) {
        std::int64_t k;
        Segment* seg;
        {
            std::unique_lock<std::mutex> hold(sh->lock);
            if (sh->quit || sh->next >= sh->segments) return;
            k = sh->next++;
            sh->changed.wait(hold, [&] { return sh->quit || k < sh->released + kSegmentSlots; });
            if (sh->quit) return;
            seg = &sh->slots[k % kSegmentSlots];
        }
        if (usable) {
            LayOutSegment(*sh, k, seg, &f, entries.get(), text.get(), scratch.get());
        } else {
            seg->failed = true;
        }
        std::lock_guard<std::mutex> hold(sh->lock);
        seg->index = k;
        seg->ready = true;
        sh->changed.notify_all();
    }
}
