// The execute loop of the DDE server: the data of one execute transaction,
// copied into a buffer of its own, parsed command by command, each command
// looked up and handed to a DdeActions. Portable: the Win32 side turns the
// actions into window messages; kaldo-dump and the tests record them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/dde_contract.h"
#include "viewer/dde/dde_command.h"

// The command buffer: the execute data with its terminating NUL.
constexpr std::size_t kDdeBufferSize = kDdeExecuteSize;

// The answers of an execute transaction.
constexpr std::uint32_t kDdeAck = 0x8000;       // DDE_FACK
constexpr std::uint32_t kDdeNotProcessed = 0;   // DDE_FNOTPROCESSED

// What one command asks of the window.
enum class DdeActionKind {
    Open,          // path: the argument, may be null
    Print,
    Exit,
    SwitchServer,  // the "Ignore DDE" switch
    ShowText,
    ShowHex,
    ShowRaw,
    ToggleWrap,
    Minimize,
    Maximize,
    Restore,
    ToggleOnTop,
};

struct DdeAction {
    DdeActionKind kind;
    const char* path;  // Open only; points into the command buffer
};

// Receives the loop's work. Parsed sees every ParseDdeCommand call (its
// result and the command as it came out) before the command is looked up.
class DdeActions {
public:
    virtual void Parsed(int /*result*/, const DdeCommand* /*command*/) {}
    virtual void Carry(const DdeAction* action) = 0;

protected:
    ~DdeActions() = default;
};

// Carries out the execute data data[0, size) and returns the answer. Data
// that cannot fit the buffer with a NUL after it (more than 256 bytes, or
// 256 whose last is not NUL) is refused unparsed. The text is the data up
// to its first NUL. A command before a fault stays done.
std::uint32_t ExecuteDdeData(const void* data, std::size_t size, DdeActions* actions);
