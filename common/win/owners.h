// Owners of Win32 handles, so that every path frees what it made: GDI
// objects and device contexts, global memory and the clipboard, files, windows,
// Uniscribe caches, DDEML instances, string handles and conversations, and
// a printer's document. The viewer and the extension both use them.
#pragma once

#include <windows.h>
#include <ddeml.h>
#include <usp10.h>

// ---- GDI objects and device contexts

// A GDI object the owner made: deleted when the owner goes.
template <typename Handle>
class GdiObject {
public:
    explicit GdiObject(Handle handle) : handle_(handle) {}
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    ~GdiObject() {
        if (handle_ != nullptr) DeleteObject(handle_);
    }
    Handle get() const { return handle_; }

private:
    Handle handle_;
};

// An object selected into a device context until the owner goes, when the
// one it replaced is selected again.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;
    ~SelectedObject() { SelectObject(dc_, previous_); }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// A device context's background mode until the owner goes, when the one it
// replaced is set again.
class BackgroundMode {
public:
    BackgroundMode(HDC dc, int mode) : dc_(dc), previous_(SetBkMode(dc, mode)) {}
    BackgroundMode(const BackgroundMode&) = delete;
    BackgroundMode& operator=(const BackgroundMode&) = delete;
    ~BackgroundMode() { SetBkMode(dc_, previous_); }

private:
    HDC dc_;
    int previous_;
};

// BeginPaint until the owner goes, then EndPaint.
class PaintScope {
public:
    explicit PaintScope(HWND window) : window_(window), dc_(BeginPaint(window, &ps_)) {}
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    ~PaintScope() { EndPaint(window_, &ps_); }
    HDC dc() const { return dc_; }
    const PAINTSTRUCT& ps() const { return ps_; }

private:
    HWND window_;
    PAINTSTRUCT ps_;
    HDC dc_;
};

// GetDC until the owner goes, then ReleaseDC.
class WindowDC {
public:
    explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    ~WindowDC() { ReleaseDC(window_, dc_); }
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// A device context the owner made (CreateDC, CreateCompatibleDC, the common
// Print dialog): deleted when the owner goes or is reset.
class CreatedDC {
public:
    explicit CreatedDC(HDC dc = nullptr) : dc_(dc) {}
    CreatedDC(const CreatedDC&) = delete;
    CreatedDC& operator=(const CreatedDC&) = delete;
    ~CreatedDC() { Reset(); }
    HDC get() const { return dc_; }
    void Reset(HDC dc = nullptr) {
        if (dc_ != nullptr) DeleteDC(dc_);
        dc_ = dc;
    }

private:
    HDC dc_;
};

// The spooler's document on a printer's device context: StartDoc, then
// EndDoc when End is called, or AbortDoc when the owner goes first.
class PrintDocument {
public:
    PrintDocument() = default;
    PrintDocument(const PrintDocument&) = delete;
    PrintDocument& operator=(const PrintDocument&) = delete;
    ~PrintDocument() {
        if (dc_ != nullptr) AbortDoc(dc_);
    }
    // StartDocW's result: the document is open when it is above 0.
    int Start(HDC dc, const DOCINFOW* info) {
        const int started = StartDocW(dc, info);
        dc_ = started > 0 ? dc : nullptr;
        return started;
    }
    bool open() const { return dc_ != nullptr; }
    void End() {
        if (dc_ != nullptr) EndDoc(dc_);
        dc_ = nullptr;
    }

private:
    HDC dc_ = nullptr;
};

// A Uniscribe cache, freed when the owner goes.
class ScriptCache {
public:
    ScriptCache() = default;
    ScriptCache(const ScriptCache&) = delete;
    ScriptCache& operator=(const ScriptCache&) = delete;
    ~ScriptCache() { ScriptFreeCache(&cache_); }
    SCRIPT_CACHE* get() { return &cache_; }

private:
    SCRIPT_CACHE cache_ = nullptr;
};

// ---- Global memory and the clipboard

// A global memory block, freed unless handed over.
class GlobalBlock {
public:
    explicit GlobalBlock(SIZE_T size) : handle_(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size)) {}
    ~GlobalBlock() {
        if (handle_ != nullptr) GlobalFree(handle_);
    }
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;

