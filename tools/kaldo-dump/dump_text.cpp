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
#include <algorithm>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

#include "dump_runs.h"
#include "gathered_output.h"
#include "text_segments.h"
#include "utf8.h"
#include "viewer/engine/file_io.h"
#include "viewer/engine/unicode.h"

namespace {

constexpr int kWorkers = 2;

class Walk {
public:
    Walk(SegmentWork* sh, GatheredOutput* out) : sh_(sh), out_(out) {}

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

    SegmentWork* sh_;
    GatheredOutput* out_;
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
    std::unique_ptr<unsigned char[]> text_{new unsigned char[kTextBytes + kUtf8ReadPast]()};
};

// Segment k, once it is laid out.
Segment* Walk::Held(std::int64_t k) {
    Segment* seg = &sh_->slots[k % kSegmentSlots];
    std::unique_lock<std::mutex> hold(sh_->lock);
    sh_->changed.wait(hold, [&] { return seg->ready && seg->index == k; });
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
    for (std::int64_t k = sh_->released; k < below; ++k) sh_->slots[k % kSegmentSlots].ready = false;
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
        segmentBytes > INT32_MAX - 2 * kSegmentMargin)
        return DumpInBatches(file, layout, start, -1, fd);

    std::unique_ptr<SegmentWork> sh(new SegmentWork);
    sh->file = *file;
    sh->layout = *layout;
    sh->start = start;
    sh->length = length;
    sh->segmentBytes = segmentBytes;
    sh->segments = (length - start + segmentBytes - 1) / segmentBytes;
    sh->straight = StraightLayoutOf(layout, &sh->straightLayout);
    for (Segment& seg : sh->slots) {
        seg.bytes.reset(new (std::nothrow) unsigned char[static_cast<size_t>(segmentBytes + kSegmentMargin + 1)]);
        if (!seg.bytes) return DumpInBatches(file, layout, start, -1, fd);
    }
    std::thread workers[kWorkers];
    for (std::thread& w : workers) w = std::thread(LayOutSegments, sh.get());
    GatheredOutput out(fd);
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
