// dde-client: one DDE transaction from a process of its own, for the tests
// that drive KALDO.EXE. Usage:
//   dde-client [--service S|--wildcard] [--topic T] execute TEXT   (sent with its NUL)
//   dde-client ... execute-hex HEX | request ITEM | poke ITEM | connect
// Exit status: 0 acknowledged, 1 not processed, 2 failed, 3 no connection,
// 4 no DDEML, 5 bad usage.
#include <string>

#include "dde/dde_client.h"

namespace {

int Digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool FromHex(const std::string& hex, std::string* bytes) {
    if (hex.size() % 2 != 0) return false;
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = Digit(hex[i]), low = Digit(hex[i + 1]);
        if (high < 0 || low < 0) return false;
        bytes->push_back(static_cast<char>(high * 16 + low));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace ddetest;
    Transaction t;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--service" && i + 1 < argc) t.service = argv[++i];
        else if (a == "--wildcard") t.service.clear();
        else if (a == "--topic" && i + 1 < argc) t.topic = argv[++i];
        else break;
    }
    if (i >= argc) return 5;
    const std::string mode = argv[i];
    const std::string arg = i + 1 < argc ? argv[i + 1] : "";
    if (mode == "connect") {
        t.kind = Kind::Connect;
    } else if (mode == "execute") {
        t.data = WithNul(arg);
    } else if (mode == "execute-hex") {
        if (!FromHex(arg, &t.data)) return 5;
    } else if (mode == "request") {
        t.kind = Kind::Request;
        t.item = arg;
    } else if (mode == "poke") {
        t.kind = Kind::Poke;
        t.item = arg;
        t.data = WithNul("data");
    } else {
        return 5;
    }
    return static_cast<int>(RunTransaction(t));
}
