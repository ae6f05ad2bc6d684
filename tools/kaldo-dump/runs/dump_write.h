// What kaldo-dump's user mode writes: lines gathered as UTF-8 in a growing
// buffer, and whole writes to a file descriptor.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>

#include "tools/kaldo-dump/runs/utf8.h"

class Utf8Lines {
public:
    // How Windows-1252 text is converted: AnsiToUtf8 or one of its kind.
    using Convert = char* (*)(char* out, const unsigned char* text, size_t length);

    // The lines' text: Windows-1252 (converted by `convert`), or UTF-8
    // already.
    explicit Utf8Lines(bool textIsUtf8, Convert convert = AnsiToUtf8)
        : textIsUtf8_(textIsUtf8), convert_(convert) {}

    // Appends the text of a line as UTF-8 and a line feed.
    void Line(const unsigned char* text, size_t length) {
        Reserve(LineRoom(length));
        Put(text, length);
    }
    // The room Line needs for a line of `length` bytes; Put appends it with
    // no test, when that room has been reserved for all the lines together.
    static size_t LineRoom(size_t length) { return Utf8Room(length) + 1; }
    void Reserve(size_t more);
    void Put(const unsigned char* text, size_t length) {
        char* out = data_.get() + used_;
        if (textIsUtf8_) {
            std::memcpy(out, text, length);
            out += length;
        } else {
            out = convert_(out, text, length);
        }
        *out++ = '\n';
        used_ = static_cast<size_t>(out - data_.get());
    }
    const char* data() const { return data_.get(); }
    size_t size() const { return used_; }
    void Clear() { used_ = 0; }

private:
    bool textIsUtf8_;
    Convert convert_;
    std::unique_ptr<char[]> data_;
    size_t capacity_ = 0;
    size_t used_ = 0;
};

// Writes all `size` bytes to `fd`; returns 0, or the errno of the failure.
int WriteAll(int fd, const char* data, size_t size);
