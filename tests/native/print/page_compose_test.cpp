// The page composition: pages break at the same lines whatever is printed,
// every line is placed once, form feeds, frozen titles, the heading, the
// markers, the geometry, the range rules and the closing messages; on tidy
// text and on the files users really open.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "shared/long_files.h"
#include "support/held.h"
#include "support/scratch.h"
#include "compose_job.h"
#include "page_recorder.h"
#include "common/basename.h"
#include "viewer/engine/line_reader.h"
#include "viewer/print/page_compose.h"
#include "viewer/print/print_range.h"

namespace {

using printrec::Body;
using printrec::Geometry;
using printrec::Job;
using printrec::kChar;
using printrec::kLine;
using printrec::Page;
using printrec::Recorder;

std::string Lines(int n, const char* prefix = "line ") {
    std::string s;
    for (int i = 1; i <= n; ++i) s += prefix + std::to_string(i) + "\r\n";
    return s;
}

// Twenty lines at 8 a page make pages of 8, 8 and 4. Joining the bodies of the pages and comparing
// them with the whole list catches a line lost, repeated or moved at a page break, which page
// counts alone would not show.
TEST(PageCompose, EveryLineOnceEightPerPageUnderAHeading) {
    const std::string path = scratch::WriteFile("twenty.txt", Lines(20));
    Job job(path, static_cast<FileOffset>(Lines(20).size()));
    Recorder r(kChar);
    const JobOutcome out = job.Run(&r, Geometry());
    EXPECT_EQ(out.stop, JobStop::Done);
    EXPECT_FALSE(out.error);
    ASSERT_EQ(out.pagesStarted, 3);
    // Fatal on purpose: the checks further down index pages 0 and 2, which must exist by then.
    ASSERT_EQ(r.pages.size(), 3u);
    std::vector<std::string> all;
    for (const Page& p : r.pages) {
        EXPECT_TRUE(p.printed);
        EXPECT_TRUE(p.ended);
        for (const auto& s : Body(p)) all.push_back(s);
    }
    std::vector<std::string> want;
    for (int i = 1; i <= 20; ++i) want.push_back("line " + std::to_string(i));
    EXPECT_EQ(all, want);
    EXPECT_EQ(Body(r.pages[0]).size(), 8u);
    EXPECT_EQ(Body(r.pages[2]).front(), "line 17");
}

// The right-hand heading on the character grid: "Page 2  " is 8 characters.
TEST(PageCompose, HeadingNameAtTheLeftPageNumberOnTheGridAtTheRight) {
    // Twelve lines reach a second page in both layouts: below a heading a page takes 8 lines, and
    // without one the 100 units of height take at most ten lines of 10 units.
    const std::string text = Lines(12);
    const std::string path = scratch::WriteFile("heading.txt", text);
    struct Case {
        std::uint32_t options;
        std::string name, right;
        // Where the body starts: two line heights down when there is a heading (the heading line
        // and a blank one), or at the very top when no option asks for a heading.
        int bodyTop;
    } cases[] = {
        {PO_PAGENUMBER, "", "Page 2  ", 2 * kLine},
        {PO_FILENAME | PO_PAGENUMBER, BaseName(path.c_str()), "Page 2  ", 2 * kLine},
        {PO_FILENAME | PO_FULLPATH, path, "", 2 * kLine},
        {PO_DATETIME, "", "02/09/96  07:05 AM", 2 * kLine},
        {PO_DATETIME | PO_PAGENUMBER, "", "02/09/96  07:05 AM  Page 2  ", 2 * kLine},
        {0, "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        Job job(path, static_cast<FileOffset>(text.size()), c.options);
        Recorder r(kChar);
        // 43 characters of 5 units make the page 215 wide. "Page 2  " takes 40, so it starts at 5
        // * ((215 - 40) / 5) = 175 and ends right at the edge; the 28 characters of date, time and
        // page number take 140 and start at 75.
        const PageGeometry g = Geometry(8, 43);
        job.Run(&r, g);
        ASSERT_GE(r.pages.size(), 2u);
        const Page& p = r.pages[1];
        std::string name, right;
        int rightX = -1;
        for (const auto& d : p.drawn) {
            // Without a heading the first body line is itself at y 0 and x 0, and would be taken
            // for the file name; the bodyTop test leaves such pages out, so both strings stay
            // empty as the case expects.
            if (d.y != 0 || c.bodyTop == 0) continue;
            if (d.x == 0) name = d.text;
            else { right = d.text; rightX = d.x; }
        }
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(right, c.right);
        if (!c.right.empty()) {
            const int width = static_cast<int>(c.right.size()) * kChar;
            // The division rounds down to a whole character cell before it is scaled back, so the
            // text moves left to the grid and never past the right edge.
            EXPECT_EQ(rightX, kChar * ((g.printableWidth - width) / kChar));
            EXPECT_LE(rightX + width, g.printableWidth);
        }
        const std::vector<std::string> body = Body(p, c.bodyTop);
        ASSERT_FALSE(body.empty());
        EXPECT_EQ(p.drawn.back().y, c.bodyTop + static_cast<int>(body.size() - 1) * kLine);
    }
}

TEST(PageCompose, ARegionalTextWithAPercentIsPrintedAsItStands) {
    // A copy, so the changed morning text does not leak into other tests through the global
    // settings.
    IntlSettings intl = g_intlSettings;
    // If this text ever reached a printf-style call as part of the format, %s and %n would read
    // and write through arguments that are not there. It has to come out of the heading letter for
    // letter.
    std::strcpy(intl.morning, "%s%n");
    // Day, month counted from 0, year, hour, minute: 9 and 1 print as 02/09.
    const LocalTime when{9, 1, 96, 7, 5};
    PageHeading h;
    PrepareHeading(PO_DATETIME | PO_PAGENUMBER, "C:\\a.txt", &intl, &when, &h);
    char out[96];
    // The return value is the length of the text: 20 characters of date, time and morning text, 2
    // spaces, and 8 for the page number. "Page 12 " is as wide as "Page 2  " because the number is
    // padded on the right.
    EXPECT_EQ(HeadingRightText(&h, 12, out, sizeof out), 30);
    EXPECT_STREQ(out, "02/09/96  07:05 %s%n  Page 12 ");
}

// Pages of a range are the same pages as those of a whole print.
TEST(PageCompose, APageRangePrintsThePagesOfAWholePrint) {
    // Each case breaks pages in its own way: plain full pages, form feeds inside lines, dump rows
    // and wrapped long lines. In the form feed case the first page holds just four rows, l0x, l1x,
    // l2x and l3, so the start of a later page can't be worked out from a fixed number of lines.
    struct Case {
        const char* name;
        std::string bytes;
        int format;
        std::uint32_t options;
    } cases[] = {
        {"text", Lines(100), 0, PO_PAGENUMBER},
        {"form_feeds", [] {
             std::string s;
             for (int i = 0; i < 60; ++i) s += "l" + std::to_string(i) + (i % 7 == 3 ? "\f" : "") + "x\r\n";
             return s;
         }(), 0, PO_PAGENUMBER | PO_EJECT_FF},
        {"hex", std::string(3000, 'q'), 1, PO_PAGENUMBER},
        {"long_lines", longfiles::Bytes(longfiles::kKinds[0]), 0, PO_PAGENUMBER},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = scratch::WriteFile(std::string(c.name) + ".bin", c.bytes);
        const FileOffset length = static_cast<FileOffset>(c.bytes.size());
        Job whole(path, length, c.options, c.format, c.format == 0 ? DF_WRAP : DF_WRAP);
        Recorder all(kChar);
        whole.Run(&all, Geometry());
        // Five pages at least, so that the range 3 to 4 has a page after it and stopping at its
        // last page can be told from reaching the end of the file.
        ASSERT_GE(all.pages.size(), 5u);
        Job range(path, length, c.options, c.format, DF_WRAP);
        // Both ends are page numbers counted from 1 and both are included.
        range.input.range.first = 3;
        range.input.range.last = 4;
        Recorder part(kChar);
        const JobOutcome out = range.Run(&part, Geometry());
        // pagesStarted counts printed pages alone, while the recorder also lists the pages passed
        // over. Pages 1 and 2 still have to be laid out, or the composer would not know where page
        // 3 begins; hence 2 here and 4 on the next line, with no page 5.
        EXPECT_EQ(out.pagesStarted, 2);
        ASSERT_EQ(part.pages.size(), 4u);
        EXPECT_FALSE(part.pages[0].printed);
        EXPECT_FALSE(part.pages[1].printed);
        EXPECT_TRUE(part.pages[0].drawn.empty()) << "a skipped page draws nothing";
        EXPECT_FALSE(part.pages[0].ended);
        // Indexes 2 and 3 are pages 3 and 4. They are compared with the same indexes of the whole
        // print, heading included, so the page numbers must agree too.
        for (int k = 2; k < 4; ++k) {
            EXPECT_TRUE(part.pages[k].printed);
            ASSERT_EQ(part.pages[k].drawn.size(), all.pages[k].drawn.size());
            for (size_t i = 0; i < all.pages[k].drawn.size(); ++i)
                EXPECT_EQ(part.pages[k].drawn[i].text, all.pages[k].drawn[i].text);
        }
    }
}

TEST(PageCompose, ARangePastTheEndSkipsEveryPageAndPrintsNothing) {
    const std::string text = Lines(20);
    const std::string path = scratch::WriteFile("short.txt", text);
    Job job(path, static_cast<FileOffset>(text.size()));
    // Twenty lines fill three pages, so page 9 is never reached: three pages are laid out and
    // skipped, and the job ends with none started.
    job.input.range.first = 9;
    job.input.range.last = 12;
    Recorder r(kChar);
    const JobOutcome out = job.Run(&r, Geometry());
    EXPECT_EQ(out.pagesStarted, 0);
    EXPECT_EQ(r.pages.size(), 3u);
    // JobResultMessage takes the result by pointer because it may replace it, so it gets a copy of
    // its own.
    std::int32_t result = out.pagesStarted;
    EXPECT_STREQ(JobResultMessage(&result, out.error), "Nothing was printed.");
}

TEST(PageCompose, ASelectionStartsInsideALineAndStopsBeforeTheLineAtItsEnd) {
    const std::string text = Lines(30);
    const std::string path = scratch::WriteFile("sel.txt", text);
    Job job(path, static_cast<FileOffset>(text.size()));
    const FileOffset start = static_cast<FileOffset>(text.find("line 5")) + 3;
    const FileOffset end = static_cast<FileOffset>(text.find("line 15")) + 2;
    DialogPages pages;
    // PrepareRange must come first: it fills the range from the request and says what the dialog
    // offers, and ApplyPrintChoice then narrows or widens that same range by the user's choice.
    // The two -1 values mean that the request names no pages.
    PrepareRange(start, end, -1, -1, job.file.length, &job.input.range, &pages);
    EXPECT_TRUE(pages.selection);
    ApplyPrintChoice(kChoiceSelection, pages.from, pages.to, 0, job.file.length, &job.input.range);
    Recorder r(kChar);
    const JobOutcome out = job.Run(&r, Geometry());
    EXPECT_EQ(out.pagesStarted, 2);
    std::vector<std::string> all;
    for (const Page& p : r.pages)
        for (const auto& s : Body(p)) all.push_back(s);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front(), "e 5");
    EXPECT_EQ(all.back(), "line 15") << "line 15 starts before the selection's end";
    EXPECT_EQ(all.size(), 11u);
}

TEST(PageCompose, PrintPageIsOnePageNumberedOneFromTheTopLine) {
    const std::string text = Lines(100);
    const std::string path = scratch::WriteFile("page.txt", text);
    Job job(path, static_cast<FileOffset>(text.size()));
    const FileOffset top = static_cast<FileOffset>(text.find("line 41"));
    DialogPages pages;
    // An end of -1 stands for the end of the file; first and last page of 1 are what stop the job
    // after one page.
    PrepareRange(top, -1, 1, 1, job.file.length, &job.input.range, &pages);
    ApplyPrintChoice(kChoiceSelection, pages.from, pages.to, PO_WHOLE_FILE, job.file.length,
                     &job.input.range);
    Recorder r(kChar);
    EXPECT_EQ(job.Run(&r, Geometry()).pagesStarted, 1);
    ASSERT_EQ(r.pages.size(), 1u);
    EXPECT_EQ(r.pages[0].number, 1);
    const auto body = Body(r.pages[0]);
    ASSERT_EQ(body.size(), 8u);
    EXPECT_EQ(body.front(), "line 41");
    // The heading is drawn before the body, so it is the page's first item.
    EXPECT_EQ(r.pages[0].drawn.front().text, "Page 1  ");
}

TEST(PageCompose, AFormFeedEndsThePageInsideTheLine) {
    struct Case {
        const char* name;
        std::string bytes;
        int format;
        std::uint32_t flags;
        // Expected body rows page by page; an empty list means that the file must stay on one
        // page, whose rows are not compared. One form feed at the start of a page is absorbed and
        // a second one ejects. So "\f\fb" gives an empty page and then b, while in "b\f\fc" the
        // first ends b's page and the second is absorbed at the top of the next, leaving no empty
        // page.
        std::vector<std::vector<std::string>> pages;
    } cases[] = {
        {"split", "one\r\nabc\fdef\r\ntwo\r\n", 0, 0, {{"one", "abc"}, {"def", "two"}}},
        {"at_page_start_no_empty_page", "\fone\r\ntwo\r\n", 0, 0, {{"one", "two"}}},
        {"line_of_a_form_feed_alone", "one\r\n\f\r\ntwo\r\n", 0, 0, {{"one"}, {"two"}}},
        {"form_feeds_in_a_row", "a\fb\f\fc\r\n", 0, 0, {{"a"}, {"b"}, {"c"}}},
        {"two_at_a_page_start_give_an_empty_page", "\f\fb\r\n", 0, 0, {{}, {"b"}}},
        {"ebcdic_never_breaks", "one\r\nabc\fdef\r\n", 0, DF_CODE_EBCDIC, {}},
        {"ascii_breaks", "abc\fdef\r\n", 0, DF_CODE_ASCII, {{"abc"}, {"def"}}},
        {"hex_dump_never_breaks", "one\r\nabc\fdef\r\n", 1, 0, {}},
        {"raw_text_never_breaks", "one\r\nabc\fdef\r\n", 2, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = scratch::WriteFile(std::string(c.name) + ".ff", c.bytes);
        Job job(path, static_cast<FileOffset>(c.bytes.size()), PO_PAGENUMBER | PO_EJECT_FF,
                c.format, c.flags);
        Recorder r(kChar);
        EXPECT_EQ(job.Run(&r, Geometry()).stop, JobStop::Done);
        if (c.pages.empty()) {
            EXPECT_EQ(r.pages.size(), 1u);
            continue;
        }
        ASSERT_EQ(r.pages.size(), c.pages.size());
        for (size_t k = 0; k < c.pages.size(); ++k) EXPECT_EQ(Body(r.pages[k]), c.pages[k]) << k;
    }
}

// EBCDIC's NL and LF end printed lines as they end lines on screen, unless
// the lines are records (CR and LF alone end them then).
TEST(PageCompose, EbcdicLinesPrintARowEachUnlessTheyAreRecords) {
    // In EBCDIC these are A B, LF (0x25), C, NL (0x15), D, CR (0x0D), LF, E. With the line-end
    // flag, LF, NL and the CR LF pair each end a row, giving four. Without it CR alone ends one
    // here, since 0x25 is not the ASCII LF: that byte becomes the first character of the second
    // row, shown as 0xB7 like the other two control bytes.
    const std::string bytes = "\xC1\xC2\x25\xC3\x15\xC4\x0D\x25\xC5";
    const std::string path = scratch::WriteFile("ebcdic.print", bytes);
    const struct {
        std::uint32_t flags;
        // Some literals below are split in two because C, D and E are hex digits: written
        // together, "\xB7C" would be read as one longer escape.
        std::vector<std::string> rows;
    } cases[] = {
        {DF_CODE_EBCDIC | DF_EBCDIC_LINE_ENDS, {"AB", "C", "D", "E"}},
        {DF_CODE_EBCDIC, {"AB\xB7" "C\xB7" "D", "\xB7" "E"}},
    };
    for (const auto& c : cases) {
        Job job(path, static_cast<FileOffset>(bytes.size()), PO_PAGENUMBER, 0, c.flags);
        Recorder r(kChar);
        EXPECT_EQ(job.Run(&r, Geometry()).stop, JobStop::Done);
        ASSERT_EQ(r.pages.size(), 1u);
        EXPECT_EQ(Body(r.pages[0]), c.rows) << "flags " << c.flags;
    }
}

TEST(PageCompose, WithoutEjectAFormFeedIsJustACharacter) {
    const std::string bytes = "abc\fdef\r\n";
    const std::string path = scratch::WriteFile("noeject.ff", bytes);
    Job job(path, static_cast<FileOffset>(bytes.size()));
    Recorder r(kChar);
    job.Run(&r, Geometry());
    ASSERT_EQ(r.pages.size(), 1u);
    ASSERT_EQ(Body(r.pages[0]).size(), 1u);
    // Display translation replaces the control character, so the line stays one row and the raw
    // byte does not reach the printer.
    EXPECT_EQ(Body(r.pages[0])[0].find('\f'), std::string::npos) << "translated for display";
}

// Form feeds eject in Text only: a dump of every byte value prints its rows
// whole, on the same pages with "Eject on form feeds" as without.
TEST(PageCompose, DumpsKeepTheirRowsWholeWithEject) {
    // Sixteen runs of all 256 values make 4096 bytes, with a form feed, CR and LF in each run, so
    // a composer that looked for form feeds in dumps would break the pages here.
    std::string bytes;
    for (int k = 0; k < 16; ++k)
        for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    const std::string path = scratch::WriteFile("every-byte.bin", bytes);
    for (int format : {1, 2}) {
        SCOPED_TRACE(format);
        // One list of page bodies without eject and one with it; comparing them whole checks both
        // the page breaks and the rows.
        std::vector<std::vector<std::string>> bodies[2];
        for (int eject = 0; eject < 2; ++eject) {
            Job job(path, static_cast<FileOffset>(bytes.size()),
                    PO_PAGENUMBER | (eject ? PO_EJECT_FF : 0), format, 0);
            Recorder r(kChar);
            EXPECT_EQ(job.Run(&r, Geometry(8, 100)).stop, JobStop::Done);
            for (const Page& p : r.pages) bodies[eject].push_back(Body(p));
        }
        // Hex Dump at 100 columns: 16 bytes a row, 256 rows, 8 a page.
        if (format == 1) {
            EXPECT_EQ(bodies[0].size(), 32u);
        }
        EXPECT_EQ(bodies[1], bodies[0]);
    }
}

TEST(PageCompose, FrozenTitleLinesOnEveryPageAndAFullPageOfThemStops) {
    const std::string text = Lines(30);
    const std::string path = scratch::WriteFile("titles.txt", text);
    // The titles are built by hand in the form the viewer holds its lines: a table of entries
    // beside one text buffer.
    held::Lines title(16, 100);
    const char* lines[] = {"TITLE A", "TITLE B"};
    int used = 0;
    for (int k = 0; k < 2; ++k) {
        std::memcpy(title.text.data + used, lines[k], 7);
        // The second and third values say where the title begins in the text buffer and how long
        // it is. The titles are packed with no terminator between them, so the entries are 0, 7
        // and then 7, 7.
        title.table.entries[k] = LineEntry{k * 9, used, 7, 0};
        used += 7;
    }
    // An entry closes the table after the last title. first and last then bound the titles as 0 up
    // to but not including 2.
    title.table.entries[2] = LineEntry{10, 0, 0, 0};
    title.table.current = 0;
    title.table.first = 0;
    title.table.last = 2;
    for (bool asked : {true, false}) {
        // The titles are handed over in both rounds; PO_PAGE_TITLES alone decides whether they are
        // printed.
        Job job(path, static_cast<FileOffset>(text.size()), PO_PAGENUMBER | (asked ? PO_PAGE_TITLES : 0));
        job.input.titleLines = &title.table;
        job.input.titleText = &title.text;
        Recorder r(kChar);
        job.Run(&r, Geometry());
        ASSERT_FALSE(r.pages.empty());
        for (const Page& p : r.pages) {
            const auto body = Body(p);
            ASSERT_GE(body.size(), 1u);
            // body[1] is read only when the first row is already a title, so a page with a single
            // row is not indexed past its end.
            EXPECT_EQ(body[0] == "TITLE A" && body[1] == "TITLE B", asked);
            // Two titles leave 6 of the 8 rows for text, so 30 lines take five pages. Without
            // titles they take four, the last with 30 - 24 = 6 rows.
            EXPECT_EQ(body.size(), asked ? std::min<size_t>(8, 2 + 30 - 6 * (p.number - 1)) : std::min<size_t>(8, 30 - 8 * (p.number - 1)));
        }
        EXPECT_EQ(r.pages.size(), asked ? 5u : 4u);
    }
    // Seven title lines leave one body line; eight leave none.
    for (int count : {7, 8}) {
        held::Lines many(16, 100);
        // Titles of length zero draw nothing but still use up a row each, so the text buffer can
        // stay unfilled while the space they take is tested.
        for (int k = 0; k < count; ++k) many.table.entries[k] = LineEntry{k, 0, 0, 0};
        many.table.entries[count] = LineEntry{count + 1, 0, 0, 0};
        many.table.current = many.table.first = 0;
        many.table.last = static_cast<std::int16_t>(count);
        Job job(path, static_cast<FileOffset>(text.size()), PO_PAGENUMBER | PO_PAGE_TITLES);
        job.input.titleLines = &many.table;
        job.input.titleText = &many.text;
        Recorder r(kChar);
        const JobOutcome out = job.Run(&r, Geometry());
        if (count == 7) {
            EXPECT_EQ(out.stop, JobStop::Done);
            // One body row is left on a page, so 30 lines need 30 pages.
            EXPECT_EQ(out.pagesStarted, 30);
        } else {
            // With no row left for text, going on would start page after page without moving
            // through the file. The job stops on the first page, which has been started by then
            // and so counts.
            EXPECT_EQ(out.stop, JobStop::TitlesFillPage);
            EXPECT_EQ(out.pagesStarted, 1);
            ASSERT_EQ(r.pages.size(), 1u);
            EXPECT_FALSE(r.pages[0].ended) << "the page in progress gets no EndPage";
        }
    }
}

// Nothing is drawn past the right margin: a marker keeps the characters that
// fit after its line, and a line wider than the page is cut at its edge.
TEST(PageCompose, MarkersAndLinesStopAtTheRightMargin) {
    // The first line is wider than any width tried here, and the second has no line end, which is
    // what earns it the incomplete-line marker.
    const std::string bytes = std::string(100, 'x') + "\r\nshort";
    const std::string path = scratch::WriteFile("cut.txt", bytes);
    struct Case {
        const char* name;
        std::uint32_t flags;
        int lineLength;
        std::vector<std::string> lines;    // body lines drawn at the margin
        // A marker starts 2 units after its line. After 30 characters that is 30 * 5 + 2 = 152;
        // the 48 units left of 200 hold 9 characters, " [Truncat". After 39 characters it is 197,
        // and 3 units hold none, so no marker is drawn.
        std::vector<std::string> markers;  // drawn after them, with their x
    } cases[] = {
        {"page_width", 0, 30, {std::string(40, 'x'), "short"}, {" [Incomplete Line...]@27"}},
        {"fixed_30_leaves_room_for_part", DF_FIXED_LENGTH, 30, {std::string(30, 'x'), "short"},
         {" [Truncat@152", " [Incomplete Line...]@27"}},
        {"fixed_39_leaves_room_for_none", DF_FIXED_LENGTH, 39, {std::string(39, 'x'), "short"},
         {" [Incomplete Line...]@27"}},
        {"fixed_60_is_cut_at_the_page", DF_FIXED_LENGTH, 60, {std::string(40, 'x'), "short"},
         {" [Incomplete Line...]@27"}},
        {"fixed_5_whole_marker", DF_FIXED_LENGTH, 5, {"xxxxx", "short"},
         {" [Truncated...]@27", " [Incomplete Line...]@27"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Job job(path, static_cast<FileOffset>(bytes.size()), PO_PAGENUMBER, 0, c.flags);
        // Set up here and not through Geometry(), which passes no flags or line length. The page
        // is 200 units wide and tall enough for all rows to stay on one page.
        const PageDevice device{40 * kChar, 30 * kLine, 100, 100, kLine, kChar};
        const PrintOptions margins{0, 0, 0, 0, 0};
        PageGeometry g;
        ASSERT_TRUE(ComputePageGeometry(&device, &margins, c.flags, c.lineLength, &g));
        Recorder r(kChar);
        job.Run(&r, g);
        ASSERT_EQ(r.pages.size(), 1u);
        std::vector<std::string> markers;
        for (const auto& d : r.pages[0].drawn) {
            // With a left margin of 0, lines start at x 0 and markers do not; the y test drops the
            // heading, whose right-hand text also has an x above 0.
            if (d.y < 2 * kLine || d.x == 0) continue;
            markers.push_back(d.text + "@" + std::to_string(d.x));
        }
        for (const auto& d : r.pages[0].drawn)
            EXPECT_LE(d.x + static_cast<int>(d.text.size()) * kChar, g.left + g.printableWidth)
                << d.text;
        EXPECT_EQ(Body(r.pages[0]), c.lines);
        EXPECT_EQ(markers, c.markers);
    }
}

TEST(PageCompose, AMissingFileIsAReadErrorAndAFailedPageEndsTheJob) {
    // The job claims 5000 bytes for a file that was never written, so the failure comes from
    // reading and not from an empty range.
    Job gone(scratch::Dir() + "/no-such-file", 5000);
    Recorder r(kChar);
    JobOutcome out = gone.Run(&r, Geometry());
    EXPECT_EQ(out.stop, JobStop::ReadError);
    EXPECT_TRUE(out.error);
    std::int32_t result = out.pagesStarted;
    EXPECT_STREQ(JobResultMessage(&result, out.error), "Printing error occurred.");
    // A read error turns the page count into -1, so the caller sees a failure even if some pages
    // had been started.
    EXPECT_EQ(result, -1);

    const std::string text = Lines(100);
    const std::string path = scratch::WriteFile("fail.txt", text);
    Job job(path, static_cast<FileOffset>(text.size()));
    Recorder failing(kChar);
    // The file would fill 13 pages; a job that ignored the failure would record more than two.
    failing.pagesUntilFailure = 2;
    out = job.Run(&failing, Geometry());
    EXPECT_EQ(out.stop, JobStop::PageFailed);
    EXPECT_EQ(failing.pages.size(), 2u);
}

TEST(PageCompose, TheClosingMessageOfEveryResult) {
    struct Case {
        // Results of zero and up are page counts, negative ones are failures. The error flag turns
        // a count into -1 but leaves a negative result alone: 2 with an error becomes -1, while -4
        // keeps its own message about disk space. -2 and -3 change nothing and give no message.
        std::int32_t result;
        bool error;
        const char* message;
        std::int32_t after;
    } cases[] = {
        {3, false, nullptr, 3},
        {0, false, "Nothing was printed.", 0},
        {-5, false, "Not enough memory for spooling.", -5},
        {-4, false, "Not enough disk space for spooling.", -4},
        {-3, false, nullptr, -3},
        {-2, false, nullptr, -2},
        {-1, false, "Printing error occurred.", -1},
        {2, true, "Printing error occurred.", -1},
        {0, true, "Printing error occurred.", -1},
        {-4, true, "Not enough disk space for spooling.", -4},
    };
    for (const auto& c : cases) {
        std::int32_t result = c.result;
        const char* message = JobResultMessage(&result, c.error);
        EXPECT_STREQ(message == nullptr ? "(none)" : message, c.message == nullptr ? "(none)" : c.message)
            << c.result << " " << c.error;
        EXPECT_EQ(result, c.after);
    }
}

TEST(PageGeometryRules, MarginsFallbacksAndTheThreeLineRule) {
    // Width and height in device units, dots per inch across and down, then the height of a line
    // and the width of a character.
    const PageDevice a4{2479, 3508, 300, 300, 42, 25};
    struct Case {
        // After the first value come the top, left, right and bottom margins in hundredths of an
        // inch. At 300 dots per inch, 100, 50, 25 and 75 become 300, 150, 75 and 225, which gives
        // left 150, top 300, a width of 2479 - 225 = 2254 and so 2254 / 25 = 90 characters.
        PrintOptions margins;
        std::uint32_t flags;
        bool valid;
        std::int32_t left, top, width, height, formatWidth;
    } cases[] = {
        {{0, 0, 0, 0, 0}, 0, true, 0, 0, 2479, 3508, 99},
        {{0, 100, 50, 25, 75}, 0, true, 150, 300, 2479 - 225, 3508 - 525, (2479 - 225) / 25},
        {{0, 0, 0, 0, 0}, DF_FIXED_LENGTH, true, 0, 0, 2479, 3508, 132},
        {{0, 300, 300, 300, 300}, 0, true, 900, 900, 679, 1708, 27},
        {{0, 580, 0, 0, 580}, 0, false, 0, 1740, 2479, 28, 99},
        {{0, 0, 400, 400, 0}, 0, false, 1200, 0, 79, 3508, 3},
        // Hand-edited margins: sums past 32 bits, and margins that put the
        // text off the page, leave no valid page.
        {{0, 0, INT32_MAX, INT32_MAX, 0}, 0, false, 0, 0, 0, 0, 0},
        {{0, INT32_MAX, 0, 0, INT32_MAX}, 0, false, 0, 0, 0, 0, 0},
        {{0, INT32_MIN, 0, 0, INT32_MIN}, 0, false, 0, 0, 0, 0, 0},
        {{0, 0, 100000, -100000, 0}, 0, false, 0, 0, 0, 0, 0},
        {{0, 0, -100, 0, 0}, 0, false, 0, 0, 0, 0, 0},
        {{0, 0, 0, 0, -1}, 0, false, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        PageGeometry g;
        // The fixed length of 132 is passed in all cases but counts only with DF_FIXED_LENGTH;
        // otherwise the format width is the printable width divided by the character width,
        // rounded down.
        EXPECT_EQ(ComputePageGeometry(&a4, &c.margins, c.flags, 132, &g), c.valid);
        // The fields are checked for rejected pages too, so ComputePageGeometry has to fill them
        // before it returns false. Margins that merely leave too little room keep their computed
        // numbers (3508 - 2 * 1740 = 28 high), while margins out of range give zeros.
        EXPECT_EQ(g.left, c.left);
        EXPECT_EQ(g.top, c.top);
        EXPECT_EQ(g.printableWidth, c.width);
        EXPECT_EQ(g.printableHeight, c.height);
        EXPECT_EQ(g.bottom, c.top + c.height);
        EXPECT_EQ(g.formatWidth, c.formatWidth);
    }
    // A page of 10 by 10 can't hold one character of 25 by 42. The geometry then falls back to 50
    // lines of 60 characters and counts as valid.
    const PageDevice tiny{10, 10, 300, 300, 42, 25};
    const PrintOptions none{0, 0, 0, 0, 0};
    PageGeometry g;
    EXPECT_TRUE(ComputePageGeometry(&tiny, &none, 0, 0, &g));
    EXPECT_EQ(g.printableHeight, 50 * 42);
    EXPECT_EQ(g.printableWidth, 60 * 25);
    EXPECT_EQ(MulDivRound(300, 125, 100), 375);
    EXPECT_EQ(MulDivRound(300, 1, 200), 2) << "1.5 rounds away from zero";
    EXPECT_EQ(MulDivRound(-300, 1, 200), -2);
    // A divisor of zero gives -1 instead of a division fault.
    EXPECT_EQ(MulDivRound(1, 1, 0), -1);
    // Points are 1/72 inch: 10 * 300 / 72 = 41.67 rounds to 42, and 9 * 600 / 72 is exactly 75.
    // The height is returned negated.
    EXPECT_EQ(PrintFontHeight(300, 10), -42);
    EXPECT_EQ(PrintFontHeight(600, 9), -75);
}

TEST(PrintRangeRules, WhatTheRequestAndTheDialogsChoiceGive) {
    struct Case {
        const char* name;
        // What the request gives, with -1 for a value left out; the choice, from, to and options
        // after it stand for the dialog's answer. The file is 900 bytes long in all cases.
        FileOffset start, end;
        std::int32_t first, last;
        std::uint32_t choice;
        std::uint16_t from, to;
        std::uint32_t options;
        // Reversed bounds are pulled up to the lower one: bytes 80 to 20 become the empty range 80
        // to 80, and pages 5 to 2 become page 5 alone.
        PrintRange want;
        std::uint16_t offerFrom, offerTo;
        // A selection is offered whenever the request has a start offset, even 0. Offered is not
        // taken: with choice 0 the range goes back to the whole file.
        bool offerSelection;
    } cases[] = {
        {"print_all", -1, -1, -1, -1, 0, 1, 1, 0, {0, 900, 1, kNoLastPage, false}, 0xFFFF, 0xFFFF, false},
        {"print_pages", -1, -1, -1, -1, kChoicePages, 3, 4, 0, {0, 900, 3, 4, false}, 0xFFFF, 0xFFFF, false},
        {"print_selection", 40, 70, -1, -1, kChoiceSelection, 1, 1, 0, {40, 70, 1, kNoLastPage, true}, 0xFFFF, 0xFFFF, true},
        {"selection_offered_all_taken", 40, 70, -1, -1, 0, 1, 1, 0, {0, 900, 1, kNoLastPage, false}, 0xFFFF, 0xFFFF, true},
        {"print_page", 500, -1, 1, 1, kChoiceSelection, 1, 1, PO_WHOLE_FILE, {500, 900, 1, 1, false}, 1, 1, true},
        {"remote_print", 0, -1, -1, -1, kChoiceSelection, 0, 0, PO_WHOLE_FILE, {0, 900, 0, kNoLastPage, false}, 0xFFFF, 0xFFFF, true},
        {"end_below_start", 80, 20, -1, -1, kChoiceSelection, 0, 0, 0, {80, 80, 1, kNoLastPage, true}, 0xFFFF, 0xFFFF, true},
        {"last_below_first", 0, -1, 5, 2, kChoiceSelection, 0, 0, PO_WHOLE_FILE, {0, 900, 5, 5, false}, 5, 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrintRange r;
        DialogPages d;
        PrepareRange(c.start, c.end, c.first, c.last, 900, &r, &d);
        // 0xFFFF stands for no page numbers to offer, as when the request names none.
        EXPECT_EQ(d.from, c.offerFrom);
        EXPECT_EQ(d.to, c.offerTo);
        EXPECT_EQ(d.min, 1);
        EXPECT_EQ(d.max, 0xFFFF);
        EXPECT_EQ(d.selection, c.offerSelection);
        // Works on the range PrepareRange has just filled, so the two calls can't be swapped.
        ApplyPrintChoice(c.choice, c.from, c.to, c.options, 900, &r);
        EXPECT_EQ(r.begin, c.want.begin);
        EXPECT_EQ(r.end, c.want.end);
        EXPECT_EQ(r.first, c.want.first);
        EXPECT_EQ(r.last, c.want.last);
        EXPECT_EQ(r.selectionOnly, c.want.selectionOnly);
    }
}

// The files users open: every display line of the whole file is printed
// once, in order, and the job ends.
TEST(PageCompose, HostileFilesPrintEveryLineOnceAndEnd) {
    for (const longfiles::Kind& kind : longfiles::kKinds) {
        // Bytes() builds the whole file in memory, which rules out the huge kinds.
        if (kind.huge) continue;
        SCOPED_TRACE(kind.name);
        const std::string bytes = longfiles::Bytes(kind);
        const std::string path = scratch::WriteFile(std::string(kind.name) + ".print", bytes);
        for (int format : {0, 1}) {
            Job job(path, static_cast<FileOffset>(bytes.size()), PO_PAGENUMBER, format, DF_WRAP);
            Recorder r(kChar);
            const PageGeometry g = Geometry(60, 100);
            const JobOutcome out = job.Run(&r, g);
            EXPECT_EQ(out.stop, JobStop::Done);
            // Nothing is skipped in a whole print, so the two counts must agree.
            EXPECT_EQ(out.pagesStarted, static_cast<std::int32_t>(r.pages.size()));
            // The reader needs the page's format width spelled out, or it would wrap lines at
            // other places than the printed pages did; the job's own layout carries a width of 0.
            Layout layout{kFormatters[format], DF_WRAP, g.formatWidth, 8};
            // A second, independent pass over the file from offset 0 gives the lines that the
            // recorded pages are held against.
            LineReader reader(&job.file, &layout, 0);
            ReadLine line;
            size_t page = 0, row = 0, count = 0;
            bool same = true;
            while (reader.Next(&line) && same) {
                // A loop and not a single step, because a page of blank lines alone has an empty
                // body and must be passed over as well.
                while (page < r.pages.size() && row >= Body(r.pages[page]).size()) { ++page; row = 0; }
                if (page >= r.pages.size()) { same = false; break; }
                const std::string want(reinterpret_cast<const char*>(line.text), static_cast<size_t>(line.length));
                const auto body = Body(r.pages[page]);
                // An empty line draws nothing: its row is left blank.
                if (want.empty()) { ++count; continue; }
                // row counts drawn texts, not rows of the page: blank lines leave no text behind
                // and so do not move it.
                same = body[row] == want;
                ++row;
                ++count;
            }
            EXPECT_TRUE(same) << "line " << count;
            // Tells a walk that reached the end of the file from one cut short by a failed read,
            // which could otherwise pass with just part of the lines compared.
            EXPECT_EQ(reader.stop(), ReaderStop::EndOfFile);
        }
    }
}

}  // namespace
