// What a Text dump's walk writes: runs of the segments' UTF-8, which stay
// put until their segment is let go, and lines it laid out itself, in a
// buffer of its own; gathered into few writes.
#pragma once

#include <cstddef>
#include <vector>

#include "dump_write.h"
#include "utf8.h"

class GatheredOutput {
public:
    explicit GatheredOutput(int fd) : fd_(fd) {}

    // Bytes that stay put until the next Flush.
    void Add(const char* data, size_t size);
    // A line laid out by the walk (Windows-1252, which may be read
    // kUtf8ReadPast bytes past its end), converted into the output's own.
    void Line(const unsigned char* text, size_t length);
    // Whether enough is gathered to be written now.
    bool Full() const;
    // Writes everything gathered; 0, or the errno of the write that failed.
    int Flush();

private:
    struct Piece {
        const char* data;  // null: in own_, from offset
        size_t offset;
        size_t size;
    };
    int fd_;
    std::vector<Piece> pieces_;
    Utf8Lines own_{false, AnsiToUtf8Padded};
};
