// What the print tests need: the PDF printers' output folders, the PDF a
// job made read back as text (pdftotext -enc UTF-8 -layout) with its fonts,
// and a print command run with the Print dialog and the progress dialog
// handed to the test.
#pragma once

#include <windows.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/dialog_watch.h"
#include "support/viewer_fixture.h"

namespace printtest {

// The output folder of the first (the default) or the second PDF printer;
// "" when the test script set none.
std::string OutDir(int printer = 1);
std::string QueueName(int printer = 1);

// The PDF files of the document `name` that a printer has made so far; then
// the one a job adds. (cups-pdf names a file after its document; other
// tests' files may still be landing.)
class Output {
public:
    explicit Output(const std::string& name, int printer = 1);
    // The new PDF, complete, within `ms`; "" when none came.
    std::string WaitNew(DWORD ms = 30000);
    // No new PDF within `ms`.
    bool NoneNew(DWORD ms);

private:
    std::string dir_, name_;
    std::set<std::string> before_;
};

// The text of a PDF, one string per page (pdftotext -enc UTF-8 -layout).
std::vector<std::string> ReadPages(const std::string& pdf);
// The fonts a PDF embeds (pdffonts), without their subset tags.
std::vector<std::string> Fonts(const std::string& pdf);
// A PDF page as a PNG picture (pdftoppm), written to `png`.
bool Picture(const std::string& pdf, const std::string& png);
// The lines of a page without the blank ones, trailing blanks removed.
std::vector<std::string> Lines(const std::string& page);

// The words of a PDF with their boxes in points (pdftotext -bbox), page by
// page from 1.
struct Word {
    int page;
    double xMin, yMin, xMax, yMax;
    std::string text;
};
std::vector<Word> Words(const std::string& pdf);

// The right edge of the printable area of the default printer, less a right
// margin of `margin` hundredths of an inch, in the PDF's points.
double RightEdgePoints(int margin);

// A Unix path as Wine names it (Z:...), and back.
std::string WinePath(const std::string& unixPath);

bool IsPrintDialog(HWND dialog);
bool IsAbortDialog(HWND dialog);

// Runs `command` on the window. `print` gets the Print (or Print Setup)
// dialog and must end it; `progress` gets the "Printing File" dialog once
// when it appears (it must not end it). Other boxes are answered with OK
// and noted.
struct PrintRun {
    int printDialogs = 0;
    int progressDialogs = 0;
    std::vector<wintest::SeenDialog> boxes;
    std::vector<std::string> progressLines;  // lines 1 and 2 as first shown, UTF-8
};
using Action = std::function<void(HWND dialog)>;
PrintRun Run(ViewerWindow& w, int command, const Action& print = nullptr,
             const Action& progress = nullptr);

// Print dialog helpers: the range choices and the page fields.
void ChoosePages(HWND dialog, int from, int to);
void ChooseSelection(HWND dialog);
void Press(HWND dialog, int id);

// A WIN.INI "intl" key set for the test's life, then put back.
class IntlKey {
public:
    IntlKey(const char* key, const char* value);
    ~IntlKey();
    IntlKey(const IntlKey&) = delete;
    IntlKey& operator=(const IntlKey&) = delete;

private:
    std::string key_, old_;
    bool had_;
};

}  // namespace printtest
