/*
 * Implements the bars that dock along the edges of a frame window. On creation a bar registers
 * with its parent when that is a frame, and each layout pass sends it WM_SIZEPARENT; the bar then
 * takes its strip from the shared layout rectangle, so the order in which bars are asked decides
 * who sits outermost. Borders and margins lie in the non-client area: CalcInsideRect measures
 * them, OnNcCalcSize reserves them and EraseNonClient paints them. Messages from the bar's
 * children that its own map does not handle go to its owner.
 */
#include <afxext.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

void AFXAPI AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect)
{
    // A layout without a deferral handle moves nothing, either because it only measures or because
    // an earlier DeferWindowPos failed.
    if (lpLayout != nullptr && lpLayout->hDWP == nullptr)
        return;
    HWND hWndParent = ::GetParent(hWnd);
    // GetWindowRect answers in screen coordinates while lpRect is in the parent's, so the old
    // place is mapped first. Without that the comparison below would be meaningless.
    RECT rectOld;
    ::GetWindowRect(hWnd, &rectOld);
    ::MapWindowPoints(nullptr, hWndParent, reinterpret_cast<LPPOINT>(&rectOld), 2);
    if (::EqualRect(&rectOld, lpRect))
        return;
    if (lpLayout != nullptr) {
        // DeferWindowPos may return a different handle, which later calls must use. On failure it
        // returns null, and the test at the top then skips the remaining windows.
        lpLayout->hDWP = ::DeferWindowPos(
            lpLayout->hDWP, hWnd, nullptr, lpRect->left, lpRect->top, lpRect->right - lpRect->left,
            lpRect->bottom - lpRect->top, SWP_NOACTIVATE | SWP_NOZORDER);
    } else {
        ::SetWindowPos(hWnd, nullptr, lpRect->left, lpRect->top, lpRect->right - lpRect->left,
                       lpRect->bottom - lpRect->top, SWP_NOACTIVATE | SWP_NOZORDER);
    }
}

CControlBar::CControlBar()
    : m_cxLeftBorder(6), m_cxRightBorder(6), m_cyTopBorder(1), m_cyBottomBorder(1),
      m_bAutoDelete(FALSE), m_nCount(0), m_dwStyle(0), m_pDockSite(nullptr)
{}

CControlBar::~CControlBar()
{
    // Already being deleted: the window's end must not delete the object again.
    m_bAutoDelete = FALSE;
    // A virtual call in a destructor does not reach derived overrides, which are already gone by
    // now.
    DestroyWindow();
}

void CControlBar::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}

void CControlBar::SetBarStyle(DWORD dwStyle)
{
    // The hook runs only on a real change and after m_dwStyle is set, so an override may read the
    // new style from the member.
    if (m_dwStyle != dwStyle) {
        DWORD dwOldStyle = m_dwStyle;
        m_dwStyle = dwStyle;
        OnBarStyleChange(dwOldStyle, dwStyle);
    }
}

void CControlBar::OnBarStyleChange(DWORD, DWORD) {}

void CControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom)
{
    m_cxLeftBorder = cxLeft;
    m_cyTopBorder = cyTop;
    m_cxRightBorder = cxRight;
    m_cyBottomBorder = cyBottom;
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    return GetParentFrame();
}

BOOL CControlBar::IsVisible() const
{
    // Tests the bar's own style bit, so a bar in a hidden frame still counts as visible.
    return (GetStyle() & WS_VISIBLE) != 0;
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // 32767 means "as long as possible" along the docked edge; OnSizeParent cuts it to the space
    // available.
    return CSize(bStretch && bHorz ? 32767 : 0, bStretch && !bHorz ? 32767 : 0);
}

CSize CControlBar::CalcDynamicLayout(int, DWORD dwMode)
{
    return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZ) != 0);
}

void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const
{
    // A drawn edge is two lines thick, shadow and highlight. With a border metric of 1,
    // CBRS_BORDER_LEFT and the default margin, a horizontal bar's left moves by 2 + 6 = 8.
    const int cxBorder2 = ::GetSystemMetrics(SM_CXBORDER) * 2;
    const int cyBorder2 = ::GetSystemMetrics(SM_CYBORDER) * 2;
    if (m_dwStyle & CBRS_BORDER_LEFT)
        rect.left += cxBorder2;
    if (m_dwStyle & CBRS_BORDER_TOP)
        rect.top += cyBorder2;
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        rect.right -= cxBorder2;
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        rect.bottom -= cyBorder2;
    // A vertical bar turns its borders with it.
    if (bHorz) {
        rect.left += m_cxLeftBorder;
        rect.top += m_cyTopBorder;
        rect.right -= m_cxRightBorder;
        rect.bottom -= m_cyBottomBorder;
    } else {
        rect.left += m_cyTopBorder;
        rect.top += m_cxLeftBorder;
        rect.right -= m_cyBottomBorder;
        rect.bottom -= m_cxRightBorder;
    }
}

