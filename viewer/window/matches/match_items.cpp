/*
 * Produces the display text of one list item on demand and keeps it in a table of slots. SetLayout
 * derives the items' layout from the main view's, Text looks the item up by index, and on a miss
 * Make reads the file, lays out one line and converts it to UTF-16 behind the hit's prefix. A slot
 * is matched by index alone, so Forget must run whenever the same index may stand for other text.
 */
#include "viewer/window/matches/match_items.h"

#include <cstring>
#include <new>

#include "viewer/engine/line_at.h"
#include "viewer/engine/line_reader.h"
#include "viewer/window/rules/match_texts.h"

namespace {

// Bytes read for a Text line: its first kItemColumns columns in any code.
constexpr std::int32_t kTextLineBytes = 4096;
constexpr std::int32_t kTextRoom = kTextBytes + 64;

}  // namespace

namespace {

std::int32_t LabelDigits(const Layout& main, FileOffset fileLength) {
    return main.formatter == FormatHex ? HexLabelDigits(fileLength) : 0;
}

}  // namespace

// A failed allocation leaves a null pointer instead of throwing; Text then returns an empty
// string.
MatchItems::MatchItems()
    : slots_(new (std::nothrow) Slot[kSlots]),
      bytes_(new (std::nothrow) unsigned char[kTextRoom]),
      text_(new (std::nothrow) unsigned char[kTextRoom]) {}

void MatchItems::SetLayout(const Layout& main, FileOffset fileLength) {
    ItemLayout& l = layout_;
    l.main = main;
    l.labelDigits = LabelDigits(main, fileLength);
    l.layout = main;
    l.rowBytes = 0;
    l.unicodeText = false;
    if (main.formatter == FormatText) {
        // Without wrapping or fixed-length rows, one line of the file stays one item.
        l.layout.flags = main.flags & ~(DF_WRAP | DF_FIXED_LENGTH);
        l.layout.width = kItemColumns;
        l.unicodeText = UnicodeCodeOf(main.flags) != 0;
    } else {
        l.rowBytes = FixedLineBytes(&main, fileLength);
    }
    Forget();
}

// Growth of the file alone keeps the cached texts until the hex labels need another digit.
bool MatchItems::Follows(const Layout& main, FileOffset fileLength) const {
    const Layout& m = layout_.main;
    return m.formatter == main.formatter && m.flags == main.flags && m.width == main.width &&
           m.tabLength == main.tabLength && layout_.labelDigits == LabelDigits(main, fileLength);
}

void MatchItems::Forget() {
    if (!slots_) return;
    for (int k = 0; k < kSlots; ++k) slots_[k].index = -1;
}

const wchar_t* MatchItems::Text(std::int64_t index, const QueryLineHit& hit,
                                const ViewedFile* file) {
    if (!slots_ || !bytes_ || !text_) return L"";
    // Items 5 and 517 share slot 5 and replace each other; any 512 consecutive items have slots of
    // their own.
    Slot& slot = slots_[index % kSlots];
    if (slot.index != index) {
        Make(hit, file, &slot.text);
        slot.index = index;
    }
    return slot.text.c_str();
}

void MatchItems::Make(const QueryLineHit& hit, const ViewedFile* file, std::wstring* out) {
    char prefix[48];
    MatchItemPrefix(prefix, sizeof prefix, hit.line, hit.offset);
    out->assign(prefix, prefix + std::strlen(prefix));
    FileOffset start = hit.lineStart;
    std::int32_t bytes = kTextLineBytes;
    if (layout_.rowBytes > 0) {
        // Rounds down to the row's start: offset 100 with 16-byte rows gives 96.
        start = hit.offset - hit.offset % layout_.rowBytes;
        bytes = static_cast<std::int32_t>(layout_.rowBytes < kTextBytes ? layout_.rowBytes : kTextBytes);
    } else if (layout_.layout.formatter != FormatText) {
        return;  // a layout whose rows do not fit the text room
    }
    const LineAtBuffers buffers{bytes_.get(), bytes, text_.get(), kTextRoom};
    std::uint32_t flags = 0;
    const std::int32_t n = LayOutLineAt(file, &layout_.layout, start, &buffers, &flags);
    // The prefix already in *out remains as the item's text, and Text caches it like any other.
    if (n <= 0) return;
    const int room = kItemTextUnits - 1 - static_cast<int>(out->size());
    if (room <= 0) return;
    // What the list cannot draw is not converted: a unit takes a byte at least.
    wchar_t wide[4 * kItemTextUnits];
    // With the prefix "12: ", room is 255 and at most 1020 bytes are converted. UTF-8 spends at
    // most three bytes a unit, so a character split by this cut lies beyond the room kept below.
    const int take = n < 4 * room ? n : 4 * room;
    int units = MultiByteToWideChar(layout_.unicodeText ? CP_UTF8 : CP_ACP, 0,
                                    reinterpret_cast<const char*>(text_.get()), take, wide,
                                    4 * kItemTextUnits);
    if (units <= 0) return;
    if (units > room) units = room;
    // A pair of surrogates is not split at the cut.
    if (wide[units - 1] >= 0xD800 && wide[units - 1] < 0xDC00) --units;
    // A NUL inside the line would end the item's text early for readers of c_str().
    for (int k = 0; k < units; ++k)
        if (wide[k] == L'\0') wide[k] = L' ';
    out->append(wide, static_cast<size_t>(units));
}
