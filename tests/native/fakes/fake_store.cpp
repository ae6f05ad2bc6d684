/*
 * Keeps settings in a map keyed by section and key. The constructor seeds it, Put changes it, and
 * the path methods turn a path into a stored value and back around the same map.
 */
#include "fakes/fake_store.h"

#include <cstring>

#include "viewer/settings/path_value.h"

// Seeding goes straight into the map, so writes holds Put's entries and none of these lines.
FakeStore::FakeStore(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        std::string section = "Ambrel";
        std::string rest = line;
        std::size_t bar = line.find('|');
        if (bar != std::string::npos) {
            section = line.substr(0, bar);
            rest = line.substr(bar + 1);
        }
        // The first '=' splits, so a value may hold more; a line without one gives an empty value.
        std::size_t equals = rest.find('=');
        values[{section, rest.substr(0, equals)}] =
            equals == std::string::npos ? "" : rest.substr(equals + 1);
    }
}

void FakeStore::Get(const char* section, const char* key, const char* fallback,
                    ValueText* value) {
    auto found = values.find({section, key});
    std::string text = found == values.end() ? fallback : found->second;
    // One byte is kept back for the NUL.
    std::size_t length = text.size() < kValueSize - 1 ? text.size() : kValueSize - 1;
    std::memcpy(value->text, text.data(), length);
    value->text[length] = '\0';
}

void FakeStore::Put(const char* section, const char* key, const char* value) {
    writes.push_back({section, key, value});
    values[{section, key}] = value;
}

void FakeStore::GetPath(const char* section, const char* key, char* path) {
    auto found = values.find({section, key});
    PathFromValue(found == values.end() ? "" : found->second.c_str(), path);
}

void FakeStore::PutPath(const char* section, const char* key, const char* path) {
    char value[kPathValueSize];
    PathToValue(path, IsPlainAscii(path), value);
    Put(section, key, value);
}
