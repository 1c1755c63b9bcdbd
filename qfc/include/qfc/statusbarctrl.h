// Status bar control; every member sends its SB_ message through the window.
#pragma once

#include <afxwin.h>

// Gives the common status control a CWnd face: the inline members pack their arguments into one
// message and cast the reply back. It holds no pane data, so the control's window must exist
// before they are used. Keep it free of data members, because CStatusBar::GetStatusBarCtrl hands
// out a CStatusBar under this type.
class QFC_API CStatusBarCtrl : public CWnd {
    DECLARE_DYNAMIC(CStatusBarCtrl)
public:
    CStatusBarCtrl();
    virtual ~CStatusBarCtrl();

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    BOOL SetText(LPCTSTR lpszText, int nPane, int nType)
    {
        // Pane and drawing type share wParam, pane in the low byte: pane 2 with SBT_POPOUT
        // (0x0200) sends 0x0202.
        return (BOOL)Send(SB_SETTEXTA, (WPARAM)(nPane | nType), (LPARAM)lpszText);
    }
    CString GetText(int nPane, int* pType = nullptr) const;
    int GetText(LPCTSTR lpszText, int nPane, int* pType = nullptr) const;
    int GetTextLength(int nPane, int* pType = nullptr) const;
    BOOL SetParts(int nParts, int* pWidths)
    {
        return (BOOL)Send(SB_SETPARTS, nParts, (LPARAM)pWidths);
    }
    int GetParts(int nParts, int* pParts) const
    {
        return (int)Send(SB_GETPARTS, nParts, (LPARAM)pParts);
    }
    // pBorders must have room for three integers: horizontal, vertical and spacing.
    BOOL GetBorders(int* pBorders) const { return (BOOL)Send(SB_GETBORDERS, 0, (LPARAM)pBorders); }
    BOOL GetBorders(int& nHorz, int& nVert, int& nSpacing) const;
    void SetMinHeight(int nMin) { Send(SB_SETMINHEIGHT, nMin); }
    BOOL SetSimple(BOOL bSimple = TRUE) { return (BOOL)Send(SB_SIMPLE, bSimple); }
    BOOL IsSimple() const { return (BOOL)Send(SB_ISSIMPLE); }
    BOOL GetRect(int nPane, LPRECT lpRect) const
    {
        return (BOOL)Send(SB_GETRECT, nPane, (LPARAM)lpRect);
    }

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam,
                               LRESULT* pResult) override;
};
