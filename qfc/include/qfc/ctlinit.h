// Registers the common-control window classes a wrapper's Create needs.
#pragma once

#include <windows.h>
#include <commctrl.h>

inline BOOL QfcInitCommonControls(DWORD dwClasses)
{
    INITCOMMONCONTROLSEX init = {sizeof(INITCOMMONCONTROLSEX), dwClasses};
    return ::InitCommonControlsEx(&init);
}
