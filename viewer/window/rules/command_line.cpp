#include "viewer/window/rules/command_line.h"

#include <cstring>

#include "viewer/settings/options.h"

namespace {

inline bool IsSeparator(unsigned char c) { return c >= 1 && c <= 32; }

// The decoded path token, written while it fits.
struct PathOut {
    char* text;
    std::size_t used;
    bool cut;
    void Put(char c) {
        if (used < static_cast<std::size_t>(kPathSize) - 1) text[used++] = c;
        else cut = true;
    }
    void Put(char c, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) Put(c);
    }
    // A cut may have split a UTF-8 sequence: drop what is left of it.
    void End() {
        if (cut && used > 0) {
            std::size_t start = used - 1;
            while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
            const unsigned char lead = static_cast<unsigned char>(text[start]);
            const std::size_t need = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            if (used - start < need) used = start;
        }
        text[used] = '\0';
    }
};

// Reads one path token from `p` as the system's convention splits
// arguments; writes it into `out` when given. Returns where it ended.
const unsigned char* ReadPathToken(const unsigned char* p, PathOut* out) {
    bool quoted = false;
    while (*p != 0 && (quoted || !IsSeparator(*p))) {
        if (*p == '\\') {
            std::size_t slashes = 0;
            while (*p == '\\') ++slashes, ++p;
            if (*p != '"') {
                if (out) out->Put('\\', slashes);
                continue;
            }
            if (out) out->Put('\\', slashes / 2);
            if (slashes % 2 == 1) {
                if (out) out->Put('"');
                ++p;
            }
            continue;  // an even count leaves the quote to the next turn
        }
        if (*p == '"') {
            if (quoted && p[1] == '"') {
                if (out) out->Put('"');
                p += 2;
                continue;
            }
            quoted = !quoted;
            ++p;
            continue;
        }
        if (out) out->Put(static_cast<char>(*p));
        ++p;
    }
    return p;
}

}  // namespace

const char* CommandLineArguments(const char* commandLine) {
    const char* p = commandLine ? commandLine : "";
    bool quoted = false;
    for (; *p != '\0' && (quoted || (*p != ' ' && *p != '\t')); ++p)
        if (*p == '"') quoted = !quoted;
    while (*p == ' ' || *p == '\t') ++p;
    return p;
}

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
        if (startupPath[0] != '\0') {
            p = ReadPathToken(p, nullptr);  // a later path is skipped whole
            continue;
        }
        PathOut out{startupPath, 0, false};
        p = ReadPathToken(p, &out);
        out.End();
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
