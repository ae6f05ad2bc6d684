// The extension's settings: where they live and the two keys (what
// FMEVENT_LOAD reads; the Options dialog's "&Save").
#include <cstring>

#include "common/leading_number.h"
#include "common/profile_path.h"
#include "common/win/profile_win.h"
#include "fmext/extension.h"

namespace {

constexpr char kMenuItemKey[] = "FManMenuItem";
constexpr char kCmdLineKey[] = "FManCmdLine";

// Reads `key` of section "Ambrel" with the current value as default into a
// 200-byte buffer; the text, cut at `maxChars`, replaces the value when it
// is not empty.
void ReadTextKey(const char* key, std::size_t maxChars, char* value, std::size_t size) {
    char read[kSettingReadSize];
    GetPrivateProfileStringA(kSettingsSection, key, value, read, sizeof read,
                             g_extension.profilePath);
    TakeSettingText(read, maxChars, value, size);
}

}  // namespace

void LoadExtensionSettings() {
    ExtensionState& x = g_extension;
    // The library's own folder with "KALDO.INI"; the same rule as the
    // viewer's (a path that does not fit is never cut: the bare name).
    char module[MAX_PATH] = {};
    DWORD length = GetModuleFileNameA(x.instance, module, sizeof module);
    if (length == 0 || length >= sizeof module) module[0] = '\0';
    ProfileCandidate(module, x.profilePath, sizeof x.profilePath);
    x.profileReadOnly = SelectProfile(x.profilePath, sizeof x.profilePath);

    char diag[128];
    GetPrivateProfileStringA(kSetupSection, "DiagMode", "0", diag, sizeof diag, x.profilePath);
    x.diagMode = LeadingInt(diag);

    ReadTextKey(kMenuItemKey, kMenuTitleChars, x.menuTitle, sizeof x.menuTitle);
    ReadTextKey(kCmdLineKey, kStartCommandChars, x.startCommand, sizeof x.startCommand);

    // Settings found in WIN.INI move into KALDO.INI of the Windows folder.
    if (std::strcmp(x.profilePath, kWinIni) == 0) {
        std::strcpy(x.profilePath, kProfileName);
        x.profileReadOnly = 0;
        MoveProfileSection(kProfileName, kSettingsSection, kWinIni, kSettingsSection);
    }
}

void SaveExtensionSettings() {
    if (g_extension.profileReadOnly) return;
    WritePrivateProfileStringA(kSettingsSection, kMenuItemKey, g_extension.menuTitle,
                               g_extension.profilePath);
    WritePrivateProfileStringA(kSettingsSection, kCmdLineKey, g_extension.startCommand,
                               g_extension.profilePath);
}
