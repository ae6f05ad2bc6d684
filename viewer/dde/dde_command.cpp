#include "viewer/dde/dde_command.h"

#include <cstring>

bool IsDdeSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

char* NextDdeToken(char* p) {
    while (IsDdeSpace(*p)) ++p;
    if (*p == '"') {
        char* start = ++p;
        while (*p != '\0' && *p != '"') ++p;
        *p = '\0';
        return start;
    }
    char* start = p;
    while (*p != '\0' && !IsDdeSpace(*p)) ++p;
    *p = '\0';
    return start;
}

namespace {

// Takes the next token of the body when at least one body character follows
// the character that ended the token before: "[Open ]" has no argument,
// "[Open  ]" an empty one. `after` moves past the token taken.
char* TakeIfLeft(char** after, char* bodyEnd) {
    char* ended = *after;  // where the previous token's NUL is
    if (ended >= bodyEnd || ended + 1 >= bodyEnd) return nullptr;
    char* token = NextDdeToken(ended + 1);
    *after = token + std::strlen(token);
    return token;
}

}  // namespace

int ParseDdeCommand(char* text, std::int32_t length, std::int32_t position, DdeCommand* command) {
    command->verb = command->arg1 = command->arg2 = nullptr;
    if (length < 0) return kDdeBadLength;
    if (position < 0) return kDdeBadPosition;
    if (position > length) return kDdePastEnd;
    std::int32_t at = position;
    while (at < length && IsDdeSpace(text[at])) ++at;
    if (at == length) return 0;
    if (text[at] != '[') return kDdeNoBracket;
    std::int32_t close = at + 1;
    while (close < length && text[close] != ']') ++close;
    if (close == length) return kDdeUnclosed;
    text[at] = '\0';
    text[close] = '\0';
    // A NUL inside the body ends it there: tokens never reach past it.
    char* body = text + at + 1;
    char* bodyEnd = body + std::strlen(body);

    command->verb = NextDdeToken(body);
    char* after = command->verb + std::strlen(command->verb);
    command->arg1 = TakeIfLeft(&after, bodyEnd);
    if (command->arg1 != nullptr) command->arg2 = TakeIfLeft(&after, bodyEnd);
    return close + 1;
}
