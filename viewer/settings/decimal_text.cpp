/*
 * Converts between decimal text and integers scaled by a power of ten, so with two decimals "1.5"
 * is 150. Parsing stores a value even for refused text and returns 0 or the 1-based position of
 * the problem. Formatting goes the other way, drops trailing zeros of the fraction and returns the
 * length. Both clamp the number of decimals the same way, so they agree on the scale.
 */
#include "viewer/settings/field_checks.h"

#include <cstring>

namespace {

// Past INT32_MIN's magnitude, so that saturation is seen, yet far from
// overflowing the accumulator.
constexpr std::int64_t kCap = std::int64_t{1} << 33;

std::int32_t Decimals(std::int32_t d) { return d < 0 ? 0 : d > kMaxDecimals ? kMaxDecimals : d; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Once at kCap the value stays there, since ten times it exceeds the cap again; any number of
// digits is harmless.
std::int64_t Shift(std::int64_t value, int digit) {
    const std::int64_t next = value * 10 + digit;
    return next > kCap ? kCap : next;
}

}  // namespace

std::int32_t ParseDecimal(const char* text, char separator, std::int32_t decimals,
                          std::int32_t* value) {
    const std::int32_t d = Decimals(decimals);
    const char* p = text;
    std::int64_t v = 0;
    bool negative = false;
    std::int32_t result = 0;
    while (*p == ' ') ++p;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    // Nothing but blanks and a sign: refused, also with blanks after the sign.
    const char* after = p;
    while (*after == ' ') ++after;
    // Two blanks alone give 3, the position just past them.
    if (*after == '\0') result = static_cast<std::int32_t>(after - text) + 1;
    for (; IsDigit(*p); ++p) v = Shift(v, *p - '0');
    std::int32_t taken = 0;
    // The second test keeps a '\0' separator from stepping past the terminator.
    if (*p == separator && *p != '\0') {
        ++p;
        // Digits beyond d are skipped, not rounded: "1.239" with two decimals gives 123.
        for (; taken < d && IsDigit(*p); ++p, ++taken) v = Shift(v, *p - '0');
        while (IsDigit(*p)) ++p;
    }
    while (*p == ' ') ++p;
    // Missing decimals still count for the scale: "1.5" goes from 15 to 150.
    for (; taken < d; ++taken) v = Shift(v, 0);
    if (negative) v = -v;
    *value = v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(v);
    if (*p != '\0') result = static_cast<std::int32_t>(p - text) + 1;
    return result;
}

std::int32_t FormatDecimal(char* text, char separator, std::int32_t decimals, std::int32_t value) {
    const std::int32_t d = Decimals(decimals);
    // Unsigned, so that INT32_MIN has a magnitude too.
    std::uint32_t rest = value < 0 ? 0u - static_cast<std::uint32_t>(value)
                                   : static_cast<std::uint32_t>(value);
    char scratch[kDecimalTextSize];
    int at = kDecimalTextSize - 1;
    scratch[at] = '\0';
    bool wrote = false;
    // Digits come out last first, so zeros are skipped until a nonzero one appears: 150 with two
    // decimals becomes "1.5".
    for (std::int32_t k = 0; k < d; ++k) {
        const int digit = static_cast<int>(rest % 10);
        if (digit > 0 || wrote) {
            scratch[--at] = static_cast<char>('0' + digit);
            wrote = true;
        }
        rest /= 10;
    }
    if (wrote) scratch[--at] = separator;
    for (; rest > 0; rest /= 10) scratch[--at] = static_cast<char>('0' + rest % 10);
    // Supplies the whole part when it is zero: 5 with two decimals gives "0.05", and 0 gives "0".
    if (scratch[at] == '\0' || scratch[at] == separator) scratch[--at] = '0';
    if (value < 0) scratch[--at] = '-';
    const std::int32_t length = kDecimalTextSize - 1 - at;
    std::memcpy(text, scratch + at, static_cast<std::size_t>(length) + 1);
    return length;
}
