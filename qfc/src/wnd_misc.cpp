// Window wrappers that do more than one platform call: styles, text, fonts, menus, device
// contexts, the window tree, owners, the modal loop, data exchange and tool tips.
#include <afxwin.h>
#include <qfc/tooltipctrl.h>

#include <stdlib.h>

// ---------------------------------------------------------------------------------------------
// Styles

namespace {

// Removes bits before adding, so a bit named in both masks ends up set: style 5 with remove 1 and
// add 8 becomes 12. FALSE means the style already had that value, and then nFlags is not applied
// either. With nFlags nonzero the window is told about the change without being moved, sized,
// activated or reordered; a caller passes SWP_FRAMECHANGED to have the frame recalculated.
BOOL ModifyStyleLong(HWND hWnd, int nStyleOffset, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD dwStyle = (DWORD)::GetWindowLongA(hWnd, nStyleOffset);
    DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLongA(hWnd, nStyleOffset, (LONG)dwNewStyle);
    if (nFlags != 0)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

}  // namespace

BOOL PASCAL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleLong(hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL PASCAL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleLong(hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyle(m_hWnd, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleEx(m_hWnd, dwRemove, dwAdd, nFlags);
}

// ---------------------------------------------------------------------------------------------
// Text, font, menu

void AFXAPI AfxSetWindowText(HWND hWndCtrl, LPCTSTR lpszNew)
{
    if (lpszNew == nullptr)
        lpszNew = "";
    // Setting the same text again would repaint the control for nothing, so it is fetched and
    // compared first. The buffer holds 255 characters and the terminator; a new text of 300 is set
    // without looking.
    int nNewLen = lstrlenA(lpszNew);
    char szOld[256];
    // compare the current text only when it fits the buffer; longer texts are always set
    if (nNewLen > (int)sizeof(szOld) - 1 ||
        ::GetWindowTextA(hWndCtrl, szOld, (int)sizeof(szOld)) != nNewLen ||
        lstrcmpA(szOld, lpszNew) != 0)
        ::SetWindowTextA(hWndCtrl, lpszNew);
}

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    Send(WM_SETTEXT, 0, (LPARAM)(lpszString != nullptr ? lpszString : ""));
}

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    return (int)Send(WM_GETTEXT, nMaxCount, (LPARAM)lpszStringBuf);
}

void CWnd::GetWindowText(CString& rString) const
{
    // The reported length may be larger than the text really is, so it only sizes the buffer. The
    // count from WM_GETTEXT decides the final length.
    int nLen = (int)Send(WM_GETTEXTLENGTH, 0, 0);
    if (nLen < 0)
        nLen = 0;
    LPTSTR p = rString.GetBufferSetLength(nLen);
    // The count passed includes the terminator, hence nLen + 1. An empty text needs no second
    // message.
    int nGot = nLen > 0 ? (int)Send(WM_GETTEXT, nLen + 1, (LPARAM)p) : 0;
    if (nGot < 0 || nGot > nLen)
        nGot = 0;
    rString.ReleaseBuffer(nGot);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    // Emptied first, so a missing control yields an empty string and not the caller's old
    // contents.
    rString.Empty();
    HWND hWnd = ::GetDlgItem(m_hWnd, nID);
    if (hWnd == nullptr)
        return 0;
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    pWnd->GetWindowText(rString);
    return rString.GetLength();
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    Send(WM_SETFONT, (WPARAM)pFont->GetSafeHandle(), bRedraw);
}

CFont* CWnd::GetFont() const
{
    return CFont::FromHandle((HFONT)Send(WM_GETFONT, 0, 0));
}

CMenu* CWnd::GetMenu() const
{
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    return ::SetMenu(m_hWnd, pMenu->GetSafeHmenu());
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const
{
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}

// The range includes both ends, and the first checked id wins: with 1001 to 1003 and 1002 checked
// it returns 1002. With none checked, or the ends reversed, it returns 0.
int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton)
{
    for (int nID = nIDFirstButton; nID <= nIDLastButton; nID++) {
        if (::IsDlgButtonChecked(m_hWnd, nID))
            return nID;
    }
    return 0;
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    // The application name stands in for a missing caption. Without an application object the
    // caption stays null and the system uses its own default title.
    if (lpszCaption == nullptr) {
        CWinApp* pApp = AfxGetApp();
        lpszCaption = pApp != nullptr ? pApp->m_pszAppName : nullptr;
    }
    return ::MessageBoxA(GetSafeHwnd(), lpszText, lpszCaption, nType);
}

// ---------------------------------------------------------------------------------------------
// Geometry and painting

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    // A null pWndInsertAfter has the same value as HWND_TOP, so the window goes to the top unless
    // nFlags holds SWP_NOZORDER.
    return ::SetWindowPos(m_hWnd, pWndInsertAfter != nullptr ? pWndInsertAfter->m_hWnd : nullptr, x,
                          y, cx, cy, nFlags);
}

