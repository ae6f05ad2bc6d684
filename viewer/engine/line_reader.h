// LineReader: walks a file forward one display line at a time, the way the
// clipboard copy, the print loop and kaldo-dump read it: read a block,
// format a batch of lines forward, hand them out, go on from the terminator.
// A line of the file is never split by the reader's own limits: a batch whose
// text room or block ends inside a line ends before that line, and the next
// batch lays it out whole. Only a display line wider than the whole text
// room is cut (and flagged LF_INCOMPLETE).
#pragma once

#include <memory>

#include "engine.h"

// One display line handed out by a LineReader; `text` is valid until the
// next call.
struct ReadLine {
    FileOffset offset;          // the first byte the line shows
    FileOffset end;             // where the next line begins
    const unsigned char* text;  // `length` characters, not NUL-terminated
    std::int32_t length;
    std::uint32_t flags;        // LF_TRUNCATED, LF_INCOMPLETE
};

// A whole batch of lines in buffers of the caller's: `entries` has
// kLineEntries slots and `text` kTextBytes bytes. Lines 0 to count - 1,
// their text one after the other; the terminator in slot `count` says where
// the next batch begins.
struct LineBatch {
    LineEntry* entries;
    unsigned char* text;
    std::int32_t count;
};

// The bytes every whole line of a Hex Dump or Raw Text layout takes (the
// last line of a file may take fewer), or 0 for Text, whose lines vary, and
// for a layout whose line does not fit the text room; in a file of
// `fileLength` bytes, whose Hex Dump labels take the digits it needs.
FileOffset FixedLineBytes(const Layout* layout, FileOffset fileLength);

// Why a reader stopped handing out lines.
enum class ReaderStop {
    None,          // still reading
    EndOfFile,     // every line up to the end of the file was handed out
    NoMemory,      // its buffers could not be had
    ReadFailed,    // ReadBlock failed (status() has its word)
    FormatFailed,  // the formatter failed (status() has its word)
    Stalled,       // a batch gave no line or did not move on
};

class LineReader {
public:
    // Reads `file` (a copy is kept; its length is refreshed by every read)
    // from `start`, laid out as `layout` says. A reader that goes far may
    // read `readSize` bytes at once (at least a block): the batches are laid
    // out from the same blocks as with one read per batch.
    // With a `limit`, the file is read as if it ended there (when it is
    // longer): a dump of a growing file shows it as it was.
    LineReader(const ViewedFile* file, const Layout* layout, FileOffset start,
               std::int32_t readSize = kReadBlockSize, FileOffset limit = kOffsetSentinel);
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line: true, or false once the reader has stopped.
    bool Next(ReadLine* line);
    // The next batch, laid out in batch->entries and batch->text (so that a
    // caller may hand it to another thread while the next one is made): true,
    // or false once the reader has stopped. Not to be mixed with Next.
    bool NextBatch(LineBatch* batch);

    ReaderStop stop() const { return stop_; }
    StatusWord status() const { return status_; }
    // Whether a block was read: a failure before that is a failure to read
    // the file at all.
    bool started() const { return started_; }
    // Where the next batch begins.
    FileOffset next() const { return next_; }

private:
    bool ReadBatch(LineEntry* entries, unsigned char* text);
    bool BlockInRead();
    std::int32_t KeepWholeLines(LineEntry* entries, std::int32_t count);
    bool FinishLongLine(LineEntry* line, LineEntry* terminator);

    ViewedFile file_;
    Layout layout_;
    std::int32_t readSize_;
    FileOffset limit_;
    std::unique_ptr<LineEntry[]> entries_;
    std::unique_ptr<unsigned char[]> text_;
    std::unique_ptr<unsigned char[]> buffer_;  // readSize_ bytes
    FileOffset readStart_ = 0;   // the file offset of buffer_[0]
    std::int32_t readBytes_ = 0;  // bytes the last read gave
    FileBlock block_{};          // the block in buffer_ the batches are laid out from
    FileOffset blockStart_ = 0;
    FileOffset next_;       // where the next batch begins
    FileOffset lastTake_ = 0;  // bytes the last batch took
    std::int32_t line_ = 0;    // the next line of the batch to hand out
    std::int32_t count_ = 0;   // lines in the batch
    ReaderStop stop_ = ReaderStop::None;
    StatusWord status_ = 0;
    bool started_ = false;
};
