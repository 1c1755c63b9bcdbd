/*
 * Wraps the Windows status bar control and keeps its own array of panes, each with an id, style,
 * text width, text and flags. The control only learns of changes when they are pushed to it:
 * widths as right edges computed in UpdateAllPanes, texts and drawing styles through SetPaneText.
 * A pane flagged SBPF_UPDATE holds text the control has not received yet, and painting sends such
 * text first. During the idle pass OnUpdateCmdUI walks the panes and lets command handlers change
 * them through CStatusCmdUI. SetIndicators creates the array, so the other pane calls have nothing
 * to act on before it.
 */
#include <afxext.h>

#include <qfc/ctlinit.h>

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_NCCALCSIZE()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_MESSAGE(SB_SETMINHEIGHT, OnSetMinHeight)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_GETTEXT, OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
END_MESSAGE_MAP()

namespace {

// Room a pane takes beyond its text: the control's border and padding.
const int CX_PANE_BORDER = 6;

// Updates of one status pane during the idle pass: disabled panes show no text, checked ones
// pop out.
class CStatusCmdUI : public CCmdUI {
public:
    // The other style bits are kept, and SetPaneStyle returns early when nothing changed, so
    // repeated idle passes do not resend the text.
    void Enable(BOOL bOn) override
    {
        // Records that a handler has decided the enabled state, so that DoUpdate does not apply
        // its own default afterwards.
        m_bEnableChanged = TRUE;
        CStatusBar* pStatusBar = static_cast<CStatusBar*>(m_pOther);
        UINT nNewStyle = pStatusBar->GetPaneStyle(m_nIndex) & ~SBPS_DISABLED;
        if (!bOn)
            nNewStyle |= SBPS_DISABLED;
        pStatusBar->SetPaneStyle(m_nIndex, nNewStyle);
    }

    void SetCheck(int nCheck) override
    {
        CStatusBar* pStatusBar = static_cast<CStatusBar*>(m_pOther);
        UINT nNewStyle = pStatusBar->GetPaneStyle(m_nIndex) & ~SBPS_POPOUT;
        if (nCheck != 0)
            nNewStyle |= SBPS_POPOUT;
        pStatusBar->SetPaneStyle(m_nIndex, nNewStyle);
    }

    void SetText(LPCTSTR lpszText) override
    {
        static_cast<CStatusBar*>(m_pOther)->SetPaneText(m_nIndex, lpszText);
    }
};

}  // namespace

// A minimum height of 0 sets no limit in CalcFixedLayout. The top border of 2 matches the two
// pixels that OnNcCalcSize gives back to the control.
CStatusBar::CStatusBar() : m_nMinHeight(0), m_pPanes(nullptr)
{
    m_cyTopBorder = 2;
    m_cyBottomBorder = 0;
    m_cxLeftBorder = 0;
    m_cxRightBorder = 0;
}

CStatusBar::~CStatusBar()
{
    // The window goes first, while the panes still exist, because messages sent during its
    // destruction can still reach handlers that read them.
    DestroyWindow();
    delete[] m_pPanes;
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // The CBRS bits are for the framework and overlap the control's CCS bits in the low word. They
    // are saved and stripped before the CCS flags are added; stripping afterwards would remove
    // some of those flags too.
    m_dwStyle = dwStyle & CBRS_ALL;
    dwStyle &= ~CBRS_ALL;
    dwStyle |= CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE;
    // A grip makes sense only when the parent can be resized by its frame.
    if (pParentWnd != nullptr && (pParentWnd->GetStyle() & WS_THICKFRAME))
        dwStyle |= SBARS_SIZEGRIP;

    QfcInitCommonControls(ICC_BAR_CLASSES);
    CRect rect(0, 0, 0, 0);
    return CWnd::Create(STATUSCLASSNAMEA, nullptr, dwStyle, rect, pParentWnd, nID);
}

// CBRS_BOTTOM means bottom alignment together with the top border line, so a bar with any other
// set of borders fails the comparison and keeps them.
BOOL CStatusBar::PreCreateWindow(CREATESTRUCT& cs)
{
    // At the bottom of a frame the client edge already draws the line above the bar.
    if ((m_dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY)) == CBRS_BOTTOM)
        m_dwStyle &= ~(CBRS_BORDER_ANY | CBRS_BORDER_3D);
    return CControlBar::PreCreateWindow(cs);
}

// Does the range check for the pane accessors. Callers must handle nullptr, which stands both for
// a bad index and for a bar without panes. The pointer is good only until the next SetIndicators,
// which frees the array.
AFX_STATUSPANE* CStatusBar::_GetPanePtr(int nIndex) const
{
    if (m_pPanes == nullptr || nIndex < 0 || nIndex >= m_nCount)
        return nullptr;
    return m_pPanes + nIndex;
}

