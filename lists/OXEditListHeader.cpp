/*
 * Draws a caption strip by hand: a two-colour edge, a face fill and one line of text that runs
 * either across or rotated to read upwards. The caption is kept in m_sText, and the handlers for
 * setting, reading and measuring window text work on that member, so they must stay in step. The
 * setters store a value and repaint at once if asked to and if something changed. Each repaint
 * fills the face in OnEraseBkgnd first and then adds edge and text in OnPaint.
 */
#include "OXEditList.h"

BEGIN_MESSAGE_MAP(COXEditListHeader, CStatic)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_GETTEXT, OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

const DWORD kRemovedExStyles =
    WS_EX_STATICEDGE | WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME;

}  // namespace

COXEditListHeader::COXEditListHeader()
    : m_clrText(::GetSysColor(COLOR_WINDOWTEXT)),
      m_clrBorderTopLeft(::GetSysColor(COLOR_BTNSHADOW)),
      m_clrBorderBottomRight(::GetSysColor(COLOR_BTNHIGHLIGHT)), m_bVertOriented(FALSE)
{}

COXEditListHeader::~COXEditListHeader() {}

// The handle test lets the setters run before the window exists. RDW_ERASE matters because OnPaint
// draws its text transparently: without a fresh face the old caption would show through the new
// one.
void COXEditListHeader::RedrawNow()
{
    if (m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL COXEditListHeader::SetTextColor(COLORREF crText, BOOL bRedraw)
{
    const bool bChanged = crText != m_clrText;
    m_clrText = crText;
    if (bRedraw && bChanged)
        RedrawNow();
    return TRUE;
}

BOOL COXEditListHeader::GetTextColor(COLORREF& crText) const
{
    crText = m_clrText;
    return TRUE;
}

BOOL COXEditListHeader::SetBorderColors(COLORREF crTopLeft, COLORREF crBottomRight, BOOL bRedraw)
{
    const bool bChanged =
        crTopLeft != m_clrBorderTopLeft || crBottomRight != m_clrBorderBottomRight;
    m_clrBorderTopLeft = crTopLeft;
    m_clrBorderBottomRight = crBottomRight;
    if (bRedraw && bChanged)
        RedrawNow();
    return TRUE;
}

BOOL COXEditListHeader::GetBorderColors(COLORREF& crTopLeft, COLORREF& crBottomRight) const
{
    crTopLeft = m_clrBorderTopLeft;
    crBottomRight = m_clrBorderBottomRight;
    return TRUE;
}

void COXEditListHeader::SetVertOriented(BOOL bVertOriented, BOOL bRedraw)
{
    // Both sides are negated so that two different nonzero values, such as 1 and 2, count as the
    // same orientation.
    const bool bChanged = !bVertOriented != !m_bVertOriented;
    m_bVertOriented = bVertOriented;
    if (bRedraw && bChanged)
        RedrawNow();
}

int COXEditListHeader::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    lpCreateStruct->style &= ~WS_BORDER;
    lpCreateStruct->dwExStyle &= ~kRemovedExStyles;
    if (CStatic::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_sText = lpCreateStruct->lpszName != nullptr ? lpCreateStruct->lpszName : "";
    return 0;
}

// An existing control that is subclassed gets no OnCreate, so its caption has to be picked up
// here. For a window created through this object, OnCreate fills m_sText afterwards.
void COXEditListHeader::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    ModifyStyle(WS_BORDER, 0);
    ModifyStyleEx(kRemovedExStyles, 0, SWP_FRAMECHANGED);
    // DefWindowProc asks for the text the window holds itself, while OnGetText would answer from
    // m_sText, which is not filled yet.
    const int nLength = (int)DefWindowProc(WM_GETTEXTLENGTH, 0, 0);
    CString sText;
    DefWindowProc(WM_GETTEXT, nLength + 1, (LPARAM)sText.GetBufferSetLength(nLength + 1));
    sText.ReleaseBuffer();
    m_sText = sText;
}

// The text is not passed on to the static control, so from here on m_sText is the one place that
// holds the current caption. A null pointer clears it.
LRESULT COXEditListHeader::OnSetText(WPARAM, LPARAM lParam)
{
    m_sText = lParam != 0 ? (LPCTSTR)lParam : "";
    RedrawNow();
    return TRUE;
}

// The buffer size includes the terminator: for a caption of 7 characters and a buffer of 5, 4
// characters are copied, the zero goes to index 4 and 4 is returned.
LRESULT COXEditListHeader::OnGetText(WPARAM wParam, LPARAM lParam)
{
    const int nBuffer = (int)wParam;
    char* pszBuffer = reinterpret_cast<char*>(lParam);
    if (nBuffer <= 0 || pszBuffer == nullptr)
        return 0;
    int nCopy = m_sText.GetLength();
    if (nCopy > nBuffer - 1)
        nCopy = nBuffer - 1;
    memcpy(pszBuffer, (LPCTSTR)m_sText, nCopy);
    pszBuffer[nCopy] = '\0';
    return nCopy;
}

LRESULT COXEditListHeader::OnGetTextLength(WPARAM, LPARAM)
{
    return m_sText.GetLength();
}

BOOL COXEditListHeader::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(client);
    pDC->FillSolidRect(client, ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void COXEditListHeader::OnSize(UINT nType, int cx, int cy)
{
    CStatic::OnSize(nType, cx, cy);
    RedrawNow();
}

void COXEditListHeader::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(client);
    dc.Draw3dRect(client, m_clrBorderTopLeft, m_clrBorderBottomRight);
    if (m_sText.IsEmpty())
        return;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_clrText);
    CFont* pFont = GetFont();
    // Declared after dc and so destroyed before it, which is why the previous font is selected
    // back at the end.
    CFont rotated;
    CFont* pOld = nullptr;
    if (pFont != nullptr) {
        if (m_bVertOriented) {
            LOGFONT lf;
            pFont->GetLogFont(&lf);
            // Tenths of a degree: a quarter turn anticlockwise.
            lf.lfEscapement = 900;
            lf.lfOrientation = 900;
            if (rotated.CreateFontIndirect(&lf))
                pFont = &rotated;
        }
        pOld = dc.SelectObject(pFont);
    }
    CRect inside(client);
    // Keeps the text off the edge. A centred caption longer than the strip starts before this
    // area, and the clip region trims it at both ends.
    inside.DeflateRect(2, 2);
    CRgn clip;
    clip.CreateRectRgnIndirect(&inside);
    dc.SelectClipRgn(&clip);

    CRect measure(0, 0, 0, 0);
    dc.DrawText(m_sText, &measure, DT_CALCRECT | DT_SINGLELINE);
    const int w = measure.Width();
    const int h = measure.Height();
    // The rotated caption's box is h wide and w high.
    const int boxW = m_bVertOriented ? h : w;
    const int boxH = m_bVertOriented ? w : h;
    const DWORD dwStyle = GetStyle();
    const int nAlign = dwStyle & SS_TYPEMASK;
    // Across the strip the box is centred; the odd pixel goes to the far side.
    CRect box;
    if (!m_bVertOriented) {
        const int nFree = inside.Height() - boxH;
        const int y = inside.top + nFree / 2;
        int x = inside.left;
        if (nAlign == SS_CENTER)
            x = inside.left + (inside.Width() - boxW) / 2;
        else if (nAlign == SS_RIGHT)
            x = inside.right - boxW;
        box.SetRect(x, y, x + boxW, y + boxH);
    } else {
        // With an inner area 20 wide and 100 high and a caption of 40 by 13, 7 pixels are free
        // across: 3 go left, 4 right. Centred, the box runs from 30 to 70 below the top.
        const int nFree = inside.Width() - boxW;
        const int x = inside.left + nFree / 2;
        int y = inside.top;
        if (nAlign == SS_CENTER) {
            const int nFreeV = inside.Height() - boxH;
            y = inside.top + nFreeV / 2;
        } else if (nAlign == SS_RIGHT) {
            y = inside.bottom - boxH;
        }
        box.SetRect(x, y, x + boxW, y + boxH);
        // Text rotated to read upwards grows up from its reference point.
        box.bottom += h;
        box.right += w;
    }
    // DT_BOTTOM subtracts the unrotated height h again, which puts the reference point at the
    // lower end of the rotated caption.
    dc.DrawText(m_sText, &box, DT_SINGLELINE | DT_BOTTOM);
    if (pOld != nullptr)
        dc.SelectObject(pOld);
}
