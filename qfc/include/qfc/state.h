// Per-thread state of the layer. The layer creates it on a thread's first use and frees it
// when the thread ends (qfc.dll's thread detach) or the process unloads the layer.
#pragma once

#include <qfc/handlemap.h>

class CWnd;
class CWinThread;
class CToolTipCtrl;

struct QFC_API _AFX_THREAD_STATE {
    CWinThread* m_pCurrentWinThread;

    // Handle maps; each type's code creates its map on first use.
    CHandleMap* m_pmapHWND;
    CHandleMap* m_pmapHMENU;
    CHandleMap* m_pmapHDC;
    CHandleMap* m_pmapHGDIOBJ;
    CHandleMap* m_pmapHIMAGELIST;
    CHandleMap* m_pFirstMap;  // every map of the thread, linked by m_pNextMap
    int m_nTempMapLock;

    // The message being handled by the window procedure, saved and restored around nested sends.
    MSG m_lastSentMsg;
    // Window creation: the object whose window is being created and the creation hook.
    CWnd* m_pWndInit;
    HHOOK m_hHookOldCbtFilter;
    // The window whose notifications are locked out during data exchange.
    HWND m_hLockoutNotifyWindow;

    // Message pump.
    MSG m_msgCur;
    POINT m_ptCursorLast;
    UINT m_nMsgLast;

    // Menus: the window and popup of the running TrackPopupMenu.
    HWND m_hTrackingWindow;
    HMENU m_hTrackingMenu;

    // Tool tips of EnableToolTips.
    CToolTipCtrl* m_pToolTip;
    CWnd* m_pLastHit;
    INT_PTR m_nLastHit;
    TOOLINFOA m_lastInfo;
};

// The calling thread's state, created on first use (all fields zero).
QFC_API _AFX_THREAD_STATE* AFXAPI AfxGetThreadState();
typedef _AFX_THREAD_STATE AFX_THREAD_STATE;