// A RECT is laid out as two POINTs, so the top-left and bottom-right corners are converted one
// after the other in place.
void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::ClientToScreen(m_hWnd, (LPPOINT)lpRect);
    ::ClientToScreen(m_hWnd, ((LPPOINT)lpRect) + 1);
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::ScreenToClient(m_hWnd, (LPPOINT)lpRect);
    ::ScreenToClient(m_hWnd, ((LPPOINT)lpRect) + 1);
}

// Grows a client rectangle, in place, to the window rectangle for the current styles. Type 0
// leaves out the sunken client edge, and the FALSE means that no menu bar height is added.
void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    DWORD dwExStyle = GetExStyle();
    if (nAdjustType == 0)
        dwExStyle &= ~WS_EX_CLIENTEDGE;
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, dwExStyle);
}

// Centers on the given window, or else on the parent of a child window or the owner of a popup,
// and then pushes the result back into the allowed area. For a child that area is the parent's
// client area, for other windows the desktop work area.
void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    DWORD dwStyle = GetStyle();
    HWND hWndCenter = pAlternateOwner->GetSafeHwnd();
    if (pAlternateOwner == nullptr) {
        hWndCenter = (dwStyle & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
        if (hWndCenter != nullptr) {
            // a hidden or minimised owner is no place to center on
            DWORD dwCenter = (DWORD)::GetWindowLongA(hWndCenter, GWL_STYLE);
            if (!(dwCenter & WS_VISIBLE) || (dwCenter & WS_MINIMIZE))
                hWndCenter = nullptr;
        }
    }
    RECT rcDlg;
    ::GetWindowRect(m_hWnd, &rcDlg);
    RECT rcArea;
    RECT rcCenter;
    // SetWindowPos takes a child's position in the parent's client coordinates, so all three
    // rectangles are brought into that system here. The other branch stays in screen coordinates.
    if (dwStyle & WS_CHILD) {
        HWND hWndParent = ::GetParent(m_hWnd);
        ::GetClientRect(hWndParent, &rcArea);
        if (hWndCenter != nullptr) {
            ::GetClientRect(hWndCenter, &rcCenter);
            ::MapWindowPoints(hWndCenter, hWndParent, (POINT*)&rcCenter, 2);
        } else {
            rcCenter = rcArea;
        }
        ::MapWindowPoints(nullptr, hWndParent, (POINT*)&rcDlg, 2);
    } else {
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcArea, 0);
        if (hWndCenter != nullptr)
            ::GetWindowRect(hWndCenter, &rcCenter);
        else
            rcCenter = rcArea;
    }
    int cx = rcDlg.right - rcDlg.left;
    int cy = rcDlg.bottom - rcDlg.top;
    // With a center window from 1700 to 1900, a width of 400 and an area ending at 1920, x is 1800
    // - 200 = 1600. The right edge would be 2000, so x becomes 1520.
    int x = (rcCenter.left + rcCenter.right) / 2 - cx / 2;
    int y = (rcCenter.top + rcCenter.bottom) / 2 - cy / 2;
    // keep it inside the area
    if (x + cx > rcArea.right)
        x = rcArea.right - cx;
    // The left edge is checked after the right one, so a window wider than the area keeps its left
    // side visible and runs over on the right. The top and bottom follow the same order.
    if (x < rcArea.left)
        x = rcArea.left;
    if (y + cy > rcArea.bottom)
        y = rcArea.bottom - cy;
    if (y < rcArea.top)
        y = rcArea.top;
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CDC* CWnd::GetDC()
{
    // The system lends this device context, and the caller gives it back through ReleaseDC on the
    // same window. The same holds for GetWindowDC and GetDCEx.
    return CDC::FromHandle(::GetDC(m_hWnd));
}

