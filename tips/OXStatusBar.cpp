/*
 * Extends the MFC status bar with a text colour, font, bitmap, cursor, tip and progress bar for
 * single panes. These settings live in parallel arrays indexed by pane, which SetIndicators sizes
 * and resets together, so it has to run before the setters. A pane with its own colour or font is
 * switched to owner drawing and its text is then painted by DrawItem. Bitmaps are laid over the
 * control's own painting in OnPaint, from masks kept between paints. Progress bars are child
 * windows that UpdateAllPanes moves along with their panes.
 */
#include <OXStatusBar.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <initializer_list>

IMPLEMENT_DYNAMIC(COXStatusBar, CStatusBar)

BEGIN_MESSAGE_MAP(COXStatusBar, CStatusBar)
    ON_WM_LBUTTONDBLCLK()
    ON_WM_PAINT()
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETCURSOR()
    ON_MESSAGE(SB_SETMINHEIGHT, OnSetMinHeight)
END_MESSAGE_MAP()

namespace {

// The reserved room is that of the widest percentage.
const char kPercentTemplate[] = "999%";

}  // namespace

// A null m_hMaskSource means that no usable mask is kept, whatever the other mask fields hold.
COXStatusBar::CBmpInfo::CBmpInfo()
    : m_nBitmapID(0), m_pBitmap(nullptr), m_nWidth(0), m_nHeight(0), m_eOrientation(EO_LEFT),
      m_crTransparent(0), m_hMaskSource(nullptr), m_crMask(0), m_nMaskMapMode(0), m_adwMaskFormat()
{}

// Drops the kept mask pair, so that the next DrawTranspBitmap builds it again. Deleting the
// objects also empties both CBitmap members, which BuildMask needs before it can attach new
// handles to them.
void COXStatusBar::CBmpInfo::ResetMask()
{
    m_bmpMask.DeleteObject();
    m_bmpMasked.DeleteObject();
    m_hMaskSource = nullptr;
}

// The record owns the loaded bitmap. The two mask bitmaps are members and free themselves.
COXStatusBar::CBmpInfo::~CBmpInfo()
{
    delete m_pBitmap;
}

// A record can exist before its progress window does: m_bCreated stays FALSE until the pane has
// had room for one, and later calls try again.
COXStatusBar::CEvolInfo::CEvolInfo()
    : m_nPercent(0), m_rectBar(0, 0, 0, 0), m_bShowPercent(FALSE), m_bCreated(FALSE)
{}

COXStatusBar::CEvolInfo::~CEvolInfo() {}

COXStatusBar::COXStatusBar() {}

COXStatusBar::~COXStatusBar()
{
    FreePaneRecords();
}

// Frees the records and nulls their slots but leaves the array sizes alone, so a second run finds
// only nulls. The arrays hold untyped pointers, and the casts are needed for the right destructors
// to run.
void COXStatusBar::FreePaneRecords()
{
    for (int i = 0; i < m_arrPaneBitmaps.GetSize(); i++) {
        delete static_cast<CBmpInfo*>(m_arrPaneBitmaps[i]);
        m_arrPaneBitmaps[i] = nullptr;
    }
    for (int i = 0; i < m_arrPaneFonts.GetSize(); i++) {
        delete static_cast<CFont*>(m_arrPaneFonts[i]);
        m_arrPaneFonts[i] = nullptr;
    }
    for (int i = 0; i < m_arrPaneProgress.GetSize(); i++) {
        delete static_cast<CEvolInfo*>(m_arrPaneProgress[i]);
        m_arrPaneProgress[i] = nullptr;
    }
}

BOOL COXStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    // A negative count is refused before anything is freed, so the existing panes stay as they
    // were.
    if (nIDCount < 0)
        return FALSE;
    // The records of the old panes go first: their progress controls are windows
    // of the bar.
    FreePaneRecords();
    // The system's button text colour stands for "no colour of its own"; SetPaneText and
    // SetPaneFont compare with it to decide whether a pane still needs owner drawing.
    const COLORREF clrText = ::GetSysColor(COLOR_BTNTEXT);
    m_arrPaneCursors.SetSize(nIDCount);
    m_arrPaneBitmaps.SetSize(nIDCount);
    m_arrPaneTextColors.SetSize(nIDCount);
    m_arrPaneProgress.SetSize(nIDCount);
    m_arrPaneFonts.SetSize(nIDCount);
    m_arrPaneTips.SetSize(nIDCount);
    for (int i = 0; i < nIDCount; i++) {
        // SetSize keeps the elements that were already there, so each slot is reset explicitly or
        // a new pane would inherit the cursor, colour or tip of an old one.
        m_arrPaneCursors[i] = 0;
        m_arrPaneBitmaps[i] = nullptr;
        m_arrPaneTextColors[i] = clrText;
        m_arrPaneProgress[i] = nullptr;
        m_arrPaneFonts[i] = nullptr;
        m_arrPaneTips[i].Empty();
    }
    return CStatusBar::SetIndicators(lpIDArray, nIDCount);
}