    HGLOBAL get() const { return handle_; }
    // Shrinks the block; keeps the old one when the system refuses.
    void Shrink(SIZE_T size) {
        HGLOBAL smaller = GlobalReAlloc(handle_, size, GMEM_MOVEABLE);
        if (smaller != nullptr) handle_ = smaller;
    }
    HGLOBAL Release() {
        HGLOBAL h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    HGLOBAL handle_;
};

// A global memory block locked for as long as the owner lives.
template <typename T>
class GlobalLockGuard {
public:
    explicit GlobalLockGuard(HGLOBAL block)
        : block_(block), data_(block ? static_cast<T*>(GlobalLock(block)) : nullptr) {}
    ~GlobalLockGuard() {
        if (data_ != nullptr) GlobalUnlock(block_);
    }
    GlobalLockGuard(const GlobalLockGuard&) = delete;
    GlobalLockGuard& operator=(const GlobalLockGuard&) = delete;
    T* data() const { return data_; }

private:
    HGLOBAL block_;
    T* data_;
};

// The clipboard, held open for as long as the owner lives.
class OpenedClipboard {
public:
    explicit OpenedClipboard(HWND owner) : open_(OpenClipboard(owner) != 0) {}
    ~OpenedClipboard() {
        if (open_) CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    bool open() const { return open_; }

private:
    bool open_;
};

// ---- Files

// A file CreateFile opened, closed when the owner goes.
class OpenedFile {
public:
    explicit OpenedFile(HANDLE handle) : handle_(handle) {}
    ~OpenedFile() {
        if (open()) CloseHandle(handle_);
    }
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;
    bool open() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }

private:
    HANDLE handle_;
};

// ---- Windows

// A window the owner made (a modeless dialog): destroyed when the owner
// goes or is reset.
class OwnedWindow {
public:
    explicit OwnedWindow(HWND window = nullptr) : window_(window) {}
    OwnedWindow(const OwnedWindow&) = delete;
    OwnedWindow& operator=(const OwnedWindow&) = delete;
    ~OwnedWindow() { Reset(); }
    HWND get() const { return window_; }
    void Reset(HWND window = nullptr) {
        if (window_ != nullptr) DestroyWindow(window_);
        window_ = window;
    }

private:
    HWND window_;
};

// ---- DDEML

// A DDEML instance, uninitialised when the owner goes or is reset. Its
// string handles and conversations must go first.
class DdeInstance {
public:
    DdeInstance() = default;
    DdeInstance(const DdeInstance&) = delete;
    DdeInstance& operator=(const DdeInstance&) = delete;
    ~DdeInstance() { Reset(); }
    // Where DdeInitialize writes the instance.
    DWORD* out() { return &id_; }
    DWORD id() const { return id_; }
    void Reset() {
        if (id_ != 0) DdeUninitialize(id_);
        id_ = 0;
    }

private:
    DWORD id_ = 0;
};

// A string handle of one DDEML instance, freed when the owner goes or is
// reset.
class DdeString {
public:
    DdeString() = default;
    DdeString(DWORD instance, const char* text) { Create(instance, text); }
    DdeString(const DdeString&) = delete;
    DdeString& operator=(const DdeString&) = delete;
    ~DdeString() { Reset(); }
    void Create(DWORD instance, const char* text) {
        Reset();
        instance_ = instance;
        handle_ = DdeCreateStringHandleA(instance, text, CP_WINANSI);
    }
    HSZ get() const { return handle_; }
    // Whether `other` names the same string.
    bool Is(HSZ other) const { return handle_ != nullptr && DdeCmpStringHandles(handle_, other) == 0; }
    void Reset() {
        if (handle_ != nullptr) DdeFreeStringHandle(instance_, handle_);
        handle_ = nullptr;
    }

private:
    DWORD instance_ = 0;
    HSZ handle_ = nullptr;
};

// A client's conversation, disconnected when the owner goes.
class DdeConversation {
public:
    DdeConversation(DWORD instance, HSZ service, HSZ topic)
        : handle_(DdeConnect(instance, service, topic, nullptr)) {}
    DdeConversation(const DdeConversation&) = delete;
    DdeConversation& operator=(const DdeConversation&) = delete;
    ~DdeConversation() {
        if (handle_ != nullptr) DdeDisconnect(handle_);
    }
    HCONV get() const { return handle_; }

private:
    HCONV handle_;
};
