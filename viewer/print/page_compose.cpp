#include "viewer/print/page_compose.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "common/basename.h"
#include "viewer/engine/line_reader.h"
#include "viewer/engine/oem_text.h"
#include "viewer/engine/unicode.h"

namespace {

constexpr unsigned char kFormFeed = 0x0C;
constexpr char kTruncatedMarker[] = " [Truncated...]";
constexpr char kIncompleteMarker[] = " [Incomplete Line...]";

void CopyCut(char* to, std::size_t size, const char* from) {
    std::size_t n = std::strlen(from);
    if (n >= size) n = size - 1;
    std::memcpy(to, from, n);
    to[n] = '\0';
}

// Draws and measures the text of file lines: UTF-8 in the Text format of a
// Unicode code, the OEM characters of OEM bytes (as UTF-8), the bytes as
// they are otherwise.
class LineText {
public:
    LineText(PageCanvas* canvas, const Layout& layout)
        : canvas_(canvas), utf8_(LinesAreUtf8(layout.formatter, layout.flags)),
          oem_(LinesAreOem(layout.flags)) {}
    void Put(std::int32_t x, std::int32_t y, const char* text, std::int32_t length) const {
        if (utf8_) {
            canvas_->PutUnicodeText(x, y, text, length);
        } else if (oem_) {
            const char* utf8 = Utf8Of(text, &length);
            canvas_->PutUnicodeText(x, y, utf8, length);
        } else {
            canvas_->PutText(x, y, text, length);
        }
    }
    std::int32_t Width(const char* text, std::int32_t length) const {
        if (utf8_) return canvas_->UnicodeTextWidth(text, length);
        if (oem_) {
            const char* utf8 = Utf8Of(text, &length);
            return canvas_->UnicodeTextWidth(utf8, length);
        }
        return canvas_->TextWidth(text, length);
    }
    // The longest start of whole characters of a text too wide for `room`
    // that fits it as it is drawn.
    std::int32_t Fit(const char* text, std::int32_t length, std::int32_t room) const {
        std::int32_t low = 0, high = length;  // low fits, high does not
        while (high - low > 1) {
            std::int32_t mid = low + (high - low) / 2;
            if (utf8_) {  // a character's continuation bytes stay with it
                std::int32_t down = mid;
                while (down > low && Continues(text[down])) --down;
                if (down > low)
                    mid = down;
                else
                    while (mid < high && Continues(text[mid])) ++mid;
            }
            if (mid <= low || mid >= high) break;
            if (Width(text, mid) <= room)
                low = mid;
            else
                high = mid;
        }
        return low;
    }

private:
    static bool Continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
    // OEM text in UTF-8, in a buffer kept from line to line; *length becomes
    // its bytes.
    const char* Utf8Of(const char* text, std::int32_t* length) const {
        const std::size_t need = 3 * static_cast<std::size_t>(*length > 0 ? *length : 0) + 1;
        if (converted_.size() < need) converted_.resize(need);
        *length = OemTextToUtf8(reinterpret_cast<const unsigned char*>(text), *length,
                                converted_.data());
        return reinterpret_cast<const char*>(converted_.data());
    }

