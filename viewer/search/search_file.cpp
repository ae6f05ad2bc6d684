// SearchFile and ForEachMatch: the scan of the file with the production chunk
// size, and the texts of the results that come with a message.
#include "scan_file.h"

namespace {

bool TakeFirst(void* context, FileOffset hit) {
    *static_cast<FileOffset*>(context) = hit;
    return false;
}

}  // namespace

FileOffset ForEachMatch(const ViewedFile* file, std::int32_t patternLength,
                        const unsigned char* pattern, std::uint16_t flags, HitVisitor visit,
                        void* context) {
    return ScanFile(file, patternLength, pattern, flags, kSearchChunk, visit, context);
}

FileOffset SearchFile(const ViewedFile* file, std::int32_t patternLength,
                      const unsigned char* pattern, std::uint16_t flags) {
    FileOffset hit = -1;
    FileOffset status =
        ScanFile(file, patternLength, pattern, flags, kSearchChunk, TakeFirst, &hit);
    if (hit >= 0) return hit;
    // A failing read looks like the end of the file.
    return status == 0 || status == SR_READ_FAILED ? SR_NOT_FOUND : status;
}

const char* SearchErrorText(FileOffset result) {
    return result == SR_NO_MEMORY ? "Cannot allocate memory for search buffer" : nullptr;
}
