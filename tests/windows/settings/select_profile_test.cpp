// SelectProfile in a prefix of its own: copies in the current folder, the
// Windows directory and a folder off every search path.
#include <cstring>
#include <string>

#include "common/profile_path.h"
#include "common/win/profile_win.h"
#include "support/win_scratch.h"
#include "windows_dir_fixture.h"

namespace {

using SelectProfileTest = WindowsDirTest;

// The path is what the buffer holds after the call, and readOnly is the function's result, 1 or 0.
struct Choice {
    std::string path;
    int readOnly;
};

// SelectProfile takes the candidate in the buffer and replaces it there with its choice, so it
// needs a writable copy. The candidate has to fit into kProfilePathSize with its closing zero.
Choice Select(const std::string& candidate) {
    char profile[kProfilePathSize];
    std::strcpy(profile, candidate.c_str());
    int readOnly = SelectProfile(profile, sizeof profile);
    return Choice{profile, readOnly};
}

// Replaces an existing file and closes it before returning, since it is opened without sharing. A
// failed assertion leaves only this helper; the calling test goes on.
void Write(const std::string& path, const std::string& text) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(h);
}

// All three copies exist, so the candidate can win only through its MasterProfile line.
TEST_F(SelectProfileTest, MasterProfileOnePinsTheCopyBesideTheProgram) {
    std::string candidate = OffPathDir() + "\\KALDO.INI";
    Write(candidate, "[Kaldo Setup]\r\nMasterProfile=1\r\n");
    Write(WorkDir() + "\\KALDO.INI", "[Ambrel]\r\n");
    Write(WindowsCopy(), "[Ambrel]\r\n");
    Choice c = Select(candidate);
    EXPECT_EQ(c.path, candidate);
    EXPECT_EQ(c.readOnly, 0);
}

struct MasterValue {
    const char* name;
    const char* line;
    bool pins;
};

// Lets a failing case show its name in place of the raw bytes of the structure.
void PrintTo(const MasterValue& m, std::ostream* os) { *os << m.name; }

class MasterProfileValues : public WindowsDirTest,
                            public ::testing::WithParamInterface<MasterValue> {};

TEST_P(MasterProfileValues, OnlyOnePins) {
    std::string candidate = OffPathDir() + "\\KALDO.INI";
    Write(candidate, std::string("[Kaldo Setup]\r\n") + GetParam().line + "\r\n");
    // This copy gives the search something to find. Without it an unpinned candidate would be
    // chosen anyway, and both outcomes would look alike.
    std::string found = WorkDir() + "\\KALDO.INI";
    Write(found, "[Ambrel]\r\n");
    Choice c = Select(candidate);
    EXPECT_TRUE(SamePath(c.path, GetParam().pins ? candidate : found)) << c.path;
}

// The value is read as a leading number, so "1 yes" counts as 1. 4294967297 is 2^32 + 1, which
// would become 1 if it were cut to 32 bits, and it must not pin.
INSTANTIATE_TEST_SUITE_P(
    Table, MasterProfileValues,
    ::testing::Values(MasterValue{"One", "MasterProfile=1", true},
                      MasterValue{"OneAndText", "MasterProfile=1 yes", true},
                      MasterValue{"Zero", "MasterProfile=0", false},
                      MasterValue{"Two", "MasterProfile=2", false},
                      MasterValue{"Empty", "MasterProfile=", false},
                      MasterValue{"Word", "MasterProfile=yes", false},
                      MasterValue{"Wrapped", "MasterProfile=4294967297", false},
                      MasterValue{"Absent", "DiagMode=1", false}),
    [](const ::testing::TestParamInfo<MasterValue>& info) { return std::string(info.param.name); });

