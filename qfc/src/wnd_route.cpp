// Message routing of windows: commands and notifications, reflection to the sending control,
// the default handlers, pre-translation and command updates of child controls.
#include <afxwin.h>

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_CTLCOLOR()
    ON_WM_COMPAREITEM()
    ON_WM_DELETEITEM()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_PARENTNOTIFY()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

BOOL CWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The unhandled result of this call is what lets OnCommand and OnNotify report FALSE to their
    // caller.
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Splits WM_COMMAND by lParam: null means a menu or accelerator, anything else is the handle of
// the control that sent the notification. TRUE tells the caller that the message is finished with,
// also where the command was dropped.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = (HWND)lParam;
    int nCode = HIWORD(wParam);
    if (hWndCtrl == nullptr) {
        // menu or accelerator: id 0 is no command, and a command disabled meanwhile is dropped
        if (nID == 0)
            return FALSE;
        CTestCmdUI state;
        state.m_nID = nID;
        // Runs the command's update handler against a test object, so that the enabled state is
        // worked out now and not taken from what the menu last showed. The return value is not
        // needed, because the answer is read from m_bEnabled.
        OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
        if (!state.m_bEnabled)
            return TRUE;
        // A menu item arrives with 0 in the high word and an accelerator with 1, so both are
        // brought to one code before routing.
        nCode = CN_COMMAND;
    } else {
        // While this window is locked out, its control notifications are swallowed ahead of the
        // reflection, so neither the control nor the window handles them.
        if (AfxGetThreadState()->m_hLockoutNotifyWindow == m_hWnd)
            return TRUE;
        // the control gets its own notification first
        if (ReflectLastMsg(hWndCtrl))
            return TRUE;
        // Id 0 is not routed to the parent's handlers, but the test comes after the reflection so
        // that a control without an id can still handle its own notification.
        if (nID == 0)
            return FALSE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = (NMHDR*)lParam;
    HWND hWndCtrl = pNMHDR->hwndFrom;
    // routed by the sender's own control id (a popup such as a tooltip has id 0)
    UINT nID = (UINT)::GetDlgCtrlID(hWndCtrl);
    int nCode = pNMHDR->code;
    if (AfxGetThreadState()->m_hLockoutNotifyWindow == m_hWnd)
        return TRUE;
    if (ReflectLastMsg(hWndCtrl, pResult))
        return TRUE;
    // The header and the result slot have to travel through the single pExtra pointer. A handler
    // can then write its answer straight into the caller's pResult.
    AFX_NOTIFY notify;
    notify.pResult = pResult;
    notify.pNMHDR = pNMHDR;
    // The low word takes the notification code cut to 16 bits, the high word the message.
    // NM_CLICK, which is -2, becomes 0xFFFE under 0x004E, that is 0x004EFFFE.
    return OnCmdMsg(nID, MAKELONG(nCode, WM_NOTIFY), &notify, nullptr);
}

// Offers the message being handled to the control it concerns. FALSE means that the control did
// not take it and the caller goes on with its own handling. The message is no parameter but comes
// from the thread state, so a call makes sense only while that message is still the current one.
BOOL PASCAL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    // only the control's permanent object takes reflected messages
    CWnd* pWnd = CWnd::FromHandlePermanent(hWndChild);
    if (pWnd == nullptr)
        return FALSE;
    return pWnd->SendChildNotifyLastMsg(pResult);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    // The fields are passed on by value, so a nested message that overwrites the thread state
    // cannot change the arguments of this reflection.
    const MSG& msg = AfxGetThreadState()->m_lastSentMsg;
    return OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Reflected messages go straight to this object's own map: they are dispatched, never
    // routed on.
    LRESULT lResultLocal = 0;
    // A caller with no use for the result may pass null; the local variable then takes the writes
    // made below.
    if (pResult == nullptr)
        pResult = &lResultLocal;
    switch (message) {
    // These keep their parameters and only have their number shifted by WM_REFLECT_BASE, so a
    // control can tell its own reflected message from one sent by its children. The qualified call
    // goes past any override of OnWndMsg in the control's class.
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
        return CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    case WM_COMMAND: {
        int nCode = HIWORD(wParam);
        // Reflected entries are looked up under id 0, since the control is already known. The high
        // word holds the shifted message, which keeps a reflected code apart from an ordinary
        // command code.
        if (CWnd::OnCmdMsg(0, MAKELONG(nCode, WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr)) {
            *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    case WM_NOTIFY: {
        NMHDR* pNMHDR = (NMHDR*)lParam;
        if (pNMHDR == nullptr)
            return FALSE;
        AFX_NOTIFY notify;
        notify.pResult = pResult;
        notify.pNMHDR = pNMHDR;
        return CWnd::OnCmdMsg(0, MAKELONG(pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY), &notify,
                              nullptr);
    }
    default:
        // The WM_CTLCOLOR messages are consecutive, so one range test covers them and the
        // difference gives the control type: WM_CTLCOLOREDIT is 0x0133, less 0x0132 makes 1, which
        // is CTLCOLOR_EDIT.
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
            AFX_CTLCOLOR ctl;
            ctl.hWnd = m_hWnd;
            ctl.hDC = (HDC)wParam;
            ctl.nCtlType = message - WM_CTLCOLORMSGBOX;
            *pResult = 0;
            BOOL bResult = CWnd::OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, 0, (LPARAM)&ctl, pResult);
            // a null brush means the control left the colours to its parent
            if ((HBRUSH)*pResult == nullptr)
                bResult = FALSE;
            return bResult;
        }
        // Messages outside the cases above count as not handled, which leaves them to the parent.
        return FALSE;
    }
}

