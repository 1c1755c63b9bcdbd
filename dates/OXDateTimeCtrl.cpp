/*
 * Wraps the common date picker so that its drop-down calendar is handled by a COXMonthCalCtrl. The
 * picker can be created directly or attached to a dialog window, and an attached window of another
 * class is replaced by a real picker. The calendar wrapper gets its window in OnDropDown, when the
 * picker reports that its calendar is open.
 */
#include <OXDateTimeCtrl.h>

#include <afxcmn.h>

BOOL COXDateTimeCtrl::bComCtlInitialized = FALSE;

BEGIN_MESSAGE_MAP(COXDateTimeCtrl, CDateTimeCtrl)
    ON_NOTIFY_REFLECT_EX(DTN_DROPDOWN, OnDropDown)
END_MESSAGE_MAP()

COXDateTimeCtrl::COXDateTimeCtrl() {}

COXDateTimeCtrl::~COXDateTimeCtrl()
{
    // Done while m_ctlMonthCal still exists, because members are destroyed only after this body.
    DestroyWindow();
}

void COXDateTimeCtrl::InitializeDTPCtrl()
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_DATE_CLASSES};
    ::InitCommonControlsEx(&icc);
}

BOOL COXDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CDateTimeCtrl::Create(dwStyle, rect, pParentWnd, nID))
        return FALSE;
    return InitDateTimeCtrl();
}

BOOL COXDateTimeCtrl::InitDateTimeCtrl()
{
    return TRUE;
}

void COXDateTimeCtrl::PreSubclassWindow()
{
    // While a Create call is running, m_pWndInit equals this and the block is skipped, since
    // Create does its own initialisation. This also keeps the nested Create below from entering
    // the block again.
    if (AfxGetThreadState()->m_pWndInit != this) {
        char szClass[32] = {};
        ::GetClassNameA(m_hWnd, szClass, sizeof(szClass));
        if (lstrcmpA(szClass, DATETIMEPICK_CLASSA) != 0) {
            // A placeholder of a dialog template: a real picker takes its identifier,
            // place, font and position in the tab order.
            HWND hPlaceholder = m_hWnd;
            HWND hParent = ::GetParent(hPlaceholder);
            const UINT nID = (UINT)::GetDlgCtrlID(hPlaceholder);
            const DWORD dwOldStyle = (DWORD)::GetWindowLongA(hPlaceholder, GWL_STYLE);
            HFONT hFont = (HFONT)::SendMessageA(hPlaceholder, WM_GETFONT, 0, 0);
            // The Z order of siblings is also their tab order; null means that the placeholder
            // came first.
            HWND hPrevious = ::GetWindow(hPlaceholder, GW_HWNDPREV);
            CRect rect;
            ::GetWindowRect(hPlaceholder, &rect);
            ::MapWindowPoints(nullptr, hParent, (LPPOINT)&rect, 2);
            // The object must hold no handle before Create can attach the new window to it.
            Detach();
            ::DestroyWindow(hPlaceholder);
            const DWORD dwStyle = WS_CHILD | WS_TABSTOP | (dwOldStyle & WS_VISIBLE);
            if (!CDateTimeCtrl::Create(dwStyle, rect, CWnd::FromHandle(hParent), nID))
                return;
            if (hFont != nullptr)
                ::SendMessageA(m_hWnd, WM_SETFONT, (WPARAM)hFont, FALSE);
            ::SetWindowPos(m_hWnd, hPrevious != nullptr ? hPrevious : HWND_TOP, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        InitDateTimeCtrl();
    }
    CDateTimeCtrl::PreSubclassWindow();
}

COXMonthCalCtrl* COXDateTimeCtrl::GetMonthCalCtrl() const
{
    if (::SendMessageA(m_hWnd, DTM_GETMONTHCAL, 0, 0) == 0)
        return nullptr;
    return const_cast<COXMonthCalCtrl*>(&m_ctlMonthCal);
}

void COXDateTimeCtrl::SetMonthCalFont(CFont* pFont, BOOL bRedraw)
{
    HGDIOBJ hFont = pFont != nullptr ? pFont->GetSafeHandle() : nullptr;
    ::SendMessageA(m_hWnd, DTM_SETMCFONT, (WPARAM)hFont, MAKELPARAM(bRedraw, 0));
}

DWORD COXDateTimeCtrl::GetRange(SYSTEMTIME* pMinRange, SYSTEMTIME* pMaxRange) const
{
    SYSTEMTIME range[2] = {};
    const DWORD dwResult = (DWORD)::SendMessageA(m_hWnd, DTM_GETRANGE, 0, (LPARAM)range);
    // A limit that is not set leaves the caller's structure untouched, so test the returned flags
    // before reading either one.
    if ((dwResult & GDTR_MIN) && pMinRange != nullptr)
        *pMinRange = range[0];
    if ((dwResult & GDTR_MAX) && pMaxRange != nullptr)
        *pMaxRange = range[1];
    return dwResult;
}

BOOL COXDateTimeCtrl::SetRange(SYSTEMTIME* pMinRange, SYSTEMTIME* pMaxRange)
{
    SYSTEMTIME range[2] = {};
    WPARAM wFlags = 0;
    // A null pointer leaves its flag clear, which means no limit on that side.
    if (pMinRange != nullptr) {
        range[0] = *pMinRange;
        wFlags |= GDTR_MIN;
    }
    if (pMaxRange != nullptr) {
        range[1] = *pMaxRange;
        wFlags |= GDTR_MAX;
    }
    return (BOOL)::SendMessageA(m_hWnd, DTM_SETRANGE, wFlags, (LPARAM)range);
}

BOOL COXDateTimeCtrl::OnDropDown(NMHDR*, LRESULT* pResult)
{
    HWND hCalendar = (HWND)::SendMessageA(m_hWnd, DTM_GETMONTHCAL, 0, 0);
    // Some pickers keep one calendar for every drop-down: the wrapper stays on
    // it.
    if (hCalendar != nullptr && hCalendar != m_ctlMonthCal.m_hWnd) {
        // SubclassWindow needs an empty wrapper: a calendar that still exists is destroyed, while
        // a handle whose window is gone is only dropped.
        if (m_ctlMonthCal.m_hWnd != nullptr) {
            if (::IsWindow(m_ctlMonthCal.m_hWnd))
                m_ctlMonthCal.DestroyWindow();
            else
                m_ctlMonthCal.Detach();
        }
        m_ctlMonthCal.SubclassWindow(hCalendar);
    }
    *pResult = 0;
    // TRUE ends the routing here, so the parent does not receive this notification.
    return TRUE;
}
