// The keys a settings file holds only once the user left their default:
// "StatusLine" (off unless turned on), "ReportCause", "OemGlyphs" and
// "EbcdicLineEnds" (on unless turned off). Each is read at start and written by the save only once it left its
// default, so a file without it keeps exactly the keys it had.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/fake_store.h"
#include "viewer/engine/engine.h"
#include "viewer/settings/settings_keys.h"

namespace {

std::int32_t DisplayOptions::*const kStatusLine = &DisplayOptions::statusLine;
std::int32_t DisplayOptions::*const kReportCause = &DisplayOptions::reportCause;
std::int32_t DisplayOptions::*const kOemGlyphs = &DisplayOptions::oemGlyphs;
std::int32_t DisplayOptions::*const kEbcdicLineEnds = &DisplayOptions::ebcdicLineEnds;

struct WriteCase {
    const char* name;
    const char* key;
    std::int32_t DisplayOptions::*field;
    std::vector<std::string> file;  // the settings file before
    std::int32_t value;             // the option when saving
    const char* written;            // "" when the key must not be written
};

const WriteCase kWrites[] = {
    {"never_on", "StatusLine", kStatusLine, {}, 0, ""},
    {"turned_on", "StatusLine", kStatusLine, {}, 1, "1"},
    {"turned_off_again", "StatusLine", kStatusLine, {"StatusLine=1"}, 0, "0"},
    {"kept_on", "StatusLine", kStatusLine, {"StatusLine=1"}, 1, "1"},
    {"never_off", "ReportCause", kReportCause, {}, 1, ""},
    {"turned_off", "ReportCause", kReportCause, {}, 0, "0"},
    {"kept_off", "ReportCause", kReportCause, {"ReportCause=0"}, 0, "0"},
    {"turned_on_again", "ReportCause", kReportCause, {"ReportCause=0"}, 1, "1"},
    {"oem_never_off", "OemGlyphs", kOemGlyphs, {}, 1, ""},
    {"oem_turned_off", "OemGlyphs", kOemGlyphs, {}, 0, "0"},
    {"oem_kept_off", "OemGlyphs", kOemGlyphs, {"OemGlyphs=0"}, 0, "0"},
    {"oem_turned_on_again", "OemGlyphs", kOemGlyphs, {"OemGlyphs=0"}, 1, "1"},
    {"ebcdic_ends_never_off", "EbcdicLineEnds", kEbcdicLineEnds, {}, 1, ""},
    {"ebcdic_ends_turned_off", "EbcdicLineEnds", kEbcdicLineEnds, {}, 0, "0"},
    {"ebcdic_ends_kept_off", "EbcdicLineEnds", kEbcdicLineEnds, {"EbcdicLineEnds=0"}, 0, "0"},
    {"ebcdic_ends_turned_on_again", "EbcdicLineEnds", kEbcdicLineEnds, {"EbcdicLineEnds=0"}, 1,
     "1"},
};

TEST(OptionalKeys, WrittenOnlyOnceTheyLeftTheirDefault) {
    for (const WriteCase& c : kWrites) {
        SCOPED_TRACE(c.name);
        FakeStore store(c.file);
        DisplayOptions d = DefaultDisplayOptions();
        d.*c.field = c.value;
        PrintOptions p = DefaultPrintOptions();
        WriteDisplaySettings(&store, "Ambrel", &d, &p, nullptr);
        std::string seen;
        for (const StoredKey& w : store.writes)
            if (w.key == c.key) seen = w.value;
        EXPECT_EQ(seen, c.written);
    }
}

TEST(OptionalKeys, ReadAsOnOrOff) {
    struct Read {
        const char* line;
        std::int32_t DisplayOptions::*field;
        std::int32_t expected;
    } const kReads[] = {
        {"StatusLine=1", kStatusLine, 1}, {"StatusLine=0", kStatusLine, 0},
        {"StatusLine=7", kStatusLine, 1}, {"StatusLine=x", kStatusLine, 0},
        {"Other=1", kStatusLine, 0},      {"ReportCause=0", kReportCause, 0},
        {"ReportCause=1", kReportCause, 1}, {"ReportCause=2", kReportCause, 1},
        {"Other=0", kReportCause, 1},       {"OemGlyphs=0", kOemGlyphs, 0},
        {"OemGlyphs=1", kOemGlyphs, 1},     {"OemGlyphs=x", kOemGlyphs, 0},
        {"Other=0", kOemGlyphs, 1},         {"EbcdicLineEnds=0", kEbcdicLineEnds, 0},
        {"EbcdicLineEnds=3", kEbcdicLineEnds, 1}, {"Other=0", kEbcdicLineEnds, 1},
    };
    for (const Read& r : kReads) {
        FakeStore store({r.line});
        DisplayOptions d = DefaultDisplayOptions();
        PrintOptions p = DefaultPrintOptions();
        ReadSettingsFrom(&store, "Ambrel", &d, &p);
        EXPECT_EQ(d.*r.field, r.expected) << r.line;
    }
}

// The window lays its lines out with the live word and what the settings
// add to it (the ASCII code's OEM characters, EBCDIC's line ends); the
// stored words never carry those bits.
TEST(OptionalKeys, TheLayoutTakesWhatTheStoredWordsNeverCarry) {
    const std::uint32_t kAdded = DF_EBCDIC_LINE_ENDS | DF_OEM_GLYPHS;
    FakeStore store({"Options0=" + std::to_string(kAdded | DF_WRAP)});
    DisplayOptions d = DefaultDisplayOptions();
    PrintOptions p = DefaultPrintOptions();
    ReadSettingsFrom(&store, "Ambrel", &d, &p);
    EXPECT_EQ(d.formatFlags[0] & kAdded, 0u) << "a stored word never has them";
    struct Case {
        std::uint32_t code;
        std::int32_t ebcdicLineEnds, oemGlyphs;
        std::uint32_t added;
    } const cases[] = {
        {DF_CODE_EBCDIC, 1, 1, DF_EBCDIC_LINE_ENDS},
        {DF_CODE_EBCDIC, 0, 1, 0},
        {DF_CODE_ASCII, 1, 1, DF_OEM_GLYPHS},
        {DF_CODE_ASCII, 1, 0, 0},
        {0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        d.flags = c.code | DF_WRAP | kAdded;  // the live word's own bits do not count
        d.ebcdicLineEnds = c.ebcdicLineEnds;
        d.oemGlyphs = c.oemGlyphs;
        EXPECT_EQ(LayoutFlags(d), c.code | DF_WRAP | c.added) << "code " << c.code;
    }
}

}  // namespace