    PageCanvas* canvas_;
    bool utf8_;
    bool oem_;
    mutable std::vector<unsigned char> converted_;
};

// The characters of `marker` that fit `room`: a marker is cut at the right
// margin as the window cuts it at its edge.
std::int32_t MarkerFit(PageCanvas* canvas, const char* marker, std::int32_t room) {
    std::int32_t n = static_cast<std::int32_t>(std::strlen(marker));
    while (n > 0 && canvas->TextWidth(marker, n) > room) --n;
    return n;
}

// The heading line; returns the y where the page's body starts.
std::int32_t Heading(const PageHeading* h, const PageGeometry* g, std::int32_t page, bool draw,
                     PageCanvas* canvas) {
    const std::int32_t y = g->top;
    if (!h->shown) return y;
    if (draw) {
        if (h->name[0] != '\0')  // a path in UTF-8, whatever the file's code
            canvas->PutUnicodeText(g->left, y, h->name,
                                   static_cast<std::int32_t>(std::strlen(h->name)));
        char right[sizeof h->right + 16];
        const std::int32_t n = HeadingRightText(h, page, right, sizeof right);
        if (n > 0) {
            const std::int32_t width = canvas->TextWidth(right, n);
            const std::int32_t x = g->left + g->charWidth * ((g->printableWidth - width) / g->charWidth);
            canvas->PutText(x, y, right, n);
        }
    }
    return y + 2 * g->lineHeight;
}

// The frozen title under the heading; false when it leaves no room.
bool Titles(const PrintJobInput* in, const PageGeometry* g, bool printed, std::int32_t* y,
            const LineText& text) {
    const LineTable* t = in->titleLines;
    if (t == nullptr || t->capacity <= 0 || (in->options & PO_PAGE_TITLES) == 0) return true;
    for (std::int32_t k = t->current; k < t->last && *y + g->lineHeight <= g->bottom; ++k) {
        const LineEntry& e = t->entries[k];
        if (printed && e.length > 0)
            text.Put(g->left, *y, reinterpret_cast<const char*>(in->titleText->data + e.textOffset),
                     e.length);
        *y += g->lineHeight;
    }
    return *y + g->lineHeight <= g->bottom;
}

// Where a form feed ends pages: a form feed that starts the page is dropped,
// and one inside the line breaks the page after the text before it.
// *shown and *length become what this page shows; true when the page breaks
// after it, with the rest left in `line` for the next page.
bool SplitAtFormFeed(ReadLine* line, bool pageTop, const char** shown, std::int32_t* length) {
    const std::int32_t dropped = (pageTop && *length > 0 && (*shown)[0] == kFormFeed) ? 1 : 0;
    const void* ff = std::memchr(*shown + dropped, kFormFeed,
                                 static_cast<std::size_t>(*length - dropped));
    if (ff != nullptr) {
        const std::int32_t i = static_cast<std::int32_t>(static_cast<const char*>(ff) - *shown) - dropped;
        // The rest is counted from the line's own start, as the line table
        // keeps it: after a dropped form feed it begins at the second one,
        // which the next page drops again.
        line->text += i + 1;
        line->length -= i + 1;
        *length = i;
    }
    *shown += dropped;
    if (ff == nullptr) *length -= dropped;
    return ff != nullptr;
}

// Draws one line at `y`. Nothing is drawn past the right margin: a line
// wider than the page (a fixed line length) is cut there, and its marker
// keeps what fits after it.
void PutLine(const LineText& text, PageCanvas* canvas, const PageGeometry* g, std::int32_t y,
             const char* shown, std::int32_t length, std::uint32_t flags) {
    std::int32_t width = length > 0 ? text.Width(shown, length) : 0;
    if (width > g->printableWidth) {
        length = text.Fit(shown, length, g->printableWidth);
        width = text.Width(shown, length);
    }
    if (length > 0) text.Put(g->left, y, shown, length);
    if (flags & (LF_TRUNCATED | LF_INCOMPLETE)) {
        const char* marker = (flags & LF_TRUNCATED) ? kTruncatedMarker : kIncompleteMarker;
        const std::int32_t n = MarkerFit(canvas, marker, g->printableWidth - width - 2);
        if (n > 0) canvas->PutText(g->left + width + 2, y, marker, n);
    }
}

JobStop StopOf(ReaderStop stop) {
    switch (stop) {
    case ReaderStop::EndOfFile:
    case ReaderStop::None: return JobStop::Done;
    case ReaderStop::NoMemory: return JobStop::NoMemory;
    case ReaderStop::ReadFailed: return JobStop::ReadError;
    case ReaderStop::FormatFailed:
    case ReaderStop::Stalled: return JobStop::FormatError;
    }
    return JobStop::FormatError;
}

}  // namespace

