// FMHOST.EXE with KALDODLL.DLL as processes of their own, driven the way a
// user drives them (menu opened, items chosen, dialogs answered), and a DDE
// server "Ambrel" in the test process that hears what the extension sends.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "support/viewer_process.h"

namespace fmtest {

constexpr unsigned kDelta = 1000;  // FMHOST's default menu delta

// FMHOST's log line for a load that gave the menu `title` at the default
// delta: the platform's FMS_LOAD size (64 bytes in 64 bits, 52 in 32), and
// whether the host could place it above 4 GB (never in a 32-bit process).
std::string LoadLine(const std::string& title);

// The extension's folder in the scratch folder: a copy of KALDODLL.DLL with
// its own KALDO.INI beside it, private to the test.
std::string ExtensionDir();
std::string SettingsPath();
// Writes KALDO.INI beside the library: MasterProfile=1 (so that no other
// copy on the search path is taken) and then `ambrel` as section "Ambrel"
// (lines "Key=Value\r\n") and `setup` as more lines of "Kaldo Setup".
std::string WriteSettings(const std::string& ambrel, const std::string& setup = "");
std::string ReadWholeFile(const std::string& path);

// FMHOST with the extension loaded.
class Host {
public:
    Host() = default;
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    // Starts FMHOST with `options` (words placed before the library) and
    // the selected `paths`; waits until it logged "ready". False on failure.
    bool Start(const std::vector<std::string>& paths, const std::string& options = "");
    // The log so far, and waiting for a line that starts with `head` (the
    // `nth` such line, counting from 1).
    std::string Log() const;
    bool WaitForLine(const std::string& head, int nth = 1, DWORD ms = 20000) const;
    std::string Line(const std::string& head, int nth = 1) const;
    // Opens the extension's menu: "enabled" or "grayed" ("" on time-out).
    std::string OpenMenu();
    // Opens it without waiting (the extension may show a message first);
    // the nth "initmenu" line tells when it is done.
    int PostOpenMenu();
    // Chooses item 1, 2 or 3 of the extension's menu (posted; returns at once).
    void Choose(unsigned item);
    // Waits for the item's "command N done" line (the nth one).
    bool ItemDone(unsigned item, int nth = 1, DWORD ms = 20000) const;
    HWND window() const { return window_; }
    DWORD pid() const { return process_.pid(); }

private:
    wintest::Process process_;
    HWND window_ = nullptr;
    std::string log_;
    int menus_ = 0;
};

// Top-level windows: dialogs (class "#32770", visible) of process `pid`,
// and every viewer main window (class "KALDO") of any process.
std::vector<HWND> DialogsOf(DWORD pid);
HWND WaitForDialog(DWORD pid, const std::string& caption, DWORD ms = 15000);
std::vector<HWND> ViewerWindows();
// Texts through WM_GETTEXT (marshalled across processes).
std::string TextOf(HWND window);
std::string ItemText(HWND dialog, int id);
std::vector<std::string> ChildTexts(HWND dialog);
void SetItemText(HWND dialog, int id, const std::string& text);
void Click(HWND dialog, int id);
// Closes every viewer window and waits until they are gone.
void CloseViewers();

// A DDE server "Ambrel", topic "System", in this process while it lives:
// counts the connections offered to it and keeps the execute data.
class TestServer {
public:
    TestServer();
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;
    bool running() const;
    int connections() const;
    const std::vector<std::string>& executes() const;  // bytes as sent, NUL included
};

}  // namespace fmtest
