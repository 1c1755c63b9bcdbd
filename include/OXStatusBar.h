// A status bar whose panes can carry a bitmap with a transparent colour, a
// progress control with an optional percentage, a text colour and font of their
// own, a cursor and a tooltip text, and which tells its parent when a pane is
// double-clicked.
#pragma once

#include <afxcmn.h>
#include <afxcoll.h>
#include <afxext.h>
#include <afxwin.h>

// Sent to the parent on a double click: wParam is the pane's id, lParam 0.
#define WM_PANE_DBLCLK 0x80CE
// The pane's progress control follows the pane whenever the layout changes.
#define PANE_STYLE_PROGRESS 0x02000000

class AFX_EXT_CLASS COXStatusBar : public CStatusBar {
    DECLARE_DYNAMIC(COXStatusBar)

public:
    enum EOrientation {
        EO_STRETCH = 1,
        EO_LEFT = 2,
        EO_CENTER = 3,
        EO_RIGHT = 4,
        EO_LEFT_CLIP = 5,
        EO_CENTER_CLIP = 6,
        EO_RIGHT_CLIP = 7
    };

    // One pane bitmap; the bitmap belongs to the record.
    class AFX_EXT_CLASS CBmpInfo : public CObject {
    public:
        CBmpInfo();
        virtual ~CBmpInfo();

        UINT m_nBitmapID;
        CBitmap* m_pBitmap;
        int m_nWidth;
        int m_nHeight;
        EOrientation m_eOrientation;
        COLORREF m_crTransparent;

    private:
        friend class COXStatusBar;
        // What the transparent drawing needs of the bitmap alone, built at the first paint and
        // kept until the bitmap, its transparent colour or the target's kind changes: the mask
        // (set where transparent) and the bitmap with its transparent pixels cleared.
        CBitmap m_bmpMask;
        CBitmap m_bmpMasked;
        HBITMAP m_hMaskSource;
        COLORREF m_crMask;
        int m_nMaskMapMode;
        // Depth and planes, then the colour masks of the bitmaps made for the target.
        DWORD m_adwMaskFormat[4];
        void ResetMask();
    };

    // One progress pane; the control's window id is the pane index.
    class AFX_EXT_CLASS CEvolInfo : public CObject {
    public:
        CEvolInfo();
        virtual ~CEvolInfo();

        CProgressCtrl m_progress;
        WORD m_nPercent;
        CRect m_rectBar;
        BOOL m_bShowPercent;
        BOOL m_bCreated;
    };

    COXStatusBar();
    virtual ~COXStatusBar();

    // Every per-pane setting goes back to its initial state, then the panes are
    // rebuilt.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

    // Operations on a pane refuse (FALSE, or nothing) an index that is not one of
    // the panes. A text colour other than the system button-text colour makes the
    // pane owner-drawn.
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText,
                     COLORREF clrText = ::GetSysColor(COLOR_BTNTEXT), BOOL bUpdate = TRUE);
    // The pane draws its text with a copy of the font; NULL goes back to the
    // bar's font.
    BOOL SetPaneFont(int nIndex, CFont* pFont);
    // A bitmap resource drawn into the pane, pixels of crTransparent left out; 0
    // removes it.
    BOOL SetPaneBitmap(int nIndex, UINT nBitmapID, EOrientation eOrientation = EO_LEFT,
                       COLORREF crTransparent = RGB(255, 0, 255), BOOL bRedraw = TRUE);
    // A cursor resource shown over the pane; 0 removes it.
    BOOL SetPaneCursor(int nIndex, UINT nCursorID);
    void SetPaneStyle(int nIndex, UINT nStyle);
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    void UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText);

    // Progress panes; the second argument is reserved (pass 0).
    BOOL SetUpBar(int nIndex, int nReserved = 0, BOOL bShowPercent = TRUE);
    void SetBarProgress(int nIndex, int nReserved, DWORD dwTotal, DWORD dwDone);
    void ResetBar(int nIndex, BOOL bRemove = FALSE);

    BOOL ActivatePaneTips(BOOL bActivate = TRUE);
    BOOL SetPaneTip(int nIndex, LPCTSTR lpszTip);
    BOOL DeletePaneTip(int nIndex);

    virtual int OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    CDWordArray m_arrPaneCursors;
    CObArray m_arrPaneBitmaps;
    CDWordArray m_arrPaneTextColors;
    CPtrArray m_arrPaneProgress;
    CObArray m_arrPaneFonts;
    CStringArray m_arrPaneTips;

    BOOL IsPane(int nIndex) const
    {
        return nIndex >= 0 && nIndex < m_nCount && nIndex < m_arrPaneTips.GetSize();
    }
    CBmpInfo* PaneBitmap(int nIndex) const
    {
        return static_cast<CBmpInfo*>(m_arrPaneBitmaps[nIndex]);
    }
    CEvolInfo* PaneProgress(int nIndex) const
    {
        return static_cast<CEvolInfo*>(m_arrPaneProgress[nIndex]);
    }
    CFont* PaneFont(int nIndex) const { return static_cast<CFont*>(m_arrPaneFonts[nIndex]); }

    // The pane's rectangle inside the control's borders; FALSE when the pane has
    // no room.
    BOOL CalcInsideBorder(int nIndex, CRect& rect, BOOL bProgress);
    BOOL CreateEvolutionPane(int nIndex, CEvolInfo* pInfo);
    void DrawStatusBmp(CDC* pDC, int nIndex, UINT nStyle);
    void DrawTranspBitmap(CDC* pDC, CBmpInfo* pInfo, CRect& rectDest, CSize& sizeSource);

    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnPaint();
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnSetMinHeight(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void FreePaneRecords();
    void InvalidateOwnerDrawnPane(int nIndex);
    // The width the percentage text takes in the pane's font.
    int PercentWidth(int nIndex);
    int PaneAt(CPoint point) const;
    // Builds the record's kept mask and masked copy for drawing into hDC, whose bitmaps are of
    // hCompatible's kind; FALSE, with none kept, when the bitmaps cannot be made.
    BOOL BuildMask(HDC hDC, CBmpInfo* pInfo, int nMapMode, HBITMAP hCompatible);
};
