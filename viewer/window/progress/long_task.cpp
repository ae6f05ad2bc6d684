#include "viewer/window/progress/long_task.h"

#include <cstdio>

#include "viewer/window/rules/status_text.h"
#include "viewer/window/status/status_line.h"
#include "viewer/window/viewer_state.h"
#include "viewer/window/wide_text.h"

namespace {

constexpr ULONGLONG kShowAfterMs = 500;
// Chunks between looks at the keyboard queue: a look costs a round trip to
// the window manager, a chunk about a tenth of a millisecond.
constexpr unsigned kLookEvery = 4;

// Takes the key presses waiting for the window; true when Esc was one.
// Other keys typed while the scan runs are dropped with them.
bool EscapePressed(HWND window) {
    MSG msg;
    bool escape = false;
    while (PeekMessageA(&msg, window, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE))
        if (msg.wParam == VK_ESCAPE) escape = true;
    return escape;
}

}  // namespace

LongTask::LongTask(HWND window, const char* what)
    : window_(window), what_(what), start_(GetTickCount64()) {}

LongTask::~LongTask() {
    if (!shown_) return;
    if (StatusLineWindow() != nullptr)
        ShowStatusNotice("");
    else
        SetWindowTextUtf8(window_, g_viewer.caption);
}

bool LongTask::Progress(void* context, FileOffset done, FileOffset total) {
    return static_cast<LongTask*>(context)->Tick(done, total);
}

bool LongTask::Tick(FileOffset done, FileOffset total) {
    if (++calls_ % kLookEvery != 0) return true;
    if (EscapePressed(window_)) return false;
    if (GetTickCount64() - start_ < kShowAfterMs) return true;
    char text[kStatusPartSize];
    StatusProgress(text, sizeof text, what_, done, total);
    if (StatusLineWindow() != nullptr) {
        ShowStatusNotice(text, true);
    } else {
        char caption[kCaptionSize + kStatusPartSize + 4];
        std::snprintf(caption, sizeof caption, "%s - %s", g_viewer.caption, text);
        SetWindowTextUtf8(window_, caption);
    }
    shown_ = true;
    return true;
}
