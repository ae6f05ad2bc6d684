// Find Text with "Regular expression" on the real window and dialog: hits
// of their own length drawn in the match colour, empty hits, Find Previous
// walking the forward hits back, Mark All, case and the Unicode codes, the
// field's two limits, what the dialog remembers, a pattern that does not
// compile and one that runs into PCRE2's limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search_support.h"
#include "support/capture.h"
#include "support/viewer_fixture.h"
#include "support/win_scratch.h"
#include "viewer/resources/find_ids.h"
#include "viewer/search/watched.h"

namespace {

using findtest::BeepLog;
using findtest::Checked;
using findtest::ControlText;
using findtest::DialogWatch;
using findtest::Press;
using findtest::SetCheck;
using findtest::SetRegex;

// A zero length is a valid value and stands for an empty hit, such as `$` before a line end, so
// two hits at one offset still differ when their lengths do.
struct Hit {
    FileOffset offset;
    FileOffset length;
    bool operator==(const Hit& o) const { return offset == o.offset && length == o.length; }
};

// GoogleTest finds this overload through the type's namespace and uses it in failure messages, so
// a wrong list of hits reads as offsets and lengths and not as raw bytes.
void PrintTo(const Hit& h, std::ostream* os) { *os << "{" << h.offset << ", " << h.length << "}"; }

// The options and the search are global and outlive a window, so they are reset on both sides of
// each test. The window is a member and is therefore built before SetUp resets anything.
class FindRegexTest : public ::testing::Test {
protected:
    ViewerWindow w{640, 300};
    // Bound to the window above it, so it must stay declared after `w`: members are initialised in
    // the order of their declaration.
    ViewerState& s = w.state();

    void SetUp() override {
        ResetOptions();
        findtest::ResetSearch();
    }
    void TearDown() override {
        ResetOptions();
        findtest::ResetSearch();
    }

    // Reads the match and not the selection, because the two differ for an empty hit: there the
    // match has length 0 while the selection covers one byte.
    Hit Shown() const { return Hit{s.matchStart, s.matchEnd - s.matchStart}; }

