#include "viewer/settings/settings_keys.h"

#include <cstdio>
#include <cstring>

#include "common/leading_number.h"
#include "common/profile_path.h"
#include "viewer/engine/engine.h"

namespace {

// Only these bits ever belong to a stored word; others in a hand-edited
// file (DF_KEEP_FORMFEED, PO_WHOLE_FILE, ...) would change behaviour.
constexpr std::uint32_t kStoredDisplayBits = DF_WRAP | DF_SPARE | DF_BACKGROUND |
                                             DF_FIXED_LENGTH | DF_EXPAND_TABS |
                                             DF_CODE_ASCII | DF_CODE_EBCDIC;
constexpr std::uint32_t kStoredPrintBits =
    PO_DATETIME | PO_PAGENUMBER | PO_FILENAME | PO_FULLPATH | PO_EJECT_FF | PO_PAGE_TITLES;

// The dialog's upper limit of the line length; a wider one is never saved.
constexpr std::int32_t kMaxLineLength = 32767;

// "Options%d" of a format index, in the 12-byte buffer the key needs.
struct OptionsKey {
    char text[12];
    explicit OptionsKey(int index) { std::snprintf(text, sizeof text, "Options%d", index); }
};

// All reads share one buffer, so a pointer returned by Text holds only until the next Text or Int
// call.
struct Reader {
    SettingsStore* store;
    const char* section;
    ValueText value;

    const char* Text(const char* key, const char* fallback) {
        store->Get(section, key, fallback, &value);
        // Ends the text even if a store filled the buffer to its last byte.
        value.text[kValueSize - 1] = '\0';
        return value.text;
    }
    std::int32_t Int(const char* key, const char* fallback) {
        return LeadingInt(Text(key, fallback));
    }
};

// Each call overwrites the one buffer just before it is stored; the "Font" value is built in the
// same buffer.
struct Writer {
    SettingsStore* store;
    const char* section;
    char value[kValueSize];

    void Int(const char* key, std::int32_t number) {
        std::snprintf(value, sizeof value, "%d", static_cast<int>(number));
        store->Put(section, key, value);
    }
    // Written unsigned, so a word with its top bit set does not turn into a negative number.
    void Word(const char* key, std::uint32_t number) {
        std::snprintf(value, sizeof value, "%u", static_cast<unsigned>(number));
        store->Put(section, key, value);
    }
    void Four(const char* key, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
        std::snprintf(value, sizeof value, "%d,%d,%d,%d", static_cast<int>(a),
                      static_cast<int>(b), static_cast<int>(c), static_cast<int>(d));
        store->Put(section, key, value);
    }
};

std::int32_t Saturate(std::int64_t value) {
    return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN
                                                             : static_cast<std::int32_t>(value);
}

}  // namespace

WindowBox BoxFromEdges(std::int32_t left, std::int32_t top, std::int32_t right,
                       std::int32_t bottom) {
    // The differences are taken in 64 bits, as two int32 edges can lie further apart than an int32
    // holds: bottom 2147483647 and top -1 give 2147483648, stored as 2147483647.
    return WindowBox{top, left, Saturate(std::int64_t{bottom} - top),
                     Saturate(std::int64_t{right} - left)};
}

