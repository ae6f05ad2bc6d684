// The Text format: lines broken at the file's line ends (CR, LF, CR LF or
// LF CR; in EBCDIC its NL and LF too, see text_rules.h), tabs expanded, long lines wrapped or cut at the width. Line ends,
// tabs and Ctrl+Z are tested on raw bytes; every other byte is drawn through
// the translation table.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "byte_runs.h"
#include "engine.h"
#include "text_run.h"
#include "unicode.h"

namespace {

using namespace textrun;

// The line ends of a byte layout: CR and LF (tested as they always were),
// or EBCDIC's as well.
template <bool kEbcdic>
inline bool EndsLine(unsigned b) {
    return kEbcdic ? IsLineEnd(b, textrules::kEbcdicLineEnds) : IsLineEnd(b);
}
template <bool kEbcdic>
inline bool Pairs(unsigned first, unsigned next) {
    return kEbcdic ? PairsWith(first, next, textrules::kEbcdicLineEnds) : PairsWith(first, next);
}
template <bool kEbcdic>
inline std::int32_t LineEndAtOrAfter(const unsigned char* data, std::int32_t pos, std::int32_t size) {
    return kEbcdic ? FirstLineEnd(data, pos, size, textrules::kEbcdicLineEnds)
                   : FirstLineEnd(data, pos, size);
}

// Copies the ordinary bytes from `pos` (the first is one) through the
// table to `used`, at most `room` of them: up to a line end, or a tab that
// is expanded. Sixteen bytes are tested and stored at once while they lie
// in the block and in the text room; the lanes past the run are written
// but not counted, to be overwritten by the text that follows. kEbcdic:
// EBCDIC's NL and LF end the run too.
template <bool kEbcdic>
std::int32_t CopyRunOf(const TextRun* run, std::int32_t pos, std::int32_t used, std::int32_t room) {
    const unsigned char* in = run->data + pos;
    unsigned char* out = run->text + used;
    std::int32_t n = 0;
#if KALDO_RUNS_SSE2
    const std::int32_t vectorEnd =
        std::min(run->size - pos, run->capacity - used) - 16;  // last n with 16 lanes in bounds
    const __m128i tabs = _mm_set1_epi8(run->expandTabs ? TAB : CR);
    while (n < room && n <= vectorEnd) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + n));
        __m128i special = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(CR)), _mm_cmpeq_epi8(v, _mm_set1_epi8(LF))),
            _mm_cmpeq_epi8(v, tabs));
        if (kEbcdic)
            special = _mm_or_si128(special, _mm_or_si128(
                _mm_cmpeq_epi8(v, _mm_set1_epi8(textrules::EBCDIC_NL)),
                _mm_cmpeq_epi8(v, _mm_set1_epi8(textrules::EBCDIC_LF))));
        const std::uint32_t mask = static_cast<std::uint32_t>(_mm_movemask_epi8(special));
        byteruns::Translate16(out + n, in + n, v, run->shape);
        const std::int32_t k = std::min(mask != 0 ? LowestBit(mask) : 16, room - n);
        n += k;
        if (k < 16) return n;
    }
#endif
    for (; n < room; ++n) {
        const unsigned char b = in[n];
        if (EndsLine<kEbcdic>(b) || (b == TAB && run->expandTabs)) break;
        out[n] = run->table[b];
    }
    return n;
}

// Takes the line end at p: a pair when the next byte goes with it, and the
// file's final Ctrl+Z after it.
template <bool kEbcdic>
inline std::int32_t TakeLineEnd(const TextRun* run, std::int32_t p) {
    const unsigned char* data = run->data;
    p += (p + 1 < run->size && Pairs<kEbcdic>(data[p], data[p + 1])) ? 2 : 1;
    if (p == run->ctrlZ) ++p;
    return p;
}

#if KALDO_RUNS_SSE2
inline __m128i Load16(const unsigned char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// Spaces from column n to the tab's stop, which the width caps; returns
// the stop.
inline std::int32_t ExpandTab(const TextRun* run, unsigned char* out, std::int32_t n) {
    const std::int32_t stop = textrules::TabStop(n, run->tabLength, run->width);
    // Most tabs take at most sixteen spaces: one store, not a call.
    const __m128i spaces = _mm_set1_epi8(' ');
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), spaces);
    for (std::int32_t i = 16; i < stop - n; i += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), spaces);
    return stop;
}

