/*
 * Checks ReadBlock against real files: sharing with a writer, UTF-8 names, failures and offsets
 * past 4 GiB. Each test builds a file in the scratch directory, describes it with a path and
 * offset, and passes a request whose anchor says how far into the block that offset should fall.
 * The result then reports where it did fall.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/win_scratch.h"
#include "viewer/engine/engine.h"

namespace {

// The copy stops one byte short of the field, and the zeroed structure supplies the NUL, so a
// longer path is cut but still terminated.
ViewedFile FileAt(const std::string& path, FileOffset offset) {
    ViewedFile f{};
    std::strncpy(f.path, path.c_str(), sizeof f.path - 1);
    f.offset = offset;
    return f;
}

TEST(Win32FileSeam, ReadsWhileAnotherProgramKeepsTheFileOpenForWriting) {
    std::string path = winscratch::WriteFile("shared.txt", "hello, world");
    // Sharing has to agree both ways: this handle allows other readers, and ReadBlock must itself
    // allow writing, or its open fails while this handle exists.
    HANDLE writer = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    unsigned char buffer[64];
    ViewedFile file = FileAt(path, 7);
    FileBlock request{buffer, 64, 0};
    FileBlock result{};
    StatusWord status = ReadBlock(&file, &request, &result);
    CloseHandle(writer);
    EXPECT_EQ(status, ST_PARTIAL);
    EXPECT_EQ(file.length, 12);
    // The request asks for offset 7 at anchor 0, but all 12 bytes fit in the 64-byte buffer, so
    // the block starts at the file's beginning and offset 7 lands at anchor 7.
    EXPECT_EQ(result.anchor, 7);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 12), "hello, world");
}

// Paths travel in UTF-8 and are opened by the names the system holds.
TEST(Win32FileSeam, OpensNamesOfAnyCharacters) {
    const char* const names[] = {
        "\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82.txt",                      // Отчёт.txt
        "\xCE\xBA\xCF\x8C\xCF\x83\xCE\xBC\xCE\xB5 file.txt",                  // κόσμε file.txt
        "\xE6\x97\xA5\xE8\xAA\x8C \xF0\x9F\x98\x80.log",                      // 日誌 😀.log
        "caf\xC3\xA9.txt",                                                   // café.txt
    };
    for (const char* name : names) {
        const std::string path = winscratch::WriteFile(name, std::string("bytes of ") + name);
        unsigned char buffer[64];
        ViewedFile file = FileAt(path, 0);
        FileBlock request{buffer, 64, 0};
        FileBlock result{};
        EXPECT_EQ(ReadBlock(&file, &request, &result), ST_PARTIAL) << name;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), static_cast<size_t>(result.size)),
                  std::string("bytes of ") + name);
    }
    // Bytes that are no UTF-8 name no file.
    unsigned char buffer[16];
    FileBlock request{buffer, 16, 0};
    FileBlock result{};
    // 0xE9 opens a three-byte UTF-8 sequence, and the dot after it cannot continue one.
    ViewedFile broken = FileAt(winscratch::Dir() + "\\caf\xE9.txt", 0);
    EXPECT_EQ(ReadBlock(&broken, &request, &result), ST_ERROR);
}

TEST(Win32FileSeam, MissingFileAndDirectoryAreErrors) {
    unsigned char buffer[16];
    FileBlock request{buffer, 16, 0};
    FileBlock result{};
    ViewedFile missing = FileAt(winscratch::Dir() + "\\nope.txt", 0);
    EXPECT_EQ(ReadBlock(&missing, &request, &result), ST_ERROR);
    ViewedFile dir = FileAt(winscratch::Dir(), 0);
    EXPECT_EQ(ReadBlock(&dir, &request, &result) & ST_ERROR, ST_ERROR);
}

TEST(Win32FileSeam, BlockBeyondFourGiBInASparseFile) {
    const long long length = (5LL << 30) + 99;
    // Cut to 32 bits this offset would become 4242, which is also inside the file, so the marker's
    // contents are what reveal a truncation.
    const long long at = (4LL << 30) + 4242;
    std::string marker = "FAR-AWAY";
    std::string path = winscratch::SparseFile("sparse.bin", length, at, marker);
    std::vector<unsigned char> buffer(65535);
    ViewedFile file = FileAt(path, at);
    FileBlock request{buffer.data(), 65535, 65535};
    FileBlock result{};
    ASSERT_EQ(ReadBlock(&file, &request, &result), 0u);
    EXPECT_EQ(file.length, length);
    EXPECT_EQ(result.anchor, 65535);
    // With anchor 0 the block starts 65527 bytes before the marker and ends right after it, so the
    // 8 marker bytes are the last in the buffer, from index 65527.
    file.offset = at - 65535 + static_cast<long long>(marker.size());
    request.anchor = 0;
    ASSERT_EQ(ReadBlock(&file, &request, &result), 0u);
    EXPECT_EQ(0, std::memcmp(buffer.data() + 65535 - marker.size(), marker.data(), marker.size()));
    winscratch::Remove(path);
}

}  // namespace
