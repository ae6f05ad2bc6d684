// A long scan the user can watch and stop: after half a second its progress
// shows in the status line (in the caption while the status line is hidden),
// and Esc stops it. Lives for the scan; puts the caption back when it ends.
#pragma once

#include <windows.h>

#include "viewer/search/watched.h"

class LongTask {
public:
    LongTask(HWND window, const char* what);
    ~LongTask();
    LongTask(const LongTask&) = delete;
    LongTask& operator=(const LongTask&) = delete;

    // A ScanProgress: the context is the LongTask.
    static bool Progress(void* context, FileOffset done, FileOffset total);

private:
    bool Tick(FileOffset done, FileOffset total);

    HWND window_;
    const char* what_;
    ULONGLONG start_;
    unsigned calls_ = 0;
    bool shown_ = false;
};
