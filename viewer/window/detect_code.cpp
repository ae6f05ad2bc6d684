/*
 * Reads the file's first three bytes and turns their mark into a display option.
 */
#include "viewer/window/detect_code.h"

#include "viewer/engine/unicode.h"
#include "viewer/settings/options.h"

void DetectCharCode(const ViewedFile* file) {
    DisplayOptions& d = g_displayOptions;
    if (!d.detectCode || d.codeFromCommandLine) return;
    unsigned char head[3];
    // A copy, so the view's own offset stays.
    ViewedFile start = *file;
    start.offset = 0;
    const FileBlock request{head, sizeof head, 0};
    FileBlock block{};
    int code = 0;
    if (!(ReadBlock(&start, &request, &block) & (ST_ERROR | ST_EMPTY)))
        code = CodeOfByteOrderMark(head, block.size);
    // -1 also stands for an empty or unreadable file.
    TakeFileCode(&d, code == 0 ? -1 : kCharCodeUtf8 + code - kCodeUtf8);
}
