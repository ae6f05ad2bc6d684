/*
 * Turns the command line into a DumpOptions record, and that record into the display flags and
 * layout the engine takes. ParseDumpOptions looks each argument up in two static tables of rules,
 * and the rule's function checks the value and stores it; an argument that is no option becomes
 * the file. Once all arguments are read, it checks that the chosen probe has what it needs, so
 * options may come in any order. Failure travels back as false after one message on stderr, and
 * the record may then be partly filled. DumpFlags and DumpLayout only read the finished record.
 */
#include "tools/kaldo-dump/options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The sign is taken off first, then the 0x prefix, so "-0x10" gives -16. A leading zero does not
// mean octal: "010" is 10. The magnitude may be at most INT64_MAX for either sign, which leaves
// INT64_MIN out of reach. On failure *value is left as it was.
bool ParseNumber(const std::string& text, std::int64_t* value) {
    const char* s = text.c_str();
    bool negative = false;
    if (*s == '-') {
        negative = true;
        ++s;
    }
    int base = 10;
    if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s += 2;
    }
    // strtoull takes a sign of its own, so a second one as in "--5" or "0x-5" has to be refused
    // here. The empty check also catches a bare "-" or "0x".
    if (*s == '\0' || *s == '-' || *s == '+') return false;
    // strtoull sets errno on overflow but never clears it, so a value left from an earlier call
    // would make a good number look bad.
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(s, &end, base);
    // *end must be the terminating NUL, or "12k" would pass as 12. The upper bound keeps the cast
    // to a signed number, and its negation, in range.
    if (errno != 0 || *end != '\0' || v > static_cast<unsigned long long>(INT64_MAX)) return false;
    *value = negative ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v);
    return true;
}

namespace {

// The result is false in every case, so a caller can report and give up in one statement: return
// Fail(...).
bool Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "kaldo-dump: %s: %s\n", what, detail.c_str());
    return false;
}

// Parses in 64 bits first and narrows only after the range check, so 4294967296 is refused instead
// of wrapping to 0. *out is written only on success.
bool ToInt32(const std::string& option, const std::string& text, std::int32_t* out) {
    std::int64_t v;
    if (!ParseNumber(text, &v) || v < INT32_MIN || v > INT32_MAX)
        return Fail("bad number", option + " " + text);
    *out = static_cast<std::int32_t>(v);
    return true;
}

bool ToInt64(const std::string& option, const std::string& text, std::int64_t* out) {
    if (!ParseNumber(text, out)) return Fail("bad number", option + " " + text);
    return true;
}

// "N[:M]" with a default for M.
bool ToPair(const std::string& option, const std::string& text, std::int64_t* a, std::int64_t* b,
            std::int64_t bDefault) {
    // Without a colon this is npos, and substr(0, npos) is the whole text. "100" gives a = 100 and
    // b = bDefault; "100:3" gives 100 and 3.
    size_t colon = text.find(':');
    if (!ToInt64(option, text.substr(0, colon), a)) return false;
    *b = bDefault;
    // A colon promises a second number: "100:" hands an empty string to ToInt64 and fails, and
    // does not fall back to the default.
    if (colon != std::string::npos && !ToInt64(option, text.substr(colon + 1), b)) return false;
    return true;
}

// --step and --reposition: DELTA[:TARGET].
bool AddMove(DumpOptions* o, const std::string& a, const std::string& v, DumpOptions::WindowOp op) {
    // The delta comes first on the command line but is stored in the index field of the Fill, with
    // the target beside it. Without ":TARGET" the target is -1. Moves go into the same vector as
    // --fill, so the operations keep the order they were typed in.
    std::int64_t delta, target;
    if (!ToPair(a, v, &delta, &target, -1)) return false;
    // The index field is 32 bits wide, so a larger delta has to be refused before the cast below.
    if (delta < INT32_MIN || delta > INT32_MAX) return Fail("bad number", a + " " + v);
    o->fills.push_back({target, static_cast<std::int32_t>(delta), op});
    return true;
}

// One option: its name, whether a value follows it, and what it sets. A
// value that is out of range fails with a message.
struct OptionRule {
    const char* name;
    bool takesValue;
    // A plain function pointer, so the lambdas in the tables cannot capture anything; all they set
    // goes through o. The option's name arrives in a for messages, and v is empty when takesValue
    // is false.
    bool (*apply)(DumpOptions* o, const std::string& a, const std::string& v);
};

