// The columns of every character against the C library's wcwidth in a
// UTF-8 locale: the same for every code point it calls printable, except
// where our table follows the Unicode data and the C library does not.
#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <sstream>
#include <string>

#include "viewer/engine/unicode.h"

namespace {

// Code points where we knowingly differ from glibc (Debian 12, 2.36).
struct KnownDifference {
    std::uint32_t lo, hi;
    int ours, glibc;
    const char* why;
};

const KnownDifference kKnown[] = {
    // Prepended concatenation marks are format characters (Cf), which take
    // no column here.
    {0x0600, 0x0605, 0, 1, "Arabic number signs"},
    {0x06DD, 0x06DD, 0, 1, "Arabic end of ayah"},
    {0x070F, 0x070F, 0, 1, "Syriac abbreviation mark"},
    {0x0890, 0x0891, 0, 1, "Arabic pound and piastre marks above"},
    {0x08E2, 0x08E2, 0, 1, "Arabic disputed end of ayah"},
    {0x110BD, 0x110BD, 0, 1, "Kaithi number sign"},
    {0x110CD, 0x110CD, 0, 1, "Kaithi number sign above"},
    // East Asian width "ambiguous": narrow outside East Asian contexts.
    {0x3248, 0x324F, 1, 2, "circled numbers on black squares"},
    // East Asian width "neutral" in this Unicode version.
    {0x4DC0, 0x4DFF, 1, 2, "Yijing hexagram symbols"},
};

const KnownDifference* Known(std::uint32_t cp) {
    for (const KnownDifference& k : kKnown)
        if (cp >= k.lo && cp <= k.hi) return &k;
    return nullptr;
}

// Sets LC_CTYPE for the test's length.
class CtypeLocale {
public:
    explicit CtypeLocale(const char* name) {
        const char* old = std::setlocale(LC_CTYPE, nullptr);
        old_ = old ? old : "C";
        ok_ = std::setlocale(LC_CTYPE, name) != nullptr;
    }
    ~CtypeLocale() { std::setlocale(LC_CTYPE, old_.c_str()); }
    bool ok() const { return ok_; }

private:
    std::string old_;
    bool ok_;
};

TEST(CharWidths, AgreeWithTheCLibraryButForTheKnownDifferences) {
    CtypeLocale locale("C.UTF-8");
    if (!locale.ok()) GTEST_SKIP() << "no C.UTF-8 locale";
    int compared = 0, differing = 0, unlisted = 0;
    std::ostringstream faults;
    for (std::uint32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        const int glibc = wcwidth(static_cast<wchar_t>(cp));
        // Unassigned and control characters; the layout shows controls as
        // symbols of their own.
        if (glibc < 0 || ShownChar(cp, false) != cp) continue;
        ++compared;
        const int ours = CharColumns(cp);
        const KnownDifference* known = Known(cp);
        if (known) {
            ++differing;
            if (ours != known->ours || glibc != known->glibc) {
                ++unlisted;
                faults << std::hex << "U+" << cp << " (" << known->why << "): ours " << ours
                       << ", glibc " << glibc << "\n";
            }
        } else if (ours != glibc) {
            ++unlisted;
            if (unlisted <= 20)
                faults << std::hex << "U+" << cp << ": ours " << ours << ", glibc " << glibc << "\n";
        }
    }
    EXPECT_EQ(unlisted, 0) << faults.str();
    EXPECT_GT(compared, 144000) << "the locale's character data look incomplete";
    int listed = 0;
    for (const KnownDifference& k : kKnown) listed += static_cast<int>(k.hi - k.lo + 1);
    EXPECT_EQ(differing, listed) << "a listed difference is no longer compared";
}

// The two blocks of Hangul medial vowels and finals take no column: a
// syllable spelt with them takes its initial's two.
TEST(CharWidths, HangulVowelsAndFinalsJoinTheirSyllable) {
    const struct {
        std::uint32_t lo, hi;
        int columns;
    } cases[] = {{0x1100, 0x115F, 2}, {0x1160, 0x11A7, 0}, {0x11A8, 0x11FF, 0},
                 {0xA960, 0xA97C, 2}, {0xD7B0, 0xD7C6, 0}, {0xD7CB, 0xD7FB, 0},
                 {0xAC00, 0xD7A3, 2}};
    for (const auto& c : cases)
        for (std::uint32_t cp = c.lo; cp <= c.hi; ++cp)
            EXPECT_EQ(CharColumns(cp), c.columns) << std::hex << "U+" << cp;
}

}  // namespace
