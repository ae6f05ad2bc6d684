// Copy to the clipboard: the portable composer writes the text into a
// global memory block, which the clipboard owns once it has taken it.
#include "viewer/engine/unicode.h"
#include "viewer/settings/options.h"
#include "viewer/window/beep.h"
#include "viewer/window/rules/clipboard_text.h"
#include "viewer/window/commands.h"
#include "viewer/window/clipboard_owners.h"
#include "viewer/window/clipboard_wide.h"
#include "viewer/window/global_lock.h"
#include "viewer/window/viewer_state.h"
#include "viewer/window/wide_text.h"

namespace {

void Report(HWND window, const char* text) {
    ViewerBeep(MB_ICONHAND);
    MessageBoxUtf8(window, text, g_viewer.caption, MB_ICONHAND);
}

}  // namespace

int CopyLinesToClipboard(HWND window, FileOffset start, FileOffset end, const ViewedFile* file,
                         const Layout* layout) {
    if (start >= file->length) return 0;
    GlobalBlock block(kClipboardBytes);
    CopyRequest request{start, end, file, *layout, g_displayOptions.lineLength};
    CopyOutcome outcome = CopyOutcome::NoMemory;
    std::int32_t length = 0;
    {
        GlobalLockGuard<char> lock(block.get());
        if (lock.data() != nullptr)
            outcome = ComposeClipboardText(&request, lock.data(), kClipboardBytes, &length);
    }
    switch (outcome) {
    case CopyOutcome::NothingToCopy: return 0;
    case CopyOutcome::NoMemory: Report(window, "Cannot allocate buffers!"); return 0;
    case CopyOutcome::ReadError: Report(window, "File read error"); break;
    case CopyOutcome::FormatError: Report(window, "Program error"); break;
    case CopyOutcome::Done: break;
    }
    // What was collected before a failure still goes to the clipboard.
    if (length + 1 < kClipboardBytes) block.Shrink(static_cast<SIZE_T>(length) + 1);
    OpenedClipboard clipboard(window);
    if (!clipboard.open() || !EmptyClipboard()) {
        ViewerBeep(MB_ICONHAND);
        return 0;
    }
    if (LinesAreUtf8(layout->formatter, layout->flags)) {
        if (!SetUtf8Clipboard(&block, length)) {
            ViewerBeep(MB_ICONHAND);
            return 0;
        }
        return 1;
    }
    if (SetClipboardData(CF_TEXT, block.get()) == nullptr) {
        ViewerBeep(MB_ICONHAND);
        return 0;
    }
    block.Release();  // the clipboard owns it now
    return 1;
}
