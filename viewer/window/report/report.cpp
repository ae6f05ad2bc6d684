#include "viewer/window/report/report.h"

#include "common/basename.h"
#include "common/win/owners.h"
#include "viewer/engine/unicode.h"
#include "viewer/settings/options.h"
#include "viewer/window/rules/diagnostic_report.h"
#include "viewer/window/viewer_state.h"
#include "viewer/window/wide_text.h"

namespace {

// Asks the system, right after the failure, why the file does not open. A
// file that opens failed for a reason the system does not name.
ReportCause CauseOf(StatusWord status, const char* path) {
    wchar_t wide[kPathUnits];
    if (!(status & ST_ERROR) || !WideFromUtf8(path, wide, kPathUnits)) return ReportCause::kUnknown;
    const OpenedFile file(CreateFileW(wide, GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.open()) return ReportCause::kUnknown;
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return ReportCause::kGone;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return ReportCause::kLocked;
    case ERROR_ACCESS_DENIED: return ReportCause::kDenied;
    default: return ReportCause::kUnknown;
    }
}

}  // namespace

void ShowReport(StatusWord status, FileOffset from) {
    ViewerState& s = g_viewer;
    const DisplayOptions& d = g_displayOptions;
    const ReportCause cause =
        d.reportCause ? CauseOf(status, s.file.path) : ReportCause::kUnknown;
    char sentence[4 * kPathSize];
    sentence[0] = '\0';
    if (cause != ReportCause::kUnknown) {
        // The report is painted as the page is: UTF-8 in Text in a Unicode
        // code, ANSI otherwise.
        char name[kPathSize];
        const char* shown = FileName(s.file.path);
        if (!LinesAreUtf8(CurrentFormatter(), d.flags)) {
            if (!AnsiFromUtf8(shown, name, sizeof name)) name[0] = '\0';
            shown = name;
        }
        ReportSentence(sentence, sizeof sentence, cause, shown);
    }
    s.reportReturn = cause != ReportCause::kUnknown ? from : -1;
    ShowDiagnosticReport(status, &s.file, &s.lines, &s.text, sentence);
}

bool ReportReopensAt(FileOffset* offset) {
    const ViewerState& s = g_viewer;
    if (s.reportReturn < 0 || !ShowsReport(&s.lines)) return false;
    *offset = s.reportReturn;
    return true;
}
