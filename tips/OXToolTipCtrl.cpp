/*
 * Shows tooltips for areas of an owner window, driven by the mouse and key messages that the owner
 * passes to RelayEvent. A mouse move looks up the tool under the cursor and starts a show timer.
 * When that fires, the text is fetched, measured, placed and displayed, and a second timer then
 * decides when to take the tip away. The timers, painting and mouse handling meet in
 * m_pCurrentTool, m_bPopped, m_bHasMore and m_bExpanded, so a change to one of these affects the
 * others. Create has to come before AddTool, because tool areas are stored in the client
 * coordinates of the owner that Create records.
 */
#include <OXToolTipCtrl.h>

namespace {

// The show timer is stopped at its first tick, while the check timer repeats every
// m_nCheckInterval until the tip is popped.
enum : UINT {
    kShowTimer = 1,
    kCheckTimer = 2,
};

const TCHAR kLineBreak = '\n';
// Separates the short part of a text from the part shown after a click. Line breaks inside a text
// must therefore be a lone '\n', since a "\r\n" would split the text into parts.
const TCHAR kPartBreak = '\r';
const int kNeedTextChars = 80;  // TOOLTIPTEXT::szText
const int kResourceTextChars = 512;
// The keyboard range of the systems the module targets (WM_KEYDOWN to 0x108).
const UINT kLastKeyMessage = 0x0108;

// The marker is stored as it is and turned into a real colour at paint time, so a tool that
// carries it takes the system colours current at each paint.
BOOL IsSystemColor(COLORREF clr)
{
    return clr == OXTOOLTIP_SYSCOLOR;
}

BOOL IsSameOrChild(HWND hWndParent, HWND hWnd)
{
    return hWnd != nullptr && (hWnd == hWndParent || ::IsChild(hWndParent, hWnd));
}

// A tool's area in the owner's client coordinates: lpRect in the tool window's client
// coordinates, or the whole tool window.
CRect ToolArea(HWND hWndTool, LPCRECT lpRect, HWND hWndOwner)
{
    CRect rect;
    // Both branches end in screen coordinates, which the last mapping turns into owner
    // coordinates. A rectangle (0, 0, 50, 20) in a tool window whose client area starts at (30,
    // 40) in the owner becomes (30, 40, 80, 60).
    if (lpRect != nullptr) {
        rect = *lpRect;
        ::MapWindowPoints(hWndTool, nullptr, (LPPOINT)&rect, 2);
    } else {
        ::GetWindowRect(hWndTool, &rect);
    }
    ::MapWindowPoints(nullptr, hWndOwner, (LPPOINT)&rect, 2);
    return rect;
}

void FillToolInfo(OXTOOLINFO& ti, const COXToolTipInfo& info)
{
    ti.cbSize = sizeof(OXTOOLINFO);
    ti.uFlags = info.m_uFlags;
    ti.hwnd = info.m_hWndTool;
    ti.uId = info.m_nIDTool;
    ti.rect = info.m_rectTool;
    ti.hinst = AfxGetInstanceHandle();
    // The pointer refers to the tool's own string, not to a copy. It is good only until the tool
    // is deleted or its text changes, and the receiver must not free it.
    ti.lpszText = info.m_nTextMode == -1 ? LPSTR_TEXTCALLBACK : (LPTSTR)(LPCTSTR)info.m_strText;
    ti.lParam = info.m_lParam;
    ti.nMaxWidth = info.m_nMaxWidth;
    ti.clrText = info.m_clrText;
    ti.clrBack = info.m_clrBack;
}

// The tools whose setting still follows the control's default follow it to the new value.
template <class T>
void FollowDefault(CObArray& arrTools, T COXToolTipInfo::*pSetting, T oldDefault, T newDefault)
{
    for (INT_PTR i = 0; i < arrTools.GetSize(); i++) {
        COXToolTipInfo* pInfo = (COXToolTipInfo*)arrTools[i];
        // Following is decided by value alone. With an old default of 0 and a new one of 300,
        // widths of 0, 200 and 0 become 300, 200 and 300; a tool that was given the old default
        // explicitly moves along too.
        if (pInfo->*pSetting == oldDefault)
            pInfo->*pSetting = newDefault;
    }
}

}  // namespace

COXToolTipInfo::COXToolTipInfo()
    : m_uFlags(0), m_hWndTool(nullptr), m_nIDTool(0), m_rectTool(0, 0, 0, 0), m_nTextMode(0),
      m_nMaxWidth(0), m_clrText(OXTOOLTIP_SYSCOLOR), m_clrBack(OXTOOLTIP_SYSCOLOR), m_lParam(0)
{}

COXToolTipInfo::~COXToolTipInfo() {}

// Takes the rectangle unchanged, so it must already be in the owner's client coordinates, as
// FillToolInfo delivers it. The text is copied into the tool's own string.
COXToolTipInfo& COXToolTipInfo::operator=(const OXTOOLINFO& ti)
{
    m_uFlags = ti.uFlags;
    m_hWndTool = ti.hwnd;
    m_nIDTool = (UINT)ti.uId;
    m_rectTool = ti.rect;
    // The callback marker is a special pointer value, not the address of a string, so it has to be
    // recognised before the text is read.
    if (ti.lpszText == LPSTR_TEXTCALLBACK) {
        m_nTextMode = -1;
        m_strText.Empty();
    } else {
        m_nTextMode = 0;
        m_strText = ti.lpszText != nullptr ? (LPCTSTR)ti.lpszText : _T("");
    }
    m_lParam = ti.lParam;
    m_nMaxWidth = ti.nMaxWidth;
    m_clrText = ti.clrText;
    m_clrBack = ti.clrBack;
    return *this;
}

