/*
 * Turns the text or selection of a dialog field into a checked number or a finished refusal
 * message. A check tests form and range, then ends in one of two ways: Pass stores the value and
 * empties the message, or Refuse zeroes the value and hands back the message buffer for the check
 * to fill. The boolean returned always equals the record's valid field.
 */
#include "viewer/settings/field_checks.h"

#include <cstdio>
#include <cstring>

namespace {

bool Pass(FieldCheck* check, std::int32_t value) {
    check->valid = true;
    check->value = value;
    check->message[0] = '\0';
    return true;
}

// Marks the check failed; the caller writes the message.
char* Refuse(FieldCheck* check) {
    check->valid = false;
    check->value = 0;
    return check->message;
}

bool TooLong(const char* text) { return std::strlen(text) > kFieldTextSize - 1; }

// Blanks, an optional sign, at least one digit, blanks. Saturates rather
// than wrapping, so that a long number never comes out in range.
bool ReadInt(const char* text, std::int64_t* value) {
    const char* p = text;
    while (*p == ' ') ++p;
    bool negative = false;
    // The comparison uses the character before the increment, so p steps past either sign and only
    // '-' makes the number negative.
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    if (!(*p >= '0' && *p <= '9')) return false;
    std::int64_t v = 0;
    // From 2^40 on, further digits are consumed but no longer added, so the end-of-text test still
    // works. v stays below about 1.1 x 10^13, far outside int32 yet free of 64-bit overflow.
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
    // Comparing in 64 bits comes before the narrowing cast: "4294967297" is refused here instead
    // of wrapping to 1.
    if (!TooLong(text) && ReadInt(text, &value) && value >= minimum && value <= maximum)
        return Pass(check, static_cast<std::int32_t>(value));
    std::snprintf(Refuse(check), kFieldMessageSize, "%s must be a number between %d and %d!",
                  name ? name : "Value", static_cast<int>(minimum), static_cast<int>(maximum));
    return false;
}

bool CheckComboSelection(std::int32_t selection, const char* name, FieldCheck* check) {
    if (selection >= 0) return Pass(check, selection);
    std::snprintf(Refuse(check), kFieldMessageSize, "You must choose a %s !",
                  name ? name : "value");
    return false;
}

bool CheckDecimalText(const char* text, char separator, std::int32_t decimals,
                      std::int32_t minimum, std::int32_t maximum, const char* name,
                      FieldCheck* check) {
    const std::size_t length = std::strlen(text);
    std::int32_t value = 0;
    if (length > 0 && !TooLong(text)) {
        const std::int32_t bad = ParseDecimal(text, separator, decimals, &value);
        // For "-" the position is 2 and the length 1: there is no character to quote, so the range
        // message below is used.
        if (bad > 0 && static_cast<std::size_t>(bad) <= length) {
            std::snprintf(Refuse(check), kFieldMessageSize, "Invalid character \"%c\" in %s.",
                          text[bad - 1], name ? name : "Value");
            return false;
        }
        if (bad == 0 && value >= minimum && value <= maximum) return Pass(check, value);
    }
    char low[kDecimalTextSize];
    char high[kDecimalTextSize];
    // The limits are shown as the user would type them: with 2 decimals and ',' a maximum of 150
    // reads "1,5".
    FormatDecimal(low, separator, decimals, minimum);
    FormatDecimal(high, separator, decimals, maximum);
    std::snprintf(Refuse(check), kFieldMessageSize, "%s must be a number between %s and %s!",
                  name ? name : "Value", low, high);
    return false;
}
