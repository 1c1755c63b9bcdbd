/*
 * Extends the month calendar with stored holidays, bold days, tips for the spot under the mouse,
 * and sizes given in months. SetHolidays keeps copies in a map that the control owns; when the
 * calendar asks for day states, OnGetDayState merges the matching entries through GetHolidays,
 * lets the parent edit the resulting list and turns it into bits. Tip text also comes from the
 * parent, by way of OnToolHitTest and then OnToolTip. Sizes are measured on a hidden probe
 * calendar, so the control needs a window before GetReqRect can answer.
 */
#include <OXMonthCalCtrl.h>

#include <afxcmn.h>

#include <climits>
#include <string>

namespace {

// The common calendar's request for day states.
const int kGetDayState = -747;
const int kMonthGap = 6;
const int kMaxMonths = 12;
const int kTipChars = 80;
// Leaves room for the borders that CalcWindowRect adds.
const int kMaxExtent = INT_MAX / 2;

// At least one month each way and at most twelve in all; the product is never
// formed, so no argument can overflow it.
bool ValidDimension(int nX, int nY)
{
    // The test of nY comes before the division by it. For five rows, 12 / 5 gives 2, so 2 by 5 is
    // accepted and 3 by 5 is refused.
    return nX >= 1 && nY >= 1 && nX <= kMaxMonths / nY;
}

bool IsLeapYear(int nYear)
{
    return (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
}

int DaysInMonth(int nYear, int nMonth)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // With 0 days, the day loop in OnGetDayState does not run, so WeekDay never gets a month from
    // it that would index outside its table.
    if (nMonth < 1 || nMonth > 12)
        return 0;
    return nMonth == 2 && IsLeapYear(nYear) ? 29 : kDays[nMonth - 1];
}

// Monday 0 ... Sunday 6, in the proleptic Gregorian calendar.
int WeekDay(int nYear, int nMonth, int nDay)
{
    static const int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, so that a leap day only affects the dates
    // after it. For 1 January 2024 the sum is 2023 + 505 - 20 + 5 + 0 + 1 = 2514, which leaves 1,
    // a Monday when Sunday is 0; the last line turns that into 0.
    if (nMonth < 3)
        nYear -= 1;
    int nSunday0 =
        (nYear + nYear / 4 - nYear / 100 + nYear / 400 + kOffsets[nMonth - 1] + nDay) % 7;
    // The remainder takes the sign of the sum, which can be negative for years below 1.
    if (nSunday0 < 0)
        nSunday0 += 7;
    return (nSunday0 + 6) % 7;
}

void AddUnique(CList<int, int>& list, int nValue)
{
    if (list.Find(nValue) == nullptr)
        list.AddTail(nValue);
}

void CopyList(CList<int, int>& to, const CList<int, int>& from)
{
    // Clearing the target first would lose everything if both lists were the same one, hence the
    // self-assignment test in operator=.
    to.RemoveAll();
    for (POSITION pos = from.GetHeadPosition(); pos != nullptr;)
        to.AddTail(from.GetNext(pos));
}

// The wide tip text lives until the tooltip has copied it, which it does before
// the next request.
std::wstring g_wideTip;

}  // namespace

_tagHOLIDAYS::_tagHOLIDAYS(const _tagHOLIDAYS& other) : nMonth(other.nMonth), nYear(other.nYear)
{
    CopyList(listWeekDays, other.listWeekDays);
    CopyList(listDays, other.listDays);
}

_tagHOLIDAYS& _tagHOLIDAYS::operator=(const _tagHOLIDAYS& other)
{
    if (this != &other) {
        nMonth = other.nMonth;
        nYear = other.nYear;
        CopyList(listWeekDays, other.listWeekDays);
        CopyList(listDays, other.listDays);
    }
    return *this;
}

BOOL COXMonthCalCtrl::bComCtlInitialized = FALSE;

BEGIN_MESSAGE_MAP(COXMonthCalCtrl, CMonthCalCtrl)
    ON_WM_DESTROY()
    ON_MESSAGE(MCM_GETCURSEL, OnGetCurSel)
    ON_NOTIFY_REFLECT_EX(kGetDayState, OnGetDayState)
    ON_NOTIFY_EX(TTN_NEEDTEXTA, 0, OnToolTip)
    ON_NOTIFY_EX(TTN_NEEDTEXTW, 0, OnToolTip)
