// Control numbers of the Display Formatting dialog, shared by options.rc
// and the dialog code.
#pragma once

#define IDC_OPT_FORMAT 101      // drop-down list: Text, Hex Dump, Raw Text
#define IDC_OPT_LINELENGTH 102
#define IDC_OPT_TABLENGTH 103
#define IDC_OPT_CODE 104        // drop-down list: ANSI, ASCII, EBCDIC
#define IDC_OPT_WRAP 111
#define IDC_OPT_BACKGROUND 113
#define IDC_OPT_FIXED 114
#define IDC_OPT_EXPAND 115
#define IDC_OPT_HORZSCROLL 141  // three-state: never, always, when needed
#define IDC_OPT_VERTSCROLL 142
#define IDC_OPT_SAVEPOS 143
#define IDC_OPT_ESCEXIT 144
#define IDC_OPT_SAVE 191
#define IDC_OPT_FONT 192
#define IDC_OPT_HELP 193
#define IDC_OPT_STATUS 199      // the settings path when DiagMode is set
