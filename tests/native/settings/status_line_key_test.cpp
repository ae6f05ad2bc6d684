// "StatusLine": read at start, and written by the save only once the status
// line was ever turned on, so a file without it keeps its keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/fake_store.h"
#include "viewer/settings/settings_keys.h"

namespace {

struct Case {
    const char* name;
    std::vector<std::string> file;  // the settings file before
    std::int32_t statusLine;        // the option when saving
    const char* written;            // "" when the key must not be written
};

const Case kCases[] = {
    {"never_on", {}, 0, ""},
    {"turned_on", {}, 1, "1"},
    {"turned_off_again", {"StatusLine=1"}, 0, "0"},
    {"kept_on", {"StatusLine=1"}, 1, "1"},
};

TEST(StatusLineKey, WrittenOnlyOnceItWasOn) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        FakeStore store(c.file);
        DisplayOptions d = DefaultDisplayOptions();
        d.statusLine = c.statusLine;
        PrintOptions p = DefaultPrintOptions();
        WriteDisplaySettings(&store, "Ambrel", &d, &p, nullptr);
        std::string seen;
        for (const StoredKey& w : store.writes)
            if (w.key == "StatusLine") seen = w.value;
        EXPECT_EQ(seen, c.written);
    }
}

TEST(StatusLineKey, ReadAsOnOrOff) {
    struct Read {
        const char* line;
        std::int32_t expected;
    } const kReads[] = {{"StatusLine=1", 1}, {"StatusLine=0", 0}, {"StatusLine=7", 1},
                        {"StatusLine=x", 0}, {"Other=1", 0}};
    for (const Read& r : kReads) {
        FakeStore store({r.line});
        DisplayOptions d = DefaultDisplayOptions();
        PrintOptions p = DefaultPrintOptions();
        ReadSettingsFrom(&store, "Ambrel", &d, &p);
        EXPECT_EQ(d.statusLine, r.expected) << r.line;
    }
}

}  // namespace
