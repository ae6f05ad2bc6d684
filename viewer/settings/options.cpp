/*
 * Builds the default display and print options and keeps the flag words in step with the character
 * code. TakeFileCode and ChooseCharCode change charCode, then ApplyCharCode rewrites the code bits
 * of the three stored words and the live word. While a file's mark overrides the user's code,
 * codeBeforeMark holds that code; otherwise it is -1. LayoutFlags derives its word from the live
 * one and stores nothing.
 */
#include "options.h"

#include <cstring>
#include <initializer_list>

#include "viewer/engine/engine.h"

DisplayOptions DefaultDisplayOptions() {
    DisplayOptions d;
    std::memset(&d, 0, sizeof d);
    d.format = 0;
    d.formatFlags[0] = DF_EXPAND_TABS | DF_CODE_ASCII;
    d.formatFlags[1] = DF_WRAP | DF_SPARE;
    d.formatFlags[2] = DF_WRAP | DF_CODE_ASCII;
    d.flags = d.formatFlags[0];
    d.charCode = 0;
    d.detectCode = 1;
    d.reportCause = 1;
    d.codeBeforeMark = -1;
    d.ebcdicLineEnds = 1;
    d.oemGlyphs = 1;
    d.lineLength = 127;
    d.tabLength = 8;
    d.vertScroll = 2;
    d.horzScroll = 0;
    std::strcpy(d.faceName, "Courier");
    d.pointSize = 10;
    d.logFont.lfCharSet = 1;  // DEFAULT_CHARSET
    std::strcpy(d.logFont.lfFaceName, "Courier");
    d.windowTop = d.windowLeft = d.windowHeight = d.windowWidth = kCwUseDefault;
    return d;
}

PrintOptions DefaultPrintOptions() {
    PrintOptions p;
    std::memset(&p, 0, sizeof p);
    p.flags = 15;
    return p;
}

DisplayOptions g_displayOptions = DefaultDisplayOptions();
PrintOptions g_printOptions = DefaultPrintOptions();

void ApplyCharCode() { ApplyCharCode(&g_displayOptions); }

void ApplyCharCode(DisplayOptions* options) {
    DisplayOptions& d = *options;
    static const std::uint32_t kBits[kCodeCount] = {0, DF_CODE_ASCII, DF_CODE_EBCDIC,
                                                   DF_CODE_UTF8, DF_CODE_UTF16LE, DF_CODE_UTF16BE};
    // Code 0 and codes out of range give no bits, so the loop then only clears.
    const std::uint32_t code = d.charCode >= 0 && d.charCode < kCodeCount ? kBits[d.charCode] : 0;
    for (std::uint32_t* word : {&d.formatFlags[0], &d.formatFlags[1], &d.formatFlags[2], &d.flags})
        *word = (*word & ~(DF_CODE_ASCII | DF_CODE_EBCDIC | DF_CODE_UNICODE)) | code;
}

void TakeFileCode(DisplayOptions* options, std::int32_t markCode) {
    DisplayOptions& d = *options;
    if (markCode >= 0) {
        // Only the first of several marks in a row saves the code: with user code 1, marks 3 and
        // then 4 leave 1 here, and a negative markCode then restores 1, not 3.
        if (d.codeBeforeMark < 0) d.codeBeforeMark = d.charCode;
        d.charCode = markCode;
    } else if (d.codeBeforeMark >= 0) {
        d.charCode = d.codeBeforeMark;
        d.codeBeforeMark = -1;
    } else {
        return;  // the user's code holds, and the words stay as they are
    }
    ApplyCharCode(&d);
}

void ChooseCharCode(DisplayOptions* options, std::int32_t code) {
    options->charCode = code;
    // Without this, the next file without a mark would undo the choice.
    options->codeBeforeMark = -1;
    ApplyCharCode(options);
}

bool CodeIsDetected(const DisplayOptions& options) {
    return options.codeBeforeMark >= 0 && options.codeBeforeMark != options.charCode;
}

std::uint32_t LayoutFlags(const DisplayOptions& options) {
    // Cleared first, so that these two bits follow the settings alone.
    std::uint32_t flags = options.flags & ~(DF_EBCDIC_LINE_ENDS | DF_OEM_GLYPHS);
    // The ASCII code draws the OEM characters unless the settings keep the
    // ANSI look-alikes; EBCDIC's NL and LF end lines unless its lines are
    // records. Each bit acts only with its code.
    if ((flags & DF_CODE_ASCII) && options.oemGlyphs) flags |= DF_OEM_GLYPHS;
    if ((flags & DF_CODE_EBCDIC) && options.ebcdicLineEnds) flags |= DF_EBCDIC_LINE_ENDS;
    return flags;
}