// The control draws ordinary panes in one text colour, so any other colour turns the pane into an
// owner-drawn one, and the default colour turns it back. Red on a plain pane sets SBT_OWNERDRAW;
// returning to the button text colour clears it.
BOOL COXStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, COLORREF clrText, BOOL bUpdate)
{
    if (!IsPane(nIndex) || !CStatusBar::SetPaneText(nIndex, lpszNewText, bUpdate))
        return FALSE;
    const COLORREF clrOld = m_arrPaneTextColors[nIndex];
    // A pane with its own font is owner-drawn already and has to stay so whatever its colour, so
    // in that case only the colour is stored.
    if (clrText != clrOld && PaneFont(nIndex) == nullptr) {
        UINT nID, nStyle;
        int cxWidth;
        GetPaneInfo(nIndex, nID, nStyle, cxWidth);
        if (clrText == ::GetSysColor(COLOR_BTNTEXT))
            nStyle &= ~SBT_OWNERDRAW;
        else
            nStyle |= SBT_OWNERDRAW;
        // Stored before SetPaneInfo, which sends the text to the control again and can lead to a
        // repaint that reads this colour in DrawItem.
        m_arrPaneTextColors[nIndex] = clrText;
        SetPaneInfo(nIndex, nID, nStyle, cxWidth);
    } else {
        m_arrPaneTextColors[nIndex] = clrText;
    }
    // Going from red to blue leaves the style unchanged, so the repaint has to be asked for here.
    if (clrText != clrOld)
        InvalidateOwnerDrawnPane(nIndex);
    return TRUE;
}

// Keeps a private copy made from the font's description, so the caller's font may go away
// afterwards. A null font removes the pane's own one.
BOOL COXStatusBar::SetPaneFont(int nIndex, CFont* pFont)
{
    if (!IsPane(nIndex))
        return FALSE;
    CFont* pOld = PaneFont(nIndex);
    // Only the GDI font is deleted; the CFont object is reused below for the new copy.
    if (pOld != nullptr)
        pOld->DeleteObject();
    if (pFont != nullptr) {
        LOGFONT lf;
        CFont* pCopy = pOld != nullptr ? pOld : new CFont;
        if (pFont->GetSafeHandle() == nullptr || pFont->GetLogFont(&lf) == 0 ||
            !pCopy->CreateFontIndirect(&lf)) {
            // pCopy may be the pane's former font object, so its slot is nulled as well. A failed
            // call therefore leaves the pane without any font of its own, and owner-drawn only if
            // its colour still needs that.
            delete pCopy;
            m_arrPaneFonts[nIndex] = nullptr;
            if (m_arrPaneTextColors[nIndex] == ::GetSysColor(COLOR_BTNTEXT))
                SetPaneStyle(nIndex, GetPaneStyle(nIndex) & ~SBT_OWNERDRAW);
            return FALSE;
        }
        m_arrPaneFonts[nIndex] = pCopy;
        SetPaneStyle(nIndex, GetPaneStyle(nIndex) | SBT_OWNERDRAW);
        InvalidateOwnerDrawnPane(nIndex);
        return TRUE;
    }
    if (pOld != nullptr) {
        // Owner drawing ends only if the colour is the default one too; otherwise the pane would
        // lose its colour together with the font.
        if (m_arrPaneTextColors[nIndex] == ::GetSysColor(COLOR_BTNTEXT))
            SetPaneStyle(nIndex, GetPaneStyle(nIndex) & ~SBT_OWNERDRAW);
        delete pOld;
        m_arrPaneFonts[nIndex] = nullptr;
        InvalidateOwnerDrawnPane(nIndex);
    }
    return TRUE;
}

void COXStatusBar::InvalidateOwnerDrawnPane(int nIndex)
{
    // An owner-drawn pane whose style stays as it was is not repainted by the control.
    if (m_hWnd == nullptr || !(GetPaneStyle(nIndex) & SBT_OWNERDRAW))
        return;
    CRect rect;
    GetItemRect(nIndex, &rect);
    InvalidateRect(&rect, TRUE);
}

