/*
 * Maps a help context to a page name and joins it to the program's folder, writing the path only
 * once it is known to fit.
 */
#include "viewer/window/rules/help_pages.h"

#include <cstring>

namespace {

struct HelpPage {
    int context;
    const char* name;
};

const HelpPage kPages[] = {
    {kHelpContents, "contents.html"},
    {kHelpKeyboard, "keyboard.html"},
    {kHelpDisplayOptions, "display-options.html"},
    {kHelpPageSetup, "page-setup.html"},
    {kHelpOnHelp, "using-help.html"},
};

const char kFolder[] = "help\\";

}  // namespace

const char* HelpPageName(int context) {
    for (const HelpPage& page : kPages)
        if (page.context == context) return page.name;
    return nullptr;
}

bool HelpPagePath(const char* programPath, int context, char* out, std::size_t size) {
    if (size > 0) out[0] = '\0';
    const char* name = HelpPageName(context);
    if (name == nullptr || programPath == nullptr) return false;
    // The folder part keeps its separator; a bare program name has none.
    std::size_t folder = 0;
    // Ends just past the last separator, so C:\K\KALDO.EXE gives 5.
    for (std::size_t i = 0; programPath[i] != '\0'; ++i)
        if (programPath[i] == '\\' || programPath[i] == '/' || programPath[i] == ':') folder = i + 1;
    const std::size_t need = folder + sizeof kFolder - 1 + std::strlen(name);
    // need leaves out the zero byte, so equality is already too long: for that path and
    // contents.html it is 5 + 5 + 13 = 23, and size must be at least 24.
    if (need >= size) return false;
    std::memcpy(out, programPath, folder);
    std::memcpy(out + folder, kFolder, sizeof kFolder - 1);
    std::strcpy(out + folder + sizeof kFolder - 1, name);
    return true;
}
