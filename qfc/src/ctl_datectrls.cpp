/*
 * Wraps the Windows month calendar and date picker as window classes whose calls turn into control
 * messages. The range calls of both run through one pair of templates: on the way out RangeOf
 * turns the limits into two SYSTEMTIME records plus flags, and on the way back StoreRange converts
 * them again. The type of the limit pointers selects the overload, so SYSTEMTIME, COleDateTime and
 * CTime share one path. Slot 0 of the pair is the minimum and slot 1 the maximum throughout.
 */
#include <afxdtctl.h>

#include <qfc/ctlinit.h>

namespace {

// Both limits as the calendar and picker messages take them, with the GDTR_ flags of those set.
WPARAM RangeOf(const SYSTEMTIME* pMin, const SYSTEMTIME* pMax, SYSTEMTIME* range)
{
    WPARAM wFlags = 0;
    if (pMin != nullptr) {
        range[0] = *pMin;
        wFlags |= GDTR_MIN;
    }
    if (pMax != nullptr) {
        range[1] = *pMax;
        wFlags |= GDTR_MAX;
    }
    return wFlags;
}

// A limit is left out when its pointer is null, its status is null or it cannot be converted, and
// its flag then stays clear. With a good minimum and a null maximum the result is GDTR_MIN alone.
WPARAM RangeOf(const COleDateTime* pMin, const COleDateTime* pMax, SYSTEMTIME* range)
{
    WPARAM wFlags = 0;
    if (pMin != nullptr && pMin->GetStatus() != COleDateTime::null &&
        pMin->GetAsSystemTime(range[0]))
        wFlags |= GDTR_MIN;
    if (pMax != nullptr && pMax->GetStatus() != COleDateTime::null &&
        pMax->GetAsSystemTime(range[1]))
        wFlags |= GDTR_MAX;
    return wFlags;
}

WPARAM RangeOf(const CTime* pMin, const CTime* pMax, SYSTEMTIME* range)
{
    WPARAM wFlags = 0;
    if (pMin != nullptr && pMin->GetAsSystemTime(range[0]))
        wFlags |= GDTR_MIN;
    if (pMax != nullptr && pMax->GetAsSystemTime(range[1]))
        wFlags |= GDTR_MAX;
    return wFlags;
}

// Plain records are handed out as the control filled them, whatever the flags.
void StoreRange(DWORD, const SYSTEMTIME* range, SYSTEMTIME* pMin, SYSTEMTIME* pMax)
{
    if (pMin != nullptr)
        *pMin = range[0];
    if (pMax != nullptr)
        *pMax = range[1];
}

void StoreRange(DWORD dwResult, const SYSTEMTIME* range, COleDateTime* pMin, COleDateTime* pMax)
{
    if (pMin != nullptr) {
        *pMin = COleDateTime(range[0]);
        // The status is set after the assignment, because assigning a new value would overwrite
        // it.
        if (!(dwResult & GDTR_MIN))
            pMin->SetStatus(COleDateTime::null);
    }
    if (pMax != nullptr) {
        *pMax = COleDateTime(range[1]);
        if (!(dwResult & GDTR_MAX))
            pMax->SetStatus(COleDateTime::null);
    }
}

// An unset limit comes back as time 0, the start of 1970 in UTC. Callers who must tell it from a
// real date need the flags that GetRange returns.
void StoreRange(DWORD dwResult, const SYSTEMTIME* range, CTime* pMin, CTime* pMax)
{
    if (pMin != nullptr)
        *pMin = (dwResult & GDTR_MIN) ? CTime(range[0]) : CTime(0);
    if (pMax != nullptr)
        *pMax = (dwResult & GDTR_MAX) ? CTime(range[1]) : CTime(0);
}

// The range messages of the calendar and the picker take the same pair of records.
template <class T>
BOOL SendSetRange(HWND hWnd, UINT nMessage, const T* pMin, const T* pMax)
{
    // Zeroed so that a slot RangeOf skips holds no stray stack data when the control receives the
    // pair.
    SYSTEMTIME range[2] = {};
    WPARAM wFlags = RangeOf(pMin, pMax, range);
    return (BOOL)::SendMessageA(hWnd, nMessage, wFlags, (LPARAM)range);
}

template <class T>
DWORD SendGetRange(HWND hWnd, UINT nMessage, T* pMin, T* pMax)
{
    SYSTEMTIME range[2] = {};
    DWORD dwResult = (DWORD)::SendMessageA(hWnd, nMessage, 0, (LPARAM)range);
    StoreRange(dwResult, range, pMin, pMax);
    return dwResult;
}

}  // namespace

IMPLEMENT_DYNAMIC(CMonthCalCtrl, CWnd)
IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

