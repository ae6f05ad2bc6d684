// The page composition in the Unicode codes: the Text format's lines reach
// the canvas as UTF-8 characters (with a byte-order mark, a wide character
// line wrapped or cut, an invalid sequence, no line end at the end), the
// marker goes after their measured columns, the heading's name is drawn as
// characters in every code, and the page number, the other codes and the
// other formats still draw bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "compose_job.h"
#include "page_recorder.h"
#include "support/held.h"
#include "support/scratch.h"
#include "tests/shared/unicode_text.h"
#include "viewer/print/page_compose.h"

namespace {

using printrec::Body;
using printrec::Drawn;
using printrec::Geometry;
using printrec::Job;
using printrec::kChar;
using printrec::kLine;
using printrec::Recorder;

using unicodetext::Utf8;

std::string Utf16Le(const std::u32string& s) { return unicodetext::Utf16(s, false); }

// The file: a byte-order mark, Latin, Greek and an emoji; thirty wide
// characters (sixty columns); an invalid sequence between two letters; a
// last line without a line end.
const std::u32string kFirst = U"\uFEFFcaf\u00E9 \u03B1\u03B2\u03B3 \U0001F600";
const std::u32string kWide(30, U'\u6F22');
const std::u32string kLast = U"\u03A9\u03BC\u03AD\u03B3\u03B1";

struct Code {
    const char* name;
    std::uint32_t flag;
    std::string (*encode)(const std::u32string&);
    std::string invalid;  // decodes as one U+FFFD
};
const Code kCodes[] = {
    {"UTF-8", DF_CODE_UTF8, Utf8, "\xFF"},
    {"UTF-16 LE", DF_CODE_UTF16LE, Utf16Le, std::string("\x00\xD8", 2)},  // a lone high surrogate
    {"UTF-8, a four-byte sequence cut short", DF_CODE_UTF8, Utf8, "\xF0\x9F\x98"},
};

std::string FileBytes(const Code& c) {
    return c.encode(kFirst + U"\r\n" + kWide + U"\r\n" + U"a") + c.invalid +
           c.encode(U"z\r\n" + kLast);
}

// What a page's body shows: the rows, and the markers with their x.
struct Shown {
    std::vector<std::string> rows;
    std::vector<std::string> markers;
    bool allUnicode = true;
};

Shown BodyOf(const printrec::Page& p) {
    Shown s;
    for (const Drawn& d : p.drawn) {
        if (d.y < 2 * kLine) continue;
        const int row = (d.y - 2 * kLine) / kLine;
        if (d.x == 0) {
            s.rows.push_back(d.text);
            s.allUnicode = s.allUnicode && d.unicode;
        } else {
            s.markers.push_back(d.text + "@" + std::to_string(d.x) + " row " + std::to_string(row));
            EXPECT_FALSE(d.unicode) << "the marker is ANSI text";
        }
    }
    return s;
}

TEST(UnicodePrint, LinesReachTheCanvasAsCharactersAndTheMarkerFollowsTheirColumns) {
    struct Layouts {
        const char* name;
        std::uint32_t flags;
        std::vector<std::string> rows;
        std::vector<std::string> markers;
    } const layouts[] = {
        // Forty columns: twenty wide characters a row.
        {"wrapped", DF_WRAP,
         {Utf8(kFirst), Utf8(kWide.substr(0, 20)), Utf8(kWide.substr(20)), Utf8(U"a\uFFFDz"),
          Utf8(kLast)},
         {" [Incomplete Line...]@27 row 4"}},
        // Cut at thirty columns: fifteen of them; the marker keeps what fits
        // before the right margin (in bytes, 45, none of it would).
        {"cut", DF_FIXED_LENGTH,
         {Utf8(kFirst), Utf8(kWide.substr(0, 15)), Utf8(U"a\uFFFDz"), Utf8(kLast)},
         {" [Truncat@152 row 1", " [Incomplete Line...]@27 row 3"}},
    };
    for (const Code& code : kCodes) {
        const std::string bytes = FileBytes(code);
        const std::string path = scratch::WriteFile("unicode-print.txt", bytes);
        for (const Layouts& l : layouts) {
            SCOPED_TRACE(std::string(code.name) + ", " + l.name);
            Job job(path, static_cast<FileOffset>(bytes.size()), PO_FILENAME | PO_PAGENUMBER, 0,
                    l.flags | code.flag);
            const PageDevice device{40 * kChar, 10 * kLine, 100, 100, kLine, kChar};
            const PrintOptions margins{0, 0, 0, 0, 0};
            PageGeometry g;
            ASSERT_TRUE(ComputePageGeometry(&device, &margins, l.flags, 30, &g));
            Recorder r(kChar);
            EXPECT_EQ(job.Run(&r, g).stop, JobStop::Done);
            ASSERT_EQ(r.pages.size(), 1u);
            const Shown s = BodyOf(r.pages[0]);
            EXPECT_EQ(s.rows, l.rows);
            EXPECT_TRUE(s.allUnicode) << "every body row is drawn as characters";
            EXPECT_EQ(s.markers, l.markers);
            int heading = 0;
            for (const Drawn& d : r.pages[0].drawn)
                if (d.y == 0) {
                    ++heading;
                    // The name is a path in UTF-8; the page number is text.
                    EXPECT_EQ(d.unicode, d.x == 0) << d.text;
                }
            EXPECT_EQ(heading, 2) << "the name and the page number";
        }
    }
}

// The same bytes in an ANSI-family code, or in the Hex Dump and Raw
// formats of a Unicode code, are drawn as bytes.
TEST(UnicodePrint, OtherCodesAndFormatsDrawBytes) {
    const std::string bytes = FileBytes(kCodes[0]);
    const std::string path = scratch::WriteFile("unicode-bytes.txt", bytes);
    struct Case {
        const char* name;
        int format;
        std::uint32_t flags;
        std::string firstRow;  // "": not compared
    } const cases[] = {
        {"ANSI text", 0, 0, bytes.substr(0, bytes.find('\r'))},
        {"ASCII text", 0, DF_CODE_ASCII, ""},
        {"EBCDIC text", 0, DF_CODE_EBCDIC, ""},
        {"Hex Dump in UTF-8", 1, DF_CODE_UTF8, ""},
        {"Raw in UTF-8", 2, DF_CODE_UTF8, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Job job(path, static_cast<FileOffset>(bytes.size()), PO_PAGENUMBER, c.format, c.flags);
        Recorder r(kChar);
        job.Run(&r, Geometry(60, 100));
        ASSERT_FALSE(r.pages.empty());
        int drawn = 0;
        for (const auto& p : r.pages)
            for (const Drawn& d : p.drawn) {
                ++drawn;
                EXPECT_FALSE(d.unicode) << d.text;
            }
        EXPECT_GE(drawn, 3) << "the heading and the rows of the file";
        if (!c.firstRow.empty()) {
            ASSERT_FALSE(Body(r.pages[0]).empty());
            EXPECT_EQ(Body(r.pages[0])[0], c.firstRow);
        }
    }
}

// Frozen title lines hold the display's text, UTF-8 in a Unicode code.
TEST(UnicodePrint, FrozenTitlesFollowTheCode) {
    const std::string text = Utf8(U"line\r\n");
    const std::string path = scratch::WriteFile("unicode-titles.txt", text);
    const std::string title = Utf8(U"\u03A4\u03AF\u03C4\u03BB\u03BF\u03C2 \u6A19\u984C");
    held::Lines t(16, 100);
    std::memcpy(t.text.data, title.data(), title.size());
    t.table.entries[0] = LineEntry{0, 0, static_cast<std::int32_t>(title.size()), 0};
    t.table.entries[1] = LineEntry{6, 0, 0, 0};
    t.table.current = t.table.first = 0;
    t.table.last = 1;
    for (std::uint32_t code : {0u, DF_CODE_UTF8, DF_CODE_UTF16LE, DF_CODE_UTF16BE}) {
        SCOPED_TRACE(code);
        Job job(path, static_cast<FileOffset>(text.size()), PO_PAGENUMBER | PO_PAGE_TITLES, 0,
                code);
        job.input.titleLines = &t.table;
        job.input.titleText = &t.text;
        Recorder r(kChar);
        job.Run(&r, Geometry());
        ASSERT_EQ(r.pages.size(), 1u);
        const Drawn* shown = nullptr;
        for (const Drawn& d : r.pages[0].drawn)
            if (d.y == 2 * kLine) shown = &d;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text, title);
        EXPECT_EQ(shown->unicode, code != 0);
    }
}

// The heading names the file as the system does, whatever the code of the
// file's bytes: a Cyrillic or Greek name is drawn as its characters.
TEST(UnicodePrint, TheHeadingNamesTheFileInItsOwnCharacters) {
    const std::string cyrillic = "\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82.txt";  // Отчёт.txt
    const std::string greek = "\xCE\xBA\xCF\x8C\xCF\x83\xCE\xBC\xCE\xB5 file.txt";  // κόσμε file.txt
    const struct {
        const char* name;
        std::string file, shown;
        std::uint32_t options;
    } cases[] = {
        {"cyrillic, name", cyrillic, cyrillic, PO_FILENAME},
        {"greek, name", greek, "\xCF\x83\xCE\xBC\xCE\xB5 file.txt", PO_FILENAME},
        {"greek, full path", greek, "", PO_FULLPATH},
    };
    for (const auto& c : cases) {
        for (std::uint32_t flags : {0u, static_cast<std::uint32_t>(DF_CODE_EBCDIC),
                                    static_cast<std::uint32_t>(DF_CODE_UTF8)}) {
            SCOPED_TRACE(std::string(c.name) + ", flags " + std::to_string(flags));
            Job job(scratch::WriteFile(c.file, "one\ntwo\n"), 8, c.options, 0, flags);
            // The heading as the viewer names the file.
            const std::string path = "C:\\Reports\\" + c.file;
            const IntlSettings intl = g_intlSettings;
            const LocalTime when{9, 1, 96, 7, 5};
            PrepareHeading(c.options, path.c_str(), &intl, &when, &job.heading);
            Recorder r(kChar);
            job.Run(&r, Geometry());
            ASSERT_FALSE(r.pages.empty());
            int names = 0;
            for (const Drawn& d : r.pages[0].drawn) {
                if (d.y != 0 || d.x != 0) continue;
                ++names;
                EXPECT_TRUE(d.unicode);
                EXPECT_EQ(d.text, c.shown.empty() ? path : c.shown);
            }
            EXPECT_EQ(names, 1);
        }
    }
}

}  // namespace