END_MESSAGE_MAP()

COXMonthCalCtrl::COXMonthCalCtrl() : m_mapHolidays(10), m_dwMonthCalStyle(0)
{
    // The table size has to be set while the map is still empty.
    m_mapHolidays.InitHashTable(17);
}

COXMonthCalCtrl::~COXMonthCalCtrl()
{
    for (POSITION pos = m_mapHolidays.GetStartPosition(); pos != nullptr;) {
        int nKey;
        _tagHOLIDAYS* pHolidays;
        m_mapHolidays.GetNextAssoc(pos, nKey, pHolidays);
        delete pHolidays;
    }
    // Emptied before the window goes, so that a message handled during DestroyWindow cannot reach
    // a deleted entry.
    m_mapHolidays.RemoveAll();
    DestroyWindow();
}

BOOL COXMonthCalCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                             DWORD dwMonthCalStyle)
{
    // Set before the window exists, because InitMonthCalCtrl reads it, as does OnGetDayState if a
    // request arrives during creation.
    m_dwMonthCalStyle = dwMonthCalStyle;
    if (!CMonthCalCtrl::Create(dwStyle, rect, pParentWnd, nID))
        return FALSE;
    return InitMonthCalCtrl();
}

BOOL COXMonthCalCtrl::Create(DWORD dwStyle, const POINT& pt, CWnd* pParentWnd, UINT nID,
                             DWORD dwMonthCalStyle, int nXDimension, int nYDimension)
{
    if (!ValidDimension(nXDimension, nYDimension))
        return FALSE;
    m_dwMonthCalStyle = dwMonthCalStyle;
    const RECT rectZero = {pt.x, pt.y, pt.x, pt.y};
    // Created hidden and without a size, because GetReqRect takes the style and font from a live
    // window. The calendar is shown only after it has its final size.
    if (!CMonthCalCtrl::Create(dwStyle & ~WS_VISIBLE, rectZero, pParentWnd, nID))
        return FALSE;
    CRect rect;
    if (!GetReqRect(&rect, nXDimension, nYDimension)) {
        // A failed measurement leaves the object without a window, as a failed creation does.
        DestroyWindow();
        return FALSE;
    }
    ::SetWindowPos(m_hWnd, nullptr, pt.x, pt.y, rect.Width(), rect.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    if (dwStyle & WS_VISIBLE)
        ShowWindow(SW_SHOWNA);
    return InitMonthCalCtrl();
}

BOOL COXMonthCalCtrl::InitMonthCalCtrl()
{
    EnableToolTips((m_dwMonthCalStyle & OXMCS_INFOTIP) != 0);
    return TRUE;
}

void COXMonthCalCtrl::PreSubclassWindow()
{
    // An attached window never passes through Create, so its tips are set up here. During Create
    // the test fails and Create calls InitMonthCalCtrl itself.
    if (AfxGetThreadState()->m_pWndInit != this)
        InitMonthCalCtrl();
    CMonthCalCtrl::PreSubclassWindow();
}

void COXMonthCalCtrl::SetMonthCalStyle(DWORD dwMonthCalStyle)
{
    m_dwMonthCalStyle = dwMonthCalStyle;
    EnableToolTips((dwMonthCalStyle & OXMCS_INFOTIP) != 0);
}

BOOL COXMonthCalCtrl::SetHolidays(_tagHOLIDAYS* pHolidays)
{
    if (pHolidays == nullptr)
        return FALSE;
    // Year and month form one key: March 2024 is 202403, March of any year (year -1) is -97, and
    // any month of 2024 (month -1) is 202399. A second call with the same pair replaces the
    // earlier entry and does not merge with it. The map stores its own copy, so the caller keeps
    // ownership of the argument.
    const int nKey = pHolidays->nYear * 100 + pHolidays->nMonth;
    _tagHOLIDAYS* pOld = nullptr;
    if (m_mapHolidays.Lookup(nKey, pOld))
        delete pOld;
    m_mapHolidays.SetAt(nKey, new _tagHOLIDAYS(*pHolidays));
    return TRUE;
}

// The caller sets nMonth and nYear, and both lists are replaced by the union of the matching
// entries. A stored -1 matches any value, so a query for March 2024 gathers the entries for that
// month, for March of any year, for all of 2024 and for every month. In the query itself, -1
// matches only a stored -1.
BOOL COXMonthCalCtrl::GetHolidays(_tagHOLIDAYS* pHolidays) const
{
    if (pHolidays == nullptr)
        return FALSE;
    pHolidays->listWeekDays.RemoveAll();
    pHolidays->listDays.RemoveAll();
    for (POSITION pos = m_mapHolidays.GetStartPosition(); pos != nullptr;) {
        int nKey;
        _tagHOLIDAYS* pStored;
        m_mapHolidays.GetNextAssoc(pos, nKey, pStored);
        if ((pStored->nMonth != -1 && pStored->nMonth != pHolidays->nMonth) ||
            (pStored->nYear != -1 && pStored->nYear != pHolidays->nYear))
            continue;
        for (POSITION p = pStored->listWeekDays.GetHeadPosition(); p != nullptr;)
            AddUnique(pHolidays->listWeekDays, pStored->listWeekDays.GetNext(p));
        for (POSITION p = pStored->listDays.GetHeadPosition(); p != nullptr;)
            AddUnique(pHolidays->listDays, pStored->listDays.GetNext(p));
    }
    return TRUE;
}

int COXMonthCalCtrl::GetAsCOleDateTimeDayOfWeek(_tagWEEKDAYS nWeekDay)
{
    // COleDateTime counts from Sunday as 1, unlike WeekDay above, which counts from Monday as 0.
    switch (nWeekDay) {
    case OXWD_MONDAY:
        return 2;
    case OXWD_TUESDAY:
        return 3;
    case OXWD_WEDNESDAY:
        return 4;
    case OXWD_THURSDAY:
        return 5;
    case OXWD_FRIDAY:
        return 6;
    case OXWD_SATURDAY:
        return 7;
    case OXWD_SUNDAY:
        return 1;
    default:
        return -1;
    }
}

// ---------------------------------------------------------------------------------------------
// Sizes

int COXMonthCalCtrl::FontHeight() const
{
    HFONT hFont = (HFONT)::SendMessageA(m_hWnd, WM_GETFONT, 0, 0);
    if (hFont == nullptr)
        hFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    LOGFONTA lf;
    if (::GetObjectA(hFont, sizeof(lf), &lf) == 0)
        return 0;
    // A negative lfHeight gives the character height and a positive one the cell height; only the
    // size matters here.
    return lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
}

// One month's minimum size; a calendar that reports no area cannot be laid out.
BOOL COXMonthCalCtrl::GetMonthSize(CSize& size) const
{
    RECT rect;
    if (!GetMinReqRect(&rect))
        return FALSE;
    size = CSize(rect.right - rect.left, rect.bottom - rect.top);
    return size.cx > 0 && size.cy > 0;
}

BOOL COXMonthCalCtrl::GetReqRect(RECT* pRect, int nXDimension, int nYDimension) const
{
    // Only the control's own layouts are limited to twelve months; a size can be
    // asked for any count that the pixel arithmetic holds.
    if (pRect == nullptr || m_hWnd == nullptr || nXDimension < 1 || nYDimension < 1)
        return FALSE;
    COXMonthCalCtrl* pThis = const_cast<COXMonthCalCtrl*>(this);
    const DWORD dwStyle = (GetStyle() & ~(WS_POPUP | WS_VISIBLE | MCS_NOTODAY)) | WS_CHILD;
    // The measurement uses a temporary hidden child with this control's style and font.
    // MCS_NOTODAY is removed from that style, so the measured month includes the line for today's
    // date. The probe is destroyed before the sizes are computed.
    COXMonthCalCtrl probe;
    if (!probe.Create(dwStyle, CRect(0, 0, 0, 0), pThis, 100, OXMCS_BOLDHOLIDAYS | OXMCS_INFOTIP))
        return FALSE;
    HFONT hFont = (HFONT)::SendMessageA(m_hWnd, WM_GETFONT, 0, 0);
    if (hFont != nullptr)
        ::SendMessageA(probe.m_hWnd, WM_SETFONT, (WPARAM)hFont, FALSE);
    CSize month;
    const BOOL bMeasured = probe.GetMonthSize(month);
    probe.DestroyWindow();
    if (!bMeasured)
        return FALSE;

    // There is one gap fewer than there are columns: three months 220 wide need 3 * 226 - 6 = 672.
    // The 64-bit arithmetic keeps large counts from overflowing before the limit is tested.
    const long long nWidth = (long long)nXDimension * (month.cx + kMonthGap) - kMonthGap;
    // Each row after the first is one font height shorter: two rows 160 high with a font height of
    // 13 need 320 - 13 = 307.
    const long long nHeight =
        (long long)nYDimension * month.cy - (long long)(nYDimension - 1) * FontHeight();
    if (nWidth > kMaxExtent || nHeight > kMaxExtent || nHeight < 1)
        return FALSE;
    CRect rect(0, 0, (int)nWidth, (int)nHeight);
    pThis->CalcWindowRect(&rect);
    // CalcWindowRect can move the left and top edges below zero; after this shift, right and
    // bottom are the full width and height.
    rect.OffsetRect(-rect.left, -rect.top);
    *pRect = rect;
    return TRUE;
}

BOOL COXMonthCalCtrl::GetMonthFitCount(CSize& size) const
{
    CSize month;
    if (!GetMonthSize(month))
        return FALSE;
    CRect client;
    GetClientRect(&client);
    // A first estimate without gaps is corrected by the gaps it would need. With months 220 wide,
    // a client width of 660 first gives 3, then (660 - 18 + 6) / 220 = 2, since three need 672.
    // GetMonthSize has already ruled out a zero divisor.
    int nColumns = client.Width() / month.cx;
    if (nColumns != 0)
        nColumns = (client.Width() - kMonthGap * nColumns + kMonthGap) / month.cx;
    if (nColumns < 1)
        nColumns = 1;
    // Rows are corrected the other way, because further rows take less height. With months 160
    // high and a font height of 13, a client height of 310 first gives 1, then 323 / 160 = 2.
    int nRows = client.Height() / month.cy;
    if (nRows != 0)
        nRows = (client.Height() + FontHeight() * nRows) / month.cy;
    if (nRows < 1)
        nRows = 1;
    // Columns take precedence over rows when the total passes twelve: five columns leave room for
    // 12 / 5 = 2 rows.
    if (nColumns > kMaxMonths) {
        nColumns = kMaxMonths;
        nRows = 1;
    } else if (nRows > kMaxMonths / nColumns) {
        nRows = kMaxMonths / nColumns;
    }
    size = CSize(nColumns, nRows);
    return TRUE;
}

BOOL COXMonthCalCtrl::SetCtrlDimension(int nXDimension, int nYDimension, const CSize& sizeMargin)
{
    if (!ValidDimension(nXDimension, nYDimension))
        return FALSE;
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    // SetWindowPos expects a child's position in its parent's client coordinates, so the screen
    // position is converted to keep the top left corner in place.
    HWND hParent = ::GetParent(m_hWnd);
    if (hParent != nullptr)
        ::MapWindowPoints(nullptr, hParent, (LPPOINT)&rectWindow, 2);
    CRect rect;
    if (!GetReqRect(&rect, nXDimension, nYDimension))
        return FALSE;
    rect.right += 2 * sizeMargin.cx;
    rect.bottom += 2 * sizeMargin.cy;
    CalcWindowRect(&rect);
    return ::SetWindowPos(m_hWnd, nullptr, rectWindow.left, rectWindow.top, rect.Width(),
                          rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---------------------------------------------------------------------------------------------
// Messages

void COXMonthCalCtrl::OnDestroy()
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_pToolTip != nullptr) {
        CToolTipCtrl* pToolTip = pState->m_pToolTip;
        // This tooltip belongs to the thread state, not to this control. The pointer is cleared
        // first, so that code running during the destruction does not find a tooltip that is going
        // away.
        pState->m_pToolTip = nullptr;
        pToolTip->DestroyWindow();
        delete pToolTip;
    }
    CMonthCalCtrl::OnDestroy();
}

LRESULT COXMonthCalCtrl::OnGetCurSel(WPARAM, LPARAM lParam)
{
    // The control fills in the structure first; after that only the time fields may change, and
    // only if the call succeeded.
    const LRESULT lResult = Default();
    SYSTEMTIME* pTime = (SYSTEMTIME*)lParam;
    if (lResult && pTime != nullptr) {
        if (pTime->wHour > 24)
            pTime->wHour = 0;
        if (pTime->wMinute > 60)
            pTime->wMinute = 0;
        if (pTime->wSecond > 60)
            pTime->wSecond = 0;
    }
    return lResult;
}

BOOL COXMonthCalCtrl::OnGetDayState(NMHDR* pNotifyStruct, LRESULT* pResult)
{
    NMDAYSTATE* pDayState = (NMDAYSTATE*)pNotifyStruct;
    SYSTEMTIME range[2] = {};
    GetMonthRange(&range[0], &range[1], GMR_DAYSTATE);
    int nMonth = range[0].wMonth;
    int nYear = range[0].wYear;
    // The range starts zeroed, so month 0 shows that the control gave no answer; the start date in
    // the notification is used instead.
    if (nMonth < 1 || nMonth > 12) {
        nMonth = pDayState->stStart.wMonth;
        nYear = pDayState->stStart.wYear;
    }
    HWND hParent = ::GetParent(m_hWnd);
    for (int i = 0; i < pDayState->cDayState && pDayState->prgDayState != nullptr; ++i) {
        _tagHOLIDAYS holidays;
        holidays.nMonth = nMonth;
        holidays.nYear = nYear;
        GetHolidays(&holidays);

        CList<int, int> listBold;
        if (m_dwMonthCalStyle & OXMCS_BOLDHOLIDAYS) {
            const int nDays = DaysInMonth(nYear, nMonth);
            for (POSITION pos = holidays.listWeekDays.GetHeadPosition(); pos != nullptr;) {
                const int nCode = holidays.listWeekDays.GetNext(pos);
                for (int d = 1; d <= nDays; ++d) {
                    // Turns a weekday code into dates: code 6, Sunday, in March 2024 adds 3, 10,
                    // 17, 24 and 31.
                    if (WeekDay(nYear, nMonth, d) == nCode)
                        AddUnique(listBold, d);
                }
            }
            for (POSITION pos = holidays.listDays.GetHeadPosition(); pos != nullptr;)
                AddUnique(listBold, holidays.listDays.GetNext(pos));
        }

        // The parent is asked once for each month, even when holidays are not shown in bold and
        // the list is empty. It may add or remove days, but the list is local to this pass, so the
        // pointer must not be kept.
        if (hParent != nullptr) {
            NMOXMCDAYSTATE nm;
            memset(&nm, 0, sizeof(nm));
            nm.hdr.hwndFrom = m_hWnd;
            nm.hdr.idFrom = (UINT_PTR)GetDlgCtrlID();
            nm.hdr.code = OXMCN_GETDAYSTATE;
            nm.nMonth = nMonth;
            nm.nYear = nYear;
            nm.pBoldDays = &listBold;
            ::SendMessageA(hParent, WM_NOTIFY, nm.hdr.idFrom, (LPARAM)&nm);
        }

        MONTHDAYSTATE state = 0;
        for (POSITION pos = listBold.GetHeadPosition(); pos != nullptr;) {
            const int d = listBold.GetNext(pos);
            // Day 1 is bit 0, so days 1 and 25 give 0x01000001. The parent can put any number in
            // the list, and one outside 1 to 31 would make the shift invalid.
            if (d >= 1 && d <= 31)
                state |= 1UL << (d - 1);
        }
        pDayState->prgDayState[i] = state;

        if (++nMonth > 12) {
            nMonth = 1;
            ++nYear;
        }
    }
    *pResult = 0;
    // FALSE lets the notification go on to the parent, which then sees the array already filled.
    return FALSE;
}

int COXMonthCalCtrl::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    if (!(m_dwMonthCalStyle & OXMCS_INFOTIP))
        return -1;
    MCHITTESTINFO mht;
    memset(&mht, 0, sizeof(mht));
    mht.cbSize = sizeof(mht);
    mht.pt = point;
    const int nHit = (int)::SendMessageA(m_hWnd, MCM_HITTEST, 0, (LPARAM)&mht);
    if (pTI != nullptr) {
        pTI->hwnd = m_hWnd;
        GetClientRect(&pTI->rect);
        pTI->uFlags &= ~TTF_IDISHWND;
        // The callback value makes the tooltip ask for its text when it needs it, and that request
        // arrives in OnToolTip. TTF_IDISHWND is cleared above because uId holds a hit code, not a
        // window handle.
        pTI->lpszText = LPSTR_TEXTCALLBACKA;
        pTI->uId = (UINT_PTR)nHit;
    }
    return nHit;
}