// The middle of a line, many bytes at a time: ordinary bytes and tabs while
// the line is short of the width and the block goes on. Returns true when
// the line is finished (a line end taken, or wrapped at the width); false at
// the width of a line cut there, or near the block's end, where the general
// loop goes on. The caller has made sure the text room
// holds the rest of the line and sixty-four bytes more, so whole vectors are
// stored without counting, and that the line ends are CR and LF alone (the
// control bytes it looks at are those below 0x20).
inline bool FastRun(const TextRun* run, std::int32_t* pos, std::int32_t* used,
                    std::int32_t* length) {
    const unsigned char* data = run->data;
    unsigned char* out = run->text;
    const std::int32_t width = run->width;
    std::int32_t p = *pos, u = *used, n = *length;
    bool ended = false;
    // Sixty-four bytes are looked at at once, so that finding the next
    // control byte is a bit scan rather than a load and compare each time.
    // The bytes between control bytes show as they are; they are copied
    // sixty-four at a time, up to 63 bytes past the window, since a loop on
    // a run's length would be mispredicted at nearly every run.
    while (n < width && p + 128 <= run->size) {
        const std::int32_t base = p;
        const std::uint64_t controls = textrules::ControlMask64(data + p);
        for (;;) {
            const int off = p - base;
            const std::uint64_t ahead = controls >> off;
            const std::int32_t control = ahead != 0 ? LowestBit64(ahead) : 64 - off;
            const std::int32_t k = std::min(control, width - n);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + u), Load16(data + p));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + u + 16), Load16(data + p + 16));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + u + 32), Load16(data + p + 32));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + u + 48), Load16(data + p + 48));
            p += k;
            u += k;
            n += k;
            // At the width, at the window's end: the general loop goes on.
            if (n >= width || off + control == 64) break;
            const unsigned char b = data[p];
            if (IsLineEnd(b)) {
                p = TakeLineEnd<false>(run, p);
                ended = true;
                break;
            }
            if (b == TAB && run->expandTabs) {
                const std::int32_t stop = ExpandTab(run, out + u, n);
                u += stop - n;
                n = stop;
            } else {
                // Any other control byte is one character, as the table shows it.
                out[u++] = run->table[b];
                ++n;
            }
            ++p;
            if (n >= width || p - base >= 64) break;
        }
        if (ended) break;
    }
    if (!ended && n >= width && run->wrap) {
        // A wrapped line full to the width takes the tabs and the line end
        // that follow it, which take no room.
        while (p < run->size && data[p] == TAB && run->expandTabs) ++p;
        if (p < run->size && IsLineEnd(data[p])) p = TakeLineEnd<false>(run, p);
        ended = true;
    }
    *pos = p;
    *used = u;
    *length = n;
    return ended;
}
#endif

// Formats one display line of a byte code from run->pos into `entry` (its
// offset already set). Advances pos and used; the caller moves the file
// offset by the bytes consumed. kEbcdic: EBCDIC's line ends too.
template <bool kEbcdic>
LineEnd FormatBytesLine(TextRun* run, LineEntry* entry) {
    const unsigned char* data = run->data;
    const std::int32_t size = run->size;
    const std::int32_t width = run->width;
    std::int32_t pos = run->pos;
    std::int32_t used = run->used;
    std::int32_t length = 0;
    bool truncated = false;
    bool finished = false;

    entry->textOffset = used;
    entry->flags = 0;
#if KALDO_RUNS_SSE2
    // Whole vectors may be stored when the room holds the widest line and
    // sixty-four bytes more.
    const bool fast = !kEbcdic && run->shape.vector && run->capacity - used - 64 >= width;
#endif
    // Line ends and skipped bytes take no room, so they are consumed even
    // when the text is full: a full line keeps its line end.
    while (pos < size) {
#if KALDO_RUNS_SSE2
        if (fast && length < width && pos + 16 <= size) {
            if (FastRun(run, &pos, &used, &length)) {
                finished = true;
                break;
            }
            if (pos >= size) break;
        }
#endif
        unsigned char b = data[pos];
        if (EndsLine<kEbcdic>(b)) {
            pos = TakeLineEnd<kEbcdic>(run, pos);
            finished = true;
            break;
        }
        if (b == TAB && run->expandTabs) {
            const std::int32_t stop = textrules::TabStop(length, run->tabLength, width);
            if (length < stop && used >= run->capacity) break;
            while (length < stop && used < run->capacity) {
                run->text[used++] = ' ';
                ++length;
            }
            ++pos;
            continue;
        }
        if (length < width) {
            if (used >= run->capacity) break;
            const std::int32_t room =
                std::min(std::min(width - length, run->capacity - used), size - pos);
            const std::int32_t n = CopyRunOf<kEbcdic>(run, pos, used, room);
            used += n;
            length += n;
            pos += n;
            continue;
        }
        if (run->wrap) {
            finished = true;
            break;
        }
        // No wrap: the rest of the physical line is not shown.
        pos = LineEndAtOrAfter<kEbcdic>(data, pos, size);
        truncated = true;
    }

    entry->length = length;
    if (truncated) {
        entry->flags |= LF_TRUNCATED;
        run->status |= ST_TRUNCATED;
    }
    run->pos = pos;
    run->used = used;
    if (finished) return kFinished;
    // A wrapped line that filled the width is complete; an unwrapped one runs
    // on to its line end.
    if (run->wrap && length >= width) return kFinished;
    if (pos >= size) return kBlockEnded;
    return kTextFull;
}

