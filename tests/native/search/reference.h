// The plain search the fast one must agree with: a compare at every
// position, and the file read in chunks of 32,760 bytes that overlap by the
// pattern length less one, over bytes held in memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "viewer/search/search.h"

namespace ref {

inline unsigned char Fold(unsigned char b) {
    return (b >= 'A' && b <= 'Z') ? static_cast<unsigned char>(b + 0x20) : b;
}

inline std::int32_t FindInBlock(std::int32_t bytes, const unsigned char* buffer,
                                std::int32_t length, const unsigned char* pattern,
                                std::uint16_t flags) {
    for (std::int32_t i = 0; i + length <= bytes; ++i) {
        std::int32_t k = 0;
        for (; k < length; ++k) {
            unsigned char a = buffer[i + k], b = pattern[k];
            if (!(flags & SF_MATCH_CASE)) {
                a = Fold(a);
                b = Fold(b);
            }
            if (a != b) break;
        }
        if (k == length) return i;
    }
    return -1;
}

// SearchFile over `file`, whose known length is file.size().
inline std::int64_t SearchFile(const std::string& file, std::int64_t offset,
                               const std::string& pattern, std::uint16_t flags) {
    const auto length = static_cast<std::int64_t>(file.size());
    const auto n = static_cast<std::int32_t>(pattern.size());
    const auto* p = reinterpret_cast<const unsigned char*>(pattern.data());
    std::int64_t chunk = length - offset < 32760 ? length - offset : 32760;
    if (offset + n > length) return -1;
    if (n < 1) return -2;
    std::int64_t request = chunk;
    for (;;) {
        if (offset > length - n) return -1;
        std::int64_t got = length - offset < request ? length - offset : request;
        if (got <= 0) return -1;
        std::int32_t i = FindInBlock(static_cast<std::int32_t>(got),
                                     reinterpret_cast<const unsigned char*>(file.data()) + offset,
                                     n, p, flags);
        if (i >= 0) return offset + i;
        offset += got - n + 1;
        request = got;
    }
}

// Every match at or after `offset`, overlapping ones included: SearchFile
// again from each hit + 1.
inline std::vector<std::int64_t> AllHits(const std::string& file, std::int64_t offset,
                                         const std::string& pattern, std::uint16_t flags) {
    std::vector<std::int64_t> hits;
    for (std::int64_t h = SearchFile(file, offset, pattern, flags); h >= 0;
         h = SearchFile(file, h + 1, pattern, flags))
        hits.push_back(h);
    return hits;
}

}  // namespace ref
