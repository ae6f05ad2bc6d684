// The command line's letters as the start-up applies them, with the window
// laid out afterwards at its real size.
#include <gtest/gtest.h>

#include <string>

#include "support/viewer_fixture.h"
#include "support/win_scratch.h"
#include "viewer/window/rules/command_line.h"

namespace {

struct Page {
    FileOffset bytesPerRow;
    int rowPixels;    // the first row's text, drawn
    int clientWidth;
};

Page Shown(ViewerWindow& w) {
    const ViewerState& s = w.state();
    return Page{w.LineOffset(1) - w.LineOffset(0),
                static_cast<int>(w.LineText(0).size()) * s.charWidth, s.clientWidth};
}

// The window as the start-up leaves it: letters applied before the window
// exists, then the file opened.
Page StartWith(const char* letters, const std::string& file) {
    ResetOptions();
    char path[MAX_PATH];
    OptionLetters parsed;
    ParseCommandLine(letters, path, &parsed);
    ApplyOptionLetters(parsed, &g_displayOptions);
    ViewerWindow w(940, 600);
    w.Load(file);
    return Shown(w);
}

// The same window started in Text, then switched by the menu command.
Page SwitchTo(int command, const std::string& file) {
    ResetOptions();
    ViewerWindow w(940, 600);
    w.Load(file);
    w.Command(command);
    return Shown(w);
}

TEST(StartupLetters, AFormatLetterLaysTheFormatOutAsSwitchingToItDoes) {
    std::string bytes(20000, ' ');
    for (size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<char>('!' + k % 90);
    const std::string file = winscratch::WriteFile("letters.bin", bytes);
    struct Case {
        const char* letters;
        int command;
    };
    const Case cases[] = {{"/H", IDM_HEX}, {"/R", IDM_RAW}};
    for (const Case& c : cases) {
        const Page started = StartWith(c.letters, file);
        const Page switched = SwitchTo(c.command, file);
        EXPECT_EQ(started.bytesPerRow, switched.bytesPerRow) << c.letters;
        EXPECT_LE(started.rowPixels, started.clientWidth) << c.letters << ": rows fit the window";
    }
}

}  // namespace