// Stores the position of v in names, so the order of a list is part of its meaning: "utf8" is
// fourth and gives 3, the number DumpFlags tests for. Adding a name anywhere but at the end
// renumbers the ones after it. The comparison is exact, case included.
bool Choose(const std::string& v, const char* const* names, int count, int* out,
            const char* what) {
    for (int k = 0; k < count; ++k) {
        if (v == names[k]) {
            *out = k;
            return true;
        }
    }
    return Fail(what, v);
}

// What a user of the dump gives.
const OptionRule kUserOptions[] = {
    {"--format", true, [](DumpOptions* o, const std::string&, const std::string& v) {
         // The numbers are taken as well as the names, so "1" and "hex" both give 1. The result
         // indexes kFormatters in DumpLayout.
         if (v == "0" || v == "1" || v == "2") {
             o->format = v[0] - '0';
             return true;
         }
         static const char* const names[] = {"text", "hex", "raw"};
         return Choose(v, names, 3, &o->format, "bad format");
     }},
    {"--code", true, [](DumpOptions* o, const std::string&, const std::string& v) {
         static const char* const names[] = {"ansi", "ascii", "ebcdic", "utf8", "utf16le", "utf16be"};
         return Choose(v, names, 6, &o->code, "bad character code");
     }},
    {"--wrap", false, [](DumpOptions* o, const std::string&, const std::string&) {
         o->wrap = true;
         return true;
     }},
    {"--no-wrap", false, [](DumpOptions* o, const std::string&, const std::string&) {
         o->wrap = false;
         return true;
     }},
    {"--expand-tabs", false, [](DumpOptions* o, const std::string&, const std::string&) {
         o->expandTabs = true;
         return true;
     }},
    {"--no-expand-tabs", false, [](DumpOptions* o, const std::string&, const std::string&) {
         o->expandTabs = false;
         return true;
     }},
    {"--ebcdic-records", false, [](DumpOptions* o, const std::string&, const std::string&) {
         o->ebcdicLineEnds = false;
         return true;
     }},
    {"--width", true, [](DumpOptions* o, const std::string& a, const std::string& v) {
         return ToInt32(a, v, &o->width);
     }},
    {"--tab", true, [](DumpOptions* o, const std::string& a, const std::string& v) {
         if (!ToInt32(a, v, &o->tab)) return false;
         if (o->tab < 1 || o->tab > 255) return Fail("tab length must be 1 to 255", v);
         return true;
     }},
    {"--offset", true, [](DumpOptions* o, const std::string& a, const std::string& v) {
         if (!ToInt64(a, v, &o->offset)) return false;
         // ParseNumber lets a minus sign through, so the lower bound is checked here; the upper
         // one is already ensured by the 64-bit parse.
         if (o->offset < 0) return Fail("offset must be 0 to 9223372036854775807", v);
         return true;
     }},
    {"--count", true, [](DumpOptions* o, const std::string& a, const std::string& v) {
         if (!ToInt64(a, v, &o->count)) return false;
         // The default of -1, meaning to the end, can therefore not be typed; it is had by leaving
         // --count out.
         if (o->count < 0) return Fail("bad number", a + " " + v);
         return true;
     }},
    {"--find", true, [](DumpOptions* o, const std::string&, const std::string& v) {
         o->findText = v;
         o->findGiven = true;
         // --find and --find-hex share findText, so when both are given the later one wins, and
         // this flag has to be set each time to go with the text.
         o->findIsHex = false;
         return true;
     }},
    {"--find-hex", true, [](DumpOptions* o, const std::string&, const std::string& v) {
         o->findText = v;
         o->findGiven = true;
         o->findIsHex = true;
         return true;
     }},
    {"--find-regex", true, [](DumpOptions* o, const std::string&, const std::string& v) {
         o->findRegex = v;
         o->findRegexGiven = true;
         return true;
     }},
    {"--match-case", false, [](DumpOptions* o, const std::string&, const std::string&) {
         o->matchCase = true;
         return true;
     }},
};

// Each decimal input has its own bit: 1 for --sep, 2 for --decimals, 4 for --min, 8 for --max.
// Bits are used and not a count, so giving --min twice does not stand in for a missing --max.
bool SetDecimalInt(const std::string& a, const std::string& v, std::int32_t* out, int bit,
                   DumpOptions* o) {
    if (!ToInt32(a, v, out)) return false;
    o->decimalInputs |= bit;
    return true;
}

