/*
 * Reads the measure and the decimal separator from a settings store through one reused buffer.
 * Only the first character of the separator counts, whatever follows it.
 */
#include "common/leading_number.h"
#include "viewer/settings/field_checks.h"
#include "viewer/settings/settings_keys.h"

MeasureSettings g_measureSettings = {1, '.'};

void ReadMeasureSettings(SettingsStore* intl, MeasureSettings* out) {
    ValueText value;
    intl->Get("intl", "iMeasure", "1", &value);
    out->measure = LeadingInt(value.text);
    intl->Get("intl", "sDecimal", ".", &value);
    const char c = value.text[0];
    const bool ambiguous = c == '\0' || c == ' ' || c == '-' || (c >= '0' && c <= '9');
    out->decimal = ambiguous ? '.' : c;
}
