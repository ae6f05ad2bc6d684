// The print loop's page composition: the heading, the frozen title lines and
// the display lines of the file laid onto pages, drawn on a PageCanvas (the
// printer's device context, or a recorder in the tests). Portable.
#pragma once

#include <cstdint>

#include "viewer/engine/engine.h"
#include "viewer/print/heading_time.h"
#include "viewer/print/print_range.h"
#include "viewer/settings/options.h"

// Where the pages go. Coordinates are device units.
class PageCanvas {
public:
    virtual ~PageCanvas() = default;
    // Page `page` starts; only a printed one is drawn on and ended. false:
    // it could not be begun (the job's document could not be opened, or the
    // job was cancelled before); the job ends.
    virtual bool BeginPage(std::int32_t page, bool printed) = 0;
    // false: the printer failed the page (a cancelled job); the job ends.
    virtual bool EndPage() = 0;
    // Text of one byte per character, and its width as it is drawn.
    virtual void PutText(std::int32_t x, std::int32_t y, const char* text,
                          std::int32_t length) = 0;
    virtual std::int32_t TextWidth(const char* text, std::int32_t length) = 0;
    // The text of a display or title line in the Text format of a Unicode
    // code, or of the ASCII code's characters, in UTF-8: drawn as characters
    // rather than bytes. Its width must be measured as it is drawn: a marker
    // is placed after it.
    virtual void PutUnicodeText(std::int32_t x, std::int32_t y, const char* utf8,
                                std::int32_t length) = 0;
    virtual std::int32_t UnicodeTextWidth(const char* utf8, std::int32_t length) = 0;
};

// What the printer tells about its page and the print font.
struct PageDevice {
    std::int32_t pageWidth, pageHeight;  // HORZRES, VERTRES
    std::int32_t resolutionX, resolutionY;  // pixels per inch
    std::int32_t lineHeight, charWidth;  // of the print font
};

// The layout of every page of one job.
struct PageGeometry {
    std::int32_t left, top;              // margins' offsets
    std::int32_t printableWidth, printableHeight;
    std::int32_t bottom;                 // a line fits at y when y + lineHeight <= bottom
    std::int32_t lineHeight, charWidth;  // charWidth at least 1
    std::int32_t formatWidth;            // characters a display line may hold
};

// a * b / c rounded half away from zero, as the platform's MulDiv; -1 when
// c is 0 or the result does not fit.
std::int32_t MulDivRound(std::int32_t a, std::int32_t b, std::int32_t c);

// The print font's height (negative: a character height) for `points` at
// `resolutionY` pixels per inch.
std::int32_t PrintFontHeight(std::int32_t resolutionY, std::int32_t points);

// Fills `out`; false when the margins leave less than three line heights of
// width or height ("Invalid page margins, nothing printed!").
bool ComputePageGeometry(const PageDevice* device, const PrintOptions* margins,
                         std::uint32_t displayFlags, std::int32_t lineLength, PageGeometry* out);

// The heading of every page of one job, taken once at its start.
struct PageHeading {
    char name[kPathSize];    // UTF-8, at the left margin; empty: none
    char right[48];          // date and time (may be empty)
    bool pageNumber;         // "Page %-3d" after it
    bool shown;              // a heading line (and one empty line) is drawn
};

// The heading for `options` (PO_ bits) of the file `path`; `intl` and `when`
// give the date and time when PO_DATETIME is set.
void PrepareHeading(std::uint32_t options, const char* path, const IntlSettings* intl,
                    const LocalTime* when, PageHeading* out);

// The right-hand text of page `page`, NUL-terminated; returns its length.
std::int32_t HeadingRightText(const PageHeading* heading, std::int32_t page, char* out,
                              std::int32_t size);

// Why a job stopped.
enum class JobStop {
    Done,
    NoMemory,        // "Cannot allocate buffers!"
    TitlesFillPage,  // "Page titles fill the entire page!"
    ReadError,       // "File read error"
    FormatError,     // "Program error"
    PageFailed,      // the printer failed a page
};

struct PrintJobInput {
    const ViewedFile* file;
    Layout layout;                 // the display format's; width and form feeds set here
    PrintRange range;
    std::uint32_t options;         // PO_ bits
    const LineTable* titleLines;   // capacity 0 or null: no frozen title
    const TextBuffer* titleText;
    Layout titleLayout;            // what the title's text was laid out with
};

struct JobOutcome {
    std::int32_t pagesStarted;
    bool error;                    // a read or format error
    JobStop stop;
};

// Lays out and draws the pages of one job.
JobOutcome ComposePages(const PrintJobInput* input, const PageGeometry* geometry,
                        const PageHeading* heading, PageCanvas* canvas);

// The message that closes a job with `result` (pages started, or what the
// printer said when a page failed) and the error flag; null when none. The
// result is made -1 when the error flag is set.
const char* JobResultMessage(std::int32_t* result, bool error);