CDC* CWnd::GetWindowDC()
{
    return CDC::FromHandle(::GetWindowDC(m_hWnd));
}

CDC* CWnd::GetDCEx(CRgn* prgnClip, DWORD flags)
{
    return CDC::FromHandle(::GetDCEx(m_hWnd, (HRGN)prgnClip->GetSafeHandle(), flags));
}

int CWnd::ReleaseDC(CDC* pDC)
{
    return ::ReleaseDC(m_hWnd, pDC->GetSafeHdc());
}

// A null region handle invalidates the whole client area.
void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase)
{
    ::InvalidateRgn(m_hWnd, (HRGN)pRgn->GetSafeHandle(), bErase);
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags)
{
    // When a region is given, the system ignores the rectangle.
    return ::RedrawWindow(m_hWnd, lpRectUpdate, (HRGN)prgnUpdate->GetSafeHandle(), flags);
}

// ---------------------------------------------------------------------------------------------
// Window tree and owners

CWnd* CWnd::GetOwner() const
{
    // An owner set explicitly wins over the parent window.
    return m_hWndOwner != nullptr ? CWnd::FromHandle(m_hWndOwner) : GetParent();
}

namespace {

// One step up the tree: a child leads to its parent, any other window to its owner.
// GetTopLevelParent repeats this until nothing is above.
HWND ParentOwner(HWND hWnd)
{
    if (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD)
        return ::GetParent(hWnd);
    return ::GetWindow(hWnd, GW_OWNER);
}

}  // namespace

// Climbs only while the window is a child, so it stops at the first popup or overlapped window.
// For a button on a dialog owned by a frame it gives the dialog, while GetTopLevelParent goes on
// through the owner to the frame.
CWnd* CWnd::GetParentOwner() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    HWND hWndParent = m_hWnd;
    HWND hWndT;
    while ((::GetWindowLongA(hWndParent, GWL_STYLE) & WS_CHILD) &&
           (hWndT = ::GetParent(hWndParent)) != nullptr)
        hWndParent = hWndT;
    return CWnd::FromHandle(hWndParent);
}

CWnd* CWnd::GetTopLevelParent() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    HWND hWndParent = m_hWnd;
    HWND hWndT;
    while ((hWndT = ParentOwner(hWndParent)) != nullptr)
        hWndParent = hWndT;
    return CWnd::FromHandle(hWndParent);
}

// Follows owner links only. A child window has no owner, so for a button the result is the button
// itself.
CWnd* CWnd::GetTopLevelOwner() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    HWND hWndOwner = m_hWnd;
    HWND hWndT;
    while ((hWndT = ::GetWindow(hWndOwner, GW_OWNER)) != nullptr)
        hWndOwner = hWndT;
    return CWnd::FromHandle(hWndOwner);
}

