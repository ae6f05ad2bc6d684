// A DDE client of its own DDEML instance, for the server tests: one
// conversation, one transaction, and what came of it.
#pragma once

#include <string>

namespace ddetest {

enum class Outcome {
    Acknowledged,   // DDE_FACK (execute) or data (request)
    NotProcessed,   // the server answered DDE_FNOTPROCESSED
    Failed,         // the transaction failed otherwise (refused by DDEML, time-out)
    NoConnection,   // the connection was refused
    NoDdeml,        // the client's own DdeInitializeA failed
};

const char* Name(Outcome outcome);

enum class Kind { Connect, Execute, Request, Poke };

struct Transaction {
    std::string service = "Ambrel";  // empty: a wildcard connection
    std::string topic = "System";
    Kind kind = Kind::Execute;
    std::string data;                // execute or poke: the exact bytes sent
    std::string item = "Item";       // request and poke
};

// One client instance and its conversation, on the thread that made it.
class Conversation {
public:
    Conversation() = default;
    ~Conversation();
    Conversation(const Conversation&) = delete;
    Conversation& operator=(const Conversation&) = delete;
    // Initialises the instance and connects to `t`'s service and topic:
    // Acknowledged, NoConnection or NoDdeml.
    Outcome Open(const Transaction& t);
    // Runs `t` in the open conversation; blocks until it is answered.
    Outcome Run(const Transaction& t);

private:
    unsigned long id_ = 0;
    void* service_ = nullptr;
    void* topic_ = nullptr;
    void* item_ = nullptr;
    void* conversation_ = nullptr;
};

// Opens a conversation and runs `t` on the calling thread.
Outcome RunTransaction(const Transaction& t);

// A string as a client sends it: with its NUL.
inline std::string WithNul(const std::string& text) { return text + std::string(1, '\0'); }

}  // namespace ddetest
