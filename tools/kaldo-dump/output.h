// Buffered standard output for kaldo-dump: large writes, Windows-1252 text
// turned into UTF-8, and the small JSON pieces the probes need.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class Output {
public:
    Output() = default;
    ~Output() { Flush(); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    void Raw(const char* text, size_t length);
    void Raw(const std::string& text) { Raw(text.data(), text.size()); }
    // Appends Windows-1252 characters as UTF-8.
    void Ansi(const unsigned char* text, size_t length);
    // The same, followed by a line feed.
    void AnsiLine(const unsigned char* text, size_t length);
    void Int(std::int64_t value);
    void Unsigned(std::uint64_t value);
    void Hex(const unsigned char* bytes, size_t length);  // lowercase, no separators
    // A JSON string of Windows-1252 characters: quoted, escaped, in UTF-8.
    void JsonString(const char* text, size_t length);
    // A JSON string of NUL-terminated Windows-1252 text; null when `text` is.
    void JsonText(const char* text);
    bool Flush();  // false when stdout failed

private:
    void Room(size_t n) {
        if (used_ + n > sizeof buffer_) Flush();
    }
    char buffer_[1 << 17];
    size_t used_ = 0;
    bool failed_ = false;
};