CFrameWnd* CWnd::GetParentFrame() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    // The search begins at the parent, so a frame never finds itself. GetTopLevelFrame relies on
    // this to climb from frame to frame until it ends.
    for (CWnd* pParentWnd = GetParent(); pParentWnd != nullptr;
         pParentWnd = pParentWnd->GetParent()) {
        if (pParentWnd->IsFrameWnd())
            return static_cast<CFrameWnd*>(pParentWnd);
    }
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    // For a window outside any frame this is null, and null is also the result.
    CWnd* pFrameWnd = IsFrameWnd() ? const_cast<CWnd*>(this) : GetParentFrame();
    if (pFrameWnd != nullptr) {
        CWnd* pTemp;
        while ((pTemp = pFrameWnd->GetParentFrame()) != nullptr)
            pFrameWnd = pTemp;
    }
    return static_cast<CFrameWnd*>(pFrameWnd);
}

// Searches the tree below hWnd depth first. With bOnlyPerm a window counts only if a permanent
// object is attached to it, and the search goes on past one that has none; without it a temporary
// wrapper may be returned.
CWnd* PASCAL CWnd::GetDescendantWindow(HWND hWnd, int nID, BOOL bOnlyPerm)
{
    // the direct child with the id first, unless one of its own children has it too
    HWND hWndChild = ::GetDlgItem(hWnd, nID);
    if (hWndChild != nullptr) {
        if (::GetTopWindow(hWndChild) != nullptr) {
            CWnd* pWndChild = GetDescendantWindow(hWndChild, nID, bOnlyPerm);
            if (pWndChild != nullptr)
                return pWndChild;
        }
        if (!bOnlyPerm)
            return CWnd::FromHandle(hWndChild);
        CWnd* pWndChild = CWnd::FromHandlePermanent(hWndChild);
        if (pWndChild != nullptr)
            return pWndChild;
    }
    // Reached when no direct child was accepted. The children are searched in z-order, so of
    // several deeper matches the one under the topmost child is found first.
    for (hWndChild = ::GetTopWindow(hWnd); hWndChild != nullptr;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        CWnd* pWndChild = GetDescendantWindow(hWndChild, nID, bOnlyPerm);
        if (pWndChild != nullptr)
            return pWndChild;
    }
    return nullptr;
}

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const
{
    return GetDescendantWindow(m_hWnd, nID, bOnlyPerm);
}

