/*
 * Runs FMHOST.EXE as a child process, steers it with posted messages and reads what happened back
 * from the log file it writes. Host::Start names the log, builds the command line, waits for
 * "ready" and then looks up the window that later posts go to. Waits poll through PumpUntil and
 * read the log afresh at each check, counting matching lines from its start. The dialog helpers
 * read and set texts by message with a time limit, so a hung window can't block the test for good.
 * TestServer and its DDE callback share one global state, so only one server may live at a time.
 */
#include "fmext/host_support.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "support/pump.h"
#include "support/win_scratch.h"

namespace fmtest {

// The delta is spelled out in the text, so it has to change together with kDelta.
std::string LoadLine(const std::string& title) {
#ifdef _WIN64
    const char* head = "load size=64 high=1";
#else
    const char* head = "load size=52 high=0";
#endif
    return std::string(head) + " delta=1000 title=" + title;
}

namespace {

constexpr char kHostClass[] = "FMHOST";
constexpr UINT WMU_OPENMENU = WM_APP + 1;  // FMHOST's "open the menu"

// Carries the filter into Collect and the matches back out, through the one LPARAM that
// EnumWindows passes on.
struct Search {
    DWORD pid;             // 0: any process
    const char* cls;
    std::vector<HWND> found;
};

BOOL CALLBACK Collect(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    char cls[64] = {};
    GetClassNameA(window, cls, sizeof cls);
    if ((search->pid == 0 || pid == search->pid) && std::strcmp(cls, search->cls) == 0 &&
        IsWindowVisible(window))
        search->found.push_back(window);
    // FALSE would end the enumeration at this window, and later matches would be lost.
    return TRUE;
}

std::vector<HWND> TopLevel(DWORD pid, const char* cls) {
    Search search{pid, cls, {}};
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

int CountLines(const std::string& log, const std::string& head) {
    std::istringstream in(log);
    int count = 0;
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, head.size(), head) == 0) ++count;
    return count;
}

}  // namespace

std::string ExtensionDir() {
    // Made on the first call only: later calls return the stored path and leave alone a copy that
    // a running host may have loaded.
    static const std::string dir = [] {
        const std::string path = winscratch::Dir() + "\\ext";
        CreateDirectoryA(path.c_str(), nullptr);
        CopyFileA((winscratch::ProgramDir() + "\\KALDODLL.DLL").c_str(),
                  (path + "\\KALDODLL.DLL").c_str(), FALSE);
        return path;
    }();
    return dir;
}

std::string SettingsPath() { return ExtensionDir() + "\\KALDO.INI"; }

std::string WriteSettings(const std::string& ambrel, const std::string& setup) {
    // `setup` must stand before the [Ambrel] header to belong to "Kaldo Setup"; the line break
    // after it ends a last line that came without one.
    const std::string text =
        "[Kaldo Setup]\r\nMasterProfile=1\r\n" + setup + "\r\n[Ambrel]\r\n" + ambrel;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // path is returned. Binary mode keeps "\r\n" from becoming "\r\r\n".
    std::ofstream(SettingsPath(), std::ios::binary) << text;
    return SettingsPath();
}

// A file that can't be opened gives "", so a wait may start before the log exists.
std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Host::~Host() {
    if (window_ != nullptr && IsWindow(window_)) PostMessageA(window_, WM_CLOSE, 0, 0);
    PumpUntil([&] { return process_.ExitCodeAfter(0) != -1000; }, 10000);
}

bool Host::Start(const std::vector<std::string>& paths, const std::string& options) {
    ExtensionDir();
    // Numbers the logs fmhost-1.log, fmhost-2.log and so on, so that a new host never counts the
    // lines of an earlier one.
    static int hosts = 0;
    log_ = winscratch::Dir() + "\\fmhost-" + std::to_string(++hosts) + ".log";
    std::string line = "/log \"" + log_ + "\" " + options + " \"" + ExtensionDir() +
                       "\\KALDODLL.DLL\"";
    for (const std::string& p : paths) line += " \"" + p + "\"";
    if (!process_.Start(line, "FMHOST.EXE")) return false;
    if (!WaitForLine("ready")) return false;
    PumpUntil([&] {
        // Looked up by process id, so a window of another FMHOST is not taken for this one.
        std::vector<HWND> found = TopLevel(process_.pid(), kHostClass);
        window_ = found.empty() ? nullptr : found[0];
        return window_ != nullptr;
    }, 10000);
    return window_ != nullptr;
}

std::string Host::Log() const { return ReadWholeFile(log_); }

bool Host::WaitForLine(const std::string& head, int nth, DWORD ms) const {
    return PumpUntil([&] { return CountLines(Log(), head) >= nth; }, ms);
}

std::string Host::Line(const std::string& head, int nth) const {
    std::istringstream in(Log());
    int count = 0;
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, head.size(), head) == 0 && ++count == nth) return line;
    return "";
}

int Host::PostOpenMenu() {
    PostMessageA(window_, WMU_OPENMENU, 0, 0);
    // The number of menus opened so far is also the number of the "initmenu" line to wait for, so
    // each opening has to go through here.
    return ++menus_;
}

std::string Host::OpenMenu() {
    const int nth = PostOpenMenu();
    if (!WaitForLine("initmenu", nth)) return "";
    const std::string line = Line("initmenu", nth);
    // Without a '=', find gives npos, npos + 1 wraps to 0 and the whole line is returned.
    return line.substr(line.find('=') + 1);
}

