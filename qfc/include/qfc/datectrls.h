// Date-time picker and month calendar; every member sends its DTM_/MCM_ message through the
// window.
#pragma once

#include <afxwin.h>
#include <qfc/oledatetime.h>

// Wraps the month calendar and the date-time picker of the common controls. Both keep their dates
// in the control and exchange them as SYSTEMTIME, with overloads for COleDateTime and CTime. The
// picker opens a month calendar of its own, which GetMonthCalCtrl hands out while it is dropped
// down; its colours and font are set through the picker. Results are the controls' own codes, and
// success is not nonzero everywhere, so check what a member returns before testing it.
class QFC_API CMonthCalCtrl : public CWnd {
    DECLARE_DYNAMIC(CMonthCalCtrl)
public:
    CMonthCalCtrl();
    virtual ~CMonthCalCtrl();

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Sized to the calendar's minimum rectangle with its top-left corner at pt.
    BOOL Create(DWORD dwStyle, const POINT& pt, CWnd* pParentWnd, UINT nID);

    // The size that shows one full month. It leaves out the width of the "Today" line, which can
    // be wider.
    BOOL GetMinReqRect(RECT* pRect) const
    {
        return (BOOL)Send(MCM_GETMINREQRECT, 0, (LPARAM)pRect);
    }
    BOOL SizeMinReq(BOOL bRepaint = TRUE);
    // Sets how many months a click on a scroll button moves and returns the previous value; 0 goes
    // back to the number of months displayed.
    int SetMonthDelta(int iDelta) { return (int)Send(MCM_SETMONTHDELTA, iDelta); }
    int GetMonthDelta() const { return (int)Send(MCM_GETMONTHDELTA); }
    // The control counts weekdays from 0 = Monday to 6 = Sunday, unlike CTime::GetDayOfWeek, where
    // 1 is Sunday.
    BOOL SetFirstDayOfWeek(int iDay, int* lpnOld = nullptr);
    int GetFirstDayOfWeek(BOOL* pbLocal = nullptr) const;
    COLORREF GetColor(int nRegion) const { return (COLORREF)Send(MCM_GETCOLOR, nRegion); }
    COLORREF SetColor(int nRegion, COLORREF ref)
    {
        return (COLORREF)Send(MCM_SETCOLOR, nRegion, ref);
    }
    BOOL SetToday(const LPSYSTEMTIME pDateTime)
    {
        // Null returns the control to the system's date.
        return (BOOL)Send(MCM_SETTODAY, 0, (LPARAM)pDateTime);
    }
    BOOL GetToday(LPSYSTEMTIME pDateTime) const
    {
        return (BOOL)Send(MCM_GETTODAY, 0, (LPARAM)pDateTime);
    }
    BOOL SetCurSel(const LPSYSTEMTIME pDateTime)
    {
        // Fails on a calendar with MCS_MULTISELECT; use SetSelRange and GetSelRange there.
        return (BOOL)Send(MCM_SETCURSEL, 0, (LPARAM)pDateTime);
    }
    BOOL GetCurSel(LPSYSTEMTIME pDateTime) const
    {
        return (BOOL)Send(MCM_GETCURSEL, 0, (LPARAM)pDateTime);
    }
    BOOL SetDayState(int nMonths, LPMONTHDAYSTATE pStates)
    {
        // One MONTHDAYSTATE for each month shown, partly visible ones included. Bit 0 stands for
        // day 1, so showing day 5 in bold takes 1 << 4 = 0x10. The calendar needs the MCS_DAYSTATE
        // style.
        return (BOOL)Send(MCM_SETDAYSTATE, nMonths, (LPARAM)pStates);
    }
    int GetMonthRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange, DWORD dwFlags) const;
    BOOL SetRange(const LPSYSTEMTIME pMinRange, const LPSYSTEMTIME pMaxRange);
    DWORD GetRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange) const;
    // A null limit (or a null date) is no limit; an unset limit reads back as a null date.
    BOOL SetRange(const COleDateTime* pMinRange, const COleDateTime* pMaxRange);
    DWORD GetRange(COleDateTime* pMinRange, COleDateTime* pMaxRange) const;
    BOOL SetRange(const CTime* pMinRange, const CTime* pMaxRange);
    DWORD GetRange(CTime* pMinRange, CTime* pMaxRange) const;
    // Counts days in a selection and takes effect with MCS_MULTISELECT; otherwise the call fails.
    BOOL SetMaxSelCount(int nMax) { return (BOOL)Send(MCM_SETMAXSELCOUNT, nMax); }
    int GetMaxSelCount() const { return (int)Send(MCM_GETMAXSELCOUNT); }
    BOOL SetSelRange(const LPSYSTEMTIME pMinRange, const LPSYSTEMTIME pMaxRange);
    BOOL GetSelRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange) const;
    // The caller must fill in cbSize and the point, in client coordinates, before the call.
    DWORD HitTest(PMCHITTESTINFO pMCHitTest)
    {
        return (DWORD)Send(MCM_HITTEST, 0, (LPARAM)pMCHitTest);
    }
};

class QFC_API CDateTimeCtrl : public CWnd {
    DECLARE_DYNAMIC(CDateTimeCtrl)
public:
    CDateTimeCtrl();
    virtual ~CDateTimeCtrl();

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    COLORREF GetMonthCalColor(int iColor) const { return (COLORREF)Send(DTM_GETMCCOLOR, iColor); }
    COLORREF SetMonthCalColor(int iColor, COLORREF ref)
    {
        return (COLORREF)Send(DTM_SETMCCOLOR, iColor, ref);
    }
    // Sends the narrow-character form of the message, so the string must be char text. Null
    // restores the default format of the control's style.
    BOOL SetFormat(LPCTSTR pstrFormat) { return (BOOL)Send(DTM_SETFORMATA, 0, (LPARAM)pstrFormat); }
    // The drop-down calendar while it is open, as a temporary or permanent wrapper.
    CMonthCalCtrl* GetMonthCalCtrl() const;
    CFont* GetMonthCalFont() const;
    void SetMonthCalFont(HFONT hFont, BOOL bRedraw = TRUE)
    {
        // The redraw flag goes in the low word. The font is not copied, so it must outlive its use
        // by the control.
        Send(DTM_SETMCFONT, (WPARAM)hFont, MAKELPARAM(bRedraw, 0));
    }
    BOOL SetRange(const LPSYSTEMTIME pMinRange, const LPSYSTEMTIME pMaxRange);
    DWORD GetRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange) const;
    // A null limit (or a null date) is no limit; an unset limit reads back as a null date (a
    // CTime of 0).
    BOOL SetRange(const COleDateTime* pMinRange, const COleDateTime* pMaxRange);
    DWORD GetRange(COleDateTime* pMinRange, COleDateTime* pMaxRange) const;
    BOOL SetRange(const CTime* pMinRange, const CTime* pMaxRange);
    DWORD GetRange(CTime* pMinRange, CTime* pMaxRange) const;
    BOOL GetTime(COleDateTime& timeDest) const;
    DWORD GetTime(CTime& timeDest) const;
    BOOL SetTime(const COleDateTime& timeNew);
    BOOL SetTime(const CTime* pTimeNew);
    DWORD GetTime(LPSYSTEMTIME pTimeDest) const
    {
        // GDT_VALID is 0, so zero means a date was read. GDT_NONE (1) means the DTS_SHOWNONE check
        // box is clear, and GDT_ERROR is -1.
        return (DWORD)Send(DTM_GETSYSTEMTIME, 0, (LPARAM)pTimeDest);
    }
    BOOL SetTime(LPSYSTEMTIME pTimeNew = nullptr);
};
