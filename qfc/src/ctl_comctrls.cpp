/*
 * Wraps four Windows common controls as CWnd classes. Each Create first has the control's window
 * class set up and then creates the window by class name; the other methods send control messages
 * and unpack the replies.
 */
#include <afxcmn.h>

#include <qfc/ctlinit.h>

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CAnimateCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

CProgressCtrl::CProgressCtrl() {}

CProgressCtrl::~CProgressCtrl()
{
    // Done here, while the object is still a complete CProgressCtrl, rather than left to the base
    // destructor.
    DestroyWindow();
}

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Must come first, since a window cannot be created from a class that is not yet registered.
    QfcInitCommonControls(ICC_PROGRESS_CLASS);
    return CWnd::Create(PROGRESS_CLASSA, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper)
{
    // The control fills in both limits whatever the flag says; the zeros remain if no control
    // answers.
    PBRANGE range = {0, 0};
    Send(PBM_GETRANGE, FALSE, (LPARAM)&range);
    nLower = range.iLow;
    nUpper = range.iHigh;
}

CAnimateCtrl::CAnimateCtrl() {}

CAnimateCtrl::~CAnimateCtrl()
{
    DestroyWindow();
}

BOOL CAnimateCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QfcInitCommonControls(ICC_ANIMATE_CLASS);
    return CWnd::Create(ANIMATE_CLASSA, nullptr, dwStyle, rect, pParentWnd, nID);
}

CSpinButtonCtrl::CSpinButtonCtrl() {}

CSpinButtonCtrl::~CSpinButtonCtrl()
{
    DestroyWindow();
}

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QfcInitCommonControls(ICC_UPDOWN_CLASS);
    return CWnd::Create(UPDOWN_CLASSA, nullptr, dwStyle, rect, pParentWnd, nID);
}

// Returns the previous buddy window, not the new one.
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
    return CWnd::FromHandle((HWND)Send(UDM_SETBUDDY, (WPARAM)pWndBuddy->GetSafeHwnd()));
}

CWnd* CSpinButtonCtrl::GetBuddy() const
{
    return CWnd::FromHandle((HWND)Send(UDM_GETBUDDY));
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    DWORD dwRange = (DWORD)Send(UDM_GETRANGE);
    // The reply packs the upper limit in the low word and the lower in the high word. The casts to
    // short keep the sign: 0xFFF60064 gives upper 100 and lower -10.
    upper = (int)(short)LOWORD(dwRange);
    lower = (int)(short)HIWORD(dwRange);
}

CSliderCtrl::CSliderCtrl() {}

CSliderCtrl::~CSliderCtrl()
{
    DestroyWindow();
}

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QfcInitCommonControls(ICC_BAR_CLASSES);
    return CWnd::Create(TRACKBAR_CLASSA, nullptr, dwStyle, rect, pParentWnd, nID);
}

// TRUE asks for the buddy at the left or top end of the slider, FALSE for the one at the right or
// bottom.
CWnd* CSliderCtrl::GetBuddy(BOOL fLocation) const
{
    return CWnd::FromHandle((HWND)Send(TBM_GETBUDDY, fLocation));
}

// Sets the buddy at the end chosen by fLocation and returns the one that was there before.
CWnd* CSliderCtrl::SetBuddy(CWnd* pWndBuddy, BOOL fLocation)
{
    return CWnd::FromHandle((HWND)Send(TBM_SETBUDDY, fLocation, (LPARAM)pWndBuddy->GetSafeHwnd()));
}