// Loads a bitmap resource into the pane, or removes the bitmap when the id is 0. Calling it again
// with the same id does not load anew; it only changes orientation and transparent colour.
BOOL COXStatusBar::SetPaneBitmap(int nIndex, UINT nBitmapID, EOrientation eOrientation,
                                 COLORREF crTransparent, BOOL bRedraw)
{
    if (!IsPane(nIndex))
        return FALSE;
    CBmpInfo* pInfo = PaneBitmap(nIndex);
    if (nBitmapID == 0) {
        delete pInfo;
        m_arrPaneBitmaps[nIndex] = nullptr;
    } else {
        if (pInfo == nullptr) {
            pInfo = new CBmpInfo;
            pInfo->m_pBitmap = new CBitmap;
            // The record enters the array only once the bitmap is loaded, so a failure leaves the
            // pane as it was, without a bitmap.
            if (!pInfo->m_pBitmap->LoadBitmap(nBitmapID)) {
                delete pInfo;
                m_arrPaneBitmaps[nIndex] = nullptr;
                return FALSE;
            }
            m_arrPaneBitmaps[nIndex] = pInfo;
        } else if (pInfo->m_nBitmapID != nBitmapID) {
            // The CBitmap must be empty before it can take another bitmap. The old picture is
            // therefore gone even if the load fails, and the failure path drops the record and
            // repaints the pane without it.
            pInfo->m_pBitmap->DeleteObject();
            if (!pInfo->m_pBitmap->LoadBitmap(nBitmapID)) {
                delete pInfo;
                m_arrPaneBitmaps[nIndex] = nullptr;
                if (m_hWnd != nullptr) {
                    CRect rect;
                    GetItemRect(nIndex, &rect);
                    InvalidateRect(&rect, FALSE);
                }
                return FALSE;
            }
        }
        // Clears the pane's text, which would otherwise show together with the bitmap.
        CStatusBar::SetPaneText(nIndex, "", TRUE);
        // A newly loaded bitmap can receive the handle value of the one just deleted, so comparing
        // handles in DrawTranspBitmap would not be enough to notice the change.
        pInfo->ResetMask();
        pInfo->m_nBitmapID = nBitmapID;
        pInfo->m_eOrientation = eOrientation;
        pInfo->m_crTransparent = crTransparent;
        BITMAP bm;
        memset(&bm, 0, sizeof(bm));
        pInfo->m_pBitmap->GetBitmap(&bm);
        pInfo->m_nWidth = bm.bmWidth;
        pInfo->m_nHeight = bm.bmHeight;
    }
    UpdateAllPanes(TRUE, FALSE);
    if (bRedraw && m_hWnd != nullptr) {
        CRect rect;
        GetItemRect(nIndex, &rect);
        InvalidateRect(&rect, FALSE);
    }
    return TRUE;
}

BOOL COXStatusBar::SetPaneCursor(int nIndex, UINT nCursorID)
{
    if (!IsPane(nIndex))
        return FALSE;
    if (nCursorID == 0) {
        m_arrPaneCursors[nIndex] = 0;
        return TRUE;
    }
    LPCTSTR lpszName = MAKEINTRESOURCE(nCursorID);
    // Looks for the module that holds the cursor group before loading from it. If the load fails,
    // the pane keeps the cursor it had.
    HCURSOR hCursor = ::LoadCursorA(AfxFindResourceHandle(lpszName, RT_GROUP_CURSOR), lpszName);
    if (hCursor == nullptr)
        return FALSE;
    m_arrPaneCursors[nIndex] = (DWORD)(DWORD_PTR)hCursor;
    return TRUE;
}

void COXStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    if (!IsPane(nIndex))
        return;
    AFX_STATUSPANE* pSBP = _GetPanePtr(nIndex);
    if (pSBP->nStyle == nStyle)
        return;
    const UINT nOldStyle = pSBP->nStyle;
    // The base class skips a text equal to the stored one unless this flag is set. Here the same
    // text is sent on purpose, because the new style travels with it.
    pSBP->nFlags |= SBPF_UPDATE;
    pSBP->nStyle = nStyle;
    // The exclusive or leaves just the bits that changed. Turning stretching on or off changes the
    // widths of panes and needs a new layout; for other bits, resending this pane is enough.
    if ((nOldStyle ^ nStyle) & SBPS_STRETCH)
        UpdateAllPanes(TRUE, TRUE);
    else
        CStatusBar::SetPaneText(nIndex, pSBP->strText, TRUE);
    if (m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Sends to the control only what differs. A new width, say 80 instead of 50, or a changed stretch
// bit leads to a new layout, while switching owner drawing alone only resends the text.
void COXStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (!IsPane(nIndex))
        return;
    AFX_STATUSPANE* pSBP = _GetPanePtr(nIndex);
    pSBP->nID = nID;
    BOOL bLayout = FALSE;
    if (pSBP->nStyle != nStyle) {
        bLayout = ((pSBP->nStyle ^ nStyle) & SBPS_STRETCH) != 0;
        // The drawing type in the low word reaches the control only with the text.
        pSBP->nFlags |= SBPF_UPDATE;
        pSBP->nStyle = nStyle;
        CStatusBar::SetPaneText(nIndex, pSBP->strText, TRUE);
    }
    if (cxWidth != pSBP->cxText) {
        pSBP->cxText = cxWidth;
        bLayout = TRUE;
    }
    if (bLayout)
        UpdateAllPanes(TRUE, FALSE);
}

// Lets the base class place the panes first, then fits the progress windows into the new
// rectangles, and sends the texts last. Without a window it does nothing.
void COXStatusBar::UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText)
{
    if (m_hWnd == nullptr)
        return;
    CStatusBar::UpdateAllPanes(bUpdateRects, FALSE);
    if (bUpdateRects) {
        // Bounded by both counts, since the base class's pane count and the size of the record
        // array are kept separately.
        for (int i = 0; i < m_nCount && i < m_arrPaneProgress.GetSize(); i++) {
            CEvolInfo* pInfo = PaneProgress(i);
            if (pInfo == nullptr || !(m_pPanes[i].nStyle & PANE_STYLE_PROGRESS))
                continue;
            // Second chance for a progress bar whose pane had no room when SetUpBar ran.
            if (!pInfo->m_bCreated)
                pInfo->m_bCreated = CreateEvolutionPane(i, pInfo);
            CRect rect;
            if (pInfo->m_bCreated && CalcInsideBorder(i, rect, TRUE)) {
                if (pInfo->m_bShowPercent)
                    rect.left += PercentWidth(i);
                // Kept because SetBarProgress uses its left edge to know where the percentage
                // ends.
                pInfo->m_rectBar = rect;
                pInfo->m_progress.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(),
                                               rect.Height(),
                                               SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
            }
        }
    }
    if (bUpdateText)
        CStatusBar::UpdateAllPanes(FALSE, TRUE);
}

