// Windows: the C++ object of a window, its message routing and the thin wrappers of the
// window functions. The window keeps its own state; the object holds only the handle, the
// superclass procedure it replaced and a few flags.
#pragma once

#include <qfc/cmdtarget.h>
#include <qfc/gdi.h>

#undef GetNextWindow

// From here to CToolTipCtrl the names are only declared, which is enough for pointers and friends.
// Code that calls their members or converts them to a base needs their own headers.
class CFrameWnd;
class CMenu;
class CFont;
class CDC;
class CFile;
struct CCreateContext;
class COleControlSite;
class CDataExchange;
class CToolTipCtrl;

// CWnd::m_nFlags
#define WF_TOOLTIPS 0x0001
// Each WF_ value is a separate bit, so the flags combine in the one m_nFlags word. A new flag must
// take a bit not used here.
#define WF_TEMPHIDE 0x0002
#define WF_STAYDISABLED 0x0004
#define WF_MODALLOOP 0x0008
#define WF_CONTINUEMODAL 0x0010
#define WF_OLECTLCONTAINER 0x0100
#define WF_TRACKINGTOOLTIPS 0x0400

// Flags OnToolHitTest may add to a tool; they are the layer's own and are cleared before the
// tool reaches the tooltip control.
#define TTF_NOTBUTTON 0x80000000L
// Together with TTF_NOTBUTTON this takes the top two bits of the flag word, clear of the tooltip
// control's own TTF_ values in the low bits.
#define TTF_ALWAYSTIP 0x40000000L

// RunModalLoop flags
#define MLF_NOIDLEMSG 0x0001
// The MLF_ values are bits and may be combined, for example MLF_NOIDLEMSG | MLF_SHOWONIDLE is 5.
#define MLF_NOKICKIDLE 0x0002
#define MLF_SHOWONIDLE 0x0004

// RepositionBars
#define reposDefault 0
// Unlike the bit flags above, these are alternatives: pass one of them as nFlag, not a
// combination.
#define reposQuery 1
#define reposExtra 2

// Standard child ids.
#define AFX_IDW_PANE_FIRST 0xE900
#define AFX_IDW_PANE_LAST 0xE9FF
// The two scroll bar ranges start 16 apart, so 0xEA00 to 0xEA0F are horizontal bars and 0xEA10 to
// 0xEA1F vertical ones; a seventeenth bar would run into the next range.
#define AFX_IDW_HSCROLL_FIRST 0xEA00
#define AFX_IDW_VSCROLL_FIRST 0xEA10
#define AFX_IDW_SIZE_BOX 0xEA20
#define AFX_IDW_PANE_SAVE 0xEA21

// The window class of layer windows created without one.
#define AFX_WND "QfcWnd"

