// --probe decimal: a dialog's decimal field check on a given text, as JSON.
#include <cstring>

#include "tools/kaldo-dump/probes/probes.h"
#include "tools/kaldo-dump/output.h"
#include "viewer/settings/field_checks.h"

namespace {

// Takes the length up to the NUL; a null pointer is not allowed here, unlike in JsonText.
void Text(Output* out, const char* text) { out->JsonString(text, std::strlen(text)); }

}  // namespace

// Runs the parser and the full field check separately on the same text, so the parser's result and
// value are printed even when the check rejects the field. The message is null for a valid field.
// Both limits are formatted with the same separator and decimals, whatever the outcome.
int RunDecimalProbe(const DumpOptions& o) {
    const char* text = o.text.c_str();
    // Starts at zero so that the printed value is defined whatever the parse does.
    std::int32_t value = 0;
    const std::int32_t result = ParseDecimal(text, o.separator, o.decimals, &value);
    FieldCheck check;
    CheckDecimalText(text, o.separator, o.decimals, o.minimum, o.maximum,
                     o.nameGiven ? o.name.c_str() : nullptr, &check);
    char low[kDecimalTextSize];
    char high[kDecimalTextSize];
    FormatDecimal(low, o.separator, o.decimals, o.minimum);
    FormatDecimal(high, o.separator, o.decimals, o.maximum);

    Output out;
    out.Raw("{\"result\": ");
    out.Int(result);
    out.Raw(", \"value\": ");
    out.Int(value);
    out.Raw(", \"message\": ");
    if (check.valid)
        out.Raw("null");
    else
        Text(&out, check.message);
    out.Raw(", \"min_text\": ");
    Text(&out, low);
    out.Raw(", \"max_text\": ");
    Text(&out, high);
    out.Raw("}\n");
    return out.Flush() ? 0 : 1;
}
