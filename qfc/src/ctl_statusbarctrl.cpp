/*
 * Wraps the Windows status bar. The text calls split one packed reply into a length in the low
 * word and a drawing type in the high word, and owner-drawn panes reach DrawItem by way of
 * OnChildNotify.
 */
#include <afxcmn.h>

#include <qfc/ctlinit.h>

IMPLEMENT_DYNAMIC(CStatusBarCtrl, CWnd)

CStatusBarCtrl::CStatusBarCtrl() {}

CStatusBarCtrl::~CStatusBarCtrl()
{
    DestroyWindow();
}

BOOL CStatusBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QfcInitCommonControls(ICC_BAR_CLASSES);
    return CWnd::Create(STATUSCLASSNAMEA, nullptr, dwStyle, rect, pParentWnd, nID);
}

CString CStatusBarCtrl::GetText(int nPane, int* pType) const
{
    CString str;
    // The length is asked first because SB_GETTEXT takes no buffer size; the extra character holds
    // the terminator.
    int nLength = LOWORD(Send(SB_GETTEXTLENGTHA, nPane));
    DWORD dwResult = (DWORD)Send(SB_GETTEXTA, nPane, (LPARAM)str.GetBufferSetLength(nLength + 1));
    str.ReleaseBuffer(nLength);
    if (pType != nullptr)
        *pType = HIWORD(dwResult);
    return str;
}

// Here lpszText is the output buffer and needs room for GetTextLength plus one. A reply of
// 0x01000005 means 5 characters with type 0x0100.
int CStatusBarCtrl::GetText(LPCTSTR lpszText, int nPane, int* pType) const
{
    DWORD dwResult = (DWORD)Send(SB_GETTEXTA, nPane, (LPARAM)lpszText);
    if (pType != nullptr)
        *pType = HIWORD(dwResult);
    return LOWORD(dwResult);
}

int CStatusBarCtrl::GetTextLength(int nPane, int* pType) const
{
    DWORD dwResult = (DWORD)Send(SB_GETTEXTLENGTHA, nPane);
    if (pType != nullptr)
        *pType = HIWORD(dwResult);
    return LOWORD(dwResult);
}

BOOL CStatusBarCtrl::GetBorders(int& nHorz, int& nVert, int& nSpacing) const
{
    int borders[3] = {0, 0, 0};
    BOOL bResult = (BOOL)Send(SB_GETBORDERS, 0, (LPARAM)borders);
    nHorz = borders[0];
    nVert = borders[1];
    nSpacing = borders[2];
    return bResult;
}

// Empty by default, so owner-drawn panes stay blank until a derived class draws them.
void CStatusBarCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CStatusBarCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    return TRUE;
}
