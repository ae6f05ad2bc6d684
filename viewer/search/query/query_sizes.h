// The sizes the query walks read with, open so that tests can put chunk
// seams and long-line windows anywhere. Internal to the query layer and its
// tests; the functions of query.h use kQuerySizes.
#pragma once

#include "viewer/search/query/query.h"
#include "viewer/search/regex/regex.h"

struct QuerySizes {
    std::int32_t backChunk;   // Find Previous: bytes of lines walked by the first step back
    RegexScanSize windows;    // the block and the windows of a long line
    std::int32_t literalChunk;  // the literal scan's chunk
};
constexpr QuerySizes kQuerySizes{256 * 1024, kRegexScan, 256 * 1024};

FileOffset FindForwardSized(const SearchQuery* query, const ViewedFile* file, FileOffset from,
                            QueryHit* hit, ScanProgress progress, void* context,
                            QueryFailure* failure, const QuerySizes& sizes);
FileOffset FindBackwardSized(const SearchQuery* query, const ViewedFile* file, FileOffset before,
                             QueryHit* hit, ScanProgress progress, void* context,
                             QueryFailure* failure, const QuerySizes& sizes);
FileOffset ForEachHitSized(const SearchQuery* query, const ViewedFile* file,
                           const QueryWalk* walk, QueryHitVisitor visit, void* context,
                           ScanProgress progress, void* progressContext, QueryFailure* failure,
                           const QuerySizes& sizes);
FileOffset MarkAllSized(const SearchQuery* query, const ViewedFile* file, MarkTable* marks,
                        ScanProgress progress, void* context, FileOffset* dropped,
                        QueryFailure* failure, const QuerySizes& sizes);

// A regex walk's result as the query layer gives it: SR_REGEX_LIMIT and
// SR_REGEX_ERROR with *failure filled from PCRE2's.
FileOffset FromRegex(FileOffset status, const RegexFailure& from, QueryFailure* failure);
