/*
 * Formats the parts of the status line, each into a buffer of the caller's. Percent and
 * GroupedNumber also serve the limit notices and the match list, so a change to their rounding or
 * grouping shows there too.
 */
#include "viewer/window/rules/status_text.h"

#include <cstdio>

int Percent(FileOffset part, FileOffset whole) {
    // Handling an empty whole first keeps the divisions below from dividing by zero.
    if (whole <= 0 || part <= 0) return 0;
    if (part >= whole) return 100;
    // part * 100 overflows past 92 PB; dividing the whole first loses nothing
    // that a whole percent shows there.
    if (part > INT64_MAX / 100) return static_cast<int>(part / (whole / 100));
    // Integer division rounds down: 199 of 200 gives 99, so 100 appears only once the part reaches
    // the whole.
    return static_cast<int>(part * 100 / whole);
}

void GroupedNumber(char* out, int size, FileOffset value) {
    char digits[32];
    const int n = std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(value));
    char grouped[48];
    int g = 0;
    for (int i = 0; i < n; ++i) {
        grouped[g++] = digits[i];
        const int left = n - 1 - i;
        // A comma follows a digit when a multiple of three digits is still to come: in 1234, three
        // are left after the 1, giving 1,234. The sign is excluded, or -123 would become -,123.
        if (left > 0 && left % 3 == 0 && digits[i] != '-') grouped[g++] = ',';
    }
    grouped[g] = '\0';
    std::snprintf(out, size, "%s", grouped);
}

void StatusPosition(char* out, int size, FileOffset top, FileOffset length) {
    char number[48];
    GroupedNumber(number, sizeof number, top);
    std::snprintf(out, size, "Offset %s (0x%llX)  %d%%", number,
                  static_cast<unsigned long long>(top < 0 ? 0 : top), Percent(top, length));
}

void StatusSize(char* out, int size, FileOffset length) {
    char number[48];
    GroupedNumber(number, sizeof number, length);
    std::snprintf(out, size, "Size %s", number);
}

void StatusLook(char* out, int size, int format, std::uint32_t flags, bool detected) {
    static const char* const kFormats[] = {"Text", "Hex Dump", "Raw Text"};
    // A format outside the table is shown as "Text" rather than read past its end.
    const char* name = format >= 0 && format <= 2 ? kFormats[format] : kFormats[0];
    static const char* const kUnicode[] = {"", "UTF-8", "UTF-16 LE", "UTF-16 BE"};
    const int unicode = UnicodeCodeOf(flags);
    // A Unicode code wins over the two flags, and EBCDIC over ASCII; ANSI is what remains when
    // none is set.
    const char* code = unicode != 0 ? kUnicode[unicode]
                       : (flags & DF_CODE_EBCDIC) ? "EBCDIC"
                       : (flags & DF_CODE_ASCII)  ? "ASCII"
                                                  : "ANSI";
    std::snprintf(out, size, "%s  %s%s  %s", name, code, detected ? " (detected)" : "",
                  (flags & DF_WRAP) ? "Wrap" : "No Wrap");
}

void StatusProgress(char* out, int size, const char* what, FileOffset done, FileOffset total) {
    std::snprintf(out, size, "%s %d%%  (Esc cancels)", what, Percent(done, total));
}
