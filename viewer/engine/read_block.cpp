// ReadBlock: one open, at most one seek, one read and one close per call.
// The start and anchor are worked out in 64 bits: the file's offset may lie
// anywhere, even far beyond the end of a file that has shrunk.
#include <climits>
#include <cstring>

#include "engine.h"
#include "file_io.h"

StatusWord ReadBlock(ViewedFile* file, const FileBlock* request, FileBlock* result) {
    ReadOnlyFile f;
    if (!f.Open(file->path)) return ST_ERROR;
    FileOffset length = 0;
    if (!f.Size(&length)) return ST_ERROR;
    file->length = length;

    // Offsets lie in 0 to 2^63 - 1; a request anchor lies in the block.
    if (file->offset < 0) return ST_ERROR;
    StatusWord status = 0;
    FileOffset size = request->size > 0 ? request->size : 0;
    FileOffset anchor = request->anchor < 0 ? 0 : request->anchor;
    FileOffset start = file->offset - anchor;
    if (start < 0) {
        anchor += start;
        start = 0;
    }
    if (size > length - start) {
        FileOffset newStart = length - size;
        if (newStart < 0) newStart = 0;
        // Far past the end of a shrunk file the anchor only needs to stay
        // beyond the block.
        anchor = start - newStart > INT32_MAX - anchor ? INT32_MAX : anchor + (start - newStart);
        start = newStart;
    }
    if (size > length - start) {
        size = length - start;
        status |= ST_PARTIAL;
    }

    result->data = request->data;
    result->size = static_cast<std::int32_t>(size);
    result->anchor = anchor > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(anchor);

    if (size == 0) return status | ST_EMPTY;
    if (start > 0 && !f.Seek(start)) return status | ST_ERROR;
    if (!f.ReadFull(result->data, result->size)) return status | ST_ERROR;
    return status;
}