    // Confirms Find Text with `field` and the boxes given.
    void Confirm(const std::wstring& field, bool regex, bool matchCase, int button = IDOK) {
        // The watch has to exist before the command is sent, since the send comes back only when
        // the dialog has closed. The callback fills in the dialog meanwhile, so capturing the
        // arguments by reference is enough.
        DialogWatch watch([&](HWND dialog) {
            SetDlgItemTextW(dialog, IDC_FIND_TEXT, field.c_str());
            SetCheck(dialog, IDC_FIND_REGEX, regex);
            SetCheck(dialog, IDC_FIND_CASE, matchCase);
            // Start from Top is always ticked, so the search begins at the first byte wherever the
            // page or an earlier hit is.
            SetCheck(dialog, IDC_FIND_TOP, true);
            Press(dialog, button);
        });
        // The command returns 1 for a confirmed dialog and 0 for a cancelled one. A failed ASSERT
        // leaves only this helper, and the calling test goes on.
        ASSERT_EQ(w.Send(WM_COMMAND, IDM_FINDTEXT, 0), 1);
        w.Settle();  // the posted Find Next or Mark All
    }
};

// Samples halfway down the row and 4 pixels from the right edge, beyond the short texts used here,
// so the colour is the row's background. With a line height of 16, row 2 is read at y = 40.
COLORREF RowColour(const ViewerWindow& w, int row) {
    const ViewerState& s = w.state();
    return w.Pixel(s.clientWidth - 4, row * s.lineHeight + s.lineHeight / 2);
}

// A selected row is expected to show the complement of each colour channel: a white background,
// 255 in each, becomes black.
COLORREF Inverted(COLORREF c) {
    return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
}

// Offsets count the line ends: the third line starts at 25, so "4567" at 27 covers columns 2 up to
// 6 of row 2. Each `Cells` entry holds the row, the first column and the column after the last.
TEST_F(FindRegexTest, FindNextShowsEachHitInItsOwnLength) {
    //                    3   7        16
    const std::string bytes = "id 7 and 123\r\nnone here\r\nx 4567 y 89\r\n";
    w.Load(winscratch::WriteFile("regex-hits.txt", bytes));
    Confirm(L"\\d+", true, false);
    // Only these two bits are compared, because confirming sets others as well, such as the one
    // for Start from Top.
    EXPECT_EQ(g_searchSpec.flags & (SF_REGEX | SF_MATCH_CASE), SF_REGEX);
    struct Want {
        Hit hit;
        findtest::Cells cells;
    } const wants[] = {
        {{3, 1}, {0, 3, 4}}, {{9, 3}, {0, 9, 12}}, {{27, 4}, {2, 2, 6}}, {{34, 2}, {2, 9, 11}}};
    // Confirm has already run the first find, so each pass checks the hit on show and then moves
    // on. The move after the fourth hit is the one that finds nothing.
    for (const Want& want : wants) {
        SCOPED_TRACE(want.hit.offset);
        ASSERT_EQ(Shown(), want.hit);
        EXPECT_EQ(s.selStart, want.hit.offset);
        EXPECT_EQ(s.selEnd, want.hit.offset + want.hit.length);
        const wintest::Capture shot(w.hwnd());
        if (want.hit.offset == 27) shot.Save(winscratch::ProgramDir() + "\\regex-hit.bmp");
        findtest::ExpectMatchCells(shot, s, {want.cells}, 0);
        w.Command(IDM_FINDNEXT);
    }
    EXPECT_LT(s.selStart, 0) << "nothing after the last hit";
}

// Empty hits (`^$`, `$`) among others, over every kind of line end and at
// the end of the file: each selects a byte of its line (the last byte of
// the file for one at its end) and draws no match; walking back gives the
// same hits.
TEST_F(FindRegexTest, FindPreviousWalksBackTheForwardHitsEmptyOnesToo) {
    struct Case {
        std::string bytes;
        const char* expression;
        std::vector<Hit> forward;
    } const cases[] = {
        // Lines: "a1" CR LF, "" CR LF, "bb22" LF, "" LF, "c333" CR, "d" LF CR, "4".
        {"a1\r\n\r\nbb22\n\nc333\rd\n\r4", "\\d+|^$",
         {{1, 1}, {4, 0}, {8, 2}, {11, 0}, {13, 3}, {20, 1}}},
        {"ab\ncd", "$", {{2, 0}, {5, 0}}},
    };
    const COLORREF plain = GetSysColor(COLOR_WINDOW);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        w.Load(winscratch::WriteFile("regex-back.txt", c.bytes));
        SetRegex(c.expression, SF_ACTIVE);
        std::vector<Hit> seen;
        // Applies to the first find only. The later ones go on from the previous hit, so the loop
        // must not set it again.
        g_searchSpec.start = 0;
        // Ten passes are more than the six hits of the longest case. The bound ends the test if an
        // empty hit were found again and again without moving forward.
        for (int k = 0; k < 10; ++k) {
            w.Command(IDM_FINDNEXT);
            if (s.selStart < 0) break;
            seen.push_back(Shown());
            if (Shown().length > 0) continue;
            SCOPED_TRACE(s.matchStart);
            // In "ab\ncd" the hit at 5 lies at the end of the file, where there is no byte to
            // select, so the last byte, at 4, is expected. The hit at 2 selects the LF itself.
            const FileOffset byte = s.matchStart < s.file.length ? s.matchStart : s.file.length - 1;
            EXPECT_EQ(s.selStart, byte) << "a byte of the empty hit's line is selected";
            EXPECT_EQ(s.selEnd, byte + 1);
            EXPECT_EQ(findtest::YellowPixels(w.hwnd()), 0) << "an empty hit draws no match";
            // Counts down from the top line until the next line starts after the byte. For byte 4
            // of the first case the lines start at 0, 4 and 6, which gives row 1. The walk ends
            // because the table's closing entry lies at the file's length, above any byte.
            int row = 0;
            while (s.lines.entries[s.lines.current + row + 1].offset <= byte) ++row;
            EXPECT_EQ(RowColour(w, row), Inverted(plain)) << "its line is selected";
            // The row below is looked at only if it holds a line. For "cd", the last line of the
            // second case, there is none.
            if (s.lines.current + row + 1 < s.lines.last) {
                EXPECT_EQ(RowColour(w, row + 1), plain);
            }
        }
        EXPECT_EQ(seen, c.forward);

        // With nothing selected, the first Find Previous is expected to give the last hit of the
        // file, so the list is compared with the forward one reversed.
        w.Send(WMU_SELCLEAR, 0, 0);
        std::vector<Hit> back;
        for (int k = 0; k < 10; ++k) {
            w.Command(IDM_FINDPREV);
            if (s.selStart < 0) break;
            back.push_back(Shown());
        }
        EXPECT_EQ(back, std::vector<Hit>(c.forward.rbegin(), c.forward.rend()));
    }
}

