// Find Text in a Unicode code: the typed characters are searched for as the
// file holds them, and the dialog shows a stored pattern as characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search_support.h"
#include "support/viewer_fixture.h"
#include "support/win_scratch.h"
#include "viewer/resources/find_ids.h"

namespace {

using findtest::DialogWatch;
using findtest::Press;
using findtest::SetCheck;

class FindUnicode : public ::testing::Test {
protected:
    void SetUp() override {
        ResetOptions();
        findtest::ResetSearch();
    }
    void TearDown() override {
        ResetOptions();
        findtest::ResetSearch();
    }
    // Types `word` into Find Text and returns the hits Find Next visits.
    // One dialog watch at a time: the watch is process-wide.
    std::vector<FileOffset> Hits(const std::wstring& word, std::wstring* shownAgain) {
        std::vector<FileOffset> hits;
        {
            DialogWatch watch([&](HWND dialog) {
                SetDlgItemTextW(dialog, IDC_FIND_TEXT, word.c_str());
                SetCheck(dialog, IDC_FIND_TOP, true);
                Press(dialog, IDOK);
            });
            w.Command(IDM_FINDTEXT);
            w.Settle();
            ViewerState& s = w.state();
            for (int k = 0; k < 6 && s.selStart >= 0; ++k) {
                hits.push_back(s.selStart);
                w.Command(IDM_FINDNEXT);
            }
        }
        DialogWatch look([&](HWND dialog) {
            WCHAR text[64] = {};
            GetDlgItemTextW(dialog, IDC_FIND_TEXT, text, 64);
            *shownAgain = text;
            Press(dialog, IDCANCEL);
        });
        w.Command(IDM_FINDTEXT);
        return hits;
    }
    ViewerWindow w;
};

TEST_F(FindUnicode, ANonAsciiWordIsFoundInEachCode) {
    const std::wstring word = L"\u03B2\u03B3\u4E2D";  // Greek and CJK
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<FileOffset> hits;
    } const cases[] = {
        // "a βγ中 b βγ中" in each code, with its byte-order mark.
        {"utf8", "\xEF\xBB\xBF" "a \xCE\xB2\xCE\xB3\xE4\xB8\xAD b \xCE\xB2\xCE\xB3\xE4\xB8\xAD", {5, 15}},
        {"utf16le", std::string("\xFF\xFE" "a\0 \0\xB2\x03\xB3\x03\x2D\x4E \0b\0 \0\xB2\x03\xB3\x03\x2D\x4E", 24),
         {6, 18}},
        {"utf16be", std::string("\xFE\xFF\0a\0 \x03\xB2\x03\xB3\x4E\x2D\0 \0b\0 \x03\xB2\x03\xB3\x4E\x2D", 24),
         {6, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.Load(winscratch::WriteFile(std::string("find-") + c.name + ".txt", c.bytes));
        std::wstring shown;
        EXPECT_EQ(Hits(word, &shown), c.hits);
        EXPECT_EQ(shown, word);
    }
}

}  // namespace