// What the tests give the probes.
const OptionRule kProbeOptions[] = {
    {"--json", false, [](DumpOptions* o, const std::string&, const std::string&) {
         o->json = true;
         return true;
     }},
    {"--probe", true, [](DumpOptions* o, const std::string&, const std::string& v) {
         if (v != "format" && v != "window" && v != "search" && v != "decimal" && v != "dde" &&
             v != "heading")
             return Fail("bad probe", v);
         o->probe = v;
         return true;
     }},
    {"--flags", true, [](DumpOptions* o, const std::string& a, const std::string& v) {
         std::int64_t n;
         if (!ToInt64(a, v, &n)) return false;
         // n is 64 bits wide, so the full unsigned range up to 0xFFFFFFFF can be given and checked
         // before the cast.
         if (n < 0 || n > UINT32_MAX) return Fail("bad number", a + " " + v);
         o->flags = static_cast<std::uint32_t>(n);
         o->flagsGiven = true;
         return true;
     }},
    {"--direction", true, [](DumpOptions* o, const std::string&, const std::string& v) {
         if (v != "forward" && v != "backward") return Fail("bad direction", v);
         o->direction = v;
         return true;
     }},
    {"--block", true, [](DumpOptions* o, const std::string& a, const std::string& v) {
         if (!ToInt32(a, v, &o->block)) return false;
         if (o->block < 0) return Fail("bad number", a + " " + v);
         return true;
     }},
    {"--anchor", true, [](DumpOptions* o, const std::string& a, const std::string& v) {
         o->anchorGiven = true;
         return ToInt32(a, v, &o->anchor);
     }},
    {"--lines-capacity", true, [](DumpOptions* o, const std::string& a, const std::string& v) {
         if (!ToInt32(a, v, &o->linesCapacity)) return false;
         if (o->linesCapacity < 1 || o->linesCapacity > 32767)
             return Fail("lines capacity must be 1 to 32767", v);
         return true;
     }},
    {"--index", true, [](DumpOptions* o, const std::string& a, const std::string& v) {
         o->indexGiven = true;
         return ToInt32(a, v, &o->index);
     }},
    {"--text-capacity", true, [](DumpOptions* o, const std::string& a, const std::string& v) {
         if (!ToInt32(a, v, &o->textCapacity)) return false;
         if (o->textCapacity < 0) return Fail("bad number", a + " " + v);
         return true;
     }},
    {"--text-used", true, [](DumpOptions* o, const std::string& a, const std::string& v) {
         return ToInt32(a, v, &o->textUsed);
     }},
    {"--mark", true, [](DumpOptions* o, const std::string& a, const std::string& v) {
         std::int64_t off, bits;
         if (!ToPair(a, v, &off, &bits, LF_MARKED)) return false;
         o->marks.push_back({off, static_cast<std::int32_t>(bits)});
         return true;
     }},
    {"--fill", true, [](DumpOptions* o, const std::string& a, const std::string& v) {
         std::int64_t target, index;
         if (!ToPair(a, v, &target, &index, 0)) return false;
         // No operation is named, so op keeps its default, WindowOp::Fill, and the second number
         // is a table index and not a delta.
         o->fills.push_back({target, static_cast<std::int32_t>(index)});
         return true;
     }},
    {"--step", true, [](DumpOptions* o, const std::string& a, const std::string& v) {
         return AddMove(o, a, v, DumpOptions::WindowOp::Step);
     }},
    {"--reposition", true, [](DumpOptions* o, const std::string& a, const std::string& v) {
         return AddMove(o, a, v, DumpOptions::WindowOp::Reposition);
     }},
    {"--page-lines", true, [](DumpOptions* o, const std::string& a, const std::string& v) {
         return ToInt32(a, v, &o->pageLines);
     }},
    {"--pattern", true, [](DumpOptions* o, const std::string&, const std::string& v) {
         o->pattern = v;
         o->patternGiven = true;
         o->patternIsHex = false;
         return true;
     }},
    {"--pattern-hex", true, [](DumpOptions* o, const std::string&, const std::string& v) {
         // The digits are kept as typed, in a field apart from the raw bytes of --pattern;
         // patternIsHex tells which of the two was given last.
         o->patternHexText = v;
         o->patternGiven = true;
         o->patternIsHex = true;
         return true;
     }},
    {"--mark-all", false, [](DumpOptions* o, const std::string&, const std::string&) {
         o->markAll = true;
         return true;
     }},
    {"--text", true, [](DumpOptions* o, const std::string&, const std::string& v) {
         o->text = v;
         o->textGiven = true;
         return true;
     }},
    {"--sep", true, [](DumpOptions* o, const std::string&, const std::string& v) {
         // The size counts bytes, so a character that takes two or more bytes in UTF-8 is refused,
         // as is an empty value.
         if (v.size() != 1) return Fail("--sep takes one character", v);
         o->separator = v[0];
         o->decimalInputs |= 1;
         return true;
     }},
    {"--decimals", true, [](DumpOptions* o, const std::string& a, const std::string& v) {
         return SetDecimalInt(a, v, &o->decimals, 2, o);
     }},
    {"--min", true, [](DumpOptions* o, const std::string& a, const std::string& v) {
         return SetDecimalInt(a, v, &o->minimum, 4, o);
     }},
    {"--max", true, [](DumpOptions* o, const std::string& a, const std::string& v) {
         return SetDecimalInt(a, v, &o->maximum, 8, o);
     }},
    {"--time", true, [](DumpOptions* o, const std::string&, const std::string& v) {
         // YYYY-MM-DDTHH:MM, local time.
         char end = 0;
         // The final %c is there to catch trailing text: "2024-03-05T14:30" converts five fields
         // and passes, while "2024-03-05T14:305" reads minute 30, then '5' into end, and fails
         // with six.
         if (std::sscanf(v.c_str(), "%4d-%2d-%2dT%2d:%2d%c", &o->year, &o->month, &o->day,
                         &o->hour, &o->minute, &end) != 5 ||
             o->year < 1900 || o->month < 1 || o->month > 12 || o->day < 1 || o->day > 31 ||
             o->hour < 0 || o->hour > 23 || o->minute < 0 || o->minute > 59)
             return Fail("--time takes YYYY-MM-DDTHH:MM", v);
         o->timeGiven = true;
         return true;
     }},
    {"--intl", true, [](DumpOptions* o, const std::string&, const std::string& v) {
         const size_t equals = v.find('=');
         // Splits at the first '=', so a value may itself contain one and may be empty, but a key
         // may not be empty. A repeated key is appended again, not replaced.
         if (equals == std::string::npos || equals == 0) return Fail("--intl takes KEY=VALUE", v);
         o->intl.emplace_back(v.substr(0, equals), v.substr(equals + 1));
         return true;
     }},
    {"--name", true, [](DumpOptions* o, const std::string&, const std::string& v) {
         o->name = v;
         o->nameGiven = true;
         return true;
     }},
    {"--execute", true, [](DumpOptions* o, const std::string&, const std::string& v) {
         o->execute = v;
         o->executeGiven = true;
         o->executeIsHex = false;
         return true;
     }},
    {"--execute-hex", true, [](DumpOptions* o, const std::string&, const std::string& v) {
         o->execute = v;
         o->executeGiven = true;
         o->executeIsHex = true;
         return true;
     }},
};

