// For the tests run in their own prefix: WIN.INI and the Windows directory
// are put back after each test, and the current folder is an empty scratch
// folder, so that the search for "KALDO.INI" sees only what a test puts.
#pragma once

#include <string>

#include "settings_fixture.h"

class WindowsDirTest : public SettingsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string WindowsDir() const { return windowsDir_; }
    std::string WinIni() const { return windowsDir_ + "\\win.ini"; }
    std::string WindowsCopy() const { return windowsDir_ + "\\KALDO.INI"; }
    // The empty folder made current for the test.
    std::string WorkDir() const { return workDir_; }
    // A folder of the test that is on no search path.
    std::string OffPathDir() const { return offPathDir_; }
    // Adds `text` at the end of WIN.INI.
    void AppendToWinIni(const std::string& text);

private:
    std::string windowsDir_;
    std::string workDir_;
    std::string offPathDir_;
    std::string savedCwd_;
    std::string savedWinIni_;
    bool hadWinIni_ = false;
};

// Case-insensitive comparison of two paths.
bool SamePath(const std::string& a, const std::string& b);
