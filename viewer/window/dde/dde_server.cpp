#include "viewer/window/dde/dde_server.h"

#include "common/dde_contract.h"
#include "common/win/owners.h"
#include "viewer/dde/dde_execute.h"
#include "viewer/window/beep.h"
#include "viewer/window/dde/dde_window_actions.h"
#include "viewer/window/print/print_job.h"
#include "viewer/window/viewer.h"
#include "viewer/window/viewer_state.h"
#include "viewer/window/wide_text.h"

DdemlEntries g_ddeml = {DdeInitializeA, DdeNameService};

namespace {

// The server's process-wide state. The names go before the instance.
struct DdeServer {
    HWND target = nullptr;
    DdeInstance instance;
    DdeString service;
    DdeString topic;
};
DdeServer g_server;

void Warn(HWND window, const char* text) {
    ViewerBeep(MB_ICONEXCLAMATION);
    MessageBoxUtf8(window, text, g_viewer.caption, MB_ICONEXCLAMATION);
}

class ToWindow : public DdeActions {
public:
    explicit ToWindow(HWND window) : window_(window) {}
    void Carry(const DdeAction* action) override { CarryDdeAction(window_, action); }

private:
    HWND window_;
};

HDDEDATA Answer(std::uint32_t flags) { return reinterpret_cast<HDDEDATA>(static_cast<UINT_PTR>(flags)); }

// Looks at the commands of an execute string without carrying them out:
// whether one of them may not run while a modal dialog or a print job holds
// the window. Changing the file or the view there would bring the disabled
// window over the dialog and give it the focus; a second print is refused
// as well. Only the server switch and, while a print job runs, Exit (which
// cancels the job and then closes) may run.
class HeldWindowScreen : public DdeActions {
public:
    explicit HeldWindowScreen(bool printing) : printing_(printing) {}
    void Carry(const DdeAction* action) override {
        const bool allowed = action->kind == DdeActionKind::SwitchServer ||
                             (action->kind == DdeActionKind::Exit && printing_);
        if (!allowed) refused_ = true;
    }
    bool refused() const { return refused_; }

private:
    bool printing_;
    bool refused_ = false;
};

// XTYP_EXECUTE (topic; the execute data): the answer of the execute loop.
HDDEDATA OnExecute(HSZ topic, HDDEDATA data) {
    if (!g_server.topic.Is(topic)) return Answer(kDdeNotProcessed);
    const DWORD size = DdeGetData(data, nullptr, 0, 0);
    if (size > kDdeBufferSize) return Answer(kDdeNotProcessed);
    // On this call's stack: a transaction nested in one of its commands has
    // its own.
    unsigned char bytes[kDdeBufferSize];
    if (size > 0 && DdeGetData(data, bytes, size, 0) != size) return Answer(kDdeNotProcessed);
    // A modal dialog or a print job disables the window: then the whole
    // string is refused, nothing of it done, if any command may not run.
    if (!IsWindowEnabled(g_server.target)) {
        HeldWindowScreen screen(g_printJob.abortDialog != nullptr);
        ExecuteDdeData(bytes, size, &screen);
        if (screen.refused()) return Answer(kDdeNotProcessed);
    }
    ToWindow actions(g_server.target);
    return Answer(ExecuteDdeData(bytes, size, &actions));
}

}  // namespace

int StartDdeServer(HINSTANCE, HWND window) {
    StopDdeServer();
    g_server.target = window;
    const DWORD flags = APPCLASS_STANDARD | CBF_SKIP_ALLNOTIFICATIONS | CBF_FAIL_REQUESTS |
                        CBF_FAIL_POKES | CBF_FAIL_ADVISES | CBF_FAIL_SELFCONNECTIONS;
    *g_server.instance.out() = 0;
    if (g_ddeml.initialize(g_server.instance.out(), fnDdeCallback, flags, 0) != DMLERR_NO_ERROR) {
        *g_server.instance.out() = 0;
        Warn(window, "DDE Initialize failed.\nServer functions disabled.");
        return 0;
    }
    const DWORD id = g_server.instance.id();
    g_server.service.Create(id, kDdeService);
    g_server.topic.Create(id, kDdeTopic);
    if (g_ddeml.nameService(id, g_server.service.get(), nullptr, DNS_REGISTER) == nullptr)
        Warn(window, "DDE Name Service [Register] failed...");
    return 1;
}

void StopDdeServer() {
    if (g_server.instance.id() == 0) return;
    g_server.service.Reset();
    g_server.topic.Reset();
    g_server.instance.Reset();
}

// XTYP_CONNECT (topic, service): accepted for kDdeTopic of kDdeService only.
// XTYP_EXECUTE (topic, data): see OnExecute. Anything else is refused.
HDDEDATA CALLBACK fnDdeCallback(UINT type, UINT, HCONV, HSZ hsz1, HSZ hsz2, HDDEDATA data,
                                ULONG_PTR, ULONG_PTR) {
    switch (type) {
    case XTYP_CONNECT: return Answer(g_server.topic.Is(hsz1) && g_server.service.Is(hsz2));
    case XTYP_EXECUTE: return OnExecute(hsz1, data);
    default: return Answer(0);
    }
}
