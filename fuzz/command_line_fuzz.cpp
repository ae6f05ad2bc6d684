// The viewer's command line and kaldo-dump's options on any text: the path
// always fits its buffer, a quoted path comes out whole, the letters land
// within their ranges, and option parsing refuses what it cannot take
// without reading past its arguments.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "tools/kaldo-dump/options.h"
#include "viewer/settings/options.h"
#include "viewer/window/rules/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const bool dump = in.Bit();
    std::string text = in.Rest();
    if (!dump) {
        const std::string line(text.c_str());  // the command line ends at a NUL
        char path[kPathSize + 8];
        std::memset(path, 0x5A, sizeof path);
        OptionLetters letters{};
        ParseCommandLine(line.c_str(), path, &letters);
        if (std::memchr(path, '\0', kPathSize) == nullptr) FuzzFail("path not ended in its buffer");
        for (int i = kPathSize; i < kPathSize + 8; ++i)
            if (path[i] != 0x5A) FuzzFail("path written past its buffer", i);
        // Quoted, a text with no quote or backslash of its own is the path as
        // it stands, blanks and all.
        std::string plain;
        for (char c : line)
            if (c != '"' && c != '\\') plain += c;
        if (!plain.empty() && plain.size() < static_cast<std::size_t>(kPathSize)) {
            char quoted[kPathSize];
            OptionLetters none{};
            ParseCommandLine(("\"" + plain + "\"").c_str(), quoted, &none);
            if (plain != quoted) FuzzFail("a quoted path came out changed");
        }
        DisplayOptions d = DefaultDisplayOptions();
        ApplyOptionLetters(letters, &d);
        if (d.format < 0 || d.format > 2 || d.charCode < 0 || d.charCode >= kCodeCount)
            FuzzFail("letters out of range", d.format, d.charCode);
        return 0;
    }
    // Arguments split at NUL bytes, as a shell would hand them over.
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == '\0') {
            words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    words.push_back(word);
    if (words.size() > 64) words.resize(64);
    std::vector<char*> argv;
    std::string program = "kaldo-dump";
    argv.push_back(&program[0]);
    for (std::string& w : words) argv.push_back(&w[0]);
    argv.push_back(nullptr);
    DumpOptions o;
    if (ParseDumpOptions(static_cast<int>(argv.size()) - 1, argv.data(), &o)) {
        if (o.offset < 0) FuzzFail("a negative offset was taken", o.offset);
        if (o.format < 0 || o.format >= kFormatCount) FuzzFail("format", o.format);
        if (o.tab < 1 || o.tab > 255) FuzzFail("tab", o.tab);
    }
    return 0;
}
