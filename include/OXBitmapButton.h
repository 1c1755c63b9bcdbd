// An owner-drawn push button with an image (bitmap, icon or AVI clip) and a caption, gray
// inactive and embossed disabled image variants built from the image, track, hyper, drop-down
// and toggle looks, and a tooltip of its own.
//
// The window text holds the caption and, after a line feed, the tooltip text. The window must
// have BS_OWNERDRAW; the class's own creation path adds it, a dialog template must carry it.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include "OXToolTipCtrl.h"

// Extended styles (SetStyleEx).
#define BXS_DROPDOWN 0x00000001L
#define BXS_TOGGLE 0x00000002L
#define BXS_ARROW_RIGHT 0x00010000L
#define BXS_NO_ARROW 0x00020000L
#define BXS_TOGGLE_3STATE 0x00040000L

// Extended states (SetStateEx).
#define BXST_CHECKED 0x00000001L
#define BXST_INDETERMINATE 0x00000002L

// Posted by the button to itself to re-check the hover state after a click or key.
#define WM_BX_CHECKTRACKLOOK 0x8065
// WM_NOTIFY codes sent to the parent; a non-zero result means the parent handled them.
#define BXN_DROPDOWN 0x8066
#define BXN_TOGGLE 0x8067

class AFX_EXT_CLASS COXBitmapButton : public CButton {
    DECLARE_DYNAMIC(COXBitmapButton)

public:
    COXBitmapButton();
    virtual ~COXBitmapButton();

    COXBitmapButton(const COXBitmapButton&) = delete;
    COXBitmapButton& operator=(const COXBitmapButton&) = delete;

    // Images. A mask colour of 0xFFFFFFFF means no transparent colour. Images 0, 1 and 2 are
    // the normal, inactive (gray) and disabled images; an image list and a clip exclude each
    // other. With bResize the window is sized to its content.
    BOOL LoadBitmap(LPCTSTR lpszBitmapResource, BOOL bResize = FALSE,
                    DWORD dwMaskColor = 0xFFFFFFFF);
    BOOL LoadBitmap(UINT nBitmapID, BOOL bResize = FALSE, DWORD dwMaskColor = 0xFFFFFFFF);
    BOOL LoadInactiveBitmap(LPCTSTR lpszBitmapResource);
    BOOL LoadInactiveBitmap(UINT nBitmapID);
    BOOL LoadDisabledBitmap(LPCTSTR lpszBitmapResource);
    BOOL LoadDisabledBitmap(UINT nBitmapID);
    // A width or height of 0 means the system icon size.
    BOOL LoadIcon(LPCTSTR lpszIconResource, BOOL bResize = FALSE, UINT nWidth = 0,
                  UINT nHeight = 0);
    BOOL LoadIcon(UINT nIconID, BOOL bResize = FALSE, UINT nWidth = 0, UINT nHeight = 0);
    BOOL LoadInactiveIcon(LPCTSTR lpszIconResource, UINT nWidth = 0, UINT nHeight = 0);
    BOOL LoadInactiveIcon(UINT nIconID, UINT nWidth = 0, UINT nHeight = 0);
    BOOL LoadDisabledIcon(LPCTSTR lpszIconResource, UINT nWidth = 0, UINT nHeight = 0);
    BOOL LoadDisabledIcon(UINT nIconID, UINT nWidth = 0, UINT nHeight = 0);
    // The clip (resource type "AVI", by name when lpszAviName is not null) plays once each time
    // the mouse enters the button.
    BOOL LoadAvi(UINT nAviID, LPCTSTR lpszAviName = NULL, BOOL bResize = FALSE);
    BOOL RemoveImage(BOOL bResize = FALSE);
    CPalette* GetPalette();
    CSize GetImageSize() const;

    // Caption and tooltip text: the first and second line-feed fields of the window text.
    CString GetText() const;
    void SetText(LPCTSTR lpszText);
    CString GetToolTipText() const;
    void SetToolTipText(LPCTSTR lpszText);
    BOOL GetToolTip() const;
    BOOL SetToolTip(BOOL bEnable);

    COLORREF GetTextColor() const;
    void SetTextColor(COLORREF clrText);
    CFont* GetTextFont();
    // Copies the font; the caller keeps its own.
    void SetTextFont(CFont* pFont);
    // BS_LEFT, BS_CENTER or BS_RIGHT; BS_TOP, BS_VCENTER or BS_BOTTOM.
    DWORD GetHorizontalAlignment() const;
    void SetHorizontalAlignment(DWORD nAlignment);
    DWORD GetVerticalAlignment() const;
    void SetVerticalAlignment(DWORD nAlignment);

    // FALSE unless the window has BS_OWNERDRAW.
    BOOL GetTrackLook() const;
    BOOL SetTrackLook(BOOL bTrackLook);
    // The hyper look draws over a copy of the parent's pixels and turns pseudo-disable mode on.
    BOOL GetHyperLook() const;
    BOOL SetHyperLook(BOOL bHyperLook);
    BOOL RegrabBackground();
    BOOL AdjustBackground();

