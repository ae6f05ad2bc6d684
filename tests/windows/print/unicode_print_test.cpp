// UTF-8 and UTF-16 files on the printer, read back from the PDF: the same
// characters come out (accents, Greek, CJK, symbols, an invalid byte as
// U+FFFD, a wrapped line of wide characters), an emoji is drawn from a face
// that has it, and an ANSI file still prints its bytes as Windows-1252. The
// first page's picture is kept for a look (build/print-out/unicode-page.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "print_support.h"
#include "support/win_scratch.h"
#include "viewer/engine/unicode.h"

namespace {

const char* const kLines[] = {
    "Latin: caf\xC3\xA9 na\xC3\xAFve \xC3\x85ngstr\xC3\xB6m",
    "Greek: \xCE\xBA\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1 \xCE\xA9\xCE\xA8",
    "CJK: \xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97\xE7\xAC\xA6 \xE6\xBC\xA2\xE5\xAD\x97",
    "Emoji: \xF0\x9F\x98\x80 ok",  // kEmojiLine
    "Symbols: \xE2\x98\x83 \xE2\x99\x9E",
};

constexpr size_t kEmojiLine = 3;

// The first letters of the PDF cups-pdf makes of a job named "Отчёт.txt":
// it keeps the ASCII characters of a job's name alone.
constexpr char kNamedPdf[] = ".txt";

std::string Utf8Lines() {
    std::string s;
    for (const char* line : kLines) s += std::string(line) + "\r\n";
    return s;
}

// The same text as UTF-16 LE, converted by the platform.
std::string Utf16Le(const std::string& utf8) {
    std::wstring w(utf8.size() + 1, L'\0');
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                      static_cast<int>(utf8.size()), &w[0],
                                      static_cast<int>(w.size()));
    EXPECT_GT(n, 0);
    return std::string(reinterpret_cast<const char*>(w.data()), static_cast<size_t>(n) * 2);
}

// The single page a print of `path` gives: its body lines (the first line
// is the heading) and the fonts of the PDF. The page's picture goes to
// `png` when one is named.
struct Printed {
    std::vector<std::string> body;
    std::vector<std::string> fonts;
};

Printed PrintedPage(const std::string& path, const std::string& png = "") {
    ViewerWindow w{640, 480};
    w.Load(path);
    g_printOptions.flags = PO_FILENAME | PO_PAGENUMBER;
    printtest::Output out(path.substr(path.find_last_of("/\\") + 1));
    const auto run = printtest::Run(w, IDM_PRINT);
    EXPECT_TRUE(run.boxes.empty());
    const std::string pdf = out.WaitNew();
    EXPECT_FALSE(pdf.empty()) << "no PDF";
    if (pdf.empty()) return {};
    if (!png.empty()) {
        EXPECT_TRUE(printtest::Picture(pdf, png));
    }
    const auto pages = printtest::ReadPages(pdf);
    EXPECT_EQ(pages.size(), 1u);
    if (pages.empty()) return {};
    Printed printed{printtest::Lines(pages[0]), printtest::Fonts(pdf)};
    if (!printed.body.empty()) printed.body.erase(printed.body.begin());
    return printed;
}

std::string Squeezed(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
    return out;
}

class UnicodePrint : public ::testing::Test {
protected:
    void SetUp() override {
        if (printtest::OutDir().empty()) GTEST_SKIP() << "no PDF printer was set up";
        ResetOptions();
    }
    void TearDown() override { ResetOptions(); }
};

