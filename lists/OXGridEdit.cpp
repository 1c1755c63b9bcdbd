/*
 * Runs an in-place edit control whose text, position, height and width are prepared ahead and take
 * effect through window messages. The setters store a value and raise a flag; OnWindowPosChanging
 * then applies the geometry to each move or resize, and OnSize puts the text in once. A key that
 * ends the edit is recorded before the focus goes to the parent, so GetEndKey can tell which one
 * it was. Initialize clears all of this state and has to run before the object is used for another
 * edit.
 */
#include "OXGridEdit.h"

IMPLEMENT_DYNAMIC(COXGridEdit, CEdit)

BEGIN_MESSAGE_MAP(COXGridEdit, CEdit)
    ON_WM_SIZE()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

COXGridEdit::COXGridEdit()
{
    Initialize();
}

COXGridEdit::~COXGridEdit() {}

void COXGridEdit::Initialize()
{
    m_sDeferedText.Empty();
    m_bDeferedText = FALSE;
    m_ptWindowPos = CPoint(0, 0);
    m_bWindowPos = FALSE;
    m_nWindowHeight = 0;
    m_bWindowHeight = FALSE;
    m_nWidthOffset = 0;
    m_bAdjustWidth = FALSE;
    m_nEndKey = 0;
    m_bEndKeyShift = FALSE;
    m_bEndKeyCtrl = FALSE;
    // A negative value makes the next OnWindowPosChanging read the parent's client width, which is
    // then kept until the next reset.
    m_nMaxRight = -1;
    m_bFitToClient = FALSE;
    m_bCancelled = FALSE;
}

void COXGridEdit::SetDeferedWindowText(LPCTSTR lpszText)
{
    m_sDeferedText = lpszText;
    m_bDeferedText = TRUE;
}

void COXGridEdit::SetWindowPos(const CPoint& point)
{
    m_ptWindowPos = point;
    m_bWindowPos = TRUE;
}

void COXGridEdit::SetWindowHeight(int nHeight)
{
    m_nWindowHeight = nHeight;
    m_bWindowHeight = TRUE;
}

void COXGridEdit::AdjustWindowWidth(int nWidthOffset)
{
    m_nWidthOffset = nWidthOffset;
    m_bAdjustWidth = TRUE;
}

BOOL COXGridEdit::GetEndKey(UINT& nEndKey, BOOL& bShift, BOOL& bCtrl)
{
    nEndKey = m_nEndKey;
    bShift = m_bEndKeyShift;
    bCtrl = m_bEndKeyCtrl;
    return m_nEndKey != 0;
}

void COXGridEdit::OnSize(UINT nType, int cx, int cy)
{
    CEdit::OnSize(nType, cx, cy);
    if (m_bDeferedText) {
        // Cleared first, so that a size message raised while the text is being set does not set it
        // again.
        m_bDeferedText = FALSE;
        SetWindowText(m_sDeferedText);
    }
}

int COXGridEdit::TextWidth()
{
    const int n = GetWindowTextLength();
    if (n == 0)
        return 0;
    const int x0 = (short)LOWORD(SendMessage(EM_POSFROMCHAR, 0));
    const int xLast = (short)LOWORD(SendMessage(EM_POSFROMCHAR, n - 1));
    if (xLast != 0) {
        // The distance from first to last character covers n - 1 advances and is scaled up to n:
        // positions 1 and 33 for 5 characters give 32 * 5 / 4 = 40. A single character has no such
        // distance and would divide by zero.
        if (n == 1)
            return 10;
        // 64-bit: a long text at a far position must not overflow the product.
        return (int)((long long)(xLast - x0) * n / (n - 1));
    }
    CString sText;
    GetWindowText(sText);
    CClientDC dc(this);
    CFont* pOld = dc.SelectObject(GetFont());
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(dc.m_hDC, sText, sText.GetLength(), &size);
    if (pOld != nullptr)
        dc.SelectObject(pOld);
    return size.cx;
}

void COXGridEdit::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    if (m_bWindowPos) {
        lpwndpos->x = m_ptWindowPos.x;
        lpwndpos->y = m_ptWindowPos.y;
    }
    if (m_bWindowHeight)
        lpwndpos->cy = m_nWindowHeight;
    if (m_bAdjustWidth)
        lpwndpos->cx = TextWidth() + m_nWidthOffset;
    if (m_nMaxRight < 0) {
        CWnd* pParent = GetParent();
        if (pParent != nullptr) {
            CRect client;
            pParent->GetClientRect(client);
            m_nMaxRight = client.right;
        }
    }
    // Needs the final x and cx from the steps above. With x = 150 and a limit of 200, a width of
    // 80 is cut to 50; with m_bFitToClient a width of 20 also grows to 50.
    if (m_nMaxRight >= 0 && (m_bFitToClient || lpwndpos->x + lpwndpos->cx > m_nMaxRight))
        lpwndpos->cx = m_nMaxRight - lpwndpos->x;
    CEdit::OnWindowPosChanging(lpwndpos);
}

void COXGridEdit::RecordEndKey(UINT nKey)
{
    m_nEndKey = nKey;
    // A negative key state means the key is down. The modifiers are only raised here; Initialize
    // lowers them.
    if (::GetKeyState(VK_SHIFT) < 0)
        m_bEndKeyShift = TRUE;
    if (::GetKeyState(VK_CONTROL) < 0)
        m_bEndKeyCtrl = TRUE;
}

void COXGridEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_TAB) {
        // The order matters: moving the focus can end the edit at once, and the key must be on
        // record by then.
        RecordEndKey(VK_TAB);
        CWnd* pParent = GetParent();
        if (pParent != nullptr)
            pParent->SetFocus();
        return;
    }
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}

void COXGridEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_ESCAPE)
        m_bCancelled = TRUE;
    if (nChar == VK_INSERT || nChar == VK_UP || nChar == VK_DOWN) {
        RecordEndKey(nChar);
        CWnd* pParent = GetParent();
        if (pParent != nullptr)
            pParent->SetFocus();
    }
    // Ending the edit may have destroyed the control.
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}
