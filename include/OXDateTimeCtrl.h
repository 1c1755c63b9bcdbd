// A date-time picker whose drop-down calendar gets the holidays, bold days and
// tips of COXMonthCalCtrl, that can stand in for a placeholder control of a
// dialog template, and that reads and writes its range limits one by one.
#pragma once

#include <afxdtctl.h>
#include <afxwin.h>

#include <OXMonthCalCtrl.h>

class AFX_EXT_CLASS COXDateTimeCtrl : public CDateTimeCtrl {
public:
    COXDateTimeCtrl();
    virtual ~COXDateTimeCtrl();

    static void InitializeDTPCtrl();

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The wrapper of the drop-down calendar while the picker has one, else null.
    COXMonthCalCtrl* GetMonthCalCtrl() const;
    void SetMonthCalFont(CFont* pFont, BOOL bRedraw = TRUE);

    using CDateTimeCtrl::GetRange;
    using CDateTimeCtrl::SetRange;
    // Copies out only the limits that are set (GDTR_MIN, GDTR_MAX in the result).
    DWORD GetRange(SYSTEMTIME* pMinRange, SYSTEMTIME* pMaxRange) const;
    // A null pointer clears that limit.
    BOOL SetRange(SYSTEMTIME* pMinRange, SYSTEMTIME* pMaxRange);

    static BOOL bComCtlInitialized;

protected:
    virtual BOOL InitDateTimeCtrl();
    virtual void PreSubclassWindow() override;

    COXMonthCalCtrl m_ctlMonthCal;

    afx_msg BOOL OnDropDown(NMHDR* pNotifyStruct, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};
