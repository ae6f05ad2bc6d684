// The execute loop over a table of transactions: the answer, the actions in
// order, and the bounds of the command buffer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "viewer/dde/dde_execute.h"

namespace {

// Gives the words that the expected action lists are written in, so a change here must be matched
// in the tables.
const char* Name(DdeActionKind kind) {
    switch (kind) {
    case DdeActionKind::Open: return "Open";
    case DdeActionKind::Print: return "Print";
    case DdeActionKind::Exit: return "Exit";
    case DdeActionKind::SwitchServer: return "SwitchServer";
    case DdeActionKind::ShowText: return "Text";
    case DdeActionKind::ShowHex: return "Hex";
    case DdeActionKind::ShowRaw: return "Raw";
    case DdeActionKind::ToggleWrap: return "Wrap";
    case DdeActionKind::Minimize: return "Minimize";
    case DdeActionKind::Maximize: return "Maximize";
    case DdeActionKind::Restore: return "Restore";
    case DdeActionKind::ToggleOnTop: return "OnTop";
    }
    return "?";
}

// Every action as "Kind" or "Open PATH" / "Open (null)", and the number of
// parses. `during` runs inside Carry, after the action is noted.
class Log : public DdeActions {
public:
    std::vector<std::string> actions;
    int parses = 0;
    std::function<void()> during;