// Finds a window that may own a popup. It may also disable the top-level window above that owner
// and return it in pWndTop, and the caller must enable it again when the popup is gone. PreModal
// and PostModal do this as a pair.
HWND PASCAL CWnd::GetSafeOwner_(HWND hParent, HWND* pWndTop)
{
    HWND hWnd = hParent;
    if (hWnd == nullptr)
        hWnd = AfxGetMainWnd()->GetSafeHwnd();
    // a popup cannot be owned by a child window
    while (hWnd != nullptr && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    // Taken before the popup lookup below, so it is the root of the chain and not the popup.
    HWND hWndTop = hWnd;
    for (HWND hWndTemp = hWnd; hWndTemp != nullptr; hWndTemp = ::GetParent(hWndTemp))
        hWndTop = hWndTemp;
    // Only a defaulted owner moves to the last active popup; an explicit parent is respected. If
    // main window M has the popup P active and no parent is given, P becomes the owner and M is
    // the top window to disable.
    if (hParent == nullptr && hWnd != nullptr)
        hWnd = ::GetLastActivePopup(hWnd);
    if (pWndTop != nullptr) {
        // When the top window is the owner itself it is left alone here, because the caller
        // disables the owner.
        if (hWndTop != nullptr && ::IsWindowEnabled(hWndTop) && hWndTop != hWnd) {
            *pWndTop = hWndTop;
            ::EnableWindow(hWndTop, FALSE);
        } else {
            *pWndTop = nullptr;
        }
    }
    return hWnd;
}

CWnd* PASCAL CWnd::GetSafeOwner(CWnd* pParent, HWND* pWndTop)
{
    return CWnd::FromHandle(GetSafeOwner_(pParent->GetSafeHwnd(), pWndTop));
}

// ---------------------------------------------------------------------------------------------
// Modal loop

int CWnd::RunModalLoop(DWORD dwFlags)
{
    if (!::IsWindow(m_hWnd) || (m_nFlags & WF_MODALLOOP))
        return -1;
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    // Showing the window waits for the first idle moment, so it appears with its pending setup
    // messages already handled.
    BOOL bShowIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    HWND hWndParent = ::GetParent(m_hWnd);
    m_nFlags |= (WF_MODALLOOP | WF_CONTINUEMODAL);
    CWinThread* pThread = AfxGetThread();
    MSG msgLocal;
    // PumpMessage leaves the message it handled in the thread's m_msgCur, so pointing there lets
    // the checks after pumping see it.
    MSG* pMsg = pThread != nullptr ? &pThread->m_msgCur : &msgLocal;

    for (;;) {
        // phase 1: idle work while the queue is empty
        while (bIdle && !::PeekMessageA(pMsg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (bShowIdle) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            // The parent hears WM_ENTERIDLE once per idle period, since lIdleCount grows with each
            // kick and returns to 0 only after a message that counts for idle work.
            if (!(dwFlags & MLF_NOIDLEMSG) && hWndParent != nullptr && lIdleCount == 0)
                ::SendMessageA(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, (LPARAM)m_hWnd);
            // The window answers WM_KICKIDLE with nonzero while it has more idle work. Zero ends
            // the phase, and the loop then blocks waiting for a message.
            if ((dwFlags & MLF_NOKICKIDLE) ||
                !SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++))
                bIdle = FALSE;
        }
        // phase 2: pump while messages are there
        do {
            BOOL bGot;
            if (pThread != nullptr) {
                bGot = pThread->PumpMessage();
            } else {
                bGot = ::GetMessageA(pMsg, nullptr, 0, 0);
                if (bGot && !WalkPreTranslateTree(nullptr, pMsg)) {
                    ::TranslateMessage(pMsg);
                    ::DispatchMessageA(pMsg);
                }
            }
            if (!bGot) {
                // This loop has consumed the WM_QUIT, so it is posted again for the loops further
                // out to end as well.
                AfxPostQuitMessage(0);
                m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
                return -1;
            }
            // A busy queue could put off the idle phase for long, so these messages show the
            // window at once.
            if (bShowIdle && (pMsg->message == 0x118 || pMsg->message == WM_SYSKEYDOWN)) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            // Tested after every message, so no further one is handled once the dialog has ended.
            if (!ContinueModal())
                goto ExitModal;
            // Only a message that counts for idle work starts a new idle period; otherwise one
            // that the thread ignores would cause needless updates.
            if (pThread == nullptr || pThread->IsIdleMessage(pMsg)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageA(pMsg, nullptr, 0, 0, PM_NOREMOVE));
    }
ExitModal:
    // Both flags go down, so the same window can run a modal loop again.
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    return m_nModalResult;
}

BOOL CWnd::ContinueModal()
{
    return (m_nFlags & WF_CONTINUEMODAL) != 0;
}

void CWnd::EndModalLoop(int nResult)
{
    // Stored before the flag drops, because the loop returns this value as soon as it sees the
    // flag cleared.
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        // The loop may be blocked in GetMessage; the empty message wakes it so that it tests the
        // flag.
        PostMessage(WM_NULL);
    }
}

// ---------------------------------------------------------------------------------------------
// Data exchange

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    // notifications the exchange itself raises are not dispatched
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    // Saved and put back, so an exchange started inside another one does not end the outer
    // lockout.
    HWND hWndOldLockout = pState->m_hLockoutNotifyWindow;
    pState->m_hLockoutNotifyWindow = m_hWnd;
    BOOL bOK = FALSE;
    try {
        DoDataExchange(&dx);
        // Reached only when DoDataExchange returns normally; a validation that fails leaves by
        // exception and keeps FALSE.
        bOK = TRUE;
    } catch (CException* e) {
        // a failed validation (a user exception) has told the user already
        e->Delete();
    }
    pState->m_hLockoutNotifyWindow = hWndOldLockout;
    return bOK;
}

