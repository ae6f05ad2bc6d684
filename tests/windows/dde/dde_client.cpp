/*
 * Runs one DDE transaction as a client and reduces what DDEML reports to an Outcome.
 * RunTransaction opens a Conversation and hands the same Transaction to Run only if the connection
 * was made; the destructor then releases whatever Open created. DDEML ties an instance to the
 * thread that initialised it, so all three steps belong on one thread.
 */
#include "dde/dde_client.h"

#include <windows.h>
#include <ddeml.h>

namespace ddetest {

namespace {

// DDEML requires a callback, but synchronous transactions return their answers directly, so
// nothing has to be handled here.
HDDEDATA CALLBACK ClientCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
    return nullptr;
}

HSZ Hsz(void* p) { return static_cast<HSZ>(p); }

}  // namespace

// Strings are freed while their instance still exists, so DdeUninitialize comes last. Null members
// are skipped, which covers an Open that stopped half-way.
Conversation::~Conversation() {
    if (conversation_) DdeDisconnect(static_cast<HCONV>(conversation_));
    for (void* h : {service_, topic_, item_})
        if (h) DdeFreeStringHandle(id_, Hsz(h));
    if (id_) DdeUninitialize(id_);
}

Outcome Conversation::Open(const Transaction& t) {
    DWORD id = 0;
    if (DdeInitializeA(&id, ClientCallback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR)
        return Outcome::NoDdeml;
    id_ = id;
    // With no service the handle stays null, which DdeConnect takes as a wildcard.
    if (!t.service.empty()) service_ = DdeCreateStringHandleA(id, t.service.c_str(), CP_WINANSI);
    topic_ = DdeCreateStringHandleA(id, t.topic.c_str(), CP_WINANSI);
    item_ = DdeCreateStringHandleA(id, t.item.c_str(), CP_WINANSI);
    conversation_ = DdeConnect(id, Hsz(service_), Hsz(topic_), nullptr);
    return conversation_ != nullptr ? Outcome::Acknowledged : Outcome::NoConnection;
}

Outcome Conversation::Run(const Transaction& t) {
    auto* bytes = reinterpret_cast<LPBYTE>(const_cast<char*>(t.data.data()));
    const auto size = static_cast<DWORD>(t.data.size());
    const auto conversation = static_cast<HCONV>(conversation_);
    DWORD result = 0;
    HDDEDATA answer = nullptr;
    switch (t.kind) {
    case Kind::Connect: return Outcome::Acknowledged;
    case Kind::Execute:
        answer = DdeClientTransaction(bytes, size, conversation, nullptr, 0, XTYP_EXECUTE, 10000,
                                      &result);
        break;
    case Kind::Request:
        answer = DdeClientTransaction(nullptr, 0, conversation, Hsz(item_), CF_TEXT, XTYP_REQUEST,
                                      10000, &result);
        break;
    case Kind::Poke:
        answer = DdeClientTransaction(bytes, size, conversation, Hsz(item_), CF_TEXT, XTYP_POKE,
                                      10000, &result);
        break;
    }
    if (answer != nullptr) {
        // Only a request returns a data handle that the client must free; for the other kinds the
        // result just means success.
        if (t.kind == Kind::Request) DdeFreeDataHandle(answer);
        // Wine answers a refused poke with a handle: the flags tell.
        if (t.kind == Kind::Poke && !(LOWORD(result) & DDE_FACK)) return Outcome::NotProcessed;
        return Outcome::Acknowledged;
    }
    // The last error separates a server's refusal from a time-out or other failure.
    return DdeGetLastError(id_) == DMLERR_NOTPROCESSED ? Outcome::NotProcessed : Outcome::Failed;
}

const char* Name(Outcome outcome) {
    switch (outcome) {
    case Outcome::Acknowledged: return "acknowledged";
    case Outcome::NotProcessed: return "not processed";
    case Outcome::Failed: return "failed";
    case Outcome::NoConnection: return "no connection";
    case Outcome::NoDdeml: return "no DDEML";
    }
    return "?";
}

Outcome RunTransaction(const Transaction& t) {
    Conversation c;
    const Outcome opened = c.Open(t);
    return opened == Outcome::Acknowledged ? c.Run(t) : opened;
}

}  // namespace ddetest
