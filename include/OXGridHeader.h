// The grid list's header: draws the sorted column's heading with a sort arrow and can lock
// column resizing.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

class AFX_EXT_CLASS COXGridHeader : public CHeaderCtrl {
    DECLARE_DYNAMIC(COXGridHeader)
public:
    COXGridHeader();
    virtual ~COXGridHeader();

    // nDirection: 1 ascending, -1 descending, 0 no arrow.
    BOOL SortColumn(int nColumn, int nDirection);
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

    BOOL m_bResizing;
    int m_nSortColumn;
    int m_nSortDirection;

protected:
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg BOOL OnHdrCtrlNotify(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};
