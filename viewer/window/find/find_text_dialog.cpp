// "FindTextOptions": the pattern as typed characters, with Case Sensitive
// and Start from Top.
#include "viewer/resources/find_ids.h"
#include "viewer/search/find_checks.h"
#include "viewer/search/watched.h"
#include "viewer/window/find/find_dialog_common.h"
#include "viewer/window/find/find_dialogs.h"
#include "viewer/window/find/find_text_code.h"

namespace {

// The field shows the pattern up to its first zero byte, so a hex pattern
// holding a zero shows only what precedes it.
INT_PTR OnInit(HWND dialog) {
    HWND field = GetDlgItem(dialog, IDC_FIND_TEXT);
    SendMessageA(field, EM_LIMITTEXT, kPatternMax, 0);
    char text[kPatternMax + 1];
    for (int i = 0; i < kPatternMax; ++i) text[i] = static_cast<char>(g_searchSpec.pattern[i]);
    text[kPatternMax] = '\0';
    if (g_searchSpec.length <= 0 ||
        !ShowPatternInFileCode(dialog, IDC_FIND_TEXT, g_searchSpec.pattern, g_searchSpec.length))
        SetWindowTextA(field, text);
    CheckDlgButton(dialog, IDC_FIND_CASE,
                   (g_searchSpec.flags & SF_MATCH_CASE) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_FIND_TOP,
                   (g_searchSpec.flags & SF_FROM_TOP) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_FIND_WRAP,
                   (g_searchSpec.flags & SF_WRAP) ? BST_CHECKED : BST_UNCHECKED);
    SetFocus(field);
    return FALSE;  // the focus is set
}

void Confirm(HWND dialog, bool markAll) {
    // One character more than a pattern holds, so that a longer text put
    // in past the field's limit is seen and refused, never cut.
    char text[kPatternMax + 2];
    int count = 0;
    if (!FieldInFileCode(dialog, IDC_FIND_TEXT, text, sizeof text, &count))
        count = GetDlgItemTextA(dialog, IDC_FIND_TEXT, text, sizeof text);
    FindCheck check;
    if (!ConfirmFindText(&g_searchSpec, text, count, IsChecked(dialog, IDC_FIND_CASE),
                         IsChecked(dialog, IDC_FIND_TOP), markAll, &check)) {
        ShowBadOptions(dialog, IDC_FIND_TEXT, check.message);
        BeepRefused();
        return;
    }
    if (IsChecked(dialog, IDC_FIND_WRAP)) g_searchSpec.flags |= SF_WRAP;
    EndDialog(dialog, 1);
}

// WM_COMMAND (control id | notification << 16, control): the buttons.
INT_PTR OnCommand(HWND dialog, WPARAM wParam) {
    switch (LOWORD(wParam)) {
    case IDOK: Confirm(dialog, false); break;
    case IDC_FIND_MARKALL: Confirm(dialog, true); break;
    case IDCANCEL: EndDialog(dialog, 0); break;
    default: break;
    }
    return TRUE;
}

}  // namespace

INT_PTR CALLBACK FindTextDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: return OnInit(dialog);
    case WM_COMMAND: return OnCommand(dialog, wParam);
    case WM_CLOSE: return OnFindDialogClose(dialog);
    default: return FALSE;
    }
}
