// "OemGlyphs": read at start (on unless 0), and written by the save only once
// it was turned off or the file holds it, so a file without it keeps its keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/fake_store.h"
#include "viewer/settings/settings_keys.h"

namespace {

TEST(OemGlyphsKey, WrittenOnlyOnceItWasSet) {
    struct Case {
        const char* name;
        std::vector<std::string> file;  // the settings file before
        std::int32_t oemGlyphs;         // the option when saving
        const char* written;            // "" when the key must not be written
    } const cases[] = {
        {"never_set", {}, 1, ""},
        {"turned_off", {}, 0, "0"},
        {"turned_on_again", {"OemGlyphs=0"}, 1, "1"},
        {"kept_on", {"OemGlyphs=1"}, 1, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeStore store(c.file);
        DisplayOptions d = DefaultDisplayOptions();
        d.oemGlyphs = c.oemGlyphs;
        PrintOptions p = DefaultPrintOptions();
        WriteDisplaySettings(&store, "Ambrel", &d, &p, nullptr);
        std::string seen;
        for (const StoredKey& w : store.writes)
            if (w.key == "OemGlyphs") seen = w.value;
        EXPECT_EQ(seen, c.written);
    }
}

TEST(OemGlyphsKey, ReadAsOnUnlessZero) {
    EXPECT_EQ(DefaultDisplayOptions().oemGlyphs, 1);
    struct Read {
        const char* line;
        std::int32_t expected;
    } const reads[] = {{"OemGlyphs=0", 0}, {"OemGlyphs=1", 1}, {"OemGlyphs=7", 1},
                       {"OemGlyphs=x", 0}, {"OemGlyphs=", 0}, {"Other=0", 1}};
    for (const Read& r : reads) {
        FakeStore store({r.line});
        DisplayOptions d = DefaultDisplayOptions();
        PrintOptions p = DefaultPrintOptions();
        ReadSettingsFrom(&store, "Ambrel", &d, &p);
        EXPECT_EQ(d.oemGlyphs, r.expected) << r.line;
    }
}

}  // namespace