// Copies field by field, so a field added to the class has to be added here as well.
COXToolTipInfo& COXToolTipInfo::operator=(const COXToolTipInfo& info)
{
    if (this == &info)
        return *this;
    m_uFlags = info.m_uFlags;
    m_hWndTool = info.m_hWndTool;
    m_nIDTool = info.m_nIDTool;
    m_rectTool = info.m_rectTool;
    m_nTextMode = info.m_nTextMode;
    m_strText = info.m_strText;
    m_nMaxWidth = info.m_nMaxWidth;
    m_clrText = info.m_clrText;
    m_clrBack = info.m_clrBack;
    m_lParam = info.m_lParam;
    return *this;
}

// These blanks reserve the room in which OnPaint draws the triangle. GetBoundsRect, GetTooltipText
// and OnPaint all use them, so measured width, text and triangle change together.
LPCTSTR COXToolTipCtrl::m_szArrowSpace = _T("  ");

BEGIN_MESSAGE_MAP(COXToolTipCtrl, CWnd)
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_SETFOCUS()
    ON_WM_DESTROY()
    ON_WM_SETTINGCHANGE()
    ON_WM_MOUSEACTIVATE()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
END_MESSAGE_MAP()

COXToolTipCtrl::COXToolTipCtrl()
    : m_pParentWnd(nullptr), m_rectMargin(2, 2, 3, 3), m_nMaxTipWidth(0), m_ptCursorOffset(0, 20),
      m_nDrawTextFormat(DT_NOPREFIX | DT_EXTERNALLEADING | DT_EXPANDTABS | DT_WORDBREAK),
      m_bSystemFont(TRUE), m_pCurrentTool(nullptr), m_nCheckInterval(500), m_nAutoPopTime(5000),
      m_nShownTime(0), m_nInitialDelay(500), m_bActive(TRUE), m_bPopped(FALSE), m_bHasMore(FALSE),
      m_bExpanded(FALSE), m_clrTipBk(OXTOOLTIP_SYSCOLOR), m_clrTipText(OXTOOLTIP_SYSCOLOR),
      m_hWndPrevFocus(nullptr), m_bShowTimer(FALSE), m_bCheckTimer(FALSE)
{
    memset(&m_logFont, 0, sizeof(m_logFont));
}

COXToolTipCtrl::~COXToolTipCtrl()
{
    for (INT_PTR i = 0; i < m_arrTools.GetSize(); i++)
        delete (COXToolTipInfo*)m_arrTools[i];
    m_arrTools.RemoveAll();
    // Cleared before the window goes, because the tools are already deleted and a message handled
    // during destruction could otherwise reach one through this pointer.
    m_pCurrentTool = nullptr;
    if (::IsWindow(m_hWnd))
        DestroyWindow();
    m_fontTip.DeleteObject();
}

BOOL COXToolTipCtrl::Create(CWnd* pParentWnd)
{
    // The pointer is kept, not the handle, so the CWnd object has to outlive its use by this
    // control.
    m_pParentWnd = pParentWnd;
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_SAVEBITS | CS_CLASSDC,
                                            ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    // The window starts hidden at a nominal 10 by 10; DisplayToolTip gives it its real place and
    // size before each showing.
    if (!CreateEx(WS_EX_TOPMOST, lpszClass, _T(""), WS_POPUP, 0, 0, 10, 10,
                  pParentWnd->GetSafeHwnd(), nullptr))
        return FALSE;
    SetLogFont(GetSystemToolTipFont(), FALSE);
    return TRUE;
}

// Duplicates are accepted: a second tool with the same window and ID is stored too, but
// GetToolInfoPtr finds the first. The control owns the new object and frees it in DelTool or in
// the destructor.
BOOL COXToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT nIDTool)
{
    // GetSafeHwnd accepts a null object, so a null pWnd ends in the FALSE below as a missing
    // window does.
    HWND hWndTool = pWnd->GetSafeHwnd();
    if (hWndTool == nullptr)
        return FALSE;

    COXToolTipInfo* pInfo = new COXToolTipInfo;
    pInfo->m_hWndTool = hWndTool;
    pInfo->m_nIDTool = nIDTool;
    if (lpszText == LPSTR_TEXTCALLBACK) {
        pInfo->m_nTextMode = -1;
    } else {
        pInfo->m_nTextMode = 0;
        pInfo->m_strText = lpszText != nullptr ? lpszText : _T("");
    }
    // Starting from the current defaults is what lets FollowDefault recognise the tool later when
    // a default changes.
    pInfo->m_clrBack = m_clrTipBk;
    pInfo->m_clrText = m_clrTipText;
    pInfo->m_nMaxWidth = m_nMaxTipWidth;
    pInfo->m_lParam = 0;

    pInfo->m_rectTool = ToolArea(hWndTool, lpRectTool, m_pParentWnd->GetSafeHwnd());

    m_arrTools.Add(pInfo);
    return TRUE;
}