// Wraps one window handle. Messages come in through AfxWndProc and AfxCallWndProc to the virtual
// WindowProc; the message map is tried through OnWndMsg, and DefWindowProc passes on what is left
// to the superclass procedure. Most members are inline calls of the function of the same name,
// written with :: because the unqualified name would find the member itself.
class QFC_API CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)
public:
    // Null while the object has no window. Wrappers that assert IsWindow need a live window here,
    // so call them only between creation or attachment and destruction.
    HWND m_hWnd;
    COleControlSite* m_pCtrlSite;

    // Pseudo windows for SetWindowPos's insert-after argument.
    static const CWnd wndTop;
    static const CWnd wndBottom;
    static const CWnd wndTopMost;
    static const CWnd wndNoTopMost;

    CWnd();
    // Virtual because objects are deleted through base pointers and by "delete this" in
    // PostNcDestroy overrides, as CControlBar does.
    virtual ~CWnd();

    // Handle maps: the permanent object of hWnd, else a temporary one freed at idle.
    static CWnd* PASCAL FromHandle(HWND hWnd);
    static CWnd* PASCAL FromHandlePermanent(HWND hWnd);
    static void PASCAL DeleteTempMap();
    BOOL Attach(HWND hWndNew);
    // Gives the handle back to the caller and leaves the window alive, the counterpart of Attach.
    HWND Detach();

    // Replaces the window's procedure by the layer's; the old one becomes the superclass
    // procedure that DefWindowProc calls.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();

    // QfcNotNull is used in place of a plain test of this, since a compiler may assume that this
    // is never null and drop such a test.
    operator HWND() const { return !QfcNotNull(this) ? nullptr : m_hWnd; }
    // Gives a null handle for a null object pointer. SetParent, IsChild, MapWindowPoints and the
    // dialog item searches rely on this to accept a null CWnd pointer.
    HWND GetSafeHwnd() const { return !QfcNotNull(this) ? nullptr : m_hWnd; }
    // Compares handles, not objects, so a temporary and a permanent object of the same window are
    // equal.
    BOOL operator==(const CWnd& wnd) const { return wnd.m_hWnd == m_hWnd; }
    BOOL operator!=(const CWnd& wnd) const { return wnd.m_hWnd != m_hWnd; }

    // Creation goes through the creation hook, so WM_NCCREATE and WM_CREATE reach the object.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID,
                        CCreateContext* pContext = nullptr);
    // As in CreateWindowEx, nIDorHMenu is the child id for a WS_CHILD window and a menu handle
    // otherwise.
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                  int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                  LPVOID lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();

    // Hosted controls (implemented with the container support).
    virtual BOOL CreateControl(REFCLSID clsid, LPCTSTR pszWindowName, DWORD dwStyle,
                               const RECT& rect, CWnd* pParentWnd, UINT nID,
                               CFile* pPersist = nullptr, BOOL bStorage = FALSE,
                               BSTR bstrLicKey = nullptr);
    // Not virtual, unlike the CLSID form. A derived class that overrides that form hides this
    // overload unless it adds a using declaration.
    BOOL CreateControl(LPCTSTR pszClass, LPCTSTR pszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, UINT nID, CFile* pPersist = nullptr, BOOL bStorage = FALSE,
                       BSTR bstrLicKey = nullptr);
    LPUNKNOWN GetControlUnknown();
    // The arguments after pbParamInfo are unchecked varargs: their types must match the parameter
    // info, and pvRet must point to storage of the type named by vtRet. A mismatch corrupts memory
    // without a compiler message.
    void AFX_CDECL InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                const BYTE* pbParamInfo, ...);
    // pvProp must point to a variable of the type vtProp names, as the compiler cannot check a
    // void pointer.
    void GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const;
    // The value passes as a vararg and is promoted on the way: a float arrives as a double and a
    // short as an int.
    void AFX_CDECL SetProperty(DISPID dwDispID, VARTYPE vtProp, ...);

    // Styles.
    DWORD GetStyle() const
    {
        ASSERT(::IsWindow(m_hWnd));
        // Zero is returned on failure too, so it does not by itself prove a window without style
        // bits.
        return (DWORD)::GetWindowLongA(m_hWnd, GWL_STYLE);
    }
    DWORD GetExStyle() const
    {
        ASSERT(::IsWindow(m_hWnd));
        return (DWORD)::GetWindowLongA(m_hWnd, GWL_EXSTYLE);
    }
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    // For windows known only by handle. nFlags has no default here: with one, ModifyStyle(0,
    // dwAdd, 0) would fit both overloads, because a literal 0 converts to a DWORD and to an HWND
    // alike.
    static BOOL PASCAL ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);
    static BOOL PASCAL ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);

    // Messages.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        ASSERT(::IsWindow(m_hWnd));
        // Returns only after the receiver has handled the message. The handler may destroy the
        // window, so recheck the handle if it is needed afterwards.
        return ::SendMessageA(m_hWnd, message, wParam, lParam);
    }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        ASSERT(::IsWindow(m_hWnd));
        // Only queues the message and returns at once; a pointer in wParam or lParam must
        // therefore stay valid until the message is handled, which rules out locals.
        return ::PostMessageA(m_hWnd, message, wParam, lParam);
    }
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                                  BOOL bDeep = TRUE, BOOL bOnlyPerm = FALSE);
    // The message AfxCallWndProc recorded for the handler now running. A nested send replaces it
    // for its duration and the outer one is restored afterwards.
    static const MSG* PASCAL GetCurrentMessage();

    // Text and font; the text goes through WM_SETTEXT / WM_GETTEXT so subclasses see it.
    void SetWindowText(LPCTSTR lpszString);
    // nMaxCount includes the terminating null: a buffer of 5 receives at most 4 characters of
    // text.
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const
    {
        ASSERT(::IsWindow(m_hWnd));
        // The terminating null is not counted, so a buffer needs this length plus one. The system
        // may report more than the actual length, never less.
        return ::GetWindowTextLengthA(m_hWnd);
    }
    // WM_SETFONT does not pass ownership: the font must live as long as the control uses it.
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;
    // The caption's and the task switcher's icon; the window does not own it.
    HICON SetIcon(HICON hIcon, BOOL bBigIcon)
    {
        // bBigIcon goes straight into wParam, where FALSE (0) is ICON_SMALL and TRUE (1) is
        // ICON_BIG; other nonzero values select something else. The previous icon is returned.
        return (HICON)SendMessage(WM_SETICON, bBigIcon, (LPARAM)hIcon);
    }
    HICON GetIcon(BOOL bBigIcon) const { return (HICON)SendMessage(WM_GETICON, bBigIcon); }

    // Menus.
    CMenu* GetMenu() const;
    // The menu set here is destroyed with the window, while the one it replaces is not and becomes
    // the caller's to destroy.
    BOOL SetMenu(CMenu* pMenu);
    void DrawMenuBar()
    {
        // Needed after changing items of the menu bar, which is not redrawn by itself.
        ASSERT(::IsWindow(m_hWnd));
        ::DrawMenuBar(m_hWnd);
    }
    // With bRevert TRUE the system discards the window's modified copy and has no menu to return.
    CMenu* GetSystemMenu(BOOL bRevert) const;

    // Size and position.
    BOOL IsIconic() const
    {
        ASSERT(::IsWindow(m_hWnd));
        return ::IsIconic(m_hWnd);
    }
    BOOL IsZoomed() const
    {
        ASSERT(::IsWindow(m_hWnd));
        return ::IsZoomed(m_hWnd);
    }
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE)
    {
        // Coordinates are relative to the parent's client area for a child window and to the
        // screen for a top-level one.
        ASSERT(::IsWindow(m_hWnd));
        ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
    }
    // Takes corners and passes a size: (10, 20, 110, 70) places the window at 10, 20 with a width
    // of 100 and a height of 50.
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE)
    {
        ASSERT(::IsWindow(m_hWnd));
        ::MoveWindow(m_hWnd, lpRect->left, lpRect->top, lpRect->right - lpRect->left,
                     lpRect->bottom - lpRect->top, bRepaint);
    }
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    UINT ArrangeIconicWindows()
    {
        ASSERT(::IsWindow(m_hWnd));
        return ::ArrangeIconicWindows(m_hWnd);
    }
    void BringWindowToTop()
    {
        ASSERT(::IsWindow(m_hWnd));
        ::BringWindowToTop(m_hWnd);
    }
    void GetWindowRect(LPRECT lpRect) const
    {
        // The result is in screen coordinates; map it to the parent before using it to move a
        // child window.
        ASSERT(::IsWindow(m_hWnd));
        ::GetWindowRect(m_hWnd, lpRect);
    }
    void GetClientRect(LPRECT lpRect) const
    {
        // The left and top are 0, so right and bottom are the width and height of the client area.
        ASSERT(::IsWindow(m_hWnd));
        ::GetClientRect(m_hWnd, lpRect);
    }
    BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const
    {
        // The caller must set lpwndpl->length before the call; the structure is passed on as it
        // is.
        ASSERT(::IsWindow(m_hWnd));
        return ::GetWindowPlacement(m_hWnd, lpwndpl);
    }
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl)
    {
        // Here too the length member must be filled in by the caller.
        ASSERT(::IsWindow(m_hWnd));
        return ::SetWindowPlacement(m_hWnd, lpwndpl);
    }
    int SetWindowRgn(HRGN hRgn, BOOL bRedraw)
    {
        ASSERT(::IsWindow(m_hWnd));
        // After a successful call the system owns hRgn: the caller must neither use nor delete it.
        return ::SetWindowRgn(m_hWnd, hRgn, bRedraw);
    }
    int GetWindowRgn(HRGN hRgn) const
    {
        ASSERT(::IsWindow(m_hWnd));
        // Copies into hRgn, which must already be a valid region. The copy belongs to the caller
        // and is relative to the window's upper left corner, not its client area.
        return ::GetWindowRgn(m_hWnd, hRgn);
    }
    void ClientToScreen(LPPOINT lpPoint) const
    {
        ASSERT(::IsWindow(m_hWnd));
        ::ClientToScreen(m_hWnd, lpPoint);
    }
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const
    {
        ASSERT(::IsWindow(m_hWnd));
        ::ScreenToClient(m_hWnd, lpPoint);
    }
    void ScreenToClient(LPRECT lpRect) const;
    // A null pwndTo maps the points to screen coordinates, through the null handle GetSafeHwnd
    // gives.
    void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const
    {
        ASSERT(::IsWindow(m_hWnd));
        ::MapWindowPoints(m_hWnd, pwndTo->GetSafeHwnd(), lpPoint, nCount);
    }
    // A RECT has the layout of two POINTs, so it is mapped in place as its upper left and lower
    // right corners.
    void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const
    {
        ASSERT(::IsWindow(m_hWnd));
        ::MapWindowPoints(m_hWnd, pwndTo->GetSafeHwnd(), (LPPOINT)lpRect, 2);
    }
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    // Changes the client rectangle in place into the window rectangle around it. The default
    // argument may name adjustBorder before its declaration because default arguments are looked
    // up in the complete class.
    virtual void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = adjustBorder);
    enum AdjustType {
        adjustBorder = 0,
        adjustOutside = 1
    };

    // Painting.
    CDC* GetDC();
    CDC* GetWindowDC();
    CDC* GetDCEx(CRgn* prgnClip, DWORD flags);
    // Each CDC from GetDC, GetWindowDC or GetDCEx must come back here once drawing is done, on the
    // thread that got it.
    int ReleaseDC(CDC* pDC);
    void UpdateWindow()
    {
        // Paints at once: WM_PAINT goes directly to the window procedure, past the queue, and is
        // not sent when the update region is empty.
        ASSERT(::IsWindow(m_hWnd));
        ::UpdateWindow(m_hWnd);
    }
    // Turning redraw on again does not repaint what changed meanwhile; follow SetRedraw(TRUE) with
    // an invalidation.
    void SetRedraw(BOOL bRedraw = TRUE) { Send(WM_SETREDRAW, bRedraw); }
    BOOL GetUpdateRect(LPRECT lpRect, BOOL bErase = FALSE)
    {
        ASSERT(::IsWindow(m_hWnd));
        // Ask before BeginPaint, which empties the update region. A TRUE bErase also has the
        // background erased during this call.
        return ::GetUpdateRect(m_hWnd, lpRect, bErase);
    }
    void Invalidate(BOOL bErase = TRUE)
    {
        // Only marks the client area; the painting comes later with WM_PAINT, so several calls in
        // a row cost one repaint.
        ASSERT(::IsWindow(m_hWnd));
        ::InvalidateRect(m_hWnd, nullptr, bErase);
    }
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE)
    {
        // A null lpRect invalidates the whole client area.
        ASSERT(::IsWindow(m_hWnd));
        ::InvalidateRect(m_hWnd, lpRect, bErase);
    }
    void InvalidateRgn(CRgn* pRgn, BOOL bErase = TRUE);
    void ValidateRect(LPCRECT lpRect)
    {
        ASSERT(::IsWindow(m_hWnd));
        ::ValidateRect(m_hWnd, lpRect);
    }
    BOOL ShowWindow(int nCmdShow)
    {
        ASSERT(::IsWindow(m_hWnd));
        // The result tells whether the window was visible before, not whether the call succeeded.
        return ::ShowWindow(m_hWnd, nCmdShow);
    }
    BOOL IsWindowVisible() const
    {
        ASSERT(::IsWindow(m_hWnd));
        // True only when the window and its whole parent chain have WS_VISIBLE. To learn a child's
        // own state while its parent is hidden, test the style bit, as CControlBar::IsVisible
        // does.
        return ::IsWindowVisible(m_hWnd);
    }
    void ShowOwnedPopups(BOOL bShow = TRUE)
    {
        ASSERT(::IsWindow(m_hWnd));
        ::ShowOwnedPopups(m_hWnd, bShow);
    }
    // The default flags invalidate, erase and paint before the call returns.
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, CRgn* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    BOOL LockWindowUpdate()
    {
        ASSERT(::IsWindow(m_hWnd));
        // Only one window on the desktop can be locked at a time, so the call fails while another
        // lock is held.
        return ::LockWindowUpdate(m_hWnd);
    }
    // Releases whatever lock is in force, as the system function takes no window when unlocking.
    // Call it only after a LockWindowUpdate that succeeded.
    void UnlockWindowUpdate() { ::LockWindowUpdate(nullptr); }

    // Timers.
    UINT SetTimer(UINT nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
    {
        // No IsWindow check here. With a null handle the system makes a timer tied to the thread,
        // ignores the new id asked for and returns its own, so keep the result in that case.
        return (UINT)::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
    }
    BOOL KillTimer(int nIDEvent)
    {
        ASSERT(::IsWindow(m_hWnd));
        // WM_TIMER messages already in the queue are not removed, so OnTimer may still run once
        // after this.
        return ::KillTimer(m_hWnd, nIDEvent);
    }

    // State. EnableWindow and IsWindowEnabled are not virtual: a call through a CWnd pointer
    // always reaches the window itself.
    BOOL IsWindowEnabled() const
    {
        ASSERT(::IsWindow(m_hWnd));
        return ::IsWindowEnabled(m_hWnd);
    }
    BOOL EnableWindow(BOOL bEnable = TRUE)
    {
        ASSERT(::IsWindow(m_hWnd));
        // Returns the earlier state inverted: nonzero means the window was disabled before. Keep
        // it to restore the state later.
        return ::EnableWindow(m_hWnd, bEnable);
    }
    // Sees only the calling thread's windows, and the result is null when none of them is active.
    // GetForegroundWindow looks across the whole system.
    static CWnd* PASCAL GetActiveWindow() { return CWnd::FromHandle(::GetActiveWindow()); }
    CWnd* SetActiveWindow()
    {
        ASSERT(::IsWindow(m_hWnd));
        return CWnd::FromHandle(::SetActiveWindow(m_hWnd));
    }
    static CWnd* PASCAL GetForegroundWindow() { return CWnd::FromHandle(::GetForegroundWindow()); }
    BOOL SetForegroundWindow()
    {
        ASSERT(::IsWindow(m_hWnd));
        // The system may refuse to take the foreground from another process, so check the result.
        return ::SetForegroundWindow(m_hWnd);
    }
    static CWnd* PASCAL GetCapture() { return CWnd::FromHandle(::GetCapture()); }
    CWnd* SetCapture()
    {
        ASSERT(::IsWindow(m_hWnd));
        // Returns the window that had the capture before. Capture can be lost without a
        // ReleaseCapture here; OnCaptureChanged is told of it.
        return CWnd::FromHandle(::SetCapture(m_hWnd));
    }
    // The focus window: its permanent object when it has one.
    static CWnd* PASCAL GetFocus() { return CWnd::FromHandle(::GetFocus()); }
    CWnd* SetFocus()
    {
        ASSERT(::IsWindow(m_hWnd));
        return CWnd::FromHandle(::SetFocus(m_hWnd));
    }
    static CWnd* PASCAL GetDesktopWindow() { return CWnd::FromHandle(::GetDesktopWindow()); }

    // Dialog items.
    void CheckDlgButton(int nIDButton, UINT nCheck)
    {
        ASSERT(::IsWindow(m_hWnd));
        ::CheckDlgButton(m_hWnd, nIDButton, nCheck);
    }
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
    {
        ASSERT(::IsWindow(m_hWnd));
        ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
    }
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton);
    UINT IsDlgButtonChecked(int nIDButton) const
    {
        ASSERT(::IsWindow(m_hWnd));
        // Not a plain BOOL: a three-state button can also give BST_INDETERMINATE (2).
        return ::IsDlgButtonChecked(m_hWnd, nIDButton);
    }
    CWnd* GetDlgItem(int nID) const
    {
        ASSERT(::IsWindow(m_hWnd));
        // A control without a permanent object yields a temporary one, so use the pointer at once
        // and do not store it.
        return CWnd::FromHandle(::GetDlgItem(m_hWnd, nID));
    }
    // Gives the bare handle and creates no object, which suits handles that are to be kept.
    void GetDlgItem(int nID, HWND* phWnd) const
    {
        ASSERT(::IsWindow(m_hWnd));
        *phWnd = ::GetDlgItem(m_hWnd, nID);
    }
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const
    {
        ASSERT(::IsWindow(m_hWnd));
        // A result of 0 may be a real zero or text that is no number; only lpTrans tells them
        // apart. With bSigned a negative comes back in the UINT, -5 as 0xFFFFFFFB, and needs a
        // cast to int.
        return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
    }
    int GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const
    {
        ASSERT(::IsWindow(m_hWnd));
        return ::GetDlgItemTextA(m_hWnd, nID, lpStr, nMaxCount);
    }
    int GetDlgItemText(int nID, CString& rString) const;
    // bSigned decides how the same bits are shown: 0xFFFFFFFF becomes "-1" when TRUE and
    // "4294967295" when FALSE.
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE)
    {
        ASSERT(::IsWindow(m_hWnd));
        ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned);
    }
    void SetDlgItemText(int nID, LPCTSTR lpszString)
    {
        ASSERT(::IsWindow(m_hWnd));
        ::SetDlgItemTextA(m_hWnd, nID, lpszString);
    }
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        ASSERT(::IsWindow(m_hWnd));
        return ::SendDlgItemMessageA(m_hWnd, nID, message, wParam, lParam);
    }
    CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const
    {
        ASSERT(::IsWindow(m_hWnd));
        return CWnd::FromHandle(::GetNextDlgGroupItem(m_hWnd, pWndCtl->GetSafeHwnd(), bPrevious));
    }
    CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const
    {
        ASSERT(::IsWindow(m_hWnd));
        return CWnd::FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl->GetSafeHwnd(), bPrevious));
    }
    int GetDlgCtrlID() const
    {
        ASSERT(::IsWindow(m_hWnd));
        return ::GetDlgCtrlID(m_hWnd);
    }
    int SetDlgCtrlID(int nID)
    {
        ASSERT(::IsWindow(m_hWnd));
        // Returns the previous id; 0 may also mean failure.
        return (int)::SetWindowLongA(m_hWnd, GWL_ID, nID);
    }
    BOOL IsDialogMessage(LPMSG lpMsg)
    {
        ASSERT(::IsWindow(m_hWnd));
        // TRUE means the message has been processed completely: do not translate or dispatch it
        // again.
        return ::IsDialogMessageA(m_hWnd, lpMsg);
    }

    // Scrolling.
    int GetScrollPos(int nBar) const
    {
        ASSERT(::IsWindow(m_hWnd));
        // With SB_CTL as nBar, the window itself must be a scroll bar control; SB_HORZ and SB_VERT
        // mean the window's own bars. The same holds for the calls below.
        return ::GetScrollPos(m_hWnd, nBar);
    }
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE)
    {
        ASSERT(::IsWindow(m_hWnd));
        return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw);
    }
    void GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const
    {
        ASSERT(::IsWindow(m_hWnd));
        ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
    }
    // An equal minimum and maximum, such as 0 and 0, hides a standard scroll bar instead of
    // leaving it without travel.
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE)
    {
        ASSERT(::IsWindow(m_hWnd));
        ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
    }
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE)
    {
        ASSERT(::IsWindow(m_hWnd));
        ::ShowScrollBar(m_hWnd, nBar, bShow);
    }
    // Positive amounts move the content right and down. The uncovered strip is invalidated, not
    // painted, and child windows move along when lpRect is null.
    void ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect = nullptr,
                      LPCRECT lpClipRect = nullptr)
    {
        ASSERT(::IsWindow(m_hWnd));
        ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
    }

    // Window tree.
    CWnd* GetParent() const
    {
        ASSERT(::IsWindow(m_hWnd));
        // For a popup window the system function returns the owner, not a parent.
        return CWnd::FromHandle(::GetParent(m_hWnd));
    }
    CWnd* SetParent(CWnd* pWndNewParent)
    {
        ASSERT(::IsWindow(m_hWnd));
        // A null new parent makes the window a child of the desktop. WS_CHILD and WS_POPUP are not
        // changed by the call; the caller must adjust them.
        return CWnd::FromHandle(::SetParent(m_hWnd, pWndNewParent->GetSafeHwnd()));
    }
    CWnd* GetOwner() const;
    // Changes only where this object sends its notifications and looks for its owner; the system's
    // owner window is untouched. Null goes back to the parent.
    void SetOwner(CWnd* pOwnerWnd)
    {
        m_hWndOwner = pOwnerWnd != nullptr ? pOwnerWnd->m_hWnd : nullptr;
    }
    CWnd* GetTopWindow() const
    {
        ASSERT(::IsWindow(m_hWnd));
        // This is the first child in Z order, not a top-level window.
        return CWnd::FromHandle(::GetTopWindow(m_hWnd));
    }
    CWnd* GetWindow(UINT nCmd) const
    {
        ASSERT(::IsWindow(m_hWnd));
        return CWnd::FromHandle(::GetWindow(m_hWnd, nCmd));
    }
    CWnd* GetLastActivePopup() const
    {
        ASSERT(::IsWindow(m_hWnd));
        // Returns the window itself when it owns no popup.
        return CWnd::FromHandle(::GetLastActivePopup(m_hWnd));
    }
    CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const
    {
        ASSERT(::IsWindow(m_hWnd));
        return CWnd::FromHandle(::GetWindow(m_hWnd, nFlag));
    }
    // True for descendants at any depth, not only for direct children; a window is not its own
    // child.
    BOOL IsChild(const CWnd* pWnd) const { return ::IsChild(m_hWnd, pWnd->GetSafeHwnd()); }
    CFrameWnd* GetParentFrame() const;
    CFrameWnd* GetTopLevelFrame() const;
    CWnd* GetTopLevelParent() const;
    CWnd* GetTopLevelOwner() const;
    CWnd* GetParentOwner() const;
    CWnd* GetDescendantWindow(int nID, BOOL bOnlyPerm = FALSE) const;
    static CWnd* PASCAL GetDescendantWindow(HWND hWnd, int nID, BOOL bOnlyPerm);
    static CWnd* PASCAL WindowFromPoint(POINT point)
    {
        // Takes screen coordinates, while ChildWindowFromPoint takes client coordinates of the
        // parent.
        return CWnd::FromHandle(::WindowFromPoint(point));
    }
    CWnd* ChildWindowFromPoint(POINT point) const
    {
        ASSERT(::IsWindow(m_hWnd));
        return CWnd::FromHandle(::ChildWindowFromPoint(m_hWnd, point));
    }
    CWnd* ChildWindowFromPoint(POINT point, UINT nFlags) const
    {
        ASSERT(::IsWindow(m_hWnd));
        // nFlags can leave out hidden, disabled or transparent children, which the form without
        // flags includes.
        return CWnd::FromHandle(::ChildWindowFromPointEx(m_hWnd, point, nFlags));
    }
    static CWnd* PASCAL FindWindow(LPCTSTR lpszClassName, LPCTSTR lpszWindowName)
    {
        // A null argument matches any class or any title.
        return CWnd::FromHandle(::FindWindowA(lpszClassName, lpszWindowName));
    }
    // The owner for a modal window: pParent or the main window, made top-level.
    static CWnd* PASCAL GetSafeOwner(CWnd* pParent = nullptr, HWND* pWndTop = nullptr);
    static HWND PASCAL GetSafeOwner_(HWND hParent, HWND* pWndTop);
    // Callers static_cast to CFrameWnd on a TRUE answer, as CControlBar::OnCreate does, so only
    // classes derived from CFrameWnd may return TRUE.
    virtual BOOL IsFrameWnd() const { return FALSE; }

    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK);
    BOOL FlashWindow(BOOL bInvert)
    {
        ASSERT(::IsWindow(m_hWnd));
        return ::FlashWindow(m_hWnd, bInvert);
    }

    // Command updates of child controls and data exchange.
    void UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
    // TRUE moves the controls' values into the members, FALSE the members into the controls. Both
    // directions run through DoDataExchange.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag = reposDefault,
                        LPRECT lpRectParam = nullptr, LPCRECT lpRectClient = nullptr,
                        BOOL bStretch = TRUE);

    // Tool tips of child windows through the thread's shared tooltip control.
    BOOL EnableToolTips(BOOL bEnable = TRUE);
    virtual int OnToolHitTest(CPoint point, TOOLINFO* pTI) const;
    void FilterToolTipMessage(MSG* pMsg);
    static void PASCAL CancelToolTips(BOOL bKeys = FALSE);

    // Modal loop.
    virtual int RunModalLoop(DWORD dwFlags = 0);
    // Asked by the modal loop whether to go on; EndModalLoop makes the answer FALSE and stores the
    // result.
    virtual BOOL ContinueModal();
    virtual void EndModalLoop(int nResult);

    // Routing.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra,
                          AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // TRUE means the message is used up and is not translated or dispatched.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    static BOOL PASCAL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
    BOOL PreTranslateInput(LPMSG lpMsg);
    // Hands the message to the child that sent it; FALSE when it is not a permanent window
    // or it did not handle the message.
    static BOOL PASCAL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = nullptr);
    BOOL SendChildNotifyLastMsg(LRESULT* pResult = nullptr);

    // Default handling of the current message by the superclass procedure.
    LRESULT Default();
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The return value tells whether a handler took the message and *pResult what it answered, so
    // a handler answering 0 still differs from no handler. CControlBar::WindowProc depends on this
    // to choose between bar and owner.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual WNDPROC* GetSuperWndProcAddr();

    // Can change cs before the window is made; FALSE cancels the creation.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual void PreSubclassWindow();
    // The last call for the window, so an override may delete the object; nothing may touch the
    // object after it.
    virtual void PostNcDestroy();
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void WinHelp(DWORD dwData, UINT nCmd = HELP_CONTEXT);

    // Default message handlers (each passes the message on to the superclass procedure unless
    // it routes it elsewhere).
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // FALSE stops the creation, as -1 from OnCreate does.
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    afx_msg void OnPaint();
    afx_msg void OnNcPaint();
    afx_msg void OnClose();
    afx_msg void OnCancelMode();
    // Nonzero says the background is done; zero leaves the erasing to the paint code.
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnTimer(UINT nIDEvent);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnSysColorChange();
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    // Here pt is in screen coordinates, unlike the button and move handlers above. One wheel notch
    // is a zDelta of 120, and finer wheels send less.
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    // The OnNc mouse handlers get screen coordinates and a hit-test code in place of key flags.
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonUp(UINT nHitTest, CPoint point);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    afx_msg void OnDeleteItem(int nIDCtl, LPDELETEITEMSTRUCT lpDeleteItemStruct);
    afx_msg int OnCompareItem(int nIDCtl, LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    // The system does not free the returned brush, so it must outlive the painting; a brush made
    // anew for each call would leak.
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    // pScrollBar is null when the message comes from the window's own scroll bar, not from a
    // control.
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg UINT OnNcHitTest(CPoint point);
    // WM_SIZE and WM_MOVE are produced by the default handling of this message, so an override
    // that does not pass it on stops OnSize and OnMove.
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    // A pos of (-1, -1) means the menu was asked for from the keyboard, so the handler must pick a
    // place itself.
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnParentNotify(UINT message, LPARAM lParam);
    // The system uses the low four bits of nID itself; compare nID & 0xFFF0 with the SC_ values.
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);