namespace {

// The ASCII code's OEM characters reach the canvas as characters (UTF-8),
// in every format, and a frozen title keeps the characters of the code it
// was frozen in whatever the job's code.
TEST(UnicodePrint, TheAsciiCodesOemCharactersAreDrawnAsCharacters) {
    const std::string text = "\xC9\xCD\xBB \xE0\xE1\r\n";
    const std::string path = scratch::WriteFile("oem-print.txt", text);
    const std::string drawn = Utf8(U"\u2554\u2550\u2557 \u03B1\u00DF");
    const std::uint32_t oem = DF_CODE_ASCII | DF_OEM_GLYPHS;
    struct Case {
        const char* name;
        int format;
        std::uint32_t flags;
        std::string row;  // the first row of the body, as the canvas got it
        bool unicode;
    } const cases[] = {
        {"text", 0, oem, drawn, true},
        {"raw text", 2, oem | DF_WRAP, drawn + Utf8(U"\u00B7\u00B7"), true},
        {"look-alikes", 0, DF_CODE_ASCII, "+-+ a\xDF", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Job job(path, static_cast<FileOffset>(text.size()), PO_PAGENUMBER, c.format, c.flags);
        Recorder r(kChar);
        job.Run(&r, Geometry());
        ASSERT_EQ(r.pages.size(), 1u);
        const Drawn* row = nullptr;
        for (const Drawn& d : r.pages[0].drawn)
            if (d.y == 2 * kLine && d.x == 0) row = &d;
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->text.substr(0, c.row.size()), c.row);
        EXPECT_EQ(row->unicode, c.unicode);
    }

    held::Lines t(16, 100);
    std::memcpy(t.text.data, "\xC9\xCD\xBB", 3);
    t.table.entries[0] = LineEntry{0, 0, 3, 0};
    t.table.entries[1] = LineEntry{1, 0, 0, 0};
    t.table.current = t.table.first = 0;
    t.table.last = 1;
    Job job(path, static_cast<FileOffset>(text.size()), PO_PAGENUMBER | PO_PAGE_TITLES, 0, 0);
    job.input.titleLines = &t.table;
    job.input.titleText = &t.text;
    job.input.titleLayout = Layout{kFormatters[0], oem, 0, 8};
    Recorder r(kChar);
    job.Run(&r, Geometry());
    ASSERT_EQ(r.pages.size(), 1u);
    std::vector<const Drawn*> rows;
    for (const Drawn& d : r.pages[0].drawn)
        if (d.y >= 2 * kLine && d.x == 0) rows.push_back(&d);
    ASSERT_EQ(rows.size(), 2u) << "the title and the file's line";
    EXPECT_EQ(rows[0]->text, Utf8(U"\u2554\u2550\u2557"));
    EXPECT_TRUE(rows[0]->unicode);
    EXPECT_EQ(rows[1]->text, text.substr(0, text.size() - 2)) << "the job's own code: ANSI";
    EXPECT_FALSE(rows[1]->unicode);
}

}  // namespace