void CWnd::WinHelp(DWORD dwData, UINT nCmd)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || pApp->m_pszHelpFilePath == nullptr)
        return;
    ::WinHelpA(GetTopLevelParent()->GetSafeHwnd(), pApp->m_pszHelpFilePath, nCmd, dwData);
}

// ---------------------------------------------------------------------------------------------
// Tool tips: one tooltip control per thread serves every window that enabled them; the window
// under the mouse is asked which tool is hit, and the tool is replaced whenever that changes.

namespace {

// Looks at direct children only, topmost first, so of overlapping controls the upper one is hit.
// The point arrives in client coordinates and is converted in the local copy.
HWND ChildWindowFromPointVisible(HWND hWnd, POINT pt)
{
    ::ClientToScreen(hWnd, &pt);
    for (HWND hWndChild = ::GetTopWindow(hWnd); hWndChild != nullptr;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        // Children with the id -1, as static labels usually have, cannot serve as tools because -1
        // means no hit.
        if ((WORD)::GetDlgCtrlID(hWndChild) != (WORD)-1 &&
            (::GetWindowLongA(hWndChild, GWL_STYLE) & WS_VISIBLE)) {
            RECT rect;
            ::GetWindowRect(hWndChild, &rect);
            if (::PtInRect(&rect, pt))
                return hWndChild;
        }
    }
    return nullptr;
}

// The "dead area" tool that covers a window between its own tools.
TOOLINFO WindowTool(HWND hWnd)
{
    TOOLINFO ti;
    memset(&ti, 0, sizeof(ti));
    ti.cbSize = sizeof(ti);
    // With this flag uId is a window handle. The tooltip knows a tool by hwnd and uId together, so
    // EnableToolTips can delete with the same structure that FilterToolTipMessage adds.
    ti.uFlags = TTF_IDISHWND;
    ti.hwnd = hWnd;
    ti.uId = (UINT_PTR)hWnd;
    return ti;
}

void ForgetLastHit(_AFX_THREAD_STATE* pState)
{
    // Zeroing m_lastInfo also sets its cbSize to 0, which is how FilterToolTipMessage knows that
    // there is no old tool to delete.
    pState->m_pLastHit = nullptr;
    pState->m_nLastHit = -1;
    memset(&pState->m_lastInfo, 0, sizeof(pState->m_lastInfo));
}

}  // namespace

// Returns the id of the control under the point, or -1, and describes it as a tool if pTI is large
// enough. Flags are added to those already in pTI, so the caller has to clear the structure and
// set cbSize first.
int CWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    HWND hWndChild = ChildWindowFromPointVisible(m_hWnd, point);
    if (hWndChild == nullptr)
        return -1;
    int nHit = ::GetDlgCtrlID(hWndChild);
    if (pTI != nullptr && pTI->cbSize >= sizeof(TOOLINFO)) {
        pTI->hwnd = m_hWnd;
        pTI->uId = (UINT_PTR)hWndChild;
        pTI->uFlags |= TTF_IDISHWND;
        // The tooltip asks for the text through a notification when it is about to show, so none
        // is made during mouse moves.
        pTI->lpszText = LPSTR_TEXTCALLBACK;
        // tips of controls that are not buttons are centred below them
        if (!(::SendMessageA(hWndChild, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON))
            pTI->uFlags |= TTF_NOTBUTTON | TTF_CENTERTIP;
    }
    return nHit;
}