BOOL COXToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT nIDTool)
{
    CString strText;
    // If the string cannot be loaded, the text stays empty. The tool is still added, but
    // DisplayToolTip shows nothing for an empty text.
    strText.LoadString(nIDText);
    return AddTool(pWnd, (LPCTSTR)strText, lpRectTool, nIDTool);
}

void COXToolTipCtrl::DelTool(CWnd* pWnd, UINT nIDTool)
{
    HWND hWndTool = pWnd->GetSafeHwnd();
    // Running backwards keeps the remaining indexes valid after RemoveAt, and going on after a
    // match removes duplicates as well.
    for (INT_PTR i = m_arrTools.GetSize() - 1; i >= 0; i--) {
        COXToolTipInfo* pInfo = (COXToolTipInfo*)m_arrTools[i];
        if (pInfo->m_hWndTool != hWndTool || pInfo->m_nIDTool != nIDTool)
            continue;
        // The pointer must be dropped before the object is deleted, since painting and the timers
        // read it. A timer still running finds no current tool at its next tick and stops itself.
        if (pInfo == m_pCurrentTool) {
            Hide();
            m_pCurrentTool = nullptr;
        }
        m_arrTools.RemoveAt(i);
        delete pInfo;
    }
}

BOOL COXToolTipCtrl::UpdateToolRect(CWnd* pWnd, LPCRECT lpRectTool, UINT nIDTool)
{
    COXToolTipInfo* pInfo = GetToolInfoPtr(pWnd, nIDTool);
    if (pInfo == nullptr)
        return FALSE;

    pInfo->m_rectTool = ToolArea(pInfo->m_hWndTool, lpRectTool, m_pParentWnd->GetSafeHwnd());

    // Without a current tool, the next mouse move over the new area counts as entering a new tool
    // and starts the delay again.
    if (pInfo == m_pCurrentTool) {
        Hide();
        m_pCurrentTool = nullptr;
    }
    return TRUE;
}

// Delivers the text as the tip would show it: if it has a part break, just the part chosen by
// m_bExpanded, including the blanks for the triangle. For an unknown tool str is left untouched.
void COXToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT nIDTool)
{
    COXToolTipInfo* pInfo = GetToolInfoPtr(pWnd, nIDTool);
    if (pInfo == nullptr)
        return;
    // Asking for another tool's text must not change what the shown tip knows of its own.
    BOOL bHasMore = m_bHasMore;
    str = GetTooltipText(pInfo);
    if (pInfo != m_pCurrentTool)
        m_bHasMore = bHasMore;
}

BOOL COXToolTipCtrl::GetToolInfo(OXTOOLINFO& ToolInfo, CWnd* pWnd, UINT nIDTool)
{
    COXToolTipInfo* pInfo = GetToolInfoPtr(pWnd, nIDTool);
    if (pInfo == nullptr)
        return FALSE;

    FillToolInfo(ToolInfo, *pInfo);
    return TRUE;
}

void COXToolTipCtrl::SetToolInfo(OXTOOLINFO* pToolInfo)
{
    if (pToolInfo == nullptr)
        return;
    // Window and ID serve as the key, so they cannot be changed this way, and a record that
    // matches no tool is ignored.
    COXToolTipInfo* pInfo = GetToolInfoPtr(CWnd::FromHandle(pToolInfo->hwnd), (UINT)pToolInfo->uId);
    if (pInfo != nullptr)
        *pInfo = *pToolInfo;
}

