#include "viewer/dde/dde_execute.h"

#include <cstring>

namespace {

bool SameWord(const char* a, const char* b) {
    if (a == nullptr) return false;
    for (;; ++a, ++b) {
        char x = *a, y = *b;
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
        if (x == '\0') return true;
    }
}

void Carry(DdeActions* actions, DdeActionKind kind, const char* path = nullptr) {
    const DdeAction action{kind, path};
    actions->Carry(&action);
}

struct WordAction {
    const char* word;
    DdeActionKind kind;
};

// The action of the first word matching `arg`; nothing for another word or
// none.
template <std::size_t N>
void CarryWord(const WordAction (&words)[N], const char* arg, DdeActions* actions) {
    for (const WordAction& w : words)
        if (SameWord(arg, w.word)) return Carry(actions, w.kind);
}

// [Open PATH]  e.g. [Open "C:\MY DIR\A.TXT"]; no path: a null one.
void OnOpen(const DdeCommand* c, DdeActions* a) { Carry(a, DdeActionKind::Open, c->arg1); }

// [Print]  prints the whole file.
void OnPrint(const DdeCommand*, DdeActions* a) { Carry(a, DdeActionKind::Print); }

// [Exit]  closes the viewer after the transaction.
void OnExit(const DdeCommand*, DdeActions* a) { Carry(a, DdeActionKind::Exit); }

// [DDE]  stops the server after the transaction.
void OnDde(const DdeCommand*, DdeActions* a) { Carry(a, DdeActionKind::SwitchServer); }

// [Display Text|Hex|Raw|Wrap]  e.g. [Display Hex]; another word: nothing.
void OnDisplay(const DdeCommand* c, DdeActions* a) {
    static const WordAction kWords[] = {{"Text", DdeActionKind::ShowText},
                                        {"Hex", DdeActionKind::ShowHex},
                                        {"Raw", DdeActionKind::ShowRaw},
                                        {"Wrap", DdeActionKind::ToggleWrap}};
    CarryWord(kWords, c->arg1, a);
}

// [Window Minimize|Maximize|Restore|OnTop]  e.g. [Window Maximize]; another
// word: nothing.
void OnWindow(const DdeCommand* c, DdeActions* a) {
    static const WordAction kWords[] = {{"Minimize", DdeActionKind::Minimize},
                                        {"Maximize", DdeActionKind::Maximize},
                                        {"Restore", DdeActionKind::Restore},
                                        {"OnTop", DdeActionKind::ToggleOnTop}};
    CarryWord(kWords, c->arg1, a);
}

struct Verb {
    const char* name;
    void (*handle)(const DdeCommand*, DdeActions*);
};

// Open is the verb clients write (common/dde_contract.h).
const Verb kVerbs[] = {{kDdeOpenVerb, OnOpen}, {"Print", OnPrint},     {"Exit", OnExit},
                       {"DDE", OnDde},         {"Display", OnDisplay}, {"Window", OnWindow}};

const Verb* FindVerb(const char* name) {
    for (const Verb& v : kVerbs)
        if (SameWord(name, v.name)) return &v;
    return nullptr;
}

}  // namespace

std::uint32_t ExecuteDdeData(const void* data, std::size_t size, DdeActions* actions) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (size > kDdeBufferSize || (size == kDdeBufferSize && bytes[size - 1] != 0))
        return kDdeNotProcessed;
    // Each transaction parses its own copy: one that arrives while a command
    // of this one runs (a print job's loop, a modal box) cannot touch it.
    char buffer[kDdeBufferSize];
    if (size > 0) std::memcpy(buffer, bytes, size);
    if (size < kDdeBufferSize) buffer[size] = '\0';
    const auto length = static_cast<std::int32_t>(std::strlen(buffer));

    std::int32_t position = 0;
    for (;;) {
        DdeCommand command;
        const int result = ParseDdeCommand(buffer, length, position, &command);
        actions->Parsed(result, &command);
        if (result == 0) return kDdeAck;
        if (result < 0) return kDdeNotProcessed;
        const Verb* verb = FindVerb(command.verb);
        if (verb == nullptr) return kDdeNotProcessed;
        verb->handle(&command, actions);
        position = result;
    }
}
