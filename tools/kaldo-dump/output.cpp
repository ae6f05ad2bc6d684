/*
 * Collects output in one fixed buffer and passes it to stdout when the next piece would not fit,
 * or when Flush is called. The number, hex and JSON writers all end in Raw or Ansi, which reserve
 * space before they append. A write failure sets a flag that is never cleared, so the result of
 * the last Flush covers the whole run.
 */
#include "tools/kaldo-dump/output.h"

#include <cinttypes>
#include <cstring>

#include "tools/kaldo-dump/runs/utf8.h"


void Output::Raw(const char* text, size_t length) {
    // Room can only make space up to the buffer size. A larger piece is written directly, after a
    // flush that keeps the bytes in order.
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
        // Space is reserved before converting, because the UTF-8 length is known only from the
        // returned end pointer.
        Room(Utf8Room(chunk));
        used_ = static_cast<size_t>(AnsiToUtf8(buffer_ + used_, text, chunk) - buffer_);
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
    Room(Utf8Room(length) + 1);
    char* out = AnsiToUtf8(buffer_ + used_, text, length);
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
        // Dropped even after a short write, so no later flush repeats these bytes.
        used_ = 0;
    }
    if (std::fflush(stdout) != 0) failed_ = true;
    return !failed_;
}
