/*
 * Wraps the Windows list view: most calls fill an LVITEM or LVCOLUMN and send it, with a mask
 * naming the fields that count. The short InsertItem overloads feed the long one, and the item
 * data and check box calls build on SetItem and SetItemState. When the window goes away,
 * OnNcDestroy first takes out the image lists that belong to the program's own objects. Owner-draw
 * requests go from OnChildNotify to DrawItem.
 */
#include <afxcmn.h>

#include <qfc/ctlinit.h>

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

BEGIN_MESSAGE_MAP(CListCtrl, CWnd)
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CListCtrl::CListCtrl() {}

CListCtrl::~CListCtrl()
{
    // The window has to go while the object is still a CListCtrl; in the base destructor
    // OnNcDestroy of this class would no longer be reached and the image lists would not be taken
    // out.
    DestroyWindow();
}

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QfcInitCommonControls(ICC_LISTVIEW_CLASSES);
    return CWnd::Create(WC_LISTVIEWA, nullptr, dwStyle, rect, pParentWnd, nID);
}

CImageList* CListCtrl::GetImageList(int nImageList) const
{
    return CImageList::FromHandle((HIMAGELIST)Send(LVM_GETIMAGELIST, nImageList));
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    return CImageList::FromHandle(
        (HIMAGELIST)Send(LVM_SETIMAGELIST, nImageListType, (LPARAM)pImageList->GetSafeHandle()));
}

BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage,
                        UINT nState, UINT nStateMask, LPARAM lParam)
{
    LVITEM lvi = {};
    lvi.mask = nMask;
    lvi.iItem = nItem;
    lvi.iSubItem = nSubItem;
    lvi.stateMask = nStateMask;
    lvi.state = nState;
    lvi.pszText = const_cast<LPTSTR>(lpszItem);
    lvi.iImage = nImage;
    lvi.lParam = lParam;
    return (BOOL)Send(LVM_SETITEM, 0, (LPARAM)&lvi);
}

// Only the bits in nMask change. The item index travels as the message's wParam, and -1 applies
// the state to every item.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEM lvi = {};
    lvi.stateMask = nMask;
    lvi.state = nState;
    return (BOOL)Send(LVM_SETITEMSTATE, nItem, (LPARAM)&lvi);
}

// The returned length excludes the terminator, so a full buffer of 256 reports 255. A text of 300
// characters gives 255 on the first pass, which triggers a retry with 512; 300 is below 511, so
// the loop ends.
CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    LVITEM lvi = {};
    lvi.iSubItem = nSubItem;
    CString str;
    int nLen = 128;
    int nRes;
    // A text that fills the buffer may have been cut: retry with twice the room.
    do {
        nLen *= 2;
        lvi.cchTextMax = nLen;
        // Set again on each pass, since growing the string can move its buffer.
        lvi.pszText = str.GetBufferSetLength(nLen);
        nRes = (int)Send(LVM_GETITEMTEXT, nItem, (LPARAM)&lvi);
    } while (nRes >= nLen - 1);
    str.ReleaseBuffer(nRes);
    return str;
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const
{
    LVITEM lvi = {};
    lvi.iSubItem = nSubItem;
    lvi.cchTextMax = nLen;
    lvi.pszText = lpszText;
    return (int)Send(LVM_GETITEMTEXT, nItem, (LPARAM)&lvi);
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    LVITEM lvi = {};
    lvi.iSubItem = nSubItem;
    lvi.pszText = const_cast<LPTSTR>(lpszText);
    return (BOOL)Send(LVM_SETITEMTEXT, nItem, (LPARAM)&lvi);
}

// A failed call returns 0, which looks the same as stored data of 0.
DWORD CListCtrl::GetItemData(int nItem) const
{
    LVITEM lvi = {};
    lvi.iItem = nItem;
    lvi.mask = LVIF_PARAM;
    if (!Send(LVM_GETITEM, 0, (LPARAM)&lvi))
        return 0;
    return (DWORD)lvi.lParam;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD dwData)
{
    return SetItem(nItem, 0, LVIF_PARAM, nullptr, 0, 0, 0, (LPARAM)dwData);
}