// One display line from run->pos into `entry`, in the run's code.
inline LineEnd FormatLine(TextRun* run, LineEntry* entry) { return run->formatLine(run, entry); }

void FormatForward(TextRun* run, LineCursor* lines, FileOffset offset) {
    std::int32_t slot = lines->index;
    if (run->pos < run->size && run->used < run->capacity) {
        while (slot < lines->capacity - 1) {
            LineEntry* entry = &lines->entries[slot];
            entry->offset = offset;
            std::int32_t start = run->pos;
            LineEnd end = FormatLine(run, entry);
            // A character that does not fit the room left makes no line.
            if (end == kTextFull && run->pos == start) break;
            offset += run->pos - start;
            if (end == kBlockEnded) {
                entry->flags |= LF_INCOMPLETE;
                run->status |= ST_PARTIAL;
            } else if (end == kTextFull) {
                entry->flags |= LF_INCOMPLETE;
                run->status |= ST_ROOM_CUT;
            }
            ++slot;
            // A character may not fit the room left even when some is left.
            if (run->pos >= run->size || run->used >= run->capacity || end == kTextFull) break;
        }
    }
    WriteTerminator(lines, slot, offset);
}

// Drops the older half of the display lines held in slots [*index, newest)
// and moves the text of the rest down over theirs, so that the lines nearest
// the anchor survive when the text runs out. Returns the bytes freed.
std::int32_t DropOlderLines(LineEntry* entries, std::int32_t* index, std::int32_t newest,
                            unsigned char* text, std::int32_t textEnd) {
    const std::int32_t count = newest - *index;
    const std::int32_t drop = (count + 1) / 2;
    const std::int32_t to = entries[*index].textOffset;
    const std::int32_t from = newest - *index > drop ? entries[*index + drop].textOffset : textEnd;
    std::memmove(text + to, text + from, static_cast<size_t>(textEnd - from));
    const std::int32_t freed = from - to;
    *index += drop;
    for (std::int32_t k = *index; k < newest; ++k) entries[k].textOffset -= freed;
    return freed;
}

// Where the display line that starts at `start` ends, laid out where the
// text room does not count (a line holds at most kLineTextMax bytes); the
// run's position and text are left as they were. `start` when no room for
// the work can be had.
std::int32_t RowEnd(TextRun* run, std::int32_t start) {
    std::unique_ptr<unsigned char[]> scratch(new (std::nothrow) unsigned char[kLineTextMax + 128]);
    if (!scratch) return start;
    TextRun measure = *run;
    measure.text = scratch.get();
    measure.capacity = kLineTextMax + 64;
    measure.used = 0;
    measure.pos = start;
    LineEntry entry{};
    FormatLine(&measure, &entry);
    run->status |= measure.status;
    return measure.pos;
}

