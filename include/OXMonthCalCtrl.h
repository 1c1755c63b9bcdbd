// A month calendar with a table of holidays shown in bold, parent-supplied bold
// days and tool tips, colour accessors, sizing by months and a repair of the
// time fields of the selection.
#pragma once

#include <afxdtctl.h>
#include <afxtempl.h>
#include <afxwin.h>

// COXMonthCalCtrl style bits (Create, SetMonthCalStyle)
#define OXMCS_BOLDHOLIDAYS 0x00000001  // the holiday table decides the bold days
#define OXMCS_INFOTIP 0x00000002       // tool tips whose texts the parent supplies

// Notifications to the parent (WM_NOTIFY, the calendar's control identifier as
// wParam).
#define OXMCN_GETDAYSTATE 0x8093  // NMOXMCDAYSTATE: the parent may change a month's bold days
#define OXMCN_GETTOOLTIP 0x8094   // NMOXMCTOOLTIP: the parent supplies the tip's text

enum _tagWEEKDAYS {
    OXWD_MONDAY = 0,
    OXWD_TUESDAY = 1,
    OXWD_WEDNESDAY = 2,
    OXWD_THURSDAY = 3,
    OXWD_FRIDAY = 4,
    OXWD_SATURDAY = 5,
    OXWD_SUNDAY = 6,
};

// Holidays of one month of one year; -1 stands for every month or every year.
struct AFX_EXT_CLASS _tagHOLIDAYS {
    int nMonth;
    int nYear;
    CList<int, int> listWeekDays;  // _tagWEEKDAYS codes: every such day of the month
    CList<int, int> listDays;      // day numbers 1-31

    _tagHOLIDAYS() : nMonth(-1), nYear(-1) {}
    _tagHOLIDAYS(const _tagHOLIDAYS& other);
    _tagHOLIDAYS& operator=(const _tagHOLIDAYS& other);
};

struct NMOXMCDAYSTATE {
    NMHDR hdr;
    int nMonth;
    int nYear;
    CList<int, int>* pBoldDays;
};

struct NMOXMCTOOLTIP {
    NMHDR hdr;
    MCHITTESTINFO* pHitTest;
    LPSTR lpszText;
    char szText[80];
    HINSTANCE hinst;
};

class AFX_EXT_CLASS COXMonthCalCtrl : public CMonthCalCtrl {
public:
    COXMonthCalCtrl();
    virtual ~COXMonthCalCtrl();

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                DWORD dwMonthCalStyle = 0);
    // A control at pt just large enough for nXDimension by nYDimension months (at
    // most 12).
    BOOL Create(DWORD dwStyle, const POINT& pt, CWnd* pParentWnd, UINT nID, DWORD dwMonthCalStyle,
                int nXDimension, int nYDimension);

    DWORD GetMonthCalStyle() const { return m_dwMonthCalStyle; }
    void SetMonthCalStyle(DWORD dwMonthCalStyle);

    // Replaces the record of the same month and year with a copy of pHolidays.
    BOOL SetHolidays(_tagHOLIDAYS* pHolidays);
    // Every stored holiday that applies to pHolidays' month and year, without
    // duplicates.
    BOOL GetHolidays(_tagHOLIDAYS* pHolidays) const;

    COLORREF SetBkColor(COLORREF clr) { return SetColor(MCSC_BACKGROUND, clr); }
    COLORREF SetMonthBkColor(COLORREF clr) { return SetColor(MCSC_MONTHBK, clr); }
    COLORREF SetTextColor(COLORREF clr) { return SetColor(MCSC_TEXT, clr); }
    COLORREF SetTitleBkColor(COLORREF clr) { return SetColor(MCSC_TITLEBK, clr); }
    COLORREF SetTitleTextColor(COLORREF clr) { return SetColor(MCSC_TITLETEXT, clr); }
    COLORREF SetTrailingTextColor(COLORREF clr) { return SetColor(MCSC_TRAILINGTEXT, clr); }
    COLORREF GetBkColor() const { return GetColor(MCSC_BACKGROUND); }
    COLORREF GetMonthBkColor() const { return GetColor(MCSC_MONTHBK); }
    COLORREF GetTextColor() const { return GetColor(MCSC_TEXT); }
    COLORREF GetTitleBkColor() const { return GetColor(MCSC_TITLEBK); }
    COLORREF GetTitleTextColor() const { return GetColor(MCSC_TITLETEXT); }
    COLORREF GetTrailingTextColor() const { return GetColor(MCSC_TRAILINGTEXT); }

    // The window size for nXDimension by nYDimension months, at the origin.
    BOOL GetReqRect(RECT* pRect, int nXDimension, int nYDimension) const;
    // How many months (columns, rows) fit the client area, at most 12.
    BOOL GetMonthFitCount(CSize& size) const;
    // Resizes the control for that many months plus a margin on each side; the
    // top-left stays.
    BOOL SetCtrlDimension(int nXDimension, int nYDimension, const CSize& sizeMargin = CSize(0, 0));

    virtual int OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

    // The class library's day of the week (1 Sunday ... 7 Saturday); -1 for an
    // unknown code.
    static int GetAsCOleDateTimeDayOfWeek(_tagWEEKDAYS nWeekDay);

    static BOOL bComCtlInitialized;

protected:
    virtual BOOL InitMonthCalCtrl();
    virtual void PreSubclassWindow() override;

    CMap<int, int, _tagHOLIDAYS*, _tagHOLIDAYS*> m_mapHolidays;
    DWORD m_dwMonthCalStyle;

    afx_msg void OnDestroy();
    afx_msg LRESULT OnGetCurSel(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnGetDayState(NMHDR* pNotifyStruct, LRESULT* pResult);
    afx_msg BOOL OnToolTip(UINT nID, NMHDR* pNotifyStruct, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    int FontHeight() const;
    BOOL GetMonthSize(CSize& size) const;
};
