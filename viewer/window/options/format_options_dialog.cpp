// "FormatOptions": the display format and its flags (all three formats in
// one visit), the character code, line and tab length, the scroll-bar
// modes, Esc to exit, Save Window Pos and the font.
#include "viewer/resources/options_ids.h"
#include "viewer/settings/format_work.h"
#include "viewer/settings/options.h"
#include "viewer/settings/value_rules.h"
#include "viewer/window/beep.h"
#include "viewer/window/help.h"
#include "viewer/window/options/field_checks_win.h"
#include "viewer/window/options/options_dialog.h"
#include "viewer/window/settings/settings_file.h"
#include "viewer/window/viewer.h"
#include "viewer/window/viewer_state.h"

namespace {

// The list position is stored as charCode, so the order of the names must match the numbering of
// the codes.
const char* const kCodeNames[kCodeCount] = {"ANSI",  "ASCII",     "EBCDIC",
                                            "UTF-8", "UTF-16 LE", "UTF-16 BE"};

// Pairs a check box with its display flag. ShowFlags and BoxFlags both walk the table, so a flag
// added there is shown and read back alike.
struct FlagBox {
    int id;
    std::uint32_t bit;
};
const FlagBox kFlagBoxes[] = {{IDC_OPT_WRAP, DF_WRAP},
                              {IDC_OPT_BACKGROUND, DF_BACKGROUND},
                              {IDC_OPT_FIXED, DF_FIXED_LENGTH},
                              {IDC_OPT_EXPAND, DF_EXPAND_TABS}};

// Valid only once OnInit has stored the pointer. It leads to the local variable of
// RunOptionsDialog, which outlives the modal dialog.
FormatWork* Work(HWND dialog) {
    return reinterpret_cast<FormatWork*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

void ShowFlags(HWND dialog, std::uint32_t word) {
    for (const FlagBox& box : kFlagBoxes)
        CheckDlgButton(dialog, box.id, (word & box.bit) ? BST_CHECKED : BST_UNCHECKED);
}

// Built from zero, so the result holds only flags that have a box; other bits of a format's word
// are absent from it.
std::uint32_t BoxFlags(HWND dialog) {
    std::uint32_t word = 0;
    for (const FlagBox& box : kFlagBoxes)
        if (IsDlgButtonChecked(dialog, box.id) == BST_CHECKED) word |= box.bit;
    return word;
}

// A selection outside the list selects nothing; a negative one selects the
// first entry.
void FillList(HWND dialog, int id, const char* const* names, int count, std::int32_t selection) {
    for (int k = 0; k < count; ++k)
        SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(names[k]));
    SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(selection < 0 ? 0 : selection),
                        0);
}

// A box state from a value: 0 clear, 1 marked, 2 indeterminate.
void SetState(HWND dialog, int id, std::int32_t state) {
    // CheckDlgButton knows only these three states, so a stored 7 shows as 2 and a -1 as 0.
    CheckDlgButton(dialog, id, static_cast<UINT>(ClampInt(state, 0, 2)));
}

void SetLength(HWND dialog, int id, std::int32_t value) {
    // The limit holds for typing and pasting, not for text set by the program, so the checks still
    // test the length themselves.
    SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, kFieldTextSize - 1, 0);
    SetDlgItemInt(dialog, id, static_cast<UINT>(value), FALSE);
}

INT_PTR OnInit(HWND dialog, LPARAM lParam) {
    auto* work = reinterpret_cast<FormatWork*>(lParam);
    // Stored before the controls are filled, since later messages reach the work copy only through
    // Work.
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    DisplayOptions& d = g_displayOptions;
    ShowFlags(dialog, OpenFormatWork(&d, work));
    SetState(dialog, IDC_OPT_VERTSCROLL, d.vertScroll);
    SetState(dialog, IDC_OPT_HORZSCROLL, d.horzScroll);
    // Esc and Save Window Pos are plain on/off values, so any nonzero number shows as marked; the
    // scroll-bar modes above keep their third state.
    SetState(dialog, IDC_OPT_ESCEXIT, d.escExit != 0);
    SetState(dialog, IDC_OPT_SAVEPOS, d.savePos != 0);
    SetLength(dialog, IDC_OPT_TABLENGTH, d.tabLength);
    SetLength(dialog, IDC_OPT_LINELENGTH, d.lineLength);
    // CB_SETCURSEL sends no CBN_SELCHANGE, so filling the list does not set off OnFormatChange.
    FillList(dialog, IDC_OPT_FORMAT, kFormatNames, kFormatCount, d.format);
    FillList(dialog, IDC_OPT_CODE, kCodeNames, kCodeCount, d.charCode);
    // With a read-only profile "OK" still works, and the changes last for this run.
    EnableWindow(GetDlgItem(dialog, IDC_OPT_SAVE), !g_profileReadOnly);
    if (d.diagMode != 0) SetDlgItemTextA(dialog, IDC_OPT_STATUS, g_profilePath);
    return TRUE;
}

void OnFormatChange(HWND dialog) {
    const LRESULT selection = SendDlgItemMessageA(dialog, IDC_OPT_FORMAT, CB_GETCURSEL, 0, 0);
    // The boxes still show the previous format here. They are read before ShowFlags overwrites
    // them, so SwitchFormatWork can keep them and return the word of the newly selected format.
    ShowFlags(dialog, SwitchFormatWork(Work(dialog), BoxFlags(dialog),
                                       static_cast<std::int32_t>(selection)));
}