void ReadSettingsFrom(SettingsStore* store, const char* section, DisplayOptions* display,
                      PrintOptions* print) {
    DisplayOptions& d = *display;
    Reader setup{store, kSetupSection, {}};
    d.diagMode = setup.Int("DiagMode", "0");

    Reader r{store, section, {}};
    for (int i = 0; i < 3; ++i) {
        const char* text = r.Text(OptionsKey(i).text, "");
        if (text[0] != '\0') d.formatFlags[i] = LeadingWord(text) & kStoredDisplayBits;
    }
    print->flags = LeadingWord(r.Text("PrintOptions", "15")) & kStoredPrintBits;

    std::int32_t margins[4];
    CommaFields(r.Text("PageMargins", "0,0,0,0"), margins, 4);
    print->marginTop = margins[0];
    print->marginLeft = margins[1];
    print->marginRight = margins[2];
    print->marginBottom = margins[3];

    d.format = ChoiceIndex(r.Int("Format", "0"));
    d.flags = d.formatFlags[d.format];
    d.charCode = CodeIndex(r.Int("CharCode", "0"));
    d.detectCode = r.Int("DetectCode", "1") != 0 ? 1 : 0;
    d.lineLength = ClampInt(r.Int("LineLength", "127"), 8, kMaxLineLength);
    d.tabLength = ClampInt(r.Int("TabLength", "8"), 1, 255);
    d.vertScroll = ScrollMode(r.Int("VertScroll", "2"));
    d.horzScroll = ScrollMode(r.Int("HorzScroll", "0"));

    FontValue(r.Text("Font", "Courier,10"), d.faceName, kFaceNameSize, &d.pointSize);
    d.logFont.lfWeight = ClampInt(r.Int("FontWeight", "0"), 0, 900);
    std::uint32_t italic = static_cast<std::uint32_t>(r.Int("FontItalic", "0"));
    d.logFont.lfItalic = static_cast<std::uint8_t>(italic & 0xFF);
    std::memcpy(d.logFont.lfFaceName, d.faceName, kFaceNameSize);
    d.logFont.lfHeight = d.pointSize;

    d.escExit = r.Int("EscExit", "0");
    d.savePos = r.Int("SavePos", "0");
    d.statusLine = r.Int("StatusLine", "0") != 0 ? 1 : 0;
    d.ebcdicLineEnds = r.Int("EbcdicLineEnds", "1") != 0 ? 1 : 0;
    d.reportCause = r.Int("ReportCause", "1") != 0 ? 1 : 0;
    d.oemGlyphs = r.Int("OemGlyphs", "1") != 0 ? 1 : 0;
    ApplyCharCode(display);

    std::int32_t box[4];
    CommaFields(r.Text("WindowPos", "-2147483648,-2147483648,-2147483648,-2147483648"), box, 4);
    d.windowTop = box[0];
    d.windowLeft = box[1];
    d.windowHeight = box[2];
    d.windowWidth = box[3];
}

void WriteDisplaySettings(SettingsStore* store, const char* section,
                          const DisplayOptions* display, const PrintOptions* print,
                          const WindowBox* box) {
    // The code the user chose, not the one a byte-order mark chose for the
    // file shown.
    DisplayOptions d = *display;
    if (d.codeBeforeMark >= 0) {
        d.charCode = d.codeBeforeMark;
        ApplyCharCode(&d);
    }
    Writer w{store, section, {}};
    for (int i = 0; i < 3; ++i) w.Word(OptionsKey(i).text, d.formatFlags[i]);
    w.Word("PrintOptions", print->flags);
    w.Int("Format", d.format);
    w.Int("CharCode", d.charCode);
    w.Int("LineLength", d.lineLength);
    w.Int("TabLength", d.tabLength);
    w.Int("VertScroll", d.vertScroll);
    w.Int("HorzScroll", d.horzScroll);
    w.Int("EscExit", d.escExit);
    w.Int("SavePos", d.savePos);
    std::snprintf(w.value, sizeof w.value, "%.*s,%d", kFaceNameSize - 1, d.faceName,
                  static_cast<int>(d.pointSize));
    store->Put(section, "Font", w.value);
    w.Int("FontWeight", d.logFont.lfWeight);
    w.Word("FontItalic", d.logFont.lfItalic);
    // Written once the status line was turned on (EBCDIC's line ends turned
    // off), so that a file that never had it keeps exactly the keys it
    // always had.
    ValueText held;
    store->Get(section, "StatusLine", "", &held);
    if (d.statusLine != 0 || held.text[0] != '\0') w.Int("StatusLine", d.statusLine != 0 ? 1 : 0);
    // Likewise once it was turned off.
    store->Get(section, "ReportCause", "", &held);
    if (d.reportCause == 0 || held.text[0] != '\0') w.Int("ReportCause", d.reportCause != 0 ? 1 : 0);
    // Likewise the ANSI look-alikes of the ASCII code, once asked for.
    store->Get(section, "OemGlyphs", "", &held);
    if (d.oemGlyphs == 0 || held.text[0] != '\0') w.Int("OemGlyphs", d.oemGlyphs != 0 ? 1 : 0);
    // Likewise EBCDIC's line ends, once turned off.
    store->Get(section, "EbcdicLineEnds", "", &held);
    if (d.ebcdicLineEnds == 0 || held.text[0] != '\0')
        w.Int("EbcdicLineEnds", d.ebcdicLineEnds != 0 ? 1 : 0);
    if (box) w.Four("WindowPos", box->top, box->left, box->height, box->width);
}

// The margins are written only here; WriteDisplaySettings stores the print flags but leaves the
// margins as they are in the file.
void WritePrintSettings(SettingsStore* store, const char* section, const PrintOptions* print) {
    Writer w{store, section, {}};
    w.Word("PrintOptions", print->flags);
    w.Four("PageMargins", print->marginTop, print->marginLeft, print->marginRight,
           print->marginBottom);
}