BOOL CWnd::EnableToolTips(BOOL bEnable)
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (bEnable) {
        // Only the flag is set here; FilterToolTipMessage creates the control when the first mouse
        // message needs it.
        m_nFlags |= WF_TOOLTIPS;
        return TRUE;
    }
    if (!(m_nFlags & WF_TOOLTIPS))
        return TRUE;
    if (pState->m_pLastHit == this)
        CancelToolTips(TRUE);
    CToolTipCtrl* pToolTip = pState->m_pToolTip;
    if (pToolTip->GetSafeHwnd() != nullptr) {
        // Removes the tool that covers the whole window. If the control was never created there is
        // nothing to delete.
        TOOLINFO ti = WindowTool(m_hWnd);
        pToolTip->SendMessage(TTM_DELTOOLA, 0, (LPARAM)&ti);
    }
    m_nFlags &= ~WF_TOOLTIPS;
    return TRUE;
}

// Switches the shared tooltip off but keeps its tools and the last hit. A tip dismissed by a click
// therefore stays away until the mouse reaches a different tool.
void PASCAL CWnd::CancelToolTips(BOOL)
{
    CToolTipCtrl* pToolTip = AfxGetThreadState()->m_pToolTip;
    if (pToolTip->GetSafeHwnd() != nullptr)
        pToolTip->SendMessage(TTM_ACTIVATE, FALSE);
}

