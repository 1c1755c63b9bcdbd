/*
 * Wraps the Windows toolbar control: calls become messages, and handles in the replies become
 * CImageList or window objects. The normal, hot and disabled image lists are separate sets, each
 * with its own pair of messages. Button pictures and texts can also be added from module
 * resources, for which the module holding the resource is looked up first.
 */
#include <afxcmn.h>

#include <qfc/ctlinit.h>

IMPLEMENT_DYNAMIC(CToolBarCtrl, CWnd)

CToolBarCtrl::CToolBarCtrl() {}

CToolBarCtrl::~CToolBarCtrl()
{
    DestroyWindow();
}

BOOL CToolBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QfcInitCommonControls(ICC_BAR_CLASSES);
    if (!CWnd::Create(TOOLBARCLASSNAMEA, nullptr, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    // The control must learn the size of TBBUTTON before any button is added, since it uses that
    // size to tell which version of the structure the program was built with.
    SetButtonStructSize(sizeof(TBBUTTON));
    return TRUE;
}

CSize CToolBarCtrl::GetButtonSize() const
{
    DWORD dwSize = (DWORD)Send(TB_GETBUTTONSIZE);
    return CSize(LOWORD(dwSize), HIWORD(dwSize));
}

CToolTipCtrl* CToolBarCtrl::GetToolTips() const
{
    return static_cast<CToolTipCtrl*>(CWnd::FromHandle((HWND)Send(TB_GETTOOLTIPS)));
}

void CToolBarCtrl::SetToolTips(CToolTipCtrl* pTip)
{
    Send(TB_SETTOOLTIPS, (WPARAM)pTip->GetSafeHwnd());
}

// Both sides are changed together, so the control's own notification target and the owner kept by
// CWnd stay the same window.
void CToolBarCtrl::SetOwner(CWnd* pWnd)
{
    // The control sends its notifications to this window from now on.
    Send(TB_SETPARENT, (WPARAM)pWnd->GetSafeHwnd());
    CWnd::SetOwner(pWnd);
}

CImageList* CToolBarCtrl::GetImageList() const
{
    return CImageList::FromHandle((HIMAGELIST)Send(TB_GETIMAGELIST));
}

CImageList* CToolBarCtrl::SetImageList(CImageList* pImageList)
{
    return CImageList::FromHandle(
        (HIMAGELIST)Send(TB_SETIMAGELIST, 0, (LPARAM)pImageList->GetSafeHandle()));
}

CImageList* CToolBarCtrl::GetHotImageList() const
{
    return CImageList::FromHandle((HIMAGELIST)Send(TB_GETHOTIMAGELIST));
}

CImageList* CToolBarCtrl::SetHotImageList(CImageList* pImageList)
{
    return CImageList::FromHandle(
        (HIMAGELIST)Send(TB_SETHOTIMAGELIST, 0, (LPARAM)pImageList->GetSafeHandle()));
}

CImageList* CToolBarCtrl::GetDisabledImageList() const
{
    return CImageList::FromHandle((HIMAGELIST)Send(TB_GETDISABLEDIMAGELIST));
}

CImageList* CToolBarCtrl::SetDisabledImageList(CImageList* pImageList)
{
    return CImageList::FromHandle(
        (HIMAGELIST)Send(TB_SETDISABLEDIMAGELIST, 0, (LPARAM)pImageList->GetSafeHandle()));
}

// Returns the index of the first new image, or -1 on failure. Buttons refer to their pictures by
// that index.
int CToolBarCtrl::AddBitmap(int nNumButtons, UINT nBitmapID)
{
    TBADDBITMAP tbab;
    tbab.hInst = AfxFindResourceHandle(MAKEINTRESOURCEA(nBitmapID), RT_BITMAP);
    tbab.nID = nBitmapID;
    return (int)Send(TB_ADDBITMAP, nNumButtons, (LPARAM)&tbab);
}

int CToolBarCtrl::AddBitmap(int nNumButtons, CBitmap* pBitmap)
{
    TBADDBITMAP tbab;
    // A null module tells the control that nID holds a bitmap handle and not a resource ID.
    tbab.hInst = nullptr;
    tbab.nID = (UINT_PTR)pBitmap->GetSafeHandle();
    return (int)Send(TB_ADDBITMAP, nNumButtons, (LPARAM)&tbab);
}

void CToolBarCtrl::SaveState(HKEY hKeyRoot, LPCTSTR lpszSubKey, LPCTSTR lpszValueName)
{
    TBSAVEPARAMSA tbs;
    tbs.hkr = hKeyRoot;
    tbs.pszSubKey = lpszSubKey;
    tbs.pszValueName = lpszValueName;
    // The same message both saves and restores, and TRUE selects saving. RestoreState must be
    // given the same key, subkey and value name to find the data again.
    Send(TB_SAVERESTOREA, TRUE, (LPARAM)&tbs);
}

void CToolBarCtrl::RestoreState(HKEY hKeyRoot, LPCTSTR lpszSubKey, LPCTSTR lpszValueName)
{
    TBSAVEPARAMSA tbs;
    tbs.hkr = hKeyRoot;
    tbs.pszSubKey = lpszSubKey;
    tbs.pszValueName = lpszValueName;
    Send(TB_SAVERESTOREA, FALSE, (LPARAM)&tbs);
}

// String resources are stored in blocks of 16, numbered from 1. ID 100 gives 100 >> 4 = 6, plus 1
// is block 7, and the module containing that block is passed on with the ID.
int CToolBarCtrl::AddString(UINT nStringID)
{
    return (int)Send(
        TB_ADDSTRINGA,
        (WPARAM)AfxFindResourceHandle(MAKEINTRESOURCEA((nStringID >> 4) + 1), RT_STRING),
        nStringID);
}
