// The Text format in UTF-8 and UTF-16: lines of characters, not bytes. Tabs,
// the wrap width and truncation count columns (wide characters two, marks
// none); an invalid sequence shows one U+FFFD for its maximal subpart
// (UTF-8) or for its unit (UTF-16). The line text is UTF-8; offsets stay
// byte offsets.
#include "text_run.h"
#include "unicode.h"

namespace textrun {

namespace {

// The character at index p; a sequence cut short by the end of the run's
// bytes shows one U+FFFD (the run's end is never inside a character that
// the file completes: see PrepareCharRun).
inline DecodedChar CharAt(const TextRun* run, std::int32_t p) {
    const std::int32_t left = run->size - p;
    if (run->code == kCodeUtf8) return DecodeUtf8Whole(run->data + p, left);
    if ((p - run->lo) & 1) return {kReplacementChar, 1};  // an odd byte left over
    DecodedChar c = DecodeUtf16(run->data + p, left, run->code == kCodeUtf16Be);
    if (c.n == 0) c.n = left < 2 ? left : 2;
    return c;
}

// The index of the first line end at or after `pos`, or `size`.
std::int32_t SkipToLineEndUnits(const TextRun* run, std::int32_t pos) {
    const std::int32_t u = run->unit;
    if (u == 2 && ((pos - run->lo) & 1)) ++pos;
    while (pos + u <= run->size && !IsLineEnd(UnitAt(run, pos))) pos += u;
    return pos + u <= run->size ? pos : run->size;
}

}  // namespace

// The end of the character that holds the byte before index `anchor`: the
// anchor itself when a character starts there, or when the block ends first.
std::int32_t CharEndFrom(const TextRun* run, std::int32_t anchor) {
    if (anchor <= run->lo || anchor >= run->size) return anchor;
    if (run->unit == 1) {
        for (std::int32_t q = anchor - 3 < 0 ? 0 : anchor - 3; q < anchor; ++q) {
            const DecodedChar c = DecodeUtf8(run->data + q, run->size - q);
            if (c.n > anchor - q) return q + c.n;
        }
        return anchor;
    }
    std::int32_t end = anchor;
    if ((end - run->lo) & 1) ++end;
    if (end + 2 <= run->size && end - 2 >= run->lo) {
        const unsigned hi = UnitAt(run, end - 2), lo = UnitAt(run, end);
        if (hi >= 0xD800 && hi <= 0xDBFF && lo >= 0xDC00 && lo <= 0xDFFF) end += 2;
    }
    return end <= run->size ? end : anchor;
}

std::int32_t PrepareCharRun(TextRun* run, const FileBlock* block, const FormatRequest* request) {
    const int code = UnicodeCodeOf(request->flags);
    run->code = code;
    run->unit = code == kCodeUtf8 ? 1 : 2;
    run->lo = 0;
    // A block whose place in the file is not known (an offset before its
    // anchor) is laid out as it is: no unit boundary or end of the file to
    // keep to.
    if (request->offset < block->anchor) return 0;
    const FileOffset blockStart = request->offset - block->anchor;
    run->lo = run->unit == 2 ? static_cast<std::int32_t>(blockStart & 1) : 0;
    if (run->unit == 2) {
        // Ctrl+Z is the file's last unit.
        run->ctrlZ = -1;
        const FileOffset last = request->fileLength - 2 - blockStart;
        if (((last - run->lo) & 1) == 0 && last >= 0 && last + 2 <= block->size &&
            UnitAt(run, static_cast<std::int32_t>(last)) == CTRL_Z)
            run->ctrlZ = static_cast<std::int32_t>(last);
    }
    if (request->direction == FMT_BACKWARD) {
        const std::int32_t end = CharEndFrom(run, run->pos);
        const std::int32_t moved = end - run->pos;
        run->pos = end;
        return moved;
    }
    if (block->size >= request->fileLength - blockStart) return 0;
    // Going forward the block must not end inside a character: the lines
    // stop before it and the next batch begins with it.
    std::int32_t end = block->size;
    if (run->unit == 1) {
        for (std::int32_t q = end - 3 < 0 ? 0 : end - 3; q < end; ++q) {
            if (DecodeUtf8(run->data + q, end - q).n == 0) {
                end = q;
                break;
            }
        }
    } else {
        if ((end - run->lo) & 1) --end;
        if (end - 2 >= run->lo) {
            const unsigned u = UnitAt(run, end - 2);
            if (u >= 0xD800 && u <= 0xDBFF) end -= 2;
        }
    }
    // A UTF-16 block that holds no whole unit after the anchor shows none: a
    // line never ends inside a unit. (UTF-8 shows the bytes it has.)
    if (end > block->anchor)
        run->size = end;
    else if (run->unit == 2 && block->anchor < run->size)
        run->size = block->anchor;
    return 0;
}

std::int32_t FirstCharStart(const TextRun* run, std::int32_t j) {
    if (run->unit == 2) {
        // A low surrogate belongs to a unit before the block.
        if (j + 2 <= run->size) {
            const unsigned u = UnitAt(run, j);
            if (u >= 0xDC00 && u <= 0xDFFF) return j + 2;
        }
        return j;
    }
    // UTF-8 synchronises itself: at most three continuation bytes of a
    // character that began before the block.
    std::int32_t k = j;
    while (k < j + 3 && k < run->size && (run->data[k] & 0xC0) == 0x80) ++k;
    return k;
}

LineEnd FormatCharLine(TextRun* run, LineEntry* entry) {
    const unsigned char* data = run->data;
    const std::int32_t size = run->size;
    const std::int32_t width = run->width;
    const bool utf8 = run->code == kCodeUtf8;
    std::int32_t pos = run->pos;
    std::int32_t used = run->used;
    std::int32_t length = 0;  // columns
    bool truncated = false;
    bool finished = false;

    entry->textOffset = used;
    entry->flags = 0;
    while (pos < size) {
        if (utf8) {
            // Printable ASCII, the bulk of most files, one column a byte.
            std::int32_t n = size - pos;
            if (n > width - length) n = width - length;
            if (n > run->capacity - used) n = run->capacity - used;
            if (n > kLineTextMax - (used - entry->textOffset)) n = kLineTextMax - (used - entry->textOffset);
            const std::int32_t start = pos;
            const std::int32_t stop = pos + n;
            while (pos < stop && data[pos] >= 0x20 && data[pos] < 0x7F) run->text[used++] = data[pos++];
            length += pos - start;
            if (pos >= size) break;
        }
        const DecodedChar c = CharAt(run, pos);
        if (IsLineEnd(c.cp)) {
            pos += c.n;
            if (pos < size) {
                const DecodedChar d = CharAt(run, pos);
                if (PairsWith(c.cp, d.cp)) pos += d.n;
            }
            if (pos == run->ctrlZ) pos += run->unit;
            finished = true;
            break;
        }
        if (c.cp == TAB && run->expandTabs) {
            const std::int32_t stop = textrules::TabStop(length, run->tabLength, width);
            if (length < stop && used >= run->capacity) {
                break;
            }
            while (length < stop && used < run->capacity && used - entry->textOffset < kLineTextMax) {
                run->text[used++] = ' ';
                ++length;
            }
            pos += c.n;
            continue;
        }
        const std::uint32_t shown = ShownChar(c.cp, run->keepFormFeed);
        const int columns = CharColumns(shown);
        // A line takes at least one character, even one wider than the line;
        // its text no more than a line may hold.
        const bool fits = used - entry->textOffset + Utf8Length(shown) <= kLineTextMax;
        if ((length + columns <= width || length == 0) && fits) {
            if (used + Utf8Length(shown) > run->capacity) {
                break;
            }
            if (utf8 && shown == c.cp && c.n > 1 && c.cp != kReplacementChar) {
                // A valid sequence shows as itself: its bytes are its text.
                for (std::int32_t k = 0; k < c.n; ++k) run->text[used + k] = data[pos + k];
                used += c.n;
            } else {
                used += EncodeUtf8(shown, run->text + used);
            }
            length += columns;
            pos += c.n;
            continue;
        }
        if (run->wrap) {
            finished = true;
            break;
        }
        // No wrap: the rest of the physical line is not shown.
        pos = SkipToLineEndUnits(run, pos);
        truncated = true;
    }

    entry->length = used - entry->textOffset;
    if (truncated) {
        entry->flags |= LF_TRUNCATED;
        run->status |= ST_TRUNCATED;
    }
    run->pos = pos;
    run->used = used;
    if (finished) return kFinished;
    if (run->wrap && length >= width) return kFinished;
    if (pos >= size) return kBlockEnded;
    return kTextFull;
}

}  // namespace textrun

std::int32_t CharEndAt(const unsigned char* data, std::int32_t size, std::int32_t index, int code,
                       FileOffset blockStart) {
    textrun::TextRun run{};
    run.data = data;
    run.size = size;
    run.code = code;
    run.unit = code == kCodeUtf8 ? 1 : 2;
    run.lo = run.unit == 2 ? static_cast<std::int32_t>(blockStart & 1) : 0;
    return textrun::CharEndFrom(&run, index);
}
