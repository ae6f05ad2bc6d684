// Control numbers of the Go To dialog, shared by goto.rc and its code.
#pragma once

#define IDC_GOTO_FIELD 311   // the position or line number typed
#define IDC_GOTO_OFFSET 312  // radio: a byte offset or a percentage
#define IDC_GOTO_LINE 313    // radio: a line number (Text only)