// Starts a new progress record for the pane. TRUE means that the pane exists, not that the window
// does: if there is no room yet, UpdateAllPanes or SetBarProgress creates it later.
BOOL COXStatusBar::SetUpBar(int nIndex, int, BOOL bShowPercent)
{
    if (!IsPane(nIndex))
        return FALSE;
    // Deleting the old record destroys its progress window too, so that the new one does not end
    // up beside it with the same child id.
    delete PaneProgress(nIndex);
    CEvolInfo* pInfo = new CEvolInfo;
    pInfo->m_bShowPercent = bShowPercent;
    m_arrPaneProgress[nIndex] = pInfo;
    pInfo->m_bCreated = CreateEvolutionPane(nIndex, pInfo);
    return TRUE;
}

// Returns at once if the window exists, so callers may use it freely to make sure of it. The child
// id is the pane index, which OnToolHitTest relies on when the mouse is over the bar.
BOOL COXStatusBar::CreateEvolutionPane(int nIndex, CEvolInfo* pInfo)
{
    if (pInfo->m_bCreated)
        return TRUE;
    if (!IsPane(nIndex) || !CalcInsideBorder(nIndex, pInfo->m_rectBar, TRUE))
        return FALSE;
    if (pInfo->m_bShowPercent)
        pInfo->m_rectBar.left += PercentWidth(nIndex);
    CStatusBar::SetPaneText(nIndex, "", TRUE);
    return pInfo->m_progress.Create(WS_CHILD | WS_VISIBLE, pInfo->m_rectBar, this, nIndex);
}

void COXStatusBar::SetBarProgress(int nIndex, int, DWORD dwTotal, DWORD dwDone)
{
    if (!IsPane(nIndex))
        return;
    CEvolInfo* pInfo = PaneProgress(nIndex);
    if (pInfo == nullptr)
        return;
    pInfo->m_bCreated = CreateEvolutionPane(nIndex, pInfo);
    if (!pInfo->m_bCreated)
        return;
    // The control's range is a signed 32-bit number: larger totals go to it
    // halved as often as needed, and the position with them.
    DWORD dwRange = dwTotal;
    // A total of 4000000000 with 1000000000 done is halved once, to 2000000000 and 500000000,
    // which fits below 2147483647 and keeps the proportion.
    DWORD dwPos = dwDone;
    while (dwRange > (DWORD)INT_MAX) {
        dwRange >>= 1;
        dwPos >>= 1;
    }
    pInfo->m_progress.SendMessage(PBM_SETRANGE32, 0, (LPARAM)dwRange);
    // The amount done may exceed the total and so still be too large after the halving; it is
    // capped here.
    pInfo->m_progress.SendMessage(PBM_SETPOS,
                                  (WPARAM)(dwPos > (DWORD)INT_MAX ? (DWORD)INT_MAX : dwPos));

    // Worked out from the unhalved numbers in 64 bits, because done * 100 overflows 32 bits early:
    // 3000000000 of 4000000000 gives 300000000000 / 4000000000 = 75. A total of 0 counts as 0
    // percent.
    uint64_t nPercent = dwTotal == 0 ? 0 : (uint64_t)dwDone * 100 / dwTotal;
    // The field is 16 bits wide, so 700 done of 1, which is 70000 percent, is kept as 65535
    // instead of wrapping round.
    pInfo->m_nPercent = (WORD)(nPercent > 0xFFFF ? 0xFFFF : nPercent);
    if (!pInfo->m_bShowPercent)
        return;
    CString strPercent;
    strPercent.Format("%d%%", (int)pInfo->m_nPercent);
    // Redrawing is held back while the text changes, and afterwards only the part left of the bar
    // is invalidated, so the progress window is not painted over at every step.
    SetRedraw(FALSE);
    CStatusBar::SetPaneText(nIndex, strPercent, TRUE);
    SetRedraw(TRUE);
    CRect rect;
    GetItemRect(nIndex, &rect);
    rect.right = pInfo->m_rectBar.left - 1;
    InvalidateRect(&rect, TRUE);
}

// With bRemove the record is gone by the time of the last call, which then returns without effect.
// Otherwise that call sets the bar to 0 of 100.
void COXStatusBar::ResetBar(int nIndex, BOOL bRemove)
{
    if (!IsPane(nIndex) || PaneProgress(nIndex) == nullptr)
        return;
    if (bRemove) {
        delete PaneProgress(nIndex);
        m_arrPaneProgress[nIndex] = nullptr;
        CStatusBar::SetPaneText(nIndex, "", TRUE);
    }
    SetBarProgress(nIndex, 0, 100, 0);
}

BOOL COXStatusBar::ActivatePaneTips(BOOL bActivate)
{
    EnableToolTips(bActivate);
    return TRUE;
}

