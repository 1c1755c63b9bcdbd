// Tree view control; every member sends its TVM_ message through the window.
#pragma once

#include <afxwin.h>
#include <qfc/imagelist.h>

// Drives the common tree view control, which owns the items; callers hold HTREEITEM handles that
// stay valid until the item is deleted. InsertItem yields a handle, the navigation members reach
// others through GetNextItem, and the selection members go through Select. Item contents travel in
// a TVITEM whose mask names the fields that count.
class QFC_API CTreeCtrl : public CWnd {
    DECLARE_DYNAMIC(CTreeCtrl)
public:
    CTreeCtrl();
    virtual ~CTreeCtrl();

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    BOOL GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const;
    UINT GetCount() const { return (UINT)Send(TVM_GETCOUNT); }
    UINT GetIndent() const { return (UINT)Send(TVM_GETINDENT); }
    // A value below the control's minimum is raised to that minimum, so GetIndent may return more
    // than was set.
    void SetIndent(UINT nIndent) { Send(TVM_SETINDENT, nIndent); }
    CImageList* GetImageList(UINT nImageList) const;
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    // The relation code goes in WPARAM and the starting item in LPARAM. Null means there is no
    // such item, which ends a walk made with GetChildItem and then repeated GetNextSiblingItem.
    // Codes such as TVGN_CARET and TVGN_ROOT need no starting item, hence the nullptr in their
    // callers.
    HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const
    {
        return (HTREEITEM)Send(TVM_GETNEXTITEM, nCode, (LPARAM)hItem);
    }
    HTREEITEM GetChildItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXT); }
    HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const
    {
        return GetNextItem(hItem, TVGN_PREVIOUS);
    }
    HTREEITEM GetParentItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PARENT); }
    HTREEITEM GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
    HTREEITEM GetNextVisibleItem(HTREEITEM hItem) const
    {
        return GetNextItem(hItem, TVGN_NEXTVISIBLE);
    }
    HTREEITEM GetPrevVisibleItem(HTREEITEM hItem) const
    {
        return GetNextItem(hItem, TVGN_PREVIOUSVISIBLE);
    }
    HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
    HTREEITEM GetDropHilightItem() const { return GetNextItem(nullptr, TVGN_DROPHILITE); }
    HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
    // The caller sets hItem and mask, and for TVIF_TEXT also pszText and cchTextMax. Read the text
    // through pszText afterwards, as the control may have pointed it elsewhere.
    BOOL GetItem(TVITEM* pItem) const { return (BOOL)Send(TVM_GETITEM, 0, (LPARAM)pItem); }
    CString GetItemText(HTREEITEM hItem) const;
    BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;
    DWORD GetItemData(HTREEITEM hItem) const;
    BOOL SetItem(TVITEM* pItem) { return (BOOL)Send(TVM_SETITEM, 0, (LPARAM)pItem); }
    BOOL SetItem(HTREEITEM hItem, UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage,
                 UINT nState, UINT nStateMask, LPARAM lParam);
    BOOL SetItemText(HTREEITEM hItem, LPCTSTR lpszItem);
    BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage);
    BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask);
    BOOL SetItemData(HTREEITEM hItem, DWORD dwData);
    BOOL ItemHasChildren(HTREEITEM hItem) const;
    CEdit* GetEditControl() const;
    // Counts the rows that fit fully in the client area, not the items present, so it can exceed
    // GetCount.
    UINT GetVisibleCount() const { return (UINT)Send(TVM_GETVISIBLECOUNT); }

    HTREEITEM InsertItem(LPTVINSERTSTRUCT lpInsertStruct)
    {
        return (HTREEITEM)Send(TVM_INSERTITEM, 0, (LPARAM)lpInsertStruct);
    }
    HTREEITEM InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                         UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter);
    HTREEITEM InsertItem(LPCTSTR lpszItem, HTREEITEM hParent = TVI_ROOT,
                         HTREEITEM hInsertAfter = TVI_LAST);
    HTREEITEM InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage,
                         HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
    // The item's whole subtree goes with it, so handles to its descendants become invalid too.
    BOOL DeleteItem(HTREEITEM hItem) { return (BOOL)Send(TVM_DELETEITEM, 0, (LPARAM)hItem); }
    BOOL DeleteAllItems() { return (BOOL)Send(TVM_DELETEITEM, 0, (LPARAM)TVI_ROOT); }
    // The control sends its expanding notifications for an item's first expansion by this message,
    // then stays silent while TVIS_EXPANDEDONCE is set. Code that fills children on demand must
    // not count on later ones; TVE_COLLAPSE with TVE_COLLAPSERESET removes the children and clears
    // the flag.
    BOOL Expand(HTREEITEM hItem, UINT nCode)
    {
        return (BOOL)Send(TVM_EXPAND, nCode, (LPARAM)hItem);
    }
    BOOL Select(HTREEITEM hItem, UINT nCode)
    {
        return (BOOL)Send(TVM_SELECTITEM, nCode, (LPARAM)hItem);
    }
    // Null clears the selection. The change raises the selection notifications, so a handler that
    // calls this can be entered again.
    BOOL SelectItem(HTREEITEM hItem) { return Select(hItem, TVGN_CARET); }
    BOOL SelectDropTarget(HTREEITEM hItem) { return Select(hItem, TVGN_DROPHILITE); }
    BOOL SelectSetFirstVisible(HTREEITEM hItem) { return Select(hItem, TVGN_FIRSTVISIBLE); }
    CEdit* EditLabel(HTREEITEM hItem);
    HTREEITEM HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    // The caller sets pt in client coordinates. The control fills in flags and hItem, and the
    // result is null when no item is at the point.
    HTREEITEM HitTest(TVHITTESTINFO* pHitTestInfo) const
    {
        return (HTREEITEM)Send(TVM_HITTEST, 0, (LPARAM)pHitTestInfo);
    }
    CImageList* CreateDragImage(HTREEITEM hItem);
    // Sorts the direct children by text; the zero WPARAM leaves deeper levels alone.
    BOOL SortChildren(HTREEITEM hItem) { return (BOOL)Send(TVM_SORTCHILDREN, 0, (LPARAM)hItem); }
    // Zero is not a plain failure: the control also returns it when it had to expand a parent to
    // show the item.
    BOOL EnsureVisible(HTREEITEM hItem) { return (BOOL)Send(TVM_ENSUREVISIBLE, 0, (LPARAM)hItem); }
    // The callback receives the lParam values of two items, not their handles, so each child needs
    // data it can be compared by.
    BOOL SortChildrenCB(LPTVSORTCB pSort)
    {
        return (BOOL)Send(TVM_SORTCHILDRENCB, 0, (LPARAM)pSort);
    }

protected:
    void RemoveImageList(int nImageList);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
