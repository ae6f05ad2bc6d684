// The help pages, opened in the user's browser. The Display Formatting and
// Page Setup dialogs use ShowHelpContext with their contexts too.
#pragma once

#include <windows.h>

#include "viewer/window/rules/help_pages.h"

// Opens the page of `context` (see help_pages.h). False when it could not
// be opened; the caller decides whether the user is told.
bool ShowHelpContext(HWND owner, int context);

// Tells the user that the page of `context` could not be shown: a beep and
// a message box naming the page, titled with the window caption.
void ReportHelpFailure(HWND owner, int context);

// What opens a page: ShellExecuteA by default. Tests put their own here.
using HelpLauncher = bool (*)(HWND owner, const char* path);
void SetHelpLauncher(HelpLauncher launcher);  // null: the default
bool LaunchWithShell(HWND owner, const char* path);
