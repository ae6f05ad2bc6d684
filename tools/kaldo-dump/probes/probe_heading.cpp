// --probe heading: the heading's date and time for a given moment and the
// "intl" keys given, as JSON.
#include <cstring>
#include <string>

#include "tools/kaldo-dump/probes/probes.h"
#include "tools/kaldo-dump/output.h"
#include "viewer/print/heading_time.h"

namespace {

// A profile holding only the keys given: a key given empty is present and
// empty; any other is missing and reads as the caller's fallback.
class GivenKeys final : public SettingsStore {
public:
    explicit GivenKeys(const DumpOptions& o) : o_(o) {}
    void Get(const char* section, const char* key, const char* fallback,
             ValueText* value) override {
        const char* text = fallback;
        if (std::strcmp(section, "intl") == 0)
            for (const auto& k : o_.intl)
                if (k.first == key) text = k.second.c_str();
        std::strncpy(value->text, text, kValueSize - 1);
        value->text[kValueSize - 1] = '\0';
    }
    void Put(const char*, const char*, const char*) override {}
    void GetPath(const char*, const char*, char* path) override { path[0] = '\0'; }
    void PutPath(const char*, const char*, const char*) override {}

private:
    const DumpOptions& o_;
};

}  // namespace

int RunHeadingProbe(const DumpOptions& o) {
    GivenKeys keys(o);
    IntlSettings intl;
    ReadIntlSettings(&keys, &intl);
    const LocalTime when{o.day, o.month - 1, o.year - 1900, o.hour, o.minute};
    char date[kHeadingDateSize];
    char time[kHeadingTimeSize];
    FormatHeadingDate(date, &intl, &when);
    FormatHeadingTime(time, &intl, &when);
    Output out;
    out.Raw("{\"date\": ");
    out.JsonText(date);
    out.Raw(", \"time\": ");
    out.JsonText(time);
    out.Raw("}\n");
    return out.Flush() ? 0 : 1;
}
