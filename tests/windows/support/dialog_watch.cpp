/*
 * Records beeps through a listener and answers dialogs from a thread timer. Modal dialogs run
 * their own message loop, which also dispatches the timer, so Tick gets control while the code
 * under test is blocked. Tick enumerates the thread's windows, and Look either hands a dialog to
 * the action or notes its contents and posts a button click. State lives in file globals because
 * the callbacks carry no object, so only one DialogWatch may exist at a time.
 */
#include "support/dialog_watch.h"

#include <cstring>

#include "viewer/window/beep.h"

namespace wintest {

namespace {

std::vector<UINT> g_beeps;

void Heard(UINT type) { g_beeps.push_back(type); }

struct Watching {
    int button = IDOK;
    DialogWatch::Filter take;
    DialogWatch::Action act;
    std::vector<SeenDialog> seen;
    int taken = 0;
    UINT_PTR timer = 0;
};
Watching* g_watching = nullptr;

const char kSeenProp[] = "KaldoTestSeen";

BOOL CALLBACK NoteControl(HWND control, LPARAM lParam) {
    char text[512] = {};
    // Longer texts are cut to 511 characters.
    GetWindowTextA(control, text, sizeof text);
    reinterpret_cast<SeenDialog*>(lParam)->controls.emplace_back(GetDlgCtrlID(control), text);
    return TRUE;
}

BOOL CALLBACK Look(HWND window, LPARAM) {
    char cls[32] = {};
    GetClassNameA(window, cls, sizeof cls);
    // "#32770" is the system's class for dialogs and message boxes. A hidden one is passed over
    // unmarked, so a later tick takes it once it is visible.
    if (std::strcmp(cls, "#32770") != 0 || !IsWindowVisible(window) ||
        GetPropA(window, kSeenProp) != nullptr)
        return TRUE;
    // Marked first: the action may run nested loops that tick again.
    SetPropA(window, kSeenProp, reinterpret_cast<HANDLE>(1));
    if (g_watching->take && g_watching->take(window)) {
        ++g_watching->taken;
        if (g_watching->act) g_watching->act(window);
        return TRUE;
    }
    SeenDialog dialog;
    char caption[256] = {};
    GetWindowTextA(window, caption, sizeof caption);
    dialog.caption = caption;
    EnumChildWindows(window, NoteControl, reinterpret_cast<LPARAM>(&dialog));
    g_watching->seen.push_back(dialog);
    // Posted rather than sent, so the dialog handles the click in its own loop after this
    // enumeration is done.
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(g_watching->button, BN_CLICKED), 0);
    return TRUE;
}

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    // KillTimer leaves a tick that is already queued, which can arrive after the watch is gone.
    if (g_watching != nullptr) EnumThreadWindows(GetCurrentThreadId(), Look, 0);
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

DialogWatch::DialogWatch(int button, Filter take, Action act) {
    g_watching = new Watching;
    g_watching->button = button;
    g_watching->take = std::move(take);
    g_watching->act = std::move(act);
    // The timer starts last, when the fields its callback reads are set.
    g_watching->timer = SetTimer(nullptr, 0, 20, Tick);
}

DialogWatch::~DialogWatch() {
    KillTimer(nullptr, g_watching->timer);
    delete g_watching;
    g_watching = nullptr;
}

const std::vector<SeenDialog>& DialogWatch::seen() const { return g_watching->seen; }
int DialogWatch::taken() const { return g_watching->taken; }

}  // namespace wintest
