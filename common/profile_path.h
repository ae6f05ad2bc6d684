// Names of the settings file and the rule for the first place to look for
// it; shared by the viewer and the File Manager extension. Portable.
#pragma once

#include <cstddef>

constexpr const char* kProfileName = "KALDO.INI";
constexpr const char* kWinIni = "WIN.INI";
constexpr const char* kSetupSection = "Kaldo Setup";
// The section of the viewer's settings and the extension's two keys.
constexpr const char* kSettingsSection = "Ambrel";
constexpr std::size_t kProfilePathSize = 260;  // path buffers, NUL included

// Writes into `out` (`size` bytes) the folder of `modulePath` (through its
// last backslash or colon) followed by "KALDO.INI": the copy beside the
// program. A path is never cut: when the result does not fit, or when
// `modulePath` has no folder, `out` gets the bare name and the result is
// false.
bool ProfileCandidate(const char* modulePath, char* out, std::size_t size);

// True when `name` has no folder part, so that the profile functions place
// it in the Windows directory.
bool IsBareFileName(const char* name);
