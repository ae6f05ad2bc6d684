// The scan behind FindInBlock, SearchFile and Mark All: the vector filter of
// needle_simd.cpp first, then a plain compare over the last positions.
#include "needle.h"

#include <cstring>

#include "needle_simd.h"

namespace {

inline bool IsLetter(unsigned char b) { return IsUpper(b) || (b >= 'a' && b <= 'z'); }

// Rough commonness of a byte in everyday files (text first, then binary),
// used only to pick filter bytes that rarely pass; any choice gives the same
// answers.
int Commonness(unsigned char b) {
    static const char kLower[] = "etaoinsrhldcumfpgwybvkxjqz";
    static const char kPunct[] = ".,-_/:;()\"'=<>";
    if (b == ' ') return 255;
    if (b >= 'a' && b <= 'z') return 230 - 4 * static_cast<int>(std::strchr(kLower, b) - kLower);
    if (b >= 'A' && b <= 'Z') return 120 - 3 * static_cast<int>(std::strchr(kLower, b + 0x20) - kLower);
    if (b == '\n' || b == '\r' || b == '\t' || b == 0) return 170;
    if (b >= '0' && b <= '9') return 130;
    if (b != 0 && std::strchr(kPunct, b) != nullptr) return 110;
    if (b == 0xFF) return 100;
    if (b < 0x20) return 30;
    if (b >= 0x80) return 50;
    return 60;
}

int FilterCost(const Needle* n, int k) {
    unsigned char b = n->bytes[k];
    if (n->fold && IsLetter(b)) return Commonness(b) + Commonness(static_cast<unsigned char>(b - 0x20));
    return Commonness(b);
}

}  // namespace

bool MakeNeedle(Needle* n, std::int32_t length, const unsigned char* pattern,
                std::uint16_t flags) {
    if (length < 1 || length > kPatternMax) return false;
    n->length = length;
    n->fold = (flags & SF_MATCH_CASE) == 0;
    for (std::int32_t k = 0; k < length; ++k) n->bytes[k] = n->fold ? Fold(pattern[k]) : pattern[k];
    int best = 0;
    for (int k = 1; k < length; ++k)
        if (FilterCost(n, k) < FilterCost(n, best)) best = k;
    // A second byte equal to the first filters nothing new.
    auto secondCost = [&](int k) {
        return FilterCost(n, k) + (n->bytes[k] == n->bytes[best] ? 1000 : 0);
    };
    int second = best;
    for (int k = 0; k < length; ++k)
        if (k != best && (second == best || secondCost(k) < secondCost(second))) second = k;
    n->probe[0] = best;
    n->probe[1] = second;
    for (int s = 0; s < 2; ++s) {
        unsigned char b = n->bytes[n->probe[s]];
        bool letter = n->fold && IsLetter(b);
        n->orMask[s] = letter ? 0x20 : 0;
        n->want[s] = b;  // already lowercase when folding
    }
    return true;
}

std::int32_t NextMatch(const Needle* n, const unsigned char* data, std::int32_t bytes,
                       std::int32_t from) {
    const std::int32_t last = bytes - n->length;
    if (from < 0) from = 0;
    if (from > last) return -1;
    std::int32_t i = from;
    std::int32_t hit = VectorScan(n, data, last, &i);
    if (hit >= 0) return hit;
    const unsigned char first = n->bytes[0];
    for (; i <= last; ++i) {
        unsigned char b = n->fold ? Fold(data[i]) : data[i];
        if (b == first && FullMatch(n, data + i)) return i;
    }
    return -1;
}
