#include "pattern_arg.h"

#include <cstdio>

#include "viewer/search/find_checks.h"

bool TakePattern(const std::string& text, bool hex, bool confirm, std::string* bytes) {
    SearchSpec query = {{0}, -1, 0, -1};
    FindCheck check;
    // Anything past this is refused by the length checks anyway.
    const auto count = static_cast<std::int32_t>(text.size() > 4096 ? 4096 : text.size());
    bool ok = true;
    if (hex) {
        char echo[kPatternMax + 1];
        ok = CheckHexField(&query, text.c_str(), count, confirm ? 1 : 0, GetTranslationTable(0),
                           echo, &check);
        if (ok) bytes->assign(reinterpret_cast<const char*>(query.pattern),
                              static_cast<size_t>(query.length));
    } else {
        if (confirm) ok = ConfirmFindText(&query, text.c_str(), count, false, false, false, &check);
        if (ok) *bytes = text;
    }
    if (!ok) std::fprintf(stderr, "kaldo-dump: %s\n", check.message);
    return ok;
}
