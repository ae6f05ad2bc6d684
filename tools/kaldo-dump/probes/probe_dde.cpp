// --probe dde: the DDE server's execute loop on the data of one execute
// transaction, every parse it makes as JSON.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/kaldo-dump/probes/probes.h"
#include "tools/kaldo-dump/output.h"
#include "viewer/dde/dde_execute.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Pairs of hex digits, blanks between pairs allowed; any number of bytes.
bool HexData(const std::string& text, std::string* bytes) {
    int high = -1;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            if (high >= 0) return false;
            continue;
        }
        const int d = HexDigit(c);
        if (d < 0) return false;
        if (high < 0) {
            high = d;
        } else {
            bytes->push_back(static_cast<char>(high * 16 + d));
            high = -1;
        }
    }
    return high < 0;
}

// Copies each parse out as it happens: later parses write into the text.
class Recorder : public DdeActions {
public:
    struct Parse {
        int result;
        std::string texts[3];
        bool present[3];
    };
    std::vector<Parse> parses;

    void Parsed(int result, const DdeCommand* command) override {
        Parse p{result, {}, {}};
        const char* pointers[3] = {command->verb, command->arg1, command->arg2};
        for (int k = 0; k < 3; ++k) {
            p.present[k] = pointers[k] != nullptr;
            if (p.present[k]) p.texts[k] = pointers[k];
        }
        parses.push_back(p);
    }
    void Carry(const DdeAction*) override {}
};

}  // namespace

int RunDdeProbe(const DumpOptions& o) {
    std::string data;
    if (o.executeIsHex) {
        if (!HexData(o.execute, &data)) {
            std::fprintf(stderr, "kaldo-dump: bad hex data: %s\n", o.execute.c_str());
            return 2;
        }
    } else {
        data = o.execute;
        data.push_back('\0');  // as a client sends a string
    }
    Recorder recorder;
    const std::uint32_t answer = ExecuteDdeData(data.data(), data.size(), &recorder);

    Output out;
    out.Raw("{\"answer\": ");
    out.Unsigned(answer);
    out.Raw(", \"commands\": [");
    static const char* const kNames[3] = {"\"verb\": ", "\"arg1\": ", "\"arg2\": "};
    for (size_t i = 0; i < recorder.parses.size(); ++i) {
        const Recorder::Parse& p = recorder.parses[i];
        out.Raw(i > 0 ? ", {\"result\": " : "{\"result\": ");
        out.Int(p.result);
        for (int k = 0; k < 3; ++k) {
            out.Raw(", ");
            out.Raw(kNames[k]);
            out.JsonText(p.present[k] ? p.texts[k].c_str() : nullptr);
        }
        out.Raw("}");
    }
    out.Raw("]}\n");
    return out.Flush() ? 0 : 1;
}
