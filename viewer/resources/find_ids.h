// Control numbers of the Find dialogs, shared by find.rc and the dialog code.
#pragma once

#define IDC_FIND_TEXT 101     // Find Text: the typed characters
#define IDC_FIND_HEX 103      // Find Hex: the hex digits
#define IDC_FIND_ECHO 104     // Find Hex: the bytes drawn as characters
#define IDC_FIND_CASE 111     // Find Text: Case Sensitive
#define IDC_FIND_TOP 112      // both: Start from Top
#define IDC_FIND_ERROR 114    // both: the error line (Find Hex: above the field)
#define IDC_FIND_MARKALL 131  // both: Mark All
#define IDC_FIND_WRAP 310     // both: Wrap around
#define IDC_FIND_REGEX 315    // Find Text: Regular expression
