// Control numbers of the printing dialogs, shared by print.rc and the code.
#pragma once

// "AbortPrintDlg": the three lines of the progress dialog.
#define IDC_PRINT_WHAT 101
#define IDC_PRINT_WHERE 102
#define IDC_PRINT_PROGRESS 103

// "PageSetup": the boxes in the order of the options word's table.
#define IDC_PS_FILENAME 121
#define IDC_PS_FULLPATH 122
#define IDC_PS_DATETIME 123
#define IDC_PS_PAGENUMBER 124
#define IDC_PS_EJECTFF 125
#define IDC_PS_TITLES 126
#define IDC_PS_MARGINS 130
#define IDC_PS_TOP 131
#define IDC_PS_LEFT 132
#define IDC_PS_RIGHT 133
#define IDC_PS_BOTTOM 134
#define IDC_PS_SAVE 191
#define IDC_PS_HELP 193
