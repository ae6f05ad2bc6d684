// Text in a one-byte code, to the end of the file, laid out on two threads
// at once.
//
// A batch lays each line out from the line's start, as any layout would,
// except where the batch's end cuts one: where its text room fills or its
// block ends. The next batch begins at the cut, and from the next line end
// on its lines are again those of a layout that no batch cuts. So segments
// of the file are laid out on two threads, each from the first line that
// surely starts in it (the first byte after a line end) with no batch
// cutting, and converted to UTF-8 there; and the caller's thread walks the
// batches in order, taking their whole lines from the segments and laying
// out again itself only the lines a batch's end cuts, and those that follow
// up to the next line start the segments hold. What it prints is byte for
// byte what one line reader's batches print.
#include <sys/uio.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "dump_runs.h"
#include "dump_write.h"
#include "straight_text.h"
#include "viewer/engine/file_io.h"
#include "viewer/engine/unicode.h"

namespace {

constexpr int kWorkers = 2;
// Segments laid out ahead of the walk, or held by it: the walk holds at
// most the segment before its batch's, and those its block reaches.
constexpr int kSlots = 6;
// Bytes read past a segment's end: a block from any point in it, and the
// byte after that block.
constexpr FileOffset kMargin = kReadBlockSize + 1;
// A worker's text room and lines per formatting call.
constexpr std::int32_t kWorkerRoom = 1 << 18;
constexpr std::int32_t kWorkerLines = 1 << 13;
// A segment's UTF-8 stops growing here (long tabs can make many times its
// bytes): the walk lays out the rest itself.
constexpr size_t kSegmentOutLimit = size_t{16} << 20;
// The walk writes what it gathered once it holds this much of its own.
constexpr size_t kOwnOutLimit = size_t{4} << 20;
constexpr std::int32_t kSlack = kUtf8ReadPast;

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

// One segment's bytes, and the lines laid out from them with no batch
// cutting: lines[0, count), and lines[count], where the last ends and its
// UTF-8 ends. A line's UTF-8 ends with its line feed.
struct Segment {
    std::int64_t index = -1;
    bool ready = false;
    bool failed = false;  // the file no longer held the bytes it was measured with
    FileOffset bufStart = 0;
    FileOffset bufEnd = 0;
    std::unique_ptr<unsigned char[]> bytes;
    std::unique_ptr<SegmentLine[]> lines;
    size_t lineCapacity = 0;
    std::int32_t count = 0;
    std::unique_ptr<char[]> out;
    size_t outCapacity = 0;
    size_t outSize = 0;

