// The compiled pattern's record, shared by the compile and the walk.
#pragma once

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "regex.h"
#include "regex_filter.h"

struct RegexCode {
    pcre2_code* code = nullptr;            // the byte and UTF-8 codes
    pcre2_match_context* context = nullptr;
    pcre2_code_16* code16 = nullptr;       // the UTF-16 codes
    pcre2_match_context_16* context16 = nullptr;
    bool jit = false;
    bool utf8 = false;
    bool wide = false;       // UTF-16: code16 and context16 are the pattern
    bool bigEndian = false;  // UTF-16 BE
    ByteFilter filter{};     // bytes a line must hold to be worth matching
};

// The walk of a UTF-16 file (regex_wide.cpp), as RegexWalk's.
FileOffset RegexWalkWide(const RegexCode* code, const ViewedFile* file,
                         const RegexWalkRange* range, RegexHitVisitor visit, void* context,
                         ScanProgress progress, void* progressContext, RegexFailure* failure,
                         RegexScanSize size);
