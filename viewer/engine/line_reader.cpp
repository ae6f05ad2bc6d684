#include "line_reader.h"

#include "unicode.h"

#include <new>

LineReader::LineReader(const ViewedFile* file, const Layout* layout, FileOffset start,
                       std::int32_t readSize)
    : file_(*file),
      layout_(*layout),
      readSize_(readSize > kReadBlockSize ? readSize : kReadBlockSize),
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
        file_.offset = next_;
        const FileBlock request{buffer_.get(), readSize_, 0};
        FileBlock read{};
        status_ = ReadBlock(&file_, &request, &read);
        if (status_ & ST_ERROR) {
            stop_ = ReaderStop::ReadFailed;
            return false;
        }
        started_ = true;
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
    const FormatRequest format{next_, FMT_FORWARD, layout_.flags, layout_.width,
                               layout_.tabLength, file_.length};
    status_ = layout_.formatter(&block_, &cursor, &room, &format);
    if (status_ & ST_ERROR) {
        stop_ = ReaderStop::FormatFailed;
        return false;
    }
    // UTF-8 text fills the room two to four times as fast as its lines: a
    // last line cut by the room is left whole to the next batch.
    if (LinesAreUtf8(layout_.formatter, layout_.flags) && cursor.index > 1 &&
        !(status_ & ST_PARTIAL) && (entries[cursor.index - 1].flags & LF_INCOMPLETE)) {
        --cursor.index;
        WriteTerminator(&cursor, cursor.index, entries[cursor.index].offset);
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
