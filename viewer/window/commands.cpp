// WM_COMMAND: the menu and accelerator commands; WM_INITMENUPOPUP: their
// check marks.
#include "viewer/settings/options.h"
#include "viewer/settings/recent_files.h"
#include "viewer/window/beep.h"
#include "viewer/window/commands.h"
#include "viewer/window/dde/dde_active.h"
#include "viewer/window/find/find_dialogs.h"
#include "viewer/window/follow/follow.h"
#include "viewer/window/goto/goto.h"
#include "viewer/window/handlers.h"
#include "viewer/window/help.h"
#include "viewer/window/matches/matches.h"
#include "viewer/window/options/options_dialog.h"
#include "viewer/window/print/print_job.h"
#include "viewer/window/recent/recent_menu.h"
#include "viewer/window/status/status_line.h"
#include "viewer/window/viewer.h"
#include "viewer/window/viewer_state.h"

namespace {

// Re-formats the page in the current format from the same top line.
void Reformat(HWND window) {
    if (SendMessageA(window, WMU_RELAYOUT, 0, -1) == 0) PostMessageA(window, WMU_REPOSITION, 0, -1);
}

void SwitchFormat(HWND window, int format) {
    DisplayOptions& d = g_displayOptions;
    if (d.format >= 0 && d.format < kFormatCount) d.formatFlags[d.format] = d.flags;
    d.format = format;
    d.flags = d.formatFlags[format];
    Reformat(window);
}

void ToggleWrap(HWND window) {
    DisplayOptions& d = g_displayOptions;
    d.flags ^= DF_WRAP;
    CurrentFormatter();  // clamps the format index
    d.formatFlags[d.format] = d.flags;
    Reformat(window);
}

// A code chosen from the menu holds for every format, as the dialog's does.
void SwitchCode(HWND window, int code) {
    ChooseCharCode(&g_displayOptions, code);
    Reformat(window);
}

void Copy(HWND window) {
    ViewerState& s = g_viewer;
    if (s.selStart < 0) {
        ViewerBeep(MB_OK);
        return;
    }
    const Layout layout = CurrentLayout();
    CopyLinesToClipboard(window, s.selStart, s.selEnd, &s.file, &layout);
}

void Help(HWND window, int context, bool tellFailure) {
    if (!ShowHelpContext(window, context) && tellFailure) ReportHelpFailure(window, context);
}

void Check(HMENU menu, int command, bool on) {
    CheckMenuItem(menu, static_cast<UINT>(command), MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

}  // namespace

// WM_COMMAND (command number in the low word, lParam unused). No command
// goes to the default processing; the result is 0 unless noted.
LRESULT OnCommand(HWND window, WPARAM wParam, LPARAM) {
    const int command = LOWORD(wParam);
    switch (command) {
    case IDM_OPEN: return OnOpenCommand(window);  // 1 when a file was chosen
    case IDM_PRINT:
    case IDM_PRINTPAGE:
    case IDM_PRINTFILE: RunPrintCommand(window, command); return 0;
    case IDM_PRINTSETUP: DoPrintSetup(window); return 0;
    case IDM_PAGESETUP: return RunPageSetup(window);  // the dialog's result
    case IDM_IGNOREDDE: SwitchDdeServer(window); return 0;
    case IDM_EXIT: SendMessageA(window, WM_CLOSE, 0, 0); return 0;
    case IDM_TEXT: SwitchFormat(window, 0); return 0;
    case IDM_HEX: SwitchFormat(window, 1); return 0;
    case IDM_RAW: SwitchFormat(window, 2); return 0;
    case IDM_WRAP: ToggleWrap(window); return 0;
    case IDM_OPTIONS: return RunOptionsDialog(window);  // the dialog's result
    case IDM_ONTOP: SetAlwaysOnTop(window, !g_viewer.onTop); return 0;
    case IDM_ONTOPSET: SetAlwaysOnTop(window, 1); return 0;
    case IDM_COPY: Copy(window); return 0;
    case IDM_MARKTOGGLE:
    case IDM_MARKSET:
    case IDM_MARKRESET:
    case IDM_UNMARKALL:
    case IDM_MARKNEXT: RunMarkCommand(window, command); return 0;
    case IDM_FREEZETITLE: FreezeTitle(window); return 0;
    case IDM_CLEARTITLE: ClearTitle(window); return 0;
    case IDM_HELPCONTENTS: Help(window, kHelpContents, true); return 0;
    case IDM_HELPKEYBOARD: Help(window, kHelpKeyboard, true); return 0;
    case IDM_HELPONHELP: Help(window, kHelpOnHelp, false); return 0;
    case IDM_ABOUT:  // the dialog's result
        return DialogBoxParamA(g_program.instance, "DialogAbout", window, AboutBoxProc, 0);
    case IDM_FINDTEXT:
    case IDM_FINDHEX: return RunFindDialog(window, command);  // the dialog's result
    case IDM_FINDNEXT: FindNext(window); return 0;
    case IDM_MARKALL: MarkAll(window); return 0;
    case IDM_FINDPREV: FindPrevious(window); return 0;
    case IDM_MATCHLINES: OpenMatchingLines(window); return 0;
    case IDM_GOTO: return RunGoTo(window);  // 1 when the page moved
    case IDM_STATUSLINE:
        g_displayOptions.statusLine = !g_displayOptions.statusLine;
        ApplyStatusLine(window);
        return 0;
    case IDM_FOLLOW:
        g_displayOptions.follow = !g_displayOptions.follow;
        ApplyFollow(window);
        return 0;
    case IDM_CODE_FIRST + 0:
    case IDM_CODE_FIRST + 1:
    case IDM_CODE_FIRST + 2:
    case IDM_CODE_FIRST + 3:
    case IDM_CODE_FIRST + 4:
    case IDM_CODE_LAST: SwitchCode(window, command - IDM_CODE_FIRST); return 0;
    case IDM_EBCDICLINEENDS:
        g_displayOptions.ebcdicLineEnds = !g_displayOptions.ebcdicLineEnds;
        Reformat(window);
        return 0;
    default:
        if (command >= IDM_RECENTFIRST && command < IDM_RECENTFIRST + kRecentCount)
            OpenRecentFile(window, command - IDM_RECENTFIRST);
        return 0;
    }
}

// WM_INITMENUPOPUP (popup menu, position | system-menu flag << 16): check
// marks of the File and Display menus, then the default processing.
LRESULT OnInitMenuPopup(HWND window, WPARAM wParam, LPARAM lParam) {
    HMENU menu = reinterpret_cast<HMENU>(wParam);
    const DisplayOptions& d = g_displayOptions;
    if (HIWORD(lParam) == 0) {
        switch (LOWORD(lParam)) {
        case 0:
            Check(menu, IDM_IGNOREDDE, !g_ddeActive);
            RefreshRecentMenu(menu);
            break;
        case 1:
            Check(menu, IDM_TEXT, d.format == 0);
            Check(menu, IDM_HEX, d.format == 1);
            Check(menu, IDM_RAW, d.format == 2);
            Check(menu, IDM_WRAP, (d.flags & DF_WRAP) != 0);
            Check(menu, IDM_ONTOP, g_viewer.onTop != 0);
            Check(menu, IDM_STATUSLINE, d.statusLine != 0);
            Check(menu, IDM_FOLLOW, d.follow != 0);
            break;
        default: break;
        }
        // The code items sit in a popup of their own, wherever it is.
        CheckMenuRadioItem(menu, IDM_CODE_FIRST, IDM_CODE_LAST, IDM_CODE_FIRST + d.charCode,
                           MF_BYCOMMAND);
        Check(menu, IDM_EBCDICLINEENDS, d.ebcdicLineEnds != 0);
    }
    return DefWindowProcW(window, WM_INITMENUPOPUP, wParam, lParam);
}

// Always on Top: the state keeps its new value even when the window manager
// refuses, which only beeps.
void SetAlwaysOnTop(HWND window, int on) {
    g_viewer.onTop = on ? 1 : 0;
    if (!SetWindowPos(window, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 1, 1,
                      SWP_NOMOVE | SWP_NOSIZE))
        ViewerBeep(MB_ICONEXCLAMATION);
}
