// PrintFile: the printer side of a job. The pages are laid out by the
// portable composition (page_compose.h); here they are drawn on the
// printer's device context, and the job's messages are shown.
#include <cstdio>
#include <vector>

#include "viewer/print/page_compose.h"
#include "viewer/print/print_range.h"
#include "viewer/resources/print_ids.h"
#include "viewer/settings/options.h"
#include "viewer/window/beep.h"
#include "viewer/window/options/win_ini.h"
#include "viewer/window/print/print_font.h"
#include "viewer/window/print/print_job.h"
#include "viewer/window/print/print_wide.h"

namespace {

// The pages on the printer. Line 3 of the progress dialog tells which page.
// The document is opened at the first page printed: a job whose pages are
// all skipped hands the spooler nothing.
class PrinterCanvas final : public PageCanvas {
public:
    PrinterCanvas(PrintJob* job, HFONT font, std::int32_t charWidth, const char* document)
        : job_(job), dc_(job->dc()), font_(font), charWidth_(charWidth), wide_(dc_, charWidth),
          document_(document) {}
    bool BeginPage(std::int32_t page, bool printed) override {
        char text[48];
        std::snprintf(text, sizeof text, printed ? "Printing page %d" : "Skipping page %d",
                      static_cast<int>(page));
        if (g_printJob.abortDialog != nullptr)
            SetDlgItemTextA(g_printJob.abortDialog, IDC_PRINT_PROGRESS, text);
        if (!printed) return true;
        if (!g_printJob.documentOpen) {
            if (g_printJob.abortRequested != 0) return false;
            opened_ = job_->OpenDocument(document_);
            if (opened_ <= 0) {
                openFailed_ = true;
                return false;
            }
        }
        StartPage(dc_);
        // A new page may come with the device's default font.
        SelectObject(dc_, font_);
        return true;
    }
    // Wine's spooler never calls the abort procedure (measured: not once in
    // a job of five pages), so it is called here after every page, as the
    // platform does while it spools one: the progress dialog is served, and
    // its CANCEL fails the page.
    bool EndPage() override {
        const int ended = ::EndPage(dc_);
        if (ended <= 0) failure_ = static_cast<std::int32_t>(GetLastError());
        return ended > 0 && AbortPrintProc(dc_, 0);
    }
    // Every character in its cell: the driver would advance each by the
    // font's unrounded width, and a line of cells counted from the rounded
    // one would then end past the right margin.
    void PutText(std::int32_t x, std::int32_t y, const char* text, std::int32_t length) override {
        if (cells_.size() < static_cast<size_t>(length))
            cells_.assign(static_cast<size_t>(length), charWidth_);
        ExtTextOutA(dc_, x, y, 0, nullptr, text, static_cast<UINT>(length), cells_.data());
    }
    std::int32_t TextWidth(const char*, std::int32_t length) override {
        return length * charWidth_;
    }
    void PutUnicodeText(std::int32_t x, std::int32_t y, const char* utf8,
                        std::int32_t length) override {
        wide_.Draw(x, y, utf8, length);
    }
    std::int32_t UnicodeTextWidth(const char* utf8, std::int32_t length) override {
        return wide_.Width(utf8, length);
    }
    std::int32_t failure() const { return failure_; }
    // Whether opening the document failed, and StartDoc's result then.
    bool openFailed() const { return openFailed_; }
    int opened() const { return opened_; }

private:
    PrintJob* job_;
    HDC dc_;
    HFONT font_;
    std::int32_t charWidth_;
    WideLine wide_;
    const char* document_;
    std::vector<INT> cells_;
    std::int32_t failure_ = 0;
    int opened_ = 0;
    bool openFailed_ = false;
};

// Marks a request under way for as long as it lives.
class BusyJob {
public:
    BusyJob() { g_printJob.busy = true; }
    ~BusyJob() { g_printJob.busy = false; }
    BusyJob(const BusyJob&) = delete;
    BusyJob& operator=(const BusyJob&) = delete;
};

void PrepareJobHeading(std::uint32_t options, const char* path, PageHeading* heading) {
    IntlSettings intl = g_intlSettings;
    if (options & PO_DATETIME) {
        WinIni profile;
        ReadIntlSettings(&profile, &intl);
        g_intlSettings = intl;
    }
    SYSTEMTIME now;
    GetLocalTime(&now);
    const LocalTime when{now.wDay, now.wMonth - 1, now.wYear - 1900, now.wHour, now.wMinute};
    PrepareHeading(options, path, &intl, &when, heading);
}

const char* StopMessage(JobStop stop) {
    switch (stop) {
    case JobStop::NoMemory: return "Cannot allocate buffers!";
    case JobStop::TitlesFillPage: return "Page titles fill the entire page!";
    case JobStop::ReadError: return "File read error";
    case JobStop::FormatError: return "Program error";
    case JobStop::Done:
    case JobStop::PageFailed: return nullptr;
    }
    return nullptr;
}

// What the pages of a job came to: the job result and the error flag, or
// a failure already told to the user that ends the job with 0.
struct PagesDone {
    std::int32_t result;
    bool error;
    bool told;
};

PagesDone PrintPages(HWND owner, PrintJob* job, const PrintJobInput* input, const char* document) {
    HDC dc = job->dc();
    const int resolutionY = GetDeviceCaps(dc, LOGPIXELSY);
    PrintFont font(dc, resolutionY);
    PageDevice device{GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES),
                      GetDeviceCaps(dc, LOGPIXELSX), resolutionY,
                      static_cast<std::int32_t>(font.metrics().tmHeight),
                      static_cast<std::int32_t>(font.metrics().tmAveCharWidth)};
    PageGeometry geometry;
    if (!ComputePageGeometry(&device, &g_printOptions, input->layout.flags,
                             g_displayOptions.lineLength, &geometry)) {
        ReportPrintProblem(owner, "Invalid page margins, nothing printed!", MB_ICONHAND);
        return PagesDone{0, false, true};
    }
    PageHeading heading;
    PrepareJobHeading(input->options, input->file->path, &heading);
    PrinterCanvas canvas(job, font.get(), geometry.charWidth, document);
    const JobOutcome outcome = ComposePages(input, &geometry, &heading, &canvas);
    if (canvas.openFailed()) {
        if (canvas.opened() != SP_USERABORT)
            ReportPrintProblem(owner, "Cannot initialize document printing!", MB_ICONHAND);
        return PagesDone{0, false, true};
    }
    if (outcome.stop == JobStop::NoMemory) {
        ReportPrintProblem(owner, "Cannot allocate buffers!", MB_ICONHAND);
        return PagesDone{0, false, true};
    }
    if (const char* message = StopMessage(outcome.stop))
        ReportPrintProblem(owner, message, MB_ICONHAND);
    if (outcome.stop != JobStop::PageFailed)
        return PagesDone{outcome.pagesStarted, outcome.error, false};
    // A job the user cancelled ends silently, whatever the printer said.
    if (g_printJob.abortRequested != 0) return PagesDone{SP_APPABORT, false, false};
    return PagesDone{canvas.failure(), outcome.error, false};
}

}  // namespace

