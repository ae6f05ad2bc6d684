/*
 * Runs one print job at a time around the shared g_printJob record. Start gets a device context
 * from the last printer, the default one or the Print dialog, installs the abort procedure and
 * shows the cancel dialog; OpenDocument then starts the spooler's document, and End undoes it all.
 * Cancelling is cooperative: the dialog or a held window close sets abortRequested, and the abort
 * procedure passes it to GDI the next time it is called.
 */
#include "viewer/window/print/print_job.h"

#include <cstdio>
#include <string>

#include "common/win/owners.h"
#include "viewer/resources/print_ids.h"
#include "viewer/window/beep.h"
#include "viewer/window/viewer.h"
#include "viewer/window/wide_text.h"

// Static storage starts zeroed, so hDevMode and hDevNames are null until PrintDlgA fills them.
PrintJobState g_printJob;

namespace {

// DEVNAMES offsets count characters from the start of the structure, which are bytes in the ANSI
// form: offset 8 is the first byte after its four WORD fields.
const char* NameAt(const DEVNAMES* names, WORD offset) {
    return reinterpret_cast<const char*>(names) + offset;
}

// The printer chosen last, without a dialog; null when none is held.
HDC LastPrinterDC() {
    PRINTDLGA& pd = g_printJob.dialog;
    if (pd.hDevNames == nullptr || pd.hDevMode == nullptr) return nullptr;
    GlobalLockGuard<DEVNAMES> names(pd.hDevNames);
    GlobalLockGuard<DEVMODEA> mode(pd.hDevMode);
    if (names.data() == nullptr || mode.data() == nullptr) return nullptr;
    return CreateDCA(NameAt(names.data(), names.data()->wDriverOffset),
                     NameAt(names.data(), names.data()->wDeviceOffset),
                     NameAt(names.data(), names.data()->wOutputOffset), mode.data());
}

// The record's size is the platform's: the 32-bit layout's 66 bytes would
// be refused by a 64-bit common dialog.
void PrepareDialog(HWND owner, DWORD flags) {
    // Leaves hDC, hDevMode and hDevNames alone, so the printer chosen last carries over into the
    // next call.
    PRINTDLGA& pd = g_printJob.dialog;
    pd.lStructSize = sizeof(PRINTDLGA);
    pd.hwndOwner = owner;
    pd.Flags = flags;
}

void ReportDialogError(HWND owner) {
    const DWORD code = CommDlgExtendedError();
    if (code == 0) return;  // the user cancelled
    char text[64];
    // The longest text is 23 characters plus 8 hex digits and the terminator, 32 bytes in all.
    std::snprintf(text, sizeof text, "Common dialog error: 0x%lX", static_cast<unsigned long>(code));
    ReportPrintProblem(owner, text, MB_ICONHAND);
}

void ShowWhere(HWND dialog) {
    char text[3 * MAX_PATH];
    // This text stays when no printer names are held or their memory cannot be locked.
    std::snprintf(text, sizeof text, "(unknown printer) on (unknown)");
    if (g_printJob.dialog.hDevNames != nullptr) {
        GlobalLockGuard<DEVNAMES> names(g_printJob.dialog.hDevNames);
        if (names.data() != nullptr)
            std::snprintf(text, sizeof text, "on the %s on %s",
                          NameAt(names.data(), names.data()->wDeviceOffset),
                          NameAt(names.data(), names.data()->wOutputOffset));
    }
    SetDlgItemTextA(dialog, IDC_PRINT_WHERE, text);
}

}  // namespace

void ReportPrintProblem(HWND owner, const char* text, UINT icon) {
    ViewerBeep(icon);
    MessageBoxA(owner, text, kAppTitle, icon);
}

