// The Find Text and Find Hex dialogs run by the window's commands: what a
// confirmation stores and posts, what Cancel keeps, the refusals, the
// pattern the two dialogs share, and Case Sensitive on a real file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search_support.h"
#include "support/viewer_fixture.h"
#include "support/win_scratch.h"
#include "viewer/resources/find_ids.h"

namespace {

using findtest::BeepLog;
using findtest::ControlText;
using findtest::DialogWatch;
using findtest::PatternBytes;
using findtest::Press;
using findtest::SetCheck;
using findtest::SetControlText;

// The search settings are global, so they are reset before and after each test; otherwise a
// pattern or flag left by one test would decide what the next one's dialog shows. The window
// starts with no file loaded, and the tests that really search load their own.
class FindDialogTest : public ::testing::Test {
protected:
    ViewerWindow w{640, 300};

    void SetUp() override { findtest::ResetSearch(); }
    void TearDown() override { findtest::ResetSearch(); }

    // Sends the command while `watch` drives its dialog; the window's own
    // posted messages stay queued.
    LRESULT RunCommand(int command) {
        // The call returns only once the dialog has closed, so its result tells a confirmation (1)
        // from a cancel (0), and what the dialog posted can still be looked at before it runs.
        return SendMessageA(w.hwnd(), WM_COMMAND, static_cast<WPARAM>(command), 0);
    }
};

int FieldOf(int command) { return command == IDM_FINDHEX ? IDC_FIND_HEX : IDC_FIND_TEXT; }

// The members down to `button` are what is put into the dialog; those from `pattern` on are what
// must be found afterwards.
struct Confirmation {
    int command;
    std::string field;
    bool matchCase;  // Find Text only
    bool top;
    int button;
    std::string pattern;
    std::uint16_t flags;
    // The command expected in the window's queue: OK posts Find Next, the Mark All button posts
    // Mark All.
    int posted;
    // 0 when Start from Top was ticked, else -1, which leaves the start to the selection and the
    // page.
    FileOffset start;
};

TEST_F(FindDialogTest, ConfirmingStoresThePatternAndPostsTheSearch) {
    const std::uint16_t A = SF_ACTIVE, C = SF_MATCH_CASE, M = SF_MARK_ALL, T = SF_FROM_TOP;
    const std::string text32(32, 'q');
    // Find Hex sets the match-case flag whatever `matchCase` says. A lone hex digit counts as the
    // high half of its byte, so "4" gives 0x40. The row of 32 characters is the longest text
    // accepted.
    const std::vector<Confirmation> cases = {
        {IDM_FINDHEX, "41 42 63", false, false, IDOK, "ABc", A | C, IDM_FINDNEXT, -1},
        {IDM_FINDHEX, "61", false, true, IDC_FIND_MARKALL, "a", A | C | M | T, IDM_MARKALL, 0},
        {IDM_FINDHEX, "4", false, false, IDOK, "\x40", A | C, IDM_FINDNEXT, -1},
        {IDM_FINDTEXT, "abc", false, false, IDOK, "abc", A, IDM_FINDNEXT, -1},
        {IDM_FINDTEXT, "abc", true, true, IDC_FIND_MARKALL, "abc", A | C | M | T, IDM_MARKALL, 0},
        {IDM_FINDTEXT, "a b", false, true, IDOK, "a b", A | T, IDM_FINDNEXT, 0},
        {IDM_FINDTEXT, text32, false, false, IDOK, text32, A, IDM_FINDNEXT, -1},
    };
    for (const Confirmation& c : cases) {
        SCOPED_TRACE("field \"" + c.field + "\"");
        // The old pattern has 11 bytes, more than most of the new ones: after "ABc" the bytes from
        // index 3 on must be zero, not a rest of the old text. Its mark-all flag must also go when
        // OK is pressed.
        findtest::SetSearch("old pattern", SF_ACTIVE | SF_MARK_ALL);
        // The watch has to exist before the command is sent, because its function runs while that
        // call is still waiting for the dialog.
        DialogWatch watch([&](HWND dialog) {
            SetControlText(dialog, FieldOf(c.command), c.field);
            if (c.command == IDM_FINDTEXT) SetCheck(dialog, IDC_FIND_CASE, c.matchCase);
            SetCheck(dialog, IDC_FIND_TOP, c.top);
            Press(dialog, c.button);
        });
        EXPECT_EQ(RunCommand(c.command), 1);
        EXPECT_EQ(watch.dialogs(), 1);
        EXPECT_EQ(findtest::TakePostedCommand(w.hwnd()), c.posted);
        EXPECT_EQ(PatternBytes(), c.pattern);
        EXPECT_TRUE(findtest::ZeroAfter(static_cast<int>(c.pattern.size())));
        EXPECT_EQ(g_searchSpec.flags, c.flags);
        EXPECT_EQ(g_searchSpec.start, c.start);
        EXPECT_TRUE(watch.boxes().empty());
    }
}

TEST_F(FindDialogTest, CancelAndTheCloseBoxReturnZeroAndPostNothing) {
    for (int command : {IDM_FINDTEXT, IDM_FINDHEX}) {
        for (bool closeBox : {false, true}) {
            SCOPED_TRACE(command);
            findtest::SetSearch("old", SF_ACTIVE);
            DialogWatch watch([&](HWND dialog) {
                // Ticked first so that a cancel has a change to discard: neither the from-top flag
                // nor a start of 0 may show up afterwards.
                SetCheck(dialog, IDC_FIND_TOP, true);
                if (closeBox)
                    SendMessageA(dialog, WM_CLOSE, 0, 0);
                else
                    Press(dialog, IDCANCEL);
            });
            EXPECT_EQ(RunCommand(command), 0);
            EXPECT_EQ(watch.dialogs(), 1);
            EXPECT_EQ(findtest::TakePostedCommand(w.hwnd()), 0);
            EXPECT_EQ(PatternBytes(), "old");
            EXPECT_EQ(g_searchSpec.flags, SF_ACTIVE);
            EXPECT_EQ(g_searchSpec.start, -1);
        }
    }
}

TEST_F(FindDialogTest, HexTypedThenCancelledKeepsTheBytesButNotTheFlags) {
    findtest::SetSearch("old", SF_ACTIVE);
    DialogWatch watch([](HWND dialog) {
        // The field opens with the hex of "old", so it is emptied before the typing; the digits
        // would otherwise join the ones already there.
        SetControlText(dialog, IDC_FIND_HEX, "");
        findtest::Type(dialog, IDC_FIND_HEX, "61");
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(RunCommand(IDM_FINDHEX), 0);
    // The typed byte has replaced the three of "old" although the dialog was cancelled: the hex
    // field stores while it is edited.
    EXPECT_EQ(g_searchSpec.length, 1);
    EXPECT_EQ(PatternBytes(), "a");
    EXPECT_TRUE(findtest::ZeroAfter(1));
    // No match-case flag here, since only a confirmation of Find Hex adds it.
    EXPECT_EQ(g_searchSpec.flags, SF_ACTIVE);
}

struct Refusal {
    int command;
    std::string field;
    const char* box;        // nullptr: no message box
    const char* errorLine;  // Find Hex only
    std::vector<UINT> beeps;
    int lengthAfter;        // the hex field stores what it converts while typed
};

TEST_F(FindDialogTest, ARefusedConfirmationKeepsTheDialogOpen) {
    // "old" has 3 bytes. A refused text leaves them alone, and so does "4G", but emptying the hex
    // field has already stored a length of 0 before OK is pressed.
    const std::vector<Refusal> cases = {
        {IDM_FINDTEXT, "", "Search text length must be a number between 1 and 32!", nullptr,
         {MB_ICONHAND, MB_ICONASTERISK}, 3},
        {IDM_FINDTEXT, std::string(33, 'a'), "Search text length must be a number between 1 and 32!",
         nullptr, {MB_ICONHAND, MB_ICONASTERISK}, 3},
        {IDM_FINDHEX, "", "Number of hex digits must be between 1 and 64!", " ",
         {MB_ICONHAND, MB_ICONASTERISK}, 0},
        {IDM_FINDHEX, "4G", nullptr, "Invalid hex digit \"G\"!", {MB_ICONASTERISK}, 3},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE("field \"" + c.field + "\"");
        findtest::SetSearch("old", SF_ACTIVE);
        BeepLog beeps;
        bool stayed = false;
        std::string errorLine;
        bool focusOnField = false;
        DialogWatch watch([&](HWND dialog) {
            // Past the field's limit, as only a program could put it there.
            SetControlText(dialog, FieldOf(c.command), c.field);
            // Only the beeps of the refusal itself are to be counted, not any from opening or
            // filling the dialog.
            beeps.Clear();
            Press(dialog, IDOK);
            // Visibility, focus and the error line must be read here, before the Cancel below
            // closes the dialog. That Cancel is also what lets the command return, hence its
            // result of 0.
            stayed = IsWindowVisible(dialog) != FALSE;
            focusOnField = GetFocus() == GetDlgItem(dialog, FieldOf(c.command));
            if (c.command == IDM_FINDHEX) errorLine = ControlText(dialog, IDC_FIND_ERROR);
            Press(dialog, IDCANCEL);
        });
        EXPECT_EQ(RunCommand(c.command), 0);
        EXPECT_TRUE(stayed);
        EXPECT_EQ(beeps.beeps(), c.beeps);
        if (c.box != nullptr) {
            // An assertion rather than an expectation, because the next lines read the first box.
            ASSERT_EQ(watch.boxes().size(), 1u);
            EXPECT_EQ(watch.boxes()[0].caption, "Bad Options");
            EXPECT_TRUE(watch.boxes()[0].Shows(c.box));
            EXPECT_TRUE(focusOnField);
        } else {
            EXPECT_TRUE(watch.boxes().empty());
        }
        if (c.errorLine != nullptr) {
            EXPECT_EQ(errorLine, c.errorLine);
        }
        EXPECT_EQ(g_searchSpec.flags, SF_ACTIVE);
        EXPECT_EQ(g_searchSpec.length, c.lengthAfter);
        EXPECT_EQ(findtest::TakePostedCommand(w.hwnd()), 0);
    }
}

TEST_F(FindDialogTest, TheTextFieldTakesNoThirtyThirdCharacter) {
    DialogWatch watch([](HWND dialog) {
        SetControlText(dialog, IDC_FIND_TEXT, "");
        // Typed characters obey the field's limit, unlike text set directly: the 33rd is dropped,
        // and OK then accepts the 32 that remain.
        findtest::Type(dialog, IDC_FIND_TEXT, std::string(33, 'k'));
        Press(dialog, IDOK);
    });
    EXPECT_EQ(RunCommand(IDM_FINDTEXT), 1);
    EXPECT_EQ(PatternBytes(), std::string(32, 'k'));
    EXPECT_TRUE(watch.boxes().empty());
}

// Blanks are not an empty field, which would be refused, yet they hold no digit, so the stored
// pattern has no bytes.
TEST_F(FindDialogTest, HexOfBlanksOnlyConfirmsWithLengthZeroAndFindNextOnlyBeeps) {
    w.Load(winscratch::WriteFile("blanks.txt", "some text\r\nmore text\r\n"));
    ViewerState& s = w.state();
    // A search that ran and found nothing would clear this selection. It is still 0 to 4 at the
    // end, which shows that Find Next gave up before searching.
    s.selStart = 0;
    s.selEnd = 4;
    const FileOffset top = w.TopOffset();
    DialogWatch watch([](HWND dialog) {
        SetControlText(dialog, IDC_FIND_HEX, "   ");
        Press(dialog, IDOK);
    });
    // Created before the command because the beep comes later, when the posted Find Next runs.
    BeepLog beeps;
    EXPECT_EQ(RunCommand(IDM_FINDHEX), 1);
    EXPECT_EQ(g_searchSpec.length, 0);
    EXPECT_EQ(g_searchSpec.flags, SF_ACTIVE | SF_MATCH_CASE);
    w.Settle();  // the posted Find Next
    EXPECT_EQ(beeps.beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
    EXPECT_EQ(s.selStart, 0);
    EXPECT_EQ(s.selEnd, 4);
    EXPECT_EQ(w.TopOffset(), top);
}

struct Shared {
    int first;
    std::string field;
    bool top;
    int second;
    std::string secondField;
    std::string echo;  // when the second is Find Hex
    bool caseChecked;  // when the second is Find Text
};

TEST_F(FindDialogTest, EachDialogShowsThePatternTheOtherLeft) {
    // Find Hex echoes a tab as the character 0xA4. The text field ends at the first zero byte, so
    // 41 00 42 shows as "A" and 00 0D as nothing. Case Sensitive comes up ticked after Find Hex,
    // which always sets that flag.
    const std::vector<Shared> cases = {
        {IDM_FINDTEXT, "abc", false, IDM_FINDHEX, "616263", "abc", false},
        {IDM_FINDTEXT, "A\tz", true, IDM_FINDHEX, "41097A", "A\xA4z", false},
        {IDM_FINDHEX, "41 42 63", false, IDM_FINDTEXT, "ABc", "", true},
        {IDM_FINDHEX, "41 00 42", true, IDM_FINDTEXT, "A", "", true},
        {IDM_FINDHEX, "00 0D", false, IDM_FINDTEXT, "", "", true},
    };
    for (const Shared& c : cases) {
        SCOPED_TRACE("field \"" + c.field + "\"");
        findtest::ResetSearch();
        {
            // This watch lives in its own block so that it is gone before the second one starts to
            // drive the other dialog.
            DialogWatch watch([&](HWND dialog) {
                SetControlText(dialog, FieldOf(c.first), c.field);
                SetCheck(dialog, IDC_FIND_TOP, c.top);
                Press(dialog, IDOK);
            });
            ASSERT_EQ(RunCommand(c.first), 1);
        }
        // Drops the Find Next that the first dialog posted; only the stored pattern matters here.
        findtest::TakePostedCommand(w.hwnd());
        std::string shown, echo;
        bool caseChecked = false, top = false;
        DialogWatch watch([&](HWND dialog) {
            shown = ControlText(dialog, FieldOf(c.second));
            if (c.second == IDM_FINDHEX) echo = ControlText(dialog, IDC_FIND_ECHO);
            if (c.second == IDM_FINDTEXT) caseChecked = findtest::Checked(dialog, IDC_FIND_CASE);
            top = findtest::Checked(dialog, IDC_FIND_TOP);
            Press(dialog, IDCANCEL);
        });
        EXPECT_EQ(RunCommand(c.second), 0);
        EXPECT_EQ(shown, c.secondField);
        if (c.second == IDM_FINDHEX) {
            EXPECT_EQ(echo, c.echo);
        } else {
            EXPECT_EQ(caseChecked, c.caseChecked);
        }
        EXPECT_EQ(top, c.top);
    }
}

struct Folding {
    std::string typed;
    bool matchCase;
    std::vector<FileOffset> hits;
};

TEST_F(FindDialogTest, CaseSensitiveDecidesWhetherAToZFold) {
    // Offsets:        3   7   11  15
    const std::string bytes = "xx ABC aBc abc \xC9 \xE9\r\n";
    w.Load(winscratch::WriteFile("case.txt", bytes));
    ViewerState& s = w.state();
    // Without Case Sensitive, "abc" and "ABC" each find all three spellings; with it, only the
    // exact one. The accented letters at 15 and 17 never match each other, as folding covers A to
    // Z alone.
    const std::vector<Folding> cases = {
        {"abc", false, {3, 7, 11}},
        {"ABC", false, {3, 7, 11}},
        {"abc", true, {11}},
        {"aBc", true, {7}},
        {"\xE9", false, {17}},  // e acute finds only itself
        {"\xC9", false, {15}},
        {"\xE9", true, {17}},
    };
    for (const Folding& c : cases) {
        SCOPED_TRACE("typed \"" + c.typed + "\"" + (c.matchCase ? " matching case" : ""));
        DialogWatch watch([&](HWND dialog) {
            SetControlText(dialog, IDC_FIND_TEXT, c.typed);
            SetCheck(dialog, IDC_FIND_CASE, c.matchCase);
            // Makes each case begin at byte 0, wherever the one before it left the selection.
            SetCheck(dialog, IDC_FIND_TOP, true);
            Press(dialog, IDOK);
        });
        ASSERT_EQ(RunCommand(IDM_FINDTEXT), 1);
        w.Settle();  // the posted Find Next
        std::vector<FileOffset> hits;
        // The posted search has made the first hit, and each further Find Next moves on until a
        // miss turns the selection negative. For "abc" without case that gives 3, 7, 11 and then
        // the end. The limit of 8 keeps a search that never misses from looping for ever.
        for (int k = 0; k < 8 && s.selStart >= 0; ++k) {
            hits.push_back(s.selStart);
            EXPECT_EQ(s.selEnd, s.selStart + static_cast<FileOffset>(c.typed.size()));
            w.Command(IDM_FINDNEXT);
        }
        EXPECT_EQ(hits, c.hits);
    }
}

}  // namespace
