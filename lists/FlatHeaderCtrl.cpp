/*
 * Draws a flat header control itself, with images, bitmaps, text and a sort arrow, and lets
 * headings be resized within limits or dragged to a new place. The WM_NCHITTEST handler stores the
 * item under the cursor, and the mouse handlers work from that stored result. A drag runs through
 * BeginDrag, MoveDrag and EndDrag, which writes the new order; two popup windows show the moving
 * heading and the gap it would drop into. These popups delete themselves when destroyed and clear
 * the header's pointer to them. Extra records for the items sit in an array parallel to the
 * control's own items.
 */
#include <FlatHeaderCtrl.h>

#include <algorithm>
#include <memory>
#include <new>

namespace {

const char kDragWndClass[] = "QuarnDragWnd";
const char kDropWndClass[] = "QuarnropWnd";
// Size of the text buffers with the terminator, so a heading is measured and drawn from at most 79
// characters.
const int kTextMax = 80;
// The arrow polygons in CHeaderDropMarkWnd::Create use x from 0 to 12, so their coordinates have
// to change along with this width.
const int kMarkerWidth = 12;

// Division that rounds towards minus infinity, as the arrow's placement needs
// for headings lower than the arrow.
int FloorDiv(int a, int b)
{
    // C++ division truncates toward zero, so a remainder with operands of opposite sign needs one
    // less: -3 / 2 gives -1, and the result here is -2.
    int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Registers a helper window class once; a class that cannot be registered
// leaves the drag without its window, which the class library reports as a
// resource failure.
void RegisterHelperClass(LPCSTR lpszClassName, HBRUSH hbrBackground)
{
    HINSTANCE hInst = AfxGetInstanceHandle();
    WNDCLASSA wc;
    // A second registration of the same name would fail, so a class that already exists counts as
    // success. This lets each Create call the function without keeping a flag.
    if (::GetClassInfoA(hInst, lpszClassName, &wc))
        return;
    memset(&wc, 0, sizeof(wc));
    // CS_SAVEBITS lets the system restore the screen under these small, short-lived windows
    // instead of having the windows below repaint.
    wc.style = CS_SAVEBITS;
    // The default procedure is enough here, because MFC subclasses the window while CreateEx runs
    // and routes its messages through the message maps.
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = hInst;
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = hbrBackground;
    wc.lpszClassName = lpszClassName;
    if (!::RegisterClassA(&wc))
        AfxThrowResourceException();
}

// The item a hit test found; outside the items some header controls still name
// one.
int HitItem(CHeaderCtrl& header, HDHITTESTINFO& hti)
{
    // HitTest also fills hti.flags. OnNcHitTest passes m_hitTest, so the flags stay there for the
    // later mouse and paint code.
    const int nItem = header.HitTest(&hti);
    return (hti.flags & (HHT_ONHEADER | HHT_ONDIVIDER | HHT_ONDIVOPEN)) ? nItem : -1;
}

// Everything a heading shows; no filter or state bits, whose fields would be
// written through pointers the caller never set.
const UINT kItemMask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_BITMAP | HDI_IMAGE;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Drag window

BEGIN_MESSAGE_MAP(CHeaderDragWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CHeaderDragWnd::CHeaderDragWnd() : m_pHeader(nullptr), m_nItem(-1), m_pItem(nullptr) {}

CHeaderDragWnd::~CHeaderDragWnd() {}

// Opens the popup that follows the cursor during a drag. The header and the item are kept as
// pointers and read again at each paint, so both must outlive the window; BeginDrag therefore
// passes the header's own m_hotItem and not a local copy.
BOOL CHeaderDragWnd::Create(CRect rect, CFlatHeaderCtrl* pFlatHeaderCtrl, int nItem,
                            LPHDITEM lphdiItem)
{
    ASSERT(pFlatHeaderCtrl != nullptr && lphdiItem != nullptr);
    RegisterHelperClass(kDragWndClass, (HBRUSH)(COLOR_BTNFACE + 1));
    m_pHeader = pFlatHeaderCtrl;
    m_nItem = nItem;
    m_pItem = lphdiItem;
    // WS_DISABLED keeps the popup from taking mouse input, although it lies right under the cursor
    // for the whole drag.
    return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kDragWndClass, nullptr,
                    WS_POPUP | WS_DISABLED, rect.left, rect.top, rect.Width(), rect.Height(),
                    nullptr, nullptr);
}

// Paints the heading with the header's own DrawItem, so the moving copy shows the same content,
// spacing and sort arrow as the original. It draws in client coordinates and serves both the
// memory bitmap and the direct path of OnPaint.
void CHeaderDragWnd::PaintItem(CDC* pDC, CRect rect)
{
    CFlatHeaderCtrl* pHeader = m_pHeader;
    pDC->FillSolidRect(rect, pHeader->m_clrFace);
    pDC->Draw3dRect(rect, pHeader->m_clrHighlight, pHeader->m_clrShadow);
    HGDIOBJ hOldFont = ::SelectObject(pDC->m_hDC, pHeader->HeaderFont());
    pDC->SetBkColor(pHeader->m_clrFace);
    pDC->SetTextColor(pHeader->m_clrButtonText);
    rect.DeflateRect(pHeader->m_nSpacing, 0);
    pHeader->DrawItem(pDC, rect, m_pItem, m_nItem == pHeader->m_nSortColumn,
                      pHeader->m_bSortAscending);
    ::SelectObject(pDC->m_hDC, hOldFont);
}

void CHeaderDragWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    // Without a header or an item there is nothing to draw, but the CPaintDC above has already
    // validated the window, so WM_PAINT does not keep coming back.
    if (m_pHeader == nullptr || m_pItem == nullptr)
        return;
    if (!m_pHeader->m_bOffscreenPaint) {
        PaintItem(&dc, rect);
        return;
    }
    CDC memDC;
    CBitmap bitmap;
    // If the memory DC or its bitmap cannot be had, the heading is painted straight to the screen:
    // it may flicker, but it is still shown.
    if (!memDC.CreateCompatibleDC(&dc) ||
        !bitmap.CreateCompatibleBitmap(&dc, rect.Width(), rect.Height())) {
        PaintItem(&dc, rect);
        return;
    }
    CBitmap* pOldBitmap = memDC.SelectObject(&bitmap);
    PaintItem(&memDC, rect);
    dc.BitBlt(0, 0, rect.Width(), rect.Height(), &memDC, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back before
    // the destructors run.
    memDC.SelectObject(pOldBitmap);
}

BOOL CHeaderDragWnd::OnEraseBkgnd(CDC*)
{
    // PaintItem fills the whole client area, so erasing first would only add flicker.
    return TRUE;
}

// Last call for the window, and the place where the object frees itself. The header's pointer is
// cleared first, and only if it still names this object, so that no later code reaches a deleted
// window. Objects of this class must therefore come from new, and nobody may delete one after
// DestroyWindow.
void CHeaderDragWnd::PostNcDestroy()
{
    if (m_pHeader != nullptr && m_pHeader->m_pDragWnd == this)
        m_pHeader->m_pDragWnd = nullptr;
    delete this;
}

// ---------------------------------------------------------------------------------------------
// Drop marker

BEGIN_MESSAGE_MAP(CHeaderDropMarkWnd, CWnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CHeaderDropMarkWnd::CHeaderDropMarkWnd(COLORREF crColor, CFlatHeaderCtrl* pHeader)
    : m_nHeight(0), m_pHeader(pHeader)
{
    m_brush.CreateSolidBrush(crColor);
}

CHeaderDropMarkWnd::~CHeaderDropMarkWnd() {}

BOOL CHeaderDropMarkWnd::Create(int nHeight)
{
    RegisterHelperClass(kDropWndClass, (HBRUSH)m_brush.GetSafeHandle());
    // The extra 20 pixels give 10 above and 10 below the header, one strip for each arrow. For a
    // header 20 high the window is 40 high: the upper arrow fills y 0 to 9, the lower one 30 to
    // 40, and the header lies between them at 10 to 30 once SetWindowPos has centred the window.
    m_nHeight = nHeight + 20;
    if (!CreateEx(WS_EX_TOOLWINDOW, kDropWndClass, nullptr, WS_POPUP | WS_DISABLED, 0, 0,
                  kMarkerWidth, m_nHeight, nullptr, nullptr))
        return FALSE;

    const int h = m_nHeight;
    // Two seven-point arrows, one pointing down from the top edge and one pointing up from the
    // bottom edge. Their tips share x = 6, the middle of the window, which SetWindowPos puts on
    // the gap.
    const POINT down[] = {{8, 0}, {8, 4}, {11, 4}, {6, 9}, {1, 4}, {4, 4}, {4, 0}};
    const POINT up[] = {{4, h},      {4, h - 4}, {0, h - 4}, {6, h - 10},
                        {12, h - 4}, {8, h - 4}, {8, h}};
    CRgn rgnUp;
    // Frees any region left from an earlier Create, since the CRgn must be empty before a new
    // handle is attached to it.
    m_rgn.DeleteObject();
    // The shape is optional: if a region cannot be built, the marker stays a plain rectangle and
    // Create still reports success.
    if (!m_rgn.CreatePolygonRgn(down, 7, ALTERNATE) || !rgnUp.CreatePolygonRgn(up, 7, ALTERNATE) ||
        m_rgn.CombineRgn(&m_rgn, &rgnUp, RGN_OR) == ERROR)
        return TRUE;
    // The window owns the region it is given; m_rgn stays ours to free.
    HRGN hWindowRgn = ::CreateRectRgn(0, 0, 0, 0);
    // SetWindowRgn takes over the handle, so it is given a copy of m_rgn. The handle is deleted
    // here only when the copying failed and the window never received it.
    if (hWindowRgn != nullptr &&
        ::CombineRgn(hWindowRgn, (HRGN)m_rgn.GetSafeHandle(), nullptr, RGN_COPY) != ERROR)
        SetWindowRgn(hWindowRgn, TRUE);
    else if (hWindowRgn != nullptr)
        ::DeleteObject(hWindowRgn);
    return TRUE;
}

// Takes the centre of the marker in screen coordinates, unlike the CWnd method of the same name,
// and also shows the window. SWP_NOACTIVATE leaves the focus where it is during the drag.
void CHeaderDropMarkWnd::SetWindowPos(int x, int y)
{
    CWnd::SetWindowPos(&wndTop, x - kMarkerWidth / 2, y - m_nHeight / 2, 0, 0,
                       SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

BOOL CHeaderDropMarkWnd::OnEraseBkgnd(CDC* pDC)
{
    // All drawing of the marker happens here, as there is no paint handler. It fills with this
    // marker's own brush, because the class brush was fixed when the class was first registered.
    // The rectangle covers the whole window and the window region cuts out the arrows.
    CRect rect(0, 0, kMarkerWidth, m_nHeight);
    pDC->FillRect(rect, &m_brush);
    return TRUE;
}

// Works like the drag window's version: clears the header's pointer if it names this marker, then
// frees the object.
void CHeaderDropMarkWnd::PostNcDestroy()
{
    if (m_pHeader != nullptr && m_pHeader->m_pDropMarkWnd == this)
        m_pHeader->m_pDropMarkWnd = nullptr;
    delete this;
}

// ---------------------------------------------------------------------------------------------
// Header

IMPLEMENT_DYNCREATE(CFlatHeaderCtrl, CHeaderCtrl)

BEGIN_MESSAGE_MAP(CFlatHeaderCtrl, CHeaderCtrl)
    ON_MESSAGE(HDM_INSERTITEMA, OnInsertItem)
    ON_MESSAGE(HDM_INSERTITEMW, OnInsertItem)
    ON_MESSAGE(HDM_DELETEITEM, OnDeleteItem)
    ON_MESSAGE(HDM_SETIMAGELIST, OnSetImageList)
    ON_MESSAGE(HDM_SETHOTDIVIDER, OnSetHotDivider)
    ON_MESSAGE(HDM_LAYOUT, OnLayout)
    ON_WM_CAPTURECHANGED()
    ON_WM_NCHITTEST()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_PAINT()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_CANCELMODE()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

CFlatHeaderCtrl::CFlatHeaderCtrl()
    : m_bOffscreenPaint(TRUE), m_nSpacing(6), m_cxImage(0), m_cyImage(0), m_cxArrow(8),
      m_cyArrow(8), m_bWideLayout(FALSE), m_nNoDropCursorID(0), m_hWndDropTarget(nullptr),
      m_rectDropTarget(0, 0, 0, 0), m_nDropResult(0), m_nHotItem(-1), m_nHotItemOrder(-1),
      m_bHotItemSizable(FALSE), m_bTracking(FALSE), m_nDropPosition(-1),
      m_clrDropMarker(RGB(0, 255, 50)), m_pDropMarkWnd(nullptr), m_bDraggingItem(FALSE),
      m_pDragWnd(nullptr), m_nMouseFlags(0), m_ptButtonDown(0, 0), m_bSortAscending(FALSE),
      m_nSortColumn(-1), m_clrHighlight(::GetSysColor(COLOR_BTNHIGHLIGHT)),
      m_clrShadow(::GetSysColor(COLOR_BTNSHADOW)), m_clrFace(::GetSysColor(COLOR_BTNFACE)),
      m_clrButtonText(::GetSysColor(COLOR_BTNTEXT)), m_bButtonDown(FALSE),
      m_clrText(::GetSysColor(COLOR_BTNTEXT))
{
    memset(&m_hitTest, 0, sizeof(m_hitTest));
    m_hitTest.iItem = -1;
    memset(&m_hotItem, 0, sizeof(m_hotItem));
    memset(m_szHotItemText, 0, sizeof(m_szHotItemText));
    m_arrItemEx.SetSize(0, 8);
}

// DestroyWindow is enough to free the helpers, as each deletes itself in PostNcDestroy. That code
// also writes to the header's pointers, so the helpers have to go while this object still exists.
CFlatHeaderCtrl::~CFlatHeaderCtrl()
{
    if (m_pDropMarkWnd != nullptr)
        m_pDropMarkWnd->DestroyWindow();
    if (m_pDragWnd != nullptr)
        m_pDragWnd->DestroyWindow();
}

void CFlatHeaderCtrl::PreSubclassWindow()
{
    // A header that already has items (a list's, say) gets a record for each.
    if (m_hWnd != nullptr) {
        // These items were inserted before this object received the control's messages, so
        // OnInsertItem never made records for them. The array is only ever grown here, so records
        // already present are kept.
        const int nCount = GetItemCount();
        if (nCount > m_arrItemEx.GetSize())
            m_arrItemEx.SetSize(nCount, 8);
    }
    CHeaderCtrl::PreSubclassWindow();
}

// Sets one display or drag option, with lValue read according to nProperty. An unknown property
// returns FALSE and changes nothing. The repaint is skipped while no window exists, so options can
// be set before the control is created.
BOOL CFlatHeaderCtrl::ModifyProperty(UINT nProperty, LPARAM lValue)
{
    switch (nProperty) {
    case FHP_SPACING:
        m_nSpacing = (int)lValue;
        break;
    case FHP_ARROWSIZE:
        // The width is in the low word and the height in the high word, so MAKELPARAM(8, 8) gives
        // the default size.
        m_cxArrow = (int)LOWORD(lValue);
        m_cyArrow = (int)HIWORD(lValue);
        break;
    case FHP_WIDELAYOUT:
        m_bWideLayout = (BOOL)lValue;
        break;
    case FHP_NODROPCURSOR:
        m_nNoDropCursorID = (UINT)lValue;
        break;
    case FHP_DROPTARGET:
        m_hWndDropTarget = (HWND)lValue;
        break;
    default:
        return FALSE;
    }
    if (m_hWnd != nullptr)
        Invalidate();
    return TRUE;
}

BOOL CFlatHeaderCtrl::GetItemEx(int nItem, HDITEMEX* pItemEx) const
{
    if (nItem < 0 || nItem >= m_arrItemEx.GetSize() || pItemEx == nullptr)
        return FALSE;
    *pItemEx = m_arrItemEx[nItem];
    return TRUE;
}

// Stores the extra record of an item and fits its present width to it. The width is first measured
// from the content if HDXF_FITCONTENT is set, then held within the limits, and the control is told
// only if it really changed. The index must have a record as well as an item; otherwise FALSE is
// returned and nothing is stored.
BOOL CFlatHeaderCtrl::SetItemEx(int nItem, HDITEMEX* pItemEx)
{
    if (nItem < 0 || nItem >= m_arrItemEx.GetSize() || pItemEx == nullptr)
        return FALSE;
    HDITEM hdi;
    memset(&hdi, 0, sizeof(hdi));
    hdi.mask = HDI_WIDTH;
    if (!GetItem(nItem, &hdi))
        return FALSE;
    const int cxOld = hdi.cxy;
    int cxy = cxOld;
    if (pItemEx->nFlags & HDXF_FITCONTENT) {
        TCHAR szText[kTextMax];
        ReadItem(nItem, hdi, szText, kTextMax);
        cxy = GetItemWidth(&hdi, (pItemEx->nFlags & HDXF_FITARROW) != 0);
    }
    // Limits count only when the maximum is not below the minimum, the same test OnLButtonDown
    // uses for the mouse. With limits of 50 and 200, a width of 240 becomes 200 and one of 30
    // becomes 50. A fixed item keeps its width, limits or not.
    if (!(pItemEx->nFlags & HDXF_FIXED) && pItemEx->nMaxWidth >= pItemEx->nMinWidth) {
        cxy = std::max(cxy, pItemEx->nMinWidth);
        cxy = std::min(cxy, pItemEx->nMaxWidth);
    }
    if (cxy != cxOld) {
        HDITEM hdiWidth;
        memset(&hdiWidth, 0, sizeof(hdiWidth));
        hdiWidth.mask = HDI_WIDTH;
        hdiWidth.cxy = cxy;
        SetItem(nItem, &hdiWidth);
    }
    m_arrItemEx[nItem] = *pItemEx;
    return TRUE;
}

// Adds up the width a heading needs: one leading spacing, then each part present with one spacing
// of its own. With spacing 6, an arrow of 8 and text 40 wide, the sum is 6 + 14 + 46 = 66. Parts
// that are missing add nothing, so an empty heading measures just the spacing.
int CFlatHeaderCtrl::GetItemWidth(LPHDITEM lphdi, BOOL bSortArrow)
{
    const int s = m_nSpacing;
    int nWidth = s;
    if (lphdi->fmt & HDF_IMAGE)
        nWidth += s + m_cxImage;
    BITMAP bm;
    if ((lphdi->fmt & HDF_BITMAP) && lphdi->hbm != nullptr &&
        ::GetObjectA(lphdi->hbm, sizeof(bm), &bm) != 0)
        nWidth += s + bm.bmWidth;
    if (bSortArrow)
        nWidth += s + m_cxArrow;
    // A callback item holds a marker value in pszText instead of a real pointer, so it must be
    // ruled out before the string is read.
    if ((lphdi->mask & HDI_TEXT) && (lphdi->fmt & HDF_STRING) && lphdi->pszText != nullptr &&
        lphdi->pszText != LPSTR_TEXTCALLBACKA) {
        CClientDC dc(this);
        // The text has to be measured in the font it is drawn with, since a fresh DC starts with
        // the system font.
        HGDIOBJ hOldFont = ::SelectObject(dc.m_hDC, HeaderFont());
        const CSize size = dc.GetTextExtent(lphdi->pszText, lstrlenA(lphdi->pszText));
        ::SelectObject(dc.m_hDC, hOldFont);
        nWidth += size.cx + s;
    }
    return nWidth;
}

void CFlatHeaderCtrl::SetSortColumn(int nColumn, BOOL bAscending)
{
    // Only the display changes; the items are not sorted here. The column is an item index, not a
    // display position, so the arrow stays with its heading when headings are moved. With -1, the
    // starting value, no heading matches and no arrow is drawn.
    m_nSortColumn = nColumn;
    m_bSortAscending = bAscending;
    if (m_hWnd != nullptr)
        Invalidate();
}

int CFlatHeaderCtrl::GetSortColumn(BOOL* pbAscending)
{
    if (pbAscending != nullptr)
        *pbAscending = m_bSortAscending;
    return m_nSortColumn;
}

// Called by DrawCtrl for headings marked HDF_OWNERDRAW. It draws nothing, so such a heading stays
// blank unless a derived class overrides it.
void CFlatHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

// ---------------------------------------------------------------------------------------------
// Painting

void CFlatHeaderCtrl::DrawItem(CDC* pDC, CRect rect, LPHDITEM lphdi, BOOL bSort,
                               BOOL bSortAscending)
{
    const int s = m_nSpacing;
    const BOOL bImage = (lphdi->fmt & HDF_IMAGE) != 0;
    // Each drawing helper returns the width it used, or 0 if it drew nothing. The spacing is added
    // only in the first case, so a missing part leaves no gap. The helpers get rect by value, and
    // it shrinks only through these results.
    auto advance = [s](int nUsed) { return nUsed > 0 ? nUsed + s : 0; };
    int nUsed;

    switch (lphdi->fmt & HDF_JUSTIFYMASK) {
    case HDF_RIGHT:
        if (!(lphdi->fmt & HDF_BITMAP_ON_RIGHT))
            rect.left += advance(DrawBitmap(pDC, rect, lphdi, FALSE));
        nUsed = DrawImage(pDC, rect, lphdi, FALSE);
        // A heading that asks for an image but cannot show one ends here, without text or arrow.
        // The other two alignments do the same.
        if (bImage && nUsed == 0)
            return;
        rect.left += advance(nUsed);
        if (lphdi->fmt & HDF_BITMAP_ON_RIGHT)
            rect.right -= advance(DrawBitmap(pDC, rect, lphdi, TRUE));
        if (bSort)
            rect.right -= 2 * s + DrawArrow(pDC, rect, bSortAscending, TRUE);
        DrawText(pDC, rect, lphdi);
        break;
    case HDF_CENTER:
        nUsed = DrawImage(pDC, rect, lphdi, FALSE);
        if (bImage && nUsed == 0)
            return;
        rect.left += advance(nUsed);
        rect.right -= advance(DrawBitmap(pDC, rect, lphdi, TRUE));
        if (bSort)
            rect.right -= 2 * s + DrawArrow(pDC, rect, bSortAscending, TRUE);
        DrawText(pDC, rect, lphdi);
        break;
    default:
        nUsed = DrawImage(pDC, rect, lphdi, FALSE);
        if (bImage && nUsed == 0)
            return;
        rect.left += advance(nUsed);
        // Room for the arrow is set aside while the text is drawn and given back afterwards, so
        // the arrow can follow the text directly and long text cannot push it out. With rect from
        // 6 to 94, spacing 6 and arrow 8, text may reach 80. Text 40 wide moves left to 52, where
        // the arrow goes, and then to 66, which leaves 66 to 94 for the bitmap.
        if (bSort)
            rect.right -= m_cxArrow + s;
        rect.left += advance(DrawText(pDC, rect, lphdi));
        if (bSort) {
            rect.right += m_cxArrow + s;
            rect.left += advance(DrawArrow(pDC, rect, bSortAscending, FALSE));
        }
        DrawBitmap(pDC, rect, lphdi, TRUE);
        break;
    }
}

int CFlatHeaderCtrl::DrawImage(CDC* pDC, CRect rect, LPHDITEM lphdi, BOOL bRight)
{
    if (!(lphdi->mask & HDI_IMAGE) || !(lphdi->fmt & HDF_IMAGE))
        return 0;
    HIMAGELIST hImages = (HIMAGELIST)SendMessage(HDM_GETIMAGELIST);
    const int nAvail = rect.Width();
    if (hImages == nullptr || nAvail <= 0)
        return 0;
    // An image wider than the space left is cut to fit, yet the full width is returned. The
    // caller's rect can then turn empty or negative, which the width tests in the other helpers
    // catch.
    const int cx = std::min(m_cxImage, nAvail);
    const int x = bRight ? rect.right - cx : rect.left;
    const int y = (rect.top + rect.bottom) / 2 - m_cyImage / 2;
    ImageList_DrawEx(hImages, lphdi->iImage, pDC->m_hDC, x, y, cx, m_cyImage, CLR_DEFAULT,
                     CLR_DEFAULT, ILD_NORMAL);
    return m_cxImage;
}

int CFlatHeaderCtrl::DrawBitmap(CDC* pDC, CRect rect, LPHDITEM lphdi, BOOL bRight)
{
    if (!(lphdi->fmt & HDF_BITMAP) || lphdi->hbm == nullptr)
        return 0;
    BITMAP bm;
    // Unlike an image, a bitmap is drawn whole or not at all; one that is too wide returns 0 and
    // takes up no space.
    if (::GetObjectA(lphdi->hbm, sizeof(bm), &bm) == 0 || bm.bmWidth > rect.Width())
        return 0;
    HDC hMemDC = ::CreateCompatibleDC(pDC->m_hDC);
    if (hMemDC == nullptr)
        return 0;
    HGDIOBJ hOld = ::SelectObject(hMemDC, lphdi->hbm);
    const int x = bRight ? rect.right - bm.bmWidth : rect.left;
    const int y = (rect.top + rect.bottom) / 2 - bm.bmHeight / 2;
    ::BitBlt(pDC->m_hDC, x, y, bm.bmWidth, bm.bmHeight, hMemDC, 0, 0, SRCCOPY);
    ::SelectObject(hMemDC, hOld);
    ::DeleteDC(hMemDC);
    return bm.bmWidth;
}

int CFlatHeaderCtrl::DrawText(CDC* pDC, CRect rect, LPHDITEM lphdi)
{
    // Covers text that was never asked for, callback text, an empty string and a rect used up by
    // earlier parts. All of them return 0, so the caller adds no spacing.
    if (!(lphdi->mask & HDI_TEXT) || !(lphdi->fmt & HDF_STRING) || lphdi->pszText == nullptr ||
        lphdi->pszText == LPSTR_TEXTCALLBACKA || lphdi->pszText[0] == '\0' || rect.Width() <= 0)
        return 0;
    UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    switch (lphdi->fmt & HDF_JUSTIFYMASK) {
    case HDF_RIGHT:
        nFormat |= DT_RIGHT;
        break;
    case HDF_CENTER:
        nFormat |= DT_CENTER;
        break;
    default:
        break;
    }
    const int nLength = lstrlenA(lphdi->pszText);
    const CSize size = pDC->GetTextExtent(lphdi->pszText, nLength);
    pDC->SetTextColor(m_clrText);
    pDC->DrawText(lphdi->pszText, nLength, rect, nFormat);
    // Text that is too long is shortened with an ellipsis inside rect, so the width used can never
    // exceed the width of rect.
    return std::min<int>(size.cx, rect.Width());
}

int CFlatHeaderCtrl::DrawArrow(CDC* pDC, CRect rect, BOOL bSortAscending, BOOL bRight)
{
    const int a = m_cxArrow;
    if (rect.Width() < a)
        return 0;
    const int h = m_cyArrow;
    const int x0 = bRight ? rect.right - a : rect.left;
    // Centres the arrow vertically, and also works when it is taller than the heading. For a
    // height of 6 and an arrow of 8, FloorDiv(-3, 2) is -2, so the arrow starts two pixels above
    // the top.
    const int y0 = rect.top + FloorDiv(rect.bottom - rect.top - h - 1, 2);
    // The tip is two pixels wide, at m and m + 1: an arrow 8 wide has m = 3, so the two slopes
    // start at columns 3 and 4.
    const int m = FloorDiv(a - 1, 2);

    CPen penLight(PS_SOLID, 1, m_clrHighlight);
    CPen penDark(PS_SOLID, 1, m_clrShadow);
    CPen* pOldPen = pDC->SelectObject(&penLight);
    if (bSortAscending) {
        pDC->MoveTo(x0 + m + 1, y0);
        pDC->LineTo(x0 + a - 1, y0 + h - 1);
        pDC->LineTo(x0, y0 + h - 1);
        pDC->SelectObject(&penDark);
        pDC->MoveTo(x0 + m, y0);
        pDC->LineTo(x0, y0 + h - 1);
    } else {
        pDC->MoveTo(x0 + m + 1, y0 + h - 1);
        pDC->LineTo(x0 + a - 1, y0);
        pDC->SelectObject(&penDark);
        pDC->MoveTo(x0 + m, y0 + h - 1);
        pDC->LineTo(x0, y0);
        pDC->LineTo(x0 + a, y0);
    }
    // Both pens are destroyed on return, so neither may still be selected in the caller's DC.
    pDC->SelectObject(pOldPen);
    return a;
}

// Draws the whole control into any DC that uses client coordinates. OnPaint passes the screen or a
// memory bitmap and OnPrintClient the caller's DC. The background is filled here because
// OnEraseBkgnd leaves it alone.
void CFlatHeaderCtrl::DrawCtrl(CDC* pDC)
{
    CRect rectClip;
    if (pDC->GetClipBox(&rectClip) == NULLREGION || rectClip.IsRectEmpty())
        return;
    pDC->FillSolidRect(rectClip, m_clrFace);

    HGDIOBJ hOldFont = ::SelectObject(pDC->m_hDC, HeaderFont());
    HGDIOBJ hOldPen = ::GetCurrentObject(pDC->m_hDC, OBJ_PEN);
    pDC->SetBkColor(m_clrFace);
    pDC->SetTextColor(m_clrButtonText);

    CPen penShadow(PS_SOLID, 1, m_clrShadow);
    CPen penHighlight(PS_SOLID, 1, m_clrHighlight);
    const int nCount = GetItemCount();
    int nTotalWidth = 0;
    for (int i = 0; i < nCount; ++i) {
        // The loop runs over display positions from left to right, while every item call needs an
        // index. After a heading has been dragged the two numbers differ.
        const int nItem = OrderToIndex(i);
        HDITEM hdi;
        TCHAR szText[kTextMax];
        ReadItem(nItem, hdi, szText, kTextMax);
        // Added before the clip test below, so that the outer frame spans all headings even when
        // only one of them is being repainted.
        nTotalWidth += hdi.cxy;
        CRect rectItem;
        if (!GetItemRect(nItem, &rectItem))
            continue;
        if (rectItem.right < rectClip.left || rectItem.left > rectClip.right)
            continue;

        if (hdi.fmt & HDF_OWNERDRAW) {
            DRAWITEMSTRUCT dis;
            memset(&dis, 0, sizeof(dis));
            dis.CtlType = ODT_HEADER;
            dis.CtlID = GetDlgCtrlID();
            dis.itemID = nItem;
            dis.itemAction = ODA_DRAWENTIRE;
            dis.hwndItem = m_hWnd;
            dis.hDC = pDC->m_hDC;
            dis.rcItem = rectItem;
            DrawItem(&dis);
        } else {
            // The spacing is taken off for the content only and put back after it, because the
            // pressed look and the divider below need the full item rectangle.
            rectItem.DeflateRect(m_nSpacing, 0);
            DrawItem(pDC, rectItem, &hdi, nItem == m_nSortColumn, m_bSortAscending);
            rectItem.InflateRect(m_nSpacing, 0);
            // The pressed heading is shown inverted for as long as the left button is down. A
            // press on a divider does not count, since m_hitTest must say the hit was on the
            // heading itself.
            if ((m_nMouseFlags & MK_LBUTTON) && nItem == m_nHotItem &&
                (m_hitTest.flags & HHT_ONHEADER))
                pDC->InvertRect(rectItem);
        }

        // The divider is a dark line on the last column of this heading and a light one on the
        // first column of the next. The last heading has no neighbour, so it gets none.
        if (i < nCount - 1) {
            pDC->SelectObject(&penShadow);
            pDC->MoveTo(rectItem.right - 1, rectItem.top + 2);
            pDC->LineTo(rectItem.right - 1, rectItem.bottom - 2);
            pDC->SelectObject(&penHighlight);
            pDC->MoveTo(rectItem.right, rectItem.top + 2);
            pDC->LineTo(rectItem.right, rectItem.bottom - 2);
        }
    }

    if (nTotalWidth > 0) {
        CRect rectClient;
        GetClientRect(&rectClient);
        rectClient.right = rectClient.left + nTotalWidth;
        pDC->Draw3dRect(rectClient, m_clrHighlight, m_clrShadow);
    }
    ::SelectObject(pDC->m_hDC, hOldPen);
    ::SelectObject(pDC->m_hDC, hOldFont);
}

void CFlatHeaderCtrl::OnPaint()
{
    CPaintDC dc(this);
    if (!m_bOffscreenPaint || dc.IsPrinting()) {
        DrawCtrl(&dc);
        return;
    }
    // Only the part that needs painting is buffered, so a small update needs just a small bitmap.
    CRect rectClip;
    if (dc.GetClipBox(&rectClip) == NULLREGION || rectClip.IsRectEmpty())
        return;
    CDC memDC;
    CBitmap bitmap;
    if (!memDC.CreateCompatibleDC(&dc) ||
        !bitmap.CreateCompatibleBitmap(&dc, rectClip.Width(), rectClip.Height())) {
        DrawCtrl(&dc);
        return;
    }
    CBitmap* pOldBitmap = memDC.SelectObject(&bitmap);
    // Shifts the origin so that DrawCtrl can go on using client coordinates. With a clip box from
    // 200 to 260 the bitmap is 60 wide, and client x 200 lands on its column 0. The BitBlt below
    // reads from the same shifted coordinates.
    memDC.SetViewportOrg(-rectClip.left, -rectClip.top);
    DrawCtrl(&memDC);
    dc.BitBlt(rectClip.left, rectClip.top, rectClip.Width(), rectClip.Height(), &memDC,
              rectClip.left, rectClip.top, SRCCOPY);
    memDC.SelectObject(pOldBitmap);
}

LRESULT CFlatHeaderCtrl::OnPrintClient(WPARAM wParam, LPARAM)
{
    // Printing the client area shows the same flat face as the screen.
    CDC* pDC = CDC::FromHandle((HDC)wParam);
    if (pDC == nullptr)
        return 0;
    // The DC belongs to the caller, so the clipping and all other changes made here are undone by
    // RestoreDC.
    const int nSaved = pDC->SaveDC();
    CRect rectClient;
    GetClientRect(&rectClient);
    pDC->IntersectClipRect(rectClient);
    DrawCtrl(pDC);
    pDC->RestoreDC(nSaved);
    return 0;
}

BOOL CFlatHeaderCtrl::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CFlatHeaderCtrl::OnSysColorChange()
{
    Default();
    m_clrHighlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    m_clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    m_clrFace = ::GetSysColor(COLOR_BTNFACE);
    m_clrButtonText = ::GetSysColor(COLOR_BTNTEXT);
}

// ---------------------------------------------------------------------------------------------
// Items

LRESULT CFlatHeaderCtrl::OnInsertItem(WPARAM wParam, LPARAM)
{
    // The control appends when the index is past the end, so the record's index is capped the same
    // way: with 3 records, an index of 10 becomes 3.
    const int nIndex = (int)std::min<WPARAM>(wParam, (WPARAM)m_arrItemEx.GetSize());
    try {
        // The record is made before the item. If memory runs out, the message fails with -1 and
        // the control stays as it was; if the control refuses the item, the record is taken out
        // again.
        m_arrItemEx.InsertAt(nIndex, HDITEMEX());
    } catch (CMemoryException* e) {
        e->Delete();
        return -1;
    }
    const LRESULT lResult = Default();
    if ((int)lResult < 0)
        m_arrItemEx.RemoveAt(nIndex);
    return lResult;
}

LRESULT CFlatHeaderCtrl::OnDeleteItem(WPARAM wParam, LPARAM)
{
    // An index beyond the array touches no record, and the message still goes to the control,
    // which decides on the result.
    if (wParam < (WPARAM)m_arrItemEx.GetSize())
        m_arrItemEx.RemoveAt((int)wParam);
    return Default();
}

LRESULT CFlatHeaderCtrl::OnSetImageList(WPARAM, LPARAM lParam)
{
    HIMAGELIST hImages = (HIMAGELIST)lParam;
    IMAGEINFO info;
    // The size of the first image stands for all of them, as the images in a list share one size.
    // Without a list or a first image, the sizes measured before stay in place.
    if (hImages != nullptr && ImageList_GetImageInfo(hImages, 0, &info)) {
        m_cxImage = info.rcImage.right - info.rcImage.left;
        m_cyImage = info.rcImage.bottom - info.rcImage.top;
    }
    return Default();
}

LRESULT CFlatHeaderCtrl::OnLayout(WPARAM, LPARAM lParam)
{
    HDLAYOUT* pLayout = (HDLAYOUT*)lParam;
    // The rectangle is widened before Default, because the control computes its layout from it.
    if (m_bWideLayout && pLayout != nullptr && pLayout->prc != nullptr)
        pLayout->prc->right += 2 * ::GetSystemMetrics(SM_CXBORDER);
    return Default();
}

// ---------------------------------------------------------------------------------------------
// Mouse

UINT CFlatHeaderCtrl::OnNcHitTest(CPoint point)
{
    memset(&m_hitTest, 0, sizeof(m_hitTest));
    // This message carries screen coordinates, while the hit test needs client ones.
    m_hitTest.pt = point;
    ScreenToClient(&m_hitTest.pt);
    const int nItem = HitItem(*this, m_hitTest);
    m_nHotItem = nItem >= 0 ? nItem : -1;
    if (m_nHotItem >= 0) {
        // The order and the sizable flag are renewed only on a hit and otherwise keep the values
        // of the last item, so m_nHotItem has to be checked before they are trusted. An item
        // without a record counts as sizable.
        m_nHotItemOrder = OrderOf(m_nHotItem);
        m_bHotItemSizable =
            m_nHotItem >= m_arrItemEx.GetSize() || !(m_arrItemEx[m_nHotItem].nFlags & HDXF_FIXED);
    }
    return (UINT)Default();
}

BOOL CFlatHeaderCtrl::OnHotDivider() const
{
    // A plain query on the stored hit test and not a message handler, despite the name.
    // HHT_ONDIVOPEN is the divider of a heading with zero width.
    return m_nHotItem >= 0 && (m_hitTest.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) != 0;
}

BOOL CFlatHeaderCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // Shows the arrow over the divider of a fixed heading, where the control would otherwise offer
    // its sizing cursor.
    if (OnHotDivider() && !m_bHotItemSizable) {
        ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
        return TRUE;
    }
    return CHeaderCtrl::OnSetCursor(pWnd, nHitTest, message);
}

void CFlatHeaderCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_nMouseFlags = nFlags;
    m_ptButtonDown = point;
    m_bButtonDown = TRUE;
    if (m_nHotItem >= 0) {
        // Keeps a copy of the pressed item, with its text in a member buffer. Notify and the drag
        // window point into this copy until the drag is over.
        ReadItem(m_nHotItem, m_hotItem, m_szHotItemText, kTextMax, HDI_LPARAM | HDI_ORDER);

        CRect rectItem;
        GetItemRect(m_nHotItem, &rectItem);
        if (m_hitTest.flags & HHT_ONHEADER)
            InvalidateRect(rectItem);
        if (OnHotDivider()) {
            // Returning without Default keeps the control from starting to resize a fixed heading.
            if (!m_bHotItemSizable)
                return;
            if (m_nHotItem < m_arrItemEx.GetSize()) {
                const HDITEMEX& ex = m_arrItemEx[m_nHotItem];
                if (ex.nMaxWidth >= ex.nMinWidth) {
                    ClientToScreen(&rectItem);
                    CPoint ptCursor = point;
                    ClientToScreen(&ptCursor);
                    // The cursor seldom sits exactly on the edge, so its distance from the edge is
                    // added to both limits. For a heading from 100 to 180 on the screen, limits of
                    // 50 and 200 and the cursor at 183, d is 3 and the cursor is held between 153
                    // and 303. Top and bottom keep the clip area already in force.
                    const int d = ptCursor.x - rectItem.right;
                    CRect rectConfine;
                    ::GetClipCursor(&rectConfine);
                    rectConfine.left = rectItem.left + ex.nMinWidth + d;
                    rectConfine.right = rectItem.left + ex.nMaxWidth + d;
                    ::ClipCursor(&rectConfine);
                }
            }
            // Set even when there were no limits to apply; OnMouseMove then hands the moves to the
            // control, which does the resizing itself.
            m_bTracking = TRUE;
        }
    }
    Default();
}

void CFlatHeaderCtrl::OnLButtonDblClk(UINT, CPoint)
{
    // Keeps the control from handling a double click on the divider of a fixed heading, which the
    // parent might answer by changing the width.
    if (OnHotDivider() && !m_bHotItemSizable)
        return;
    Default();
}

void CFlatHeaderCtrl::OnMouseMove(UINT, CPoint point)
{
    // Moves reach the control only while a divider is being tracked. All others are dropped or
    // used for dragging a heading, so the control's own drag never starts.
    if (!(m_nMouseFlags & MK_LBUTTON) || m_nHotItem < 0)
        return;
    if (m_bTracking) {
        Default();
        return;
    }
    if (!(m_hitTest.flags & HHT_ONHEADER))
        return;
    if (m_bDraggingItem) {
        MoveDrag(point);
        return;
    }
    if (!(GetStyle() & HDS_DRAGDROP))
        return;
    // A drag starts only when the cursor leaves this rectangle around the point of the press, so a
    // shaky click remains a click. With a system drag width of 4 and a press at x = 50, positions
    // 46 to 53 start nothing.
    CRect rectStill(m_ptButtonDown, m_ptButtonDown);
    rectStill.InflateRect(::GetSystemMetrics(SM_CXDRAG), ::GetSystemMetrics(SM_CYDRAG));
    if (!rectStill.PtInRect(point)) {
        BeginDrag(point);
        MoveDrag(point);
    }
}

void CFlatHeaderCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    // These flags no longer contain MK_LBUTTON, which stops the dragging in OnMouseMove and the
    // inverted look in DrawCtrl.
    m_nMouseFlags = nFlags;
    m_ptButtonDown = point;
    // Must be cleared before EndDrag: releasing the capture there calls OnCaptureChanged while
    // m_bDraggingItem is still set, and this flag is what stops it from ending the drag a second
    // time.
    m_bButtonDown = FALSE;
    if (m_nHotItem >= 0) {
        EndTracking();
        if (m_hitTest.flags & HHT_ONHEADER) {
            if (m_bDraggingItem) {
                EndDrag();
                Invalidate();
            } else {
                CRect rectItem;
                GetItemRect(m_nHotItem, &rectItem);
                InvalidateRect(rectItem);
            }
        }
    }
    Default();
}

void CFlatHeaderCtrl::OnCaptureChanged(CWnd* pWnd)
{
    // Capture passing to this same window is no loss, as happens when BeginDrag calls SetCapture
    // while the control already holds it.
    if (pWnd == nullptr || pWnd->m_hWnd != m_hWnd) {
        EndTracking();
        if (m_bDraggingItem && m_bButtonDown) {
            // Cleared first, so that the drag cannot be ended again from within EndDrag.
            m_bButtonDown = FALSE;
            m_nMouseFlags = 0;
            EndDrag();
        }
    }
    Default();
}

void CFlatHeaderCtrl::OnCancelMode()
{
    EndTracking();
    Default();
}

void CFlatHeaderCtrl::EndTracking()
{
    // Several handlers call this, some of them for the same mouse action. The test keeps a call
    // without tracking from lifting a cursor clip that this control did not set.
    if (!m_bTracking)
        return;
    ::ClipCursor(nullptr);
    m_bTracking = FALSE;
}

// ---------------------------------------------------------------------------------------------
// Dragging headings

LRESULT CFlatHeaderCtrl::Notify(int nCode)
{
    NMHEADERA nmh;
    memset(&nmh, 0, sizeof(nmh));
    nmh.hdr.hwndFrom = m_hWnd;
    nmh.hdr.idFrom = (UINT_PTR)GetDlgCtrlID();
    nmh.hdr.code = (UINT)nCode;
    nmh.iItem = m_nHotItem;
    nmh.iButton = 0;
    nmh.pitem = &m_hotItem;
    HWND hParent = ::GetParent(m_hWnd);
    // Without a parent nobody can object, and 0 is the answer that lets the drag go on.
    if (hParent == nullptr)
        return 0;
    return ::SendMessageA(hParent, WM_NOTIFY, nmh.hdr.idFrom, (LPARAM)&nmh);
}

void CFlatHeaderCtrl::BeginDrag(CPoint)
{
    if (Notify(HDN_BEGINDRAG) == 0 && m_pDragWnd == nullptr) {
        CRect rectItem;
        GetItemRect(m_nHotItem, &rectItem);
        ClientToScreen(&rectItem);
        CHeaderDragWnd* pDragWnd = new CHeaderDragWnd;
        try {
            if (pDragWnd->Create(rectItem, this, m_nHotItem, &m_hotItem)) {
                m_pDragWnd = pDragWnd;
                m_pDragWnd->ShowWindow(SW_SHOWNA);
            } else {
                delete pDragWnd;
            }
        } catch (CException*) {
            delete pDragWnd;
            throw;
        }
    }
    // The target's rectangle is read once at the start of the drag, and MoveDrag tests against
    // this copy. If the target is missing or hidden the rectangle stays empty, and no point lies
    // in an empty rectangle.
    m_rectDropTarget.SetRectEmpty();
    if (m_hWndDropTarget != nullptr && ::IsWindow(m_hWndDropTarget)) {
        HWND hParent = ::GetParent(m_hWndDropTarget);
        HWND hStyled = hParent != nullptr ? hParent : m_hWndDropTarget;
        if (::GetWindowLongA(hStyled, GWL_STYLE) & WS_VISIBLE)
            ::GetWindowRect(m_hWndDropTarget, &m_rectDropTarget);
    }
    SetCapture();
    m_bDraggingItem = TRUE;
}

// Follows the cursor during a drag: centres the drag window on it, picks the cursor shape, records
// in m_nDropResult where a drop would land (0 on a heading, 1 on the drop target, -1 elsewhere)
// and works out the gap to mark.
void CFlatHeaderCtrl::MoveDrag(CPoint point)
{
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    if (m_pDragWnd != nullptr) {
        CRect rectDrag;
        m_pDragWnd->GetWindowRect(&rectDrag);
        m_pDragWnd->SetWindowPos(&wndTop, ptScreen.x - rectDrag.Width() / 2,
                                 ptScreen.y - rectDrag.Height() / 2, 0, 0,
                                 SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }

    HDHITTESTINFO hti;
    memset(&hti, 0, sizeof(hti));
    hti.pt = point;
    const int nItem = HitItem(*this, hti);
    int nPosition = -1;
    if (nItem < 0) {
        if (m_hWndDropTarget != nullptr && m_rectDropTarget.PtInRect(ptScreen)) {
            ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
            m_nDropResult = 1;
        } else {
            HCURSOR hCursor = nullptr;
            if (m_nNoDropCursorID != 0) {
                LPCSTR lpszName = MAKEINTRESOURCEA(m_nNoDropCursorID);
                hCursor = ::LoadCursorA(AfxFindResourceHandle(lpszName, RT_GROUP_CURSOR), lpszName);
            }
            // The host's cursor may be missing from every resource module.
            if (hCursor == nullptr)
                hCursor = ::LoadCursorA(nullptr, IDC_NO);
            ::SetCursor(hCursor);
            m_nDropResult = -1;
        }
    } else {
        ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
        m_nDropResult = 0;
        CRect rectItem;
        GetItemRect(nItem, &rectItem);
        // Gaps are numbered by the heading on their right, and the half of the heading under the
        // cursor picks the side. Over the heading at position 2, the left half gives gap 2 and the
        // right half gap 3.
        nPosition = OrderOf(nItem) + (point.x > (rectItem.left + rectItem.right) / 2 ? 1 : 0);
    }
    // The gaps on either side of the dragged heading would leave the order as it is, so they are
    // not offered. For a heading at position 2 these are gaps 2 and 3.
    if (nPosition == m_nHotItemOrder || nPosition == m_nHotItemOrder + 1)
        nPosition = -1;
    // Sent only on a change, so the marker is not placed anew at every mouse move.
    if (nPosition != m_nDropPosition)
        SendMessage(HDM_SETHOTDIVIDER, FALSE, nPosition);
}

LRESULT CFlatHeaderCtrl::OnSetHotDivider(WPARAM wParam, LPARAM lParam)
{
    const int nCount = GetItemCount();
    int nPosition = -1;
    if (wParam) {
        HDHITTESTINFO hti;
        memset(&hti, 0, sizeof(hti));
        // The words are read as signed, since screen coordinates are negative on a monitor left of
        // or above the main one.
        hti.pt.x = (short)LOWORD(lParam);
        hti.pt.y = (short)HIWORD(lParam);
        ScreenToClient(&hti.pt);
        const int nItem = HitItem(*this, hti);
        if (nItem >= 0) {
            CRect rectItem;
            GetItemRect(nItem, &rectItem);
            nPosition = OrderOf(nItem) + (hti.pt.x > (rectItem.left + rectItem.right) / 2 ? 1 : 0);
        }
    } else {
        nPosition = (int)lParam;
    }

    // Any window can send this message: a position that names no gap between
    // headings hides the marker.
    if (nPosition < 0 || nPosition > nCount) {
        m_nDropPosition = -1;
        // The marker clears m_pDropMarkWnd and deletes itself during this call, so the next valid
        // position creates a new one.
        if (m_pDropMarkWnd != nullptr)
            m_pDropMarkWnd->DestroyWindow();
        return m_nDropPosition;
    }
    m_nDropPosition = nPosition;

    CRect rectClient;
    GetClientRect(&rectClient);
    if (m_pDropMarkWnd == nullptr) {
        CHeaderDropMarkWnd* pMarker = new CHeaderDropMarkWnd(m_clrDropMarker, this);
        try {
            if (pMarker->Create(rectClient.Height()))
                m_pDropMarkWnd = pMarker;
            else
                delete pMarker;
        } catch (CException*) {
            delete pMarker;
            throw;
        }
    }
    if (m_pDropMarkWnd != nullptr) {
        // The marker is centred on the header's height. It stands one pixel left of the heading
        // after the gap, or at the right edge of the last heading for the final gap. With three
        // headings 100 wide, gap 1 gives x = 99 and gap 3 gives x = 300. Without headings it stays
        // at the left edge.
        CPoint ptMarker(rectClient.left, (rectClient.top + rectClient.bottom) / 2);
        CRect rectItem;
        if (nPosition < nCount && GetItemRect(OrderToIndex(nPosition), &rectItem))
            ptMarker.x = rectItem.left - 1;
        else if (nCount > 0 && GetItemRect(OrderToIndex(nCount - 1), &rectItem))
            ptMarker.x = rectItem.right;
        ClientToScreen(&ptMarker);
        m_pDropMarkWnd->SetWindowPos(ptMarker.x, ptMarker.y);
    }
    return m_nDropPosition;
}

void CFlatHeaderCtrl::EndDrag()
{
    // The parent is asked before the order changes, and any answer other than 0 cancels the move.
    // The cleanup below runs in both cases.
    const BOOL bVeto = Notify(HDN_ENDDRAG) != 0;
    const int nCount = GetItemCount();
    const int nFrom = m_nHotItemOrder;
    const int nDrop = m_nDropPosition;
    BOOL bOutOfMemory = FALSE;
    if (!bVeto && nDrop >= 0 && nDrop <= nCount && nFrom >= 0 && nFrom < nCount) {
        // Allocated without exceptions, so that a failure cannot skip the cleanup and leave the
        // capture and the helper windows behind. The exception is thrown at the very end instead.
        std::unique_ptr<int[]> pOld(new (std::nothrow) int[nCount]);
        std::unique_ptr<int[]> pNew(new (std::nothrow) int[nCount]);
        if (pOld == nullptr || pNew == nullptr) {
            bOutOfMemory = TRUE;
        } else if (GetOrderArray(pOld.get(), nCount)) {
            // The gap is counted with the dragged heading still in place, so moving right takes
            // one off. With order 0, 1, 2, 3, heading 0 dropped into gap 3 gets position 2 and the
            // result is 1, 2, 0, 3.
            const int nTo = nFrom < nDrop ? nDrop - 1 : nDrop;
            int j = 0;
            for (int i = 0; i < nCount; ++i) {
                if (j == nTo)
                    pNew[j++] = pOld[nFrom];
                if (i != nFrom)
                    pNew[j++] = pOld[i];
            }
            // A heading dropped behind all others has its place after the last one copied, which
            // the loop never reaches. In the example above this is gap 4, giving 1, 2, 3, 0.
            if (j == nTo)
                pNew[j++] = pOld[nFrom];
            SetOrderArray(nCount, pNew.get());
        }
    }
    if (m_pDragWnd != nullptr)
        m_pDragWnd->DestroyWindow();
    // Released only if this window still holds it, as the drag may be ending precisely because
    // another window took the capture.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_bDraggingItem = FALSE;
    // Hides the marker and sets m_nDropPosition back to -1, so the next drag starts without a gap.
    SendMessage(HDM_SETHOTDIVIDER, FALSE, -1);
    Invalidate();
    // The drag is over either way; only the move is lost.
    if (bOutOfMemory)
        AfxThrowMemoryException();
}

// ---------------------------------------------------------------------------------------------
// Helpers

int CFlatHeaderCtrl::OrderOf(int nItem)
{
    HDITEM hdi;
    memset(&hdi, 0, sizeof(hdi));
    hdi.mask = HDI_ORDER;
    // -1 stands for an item the control could not read; EndDrag's range test then moves nothing.
    return GetItem(nItem, &hdi) ? hdi.iOrder : -1;
}

HFONT CFlatHeaderCtrl::HeaderFont()
{
    HFONT hFont = (HFONT)SendMessage(WM_GETFONT);
    // A null answer to WM_GETFONT means the control uses the system font.
    return hFont != nullptr ? hFont : (HFONT)::GetStockObject(SYSTEM_FONT);
}

// Reads what a heading shows into hdi, with the text in the caller's buffer, which must therefore
// live as long as hdi is used. If the item cannot be read, the zeroed format and the empty text
// make the drawing code show nothing.
void CFlatHeaderCtrl::ReadItem(int nItem, HDITEM& hdi, LPTSTR pszText, int cchText, UINT nExtraMask)
{
    memset(&hdi, 0, sizeof(hdi));
    pszText[0] = '\0';
    hdi.mask = kItemMask | nExtraMask;
    hdi.pszText = pszText;
    hdi.cchTextMax = cchText;
    GetItem(nItem, &hdi);
    // Ends the text even when it fills the whole buffer.
    pszText[cchText - 1] = '\0';
}