// The point is in the owner's client coordinates, the same system as the stored tool areas.
BOOL COXToolTipCtrl::HitTest(CWnd* pWnd, CPoint pt, OXTOOLINFO* pToolInfo) const
{
    if (pWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    return HitTestAt(pWnd, GetChildWindowFromPoint(pt), pt, pToolInfo);
}

// The hit test with the window under the point already found, so that relaying a mouse move
// asks the system for it once.
BOOL COXToolTipCtrl::HitTestAt(CWnd* pWnd, CWnd* pWndAtPoint, CPoint pt,
                               OXTOOLINFO* pToolInfo) const
{
    HWND hWnd = pWnd->GetSafeHwnd();
    if (hWnd == nullptr)
        return FALSE;

    COXToolTipInfo* pInfo = nullptr;
    for (INT_PTR i = 0; i < m_arrTools.GetSize(); i++) {
        COXToolTipInfo* pCandidate = (COXToolTipInfo*)m_arrTools[i];
        // The first match in the order of adding wins. A tool's own window matches without regard
        // to its area; a window nested inside it matches only if the point lies in the area.
        if (pCandidate->m_hWndTool == hWnd ||
            (::IsChild(pCandidate->m_hWndTool, hWnd) && pCandidate->m_rectTool.PtInRect(pt))) {
            pInfo = pCandidate;
            break;
        }
    }
    if (pInfo == nullptr)
        return FALSE;

    // Filled as soon as a tool matches, so the record can hold data even when the test below
    // returns FALSE because the point is outside the area.
    if (pToolInfo != nullptr)
        FillToolInfo(*pToolInfo, *pInfo);
    return IsSameOrChild(pInfo->m_hWndTool, pWndAtPoint->GetSafeHwnd()) &&
           pInfo->m_rectTool.PtInRect(pt);
}

int COXToolTipCtrl::GetToolCount() const
{
    return (int)m_arrTools.GetSize();
}

void COXToolTipCtrl::RelayEvent(MSG* pMsg)
{
    if (pMsg == nullptr || !::IsWindow(m_hWnd))
        return;

    switch (pMsg->message) {
    case WM_MOUSEMOVE: {
        // MSG::pt is in screen coordinates whichever window the message was meant for, so one
        // conversion to the owner is enough.
        CPoint pt = pMsg->pt;
        ::ScreenToClient(m_pParentWnd->GetSafeHwnd(), &pt);
        COXToolTipInfo* pInfo = FindToolFromPoint(pt);
        // Clearing the pointer does not hide the window at once. The next check tick finds no
        // current tool and pops the tip.
        if (pInfo == nullptr) {
            // A tip with a second part stays so that the user can reach it and click it.
            if (!m_bHasMore)
                m_pCurrentTool = nullptr;
        } else if (pInfo != m_pCurrentTool && !IsCursorInToolTip()) {
            StartNewTool(pInfo);
        }
        break;
    }
    case WM_LBUTTONDOWN:
        // A click inside the tip is left to OnLButtonDown, which switches between the two parts;
        // popping here would end the tip before that.
        if (!IsCursorInToolTip())
            Pop();
        break;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONDBLCLK:
        Pop();
        break;
    default:
        if (pMsg->message >= WM_KEYFIRST && pMsg->message <= kLastKeyMessage)
            Pop();
        break;
    }
}

// The current tool is kept on purpose: while the mouse stays on it, RelayEvent sees no new tool,
// so a tip dismissed by a click or a key does not come straight back.
void COXToolTipCtrl::Pop()
{
    Hide();
    m_bPopped = TRUE;
}

void COXToolTipCtrl::Activate(BOOL bActivate)
{
    // Takes effect at the next DisplayToolTip. A tip already visible stays until it is popped or
    // hidden.
    m_bActive = bActivate;
}

void COXToolTipCtrl::SetDelayTime(UINT nDelay)
{
    m_nInitialDelay = nDelay;
}

// Times are in milliseconds. Other kinds of delay are ignored here, and GetDelayTime answers 0 for
// them.
void COXToolTipCtrl::SetDelayTime(DWORD dwDuration, int iTime)
{
    if (dwDuration == TTDT_AUTOPOP)
        m_nAutoPopTime = (UINT)iTime;
    else if (dwDuration == TTDT_INITIAL)
        m_nInitialDelay = (UINT)iTime;
}

int COXToolTipCtrl::GetDelayTime(DWORD dwDuration) const
{
    if (dwDuration == TTDT_AUTOPOP)
        return (int)m_nAutoPopTime;
    if (dwDuration == TTDT_INITIAL)
        return (int)m_nInitialDelay;
    return 0;
}

int COXToolTipCtrl::SetMaxTipWidth(int iWidth)
{
    int nPrevious = m_nMaxTipWidth;
    m_nMaxTipWidth = iWidth;
    // A width of 0 lets GetBoundsRect fit the widest line, while a positive one is the width at
    // which text wraps.
    FollowDefault(m_arrTools, &COXToolTipInfo::m_nMaxWidth, nPrevious, iWidth);
    return nPrevious;
}

int COXToolTipCtrl::GetMaxTipWidth() const
{
    return m_nMaxTipWidth;
}

void COXToolTipCtrl::SetTipBkColor(COLORREF clr)
{
    // Has to run before m_clrTipBk is overwritten, because the old default is what identifies the
    // tools that follow it.
    FollowDefault(m_arrTools, &COXToolTipInfo::m_clrBack, m_clrTipBk, clr);
    m_clrTipBk = clr;
}

COLORREF COXToolTipCtrl::GetTipBkColor() const
{
    return m_clrTipBk;
}

void COXToolTipCtrl::SetTipTextColor(COLORREF clr)
{
    FollowDefault(m_arrTools, &COXToolTipInfo::m_clrText, m_clrTipText, clr);
    m_clrTipText = clr;
}

COLORREF COXToolTipCtrl::GetTipTextColor() const
{
    return m_clrTipText;
}

void COXToolTipCtrl::SetMargin(LPRECT lprc)
{
    if (lprc != nullptr)
        m_rectMargin = *lprc;
}

void COXToolTipCtrl::GetMargin(LPRECT lprc) const
{
    if (lprc != nullptr)
        *lprc = m_rectMargin;
}

BOOL COXToolTipCtrl::IsVisible() const
{
    return m_hWnd != nullptr && (GetStyle() & WS_VISIBLE) != 0;
}

CRect COXToolTipCtrl::CalculateInfoBoxRect(CPoint& pt, COXToolTipInfo* pToolInfo, CRect& rectBounds)
{
    CRect rect = rectBounds;
    rect.OffsetRect(pt.x - rect.left, pt.y - rect.top);

    int cxScreen = ::GetSystemMetrics(SM_CXSCREEN);
    int cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    // On a screen 1920 wide, a box 100 wide at x = 1900 would end at 2000 and is moved left by 80,
    // to 1820. If it is wider than the screen, its left edge is put at 0 and the right side is cut
    // off.
    if (rect.right > cxScreen) {
        rect.OffsetRect(cxScreen - rect.right, 0);
        if (rect.left < 0)
            rect.OffsetRect(-rect.left, 0);
    }
    // A box that would run off the bottom goes above the tool's window, not just up to the screen
    // edge, so it does not cover the tool. With a screen height of 1080, a box from 1070 to 1100
    // and a tool window starting at 1040, the shift is 1040 - 1100 = -60 and the box spans 1010 to
    // 1040.
    if (rect.bottom > cyScreen && pToolInfo != nullptr) {
        CRect rectTool;
        ::GetWindowRect(pToolInfo->m_hWndTool, &rectTool);
        rect.OffsetRect(0, rectTool.top - rect.bottom);
    }
    return rect;
}

CRect COXToolTipCtrl::GetBoundsRect(CString strText, int nWidth)
{
    CClientDC dc(nullptr);
    CFont* pOldFont = dc.SelectObject(&m_fontTip);

    const BOOL bAutomatic = nWidth == 0;
    if (bAutomatic) {
        // Tabs expand as they do when drawn; every line keeps the triangle's room.
        const UINT nLineFormat = (m_nDrawTextFormat & ~DT_WORDBREAK) | DT_SINGLELINE | DT_CALCRECT;
        int nStart = 0;
        // For "ab\ncde" the passes cover characters 0 to 2 and 3 to 6, then nStart is 7 and the
        // loop ends. The <= gives an empty text one pass too, which yields the width of the blanks
        // alone.
        while (nStart <= strText.GetLength()) {
            int nEnd = strText.Find(kLineBreak, nStart);
            if (nEnd < 0)
                nEnd = strText.GetLength();
            CString strLine = strText.Mid(nStart, nEnd - nStart) + m_szArrowSpace;
            CRect rectLine(0, 0, 0, 0);
            dc.DrawText(strLine, &rectLine, nLineFormat);
            if (rectLine.Width() > nWidth)
                nWidth = rectLine.Width();
            nStart = nEnd + 1;
        }
    }
    if (nWidth < 0)
        nWidth = 0;

    CRect rect(0, 0, nWidth, 0);
    // Now that the width is fixed, this pass finds the height with wrapping. DT_CALCRECT measures
    // without drawing.
    dc.DrawText(strText, &rect, m_nDrawTextFormat | DT_CALCRECT);
    dc.SelectObject(pOldFont);

    // Wrapping drops trailing blanks from the measure: an automatic width keeps the
    // triangle's room that every line was measured with.
    int cx = bAutomatic && nWidth > rect.Width() ? nWidth : rect.Width();
    // The default margins turn a text of 100 by 13 into a window of 105 by 18. OnPaint takes the
    // same margins off again, so the text is drawn in the width it was measured with.
    return CRect(0, 0, cx + m_rectMargin.left + m_rectMargin.right,
                 rect.Height() + m_rectMargin.top + m_rectMargin.bottom);
}

// Also sets m_bHasMore, which OnPaint reads afterwards for the triangle. A callback tool asks the
// owner on each call, once for measuring and again for each paint, so the owner must answer the
// same while the tip is up or the text will not fit the window.
CString COXToolTipCtrl::GetTooltipText(COXToolTipInfo* pToolInfo)
{
    CString strText;
    if (pToolInfo == nullptr)
        return strText;

    if (pToolInfo->m_nTextMode == -1) {
        TOOLTIPTEXT ttt;
        // The zeros matter: an owner that does not answer leaves hinst and lpszText null, and the
        // empty szText is then used, so no tip appears.
        memset(&ttt, 0, sizeof(ttt));
        ttt.hdr.hwndFrom = m_hWnd;
        ttt.hdr.idFrom = (UINT_PTR)::GetDlgCtrlID(pToolInfo->m_hWndTool);
        ttt.hdr.code = TTN_NEEDTEXT;
        ttt.lParam = pToolInfo->m_lParam;
        ::SendMessage(m_pParentWnd->GetSafeHwnd(), WM_NOTIFY, (WPARAM)pToolInfo->m_nIDTool,
                      (LPARAM)&ttt);
        // The owner may fill every character of szText.
        ttt.szText[kNeedTextChars - 1] = '\0';
        // Tested first because, with an instance set, lpszText carries a string ID rather than a
        // pointer. If loading fails the text stays empty.
        if (ttt.hinst != nullptr) {
            TCHAR szBuffer[kResourceTextChars];
            if (::LoadString(ttt.hinst, (UINT)(UINT_PTR)ttt.lpszText, szBuffer,
                             kResourceTextChars) > 0)
                strText = szBuffer;
        } else if (!IS_INTRESOURCE(ttt.lpszText) && ttt.lpszText != LPSTR_TEXTCALLBACK) {
            // A string id without its instance, or the callback marker, points at no text.
            strText = ttt.lpszText;
        } else {
            strText = ttt.szText;
        }
    } else {
        strText = pToolInfo->m_strText;
    }

    // "Short\rLong" gives "Short" followed by the blanks while collapsed, and the blanks followed
    // by "Long" when expanded. Anything after a second break is not shown.
    m_bHasMore = strText.Find(kPartBreak) >= 0;
    if (m_bHasMore) {
        if (m_bExpanded)
            strText = CString(m_szArrowSpace) + GetFieldFromString(strText, 1, kPartBreak);
        else
            strText = GetFieldFromString(strText, 0, kPartBreak) + m_szArrowSpace;
    }
    return strText;
}

// Fields count from 0. For "a\rb\rc" and index 1 the first break is at 1, so the field starts at
// 2, ends at 3 and is "b"; index 3 runs out of separators and gives an empty string.
CString COXToolTipCtrl::GetFieldFromString(const CString& strText, int nIndex, TCHAR chSeparator)
{
    int nStart = 0;
    for (int i = 0; i < nIndex; i++) {
        int nFound = strText.Find(chSeparator, nStart);
        if (nFound < 0)
            return CString();
        nStart = nFound + 1;
    }
    int nEnd = strText.Find(chSeparator, nStart);
    if (nEnd < 0)
        nEnd = strText.GetLength();
    return strText.Mid(nStart, nEnd - nStart);
}

// Returns a static buffer that the next call overwrites, or null if the query fails. Callers must
// copy what they want to keep and must not free it.
LPLOGFONT COXToolTipCtrl::GetSystemToolTipFont()
{
    static LOGFONT s_logFont;
    NONCLIENTMETRICS ncm;
    // The size is that of the ANSI record without iPaddedBorderWidth: five LOGFONTs of 60 bytes
    // plus ten 4-byte fields. A Unicode build, or one whose headers add that field, stops here.
    static_assert(sizeof(ncm) == 340, "the record size every supported system accepts");
    memset(&ncm, 0, sizeof(ncm));
    ncm.cbSize = sizeof(ncm);
    if (!::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0))
        return nullptr;
    s_logFont = ncm.lfStatusFont;
    return &s_logFont;
}