BOOL COXStatusBar::SetPaneTip(int nIndex, LPCTSTR lpszTip)
{
    if (!IsPane(nIndex))
        return FALSE;
    m_arrPaneTips[nIndex] = lpszTip;
    return TRUE;
}

BOOL COXStatusBar::DeletePaneTip(int nIndex)
{
    if (!IsPane(nIndex))
        return FALSE;
    m_arrPaneTips[nIndex].Empty();
    return TRUE;
}

// Returns the index of the pane under a point in client coordinates, or -1 in the gaps between
// panes. Right and bottom edges do not belong to a pane.
int COXStatusBar::PaneAt(CPoint point) const
{
    for (int i = 0; i < m_nCount; i++) {
        CRect rect;
        GetItemRect(i, &rect);
        if (rect.PtInRect(point))
            return i;
    }
    return -1;
}

int COXStatusBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // A press, or one since the last look, cancels tips until the button is up
    // again.
    if (::GetAsyncKeyState(VK_LBUTTON) != 0)
        return -1;
    // The base class finds child windows, which here are the progress bars. Their id is the pane
    // index, so it leads straight to the pane's tip.
    int nHit = CStatusBar::OnToolHitTest(point, pTI);
    if (nHit != -1) {
        if (pTI != nullptr) {
            pTI->uFlags &= ~(TTF_NOTBUTTON | TTF_CENTERTIP);
            pTI->lpszText = _strdup(IsPane(nHit) ? (LPCTSTR)m_arrPaneTips[nHit] : "");
        }
        return nHit + m_nCount;
    }
    int nIndex = PaneAt(point);
    if (nIndex == -1 || !IsPane(nIndex))
        return -1;
    nHit = (int)GetItemID(nIndex);
    if (pTI != nullptr) {
        GetItemRect(nIndex, &pTI->rect);
        pTI->hwnd = m_hWnd;
        pTI->uId = (UINT_PTR)nIndex;
        // The framework releases the tip text with free(), so it must get a heap copy and not the
        // pointer held by the CString.
        pTI->lpszText = _strdup(m_arrPaneTips[nIndex]);
    }
    return nHit;
}

// Paints the text of owner-drawn panes with the stored colour and font. The text comes from the
// bar's own pane data, and disabled panes stay blank.
void COXStatusBar::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // Only the pane index and the context are reliable in this record.
    const int nIndex = (int)lpDrawItemStruct->itemID;
    if (!IsPane(nIndex) || (m_pPanes[nIndex].nStyle & SBPS_DISABLED))
        return;
    HDC hDC = lpDrawItemStruct->hDC;
    const CRect rect(lpDrawItemStruct->rcItem);
    const CString& strText = m_pPanes[nIndex].strText;
    const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    const COLORREF clrOld = ::SetTextColor(hDC, m_arrPaneTextColors[nIndex]);
    CFont* pFont = PaneFont(nIndex);
    HGDIOBJ hOldFont = pFont != nullptr ? ::SelectObject(hDC, pFont->GetSafeHandle()) : nullptr;
    // Filled with the size of the text in the selected font, to centre it vertically: in a pane 20
    // high, text 14 high starts 3 below the top.
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(hDC, strText, strText.GetLength(), &size);
    ::ExtTextOutA(hDC, rect.left + 2, rect.top + (rect.Height() - size.cy) / 2, ETO_CLIPPED, &rect,
                  strText, (UINT)strText.GetLength(), nullptr);
    // The context belongs to the control, so font, colour and background mode are put back as they
    // were found.
    if (hOldFont != nullptr)
        ::SelectObject(hDC, hOldFont);
    ::SetTextColor(hDC, clrOld);
    ::SetBkMode(hDC, nOldMode);
}

// Shrinks the pane rectangle by the control's borders, by one pixel more at top and bottom, and by
// yet another for progress bars. With borders {0, 2, 2}, a pane from (100, 2) to (200, 22) gives a
// progress bar (102, 4) to (198, 20). FALSE means that nothing can be placed there, although rect
// has been written.
BOOL COXStatusBar::CalcInsideBorder(int nIndex, CRect& rect, BOOL bProgress)
{
    int rgBorders[3] = {0, 0, 0};
    SendMessage(SB_GETBORDERS, 0, (LPARAM)rgBorders);
    GetItemRect(nIndex, &rect);
    if (rect.IsRectEmpty())
        return FALSE;
    const int cyInset = rgBorders[0] + 1 + (bProgress ? 1 : 0);
    rect.left += rgBorders[2];
    rect.right -= rgBorders[2];
    rect.top += cyInset;
    rect.bottom -= cyInset;
    // A pane too small for its borders has no inside at all.
    return !rect.IsRectEmpty();
}

int COXStatusBar::PercentWidth(int nIndex)
{
    CClientDC dc(this);
    // Without a font of its own the pane is measured in the context's font, which
    // is wider than the control's: the room is never short.
    CFont* pFont = PaneFont(nIndex);
    HGDIOBJ hOldFont = pFont != nullptr ? dc.SelectObject(pFont->GetSafeHandle()) : nullptr;
    CRect rect(0, 0, 0, 0);
    // DT_CALCRECT only measures and draws nothing.
    dc.DrawText(kPercentTemplate, -1, &rect, DT_SINGLELINE | DT_CALCRECT);
    if (hOldFont != nullptr)
        dc.SelectObject(hOldFont);
    return rect.Width();
}

