/*
 * Checks the error page that replaces the lines on screen, the sentence that may stand above it,
 * and the choice of the offset to return to afterwards. Each report test builds a Window with
 * known counters, lets ShowDiagnosticReport overwrite its table and text, and reads the entries
 * back. The report prints the counters as they were before it reset them, so tests set them first.
 * AppendReportLine, which writes one line at the table's current slot, and ReportSentence, which
 * makes the sentence, are also tested alone, mostly at the edges of their room.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "support/held.h"
#include "viewer/window/rules/diagnostic_report.h"

namespace {

// A line table and its text buffer with guard bytes after the text.
struct Window : held::Lines {
    // The entries start with offset 77 and mark flags, so an entry with exactly LF_REPORT shows
    // that its old flags were replaced and not added to.
    Window(int capacity, int textCapacity)
        : held::Lines(capacity, textCapacity, LineEntry{77, 5, 9, LF_MARKED | LF_TRUNCATED}) {}
};

// The path is filled in but is not part of the ten lines. The sentence test passes a text that
// already has the name in it.
ViewedFile File(FileOffset offset, FileOffset length) {
    ViewedFile f{};
    f.offset = offset;
    f.length = length;
    std::strcpy(f.path, "C:\\DATA\\GONE.TXT");
    return f;
}

// 41 characters, the length that the small buffer sizes below are chosen around.
const std::string kStars(41, '*');

TEST(ShowDiagnosticReport, ReplacesThePageWithTenRedLines) {
    Window w(1000, 32760);
    // Four different values, so that two counters printed in each other's place would show.
    w.table.first = 100;
    w.table.current = 640;
    w.table.last = 600;  // a rebuild that left current above last
    w.text.used = 30000;
    const ViewedFile file = File(123456, 7000000);
    // The return value is 0 although the status passed in is an error: it tells how the report
    // went, not what it reports.
    EXPECT_EQ(ShowDiagnosticReport(ST_ERROR | ST_PARTIAL, &file, &w.table, &w.text), 0);

    // The status is printed in hexadecimal and the counters in decimal. Alast=600 and Tend=30000
    // are the values from before the call, although the same call sets last to 10 and starts the
    // text again.
    const std::vector<std::string> expected = {
        kStars,
        "* PROGRAM ERROR OCCURRED",
        "* Please note the following information:",
        "* Status=102",
        "* Acnt=1000, Afirst=100, Alast=600, Acur=640",
        "* Fcur=123456, Flen=7000000",
        "* Tlen=32760, Tend=30000",
        "* Press [Home] to get back to Kaldo",
        kStars,
        " ",
    };
    ASSERT_EQ(w.table.last, 10);
    EXPECT_EQ(w.table.first, 0);
    EXPECT_EQ(w.table.current, 0);
    // Follows the text from 0, since the report's lines lie end to end from the start of the
    // buffer and not behind the 30000 characters used before.
    int textEnd = 0;
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(w.Text(k), expected[static_cast<size_t>(k)]) << "line " << k;
        // Report lines carry offset 1, which is no place in the file. This is why the position to
        // return to has to be kept apart from the table.
        EXPECT_EQ(w.entries[static_cast<size_t>(k)].offset, 1) << "line " << k;
        EXPECT_EQ(w.entries[static_cast<size_t>(k)].flags, LF_REPORT) << "line " << k;
        EXPECT_EQ(w.entries[static_cast<size_t>(k)].textOffset, textEnd) << "line " << k;
        textEnd += w.entries[static_cast<size_t>(k)].length;
    }
    EXPECT_EQ(w.text.used, textEnd);
    // The terminator is the entry at index `last`. It has length -1 and the file's length as its
    // offset, and it carries LF_REPORT as the lines do.
    const LineEntry& end = w.entries[10];
    EXPECT_EQ(end.offset, 7000000);
    EXPECT_EQ(end.length, -1);
    EXPECT_EQ(end.textOffset, 0);
    EXPECT_EQ(end.flags, LF_REPORT);
    EXPECT_TRUE(w.GuardKept());
}

TEST(ShowDiagnosticReport, StatusLineShowsTheLow16Bits) {
    struct Case {
        StatusWord status;
        const char* line;
    };
    // 0x12340100 prints as 100 because the upper half is dropped.
    const Case cases[] = {
        {ST_ERROR, "* Status=100"},
        {ST_ERROR | ST_TOO_NARROW, "* Status=110"},
        {0x12340100, "* Status=100"},
        {0, "* Status=0"},
    };
    for (const Case& c : cases) {
        Window w(50, 2000);
        const ViewedFile file = File(0, 10);
        ShowDiagnosticReport(c.status, &file, &w.table, &w.text);
        EXPECT_EQ(w.Text(3), c.line);
    }
}

TEST(ShowDiagnosticReport, FileCountersBeyond4GiBArePrintedWhole) {
    Window w(50, 2000);
    // Cut to 32 bits, these would print as 591751049 and 0.
    const ViewedFile file = File(0x123456789LL, 0x200000000LL);
    ShowDiagnosticReport(ST_ERROR, &file, &w.table, &w.text);
    EXPECT_EQ(w.Text(5), "* Fcur=4886718345, Flen=8589934592");
    EXPECT_EQ(w.entries[10].offset, 0x200000000LL);
}

TEST(ShowDiagnosticReport, AShortTableGivesAShorterReport) {
    struct Case {
        int capacity;
        int lines;  // report lines that fit before the terminator's slot
    };
    // One slot is kept for the terminator, so the report has the smaller of 10 and capacity - 1
    // lines. With capacity 5 that is 4, and with capacity 1 the terminator stands alone in slot 0.
    const Case cases[] = {{11, 10}, {50, 10}, {5, 4}, {2, 1}, {1, 0}};
    for (const Case& c : cases) {
        Window w(c.capacity, 2000);
        const ViewedFile file = File(0, 99);
        ShowDiagnosticReport(ST_ERROR, &file, &w.table, &w.text);
        EXPECT_EQ(w.table.last, c.lines) << "capacity " << c.capacity;
        if (c.lines > 0) {
            EXPECT_EQ(w.Text(0), kStars);
        }
        EXPECT_EQ(w.entries[static_cast<size_t>(w.table.last)].length, -1);
        EXPECT_EQ(w.entries[static_cast<size_t>(w.table.last)].offset, 99);
    }
}

TEST(ShowDiagnosticReport, ASmallTextBufferCutsTheLinesAndIsNeverOverrun) {
    const std::vector<std::string> full = {kStars, "* PROGRAM ERROR OCCURRED",
                                           "* Please note the following information:"};
    for (int capacity : {1, 10, 41, 42, 66, 100}) {
        Window w(50, capacity);
        const ViewedFile file = File(0, 99);
        ShowDiagnosticReport(ST_ERROR, &file, &w.table, &w.text);
        EXPECT_TRUE(w.GuardKept()) << capacity;
        EXPECT_LE(w.text.used, w.text.capacity) << capacity;
        for (int k = 0; k < w.table.last && k < 3; ++k) {
            const std::string line = w.Text(k);
            // Finding the line at position 0 means that it is a beginning of the full line. An
            // empty line passes too.
            EXPECT_EQ(full[static_cast<size_t>(k)].rfind(line, 0), 0u)
                << capacity << ": " << line;
        }
        EXPECT_EQ(w.entries[static_cast<size_t>(w.table.last)].length, -1);
    }
}

// A known cause puts one plain line above the report's own ten.
TEST(ShowDiagnosticReport, ASentenceComesFirstAboveTheTenLines) {
    Window w(1000, 32760);
    const ViewedFile file = File(0, 5000);
    const char sentence[] = "GONE.TXT can no longer be read: it was deleted or moved. Home reopens it.";
    ShowDiagnosticReport(ST_ERROR, &file, &w.table, &w.text, sentence);
    ASSERT_EQ(w.table.last, 11);
    EXPECT_EQ(w.table.current, 0);
    EXPECT_EQ(w.Text(0), sentence);
    EXPECT_EQ(w.Text(1), kStars);
    EXPECT_EQ(w.Text(4), "* Status=100");
    EXPECT_EQ(w.Text(10), " ");
    for (int k = 0; k <= 11; ++k)
        EXPECT_EQ(w.entries[static_cast<size_t>(k)].flags, LF_REPORT) << "line " << k;
    EXPECT_EQ(w.entries[11].offset, 5000);
    EXPECT_TRUE(ShowsReport(&w.table));

    Window plain(1000, 32760);
    ShowDiagnosticReport(ST_ERROR, &file, &plain.table, &plain.text, "");
    EXPECT_EQ(plain.table.last, 10) << "an empty sentence adds nothing";
    EXPECT_EQ(plain.Text(0), kStars);
}

TEST(ShowsReport, OnlyATableOfReportLines) {
    Window w(20, 100);
    w.table.first = w.table.current = w.table.last = 0;
    // Only a terminator, as in a table with no lines. The flags of a line decide, so neither this
    // nor a line with other flags counts as a report.
    w.entries[0] = LineEntry{0, 0, -1, 0};
    EXPECT_FALSE(ShowsReport(&w.table)) << "an empty table";
    w.entries[0] = LineEntry{0, 0, 5, LF_MARKED | LF_FOUND};
    w.table.last = 1;
    EXPECT_FALSE(ShowsReport(&w.table)) << "a marked line";
    const ViewedFile file = File(0, 99);
    ShowDiagnosticReport(ST_ERROR, &file, &w.table, &w.text);
    EXPECT_TRUE(ShowsReport(&w.table));
    // Zeroed, so there are no entries to look at and the answer has to come before any is read.
    LineTable none{};
    EXPECT_FALSE(ShowsReport(&none)) << "no memory";
}

TEST(ReportSentence, SaysTheCauseAndNamesTheFile) {
    struct Case {
        ReportCause cause;
        const char* name;
        const char* sentence;
    };
    // The name's bytes go into the sentence unchanged, also when they are UTF-8. An unknown cause
    // must overwrite "untouched" with an empty string, which ShowDiagnosticReport then takes as no
    // sentence.
    const Case cases[] = {
        {ReportCause::kGone, "todelete.txt",
         "todelete.txt can no longer be read: it was deleted or moved. Home reopens it."},
        {ReportCause::kLocked, "app.log",
         "app.log can no longer be read: another program has locked it. Home reopens it."},
        {ReportCause::kDenied, "secret.txt",
         "secret.txt can no longer be read: access to it is denied. Home reopens it."},
        {ReportCause::kGone, "\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82.txt",
         "\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82.txt can no longer be read: it was deleted "
         "or moved. Home reopens it."},
        {ReportCause::kUnknown, "todelete.txt", ""},
    };
    for (const Case& c : cases) {
        char out[256] = "untouched";
        ReportSentence(out, sizeof out, c.cause, c.name);
        EXPECT_STREQ(out, c.sentence) << c.name;
    }
}

// A name too long for the line is cut at a character's start; the sentence
// keeps its end, and nothing is written past the buffer.
TEST(ReportSentence, ALongNameIsCutNotTheSentence) {
    const std::string tail = " can no longer be read: it was deleted or moved. Home reopens it.";
    std::string name;
    for (int k = 0; k < 40; ++k) name += "\xD0\x9E";  // two bytes a character
    // The tail is 65 bytes. Its length + 1 leaves no room for a name, + 6 leaves 5 bytes, which
    // hold two characters of two bytes, and + 81 just fits the whole name of 80 bytes with the
    // zero byte.
    for (int size : {1, 10, static_cast<int>(tail.size()) + 1, static_cast<int>(tail.size()) + 6,
                     static_cast<int>(tail.size()) + 81, 200}) {
        std::vector<char> out(static_cast<size_t>(size) + 8, '#');
        ReportSentence(out.data(), size, ReportCause::kGone, name.c_str());
        const std::string got(out.data());
        EXPECT_LT(got.size(), static_cast<size_t>(size)) << size;
        EXPECT_EQ(out[static_cast<size_t>(size)], '#') << size;
        // Below this size the sentence itself does not fit, so only the length and the guard byte
        // are checked.
        if (size > static_cast<int>(tail.size())) {
            ASSERT_GE(got.size(), tail.size()) << size;
            EXPECT_EQ(got.substr(got.size() - tail.size()), tail) << size;
            const std::string kept = got.substr(0, got.size() - tail.size());
            // Each character of this name has two bytes, so an odd count would mean half a
            // character.
            EXPECT_EQ(kept.size() % 2, 0u) << size << ": no character cut in two";
            EXPECT_EQ(name.rfind(kept, 0), 0u) << size;
        }
    }
}

TEST(ReturnPosition, KeptTargetOrTop) {
    struct Case {
        const char* name;
        bool onReport;
        FileOffset kept, target, top, expected;
    };
    // On a report the kept offset comes first, then the target, then the top. Off a report the
    // kept offset is ignored. Only -1 means none: a target of 0 is the start of the file and is
    // taken.
    const Case cases[] = {
        {"a move by lines comes back to its top", false, -1, -1, 4800, 4800},
        {"a jump comes back to its target", false, -1, 9000, 4800, 9000},
        {"the start of a file just loaded", false, -1, 0, 4800, 0},
        {"a report keeps what it kept", true, 4800, 0, 1, 4800},
        {"a report that kept nothing: the target", true, -1, 0, 1, 0},
        {"a report that kept nothing: its top", true, -1, -1, 1, 1},
        {"a stale position off a report is not taken", false, 4800, -1, 300, 300},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReturnPosition(c.onReport, c.kept, c.target, c.top), c.expected) << c.name;
}

TEST(AppendReportLine, WritesAtTheCurrentSlot) {
    Window w(20, 100);
    w.table.first = 3;
    w.table.current = 2;
    w.table.last = 3;
    w.text.used = 10;
    // Slot 2 gets the line, and its four characters go to 10..13. `first` comes down from 3 to 2
    // to take in the slot, and `last` is already 3, so it stays.
    EXPECT_EQ(AppendReportLine(&w.table, &w.text, "x=%d", 42), 0u);
    EXPECT_EQ(w.Text(2), "x=42");
    EXPECT_EQ(w.entries[2].offset, 1);
    EXPECT_EQ(w.entries[2].textOffset, 10);
    EXPECT_EQ(w.text.used, 14);
    EXPECT_EQ(w.table.first, 2);
    EXPECT_EQ(w.table.current, 3);
    EXPECT_EQ(w.table.last, 3);
}

TEST(AppendReportLine, RefusesWithoutRoom) {
    struct Case {
        const char* name;
        int current, used, textCapacity;
    };
    // Slot 19 of 20 is refused because the terminator needs it. In the last case used equals the
    // capacity, so not one character fits.
    const Case cases[] = {
        {"negative slot", -1, 0, 100},
        {"slot of the terminator", 19, 0, 100},
        {"slot beyond the table", 25, 0, 100},
        {"negative text", 0, -1, 100},
        {"full text", 0, 100, 100},
    };
    for (const Case& c : cases) {
        Window w(20, c.textCapacity);
        w.table.current = static_cast<std::int16_t>(c.current);
        w.text.used = c.used;
        EXPECT_EQ(AppendReportLine(&w.table, &w.text, "%s", "line"), ST_ERROR) << c.name;
        // A refused line leaves the text count as it was, so the caller's buffer is still
        // consistent.
        EXPECT_EQ(w.text.used, c.used) << c.name;
        EXPECT_TRUE(w.GuardKept()) << c.name;
    }
}

}  // namespace
