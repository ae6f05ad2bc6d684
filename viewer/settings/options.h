// The persistent option records, process-wide: what the settings file holds
// at run time. Read once at start, changed by dialogs and commands, written
// only by the Save buttons. Portable: the font description mirrors LOGFONTA
// field for field so that the Win32 side can copy it over.
#pragma once

#include <cstdint>

constexpr std::int32_t kCwUseDefault = INT32_MIN;  // CW_USEDEFAULT
constexpr int kFaceNameSize = 32;                  // LF_FACESIZE

// Same layout as LOGFONTA.
struct LogFont {
    std::int32_t lfHeight;
    std::int32_t lfWidth;
    std::int32_t lfEscapement;
    std::int32_t lfOrientation;
    std::int32_t lfWeight;
    std::uint8_t lfItalic;
    std::uint8_t lfUnderline;
    std::uint8_t lfStrikeOut;
    std::uint8_t lfCharSet;
    std::uint8_t lfOutPrecision;
    std::uint8_t lfClipPrecision;
    std::uint8_t lfQuality;
    std::uint8_t lfPitchAndFamily;
    char lfFaceName[kFaceNameSize];
};

struct DisplayOptions {
    std::int32_t format;              // 0 Text, 1 Hex Dump, 2 Raw Text
    std::uint32_t flags;              // live display flags word of the current format
    std::uint32_t formatFlags[3];     // stored word of each format
    std::int32_t charCode;            // 0 ANSI, 1 ASCII, 2 EBCDIC, 3 UTF-8, 4 UTF-16 LE, 5 UTF-16 BE
    std::int32_t lineLength;          // width when DF_FIXED_LENGTH is set
    std::int32_t tabLength;           // 1..255
    std::int8_t vertScroll;           // 0 never, 1 always, 2 when needed
    std::int8_t horzScroll;
    std::int32_t escExit;
    std::int32_t savePos;
    char faceName[kFaceNameSize];
    std::int32_t pointSize;           // 1..240
    LogFont logFont;
    std::int32_t windowTop, windowLeft, windowHeight, windowWidth;
    std::int32_t diagMode;
    std::int32_t statusLine;          // non-zero: the status line is shown ("StatusLine")
    std::int32_t follow;              // non-zero: follow mode (option F); never stored
    std::int32_t reportCause;         // "ReportCause": a diagnostic report says why the file
                                      // cannot be read, and Home brings the view back
    std::int32_t detectCode;          // "DetectCode": a byte-order mark picks the code
    std::int32_t codeFromCommandLine; // a code letter was given: no detection
    std::int32_t codeBeforeMark;      // the code the user chose while a byte-order
                                      // mark's (or a detected code) holds; -1 while
                                      // the user's holds
    std::int32_t ebcdicLineEnds;      // "EbcdicLineEnds": in EBCDIC its NL and LF end
                                      // lines in Text (0: records, one line as before)
    std::int32_t oemGlyphs;           // "OemGlyphs": the ASCII code draws the OEM
                                      // characters themselves; 0: their ANSI look-alikes
};

// The character codes, as charCode numbers them.
constexpr int kCodeCount = 6;
constexpr int kCharCodeUtf8 = 3;

// Print option bits.
constexpr std::uint32_t PO_DATETIME = 0x001;
constexpr std::uint32_t PO_PAGENUMBER = 0x002;
constexpr std::uint32_t PO_FILENAME = 0x004;
constexpr std::uint32_t PO_FULLPATH = 0x008;
constexpr std::uint32_t PO_EJECT_FF = 0x100;
constexpr std::uint32_t PO_PAGE_TITLES = 0x200;

struct PrintOptions {
    std::uint32_t flags;
    std::int32_t marginTop, marginLeft, marginRight, marginBottom;  // 1/100 inch
};

// The defaults a fresh start has before the settings are read.
DisplayOptions DefaultDisplayOptions();
PrintOptions DefaultPrintOptions();

// Sets the code bits of the three stored words and of the live word from
// charCode: ASCII for 1, EBCDIC for 2, the Unicode codes for 3 to 5, neither
// otherwise.
void ApplyCharCode(DisplayOptions* options);
// The same on g_displayOptions.
void ApplyCharCode();

// A file was loaded whose byte-order mark names the code `markCode` (3 to
// 5), or that has none (-1). A mark's code holds for its file alone: a file
// without one gets the code the user chose back.
void TakeFileCode(DisplayOptions* options, std::int32_t markCode);
// The user chose `code` (the menu, the dialog): it holds from now on, for
// the files without a mark too.
void ChooseCharCode(DisplayOptions* options, std::int32_t code);

// Whether the code shown is the file's (its byte-order mark's, or one
// detected in its bytes) rather than the one the user chose.
bool CodeIsDetected(const DisplayOptions& options);

// The display flags a layout of the current format takes: the live word
// and what the settings add to it that is never stored in a word.
std::uint32_t LayoutFlags(const DisplayOptions& options);

extern DisplayOptions g_displayOptions;
extern PrintOptions g_printOptions;
