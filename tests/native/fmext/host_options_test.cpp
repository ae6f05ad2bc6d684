// FMHOST's command line.
#include <gtest/gtest.h>

#include "tools/fmhost/host_options.h"

namespace {

TEST(HostOptions, TheLibraryThenTheSelection) {
    HostOptions o;
    std::string error;
    ASSERT_TRUE(ParseHostOptions({"KALDODLL.DLL", "C:\\A.TXT", "C:\\B.TXT"}, &o, &error));
    EXPECT_EQ(o.library, "KALDODLL.DLL");
    EXPECT_EQ(o.selection, (std::vector<std::string>{"C:\\A.TXT", "C:\\B.TXT"}));
    // No option was given, so these three are the defaults.
    EXPECT_EQ(o.delta, 1000u);
    EXPECT_FALSE(o.fill);
    EXPECT_TRUE(o.log.empty());
}

TEST(HostOptions, OptionsBeforeTheLibrary) {
    HostOptions o;
    std::string error;
    // Options may begin with a slash or a dash, and a value is the argument after its option;
    // /fill takes none, so E.DLL is the library.
    ASSERT_TRUE(ParseHostOptions({"/log", "x.log", "-delta", "200", "/fill", "E.DLL"}, &o, &error));
    EXPECT_EQ(o.log, "x.log");
    EXPECT_EQ(o.delta, 200u);
    EXPECT_TRUE(o.fill);
    EXPECT_EQ(o.library, "E.DLL");
    EXPECT_TRUE(o.selection.empty());
}

TEST(HostOptions, Refusals) {
    // In order: nothing at all, an option without its value, a delta that is no number, one too
    // large, an unknown option, and an option with no library after it.
    const std::vector<std::vector<std::string>> bad = {
        {}, {"/log"}, {"/delta", "x", "E.DLL"}, {"/delta", "65001", "E.DLL"}, {"/what", "E.DLL"},
        {"/fill"}};
    for (const auto& args : bad) {
        HostOptions o;
        std::string error;
        EXPECT_FALSE(ParseHostOptions(args, &o, &error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
