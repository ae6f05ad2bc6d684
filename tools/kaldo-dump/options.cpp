#include "options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
    if (*s == '\0' || *s == '-' || *s == '+') return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(s, &end, base);
    if (errno != 0 || *end != '\0' || v > static_cast<unsigned long long>(INT64_MAX)) return false;
    *value = negative ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v);
    return true;
}

namespace {

bool Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "kaldo-dump: %s: %s\n", what, detail.c_str());
    return false;
}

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
    size_t colon = text.find(':');
    if (!ToInt64(option, text.substr(0, colon), a)) return false;
    *b = bDefault;
    if (colon != std::string::npos && !ToInt64(option, text.substr(colon + 1), b)) return false;
    return true;
}

}  // namespace

bool ParseDumpOptions(int argc, char** argv, DumpOptions* o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string* out) {
            if (i + 1 >= argc) return Fail("missing value", a);
            *out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--format") {
            if (!value(&v)) return false;
            if (v == "text" || v == "0") o->format = 0;
            else if (v == "hex" || v == "1") o->format = 1;
            else if (v == "raw" || v == "2") o->format = 2;
            else return Fail("bad format", v);
        } else if (a == "--code") {
            if (!value(&v)) return false;
            if (v == "ansi") o->code = 0;
            else if (v == "ascii") o->code = 1;
            else if (v == "ebcdic") o->code = 2;
            else if (v == "utf8") o->code = 3;
            else if (v == "utf16le") o->code = 4;
            else if (v == "utf16be") o->code = 5;
            else return Fail("bad character code", v);
        } else if (a == "--wrap") {
            o->wrap = true;
        } else if (a == "--no-wrap") {
            o->wrap = false;
        } else if (a == "--expand-tabs") {
            o->expandTabs = true;
        } else if (a == "--no-expand-tabs") {
            o->expandTabs = false;
        } else if (a == "--flags") {
            std::int64_t n;
            if (!value(&v) || !ToInt64(a, v, &n)) return false;
            if (n < 0 || n > UINT32_MAX) return Fail("bad number", a + " " + v);
            o->flags = static_cast<std::uint32_t>(n);
            o->flagsGiven = true;
        } else if (a == "--width") {
            if (!value(&v) || !ToInt32(a, v, &o->width)) return false;
        } else if (a == "--tab") {
            if (!value(&v) || !ToInt32(a, v, &o->tab)) return false;
            if (o->tab < 1 || o->tab > 255) return Fail("tab length must be 1 to 255", v);
        } else if (a == "--offset") {
            if (!value(&v) || !ToInt64(a, v, &o->offset)) return false;
            if (o->offset < 0) return Fail("offset must be 0 to 9223372036854775807", v);
        } else if (a == "--count") {
            if (!value(&v) || !ToInt64(a, v, &o->count)) return false;
            if (o->count < 0) return Fail("bad number", a + " " + v);
        } else if (a == "--json") {
            o->json = true;
        } else if (a == "--probe") {
            if (!value(&v)) return false;
            if (v != "format" && v != "window" && v != "search" && v != "decimal" &&
                v != "dde" && v != "heading")
                return Fail("bad probe", v);
            o->probe = v;
        } else if (a == "--direction") {
            if (!value(&v)) return false;
            if (v != "forward" && v != "backward") return Fail("bad direction", v);
            o->direction = v;
        } else if (a == "--block") {
            if (!value(&v) || !ToInt32(a, v, &o->block)) return false;
            if (o->block < 0) return Fail("bad number", a + " " + v);
        } else if (a == "--anchor") {
            if (!value(&v) || !ToInt32(a, v, &o->anchor)) return false;
            o->anchorGiven = true;
        } else if (a == "--lines-capacity") {
            if (!value(&v) || !ToInt32(a, v, &o->linesCapacity)) return false;
            if (o->linesCapacity < 1 || o->linesCapacity > 32767)
                return Fail("lines capacity must be 1 to 32767", v);
        } else if (a == "--index") {
            if (!value(&v) || !ToInt32(a, v, &o->index)) return false;
            o->indexGiven = true;
        } else if (a == "--text-capacity") {
            if (!value(&v) || !ToInt32(a, v, &o->textCapacity)) return false;
            if (o->textCapacity < 0) return Fail("bad number", a + " " + v);
        } else if (a == "--text-used") {
            if (!value(&v) || !ToInt32(a, v, &o->textUsed)) return false;
        } else if (a == "--mark") {
            std::int64_t off, bits;
            if (!value(&v) || !ToPair(a, v, &off, &bits, LF_MARKED)) return false;
            o->marks.push_back({off, static_cast<std::int32_t>(bits)});
        } else if (a == "--fill") {
            std::int64_t target, index;
            if (!value(&v) || !ToPair(a, v, &target, &index, 0)) return false;
            o->fills.push_back({target, static_cast<std::int32_t>(index)});
        } else if (a == "--step" || a == "--reposition") {
            std::int64_t delta, target;
            if (!value(&v) || !ToPair(a, v, &delta, &target, -1)) return false;
            if (delta < INT32_MIN || delta > INT32_MAX) return Fail("bad number", a + " " + v);
            o->fills.push_back({target, static_cast<std::int32_t>(delta),
                                a == "--step" ? DumpOptions::WindowOp::Step
                                              : DumpOptions::WindowOp::Reposition});
        } else if (a == "--page-lines") {
            if (!value(&v) || !ToInt32(a, v, &o->pageLines)) return false;
        } else if (a == "--pattern") {
            if (!value(&o->pattern)) return false;
            o->patternGiven = true;
            o->patternIsHex = false;
        } else if (a == "--pattern-hex") {
            if (!value(&o->patternHexText)) return false;
            o->patternGiven = true;
            o->patternIsHex = true;
        } else if (a == "--match-case") {
            o->matchCase = true;
        } else if (a == "--mark-all") {
            o->markAll = true;
        } else if (a == "--find" || a == "--find-hex") {
            if (!value(&o->findText)) return false;
            o->findGiven = true;
            o->findIsHex = (a == "--find-hex");
        } else if (a == "--text") {
            if (!value(&o->text)) return false;
            o->textGiven = true;
        } else if (a == "--sep") {
            if (!value(&v)) return false;
            if (v.size() != 1) return Fail("--sep takes one character", v);
            o->separator = v[0];
            o->decimalInputs |= 1;
        } else if (a == "--decimals") {
            if (!value(&v) || !ToInt32(a, v, &o->decimals)) return false;
            o->decimalInputs |= 2;
        } else if (a == "--min") {
            if (!value(&v) || !ToInt32(a, v, &o->minimum)) return false;
            o->decimalInputs |= 4;
        } else if (a == "--max") {
            if (!value(&v) || !ToInt32(a, v, &o->maximum)) return false;
            o->decimalInputs |= 8;
        } else if (a == "--time") {
            // YYYY-MM-DDTHH:MM, local time.
            if (!value(&v)) return false;
            char end = 0;
            if (std::sscanf(v.c_str(), "%4d-%2d-%2dT%2d:%2d%c", &o->year, &o->month, &o->day,
                            &o->hour, &o->minute, &end) != 5 ||
                o->year < 1900 || o->month < 1 || o->month > 12 || o->day < 1 || o->day > 31 ||
                o->hour < 0 || o->hour > 23 || o->minute < 0 || o->minute > 59)
                return Fail("--time takes YYYY-MM-DDTHH:MM", v);
            o->timeGiven = true;
        } else if (a == "--intl") {
            if (!value(&v)) return false;
            const size_t equals = v.find('=');
            if (equals == std::string::npos || equals == 0) return Fail("--intl takes KEY=VALUE", v);
            o->intl.emplace_back(v.substr(0, equals), v.substr(equals + 1));
        } else if (a == "--name") {
            if (!value(&o->name)) return false;
            o->nameGiven = true;
        } else if (a == "--execute" || a == "--execute-hex") {
            if (!value(&o->execute)) return false;
            o->executeGiven = true;
            o->executeIsHex = (a == "--execute-hex");
        } else if (a.size() > 1 && a[0] == '-') {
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
    if (o->file.empty()) return Fail("usage", "kaldo-dump [options] FILE");
    if (o->file.size() >= kPathSize) return Fail("path too long", o->file);
    if (!o->probe.empty() && !o->json) return Fail("--probe needs --json", o->probe);
    return true;
}

Layout DumpLayout(const DumpOptions& o) {
    return Layout{kFormatters[o.format], DumpFlags(o), o.width, o.tab};
}

std::uint32_t DumpFlags(const DumpOptions& o) {
    if (o.flagsGiven) return o.flags;
    std::uint32_t flags = 0;
    if (o.wrap) flags |= DF_WRAP;
    if (o.expandTabs) flags |= DF_EXPAND_TABS;
    if (o.code == 1) flags |= DF_CODE_ASCII;
    if (o.code == 2) flags |= DF_CODE_EBCDIC;
    if (o.code == 3) flags |= DF_CODE_UTF8;
    if (o.code == 4) flags |= DF_CODE_UTF16LE;
    if (o.code == 5) flags |= DF_CODE_UTF16BE;
    return flags;
}
