// The compiled pattern's record, shared by the compile and the walk.
#pragma once

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "regex.h"
#include "regex_filter.h"

struct RegexCode {
    pcre2_code* code = nullptr;
    pcre2_match_context* context = nullptr;
    bool jit = false;
    bool utf8 = false;
    ByteFilter filter{};  // bytes a line must hold to be worth matching
};