// Works out where the bitmap goes in the pane and how much of it is used, then leaves the drawing
// to DrawTranspBitmap.
void COXStatusBar::DrawStatusBmp(CDC* pDC, int nIndex, UINT nStyle)
{
    if (nStyle & SBPS_DISABLED)
        return;
    CBmpInfo* pInfo = PaneBitmap(nIndex);
    CRect rectInside;
    if (pInfo == nullptr || !CalcInsideBorder(nIndex, rectInside, FALSE))
        return;
    // Spare room, negative if the bitmap is larger than the pane. In a room 40 wide, a bitmap 16
    // wide has 24 to spare: EO_CENTER moves it by 12, EO_RIGHT by 24. One 60 wide gets no offset
    // and a destination of 40, into which the plain modes squeeze all 60 columns while the
    // clipping modes take the first 40.
    const int fx = rectInside.Width() - pInfo->m_nWidth;
    const int fy = rectInside.Height() - pInfo->m_nHeight;
    const int cx = fx <= 0 ? rectInside.Width() : pInfo->m_nWidth;
    const int cy = fy <= 0 ? rectInside.Height() : pInfo->m_nHeight;
    CRect rectDest(CPoint(rectInside.left, rectInside.top + (fy > 0 ? fy / 2 : 0)), CSize(cx, cy));
    CSize sizeSource(pInfo->m_nWidth, pInfo->m_nHeight);
    switch (pInfo->m_eOrientation) {
    case EO_STRETCH:
        rectDest = rectInside;
        break;
    case EO_CENTER:
        rectDest.OffsetRect(fx > 0 ? fx / 2 : 0, 0);
        break;
    case EO_RIGHT:
        rectDest.OffsetRect(fx > 0 ? fx : 0, 0);
        break;
    case EO_LEFT_CLIP:
    case EO_CENTER_CLIP:
    case EO_RIGHT_CLIP:
        // Cut instead of shrunk: the source is only as large as the room.
        sizeSource = rectDest.Size();
        if (pInfo->m_eOrientation == EO_CENTER_CLIP)
            rectDest.OffsetRect(fx > 0 ? fx / 2 : 0, 0);
        else if (pInfo->m_eOrientation == EO_RIGHT_CLIP)
            rectDest.OffsetRect(fx > 0 ? fx : 0, 0);
        break;
    default:
        break;
    }
    DrawTranspBitmap(pDC, pInfo, rectDest, sizeSource);
}

namespace {

// The kind of bitmap the target makes: what decides how colours convert on the way in and out.
// Palette targets have none that can be kept (their colours depend on the palette).
bool TargetFormat(HBITMAP hCompatible, DWORD adwFormat[4])
{
    DIBSECTION ds;
    memset(&ds, 0, sizeof(ds));
    const int nSize = ::GetObject(hCompatible, sizeof(ds), &ds);
    // A DIB section fills the whole structure, an ordinary bitmap only its BITMAP part. Up to 8
    // bits per pixel counts as a palette format, and FALSE then means that masks are not kept.
    if (nSize < (int)sizeof(BITMAP) || ds.dsBm.bmBitsPixel <= 8)
        return false;
    adwFormat[0] = MAKELONG(ds.dsBm.bmBitsPixel, ds.dsBm.bmPlanes);
    for (int i = 0; i < 3; i++)
        adwFormat[i + 1] = nSize == (int)sizeof(DIBSECTION) ? ds.dsBitfields[i] : 0;
    return true;
}

}  // namespace