BOOL COXToolTipCtrl::SetLogFont(LPLOGFONT lpLogFont, BOOL bRedraw)
{
    if (lpLogFont == nullptr)
        return FALSE;

    // Copied before the next call because lpLogFont may point into the very buffer that
    // GetSystemToolTipFont refills.
    m_logFont = *lpLogFont;
    LPLOGFONT pSystem = GetSystemToolTipFont();
    // Worked out by comparison, so a font set by the application that equals the system one also
    // follows later system changes in OnSettingChange.
    m_bSystemFont = pSystem != nullptr && m_logFont.lfWeight == pSystem->lfWeight &&
                    m_logFont.lfItalic == pSystem->lfItalic &&
                    m_logFont.lfHeight == pSystem->lfHeight &&
                    m_logFont.lfCharSet == pSystem->lfCharSet &&
                    lstrcmp(m_logFont.lfFaceName, pSystem->lfFaceName) == 0;

    // The CFont has to be emptied first, since it can hold only one handle and creating a new font
    // does not release the old one.
    m_fontTip.DeleteObject();
    m_fontTip.CreateFontIndirect(&m_logFont);

    if (bRedraw && ::IsWindow(m_hWnd))
        Invalidate();
    return TRUE;
}

void COXToolTipCtrl::StartNewTool(COXToolTipInfo* pToolInfo)
{
    // Ticks left from the previous tool must not act on the new one, so its timers stop before
    // m_bPopped is reset and the pointer changes.
    KillTimers();
    Hide();
    m_bPopped = FALSE;
    // Nothing of the new tool is shown yet: a second part of the previous tip must not keep it
    // current when the mouse leaves it before it shows.
    m_bHasMore = FALSE;
    m_pCurrentTool = pToolInfo;
    SetTimer(kShowTimer, m_nInitialDelay, nullptr);
    m_bShowTimer = TRUE;
}

