// The decimal field parser on any text with any separator and number of
// decimals: the value it gives formats to a text that parses back to it.
#include <cstring>
#include <string>

#include "fuzz_input.h"
#include "viewer/settings/field_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const char separator = static_cast<char>(in.Range(0, 255));
    const std::int32_t decimals = static_cast<std::int32_t>(in.Range(0, 9));
    std::string text = in.Bytes(kFieldTextSize);
    text = std::string(text.c_str());  // a field's text ends at its NUL
    std::int32_t value = 0;
    ParseDecimal(text.c_str(), separator, decimals, &value);
    // Digits or blanks as separators would make the text ambiguous.
    if (separator == '\0' || (separator >= '0' && separator <= '9') || separator == ' ' ||
        separator == '-' || separator == '+')
        return 0;
    char formatted[kDecimalTextSize + 8];
    std::memset(formatted, 0x5A, sizeof formatted);
    const std::int32_t length = FormatDecimal(formatted, separator, decimals, value);
    if (length < 0 || length >= kDecimalTextSize) FuzzFail("formatted length", length);
    for (std::size_t i = kDecimalTextSize; i < sizeof formatted; ++i)
        if (formatted[i] != 0x5A) FuzzFail("FormatDecimal wrote past its room");
    std::int32_t again = 0;
    const std::int32_t result = ParseDecimal(formatted, separator, decimals, &again);
    if (result != 0 || again != value) FuzzFail("a formatted value does not parse back", value, again);
    return 0;
}
