/*
 * Wraps the Windows tree view: item calls fill a TVITEM whose mask names the fields that count and
 * send it. The setters share the long SetItem and the short InsertItem overloads share the long
 * one, so the structures are filled in one place each. Read calls start from a zeroed structure,
 * which decides what they return when the control fails. On destruction OnDestroy takes out image
 * lists held by the program's own objects before the base class goes on.
 */
#include <afxcmn.h>

#include <qfc/ctlinit.h>

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

BEGIN_MESSAGE_MAP(CTreeCtrl, CWnd)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CTreeCtrl::CTreeCtrl() {}

CTreeCtrl::~CTreeCtrl()
{
    // Destroyed while the object is still a CTreeCtrl, so that OnDestroy of this class gets to
    // run.
    DestroyWindow();
}

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QfcInitCommonControls(ICC_TREEVIEW_CLASSES);
    return CWnd::Create(WC_TREEVIEWA, nullptr, dwStyle, rect, pParentWnd, nID);
}

// Returns FALSE for an item that is not visible, for example under a collapsed parent; lpRect then
// holds no usable rectangle. With bTextOnly the rectangle covers just the label, otherwise the
// whole line.
BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const
{
    // The item goes in through the rectangle's first field.
    *reinterpret_cast<HTREEITEM*>(lpRect) = hItem;
    return (BOOL)Send(TVM_GETITEMRECT, (WPARAM)bTextOnly, (LPARAM)lpRect);
}

CImageList* CTreeCtrl::GetImageList(UINT nImageList) const
{
    return CImageList::FromHandle((HIMAGELIST)Send(TVM_GETIMAGELIST, nImageList));
}

CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    return CImageList::FromHandle(
        (HIMAGELIST)Send(TVM_SETIMAGELIST, nImageListType, (LPARAM)pImageList->GetSafeHandle()));
}

// TVM_GETITEM reports only success, so the length is measured afterwards. A text of 600 characters
// fills 256 and then 512, measuring 255 and 511, and fits on the third pass with 1024.
CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    TVITEM item = {};
    item.hItem = hItem;
    item.mask = TVIF_TEXT;
    CString str;
    int nLen = 128;
    int nRes;
    do {
        nLen *= 2;
        item.pszText = str.GetBufferSetLength(nLen);
        // Keeps the measuring below valid even if the control leaves the buffer untouched.
        item.pszText[0] = '\0';
        item.cchTextMax = nLen;
        if (!Send(TVM_GETITEM, 0, (LPARAM)&item)) {
            // A failed read, such as one for a bad item, gives an empty string.
            str.ReleaseBuffer(0);
            return str;
        }
        nRes = ::lstrlenA(item.pszText);
    } while (nRes >= nLen - 1);
    str.ReleaseBuffer(nRes);
    return str;
}

// Both outputs keep their old values when the call fails.
BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    TVITEM item = {};
    item.hItem = hItem;
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    BOOL bRes = (BOOL)Send(TVM_GETITEM, 0, (LPARAM)&item);
    if (bRes) {
        nImage = item.iImage;
        nSelectedImage = item.iSelectedImage;
    }
    return bRes;
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const
{
    TVITEM item = {};
    item.hItem = hItem;
    item.mask = TVIF_STATE;
    item.stateMask = nStateMask;
    Send(TVM_GETITEM, 0, (LPARAM)&item);
    // The control may report bits beyond those asked for, so the rest are masked off. After a
    // failed call the zeroed structure makes the result 0.
    return item.state & nStateMask;
}

// Returns 0 on failure, which cannot be told from stored data of 0.
DWORD CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    TVITEM item = {};
    item.hItem = hItem;
    item.mask = TVIF_PARAM;
    if (!Send(TVM_GETITEM, 0, (LPARAM)&item))
        return 0;
    return (DWORD)item.lParam;
}

