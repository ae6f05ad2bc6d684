#include "viewer/window/wide_text.h"

namespace {

bool FromMultiByte(UINT codePage, DWORD flags, const char* text, wchar_t* out, int capacity) {
    if (capacity <= 0) return false;
    // The length -1 takes the text up to its terminator and converts that too, so `capacity` must
    // leave room for it.
    if (MultiByteToWideChar(codePage, flags, text, -1, out, capacity) > 0) return true;
    out[0] = L'\0';
    return false;
}

}  // namespace

bool WideFromUtf8(const char* utf8, wchar_t* out, int capacity) {
    return FromMultiByte(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, out, capacity);
}

bool Utf8FromWide(const wchar_t* wide, char* out, int capacity) {
    if (capacity <= 0) return false;
    if (WideCharToMultiByte(CP_UTF8, 0, wide, -1, out, capacity, nullptr, nullptr) > 0) return true;
    out[0] = '\0';
    return false;
}

bool Utf8FromAnsi(const char* ansi, char* out, int capacity) {
    if (capacity <= 0) return false;
    const int units = MultiByteToWideChar(CP_ACP, 0, ansi, -1, nullptr, 0);
    std::wstring wide(units > 0 ? static_cast<std::size_t>(units) : 1, L'\0');
    if (units <= 0 || MultiByteToWideChar(CP_ACP, 0, ansi, -1, &wide[0], units) <= 0) {
        out[0] = '\0';
        return false;
    }
    return Utf8FromWide(wide.c_str(), out, capacity);
}

bool AnsiFromUtf8(const char* utf8, char* out, int capacity) {
    if (capacity <= 0) return false;
    const std::wstring wide = WideText(utf8);
    if (WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, out, capacity, nullptr, nullptr) > 0)
        return true;
    out[0] = '\0';
    return false;
}

std::wstring WideText(const char* utf8) {
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    // The count includes the terminator: 1 is an empty text and 0 a failure.
    if (units <= 1) return std::wstring();
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, &wide[0], units);
    // Drops the converted terminator: "abc" gives 4 units and a string of 3.
    wide.resize(static_cast<std::size_t>(units) - 1);
    return wide;
}

void SetWindowTextUtf8(HWND window, const char* utf8) {
    SetWindowTextW(window, WideText(utf8).c_str());
}

int MessageBoxUtf8(HWND owner, const char* text, const char* title, UINT flags) {
    // A null title stays null, for which the system shows its own default caption. The temporary
    // strings live until the call returns.
    return MessageBoxW(owner, WideText(text).c_str(), title ? WideText(title).c_str() : nullptr,
                       flags);
}
