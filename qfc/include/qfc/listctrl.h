// List view control. Every member sends its LVM_ message through the window, so a derived
// class's message handlers see calls made through this interface.
#pragma once

#include <afxwin.h>
#include <qfc/imagelist.h>

// Wraps the Win32 list view control, which itself keeps the items, columns and selection. The
// inline members pack their arguments into one message and cast the answer back, so a structure
// such as LVITEM is read or filled by the control, as its mask directs. The image list calls deal
// in CImageList objects rather than handles. CHeaderCtrl needs only this forward declaration,
// since the class returns no more than a pointer to it.
class CHeaderCtrl;

class QFC_API CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    CListCtrl();
    virtual ~CListCtrl();

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    COLORREF GetBkColor() const { return (COLORREF)Send(LVM_GETBKCOLOR); }
    BOOL SetBkColor(COLORREF cr) { return (BOOL)Send(LVM_SETBKCOLOR, 0, cr); }
    COLORREF GetTextColor() const { return (COLORREF)Send(LVM_GETTEXTCOLOR); }
    BOOL SetTextColor(COLORREF cr) { return (BOOL)Send(LVM_SETTEXTCOLOR, 0, cr); }
    COLORREF GetTextBkColor() const { return (COLORREF)Send(LVM_GETTEXTBKCOLOR); }
    BOOL SetTextBkColor(COLORREF cr) { return (BOOL)Send(LVM_SETTEXTBKCOLOR, 0, cr); }

    CImageList* GetImageList(int nImageList) const;
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);

    int GetItemCount() const { return (int)Send(LVM_GETITEMCOUNT); }
    // In an LVS_OWNERDATA control this sets the number of items; in others it only reserves room,
    // and GetItemCount stays as it was.
    void SetItemCount(int nItems) { Send(LVM_SETITEMCOUNT, nItems); }
    // No index is passed: the control reads mask, iItem and iSubItem from the structure, so set
    // them before the call.
    BOOL GetItem(LVITEM* pItem) const { return (BOOL)Send(LVM_GETITEM, 0, (LPARAM)pItem); }
    BOOL SetItem(const LVITEM* pItem) { return (BOOL)Send(LVM_SETITEM, 0, (LPARAM)pItem); }
    BOOL SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState,
                 UINT nStateMask, LPARAM lParam);
    UINT GetItemState(int nItem, UINT nMask) const
    {
        return (UINT)Send(LVM_GETITEMSTATE, nItem, nMask);
    }
    // The control uses only state and stateMask from the structure and changes just the bits in
    // stateMask. An nItem of -1 applies the change to all items.
    BOOL SetItemState(int nItem, LVITEM* pItem)
    {
        return (BOOL)Send(LVM_SETITEMSTATE, nItem, (LPARAM)pItem);
    }
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    CString GetItemText(int nItem, int nSubItem) const;
    int GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const;
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    DWORD GetItemData(int nItem) const;
    BOOL SetItemData(int nItem, DWORD dwData);
    UINT GetCallbackMask() const { return (UINT)Send(LVM_GETCALLBACKMASK); }
    BOOL SetCallbackMask(UINT nMask) { return (BOOL)Send(LVM_SETCALLBACKMASK, nMask); }
    // The search starts after nItem, and -1 starts it at the first item. Calling with
    // LVNI_SELECTED and passing each result back in walks the selection until -1 comes back.
    int GetNextItem(int nItem, int nFlags) const
    {
        return (int)Send(LVM_GETNEXTITEM, nItem, MAKELPARAM(nFlags, 0));
    }
    UINT GetSelectedCount() const { return (UINT)Send(LVM_GETSELECTEDCOUNT); }
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref);
    // Sends a pointer to the point, so coordinates keep 32 bits; LVM_SETITEMPOSITION would pack
    // them into 16 bits each.
    BOOL SetItemPosition(int nItem, POINT pt)
    {
        return (BOOL)Send(LVM_SETITEMPOSITION32, nItem, (LPARAM)&pt);
    }
    BOOL GetItemPosition(int nItem, LPPOINT lpPoint) const
    {
        return (BOOL)Send(LVM_GETITEMPOSITION, nItem, (LPARAM)lpPoint);
    }
    int GetStringWidth(LPCTSTR lpsz) const
    {
        return (int)Send(LVM_GETSTRINGWIDTH, 0, (LPARAM)lpsz);
    }
    CEdit* GetEditControl() const;
    CHeaderCtrl* GetHeaderCtrl() const;
    BOOL GetColumn(int nCol, LVCOLUMN* pColumn) const
    {
        return (BOOL)Send(LVM_GETCOLUMN, nCol, (LPARAM)pColumn);
    }
    BOOL SetColumn(int nCol, const LVCOLUMN* pColumn)
    {
        return (BOOL)Send(LVM_SETCOLUMN, nCol, (LPARAM)pColumn);
    }
    int GetColumnWidth(int nCol) const { return (int)Send(LVM_GETCOLUMNWIDTH, nCol); }
    // cx is sent in the low 16 bits, so LVSCW_AUTOSIZE (-1) goes out as 0xFFFF.
    BOOL SetColumnWidth(int nCol, int cx)
    {
        return (BOOL)Send(LVM_SETCOLUMNWIDTH, nCol, MAKELPARAM(cx, 0));
    }
    BOOL GetViewRect(LPRECT lpRect) const { return (BOOL)Send(LVM_GETVIEWRECT, 0, (LPARAM)lpRect); }
    int GetTopIndex() const { return (int)Send(LVM_GETTOPINDEX); }
    int GetCountPerPage() const { return (int)Send(LVM_GETCOUNTPERPAGE); }
    BOOL GetOrigin(LPPOINT lpPoint) const { return (BOOL)Send(LVM_GETORIGIN, 0, (LPARAM)lpPoint); }
    DWORD GetExtendedStyle() const { return (DWORD)Send(LVM_GETEXTENDEDLISTVIEWSTYLE); }
    // The mask in wParam is 0, which makes dwNewStyle replace the whole set of extended styles. To
    // add one, OR it with GetExtendedStyle(); the result is the previous set.
    DWORD SetExtendedStyle(DWORD dwNewStyle)
    {
        return (DWORD)Send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, dwNewStyle);
    }
    CSize SetIconSpacing(int cx, int cy);
    CSize SetIconSpacing(CSize size) { return SetIconSpacing(size.cx, size.cy); }
    int GetHotItem() const { return (int)Send(LVM_GETHOTITEM); }
    int SetHotItem(int iIndex) { return (int)Send(LVM_SETHOTITEM, iIndex); }
    int GetSelectionMark() const { return (int)Send(LVM_GETSELECTIONMARK); }
    int SetSelectionMark(int iIndex) { return (int)Send(LVM_SETSELECTIONMARK, 0, iIndex); }
    BOOL GetCheck(int nItem) const;
    BOOL SetCheck(int nItem, BOOL fCheck = TRUE);

    int InsertItem(const LVITEM* pItem) { return (int)Send(LVM_INSERTITEM, 0, (LPARAM)pItem); }
    int InsertItem(int nItem, LPCTSTR lpszItem);
    int InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    int InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask,
                   int nImage, LPARAM lParam);
    BOOL DeleteItem(int nItem) { return (BOOL)Send(LVM_DELETEITEM, nItem); }
    BOOL DeleteAllItems() { return (BOOL)Send(LVM_DELETEALLITEMS); }
    // The search starts after nStart, so the default -1 takes in item 0; -1 is also the answer
    // when nothing matches.
    int FindItem(LVFINDINFO* pFindInfo, int nStart = -1) const
    {
        return (int)Send(LVM_FINDITEM, nStart, (LPARAM)pFindInfo);
    }
    int HitTest(LVHITTESTINFO* pHitTestInfo) const
    {
        return (int)Send(LVM_HITTEST, 0, (LPARAM)pHitTestInfo);
    }
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    int SubItemHitTest(LPLVHITTESTINFO pInfo)
    {
        return (int)Send(LVM_SUBITEMHITTEST, 0, (LPARAM)pInfo);
    }
    BOOL EnsureVisible(int nItem, BOOL bPartialOK)
    {
        return (BOOL)Send(LVM_ENSUREVISIBLE, nItem, MAKELPARAM(bPartialOK, 0));
    }
    BOOL Scroll(CSize size) { return (BOOL)Send(LVM_SCROLL, size.cx, size.cy); }
    // Only marks the items for repainting; UpdateWindow shows them at once.
    BOOL RedrawItems(int nFirst, int nLast) { return (BOOL)Send(LVM_REDRAWITEMS, nFirst, nLast); }
    BOOL Arrange(UINT nCode) { return (BOOL)Send(LVM_ARRANGE, nCode); }
    CEdit* EditLabel(int nItem);
    int InsertColumn(int nCol, const LVCOLUMN* pColumn)
    {
        return (int)Send(LVM_INSERTCOLUMN, nCol, (LPARAM)pColumn);
    }
    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT,
                     int nWidth = -1, int nSubItem = -1);
    BOOL DeleteColumn(int nCol) { return (BOOL)Send(LVM_DELETECOLUMN, nCol); }
    CImageList* CreateDragImage(int nItem, LPPOINT lpPoint);
    BOOL Update(int nItem) { return (BOOL)Send(LVM_UPDATE, nItem); }
    // The data goes in wParam and the callback in lParam. The callback gets the lParam values of
    // two items, not their indexes, and dwData third, so items need item data that tells them
    // apart before the sort.
    BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD dwData)
    {
        return (BOOL)Send(LVM_SORTITEMS, dwData, (LPARAM)pfnCompare);
    }

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    // Takes a permanent image list back out of the control before the control destroys it.
    void RemoveImageList(int nImageList);
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam,
                               LRESULT* pResult) override;

    // WM_NCDESTROY is the last message the window gets. ON_WM_NCDESTROY binds its handler by this
    // name and signature.
    afx_msg void OnNcDestroy();
    DECLARE_MESSAGE_MAP()
};
