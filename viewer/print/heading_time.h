// The date and time of a printed page's heading, written the way the user's
// regional settings ("intl" in WIN.INI) ask. Portable: the settings come
// through a SettingsStore and the local time as a record, so that the tests
// and kaldo-dump can give any of both.
#pragma once

#include <cstdint>

#include "viewer/settings/settings_keys.h"

// The regional settings a heading uses; texts are cut to their room.
struct IntlSettings {
    std::int32_t clock24;      // "iTime": nonzero, the 24-hour clock
    std::int32_t hourZero;     // "iTLzero": nonzero, hours always two digits
    char timeSeparator[2];     // "sTime"
    char morning[5];           // "s1159"
    char afternoon[5];         // "s2359"
    char shortDate[12];        // "sShortDate": the short-date picture
};

extern IntlSettings g_intlSettings;

// A moment of local calendar time.
struct LocalTime {
    std::int32_t day;     // 1..31
    std::int32_t month;   // 0..11
    std::int32_t year;    // years since 1900
    std::int32_t hour;    // 0..23
    std::int32_t minute;  // 0..59
};

// Room for either text with its NUL.
constexpr int kHeadingDateSize = 16;
constexpr int kHeadingTimeSize = 16;

// Reads the six keys of section "intl"; a missing key gives its default, a
// present but empty one an empty text.
void ReadIntlSettings(SettingsStore* intl, IntlSettings* out);

// The short date of `when` by the picture: widths, order and separator come
// from it; the date always has three numbers. Returns `out`.
char* FormatHeadingDate(char* out, const IntlSettings* intl, const LocalTime* when);

// Hours and minutes of `when` on the settings' clock. Returns `out`.
char* FormatHeadingTime(char* out, const IntlSettings* intl, const LocalTime* when);