// The message reads which part of the item is wanted from the left field and then overwrites the
// whole rectangle with the answer.
BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    lpRect->left = (LONG)nCode;
    return (BOOL)Send(LVM_GETITEMRECT, nItem, (LPARAM)lpRect);
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref)
{
    // Input again travels in the output rectangle: the subitem in top and the wanted area in left.
    ref.top = iSubItem;
    ref.left = nArea;
    return (BOOL)Send(LVM_GETSUBITEMRECT, iItem, (LPARAM)(LPRECT)&ref);
}

CEdit* CListCtrl::GetEditControl() const
{
    return static_cast<CEdit*>(CWnd::FromHandle((HWND)Send(LVM_GETEDITCONTROL)));
}

CEdit* CListCtrl::EditLabel(int nItem)
{
    return static_cast<CEdit*>(CWnd::FromHandle((HWND)Send(LVM_EDITLABEL, nItem)));
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    return static_cast<CHeaderCtrl*>(CWnd::FromHandle((HWND)Send(LVM_GETHEADER)));
}

CSize CListCtrl::SetIconSpacing(int cx, int cy)
{
    DWORD dwRet = (DWORD)Send(LVM_SETICONSPACING, 0, MAKELPARAM(cx, cy));
    return CSize(LOWORD(dwRet), HIWORD(dwRet));
}

// The state image index sits in bits 12 to 15. A checked item has 0x2000 there, which shifts down
// to 2 and gives 1; an unchecked one has 0x1000 and gives 0.
BOOL CListCtrl::GetCheck(int nItem) const
{
    // State image 1 is "unchecked", 2 is "checked".
    return (BOOL)((GetItemState(nItem, LVIS_STATEIMAGEMASK) >> 12) - 1);
}

BOOL CListCtrl::SetCheck(int nItem, BOOL fCheck)
{
    return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), LVIS_STATEIMAGEMASK);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}

int CListCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask,
                          int nImage, LPARAM lParam)
{
    LVITEM item = {};
    item.mask = nMask;
    item.iItem = nItem;
    item.state = nState;
    item.stateMask = nStateMask;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(&item);
}

// Returns -1 when no item is hit; the flags then still tell where the point lies.
int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO hti = {};
    hti.pt = pt;
    int nRes = (int)Send(LVM_HITTEST, 0, (LPARAM)&hti);
    if (pFlags != nullptr)
        *pFlags = hti.flags;
    return nRes;
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth,
                            int nSubItem)
{
    LVCOLUMN column = {};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.pszText = const_cast<LPTSTR>(lpszColumnHeading);
    column.fmt = nFormat;
    // For the width and the subitem -1 means not given: the mask bit stays off and the control
    // applies its own default.
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}

CImageList* CListCtrl::CreateDragImage(int nItem, LPPOINT lpPoint)
{
    HIMAGELIST hImageList = (HIMAGELIST)Send(LVM_CREATEDRAGIMAGE, nItem, (LPARAM)lpPoint);
    if (hImageList == nullptr)
        return nullptr;
    // The caller owns this object and must delete it.
    CImageList* pImageList = new CImageList;
    pImageList->Attach(hImageList);
    return pImageList;
}

void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    return TRUE;
}

// A list view destroys the image lists it still holds when it goes away, unless it has the
// LVS_SHAREIMAGELISTS style. A list with a permanent CImageList object is therefore unset first,
// so that the object keeps a live handle; other lists stay with the control.
void CListCtrl::RemoveImageList(int nImageList)
{
    HIMAGELIST h = (HIMAGELIST)Send(LVM_GETIMAGELIST, nImageList);
    if (CImageList::FromHandlePermanent(h) != nullptr)
        Send(LVM_SETIMAGELIST, nImageList, 0);
}

void CListCtrl::OnNcDestroy()
{
    // This must precede the base handler, after which the window handle is gone and no message
    // could be sent.
    RemoveImageList(LVSIL_NORMAL);
    RemoveImageList(LVSIL_SMALL);
    RemoveImageList(LVSIL_STATE);
    CWnd::OnNcDestroy();
}
