#include "viewer/print/heading_time.h"

#include <cstdio>
#include <cstring>

#include "common/leading_number.h"

IntlSettings g_intlSettings = {0, 1, ":", "AM", "PM", "MM/dd/yy"};

namespace {

// Copies at most size - 1 characters and the NUL, as the profile functions
// cut a value to the caller's room.
void CopyCut(char* to, int size, const char* from) {
    size_t n = std::strlen(from);
    if (n > static_cast<size_t>(size - 1)) n = static_cast<size_t>(size - 1);
    std::memcpy(to, from, n);
    to[n] = '\0';
}

// Numbers outside their calendar range are brought into it, so that the
// texts keep their widths whatever the caller passes.
int Within(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

// Whether the first `c` in the picture is followed by `count` more of it.
bool Repeated(const char* picture, char c, int count) {
    const char* p = std::strchr(picture, c);
    if (p == nullptr) return false;
    for (int k = 1; k <= count; ++k)
        if (p[k] != c) return false;
    return true;
}

}  // namespace

void ReadIntlSettings(SettingsStore* intl, IntlSettings* out) {
    ValueText value;
    intl->Get("intl", "iTime", "0", &value);
    out->clock24 = LeadingInt(value.text);
    intl->Get("intl", "iTLzero", "1", &value);
    out->hourZero = LeadingInt(value.text);
    intl->Get("intl", "sTime", ":", &value);
    CopyCut(out->timeSeparator, sizeof out->timeSeparator, value.text);
    intl->Get("intl", "s1159", "AM", &value);
    CopyCut(out->morning, sizeof out->morning, value.text);
    intl->Get("intl", "s2359", "PM", &value);
    CopyCut(out->afternoon, sizeof out->afternoon, value.text);
    intl->Get("intl", "sShortDate", "MM/dd/yy", &value);
    CopyCut(out->shortDate, sizeof out->shortDate, value.text);
}

char* FormatHeadingDate(char* out, const IntlSettings* intl, const LocalTime* when) {
    const char* picture = intl->shortDate;
    const int dayWidth = Repeated(picture, 'd', 1) ? 2 : 1;
    const int monthWidth = Repeated(picture, 'M', 1) ? 2 : 1;
    const int yearWidth = Repeated(picture, 'y', 2) ? 4 : 2;
    const char* lastMonth = std::strrchr(picture, 'M');
    char separator = lastMonth != nullptr ? lastMonth[1] : '/';
    // A picture ending in its month ("yyyy/dd/MM") has no character after
    // it: the one before that last run of "M" separates instead.
    if (lastMonth != nullptr && separator == '\0') {
        const char* run = lastMonth;
        while (run > picture && run[-1] == 'M') --run;
        separator = run > picture ? run[-1] : '/';
    }
    const int fullYear = Within(when->year, -1900, 9999 - 1900) + 1900;
    const int year = yearWidth == 4 ? fullYear : fullYear % 100;
    const int day = Within(when->day, 0, 99), month = Within(when->month, 0, 11) + 1;
    char sep[2] = {separator, '\0'};
    char text[64];
    if (picture[0] == 'd')
        std::snprintf(text, sizeof text, "%0*d%s%0*d%s%*d", dayWidth, day, sep, monthWidth, month,
                      sep, yearWidth, year);
    else if (picture[0] == 'y')
        std::snprintf(text, sizeof text, "%*d%s%0*d%s%0*d", yearWidth, year, sep, monthWidth, month,
                      sep, dayWidth, day);
    else
        std::snprintf(text, sizeof text, "%0*d%s%0*d%s%*d", monthWidth, month, sep, dayWidth, day,
                      sep, yearWidth, year);
    CopyCut(out, kHeadingDateSize, text);
    return out;
}

char* FormatHeadingTime(char* out, const IntlSettings* intl, const LocalTime* when) {
    const int hourWidth = intl->hourZero != 0 ? 2 : 1;
    const int hour24 = Within(when->hour, 0, 23), minute = Within(when->minute, 0, 59);
    char text[64];
    if (intl->clock24 != 0) {
        std::snprintf(text, sizeof text, "%0*d%s%02d", hourWidth, hour24, intl->timeSeparator,
                      minute);
    } else {
        const int hour = hour24 % 12 == 0 ? 12 : hour24 % 12;
        std::snprintf(text, sizeof text, "%0*d%s%02d %s", hourWidth, hour, intl->timeSeparator,
                      minute, hour24 < 12 ? intl->morning : intl->afternoon);
    }
    CopyCut(out, kHeadingTimeSize, text);
    return out;
}
