// A static text with its own text and background colours, set in the reflected colour request
// so that the platform still draws the text. Text, background or both can blink between two
// colours on one shared timer, and a host window can be told at every blink.
#pragma once

#include <afxwin.h>

// Given to SetTextColor or SetBkColor: the system's button text or button face colour.
#define CSST_DEFAULTCOLOR ((COLORREF)0xFFFFFFFF)

class AFX_EXT_CLASS CColorStaticST : public CStatic {
public:
    CColorStaticST();
    virtual ~CColorStaticST();

    void SetTextColor(COLORREF crTextColor = CSST_DEFAULTCOLOR);
    COLORREF GetTextColor();
    void SetBkColor(COLORREF crBkColor = CSST_DEFAULTCOLOR);
    COLORREF GetBkColor();

    // Blink periods: 0 is 2000 ms, 1 is 1000 ms, 2 is 500 ms, any other value is milliseconds.
    // bStart 1 starts, anything else stops; both kinds share one timer, so stopping either
    // stops the other too.
    void SetBlinkTextColors(COLORREF crBlinkTextColor1, COLORREF crBlinkTextColor2);
    void StartTextBlink(int bStart = 1, UINT nElapse = 0);
    void SetBlinkBkColors(COLORREF crBlinkBkColor1, COLORREF crBlinkBkColor2);
    void StartBkBlink(int bStart = 1, UINT nElapse = 0);

    // pWnd (not owned) is posted nMessage with wParam the control's id whenever a blink
    // step turns to the second colour; null stops it.
    void EnableNotify(CWnd* pWnd = nullptr, UINT nMessage = WM_USER);

    static short GetVersionI();
    static const char* GetVersionC();

protected:
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg void OnTimer(UINT nIDEvent);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    UINT m_nTimerId;
    COLORREF m_crTextColor;
    COLORREF m_crBlinkTextColors[2];
    int m_bTextBlink;
    int m_nTextBlinkStep;
    COLORREF m_crBkColor;
    COLORREF m_crBlinkBkColors[2];
    int m_bBkBlink;
    int m_nBkBlinkStep;
    CBrush m_brBkgnd;
    CBrush m_brBlinkBkgnd[2];
    CWnd* m_pNotifyWnd;
    UINT m_nNotifyMsg;

private:
    void RestartTimer(int bStart, UINT nElapse);
    void Repaint();
};
