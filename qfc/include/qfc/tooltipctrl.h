// Tooltip control; every member sends its TTM_ message through the window.
#pragma once

#include <afxwin.h>

// Attaches tip texts to tools, each a whole window or an area inside one, and drives the common
// tooltip control that shows them. A tool is known by its window and identifier, the pair
// FillInToolInfo puts into a TOOLINFO. Tools are added first, then mouse messages passed to
// RelayEvent let the control time and show the tip.
class QFC_API CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    CToolTipCtrl();
    virtual ~CToolTipCtrl();

    // A popup owned by the parent window.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);

    void GetText(CString& str, CWnd* pWnd, UINT nIDTool = 0) const;
    BOOL GetToolInfo(LPTOOLINFO lpToolInfo, CWnd* pWnd, UINT nIDTool = 0) const;
    void SetToolInfo(LPTOOLINFO lpToolInfo) { Send(TTM_SETTOOLINFOA, 0, (LPARAM)lpToolInfo); }
    void SetToolRect(CWnd* pWnd, UINT nIDTool, LPCRECT lpRect);
    int GetToolCount() const { return (int)Send(TTM_GETTOOLCOUNT); }
    int GetDelayTime(DWORD dwDuration) const { return (int)Send(TTM_GETDELAYTIME, dwDuration); }
    // TTDT_AUTOMATIC derives all three delays from one value in milliseconds: 500 gives 500 before
    // showing, 5000 on screen and 100 between tools.
    void SetDelayTime(UINT nDelay) { Send(TTM_SETDELAYTIME, TTDT_AUTOMATIC, nDelay); }
    // Sets a single delay, chosen by the TTDT_ code. The time is cut to 16 bits: 70000 would be
    // sent as 4464.
    void SetDelayTime(DWORD dwDuration, int iTime)
    {
        Send(TTM_SETDELAYTIME, dwDuration, MAKELPARAM(iTime, 0));
    }
    COLORREF GetTipBkColor() const { return (COLORREF)Send(TTM_GETTIPBKCOLOR); }
    void SetTipBkColor(COLORREF clr) { Send(TTM_SETTIPBKCOLOR, clr); }
    COLORREF GetTipTextColor() const { return (COLORREF)Send(TTM_GETTIPTEXTCOLOR); }
    void SetTipTextColor(COLORREF clr) { Send(TTM_SETTIPTEXTCOLOR, clr); }
    int GetMaxTipWidth() const { return (int)Send(TTM_GETMAXTIPWIDTH); }
    // A width limit also lets the text break into several lines; -1 removes the limit. Returns the
    // previous width.
    int SetMaxTipWidth(int iWidth) { return (int)Send(TTM_SETMAXTIPWIDTH, 0, iWidth); }
    void SetMargin(LPRECT lprc) { Send(TTM_SETMARGIN, 0, (LPARAM)lprc); }

    void Activate(BOOL bActivate) { Send(TTM_ACTIVATE, bActivate); }
    // The text is a string resource, found along the resource chain.
    BOOL AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool = nullptr, UINT nIDTool = 0);
    // With the default text the control stores no string and asks for it by notification when the
    // tip is needed.
    BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText = LPSTR_TEXTCALLBACK, LPCRECT lpRectTool = nullptr,
                 UINT nIDTool = 0);
    void DelTool(CWnd* pWnd, UINT nIDTool = 0);
    BOOL HitTest(CWnd* pWnd, CPoint pt, LPTOOLINFO lpToolInfo) const;
    void RelayEvent(LPMSG lpMsg) { Send(TTM_RELAYEVENT, 0, (LPARAM)lpMsg); }
    void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT nIDTool = 0);
    void UpdateTipText(UINT nIDText, CWnd* pWnd, UINT nIDTool = 0);
    void Pop() { Send(TTM_POP); }
    void Update() { Send(TTM_UPDATE); }

    // An identifier of 0 makes the window itself the tool.
    void FillInToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT nIDTool) const;
};
