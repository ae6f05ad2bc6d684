// "GoToPosition": one field read as an offset or percentage, or as a line
// number when that choice is made (Text only).
#include "viewer/resources/goto_ids.h"
#include "viewer/settings/options.h"
#include "viewer/window/bad_options.h"
#include "viewer/window/goto/goto.h"
#include "viewer/window/viewer_state.h"

GoToTarget g_goToTarget{GoToKind::kOffset, 0};

namespace {

// Room for any offset in decimal or hex with blanks around it; a longer text
// is refused rather than cut.
constexpr int kFieldMax = 40;

INT_PTR OnInit(HWND dialog) {
    HWND field = GetDlgItem(dialog, IDC_GOTO_FIELD);
    SendMessageA(field, EM_LIMITTEXT, kFieldMax, 0);
    const bool text = g_displayOptions.format == 0;
    EnableWindow(GetDlgItem(dialog, IDC_GOTO_LINE), text ? TRUE : FALSE);
    CheckRadioButton(dialog, IDC_GOTO_OFFSET, IDC_GOTO_LINE, IDC_GOTO_OFFSET);
    SetFocus(field);
    return FALSE;  // the focus is set
}

void Confirm(HWND dialog) {
    char text[kFieldMax + 2];
    const int count = GetDlgItemTextA(dialog, IDC_GOTO_FIELD, text, sizeof text);
    const bool lineMode = IsDlgButtonChecked(dialog, IDC_GOTO_LINE) == BST_CHECKED &&
                          g_displayOptions.format == 0;
    char message[kGoToMessageSize];
    if (count > kFieldMax) {
        ShowBadOptions(dialog, IDC_GOTO_FIELD, "Position must be at most 40 characters!");
        return;
    }
    if (!ParseGoTo(text, lineMode, g_viewer.file.length, &g_goToTarget, message,
                   sizeof message)) {
        ShowBadOptions(dialog, IDC_GOTO_FIELD, message);
        return;
    }
    EndDialog(dialog, 1);
}

}  // namespace

INT_PTR CALLBACK GoToDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: return OnInit(dialog);
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) Confirm(dialog);
        if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, 0);
        return TRUE;
    case WM_CLOSE: PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); return TRUE;
    default: return FALSE;
    }
}