// With copies in both places, the current folder comes before the Windows directory.
TEST_F(SelectProfileTest, TheSearchFindsACopyInTheCurrentFolder) {
    std::string candidate = OffPathDir() + "\\KALDO.INI";
    Write(candidate, "[Ambrel]\r\n");
    Write(WindowsCopy(), "[Ambrel]\r\n");
    std::string found = WorkDir() + "\\KALDO.INI";
    Write(found, "[Ambrel]\r\n");
    Choice c = Select(candidate);
    EXPECT_TRUE(SamePath(c.path, found)) << c.path;
    EXPECT_EQ(c.readOnly, 0);
}

// The candidate is only a path here; no file is written for it.
TEST_F(SelectProfileTest, TheSearchFindsTheCopyInTheWindowsDirectory) {
    Write(WindowsCopy(), "[Ambrel]\r\n");
    Choice c = Select(OffPathDir() + "\\KALDO.INI");
    EXPECT_TRUE(SamePath(c.path, WindowsCopy())) << c.path;
    EXPECT_EQ(c.readOnly, 0);
}

// The candidate's folder is not searched, so this result comes from the last check of the
// candidate itself.
TEST_F(SelectProfileTest, TheCandidateIsTakenWhenTheSearchFindsNothing) {
    std::string candidate = OffPathDir() + "\\KALDO.INI";
    Write(candidate, "[Ambrel]\r\n");
    Choice c = Select(candidate);
    EXPECT_TRUE(SamePath(c.path, candidate)) << c.path;
    EXPECT_EQ(c.readOnly, 0);
}

TEST_F(SelectProfileTest, AWriteProtectedCandidateIsReadOnly) {
    std::string candidate = OffPathDir() + "\\KALDO.INI";
    Write(candidate, "[Ambrel]\r\n");
    ASSERT_TRUE(SetFileAttributesA(candidate.c_str(), FILE_ATTRIBUTE_READONLY));
    Choice c = Select(candidate);
    // Cleared before the checks, because Windows does not delete a file that has the read-only
    // attribute.
    SetFileAttributesA(candidate.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(SamePath(c.path, candidate)) << c.path;
    EXPECT_EQ(c.readOnly, 1);
}

TEST_F(SelectProfileTest, NoCopyAnywhereFallsBackToWinIni) {
    Choice c = Select(OffPathDir() + "\\KALDO.INI");
    EXPECT_EQ(c.path, "WIN.INI");
    // WIN.INI is returned as a bare name, and it counts as writable only if the file exists in the
    // Windows directory.
    EXPECT_EQ(c.readOnly, FileExists(WinIni()) ? 0 : 1);
}

TEST_F(SelectProfileTest, AFolderNamedLikeTheFileIsNoCopy) {
    ASSERT_TRUE(CreateDirectoryA((WorkDir() + "\\KALDO.INI").c_str(), nullptr));
    Choice c = Select(OffPathDir() + "\\KALDO.INI");
    // Removed before the check, so that a failure leaves no folder behind.
    RemoveDirectoryA((WorkDir() + "\\KALDO.INI").c_str());
    EXPECT_EQ(c.path, "WIN.INI");
}

TEST_F(SelectProfileTest, AFoundPathTooLongForTheBufferIsPassedOver) {
    std::string candidate = OffPathDir() + "\\KALDO.INI";
    Write(candidate, "[Ambrel]\r\n");
    std::string found = WorkDir() + "\\KALDO.INI";
    Write(found, "[Ambrel]\r\n");
    // The test means something only if the found path is the longer one.
    ASSERT_GT(found.size(), candidate.size());
    // Room for the candidate, not for the copy the search finds.
    char profile[kProfilePathSize];
    std::strcpy(profile, candidate.c_str());
    // The size is just enough for the candidate and its closing zero, so the found path is at
    // least one character too long. The buffer must then keep the candidate, not a cut path.
    int readOnly = SelectProfile(profile, candidate.size() + 1);
    EXPECT_TRUE(SamePath(profile, candidate)) << profile;
    EXPECT_EQ(readOnly, 0);
}

}  // namespace