std::int32_t MulDivRound(std::int32_t a, std::int32_t b, std::int32_t c) {
    if (c == 0) return -1;
    std::int64_t p = static_cast<std::int64_t>(a) * b;
    const bool negative = (p < 0) != (c < 0);
    const std::int64_t up = p < 0 ? -p : p, down = c < 0 ? -static_cast<std::int64_t>(c) : c;
    std::int64_t q = (up + down / 2) / down;
    if (negative) q = -q;
    if (q > INT32_MAX || q < INT32_MIN) return -1;
    return static_cast<std::int32_t>(q);
}

std::int32_t PrintFontHeight(std::int32_t resolutionY, std::int32_t points) {
    return -static_cast<std::int32_t>((static_cast<std::int64_t>(resolutionY) * points + 35) / 72);
}

namespace {

// resolution * hundredths / 100 rounded as MulDiv rounds, in 64 bits: the
// margins come from the settings file as any 32-bit numbers.
std::int64_t MarginUnits(std::int32_t resolution, std::int64_t hundredths) {
    const std::int64_t p = resolution * hundredths;
    return p < 0 ? -((-p + 50) / 100) : (p + 50) / 100;
}

}  // namespace

bool ComputePageGeometry(const PageDevice* d, const PrintOptions* m, std::uint32_t displayFlags,
                         std::int32_t lineLength, PageGeometry* g) {
    g->lineHeight = d->lineHeight;
    g->charWidth = d->charWidth < 1 ? 1 : d->charWidth;
    std::int32_t height = d->pageHeight, width = d->pageWidth;
    if (height < 2 * g->lineHeight) height = 50 * g->lineHeight;
    if (width < 2 * g->charWidth) width = 60 * g->charWidth;
    const std::int64_t left = MarginUnits(d->resolutionX, m->marginLeft);
    const std::int64_t top = MarginUnits(d->resolutionY, m->marginTop);
    const std::int64_t printableWidth =
        width - MarginUnits(d->resolutionX, std::int64_t{m->marginLeft} + m->marginRight);
    const std::int64_t printableHeight =
        height - MarginUnits(d->resolutionY, std::int64_t{m->marginTop} + m->marginBottom);
    // A margin that puts the text off the page (past it, or before its edge)
    // leaves no valid page; nothing below then needs to fit 32 bits.
    const bool onPage = left >= 0 && top >= 0 && printableWidth >= 0 && printableHeight >= 0 &&
                        left + printableWidth <= width && top + printableHeight <= height;
    g->left = onPage ? static_cast<std::int32_t>(left) : 0;
    g->top = onPage ? static_cast<std::int32_t>(top) : 0;
    g->printableWidth = onPage ? static_cast<std::int32_t>(printableWidth) : 0;
    g->printableHeight = onPage ? static_cast<std::int32_t>(printableHeight) : 0;
    g->bottom = g->top + g->printableHeight;
    g->formatWidth = (displayFlags & DF_FIXED_LENGTH) ? lineLength : g->printableWidth / g->charWidth;
    return onPage && g->printableHeight >= 3 * g->lineHeight &&
           g->printableWidth >= 3 * g->lineHeight && g->lineHeight > 0;
}

void PrepareHeading(std::uint32_t options, const char* path, const IntlSettings* intl,
                    const LocalTime* when, PageHeading* out) {
    out->name[0] = '\0';
    out->right[0] = '\0';
    if (options & PO_FULLPATH)
        CopyCut(out->name, sizeof out->name, path);
    else if (options & PO_FILENAME)
        CopyCut(out->name, sizeof out->name, BaseName(path));
    if (options & PO_DATETIME) {
        char date[kHeadingDateSize], time[kHeadingTimeSize];
        FormatHeadingDate(date, intl, when);
        FormatHeadingTime(time, intl, when);
        std::snprintf(out->right, sizeof out->right, "%s  %s", date, time);
    }
    out->pageNumber = (options & PO_PAGENUMBER) != 0;
    out->shown = (options & (PO_FULLPATH | PO_FILENAME | PO_DATETIME | PO_PAGENUMBER)) != 0;
}