    // Cursor resource ids along the resource chain; 0 for none. FALSE, with no change, when the
    // cursor cannot be loaded.
    BOOL SetDefaultCursor(UINT nCursorID);
    UINT GetDefaultCursor() const;
    BOOL SetDisabledCursor(UINT nCursorID);
    UINT GetDisabledCursor() const;

    // In pseudo-disable mode disabling changes the look only: the window stays enabled for the
    // platform and the button ignores input itself. EnableWindow and IsWindowEnabled hide the
    // CWnd members of the same name without being virtual, so the mode is seen only through a
    // COXBitmapButton pointer or reference; through a CWnd pointer they reach the window.
    BOOL SetPseudoDisableMode(BOOL bPseudoDisableMode);
    BOOL GetPseudoDisableMode() const;
    BOOL IsWindowEnabled() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);

    // Layout margins; negative values inset. Changes take effect at the next paint.
    CPoint GetImageOffset() const { return m_ptImageOffset; }
    void SetImageOffset(CPoint ptOffset) { m_ptImageOffset = ptOffset; }
    CPoint GetTextOffset() const { return m_ptTextOffset; }
    void SetTextOffset(CPoint ptOffset) { m_ptTextOffset = ptOffset; }
    CPoint GetOuterFocusOffset() const { return m_ptOuterFocusOffset; }
    void SetOuterFocusOffset(CPoint ptOffset) { m_ptOuterFocusOffset = ptOffset; }
    CPoint GetInnerFocusOffset() const { return m_ptInnerFocusOffset; }
    void SetInnerFocusOffset(CPoint ptOffset) { m_ptInnerFocusOffset = ptOffset; }
    CPoint GetPressedDownOffset() const { return m_ptPressedDownOffset; }
    void SetPressedDownOffset(CPoint ptOffset) { m_ptPressedDownOffset = ptOffset; }
    CPoint GetCheckedOffset() const { return m_ptCheckedOffset; }
    void SetCheckedOffset(CPoint ptOffset) { m_ptCheckedOffset = ptOffset; }
    CPoint GetHyperOffset() const { return m_ptHyperOffset; }
    void SetHyperOffset(CPoint ptOffset) { m_ptHyperOffset = ptOffset; }
    CPoint GetArrowOffset() const { return m_ptArrowOffset; }
    void SetArrowOffset(CPoint ptOffset) { m_ptArrowOffset = ptOffset; }
    CSize GetHyperFocusSize() const { return m_szHyperFocus; }
    void SetHyperFocusSize(CSize size) { m_szHyperFocus = size; }
    void SetDrawDropdownSeparator(BOOL bDraw) { m_bDrawDropdownSeparator = bDraw; }
    BOOL IsDrawingDropdownSeparator() const { return m_bDrawDropdownSeparator; }

    void SetStyleEx(DWORD dwStyleEx, BOOL bRedraw = TRUE);
    DWORD GetStyleEx() const { return m_dwStyleEx; }
    BOOL IsDropDownButton() const { return (m_dwStyleEx & BXS_DROPDOWN) != 0; }
    BOOL IsToggleButton() const { return (m_dwStyleEx & BXS_TOGGLE) != 0; }
    void SetStateEx(DWORD dwStateEx, BOOL bRedraw = TRUE);
    DWORD GetStateEx() const { return m_dwStateEx; }
    BOOL IsChecked() const { return (m_dwStateEx & BXST_CHECKED) != 0; }
    BOOL IsIndeterminate() const { return (m_dwStateEx & BXST_INDETERMINATE) != 0; }

    CSize GetButtonSize() const;
    // bFull: the caption's natural size; otherwise the room it gets inside the button.
    CSize GetTextSize(BOOL bFull);

    virtual void SizeToContent();
    virtual CSize GetFitButtonSize();
    virtual CSize GetReservedSpace();

    BOOL PreTranslateMessage(MSG* pMsg) override;

    static DWORD m_defaultButtonColor;
    static const int m_nNormalImageIndex = 0;
    static const int m_nInactiveImageIndex = 1;
    static const int m_nDisabledImageIndex = 2;

