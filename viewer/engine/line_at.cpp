#include "line_at.h"

std::int32_t LayOutLineAt(const ViewedFile* file, const Layout* layout, FileOffset start,
                          const LineAtBuffers* buffers, std::uint32_t* flags) {
    *flags = 0;
    ViewedFile f = *file;
    f.offset = start;
    // The file as the view knows it: a file grown since is read as long as it was.
    const FileOffset left = file->length - start;
    if (left <= 0) return 0;
    const FileBlock request{buffers->bytes,
                            left < buffers->byteCount ? static_cast<std::int32_t>(left)
                                                      : buffers->byteCount,
                            0};
    FileBlock block{};
    if (ReadBlock(&f, &request, &block) & ST_ERROR) return -1;
    if (block.anchor != 0 || block.size < request.size) return -1;  // shorter than the view knew
    LineEntry entries[2];
    LineCursor cursor{entries, 2, 0};
    TextBuffer text{buffers->text, buffers->textCapacity, 0};
    const FormatRequest r = RequestFor(layout, start, FMT_FORWARD, file->length);
    if (layout->formatter(&block, &cursor, &text, &r) & ST_ERROR) return -1;
    if (cursor.index < 1) return 0;
    *flags = entries[0].flags;
    if (entries[0].textOffset != 0) return -1;
    return entries[0].length;
}
