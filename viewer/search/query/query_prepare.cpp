// PrepareQuery: the literal pattern copied, or the expression compiled for
// the file's character code.
#include <cstdio>
#include <cstring>

#include "viewer/search/query/query.h"
#include "viewer/search/regex/regex.h"

namespace {

// A null error is allowed. Text that does not fit the 256-byte message is cut and still ends in a
// zero byte.
void Refuse(QueryError* error, const char* text, std::int64_t offset) {
    if (error == nullptr) return;
    std::snprintf(error->message, sizeof error->message, "%s", text);
    error->offset = offset;
}

}  // namespace

bool QueryDefined(const SearchSpec* spec) {
    // A record without a single flag counts as undefined, even when its length is set.
    if (spec->flags == 0) return false;
    if (spec->flags & SF_REGEX) return spec->expressionLength > 0;
    return spec->length > 0;
}

FileOffset NextSearchStart(const QueryHit* hit) {
    // A hit of 3 bytes at 10 gives 13; an empty one at 10 gives 11, since returning 10 would find
    // it again.
    return hit->length > 0 ? hit->offset + hit->length : hit->offset + 1;
}

bool PrepareQuery(const SearchSpec* spec, std::uint32_t displayFlags, SearchQuery* query,
                  QueryError* error) {
    query->regex = (spec->flags & SF_REGEX) != 0;
    query->flags = spec->flags;
    query->fileCode = displayFlags & (DF_CODE_UNICODE | DF_CODE_ASCII | DF_CODE_EBCDIC);
    // Drops this query's share of an earlier expression; copies keep theirs. After a refusal the
    // code stays null, so the query must not be run.
    query->code.reset();
    std::memset(query->pattern, 0, sizeof query->pattern);
    query->length = 0;
    if (!query->regex) {
        if (spec->length < 1 || spec->length > kPatternMax) {
            Refuse(error, "The search pattern must hold 1 to 32 bytes", -1);
            return false;
        }
        query->length = spec->length;
        std::memcpy(query->pattern, spec->pattern, static_cast<size_t>(spec->length));
        return true;
    }
    const int code = UnicodeCodeOf(displayFlags);
    // The record is filled from outside: never past its buffer.
    std::int64_t length = spec->expressionLength;
    if (length < 0) length = 0;
    if (length > kExpressionMax) length = kExpressionMax;
    // The code has one value, so at most one of the three encoding flags is set; with none, the
    // expression is matched as bytes.
    const std::uint32_t flags = ((spec->flags & SF_MATCH_CASE) ? RX_MATCH_CASE : 0) |
                                (code == kCodeUtf8 ? RX_UTF8 : 0) |
                                (code == kCodeUtf16Le ? RX_UTF16LE : 0) |
                                (code == kCodeUtf16Be ? RX_UTF16BE : 0);
    RegexCompileError failed{};
    RegexHandle compiled = CompileRegex(spec->expression, length, flags, &failed);
    if (!compiled) {
        Refuse(error, failed.message, failed.offset);
        return false;
    }
    // Ownership passes to the shared pointer, and RegexCodeFree runs when the last copy of the
    // query lets go.
    query->code = std::shared_ptr<const RegexCode>(compiled.release(), RegexCodeFree());
    return true;
}
