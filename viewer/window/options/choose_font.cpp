/*
 * Runs the system font dialog on a copy of the display font and takes the chosen font, face name
 * and size over only when the user confirms.
 */
#include <windows.h>
#include <commdlg.h>

#include "viewer/settings/options.h"
#include "viewer/window/beep.h"
#include "viewer/window/options/options_dialog.h"
#include "viewer/window/settings/logfont_win.h"

void ChooseDisplayFont(HWND dialog) {
    DisplayOptions& d = g_displayOptions;
    // Terminated first, because lstrcpynA reads up to the zero byte.
    d.faceName[kFaceNameSize - 1] = '\0';
    lstrcpynA(d.logFont.lfFaceName, d.faceName, kFaceNameSize);
    LOGFONTA font;
    ToLogFontA(&d.logFont, &font);
    CHOOSEFONTA choice = {};
    choice.lStructSize = sizeof choice;
    choice.hwndOwner = dialog;
    choice.lpLogFont = &font;
    choice.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FORCEFONTEXIST;
    if (!ChooseFontA(&choice)) {
        ViewerBeep(MB_ICONASTERISK);
        return;
    }
    font.lfFaceName[LF_FACESIZE - 1] = '\0';
    FromLogFontA(&font, &d.logFont);
    lstrcpynA(d.faceName, font.lfFaceName, kFaceNameSize);
    // iPointSize counts tenths of a point: 120 becomes 12, and 105 is cut to 10.
    d.pointSize = choice.iPointSize / 10;
}
