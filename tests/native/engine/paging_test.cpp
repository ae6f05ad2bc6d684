// Paging through whole files with the line window alone: forward by
// rebuilding at the terminator of each page, backward by scrolling up and
// rebuilding with target -1 whenever the page leaves the table. Every byte
// must be shown exactly once either way.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/scratch.h"
#include "tests/shared/ebcdic_text.h"
#include "viewer/engine/engine.h"
#include "viewer/engine/unicode.h"
#include "support/window_fixture.h"

namespace {

// Small deterministic generator: the files are the same on every run.
struct Lcg {
    std::uint32_t state;
    // Unsigned arithmetic wraps at 32 bits, and the sequence relies on it. The low eight bits are
    // dropped because they repeat soonest: with an odd multiplier and an odd increment the lowest
    // bit merely alternates. The result lies in 0..bound-1, so bound must not be 0.
    std::uint32_t Next(std::uint32_t bound) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    }
};

// Lines of 0..maxLine printable bytes and tabs, ended by CR, LF, CR LF,
// LF CR, or runs of them such as LF CR LF and CR CR LF.
std::string LinesWithAwkwardEnds(std::uint32_t seed, int size, int maxLine) {
    // The Next(10) below picks from this table, so its bound has to follow when an entry is added
    // or removed.
    static const char* const kEnds[] = {"\r", "\n", "\r\n", "\n\r", "\n\r\n", "\r\n\r",
                                        "\r\r\n", "\n\n", "\r\n\r\n\r", "\n\r\n\r\n"};
    Lcg rng{seed};
    std::string s;
    while (static_cast<int>(s.size()) < size) {
        int n = static_cast<int>(rng.Next(static_cast<std::uint32_t>(maxLine) + 1));
        for (int i = 0; i < n; ++i) s += rng.Next(9) == 0 ? '\t' : static_cast<char>(' ' + rng.Next(95));
        s += kEnds[rng.Next(10)];
    }
    // The loop ends at or past size, so this can only shorten the text. The cut may fall inside a
    // line end and leave the CR of a CR LF as the last byte.
    s.resize(static_cast<size_t>(size));
    return s;
}

std::string RandomBytes(std::uint32_t seed, int size) {
    Lcg rng{seed};
    std::string s(static_cast<size_t>(size), '\0');
    for (char& c : s) c = static_cast<char>(rng.Next(256));
    return s;
}

