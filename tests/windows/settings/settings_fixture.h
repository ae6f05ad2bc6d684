// What the settings tests under Wine share: the option records and the
// settings-file choice are put back after each test, each test has files
// of its own in the scratch folder, and files are looked at as the
// platform's profile functions and as raw text.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/settings/options.h"

// The whole file as bytes; "" when it is missing.
std::string ReadWholeFile(const std::string& path);
bool FileExists(const std::string& path);

// The text without the lines of section `section` (its header up to the
// next header), for checking that nothing else changed.
std::string WithoutSection(const std::string& text, const std::string& section);

// Key names of `section` in `file`, in file order, through the profile
// functions' list form.
std::vector<std::string> KeysOf(const std::string& file, const char* section);
// The value of `key`, or "<absent>".
std::string ValueOf(const std::string& file, const char* section, const char* key);

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A scratch file named after the running test, holding `text`; a
    // suffix starting with a backslash puts it in a folder of that name.
    std::string NewFile(const std::string& suffix, const std::string& text);
    // Makes `path` the settings file in use.
    void UseProfile(const std::string& path, bool readOnly);

private:
    DisplayOptions savedDisplay_;
    PrintOptions savedPrint_;
    std::string savedPath_;
    bool savedReadOnly_ = true;
};
