// The print job: the printer chosen through the common Print dialog (or the
// one chosen last, for requests that must not ask), the modeless "Printing
// File" dialog that cancels it, the abort procedure that keeps the program
// responsive while the spooler works, Print Setup, and PrintFile, which lays
// the file onto the job's pages. All on the viewer window's thread.
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/win/owners.h"
#include "viewer/engine/engine.h"

// One record for the process. `dialog` is shared by every print request and
// by Print Setup: its hDevMode and hDevNames keep the printer chosen last
// for the whole run; its hDC is the running job's, null between jobs. The
// handles of a job are owned by its PrintJob; the fields here tell the rest
// of the program (the abort procedure, the DDE server) what runs.
struct PrintJobState {
    PRINTDLGA dialog;
    int abortRequested;   // 1 once the user pressed CANCEL (or the window closes)
    HWND abortDialog;     // "AbortPrintDlg" of the running job, or null
    bool busy;            // a request is under way (also in its Print dialog)
    bool documentOpen;    // the job's StartDoc succeeded: EndDoc is due
    const char* output;   // the job's output name (null: the device)
    bool closeRequested;  // the window was asked to close meanwhile
};
extern PrintJobState g_printJob;

// One print job, from the printer's device context to its end. End (or the
// owner going, on every path) enables the owner window again, ends the
// spooler's document, deletes the device context and destroys the progress
// dialog, in that order.
class PrintJob {
public:
    PrintJob() = default;
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;
    ~PrintJob() { End(); }

    // Opens the job: false when none was started (the user cancelled, or
    // the failure was reported). `useLast` 1: the printer chosen last, else
    // the default one, without a dialog when either gives a device context.
    // `selectionFlag` is PD_SELECTION or PD_NOSELECTION. `document` (the
    // spooler's name of the job) and `output` are UTF-8. The spooler's
    // document is not opened here but by OpenDocument, at the first page
    // printed. Called once for a job.
    bool Start(HINSTANCE instance, HWND owner, const char* document, const char* output,
               int useLast, DWORD selectionFlag);
    // The job's device context; null before Start and after End.
    HDC dc() const { return dc_.get(); }
    // StartDoc for the job: its result (SP_USERABORT or another value below
    // 1 when it failed).
    int OpenDocument(const char* document);
    // Ends the job; nothing when none was started.
    void End();

private:
    bool running_ = false;
    HWND owner_ = nullptr;
    CreatedDC dc_;
    PrintDocument document_;
    OwnedWindow abortDialog_;
};

// The window is asked to close while a print request is under way: the job
// is cancelled and true returned; the caller closes once the request ended
// (TakeCloseRequest). false when no request is under way.
bool HoldCloseForPrint();
// Whether a close was held for the request that just ended; clears it.
bool TakeCloseRequest();
BOOL CALLBACK AbortPrintProc(HDC dc, int error);
INT_PTR CALLBACK AbortPrintDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// IDM_PRINTSETUP: the printer and its settings for the next jobs.
void DoPrintSetup(HWND owner);

// Prints [start, end) of `file` (start -1: no selection, end -1: to the end),
// pages first..last (0 and -1: none given), `options` the PO_ word with
// PO_WHOLE_FILE for requests without a dialog. Returns the pages started or
// an error value; failures are reported to the user here. A request while
// another is under way only beeps. `titleLayout` is what the title's text
// was laid out with.
std::int32_t PrintFile(HWND owner, HINSTANCE instance, FileOffset start, FileOffset end,
                       std::int32_t firstPage, std::int32_t lastPage, std::uint32_t options,
                       const char* document, ViewedFile* file, const LineTable* titleLines,
                       const TextBuffer* titleText, const Layout* titleLayout,
                       const Layout* layout);

// The Page Setup dialog "PageSetup" (parameter 0): 1 after OK or Save, 0
// after Cancel.
INT_PTR CALLBACK PageSetupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// A printing failure: a beep of `icon`, then a box owned by `owner`.
void ReportPrintProblem(HWND owner, const char* text, UINT icon);
