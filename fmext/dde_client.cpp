// The extension's DDE client and the start of the viewer: one
// short conversation per call with the viewer's service "Ambrel", topic
// "System", carrying one execute string "[OPEN \"path\"]".
#include "fmext/extension.h"

namespace {

constexpr char kService[] = "Ambrel";
constexpr char kTopic[] = "System";
constexpr char kTitle[] = "Ambrel";
constexpr DWORD kExecuteTimeoutMs = 500;
constexpr char kCannotStart[] =
    "Cannot start KALDO.EXE.\n\nPlease start this program manually. You can use File-Run "
    "option in File Manager or Program Manager.";

// A client instance of DDEML, uninitialised when dropped (after the string
// handles, which are declared after it).
class ClientInstance {
public:
    ClientInstance() = default;
    ClientInstance(const ClientInstance&) = delete;
    ClientInstance& operator=(const ClientInstance&) = delete;
    ~ClientInstance() {
        if (id_ != 0) DdeUninitialize(id_);
    }
    bool Initialize() {
        return DdeInitializeA(&id_, fnDdeCallback, APPCMD_CLIENTONLY | CBF_SKIP_ALLNOTIFICATIONS,
                              0) == DMLERR_NO_ERROR;
    }
    DWORD id() const { return id_; }

private:
    DWORD id_ = 0;
};

// A string handle of one instance, freed when dropped.
class StringHandle {
public:
    StringHandle(DWORD instance, const char* text)
        : instance_(instance), handle_(DdeCreateStringHandleA(instance, text, CP_WINANSI)) {}
    StringHandle(const StringHandle&) = delete;
    StringHandle& operator=(const StringHandle&) = delete;
    ~StringHandle() {
        if (handle_ != nullptr) DdeFreeStringHandle(instance_, handle_);
    }
    HSZ get() const { return handle_; }

private:
    DWORD instance_;
    HSZ handle_;
};

// A conversation, disconnected when dropped.
class Conversation {
public:
    Conversation(DWORD instance, HSZ service, HSZ topic)
        : handle_(DdeConnect(instance, service, topic, nullptr)) {}
    Conversation(const Conversation&) = delete;
    Conversation& operator=(const Conversation&) = delete;
    ~Conversation() {
        if (handle_ != nullptr) DdeDisconnect(handle_);
    }
    HCONV get() const { return handle_; }

private:
    HCONV handle_;
};

// Says why `path` cannot be handed to the viewer; false when it can be.
bool Refused(HWND owner, const char* path) {
    char message[kSelectedNameSize + 192];
    if (!RefuseOpenPath(path, message, sizeof message)) return false;
    MessageBoxA(owner, message, kTitle, MB_OK | MB_ICONEXCLAMATION);
    return true;
}

}  // namespace

// The client's callback: DDEML delivers nothing it must answer (no
// notifications are asked for); 0 for every transaction.
HDDEDATA CALLBACK fnDdeCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
    return nullptr;
}

// owner: the File Manager window, owner of the failure message. path: the
// selected item's full path, at most 259 characters. Returns 1 when a
// conversation was made and the execute string sent, else 0. A path the
// viewer cannot take is said so when a viewer answers, and not sent.
int SendOpenToViewer(HWND owner, const char* path) {
    char execute[kExecuteSize];
    const int length = FormatOpenCommand(path, execute, sizeof execute);

    ClientInstance instance;
    if (!instance.Initialize()) {
        MessageBoxA(owner, "Cannot initialize DDE session", kTitle, MB_OK);
        return 0;
    }
    StringHandle topic(instance.id(), kTopic);
    StringHandle service(instance.id(), kService);
    Conversation conversation(instance.id(), service.get(), topic.get());
    if (conversation.get() == nullptr) return 0;
    if (Refused(owner, path) || length < 0) return 0;

    // The text with its NUL; the data handle passes to DDEML with the
    // transaction, whose outcome is not examined.
    HDDEDATA data = DdeCreateDataHandle(instance.id(), reinterpret_cast<LPBYTE>(execute),
                                        static_cast<DWORD>(length) + 1, 0, nullptr, CF_TEXT, 0);
    if (data != nullptr)
        DdeClientTransaction(reinterpret_cast<LPBYTE>(data), static_cast<DWORD>(-1),
                             conversation.get(), nullptr, 0, XTYP_EXECUTE, kExecuteTimeoutMs,
                             nullptr);
    return 1;
}

// Starts a viewer with the start command, then hands it the path at once.
// A path the viewer cannot take starts nothing: it is said so.
void StartViewer(HWND owner, const char* path) {
    if (Refused(owner, path)) return;
    if (WinExec(g_extension.startCommand, SW_SHOWNORMAL) <= 32) {
        MessageBoxA(owner, kCannotStart, kTitle, MB_OK);
        return;
    }
    SendOpenToViewer(owner, path);
}
