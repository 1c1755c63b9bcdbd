// A report-view list for tabular data: grid lines, check boxes in the rows' state images,
// editable columns with in-place editing of any cell, sorting by a header click with an arrow,
// and a context menu offered to the parent first. The creator gives LVS_REPORT and
// LVS_OWNERDRAWFIXED; rows are painted by the grid.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>
#include <afxtempl.h>

#include "OXGridEdit.h"
#include "OXGridHeader.h"

#include <vector>

// Sent to the parent in a WM_NOTIFY before the grid shows its context menu; the data is a
// GRIDCONTEXTMENU. A non-zero answer means the parent handled it.
#define GLN_CONTEXTMENU 0x8089

typedef struct _tagNMGRIDLIST {
    NMHDR hdr;
    LPARAM lParam;
} NMGRIDLIST;

struct GRIDCONTEXTMENU {
    CMenu* pMenu;
    POINT point;  // screen coordinates; (-1, -1) when the keyboard asked
};

class COXGridList;

// The lParamSort of every sort the grid runs; a replacement comparison receives it too.
struct GRIDSORTINFO {
    COXGridList* pList;
    int nColumn;
    BOOL bAscending;
};

class AFX_EXT_CLASS COXGridList : public CListCtrl {
public:
    enum EUseExtendedData {
        ED_NONE = 1,
        ED_ADDING = 2,
        ED_USED = 3,
        ED_REMOVING = 4
    };
    static const EUseExtendedData m_eFirstED;
    static const EUseExtendedData m_eLastED;
    static int m_nListEditXOffset;
    static int m_nListEditYOffset;
    static int m_nListEditCXOffset;
    static int m_nListEditCYOffset;

    COXGridList();
    virtual ~COXGridList();

    virtual void InitGrid();

    BOOL SetSortable(BOOL bSortable);
    BOOL GetSortable() const { return m_bSortable; }
    virtual BOOL SortColumn(int nColumn);
    BOOL SortColumn(int nColumn, BOOL bAscending);
    int GetSortColumn() const { return m_nSortColumn; }
    // While the grid is sortable, a replacement comparison (like the list's display-info and
    // custom-draw notifications) receives each row's raw item data: the address of a cell whose
    // first 32 bits hold the caller's value.
    void SetGridCompareFunc(PFNLVCOMPARE pfnCompare) { m_pfnCompare = pfnCompare; }
    BOOL SetResizing(BOOL bResizing);
    BOOL GetResizing() const { return m_gridHeader.m_bResizing; }

    virtual int GetNumCols() const { return m_nNumCols; }
    virtual BOOL SetEqualWidth();
    virtual BOOL SetGridLines(BOOL bGridLines, COLORREF crColor = RGB(192, 192, 192),
                              BOOL bRedraw = TRUE);
    virtual BOOL GetGridLines(BOOL& bGridLines, COLORREF& crColor) const;
    virtual BOOL SetGridLineOrientation(BOOL bHorizontal, BOOL bVertical);
    BOOL GetGridLineOrientation(BOOL& bHorizontal, BOOL& bVertical) const;

    int GetCurSel() const;
    BOOL SetCurSel(int nItem, BOOL bSelect = TRUE);
    BOOL IsSelected(int nItem) const;
    int GetSelCount() const;
    void SetShowSel(BOOL bShowSel) { m_bShowSel = bShowSel; }
    int GetCurFocus() const;
    BOOL SetCurFocus(int nItem, BOOL bFocus = TRUE);
    virtual BOOL SetTextFont(CFont* pFont = nullptr, BOOL bRedraw = TRUE);
    virtual BOOL SetShowSelAlways(BOOL bShowSelAlways);
    BOOL GetShowSelAlways() const;
    virtual void SetMultipleSelection(BOOL bMultiple);
    BOOL GetMultipleSelection() const;
    virtual void SetEditable(BOOL bEditable = TRUE, int nColumn = -1);
    BOOL GetEditable(int nColumn) const;
    virtual BOOL SetCheckable(BOOL bCheckable = TRUE);
    virtual BOOL GetCheckable() const { return m_bCheckable; }
    void SetCheckStyle(UINT nCheckStyle = BS_AUTOCHECKBOX) { m_nCheckStyle = nCheckStyle; }
    UINT GetCheckStyle() const { return m_nCheckStyle; }
    void SetCheck(int nItem, int nCheck);
    int GetCheck(int nItem) const;
    virtual BOOL OnCheck(int nItem);
    virtual BOOL OnCheckChange(int nItem, int nCheck);
    virtual BOOL SetAutoEdit(BOOL bAutoEdit = TRUE);
    BOOL GetAutoEdit() const { return m_bAutoEdit; }
    CEdit* EditLabel(int nItem, int nSubItem = -1);
    BOOL SetImageColumn(int nColumn, BOOL bRedraw = TRUE);
    int GetImageColumn() const { return m_nImageColumn; }
    DWORD GetDlgBaseUnits(CDC* pDC);
    virtual BOOL IsLastRowVisible() const;
    virtual void OnLastRowAppear();
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    using CListCtrl::EnsureVisible;
    BOOL EnsureVisible(int nItem, int nSubItem, BOOL bPartialOK);
    BOOL GetSubItemFromPoint(CPoint point, int& nItem, int& nSubItem, CRect& rect) const;
    CRect GetRectFromSubItem(int nItem, int nSubItem, BOOL bWholeCell = FALSE) const;
    CHeaderCtrl* GetHeaderCtrl();
    HWND GetHeaderCtrlHandle() const;
    CMenu* AttachContextMenu(CMenu* pMenu);
    CMenu* GetContextMenu() { return m_pContextMenu; }
    virtual COXGridEdit* GetGridEditCtrl() { return &m_gridEdit; }
    int FindOriginalItemData(DWORD dwData) const;

protected:
    BOOL m_bLastRowVisible;
    BOOL m_bInitialized;
    BOOL m_bSortable;
    BOOL m_bCheckable;
    UINT m_nCheckStyle;
    BOOL m_bAutoEdit;
    BOOL m_bShowSel;
    EUseExtendedData m_eExtendedDataState;
    int m_nNumCols;
    int m_nImageColumn;
    CPen m_gridPen;
    BOOL m_bGridLines;
    BOOL m_bHorizontalLines;
    BOOL m_bVerticalLines;
    CRect m_rectFocus;
    CFont m_textFont;
    CImageList m_checkImages;
    COXGridEdit m_gridEdit;
    CPoint m_ptLastClick;
    int m_nEditSubItem;
    CWordArray m_arrEditable;
    COXGridHeader m_gridHeader;
    BOOL m_bSortAscending;
    int m_nSortColumn;
    CMenu* m_pContextMenu;
    PFNLVCOMPARE m_pfnCompare;

