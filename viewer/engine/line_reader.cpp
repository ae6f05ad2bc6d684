#include "line_reader.h"

#include "whole_lines.h"
#include "unicode.h"

#include <new>

LineReader::LineReader(const ViewedFile* file, const Layout* layout, FileOffset start,
                       std::int32_t readSize, FileOffset limit)
    : file_(*file),
      layout_(*layout),
      readSize_(readSize > kReadBlockSize ? readSize : kReadBlockSize),
      limit_(limit),
      entries_(new (std::nothrow) LineEntry[kLineEntries]()),
      text_(new (std::nothrow) unsigned char[kTextBytes]),
      buffer_(new (std::nothrow) unsigned char[static_cast<size_t>(readSize_)]),
      next_(start < 0 ? 0 : start) {
    if (!entries_ || !text_ || !buffer_) stop_ = ReaderStop::NoMemory;
}

bool LineReader::Next(ReadLine* line) {
    if (line_ >= count_ &&
        (stop_ != ReaderStop::None || !ReadBatch(entries_.get(), text_.get())))
        return false;
    const LineEntry& e = entries_[line_];
    line->offset = e.offset;
    line->end = entries_[line_ + 1].offset;
    line->text = text_.get() + e.textOffset;
    line->length = e.length;
    line->flags = e.flags;
    ++line_;
    return true;
}

bool LineReader::NextBatch(LineBatch* batch) {
    batch->count = 0;
    if (stop_ != ReaderStop::None || !ReadBatch(batch->entries, batch->text)) return false;
    batch->count = count_;
    line_ = count_;
    return true;
}

// A block read for one batch serves the next batches too while they give the
// same lines as a fresh read would: always when the block runs to the end of
// the file; and in Hex Dump and Raw Text, whose batches all take the same
// number of bytes until the bytes run out, while the block holds as many
// bytes as the last batch took.
bool LineReader::ReadBatch(LineEntry* entries, unsigned char* text) {
    if (started_ && next_ >= file_.length) {
        stop_ = ReaderStop::EndOfFile;
        return false;
    }
    const FileOffset blockEnd = blockStart_ + block_.size;
    const bool serves =
        started_ && next_ >= blockStart_ && next_ <= blockEnd &&
        (blockEnd == file_.length ||
         (layout_.formatter != FormatText && lastTake_ > 0 && blockEnd - next_ >= lastTake_));
    if (!serves && !(started_ && BlockInRead())) {
        // Near the limit the read ends there, as it would at the file's end.
        FileOffset back = 0;
        if (next_ < limit_ && limit_ - next_ < readSize_)
            back = next_ < readSize_ - (limit_ - next_) ? next_ : readSize_ - (limit_ - next_);
        file_.offset = next_;
        const FileBlock request{buffer_.get(), readSize_, static_cast<std::int32_t>(back)};
        FileBlock read{};
        status_ = ReadBlock(&file_, &request, &read);
        if (status_ & ST_ERROR) {
            stop_ = ReaderStop::ReadFailed;
            return false;
        }
        started_ = true;
        if (file_.length > limit_) {
            file_.length = limit_;
            const FileOffset held = limit_ - (next_ - read.anchor);
            if (read.size > held) read.size = static_cast<std::int32_t>(held < 0 ? 0 : held);
        }
        if (next_ >= file_.length) {
            stop_ = ReaderStop::EndOfFile;
            return false;
        }
        readStart_ = next_ - read.anchor;
        readBytes_ = read.size;
        BlockInRead();
    }
    block_.anchor = static_cast<std::int32_t>(next_ - blockStart_);
    LineCursor cursor{entries, kLineEntries, 0};
    TextBuffer room{text, kTextBytes, 0};
    const FormatRequest format = RequestFor(&layout_, next_, FMT_FORWARD, file_.length);
    status_ = layout_.formatter(&block_, &cursor, &room, &format);
    if (status_ & ST_ERROR) {
        stop_ = ReaderStop::FormatFailed;
        return false;
    }
    if (cursor.index > 0) {
        cursor.index = KeepWholeLines(entries, cursor.index);
        if (stop_ != ReaderStop::None) return false;
    }
    const FileOffset after = entries[cursor.index].offset;
    if (cursor.index <= 0 || after <= next_) {
        stop_ = ReaderStop::Stalled;
        return false;
    }
    lastTake_ = after - next_;
    next_ = after;
    line_ = 0;
    count_ = cursor.index;
    return true;
}

