/*
 * Colours a static control through the colour request that its parent reflects back to it, and
 * blinks its text, its background or both. The setters store colours, rebuild the background
 * brushes and ask for a repaint where needed. CtlColor then chooses between the steady colour and
 * the one at the current blink step. A single timer moves both steps in OnTimer, which repaints
 * and can post a message to a window named beforehand. A blink flag counts as on just when it
 * equals 1.
 */
#include <ColorStaticST.h>

namespace {

const UINT kBlinkTimer = 1;

COLORREF OrDefault(COLORREF cr, int nSysColor)
{
    // The system colour is looked up now and stored, so a later change of the system colours shows
    // only after the default is set again.
    return cr == CSST_DEFAULTCOLOR ? ::GetSysColor(nSysColor) : cr;
}

void ResetBrush(CBrush& brush, COLORREF cr)
{
    brush.DeleteObject();
    brush.CreateSolidBrush(cr);
}

// Destroying the window releases the brushes; a window given to the control again gets them back
// at its first colour request.
CBrush& BrushOf(CBrush& brush, COLORREF cr)
{
    if (brush.m_hObject == nullptr)
        brush.CreateSolidBrush(cr);
    return brush;
}

}  // namespace

BEGIN_MESSAGE_MAP(CColorStaticST, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CColorStaticST::CColorStaticST()
    : m_nTimerId(0), m_bTextBlink(0), m_nTextBlinkStep(0), m_bBkBlink(0), m_nBkBlinkStep(0),
      m_pNotifyWnd(nullptr), m_nNotifyMsg(WM_USER)
{
    m_crTextColor = ::GetSysColor(COLOR_BTNTEXT);
    m_crBlinkTextColors[0] = m_crBlinkTextColors[1] = m_crTextColor;
    m_crBkColor = ::GetSysColor(COLOR_BTNFACE);
    m_crBlinkBkColors[0] = m_crBlinkBkColors[1] = m_crBkColor;
    m_brBkgnd.CreateSolidBrush(m_crBkColor);
    m_brBlinkBkgnd[0].CreateSolidBrush(m_crBkColor);
    m_brBlinkBkgnd[1].CreateSolidBrush(m_crBkColor);
}

CColorStaticST::~CColorStaticST() {}

void CColorStaticST::SetTextColor(COLORREF crTextColor)
{
    m_crTextColor = OrDefault(crTextColor, COLOR_BTNTEXT);
    Repaint();
}

COLORREF CColorStaticST::GetTextColor()
{
    return m_crTextColor;
}

void CColorStaticST::SetBkColor(COLORREF crBkColor)
{
    m_crBkColor = OrDefault(crBkColor, COLOR_BTNFACE);
    ResetBrush(m_brBkgnd, m_crBkColor);
    Repaint();
}

COLORREF CColorStaticST::GetBkColor()
{
    return m_crBkColor;
}

void CColorStaticST::SetBlinkTextColors(COLORREF crBlinkTextColor1, COLORREF crBlinkTextColor2)
{
    m_crBlinkTextColors[0] = crBlinkTextColor1;
    m_crBlinkTextColors[1] = crBlinkTextColor2;
}

void CColorStaticST::StartTextBlink(int bStart, UINT nElapse)
{
    // Stopping also returns the step to 0. OnTimer relies on this: a step of 1 there means that
    // this kind is blinking.
    m_nTextBlinkStep = 0;
    m_bTextBlink = bStart;
    RestartTimer(bStart, nElapse);
}

void CColorStaticST::SetBlinkBkColors(COLORREF crBlinkBkColor1, COLORREF crBlinkBkColor2)
{
    m_crBlinkBkColors[0] = crBlinkBkColor1;
    m_crBlinkBkColors[1] = crBlinkBkColor2;
    ResetBrush(m_brBlinkBkgnd[0], crBlinkBkColor1);
    ResetBrush(m_brBlinkBkgnd[1], crBlinkBkColor2);
    Repaint();
}

void CColorStaticST::StartBkBlink(int bStart, UINT nElapse)
{
    m_nBkBlinkStep = 0;
    m_bBkBlink = bStart;
    RestartTimer(bStart, nElapse);
}

void CColorStaticST::EnableNotify(CWnd* pWnd, UINT nMessage)
{
    m_pNotifyWnd = pWnd;
    m_nNotifyMsg = nMessage;
}

short CColorStaticST::GetVersionI()
{
    return 10;
}

const char* CColorStaticST::GetVersionC()
{
    return "1.0";
}

// The one timer serves both kinds of blinking: any start or stop ends it first.
void CColorStaticST::RestartTimer(int bStart, UINT nElapse)
{
    if (m_nTimerId != 0) {
        KillTimer(m_nTimerId);
        m_nTimerId = 0;
    }
    // Without a window a timer would belong to the thread, not to this control.
    if (bStart != 1 || !::IsWindow(m_hWnd))
        return;
    // Values 0, 1 and 2 are codes for 2000, 1000 and 500 milliseconds. A larger value is the
    // interval itself, so 250 ticks four times a second.
    switch (nElapse) {
    case 0:
        nElapse = 2000;
        break;
    case 1:
        nElapse = 1000;
        break;
    case 2:
        nElapse = 500;
        break;
    default:
        break;
    }
    m_nTimerId = SetTimer(kBlinkTimer, nElapse, nullptr);
}

void CColorStaticST::Repaint()
{
    if (::IsWindow(m_hWnd))
        Invalidate(TRUE);
}

HBRUSH CColorStaticST::CtlColor(CDC* pDC, UINT /*nCtlColor*/)
{
    pDC->SetTextColor(m_bTextBlink == 1 ? m_crBlinkTextColors[m_nTextBlinkStep] : m_crTextColor);
    if (m_bBkBlink == 1) {
        pDC->SetBkColor(m_crBlinkBkColors[m_nBkBlinkStep]);
        // The brush stays the control's own. It fills the area while the background colour fills
        // behind the letters, so both must come from the same step.
        return (HBRUSH)BrushOf(m_brBlinkBkgnd[m_nBkBlinkStep], m_crBlinkBkColors[m_nBkBlinkStep]);
    }
    pDC->SetBkColor(m_crBkColor);
    return (HBRUSH)BrushOf(m_brBkgnd, m_crBkColor);
}

void CColorStaticST::OnTimer(UINT nIDEvent)
{
    if (m_nTimerId == 0 || nIDEvent != m_nTimerId) {
        CStatic::OnTimer(nIDEvent);
        return;
    }
    if (m_bTextBlink == 1)
        m_nTextBlinkStep = !m_nTextBlinkStep;
    if (m_bBkBlink == 1)
        m_nBkBlinkStep = !m_nBkBlinkStep;
    if (m_bTextBlink != 1 && m_bBkBlink != 1)
        return;

    Invalidate(TRUE);
    // With one kind of blinking this posts on every second tick, when the step reaches 1. If both
    // kinds run with opposite steps, one of them is 1 on every tick and each tick posts.
    if (m_pNotifyWnd != nullptr && (m_nTextBlinkStep == 1 || m_nBkBlinkStep == 1))
        ::PostMessage(m_pNotifyWnd->GetSafeHwnd(), m_nNotifyMsg, (WPARAM)GetDlgCtrlID(), 0);
}

void CColorStaticST::OnDestroy()
{
    CStatic::OnDestroy();
    if (m_nTimerId != 0) {
        KillTimer(m_nTimerId);
        m_nTimerId = 0;
    }
    m_brBkgnd.DeleteObject();
    m_brBlinkBkgnd[0].DeleteObject();
    m_brBlinkBkgnd[1].DeleteObject();
}
