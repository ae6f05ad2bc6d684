#include "command_support.h"

#include "support/pump.h"
#include "support/win_scratch.h"
#include "viewer/window/beep.h"

namespace cmdtest {

namespace {

std::vector<UINT> g_beeps;

void Heard(UINT type) { g_beeps.push_back(type); }

struct Answering {
    int button = IDOK;
    std::vector<SeenDialog> seen;
    UINT_PTR timer = 0;
};
Answering* g_answering = nullptr;

const char kAnsweredProp[] = "KaldoTestAnswered";

BOOL CALLBACK NoteControl(HWND control, LPARAM lParam) {
    auto* dialog = reinterpret_cast<SeenDialog*>(lParam);
    char text[512] = {};
    GetWindowTextA(control, text, sizeof text);
    dialog->controls.emplace_back(GetDlgCtrlID(control), text);
    return TRUE;
}

BOOL CALLBACK AnswerDialog(HWND window, LPARAM) {
    char cls[32] = {};
    GetClassNameA(window, cls, sizeof cls);
    if (std::string(cls) != "#32770" || !IsWindowVisible(window) ||
        GetPropA(window, kAnsweredProp) != nullptr)
        return TRUE;
    SetPropA(window, kAnsweredProp, reinterpret_cast<HANDLE>(1));
    SeenDialog dialog;
    char caption[256] = {};
    GetWindowTextA(window, caption, sizeof caption);
    dialog.caption = caption;
    EnumChildWindows(window, NoteControl, reinterpret_cast<LPARAM>(&dialog));
    g_answering->seen.push_back(dialog);
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(g_answering->button, BN_CLICKED), 0);
    return TRUE;
}

void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (g_answering != nullptr) EnumThreadWindows(GetCurrentThreadId(), AnswerDialog, 0);
}

}  // namespace

BeepLog::BeepLog() {
    g_beeps.clear();
    SetBeepListener(Heard);
}
BeepLog::~BeepLog() { SetBeepListener(nullptr); }
const std::vector<UINT>& BeepLog::beeps() const { return g_beeps; }
void BeepLog::Clear() { g_beeps.clear(); }

std::string SeenDialog::Text(int id) const {
    for (const auto& c : controls)
        if (c.first == id) return c.second;
    return std::string();
}

bool SeenDialog::Shows(const std::string& text) const {
    for (const auto& c : controls)
        if (c.second == text) return true;
    return false;
}

DialogAnswerer::DialogAnswerer(int button) {
    g_answering = new Answering;
    g_answering->button = button;
    g_answering->timer = SetTimer(nullptr, 0, 30, OnTimer);
}

DialogAnswerer::~DialogAnswerer() {
    KillTimer(nullptr, g_answering->timer);
    delete g_answering;
    g_answering = nullptr;
}

const std::vector<SeenDialog>& DialogAnswerer::seen() const { return g_answering->seen; }

LPARAM RowPoint(const ViewerState& s, int row, int x) {
    const int y = (s.titleLines.last + row) * s.lineHeight + s.lineHeight / 2;
    return MAKELPARAM(x, static_cast<short>(y));
}

void Press(ViewerWindow& w, UINT message, int row, WPARAM keys) {
    w.Send(message, keys, RowPoint(w.state(), row));
}

void Click(ViewerWindow& w, int row, WPARAM keys) {
    Press(w, WM_LBUTTONDOWN, row, MK_LBUTTON | keys);
    Press(w, WM_LBUTTONUP, row, keys);
}

void DoubleClick(ViewerWindow& w, int row) {
    Click(w, row);
    Press(w, WM_LBUTTONDBLCLK, row, MK_LBUTTON);
    Press(w, WM_LBUTTONUP, row);
}

int RunBeside(const std::string& program, const std::string& arguments) {
    const std::string exe = winscratch::ProgramDir() + "\\" + program;
    std::string command = "\"" + exe + "\" " + arguments;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(exe.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &si, &pi))
        return -1;
    const bool ended =
        PumpUntil([&] { return WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0; }, 20000);
    DWORD code = static_cast<DWORD>(-1);
    if (ended)
        GetExitCodeProcess(pi.hProcess, &code);
    else
        TerminateProcess(pi.hProcess, 99);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return ended ? static_cast<int>(code) : -1;
}

}  // namespace cmdtest
