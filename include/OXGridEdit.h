// The grid list's in-place editor: attached to the edit control the list creates for each label
// edit, it places itself over any cell, takes the cell's text and records the navigation key that
// ended the edit.
#pragma once

#include <afxwin.h>

class AFX_EXT_CLASS COXGridEdit : public CEdit {
    DECLARE_DYNAMIC(COXGridEdit)
public:
    COXGridEdit();
    virtual ~COXGridEdit();

    void Initialize();
    // The text goes in at the next size change, after the list has put its own label text in.
    void SetDeferedWindowText(LPCTSTR lpszText);
    void SetWindowPos(const CPoint& point);
    void SetWindowHeight(int nHeight);
    void AdjustWindowWidth(int nWidthOffset);
    BOOL GetEndKey(UINT& nEndKey, BOOL& bShift, BOOL& bCtrl);
    void SetFitToClient(BOOL bFit) { m_bFitToClient = bFit; }
    BOOL GetFitToClient() const { return m_bFitToClient; }
    // Escape ended the edit: the list keeps the old text.
    BOOL IsCancelled() const { return m_bCancelled; }

protected:
    CString m_sDeferedText;
    BOOL m_bDeferedText;
    CPoint m_ptWindowPos;
    BOOL m_bWindowPos;
    int m_nWindowHeight;
    BOOL m_bWindowHeight;
    int m_nWidthOffset;
    BOOL m_bAdjustWidth;
    UINT m_nEndKey;
    BOOL m_bEndKeyShift;
    BOOL m_bEndKeyCtrl;
    int m_nMaxRight;
    BOOL m_bFitToClient;
    BOOL m_bCancelled;

    void RecordEndKey(UINT nKey);
    int TextWidth();

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};