// Prepares the two bitmaps for transparent drawing: a mask that is set where the pixel has the
// transparent colour, and a copy of the image that is black there. A transparent pixel has mask 1
// and inverse 0, so the AND makes it black; an opaque one has mask 0 and inverse 1, so it meets
// white and keeps its colour.
BOOL COXStatusBar::BuildMask(HDC hDC, CBmpInfo* pInfo, int nMapMode, HBITMAP hCompatible)
{
    pInfo->ResetMask();
    const int cxBitmap = pInfo->m_nWidth;
    const int cyBitmap = pInfo->m_nHeight;
    HBITMAP hImage = ::CreateCompatibleBitmap(hDC, cxBitmap, cyBitmap);
    HBITMAP hMask = ::CreateBitmap(cxBitmap, cyBitmap, 1, 1, nullptr);
    HBITMAP hInv = ::CreateBitmap(cxBitmap, cyBitmap, 1, 1, nullptr);
    // If one of the three could not be made, the others are freed. The record then holds no mask,
    // and DrawTranspBitmap draws nothing.
    if (hImage == nullptr || hMask == nullptr || hInv == nullptr) {
        for (HBITMAP h : {hImage, hMask, hInv}) {
            if (h != nullptr)
                ::DeleteObject(h);
        }
        return FALSE;
    }
    // The bitmap is left untouched: the masking works on a copy of it.
    HDC hSourceDC = ::CreateCompatibleDC(hDC);
    HDC hImageDC = ::CreateCompatibleDC(hDC);
    HDC hMaskDC = ::CreateCompatibleDC(hDC);
    HDC hInvDC = ::CreateCompatibleDC(hDC);
    // All contexts get the target's mapping mode, so that the same logical sizes apply throughout.
    for (HDC h : {hSourceDC, hImageDC, hMaskDC, hInvDC})
        ::SetMapMode(h, nMapMode);
    HGDIOBJ hOldSource = ::SelectObject(hSourceDC, pInfo->m_pBitmap->GetSafeHandle());
    HGDIOBJ hOldImage = ::SelectObject(hImageDC, hImage);
    HGDIOBJ hOldMask = ::SelectObject(hMaskDC, hMask);
    HGDIOBJ hOldInv = ::SelectObject(hInvDC, hInv);
    // The bitmap's size is in pixels while the copies count in logical units; under MM_TEXT the
    // two are the same.
    POINT ptSize = {cxBitmap, cyBitmap};
    ::DPtoLP(hSourceDC, &ptSize, 1);
    const int cxWork = ptSize.x;
    const int cyWork = ptSize.y;
    ::BitBlt(hImageDC, 0, 0, cxWork, cyWork, hSourceDC, 0, 0, SRCCOPY);

    // Pixels of the transparent colour become set in the mask.
    ::SetBkColor(hImageDC, pInfo->m_crTransparent);
    ::BitBlt(hMaskDC, 0, 0, cxWork, cyWork, hImageDC, 0, 0, SRCCOPY);
    ::BitBlt(hInvDC, 0, 0, cxWork, cyWork, hMaskDC, 0, 0, NOTSRCCOPY);

    // Monochrome to colour: set bits take the background colour, clear ones the text colour.
    ::SetBkColor(hImageDC, RGB(255, 255, 255));
    ::SetTextColor(hImageDC, RGB(0, 0, 0));
    ::BitBlt(hImageDC, 0, 0, cxWork, cyWork, hInvDC, 0, 0, SRCAND);

    ::SelectObject(hInvDC, hOldInv);
    ::SelectObject(hMaskDC, hOldMask);
    ::SelectObject(hImageDC, hOldImage);
    ::SelectObject(hSourceDC, hOldSource);
    // The bitmaps were taken out of their contexts first, since a bitmap that is still selected
    // cannot be deleted or selected elsewhere.
    for (HDC h : {hSourceDC, hImageDC, hMaskDC, hInvDC})
        ::DeleteDC(h);
    ::DeleteObject(hInv);
    // From here on the record owns the mask and the masked image; the inverse was only a step on
    // the way.
    pInfo->m_bmpMask.Attach(hMask);
    pInfo->m_bmpMasked.Attach(hImage);
    pInfo->m_hMaskSource = (HBITMAP)pInfo->m_pBitmap->GetSafeHandle();
    pInfo->m_crMask = pInfo->m_crTransparent;
    pInfo->m_nMaskMapMode = nMapMode;
    // Without a comparable format the mask serves the current drawing only, as the null source
    // makes the next paint build it again.
    if (!TargetFormat(hCompatible, pInfo->m_adwMaskFormat))
        pInfo->m_hMaskSource = nullptr;
    return TRUE;
}

// Combines target and bitmap off screen and copies the result back in one step. A transparent
// pixel ANDs the target with white and ORs it with black, which leaves it alone; an opaque one is
// first cleared to black and then takes the bitmap's colour.
void COXStatusBar::DrawTranspBitmap(CDC* pDC, CBmpInfo* pInfo, CRect& rectDest, CSize& sizeSource)
{
    if (pInfo->m_pBitmap == nullptr || pInfo->m_pBitmap->GetSafeHandle() == nullptr)
        return;
    HDC hDC = pDC->GetSafeHdc();
    const int nMapMode = ::GetMapMode(hDC);
    const int cxBitmap = pInfo->m_nWidth;
    const int cyBitmap = pInfo->m_nHeight;
    HBITMAP hWork = ::CreateCompatibleBitmap(hDC, cxBitmap, cyBitmap);
    if (hWork == nullptr)
        return;
    DWORD adwFormat[4];
    // The kept masks fit only the same bitmap, transparent colour, mapping mode and pixel format.
    // hWork serves as the sample of the target's format, and adwFormat is compared only after
    // TargetFormat has filled it.
    const BOOL bKept = pInfo->m_hMaskSource != nullptr &&
                       pInfo->m_hMaskSource == pInfo->m_pBitmap->GetSafeHandle() &&
                       pInfo->m_crMask == pInfo->m_crTransparent &&
                       pInfo->m_nMaskMapMode == nMapMode && TargetFormat(hWork, adwFormat) &&
                       memcmp(adwFormat, pInfo->m_adwMaskFormat, sizeof(adwFormat)) == 0;
    if (!bKept && !BuildMask(hDC, pInfo, nMapMode, hWork)) {
        ::DeleteObject(hWork);
        return;
    }

    HDC hWorkDC = ::CreateCompatibleDC(hDC);
    HDC hMaskDC = ::CreateCompatibleDC(hDC);
    HDC hImageDC = ::CreateCompatibleDC(hDC);
    for (HDC h : {hWorkDC, hMaskDC, hImageDC})
        ::SetMapMode(h, nMapMode);
    HGDIOBJ hOldWork = ::SelectObject(hWorkDC, hWork);
    HGDIOBJ hOldMask = ::SelectObject(hMaskDC, pInfo->m_bmpMask.GetSafeHandle());
    HGDIOBJ hOldImage = ::SelectObject(hImageDC, pInfo->m_bmpMasked.GetSafeHandle());
    POINT ptSize = {cxBitmap, cyBitmap};
    ::DPtoLP(hWorkDC, &ptSize, 1);
    const int cxWork = ptSize.x;
    const int cyWork = ptSize.y;

    // The target's pixels under the destination, cleared where the bitmap is opaque, then the
    // bitmap's opaque pixels put in.
    ::SetBkColor(hWorkDC, RGB(255, 255, 255));
    ::SetTextColor(hWorkDC, RGB(0, 0, 0));
    ::SetStretchBltMode(hWorkDC, COLORONCOLOR);
    ::StretchBlt(hWorkDC, 0, 0, cxWork, cyWork, hDC, rectDest.left, rectDest.top, rectDest.Width(),
                 rectDest.Height(), SRCCOPY);
    ::BitBlt(hWorkDC, 0, 0, cxWork, cyWork, hMaskDC, 0, 0, SRCAND);
    ::BitBlt(hWorkDC, 0, 0, cxWork, cyWork, hImageDC, 0, 0, SRCPAINT);

    // COLORONCOLOR drops surplus rows and columns instead of mixing them. The context is the
    // caller's, so its former mode is restored afterwards.
    const int nOldStretch = ::SetStretchBltMode(hDC, COLORONCOLOR);
    ::StretchBlt(hDC, rectDest.left, rectDest.top, rectDest.Width(), rectDest.Height(), hWorkDC, 0,
                 0, sizeSource.cx, sizeSource.cy, SRCCOPY);
    ::SetStretchBltMode(hDC, nOldStretch);

    ::SelectObject(hImageDC, hOldImage);
    ::SelectObject(hMaskDC, hOldMask);
    ::SelectObject(hWorkDC, hOldWork);
    for (HDC h : {hWorkDC, hMaskDC, hImageDC})
        ::DeleteDC(h);
    ::DeleteObject(hWork);
}