// Item 2 goes out as command 1002.
void Host::Choose(unsigned item) { PostMessageA(window_, WM_COMMAND, kDelta + item, 0); }

bool Host::ItemDone(unsigned item, int nth, DWORD ms) const {
    return WaitForLine("command " + std::to_string(item) + " done", nth, ms);
}

std::vector<HWND> DialogsOf(DWORD pid) { return TopLevel(pid, "#32770"); }

HWND WaitForDialog(DWORD pid, const std::string& caption, DWORD ms) {
    HWND dialog = nullptr;
    PumpUntil([&] {
        for (HWND d : DialogsOf(pid))
            if (TextOf(d) == caption) dialog = d;
        return dialog != nullptr;
    }, ms);
    return dialog;
}

std::vector<HWND> ViewerWindows() { return TopLevel(0, "KALDO"); }

// WM_GETTEXT also reads controls of another process, which GetWindowText can't. Text is cut at
// 1023 characters; a window that doesn't answer within 5 seconds gives "".
std::string TextOf(HWND window) {
    char text[1024] = {};
    DWORD_PTR result = 0;
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 5000, &result);
    return text;
}

std::string ItemText(HWND dialog, int id) { return TextOf(GetDlgItem(dialog, id)); }

namespace {
BOOL CALLBACK AddText(HWND child, LPARAM lParam) {
    reinterpret_cast<std::vector<std::string>*>(lParam)->push_back(TextOf(child));
    return TRUE;
}
}  // namespace

std::vector<std::string> ChildTexts(HWND dialog) {
    std::vector<std::string> texts;
    EnumChildWindows(dialog, AddText, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

void SetItemText(HWND dialog, int id, const std::string& text) {
    DWORD_PTR result = 0;
    SendMessageTimeoutA(GetDlgItem(dialog, id), WM_SETTEXT, 0,
                        reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG, 5000, &result);
}

// Posted, so a click that opens a modal dialog doesn't hold up the test. The notice goes to the
// dialog and not to the button, so it doesn't toggle a check box by itself.
void Click(HWND dialog, int id) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void CloseViewers() {
    for (HWND w : ViewerWindows()) PostMessageA(w, WM_CLOSE, 0, 0);
    PumpUntil([] { return ViewerWindows().empty(); }, 15000);
}

namespace {

struct ServerState {
    DWORD id = 0;
    HSZ service = nullptr;
    HSZ topic = nullptr;
    int connections = 0;
    std::vector<std::string> executes;
};
ServerState* g_server = nullptr;

HDDEDATA CALLBACK ServerCallback(UINT type, UINT, HCONV, HSZ hsz1, HSZ hsz2, HDDEDATA data,
                                 ULONG_PTR, ULONG_PTR) {
    if (g_server == nullptr) return nullptr;
    switch (type) {
    case XTYP_CONNECT:
        // Counted before the names are compared, so refused offers count too. For a connect, hsz1
        // is the topic and hsz2 the service.
        ++g_server->connections;
        return reinterpret_cast<HDDEDATA>(static_cast<UINT_PTR>(
            DdeCmpStringHandles(hsz1, g_server->topic) == 0 &&
            DdeCmpStringHandles(hsz2, g_server->service) == 0));
    case XTYP_EXECUTE: {
        // With no buffer DdeGetData returns the size, which the second call then fetches in full.
        const DWORD size = DdeGetData(data, nullptr, 0, 0);
        std::string bytes(size, '\0');
        if (size > 0) DdeGetData(data, reinterpret_cast<LPBYTE>(&bytes[0]), size, 0);
        g_server->executes.push_back(bytes);
        return reinterpret_cast<HDDEDATA>(static_cast<UINT_PTR>(DDE_FACK));
    }
    }
    return nullptr;
}

}  // namespace

TestServer::TestServer() {
    // Must exist before DdeInitializeA, which fills in its id. An id of 0 afterwards means that
    // the server isn't running.
    g_server = new ServerState;
    if (DdeInitializeA(&g_server->id, ServerCallback,
                       APPCLASS_STANDARD | CBF_SKIP_ALLNOTIFICATIONS | CBF_FAIL_SELFCONNECTIONS,
                       0) != DMLERR_NO_ERROR) {
        g_server->id = 0;
        return;
    }
    g_server->service = DdeCreateStringHandleA(g_server->id, "Ambrel", CP_WINANSI);
    g_server->topic = DdeCreateStringHandleA(g_server->id, "System", CP_WINANSI);
    DdeNameService(g_server->id, g_server->service, nullptr, DNS_REGISTER);
}

TestServer::~TestServer() {
    if (g_server->id != 0) {
        // The string handles belong to the DDE instance, so they are freed while it still exists;
        // the state goes last because the callback uses it.
        DdeFreeStringHandle(g_server->id, g_server->service);
        DdeFreeStringHandle(g_server->id, g_server->topic);
        DdeUninitialize(g_server->id);
    }
    delete g_server;
    g_server = nullptr;
}

bool TestServer::running() const { return g_server->id != 0; }
int TestServer::connections() const { return g_server->connections; }
const std::vector<std::string>& TestServer::executes() const { return g_server->executes; }

}  // namespace fmtest