TEST_F(UnicodePrint, TheCharactersOfUtf8AndUtf16FilesComeBackFromThePdf) {
    struct Case {
        const char* name;
        std::string bytes;  // a byte-order mark picks the code
        std::string png;
    } const cases[] = {
        {"uutf8.txt", "\xEF\xBB\xBF" + Utf8Lines(), printtest::OutDir() + "/../unicode-page.png"},
        {"uutf16le.txt", "\xFF\xFE" + Utf16Le(Utf8Lines()), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Printed page = PrintedPage(winscratch::WriteFile(c.name, c.bytes), c.png);
        const auto& body = page.body;
        ASSERT_EQ(body.size(), std::size(kLines));
        for (size_t k = 0; k < body.size(); ++k) {
            if (k == kEmojiLine && body[k] != kLines[k]) {
                // Ghostscript gives no character to a glyph named past the
                // Basic Multilingual Plane (u1F600), so the emoji is read
                // back as a blank; it must at least be drawn, from the face
                // that has it, not as the print font's missing sign.
                EXPECT_EQ(Squeezed(body[k]), "Emoji: ok");
                EXPECT_NE(std::find(page.fonts.begin(), page.fonts.end(), "DejaVuSans"),
                          page.fonts.end());
                continue;
            }
            EXPECT_EQ(body[k], kLines[k]) << "line " << k;
        }
    }
}

TEST_F(UnicodePrint, InvalidSequencesAndALongWrappedLine) {
    // Sixty CJK characters: a hundred and twenty columns, wrapped.
    std::string wide;
    for (int k = 0; k < 60; ++k) wide += "\xE6\xBC\xA2";
    // An invalid byte, and a four-byte sequence cut short: one U+FFFD each.
    const std::string bytes = "\xEF\xBB\xBF" "a\xFFz\r\n" "b\xF0\x9F\x98y\r\n" + wide + "\r\n";
    g_displayOptions.formatFlags[0] |= DF_WRAP;
    g_displayOptions.flags |= DF_WRAP;
    const auto body = PrintedPage(winscratch::WriteFile("ubad.txt", bytes)).body;
    ASSERT_GE(body.size(), 3u);
    EXPECT_EQ(body[0], "a\xEF\xBF\xBDz");
    EXPECT_EQ(body[1], "b\xEF\xBF\xBDy");
    std::string joined;
    for (size_t k = 2; k < body.size(); ++k) joined += body[k];
    EXPECT_EQ(joined, wide);
    EXPECT_GT(body.size(), 3u) << "the long line was wrapped";
}

// The ASCII code on paper as on screen: the OEM characters themselves (box
// drawing, shades, Greek), unless "OemGlyphs=0" keeps the ANSI look-alikes
// the system's conversion gives. The page's picture is kept for a look
// (build/print-out/oem-page.png).
TEST_F(UnicodePrint, TheAsciiCodePrintsTheOemCharacters) {
    const std::string lines[] = {"\xC9\xCD\xCD\xBB \xE0\xE1\xE2\xE3\xE4\xE5",
                                 "\xBA\xB0\xB1\xBA \xB2\xB3\xB4\xB5 \x82t\x82"};
    const char* const drawn[] = {
        "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x90\xE2\x95\x97 "
        "\xCE\xB1\xC3\x9F\xCE\x93\xCF\x80\xCE\xA3\xCF\x83",
        "\xE2\x95\x91\xE2\x96\x91\xE2\x96\x92\xE2\x95\x91 "
        "\xE2\x96\x93\xE2\x94\x82\xE2\x94\xA4\xE2\x95\xA1 \xC3\xA9t\xC3\xA9"};
    // ╔══╗ αßΓπΣσ and ║░▒║ ▓│┤╡ été
    // The look-alikes, as the system converts them, in UTF-8.
    auto lookAlikes = [](const std::string& oem) {
        std::string ansi(oem.size(), '\0');
        OemToCharBuffA(oem.data(), &ansi[0], static_cast<DWORD>(oem.size()));
        std::wstring w(ansi.size(), L'\0');
        MultiByteToWideChar(1252, 0, ansi.data(), static_cast<int>(ansi.size()), &w[0],
                            static_cast<int>(w.size()));
        std::string utf8(4 * w.size() + 1, '\0');
        utf8.resize(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, w.data(),
                                                             static_cast<int>(w.size()), &utf8[0],
                                                             static_cast<int>(utf8.size()),
                                                             nullptr, nullptr)));
        return utf8;
    };
    struct Case {
        const char* name;
        int oemGlyphs;
        std::string png;
    } const cases[] = {{"uoem.txt", 1, printtest::OutDir() + "/../oem-page.png"},
                       {"uoemansi.txt", 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetOptions();
        g_displayOptions.charCode = 1;
        g_displayOptions.oemGlyphs = c.oemGlyphs;
        ApplyCharCode();
        const auto body =
            PrintedPage(winscratch::WriteFile(c.name, lines[0] + "\r\n" + lines[1] + "\r\n"), c.png)
                .body;
        ASSERT_EQ(body.size(), 2u);
        for (size_t k = 0; k < 2; ++k)
            EXPECT_EQ(body[k], c.oemGlyphs ? std::string(drawn[k]) : lookAlikes(lines[k]))
                << "line " << k;
    }
}

// Marks on paper, read back: composed with their base where the print font
// has the character, else after it. The page's picture is kept for a look
// (build/print-out/marks-page.png); where they are drawn is print_wide_test's.
TEST_F(UnicodePrint, MarksArePrintedWithTheirBase) {
    const std::string bytes = "\xEF\xBB\xBF" "e\xCC\x81 q\xCC\x81 x\xCC\xA3\xCC\x82 end\r\n";
    const Printed page = PrintedPage(winscratch::WriteFile("umarks.txt", bytes),
                                     printtest::OutDir() + "/../marks-page.png");
    ASSERT_EQ(page.body.size(), 1u);
    EXPECT_EQ(page.body[0], "\xC3\xA9 q\xCC\x81 x\xCC\xA3\xCC\x82 end")
        << "e and its acute composed";
}

// The old path: no byte-order mark, the ANSI code, bytes as Windows-1252.
TEST_F(UnicodePrint, AnAnsiFileStillPrintsWindows1252) {
    g_displayOptions.charCode = 0;
    ApplyCharCode();
    const std::string bytes = "caf\xE9 \xA3" "5 \x80" "9 \xC5ngstr\xF6m\r\n";
    const auto body = PrintedPage(winscratch::WriteFile("uansi.txt", bytes)).body;
    ASSERT_EQ(body.size(), 1u);
    EXPECT_EQ(body[0], "caf\xC3\xA9 \xC2\xA3" "5 \xE2\x82\xAC" "9 \xC3\x85ngstr\xC3\xB6m");
}

// A file whose name the ANSI code page lacks is printed under that name: in
// the "Printing" line of the progress dialog and in each page's heading.
TEST_F(UnicodePrint, AFileOfAnyNameIsPrintedUnderItsOwnName) {
    const std::string name = "\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82.txt";  // Отчёт.txt
    ViewerWindow w{640, 480};
    w.Load(winscratch::WriteFile(name, "one\r\n"));
    g_printOptions.flags = PO_FILENAME | PO_PAGENUMBER;
    printtest::Output out(kNamedPdf);
    const auto run = printtest::Run(w, IDM_PRINT);
    EXPECT_TRUE(run.boxes.empty());
    ASSERT_EQ(run.progressLines.size(), 2u);
    EXPECT_EQ(run.progressLines[0], "Printing " + name);
    const std::string pdf = out.WaitNew();
    ASSERT_FALSE(pdf.empty()) << "no PDF";
    const auto pages = printtest::ReadPages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    const auto lines = printtest::Lines(pages[0]);
    ASSERT_EQ(lines.size(), 2u) << pages[0];
    EXPECT_EQ(lines[0].substr(0, name.size()), name) << "the heading: " << lines[0];
    EXPECT_EQ(lines[1], "one");
}

}  // namespace