// Tells the parent which pane was double-clicked by its item id, not its index. Clicks between
// panes are ignored.
void COXStatusBar::OnLButtonDblClk(UINT, CPoint point)
{
    const int nIndex = PaneAt(point);
    CWnd* pParent = GetParent();
    if (nIndex != -1 && pParent != nullptr)
        pParent->SendMessage(WM_PANE_DBLCLK, (WPARAM)GetItemID(nIndex), 0);
}

// The order builds the picture: the pane texts are brought up to date, the control paints itself
// into this context, and the bitmaps go on top. Drawn earlier, they would be covered by the
// control's painting.
void COXStatusBar::OnPaint()
{
    CPaintDC dc(this);
    UpdateAllPanes(FALSE, TRUE);
    // The context is handed over because CPaintDC has already begun the paint and validated the
    // window.
    DefWindowProc(WM_PAINT, (WPARAM)dc.m_hDC, 0);
    for (int i = 0; i < m_nCount && i < m_arrPaneBitmaps.GetSize(); i++) {
        const UINT nStyle = m_pPanes[i].nStyle;
        if (PaneBitmap(i) != nullptr && !(nStyle & SBPS_DISABLED))
            DrawStatusBmp(&dc, i, nStyle);
    }
}

int COXStatusBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CStatusBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    return 0;
}

// Goes straight to CControlBar and does the pane layout itself through UpdateAllPanes, which also
// moves the progress bars. Before SetIndicators there are no panes to place.
void COXStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    if (m_nCount <= 0)
        return;
    UpdateAllPanes(TRUE, TRUE);
    for (int i = 0; i < m_nCount && i < m_arrPaneBitmaps.GetSize(); i++) {
        if (PaneBitmap(i) != nullptr) {
            CRect rect;
            GetItemRect(i, &rect);
            // Panes can move or change width with the bar, so each one with a bitmap is painted
            // again at its new place.
            InvalidateRect(&rect, FALSE);
        }
    }
}

BOOL COXStatusBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT) {
        const DWORD dwPos = ::GetMessagePos();
        // The position is in screen coordinates with signed halves: left of the primary monitor a
        // low word of 0xFFF6 means x = -10, which the cast to short preserves.
        CPoint point((short)LOWORD(dwPos), (short)HIWORD(dwPos));
        ScreenToClient(&point);
        const int nIndex = PaneAt(point);
        if (nIndex != -1 && IsPane(nIndex) && m_arrPaneCursors[nIndex] != 0) {
            ::SetCursor((HCURSOR)(DWORD_PTR)m_arrPaneCursors[nIndex]);
            // TRUE ends the handling of the message; otherwise the default processing would
            // replace the cursor just set.
            return TRUE;
        }
    }
    return CStatusBar::OnSetCursor(pWnd, nHitTest, message);
}

// The control handles the message first; the height is then noted for the bar's own size
// calculation, so that both work with the same minimum.
LRESULT COXStatusBar::OnSetMinHeight(WPARAM wParam, LPARAM)
{
    LRESULT lResult = Default();
    m_nMinHeight = (int)wParam;
    return lResult;
}
