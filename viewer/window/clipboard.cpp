// Copy to the clipboard: the portable composer writes the text into a
// global memory block, which the clipboard owns once it has taken it.
#include "common/win/owners.h"
#include "viewer/engine/oem_text.h"
#include "viewer/engine/unicode.h"
#include "viewer/settings/options.h"
#include "viewer/window/beep.h"
#include "viewer/window/clipboard_wide.h"
#include "viewer/window/commands.h"
#include "viewer/window/rules/clipboard_text.h"
#include "viewer/window/rules/limit_notices.h"
#include "viewer/window/viewer_state.h"
#include "viewer/window/wide_text.h"

namespace {

void Report(HWND window, const char* text, UINT icon = MB_ICONHAND) {
    ViewerBeep(icon);
    MessageBoxUtf8(window, text, g_viewer.caption, icon);
}

// Puts the block on the clipboard (as UTF-8 or OEM text converted, or as it
// is); false when the clipboard refused it.
bool Hand(HWND window, GlobalBlock* block, std::int32_t length, const Layout* layout) {
    OpenedClipboard clipboard(window);
    if (!clipboard.open() || !EmptyClipboard()) return false;
    if (LinesAreUtf8(layout->formatter, layout->flags)) return SetUtf8Clipboard(block, length);
    if (LinesAreOem(layout->flags)) return SetOemClipboard(block, length);
    if (SetClipboardData(CF_TEXT, block->get()) == nullptr) return false;
    block->Release();  // the clipboard owns it now
    return true;
}

}  // namespace

int CopyLinesToClipboard(HWND window, FileOffset start, FileOffset end, const ViewedFile* file,
                         const Layout* layout) {
    if (start >= file->length) return 0;
    GlobalBlock block(kClipboardBytes);
    CopyRequest request{start, end, file, *layout, g_displayOptions.lineLength};
    CopyOutcome outcome = CopyOutcome::NoMemory;
    std::int32_t length = 0;
    CopyKept kept;
    {
        GlobalLockGuard<char> lock(block.get());
        if (lock.data() != nullptr)
            outcome = ComposeClipboardText(&request, lock.data(), kClipboardBytes, &length, &kept);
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
    if (!Hand(window, &block, length, layout)) {
        ViewerBeep(MB_ICONHAND);
        return 0;
    }
    // A copy cut short by the block's size says what it holds.
    if (kept.cut && outcome == CopyOutcome::Done) {
        char text[kLimitNoticeSize];
        CopyCutText(text, sizeof text, kClipboardBytes - 1, &kept);
        Report(window, text, MB_ICONEXCLAMATION);
    }
    return 1;
}