// The lines start at 0, 4, 15, 21, 34, 45 and 53. `^` rules out the "error" inside the line at 21,
// `\b` rules out "ERRORS" at 45, and `$` accepts "failed" just before its CR LF.
TEST_F(FindRegexTest, MarkAllMarksTheLinesOfEveryHit) {
    const std::string bytes =
        "ok\r\nERROR one\r\nfine\r\nan error: x\r\nit failed\r\nERRORS\r\nfail\r\n";
    w.Load(winscratch::WriteFile("regex-marks.txt", bytes));
    // A selection that is no hit, so that any change Mark All made to it would show.
    s.selStart = 0;
    s.selEnd = 2;
    Confirm(L"^error\\b|fail(ed)?$", true, false, IDC_FIND_MARKALL);
    std::vector<FileOffset> marks;
    for (int k = 0; k < s.marks.count; ++k) marks.push_back(s.marks.entries[k].offset);
    const FileOffset error = 4, failed = 37, fail = 53;
    EXPECT_EQ(marks, (std::vector<FileOffset>{error, failed, fail}));
    EXPECT_EQ(w.TopOffset(), error) << "the page goes to the first hit";
    // The lines that light up: those of the three hits.
    std::vector<FileOffset> lit;
    // Marks keep the offset of the hit, while the flag belongs to the line that holds it: "failed"
    // is marked at 37 but its line starts at 34. The entry at `last` only closes the table, so the
    // loop stops before it.
    for (int i = s.lines.first; i < s.lines.last; ++i)
        if (s.lines.entries[i].flags & LF_FOUND) lit.push_back(s.lines.entries[i].offset);
    EXPECT_EQ(lit, (std::vector<FileOffset>{error, 34, fail}));
    EXPECT_EQ(s.selStart, 0) << "Mark All leaves the selection";
    EXPECT_EQ(s.selEnd, 2);
}

// Writes the low byte of each unit first: U+03B1 becomes B1 03. A Windows wchar_t is one UTF-16
// unit, so surrogate pairs would pass through as two units.
std::string Utf16Le(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out;
}

struct CodeCase {
    const char* name;
    std::string bytes;  // with a byte-order mark for the Unicode codes
    std::wstring field;
    bool matchCase;
    std::vector<std::string> hits;  // the bytes each hit covers, in order
};

void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.name; }

// Takes the window and the resets from the fixture and adds the table row as the test's parameter.
class FindRegexCodes : public FindRegexTest, public ::testing::WithParamInterface<CodeCase> {};

