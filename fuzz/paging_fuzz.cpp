// Page moves as the window makes them, on a file written from the input,
// in a small table so that the edges are crossed often: every move must
// succeed, keep the table sound, move the top by the lines asked for, and
// paging down then up must show every byte exactly once each way.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "fuzz_input.h"
#include "viewer/engine/engine.h"

namespace {

// Owns the storage that the three tables point into. The vectors must be declared before the
// tables, since members are initialised in that order, and a copy would still point into the
// vectors of the first object.
struct Held {
    std::vector<LineEntry> entries;
    std::vector<unsigned char> text;
    std::vector<MarkEntry> marks;
    LineTable lines;
    TextBuffer buffer;
    MarkTable markTable;
    Held(int capacity, int textCapacity)
        : entries(static_cast<size_t>(capacity)), text(static_cast<size_t>(textCapacity)),
          marks(kMarkCapacity + 1),
          lines{entries.data(), static_cast<std::int16_t>(capacity), 0, 0, 0},
          buffer{text.data(), textCapacity, 0},
          markTable{marks.data(), kMarkCapacity, 0} {}
};

// Run after each move. The indexes are checked first because the later checks read entries through
// them.
void CheckTable(const LineTable& t, const TextBuffer& text) {
    if (!(0 <= t.first && t.first <= t.current && t.current <= t.last && t.last < t.capacity))
        FuzzFail("table indexes", t.current, t.last);
    if (t.entries[t.last].length != -1) FuzzFail("no terminator at last", t.last);
    for (int k = t.first; k < t.last; ++k) {
        const LineEntry& e = t.entries[k];
        if (e.length < 0 || e.textOffset < 0 || e.textOffset + e.length > text.used)
            FuzzFail("line text", k, e.textOffset);
        // Each line must cover at least one byte. The last line is compared with the terminator,
        // whose offset is the end of the laid-out text.
        if (e.offset >= t.entries[k + 1].offset) FuzzFail("offsets do not rise", k, e.offset);
    }
}

// The byte ranges shown must tile [0, length).
void CheckTiles(std::vector<std::pair<FileOffset, FileOffset>>* tiles, FileOffset length) {
    // Paging up collects its ranges from the end of the file, so they are sorted before the walk.
    std::sort(tiles->begin(), tiles->end());
    FileOffset at = 0;
    for (const auto& r : *tiles) {
        // For a length of 25, (0,10) and (10,25) pass; (0,10) and (8,25) show bytes 8 and 9 twice;
        // (0,10) and (12,25) leave out 10 and 11.
        if (r.first != at) FuzzFail(r.first < at ? "a byte shown twice" : "a byte never shown", r.first, at);
        at = r.second;
    }
    if (at != length) FuzzFail("paging stopped short", at, length);
}

// The offset just after the page at the top. A page running past the table ends at the terminator:
// with current 5, page 10 and last 12 it is the offset of entry 12.
FileOffset PageEnd(const LineTable& t, int page) {
    return t.entries[std::min(t.current + page, static_cast<int>(t.last))].offset;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const int format = static_cast<int>(in.Range(0, kFormatCount - 1));
    std::uint32_t flags = (static_cast<std::uint32_t>(in.Range(0, 0xFF)) & ~DF_KEEP_FORMFEED) |
                          (static_cast<std::uint32_t>(in.Range(0, 3)) << 10);
    // The bit that is never set (0x04) stands for EBCDIC's line ends.
    if (flags & 0x04) flags = (flags & ~0x04u) | DF_EBCDIC_LINE_ENDS;
    const std::int32_t width = static_cast<std::int32_t>(in.Range(format == 1 ? 22 : 1, 120));
    const std::int32_t tab = static_cast<std::int32_t>(in.Range(1, 16));
    const int capacity = static_cast<int>(in.Range(8, 80));
    const int page = static_cast<int>(in.Range(1, capacity / 3));
    // Room for two pages of text at least, as the window has.
    // (UTF-8 text takes up to four bytes a column.)
    const int leastText = 2 * (page + 2) * width * (UnicodeCodeOf(flags) != 0 ? 4 : 1) + 64;
    const int textCapacity = static_cast<int>(in.Range(leastText, leastText + 4000));
    const std::string bytes = in.Rest();

    ViewedFile file{};
    const std::string path = WriteFuzzFile(bytes);
    std::snprintf(file.path, sizeof file.path, "%s", path.c_str());
    file.length = static_cast<FileOffset>(bytes.size());
    Held h(capacity, textCapacity);
    const Layout layout{kFormatters[format], flags, width, tab};
    bool rebuilt = false;
    auto move = [&](FileOffset target, int delta, bool rebuild) {
        const PageMove m{target, delta, rebuild};
        if (MovePage(&m, page, &layout, &file, &h.lines, &h.buffer, &h.markTable, &rebuilt) &
            ST_ERROR)
            FuzzFail("a move failed", target, delta);
        CheckTable(h.lines, h.buffer);
    };
    const LineTable& t = h.lines;
    auto top = [&] { return t.entries[t.current].offset; };

    move(0, 0, true);
    std::vector<std::pair<FileOffset, FileOffset>> tiles;
    for (int pages = 0;; ++pages) {
        if (pages > static_cast<int>(bytes.size()) + 2) FuzzFail("paging down does not end");
        const FileOffset end = PageEnd(t, page);
        if (end > top()) tiles.emplace_back(top(), end);
        if (end >= file.length) break;
        move(-1, page, false);
        if (top() != end) FuzzFail("Page Down moved by other than a page", top(), end);
    }
    CheckTiles(&tiles, file.length);

    if (file.length == 0) return 0;
    move(file.length, 0, false);
    if (t.entries[t.current + 1].offset != file.length) FuzzFail("End does not show the last line");
    tiles.clear();
    FileOffset shownFrom = file.length;
    for (int pages = 0; shownFrom > 0; ++pages) {
        if (pages > static_cast<int>(bytes.size()) + 2) FuzzFail("paging up does not end");
        const FileOffset from = top();
        if (from >= shownFrom) FuzzFail("Page Up made no progress", from, shownFrom);
        if (from == 0 && format != 0) {
            tiles.emplace_back(0, shownFrom);  // the first page is laid out afresh from 0
        } else {
            for (int k = t.current; t.entries[k].offset < shownFrom; ++k)
                tiles.emplace_back(t.entries[k].offset, t.entries[k + 1].offset);
        }
        if (from > 0 && from != shownFrom && t.current + page <= t.last &&
            shownFrom != file.length && PageEnd(t, page) != shownFrom)
            FuzzFail("Page Up moved by other than a page", from, shownFrom);
        shownFrom = from;
        if (shownFrom > 0) move(-1, -page, false);
    }
    CheckTiles(&tiles, file.length);
    return 0;
}
