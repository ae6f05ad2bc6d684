// HitStore: every matching line of a search, in file order, as the list of
// matching lines shows them and jumps to them: the line's first hit (offset
// and length), where the line begins and its number. Held in blocks of 256
// entries; each block keeps the smallest value of each field and, per
// entry, the field's distance from it in as few bytes as the block's
// largest distance needs (a file of lines a few hundred bytes apart takes
// five or six bytes a hit). The last block stays whole until it fills.
// Random access by index; one thread at a time. Portable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "viewer/search/query/query.h"

class HitStore {
public:
    static constexpr int kBlockEntries = 256;

    HitStore();
    HitStore(const HitStore&) = delete;
    HitStore& operator=(const HitStore&) = delete;

    void Clear();
    // Adds a hit after the others; false (nothing added) when the memory
    // for a block cannot be had.
    bool Append(const QueryLineHit& hit);
    std::int64_t size() const { return sealedCount() + openCount_; }
    // The hit at `index` (0 <= index < size()).
    QueryLineHit At(std::int64_t index) const;
    // The bytes the store holds, its bookkeeping included.
    std::size_t Bytes() const;

private:
    static constexpr int kFields = 4;  // offset, length, offset - lineStart, line
    struct Block {
        std::int64_t base[kFields];    // each field's smallest value in the block
        unsigned char width[kFields];  // bytes of each field's distance from it
        unsigned char stride;          // bytes of one entry
        std::unique_ptr<unsigned char[]> data;
    };
    std::int64_t sealedCount() const {
        return static_cast<std::int64_t>(blocks_.size()) * kBlockEntries;
    }
    bool Seal();

    std::vector<Block> blocks_;
    std::unique_ptr<QueryLineHit[]> open_;  // the last block's entries, whole
    int openCount_ = 0;
};