protected:
    HWND m_hWndOwner;  // owner set by SetOwner; NULL means the parent
    UINT m_nFlags;
    WNDPROC m_pfnSuper;  // the procedure the layer's replaced
    int m_nModalResult;  // the result of RunModalLoop

    // The control wrappers send their own messages through this one.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return SendMessage(message, wParam, lParam);
    }

    // Commands from menus, accelerators and controls: a control's notification is offered to
    // the control first (reflection), then routed by its id.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // A control's chance to handle its own notification; the default reflects it into the
    // control's message map as WM_REFLECT_BASE + message.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    friend LRESULT AFXAPI AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam,
                                         LPARAM lParam);
    friend LRESULT CALLBACK QfcCbtFilterHook(int code, WPARAM wParam, LPARAM lParam);
    friend class CWinThread;
    friend class CDialog;
    friend class CCmdUI;
    friend class CControlBar;
    friend class CFrameWnd;
    friend class CView;

    DECLARE_MESSAGE_MAP()

private:
    // Private, so outside code gets an object for an existing handle through FromHandle, Attach or
    // SubclassWindow instead.
    CWnd(HWND hWnd);
    // A copy would leave two objects holding the same window handle, so copying does not compile.
    CWnd(const CWnd&) = delete;
    void operator=(const CWnd&) = delete;
};

// The layer's window procedure and its core.
QFC_API LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
QFC_API WNDPROC AFXAPI AfxGetAfxWndProc();
// Calls pWnd->WindowProc with the current message recorded (and restored afterwards).
QFC_API LRESULT AFXAPI AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam,
                                      LPARAM lParam);

// Creation hook: the next window the thread creates is attached to pWnd and subclassed before
// it receives WM_NCCREATE.
QFC_API void AFXAPI AfxHookWindowCreate(CWnd* pWnd);
// FALSE when the hooked window was not created (the hook is dropped either way).
QFC_API BOOL AFXAPI AfxUnhookWindowCreate();

// A window class of the given styles, cursor, brush and icon, registered once under a name
// made from them; the same arguments give the same name.
QFC_API LPCTSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr,
                                           HBRUSH hbrBackground = nullptr, HICON hIcon = nullptr);
QFC_API BOOL AFXAPI AfxRegisterClass(WNDCLASS* lpWndClass);

QFC_API CWnd* AFXAPI AfxGetMainWnd();

// WM_SETTEXT only when the text differs (no flicker).
QFC_API void AFXAPI AfxSetWindowText(HWND hWndCtrl, LPCTSTR lpszNew);
