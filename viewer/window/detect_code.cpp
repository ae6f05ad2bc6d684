#include "viewer/window/detect_code.h"

#include "viewer/engine/unicode.h"
#include "viewer/settings/options.h"

void DetectCharCode(const ViewedFile* file) {
    DisplayOptions& d = g_displayOptions;
    if (!d.detectCode || d.codeFromCommandLine) return;
    unsigned char head[3];
    ViewedFile start = *file;
    start.offset = 0;
    const FileBlock request{head, sizeof head, 0};
    FileBlock block{};
    if (ReadBlock(&start, &request, &block) & (ST_ERROR | ST_EMPTY)) return;
    const int code = CodeOfByteOrderMark(head, block.size);
    if (code == 0) return;
    d.charCode = kCharCodeUtf8 + code - kCodeUtf8;
    ApplyCharCode();
}
