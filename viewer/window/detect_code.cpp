/*
 * Reads a file's first block and hands the code it names to the shared display options.
 */
#include "viewer/window/detect_code.h"

#include <memory>
#include <new>

#include "viewer/engine/unicode.h"
#include "viewer/settings/options.h"

void DetectCharCode(const ViewedFile* file) {
    DisplayOptions& d = g_displayOptions;
    if (!d.detectCode || d.codeFromCommandLine) return;
    std::unique_ptr<unsigned char[]> head(new (std::nothrow) unsigned char[kReadBlockSize]);
    // The copy takes the offset change, so the caller's file keeps its position.
    ViewedFile start = *file;
    start.offset = 0;
    int code = 0;
    if (head) {
        const FileBlock request{head.get(), kReadBlockSize, 0};
        FileBlock block{};
        if (!(ReadBlock(&start, &request, &block) & (ST_ERROR | ST_EMPTY)))
            code = CodeOfFileStart(block.data, block.size);
    }
    // A failed allocation or read also leaves 0 and so passes -1.
    TakeFileCode(&d, code == 0 ? -1 : kCharCodeUtf8 + code - kCodeUtf8);
}
