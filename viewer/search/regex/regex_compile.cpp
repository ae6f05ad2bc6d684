// CompileRegex: PCRE2 compile, then its JIT when the platform has one.
#include <cstdio>
#include <cstring>
#include <new>

#include "regex_code.h"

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
    delete code;
}

bool RegexUsesJit(const RegexCode* code) { return code != nullptr && code->jit; }

int RegexFilterBytes(const RegexCode* code) {
    return code == nullptr || code->filter.never ? 0 : code->filter.count;
}

RegexHandle CompileRegex(const char* pattern, std::int64_t length, std::uint32_t flags,
                         RegexCompileError* error) {
    RegexHandle out(new (std::nothrow) RegexCode);
    if (!out || length < 0) {
        SetError(error, out ? "bad pattern length" : "out of memory", 0);
        return nullptr;
    }
    out->utf8 = (flags & RX_UTF8) != 0;
    std::uint32_t options = 0;
    if ((flags & RX_MATCH_CASE) == 0) options |= PCRE2_CASELESS;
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
    if ((flags & RX_NO_FILTER) == 0) out->filter = FilterOf(out->code, (options & PCRE2_CASELESS) != 0 ||
                                                                       MaySetCaseless(pattern, length));
    return out;
}