bool FieldsValid(HWND dialog) {
    // The chain stops at the first failure, so the user sees one message and the focus stays on
    // the field it names.
    return ValidateIntField(dialog, IDC_OPT_LINELENGTH, 4, 32767, "Line length") &&
           ValidateIntField(dialog, IDC_OPT_TABLENGTH, 1, 255, "Tab length") &&
           ValidateComboChoice(dialog, IDC_OPT_FORMAT, "format") &&
           ValidateComboChoice(dialog, IDC_OPT_CODE, "code");
}

// An integer field that passed its check, read the way the check read it.
std::int32_t IntField(HWND dialog, int id) {
    char text[kFieldReadSize] = {};
    GetDlgItemTextA(dialog, id, text, kFieldReadSize);
    FieldCheck check;
    // FieldsValid has already enforced the real limits; the full 32-bit range makes this call a
    // plain conversion.
    CheckIntText(text, INT32_MIN, INT32_MAX, nullptr, &check);
    return check.value;
}

std::int32_t Selection(HWND dialog, int id) {
    return static_cast<std::int32_t>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0));
}

// Gives 0, 1 or 2, the same values SetState shows, so a scroll-bar mode survives the round trip.
std::int32_t State(HWND dialog, int id) {
    return static_cast<std::int32_t>(IsDlgButtonChecked(dialog, id));
}

// "OK" and "&Save": nothing is taken over unless every field passes.
void Confirm(HWND dialog, bool save) {
    // ValidateIntField or ValidateComboChoice has already shown its message by now; the beep
    // follows it and the dialog stays open.
    if (!FieldsValid(dialog)) {
        ViewerBeep(MB_ICONASTERISK);
        return;
    }
    FormatFields fields;
    fields.format = Selection(dialog, IDC_OPT_FORMAT);
    fields.charCode = Selection(dialog, IDC_OPT_CODE);
    fields.lineLength = IntField(dialog, IDC_OPT_LINELENGTH);
    fields.tabLength = IntField(dialog, IDC_OPT_TABLENGTH);
    fields.vertScroll = State(dialog, IDC_OPT_VERTSCROLL);
    fields.horzScroll = State(dialog, IDC_OPT_HORZSCROLL);
    fields.escExit = State(dialog, IDC_OPT_ESCEXIT);
    fields.savePos = State(dialog, IDC_OPT_SAVEPOS);
    // These are the flags of the format now selected; those edited for other formats during this
    // visit are in the work copy, which is passed along with the fields.
    fields.boxes = BoxFlags(dialog);
    TakeFormatFields(&g_displayOptions, Work(dialog), &fields);
    // Comes after TakeFormatFields, so that the new values are what gets saved. The dialog's
    // owner, the viewer window, is passed instead of the dialog, which is about to close.
    if (save) SaveSettings(kAppTitle, GetWindow(dialog, GW_OWNER));
    EndDialog(dialog, 1);
}

// WM_COMMAND (control id | notification << 16, control).
INT_PTR OnCommand(HWND dialog, WPARAM wParam) {
    switch (LOWORD(wParam)) {
    case IDC_OPT_FORMAT:
        // The combo box sends its other notifications, such as opening the list, under the same
        // id; only a new selection may switch the flags.
        if (HIWORD(wParam) == CBN_SELCHANGE) OnFormatChange(dialog);
        break;
    case IDOK: Confirm(dialog, false); break;
    case IDC_OPT_SAVE: Confirm(dialog, true); break;
    case IDC_OPT_FONT: ChooseDisplayFont(dialog); break;
    case IDC_OPT_HELP:
        if (!ShowHelpContext(dialog, kHelpDisplayOptions)) ViewerBeep(MB_ICONEXCLAMATION);
        break;
    case IDCANCEL: EndDialog(dialog, 0); break;
    default: break;
    }
    return TRUE;
}

}  // namespace

INT_PTR CALLBACK FormatOptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return OnInit(dialog, lParam);
    case WM_COMMAND: return OnCommand(dialog, wParam);
    // Closing the window is turned into Cancel, so both end the dialog in one place.
    case WM_CLOSE: PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); return TRUE;
    default: return FALSE;
    }
}

// Returns 1 after "OK" or "Save", 0 after Cancel and -1 when the dialog could not be created; only
// the first has anything to apply.
LRESULT RunOptionsDialog(HWND window) {
    FormatWork work;
    const INT_PTR result = DialogBoxParamA(g_program.instance, "FormatOptions", window,
                                           FormatOptionsDlgProc, reinterpret_cast<LPARAM>(&work));
    if (result > 0) {
        // Forces a re-format: OnRelayout acts when the width has grown, and a width of, say, 240
        // is greater than -1 even if the window has not changed.
        g_viewer.formatWidth = -1;
        // Sent, while the relayout is posted, so the new line height and character width are in
        // place before the page is measured with them.
        SendMessageA(window, WMU_SETFONT, 0, 0);
        PostMessageA(window, WMU_RELAYOUT, 0, 0);
    }
    return result;
}