// Replaces all panes. With a null lpIDArray the panes stay blank with id 0, to be filled in later
// through SetPaneInfo and SetPaneText. If a string cannot be loaded the result is FALSE, but the
// new array stays: panes before the failing one are set up, later ones are still zero.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    if (nIDCount < 0)
        return FALSE;
    delete[] m_pPanes;
    m_pPanes = nullptr;
    // The count drops to 0 along with the pointer, so the two agree even if the allocation below
    // throws.
    m_nCount = 0;
    if (nIDCount > 0) {
        m_pPanes = new AFX_STATUSPANE[nIDCount];
        for (int i = 0; i < nIDCount; i++) {
            m_pPanes[i].nID = 0;
            m_pPanes[i].nStyle = 0;
            m_pPanes[i].cxText = 0;
            m_pPanes[i].nFlags = 0;
        }
    }
    m_nCount = nIDCount;

    BOOL bResult = TRUE;
    if (lpIDArray != nullptr) {
        // Texts are measured in the bar's font on the screen.
        HFONT hFont = (HFONT)SendMessage(WM_GETFONT);
        CClientDC dcScreen(nullptr);
        HGDIOBJ hOldFont = hFont != nullptr ? dcScreen.SelectObject(hFont) : nullptr;
        for (int i = 0; i < nIDCount; i++) {
            AFX_STATUSPANE* pSBP = &m_pPanes[i];
            pSBP->nID = lpIDArray[i];
            pSBP->nFlags |= SBPF_UPDATE;
            if (pSBP->nID != 0) {
                if (!pSBP->strText.LoadString(pSBP->nID)) {
                    bResult = FALSE;
                    break;
                }
                pSBP->cxText = dcScreen.GetTextExtent(pSBP->strText).cx;
                // Only stores and flags the text. It is sent by UpdateAllPanes below, once the
                // parts exist in the control.
                if (!SetPaneText(i, pSBP->strText, FALSE)) {
                    bResult = FALSE;
                    break;
                }
            } else {
                // A pane without identifier is a quarter of the screen; the first one stretches.
                pSBP->cxText = ::GetSystemMetrics(SM_CXSCREEN) / 4;
                if (i == 0)
                    pSBP->nStyle |= SBPS_STRETCH | SBPS_NOBORDERS;
            }
        }
        if (hOldFont != nullptr)
            dcScreen.SelectObject(hOldFont);
    }
    // Edges are set before texts, as a text needs an existing part to go to.
    UpdateAllPanes(TRUE, TRUE);
    return bResult;
}

// Sends pane edges, pending texts or both to the control; without a window it does nothing, and
// the flags stay set for later.
void CStatusBar::UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText)
{
    if (m_hWnd == nullptr)
        return;
    if (bUpdateRects) {
        CRect rect;
        GetWindowRect(&rect);
        rect.OffsetRect(-rect.left, -rect.top);
        CalcInsideRect(rect, TRUE);
        int rgBorders[3] = {0, 0, 0};
        // Fills in the horizontal border, the vertical border and the gap between panes, in that
        // order.
        DefWindowProc(SB_GETBORDERS, 0, (LPARAM)rgBorders);

        // What the panes leave of the width goes to the stretchy ones, in equal shares.
        int cxExtra = rect.Width() + rgBorders[2];
        int nStretchyCount = 0;
        for (int i = 0; i < m_nCount; i++) {
            if (m_pPanes[i].nStyle & SBPS_STRETCH)
                ++nStretchyCount;
            cxExtra -= m_pPanes[i].cxText + CX_PANE_BORDER + rgBorders[2];
        }
        // Holds at least one element, so data() points at real storage even without panes.
        std::vector<int> rgRights(m_nCount > 0 ? m_nCount : 1);
        int right = rgBorders[0];
        for (int i = 0; i < m_nCount; i++) {
            right += m_pPanes[i].cxText + CX_PANE_BORDER;
            if ((m_pPanes[i].nStyle & SBPS_STRETCH) && cxExtra > 0) {
                // Dividing what is left by the stretchy panes still to come loses no pixel to
                // rounding: 5 pixels over two panes give 2, then 3. When the texts need more than
                // the width, cxExtra is not positive and panes keep their text width.
                int cxAddExtra = cxExtra / nStretchyCount;
                right += cxAddExtra;
                --nStretchyCount;
                cxExtra -= cxAddExtra;
            }
            rgRights[i] = right;
            right += rgBorders[2];
        }
        DefWindowProc(SB_SETPARTS, m_nCount, (LPARAM)rgRights.data());
    }
    if (bUpdateText) {
        for (int i = 0; i < m_nCount; i++) {
            if (m_pPanes[i].nFlags & SBPF_UPDATE)
                SetPaneText(i, m_pPanes[i].strText);
        }
    }
}

