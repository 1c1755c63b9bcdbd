// Mouse, keyboard, focus, enabling, text and cursor handling: hover tracking, toggling clicks,
// the parent notifications, the tooltip relay and the toggle data exchange.
#include "OXBitmapButton.h"

namespace {

const UINT kToolID = 1000;

}  // namespace

BEGIN_MESSAGE_MAP(COXBitmapButton, CButton)
    ON_WM_SYSCOLORCHANGE()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYUP()
    ON_WM_KILLFOCUS()
    ON_WM_LBUTTONUP()
    ON_WM_MBUTTONUP()
    ON_WM_SYSKEYUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_ERASEBKGND()
    ON_WM_SYSKEYDOWN()
    ON_WM_KEYDOWN()
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_ENABLE()
    ON_WM_SETCURSOR()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_BX_CHECKTRACKLOOK, OnCheckTrackLook)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
    ON_MESSAGE(BM_CLICK, OnClick)
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

BOOL COXBitmapButton::PreTranslateMessage(MSG* pMsg)
{
    if (GetToolTip()) {
        m_toolTip.Activate(TRUE);
        m_toolTip.RelayEvent(pMsg);
    }
    return CButton::PreTranslateMessage(pMsg);
}

void COXBitmapButton::OnSysColorChange()
{
    Default();
    m_defaultButtonColor = ::GetSysColor(COLOR_BTNFACE);
    Invalidate();
}

void COXBitmapButton::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    // Hover tracking also runs for a button that is no longer enabled, so that it gives back a
    // capture it took while enabled.
    ClientToScreen(&point);
    CheckTrackLook(point);
    if (IsWindowEnabled())
        Default();
}

void COXBitmapButton::OnKeyUp(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    if (!IsWindowEnabled())
        return;
    // Before the platform's own key-up, which clicks the button.
    if (nChar == VK_SPACE)
        Toggle();
    Default();
    PostCheckTrackLook();
}

void COXBitmapButton::OnKillFocus(CWnd* /*pNewWnd*/)
{
    if (IsWindowEnabled())
        Default();
}

void COXBitmapButton::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    if (!IsWindowEnabled())
        return;
    ClientToScreen(&point);
    CRect rect;
    GetWindowRect(rect);
    if (rect.PtInRect(point) && (SendMessage(BM_GETSTATE) & BST_PUSHED) != 0)
        Toggle();
    Default();
    m_bLButtonDown = FALSE;
    PostCheckTrackLook();
}

void COXBitmapButton::OnMButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    if (!IsWindowEnabled())
        return;
    Default();
    PostCheckTrackLook();
}

void COXBitmapButton::OnSysKeyUp(UINT /*nChar*/, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    if (!IsWindowEnabled())
        return;
    Default();
    PostCheckTrackLook();
}

void COXBitmapButton::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    if (!IsWindowEnabled())
        return;
    m_bLButtonDown = TRUE;
    Default();
    PostCheckTrackLook();
}

BOOL COXBitmapButton::OnEraseBkgnd(CDC* /*pDC*/)
{
    if (!m_bHyperLook)
        return (BOOL)Default();
    // By now the parent has repainted what lies under the button.
    if (!m_bBackgroundCaptured)
        m_bBackgroundCaptured = AdjustBackground();
    return TRUE;
}

void COXBitmapButton::OnSysKeyDown(UINT /*nChar*/, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    if (IsWindowEnabled())
        Default();
}

void COXBitmapButton::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    if (!IsWindowEnabled())
        return;
    if (nChar == VK_RETURN)
        Toggle();
    Default();
}

void COXBitmapButton::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/)
{
    Default();
    if (m_bHyperLook)
        RegrabBackground();
}

void COXBitmapButton::OnMove(int /*x*/, int /*y*/)
{
    Default();
    if (m_bHyperLook)
        RegrabBackground();
}

void COXBitmapButton::OnEnable(BOOL /*bEnable*/)
{
    Default();
    PostCheckTrackLook();
}

