/*
 * Converts OEM line text by one table lookup a byte: OemTextToUtf8 through the units of
 * OemTextUnits, OemTextToAnsi through the ASCII translation table, which CR and LF bypass
 * unchanged.
 */
#include "oem_text.h"

#include "oem.h"
#include "unicode.h"

namespace {

struct OemUnits {
    std::uint16_t units[256];
    OemUnits() {
        for (int i = 0; i < 0x20; ++i) units[i] = 0xB7;
        units[0x09] = 0xA4;
        units[0x0C] = 0xF0;
        units[0x0D] = 0x0D;  // CR and LF
        units[0x0A] = 0x0A;
        // Fills the other 224 entries, 0x20 to 0xFF.
        ConvertOemUpperToUnicode(units + 0x20);
    }
};

}  // namespace

const std::uint16_t* OemTextUnits() {
    static const OemUnits table;
    return table.units;
}

void OemTextToAnsi(const unsigned char* text, std::int32_t length, unsigned char* out) {
    const unsigned char* ascii = GetTranslationTable(DF_CODE_ASCII);
    for (std::int32_t i = 0; i < length; ++i) {
        const unsigned char b = text[i];
        out[i] = (b == '\r' || b == '\n') ? b : ascii[b];
    }
}

std::int32_t OemTextToUtf8(const unsigned char* text, std::int32_t length, unsigned char* out) {
    const std::uint16_t* units = OemTextUnits();
    std::int32_t n = 0;
    // A tab's unit 0xA4 takes two bytes, so `out` can need more than `length`.
    for (std::int32_t i = 0; i < length; ++i) n += EncodeUtf8(units[text[i]], out + n);
    return n;
}