// The date and time are text, never a format: a "%" in a regional setting
// is printed as it stands.
std::int32_t HeadingRightText(const PageHeading* h, std::int32_t page, char* out,
                              std::int32_t size) {
    int n;
    if (h->pageNumber)
        n = std::snprintf(out, static_cast<std::size_t>(size), "%s%sPage %-3d", h->right,
                          h->right[0] != '\0' ? "  " : "", page);
    else
        n = std::snprintf(out, static_cast<std::size_t>(size), "%s", h->right);
    if (n < 0) n = 0;
    return n >= size ? size - 1 : n;
}

JobOutcome ComposePages(const PrintJobInput* in, const PageGeometry* g, const PageHeading* heading,
                        PageCanvas* canvas) {
    JobOutcome out{0, false, JobStop::Done};
    const PrintRange& r = in->range;
    Layout layout = in->layout;
    layout.width = g->formatWidth;
    // A form feed ends a page in Text only: elsewhere its byte is a byte of
    // the dump like any other, as the window shows it.
    const bool eject = (in->options & PO_EJECT_FF) != 0 && layout.formatter == FormatText;
    if (eject) layout.flags |= DF_KEEP_FORMFEED;
    const LineText text(canvas, layout);
    const LineText titleText(canvas, in->titleLayout);
    LineReader reader(in->file, &layout, r.begin);
    if (reader.stop() == ReaderStop::NoMemory) {
        out.stop = JobStop::NoMemory;
        return out;
    }
    // The line being placed: what is left of it after a form feed broke
    // the page inside it.
    ReadLine line{};
    bool pending = false;
    FileOffset next = r.begin;  // the offset of the next line to place
    bool done = in->file->length <= r.begin;
    std::int32_t page = 0;
    while (!done) {
        ++page;
        const bool printed = page >= r.first;
        if (!canvas->BeginPage(page, printed)) {
            out.stop = JobStop::PageFailed;
            return out;
        }
        if (printed) ++out.pagesStarted;
        std::int32_t y = Heading(heading, g, page, printed, canvas);
        if (!Titles(in, g, printed, &y, titleText)) {
            out.stop = JobStop::TitlesFillPage;
            return out;
        }
        for (std::int32_t k = 0; y + g->lineHeight <= g->bottom; ++k) {
            if (!pending) {
                if (!reader.Next(&line)) {
                    out.stop = StopOf(reader.stop());
                    out.error = out.stop != JobStop::Done;
                    done = true;
                    break;
                }
                pending = true;
            }
            if (r.selectionOnly && line.offset >= r.end) {
                done = true;
                break;
            }
            const char* shown = reinterpret_cast<const char*>(line.text);
            std::int32_t length = line.length;
            pending = false;
            next = line.end;
            bool breakAfter = false;
            if (eject && SplitAtFormFeed(&line, k == 0, &shown, &length)) {
                pending = true;
                next = line.offset;
                breakAfter = true;
            }
            if (printed) PutLine(text, canvas, g, y, shown, length, line.flags);
            if (breakAfter) break;
            y += g->lineHeight;
        }
        if (printed && !canvas->EndPage()) {
            out.stop = JobStop::PageFailed;
            return out;
        }
        if (next >= r.end || page >= r.last) done = true;
    }
    return out;
}

const char* JobResultMessage(std::int32_t* result, bool error) {
    if (error && *result >= 0) *result = -1;
    if (!error && *result >= 1) return nullptr;
    switch (*result) {
    case -5: return "Not enough memory for spooling.";
    case -4: return "Not enough disk space for spooling.";
    case -3:
    case -2: return nullptr;
    case 0: return "Nothing was printed.";
    default: return "Printing error occurred.";
    }
}