    const unsigned char* At(FileOffset x) const { return bytes.get() + (x - bufStart); }
};

struct Shared {
    ViewedFile file;
    Layout layout;
    FileOffset start;
    FileOffset length;    // as measured at the start: the file is dumped up to there
    FileOffset segmentBytes;
    std::int64_t segments;  // that hold a byte from start to length
    bool straight;          // laid out by LayOutStraight where it can
    StraightLayout straightLayout;
    Segment slots[kSlots];
    std::mutex lock;
    std::condition_variable changed;
    std::int64_t next = 0;      // the next segment a worker takes
    std::int64_t released = 0;  // segments below this are done with
    bool quit = false;
};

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
void LayOutSegment(const Shared& sh, std::int64_t k, Segment* seg, ReadOnlyFile* f,
                   LineEntry* entries, unsigned char* text, unsigned char* scratch) {
    seg->count = 0;
    seg->outSize = 0;
    seg->failed = false;
    const FileOffset a = sh.start + k * sh.segmentBytes;
    const FileOffset b = std::min(a + sh.segmentBytes, sh.length);
    seg->bufStart = k == 0 ? a : a - 1;
    seg->bufEnd = std::min(b + kMargin, sh.length);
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

void Work(Shared* sh) {
    ReadOnlyFile f;
    std::unique_ptr<LineEntry[]> entries(new (std::nothrow) LineEntry[kWorkerLines]);
    std::unique_ptr<unsigned char[]> text(new (std::nothrow) unsigned char[kWorkerRoom + kSlack]());
    std::unique_ptr<unsigned char[]> scratch(new (std::nothrow) unsigned char[kStraightWidth]);
    const bool usable = f.Open(sh->file.path) && entries && text && scratch;
    for (;;) {
        std::int64_t k;
        Segment* seg;
        {
            std::unique_lock<std::mutex> hold(sh->lock);
            if (sh->quit || sh->next >= sh->segments) return;
            k = sh->next++;
            sh->changed.wait(hold, [&] { return sh->quit || k < sh->released + kSlots; });
            if (sh->quit) return;
            seg = &sh->slots[k % kSlots];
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

// What the walk writes: runs of the segments' UTF-8, which stay put until
// their segment is released, and lines it laid out itself, in a buffer of
// its own; gathered into few writes.
class Output {
public:
    explicit Output(int fd) : fd_(fd) {}

    void Add(const char* data, size_t size) {
        if (size == 0) return;
        if (!pieces_.empty() && pieces_.back().data != nullptr &&
            pieces_.back().data + pieces_.back().size == data) {
            pieces_.back().size += size;
            return;
        }
        pieces_.push_back({data, 0, size});
    }
    void Line(const unsigned char* text, size_t length) {
        const size_t at = own_.size();
        own_.Line(text, length);
        const size_t size = own_.size() - at;
        if (!pieces_.empty() && pieces_.back().data == nullptr &&
            pieces_.back().offset + pieces_.back().size == at) {
            pieces_.back().size += size;
            return;
        }
        pieces_.push_back({nullptr, at, size});
    }
    // Whether enough is gathered to be written now.
    bool Full() const { return pieces_.size() > 4096 || own_.size() > kOwnOutLimit; }

    // Writes everything gathered; 0, or the errno of the write that failed.
    int Flush() {
        std::vector<iovec> io;
        io.reserve(pieces_.size());
        for (const Piece& p : pieces_) {
            const char* data = p.data != nullptr ? p.data : own_.data() + p.offset;
            io.push_back({const_cast<char*>(data), p.size});
        }
        pieces_.clear();
        own_.Clear();
        size_t first = 0;
        while (first < io.size()) {
            const int count = static_cast<int>(std::min<size_t>(io.size() - first, 512));
            const ssize_t n = writev(fd_, io.data() + first, count);
            if (n < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            size_t done = static_cast<size_t>(n);
            while (first < io.size() && done >= io[first].iov_len) done -= io[first++].iov_len;
            if (done > 0) {
                io[first].iov_base = static_cast<char*>(io[first].iov_base) + done;
                io[first].iov_len -= done;
            }
        }
        return 0;
    }

private:
    struct Piece {
        const char* data;  // null: in own_, from offset
        size_t offset;
        size_t size;
    };
    int fd_;
    std::vector<Piece> pieces_;
    Utf8Lines own_{false, AnsiToUtf8Padded};
};

class Walk {
public:
    Walk(Shared* sh, Output* out) : sh_(sh), out_(out) {}

    // Prints every batch from sh->start to the end of the file, or up to
    // where it must hand over to a line reader (*handOver set).
    DumpEnd Run(FileOffset* handOver);

private:
    Segment* Held(std::int64_t k);
    std::int64_t SegmentOf(FileOffset x) const {
        return (x - sh_->start) / sh_->segmentBytes;
    }
    bool HoldBlock(FileOffset s, FileOffset blockEnd);
    void Release(std::int64_t below);
    bool FindLine(FileOffset p, FileOffset limit);
    void Reformat(FileOffset p, bool oneLine);

    Shared* sh_;
    Output* out_;
    std::int64_t held_ = 0;  // segments [sh_->released, held_) are held
    // The segments' line at or after the walk's position.
    std::int64_t lineSeg_ = 0;
    std::int32_t line_ = 0;
    // The batch.
    FileOffset blockEnd_ = 0;
    std::int32_t slot_ = 0;  // lines in it
    std::int32_t used_ = 0;  // its room used
    FileOffset p_ = 0;
    bool ended_ = false;
    int writeError_ = 0;
    std::unique_ptr<LineEntry[]> entries_{new LineEntry[kLineEntries]};
    std::unique_ptr<unsigned char[]> text_{new unsigned char[kTextBytes + kSlack]()};
};

// Segment k, once it is laid out.
Segment* Walk::Held(std::int64_t k) {
    Segment* seg = &sh_->slots[k % kSlots];
    std::unique_lock<std::mutex> hold(sh_->lock);
    sh_->changed.wait(hold, [&] { return seg->ready && seg->index == k; });
    if (k >= held_) held_ = k + 1;
    return seg;
}

// Holds the segments whose bytes a batch from s may read; false when one of
// them could not be read as measured.
bool Walk::HoldBlock(FileOffset s, FileOffset blockEnd) {
    const std::int64_t last = SegmentOf(std::max(s, blockEnd - 1));
    for (std::int64_t k = SegmentOf(s); k <= last && k < sh_->segments; ++k)
        if (Held(k)->failed) return false;
    return true;
}

void Walk::Release(std::int64_t below) {
    if (below <= sh_->released) return;
    // The pieces gathered may lie in the segments let go.
    if (writeError_ == 0) writeError_ = out_->Flush();
    std::lock_guard<std::mutex> hold(sh_->lock);
    for (std::int64_t k = sh_->released; k < below; ++k) sh_->slots[k % kSlots].ready = false;
    sh_->released = below;
    sh_->changed.notify_all();
}

// Moves the segments' line to the first that starts at or after p, looking
// into segments that begin before `limit`; true when one starts at p.
bool Walk::FindLine(FileOffset p, FileOffset limit) {
    for (;;) {
        if (lineSeg_ >= sh_->segments) return false;
        const Segment* seg = Held(lineSeg_);
        while (line_ < seg->count && seg->lines[line_].start < p) ++line_;
        if (line_ < seg->count) return seg->lines[line_].start == p;
        const FileOffset nextStart = sh_->start + (lineSeg_ + 1) * sh_->segmentBytes;
        if (nextStart >= limit) return false;
        ++lineSeg_;
        line_ = 0;
    }
}

// Lays out the batch's next line (or the rest of the batch) at p itself,
// from the very bytes its block holds there.
void Walk::Reformat(FileOffset p, bool oneLine) {
    const Segment* seg = Held(SegmentOf(p));
    const FileBlock view{const_cast<unsigned char*>(seg->At(p)), static_cast<std::int32_t>(blockEnd_ - p), 0};
    LineCursor cursor{entries_.get(), oneLine ? slot_ + 2 : kLineEntries, slot_};
    TextBuffer room{text_.get(), kTextBytes, used_};
    const FormatRequest request{p, FMT_FORWARD, sh_->layout.flags, sh_->layout.width,
                                sh_->layout.tabLength, sh_->length};
    FormatText(&view, &cursor, &room, &request);
    for (std::int32_t i = slot_; i < cursor.index; ++i)
        out_->Line(text_.get() + entries_[i].textOffset, static_cast<size_t>(entries_[i].length));
    const bool cut = cursor.index > slot_ && (entries_[cursor.index - 1].flags & LF_INCOMPLETE);
    const bool none = cursor.index == slot_;
    slot_ = cursor.index;
    used_ = room.used;
    p_ = entries_[cursor.index].offset;
   
    // As the batch's own loop ends it: after a rest of the batch, after a
    // line cut or none at all, when the room is full, the block or the
    // lines used up.
    ended_ = !oneLine || cut || none || used_ >= kTextBytes || p_ >= blockEnd_ ||
             slot_ >= kLineEntries - 1;
}

DumpEnd Walk::Run(FileOffset* handOver) {
    DumpEnd end;
    end.started = true;
    p_ = sh_->start;
    while (p_ < sh_->length) {
        if (writeError_ != 0 || (out_->Full() && (writeError_ = out_->Flush()) != 0)) break;
        const FileOffset s = p_;
        blockEnd_ = s + kReadBlockSize <= sh_->length ? s + kReadBlockSize : sh_->length;
        Release(std::min(SegmentOf(s), lineSeg_));
        if (!HoldBlock(s, blockEnd_)) {
            if (writeError_ == 0) writeError_ = out_->Flush();
            *handOver = writeError_ == 0 ? s : -1;
            end.writeError = writeError_;
            return end;
        }
        slot_ = 0;
        used_ = 0;
        ended_ = false;
        while (!ended_) {
            if (!FindLine(p_, blockEnd_)) {
                // Between the segments' lines: line by line up to the next
                // of them, or the rest of the batch when none lies ahead.
                const Segment* seg = lineSeg_ < sh_->segments ? Held(lineSeg_) : nullptr;
                const bool ahead = seg != nullptr && line_ < seg->count && seg->lines[line_].start < blockEnd_;
                Reformat(p_, ahead);
                continue;
            }
            // The segments' whole lines while they fit the batch.
            const Segment* seg = Held(lineSeg_);
            const std::int32_t first = line_;
            std::int32_t j = line_;
            const SegmentLine* lines = seg->lines.get();
            while (j < seg->count && slot_ < kLineEntries - 1) {
                if (lines[j + 1].start >= blockEnd_ || used_ + lines[j].columns > kTextBytes) break;
                used_ += lines[j].columns;
                ++slot_;
                ++j;
                if (used_ >= kTextBytes) break;
            }
           
            if (j > first) {
                out_->Add(seg->out.get() + lines[first].utf8, lines[j].utf8 - lines[first].utf8);
                p_ = lines[j].start;
                line_ = j;
            }
            if (used_ >= kTextBytes || slot_ >= kLineEntries - 1) {
                ended_ = true;
            } else if (j < seg->count) {
                // A line the batch's end cuts, or one its block ends in.
                Reformat(p_, false);
            }
            // Else the segment's lines ran out: the next segment's, or a gap.
        }
        if (slot_ == 0) {
            end.stop = ReaderStop::Stalled;
            end.next = p_;
            end.writeError = writeError_;
            return end;
        }
    }
    if (writeError_ == 0) writeError_ = out_->Flush();
    end.stop = ReaderStop::EndOfFile;
    end.next = p_;
    end.writeError = writeError_;
    *handOver = -1;
    return end;
}

}  // namespace

bool TextInSegments(const Layout* layout) {
    return layout->formatter == FormatText && UnicodeCodeOf(layout->flags) == 0;
}

DumpEnd DumpTextInSegments(const ViewedFile* file, const Layout* layout, FileOffset start,
                           int fd, FileOffset segmentBytes) {
    ReadOnlyFile f;
    FileOffset length = 0;
    if (start < 0) start = 0;
    // A block from any point of a segment reaches no further than the next.
    if (segmentBytes < kReadBlockSize) segmentBytes = kReadBlockSize;
    if (!f.Open(file->path) || !f.Size(&length) || length - start <= segmentBytes ||
        segmentBytes > INT32_MAX - 2 * kMargin)
        return DumpInBatches(file, layout, start, -1, fd);

    std::unique_ptr<Shared> sh(new Shared);
    sh->file = *file;
    sh->layout = *layout;
    sh->start = start;
    sh->length = length;
    sh->segmentBytes = segmentBytes;
    sh->segments = (length - start + segmentBytes - 1) / segmentBytes;
    sh->straight = StraightLayoutOf(layout, &sh->straightLayout);
    for (Segment& seg : sh->slots) {
        seg.bytes.reset(new (std::nothrow) unsigned char[static_cast<size_t>(segmentBytes + kMargin + 1)]);
        if (!seg.bytes) return DumpInBatches(file, layout, start, -1, fd);
    }
    std::thread workers[kWorkers];
    for (std::thread& w : workers) w = std::thread(Work, sh.get());
    Output out(fd);
    FileOffset handOver = -1;
    DumpEnd end;
    {
        Walk walk(sh.get(), &out);
        end = walk.Run(&handOver);
    }
    {
        std::lock_guard<std::mutex> hold(sh->lock);
        sh->quit = true;
        sh->changed.notify_all();
    }
    for (std::thread& w : workers) w.join();
    if (handOver >= 0 && end.writeError == 0) {
        // The file changed under the segments: a line reader goes on from
        // the batch's start, with the file as it is now.
        end = DumpInBatches(file, layout, handOver, -1, fd);
        end.started = true;
    }
    return end;
}
