// "FindTextOptions": the pattern as typed characters, with Case Sensitive,
// Start from Top, Wrap around and Regular expression. With Regular
// expression checked the field holds an expression, which is compiled
// before it is stored: one that does not compile keeps the dialog open with
// PCRE2's message on the error line and the field selected from where it
// stopped.
#include "viewer/resources/find_ids.h"
#include "viewer/search/find_checks.h"
#include "viewer/search/query/query.h"
#include "viewer/search/watched.h"
#include "viewer/settings/options.h"
#include "viewer/window/find/current_query.h"
#include "viewer/window/find/find_dialog_common.h"
#include "viewer/window/find/find_dialogs.h"
#include "viewer/window/find/find_text_code.h"

namespace {

void SetErrorLine(HWND dialog, const char* text) { SetDlgItemTextA(dialog, IDC_FIND_ERROR, text); }

// The field takes an expression's bytes with Regular expression checked, a
// pattern's otherwise. A longer text stays when the box is unchecked: the
// pattern check refuses it, nothing is cut.
void LimitField(HWND dialog, bool regex) {
    SendDlgItemMessageA(dialog, IDC_FIND_TEXT, EM_LIMITTEXT,
                        static_cast<WPARAM>(regex ? kExpressionMax : kPatternMax), 0);
}

// The field shows the pattern up to its first zero byte, so a hex pattern
// holding a zero shows only what precedes it; with SF_REGEX it shows the
// expression.
INT_PTR OnInit(HWND dialog) {
    HWND field = GetDlgItem(dialog, IDC_FIND_TEXT);
    const bool regex = (g_searchSpec.flags & SF_REGEX) != 0;
    LimitField(dialog, regex);
    if (regex) {
        ShowExpressionInField(dialog, IDC_FIND_TEXT, g_searchSpec.expression,
                              g_searchSpec.expressionLength);
    } else {
        char text[kPatternMax + 1];
        for (int i = 0; i < kPatternMax; ++i) text[i] = static_cast<char>(g_searchSpec.pattern[i]);
        text[kPatternMax] = '\0';
        if (g_searchSpec.length <= 0 ||
            !ShowPatternInFileCode(dialog, IDC_FIND_TEXT, g_searchSpec.pattern, g_searchSpec.length))
            SetWindowTextA(field, text);
    }
    CheckDlgButton(dialog, IDC_FIND_CASE,
                   (g_searchSpec.flags & SF_MATCH_CASE) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_FIND_TOP,
                   (g_searchSpec.flags & SF_FROM_TOP) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_FIND_WRAP,
                   (g_searchSpec.flags & SF_WRAP) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_FIND_REGEX, regex ? BST_CHECKED : BST_UNCHECKED);
    SetErrorLine(dialog, " ");
    SetFocus(field);
    return FALSE;  // the focus is set
}

bool ConfirmPattern(HWND dialog, bool markAll) {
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
        return false;
    }
    return true;
}

// The expression is checked on a copy of the search, which replaces it
// only once it compiles in the file's code.
bool ConfirmExpression(HWND dialog, bool markAll) {
    char text[kExpressionFieldRoom];
    const int count = ExpressionFromField(dialog, IDC_FIND_TEXT, text);
    SearchSpec candidate = g_searchSpec;
    FindCheck check;
    if (!ConfirmFindRegex(&candidate, text, count, IsChecked(dialog, IDC_FIND_CASE),
                          IsChecked(dialog, IDC_FIND_TOP), markAll, &check)) {
        ShowBadOptions(dialog, IDC_FIND_TEXT, check.message);
        return false;
    }
    SearchQuery query;
    QueryError error{};
    if (!PrepareQueryCached(&candidate, g_displayOptions.flags, &query, &error)) {
        const std::int64_t at = ExpressionFieldPosition(
            candidate.expression, candidate.expressionLength, error.offset, ExpressionIsUtf8());
        char line[kFindMessageSize];
        RegexErrorText(line, sizeof line, error.message, at);
        SetErrorLine(dialog, line);
        HWND field = GetDlgItem(dialog, IDC_FIND_TEXT);
        SetFocus(field);
        SendMessageA(field, EM_SETSEL, static_cast<WPARAM>(at < 0 ? 0 : at), -1);
        return false;
    }
    g_searchSpec = candidate;
    return true;
}

void Confirm(HWND dialog, bool markAll) {
    SetErrorLine(dialog, " ");
    const bool confirmed = IsChecked(dialog, IDC_FIND_REGEX) ? ConfirmExpression(dialog, markAll)
                                                            : ConfirmPattern(dialog, markAll);
    if (!confirmed) {
        BeepRefused();
        return;
    }
    if (IsChecked(dialog, IDC_FIND_WRAP)) g_searchSpec.flags |= SF_WRAP;
    EndDialog(dialog, 1);
}

// WM_COMMAND (control id | notification << 16, control): the buttons, and
// Regular expression's click, which changes what the field takes.
INT_PTR OnCommand(HWND dialog, WPARAM wParam) {
    switch (LOWORD(wParam)) {
    case IDOK: Confirm(dialog, false); break;
    case IDC_FIND_MARKALL: Confirm(dialog, true); break;
    case IDCANCEL: EndDialog(dialog, 0); break;
    case IDC_FIND_REGEX:
        if (HIWORD(wParam) == BN_CLICKED) {
            LimitField(dialog, IsChecked(dialog, IDC_FIND_REGEX));
            SetErrorLine(dialog, " ");
        }
        break;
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