// Returns the first match, so of several panes with id 0 only the first is found; -1 means none.
int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < m_nCount; i++) {
        if (m_pPanes[i].nID == nIDFind)
            return i;
    }
    return -1;
}

// The window's text is the message pane's: the first pane with id 0 (ID_SEPARATOR).
LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    int nIndex = CommandToIndex(0);
    if (nIndex < 0)
        return -1;
    return SetPaneText(nIndex, (LPCTSTR)lParam) ? TRUE : -1;
}

// wParam is the buffer size including the terminator. "Ready" into a buffer of 5 is cut to "Read"
// and returns 4. A size of 0 is turned away first, as it would give a length of -1.
LRESULT CStatusBar::OnGetText(WPARAM wParam, LPARAM lParam)
{
    int nIndex = CommandToIndex(0);
    if (nIndex < 0 || wParam == 0 || lParam == 0)
        return 0;
    CString strText = GetPaneText(nIndex);
    int nLength = std::min(strText.GetLength(), (int)wParam - 1);
    ::memcpy((LPTSTR)lParam, (LPCTSTR)strText, nLength);
    ((LPTSTR)lParam)[nLength] = '\0';
    return nLength;
}

LRESULT CStatusBar::OnGetTextLength(WPARAM, LPARAM)
{
    int nIndex = CommandToIndex(0);
    return nIndex < 0 ? 0 : GetPaneText(nIndex).GetLength();
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    AFX_STATUSPANE* pSBP = _GetPanePtr(nIndex);
    return pSBP != nullptr ? pSBP->nID : 0;
}

// The rectangle is emptied on failure, so callers never read stale values.
void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (_GetPanePtr(nIndex) == nullptr ||
        !const_cast<CStatusBar*>(this)->DefWindowProc(SB_GETRECT, nIndex, (LPARAM)lpRect))
        ::SetRectEmpty(lpRect);
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    AFX_STATUSPANE* pSBP = _GetPanePtr(nIndex);
    return pSBP != nullptr ? pSBP->strText : CString();
}

void CStatusBar::GetPaneText(int nIndex, CString& rString) const
{
    rString = GetPaneText(nIndex);
}

// Stores the text and, unless bUpdate is FALSE, sends it with the pane's style. A null text clears
// the pane. The return value is FALSE only for a bad index.
BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate)
{
    AFX_STATUSPANE* pSBP = _GetPanePtr(nIndex);
    if (pSBP == nullptr)
        return FALSE;
    // Equal text is skipped only if the control already has it. A flagged pane goes on, which is
    // how style changes force a resend of the same text.
    if (!(pSBP->nFlags & SBPF_UPDATE) &&
        ((lpszNewText == nullptr && pSBP->strText.IsEmpty()) ||
         (lpszNewText != nullptr && pSBP->strText.Compare(lpszNewText) == 0)))
        return TRUE;

    if (lpszNewText != nullptr) {
        // UpdateAllPanes and the style setters pass the pane's own buffer, which needs no copying
        // onto itself.
        if (lpszNewText != (LPCTSTR)pSBP->strText)
            pSBP->strText = lpszNewText;
    } else {
        pSBP->strText.Empty();
    }
    if (!bUpdate) {
        pSBP->nFlags |= SBPF_UPDATE;
        return TRUE;
    }
    // Cleared before sending, so the pane counts as up to date from here on.
    pSBP->nFlags &= ~SBPF_UPDATE;
    // The low word of the style is the control's drawing type; a disabled pane shows no text.
    DefWindowProc(SB_SETTEXTA, ((WORD)pSBP->nStyle) | nIndex,
                  (pSBP->nStyle & SBPS_DISABLED) ? 0 : (LPARAM)(LPCTSTR)pSBP->strText);
    return TRUE;
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    AFX_STATUSPANE* pSBP = _GetPanePtr(nIndex);
    if (pSBP == nullptr) {
        nID = 0;
        nStyle = 0;
        cxWidth = 0;
        return;
    }
    nID = pSBP->nID;
    nStyle = pSBP->nStyle;
    cxWidth = pSBP->cxText;
}