CMonthCalCtrl::CMonthCalCtrl() {}

CMonthCalCtrl::~CMonthCalCtrl()
{
    // Done here, while the object is still a CMonthCalCtrl, so that virtual calls made during
    // teardown can reach this class; from the base destructor they could not.
    DestroyWindow();
}

BOOL CMonthCalCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The window class must be registered before a window can be created from it.
    QfcInitCommonControls(ICC_DATE_CLASSES);
    return CWnd::Create(MONTHCAL_CLASSA, nullptr, dwStyle, rect, pParentWnd, nID);
}

// Creates the calendar as an empty rectangle at pt and then lets it grow, since the size it needs
// can be asked only of an existing window.
BOOL CMonthCalCtrl::Create(DWORD dwStyle, const POINT& pt, CWnd* pParentWnd, UINT nID)
{
    RECT rect = {pt.x, pt.y, pt.x, pt.y};
    if (!Create(dwStyle, rect, pParentWnd, nID))
        return FALSE;
    return SizeMinReq();
}

BOOL CMonthCalCtrl::SizeMinReq(BOOL bRepaint)
{
    RECT rect;
    if (!GetMinReqRect(&rect))
        return FALSE;
    // SWP_NOMOVE makes the zero position arguments count for nothing, so only the size changes.
    UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE;
    if (!bRepaint)
        nFlags |= SWP_NOREDRAW;
    return ::SetWindowPos(m_hWnd, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                          nFlags);
}

// The reply packs two values: the low word is the previous first day, from 0 for Monday to 6 for
// Sunday, and the high word tells whether that day differed from the locale's. The high word is
// what gets returned, so FALSE does not mean failure.
BOOL CMonthCalCtrl::SetFirstDayOfWeek(int iDay, int* lpnOld)
{
    DWORD dwResult = (DWORD)Send(MCM_SETFIRSTDAYOFWEEK, 0, iDay);
    if (lpnOld != nullptr)
        *lpnOld = (int)LOWORD(dwResult);
    return (BOOL)HIWORD(dwResult);
}

int CMonthCalCtrl::GetFirstDayOfWeek(BOOL* pbLocal) const
{
    DWORD dwResult = (DWORD)Send(MCM_GETFIRSTDAYOFWEEK);
    if (pbLocal != nullptr)
        *pbLocal = (BOOL)HIWORD(dwResult);
    return (int)LOWORD(dwResult);
}

int CMonthCalCtrl::GetMonthRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange,
                                 DWORD dwFlags) const
{
    SYSTEMTIME range[2] = {};
    int nResult = (int)Send(MCM_GETMONTHRANGE, dwFlags, (LPARAM)range);
    // The plain-record overload pays no heed to the flags, so 0 serves here; this message returns
    // a count of months instead of limit flags.
    StoreRange(0, range, pMinRange, pMaxRange);
    return nResult;
}

BOOL CMonthCalCtrl::SetRange(const LPSYSTEMTIME pMinRange, const LPSYSTEMTIME pMaxRange)
{
    return SendSetRange(m_hWnd, MCM_SETRANGE, pMinRange, pMaxRange);
}

DWORD CMonthCalCtrl::GetRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange) const
{
    return SendGetRange(m_hWnd, MCM_GETRANGE, pMinRange, pMaxRange);
}

BOOL CMonthCalCtrl::SetRange(const COleDateTime* pMinRange, const COleDateTime* pMaxRange)
{
    return SendSetRange(m_hWnd, MCM_SETRANGE, pMinRange, pMaxRange);
}

DWORD CMonthCalCtrl::GetRange(COleDateTime* pMinRange, COleDateTime* pMaxRange) const
{
    return SendGetRange(m_hWnd, MCM_GETRANGE, pMinRange, pMaxRange);
}

BOOL CMonthCalCtrl::SetRange(const CTime* pMinRange, const CTime* pMaxRange)
{
    return SendSetRange(m_hWnd, MCM_SETRANGE, pMinRange, pMaxRange);
}

DWORD CMonthCalCtrl::GetRange(CTime* pMinRange, CTime* pMaxRange) const
{
    return SendGetRange(m_hWnd, MCM_GETRANGE, pMinRange, pMaxRange);
}

// Neither pointer may be null: both records are copied into one array, because the message expects
// them side by side.
BOOL CMonthCalCtrl::SetSelRange(const LPSYSTEMTIME pMinRange, const LPSYSTEMTIME pMaxRange)
{
    SYSTEMTIME range[2] = {*pMinRange, *pMaxRange};
    return (BOOL)Send(MCM_SETSELRANGE, 0, (LPARAM)range);
}

