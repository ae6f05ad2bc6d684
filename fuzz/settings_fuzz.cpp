// The settings value rules on any file text: reading never fails, every
// value lands within its limits, and what is written reads back the same.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "fakes/fake_store.h"
#include "viewer/settings/settings_keys.h"

namespace {

// The order decides which input bytes go to which key, so a key put in the middle changes what
// saved inputs mean. The entry with a bar names its section before the key.
const char* const kKeys[] = {"Options0", "Options1", "Options2", "PrintOptions", "Format",
                             "CharCode", "LineLength", "TabLength", "VertScroll", "HorzScroll",
                             "EscExit", "SavePos", "Font", "FontWeight", "FontItalic",
                             "WindowPos", "PageMargins", "Kaldo Setup|DiagMode", "DetectCode"};

// The fields the display settings write.
bool Same(const DisplayOptions& a, const DisplayOptions& b) {
    // Names are compared as texts, so bytes after their NUL do not count. The flags kept for each
    // format are compared as a whole array.
    return a.format == b.format && a.flags == b.flags &&
           std::memcmp(a.formatFlags, b.formatFlags, sizeof a.formatFlags) == 0 &&
           a.charCode == b.charCode && a.lineLength == b.lineLength &&
           a.tabLength == b.tabLength && a.vertScroll == b.vertScroll &&
           a.horzScroll == b.horzScroll && a.escExit == b.escExit && a.savePos == b.savePos &&
           std::strcmp(a.faceName, b.faceName) == 0 && a.pointSize == b.pointSize &&
           a.logFont.lfWeight == b.logFont.lfWeight && a.logFont.lfItalic == b.logFont.lfItalic &&
           std::strcmp(a.logFont.lfFaceName, b.logFont.lfFaceName) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    std::vector<std::string> lines;
    for (const char* key : kKeys) {
        if (!in.Bit()) continue;
        std::string value = in.Bytes(static_cast<std::size_t>(in.Range(0, 140)));
        // A NUL or a line break would end the value early, so each becomes a blank and every entry
        // stays one "key=value" line.
        for (char& c : value)
            if (c == '\0' || c == '\n') c = ' ';
        lines.push_back(std::string(key) + "=" + value);
    }
    FakeStore store(lines);
    DisplayOptions d = DefaultDisplayOptions();
    PrintOptions p = DefaultPrintOptions();
    ReadSettingsFrom(&store, "Ambrel", &d, &p);
    // The limits are checked on the values as first read, before the round trip, so that a bad
    // value is reported by its own name and not as a difference.
    if (d.format < 0 || d.format > 2) FuzzFail("format", d.format);
    if (d.charCode < 0 || d.charCode >= kCodeCount) FuzzFail("char code", d.charCode);
    if (d.detectCode != 0 && d.detectCode != 1) FuzzFail("code detection", d.detectCode);
    if (d.tabLength < 1 || d.tabLength > 255) FuzzFail("tab length", d.tabLength);
    if (d.vertScroll < 0 || d.vertScroll > 2 || d.horzScroll < 0 || d.horzScroll > 2)
        FuzzFail("scroll modes", d.vertScroll, d.horzScroll);
    if (d.pointSize < 1 || d.pointSize > 240) FuzzFail("point size", d.pointSize);
    // Same uses strcmp on this name, so its array must end in a NUL before that call.
    if (d.logFont.lfFaceName[sizeof d.logFont.lfFaceName - 1] != '\0') FuzzFail("face name");

    // A second, empty store, so that the second read sees just what was written and none of the
    // raw input text.
    FakeStore written;
    WriteDisplaySettings(&written, "Ambrel", &d, &p, nullptr);
    // Both reads start from the defaults, so a field that neither the text nor the writer sets is
    // equal on both sides.
    DisplayOptions again = DefaultDisplayOptions();
    PrintOptions printAgain = DefaultPrintOptions();
    ReadSettingsFrom(&written, "Ambrel", &again, &printAgain);
    if (!Same(d, again)) FuzzFail("the display settings do not read back as written");
    // The print flags pass through the same write and read but lie outside Same, so they are
    // compared here.
    if (p.flags != printAgain.flags) FuzzFail("the print options do not read back");
    return 0;
}
