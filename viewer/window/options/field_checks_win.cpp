/*
 * Ties the controls of the option dialogs to the portable checks. A validator hands the control's
 * text or selection to a check, which fills a FieldCheck, and Report turns that into the result
 * and, on failure, the message. ReadMeasureSettings has to run before ValidateDecimalField if the
 * user's decimal separator is to be used.
 */
#include "viewer/window/options/field_checks_win.h"

#include "viewer/settings/settings_keys.h"
#include "viewer/window/bad_options.h"
#include "viewer/window/options/win_ini.h"

namespace {

// The field's text, one character past a field's room, so that a longer
// text is refused rather than cut.
struct FieldText {
    char text[kFieldReadSize];
};

void ReadField(HWND dialog, int control, FieldText* out) {
    // Leaves an empty text for the check should the read fail.
    out->text[0] = '\0';
    GetDlgItemTextA(dialog, control, out->text, kFieldReadSize);
}

int Report(HWND dialog, int control, const FieldCheck& check) {
    if (check.valid) return 1;
    ShowBadOptions(dialog, control, check.message);
    return 0;
}

}  // namespace

int ValidateIntField(HWND dialog, int control, std::int32_t minimum, std::int32_t maximum,
                     const char* name) {
    FieldText field;
    ReadField(dialog, control, &field);
    FieldCheck check;
    CheckIntText(field.text, minimum, maximum, name, &check);
    return Report(dialog, control, check);
}

int ValidateComboChoice(HWND dialog, int control, const char* name) {
    const LRESULT selection = SendDlgItemMessageA(dialog, control, CB_GETCURSEL, 0, 0);
    FieldCheck check;
    // CB_GETCURSEL gives a negative value when nothing is selected; it is passed on as -1.
    CheckComboSelection(selection < 0 ? -1 : static_cast<std::int32_t>(selection), name, &check);
    return Report(dialog, control, check);
}

int ValidateDecimalField(HWND dialog, int control, std::int32_t minimum, std::int32_t maximum,
                         std::int32_t decimals, const char* name) {
    FieldText field;
    ReadField(dialog, control, &field);
    FieldCheck check;
    // The limits are scaled integers: with two decimals, a minimum of 50 stands for 0.50.
    CheckDecimalText(field.text, g_measureSettings.decimal, decimals, minimum, maximum, name,
                     &check);
    return Report(dialog, control, check);
}

void ReadMeasureSettings() {
    // This calls the two-argument overload, not itself.
    WinIni intl;
    ReadMeasureSettings(&intl, &g_measureSettings);
}
