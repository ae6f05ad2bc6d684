// The number at the start of a settings value, as both deliverables read it:
// blanks (space, tab) skipped, an optional sign, then decimal digits up to
// the first other character. No digits reads as 0.
#pragma once

#include <cstdint>

// Numbers beyond the 32-bit range saturate at INT32_MIN / INT32_MAX.
std::int32_t LeadingInt(const char* text);

// For words written as unsigned decimal: numbers from INT32_MIN to
// UINT32_MAX are taken modulo 2^32 (so "-1" and "4294967295" agree);
// beyond that they saturate at those two limits.
std::uint32_t LeadingWord(const char* text);
