// The system's WIN.INI profile as a SettingsStore: the "intl" keys that the
// margin fields and the print heading follow.
#pragma once

#include <windows.h>

#include "viewer/settings/settings_keys.h"

class WinIni final : public SettingsStore {
public:
    void Get(const char* section, const char* key, const char* fallback,
             ValueText* value) override {
        GetProfileStringA(section, key, fallback, value->text, kValueSize);
    }
    void Put(const char* section, const char* key, const char* value) override {
        WriteProfileStringA(section, key, value);
    }
    // The "intl" keys hold no paths.
    void GetPath(const char*, const char*, char* path) override { path[0] = '\0'; }
    void PutPath(const char*, const char*, const char*) override {}
};
