#include "output.h"

#include <cinttypes>
#include <cstring>

namespace {

// Windows-1252 0x80..0x9F; the five unassigned bytes map to the C1 controls
// of the same number, as the system's conversion does.
const std::uint16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Each byte's UTF-8 sequence in memory order, stored four bytes at a time
// whatever its length.
struct Utf8Table {
    std::uint32_t sequence[256];
    unsigned char length[256];
    Utf8Table() {
        for (int b = 0; b < 256; ++b) {
            std::uint32_t cp = (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : static_cast<std::uint32_t>(b);
            unsigned char bytes[4] = {0, 0, 0, 0};
            if (cp < 0x80) {
                bytes[0] = static_cast<unsigned char>(cp);
                length[b] = 1;
            } else if (cp < 0x800) {
                bytes[0] = static_cast<unsigned char>(0xC0 | (cp >> 6));
                bytes[1] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
                length[b] = 2;
            } else {
                bytes[0] = static_cast<unsigned char>(0xE0 | (cp >> 12));
                bytes[1] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
                bytes[2] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
                length[b] = 3;
            }
            std::memcpy(&sequence[b], bytes, 4);
        }
    }
};
const Utf8Table kUtf8;

// Stores four bytes whatever the sequence's length; the caller leaves room.
inline char* PutUtf8(char* out, unsigned char b) {
    const std::uint32_t sequence = kUtf8.sequence[b];
    const unsigned length = kUtf8.length[b];
    std::memcpy(out, &sequence, 4);
    return out + length;
}

// Most text is ASCII: eight bytes are tested and copied at once. `out` has
// room for 3 * length + 8 bytes; returns the new end.
char* ToUtf8(char* out, const unsigned char* text, size_t length) {
    size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text + i, 8);
        if ((word & 0x8080808080808080ull) == 0) {
            std::memcpy(out, &word, 8);
            out += 8;
            continue;
        }
        const unsigned char* t = text + i;
        out = PutUtf8(out, t[0]);
        out = PutUtf8(out, t[1]);
        out = PutUtf8(out, t[2]);
        out = PutUtf8(out, t[3]);
        out = PutUtf8(out, t[4]);
        out = PutUtf8(out, t[5]);
        out = PutUtf8(out, t[6]);
        out = PutUtf8(out, t[7]);
    }
    for (; i < length; ++i) out = PutUtf8(out, text[i]);
    return out;
}

}  // namespace

void Output::Raw(const char* text, size_t length) {
    if (length > sizeof buffer_) {
        Flush();
        if (std::fwrite(text, 1, length, stdout) != length) failed_ = true;
        return;
    }
    Room(length);
    std::memcpy(buffer_ + used_, text, length);
    used_ += length;
}

void Output::Ansi(const unsigned char* text, size_t length) {
    while (length > 0) {
        size_t chunk = length < 4096 ? length : 4096;
        Room(chunk * 3 + 8);
        used_ = static_cast<size_t>(ToUtf8(buffer_ + used_, text, chunk) - buffer_);
        text += chunk;
        length -= chunk;
    }
}

void Output::AnsiLine(const unsigned char* text, size_t length) {
    if (length > 4096) {
        Ansi(text, length);
        Raw("\n", 1);
        return;
    }
    Room(length * 3 + 9);
    char* out = ToUtf8(buffer_ + used_, text, length);
    *out++ = '\n';
    used_ = static_cast<size_t>(out - buffer_);
}

void Output::Int(std::int64_t value) {
    char s[24];
    int n = std::snprintf(s, sizeof s, "%" PRId64, value);
    Raw(s, static_cast<size_t>(n));
}

void Output::Unsigned(std::uint64_t value) {
    char s[24];
    int n = std::snprintf(s, sizeof s, "%" PRIu64, value);
    Raw(s, static_cast<size_t>(n));
}

void Output::Hex(const unsigned char* bytes, size_t length) {
    static const char digits[] = "0123456789abcdef";
    for (size_t i = 0; i < length; ++i) {
        char pair[2] = {digits[bytes[i] >> 4], digits[bytes[i] & 15]};
        Raw(pair, 2);
    }
}

void Output::JsonString(const char* text, size_t length) {
    Raw("\"", 1);
    for (size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            const char escaped[2] = {'\\', static_cast<char>(c)};
            Raw(escaped, 2);
        } else if (c < 0x20) {
            char escaped[8];
            const int n = std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            Raw(escaped, static_cast<size_t>(n));
        } else {
            Ansi(&c, 1);
        }
    }
    Raw("\"", 1);
}

void Output::JsonText(const char* text) {
    if (text == nullptr) {
        Raw("null", 4);
        return;
    }
    JsonString(text, std::strlen(text));
}

bool Output::Flush() {
    if (used_ > 0) {
        if (std::fwrite(buffer_, 1, used_, stdout) != used_) failed_ = true;
        used_ = 0;
    }
    if (std::fflush(stdout) != 0) failed_ = true;
    return !failed_;
}