// The block a read of kReadBlockSize bytes at next_ would give, as ReadBlock
// places it (moved back to end at the end of the file), when the last read
// holds it: the formatter then sees the very bytes a fresh read would give
// it, without their being read again.
bool LineReader::BlockInRead() {
    const FileOffset length = file_.length;
    FileOffset start = next_;
    FileOffset size = kReadBlockSize;
    if (size > length - start) {
        start = length - size < 0 ? 0 : length - size;
        if (size > length - start) size = length - start;
    }
    if (start < readStart_ || start + size > readStart_ + readBytes_ || next_ - start > size) return false;
    block_.data = buffer_.get() + (start - readStart_);
    block_.size = static_cast<std::int32_t>(size);
    blockStart_ = start;
    return true;
}

// Ends the batch before a line that its text room or its block cut, so that
// the next batch lays that line out whole; returns the lines kept. A line
// that is alone in its batch cannot go to the next one: an unwrapped Text
// line longer than a block is finished here, its line end looked for as far
// on as it lies; any other (a row wider than the whole room) stays cut.
std::int32_t LineReader::KeepWholeLines(LineEntry* entries, std::int32_t count) {
    const LastLine stand = StandOfLastLine(&layout_, entries, 0, count, blockStart_ + block_.size,
                                           file_.length);
    if (stand == LastLine::Cut) {
        LineCursor cursor{entries, kLineEntries, 0};
        WriteTerminator(&cursor, count - 1, entries[count - 1].offset);
        return count - 1;
    }
    if (stand == LastLine::CutAlone && layout_.formatter == FormatText &&
        !(layout_.flags & DF_WRAP) && !FinishLongLine(&entries[0], &entries[1])) {
        stop_ = ReaderStop::ReadFailed;
        return 0;
    }
    return count;
}

// An unwrapped line alone in its batch: its line end lies beyond the block.
bool LineReader::FinishLongLine(LineEntry* line, LineEntry* terminator) {
    status_ = FinishUnwrappedLine(&file_, limit_, layout_.flags, buffer_.get(), readSize_, line,
                                  terminator);
    // That used the read buffer: the next batch reads its block anew.
    readBytes_ = 0;
    block_.size = 0;
    blockStart_ = 0;
    return !(status_ & ST_ERROR);
}

FileOffset FixedLineBytes(const Layout* layout, FileOffset fileLength) {
    if (layout->formatter == FormatRaw) {
        const std::int32_t width = layout->width < 1 ? 1 : layout->width;
        return width <= kTextBytes ? width : 0;
    }
    if (layout->formatter != FormatHex) return 0;
    std::unique_ptr<unsigned char[]> bytes(new (std::nothrow) unsigned char[kReadBlockSize]());
    std::unique_ptr<LineEntry[]> entries(new (std::nothrow) LineEntry[kLineEntries]);
    std::unique_ptr<unsigned char[]> text(new (std::nothrow) unsigned char[kTextBytes]);
    if (!bytes || !entries || !text) return 0;
    const FileBlock block{bytes.get(), kReadBlockSize, 0};
    LineCursor cursor{entries.get(), kLineEntries, 0};
    TextBuffer room{text.get(), kTextBytes, 0};
    const FormatRequest request = RequestFor(layout, 0, FMT_FORWARD, fileLength);
    if (layout->formatter(&block, &cursor, &room, &request) & ST_ERROR) return 0;
    return cursor.index >= 1 ? entries[1].offset - entries[0].offset : 0;
}
