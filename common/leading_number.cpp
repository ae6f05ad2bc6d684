/*
 * One scan turns the leading digits into a capped 64-bit value, which LeadingInt and LeadingWord
 * then fit into 32 bits, each with its own limits.
 */
#include "common/leading_number.h"

namespace {

// Well past both 32-bit limits, yet far from overflowing the accumulator.
constexpr std::int64_t kCap = std::int64_t{1} << 34;

std::int64_t ScanNumber(const char* text) {
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = false;
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    std::int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        // Further digits are skipped once the value reaches the cap, so it stays below 10 times
        // 2^34.
        if (value < kCap) value = value * 10 + (*p - '0');
    }
    return negative ? -value : value;
}

}  // namespace

std::int32_t LeadingInt(const char* text) {
    std::int64_t value = ScanNumber(text);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

std::uint32_t LeadingWord(const char* text) {
    std::int64_t value = ScanNumber(text);
    if (value > UINT32_MAX) return UINT32_MAX;
    // For example, "-3000000000" becomes INT32_MIN here and returns 2147483648.
    if (value < INT32_MIN) value = INT32_MIN;
    return static_cast<std::uint32_t>(value);  // modulo 2^32, well defined
}