std::int32_t PrintFile(HWND owner, HINSTANCE instance, FileOffset start, FileOffset end,
                       std::int32_t firstPage, std::int32_t lastPage, std::uint32_t options,
                       const char* document, ViewedFile* file, const LineTable* titleLines,
                       const TextBuffer* titleText, const Layout* titleLayout,
                       const Layout* layout) {
    if (g_printJob.busy) {
        // One job at a time: the running one goes on untouched.
        ViewerBeep(MB_ICONEXCLAMATION);
        return 0;
    }
    if (start >= file->length) return 0;
    BusyJob busy;
    PrintJobInput input{file, *layout, {}, options, titleLines, titleText, *titleLayout};
    DialogPages pages;
    PrepareRange(start, end, firstPage, lastPage, file->length, &input.range, &pages);
    PRINTDLGA& pd = g_printJob.dialog;
    pd.nFromPage = pages.from;
    pd.nToPage = pages.to;
    pd.nMinPage = pages.min;
    pd.nMaxPage = pages.max;
    PrintJob job;
    if (!job.Start(instance, owner, document, nullptr, (options & PO_WHOLE_FILE) ? 1 : 0,
                   pages.selection ? PD_SELECTION : PD_NOSELECTION))
        return 0;
    ApplyPrintChoice(pd.Flags & (PD_SELECTION | PD_PAGENUMS), pd.nFromPage, pd.nToPage, options,
                     file->length, &input.range);
    // A close asked for while the Print dialog was up ends the request.
    if (g_printJob.closeRequested) return SP_APPABORT;
    const PagesDone done = PrintPages(owner, &job, &input, document);
    job.End();
    if (done.told) return 0;
    std::int32_t result = done.result;
    if (const char* message = JobResultMessage(&result, done.error))
        ReportPrintProblem(owner, message, MB_ICONEXCLAMATION);
    return result;
}
