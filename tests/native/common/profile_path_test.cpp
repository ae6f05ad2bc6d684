/*
 * Checks how ProfileCandidate swaps the program's file name for KALDO.INI, and how IsBareFileName
 * tells a plain name from one with a folder or drive. The candidate is judged by its text, by the
 * returned flag and by the byte just after the stated buffer size. Separate tests cover a folder
 * too long for the buffer and a call whose input and output are the same array.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/profile_path.h"

namespace {

// The size is what the function is told, not the real size of the test's array. beside is the
// expected return value: true when the folder or drive was kept, false when the bare name or
// nothing was written.
struct CandidateCase {
    const char* modulePath;
    std::size_t size;
    const char* candidate;
    bool beside;
};

void PrintTo(const CandidateCase& c, std::ostream* os) { *os << c.modulePath << " in " << c.size; }

class ProfileCandidateCases : public ::testing::TestWithParam<CandidateCase> {};

TEST_P(ProfileCandidateCases, PutsTheNameBesideTheProgram) {
    const CandidateCase& c = GetParam();
    // The array must stay larger than the largest size in the table, 260, so that out[c.size] is a
    // valid element. The fill character shows whether that element was touched.
    char out[300];
    std::memset(out, '#', sizeof out);
    EXPECT_EQ(ProfileCandidate(c.modulePath, out, c.size), c.beside);
    EXPECT_STREQ(out, c.candidate);
    EXPECT_EQ(out[c.size], '#') << "wrote past the buffer";
}

// The last rows walk down the sizes for one path. At 15 the full path fits, at 14 the bare name
// takes over, at 10 the bare name just fits with its NUL (9 + 1), and at 9 the result is an empty
// string.
INSTANTIATE_TEST_SUITE_P(
    Table, ProfileCandidateCases,
    ::testing::Values(
        CandidateCase{"C:\\KALDO\\KALDO.EXE", 260, "C:\\KALDO\\KALDO.INI", true},
        CandidateCase{"C:\\KALDO.EXE", 260, "C:\\KALDO.INI", true},
        CandidateCase{"C:KALDO.EXE", 260, "C:KALDO.INI", true},
        // A long program name is replaced whole, not its last 12 characters.
        CandidateCase{"C:\\bin\\win_settings_tests.exe", 260, "C:\\bin\\KALDO.INI", true},
        CandidateCase{"C:\\a\\K.EXE", 260, "C:\\a\\KALDO.INI", true},
        CandidateCase{"\\\\server\\share\\KALDODLL.DLL", 260, "\\\\server\\share\\KALDO.INI", true},
        CandidateCase{"KALDO.EXE", 260, "KALDO.INI", false},
        CandidateCase{"", 260, "KALDO.INI", false},
        // Exactly fits: folder (5) + name (9) + NUL.
        CandidateCase{"C:\\a\\K.EXE", 15, "C:\\a\\KALDO.INI", true},
        // One byte short: the bare name instead of a cut path.
        CandidateCase{"C:\\a\\K.EXE", 14, "KALDO.INI", false},
        CandidateCase{"C:\\a\\K.EXE", 10, "KALDO.INI", false},
        CandidateCase{"C:\\a\\K.EXE", 9, "", false}));

TEST(ProfileCandidate, AFolderTooLongForThePathBufferGivesTheBareName) {
    // The folder part is 3 + 250 + 1 = 254 characters, so with KALDO.INI and the NUL the candidate
    // would need 264 bytes.
    std::string path = "C:\\" + std::string(250, 'd') + "\\KALDO.EXE";
    char out[kProfilePathSize];
    EXPECT_FALSE(ProfileCandidate(path.c_str(), out, sizeof out));
    EXPECT_STREQ(out, "KALDO.INI");
}

// One array is both source and destination, so the folder must survive while the name after it is
// overwritten.
TEST(ProfileCandidate, WorksInPlace) {
    char path[kProfilePathSize] = "C:\\Program Files\\Kaldo\\KALDO.EXE";
    EXPECT_TRUE(ProfileCandidate(path, path, sizeof path));
    EXPECT_STREQ(path, "C:\\Program Files\\Kaldo\\KALDO.INI");
}

struct BareCase {
    const char* name;
    bool bare;
};

void PrintTo(const BareCase& c, std::ostream* os) { *os << c.name; }

class BareNameCases : public ::testing::TestWithParam<BareCase> {};

TEST_P(BareNameCases, TellsWhetherTheNameHasAFolder) {
    EXPECT_EQ(IsBareFileName(GetParam().name), GetParam().bare) << GetParam().name;
}

// A backslash, a forward slash or a drive colon is each enough to make a name not bare.
INSTANTIATE_TEST_SUITE_P(Table, BareNameCases,
                         ::testing::Values(BareCase{"WIN.INI", true}, BareCase{"KALDO.INI", true},
                                           BareCase{"C:\\KALDO.INI", false},
                                           BareCase{"C:KALDO.INI", false},
                                           BareCase{"sub/KALDO.INI", false},
                                           BareCase{".\\KALDO.INI", false}));

}  // namespace
