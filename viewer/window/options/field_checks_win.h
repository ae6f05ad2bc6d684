// The field checks of the option dialogs on their controls: each reads the
// control, runs the portable check (settings/field_checks.h) and, when it
// fails, shows the "Bad Options" box and puts the focus on the control.
// Each returns 1 when the field is valid, else 0; none changes a setting.
#pragma once

#include <windows.h>

#include <cstdint>

#include "viewer/settings/field_checks.h"

int ValidateIntField(HWND dialog, int control, std::int32_t minimum, std::int32_t maximum,
                     const char* name);
int ValidateComboChoice(HWND dialog, int control, const char* name);
// `minimum` and `maximum` carry `decimals` decimals; the separator is the
// one of g_measureSettings.
int ValidateDecimalField(HWND dialog, int control, std::int32_t minimum, std::int32_t maximum,
                         std::int32_t decimals, const char* name);

// g_measureSettings from the "intl" section of WIN.INI.
void ReadMeasureSettings();