    void Empty();
    static int CALLBACK GridCompareProc(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);
    virtual BOOL SetCheckStateImageList();
    virtual BOOL DrawGridLines(CDC* pDC, LPDRAWITEMSTRUCT lpDIS);
    virtual void SetRowText(LPDRAWITEMSTRUCT lpDIS, BOOL bSelected);
    virtual void SetColItemText(CDC* pDC, CString& strText, CRect& rect, UINT nColumnFormat,
                                UINT nDrawFormat);
    virtual EUseExtendedData GetExtendedDataState() const { return m_eExtendedDataState; }
    virtual void SetExtendedDataState(EUseExtendedData eState) { m_eExtendedDataState = eState; }
    BOOL ChangeItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    DWORD GetOriginalItemData(int nItem);
    BOOL SetOriginalItemData(int nItem, DWORD dwData);
    int GetCheckItemFromPoint(const CPoint& point) const;
    BOOL PostEditLabel(int nItem, int nSubItem = -1);
    BOOL SearchNextEditItem(int nRowStep, int nColumnStep, int& nItem, int& nSubItem);
    BOOL AddExtendedData();
    BOOL RemoveExtendedData();
    BOOL AdjustNotification(NMLISTVIEW* pNMListView);
    void RefreshFocusItem();
    void RefreshSelItems();
    LRESULT SendGLNotification(NMGRIDLIST* pNM);

    BOOL DrawImage(CDC* pDC, CRect& rect, int nItem, BOOL bSelected);

    virtual void PreSubclassWindow() override;

    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg BOOL OnBeginlabeledit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnColumnclick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnEndlabeledit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnListCtrlNotify(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnInsertItem(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnInsertColumn(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDeleteColumn(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDeleteAllItems(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDeleteItem(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFindItem(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetItem(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetItem(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEditLabel(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetColumn(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnSetFocus(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnLostFocus(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnParentNotify(UINT message, LPARAM lParam);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // Each row's item data under extended item data. The caller's value comes first, so a
    // replacement comparison that reads the cell as a 32-bit value sees it; the key index
    // lets the default comparison find a row's sort key without searching.
    struct ItemCell {
        DWORD dwData;
        int nKey;
    };
    static ItemCell* Cell(LPARAM lParam) { return reinterpret_cast<ItemCell*>(lParam); }

    // Texts of the column being sorted, read once per sort into one buffer; only set while the
    // list sorts.
    struct SortKeys {
        std::vector<char> text;
        std::vector<int> offsets;
    };
    SortKeys* m_pSortKeys;
    int m_nSortKeyColumn;
    // The cell of the row being inserted: its insert notification needs no look-up.
    ItemCell* m_pInsertCell;
    // The font the list control falls back to when it is given none: it still reports it, but
    // the grid then has no font of its own.
    HFONT m_hListDefaultFont;
    // The row whose edit of a column other than 0 just ended, until the editor goes: a parent
    // that accepts the label edit would otherwise have the list put that text into column 0.
    int m_nEndEditItem;

    void AttachHeader();
    void TakeFocusFromEditor();
    int ImageOffset(int nItem) const;
    static int CompareRows(COXGridList* pList, LPARAM lParam1, LPARAM lParam2,
                           const GRIDSORTINFO* pInfo);
};