bool PrintJob::Start(HINSTANCE instance, HWND owner, const char* document, const char* output,
                     int useLast, DWORD selectionFlag) {
    PRINTDLGA& pd = g_printJob.dialog;
    pd.hDC = nullptr;
    if (useLast == 1) pd.hDC = LastPrinterDC();
    // PD_RETURNDEFAULT makes PrintDlgA fill in the default printer without showing a dialog. Its
    // result is not checked: a null hDC afterwards leads to the real dialog below.
    PrepareDialog(owner, selectionFlag | PD_RETURNDEFAULT | PD_RETURNDC);
    if (useLast == 1 && pd.hDC == nullptr) PrintDlgA(&pd);
    // Set afresh without PD_RETURNDEFAULT, which would keep the dialog from appearing.
    pd.Flags = selectionFlag | PD_RETURNDC | PD_USEDEVMODECOPIES;
    if (pd.hDC == nullptr) {
        if (!PrintDlgA(&pd)) {
            ReportDialogError(owner);
            return false;
        }
        if (pd.hDC == nullptr) return false;
    }
    // Set before the steps that can fail, so that End, called below or by the destructor, does the
    // cleanup.
    running_ = true;
    owner_ = owner;
    // From here dc_ owns the device context; the record's hDC is only a copy, cleared by End.
    dc_.Reset(pd.hDC);
    // Only the pointer is kept, so the caller's string must stay valid until OpenDocument has read
    // it.
    g_printJob.output = output;
    g_printJob.abortRequested = 0;
    const char* refused = nullptr;
    // SetAbortProc returns a value above zero on success.
    if (SetAbortProc(dc_.get(), AbortPrintProc) <= 0) {
        refused = "Cannot set abort procedure!";
    } else {
        abortDialog_.Reset(
            CreateDialogParamA(instance, "AbortPrintDlg", owner, AbortPrintDlgProc, 0));
        g_printJob.abortDialog = abortDialog_.get();
        if (abortDialog_.get() == nullptr) refused = "Cannot create information window!";
    }
    if (refused != nullptr) {
        ReportPrintProblem(owner, refused, MB_ICONHAND);
        End();
        return false;
    }
    const std::string what = std::string("Printing ") + document;
    SetDlgItemTextW(abortDialog_.get(), IDC_PRINT_WHAT, WideText(what.c_str()).c_str());
    ShowWhere(abortDialog_.get());
    ShowWindow(abortDialog_.get(), SW_SHOWNORMAL);
    UpdateWindow(abortDialog_.get());
    // With the owner disabled, the modeless dialog behaves like a modal one while the job runs.
    EnableWindow(owner, FALSE);
    return true;
}

int PrintJob::OpenDocument(const char* document) {
    // The document is named as the file is, whatever characters it holds.
    const std::wstring documentName = WideText(document);
    const std::wstring outputName =
        g_printJob.output != nullptr ? WideText(g_printJob.output) : std::wstring();
    DOCINFOW info = {};
    info.cbSize = sizeof info;
    info.lpszDocName = documentName.c_str();
    // Null, not an empty string, sends the output to the device. Both wide strings are locals that
    // outlive the Start call, as info only points into them.
    info.lpszOutput = g_printJob.output != nullptr ? outputName.c_str() : nullptr;
    const int opened = document_.Start(dc_.get(), &info);
    g_printJob.documentOpen = document_.open();
    return opened;
}

void PrintJob::End() {
    // Makes a second call harmless, such as the destructor's after an explicit End.
    if (!running_) return;
    running_ = false;
    // Enabled before the dialog is destroyed; otherwise Windows could not activate the owner and
    // might bring another program's window forward.
    EnableWindow(owner_, TRUE);
    document_.End();
    dc_.Reset();
    abortDialog_.Reset();
    // closeRequested is left as it is, so TakeCloseRequest can still report a held close after the
    // job.
    g_printJob.abortRequested = 0;
    g_printJob.abortDialog = nullptr;
    g_printJob.documentOpen = false;
    g_printJob.output = nullptr;
    g_printJob.dialog.hDC = nullptr;
}

bool HoldCloseForPrint() {
    if (!g_printJob.busy) return false;
    g_printJob.closeRequested = true;
    g_printJob.abortRequested = 1;
    return true;
}

bool TakeCloseRequest() {
    const bool asked = g_printJob.closeRequested;
    g_printJob.closeRequested = false;
    return asked;
}

// Called by the platform while it prints: every waiting message of the
// thread is handled (painting, timers, DDE), the dialog's own through the
// dialog.
BOOL CALLBACK AbortPrintProc(HDC, int) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A message the dialog has handled must not be dispatched again. The handle is null until
        // Start has created the dialog, though this procedure is installed before that.
        if (g_printJob.abortDialog != nullptr && IsDialogMessageA(g_printJob.abortDialog, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // Returning FALSE tells GDI to cancel the job: abortRequested 1 gives 1 == 0, which is FALSE.
    return g_printJob.abortRequested == 0;
}

INT_PTR CALLBACK AbortPrintDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: SetFocus(dialog); return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) != IDCANCEL) return FALSE;
        g_printJob.abortRequested = 1;
        EndDialog(dialog, IDOK);
        return TRUE;
    default: return FALSE;
    }
}

void DoPrintSetup(HWND owner) {
    // Without PD_RETURNDC no device context is made; the choice stays in the shared record's
    // handles, where LastPrinterDC finds it.
    PrepareDialog(owner, PD_PRINTSETUP | PD_USEDEVMODECOPIES);
    if (!PrintDlgA(&g_printJob.dialog)) ReportDialogError(owner);
}