// ---------------------------------------------------------------------------------------------
// Default handlers

namespace {

// The popup holding nID, searched depth-first from pMenu; its permanent object or NULL.
CMenu* FindPopupMenuFromID(CMenu* pMenu, UINT nID, int nDepth)
{
    // The depth limit ends the recursion even for menus nested without end; a missing menu simply
    // yields no match.
    if (pMenu == nullptr || pMenu->m_hMenu == nullptr || nDepth > 32)
        return nullptr;
    // A failed count is -1, for which the loop does not run.
    int nItems = ::GetMenuItemCount(pMenu->m_hMenu);
    for (int iItem = 0; iItem < nItems; iItem++) {
        HMENU hPopup = ::GetSubMenu(pMenu->m_hMenu, iItem);
        if (hPopup != nullptr) {
            CMenu* pFound = FindPopupMenuFromID(CMenu::FromHandle(hPopup), nID, nDepth + 1);
            if (pFound != nullptr)
                return pFound;
        } else if (::GetMenuItemID(pMenu->m_hMenu, iItem) == nID) {
            // A hit in a popup without a permanent object also gives null. The callers further up
            // then go on with their next item as if nothing had been found.
            return CMenu::FromHandlePermanent(pMenu->m_hMenu);
        }
    }
    return nullptr;
}

}  // namespace

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // For a menu, hwndItem holds the menu handle and not a window, so it must not reach
    // ReflectLastMsg.
    if (lpDrawItemStruct->CtlType == ODT_MENU) {
        CMenu* pMenu = CMenu::FromHandlePermanent((HMENU)lpDrawItemStruct->hwndItem);
        if (pMenu != nullptr) {
            pMenu->DrawItem(lpDrawItemStruct);
            return;
        }
    } else if (ReflectLastMsg(lpDrawItemStruct->hwndItem)) {
        return;
    }
    Default();
}

void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct->CtlType == ODT_MENU) {
        _AFX_THREAD_STATE* pState = AfxGetThreadState();
        CMenu* pMenu;
        // WM_MEASUREITEM names the item but not its menu, so the popup has to be searched for: in
        // the menu this window is tracking at the moment, otherwise in its menu bar.
        if (pState->m_hTrackingWindow == m_hWnd && pState->m_hTrackingMenu != nullptr)
            pMenu = CMenu::FromHandle(pState->m_hTrackingMenu);
        else
            pMenu = GetMenu();
        pMenu = FindPopupMenuFromID(pMenu, lpMeasureItemStruct->itemID, 0);
        if (pMenu != nullptr) {
            pMenu->MeasureItem(lpMeasureItemStruct);
            return;
        }
    } else {
        // Here too the message has no handle, only the control's id. The search covers nested
        // children and is limited to permanent objects, which are the ones able to handle a
        // reflected message.
        CWnd* pChild = GetDescendantWindow(lpMeasureItemStruct->CtlID, TRUE);
        if (pChild != nullptr && pChild->SendChildNotifyLastMsg())
            return;
    }
    Default();
}

void CWnd::OnDeleteItem(int, LPDELETEITEMSTRUCT lpDeleteItemStruct)
{
    if (ReflectLastMsg(lpDeleteItemStruct->hwndItem))
        return;
    Default();
}

