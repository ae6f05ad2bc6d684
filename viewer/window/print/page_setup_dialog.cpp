// "PageSetup": the heading and option boxes and the four margins, in inches
// or centimetres as the regional settings ask.
#include "viewer/print/page_setup_rules.h"
#include "viewer/resources/print_ids.h"
#include "viewer/window/beep.h"
#include "viewer/window/help.h"
#include "viewer/window/options/field_checks_win.h"
#include "viewer/window/print/print_job.h"
#include "viewer/window/settings/settings_file.h"
#include "viewer/window/viewer.h"

namespace {

// Matched by index with kPageSetupBoxBits and with the array given to PrintFlagsFromBoxes, so the
// order must not change on its own.
const int kBoxIds[kPageSetupBoxes] = {IDC_PS_FILENAME, IDC_PS_FULLPATH, IDC_PS_DATETIME,
                                      IDC_PS_PAGENUMBER, IDC_PS_EJECTFF, IDC_PS_TITLES};

// The member pointer lets one loop serve all the margins, for showing as well as for storing.
struct MarginField {
    int id;
    std::int32_t PrintOptions::*margin;
    const char* name;
};
// The table's order is also the order of checking: the first field that fails ends the
// confirmation.
const MarginField kMargins[] = {{IDC_PS_TOP, &PrintOptions::marginTop, "Page top margin"},
                                {IDC_PS_LEFT, &PrintOptions::marginLeft, "Page left margin"},
                                {IDC_PS_RIGHT, &PrintOptions::marginRight, "Page right margin"},
                                {IDC_PS_BOTTOM, &PrintOptions::marginBottom, "Page bottom margin"}};

// The units of the dialog that is open (it is modal: one at a time).
MarginUnits g_units;

INT_PTR OnInit(HWND dialog) {
    // Read anew at each opening, and before the units are chosen, since MarginUnitsFor works from
    // these settings.
    ReadMeasureSettings();
    g_units = MarginUnitsFor(&g_measureSettings);
    SetDlgItemTextA(dialog, IDC_PS_MARGINS, g_units.caption);
    for (int k = 0; k < kPageSetupBoxes; ++k)
        CheckDlgButton(dialog, kBoxIds[k],
                       (g_printOptions.flags & kPageSetupBoxBits[k]) ? BST_CHECKED : BST_UNCHECKED);
    for (const MarginField& f : kMargins) {
        char text[kDecimalTextSize];
        FormatDecimal(text, g_measureSettings.decimal, g_units.decimals,
                      ShownMargin(&g_units, g_printOptions.*f.margin));
        // Limits what the user can type; the text set by the program on the next line is not
        // subject to it.
        SendDlgItemMessageA(dialog, f.id, EM_LIMITTEXT, kFieldTextSize - 1, 0);
        SetDlgItemTextA(dialog, f.id, text);
    }
    // With a read-only profile only Save is greyed; OK still changes the options in memory.
    EnableWindow(GetDlgItem(dialog, IDC_PS_SAVE), !g_profileReadOnly);
    return TRUE;
}

// "OK" and "&Save": nothing is taken over unless all four margins pass.
void Confirm(HWND dialog, bool save) {
    // All fields are checked before the second loop stores any. In a single loop, a bad bottom
    // margin would leave the other three already changed.
    for (const MarginField& f : kMargins) {
        if (!ValidateDecimalField(dialog, f.id, 0, g_units.largest, g_units.decimals, f.name)) {
            ViewerBeep(MB_ICONASTERISK);
            return;
        }
    }
    for (const MarginField& f : kMargins) {
        char text[kFieldReadSize] = {};
        GetDlgItemTextA(dialog, f.id, text, kFieldReadSize);
        std::int32_t typed = 0;
        // The text is parsed with the same separator and decimals it was shown with; if parsing
        // fails, the margin becomes 0.
        if (ParseDecimal(text, g_measureSettings.decimal, g_units.decimals, &typed) != 0) typed = 0;
        g_printOptions.*f.margin = StoredMargin(&g_units, typed);
    }
    bool checked[kPageSetupBoxes];
    for (int k = 0; k < kPageSetupBoxes; ++k)
        checked[k] = IsDlgButtonChecked(dialog, kBoxIds[k]) == BST_CHECKED;
    // The flags are replaced, not merged: a bit that PrintFlagsFromBoxes does not return is
    // cleared.
    g_printOptions.flags = PrintFlagsFromBoxes(checked);
    // The call is given no options, so the new values must already be in g_printOptions.
    if (save) SavePrintSettings(kAppTitle);
    EndDialog(dialog, 1);
}

}  // namespace

INT_PTR CALLBACK PageSetupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: return OnInit(dialog);
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: Confirm(dialog, false); break;
        case IDC_PS_SAVE: Confirm(dialog, true); break;
        case IDCANCEL: EndDialog(dialog, 0); break;
        case IDC_PS_HELP:
            if (!ShowHelpContext(dialog, kHelpPageSetup)) ViewerBeep(MB_ICONEXCLAMATION);
            break;
        default: break;
        }
        return TRUE;
    // Sent on as a Cancel command, so that the close box ends the dialog the same way, with result
    // 0.
    case WM_CLOSE: PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); return TRUE;
    default: return FALSE;
    }
}
