/*
 * Writes files with known bytes, asks ReadBlock for one block around an offset, and checks the
 * status, the refreshed file length, and the size, anchor and contents of the block. The anchor is
 * the place in the block where the offset should fall, and the result reports where it really fell
 * once the block was fitted into the file. A table covers the ordinary placements. Separate tests
 * cover failed opens, files that grow or shrink, and offsets beyond 32 bits or at the limits of
 * 64.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/scratch.h"
#include "viewer/engine/engine.h"

namespace {

std::string Pattern(std::int64_t n) {
    std::string s(static_cast<size_t>(n), '\0');
    // The i / 251 term keeps the pattern from repeating every 256 bytes, so a block read 256 bytes
    // off does not match: byte 0 is 0 but byte 256 is 1.
    for (std::int64_t i = 0; i < n; ++i) s[i] = static_cast<char>(i * 7 + i / 251);
    return s;
}

ViewedFile FileAt(const std::string& path, FileOffset offset) {
    ViewedFile f{};
    // The structure is zeroed and one byte is held back, so the path stays terminated even when it
    // is cut.
    std::strncpy(f.path, path.c_str(), sizeof f.path - 1);
    f.offset = offset;
    // No file has this length, so a later check of the length proves that ReadBlock has set it.
    f.length = -5;
    return f;
}

struct ReadCase {
    const char* name;
    std::int64_t fileLength;
    FileOffset offset;
    std::int32_t size, anchor;
    std::int64_t wantStart;
    std::int32_t wantSize, wantAnchor;
    StatusWord wantStatus;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadBlockCases : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadBlockCases, PlacesTheBlockAroundTheOffset) {
    const ReadCase& c = GetParam();
    std::string bytes = Pattern(c.fileLength);
    std::string path = scratch::WriteFile(std::string(c.name) + ".bin", bytes);
    // At least one byte is allocated so that the case of size 0 still passes a real pointer, as
    // data() of an empty vector may be null.
    std::vector<unsigned char> buffer(c.size > 0 ? c.size : 1);
    ViewedFile file = FileAt(path, c.offset);
    FileBlock request{buffer.data(), c.size, c.anchor};
    FileBlock result{};

    StatusWord status = ReadBlock(&file, &request, &result);

    EXPECT_EQ(status, c.wantStatus);
    EXPECT_EQ(file.length, c.fileLength);
    EXPECT_EQ(file.offset, c.offset) << "ReadBlock never moves the offset";
    EXPECT_EQ(result.data, buffer.data());
    EXPECT_EQ(result.size, c.wantSize);
    EXPECT_EQ(result.anchor, c.wantAnchor);
    EXPECT_EQ(request.size, c.size) << "the request is left alone";
    // With an error or an empty result there are no bytes to compare.
    if (!(status & (ST_ERROR | ST_EMPTY))) {
        EXPECT_EQ(0, std::memcmp(buffer.data(), bytes.data() + c.wantStart, c.wantSize));
    }
}

// In slides_back a block from 70000 would pass the end at 100000, so it starts at 100000 - 65535 =
// 34465 and the anchor becomes 70000 - 34465 = 35535. In middle_backward the start would be
// negative, so it becomes 0 and the anchor is 50000. In offset_past_shrunk_end the anchor 5000
// lies beyond the 100 bytes read.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadBlockCases,
    ::testing::Values(
        ReadCase{"small_file", 100, 0, 65535, 0, 0, 100, 0, ST_PARTIAL},
        ReadCase{"slides_back", 100000, 70000, 65535, 0, 34465, 65535, 35535, 0},
        ReadCase{"end_backward", 100000, 100000, 65535, 65535, 34465, 65535, 65535, 0},
        ReadCase{"middle_backward", 100000, 50000, 65535, 65535, 0, 65535, 50000, 0},
        ReadCase{"exact_fit", 65535, 0, 65535, 0, 0, 65535, 0, 0},
        ReadCase{"empty_file", 0, 0, 65535, 0, 0, 0, 0, ST_PARTIAL | ST_EMPTY},
        ReadCase{"size_zero", 100, 10, 0, 0, 0, 0, 0, ST_EMPTY},
        ReadCase{"offset_past_shrunk_end", 100, 5000, 65535, 0, 0, 100, 5000, ST_PARTIAL},
        ReadCase{"small_file_backward", 100, 60, 65535, 65535, 0, 100, 60, ST_PARTIAL}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadBlock, MissingFileIsAnErrorAndKeepsTheLength) {
    unsigned char buffer[16];
    ViewedFile file = FileAt(scratch::Dir() + "/no-such-file", 0);
    file.length = 1234;
    FileBlock request{buffer, 16, 0};
    // The sevens are there to show whether a failed open writes to the result.
    FileBlock result{nullptr, 7, 7};
    EXPECT_EQ(ReadBlock(&file, &request, &result), ST_ERROR);
    EXPECT_EQ(file.length, 1234);
    EXPECT_EQ(result.size, 7) << "result untouched when the open fails";
}

TEST(ReadBlock, DirectoryIsAnError) {
    unsigned char buffer[16];
    ViewedFile file = FileAt(scratch::Dir(), 0);
    FileBlock request{buffer, 16, 0};
    FileBlock result{};
    // Masking with ST_ERROR leaves open which other status bits come with the error.
    EXPECT_EQ(ReadBlock(&file, &request, &result) & ST_ERROR, ST_ERROR);
}

TEST(ReadBlock, SeesAFileGrowBetweenCalls) {
    std::string path = scratch::WriteFile("grows.bin", "abc");
    unsigned char buffer[64];
    ViewedFile file = FileAt(path, 0);
    FileBlock request{buffer, 64, 0};
    FileBlock result{};
    ReadBlock(&file, &request, &result);
    EXPECT_EQ(file.length, 3);
    scratch::WriteFile("grows.bin", "abcdefgh");
    // The same ViewedFile is used again, so the length 3 from the first call must be replaced, not
    // relied on.
    ReadBlock(&file, &request, &result);
    EXPECT_EQ(file.length, 8);
    EXPECT_EQ(result.size, 8);
}

TEST(ReadBlock, OffsetFarBeyondAShrunkFileGivesAnAnchorBeyondTheBlock) {
    std::string path = scratch::WriteFile("shrunk.bin", Pattern(1000));
    std::vector<unsigned char> buffer(65535);
    // The low 32 bits of this offset are all zero. An anchor made by plain narrowing would be 0,
    // inside the block, and the last check would fail.
    ViewedFile file = FileAt(path, FileOffset(9) << 32);  // 36 GiB
    FileBlock request{buffer.data(), 65535, 65535};
    FileBlock result{};
    StatusWord status = ReadBlock(&file, &request, &result);
    EXPECT_EQ(status, ST_PARTIAL);
    EXPECT_EQ(result.size, 1000);
    EXPECT_GT(result.anchor, result.size);
}

TEST(ReadBlock, AroundAnOffsetBeyondFourGiBInASparseFile) {
    const FileOffset length = (FileOffset(5) << 30) + 12345;  // 5 GiB and a bit
    // Cut to 32 bits this offset would be 777, where the marker is not, so the comparison fails if
    // the upper bits are lost anywhere.
    const FileOffset at = (FileOffset(4) << 30) + 777;
    std::string marker = "MARKER-BEYOND-4GIB";
    std::string path = scratch::SparseFile("sparse5g.bin", length, at, marker);
    std::vector<unsigned char> buffer(65535);

    ViewedFile file = FileAt(path, at);
    FileBlock request{buffer.data(), 65535, 100};
    FileBlock result{};
    ASSERT_EQ(ReadBlock(&file, &request, &result), 0u);
    EXPECT_EQ(file.length, length);
    EXPECT_EQ(result.anchor, 100);
    EXPECT_EQ(0, std::memcmp(buffer.data() + 100, marker.data(), marker.size()));

    // With the anchor equal to the block size, the block ends exactly at the end of the file and
    // the anchor stays at 65535.
    file.offset = length;  // the end, read backward
    request.anchor = 65535;
    ASSERT_EQ(ReadBlock(&file, &request, &result), 0u);
    EXPECT_EQ(result.size, 65535);
    EXPECT_EQ(result.anchor, 65535);
    scratch::Remove(path);
}

}  // namespace

namespace {

// Offsets lie in 0 to 2^63 - 1: one below is refused before any arithmetic
// could overflow, and the largest is far past any end.
TEST(ReadBlockOffsets, TheExtremesNeitherOverflowNorReadOutsideTheFile) {
    const std::string path = scratch::WriteFile("extremes.bin", Pattern(1000));
    std::vector<unsigned char> buffer(kReadBlockSize);
    const FileBlock request{buffer.data(), kReadBlockSize, kReadBlockSize};
    FileBlock result{};
    for (FileOffset offset : {FileOffset{-1}, FileOffset{INT64_MIN + 1}, FileOffset{INT64_MIN}}) {
        ViewedFile file = FileAt(path, offset);
        EXPECT_EQ(ReadBlock(&file, &request, &result), ST_ERROR) << offset;
    }
    ViewedFile far = FileAt(path, INT64_MAX);
    EXPECT_EQ(ReadBlock(&far, &request, &result) & ST_ERROR, 0u);
    EXPECT_EQ(result.size, 1000);
    // The block starts at 0, so the true distance to the offset does not fit in 32 bits and is
    // held at the largest value instead of wrapping.
    EXPECT_EQ(result.anchor, INT32_MAX) << "the anchor stays beyond the block";
    const FileBlock before{buffer.data(), 100, -7};  // an anchor before the block counts as 0
    ViewedFile file = FileAt(path, 10);
    EXPECT_EQ(ReadBlock(&file, &before, &result), 0u);
    EXPECT_EQ(result.anchor, 0);
    EXPECT_EQ(result.size, 100);
}

}  // namespace
