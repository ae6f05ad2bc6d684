// The extension's DDE client and the start of the viewer: one
// short conversation per call with the viewer's service and topic, carrying
// one Open command (common/dde_contract.h).
#include "common/dde_contract.h"
#include "common/win/owners.h"
#include "fmext/extension.h"

namespace {

constexpr char kTitle[] = "Ambrel";
constexpr DWORD kExecuteTimeoutMs = 500;
constexpr char kCannotStart[] =
    "Cannot start KALDO.EXE.\n\nPlease start this program manually. You can use File-Run "
    "option in File Manager or Program Manager.";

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
    char execute[kDdeExecuteSize];
    const int length = FormatOpenCommand(path, execute, sizeof execute);

    DdeInstance instance;
    if (DdeInitializeA(instance.out(), fnDdeCallback, APPCMD_CLIENTONLY | CBF_SKIP_ALLNOTIFICATIONS,
                       0) != DMLERR_NO_ERROR) {
        MessageBoxA(owner, "Cannot initialize DDE session", kTitle, MB_OK);
        return 0;
    }
    // The names and the conversation go before the instance.
    const DdeString topic(instance.id(), kDdeTopic);
    const DdeString service(instance.id(), kDdeService);
    const DdeConversation conversation(instance.id(), service.get(), topic.get());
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
