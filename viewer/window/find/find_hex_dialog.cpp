// "FindHexOptions": the pattern as hex digits, checked and echoed as
// characters on every change of the field.
#include "viewer/resources/find_ids.h"
#include "viewer/search/find_checks.h"
#include "viewer/search/watched.h"
#include "viewer/window/find/find_dialog_common.h"
#include "viewer/window/find/find_dialogs.h"
#include "viewer/search/hex_text.h"
#include "viewer/settings/options.h"

namespace {

// The characters the page would show for the bytes, in its current code.
const unsigned char* EchoTable() { return GetTranslationTable(g_displayOptions.flags); }

void SetErrorLine(HWND dialog, const char* text) { SetDlgItemTextA(dialog, IDC_FIND_ERROR, text); }

// The field check: on success the pattern and its length follow the field
// and the echo shows them. `minimum` is 0 while typing, 1 on confirming.
bool CheckField(HWND dialog, int minimum) {
    SetErrorLine(dialog, " ");
    // Longer than the field's limit, so that text put in past it is refused.
    char text[kFindMessageSize];
    const int count = GetDlgItemTextA(dialog, IDC_FIND_HEX, text, sizeof text);
    char echo[kPatternMax + 1];
    FindCheck check;
    if (CheckHexField(&g_searchSpec, text, count, minimum, EchoTable(), echo, &check)) {
        SetDlgItemTextA(dialog, IDC_FIND_ECHO, echo);
        return true;
    }
    if (check.outcome == FC_ERROR_LINE) {
        SetErrorLine(dialog, check.message);
        SendDlgItemMessageA(dialog, IDC_FIND_HEX, EM_SETSEL, static_cast<WPARAM>(check.badIndex),
                            static_cast<LPARAM>(check.badIndex + 1));
    } else {
        ShowBadOptions(dialog, IDC_FIND_HEX, check.message);
    }
    return false;
}

// Setting the field's text runs the check, which stores the same bytes.
INT_PTR OnInit(HWND dialog) {
    HWND field = GetDlgItem(dialog, IDC_FIND_HEX);
    SendMessageA(field, EM_LIMITTEXT, kHexFieldMax, 0);
    std::int32_t length = g_searchSpec.length;
    if (length < 0) length = 0;
    if (length > kPatternMax) length = kPatternMax;
    char hex[kHexFieldMax + 1];
    BytesToHex(hex, g_searchSpec.pattern, length);
    SetWindowTextA(field, hex);
    char echo[kPatternMax + 1];
    BytesToText(echo, g_searchSpec.pattern, length, EchoTable());
    SetDlgItemTextA(dialog, IDC_FIND_ECHO, echo);
    CheckDlgButton(dialog, IDC_FIND_TOP,
                   (g_searchSpec.flags & SF_FROM_TOP) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_FIND_WRAP,
                   (g_searchSpec.flags & SF_WRAP) ? BST_CHECKED : BST_UNCHECKED);
    SetErrorLine(dialog, " ");
    SetFocus(field);
    return FALSE;  // the focus is set
}

void Confirm(HWND dialog, bool markAll) {
    if (!CheckField(dialog, 1)) {
        BeepRefused();
        return;
    }
    ConfirmFindHex(&g_searchSpec, IsChecked(dialog, IDC_FIND_TOP), markAll);
    if (IsChecked(dialog, IDC_FIND_WRAP)) g_searchSpec.flags |= SF_WRAP;
    EndDialog(dialog, 1);
}

// WM_COMMAND (control id | notification << 16, control): the buttons, and
// EN_CHANGE of the hex field.
INT_PTR OnCommand(HWND dialog, WPARAM wParam) {
    switch (LOWORD(wParam)) {
    case IDC_FIND_HEX:
        if (HIWORD(wParam) == EN_CHANGE && !CheckField(dialog, 0)) BeepRefused();
        break;
    case IDOK: Confirm(dialog, false); break;
    case IDC_FIND_MARKALL: Confirm(dialog, true); break;
    case IDCANCEL: EndDialog(dialog, 0); break;
    default: break;
    }
    return TRUE;
}

}  // namespace

INT_PTR CALLBACK FindHexDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: return OnInit(dialog);
    case WM_COMMAND: return OnCommand(dialog, wParam);
    case WM_CLOSE: return OnFindDialogClose(dialog);
    default: return FALSE;
    }
}