protected:
    virtual void DistributeSpace(UINT nState, CRect rectButton, CRect& rectButtonOut,
                                 CRect& rectImage, CRect& rectText);
    virtual void SelectPalette(CDC* pDC, UINT nState, CRect rectButton, CPalette*& pOldPalette);
    virtual void DrawButton(CDC* pDC, UINT nState, CRect rectButton);
    virtual void DrawImage(CDC* pDC, UINT nState, CImageList* pImageList, CRect rectImage);
    virtual void DrawText(CDC* pDC, UINT nState, CString sText, CRect rectText);
    virtual void DrawFocusRectangle(CDC* pDC, UINT nState, CRect rectButton, CRect rectImage);
    virtual void RestorePalette(CDC* pDC, UINT nState, CRect rectButton, CPalette* pOldPalette);
    virtual int GetDropDownArrowWidth();
    virtual void DrawDropDownArrow(CDC* pDC, UINT nState, CRect rectArrow);
    virtual void OnDropDown();
    virtual void OnToggle();
    virtual BOOL OnClicked();

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    BOOL HasDropDownArrow() const;
    // Steps the checked state of a toggle or drop-down button; FALSE for any other button,
    // else the new checked state.
    BOOL Toggle();
    void CheckTrackLook(CPoint point);
    void PostCheckTrackLook();

    BOOL BuildGrayBitmap(LPCTSTR lpszBitmapResource, COLORREF clrMask, CBitmap* pGrayBitmap);
    BOOL BuildGrayIcon(LPCTSTR lpszIconResource, HICON* phIcon);
    // The header must be followed by its whole colour table.
    BOOL MakeGray(LPBITMAPINFOHEADER pBitmapInfoHeader, COLORREF clrMask);
    BOOL BuildDisabledImage(HICON hSourceIcon, CSize sizeImage, HICON& hDestIcon);

    static BOOL LoadBitmap(LPCTSTR lpszBitmapResource, CBitmap& bitmap, CPalette& palette);
    static BOOL GetBitmapPalette(LPCTSTR lpszBitmapResource, CPalette& palette);
    static BOOL GetIconPalette(LPCTSTR lpszIconResource, CPalette& palette);
    // The header must be followed by its whole colour table.
    static BOOL GetImagePalette(LPBITMAPINFOHEADER pBitmapInfoHeader, CPalette& palette);
    // Field nIndex (counted from 1) of lpszText cut at chSeparator.
    static CString GetSubString(LPCTSTR lpszText, int nIndex, TCHAR chSeparator);
    static CString RemoveAmpersand(LPCTSTR lpszText);

    CAnimateCtrl m_animation;
    BOOL m_bAnimationStarted;
    CImageList m_images;
    CPalette m_palette;
    COLORREF m_clrText;
    CFont m_fontText;
    COXToolTipCtrl m_toolTip;
    BOOL m_bTrackLook;
    BOOL m_bMouseOver;
    BOOL m_bLButtonDown;
    BOOL m_bHyperLook;
    CImageList m_background;
    BOOL m_bBackgroundCaptured;
    UINT m_nDefaultCursorID;
    HCURSOR m_hDefaultCursor;
    UINT m_nDisabledCursorID;
    HCURSOR m_hDisabledCursor;
    BOOL m_bPseudoDisableMode;
    BOOL m_bPseudoEnabled;
    BOOL m_bTabStopSaved;
    BOOL m_bDrawDropdownSeparator;
    CPoint m_ptImageOffset;
    CPoint m_ptTextOffset;
    CPoint m_ptOuterFocusOffset;
    CPoint m_ptInnerFocusOffset;
    CSize m_szHyperFocus;
    CPoint m_ptPressedDownOffset;
    CPoint m_ptCheckedOffset;
    CPoint m_ptHyperOffset;
    CPoint m_ptArrowOffset;
    DWORD m_dwStyleEx;
    int m_nDropDownArrowWidth;
    DWORD m_dwStateEx;

    afx_msg void OnSysColorChange();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCheckTrackLook(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnClick(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    BOOL ReplaceBitmap(int nIndex, LPCTSTR lpszBitmapResource);
    BOOL ReplaceIcon(int nIndex, LPCTSTR lpszIconResource, UINT nWidth, UINT nHeight);
    void CloseAnimation(BOOL bDestroy);
    // -1 when the parent did not handle the notification.
    LRESULT NotifyParent(UINT nCode);
    // Draws the caption in the disabled style (called back by the platform).
    static BOOL CALLBACK DrawDisabledTextProc(HDC hDC, LPARAM lData, WPARAM wData, int cx, int cy);
    static BOOL CALLBACK GrayTextProc(HDC hDC, LPARAM lData, int nCount);
    // The caption on one line in the font selected into hDC, remembered between paints.
    CSize MeasureLine(HDC hDC, const CString& sText);
    // The arrow glyphs' font, made once: the arrow's width is measured once with it as well.
    HFONT GetArrowFont();

    // Paint-time state: the off-screen bitmap, kept between paints of one size and format; the
    // off-screen context, in which the caption is measured while a paint runs; the caption.
    HBITMAP m_hOffscreen = nullptr;
    CSize m_sizeOffscreen;
    int m_nOffscreenBits = 0;
    HDC m_hPaintDC = nullptr;
    CString m_strPaintText;
    CString m_strLineText;
    LOGFONT m_logFontLine = {};
    CSize m_sizeLine;
    HFONT m_hArrowFont = nullptr;
};

// Exchanges a toggle button's state: 0 unchecked, 1 checked, 2 indeterminate; saving a button
// that is not a toggle button gives -1.
AFX_EXT_API void AFXAPI DDX_Toggle(CDataExchange* pDX, int nIDC, int& value);
