// Batches made on the caller's thread (read, format) and written by a second
// thread (UTF-8, write), through a ring of batch buffers.
#include <memory>
#include <thread>

#include "tools/kaldo-dump/runs/dump_runs.h"
#include "tools/kaldo-dump/runs/dump_write.h"
#include "tools/kaldo-dump/runs/progress.h"
#include "viewer/engine/unicode.h"

namespace {

constexpr int kSlots = 8;
// The writer is woken for this many batches at once: a wake costs the maker,
// which is the slower side, about as much as formatting a batch.
constexpr int kBunch = kSlots / 2;
constexpr size_t kWriteSize = 1 << 17;
// A Text batch takes about half a block; reading a block for each would read
// most bytes twice.
constexpr std::int32_t kReadSize = 1 << 20;

struct BatchSlot {
    std::unique_ptr<LineEntry[]> entries{new LineEntry[kLineEntries]};
    std::unique_ptr<unsigned char[]> text{new unsigned char[kTextBytes]};
    std::int32_t count = 0;  // lines to print
};

// The ring: batches [written, made) are full; the maker waits while all
// slots are, the writer while none is.
struct BatchRing {
    BatchSlot slots[kSlots];
    Progress made;      // stopped once no more batches will be made
    Progress written;   // stopped when a write failed
    int writeError = 0;  // set by the writer before it stops
};

void WriteBatches(BatchRing* ring, int fd, bool textIsUtf8) {
    Utf8Lines out(textIsUtf8);
    for (std::int64_t k = 0;; ++k) {
        if (ring->made.done() <= k) ring->made.WaitFor(k + kBunch);
        if (ring->made.done() <= k) break;
        const BatchSlot& slot = ring->slots[k % kSlots];
        for (std::int32_t i = 0; i < slot.count; ++i) {
            const LineEntry& e = slot.entries[i];
            out.Line(slot.text.get() + e.textOffset, static_cast<size_t>(e.length));
        }
        if (out.size() >= kWriteSize) {
            ring->writeError = WriteAll(fd, out.data(), out.size());
            out.Clear();
            if (ring->writeError != 0) {
                ring->written.Stop();
                return;
            }
        }
        ring->written.Reach(k + 1);
    }
    ring->writeError = WriteAll(fd, out.data(), out.size());
}

}  // namespace

DumpEnd DumpInBatches(const ViewedFile* file, const Layout* layout, FileOffset start,
                      std::int64_t count, int fd) {
    std::unique_ptr<BatchRing> ring(new BatchRing);
    LineReader reader(file, layout, start, kReadSize);
    std::thread writer(WriteBatches, ring.get(), fd,
                       LinesAreUtf8(layout->formatter, layout->flags));
    for (std::int64_t k = 0, left = count; left != 0; ++k) {
        // The slot is free once the batch it held was written.
        if (!ring->written.WaitFor(k - kSlots + 1)) break;
        BatchSlot& slot = ring->slots[k % kSlots];
        LineBatch batch{slot.entries.get(), slot.text.get(), 0};
        if (!reader.NextBatch(&batch)) break;
        slot.count = batch.count;
        if (left >= 0 && left < slot.count) slot.count = static_cast<std::int32_t>(left);
        if (left >= 0) left -= slot.count;
        ring->made.Reach(k + 1);
    }
    ring->made.Stop();
    writer.join();
    DumpEnd end;
    end.stop = reader.stop();
    end.status = reader.status();
    end.started = reader.started();
    end.next = reader.next();
    end.writeError = ring->writeError;
    return end;
}
