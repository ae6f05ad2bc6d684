// The DDE server running for a viewer window inside the test process, a
// client on a second thread, and a record of the messages the window got.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "dde/dde_client.h"

namespace ddetest {

// Runs `t` on a thread of its own while this thread pumps its messages (the
// server answers there); returns the outcome.
Outcome FromAnotherThread(const Transaction& t);

// An execute transaction of `text` with its NUL.
Outcome Execute(const std::string& text);

// A client on a thread of its own that connects at once and sends its
// execute transaction when asked. Connecting first matters under Wine: a
// connection is asked of every top-level window, and a client waiting for
// an answer does not take that request before its own wait ends.
class WaitingClient {
public:
    explicit WaitingClient(const std::string& text);
    ~WaitingClient();
    WaitingClient(const WaitingClient&) = delete;
    WaitingClient& operator=(const WaitingClient&) = delete;
    // Sends while this thread pumps; the outcome (NoConnection when the
    // connection failed).
    Outcome Send();

private:
    struct Shared;
    Shared* shared_;
};

// Subclasses `window` while alive and notes, in order, the messages a DDE
// command turns into: "WMU_OPEN wParam PATH|(null)", "WM_COMMAND id lParam",
// "WM_CLOSE" (kept from the window, which stays open). `onOpen` runs inside
// WMU_OPEN, before the window handles it.
class MessageLog {
public:
    explicit MessageLog(HWND window);
    ~MessageLog();
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;
    const std::vector<std::string>& lines() const;
    std::function<void(const char* path)> onOpen;

private:
    HWND window_;
    WNDPROC previous_;
};

}  // namespace ddetest
