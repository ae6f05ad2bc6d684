// The printer's drawing of wide text, on a bitmap in place of a page: a
// combining mark is drawn over its base, in the base's cell, and not in the
// next one.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "support/glyph_cells.h"
#include "viewer/window/print/print_wide.h"

namespace {

using glyphcells::Cell;

// Each cluster is drawn at the start of a row four cells wide, so its base and marks belong in
// cell 0, the space in cell 1 and the bar in cell 2.
TEST(PrintedMarks, SitOverTheirBase) {
    struct Case {
        const char* name;
        const char* utf8;  // a cluster, a space and a bar
        wchar_t base;
    } const cases[] = {
        {"q and an acute", "q\xCC\x81 |", L'q'},
        {"x, a dot below and a circumflex", "x\xCC\xA3\xCC\x82 |", L'x'},
        {"e and an acute: composed", "e\xCC\x81 |", L'e'},
    };
    LOGFONTW lf = {};
    // A negative height sets the character height rather than the cell height.
    lf.lfHeight = -40;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    lstrcpyW(lf.lfFaceName, L"Courier New");
    HFONT font = CreateFontIndirectW(&lf);
    ASSERT_NE(font, nullptr);
    int cw = 0, h = 0;
    {
        HDC screen = GetDC(nullptr);
        HGDIOBJ old = SelectObject(screen, font);
        TEXTMETRICW tm = {};
        GetTextMetricsW(screen, &tm);
        cw = tm.tmAveCharWidth;
        h = tm.tmHeight;
        // The font must be out of every device context before DeleteObject at the end.
        SelectObject(screen, old);
        ReleaseDC(nullptr, screen);
    }
    ASSERT_GT(cw, 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = c.utf8;
        const Cell row = glyphcells::Rendered(4 * cw, h, [&](HDC dc) {
            HGDIOBJ old = SelectObject(dc, font);
            SetBkMode(dc, TRANSPARENT);
            WideLine line(dc, cw);
            // The length is in bytes: the first case passes 5 for three columns.
            line.Draw(0, 0, text.data(), static_cast<std::int32_t>(text.size()));
            SelectObject(dc, old);
        });
        EXPECT_EQ(glyphcells::Part(row, cw, 0, cw, h).Count(), 0) << "ink in the next cell";
        // Taking away the bare base letter leaves the ink of the marks alone, for the composed
        // letter too.
        const Cell marks = glyphcells::Without(glyphcells::Part(row, 0, 0, cw, h),
                                               glyphcells::Drawn(font, {c.base}, cw, h));
        EXPECT_GE(marks.Count(), 4);
        const double centre = glyphcells::InkCentreX(marks);
        // The middle half of the cell: with cw 24, a centre from 6 to 18.
        EXPECT_GE(centre, cw / 4.0);
        EXPECT_LE(centre, cw * 3 / 4.0);
        // Ink here shows that the marks did not use up columns of their own.
        EXPECT_GT(glyphcells::Part(row, 2 * cw, 0, cw, h).Count(), 0) << "the bar after the space";
    }
    DeleteObject(font);
}

}  // namespace
