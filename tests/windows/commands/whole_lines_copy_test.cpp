// A Copy of the whole file puts whole display lines on the clipboard: as
// far as it goes, every line is a line of the file (cut at the width) or a
// whole row of it, never a piece where the reader's room or block ended.
// Only the clipboard block's own end may cut the last line short.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "command_support.h"
#include "shared/whole_lines.h"
#include "support/win_scratch.h"
#include "viewer/window/rules/clipboard_text.h"

namespace {

using cmdtest::Click;

std::string ClipboardText() {
    const std::string out = winscratch::Dir() + "\\whole-lines.bin";
    winscratch::Remove(out);
    if (cmdtest::RunBeside("clipboard-reader.exe", "\"" + out + "\"") != 0) return std::string();
    std::ifstream in(out, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string bytes = s.str();
    if (!bytes.empty() && bytes.back() == '\0') bytes.pop_back();
    return bytes;
}

std::vector<std::string> SplitCrLf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    if (at < text.size()) lines.push_back(text.substr(at));
    return lines;
}

TEST(WholeLinesCopy, EveryCopiedLineIsWhole) {
    for (const wholelines::LineFile& f : wholelines::Files()) {
        const std::string bytes = wholelines::BytesOf(f);
        const std::string path = winscratch::WriteFile(std::string(f.name) + ".txt", bytes);
        for (int width : {80, 37})
            for (bool wrap : {false, true}) {
                ResetOptions();
                g_displayOptions.flags = DF_FIXED_LENGTH | DF_EXPAND_TABS | (wrap ? DF_WRAP : 0);
                g_displayOptions.lineLength = width;
                ViewerWindow w(640, 320);
                w.Load(path);
                Click(w, 0);
                w.Key(VK_END);
                Click(w, 0, MK_SHIFT);
                std::size_t notices = 0;
                {
                    cmdtest::DialogAnswerer answerer;  // a copy cut short says so
                    w.Command(IDM_COPY);
                    notices = answerer.seen().size();
                }
                const std::string text = ClipboardText();
                const std::vector<std::string> copied = SplitCrLf(text);
                const std::vector<std::string> rows = wholelines::Rows(f, bytes, width, wrap);
                const std::string what = std::string(f.name) + " width " + std::to_string(width) +
                                         (wrap ? " wrap" : "");
                ASSERT_FALSE(copied.empty()) << what;
                ASSERT_LE(copied.size(), rows.size()) << what;
                const bool blockFull = text.size() + 3 >= static_cast<std::size_t>(kClipboardBytes);
                EXPECT_EQ(notices, blockFull ? 1u : 0u) << what;
                for (std::size_t k = 0; k < copied.size(); ++k) {
                    const bool cutByBlock = blockFull && k + 1 == copied.size() &&
                                            rows[k].compare(0, copied[k].size(), copied[k]) == 0;
                    ASSERT_TRUE(copied[k] == rows[k] || cutByBlock)
                        << what << ": copied line " << k << " is " << copied[k].size()
                        << " characters, the row " << rows[k].size();
                }
            }
        winscratch::Remove(path);
    }
}

}  // namespace
