/*
 * Turns numbers and texts read from the settings into values within fixed ranges. Scroll modes and
 * point sizes move to the nearest limit, while choice and code numbers out of range become 0. The
 * comma-separated texts are split here, and LeadingInt parses their numbers.
 */
#include "viewer/settings/value_rules.h"

#include <cstring>

#include "common/leading_number.h"
#include "viewer/settings/options.h"

std::int32_t ClampInt(std::int32_t value, std::int32_t low, std::int32_t high) {
    return value < low ? low : value > high ? high : value;
}

std::int8_t ScrollMode(std::int32_t value) {
    auto low = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) & 0xFF);
    // 255 becomes -1 and is then limited to 0; 258 keeps only its low byte, 2.
    std::int32_t mode = low >= 0x80 ? low - 0x100 : low;
    return static_cast<std::int8_t>(ClampInt(mode, 0, 2));
}

std::int32_t ChoiceIndex(std::int32_t value) { return value >= 0 && value <= 2 ? value : 0; }

std::int32_t CodeIndex(std::int32_t value) { return value >= 0 && value < kCodeCount ? value : 0; }

void CommaFields(const char* text, std::int32_t* out, int count) {
    const char* field = text;
    for (int i = 0; i < count; ++i) {
        out[i] = field ? LeadingInt(field) : 0;
        // Once no comma is left, field stays null and the remaining entries get 0.
        if (field) {
            field = std::strchr(field, ',');
            if (field) ++field;
        }
    }
}

void FontValue(const char* text, char* faceName, int faceSize, std::int32_t* pointSize) {
    const char* comma = std::strchr(text, ',');
    std::size_t length = comma ? static_cast<std::size_t>(comma - text) : std::strlen(text);
    if (faceSize > 0) {
        // One byte is held back for the NUL, so a faceSize of 32 keeps at most 31 characters.
        std::size_t room = static_cast<std::size_t>(faceSize) - 1;
        if (length > room) length = room;
        std::memcpy(faceName, text, length);
        faceName[length] = '\0';
    }
    if (comma && comma[1] != '\0') *pointSize = LeadingInt(comma + 1);
    *pointSize = ClampInt(*pointSize, 1, 240);
}