// Expected offsets are worked out from the file's bytes and not written in the table, so a row
// lists only the bytes of each hit.
TEST_P(FindRegexCodes, FindNextVisitsTheHits) {
    const CodeCase& c = GetParam();
    w.Load(winscratch::WriteFile(std::string("regex-") + c.name + ".txt", c.bytes));
    Confirm(c.field, true, c.matchCase);
    std::vector<Hit> want;
    FileOffset from = 0;
    for (const std::string& h : c.hits) {
        // Starts after the previous hit, so equal texts are told apart by their order. For "ABBC
        // abbc AbC ac" the hits come out at 0, 5 and 10.
        const size_t at = c.bytes.find(h, static_cast<size_t>(from));
        ASSERT_NE(at, std::string::npos) << h;
        want.push_back(Hit{static_cast<FileOffset>(at), static_cast<FileOffset>(h.size())});
        from = static_cast<FileOffset>(at + h.size());
    }
    std::vector<Hit> got;
    // The first hit is already on show from Confirm. If there is none, Find Next is not sent, as
    // it would start a new search.
    if (s.selStart >= 0) {
        got.push_back(Shown());
        for (int k = 0; k < 20; ++k) {
            w.Command(IDM_FINDNEXT);
            if (s.selStart < 0) break;
            got.push_back(Shown());
        }
    }
    EXPECT_EQ(got, want);
}

// These bytes belong to the file, so offsets count them: the first Greek hit of the UTF-8 class
// case is at 6, after 3 bytes of mark and "ab ".
const std::string kBom8 = "\xEF\xBB\xBF";
const std::string kBom16 = "\xFF\xFE";

// The dot must not match the stray byte FF, so "x\xFFy" is passed over, yet it takes both bytes of
// a Greek letter as one character. The names become parts of test names, so they may hold only
// letters, digits and underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Table, FindRegexCodes,
    ::testing::Values(
        CodeCase{"caseless", "ABBC abbc AbC ac\r\n", L"ab+c", false, {"ABBC", "abbc", "AbC"}},
        CodeCase{"case_sensitive", "ABBC abbc AbC ac\r\n", L"ab+c", true, {"abbc"}},
        CodeCase{"utf8_greek_class",
                 kBom8 + "ab \xCE\xB1\xCE\xB2\xCE\xB3 cd\n\xCE\xA9\xCE\xBC!\n",
                 L"\\p{Greek}+", true, {"\xCE\xB1\xCE\xB2\xCE\xB3", "\xCE\xA9\xCE\xBC"}},
        CodeCase{"utf8_caseless_greek", kBom8 + "\xCE\xA9\xCE\xBC \xCF\x89\xCE\xBC\n",
                 L"\u03C9\u03BC", false, {"\xCE\xA9\xCE\xBC", "\xCF\x89\xCE\xBC"}},
        CodeCase{"utf8_invalid_byte_is_no_character", kBom8 + "x\xFFy xzy x\xCE\xB1y\n", L"x.y",
                 true, {"xzy", "x\xCE\xB1y"}},
        CodeCase{"utf16le", kBom16 + Utf16Le(L"one Two three\r\ntwo \u03B1\u03B2\r\n"),
                 L"t\\w+|\\p{Greek}+", false,
                 {Utf16Le(L"Two"), Utf16Le(L"three"), Utf16Le(L"two"), Utf16Le(L"\u03B1\u03B2")}}),
    [](const auto& info) { return std::string(info.param.name); });

