#include "viewer/settings/field_checks.h"

#include <cstdio>
#include <cstring>

namespace {

bool Pass(FieldCheck* check) {
    check->valid = true;
    check->message[0] = '\0';
    return true;
}

bool RangeMessage(FieldCheck* check, const char* name, const char* low, const char* high) {
    check->valid = false;
    std::snprintf(check->message, sizeof check->message, "%s must be a number between %s and %s!",
                  name ? name : "Value", low, high);
    return false;
}

bool IntRangeMessage(FieldCheck* check, const char* name, std::int32_t low, std::int32_t high) {
    check->valid = false;
    std::snprintf(check->message, sizeof check->message, "%s must be a number between %d and %d!",
                  name ? name : "Value", static_cast<int>(low), static_cast<int>(high));
    return false;
}

bool TooLong(const char* text) { return std::strlen(text) > kFieldTextSize - 1; }

// Blanks, an optional sign, at least one digit, blanks. Saturates rather
// than wrapping, so that a long number never comes out in range.
bool ReadInt(const char* text, std::int64_t* value) {
    const char* p = text;
    while (*p == ' ') ++p;
    bool negative = false;
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    if (!(*p >= '0' && *p <= '9')) return false;
    std::int64_t v = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        if (v < (std::int64_t{1} << 40)) v = v * 10 + (*p - '0');
    while (*p == ' ') ++p;
    if (*p != '\0') return false;
    *value = negative ? -v : v;
    return true;
}

}  // namespace

bool CheckIntText(const char* text, std::int32_t minimum, std::int32_t maximum, const char* name,
                  FieldCheck* check) {
    std::int64_t value = 0;
    if (TooLong(text) || !ReadInt(text, &value) || value < minimum || value > maximum)
        return IntRangeMessage(check, name, minimum, maximum);
    return Pass(check);
}

bool CheckComboSelection(std::int32_t selection, const char* name, FieldCheck* check) {
    if (selection >= 0) return Pass(check);
    check->valid = false;
    std::snprintf(check->message, sizeof check->message, "You must choose a %s !",
                  name ? name : "value");
    return false;
}

bool CheckDecimalText(const char* text, char separator, std::int32_t decimals,
                      std::int32_t minimum, std::int32_t maximum, const char* name,
                      FieldCheck* check) {
    const std::size_t length = std::strlen(text);
    bool valid = length > 0 && !TooLong(text);
    if (valid) {
        std::int32_t value = 0;
        const std::int32_t bad = ParseDecimal(text, separator, decimals, &value);
        if (bad > 0 && static_cast<std::size_t>(bad) <= length) {
            check->valid = false;
            std::snprintf(check->message, sizeof check->message, "Invalid character \"%c\" in %s.",
                          text[bad - 1], name ? name : "Value");
            return false;
        }
        valid = bad == 0 && value >= minimum && value <= maximum;
    }
    if (valid) return Pass(check);
    char low[kDecimalTextSize];
    char high[kDecimalTextSize];
    FormatDecimal(low, separator, decimals, minimum);
    FormatDecimal(high, separator, decimals, maximum);
    return RangeMessage(check, name, low, high);
}
