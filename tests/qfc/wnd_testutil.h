// Helpers the window tests share. The application object is the test host's (AfxGetApp).
#pragma once

#include <afxwin.h>

// A class of our own whose procedure stands for a control's: it records what reaches it.
struct SuperRecord {
    UINT nMessages[64];
    WPARAM wParams[64];
    LPARAM lParams[64];
    int nCount;
    DWORD dwCreateStyle;
};

inline SuperRecord& TheSuperRecord()
{
    static SuperRecord record;
    return record;
}

inline LRESULT CALLBACK RecordingProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    SuperRecord& r = TheSuperRecord();
    if (msg == WM_CREATE)
        r.dwCreateStyle = ((LPCREATESTRUCT)lParam)->style;
    if (r.nCount < 64 && msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) {
        r.nMessages[r.nCount] = msg;
        r.wParams[r.nCount] = wParam;
        r.lParams[r.nCount] = lParam;
        r.nCount++;
    }
    return ::DefWindowProcA(hWnd, msg, wParam, lParam);
}

inline LPCTSTR RecordingClass()
{
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = RecordingProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "QfcRecordingClass";
        ::RegisterClassA(&wc);
        registered = true;
    }
    return "QfcRecordingClass";
}
