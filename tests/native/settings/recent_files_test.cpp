// The recent files list: newest first, no file twice, eight at most, paths a
// settings value cannot hold left out, and the keys read and written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/fake_store.h"
#include "viewer/settings/recent_files.h"

namespace {

// Copies just the first count entries, so whatever the slots beyond them hold does not affect a
// comparison.
std::vector<std::string> List(const RecentFiles& r) {
    std::vector<std::string> v;
    for (int i = 0; i < r.count; ++i) v.push_back(r.path[i]);
    return v;
}

TEST(RecentFiles, NewestFirstEachFileOnceEightAtMost) {
    RecentFiles r{};
    // Ten additions to a list of eight push out the two oldest, 1 and 2.
    for (int i = 1; i <= 10; ++i) AddRecentFile(&r, ("C:\\logs\\" + std::to_string(i)).c_str());
    EXPECT_EQ(List(r), (std::vector<std::string>{"C:\\logs\\10", "C:\\logs\\9", "C:\\logs\\8",
                                                 "C:\\logs\\7", "C:\\logs\\6", "C:\\logs\\5",
                                                 "C:\\logs\\4", "C:\\logs\\3"}));
    // Paths are matched without regard to case, so this replaces the entry at index 5 and moves it
    // to the front. Entries 10 to 6 shift down by one, while 4 stays at index 6 and the count
    // stays 8.
    EXPECT_TRUE(AddRecentFile(&r, "c:\\LOGS\\5"));
    EXPECT_EQ(r.count, 8);
    EXPECT_EQ(List(r)[0], "c:\\LOGS\\5") << "the same file, named as last opened, comes first";
    EXPECT_EQ(List(r)[6], "C:\\logs\\4");
    RemoveRecentFile(&r, 0);
    // Seven entries are left after the first removal, so the last valid index is 6.
    RemoveRecentFile(&r, 7);  // beyond the list: nothing
    EXPECT_EQ(r.count, 7);
    EXPECT_EQ(List(r)[0], "C:\\logs\\10");
}

TEST(RecentFiles, PathsASettingsValueCannotHoldAreNotKept) {
    RecentFiles r{};
    EXPECT_FALSE(AddRecentFile(&r, ""));
    // kRecentPathMax counts characters without the terminator: a path of exactly that length is
    // kept whole, and one more is refused rather than cut.
    EXPECT_FALSE(AddRecentFile(&r, std::string(kRecentPathMax + 1, 'x').c_str()));
    EXPECT_EQ(r.count, 0);
    EXPECT_TRUE(AddRecentFile(&r, std::string(kRecentPathMax, 'y').c_str()));
    EXPECT_EQ(List(r)[0].size(), static_cast<size_t>(kRecentPathMax));
}

TEST(RecentFiles, ReadSkipsEmptyKeysAndWriteOnlyOnceThereWereFiles) {
    // Recent2 is absent and Recent3 is empty. Reading closes both gaps, so Recent4 becomes the
    // second entry.
    FakeStore store({"Recent1=C:\\a.txt", "Recent3=", "Recent4=D:\\b.log"});
    RecentFiles r{};
    ReadRecentFiles(&store, "Ambrel", &r);
    EXPECT_EQ(List(r), (std::vector<std::string>{"C:\\a.txt", "D:\\b.log"}));
    WriteRecentFiles(&store, "Ambrel", &r);
    EXPECT_EQ((store.values[{"Ambrel", "Recent2"}]), "D:\\b.log");
    EXPECT_EQ((store.values[{"Ambrel", "Recent4"}]), "");
    // All eight keys are written, the unused ones empty. Otherwise the old Recent4 would remain
    // and bring D:\b.log back twice.
    EXPECT_EQ(store.writes.size(), 8u);

    FakeStore fresh;
    RecentFiles none{};
    WriteRecentFiles(&fresh, "Ambrel", &none);
    EXPECT_TRUE(fresh.writes.empty()) << "a file that never had recent files keeps its keys";
}

TEST(RecentFiles, PathsOfAnyCharactersAndLengthComeBackWhole) {
    // C:\Отчёт.txt, a Greek name with blanks, and a path longer than any
    // other settings value.
    const std::string cyrillic = "C:\\\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82.txt";
    const std::string greek = "C:\\\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1 "
                              "\xCE\xBA\xCF\x8C\xCF\x83\xCE\xBC\xCE\xB5 file.txt";
    // 257 characters in all: three for the drive, 250 letters and four for the extension.
    const std::string longPath = "C:\\" + std::string(250, 'l') + ".txt";
    RecentFiles r{};
    // Each addition goes to the front, so the last one, cyrillic, is written as Recent1 and
    // longPath as Recent3.
    for (const std::string& p : {longPath, greek, cyrillic}) EXPECT_TRUE(AddRecentFile(&r, p.c_str()));
    FakeStore store;
    WriteRecentFiles(&store, "Ambrel", &r);
    EXPECT_EQ((store.values[{"Ambrel", "Recent1"}]),
              "utf-8:C:\\%D0%9E%D1%82%D1%87%D1%91%D1%82.txt") << "marked, in ASCII";
    EXPECT_EQ((store.values[{"Ambrel", "Recent3"}]), longPath) << "plain, whole";
    // Reading into a new list shows that order and full text come from the store alone.
    RecentFiles back{};
    ReadRecentFiles(&store, "Ambrel", &back);
    EXPECT_EQ(List(back), (std::vector<std::string>{cyrillic, greek, longPath}));
}

}  // namespace
