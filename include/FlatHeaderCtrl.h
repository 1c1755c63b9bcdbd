// A header control drawn flat in the 3D colours, with its own layout of image,
// bitmap, text and sort arrow, per-item width limits and automatic widths, and
// its own column drag and drop: a copy of the heading follows the mouse, an
// arrow marker shows where it lands, and a heading can be dropped on a separate
// window.
#pragma once

#include <afxcmn.h>
#include <afxtempl.h>
#include <afxwin.h>

// HDITEMEX::nFlags
#define HDXF_FITCONTENT 0x0001  // SetItemEx sizes the item to its content
#define HDXF_FITARROW 0x0002    // that width leaves room for the sort arrow
#define HDXF_FIXED 0x0004       // the user cannot resize the item; no width limits

// ModifyProperty
#define FHP_SPACING 1       // gap between a heading's elements and at its sides
#define FHP_ARROWSIZE 2     // sort arrow: width in the low word, height in the high word
#define FHP_WIDELAYOUT 3    // the layout rectangle reaches two borders further right
#define FHP_NODROPCURSOR 4  // cursor resource where a heading cannot be dropped; 0 for IDC_NO
#define FHP_DROPTARGET 5    // window that accepts dropped headings

typedef struct _HDITEMEX {
    UINT nFlags;
    int nMinWidth;
    // The limits apply only while nMaxWidth is at least nMinWidth.
    int nMaxWidth;

    _HDITEMEX() : nFlags(0), nMinWidth(0), nMaxWidth(-1) {}
} HDITEMEX, *LPHDITEMEX;

class CFlatHeaderCtrl;

// The copy of a dragged heading that follows the mouse; deletes itself with its
// window.
class AFX_EXT_CLASS CHeaderDragWnd : public CWnd {
public:
    CHeaderDragWnd();
    virtual ~CHeaderDragWnd();

    virtual void PaintItem(CDC* pDC, CRect rect);
    // Raises the resource exception when the window class cannot be registered.
    virtual BOOL Create(CRect rect, CFlatHeaderCtrl* pFlatHeaderCtrl, int nItem,
                        LPHDITEM lphdiItem);

protected:
    virtual void PostNcDestroy() override;

    CFlatHeaderCtrl* m_pHeader;
    int m_nItem;
    LPHDITEM m_pItem;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

    friend class CFlatHeaderCtrl;
};

// The two arrows above and below the header that show where a dragged heading
// lands; deletes itself with its window.
class AFX_EXT_CLASS CHeaderDropMarkWnd : public CWnd {
public:
    explicit CHeaderDropMarkWnd(COLORREF crColor, CFlatHeaderCtrl* pHeader = nullptr);
    virtual ~CHeaderDropMarkWnd();

    // Raises the resource exception when the window class cannot be registered.
    virtual BOOL Create(int nHeight);
    // Centres the marker vertically on y with its arrows' tips on x (screen
    // coordinates).
    void SetWindowPos(int x, int y);

protected:
    virtual void PostNcDestroy() override;

    CBrush m_brush;
    CRgn m_rgn;
    int m_nHeight;
    CFlatHeaderCtrl* m_pHeader;

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

class AFX_EXT_CLASS CFlatHeaderCtrl : public CHeaderCtrl {
    DECLARE_DYNCREATE(CFlatHeaderCtrl)
public:
    CFlatHeaderCtrl();
    virtual ~CFlatHeaderCtrl();

    // FALSE for an unknown property.
    BOOL ModifyProperty(UINT nProperty, LPARAM lValue);

    BOOL GetItemEx(int nItem, HDITEMEX* pItemEx) const;
    // Stores the item's record, applying its automatic width and width limits.
    BOOL SetItemEx(int nItem, HDITEMEX* pItemEx);
    // The width the item's content needs, with room for the sort arrow on
    // request.
    int GetItemWidth(LPHDITEM lphdi, BOOL bSortArrow);

    void SetSortColumn(int nColumn, BOOL bAscending);
    int GetSortColumn(BOOL* pbAscending = nullptr);
    // Where the last heading drag ended: 1 on the drop target, -1 elsewhere
    // outside the header, 0 inside it.
    int GetDropResult() { return m_nDropResult; }
    void SetTextColor(COLORREF crText) { m_clrText = crText; }

    // Owner-drawn headings are left to a derived class.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // Lays out and paints the content of one heading inside rect.
    virtual void DrawItem(CDC* pDC, CRect rect, LPHDITEM lphdi, BOOL bSort, BOOL bSortAscending);

protected:
    virtual void PreSubclassWindow() override;

    void DrawCtrl(CDC* pDC);
    int DrawImage(CDC* pDC, CRect rect, LPHDITEM lphdi, BOOL bRight);
    int DrawBitmap(CDC* pDC, CRect rect, LPHDITEM lphdi, BOOL bRight);
    int DrawText(CDC* pDC, CRect rect, LPHDITEM lphdi);
    int DrawArrow(CDC* pDC, CRect rect, BOOL bSortAscending, BOOL bRight);

    BOOL m_bOffscreenPaint;
    int m_nSpacing;
    int m_cxImage;
    int m_cyImage;
    int m_cxArrow;
    int m_cyArrow;
    BOOL m_bWideLayout;
    UINT m_nNoDropCursorID;
    HWND m_hWndDropTarget;
    CRect m_rectDropTarget;
    int m_nDropResult;
    int m_nHotItem;
    int m_nHotItemOrder;
    BOOL m_bHotItemSizable;
    HDHITTESTINFO m_hitTest;
    HDITEM m_hotItem;
    TCHAR m_szHotItemText[80];
    BOOL m_bTracking;
    int m_nDropPosition;
    COLORREF m_clrDropMarker;
    CHeaderDropMarkWnd* m_pDropMarkWnd;
    BOOL m_bDraggingItem;
    CHeaderDragWnd* m_pDragWnd;
    UINT m_nMouseFlags;
    CPoint m_ptButtonDown;
    BOOL m_bSortAscending;
    int m_nSortColumn;
    CArray<HDITEMEX, HDITEMEX> m_arrItemEx;
    COLORREF m_clrHighlight;
    COLORREF m_clrShadow;
    COLORREF m_clrFace;
    COLORREF m_clrButtonText;
    BOOL m_bButtonDown;
    COLORREF m_clrText;

    afx_msg LRESULT OnInsertItem(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDeleteItem(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetImageList(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetHotDivider(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLayout(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnCancelMode();
    afx_msg UINT OnNcHitTest(CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnPaint();
    afx_msg void OnSysColorChange();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    BOOL OnHotDivider() const;
    int OrderOf(int nItem);
    HFONT HeaderFont();
    void ReadItem(int nItem, HDITEM& hdi, LPTSTR pszText, int cchText, UINT nExtraMask = 0);
    void BeginDrag(CPoint point);
    void MoveDrag(CPoint point);
    void EndDrag();
    void EndTracking();
    LRESULT Notify(int nCode);

    friend class CHeaderDragWnd;
    friend class CHeaderDropMarkWnd;
};