// Names must match in full; abbreviations and "--name=value" forms are not found. The result
// points into a static table, so it stays valid, and null means the argument is no known option.
const OptionRule* FindRule(const std::string& name) {
    for (const OptionRule& r : kUserOptions)
        if (name == r.name) return &r;
    for (const OptionRule& r : kProbeOptions)
        if (name == r.name) return &r;
    return nullptr;
}

}  // namespace

bool ParseDumpOptions(int argc, char** argv, DumpOptions* o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (const OptionRule* rule = FindRule(a)) {
            std::string v;
            if (rule->takesValue) {
                if (i + 1 >= argc) return Fail("missing value", a);
                // The next argument is taken as the value whatever it looks like, so "--offset -5"
                // reaches the range check and "--find --json" searches for the text "--json".
                // Advancing i keeps the loop from reading it again as an option.
                v = argv[++i];
            }
            if (!rule->apply(o, a, v)) return false;
        } else if (a.size() > 1 && a[0] == '-') {
            // A lone "-" is only one character long and so does not come here; it is taken as a
            // file name.
            return Fail("unknown option", a);
        } else if (o->file.empty()) {
            o->file = a;
        } else {
            return Fail("more than one file", a);
        }
    }
    // The decimal probe reads no file.
    if (o->probe == "decimal") {
        if (!o->json) return Fail("--probe needs --json", o->probe);
        // 15 is 1 + 2 + 4 + 8, all four bits set by --sep, --decimals, --min and --max. The
        // defaults in DumpOptions do not count as given.
        if (!o->textGiven || o->decimalInputs != 15)
            return Fail("--probe decimal needs", "--text, --sep, --decimals, --min and --max");
        return true;
    }
    // The heading probe reads no file.
    if (o->probe == "heading") {
        if (!o->file.empty()) return Fail("--probe heading takes no file", o->file);
        if (!o->json) return Fail("--probe needs --json", o->probe);
        if (!o->timeGiven) return Fail("--probe heading needs", "--time YYYY-MM-DDTHH:MM");
        return true;
    }
    // The DDE probe reads no file.
    if (o->probe == "dde") {
        if (!o->file.empty()) return Fail("--probe dde takes no file", o->file);
        if (!o->json) return Fail("--probe needs --json", o->probe);
        if (!o->executeGiven) return Fail("--probe dde needs", "--execute or --execute-hex");
        return true;
    }
    // From here on a file is required: for a plain dump, a find, and the format, window and search
    // probes. The probes above have already returned.
    if (o->file.empty()) return Fail("usage", "kaldo-dump [options] FILE");
    // The longest path accepted is kPathSize - 1 bytes, which fits a buffer of kPathSize together
    // with its NUL.
    if (o->file.size() >= kPathSize) return Fail("path too long", o->file);
    if (!o->probe.empty() && !o->json) return Fail("--probe needs --json", o->probe);
    return true;
}