// Lays out the physical line from run->pos to the anchor into the slots
// above *index, the lines nearest the anchor last; *index becomes the
// line's first slot. Sets *frontLost when its first display lines were
// dropped for want of slots or room. False when the room ran out and the
// layout ends there (lines->index is then set).
bool LayOutLineBackward(TextRun* run, LineCursor* lines, std::int32_t* slot,
                        std::int32_t startIndex, FileOffset fileOffset, std::int32_t anchor,
                        bool* frontLost) {
    LineEntry* entries = lines->entries;
    const std::int32_t below = *slot;  // lowest slot of the lines produced before
    std::int32_t index = below - 1;
    for (;;) {
        LineEntry* entry = &entries[below - 1];
        entry->offset = fileOffset;
        const std::int32_t start = run->pos;
        const std::int32_t startUsed = run->used;
        LineEnd end = FormatLine(run, entry);
        if (end == kTextFull) {
            if (index < below - 1) {
                // Keep the lines nearest the anchor: drop older lines of
                // this physical line and lay this one out again.
                run->used = startUsed - DropOlderLines(entries, &index, below - 1,
                                                      run->text, startUsed);
                run->pos = start;
                *frontLost = true;
                continue;
            }
            if (below != startIndex) {
                // An earlier line that does not fit is left out whole:
                // shown in part, the rest of it would be skipped.
                run->used = entry->textOffset;
                lines->index = below;
                return false;
            }
            // The line nearest the anchor: its rows nearer the anchor come
            // first, so a row the room cannot hold that is not the last is
            // passed over.
            const std::int32_t rowEnd = RowEnd(run, start);
            if (rowEnd > start && rowEnd < anchor) {
                run->used = startUsed;
                run->pos = rowEnd;
                fileOffset += rowEnd - start;
                *frontLost = true;
                continue;
            }
            // The last row, wider than the whole room, is shown cut.
            if (run->pos == start) {
                run->used = startUsed;
                lines->index = below;
                return false;
            }
            entry->flags = LF_INCOMPLETE;
            run->status |= ST_ROOM_CUT;
            lines->index = index;
            return false;
        }
        fileOffset += run->pos - start;
        if (run->pos >= anchor) {
            if (end == kBlockEnded) entry->flags |= LF_INCOMPLETE;
            break;
        }
        // The physical line goes on: move its lines so far one slot down
        // (dropping the lowest when slot 0 is taken) to free slot below - 1.
        if (index > 0) {
            for (std::int32_t k = index; k < below; ++k) entries[k - 1] = entries[k];
            --index;
        } else {
            for (std::int32_t k = 1; k < below; ++k) entries[k - 1] = entries[k];
            *frontLost = true;
        }
    }
    *slot = index;
    return true;
}

template <bool kEbcdic>
void FormatBackward(TextRun* run, LineCursor* lines, FileOffset offset) {
    std::int32_t anchor = run->pos;
    if (anchor > run->size) return;  // past the end of a shrunk file: nothing to show
    if (run->ctrlZ >= 0 && anchor - run->unit == run->ctrlZ) {
        anchor -= run->unit;
        offset -= run->unit;
    }
    if (anchor == 0 || run->used >= run->capacity || lines->index == 0) return;

    const FileOffset blockStart = offset - anchor;  // file offset of data[0]
    const std::int32_t startIndex = lines->index;
    std::int32_t index = lines->index;
    std::int32_t runFrom = -1, runTo = -1;  // the run of alternating line ends last seen
    while (index > 0) {
        // Start of the physical line that ends at the anchor.
        std::int32_t j = anchor;
        const std::int32_t u = run->unit;
        // An odd last byte of UTF-16 is a character of its own, not a line end.
        const bool odd = u == 2 && ((j - run->lo) & 1);
        if (odd) {
            --j;
        } else if (LineEndBefore<kEbcdic>(run, j)) {
            // Reading forward pairs a run of alternating CR and LF from its
            // first unit: the line end before j is a pair when the run up to
            // j is even in length (LF CR LF is LF CR, then LF).
            if (j - u < runFrom || j - u > runTo) {
                runTo = j - u;
                runFrom = runTo;
                while (LineEndBefore<kEbcdic>(run, runFrom) &&
                       Pairs<kEbcdic>(UnitAt(run, runFrom - u), UnitAt(run, runFrom)))
                    runFrom -= u;
            }
            j -= ((j - runFrom) / u % 2 == 0) ? 2 * u : u;
        }
        const std::int32_t body = j;  // where the line's text ends
        while (j > run->lo && !LineEndBefore<kEbcdic>(run, j)) j -= u;
        if (j == anchor) break;
        // A line further up that began before the block is left to a layout
        // from its start (a block that holds it): shown from the block's
        // start, it would be split there.
        const bool beganBefore = run->code != 0 ? j == run->lo && blockStart + j > 0
                                                : j == 0 && blockStart > 0;
        if (beganBefore && index != startIndex) break;

        // A line that began before the block cannot be laid out from its
        // start. Wrapped, it is laid out from the point whence lines of the
        // full width end exactly at its end, as they do when read forward
        // from any such point. Characters of varied size and width have no
        // such point: they are laid out from the first that starts in the
        // block.
        std::int32_t origin = j;
        if (run->code != 0) {
            if (j == run->lo && blockStart + j > 0) {
                origin = FirstCharStart(run, j);
                if (index == startIndex) run->status |= ST_LINE_BEGAN_BEFORE;
            }
        } else if (j == 0 && blockStart > 0 && !run->wrap) {
            run->status |= ST_LINE_BEGAN_BEFORE;
        } else if (j == 0 && blockStart > 0 && run->wrap) {
            origin = body % run->width;
            // No row of the full width ends in the block: the bytes before
            // the anchor belong to a row that began before it.
            if (origin >= body) break;
        }
        if (run->code != 0 && origin >= anchor) break;

        // Lines end at the anchor: a line laid out here meets the one that
        // begins at the anchor, whichever layout produced that one.
        run->size = anchor;
        const FileOffset lineOffset = offset - (anchor - origin);
        run->pos = origin;
        bool frontLost = false;  // the line's first display lines were dropped
        if (!LayOutLineBackward(run, lines, &index, startIndex, lineOffset, anchor, &frontLost))
            return;
        // Lines before a line shown only from its middle would leave a gap.
        if (frontLost || origin > j) break;
        anchor = j;
        offset = lineOffset;
    }
    lines->index = index;
}

}  // namespace