// Keeps the shared tooltip in step with the mouse. It finds the window responsible for the
// message, cancels the tip on clicks and keys, makes sure the control exists for the right owner,
// and then swaps the tool if the hit changed.
void CWnd::FilterToolTipMessage(MSG* pMsg)
{
    if (m_hWnd == nullptr || pMsg->hwnd == nullptr)
        return;
    UINT message = pMsg->message;
    _AFX_THREAD_STATE* pState = AfxGetThreadState();

    // The window that handles the message's tips: the first one up from the target that
    // enabled them.
    HWND hWndTips = pMsg->hwnd;
    while (hWndTips != nullptr) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWndTips);
        if (pWnd != nullptr && (pWnd->m_nFlags & (WF_TOOLTIPS | WF_TRACKINGTOOLTIPS)))
            break;
        hWndTips = ::GetParent(hWndTips);
    }
    // Several windows up the chain may be offered the same message; only the responsible one acts,
    // so the tool is not replaced twice.
    if (hWndTips != m_hWnd)
        return;

    BOOL bMouseMove = message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE ||
                      message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP;
    // GetKeyState is negative while a button is held, so no tip is started during a drag.
    // Releasing a button counts as a move and lets tips resume.
    if (!bMouseMove || ::GetKeyState(VK_LBUTTON) < 0 || ::GetKeyState(VK_RBUTTON) < 0 ||
        ::GetKeyState(VK_MBUTTON) < 0) {
        BOOL bKeys = (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
                     (message >= WM_SYSKEYDOWN && message <= WM_SYSDEADCHAR);
        // A tracking tip is left showing through keys and clicks.
        if (!(m_nFlags & WF_TRACKINGTOOLTIPS) &&
            (bKeys || message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK ||
             message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK ||
             message == WM_MBUTTONDOWN || message == WM_MBUTTONDBLCLK ||
             message == WM_NCLBUTTONDOWN || message == WM_NCLBUTTONDBLCLK ||
             message == WM_NCRBUTTONDOWN || message == WM_NCRBUTTONDBLCLK ||
             message == WM_NCMBUTTONDOWN || message == WM_NCMBUTTONDBLCLK ||
             message == WM_ACTIVATE))
            CancelToolTips(bKeys);
        return;
    }

    // the shared tooltip belongs to the top-level owner; a new owner gets a new one
    CToolTipCtrl* pToolTip = pState->m_pToolTip;
    CWnd* pOwner = GetParentOwner();
    if (pToolTip != nullptr && (pToolTip->m_hWnd == nullptr ||
                                ::GetWindow(pToolTip->m_hWnd, GW_OWNER) != pOwner->GetSafeHwnd())) {
        // The owner of a window is fixed at creation, so a tooltip made for another owner cannot
        // be reused.
        pToolTip->DestroyWindow();
        delete pToolTip;
        pState->m_pToolTip = nullptr;
        pToolTip = nullptr;
    }
    if (pToolTip == nullptr) {
        // also after someone else deleted the shared tooltip: its tools went with it
        ForgetLastHit(pState);
        pToolTip = new CToolTipCtrl;
        if (!pToolTip->Create(pOwner, TTS_ALWAYSTIP)) {
            // m_pToolTip is still null here, so the next mouse message tries again.
            delete pToolTip;
            return;
        }
        // Starts inactive, so nothing shows before a tool is actually hit.
        pToolTip->SendMessage(TTM_ACTIVATE, FALSE);
        pState->m_pToolTip = pToolTip;
    }

    TOOLINFO ti = WindowTool(m_hWnd);
    // The window tool is added once; later messages find it already there.
    if (!pToolTip->SendMessage(TTM_GETTOOLINFOA, 0, (LPARAM)&ti))
        pToolTip->SendMessage(TTM_ADDTOOLA, 0, (LPARAM)&ti);

    // The message holds screen coordinates, while the hit test works in client coordinates.
    CPoint point = pMsg->pt;
    ::ScreenToClient(m_hWnd, &point);
    TOOLINFO tiHit;
    memset(&tiHit, 0, sizeof(tiHit));
    tiHit.cbSize = sizeof(tiHit);
    int nHit = OnToolHitTest(point, &tiHit);

    CWnd* pHitWnd = nHit == -1 ? nullptr : this;
    // Both the id and the window are compared, because two windows can have controls with the same
    // id.
    if (pState->m_nLastHit != nHit || pState->m_pLastHit != pHitWnd) {
        if (nHit != -1) {
            ti = tiHit;
            // These two bits serve only the code on this side and are removed before the tooltip
            // control sees the flags.
            ti.uFlags &= ~(TTF_NOTBUTTON | TTF_ALWAYSTIP);
            if (m_nFlags & WF_TRACKINGTOOLTIPS)
                ti.uFlags |= TTF_TRACK;
            pToolTip->SendMessage(TTM_ADDTOOLA, 0, (LPARAM)&ti);
            pToolTip->SendMessage(TTM_ACTIVATE, TRUE);
            if (m_nFlags & WF_TRACKINGTOOLTIPS)
                pToolTip->SendMessage(TTM_TRACKACTIVATE, TRUE, (LPARAM)&ti);
            ::SetWindowPos(pToolTip->m_hWnd, HWND_TOP, 0, 0, 0, 0,
                           SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE);
        } else {
            pToolTip->SendMessage(TTM_ACTIVATE, FALSE);
        }
        pToolTip->SendMessage(TTM_RELAYEVENT, 0, (LPARAM)pMsg);
        // the old tool goes only after the event was relayed
        if (pState->m_lastInfo.cbSize >= sizeof(TOOLINFO))
            pToolTip->SendMessage(TTM_DELTOOLA, 0, (LPARAM)&pState->m_lastInfo);
        pState->m_pLastHit = pHitWnd;
        pState->m_nLastHit = nHit;
        // Keeps the tool as the hit test gave it, so that the next change can delete it by the
        // same hwnd and uId.
        pState->m_lastInfo = tiHit;
    } else if (nHit != -1) {
        // Still over the same tool: the tooltip needs the movement for its own show and hide
        // timing.
        pToolTip->SendMessage(TTM_RELAYEVENT, 0, (LPARAM)pMsg);
    }
    // a text the window made for this hit is its to give up; the tooltip copied it
    if (tiHit.lpszText != LPSTR_TEXTCALLBACK && tiHit.hinst == nullptr &&
        tiHit.lpszText != nullptr) {
        // The saved copy must not keep a pointer that is about to be freed, since the next
        // TTM_DELTOOLA passes that structure on. The text is freed even when the hit did not
        // change, because each hit test may make a new one. It must come from malloc or a function
        // that uses it; a nonnull hinst marks a string resource, which is not freed.
        pState->m_lastInfo.lpszText = LPSTR_TEXTCALLBACK;
        free(tiHit.lpszText);
    }
}