int CWnd::OnCompareItem(int, LPCOMPAREITEMSTRUCT lpCompareItemStruct)
{
    // Left unset on purpose: it is read only when the reflection reports the message as handled.
    LRESULT lResult;
    if (ReflectLastMsg(lpCompareItemStruct->hwndItem, &lResult))
        return (int)lResult;
    return (int)Default();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    LRESULT lResult;
    // The reflected message is the original WM_CTLCOLOR variant from the thread state. If the
    // control supplies no brush the reflection gives FALSE, and the default brush is used.
    if (pWnd != nullptr && pWnd->m_hWnd != nullptr && pWnd->SendChildNotifyLastMsg(&lResult))
        return (HBRUSH)lResult;
    return (HBRUSH)Default();
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    // A null pScrollBar means the window's own scroll bar, which has no control to reflect to.
    if (pScrollBar != nullptr && pScrollBar->SendChildNotifyLastMsg())
        return;
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar != nullptr && pScrollBar->SendChildNotifyLastMsg())
        return;
    Default();
}

void CWnd::OnParentNotify(UINT message, LPARAM lParam)
{
    // lParam is a child's handle for these two events alone; for mouse buttons it holds the cursor
    // position and must not be treated as a window.
    if (LOWORD(message) == WM_CREATE || LOWORD(message) == WM_DESTROY) {
        if (ReflectLastMsg((HWND)lParam))
            return;
    }
    Default();
}

void CWnd::OnSysColorChange()
{
    // a top-level window passes the change on to its descendants
    if (!(GetStyle() & WS_CHILD))
        SendMessageToDescendants(WM_SYSCOLORCHANGE, 0, 0, TRUE, TRUE);
    Default();
}

void CWnd::OnSettingChange(UINT, LPCTSTR)
{
    Default();
}

