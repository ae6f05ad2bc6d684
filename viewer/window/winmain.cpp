#include <string>

#include "viewer/window/rules/command_line.h"
#include "viewer/window/viewer.h"
#include "viewer/window/wide_text.h"

// The command line is taken as the system holds it, in UTF-16: the ANSI
// copy the entry receives has lost every character of a name that the ANSI
// code page lacks.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int show) {
    const wchar_t* wide = GetCommandLineW();
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    std::string line(bytes > 0 ? static_cast<std::size_t>(bytes) : 1, '\0');
    if (bytes > 0) WideCharToMultiByte(CP_UTF8, 0, wide, -1, &line[0], bytes, nullptr, nullptr);
    return RunViewer(instance, previous, CommandLineArguments(line.c_str()), show);
}