BOOL COXBitmapButton::OnSetCursor(CWnd* /*pWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    HCURSOR hCursor = IsWindowEnabled() ? m_hDefaultCursor : m_hDisabledCursor;
    if (hCursor == nullptr)
        return (BOOL)Default();
    ::SetCursor(hCursor);
    return TRUE;
}

LRESULT COXBitmapButton::OnSetText(WPARAM /*wParam*/, LPARAM lParam)
{
    const LRESULT lResult = Default();
    if (GetToolTip()) {
        const CString tip = GetSubString(reinterpret_cast<LPCTSTR>(lParam), 2, '\n');
        m_toolTip.DelTool(this, kToolID);
        if (!tip.IsEmpty()) {
            CRect rect;
            GetClientRect(rect);
            m_toolTip.AddTool(this, tip, rect, kToolID);
        }
    }
    return lResult;
}

LRESULT COXBitmapButton::OnCheckTrackLook(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    CPoint point;
    ::GetCursorPos(&point);
    CheckTrackLook(point);
    return 1;
}

LRESULT COXBitmapButton::OnClick(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return Default();
}

void COXBitmapButton::OnLButtonDblClk(UINT /*nFlags*/, CPoint point)
{
    // A double click acts as a second click.
    SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(point.x, point.y));
    Default();
}

// Hover tracking.

void COXBitmapButton::CheckTrackLook(CPoint point)
{
    const BOOL bAnimation = ::IsWindow(m_animation.GetSafeHwnd());
    if (!m_bTrackLook && !bAnimation)
        return;
    CRect rect;
    GetWindowRect(rect);
    if (rect.PtInRect(point) && IsWindowEnabled()) {
        // Holding the capture lets the button hear the mouse leave.
        if (!m_bLButtonDown)
            SetCapture();
        if (m_bTrackLook && !m_bMouseOver && !(IsIndeterminate() && ::GetFocus() == m_hWnd))
            Invalidate();
        m_bMouseOver = TRUE;
        if (bAnimation && !m_bAnimationStarted) {
            m_animation.Play(0, 0xFFFF, 1);
            m_bAnimationStarted = TRUE;
        }
    } else {
        if (!m_bLButtonDown && ::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        if (m_bTrackLook && m_bMouseOver && !IsIndeterminate())
            Invalidate();
        m_bMouseOver = FALSE;
        m_bAnimationStarted = FALSE;
    }
}

void COXBitmapButton::PostCheckTrackLook()
{
    if (!m_bTrackLook && !::IsWindow(m_animation.GetSafeHwnd()))
        return;
    if (!m_bMouseOver || ::GetCapture() == m_hWnd)
        return;
    m_bMouseOver = FALSE;
    if (m_bTrackLook && !IsIndeterminate())
        Invalidate();
    PostMessage(WM_BX_CHECKTRACKLOOK);
}

// Clicks and notifications.

LRESULT COXBitmapButton::NotifyParent(UINT nCode)
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return 0;
    NMHDR header;
    header.hwndFrom = m_hWnd;
    header.idFrom = UINT(GetDlgCtrlID());
    header.code = nCode;
    return pParent->SendMessage(WM_NOTIFY, header.idFrom, (LPARAM)&header);
}

BOOL COXBitmapButton::OnClicked()
{
    if (IsDropDownButton()) {
        if (NotifyParent(BXN_DROPDOWN) == 0)
            OnDropDown();
        // Shown checked while the drop-down ran; back to the previous state now.
        Toggle();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    } else if (IsToggleButton()) {
        if (NotifyParent(BXN_TOGGLE) == 0)
            OnToggle();
    }
    // The parent's own handling of the click still runs.
    return FALSE;
}

void COXBitmapButton::OnDropDown() {}

void COXBitmapButton::OnToggle() {}

// Data exchange.

void AFXAPI DDX_Toggle(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    // Any other control counts as a button that is not a toggle button.
    COXBitmapButton* pButton = pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(COXBitmapButton))
                                   ? static_cast<COXBitmapButton*>(pWnd)
                                   : nullptr;
    const BOOL bToggle = pButton != nullptr && pButton->IsToggleButton();
    if (pDX->m_bSaveAndValidate) {
        if (!bToggle)
            value = -1;
        else if (pButton->IsIndeterminate())
            value = 2;
        else
            value = pButton->IsChecked() ? 1 : 0;
        return;
    }
    if (!bToggle)
        return;
    DWORD dwState = pButton->GetStateEx() & ~(BXST_CHECKED | BXST_INDETERMINATE);
    if (value == 1)
        dwState |= BXST_CHECKED;
    else if (value == 2)
        dwState |= BXST_CHECKED | BXST_INDETERMINATE;
    else
        value = 0;
    pButton->SetStateEx(dwState, TRUE);
}