// Mixed scripts (Latin, Greek, CJK, emoji, combining marks), tabs and the
// same awkward line ends, as UTF-8 (with a few invalid bytes when `broken`)
// or UTF-16.
std::string MixedScripts(std::uint32_t seed, int size, int maxLine, int code, bool broken) {
    // Sixteen entries, to match Next(16) below. They take one to four bytes in UTF-8, and one or
    // two units in UTF-16.
    static const char32_t kChars[] = {U'a', U'z', U' ', U'\t', 0xE9, 0x3B1, 0x3C9, 0x4E2D, 0x6587,
                                      0xAC00, 0x1F600, 0x1F680, 0x301, 0x302, 0xFF21, 0x7};
    static const char* const kEnds[] = {"\r", "\n", "\r\n", "\n\r", "\n\r\n", "\r\r\n"};
    // A byte UTF-8 never uses, a three-byte character without its last byte, two continuation
    // bytes without a lead, and a four-byte character without its last byte. None holds a NUL,
    // which would end the append early.
    static const char* const kBroken[] = {"\xFF", "\xE4\xB8", "\x80\x80", "\xF0\x9F\x98"};
    Lcg rng{seed};
    std::string s;
    auto put = [&](std::uint32_t c) {
        if (code == kCodeUtf8) {
            unsigned char u[4];
            s.append(reinterpret_cast<char*>(u), static_cast<size_t>(EncodeUtf8(c, u)));
            return;
        }
        auto unit = [&](std::uint32_t u) {
            const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
            s += code == kCodeUtf16Be ? hi : lo;
            s += code == kCodeUtf16Be ? lo : hi;
        };
        if (c >= 0x10000) {
            // For U+1F600 the remainder is 0xF600: its upper bits make the unit 0xD83D, its low
            // ten bits the unit 0xDE00.
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
    };
    if (code != kCodeUtf8) put(0xFEFF);
    // Nothing is trimmed afterwards, so the result may run past size. It stops after a whole line
    // end, and in UTF-16 its length stays even.
    while (static_cast<int>(s.size()) < size) {
        int n = static_cast<int>(rng.Next(static_cast<std::uint32_t>(maxLine) + 1));
        for (int i = 0; i < n; ++i) {
            if (broken && rng.Next(40) == 0) s += kBroken[rng.Next(4)];
            else put(kChars[rng.Next(16)]);
        }
        // Line ends go through put as well, so that in UTF-16 they become two-byte units like the
        // rest of the text.
        for (const char* e = kEnds[rng.Next(6)]; *e; ++e) put(static_cast<unsigned char>(*e));
    }
    return s;
}

struct FileKind {
    const char* name;
    std::string bytes;
    bool ebcdicOnly = false;  // laid out only with EBCDIC's line ends: under CR
                              // and LF alone its lines are longer than a block
};

const std::vector<FileKind>& Files() {
    // Built once, on the first call, and kept until the program ends: the cases hold pointers into
    // this vector, which must not grow after they are made.
    static const std::vector<FileKind> files = [] {
        std::vector<FileKind> f;
        f.push_back({"awkward_ends", LinesWithAwkwardEnds(1, 150001, 120)});
        f.push_back({"long_lines", LinesWithAwkwardEnds(2, 90000, 700)});
        f.push_back({"ctrl_z_at_the_end", LinesWithAwkwardEnds(3, 70000, 60) + "\r\n\x1A"});
        f.push_back({"no_end_on_the_last_line", LinesWithAwkwardEnds(4, 65536, 90) + "tail"});
        f.push_back({"binary", RandomBytes(5, 65535 + 7)});
        f.push_back({"one_block_exactly", LinesWithAwkwardEnds(6, 65535, 30)});
        f.push_back({"tiny", "a\n\rb"});
        f.push_back({"one_byte", "\n"});
        f.push_back({"utf8_mixed", MixedScripts(7, 150001, 120, kCodeUtf8, false)});
        f.push_back({"utf8_long_lines_broken", MixedScripts(8, 90000, 900, kCodeUtf8, true)});
        f.push_back({"utf16le_mixed", MixedScripts(9, 140000, 120, kCodeUtf16Le, false)});
        // The generated text has an even number of bytes, so the added one leaves half a unit at
        // the end of the file.
        f.push_back({"utf16be_long_lines_odd_end", MixedScripts(10, 90000, 900, kCodeUtf16Be, false) + "x"});
        f.push_back({"ebcdic_lines", ebcdictext::Lines(11, 150001), true});
        return f;
    }();
    return files;
}

struct Look {
    const char* name;
    int format;
    std::int32_t width;
    std::uint32_t flags;
    int capacity;
    int lineBytes;  // Hex Dump and Raw Text: bytes of a line; Text: 0
};

// The looks with 60 entries make the backward walk run off the table sooner, so it rebuilds more
// often than with kLineEntries.
const Look kLooks[] = {
    {"text_cut", 0, 80, DF_EXPAND_TABS, kLineEntries, 0},
    {"text_wrapped", 0, 80, DF_WRAP | DF_EXPAND_TABS, kLineEntries, 0},
    {"text_wrapped_narrow_small_table", 0, 13, DF_WRAP | DF_EXPAND_TABS, 60, 0},
    {"text_wrapped_tabs_as_symbols", 0, 37, DF_WRAP, kLineEntries, 0},
    {"utf8_cut", 0, 80, DF_EXPAND_TABS | DF_CODE_UTF8, kLineEntries, 0},
    {"utf8_wrapped_narrow_small_table", 0, 13, DF_WRAP | DF_EXPAND_TABS | DF_CODE_UTF8, 60, 0},
    {"utf16le_wrapped", 0, 80, DF_WRAP | DF_EXPAND_TABS | DF_CODE_UTF16LE, kLineEntries, 0},
    {"utf16be_cut_tabs_as_symbols", 0, 37, DF_CODE_UTF16BE, kLineEntries, 0},
    {"ebcdic_ends_cut", 0, 80, DF_EXPAND_TABS | DF_CODE_EBCDIC | DF_EBCDIC_LINE_ENDS, kLineEntries, 0},
    {"ebcdic_ends_wrapped_narrow_small_table", 0, 13,
     DF_WRAP | DF_EXPAND_TABS | DF_CODE_EBCDIC | DF_EBCDIC_LINE_ENDS, 60, 0},
    {"hex_80", 1, 80, 0, kLineEntries, 16},
    {"hex_22_small_table", 1, 22, 0, 60, 4},
    {"hex_217", 1, 217, 0, kLineEntries, 64},
    {"raw_80", 2, 80, 0, kLineEntries, 80},
    {"raw_7_small_table", 2, 7, 0, 60, 7},
};

struct PagingCase {
    const FileKind* file;
    const Look* look;
};

// GoogleTest finds this by argument type and prints the two names in a failure, instead of the raw
// bytes of the case.
void PrintTo(const PagingCase& c, std::ostream* os) { *os << c.file->name << "/" << c.look->name; }

// Crosses the files with the looks. A file marked ebcdicOnly meets only the looks with
// DF_EBCDIC_LINE_ENDS, which also leaves out Hex Dump and Raw Text: twelve files with fifteen
// looks and one file with two make 182 cases.
std::vector<PagingCase> AllCases() {
    std::vector<PagingCase> cases;
    for (const FileKind& f : Files())
        for (const Look& l : kLooks)
            if (!f.ebcdicOnly || (l.flags & DF_EBCDIC_LINE_ENDS)) cases.push_back({&f, &l});
    return cases;
}

// Times each byte was shown; the first byte shown twice or never.
class Visits {
public:
    explicit Visits(size_t length) : count_(length, 0) {}
    // The range is half open: Show(4, 6) counts bytes 4 and 5, and a range with to equal to from
    // counts nothing.
    void Show(FileOffset from, FileOffset to) {
        for (FileOffset i = from; i < to; ++i) {
            if (i < 0 || i >= static_cast<FileOffset>(count_.size())) {
                if (outside_ < 0) outside_ = i;
                continue;
            }
            ++count_[static_cast<size_t>(i)];
        }
    }
    // An empty string means that each byte was counted exactly once. Otherwise the text names one
    // offset, so a failure points at the first place where the paging went wrong.
    std::string Fault() const {
        std::ostringstream why;
        if (outside_ >= 0) {
            why << "offset " << outside_ << " is outside the file";
            return why.str();
        }
        for (size_t i = 0; i < count_.size(); ++i) {
            if (count_[i] == 1) continue;
            why << "offset " << i << (count_[i] == 0 ? " went missing" : " came twice");
            return why.str();
        }
        return std::string();
    }

private:
    std::vector<int> count_;
    FileOffset outside_ = -1;
};

class Paging : public ::testing::TestWithParam<PagingCase> {
protected:
    // pageLines is not set here and keeps the fixture's own value; the tests read it back from
    // w.setup.
    WindowSetup WindowFor() const {
        WindowSetup s;
        s.format = GetParam().look->format;
        s.width = GetParam().look->width;
        s.flags = GetParam().look->flags;
        s.capacity = GetParam().look->capacity;
        return s;
    }
    std::string Path() const {
        std::string name = std::string(GetParam().file->name) + "-" + GetParam().look->name;
        return scratch::WriteFile(name, GetParam().file->bytes);
    }
};

TEST_P(Paging, ForwardShowsEveryByteOnce) {
    Window w(Path(), WindowFor());
    const FileOffset length = w.file.length;
    const int page = w.setup.pageLines;
    Visits visits(static_cast<size_t>(length));
    FileOffset target = 0;
    ASSERT_EQ(w.Fill(target), 0u);
    for (int pages = 0;; ++pages) {
        ASSERT_EQ(w.Fault(), "") << "page " << pages << " at " << target;
        const int top = w.lines.current;
        // Near the end of the file the table may hold less than a page below top, so the page
        // stops at lines.last.
        const int end = top + page < w.lines.last ? top + page : w.lines.last;
        // End(k) lies past the line end, and for a cut line past the part beyond the width. Those
        // bytes count as shown although they are not displayed.
        for (int k = top; k < end; ++k) visits.Show(w.Line(k).offset, w.End(k));
        // When the page reaches lines.last this reads the terminator entry, whose offset is where
        // the next line would start. So it serves as the next target in both cases.
        const FileOffset next = w.Line(end).offset;
        if (next >= length) break;
        // A page that does not advance would repeat forever; the assertion ends the test instead.
        ASSERT_GT(next, target) << "no progress at page " << pages;
        target = next;
        ASSERT_EQ(w.Fill(target), 0u) << "page " << pages;
    }
    EXPECT_EQ(visits.Fault(), "");
}

TEST_P(Paging, BackwardShowsEveryByteOnce) {
    Window w(Path(), WindowFor());
    const FileOffset length = w.file.length;
    const int page = w.setup.pageLines;
    const int lineBytes = GetParam().look->lineBytes;
    Visits visits(static_cast<size_t>(length));
    ASSERT_EQ(w.Fill(length), 0u);
    FileOffset shownFrom = length;  // the top of the page shown before
    for (int pages = 0;; ++pages) {
        ASSERT_EQ(w.Fault(), "") << "page " << pages << " above " << shownFrom;
        const int top = w.lines.current;
        const FileOffset topOffset = w.Line(top).offset;
        ASSERT_LT(topOffset, shownFrom) << "no progress at page " << pages;
        // With 16-byte lines and shownFrom 5, a line laid out from offset 0 runs to 16 and
        // overlaps the page shown before. Only bytes 0..4 are new, so only they are counted.
        if (topOffset == 0 && lineBytes > 0 && shownFrom < lineBytes) {
            // The first line before this one started before the file: the
            // top page is laid out afresh from offset 0.
            visits.Show(0, shownFrom);
        } else {
            // Stops where the previous page began, not after a fixed number of lines. A line that
            // starts above shownFrom but ends below it is still counted whole, so a split that
            // differs from the previous page's is reported as bytes that came twice.
            for (int k = top; k < w.lines.last && w.Line(k).offset < shownFrom; ++k)
                visits.Show(w.Line(k).offset, w.End(k));
        }
        if (topOffset == 0) break;
        shownFrom = topOffset;
        // With pages of 25 lines, first at 0 and top at 30, the new index 5 is still in the table
        // and moving current is enough. From 5 the next index is -20, which needs a rebuild.
        const int index = top - page;
        if (index < w.lines.first)
            ASSERT_EQ(w.Fill(-1, index), 0u) << "page " << pages;
        else
            w.lines.current = static_cast<std::int16_t>(index);
    }
    EXPECT_EQ(visits.Fault(), "");
}

INSTANTIATE_TEST_SUITE_P(Files, Paging, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<PagingCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, and they must be unique within the suite, so the names in
                             // both tables have to keep to that.
                             return std::string(info.param.file->name) + "_" +
                                    info.param.look->name;
                         });

}  // namespace