void CControlBar::DrawBorders(CDC* pDC, CRect& rect)
{
    const DWORD dwStyle = m_dwStyle;
    if (!(dwStyle & CBRS_BORDER_ANY))
        return;
    const int cxBorder = ::GetSystemMetrics(SM_CXBORDER);
    const int cyBorder = ::GetSystemMetrics(SM_CYBORDER);
    // rect1 moves the right and bottom shadow lines one border inwards to leave room for the
    // highlight; rect2 keeps the side lines from running over the top and bottom edges.
    CRect rect1 = rect;
    CRect rect2 = rect;
    if (dwStyle & CBRS_BORDER_3D) {
        rect1.right -= cxBorder;
        rect1.bottom -= cyBorder;
    }
    if (dwStyle & CBRS_BORDER_TOP)
        rect2.top += cyBorder * 2;
    if (dwStyle & CBRS_BORDER_BOTTOM)
        rect2.bottom -= cyBorder * 2;

    COLORREF clr = ::GetSysColor(COLOR_BTNSHADOW);
    if (dwStyle & CBRS_BORDER_LEFT)
        pDC->FillSolidRect(0, rect2.top, cxBorder, rect2.Height(), clr);
    if (dwStyle & CBRS_BORDER_TOP)
        pDC->FillSolidRect(0, 0, rect.right, cyBorder, clr);
    // A negative width extends leftwards from the given edge. With right at 100, a border of 1 and
    // the 3D style, the shadow covers 98 to 99 and the highlight 99 to 100.
    if (dwStyle & CBRS_BORDER_RIGHT)
        pDC->FillSolidRect(rect1.right, rect2.top, -cxBorder, rect2.Height(), clr);
    if (dwStyle & CBRS_BORDER_BOTTOM)
        pDC->FillSolidRect(0, rect1.bottom, rect.right, -cyBorder, clr);
    if (dwStyle & CBRS_BORDER_3D) {
        clr = ::GetSysColor(COLOR_BTNHIGHLIGHT);
        if (dwStyle & CBRS_BORDER_LEFT)
            pDC->FillSolidRect(1, rect2.top, cxBorder, rect2.Height(), clr);
        if (dwStyle & CBRS_BORDER_TOP)
            pDC->FillSolidRect(0, 1, rect.right, cyBorder, clr);
        if (dwStyle & CBRS_BORDER_RIGHT)
            pDC->FillSolidRect(rect.right, rect2.top, -cxBorder, rect2.Height(), clr);
        if (dwStyle & CBRS_BORDER_BOTTOM)
            pDC->FillSolidRect(0, rect.bottom, rect.right, -cyBorder, clr);
    }
    // Hands back the area inside the edges, which EraseNonClient uses as its clip.
    if (dwStyle & CBRS_BORDER_LEFT)
        rect.left += cxBorder * 2;
    if (dwStyle & CBRS_BORDER_TOP)
        rect.top += cyBorder * 2;
    if (dwStyle & CBRS_BORDER_RIGHT)
        rect.right -= cxBorder * 2;
    if (dwStyle & CBRS_BORDER_BOTTOM)
        rect.bottom -= cyBorder * 2;
}

void CControlBar::EraseNonClient()
{
    CWindowDC dc(this);
    CRect rectClient;
    GetClientRect(&rectClient);
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    ScreenToClient(&rectWindow);
    // A window DC has its origin at the window's corner, so both rectangles are shifted from
    // client to window coordinates; rectClient must go first, while rectWindow still holds the
    // offset.
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    dc.ExcludeClipRect(&rectClient);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    DrawBorders(&dc, rectWindow);
    // Clipping to the area DrawBorders left over keeps the erase below from covering the fresh
    // edges.
    dc.IntersectClipRect(&rectWindow);
    SendMessage(WM_ERASEBKGND, (WPARAM)dc.m_hDC);
}

void CControlBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    // The borders and margins sit outside the control's client area, which keeps the buttons
    // or panes inside them.
    CRect rect(0, 0, 0, 0);
    // Starting from an empty rectangle turns the result into signed insets: a horizontal bar with
    // only a top edge, a border metric of 1 and default margins gives 6, 3, -6, -1. Adding these
    // shrinks the client area on all four sides.
    CalcInsideRect(rect, (m_dwStyle & CBRS_ORIENT_HORZ) != 0);
    lpncsp->rgrc[0].left += rect.left;
    lpncsp->rgrc[0].top += rect.top;
    lpncsp->rgrc[0].right += rect.right;
    lpncsp->rgrc[0].bottom += rect.bottom;
}

void CControlBar::OnNcPaint()
{
    EraseNonClient();
}

int CControlBar::OnCreate(LPCREATESTRUCT lpcs)
{
    // -1 makes the system abandon the window, so the bar must not register with the frame first.
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    if (m_dwStyle & CBRS_TOOLTIPS)
        EnableToolTips();
    CWnd* pParent = GetParent();
    if (pParent != nullptr && pParent->IsFrameWnd()) {
        m_pDockSite = static_cast<CFrameWnd*>(pParent);
        m_pDockSite->AddControlBar(this);
    }
    return 0;
}

