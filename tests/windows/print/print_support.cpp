/*
 * Runs print commands in a viewer window and reads the resulting PDFs back for the tests. An
 * Output lists the folder when it is built, so it must exist before the job starts; Run then sends
 * the command and answers the dialogs, and WaitNew polls for a complete file that was not in the
 * list. The path it returns goes to ReadPages, Fonts, Words or Picture, which run a Unix tool
 * through RunUnix and leave its result in a file. Paths are kept in Unix form and pass through
 * WinePath just before a Windows call needs them.
 */
#include "print_support.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/pump.h"
#include "viewer/resources/print_ids.h"
#include "viewer/window/print/print_job.h"

namespace printtest {

namespace {

// dlgs.h: the Print dialog's range buttons and page fields.
constexpr int kRadioAll = 0x420, kRadioSelection = 0x421, kRadioPages = 0x422;
constexpr int kFromPage = 0x480, kToPage = 0x481;

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    // getenv gives null for an unset variable, which a std::string cannot be built from; unset and
    // empty both read as "".
    return v == nullptr ? std::string() : std::string(v);
}

// The buffer suits Run's 512-unit texts: 511 UTF-16 units take at most 3 bytes each, 1533 in all,
// plus the terminator.
std::string Utf8Of(const wchar_t* wide) {
    char text[2048] = {};
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    return text;
}

// Gives bare file names, without the folder. The name is matched as a prefix: "remote.txt"
// searches for "remote.txt*.pdf".
std::set<std::string> Pdfs(const std::string& dir, const std::string& name) {
    std::set<std::string> names;
    if (dir.empty()) return names;
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((WinePath(dir) + "\\" + name + "*.pdf").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return names;
    do names.insert(found.cFileName);
    while (FindNextFileA(h, &found));
    FindClose(h);
    return names;
}

std::string Slurp(const std::string& winPath) {
    std::ifstream in(winPath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A PDF is complete once its last "%%EOF" is written.
bool Complete(const std::string& winPath) {
    const std::string bytes = Slurp(winPath);
    // Only the last 64 bytes are searched, from offset 936 in a file of 1000, so a marker further
    // up does not count. A file that cannot be opened reads as empty and is therefore not
    // complete.
    return bytes.size() > 8 && bytes.find("%%EOF", bytes.size() > 64 ? bytes.size() - 64 : 0) !=
                                   std::string::npos;
}

// Runs a Unix shell command; Wine starts a Unix program as it is, but its
// process handle tells nothing of its end, so the command ends by making
// `done`, which is waited for.
bool RunUnix(const std::string& command, const std::string& done) {
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    // The command sits inside double quotes, so callers quote their paths with single ones. A
    // failing command skips the touch, and the wait below then runs out and gives false.
    std::string line = "/bin/sh -c \"" + command + " && touch " + done + "\"";
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return false;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return PumpUntil([&] { return GetFileAttributesA(WinePath(done).c_str()) != INVALID_FILE_ATTRIBUTES; },
                     60000);
}

bool HasControl(HWND dialog, int id) { return GetDlgItem(dialog, id) != nullptr; }

}  // namespace

std::string OutDir(int printer) { return Env(printer == 1 ? "KALDO_PRINT_OUT" : "KALDO_PRINT_OUT2"); }
std::string QueueName(int printer) {
    return Env(printer == 1 ? "KALDO_PRINT_QUEUE" : "KALDO_PRINT_QUEUE2");
}

std::string WinePath(const std::string& unixPath) {
    std::string p = "Z:" + unixPath;
    for (char& c : p)
        if (c == '/') c = '\\';
    return p;
}

// before_ is filled from dir_ and name_, so it must stay declared after them in the class.
Output::Output(const std::string& name, int printer)
    : dir_(OutDir(printer)), name_(name), before_(Pdfs(dir_, name_)) {}

std::string Output::WaitNew(DWORD ms) {
    std::string found;
    PumpUntil(
        [&] {
            // The folder is listed afresh on each poll; a new file still being written is passed
            // over and tried again on the next.
            for (const std::string& name : Pdfs(dir_, name_))
                if (before_.count(name) == 0 && Complete(WinePath(dir_ + "/" + name))) {
                    found = dir_ + "/" + name;
                    return true;
                }
            return false;
        },
        ms);
    // The file is marked as known under its bare name, so a second WaitNew returns the next PDF
    // and NoneNew ignores this one.
    if (!found.empty()) before_.insert(found.substr(dir_.size() + 1));
    return found;
}

bool Output::NoneNew(DWORD ms) {
    Sleep(ms);
    // Compares whole listings, so even a half-written PDF makes this false.
    return Pdfs(dir_, name_) == before_;
}

std::vector<std::string> ReadPages(const std::string& pdf) {
    const std::string txt = pdf + ".txt";
    if (!RunUnix("/usr/bin/pdftotext -enc UTF-8 -layout '" + pdf + "' '" + txt + "'", txt + ".done")) return {};
    const std::string text = Slurp(WinePath(txt));
    std::vector<std::string> pages;
    std::string page;
    for (char c : text) {
        // pdftotext ends a page with a form feed. A blank page still adds an empty string, which
        // keeps index k at page k + 1.
        if (c == '\f') {
            pages.push_back(page);
            page.clear();
        } else {
            page += c;
        }
    }
    if (!page.empty()) pages.push_back(page);
    return pages;
}

std::vector<std::string> Fonts(const std::string& pdf) {
    const std::string txt = pdf + ".fonts";
    if (!RunUnix("/usr/bin/pdffonts '" + pdf + "' > '" + txt + "'", txt + ".done")) return {};
    std::istringstream in(Slurp(WinePath(txt)));
    std::vector<std::string> fonts;
    std::string line;
    for (int k = 0; std::getline(in, line); ++k) {
        if (k < 2) continue;  // the column names and the rule under them
        std::string name = line.substr(0, line.find(' '));
        const size_t plus = name.find('+');
        // A subset tag ends at the plus sign: "ABCDEF+DejaVuSans" becomes "DejaVuSans".
        if (plus != std::string::npos) name.erase(0, plus + 1);
        if (!name.empty()) fonts.push_back(name);
    }
    return fonts;
}

bool Picture(const std::string& pdf, const std::string& png) {
    std::string root = png;
    // pdftoppm adds ".png" to the root it is given, so the ending is taken off first; otherwise
    // "a.png" would come out as "a.png.png".
    if (root.size() > 4 && root.compare(root.size() - 4, 4, ".png") == 0) root.resize(root.size() - 4);
    return RunUnix("/usr/bin/pdftoppm -png -r 100 -f 1 -l 1 -singlefile '" + pdf + "' '" + root + "'",
                   root + ".done");
}

namespace {

// The number after `name="` in `tag`; 0 when missing.
double Attribute(const std::string& tag, const char* name) {
    const std::string key = std::string(name) + "=\"";
    const size_t at = tag.find(key);
    // atof stops at the closing quote, so the rest of the tag does no harm.
    return at == std::string::npos ? 0 : std::atof(tag.c_str() + at + key.size());
}

}  // namespace

std::vector<Word> Words(const std::string& pdf) {
    const std::string html = pdf + ".bbox";
    if (!RunUnix("/usr/bin/pdftotext -enc UTF-8 -bbox '" + pdf + "' '" + html + "'", html + ".done"))
        return {};
    const std::string text = Slurp(WinePath(html));
    std::vector<Word> words;
    int page = 0;
    for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        const size_t close = text.find('>', at);
        if (close == std::string::npos) break;
        const std::string tag = text.substr(at, close - at + 1);
        // The count goes up before the page's words are met, so the first page is 1. The trailing
        // space in the pattern demands an opening tag with attributes.
        if (tag.compare(0, 6, "<page ") == 0) ++page;
        if (tag.compare(0, 6, "<word ") != 0) continue;
        const size_t end = text.find("</word>", close);
        if (end == std::string::npos) break;
        words.push_back(Word{page, Attribute(tag, "xMin"), Attribute(tag, "yMin"),
                             Attribute(tag, "xMax"), Attribute(tag, "yMax"),
                             text.substr(close + 1, end - close - 1)});
    }
    return words;
}

double RightEdgePoints(int margin) {
    PRINTDLGA pd = {};
    pd.lStructSize = sizeof pd;
    // PD_RETURNDEFAULT shows no dialog and needs hDevMode and hDevNames null on entry, as the
    // zeroed structure leaves them.
    pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
    if (!PrintDlgA(&pd) || pd.hDC == nullptr) return 0;
    const double dpi = GetDeviceCaps(pd.hDC, LOGPIXELSX);
    // Device pixels from the sheet's left edge. At 600 dpi, an offset of 100, a width of 4900 and
    // a margin of 75 give 100 + 4900 - 450 = 4550, which is 546 points.
    const double right = GetDeviceCaps(pd.hDC, PHYSICALOFFSETX) + GetDeviceCaps(pd.hDC, HORZRES) -
                         dpi * margin / 100.0;
    // The device context and both memory blocks belong to the caller once PrintDlgA returns.
    DeleteDC(pd.hDC);
    if (pd.hDevMode != nullptr) GlobalFree(pd.hDevMode);
    if (pd.hDevNames != nullptr) GlobalFree(pd.hDevNames);
    return right * 72.0 / dpi;
}

std::vector<std::string> Lines(const std::string& page) {
    std::vector<std::string> lines;
    std::istringstream in(page);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

// The Print dialog by its range choices; Print Setup by its caption and
// printer list.
bool IsPrintDialog(HWND dialog) {
    char caption[64] = {};
    GetWindowTextA(dialog, caption, sizeof caption);
    // The progress dialog's caption starts with "Print" too, so the caption counts only together
    // with the control.
    return (HasControl(dialog, kRadioAll) && HasControl(dialog, kFromPage)) ||
           (HasControl(dialog, 0x470) && std::string(caption).find("Print") == 0);
}

// The null test keeps a null handle from matching when abortDialog is null itself.
bool IsAbortDialog(HWND dialog) { return dialog == g_printJob.abortDialog && dialog != nullptr; }

PrintRun Run(ViewerWindow& w, int command, const Action& print, const Action& progress) {
    PrintRun run;
    // The watch must be in place before the command is sent, as the dialogs appear while it is
    // carried out.
    wintest::DialogWatch watch(
        IDOK, [](HWND d) { return IsPrintDialog(d) || IsAbortDialog(d); },
        [&](HWND d) {
            // The progress dialog is only read and then left open, for the job itself takes it
            // down.
            if (IsAbortDialog(d)) {
                ++run.progressDialogs;
                // Read wide: the document's name may hold any characters.
                wchar_t a[512] = {}, b[512] = {};
                GetDlgItemTextW(d, IDC_PRINT_WHAT, a, 512);
                GetDlgItemTextW(d, IDC_PRINT_WHERE, b, 512);
                run.progressLines = {Utf8Of(a), Utf8Of(b)};
                if (progress) progress(d);
                return;
            }
            ++run.printDialogs;
            if (print)
                print(d);
            else
                Press(d, IDOK);
        });
    w.Send(WM_COMMAND, static_cast<WPARAM>(command), 0);
    w.Settle();
    run.boxes = watch.seen();
    return run;
}

void Press(HWND dialog, int id) {
    // Posted rather than sent, so the caller's callback returns before the dialog acts on the
    // click.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void ChoosePages(HWND dialog, int from, int to) {
    // Clears the other buttons from kRadioAll to kRadioPages, which relies on their ids being
    // consecutive. The dialog stays open; the caller still has to press OK.
    CheckRadioButton(dialog, kRadioAll, kRadioPages, kRadioPages);
    SetDlgItemInt(dialog, kFromPage, static_cast<UINT>(from), FALSE);
    SetDlgItemInt(dialog, kToPage, static_cast<UINT>(to), FALSE);
}

void ChooseSelection(HWND dialog) {
    CheckRadioButton(dialog, kRadioAll, kRadioPages, kRadioSelection);
}

IntlKey::IntlKey(const char* key, const char* value) : key_(key) {
    char old[256] = {};
    // "\x01" is the default handed back for a missing key, which tells that case from a real
    // value. The old value must be read before the write below replaces it.
    had_ = GetProfileStringA("intl", key, "\x01", old, sizeof old) > 0 && old[0] != '\x01';
    old_ = old;
    WriteProfileStringA("intl", key, value);
}

// Writing a null value deletes the key, so one that was missing before is missing again.
IntlKey::~IntlKey() { WriteProfileStringA("intl", key_.c_str(), had_ ? old_.c_str() : nullptr); }

}  // namespace printtest