StatusWord FormatText(const FileBlock* block, LineCursor* lines, TextBuffer* text,
                      const FormatRequest* request) {
    const std::uint32_t flags = request->flags;
    const std::int32_t width = request->width;
    TextRun run;
    run.table = GetTranslationTable(flags);
    run.shape = byteruns::ShapeOf(run.table);
    run.data = block->data;
    run.size = block->size;
    run.pos = block->anchor;
    run.text = text->data;
    run.capacity = text->capacity;
    run.used = text->used;
    run.width = textrules::LayoutWidth(width);
    run.tabLength = textrules::LayoutTabLength(request->tabLength);
    run.wrap = (flags & DF_WRAP) != 0;
    run.expandTabs = (flags & DF_EXPAND_TABS) != 0;
    run.status = 0;
    run.keepFormFeed = (flags & DF_KEEP_FORMFEED) != 0;
    run.code = 0;
    run.unit = 1;
    run.lo = 0;
    run.lineEnds = textrules::LineEndRuleOf(flags);
    // Only the file's last byte is passed over as Ctrl+Z: elsewhere it is a
    // character like any other.
    run.ctrlZ = -1;
    if (request->offset >= 0 && block->anchor >= 0) {
        const FileOffset last = request->fileLength - 1 - (request->offset - block->anchor);
        if (last >= 0 && last < block->size && block->data[last] == CTRL_Z)
            run.ctrlZ = static_cast<std::int32_t>(last);
    }
    run.formatLine = textrules::HasEbcdicLineEnds(run.lineEnds) ? FormatBytesLine<true>
                                                                : FormatBytesLine<false>;
    FileOffset offset = request->offset;
    if (UnicodeCodeOf(flags) != 0 && block->anchor >= 0) {
        offset += PrepareCharRun(&run, block, request);
        run.formatLine = FormatCharLine;
    }
    // An anchor before the block shows nothing rather than bytes that are
    // not the file's.
    if (block->anchor < 0) {
        if (request->direction != FMT_BACKWARD) WriteTerminator(lines, lines->index, request->offset);
        return 0;
    }

    if (request->direction == FMT_BACKWARD && textrules::HasEbcdicLineEnds(run.lineEnds))
        FormatBackward<true>(&run, lines, offset);
    else if (request->direction == FMT_BACKWARD)
        FormatBackward<false>(&run, lines, offset);
    else
        FormatForward(&run, lines, offset);
    text->used = run.used;
    return run.status;
}