BOOL COXMonthCalCtrl::OnToolTip(UINT, NMHDR* pNotifyStruct, LRESULT* pResult)
{
    const DWORD dwPos = ::GetMessagePos();
    MCHITTESTINFO mht;
    memset(&mht, 0, sizeof(mht));
    mht.cbSize = sizeof(mht);
    // The cast to short keeps the sign, since screen coordinates are negative on a monitor left of
    // or above the primary one: 0xFFF6 is -10.
    mht.pt.x = (short)LOWORD(dwPos);
    mht.pt.y = (short)HIWORD(dwPos);
    ::ScreenToClient(m_hWnd, &mht.pt);
    ::SendMessageA(m_hWnd, MCM_HITTEST, 0, (LPARAM)&mht);

    NMOXMCTOOLTIP nm;
    memset(&nm, 0, sizeof(nm));
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = (UINT_PTR)GetDlgCtrlID();
    nm.hdr.code = OXMCN_GETTOOLTIP;
    nm.pHitTest = &mht;
    HWND hParent = ::GetParent(m_hWnd);
    if (hParent != nullptr)
        ::SendMessageA(hParent, WM_NOTIFY, nm.hdr.idFrom, (LPARAM)&nm);
    // The parent may have filled the whole buffer.
    nm.szText[kTipChars - 1] = '\0';

    if (pNotifyStruct->code == TTN_NEEDTEXTA) {
        TOOLTIPTEXTA* pTip = (TOOLTIPTEXTA*)pNotifyStruct;
        lstrcpynA(pTip->szText, nm.szText, kTipChars);
        // A pointer set by the parent takes precedence over the text in its buffer; if the parent
        // sets neither, the tip is empty.
        pTip->lpszText = nm.lpszText != nullptr ? nm.lpszText : pTip->szText;
        pTip->hinst = nm.hinst;
    } else {
        TOOLTIPTEXTW* pTip = (TOOLTIPTEXTW*)pNotifyStruct;
        if (::MultiByteToWideChar(CP_ACP, 0, nm.szText, -1, pTip->szText, kTipChars) == 0)
            pTip->szText[0] = L'\0';
        pTip->szText[kTipChars - 1] = L'\0';
        pTip->lpszText = pTip->szText;
        // This test must come before the conversion below, because a resource number is not an
        // address that can be read as text.
        if (nm.lpszText != nullptr && IS_INTRESOURCE(nm.lpszText)) {
            // a string resource of hinst: the tooltip loads it in its own form
            pTip->lpszText = (LPWSTR)nm.lpszText;
        } else if (nm.lpszText != nullptr) {
            // The first call only counts, and with a length of -1 the count includes the
            // terminator, so the second call fills the buffer exactly.
            const int nChars = ::MultiByteToWideChar(CP_ACP, 0, nm.lpszText, -1, nullptr, 0);
            if (nChars > 0) {
                g_wideTip.assign((size_t)nChars, L'\0');
                ::MultiByteToWideChar(CP_ACP, 0, nm.lpszText, -1, &g_wideTip[0], nChars);
                pTip->lpszText = &g_wideTip[0];
            }
        }
        pTip->hinst = nm.hinst;
    }
    *pResult = 0;
    return TRUE;
}
