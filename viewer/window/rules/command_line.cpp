#include "viewer/window/rules/command_line.h"

#include <cstring>

#include "viewer/settings/options.h"

namespace {

inline bool IsSeparator(unsigned char c) { return c >= 1 && c <= 32; }

}  // namespace

int ParseCommandLine(const char* commandLine, char* startupPath, OptionLetters* letters) {
    std::memset(letters, 0, sizeof *letters);
    startupPath[0] = '\0';
    const unsigned char* p = reinterpret_cast<const unsigned char*>(commandLine ? commandLine : "");
    for (;;) {
        while (IsSeparator(*p)) ++p;
        if (*p == 0) break;
        if (*p == '-' || *p == '/') {
            ++p;
            for (; *p != 0 && !IsSeparator(*p); ++p) {
                unsigned char c = *p;
                if (c >= 'a' && c <= 'z') letters->letter[c - 'a'] = static_cast<char>(c);
                else if (c >= 'A' && c <= 'Z') letters->letter[c - 'A'] = static_cast<char>(c);
            }
            continue;
        }
        const unsigned char* start = p;
        while (*p != 0 && !IsSeparator(*p)) ++p;
        if (startupPath[0] == '\0') {
            size_t length = static_cast<size_t>(p - start);
            if (length > kPathSize - 1) length = kPathSize - 1;
            std::memcpy(startupPath, start, length);
            startupPath[length] = '\0';
        }
    }
    if (startupPath[0] == '\0') std::strcpy(startupPath, "*.*");
    return 0;
}

void ApplyOptionLetters(const OptionLetters& letters, DisplayOptions* options) {
    DisplayOptions& d = *options;
    // A format letter brings that format's own word, as a switch does: the
    // other format's word would lay it out wrongly (Hex Dump three windows
    // wide) and become its word at the next switch. Flag letters act on it.
    int format = -1;
    if (letters.Has('T')) format = 0;
    if (letters.Has('H')) format = 1;
    if (letters.Has('R')) format = 2;
    if (format >= 0) {
        d.format = format;
        d.flags = d.formatFlags[format];
    }
    static const struct {
        char letter;
        std::uint32_t bit;
    } kFlagLetters[] = {{'W', DF_WRAP}, {'O', DF_SPARE}, {'B', DF_BACKGROUND},
                        {'E', DF_EXPAND_TABS}, {'L', DF_FIXED_LENGTH}};
    for (const auto& f : kFlagLetters) {
        char typed = letters.Get(f.letter);
        if (typed == f.letter) d.flags |= f.bit;
        else if (typed == f.letter - 'A' + 'a') d.flags &= ~f.bit;
    }
    if (letters.Has('A')) {
        d.charCode = 1;
        ApplyCharCode(&d);
    }
    if (letters.Has('C')) {
        d.charCode = 2;
        ApplyCharCode(&d);
    }
    // The Unicode codes, after A and C: U UTF-8, V UTF-16 LE, G UTF-16 BE. A
    // code given here is not replaced by one a byte-order mark names.
    static const char kUnicodeLetters[] = {'U', 'V', 'G'};
    for (int i = 0; i < 3; ++i) {
        if (!letters.Has(kUnicodeLetters[i])) continue;
        d.charCode = kCharCodeUtf8 + i;
        ApplyCharCode(&d);
    }
    if (letters.Has('A') || letters.Has('C') || letters.Has('U') || letters.Has('V') ||
        letters.Has('G'))
        d.codeFromCommandLine = 1;
    if (letters.Has('Y')) d.escExit = 1;
    if (letters.Has('F')) d.follow = 1;
}
