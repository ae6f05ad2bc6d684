#include "viewer/window/clipboard_wide.h"

#include <vector>

#include "common/win/owners.h"
#include "viewer/engine/oem_text.h"
#include "viewer/engine/unicode.h"

bool SetUtf8Clipboard(GlobalBlock* block, std::int32_t length) {
    // UTF-16 never needs more units than UTF-8 has bytes, so length units are enough.
    std::vector<std::uint16_t> units(static_cast<size_t>(length) + 1);
    std::int32_t count = 0;
    {
        GlobalLockGuard<unsigned char> lock(block->get());
        if (lock.data() == nullptr) return false;
        count = Utf8ToUtf16(lock.data(), length, units.data(), length);
    }
    GlobalBlock wide((static_cast<SIZE_T>(count) + 1) * sizeof(WCHAR));
    {
        // The inner scope ends the lock before the block goes to SetClipboardData, which needs it
        // unlocked.
        GlobalLockGuard<WCHAR> lock(wide.get());
        if (lock.data() == nullptr) return false;
        for (std::int32_t i = 0; i < count; ++i) lock.data()[i] = units[static_cast<size_t>(i)];
        lock.data()[count] = 0;
    }
    // The ANSI form: characters the code page lacks become '?'.
    const WCHAR* source = reinterpret_cast<const WCHAR*>(units.data());
    // This first call only measures; the second one writes.
    const int ansiBytes = WideCharToMultiByte(CP_ACP, 0, source, count, nullptr, 0, nullptr, nullptr);
    GlobalBlock ansi(static_cast<SIZE_T>(ansiBytes) + 1);
    {
        GlobalLockGuard<char> lock(ansi.get());
        if (lock.data() == nullptr) return false;
        WideCharToMultiByte(CP_ACP, 0, source, count, lock.data(), ansiBytes, nullptr, nullptr);
        lock.data()[ansiBytes] = 0;
    }
    if (SetClipboardData(CF_UNICODETEXT, wide.get()) == nullptr) return false;
    // Released only after the clipboard accepted it; until then the destructor frees the block.
    wide.Release();
    if (SetClipboardData(CF_TEXT, ansi.get()) == nullptr) return false;
    ansi.Release();
    return true;
}

bool SetOemClipboard(GlobalBlock* block, std::int32_t length) {
    GlobalBlock wide((static_cast<SIZE_T>(length) + 1) * sizeof(WCHAR));
    {
        GlobalLockGuard<unsigned char> text(block->get());
        GlobalLockGuard<WCHAR> units(wide.get());
        if (text.data() == nullptr || units.data() == nullptr) return false;
        const std::uint16_t* table = OemTextUnits();
        for (std::int32_t i = 0; i < length; ++i) units.data()[i] = table[text.data()[i]];
        units.data()[length] = 0;
        OemTextToAnsi(text.data(), length, text.data());
    }
    if (SetClipboardData(CF_UNICODETEXT, wide.get()) == nullptr) return false;
    wide.Release();
    if (SetClipboardData(CF_TEXT, block->get()) == nullptr) return false;
    block->Release();
    return true;
}
