// The document engine's records: what travels between the block reader, the
// formatters, the line window and their callers. Plain data; every buffer a
// record points at belongs to whoever filled in the record.
#pragma once

#include <cstdint>

// A position or length in the viewed file. 64 bits: files of any size.
using FileOffset = std::int64_t;
constexpr FileOffset kOffsetSentinel = INT64_MAX;

// Result of the reader, the formatters and the line window. Callers test
// bits; only ST_ERROR means failure.
using StatusWord = std::uint32_t;
constexpr StatusWord ST_PARTIAL = 0x02;
constexpr StatusWord ST_TRUNCATED = 0x04;
constexpr StatusWord ST_EMPTY = 0x08;
constexpr StatusWord ST_TOO_NARROW = 0x10;
constexpr StatusWord ST_ERROR = 0x100;
// Informative: the line a formatter call ended with was cut by the text room
// (the last line going forward, the lowest going backward).
constexpr StatusWord ST_ROOM_CUT = 0x2000;

// Line flags of a LineEntry.
constexpr std::uint32_t LF_FOUND = 0x0001;
constexpr std::uint32_t LF_MARKED = 0x0002;
constexpr std::uint32_t LF_MARK_MASK = 0x000F;
constexpr std::uint32_t LF_REPORT = 0x0010;
constexpr std::uint32_t LF_TRUNCATED = 0x0100;
constexpr std::uint32_t LF_INCOMPLETE = 0x0200;

// Display flags word: one stored per format plus the live word.
constexpr std::uint32_t DF_WRAP = 0x01;
constexpr std::uint32_t DF_SPARE = 0x02;
constexpr std::uint32_t DF_BACKGROUND = 0x08;
constexpr std::uint32_t DF_FIXED_LENGTH = 0x10;
constexpr std::uint32_t DF_EXPAND_TABS = 0x20;
constexpr std::uint32_t DF_CODE_ASCII = 0x40;
constexpr std::uint32_t DF_CODE_EBCDIC = 0x80;
constexpr std::uint32_t DF_KEEP_FORMFEED = 0x100;  // print loop only, never stored
// With DF_CODE_ASCII: the lines hold the OEM bytes themselves, drawn as the
// OEM characters (oem_text.h). Added to a layout by the window, never stored.
constexpr std::uint32_t DF_OEM_GLYPHS = 0x1000;
// The Unicode codes: a two-bit field. The Text format then lays out
// characters, not bytes, and its line text is UTF-8; Hex Dump and Raw Text
// stay byte-wise (ANSI). See unicode.h.
constexpr std::uint32_t DF_CODE_UTF8 = 0x400;
constexpr std::uint32_t DF_CODE_UTF16LE = 0x800;
constexpr std::uint32_t DF_CODE_UTF16BE = 0xC00;
constexpr std::uint32_t DF_CODE_UNICODE = 0xC00;  // the field's mask
constexpr int kCodeUtf8 = 1;
constexpr int kCodeUtf16Le = 2;
constexpr int kCodeUtf16Be = 3;
inline int UnicodeCodeOf(std::uint32_t flags) {
    return static_cast<int>((flags & DF_CODE_UNICODE) >> 10);
}
// In EBCDIC the Text layout ends lines at its NL (0x15) and LF (0x25) too,
// besides CR and LF. Never stored: the window adds it from its setting
// ("EbcdicLineEnds") to the word it lays out with, as a dump does from its
// options. See text_rules.h.
constexpr std::uint32_t DF_EBCDIC_LINE_ENDS = 0x2000;

// Formatter directions.
constexpr std::int32_t FMT_FORWARD = 1;
constexpr std::int32_t FMT_BACKWARD = 2;

// Paths travel in UTF-8. The system's limit is 259 UTF-16 units, and one
// unit takes at most three bytes (a pair of surrogates, two units, four).
constexpr int kPathUnits = 260;                     // the system's path buffer, NUL included
constexpr int kPathSize = 3 * (kPathUnits - 1) + 1; // path buffers in UTF-8, NUL included
constexpr std::int32_t kReadBlockSize = 65535;
constexpr std::int32_t kLineEntries = 1000;
constexpr std::int32_t kTextBytes = 32760;
constexpr std::int32_t kMarkCapacity = 999;
// A display line never holds more text than the viewer's whole text room, so
// that any line fits a room of its own: Text and Raw Text lines are at most
// this wide, and a Text line in a Unicode code takes at most this many bytes.
constexpr std::int32_t kLineTextMax = kTextBytes;

// The viewed file. Opened anew for every read, never held open.
struct ViewedFile {
    FileOffset offset;     // position around which the next block is read
    FileOffset length;     // as measured by the last successful open
    char path[kPathSize];  // full path in UTF-8, NUL-terminated; empty = no file
};

// A block of file bytes: request and result of ReadBlock. `anchor` is the
// index of the byte at the file's offset; it may lie beyond `size` (then
// clamped to INT32_MAX) when the offset is past the end of a shrunk file.
struct FileBlock {
    unsigned char* data;
    std::int32_t size;
    std::int32_t anchor;
};

// One display line. length -1 marks the terminator that follows the last
// line; its offset is where the next line begins.
struct LineEntry {
    FileOffset offset;
    std::int32_t textOffset;
    std::int32_t length;
    std::uint32_t flags;
};