// The handlers from here to OnMenuSelect share one pattern: they drop their arguments and call
// Default(), which works from the message as received. An override that passes changed arguments
// to its base handler therefore does not change what the default processing sees.
int CWnd::OnCreate(LPCREATESTRUCT)
{
    // A result of -1 makes the creation of the window fail.
    return (int)Default();
}
BOOL CWnd::OnNcCreate(LPCREATESTRUCT)
{
    // FALSE stops the creation, so an override has to pass this result on.
    return (BOOL)Default();
}
void CWnd::OnDestroy()
{
    Default();
}
void CWnd::OnPaint()
{
    Default();
}
void CWnd::OnNcPaint()
{
    Default();
}
void CWnd::OnClose()
{
    // The default processing of WM_CLOSE destroys the window; an override that leaves this call
    // out keeps it open.
    Default();
}
void CWnd::OnCancelMode()
{
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*)
{
    return (BOOL)Default();
}
void CWnd::OnSize(UINT, int, int)
{
    Default();
}
void CWnd::OnMove(int, int)
{
    Default();
}
void CWnd::OnTimer(UINT)
{
    Default();
}
void CWnd::OnEnable(BOOL)
{
    Default();
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    return (BOOL)Default();
}
int CWnd::OnMouseActivate(CWnd*, UINT, UINT)
{
    return (int)Default();
}
void CWnd::OnActivate(UINT, CWnd*, BOOL)
{
    Default();
}
void CWnd::OnSetFocus(CWnd*)
{
    Default();
}
void CWnd::OnKillFocus(CWnd*)
{
    Default();
}
void CWnd::OnCaptureChanged(CWnd*)
{
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonDblClk(UINT, CPoint)
{
    Default();
}
void CWnd::OnMButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnMButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnMButtonDblClk(UINT, CPoint)
{
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint)
{
    return (BOOL)Default();
}
void CWnd::OnNcLButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnNcLButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnNcMouseMove(UINT, CPoint)
{
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnSysKeyDown(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnSysKeyUp(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnSysChar(UINT, UINT, UINT)
{
    Default();
}
UINT CWnd::OnGetDlgCode()
{
    return (UINT)Default();
}
UINT CWnd::OnNcHitTest(CPoint)
{
    return (UINT)Default();
}
void CWnd::OnWindowPosChanged(WINDOWPOS*)
{
    Default();
}
void CWnd::OnWindowPosChanging(WINDOWPOS*)
{
    Default();
}
void CWnd::OnShowWindow(BOOL, UINT)
{
    Default();
}
void CWnd::OnContextMenu(CWnd*, CPoint)
{
    Default();
}
void CWnd::OnGetMinMaxInfo(MINMAXINFO*)
{
    Default();
}
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*)
{
    Default();
}
void CWnd::OnSysCommand(UINT, LPARAM)
{
    // System commands such as moving, sizing and closing are carried out by the default
    // processing, so an override must pass on what it does not handle itself.
    Default();
}
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL)
{
    Default();
}
void CWnd::OnMenuSelect(UINT, UINT, HMENU)
{
    Default();
}

// ---------------------------------------------------------------------------------------------
// Pre-translation and command updates

BOOL CWnd::PreTranslateMessage(MSG* pMsg)
{
    // Tooltips see the message first, and FALSE then lets it go on to normal translation and
    // dispatch.
    FilterToolTipMessage(pMsg);
    return FALSE;
}

// Asks each permanent window object from the message's target upwards until one takes the message.
// hWndStop is itself asked before the walk ends; if it is not met, the walk runs until no parent
// is left.
BOOL PASCAL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

BOOL CWnd::PreTranslateInput(LPMSG lpMsg)
{
    // Keyboard and mouse input alone may reach IsDialogMessage; the rest is reported as not
    // translated.
    if ((lpMsg->message < WM_KEYFIRST || lpMsg->message > WM_KEYLAST) &&
        (lpMsg->message < WM_MOUSEFIRST || lpMsg->message > WM_MOUSELAST))
        return FALSE;
    return IsDialogMessage(lpMsg);
}

namespace {

void SendToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                       BOOL bOnlyPerm)
{
    for (HWND hWndChild = ::GetTopWindow(hWnd); hWndChild != nullptr;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        // Permanent objects get the message by a direct call to their window procedure; without
        // the restriction it is sent to each handle, whether or not an object exists for it.
        if (bOnlyPerm) {
            CWnd* pWnd = CWnd::FromHandlePermanent(hWndChild);
            if (pWnd != nullptr)
                AfxCallWndProc(pWnd, pWnd->m_hWnd, message, wParam, lParam);
        } else {
            ::SendMessageA(hWndChild, message, wParam, lParam);
        }
        // The handler may have destroyed the child, so the handle is tested again before going
        // down. Windows without an object are still searched, since their children may have one.
        if (bDeep && ::IsWindow(hWndChild) && ::GetTopWindow(hWndChild) != nullptr)
            SendToDescendants(hWndChild, message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

}  // namespace

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                    BOOL bOnlyPerm)
{
    SendToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    CCmdUI state;
    CWnd wndTemp;  // stands for each child in turn, outside the handle maps
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != nullptr;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        wndTemp.m_hWnd = hWndChild;
        state.m_nID = (UINT)::GetDlgCtrlID(hWndChild);
        state.m_pOther = &wndTemp;

        // the child's own update handler (reflected) first, then the parent's
        CWnd* pWnd = CWnd::FromHandlePermanent(hWndChild);
        if (pWnd != nullptr &&
            pWnd->CWnd::OnCmdMsg(0, MAKELONG(0xFFFF, WM_COMMAND + WM_REFLECT_BASE), &state,
                                 nullptr))
            continue;
        // The qualified call looks in this window's own map only; pTarget gets its turn in
        // DoUpdate below.
        if (CWnd::OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr))
            continue;

        // Only push buttons are disabled for want of a handler: not other controls, not
        // check boxes, radio buttons or group boxes that act by themselves.
        BOOL bDisableTemp = bDisableIfNoHndler;
        if (bDisableTemp) {
            // The control is asked for its kind through WM_GETDLGCODE, which also works for button
            // classes with other names.
            if ((wndTemp.SendMessage(WM_GETDLGCODE) & DLGC_BUTTON) == 0) {
                bDisableTemp = FALSE;
            } else {
                // The low four bits hold the button type. A style of 0x50010003 gives 3, which is
                // BS_AUTOCHECKBOX, so that control stays enabled.
                UINT nStyle = (UINT)(wndTemp.GetStyle() & 0x0F);
                if (nStyle == (UINT)BS_AUTOCHECKBOX || nStyle == (UINT)BS_AUTO3STATE ||
                    nStyle == (UINT)BS_GROUPBOX || nStyle == (UINT)BS_AUTORADIOBUTTON)
                    bDisableTemp = FALSE;
            }
        }
        state.DoUpdate(pTarget, bDisableTemp);
    }
    // The handle was borrowed from the child, so it is cleared before the destructor of wndTemp
    // could act on that window.
    wndTemp.m_hWnd = nullptr;
}
