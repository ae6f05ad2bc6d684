// The help pages, opened in the user's browser. The Display Formatting and
// Page Setup dialogs use ShowHelpContext with their contexts too.
#pragma once

#include <windows.h>

#include "viewer/window/help_pages.h"

// Opens the page of `context` (see help_pages.h). False when it could not
// be opened; the caller decides whether that beeps.
bool ShowHelpContext(HWND owner, int context);

// What opens a page: ShellExecuteA by default. Tests put their own here.
using HelpLauncher = bool (*)(HWND owner, const char* path);
void SetHelpLauncher(HelpLauncher launcher);  // null: the default
bool LaunchWithShell(HWND owner, const char* path);
