// A settings file held in memory: values are cut as the platform's profile
// functions cut them, and every write is recorded in order.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "viewer/settings/settings_keys.h"

struct StoredKey {
    std::string section;
    std::string key;
    std::string value;
    bool operator==(const StoredKey& o) const {
        return section == o.section && key == o.key && value == o.value;
    }
};

class FakeStore final : public SettingsStore {
public:
    // "Key=Value" lines of section "Ambrel"; "Section|Key=Value" for others.
    explicit FakeStore(const std::vector<std::string>& lines = {});

    void Get(const char* section, const char* key, const char* fallback,
             ValueText* value) override;
    void Put(const char* section, const char* key, const char* value) override;
    // Paths whole; written plain when printable ASCII, else marked.
    void GetPath(const char* section, const char* key, char* path) override;
    void PutPath(const char* section, const char* key, const char* path) override;

    std::vector<StoredKey> writes;
    std::map<std::pair<std::string, std::string>, std::string> values;
};