BOOL COXToolTipCtrl::IsCursorInTool() const
{
    if (m_pCurrentTool == nullptr)
        return FALSE;
    CPoint pt;
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_pParentWnd->GetSafeHwnd(), &pt);
    return HitTest(CWnd::FromHandle(m_pCurrentTool->m_hWndTool), pt, nullptr);
}

BOOL COXToolTipCtrl::IsCursorInToolTip() const
{
    if (m_bPopped || !IsVisible())
        return FALSE;
    CPoint pt;
    ::GetCursorPos(&pt);
    CRect rect;
    GetWindowRect(&rect);
    return rect.PtInRect(pt);
}

// The hit test yields a record, not the stored object, so the tool is looked up again by the
// record's window and ID.
COXToolTipInfo* COXToolTipCtrl::FindToolFromPoint(CPoint& pt)
{
    CWnd* pWnd = GetChildWindowFromPoint(pt);
    if (pWnd == nullptr)
        return nullptr;
    OXTOOLINFO ti;
    memset(&ti, 0, sizeof(ti));
    if (!HitTestAt(pWnd, pWnd, pt, &ti))
        return nullptr;
    return GetToolInfoPtr(CWnd::FromHandle(ti.hwnd), (UINT)ti.uId);
}

COXToolTipInfo* COXToolTipCtrl::GetToolInfoPtr(CWnd* pWnd, UINT nIDTool) const
{
    HWND hWnd = pWnd->GetSafeHwnd();
    for (INT_PTR i = 0; i < m_arrTools.GetSize(); i++) {
        COXToolTipInfo* pInfo = (COXToolTipInfo*)m_arrTools[i];
        if (pInfo->m_hWndTool == hWnd && pInfo->m_nIDTool == nIDTool)
            return pInfo;
    }
    return nullptr;
}

