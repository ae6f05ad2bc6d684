// Text at the edge between the window and the system. The window keeps its
// texts in UTF-8 (paths as ViewedFile holds them); the system's wide
// functions take UTF-16, and the DDE protocol brings ANSI. Each bounded
// conversion gives false, and an empty text, when the result does not fit
// its buffer or the input is not valid, so that nothing is cut silently.
#pragma once

#include <windows.h>

#include <string>

bool WideFromUtf8(const char* utf8, wchar_t* out, int capacity);
bool Utf8FromWide(const wchar_t* wide, char* out, int capacity);
bool Utf8FromAnsi(const char* ansi, char* out, int capacity);
// For what is shown in ANSI: a character the ANSI code page lacks becomes
// "?".
bool AnsiFromUtf8(const char* utf8, char* out, int capacity);

// Unbounded, for what is only shown (messages, captions, menu items): an
// invalid byte shows as U+FFFD.
std::wstring WideText(const char* utf8);

void SetWindowTextUtf8(HWND window, const char* utf8);
int MessageBoxUtf8(HWND owner, const char* text, const char* title, UINT flags);
