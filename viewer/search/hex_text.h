// The conversions of the Find Hex dialog between hex digits, bytes and the
// characters drawn for them.
#pragma once

#include <cstdint>

// Reads `count` characters of hex digits and blanks into bytes. A lone digit
// is a high nibble ("4" gives 0x40, "414" gives 0x41 0x40); a blank ends a
// half-built byte and is otherwise skipped. Returns the number of bytes, or
// -(k + 1) when character k is neither a hex digit nor a blank. `dest` must
// hold (count + 1) / 2 bytes.
std::int32_t HexToBytes(unsigned char* dest, const char* text, std::int32_t count);

// Two uppercase hex digits per byte and a terminating zero; returns
// 2 * count (0 and an empty text when count is below 1).
std::int32_t BytesToHex(char* dest, const unsigned char* bytes, std::int32_t count);

// table[byte] for each byte (a translation table of the engine) and a
// terminating zero.
void BytesToText(char* dest, const unsigned char* bytes, std::int32_t count,
                 const unsigned char* table);
