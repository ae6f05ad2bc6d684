// The checks that the option dialogs run on their fields when OK or Save is
// pressed, with the messages that refuse a field, and the fixed-point
// numbers of the margin fields (value x 10^decimals, typed with the user's
// decimal separator). Portable: the dialogs only read their controls, call
// these, and show the message (window/options/field_checks_win.h).
#pragma once

#include <cstdint>

class SettingsStore;

// A field's text is read into this room: at most 39 characters count. The
// dialogs read one character more, so that a longer text (pasted or put in
// by a program past the field's limit) is seen and refused, never cut.
constexpr std::int32_t kFieldTextSize = 40;
constexpr std::int32_t kFieldReadSize = kFieldTextSize + 1;
// FormatDecimal's text with its NUL: enough for any int32, sign and separator.
constexpr std::int32_t kDecimalTextSize = 16;
// The most decimals an int32 can carry (10^9 fits, 10^10 does not); more are
// taken as this many.
constexpr std::int32_t kMaxDecimals = 9;
constexpr std::int32_t kFieldMessageSize = 160;

// The regional settings the margin fields follow, process-wide. Until the
// first reading: US measure and ".".
struct MeasureSettings {
    std::int32_t measure;  // "iMeasure": 0 metric (centimetres), else US (inches)
    char decimal;          // the first character of "sDecimal"
};
extern MeasureSettings g_measureSettings;

// Reads "iMeasure" (default 1) and "sDecimal" (default ".") of section
// "intl" from `intl`. A separator that would make numbers ambiguous (empty,
// a digit, a blank or "-") is taken as ".".
void ReadMeasureSettings(SettingsStore* intl, MeasureSettings* out);

// Returns 0 when the whole text is a number, else the 1-based position of
// the first character not accepted (one past the end for a text of nothing
// but blanks and a sign). `value` is written in every case, with exactly
// `decimals` decimals; extra decimals are cut off. Beyond the int32 range
// it saturates at INT32_MIN / INT32_MAX rather than wrapping.
std::int32_t ParseDecimal(const char* text, char separator, std::int32_t decimals,
                          std::int32_t* value);

// Writes `value` into `text` (room for kDecimalTextSize) without trailing
// zeros of the fraction: 150 with 2 decimals is "1.5", 300 is "3", 5 is
// "0.05". Returns the length written.
std::int32_t FormatDecimal(char* text, char separator, std::int32_t decimals, std::int32_t value);

// The outcome of one field check: `message` is what the "Bad Options" box
// shows, "" when the field is valid.
struct FieldCheck {
    bool valid;
    std::int32_t value;  // when valid: the number read, or the list's selection
    char message[kFieldMessageSize];
};

// An integer field: blanks around an optional sign and decimal digits, the
// value within [minimum, maximum]. A null name reads "Value".
bool CheckIntText(const char* text, std::int32_t minimum, std::int32_t maximum, const char* name,
                  FieldCheck* check);

// A drop-down list: valid when something is selected (selection 0 or more).
// A null name reads "value".
bool CheckComboSelection(std::int32_t selection, const char* name, FieldCheck* check);

// A decimal field: `minimum` and `maximum` carry `decimals` decimals. An
// empty text, a value out of range, a text of nothing but blanks and a
// sign, or one longer than a field holds gets the range message; any other
// character not accepted gets the invalid-character message. A null name
// reads "Value".
bool CheckDecimalText(const char* text, char separator, std::int32_t decimals,
                      std::int32_t minimum, std::int32_t maximum, const char* name,
                      FieldCheck* check);
