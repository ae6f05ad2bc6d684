/*
 * Runs the options command and works its dialog by window messages. RunOptions puts a DialogWatch
 * in place and then sends IDM_OPTIONS, a call that returns once the modal dialog has ended;
 * meanwhile the watch hands the dialog to the test's callback. The two kinds of dialog are told
 * apart by the controls they hold. The list helpers also send the notification a user's choice
 * would cause, since a selection set by message sends none.
 */
#include "options_support.h"

#include <cstring>

#include "viewer/engine/engine.h"
#include "viewer/resources/options_ids.h"

namespace opttest {

namespace {

bool IsOptionsDialog(HWND dialog) {
    return GetDlgItem(dialog, IDC_OPT_FONT) != nullptr &&
           GetDlgItem(dialog, IDC_OPT_STATUS) != nullptr;
}

// The common Font dialog: its face and size lists (cmb1, cmb3 of dlgs.h).
constexpr int kFontFaceList = 0x470;
constexpr int kFontSizeList = 0x472;

bool IsFontDialog(HWND dialog) {
    return GetDlgItem(dialog, kFontFaceList) != nullptr &&
           GetDlgItem(dialog, kFontSizeList) != nullptr;
}

// Selects the entry `text` of a Font dialog list as a user does; when it is
// missing, types it.
void Pick(HWND fontDialog, int id, const std::string& text) {
    HWND list = GetDlgItem(fontDialog, id);
    const LRESULT index = SendMessageA(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(text.c_str()));
    if (index < 0) {
        SetWindowTextA(list, text.c_str());
        return;
    }
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // CB_SETCURSEL does not notify the parent, so the dialog would keep its old choice without
    // this message.
    SendMessageA(fontDialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
}

}  // namespace

OptionsRun RunOptions(ViewerWindow& w, const Action& act, const Action& font) {
    OptionsRun run;
    // Must exist before the command is sent, as nothing after that SendMessageA runs until the
    // dialog closes.
    wintest::DialogWatch watch(
        IDOK, [](HWND d) { return IsOptionsDialog(d) || IsFontDialog(d); },
        [&](HWND d) {
            if (IsOptionsDialog(d)) {
                ++run.dialogs;
                act(d);
            } else {
                ++run.fontDialogs;
                if (font)
                    font(d);
                else
                    PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
            }
        });
    run.result = SendMessageA(w.hwnd(), WM_COMMAND, IDM_OPTIONS, 0);
    w.Settle();
    run.boxes = watch.seen();
    return run;
}

std::string Text(HWND dialog, int id) {
    char text[512] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

void SetText(HWND dialog, int id, const std::string& text) {
    SetDlgItemTextA(dialog, id, text.c_str());
}

// Sends the command straight to the dialog instead of clicking the button, and returns once the
// dialog has handled it.
void Press(HWND dialog, int id) {
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void SetState(HWND dialog, int id, int state) {
    CheckDlgButton(dialog, id, static_cast<UINT>(state));
}

int State(HWND dialog, int id) { return static_cast<int>(IsDlgButtonChecked(dialog, id)); }

void Choose(HWND dialog, int id, int index) {
    HWND list = GetDlgItem(dialog, id);
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

int Chosen(HWND dialog, int id) {
    return static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0));
}

// A box in the indeterminate state (2) counts as clear. Wrap and expand marked, the others not,
// give DF_WRAP | DF_EXPAND_TABS.
std::uint32_t Boxes(HWND dialog) {
    std::uint32_t word = 0;
    if (State(dialog, IDC_OPT_WRAP) == 1) word |= DF_WRAP;
    if (State(dialog, IDC_OPT_BACKGROUND) == 1) word |= DF_BACKGROUND;
    if (State(dialog, IDC_OPT_FIXED) == 1) word |= DF_FIXED_LENGTH;
    if (State(dialog, IDC_OPT_EXPAND) == 1) word |= DF_EXPAND_TABS;
    return word;
}

// The face goes first because the dialog refills its size list for the chosen face. OK is posted,
// not sent, so this function returns before the dialog ends.
void PickFont(HWND fontDialog, const std::string& face, int points) {
    Pick(fontDialog, kFontFaceList, face);
    Pick(fontDialog, kFontSizeList, std::to_string(points));
    PostMessageA(fontDialog, WM_COMMAND, IDOK, 0);
}

}  // namespace opttest