// o.format is used as an index without a check. Parsing keeps it at 0 to 2; code that fills a
// DumpOptions by hand must do the same.
Layout DumpLayout(const DumpOptions& o) {
    return Layout{kFormatters[o.format], DumpFlags(o), o.width, o.tab};
}

std::uint32_t DumpFlags(const DumpOptions& o) {
    // A --flags word replaces everything built below, so --wrap, --expand-tabs and --code then
    // have no effect on the result. The separate flagsGiven is needed because 0 is a valid word to
    // ask for.
    if (o.flagsGiven) return o.flags;
    std::uint32_t flags = 0;
    if (o.wrap) flags |= DF_WRAP;
    if (o.expandTabs) flags |= DF_EXPAND_TABS;
    if (o.code == 1) flags |= DF_CODE_ASCII;
    // The line-end bit goes only with EBCDIC, so --ebcdic-records changes nothing under another
    // code. Code 0, ansi, matches none of these tests and is expressed by having no code bit set.
    if (o.code == 2) flags |= o.ebcdicLineEnds ? DF_CODE_EBCDIC | DF_EBCDIC_LINE_ENDS : DF_CODE_EBCDIC;
    if (o.code == 3) flags |= DF_CODE_UTF8;
    if (o.code == 4) flags |= DF_CODE_UTF16LE;
    if (o.code == 5) flags |= DF_CODE_UTF16BE;
    return flags;
}

// What --help prints: every option of both modes.
const char kDumpUsage[] =
    "usage: kaldo-dump [options] FILE\n"
    "Prints FILE's display lines as the viewer shows them, in UTF-8.\n"
    "  --format text|hex|raw   display format (default text)\n"
    "  --code ansi|ascii|ebcdic|utf8|utf16le|utf16be\n"
    "                          character code (default ansi; a byte-order mark\n"
    "                          is not looked at)\n"
    "  --ebcdic-records        in EBCDIC, NL (15) and LF (25) do not end lines\n"
    "  --width N               characters per line (default 80)\n"
    "  --wrap | --no-wrap      wrap long text lines (default off)\n"
    "  --expand-tabs | --no-expand-tabs  (default on); --tab N (default 8)\n"
    "  --offset N  --count N   start offset and number of lines\n"
    "  --find TEXT | --find-hex HEX [--match-case]\n"
    "                          print the offset of every match; exit 1 if none\n"
    "  --find-regex PATTERN [--match-case] [--code utf8]\n"
    "                          the same for a regular expression (PCRE2), matched\n"
    "                          line by line; exit 2 for a bad pattern, 1 if none\n"
    "                          or when a line exhausts the match limits\n"
    "  --json --probe format|window|search ...  engine records as JSON\n"
    "    window: --fill TARGET[:INDEX], --step DELTA[:TARGET], --reposition DELTA[:TARGET]\n"
    "  --json --probe decimal --text T --sep C --decimals D --min LO --max HI [--name NAME]\n"
    "                          a dialog's decimal field check (no FILE)\n"
    "  --json --probe dde --execute TEXT | --execute-hex HEX   (no FILE)\n"
    "                          the DDE server's execute loop on one transaction's data\n"
    "                          (TEXT is sent with its NUL; HEX gives the exact bytes)\n"
    "  --json --probe heading --time YYYY-MM-DDTHH:MM [--intl KEY=VALUE]...   (no FILE)\n"
    "                          a printed page heading's date and time\n";
