/*
 * Turns what was typed in a find dialog into a SearchSpec, or into a FindCheck that says why it
 * was refused. Text and regular expressions are checked and stored with their flags in one call.
 * Hex input takes two: CheckHexField stores the bytes and fills the echo, then ConfirmFindHex sets
 * the flags. A refused input leaves the SearchSpec as it was.
 */
#include "find_checks.h"

#include <cstdio>
#include <cstring>

#include "hex_text.h"
#include "watched.h"
#include "viewer/engine/unicode.h"

namespace {

void Pass(FindCheck* check) {
    check->outcome = FC_OK;
    check->badIndex = -1;
    check->message[0] = '\0';
}

// Starts from SF_ACTIVE alone, and callers assign the result, so no option of an earlier search,
// SF_REGEX included, survives a new confirmation.
std::uint16_t ConfirmedFlags(bool fromTop, bool markAll) {
    std::uint16_t flags = SF_ACTIVE;
    if (fromTop) flags |= SF_FROM_TOP;
    if (markAll) flags |= SF_MARK_ALL;
    return flags;
}

// Clears the whole pattern first, so no bytes of a longer earlier one remain after the new length.
// A count of 0 gives an empty pattern.
void StorePattern(SearchSpec* query, const unsigned char* bytes, std::int32_t count) {
    std::memset(query->pattern, 0, sizeof query->pattern);
    if (count > 0) std::memcpy(query->pattern, bytes, static_cast<size_t>(count));
    query->length = count;
}

}  // namespace

bool ConfirmFindText(SearchSpec* query, const char* text, std::int32_t count, bool matchCase,
                     bool fromTop, bool markAll, FindCheck* check) {
    Pass(check);
    if (count < 1 || count > kPatternMax) {
        check->outcome = FC_MESSAGE_BOX;
        std::snprintf(check->message, sizeof check->message,
                      "%s length must be a number between %d and %d!", "Search text", 1,
                      static_cast<int>(kPatternMax));
        return false;
    }
    StorePattern(query, reinterpret_cast<const unsigned char*>(text), count);
    query->flags = ConfirmedFlags(fromTop, markAll);
    if (matchCase) query->flags |= SF_MATCH_CASE;
    return true;
}

bool ConfirmFindRegex(SearchSpec* query, const char* text, std::int32_t count, bool matchCase,
                      bool fromTop, bool markAll, FindCheck* check) {
    Pass(check);
    if (count < 1 || count > kExpressionMax) {
        check->outcome = FC_MESSAGE_BOX;
        std::snprintf(check->message, sizeof check->message,
                      "%s length must be a number between %d and %d!", "Regular expression", 1,
                      static_cast<int>(kExpressionMax));
        return false;
    }
    // The expression has its own buffer and length; the pattern of an earlier text or hex search
    // stays untouched.
    std::memset(query->expression, 0, sizeof query->expression);
    std::memcpy(query->expression, text, static_cast<size_t>(count));
    query->expressionLength = count;
    query->flags = ConfirmedFlags(fromTop, markAll) | SF_REGEX;
    if (matchCase) query->flags |= SF_MATCH_CASE;
    return true;
}

void RegexErrorText(char* out, std::int32_t size, const char* message, std::int64_t position) {
    if (position < 0)
        std::snprintf(out, static_cast<size_t>(size), "%s", message);
    else
        std::snprintf(out, static_cast<size_t>(size), "%s at %lld", message,
                      static_cast<long long>(position));
}

// Converts a byte offset to a field position by counting UTF-16 units when the expression is
// UTF-8. With a 2-byte character followed by a 4-byte one, offset 6 gives 1 + 2 = 3. An offset
// inside a character counts that whole character; a negative one passes through, which
// RegexErrorText prints as no position.
std::int64_t ExpressionFieldPosition(const char* expression, std::int32_t length,
                                     std::int64_t offset, bool utf8) {
    if (offset < 0) return offset;
    if (offset > length) offset = length;
    if (!utf8) return offset;
    const auto* p = reinterpret_cast<const unsigned char*>(expression);
    std::int64_t units = 0;
    for (std::int32_t i = 0; i < offset;) {
        const DecodedChar c = DecodeUtf8Whole(p + i, length - i);
        units += c.cp >= 0x10000 ? 2 : 1;
        i += c.n;
    }
    return units;
}

bool CheckHexField(SearchSpec* query, const char* text, std::int32_t count,
                   std::int32_t minimum, const unsigned char* table, char* echo,
                   FindCheck* check) {
    Pass(check);
    if (count < minimum || count > kHexFieldMax) {
        check->outcome = FC_MESSAGE_BOX;
        std::snprintf(check->message, sizeof check->message,
                      "Number of hex digits must be between %d and %d!", 1,
                      static_cast<int>(kHexFieldMax));
        return false;
    }
    // Converted aside first: a bad digit must not leave a pattern mixed of
    // old and new bytes behind the old length.
    unsigned char bytes[kHexFieldMax / 2];
    std::int32_t n = HexToBytes(bytes, text, count);
    if (n < 0) {
        check->outcome = FC_ERROR_LINE;
        // A negative result carries the bad digit's index as -(index + 1), so that index 0 can be
        // told from success: -1 gives 0, -4 gives 3.
        check->badIndex = -n - 1;
        std::snprintf(check->message, sizeof check->message, "Invalid hex digit \"%c\"!",
                      text[check->badIndex]);
        return false;
    }
    StorePattern(query, bytes, n);
    BytesToText(echo, query->pattern, n, table);
    return true;
}

// Leaves pattern and length alone, so CheckHexField must have accepted the field before. Case
// always matters here, since the digits name exact bytes.
void ConfirmFindHex(SearchSpec* query, bool fromTop, bool markAll) {
    query->flags = ConfirmedFlags(fromTop, markAll) | SF_MATCH_CASE;
}