    // Counts each parse that is reported, including the last one that finds the end of the text
    // and carries nothing out.
    void Parsed(int, const DdeCommand*) override { ++parses; }
    void Carry(const DdeAction* a) override {
        std::string s = Name(a->kind);
        // The path is copied into the string during the call, so the log doesn't depend on the
        // command buffer afterwards. A null path and an empty one stay distinct: "Open (null)"
        // against "Open " with a trailing blank.
        if (a->kind == DdeActionKind::Open) s += a->path ? " " + std::string(a->path) : " (null)";
        actions.push_back(s);
        // The callback is taken out and cleared before it runs, so it fires for the first action
        // only, and a nested call that reached this same log could not start it again.
        if (during) {
            auto run = during;
            during = nullptr;
            run();
        }
    }
};

// As a client sends a string: with its NUL.
std::string Str(const std::string& text) { return text + std::string(1, '\0'); }

struct ExecuteCase {
    const char* name;
    std::string data;  // the exact bytes of the transaction
    std::uint32_t answer;
    std::vector<std::string> actions;
};

void PrintTo(const ExecuteCase& c, std::ostream* os) { *os << c.name; }

class ExecuteCases : public ::testing::TestWithParam<ExecuteCase> {};

// The answer and the actions are checked apart, because a transaction that is answered with kNo
// may still have carried out its earlier commands.
TEST_P(ExecuteCases, AnswersAndCarriesOut) {
    const ExecuteCase& c = GetParam();
    Log log;
    EXPECT_EQ(ExecuteDdeData(c.data.data(), c.data.size(), &log), c.answer);
    EXPECT_EQ(log.actions, c.actions);
}

using V = std::vector<std::string>;
const std::uint32_t kAck = kDdeAck;
const std::uint32_t kNo = kDdeNotProcessed;

// "[Open " + a path of `n` letters + "]" with its NUL: n + 8 bytes.
std::string OpenOfSize(size_t n) { return Str("[Open " + std::string(n, 'p') + "]"); }

// Commands are carried out as they are parsed, so "[Open a.txt][Jump][Exit]" opens the file, then
// stops at Jump and answers kNo. An unknown verb is a failure, but an unknown word after Display
// or Window is acknowledged and does nothing. The size rows sit at the 256-byte limit: 255 bytes
// may come without a NUL, 256 only if the last byte is one. A NUL earlier in the data doesn't
// help, as the row with 7 + 249 bytes shows. The embedded-NUL row gives its length, 20, because
// the literal would otherwise end at the first NUL.
INSTANTIATE_TEST_SUITE_P(
    Table, ExecuteCases,
    ::testing::Values(
        ExecuteCase{"open", Str("[Open c:\\a.txt]"), kAck, V{"Open c:\\a.txt"}},
        ExecuteCase{"verb_case_ignored", Str("[oPEN c:\\a.txt]"), kAck, V{"Open c:\\a.txt"}},
        ExecuteCase{"open_without_path", Str("[Open]"), kAck, V{"Open (null)"}},
        ExecuteCase{"open_with_empty_path", Str("[Open  ]"), kAck, V{"Open "}},
        ExecuteCase{"open_quoted_path", Str("[Open \"C:\\MY DIR\\A.TXT\"]"), kAck,
                    V{"Open C:\\MY DIR\\A.TXT"}},
        ExecuteCase{"open_path_cut_at_space", Str("[Open C:\\MY DIR\\A.TXT]"), kAck,
                    V{"Open C:\\MY"}},
        ExecuteCase{"print", Str("[Print]"), kAck, V{"Print"}},
        ExecuteCase{"exit", Str("[EXIT]"), kAck, V{"Exit"}},
        ExecuteCase{"dde", Str("[dde]"), kAck, V{"SwitchServer"}},
        ExecuteCase{"display_every_word", Str("[Display Text][display HEX][Display raw][Display Wrap]"),
                    kAck, V{"Text", "Hex", "Raw", "Wrap"}},
        ExecuteCase{"display_other_word_counts_as_done", Str("[Display Bold][Display]"), kAck, V{}},
        ExecuteCase{"window_every_word",
                    Str("[Window Minimize][WINDOW maximize][Window Restore][Window ontop]"), kAck,
                    V{"Minimize", "Maximize", "Restore", "OnTop"}},
        ExecuteCase{"window_other_word_counts_as_done", Str("[Window Sideways][Window][Exit]"),
                    kAck, V{"Exit"}},
        ExecuteCase{"empty", Str(""), kAck, V{}},
        ExecuteCase{"no_bytes_at_all", "", kAck, V{}},
        ExecuteCase{"blanks_only", Str(" \t\r\n "), kAck, V{}},
        ExecuteCase{"white_space_between", Str("[Display Text]  [Display Wrap]"), kAck,
                    V{"Text", "Wrap"}},
        ExecuteCase{"unknown_verb_stops_after_done_ones", Str("[Open a.txt][Jump][Exit]"), kNo,
                    V{"Open a.txt"}},
        ExecuteCase{"verb_prefix_is_unknown", Str("[Ope a.txt]"), kNo, V{}},
        ExecuteCase{"verb_longer_is_unknown", Str("[Opens a.txt]"), kNo, V{}},
        ExecuteCase{"stray_text_after", Str("[Open a.txt] x"), kNo, V{"Open a.txt"}},
        ExecuteCase{"unclosed", Str("[Open a.txt"), kNo, V{}},
        ExecuteCase{"empty_verb", Str("[]"), kNo, V{}},
        ExecuteCase{"exit_then_display", Str("[Exit][Display Hex]"), kAck, V{"Exit", "Hex"}},
        ExecuteCase{"bracket_in_quotes_ends_command", Str("[Open \"a]b\"]"), kNo, V{"Open a"}},
        ExecuteCase{"text_ends_at_the_first_nul",
                    std::string("[Display Hex]\0[Exit]", 20) + std::string(1, '\0'), kAck,
                    V{"Hex"}},
        ExecuteCase{"no_nul_at_all", "[Display Raw]", kAck, V{"Raw"}},
        ExecuteCase{"256_bytes_ending_in_nul", OpenOfSize(248), kAck,
                    V{"Open " + std::string(248, 'p')}},
        ExecuteCase{"255_bytes_without_nul", "[Open " + std::string(248, 'p') + "]", kAck,
                    V{"Open " + std::string(248, 'p')}},
        ExecuteCase{"256_bytes_without_nul", "[Open " + std::string(249, 'p') + "]", kNo, V{}},
        ExecuteCase{"256_bytes_nul_inside_last_not_nul",
                    Str("[Exit]") + std::string(249, 'x'), kNo, V{}},
        ExecuteCase{"257_bytes", OpenOfSize(249), kNo, V{}},
        ExecuteCase{"far_too_many_bytes", Str("[Exit]" + std::string(5000, ' ')), kNo, V{}}),
    [](const auto& info) { return std::string(info.param.name); });

// The data starts with a valid "[Exit]" and its NUL, so a loop that looked at the text before the
// size would carry out a command. 257 is the first size that is refused whatever its last byte is.
TEST(ExecuteLoop, RefusedDataIsNeverParsed) {
    for (size_t size : {257u, 300u}) {
        Log log;
        // "[Exit]" with its NUL is 7 bytes, so size - 7 blanks fill the data up to the exact size;
        // the assertion below guards that sum.
        std::string data = Str("[Exit]") + std::string(size - 7, ' ');
        ASSERT_EQ(data.size(), size);
        EXPECT_EQ(ExecuteDdeData(data.data(), data.size(), &log), kDdeNotProcessed);
        EXPECT_EQ(log.parses, 0) << size;
    }
}

// The loop learns that it is done only from a parse that returns 0, so a fully accepted text costs
// one parse more than it has commands.
TEST(ExecuteLoop, ParsesOnceMoreThanTheCommandsItCarriesOut) {
    Log log;
    std::string data = Str("[Display Hex] [Window Maximize]");
    EXPECT_EQ(ExecuteDdeData(data.data(), data.size(), &log), kDdeAck);
    EXPECT_EQ(log.parses, 3);  // two commands and the end
}

// A transaction that arrives while a command of another one is carried out
// (a print job's loop, a modal box) leaves the other's text intact.
TEST(ExecuteLoop, ANestedTransactionLeavesTheOuterOneIntact) {
    Log outer, inner;
    const std::string second = Str("[Open zzzzzzzzzzzzzzzzzzzz][Display Wrap][Window Restore]");
    // Runs while the outer "Open first.txt" is being carried out, when two of the outer commands
    // are still unparsed.
    outer.during = [&] {
        EXPECT_EQ(ExecuteDdeData(second.data(), second.size(), &inner), kDdeAck);
    };
    // The commands after the first are the ones at risk: if both calls shared one buffer, the
    // nested text would replace them before the outer loop got there. The long run of z in the
    // nested path would cover the place where they stand.
    const std::string first = Str("[Open first.txt][Display Hex][Open \"second file.txt\"]");
    EXPECT_EQ(ExecuteDdeData(first.data(), first.size(), &outer), kDdeAck);
    EXPECT_EQ(outer.actions, (V{"Open first.txt", "Hex", "Open second file.txt"}));
    EXPECT_EQ(inner.actions, (V{"Open zzzzzzzzzzzzzzzzzzzz", "Wrap", "Restore"}));
}

// The quoted argument and the two brackets are places where the parser puts NULs, so the text
// would change if it were parsed where the caller holds it.
TEST(ExecuteLoop, TheCallersDataIsNotWritten) {
    Log log;
    const std::string data = Str("[Open \"a b\"][Exit]");
    // The call gets the copy and data stays as the reference. The comparison covers the whole
    // length, including the final NUL.
    std::string copy = data;
    ExecuteDdeData(copy.data(), copy.size(), &log);
    EXPECT_EQ(copy, data);
}

}  // namespace