BOOL CMonthCalCtrl::GetSelRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange) const
{
    SYSTEMTIME range[2] = {};
    BOOL bResult = (BOOL)Send(MCM_GETSELRANGE, 0, (LPARAM)range);
    *pMinRange = range[0];
    *pMaxRange = range[1];
    return bResult;
}

CDateTimeCtrl::CDateTimeCtrl() {}

CDateTimeCtrl::~CDateTimeCtrl()
{
    DestroyWindow();
}

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QfcInitCommonControls(ICC_DATE_CLASSES);
    return CWnd::Create(DATETIMEPICK_CLASSA, nullptr, dwStyle, rect, pParentWnd, nID);
}

// The drop-down calendar exists only while it is open, so ask for it between the drop-down and
// close-up notifications.
CMonthCalCtrl* CDateTimeCtrl::GetMonthCalCtrl() const
{
    return static_cast<CMonthCalCtrl*>(CWnd::FromHandle((HWND)Send(DTM_GETMONTHCAL)));
}

CFont* CDateTimeCtrl::GetMonthCalFont() const
{
    return CFont::FromHandle((HFONT)Send(DTM_GETMCFONT));
}

BOOL CDateTimeCtrl::SetRange(const LPSYSTEMTIME pMinRange, const LPSYSTEMTIME pMaxRange)
{
    return SendSetRange(m_hWnd, DTM_SETRANGE, pMinRange, pMaxRange);
}

DWORD CDateTimeCtrl::GetRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange) const
{
    return SendGetRange(m_hWnd, DTM_GETRANGE, pMinRange, pMaxRange);
}

BOOL CDateTimeCtrl::SetRange(const COleDateTime* pMinRange, const COleDateTime* pMaxRange)
{
    return SendSetRange(m_hWnd, DTM_SETRANGE, pMinRange, pMaxRange);
}

DWORD CDateTimeCtrl::GetRange(COleDateTime* pMinRange, COleDateTime* pMaxRange) const
{
    return SendGetRange(m_hWnd, DTM_GETRANGE, pMinRange, pMaxRange);
}

BOOL CDateTimeCtrl::SetRange(const CTime* pMinRange, const CTime* pMaxRange)
{
    return SendSetRange(m_hWnd, DTM_SETRANGE, pMinRange, pMaxRange);
}

DWORD CDateTimeCtrl::GetRange(CTime* pMinRange, CTime* pMaxRange) const
{
    return SendGetRange(m_hWnd, DTM_GETRANGE, pMinRange, pMaxRange);
}

// An unchecked picker and a failed message both give a null date and FALSE.
BOOL CDateTimeCtrl::GetTime(COleDateTime& timeDest) const
{
    SYSTEMTIME st = {};
    if (Send(DTM_GETSYSTEMTIME, 0, (LPARAM)&st) != GDT_VALID) {
        timeDest.SetStatus(COleDateTime::null);
        return FALSE;
    }
    timeDest = COleDateTime(st);
    return TRUE;
}

// Returns the control's own code, where GDT_VALID is 0, so success is zero here but TRUE in the
// COleDateTime overload. On any other code timeDest keeps its old value.
DWORD CDateTimeCtrl::GetTime(CTime& timeDest) const
{
    SYSTEMTIME st = {};
    DWORD dwResult = (DWORD)Send(DTM_GETSYSTEMTIME, 0, (LPARAM)&st);
    if (dwResult == GDT_VALID)
        timeDest = CTime(st);
    return dwResult;
}

// A null date clears the picker, which works only with the DTS_SHOWNONE style. An invalid date, or
// a valid one that fails to convert, returns FALSE without sending anything.
BOOL CDateTimeCtrl::SetTime(const COleDateTime& timeNew)
{
    SYSTEMTIME st = {};
    if (timeNew.GetStatus() == COleDateTime::valid && timeNew.GetAsSystemTime(st))
        return (BOOL)Send(DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)&st);
    if (timeNew.GetStatus() == COleDateTime::null)
        return (BOOL)Send(DTM_SETSYSTEMTIME, GDT_NONE, 0);
    return FALSE;
}

BOOL CDateTimeCtrl::SetTime(const CTime* pTimeNew)
{
    SYSTEMTIME st = {};
    if (pTimeNew == nullptr)
        return (BOOL)Send(DTM_SETSYSTEMTIME, GDT_NONE, 0);
    if (!pTimeNew->GetAsSystemTime(st))
        return FALSE;
    return (BOOL)Send(DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)&st);
}

BOOL CDateTimeCtrl::SetTime(LPSYSTEMTIME pTimeNew)
{
    WPARAM wParam = pTimeNew == nullptr ? GDT_NONE : GDT_VALID;
    return (BOOL)Send(DTM_SETSYSTEMTIME, wParam, (LPARAM)pTimeNew);
}
