// The keys that turn something on or off beside the designed ones:
// "StatusLine" (off unless set) and "EbcdicLineEnds" (on unless set), read
// at start and written by the save only once the user changed them from
// what a file without them gives (or the file has them), so that a file
// without them keeps exactly its keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/fake_store.h"
#include "viewer/engine/engine.h"
#include "viewer/settings/settings_keys.h"

namespace {

struct Switch {
    const char* key;
    std::int32_t DisplayOptions::*field;
    std::int32_t absent;  // the value a file without the key gives
};

const Switch kSwitches[] = {{"StatusLine", &DisplayOptions::statusLine, 0},
                            {"EbcdicLineEnds", &DisplayOptions::ebcdicLineEnds, 1}};

struct Case {
    const char* name;
    bool inFile;        // the settings file holds the key (with the value absent gives)
    bool changed;       // the option when saving is not the one absent gives
    bool written;       // the save writes the key
};

const Case kCases[] = {
    {"never_changed", false, false, false},
    {"changed", false, true, true},
    {"changed_back", true, false, true},
    {"kept_changed", true, true, true},
};

TEST(SwitchKeys, WrittenOnlyOnceChangedOrInTheFile) {
    for (const Switch& s : kSwitches) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(s.key) + " " + c.name);
            const std::string other = s.absent ? "0" : "1";
            const std::string same = s.absent ? "1" : "0";
            FakeStore store(c.inFile ? std::vector<std::string>{std::string(s.key) + "=" + other}
                                     : std::vector<std::string>{});
            DisplayOptions d = DefaultDisplayOptions();
            EXPECT_EQ(d.*s.field, s.absent) << "the default";
            d.*s.field = c.changed ? 1 - s.absent : s.absent;
            PrintOptions p = DefaultPrintOptions();
            WriteDisplaySettings(&store, "Ambrel", &d, &p, nullptr);
            std::string seen;
            for (const StoredKey& w : store.writes)
                if (w.key == s.key) seen = w.value;
            EXPECT_EQ(seen, c.written ? (c.changed ? other : same) : "");
        }
    }
}

TEST(SwitchKeys, ReadAsOnOrOff) {
    struct Read {
        const char* line;
        std::int32_t statusLine, ebcdicLineEnds;
    } const kReads[] = {{"StatusLine=1", 1, 1},     {"StatusLine=0", 0, 1},
                        {"StatusLine=7", 1, 1},     {"StatusLine=x", 0, 1},
                        {"EbcdicLineEnds=0", 0, 0}, {"EbcdicLineEnds=1", 0, 1},
                        {"EbcdicLineEnds=3", 0, 1}, {"Other=1", 0, 1}};
    for (const Read& r : kReads) {
        FakeStore store({r.line});
        DisplayOptions d = DefaultDisplayOptions();
        PrintOptions p = DefaultPrintOptions();
        ReadSettingsFrom(&store, "Ambrel", &d, &p);
        EXPECT_EQ(d.statusLine, r.statusLine) << r.line;
        EXPECT_EQ(d.ebcdicLineEnds, r.ebcdicLineEnds) << r.line;
    }
}

// The window lays its lines out with the live word and EBCDIC's line ends
// as the setting has them; the stored words never carry them.
TEST(SwitchKeys, EbcdicLineEndsReachTheLayoutNotTheStoredWords) {
    for (std::int32_t on : {0, 1}) {
        FakeStore store({on ? "Options0=" + std::to_string(DF_EBCDIC_LINE_ENDS | DF_WRAP)
                            : "EbcdicLineEnds=0"});
        DisplayOptions d = DefaultDisplayOptions();
        PrintOptions p = DefaultPrintOptions();
        ReadSettingsFrom(&store, "Ambrel", &d, &p);
        EXPECT_EQ(d.formatFlags[0] & DF_EBCDIC_LINE_ENDS, 0u) << "a stored word never has it";
        d.flags |= DF_EBCDIC_LINE_ENDS;  // nor does the live word count
        d.ebcdicLineEnds = on;
        EXPECT_EQ((LayoutFlags(d) & DF_EBCDIC_LINE_ENDS) != 0, on != 0);
        EXPECT_EQ(LayoutFlags(d) & ~DF_EBCDIC_LINE_ENDS, d.flags & ~DF_EBCDIC_LINE_ENDS);
    }
}

}  // namespace
