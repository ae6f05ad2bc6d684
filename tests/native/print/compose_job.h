// A print job over one file for the composition tests: a small page, the
// job's input and heading, and the body lines a recorded page shows.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "page_recorder.h"
#include "viewer/print/page_compose.h"

namespace printrec {

constexpr int kLine = 10, kChar = 5;

// A small page: heading at 0, 8 body lines below it with the default heading.
inline PageGeometry Geometry(int bodyLines = 8, int chars = 40) {
    const PageDevice device{chars * kChar, (bodyLines + 2) * kLine, 100, 100, kLine, kChar};
    const PrintOptions margins{0, 0, 0, 0, 0};
    PageGeometry g;
    EXPECT_TRUE(ComputePageGeometry(&device, &margins, 0, 0, &g));
    return g;
}

inline ViewedFile FileOf(const std::string& path, FileOffset length) {
    ViewedFile f{};
    f.length = length;
    std::strncpy(f.path, path.c_str(), sizeof f.path - 1);
    return f;
}

struct Job {
    ViewedFile file;
    PrintJobInput input;
    PageHeading heading;
    Job(const std::string& path, FileOffset length, std::uint32_t options = PO_PAGENUMBER,
        int format = 0, std::uint32_t flags = 0)
        : file(FileOf(path, length)) {
        input.file = &file;
        input.layout = Layout{kFormatters[format], flags, 0, 8};
        input.range = PrintRange{0, length, 1, kNoLastPage, false};
        input.options = options;
        input.titleLines = nullptr;
        input.titleText = nullptr;
        input.titleLayout = input.layout;
        const IntlSettings intl = g_intlSettings;
        const LocalTime when{9, 1, 96, 7, 5};
        PrepareHeading(options, file.path, &intl, &when, &heading);
    }
    JobOutcome Run(Recorder* r, const PageGeometry& g) { return ComposePages(&input, &g, &heading, r); }
};

// The body lines of printed pages (below the heading line).
inline std::vector<std::string> Body(const Page& p, int top = 2 * kLine) {
    std::vector<std::string> lines;
    for (const auto& d : p.drawn)
        if (d.y >= top && d.x == 0) lines.push_back(d.text);
    return lines;
}

}  // namespace printrec
