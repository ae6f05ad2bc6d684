/*
 * Settles which settings file is in use and loads the options from it. The path and the read-only
 * flag are globals, so they are set before ReadSettings, which reads through that path.
 */
#include "viewer/window/settings/settings_startup.h"

#include <cstring>

#include "common/profile_path.h"
#include "common/win/profile_win.h"
#include "viewer/window/settings/settings_file.h"

void ChooseAndReadSettings(HMODULE module) {
    char modulePath[kProfilePathSize];
    DWORD length = GetModuleFileNameA(module, modulePath, sizeof modulePath);
    // A cut path names some other folder.
    if (length == 0 || length >= sizeof modulePath) modulePath[0] = '\0';
    ChooseAndReadSettingsBeside(modulePath);
}

void ChooseAndReadSettingsBeside(const char* modulePath) {
    ProfileCandidate(modulePath, g_profilePath, sizeof g_profilePath);
    g_profileReadOnly = SelectProfile(g_profilePath, sizeof g_profilePath) != 0;
    ReadSettings(kSettingsSection);
}

int MoveSettingsOutOfWinIni() {
    if (std::strcmp(g_profilePath, kWinIni) != 0) return 0;
    // Changing the path first means a second call fails the comparison above and moves nothing.
    std::strcpy(g_profilePath, kProfileName);
    g_profileReadOnly = false;
    return MoveProfileSection(kProfileName, kSettingsSection, kWinIni, kSettingsSection);
}