// Only the fields named in nMask take effect. The callers below rely on this when they pass null
// or 0 for the rest: SetItemData, for instance, leaves the text alone although it passes no
// string.
BOOL CTreeCtrl::SetItem(HTREEITEM hItem, UINT nMask, LPCTSTR lpszItem, int nImage,
                        int nSelectedImage, UINT nState, UINT nStateMask, LPARAM lParam)
{
    TVITEM item = {};
    item.hItem = hItem;
    item.mask = nMask;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    item.state = nState;
    item.stateMask = nStateMask;
    item.lParam = lParam;
    return (BOOL)Send(TVM_SETITEM, 0, (LPARAM)&item);
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem)
{
    return SetItem(hItem, TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0);
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    return SetItem(hItem, TVIF_IMAGE | TVIF_SELECTEDIMAGE, nullptr, nImage, nSelectedImage, 0, 0,
                   0);
}

BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    return SetItem(hItem, TVIF_STATE, nullptr, 0, 0, nState, nStateMask, 0);
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD dwData)
{
    return SetItem(hItem, TVIF_PARAM, nullptr, 0, 0, 0, 0, (LPARAM)dwData);
}

// Reports the child flag the control gives for the item, which a program can set before it has
// inserted any children, as when branches are filled on expansion.
BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    TVITEM item = {};
    item.hItem = hItem;
    item.mask = TVIF_CHILDREN;
    Send(TVM_GETITEM, 0, (LPARAM)&item);
    return item.cChildren;
}

CEdit* CTreeCtrl::GetEditControl() const
{
    return static_cast<CEdit*>(CWnd::FromHandle((HWND)Send(TVM_GETEDITCONTROL)));
}

// Works only if the control has the TVS_EDITLABELS style and the focus. The edit window lasts only
// as long as the editing does.
CEdit* CTreeCtrl::EditLabel(HTREEITEM hItem)
{
    return static_cast<CEdit*>(CWnd::FromHandle((HWND)Send(TVM_EDITLABELA, 0, (LPARAM)hItem)));
}

// hParent may be TVI_ROOT for a top-level item, and hInsertAfter may be a sibling or TVI_FIRST,
// TVI_LAST or TVI_SORT. As in SetItem, values whose mask bit is off are ignored.
HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage,
                                UINT nState, UINT nStateMask, LPARAM lParam, HTREEITEM hParent,
                                HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCT tvis = {};
    tvis.hParent = hParent;
    tvis.hInsertAfter = hInsertAfter;
    tvis.item.mask = nMask;
    tvis.item.pszText = const_cast<LPTSTR>(lpszItem);
    tvis.item.iImage = nImage;
    tvis.item.iSelectedImage = nSelectedImage;
    tvis.item.state = nState;
    tvis.item.stateMask = nStateMask;
    tvis.item.lParam = lParam;
    return InsertItem(&tvis);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage,
                      0, 0, 0, hParent, hInsertAfter);
}

// Returns null when the point is on no item; the flags tell which part was hit or on which side
// the point lies.
HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    TVHITTESTINFO hti = {};
    hti.pt = pt;
    HTREEITEM h = (HTREEITEM)Send(TVM_HITTEST, 0, (LPARAM)&hti);
    if (pFlags != nullptr)
        *pFlags = hti.flags;
    return h;
}

// The tree needs an image list for this to work; without a drag image the result is null.
// Otherwise the caller owns the returned object and must delete it.
CImageList* CTreeCtrl::CreateDragImage(HTREEITEM hItem)
{
    HIMAGELIST hImageList = (HIMAGELIST)Send(TVM_CREATEDRAGIMAGE, 0, (LPARAM)hItem);
    if (hImageList == nullptr)
        return nullptr;
    CImageList* pImageList = new CImageList;
    pImageList->Attach(hImageList);
    return pImageList;
}

// Only a list with a permanent CImageList object is taken out, which ends the control's use of a
// handle that the object may free at any time. Other lists stay set.
void CTreeCtrl::RemoveImageList(int nImageList)
{
    HIMAGELIST h = (HIMAGELIST)Send(TVM_GETIMAGELIST, nImageList);
    if (CImageList::FromHandlePermanent(h) != nullptr)
        Send(TVM_SETIMAGELIST, nImageList, 0);
}

void CTreeCtrl::OnDestroy()
{
    // Done on WM_DESTROY, while the window still exists and can answer messages.
    RemoveImageList(TVSIL_NORMAL);
    RemoveImageList(TVSIL_STATE);
    CWnd::OnDestroy();
}
