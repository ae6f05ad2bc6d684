// Mark All in one pass: every hit becomes an LF_FOUND mark. Once the table is
// full AddMark changes nothing (not even the bits of a mark already there),
// so the pass ends at the first hit it refuses, which the window names; the
// first hit is still wanted for the step.
#include "mark_pass.h"

bool MarkHit(void* context, FileOffset hit) {
    auto* pass = static_cast<MarkAllPass*>(context);
    if (pass->first < 0) pass->first = hit;
    if (AddMark(pass->marks, hit, static_cast<std::int32_t>(LF_FOUND)) >= 0) return true;
    pass->dropped = hit;
    return false;
}

FileOffset MarkAllHits(const ViewedFile* file, std::int32_t patternLength,
                       const unsigned char* pattern, std::uint16_t flags, MarkTable* marks) {
    MarkAllPass pass{marks, -1, -1};
    FileOffset status = ForEachMatch(file, patternLength, pattern, flags, MarkHit, &pass);
    if (pass.first >= 0) return pass.first;
    return status == 0 || status == SR_READ_FAILED ? SR_NOT_FOUND : status;
}
