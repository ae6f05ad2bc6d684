// CompileRegex: PCRE2 compile, then its JIT when the platform has one. For
// a UTF-16 file the pattern is turned from UTF-8 into UTF-16 first and
// compiled by the 16-bit library.
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "regex_code.h"
#include "viewer/engine/unicode.h"

namespace {

// Enough for any line a person writes; an explosive pattern on a long line
// stops with RX_LIMIT instead of running for minutes.
constexpr std::uint32_t kMatchLimit = 10 * 1000 * 1000;
constexpr std::uint32_t kDepthLimit = 100 * 1000;

void SetError(RegexCompileError* error, const char* text, std::int64_t offset) {
    if (error == nullptr) return;
    std::snprintf(error->message, sizeof error->message, "%s", text);
    error->offset = offset;
}

// The bytes a line must hold, from what PCRE2 learnt of the pattern.
ByteFilter FilterOf(const pcre2_code* code, bool caseless) {
    PatternFacts facts{};
    facts.caseless = caseless;
    std::uint32_t type = 0;
    if (pcre2_pattern_info(code, PCRE2_INFO_FIRSTCODETYPE, &type) == 0 && type == 1) {
        facts.hasFirst = pcre2_pattern_info(code, PCRE2_INFO_FIRSTCODEUNIT, &facts.first) == 0;
    }
    if (pcre2_pattern_info(code, PCRE2_INFO_LASTCODETYPE, &type) == 0 && type == 1) {
        facts.hasLast = pcre2_pattern_info(code, PCRE2_INFO_LASTCODEUNIT, &facts.last) == 0;
    }
    const std::uint8_t* bitmap = nullptr;
    if (pcre2_pattern_info(code, PCRE2_INFO_FIRSTBITMAP, &bitmap) == 0) facts.bitmap = bitmap;
    return MakeByteFilter(&facts);
}

}  // namespace

void RegexCodeFree::operator()(RegexCode* code) const {
    if (code == nullptr) return;
    pcre2_match_context_free(code->context);
    pcre2_code_free(code->code);
    pcre2_match_context_free_16(code->context16);
    pcre2_code_free_16(code->code16);
    delete code;
}

bool RegexUsesJit(const RegexCode* code) { return code != nullptr && code->jit; }

int RegexFilterBytes(const RegexCode* code) {
    return code == nullptr || code->filter.never ? 0 : code->filter.count;
}

namespace {

// The UTF-16 pattern, with the byte offset of each unit in the UTF-8 one
// (and one more: the end). False, with *bad, at a sequence that is not UTF-8.
bool ToUtf16(const char* pattern, std::int64_t length, std::vector<PCRE2_UCHAR16>* units,
             std::vector<std::int64_t>* at, std::int64_t* bad) {
    const auto* p = reinterpret_cast<const unsigned char*>(pattern);
    for (std::int64_t k = 0; k < length;) {
        const DecodedChar c = DecodeUtf8(p + k, static_cast<std::int32_t>(
                                                    length - k < 8 ? length - k : 8));
        if (c.n == 0 || (c.cp == kReplacementChar && !(p[k] == 0xEF && c.n == 3))) {
            *bad = k;
            return false;
        }
        if (c.cp >= 0x10000) {
            units->push_back(static_cast<PCRE2_UCHAR16>(0xD800 + ((c.cp - 0x10000) >> 10)));
            at->push_back(k);
            units->push_back(static_cast<PCRE2_UCHAR16>(0xDC00 + ((c.cp - 0x10000) & 0x3FF)));
        } else {
            units->push_back(static_cast<PCRE2_UCHAR16>(c.cp));
        }
        at->push_back(k);
        k += c.n;
    }
    at->push_back(length);
    return true;
}

RegexHandle CompileWide(const char* pattern, std::int64_t length, std::uint32_t flags,
                        std::uint32_t options, RegexHandle out, RegexCompileError* error) {
    out->wide = true;
    out->bigEndian = (flags & RX_UTF16BE) != 0;
    std::vector<PCRE2_UCHAR16> units;
    std::vector<std::int64_t> at;
    std::int64_t bad = 0;
    if (!ToUtf16(pattern, length, &units, &at, &bad)) {
        SetError(error, "the pattern is not UTF-8", bad);
        return nullptr;
    }
    options |= PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_UCP;
    int code = 0;
    PCRE2_SIZE where = 0;
    out->code16 = pcre2_compile_16(units.data(), units.size(), options, &code, &where, nullptr);
    if (out->code16 == nullptr) {
        PCRE2_UCHAR16 text[256];
        char message[256];
        if (pcre2_get_error_message_16(code, text, 256) < 0) {
            std::snprintf(message, sizeof message, "error %d", code);
        } else {
            // PCRE2's messages are ASCII.
            size_t k = 0;
            for (; k + 1 < sizeof message && text[k] != 0; ++k)
                message[k] = text[k] < 0x80 ? static_cast<char>(text[k]) : '?';
            message[k] = 0;
        }
        const size_t unit = where < at.size() ? where : at.size() - 1;
        SetError(error, message, at[unit]);
        return nullptr;
    }
    out->context16 = pcre2_match_context_create_16(nullptr);
    if (out->context16 == nullptr) {
        SetError(error, "out of memory", 0);
        return nullptr;
    }
    pcre2_set_match_limit_16(out->context16, kMatchLimit);
    pcre2_set_depth_limit_16(out->context16, kDepthLimit);
    out->jit = pcre2_jit_compile_16(out->code16, PCRE2_JIT_COMPLETE) == 0;
    return out;
}

}  // namespace

RegexHandle CompileRegex(const char* pattern, std::int64_t length, std::uint32_t flags,
                         RegexCompileError* error) {
    RegexHandle out(new (std::nothrow) RegexCode);
    if (!out || length < 0) {
        SetError(error, out ? "bad pattern length" : "out of memory", 0);
        return nullptr;
    }
    std::uint32_t options = 0;
    if ((flags & RX_MATCH_CASE) == 0) options |= PCRE2_CASELESS;
    if (flags & (RX_UTF16LE | RX_UTF16BE))
        return CompileWide(pattern, length, flags, options, std::move(out), error);
    out->utf8 = (flags & RX_UTF8) != 0;
    // Invalid sequences in the file are bytes no pattern character matches;
    // \p{..} and \w go by Unicode properties.
    if (out->utf8) options |= PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_UCP;
    int code = 0;
    PCRE2_SIZE at = 0;
    out->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern),
                              static_cast<PCRE2_SIZE>(length), options, &code, &at, nullptr);
    if (out->code == nullptr) {
        PCRE2_UCHAR text[256];
        if (pcre2_get_error_message(code, text, sizeof text) < 0)
            std::snprintf(reinterpret_cast<char*>(text), sizeof text, "error %d", code);
        SetError(error, reinterpret_cast<const char*>(text), static_cast<std::int64_t>(at));
        return nullptr;
    }
    out->context = pcre2_match_context_create(nullptr);
    if (out->context == nullptr) {
        SetError(error, "out of memory", 0);
        return nullptr;
    }
    pcre2_set_match_limit(out->context, kMatchLimit);
    pcre2_set_depth_limit(out->context, kDepthLimit);
    // Lines are matched whole; the windows of an over-long line too.
    out->jit = pcre2_jit_compile(out->code, PCRE2_JIT_COMPLETE) == 0;
    if ((flags & RX_NO_FILTER) == 0)
        out->filter = FilterOf(out->code, (options & PCRE2_CASELESS) != 0 ||
                                              MaySetCaseless(pattern, length));
    return out;
}
