#include "match_columns.h"

#include <cstring>
#include <memory>
#include <new>

#include "hex_geometry.h"
#include "text_rules.h"
#include "unicode.h"

namespace {

void AddRun(ColumnRuns* runs, std::int32_t begin, std::int32_t end) {
    if (begin < end && runs->count < kColumnRunsMost) runs->runs[runs->count++] = {begin, end};
}

// The byte places [*from, *to) of a fixed layout line that shows `shown`
// places of which it holds the bytes [offset, next). A line that starts
// before the file (laid out backward) holds its bytes in its last places.
bool PlacesOf(const ShownLine& line, std::int32_t shown, FileOffset start, FileOffset end,
              std::int32_t* from, std::int32_t* to) {
    const FileOffset offset = line.entry->offset;
    const FileOffset held = line.next - offset;
    FileOffset shift = shown - held;
    if (shift < 0) shift = 0;
    FileOffset a = (start > offset ? start - offset : 0) + shift;
    FileOffset b = (end < line.next ? end - offset : held) + shift;
    if (a < 0) a = 0;
    if (b > shown) b = shown;
    if (a >= b) return false;
    *from = static_cast<std::int32_t>(a);
    *to = static_cast<std::int32_t>(b);
    return true;
}

void HexRuns(const Layout* layout, FileOffset fileLength, const ShownLine& line, FileOffset start,
             FileOffset end, ColumnRuns* runs) {
    HexGeometry g;
    if (!HexGeometryFor(layout->width, fileLength, &g)) return;
    std::int32_t shown = line.entry->length - g.chars;
    if (shown > g.bytes) shown = g.bytes;
    std::int32_t from, to;
    if (!PlacesOf(line, shown, start, end, &from, &to)) return;
    for (std::int32_t group = from / 4; group * 4 < to; ++group) {
        const std::int32_t first = group * 4 > from ? group * 4 : from;
        const std::int32_t last = (group + 1) * 4 < to ? (group + 1) * 4 : to;  // exclusive
        AddRun(runs, HexDigitColumn(g, first), HexDigitColumn(g, last - 1) + 2);
    }
    AddRun(runs, HexCharColumn(g, from), HexCharColumn(g, to - 1) + 1);
}

// Raw Text shows each byte as one character.
void RawRuns(const ShownLine& line, FileOffset start, FileOffset end, ColumnRuns* runs) {
    std::int32_t from, to;
    if (PlacesOf(line, line.entry->length, start, end, &from, &to)) AddRun(runs, from, to);
}

// Measures a Text line's columns by laying out the bytes before a place
// again, as the line window laid out the line: from the line's start.
class TextMeasure {
public:
    TextMeasure(const Layout* layout, FileOffset fileLength, FileOffset lineStart,
                const unsigned char* bytes, std::int32_t size)
        : layout_(layout), fileLength_(fileLength), lineStart_(lineStart), bytes_(bytes),
          block_(new (std::nothrow) unsigned char[static_cast<size_t>(size) + 2]),
          text_(new (std::nothrow) unsigned char[kLineTextMax + 128]) {}

    bool ready() const { return block_ && text_; }

    // The columns the line shows of its bytes before index `at` (a
    // character boundary). Where the file goes on, the bytes are laid out
    // as a line that ends there: the layout sees the characters as the file
    // has them, not a block that ends inside one.
    std::int32_t Before(std::int32_t at) const {
        if (at > 0) std::memcpy(block_.get(), bytes_, static_cast<size_t>(at));
        std::int32_t size = at;
        if (lineStart_ + at < fileLength_) {
            const int code = UnicodeCodeOf(layout_->flags);
            if (code == kCodeUtf16Be) block_[size++] = 0;
            block_[size++] = static_cast<unsigned char>(textrules::LF);
            if (code == kCodeUtf16Le) block_[size++] = 0;
        }
        const FileBlock block{block_.get(), size, 0};
        LineEntry entries[2];
        LineCursor cursor{entries, 2, 0};
        // Room for the widest line and the vector stores past it.
        TextBuffer text{text_.get(), kLineTextMax + 64, 0};
        const FormatRequest request = RequestFor(layout_, lineStart_, FMT_FORWARD, fileLength_);
        if (layout_->formatter(&block, &cursor, &text, &request) & ST_ERROR) return 0;
        if (cursor.index < 1) return 0;
        return Columns(text_.get() + entries[0].textOffset, entries[0].length);
    }

