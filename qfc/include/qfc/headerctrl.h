// Header control; every member sends its HDM_ message through the window.
#pragma once

#include <afxwin.h>
#include <qfc/imagelist.h>

// Wraps the Win32 header control, the strip of titles above columns. The inline members pack their
// arguments into wParam and lParam and cast the answer back; the control keeps the items, and
// structures passed by pointer go to it as they are. DrawItem and OnChildNotify are virtual, for
// derived classes.
class QFC_API CHeaderCtrl : public CWnd {
    DECLARE_DYNAMIC(CHeaderCtrl)
public:
    CHeaderCtrl();
    virtual ~CHeaderCtrl();

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetItemCount() const { return (int)Send(HDM_GETITEMCOUNT); }
    // Set the mask in the structure first; it tells the control which fields to fill.
    BOOL GetItem(int nPos, HDITEM* pHeaderItem) const
    {
        return (BOOL)Send(HDM_GETITEM, nPos, (LPARAM)pHeaderItem);
    }
    BOOL SetItem(int nPos, HDITEM* pHeaderItem)
    {
        return (BOOL)Send(HDM_SETITEM, nPos, (LPARAM)pHeaderItem);
    }
    int InsertItem(int nPos, HDITEM* phdi) { return (int)Send(HDM_INSERTITEM, nPos, (LPARAM)phdi); }
    BOOL DeleteItem(int nPos) { return (BOOL)Send(HDM_DELETEITEM, nPos); }
    BOOL Layout(HDLAYOUT* pHeaderLayout)
    {
        return (BOOL)Send(HDM_LAYOUT, 0, (LPARAM)pHeaderLayout);
    }
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const
    {
        return (BOOL)Send(HDM_GETITEMRECT, nIndex, (LPARAM)lpRect);
    }
    int HitTest(LPHDHITTESTINFO pHeaderHitTestInfo)
    {
        return (int)Send(HDM_HITTEST, 0, (LPARAM)pHeaderHitTestInfo);
    }
    // Position and index differ once items are reordered: after SetOrderArray(3, {2, 0, 1}),
    // OrderToIndex(0) gives 2.
    int OrderToIndex(int nOrder) const { return (int)Send(HDM_ORDERTOINDEX, nOrder); }
    BOOL GetOrderArray(LPINT piArray, int iCount = -1);
    BOOL SetOrderArray(int iCount, LPINT piArray)
    {
        return (BOOL)Send(HDM_SETORDERARRAY, iCount, (LPARAM)piArray);
    }
    CImageList* GetImageList() const;
    CImageList* SetImageList(CImageList* pImageList);
    CImageList* CreateDragImage(int nIndex);

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam,
                               LRESULT* pResult) override;
};
