// Control numbers of the library's dialogs.
#pragma once

#define IDC_MENUTITLE 102   // DialogOptions: "&Menu Title" edit field
#define IDC_COMMAND 103     // DialogOptions: "C&ommand" edit field
#define IDC_DIAGPATH 104    // DialogOptions: the settings path in diagnostic mode
#define IDC_SAVE 101        // DialogOptions: "&Save"
#define IDC_VERSION 101     // DialogAbout: the version line
