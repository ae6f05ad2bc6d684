/*
 * Packs hits as they arrive and rebuilds them on request. Append fills open_ with whole entries;
 * when it is full and another hit comes, Seal measures the entries, writes their distances from
 * the block's minima and empties open_. At reverses this with the same field order, widths and
 * byte order, so Fields, Put, Take and At must change together.
 */
#include "viewer/search/hits/hit_store.h"

#include <new>

namespace {

// The third field is the distance from the line start, which does not grow with the position in
// the file; At subtracts it from the offset.
void Fields(const QueryLineHit& h, std::int64_t* f) {
    f[0] = h.offset;
    f[1] = h.length;
    f[2] = h.offset - h.lineStart;
    f[3] = h.line;
}

// Bytes that hold `value`: 0 for 0.
unsigned char WidthOf(std::uint64_t value) {
    // 255 gives 1 and 256 gives 2; a field equal throughout a block takes no bytes.
    unsigned char n = 0;
    for (; value != 0; value >>= 8) ++n;
    return n;
}

// Low byte first: 0x1234 in 2 bytes is 34 12, which Take reads from the last byte back.
void Put(unsigned char* p, std::uint64_t value, int width) {
    for (int k = 0; k < width; ++k, value >>= 8) p[k] = static_cast<unsigned char>(value);
}

std::uint64_t Take(const unsigned char* p, int width) {
    std::uint64_t value = 0;
    for (int k = width - 1; k >= 0; --k) value = (value << 8) | p[k];
    return value;
}

}  // namespace

HitStore::HitStore() : open_(new (std::nothrow) QueryLineHit[kBlockEntries]) {}

void HitStore::Clear() {
    blocks_.clear();
    blocks_.shrink_to_fit();
    openCount_ = 0;
}

bool HitStore::Append(const QueryLineHit& hit) {
    if (!open_) return false;
    // If sealing fails, the 256 hits stay in open_ and a later Append tries again.
    if (openCount_ == kBlockEntries && !Seal()) return false;
    open_[openCount_++] = hit;
    return true;
}

// Packs the full last block.
bool HitStore::Seal() {
    Block b{};
    std::int64_t f[kFields];
    Fields(open_[0], b.base);
    for (int k = 1; k < kBlockEntries; ++k) {
        Fields(open_[k], f);
        for (int i = 0; i < kFields; ++i)
            if (f[i] < b.base[i]) b.base[i] = f[i];
    }
    std::uint64_t most[kFields] = {};
    for (int k = 0; k < kBlockEntries; ++k) {
        Fields(open_[k], f);
        for (int i = 0; i < kFields; ++i) {
            // Unsigned: the distance between any two 64-bit values fits.
            const std::uint64_t d =
                static_cast<std::uint64_t>(f[i]) - static_cast<std::uint64_t>(b.base[i]);
            if (d > most[i]) most[i] = d;
        }
    }
    // Four fields of at most 8 bytes make 32, which fits the byte. Largest distances of 60000, 0,
    // 200 and 255 give 2 + 0 + 1 + 1 = 4.
    b.stride = 0;
    for (int i = 0; i < kFields; ++i) {
        b.width[i] = WidthOf(most[i]);
        b.stride = static_cast<unsigned char>(b.stride + b.width[i]);
    }
    const std::size_t bytes = static_cast<std::size_t>(b.stride) * kBlockEntries;
    // With stride 0 data stays null, and Put and Take touch no memory at width 0.
    if (bytes > 0) {
        b.data.reset(new (std::nothrow) unsigned char[bytes]);
        if (!b.data) return false;
    }
    for (int k = 0; k < kBlockEntries; ++k) {
        Fields(open_[k], f);
        unsigned char* p = b.data.get() + static_cast<std::size_t>(k) * b.stride;
        for (int i = 0; i < kFields; ++i) {
            Put(p, static_cast<std::uint64_t>(f[i]) - static_cast<std::uint64_t>(b.base[i]),
                b.width[i]);
            p += b.width[i];
        }
    }
    try {
        blocks_.push_back(std::move(b));
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Emptied only once the block is stored, or a failure above would lose its hits.
    openCount_ = 0;
    return true;
}

QueryLineHit HitStore::At(std::int64_t index) const {
    const std::int64_t sealed = sealedCount();
    // With 2 blocks sealed, index 600 is open_[88].
    if (index >= sealed) return open_[index - sealed];
    const Block& b = blocks_[static_cast<std::size_t>(index / kBlockEntries)];
    const unsigned char* p =
        b.data.get() + static_cast<std::size_t>(index % kBlockEntries) * b.stride;
    std::int64_t f[kFields];
    for (int i = 0; i < kFields; ++i) {
        f[i] = static_cast<std::int64_t>(static_cast<std::uint64_t>(b.base[i]) + Take(p, b.width[i]));
        p += b.width[i];
    }
    return QueryLineHit{f[0], f[1], f[0] - f[2], f[3]};
}

std::size_t HitStore::Bytes() const {
    std::size_t bytes = sizeof *this + blocks_.capacity() * sizeof(Block) +
                        (open_ ? sizeof(QueryLineHit) * kBlockEntries : 0);
    for (const Block& b : blocks_) bytes += static_cast<std::size_t>(b.stride) * kBlockEntries;
    return bytes;
}
