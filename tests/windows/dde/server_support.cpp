/*
 * Runs DDE client transactions on a second thread while the calling thread pumps messages, since
 * the server under test answers on the caller's thread and would stall if that thread merely
 * blocked. The one-shot helpers start a thread per transaction; the waiting client splits it into
 * connect and send, with atomic flags passing control between the two threads. The message log
 * subclasses a window and works through file-level globals, so one log can be alive at a time.
 */
#include "dde/server_support.h"

#include <atomic>
#include <thread>

#include "support/pump.h"
#include "viewer/window/viewer.h"

namespace ddetest {

Outcome FromAnotherThread(const Transaction& t) {
    std::atomic<bool> done{false};
    Outcome outcome = Outcome::Failed;
    // `outcome` is written before `done` and returned after the join, so it needs no atomic of its
    // own.
    std::thread client([&] {
        outcome = RunTransaction(t);
        done = true;
    });
    PumpUntil([&] { return done.load(); }, 30000);
    client.join();
    return outcome;
}

Outcome Execute(const std::string& text) {
    Transaction t;
    t.data = WithNul(text);
    return FromAnotherThread(t);
}

struct WaitingClient::Shared {
    Transaction t;
    std::atomic<bool> connected{false}, go{false}, done{false};
    Outcome outcome = Outcome::Failed;
    std::thread thread;
};

WaitingClient::WaitingClient(const std::string& text) : shared_(new Shared) {
    Shared* s = shared_;
    s->t.data = WithNul(text);
    s->thread = std::thread([s] {
        Conversation c;
        s->outcome = c.Open(s->t);
        s->connected = true;
        // Pumping: other clients' connection requests come to this thread too.
        while (!s->go) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
            Sleep(1);
        }
        // When opening fails, its own result stays in `outcome` and nothing is run.
        if (s->outcome == Outcome::Acknowledged) s->outcome = c.Run(s->t);
        s->done = true;
    });
    PumpUntil([s] { return s->connected.load(); }, 30000);
}

// Setting `go` here releases the thread when Send was never called; if connected, it then runs its
// transaction before ending.
WaitingClient::~WaitingClient() {
    shared_->go = true;
    PumpUntil([this] { return shared_->done.load(); }, 30000);
    shared_->thread.join();
    delete shared_;
}

Outcome WaitingClient::Send() {
    shared_->go = true;
    PumpUntil([this] { return shared_->done.load(); }, 30000);
    return shared_->outcome;
}

namespace {

MessageLog* g_log = nullptr;
std::vector<std::string> g_lines;

LRESULT CALLBACK Noting(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace

MessageLog::MessageLog(HWND window) : window_(window) {
    g_lines.clear();
    g_log = this;
    // The wide call: an ANSI one would make the viewer's Unicode window an
    // ANSI one while the log is kept.
    previous_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Noting)));
}

MessageLog::~MessageLog() {
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
    g_log = nullptr;
}

const std::vector<std::string>& MessageLog::lines() const { return g_lines; }

namespace {

LRESULT CALLBACK Noting(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MessageLog* log = g_log;
    if (message == WMU_OPEN) {
        const char* path = reinterpret_cast<const char*>(lParam);
        g_lines.push_back("WMU_OPEN " + std::to_string(wParam) + " " +
                          (path ? std::string(path) : "(null)"));
        if (log->onOpen) log->onOpen(path);
    } else if (message == WM_COMMAND) {
        g_lines.push_back("WM_COMMAND " + std::to_string(LOWORD(wParam)) + " " +
                          std::to_string(lParam));
    } else if (message == WM_CLOSE) {
        g_lines.push_back("WM_CLOSE");
        // Returning here keeps WM_CLOSE from the default handling, which would destroy the window.
        return 0;
    }
    return CallWindowProcW(ViewerWndProc, window, message, wParam, lParam);
}

}  // namespace

}  // namespace ddetest
