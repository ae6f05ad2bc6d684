// The DDE execute loop on any transaction data, and the parser on any text
// with any length and position: every pointer it gives lies inside the text,
// every path handed on is NUL-terminated inside the server's buffer.
#include <cstring>
#include <memory>
#include <string>

#include "fuzz_input.h"
#include "viewer/dde/dde_command.h"
#include "viewer/dde/dde_execute.h"

namespace {

class Checked final : public DdeActions {
public:
    void Parsed(int result, const DdeCommand* command) override {
        if (result > 0 && command->verb == nullptr) FuzzFail("a command without a verb");
    }
    void Carry(const DdeAction* action) override {
        if (action->kind == DdeActionKind::Open && action->path != nullptr &&
            std::strlen(action->path) >= kDdeBufferSize)
            FuzzFail("an Open path longer than the buffer");
    }
};

bool Inside(const char* p, const char* text, std::size_t size) {
    return p == nullptr || (p >= text && p < text + size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const bool parserOnly = in.Bit();
    const std::string bytes = in.Rest();
    if (!parserOnly) {
        // Exactly the data's size, so that a read past it is seen.
        std::unique_ptr<char[]> copy(new char[bytes.size() + 1]);
        std::memcpy(copy.get(), bytes.data(), bytes.size());
        Checked actions;
        const std::uint32_t answer = ExecuteDdeData(copy.get(), bytes.size(), &actions);
        if (answer != kDdeAck && answer != kDdeNotProcessed) FuzzFail("answer", answer);
        return 0;
    }
    std::string text(bytes.c_str());  // the parser reads a NUL-terminated text
    std::unique_ptr<char[]> buffer(new char[text.size() + 1]);
    std::memcpy(buffer.get(), text.c_str(), text.size() + 1);
    const std::int32_t length = static_cast<std::int32_t>(text.size());
    std::int32_t position = 0;
    for (int commands = 0; commands <= length + 1; ++commands) {
        DdeCommand command{nullptr, nullptr, nullptr};
        const int result = ParseDdeCommand(buffer.get(), length, position, &command);
        if (result <= 0) break;  // the end, or a fault
        if (result <= position || result > length) FuzzFail("the position did not move on", result, position);
        const std::size_t room = text.size() + 1;
        if (!Inside(command.verb, buffer.get(), room) || !Inside(command.arg1, buffer.get(), room) ||
            !Inside(command.arg2, buffer.get(), room))
            FuzzFail("a command points outside the text");
        position = result;
    }
    return 0;
}
