/*
 * Reads the status bar through window messages and drives the Go To dialog through its controls.
 * StatusPart looks the bar up again on each call, so no handle is kept after the bar is turned
 * off. HugeFile creates its file on the first call and returns the same path afterwards.
 */
#include "wayfinding/wayfinding_support.h"

#include <commctrl.h>

#include "shared/long_files.h"
#include "support/win_scratch.h"
#include "viewer/resources/goto_ids.h"

namespace wayfinding {

HWND StatusBar(HWND window) { return FindWindowExA(window, nullptr, STATUSCLASSNAMEA, nullptr); }

std::string StatusPart(HWND window, int part) {
    HWND bar = StatusBar(window);
    if (bar == nullptr) return "";
    const LRESULT length = SendMessageA(bar, SB_GETTEXTLENGTHA, static_cast<WPARAM>(part), 0);
    // One byte more than the length, for the NUL that SB_GETTEXTA writes; the resize below drops
    // it again.
    std::string text(static_cast<size_t>(LOWORD(length)) + 1, '\0');
    SendMessageA(bar, SB_GETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(LOWORD(length));
    return text;
}

const std::string& HugeFile() {
    static const std::string path =
        winscratch::SparseFile("huge.bin", longfiles::kHuge, longfiles::kHuge / 2 + 999, "island");
    return path;
}

namespace {

// The dialog is recognised by its field control, not by its caption.
bool IsGoTo(HWND dialog) { return GetDlgItem(dialog, IDC_GOTO_FIELD) != nullptr; }

}  // namespace

GoToWatch::GoToWatch(const std::string& text, bool line, bool refused)
    : wintest::DialogWatch(IDOK, IsGoTo, [text, line, refused](HWND dialog) {
          SetDlgItemTextA(dialog, IDC_GOTO_FIELD, text.c_str());
          if (line) CheckRadioButton(dialog, IDC_GOTO_OFFSET, IDC_GOTO_LINE, IDC_GOTO_LINE);
          SendMessageA(dialog, WM_COMMAND, IDOK, 0);
          // A refused field leaves the dialog open after its message box.
          if (refused) SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
      }) {}

}  // namespace wayfinding