// Width and stretch changes move the edges of other panes, so they are collected in bChanged and
// answered by one layout at the end. Other style changes concern this pane alone and travel with
// its text.
void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    AFX_STATUSPANE* pSBP = _GetPanePtr(nIndex);
    if (pSBP == nullptr)
        return;
    BOOL bChanged = FALSE;
    pSBP->nID = nID;
    if (pSBP->nStyle != nStyle) {
        if ((pSBP->nStyle ^ nStyle) & SBPS_STRETCH) {
            bChanged = TRUE;
        } else {
            // Must be stored before SetPaneText, which reads the style from the pane; the flag
            // gets the call past the check for unchanged text.
            pSBP->nStyle = nStyle;
            pSBP->nFlags |= SBPF_UPDATE;
            SetPaneText(nIndex, pSBP->strText);
        }
        pSBP->nStyle = nStyle;
    }
    if (cxWidth != pSBP->cxText) {
        pSBP->cxText = cxWidth;
        bChanged = TRUE;
    }
    if (bChanged)
        UpdateAllPanes(TRUE, FALSE);
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    AFX_STATUSPANE* pSBP = _GetPanePtr(nIndex);
    return pSBP != nullptr ? pSBP->nStyle : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    AFX_STATUSPANE* pSBP = _GetPanePtr(nIndex);
    if (pSBP == nullptr || pSBP->nStyle == nStyle)
        return;
    if ((pSBP->nStyle ^ nStyle) & SBPS_STRETCH) {
        pSBP->nStyle = nStyle;
        UpdateAllPanes(TRUE, FALSE);
    }
    // SetPaneText hands the new style to the control along with the text.
    pSBP->nStyle = nStyle;
    pSBP->nFlags |= SBPF_UPDATE;
    SetPaneText(nIndex, pSBP->strText);
}

// Does nothing by default; a derived bar overrides it to paint owner-drawn panes, reached through
// OnChildNotify.
void CStatusBar::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CStatusBar::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_DRAWITEM)
        return CControlBar::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    return TRUE;
}

// Takes the height from the font and the width as 32767, meaning as wide as the frame allows.
CSize CStatusBar::CalcFixedLayout(BOOL, BOOL bHorz)
{
    TEXTMETRIC tm;
    {
        CClientDC dc(nullptr);
        HFONT hFont = (HFONT)SendMessage(WM_GETFONT);
        HGDIOBJ hOldFont = hFont != nullptr ? dc.SelectObject(hFont) : nullptr;
        dc.GetTextMetrics(&tm);
        if (hOldFont != nullptr)
            dc.SelectObject(hOldFont);
    }
    CRect rect(0, 0, 0, 0);
    CalcInsideRect(rect, bHorz);
    int rgBorders[3] = {0, 0, 0};
    DefWindowProc(SB_GETBORDERS, 0, (LPARAM)rgBorders);

    CSize size;
    size.cx = 32767;
    // The inside height of an empty rectangle is negative, so subtracting it adds the bar's
    // borders. A font height of 16 with leading 3 gives 12; a vertical border of 2 adds 4, a
    // system border of 1 adds 2, and an inside height of -2 adds 2, making 20.
    size.cy = tm.tmHeight - tm.tmInternalLeading - 1 + rgBorders[1] * 2 +
              ::GetSystemMetrics(SM_CYBORDER) * 2 - rect.Height();
    if (size.cy < m_nMinHeight)
        size.cy = m_nMinHeight;
    return size;
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = (UINT)m_nCount;
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        state.m_nID = m_pPanes[state.m_nIndex].nID;
        // The bar's own handlers come first; only panes they leave alone are offered to the
        // target.
        if (CWnd::OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr))
            continue;
        // Panes without a handler stay as they are.
        state.DoUpdate(pTarget, FALSE);
    }
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

void CStatusBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    // As for other bars, except the control's own top line, which takes two pixels of the top
    // border.
    CRect rect(0, 0, 0, 0);
    CalcInsideRect(rect, TRUE);
    lpncsp->rgrc[0].left += rect.left;
    lpncsp->rgrc[0].top += std::max(0, (int)rect.top - 2);
    // The inside of an empty rectangle has negative right and bottom values, so adding them moves
    // these edges inwards.
    lpncsp->rgrc[0].right += rect.right;
    lpncsp->rgrc[0].bottom += rect.bottom;
}

void CStatusBar::OnPaint()
{
    // Pending texts go out before the control paints, so that it draws the current ones.
    UpdateAllPanes(FALSE, TRUE);
    Default();
}

void CStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    // The stretchy panes follow the new width.
    UpdateAllPanes(TRUE, FALSE);
}

// The control gets the message too, but the bar's height comes from CalcFixedLayout, so the value
// has to be remembered here.
LRESULT CStatusBar::OnSetMinHeight(WPARAM wParam, LPARAM)
{
    LRESULT lResult = Default();
    m_nMinHeight = (int)wParam;
    return lResult;
}