CWnd* COXToolTipCtrl::GetChildWindowFromPoint(CPoint& pt) const
{
    HWND hWndOwner = m_pParentWnd->GetSafeHwnd();
    if (hWndOwner == nullptr)
        return nullptr;
    CPoint ptScreen = pt;
    ::ClientToScreen(hWndOwner, &ptScreen);
    HWND hWnd = ::WindowFromPoint(ptScreen);
    // WindowFromPoint passes over disabled windows and reports their parent. Asking the owner
    // again with CWP_ALL finds a disabled child, so its tool can still show a tip.
    if (hWnd == hWndOwner)
        hWnd = ::ChildWindowFromPointEx(hWndOwner, pt, CWP_ALL);
    // Windows outside the owner give null. That includes the tip itself, which is a popup owned by
    // the owner and not its child.
    if (!IsSameOrChild(hWndOwner, hWnd))
        return nullptr;
    // FromHandle may return a temporary object that MFC discards later, so the result is for
    // immediate use and must not be stored.
    return CWnd::FromHandle(hWnd);
}

void COXToolTipCtrl::DisplayToolTip(CPoint& pt, BOOL bExpanded)
{
    if (!m_bActive || m_pCurrentTool == nullptr)
        return;

    // Must be set before the text is fetched, as GetTooltipText uses it to choose the part.
    m_bExpanded = bExpanded;
    CString strText = GetTooltipText(m_pCurrentTool);
    if (strText.IsEmpty())
        return;

    CRect rectBounds = GetBoundsRect(strText, m_pCurrentTool->m_nMaxWidth);
    CRect rect = CalculateInfoBoxRect(pt, m_pCurrentTool, rectBounds);
    // Hiding first makes the window appear anew at its new size, so OnPaint draws the newly chosen
    // part. SWP_NOACTIVATE leaves the activation with the user's current window.
    Hide();
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOCOPYBITS);
}

void COXToolTipCtrl::KillTimers()
{
    if (m_bShowTimer)
        KillTimer(kShowTimer);
    if (m_bCheckTimer)
        KillTimer(kCheckTimer);
    m_bShowTimer = m_bCheckTimer = FALSE;
}

void COXToolTipCtrl::Hide()
{
    if (IsVisible())
        ShowWindow(SW_HIDE);
}

void COXToolTipCtrl::OnPaint()
{
    // Created even when nothing will be drawn, because its BeginPaint call validates the window;
    // otherwise WM_PAINT would keep coming.
    CPaintDC dc(this);
    if (m_pCurrentTool == nullptr)
        return;
    CString strText = GetTooltipText(m_pCurrentTool);
    if (strText.IsEmpty())
        return;

    CRect rectClient;
    GetClientRect(&rectClient);

    COLORREF clrBack = IsSystemColor(m_pCurrentTool->m_clrBack) ? ::GetSysColor(COLOR_INFOBK)
                                                                : m_pCurrentTool->m_clrBack;
    COLORREF clrText = IsSystemColor(m_pCurrentTool->m_clrText) ? ::GetSysColor(COLOR_INFOTEXT)
                                                                : m_pCurrentTool->m_clrText;
    CBrush brushBack;
    brushBack.CreateSolidBrush(clrBack);
    dc.FillRect(&rectClient, &brushBack);
    COLORREF clrOldText = dc.SetTextColor(clrText);
    CFont* pOldFont = dc.SelectObject(&m_fontTip);

    CGdiObject* pOldPen = dc.SelectStockObject(BLACK_PEN);
    // With a hollow brush, Rectangle draws just the border and leaves the background filled above.
    CGdiObject* pOldBrush = dc.SelectStockObject(HOLLOW_BRUSH);
    dc.Rectangle(&rectClient);

    CRect rectText = rectClient;
    rectText.DeflateRect(m_rectMargin.left, m_rectMargin.top, m_rectMargin.right,
                         m_rectMargin.bottom);
    int nOldMode = dc.SetBkMode(TRANSPARENT);
    dc.DrawText(strText, &rectText, m_nDrawTextFormat);

    if (m_bHasMore) {
        TEXTMETRIC tm;
        dc.GetTextMetrics(&tm);
        int d = tm.tmDescent;
        if (tm.tmInternalLeading + tm.tmExternalLeading > d)
            d = tm.tmInternalLeading + tm.tmExternalLeading;
        int a = tm.tmAveCharWidth / 2;
        CSize size = dc.GetTextExtent(m_szArrowSpace, lstrlen(m_szArrowSpace));
        int w = size.cx;
        // Made even so that the point at h / 2 lies exactly between the two base corners at d and
        // h - d.
        int h = size.cy - (size.cy % 2);
        int y0 = rectText.top;
        POINT pts[3];
        if (m_bExpanded) {
            pts[0] = {rectText.left, y0 + h / 2};
            pts[1] = {rectText.left + w - a, y0 + d};
            pts[2] = {rectText.left + w - a, y0 + h - d};
        } else {
            // With right 103, top 2, w 6, a 3, h 12 and d 3 the corners are (103, 8), (100, 5) and
            // (100, 11), a triangle pointing right. The expanded branch mirrors this at the left
            // edge.
            pts[0] = {rectText.right, y0 + h / 2};
            pts[1] = {rectText.right - w + a, y0 + d};
            pts[2] = {rectText.right - w + a, y0 + h - d};
        }
        dc.SelectStockObject(BLACK_BRUSH);
        dc.Polygon(pts, 3);
    }

    // A class DC keeps its settings between uses, so they are put back. The font must also be
    // deselected, because SetLogFont may delete it later.
    dc.SetBkMode(nOldMode);
    dc.SelectObject(pOldBrush);
    dc.SelectObject(pOldPen);
    dc.SelectObject(pOldFont);
    dc.SetTextColor(clrOldText);
}

