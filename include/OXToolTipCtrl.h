// A tooltip window of the module's own: tools are child windows or rectangles of windows, the
// owner relays its mouse and keyboard messages, and the popup shows each tool's text after a
// delay with the tool's own colours and maximum width. A text may have two parts: the short one
// shows first, a click on the tip opens the long one (a black triangle marks that there is more).
//
// Texts: a line feed breaks lines; a carriage return separates the short text (before the
// first carriage return) from the long one (between the first and the second).
#pragma once

#include <afxwin.h>
#include <afxcoll.h>
#include <commctrl.h>

// In a tool's colours: the system tooltip colour.
#define OXTOOLTIP_SYSCOLOR ((COLORREF)0xFF000000)

// The platform's tool record followed by the per-tool width and colours.
struct OXTOOLINFO : public TOOLINFO {
    int nMaxWidth;     // 0: as wide as the longest line
    COLORREF clrText;  // OXTOOLTIP_SYSCOLOR: the system tooltip text colour
    COLORREF clrBack;  // OXTOOLTIP_SYSCOLOR: the system tooltip background colour
};

// The control's record of one tool.
class AFX_EXT_CLASS COXToolTipInfo : public CObject {
public:
    COXToolTipInfo();
    virtual ~COXToolTipInfo();

    COXToolTipInfo& operator=(const OXTOOLINFO& ti);
    COXToolTipInfo& operator=(const COXToolTipInfo& info);

    UINT m_uFlags;
    HWND m_hWndTool;
    UINT m_nIDTool;
    CRect m_rectTool;  // in the client coordinates of the control's owner
    int m_nTextMode;   // -1: asked from the owner when shown; 0: m_strText
    CString m_strText;
    int m_nMaxWidth;
    COLORREF m_clrText;
    COLORREF m_clrBack;
    LPARAM m_lParam;
};

class AFX_EXT_CLASS COXToolTipCtrl : public CWnd {
public:
    COXToolTipCtrl();
    virtual ~COXToolTipCtrl();

    // A topmost popup owned by pParentWnd; tool areas and relayed points use the owner's
    // client coordinates.
    BOOL Create(CWnd* pParentWnd);

    // lpRectTool is in pWnd's client coordinates; null means the whole window. FALSE for a
    // null window.
    BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText = LPSTR_TEXTCALLBACK, LPCRECT lpRectTool = nullptr,
                 UINT nIDTool = 0);
    BOOL AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool = nullptr, UINT nIDTool = 0);
    // Removes every tool registered for the window and id.
    void DelTool(CWnd* pWnd, UINT nIDTool = 0);
    BOOL UpdateToolRect(CWnd* pWnd, LPCRECT lpRectTool = nullptr, UINT nIDTool = 0);

    // The text as the tip would show it.
    void GetText(CString& str, CWnd* pWnd, UINT nIDTool = 0);
    BOOL GetToolInfo(OXTOOLINFO& ToolInfo, CWnd* pWnd, UINT nIDTool = 0);
    void SetToolInfo(OXTOOLINFO* pToolInfo);
    // pt is in the owner's client coordinates; pToolInfo may be null.
    BOOL HitTest(CWnd* pWnd, CPoint pt, OXTOOLINFO* pToolInfo) const;
    int GetToolCount() const;

    void RelayEvent(MSG* pMsg);
    void Pop();
    void Activate(BOOL bActivate);

    // The show delay.
    void SetDelayTime(UINT nDelay);
    // TTDT_AUTOPOP or TTDT_INITIAL.
    void SetDelayTime(DWORD dwDuration, int iTime);
    int GetDelayTime(DWORD dwDuration) const;

    // The setters of the defaults also change every tool that still had the previous default.
    int SetMaxTipWidth(int iWidth);
    int GetMaxTipWidth() const;
    void SetTipBkColor(COLORREF clr);
    COLORREF GetTipBkColor() const;
    void SetTipTextColor(COLORREF clr);
    COLORREF GetTipTextColor() const;
    void SetMargin(LPRECT lprc);
    void GetMargin(LPRECT lprc) const;

protected:
    BOOL IsVisible() const;
    // Screen placement of a tip of the given size whose top-left corner wants to be at pt.
    virtual CRect CalculateInfoBoxRect(CPoint& pt, COXToolTipInfo* pToolInfo, CRect& rectBounds);
    virtual CRect GetBoundsRect(CString strText, int nWidth);

    CString GetTooltipText(COXToolTipInfo* pToolInfo);
    static CString GetFieldFromString(const CString& strText, int nIndex, TCHAR chSeparator);
    // The status font of the non-client metrics, shared by all instances; null when the
    // system does not answer.
    static LPLOGFONT GetSystemToolTipFont();
    BOOL SetLogFont(LPLOGFONT lpLogFont, BOOL bRedraw = TRUE);
    void StartNewTool(COXToolTipInfo* pToolInfo);
    BOOL IsCursorInTool() const;
    BOOL IsCursorInToolTip() const;
    COXToolTipInfo* FindToolFromPoint(CPoint& pt);
    COXToolTipInfo* GetToolInfoPtr(CWnd* pWnd, UINT nIDTool) const;
    // The window at pt (owner's client coordinates) when it is the owner or one of its
    // descendants, hidden and disabled children included; else null.
    CWnd* GetChildWindowFromPoint(CPoint& pt) const;
    void DisplayToolTip(CPoint& pt, BOOL bExpanded = FALSE);

    CWnd* m_pParentWnd;
    CRect m_rectMargin;
    int m_nMaxTipWidth;
    CPoint m_ptCursorOffset;
    CFont m_fontTip;
    LOGFONT m_logFont;
    UINT m_nDrawTextFormat;
    BOOL m_bSystemFont;
    COXToolTipInfo* m_pCurrentTool;
    UINT m_nCheckInterval;
    UINT m_nAutoPopTime;
    UINT m_nShownTime;
    UINT m_nInitialDelay;
    BOOL m_bActive;
    BOOL m_bPopped;
    BOOL m_bHasMore;
    BOOL m_bExpanded;
    COLORREF m_clrTipBk;
    COLORREF m_clrTipText;
    HWND m_hWndPrevFocus;
    CObArray m_arrTools;

    // Room kept in the text for the more/less triangle.
    static LPCTSTR m_szArrowSpace;

    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnDestroy();
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    BOOL HitTestAt(CWnd* pWnd, CWnd* pWndAtPoint, CPoint pt, OXTOOLINFO* pToolInfo) const;
    void KillTimers();
    void Hide();
    BOOL m_bShowTimer;
    BOOL m_bCheckTimer;
};
