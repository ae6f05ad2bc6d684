/*
 * Checks the path built for a help page and the help pages themselves. HelpPagePath puts the page
 * of a context into a help folder beside the program, and the last test reads the real pages from
 * the KALDO_HELP_DIR folder set by the build and follows their links.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "viewer/window/rules/help_pages.h"

namespace {

// The link test takes its pages from this list, so a new context must be added here to be checked.
const int kContexts[] = {kHelpContents, kHelpKeyboard, kHelpDisplayOptions, kHelpPageSetup,
                         kHelpOnHelp};

TEST(HelpPagePath, TheHelpFolderBesideTheProgram) {
    struct Case {
        const char* program;
        int context;
        const char* path;
    };
    // The folder is what precedes the file name, up to the last backslash or the drive colon; a
    // bare name gives a relative path.
    const Case cases[] = {
        {"C:\\KALDO\\KALDO.EXE", kHelpContents, "C:\\KALDO\\help\\contents.html"},
        {"C:\\KALDO\\KALDO.EXE", kHelpKeyboard, "C:\\KALDO\\help\\keyboard.html"},
        {"C:\\KALDO\\KALDO.EXE", kHelpDisplayOptions, "C:\\KALDO\\help\\display-options.html"},
        {"C:\\KALDO\\KALDO.EXE", kHelpPageSetup, "C:\\KALDO\\help\\page-setup.html"},
        {"C:\\KALDO\\KALDO.EXE", kHelpOnHelp, "C:\\KALDO\\help\\using-help.html"},
        {"D:KALDO.EXE", kHelpContents, "D:help\\contents.html"},
        {"KALDO.EXE", kHelpContents, "help\\contents.html"},
    };
    for (const Case& c : cases) {
        char out[260];
        EXPECT_TRUE(HelpPagePath(c.program, c.context, out, sizeof out)) << c.program;
        EXPECT_STREQ(out, c.path);
    }
}

TEST(HelpPagePath, RefusesUnknownContextsAndPathsThatDoNotFit) {
    char out[260];
    EXPECT_FALSE(HelpPagePath("C:\\KALDO.EXE", 17, out, sizeof out));
    // On refusal the buffer holds an empty string, not a partial path.
    EXPECT_STREQ(out, "");
    // The folder takes 3 + 240 + 1 = 244 characters and "help\display-options.html" 25 more, which
    // is over 260.
    const std::string longFolder = "C:\\" + std::string(240, 'a') + "\\KALDO.EXE";
    EXPECT_FALSE(HelpPagePath(longFolder.c_str(), kHelpDisplayOptions, out, sizeof out));
    EXPECT_STREQ(out, "");
    // Exactly full: the page and its terminator fit.
    char exact[sizeof "C:\\help\\contents.html"];
    EXPECT_TRUE(HelpPagePath("C:\\KALDO.EXE", kHelpContents, exact, sizeof exact));
    // One byte less leaves no room for the terminator.
    EXPECT_FALSE(HelpPagePath("C:\\KALDO.EXE", kHelpContents, exact, sizeof exact - 1));
}

// A file that cannot be opened gives an empty string, which the caller reports as missing.
std::string ReadPage(const std::string& name) {
    std::ifstream in(std::string(KALDO_HELP_DIR) + "/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(HelpPages, EveryContextHasAPageAndEveryLinkLeadsToOne) {
    std::set<std::string> pages;
    for (int context : kContexts) pages.insert(HelpPageName(context));
    for (const std::string& page : pages) {
        const std::string html = ReadPage(page);
        ASSERT_FALSE(html.empty()) << page << " is missing";
        EXPECT_NE(html.find("<title>"), std::string::npos) << page;
        const std::string href = "href=\"";
        for (size_t at = html.find(href); at != std::string::npos; at = html.find(href, at)) {
            at += href.size();
            // The name ends at the closing quote or at '#', so an anchor is ignored. A link with
            // just an anchor, or one to another site, fails, as its target is not in the set.
            const std::string target = html.substr(at, html.find_first_of("\"#", at) - at);
            EXPECT_EQ(pages.count(target), 1u) << page << " links to " << target;
        }
    }
}

}  // namespace