void CControlBar::OnDestroy()
{
    // Unregister while the window still exists, so the frame keeps no pointer to a bar that may
    // soon delete itself.
    if (m_pDockSite != nullptr) {
        m_pDockSite->RemoveControlBar(this);
        m_pDockSite = nullptr;
    }
    CWnd::OnDestroy();
}

LRESULT CControlBar::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_NOTIFY:
    case WM_COMMAND:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM: {
        // Notifications of the bar's own children: the bar first, then its owner.
        LRESULT lResult = 0;
        // Only the message map is asked here. Calling CWnd::WindowProc instead would run the
        // default handling before the owner had its turn.
        if (OnWndMsg(nMsg, wParam, lParam, &lResult))
            return lResult;
        CWnd* pOwner = GetOwner();
        lResult = pOwner != nullptr ? pOwner->SendMessage(nMsg, wParam, lParam) : 0;
        if (nMsg == WM_NOTIFY) {
            // A tooltip text the owner left empty is the bar's own to give.
            NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
            if (pNMHDR->code == TTN_NEEDTEXTA) {
                NMTTDISPINFOA* pInfo = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
                if (pInfo->lpszText == nullptr || *pInfo->lpszText == '\0')
                    lResult = CWnd::WindowProc(nMsg, wParam, lParam);
            } else if (pNMHDR->code == TTN_NEEDTEXTW) {
                NMTTDISPINFOW* pInfo = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
                if (pInfo->lpszText == nullptr || *pInfo->lpszText == L'\0')
                    lResult = CWnd::WindowProc(nMsg, wParam, lParam);
            }
        }
        return lResult;
    }
    default:
        return CWnd::WindowProc(nMsg, wParam, lParam);
    }
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    AFX_SIZEPARENTPARAMS* lpLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    // Alignment comes from the bar style, visibility from the window style. A hidden or unaligned
    // bar takes no space.
    DWORD dwStyle = (m_dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY)) | (GetStyle() & WS_VISIBLE);
    if (!(dwStyle & WS_VISIBLE) || (dwStyle & CBRS_ALIGN_ANY) == 0)
        return 0;

    // A copy, because the shared rectangle is cut down below while the bar's own place is still
    // being worked out.
    CRect rect(lpLayout->rect);
    CSize sizeAvail = rect.Size();
    DWORD dwMode = lpLayout->bStretch ? LM_STRETCH : 0;
    if (dwStyle & CBRS_ORIENT_HORZ)
        dwMode |= LM_HORZ | LM_HORZDOCK;
    else
        dwMode |= LM_VERTDOCK;
    CSize size = CalcDynamicLayout(-1, dwMode);
    size.cx = std::min(size.cx, sizeAvail.cx);
    size.cy = std::min(size.cy, sizeAvail.cy);

    // In an area of 800 by 600, a top bar wanting 32767 by 28 gets 0, 0, 800, 28 and leaves 28 to
    // 600. A bottom bar of height 20 asked next starts at 580, leaving 28 to 580.
    if (dwStyle & CBRS_ORIENT_HORZ) {
        lpLayout->sizeTotal.cy += size.cy;
        lpLayout->sizeTotal.cx = std::max(lpLayout->sizeTotal.cx, size.cx);
        if (dwStyle & CBRS_ALIGN_TOP) {
            lpLayout->rect.top += size.cy;
        } else if (dwStyle & CBRS_ALIGN_BOTTOM) {
            rect.top = rect.bottom - size.cy;
            lpLayout->rect.bottom -= size.cy;
        }
    } else if (dwStyle & CBRS_ORIENT_VERT) {
        // Side bars add up in width and share the largest height, the mirror of the horizontal
        // case.
        lpLayout->sizeTotal.cx += size.cx;
        lpLayout->sizeTotal.cy = std::max(lpLayout->sizeTotal.cy, size.cy);
        if (dwStyle & CBRS_ALIGN_LEFT) {
            lpLayout->rect.left += size.cx;
        } else if (dwStyle & CBRS_ALIGN_RIGHT) {
            rect.left = rect.right - size.cx;
            lpLayout->rect.right -= size.cx;
        }
    }
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    AfxRepositionWindow(lpLayout, m_hWnd, &rect);
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // A hidden bar skips the work of updating its buttons.
    if (GetStyle() & WS_VISIBLE) {
        // The owner when it is a frame, else the frame the bar sits in.
        CWnd* pOwner = GetOwner();
        CFrameWnd* pTarget = pOwner != nullptr && pOwner->IsFrameWnd()
                                 ? static_cast<CFrameWnd*>(pOwner)
                                 : GetParentFrame();
        if (pTarget != nullptr)
            OnUpdateCmdUI(pTarget, (BOOL)wParam);
    }
    return 0;
}
