// append-lines: another program writing to a log. Opens PATH for appending,
// sharing it with every other reader and writer, writes COUNT lines of TEXT
// and closes it. Exit code 0 when every line was written.
//   append-lines PATH TEXT COUNT
#include <windows.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    HANDLE file = CreateFileA(argv[1], FILE_APPEND_DATA,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    const std::string line = std::string(argv[2]) + "\r\n";
    int failed = 0;
    for (int i = 0; i < std::atoi(argv[3]); ++i) {
        DWORD written = 0;
        if (!WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr) ||
            written != line.size())
            failed = 1;
    }
    CloseHandle(file);
    return failed;
}
