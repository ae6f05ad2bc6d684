// Rules that turn a settings value text into an option value, beyond the
// leading number itself (common/leading_number.h). Portable.
#pragma once

#include <cstdint>

// Value texts are read into buffers of this size: at most 127 characters of
// a value are seen.
constexpr int kValueSize = 128;

struct ValueText {
    char text[kValueSize];
};

std::int32_t ClampInt(std::int32_t value, std::int32_t low, std::int32_t high);

// A scroll-bar mode: the low 8 bits as a signed number, limited to 0..2.
std::int8_t ScrollMode(std::int32_t value);

// A format or character code index: 0..2; anything else falls back to 0.
std::int32_t ChoiceIndex(std::int32_t value);
// A character code number: 0 to 5 (ANSI to UTF-16 BE), anything else ANSI.
std::int32_t CodeIndex(std::int32_t value);

// The numbers of up to `count` comma-separated fields into `out`: the
// first from the start of the text, each next one from after the next
// comma. A missing field reads as 0.
void CommaFields(const char* text, std::int32_t* out, int count);

// "Font": the face name is the text before the first comma (all of it when
// there is none), cut to fit `faceSize` bytes with its NUL. When a comma is
// followed by at least one character, `pointSize` becomes the number after
// it; otherwise it keeps its value. Then it is limited to 1..240.
void FontValue(const char* text, char* faceName, int faceSize, std::int32_t* pointSize);