// The window of display lines. Valid lines: first <= index < last; `last`
// is the terminator's slot; `current` the top line of the page.
struct LineTable {
    LineEntry* entries;
    std::int16_t capacity;
    std::int16_t current;
    std::int16_t first;
    std::int16_t last;
};

// What a formatter receives instead of a LineTable.
struct LineCursor {
    LineEntry* entries;
    std::int32_t capacity;
    std::int32_t index;
};

// Characters of the lines, not NUL-terminated. `capacity` is the limit up
// to which a call may write (possibly below the real size of `data`).
struct TextBuffer {
    unsigned char* data;
    std::int32_t capacity;
    std::int32_t used;
};

// A marked position: LF_FOUND for a Mark All hit, LF_MARKED for a user mark.
struct MarkEntry {
    FileOffset offset;
    std::int32_t bits;
};

// Marks sorted by offset, no duplicates. `entries` has capacity + 1 slots:
// the one after the last mark takes the INT64_MAX sentinel during scans.
struct MarkTable {
    MarkEntry* entries;
    std::int16_t capacity;
    std::int16_t count;
};

// Ends a forward run: the entry after the last line says where the next
// line begins, and the cursor is left on it.
inline void WriteTerminator(LineCursor* lines, std::int32_t slot, FileOffset next) {
    lines->entries[slot] = LineEntry{next, 0, -1, 0};
    lines->index = slot;
}

// What one formatter call lays out, besides the block, the lines and the
// text. Every input of a formatter is here or in its other arguments.
struct FormatRequest {
    FileOffset offset;       // file offset of the byte at the block's anchor
    std::int32_t direction;  // FMT_FORWARD or FMT_BACKWARD
    std::uint32_t flags;     // display flags
    std::int32_t width;      // characters a display line may hold
    std::int32_t tabLength;  // tab stops of DF_EXPAND_TABS, 1 to 255
    FileOffset fileLength;   // a Ctrl+Z is passed over only as the file's last byte;
                             // Hex Dump labels take the digits it needs
};

// Turns the bytes of one block into display lines.
using Formatter = StatusWord (*)(const FileBlock* block, LineCursor* lines, TextBuffer* text,
                                 const FormatRequest* request);

// How a file's lines are laid out: the current format's formatter and what
// it is handed besides an offset and a direction. Owned by the caller.
struct Layout {
    Formatter formatter;
    std::uint32_t flags;
    std::int32_t width;
    std::int32_t tabLength;
};

// What a formatter is asked to lay out `layout` from `offset` in
// `direction` of a file of `fileLength` bytes.
inline FormatRequest RequestFor(const Layout* layout, FileOffset offset, std::int32_t direction,
                                FileOffset fileLength) {
    return FormatRequest{offset, direction, layout->flags, layout->width, layout->tabLength,
                         fileLength};
}

// Reads the block around file->offset into request->data (see read_block.cpp).
StatusWord ReadBlock(ViewedFile* file, const FileBlock* request, FileBlock* result);

// 256-entry table of the characters to draw for the file bytes, chosen by
// the code bits of `flags`. Valid until the next call.
const unsigned char* GetTranslationTable(std::uint32_t flags);

StatusWord FormatText(const FileBlock* block, LineCursor* lines, TextBuffer* text,
                      const FormatRequest* request);
StatusWord FormatHex(const FileBlock* block, LineCursor* lines, TextBuffer* text,
                     const FormatRequest* request);
// Digits of a Hex Dump label in a file of `fileLength` bytes: six, or as
// many as its last offset needs, so that no two lines of the file share one.
std::int32_t HexLabelDigits(FileOffset fileLength);
// The narrowest width at which such a file's Hex Dump lays out a line (of
// one group); FormatHex fails below it.
std::int32_t HexNarrowestWidth(FileOffset fileLength);
StatusWord FormatRaw(const FileBlock* block, LineCursor* lines, TextBuffer* text,
                     const FormatRequest* request);

// Formatter table indexed by display format: 0 Text, 1 Hex Dump, 2 Raw Text.
constexpr int kFormatCount = 3;
extern const Formatter kFormatters[kFormatCount];
extern const char* const kFormatNames[kFormatCount];

// Line window and marks.
StatusWord FillLineWindow(FileOffset target, std::int32_t index, std::int32_t pageLines,
                          const Layout* layout, ViewedFile* file, LineTable* lines,
                          TextBuffer* text, MarkTable* marks);

// One move of the page: to the line that holds `target`, or, when target is
// -1, by `delta` lines. `rebuild` lays the page out afresh even when the
// table holds it (a new width or format).
struct PageMove {
    FileOffset target;
    std::int32_t delta;
    bool rebuild;
};

// Carries out a move on the line window, rebuilding it from the table's
// edge as often as the move needs. Returns ST_ERROR when a rebuild failed;
// *rebuilt tells whether the table was rebuilt at all.
StatusWord MovePage(const PageMove* move, std::int32_t pageLines, const Layout* layout,
                    ViewedFile* file, LineTable* lines, TextBuffer* text, MarkTable* marks,
                    bool* rebuilt);

int AddMark(MarkTable* marks, FileOffset offset, std::int32_t bits);
int RemoveMarks(MarkTable* marks, FileOffset a, FileOffset b);
FileOffset NextMark(MarkTable* marks, FileOffset offset);
void ApplyMarks(LineTable* lines, MarkTable* marks);