    // The columns of a line's text.
    std::int32_t Columns(const unsigned char* text, std::int32_t length) const {
        const bool utf8 = LinesAreUtf8(layout_->formatter, layout_->flags);
        return utf8 ? TextColumns(text, length) : length;
    }

private:
    const Layout* layout_;
    FileOffset fileLength_;
    FileOffset lineStart_;
    const unsigned char* bytes_;
    std::unique_ptr<unsigned char[]> block_;
    std::unique_ptr<unsigned char[]> text_;
};

void TextRuns(const Layout* layout, FileOffset fileLength, const ShownLine& line,
              const unsigned char* bytes, std::int32_t size, FileOffset start, FileOffset end,
              ColumnRuns* runs) {
    const FileOffset offset = line.entry->offset;
    const FileOffset a = start > offset ? start : offset;
    const FileOffset b = end < line.next ? end : line.next;
    if (a >= b) return;
    // Past the bytes given the line shows nothing.
    std::int32_t from = a - offset < size ? static_cast<std::int32_t>(a - offset) : size;
    std::int32_t to = b - offset < size ? static_cast<std::int32_t>(b - offset) : size;
    if (from >= to) return;
    if (LinesAreUtf8(layout->formatter, layout->flags)) {
        const int code = UnicodeCodeOf(layout->flags);
        from = CharStartAt(bytes, size, from, code, offset);
        to = CharEndAt(bytes, size, to, code, offset);
    }
    const TextMeasure measure(layout, fileLength, offset, bytes, size);
    if (!measure.ready()) return;
    const std::int32_t shown = measure.Columns(line.text, line.entry->length);
    std::int32_t begin = measure.Before(from);
    std::int32_t stop = measure.Before(to);
    if (begin > shown) begin = shown;
    if (stop > shown) stop = shown;
    AddRun(runs, begin, stop);
}

}  // namespace

std::int32_t MatchBytesWanted(const Layout* layout, const ShownLine& line, FileOffset end) {
    if (layout->formatter != FormatText) return 0;
    const FileOffset offset = line.entry->offset;
    // A character more: the end of one that the range ends inside.
    FileOffset stop = end <= kOffsetSentinel - 4 ? end + 4 : kOffsetSentinel;
    if (stop > line.next) stop = line.next;
    if (stop - offset > kReadBlockSize) stop = offset + kReadBlockSize;
    return stop > offset ? static_cast<std::int32_t>(stop - offset) : 0;
}

void MatchColumns(const Layout* layout, FileOffset fileLength, const ShownLine& line,
                  const unsigned char* bytes, std::int32_t size, FileOffset start, FileOffset end,
                  ColumnRuns* runs) {
    runs->count = 0;
    if (line.entry->flags & LF_REPORT) return;  // it stands for no bytes
    if (end <= line.entry->offset || start >= line.next || start >= end) return;
    if (layout->formatter == FormatHex)
        HexRuns(layout, fileLength, line, start, end, runs);
    else if (layout->formatter == FormatRaw)
        RawRuns(line, start, end, runs);
    else if (layout->formatter == FormatText)
        TextRuns(layout, fileLength, line, bytes, size, start, end, runs);
}

StatusWord ReadMatchColumns(ViewedFile* file, const Layout* layout, const ShownLine& line,
                            FileOffset start, FileOffset end, ColumnRuns* runs) {
    runs->count = 0;
    // The length the line was laid out with, not the one the read measures.
    const FileOffset fileLength = file->length;
    const std::int32_t wanted = MatchBytesWanted(layout, line, end);
    if (wanted == 0) {
        MatchColumns(layout, fileLength, line, nullptr, 0, start, end, runs);
        return 0;
    }
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[wanted]);
    if (!buffer) return ST_ERROR;
    file->offset = line.entry->offset;
    const FileBlock request{buffer.get(), wanted, 0};
    FileBlock block{};
    const StatusWord status = ReadBlock(file, &request, &block);
    if (status & ST_ERROR) return status;
    // A file cut short meanwhile may give the block from further up.
    const std::int32_t size = block.anchor < block.size ? block.size - block.anchor : 0;
    MatchColumns(layout, fileLength, line, block.data + block.anchor, size, start, end, runs);
    return status;
}