void COXToolTipCtrl::OnTimer(UINT nIDEvent)
{
    if (nIDEvent != kShowTimer && nIDEvent != kCheckTimer)
        return;

    // Reached when the mouse left the tool, the tool was removed or the tip was popped between
    // ticks. Just the timer that ticked is stopped here.
    if (m_pCurrentTool == nullptr || m_bPopped) {
        KillTimer(nIDEvent);
        (nIDEvent == kShowTimer ? m_bShowTimer : m_bCheckTimer) = FALSE;
        Pop();
        return;
    }

    if (nIDEvent == kShowTimer) {
        KillTimer(kShowTimer);
        m_bShowTimer = FALSE;
        // The mouse may have left during the delay without a further message reaching RelayEvent,
        // so the real cursor position is checked.
        if (!IsCursorInTool())
            return;
        CPoint pt;
        ::GetCursorPos(&pt);
        pt += m_ptCursorOffset;
        DisplayToolTip(pt, FALSE);
        m_nShownTime = 0;
        SetTimer(kCheckTimer, m_nCheckInterval, nullptr);
        m_bCheckTimer = TRUE;
        return;
    }

    // Time is counted in whole ticks. With the default 500 and 5000, the tenth tick reaches 5000,
    // which is no longer below the limit, and the tip is popped.
    m_nShownTime += m_nCheckInterval;
    CPoint pt;
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_pParentWnd->GetSafeHwnd(), &pt);
    COXToolTipInfo* pInfo = FindToolFromPoint(pt);
    BOOL bKeep;
    // Another tool under the cursor ends the tip at once. Over the tip itself no tool is found,
    // and IsCursorInToolTip keeps it up without a time limit.
    if (pInfo != nullptr && pInfo != m_pCurrentTool)
        bKeep = FALSE;
    else
        bKeep = (IsCursorInTool() && m_nShownTime < m_nAutoPopTime) || IsCursorInToolTip();
    if (!bKeep) {
        KillTimer(kCheckTimer);
        m_bCheckTimer = FALSE;
        Pop();
    }
}

void COXToolTipCtrl::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    if (m_pCurrentTool != nullptr && !m_bPopped) {
        if (m_bHasMore) {
            CRect rect;
            GetWindowRect(&rect);
            // Reusing the present corner keeps the tip in place while it switches parts;
            // DisplayToolTip still moves it if the new size would leave the screen.
            CPoint pt = rect.TopLeft();
            DisplayToolTip(pt, !m_bExpanded);
        }
        if (m_hWndPrevFocus != nullptr)
            ::SetFocus(m_hWndPrevFocus);
    }
}

void COXToolTipCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    // Remembered so that OnLButtonDown can give the focus back after a click on the tip.
    m_hWndPrevFocus = pOldWnd->GetSafeHwnd();
}

void COXToolTipCtrl::OnDestroy()
{
    // Done while the window handle still exists, since KillTimer needs it.
    KillTimers();
    CWnd::OnDestroy();
}

void COXToolTipCtrl::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CWnd::OnSettingChange(uFlags, lpszSection);
    if (m_bSystemFont)
        SetLogFont(GetSystemToolTipFont(), TRUE);
}

int COXToolTipCtrl::OnMouseActivate(CWnd* /*pDesktopWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    // Keeps a click from activating the tip, yet still lets the button message through to
    // OnLButtonDown.
    return MA_NOACTIVATE;
}

LRESULT COXToolTipCtrl::OnSetFont(WPARAM wParam, LPARAM /*lParam*/)
{
    LRESULT lResult = Default();
    LOGFONT lf;
    // The font is rebuilt from its description, so the caller keeps ownership of its handle. A
    // null or unusable handle selects the system font.
    if (wParam != 0 && ::GetObject((HFONT)wParam, sizeof(lf), &lf) == sizeof(lf))
        SetLogFont(&lf, TRUE);
    else
        SetLogFont(GetSystemToolTipFont(), TRUE);
    return lResult;
}

LRESULT COXToolTipCtrl::OnGetFont(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // The control keeps ownership of this handle, and the next SetLogFont deletes it, so callers
    // must neither delete nor store it.
    return (LRESULT)(HFONT)m_fontTip;
}
