// A second process for the copy tests: writes the CF_TEXT of the clipboard,
// up to and including its first zero byte, to the file named by its
// argument. Exit code 0 when that worked, 3 when the text has no zero byte
// within its block, 1 and 2 when the clipboard or the text is not there.
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) return 4;
    bool open = false;
    for (int attempt = 0; attempt < 50 && !open; ++attempt) {
        open = OpenClipboard(nullptr) != 0;
        if (!open) Sleep(20);
    }
    if (!open) return 1;
    int code = 2;
    HANDLE data = GetClipboardData(CF_TEXT);
    const char* text = data ? static_cast<const char*>(GlobalLock(data)) : nullptr;
    if (text != nullptr) {
        const SIZE_T size = GlobalSize(data);
        SIZE_T n = 0;
        while (n < size && text[n] != '\0') ++n;
        code = n < size ? 0 : 3;
        FILE* out = std::fopen(argv[1], "wb");
        if (out == nullptr) {
            code = 4;
        } else {
            std::fwrite(text, 1, n < size ? n + 1 : n, out);
            std::fclose(out);
        }
        GlobalUnlock(data);
    }
    CloseClipboard();
    return code;
}
