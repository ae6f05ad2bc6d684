/*
 * Turns typed text into a target, or into a message that says what was wrong. ParseGoTo trims
 * blanks, then takes the text as a line number, a percentage or an offset; Number reads the digits
 * for all three, and PercentOffset scales a percentage to bytes. On failure the target is left
 * untouched.
 */
#include "viewer/window/rules/goto_target.h"

#include <cstdio>
#include <cstring>

namespace {

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Digits of `base` over [p, end) into *value; false when there are none,
// another character comes, or the value passes INT64_MAX.
bool Number(const char* p, const char* end, int base, std::int64_t* value) {
    if (p == end) return false;
    std::int64_t v = 0;
    for (; p < end; ++p) {
        const int d = base == 16 ? HexValue(*p) : (*p >= '0' && *p <= '9' ? *p - '0' : -1);
        if (d < 0) return false;
        // Tested before multiplying, as signed overflow is undefined: in base 10,
        // 922337203685477580 may take a 7 but not an 8.
        if (v > (INT64_MAX - d) / base) return false;
        v = v * base + d;
    }
    *value = v;
    return true;
}

void Say(char* message, int size, const char* text) { std::snprintf(message, size, "%s", text); }

}  // namespace

FileOffset PercentOffset(int percent, FileOffset length) {
    if (percent <= 0 || length <= 0) return 0;
    if (percent >= 100) return length;
    // Dividing first keeps the product in range, and the second term makes up for the lost
    // remainder: 50% of 250 is 2 * 50 + 50 * 50 / 100 = 125.
    return length / 100 * percent + length % 100 * percent / 100;
}

bool ParseGoTo(const char* text, bool lineMode, FileOffset length, GoToTarget* target,
               char* message, int messageSize) {
    const char* p = text;
    while (IsBlank(*p)) ++p;
    const char* end = p + std::strlen(p);
    while (end > p && IsBlank(end[-1])) --end;
    std::int64_t value = 0;
    if (lineMode) {
        if (!Number(p, end, 10, &value) || value < 1) {
            Say(message, messageSize, "Line number must be a whole number from 1 up!");
            return false;
        }
        *target = GoToTarget{GoToKind::kLine, value};
        return true;
    }
    const char* kForms =
        "Position must be a byte offset (1234, or hex as 0x4D2) or a percentage (50%)!";
    if (end > p && end[-1] == '%') {
        // The digits must touch the sign; "50 %" fails on the blank.
        if (!Number(p, end - 1, 10, &value)) {
            Say(message, messageSize, kForms);
            return false;
        }
        // Checked before the cast to int below, which a huge value would not survive.
        if (value > 100) {
            Say(message, messageSize, "Position as a percentage must be between 0% and 100%!");
            return false;
        }
        *target = GoToTarget{GoToKind::kOffset, PercentOffset(static_cast<int>(value), length)};
        return true;
    }
    // A bare "0x" is not taken as hex and then fails as decimal at the x.
    const bool hex = end - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
    if (!Number(hex ? p + 2 : p, end, hex ? 16 : 10, &value)) {
        Say(message, messageSize, kForms);
        return false;
    }
    // The length itself is accepted, as the end of the file.
    if (value > length) {
        std::snprintf(message, messageSize,
                      "Position must be at most %lld (0x%llX), the size of the file!",
                      static_cast<long long>(length), static_cast<unsigned long long>(length));
        return false;
    }
    *target = GoToTarget{GoToKind::kOffset, value};
    return true;
}
