// Batches made on the caller's thread (read, format) and written by a second
// thread (UTF-8, write), through a ring of batch buffers.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "dump_runs.h"
#include "dump_write.h"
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
    std::mutex lock;
    std::condition_variable changed;
    std::int64_t made = 0;
    std::int64_t written = 0;
    bool done = false;     // no more batches will be made
    int writeError = 0;    // set by the writer, which then stops
    bool writerWaiting = false;
    bool makerWaiting = false;
};

void WriteBatches(BatchRing* ring, int fd, bool textIsUtf8) {
    Utf8Lines out(textIsUtf8);
    for (std::int64_t k = 0;; ++k) {
        {
            std::unique_lock<std::mutex> hold(ring->lock);
            if (ring->made <= k && !ring->done) {
                ring->writerWaiting = true;
                ring->changed.wait(hold, [&] { return ring->made - k >= kBunch || ring->done; });
                ring->writerWaiting = false;
            }
            if (ring->made <= k) break;
        }
        const BatchSlot& slot = ring->slots[k % kSlots];
        for (std::int32_t i = 0; i < slot.count; ++i) {
            const LineEntry& e = slot.entries[i];
            out.Line(slot.text.get() + e.textOffset, static_cast<size_t>(e.length));
        }
        int error = 0;
        if (out.size() >= kWriteSize) {
            error = WriteAll(fd, out.data(), out.size());
            out.Clear();
        }
        std::lock_guard<std::mutex> hold(ring->lock);
        ring->written = k + 1;
        ring->writeError = error;
        if (ring->makerWaiting || error != 0) ring->changed.notify_all();
        if (error != 0) return;
    }
    const int error = WriteAll(fd, out.data(), out.size());
    std::lock_guard<std::mutex> hold(ring->lock);
    ring->writeError = error;
}

}  // namespace

DumpEnd DumpInBatches(const ViewedFile* file, const Layout* layout, FileOffset start,
                      std::int64_t count, int fd) {
    std::unique_ptr<BatchRing> ring(new BatchRing);
    LineReader reader(file, layout, start, kReadSize);
    std::thread writer(WriteBatches, ring.get(), fd,
                       LinesAreUtf8(layout->formatter, layout->flags));
    for (std::int64_t k = 0, left = count; left != 0; ++k) {
        {
            std::unique_lock<std::mutex> hold(ring->lock);
            if (k - ring->written >= kSlots && ring->writeError == 0) {
                ring->makerWaiting = true;
                ring->changed.wait(
                    hold, [&] { return k - ring->written < kSlots || ring->writeError != 0; });
                ring->makerWaiting = false;
            }
            if (ring->writeError != 0) break;
        }
        BatchSlot& slot = ring->slots[k % kSlots];
        LineBatch batch{slot.entries.get(), slot.text.get(), 0};
        if (!reader.NextBatch(&batch)) break;
        slot.count = batch.count;
        if (left >= 0 && left < slot.count) slot.count = static_cast<std::int32_t>(left);
        if (left >= 0) left -= slot.count;
        std::lock_guard<std::mutex> hold(ring->lock);
        ring->made = k + 1;
        if (ring->writerWaiting && ring->made - ring->written >= kBunch) ring->changed.notify_all();
    }
    {
        std::lock_guard<std::mutex> hold(ring->lock);
        ring->done = true;
        ring->changed.notify_all();
    }
    writer.join();
    DumpEnd end;
    end.stop = reader.stop();
    end.status = reader.status();
    end.started = reader.started();
    end.next = reader.next();
    end.writeError = ring->writeError;
    return end;
}
