// kaldo-dump's command line: every option of both modes, parsed once.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "viewer/engine/engine.h"

struct DumpOptions {
    std::string file;
    int format = 0;
    int code = 0;              // 0 ansi, 1 ascii, 2 ebcdic, 3 utf8, 4 utf16le, 5 utf16be
    bool wrap = false;
    bool expandTabs = true;
    bool ebcdicLineEnds = true; // in EBCDIC its NL and LF end lines (--ebcdic-records: not)
    bool flagsGiven = false;
    std::uint32_t flags = 0;   // --flags, replaces the built word
    std::int32_t width = 80;
    std::int32_t tab = 8;
    FileOffset offset = 0;
    std::int64_t count = -1;   // lines; -1 = to the end
    bool json = false;
    std::string probe;         // format | window | search | decimal | dde | heading

    // --probe format
    std::string direction = "forward";
    std::int32_t block = kReadBlockSize;
    bool anchorGiven = false;
    std::int32_t anchor = 0;
    std::int32_t linesCapacity = kLineEntries;
    bool indexGiven = false;
    std::int32_t index = 0;
    std::int32_t textCapacity = kTextBytes;
    std::int32_t textUsed = 0;

    // --probe window
    struct Mark { FileOffset offset; std::int32_t bits; };
    // One operation on the line window: FillLineWindow(target, index), or a
    // move of the page as the window makes it (--step, --reposition).
    enum class WindowOp { Fill, Step, Reposition };
    struct Fill {
        FileOffset target;
        std::int32_t index;  // Fill: the table index; Step and Reposition: the line delta
        WindowOp op = WindowOp::Fill;
    };
    std::vector<Mark> marks;
    std::vector<Fill> fills;
    std::int32_t pageLines = 20;

    // --probe search and --find
    bool patternGiven = false;
    std::string pattern;       // raw bytes
    bool patternIsHex = false;
    std::string patternHexText;
    bool matchCase = false;
    bool markAll = false;
    std::string findText;      // --find / --find-hex
    bool findGiven = false;
    bool findIsHex = false;
    std::string findRegex;     // --find-regex
    bool findRegexGiven = false;

    // --probe decimal
    bool textGiven = false;
    std::string text;
    char separator = '.';
    std::int32_t decimals = 2;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    bool nameGiven = false;
    std::string name;
    int decimalInputs = 0;     // bits of --sep, --decimals, --min, --max given

    // --probe heading: the moment and the "intl" keys given (KEY=VALUE)
    bool timeGiven = false;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    std::vector<std::pair<std::string, std::string>> intl;

    // --probe dde: the data of one execute transaction
    bool executeGiven = false;
    bool executeIsHex = false;
    std::string execute;       // --execute TEXT, or the digits of --execute-hex
};

// Parses argv; on failure prints the reason to stderr and returns false.
bool ParseDumpOptions(int argc, char** argv, DumpOptions* options);

// The display flags word the options ask for.
std::uint32_t DumpFlags(const DumpOptions& options);
// The layout the options ask for: format, flags, width and tab length.
Layout DumpLayout(const DumpOptions& options);

// Parses a decimal or 0x-hex number with an optional minus sign.
bool ParseNumber(const std::string& text, std::int64_t* value);

// What --help prints.
extern const char kDumpUsage[];