// What the dialog shows is copied into locals inside the callback, because its controls are gone
// by the time the command returns.
TEST_F(FindRegexTest, TheBoxSetsWhatTheFieldTakesAndALongLiteralIsRefused) {
    int lengthChecked = 0, lengthAfterUncheck = 0, lengthLiteral = 0, lengthRechecked = 0;
    bool stayed = false;
    DialogWatch watch([&](HWND dialog) {
        HWND field = GetDlgItem(dialog, IDC_FIND_TEXT);
        SetWindowTextA(field, "");
        findtest::Type(dialog, IDC_FIND_TEXT, std::string(40, 'q'));
        lengthLiteral = GetWindowTextLengthA(field);
        SetCheck(dialog, IDC_FIND_REGEX, true);
        Press(dialog, IDC_FIND_REGEX);
        // 300 characters are more than the field takes with the box ticked, so the length read
        // next is the limit itself.
        findtest::Type(dialog, IDC_FIND_TEXT, std::string(300, 'r'));
        lengthChecked = GetWindowTextLengthA(field);
        SetCheck(dialog, IDC_FIND_REGEX, false);
        Press(dialog, IDC_FIND_REGEX);
        lengthAfterUncheck = GetWindowTextLengthA(field);
        // The 255 characters left in the field are now a literal text, and one longer than 32 has
        // to be refused here, at the confirmation.
        Press(dialog, IDOK);
        stayed = IsWindowVisible(dialog) != FALSE;
        SetWindowTextA(field, "");
        SetCheck(dialog, IDC_FIND_REGEX, true);
        Press(dialog, IDC_FIND_REGEX);
        // 40 lies between the two limits: all of it stays only if ticking the box has raised the
        // limit again.
        findtest::Type(dialog, IDC_FIND_TEXT, std::string(40, 's'));
        lengthRechecked = GetWindowTextLengthA(field);
        // The refusal left the dialog open, so it has to be cancelled for the command to return,
        // with 0. The search flags then remain 0, as nothing was confirmed.
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(w.Send(WM_COMMAND, IDM_FINDTEXT, 0), 0);
    EXPECT_EQ(lengthLiteral, 32);
    EXPECT_EQ(lengthChecked, 255);
    EXPECT_EQ(lengthAfterUncheck, 255) << "unchecking cuts nothing";
    EXPECT_TRUE(stayed);
    ASSERT_EQ(watch.boxes().size(), 1u);
    EXPECT_TRUE(watch.boxes()[0].Shows("Search text length must be a number between 1 and 32!"));
    EXPECT_EQ(lengthRechecked, 40);
    EXPECT_EQ(g_searchSpec.flags, 0);
}

// The expression and the literal pattern are stored apart, and the regex flag decides which of
// them Find Text shows.
TEST_F(FindRegexTest, TheDialogOpensAsTheLastConfirmedSearchLeftIt) {
    findtest::SetSearch("old", SF_ACTIVE);
    Confirm(L"a+b", true, true);
    EXPECT_EQ(g_searchSpec.flags, SF_ACTIVE | SF_REGEX | SF_MATCH_CASE | SF_FROM_TOP);
    EXPECT_EQ(std::string(g_searchSpec.expression), "a+b");
    EXPECT_EQ(findtest::PatternBytes(), "old") << "the literal pattern stays";

    struct Look {
        std::string field;
        bool regex, matchCase;
    };
    // Opens the dialog of `command` and reads one field. The two boxes are read only in Find Text.
    // Find Text is cancelled so that looking changes nothing, while Find Hex is confirmed, which
    // is the step under test.
    auto look = [&](int command, int field) {
        Look l{};
        DialogWatch watch([&](HWND dialog) {
            l.field = ControlText(dialog, field);
            l.regex = command == IDM_FINDTEXT && Checked(dialog, IDC_FIND_REGEX);
            l.matchCase = command == IDM_FINDTEXT && Checked(dialog, IDC_FIND_CASE);
            Press(dialog, command == IDM_FINDHEX ? IDOK : IDCANCEL);
        });
        w.Send(WM_COMMAND, static_cast<WPARAM>(command), 0);
        // Takes the find posted by a confirmed dialog out of the queue, so that it does not run
        // later.
        findtest::TakePostedCommand(w.hwnd());
        return l;
    };
    Look text = look(IDM_FINDTEXT, IDC_FIND_TEXT);
    EXPECT_EQ(text.field, "a+b");
    EXPECT_TRUE(text.regex);
    EXPECT_TRUE(text.matchCase);
    // Find Hex shows the literal pattern, and confirming it makes the search literal.
    EXPECT_EQ(look(IDM_FINDHEX, IDC_FIND_HEX).field, "6F6C64");
    EXPECT_EQ(g_searchSpec.flags & SF_REGEX, 0);
    text = look(IDM_FINDTEXT, IDC_FIND_TEXT);
    EXPECT_EQ(text.field, "old");
    EXPECT_FALSE(text.regex);
}

// `selection` holds the start and end expected in the field, counted in characters: from the place
// of the error to the end of the text.
struct BadPattern {
    const char* name;
    int code;  // IDM_CODE_FIRST + this
    std::wstring field;
    const char* errorLine;
    std::pair<int, int> selection;
};

void PrintTo(const BadPattern& c, std::ostream* os) { *os << c.name; }

class FindRegexBadPattern : public FindRegexTest,
                            public ::testing::WithParamInterface<BadPattern> {};

TEST_P(FindRegexBadPattern, KeepsTheDialogOpenWithPcre2sMessageAndPlace) {
    const BadPattern& c = GetParam();
    w.Load(winscratch::WriteFile("regex-bad.txt", "some text\r\n"));
    w.Command(IDM_CODE_FIRST + c.code);
    // A valid expression stored beforehand, which shows whether a refused one overwrites it.
    SetRegex("kept", SF_ACTIVE);
    BeepLog beeps;
    bool stayed = false, focused = false;
    std::string errorLine;
    std::pair<int, int> selection;
    DialogWatch watch([&](HWND dialog) {
        SetDlgItemTextW(dialog, IDC_FIND_TEXT, c.field.c_str());
        // Drops whatever sounded before the button, so the single beep expected below belongs to
        // the refusal.
        beeps.Clear();
        Press(dialog, IDOK);
        stayed = IsWindowVisible(dialog) != FALSE;
        focused = GetFocus() == GetDlgItem(dialog, IDC_FIND_TEXT);
        errorLine = ControlText(dialog, IDC_FIND_ERROR);
        selection = findtest::Selection(dialog, IDC_FIND_TEXT);
        if (std::string(c.name) == "ansi_unmatched") {
            UpdateWindow(dialog);
            wintest::Capture(dialog).Save(winscratch::ProgramDir() + "\\regex-bad-pattern.bmp");
        }
        // Needed because the refused pattern leaves the dialog open: without it the command would
        // not return.
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(w.Send(WM_COMMAND, IDM_FINDTEXT, 0), 0);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(focused);
    EXPECT_EQ(errorLine, c.errorLine);
    EXPECT_EQ(selection, c.selection);
    EXPECT_EQ(beeps.beeps(), std::vector<UINT>{MB_ICONASTERISK});
    EXPECT_TRUE(watch.boxes().empty());
    EXPECT_EQ(std::string(g_searchSpec.expression), "kept") << "a refusal stores nothing";
    EXPECT_EQ(g_searchSpec.flags, SF_ACTIVE | SF_REGEX);
    // No find may be waiting in the queue after a refusal.
    EXPECT_EQ(findtest::TakePostedCommand(w.hwnd()), 0);
}

// Places are in characters whatever the code: in UTF-8 the two Greek letters take 4 bytes, yet the
// parenthesis after them is reported at 2. In "(abcd" the error is at the very end, so the
// selection is the empty one at 5.
INSTANTIATE_TEST_SUITE_P(
    Table, FindRegexBadPattern,
    ::testing::Values(
        BadPattern{"ansi_unmatched", 0, L"ab)cd", "unmatched closing parenthesis at 2", {2, 5}},
        BadPattern{"ansi_missing", 0, L"(abcd", "missing closing parenthesis at 5", {5, 5}},
        BadPattern{"utf8_after_greek", 3, L"\u03B1\u03B2)\u03B3",
                   "unmatched closing parenthesis at 2", {2, 4}},
        BadPattern{"utf16_quantifier", 4, L"\u03B1{2,1}y",
                   "numbers out of order in {} quantifier at 5", {5, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

// An expression that compiled in one code and not in another: the command
// says so and does nothing else.
TEST_F(FindRegexTest, AnExpressionTheNewCodeCannotTakeIsRefusedWithAMessage) {
    w.Load(winscratch::WriteFile("regex-code.txt", "un caf\xE9 noir\r\n"));
    SetRegex("caf\xE9", SF_ACTIVE | SF_MATCH_CASE);
    w.Command(IDM_FINDNEXT);
    ASSERT_EQ(s.selStart, 3);
    w.Command(IDM_CODE_FIRST + 3);  // UTF-8
    DialogWatch watch;
    BeepLog beeps;
    w.Command(IDM_FINDNEXT);
    ASSERT_EQ(watch.boxes().size(), 1u);
    EXPECT_TRUE(watch.boxes()[0].Shows("The regular expression cannot be used in this character "
                                       "code: UTF-8 error: 2 bytes missing at end at 3"));
    EXPECT_EQ(watch.boxes()[0].caption, std::string(s.caption));
    EXPECT_EQ(beeps.beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
    EXPECT_EQ(s.selStart, 3) << "the selection stays";
}

// 50,000 a's before a character that ends no match: PCRE2 tries every way
// to split them and runs into its match limit. Each command stops there,
// says where, and leaves marks, selection and page as they were.
TEST_F(FindRegexTest, AnExplosivePatternStopsWithTheLineOffsetAndChangesNothing) {
    std::string bytes;
    for (int i = 0; i < 2000; ++i) bytes += "ok 1\r\n";
    const FileOffset boom = static_cast<FileOffset>(bytes.size());
    bytes += std::string(50000, 'a') + "!\r\n";
    const FileOffset tail = static_cast<FileOffset>(bytes.size());
    bytes += "tail\r\n";
    w.Load(winscratch::WriteFile("regex-boom.txt", bytes));
    // Sets one mark at offset 0, so that a Mark All that dropped the old marks before it failed
    // would show.
    w.Command(IDM_MARKTOGGLE);
    ASSERT_EQ(s.marks.count, 1);
    struct Case {
        int command;
        FileOffset selStart, selEnd;
    } const cases[] = {{IDM_FINDNEXT, 0, 4}, {IDM_FINDPREV, tail, tail + 4}, {IDM_MARKALL, 0, 4}};
    // Both expressions need something after the a's that "!" is not: a line end or a digit.
    for (const char* expression : {"(a+)+$", "(a+)+\\d"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(expression) + " command " + std::to_string(c.command));
            // Set anew for each command, along with the selection, so that no case depends on what
            // the one before it left.
            SetRegex(expression, SF_ACTIVE);
            s.selStart = c.selStart;
            s.selEnd = c.selEnd;
            const FileOffset top = w.TopOffset();
            DialogWatch watch;
            BeepLog beeps;
            w.Command(c.command);
            ASSERT_EQ(watch.boxes().size(), 1u);
            EXPECT_TRUE(watch.boxes()[0].Shows(
                "The search stopped at the line at offset 12,000: match limit exceeded"));
            // Ties the 12,000 written out in the message above to the offset computed from the
            // file.
            EXPECT_EQ(boom, 12000);
            EXPECT_EQ(watch.boxes()[0].caption, std::string(s.caption));
            EXPECT_EQ(beeps.beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
            EXPECT_EQ(s.selStart, c.selStart);
            EXPECT_EQ(s.selEnd, c.selEnd);
            EXPECT_EQ(s.marks.count, 1);
            EXPECT_EQ(s.marks.entries[0].offset, 0);
            EXPECT_EQ(w.TopOffset(), top);
            EXPECT_EQ(g_searchSpec.start, -1);
        }
    }
}

}  // namespace
