// Which key of the settings file feeds which option field, in which order
// the keys are read and written, and how each value is written. Portable:
// the keys travel through a SettingsStore, which is the settings file on
// Windows and a table in the tests.
#pragma once

#include <cstdint>

#include "viewer/settings/options.h"
#include "viewer/settings/value_rules.h"

class SettingsStore {
public:
    // Fills `value` with the text of `key` in `section`, cut to
    // kValueSize - 1 characters; `fallback` when the key is absent.
    virtual void Get(const char* section, const char* key, const char* fallback,
                     ValueText* value) = 0;
    virtual void Put(const char* section, const char* key, const char* value) = 0;
    // A path (UTF-8, kPathSize bytes) in `key`, whole, in the form of
    // path_value.h: "" when the key is absent or names no usable path.
    virtual void GetPath(const char* section, const char* key, char* path) = 0;
    virtual void PutPath(const char* section, const char* key, const char* path) = 0;

protected:
    ~SettingsStore() = default;
};

// The window rectangle as "WindowPos" holds it.
struct WindowBox {
    std::int32_t top, left, height, width;
};

// From a rectangle's edges; a size beyond 32 bits saturates.
WindowBox BoxFromEdges(std::int32_t left, std::int32_t top, std::int32_t right,
                       std::int32_t bottom);

// Reads every setting of `section` (and "DiagMode" of "Kaldo Setup") into
// the records, in place: a stored format word whose key is empty, and the
// point size when "Font" gives none, keep the values they had. Never fails:
// missing or odd texts give the defaults and limits of each key.
void ReadSettingsFrom(SettingsStore* store, const char* section, DisplayOptions* display,
                      PrintOptions* print);

// Writes the display settings and "PrintOptions"; "WindowPos" only when
// `box` is given. Never "PageMargins" or the "Kaldo Setup" keys.
void WriteDisplaySettings(SettingsStore* store, const char* section,
                          const DisplayOptions* display, const PrintOptions* print,
                          const WindowBox* box);

// Writes "PrintOptions" and "PageMargins".
void WritePrintSettings(SettingsStore* store, const char* section, const PrintOptions* print);
