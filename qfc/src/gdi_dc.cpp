/*
 * Wraps a device context whose work can be split between two handles: drawing goes to m_hDC, while
 * questions about colours, modes, mapping and text size go to m_hAttribDC. When the two differ,
 * SetBoth applies a state change to both, so that measuring and drawing agree. A CDC deletes the
 * m_hDC it still holds when it dies; CPaintDC, CClientDC and CWindowDC borrow theirs from a window
 * and therefore give it back and detach first. A context must be attached or created before use,
 * which the assertions check.
 */
#include <afxwin.h>

#include <cstdlib>

namespace {

// State changes go to the output context and to the attribute context (once where they are the
// same); the attribute context's answer is returned, as queries read that context.
template <class Result, class Set>
Result SetBoth(const CDC& dc, Result failed, Set set)
{
    ASSERT(dc.m_hDC != nullptr);
    Result result = failed;
    // Skipping the shared handle matters for relative changes and for answers. Applied twice, an
    // offset of 5 would become 10, and a second selection would report the new object as the
    // previous one.
    if (dc.m_hDC != nullptr && dc.m_hDC != dc.m_hAttribDC)
        result = set(dc.m_hDC);
    if (dc.m_hAttribDC != nullptr)
        result = set(dc.m_hAttribDC);
    return result;
}

}  // namespace

IMPLEMENT_DYNCREATE(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CDC::CDC() : m_hDC(nullptr), m_hAttribDC(nullptr), m_bPrinting(FALSE) {}

CDC::~CDC()
{
    // Nothing is deleted when m_hDC is null, even if an attribute context is still set.
    if (m_hDC != nullptr)
        ::DeleteDC(Detach());
}

CWnd* CDC::GetWindow() const
{
    ASSERT(m_hDC != nullptr);
    return CWnd::FromHandle(::WindowFromDC(m_hDC));
}

// This and the next setter only store a handle: nothing is deleted, and the other handle stays as
// it is.
void CDC::SetAttribDC(HDC hDC)
{
    m_hAttribDC = hDC;
}

void CDC::SetOutputDC(HDC hDC)
{
    // The destructor deletes whatever is stored here, so a borrowed handle has to be taken out
    // with ReleaseOutputDC in time.
    m_hDC = hDC;
}

void CDC::ReleaseAttribDC()
{
    m_hAttribDC = nullptr;
}

void CDC::ReleaseOutputDC()
{
    // Forgets the handle without deleting it; whoever created it stays responsible for it.
    m_hDC = nullptr;
}

// The new context belongs to this object and is deleted with it. The result is that of Attach, so
// a caller must check it before drawing.
BOOL CDC::CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput,
                   const void* lpInitData)
{
    return Attach(::CreateDCA(lpszDriverName, lpszDeviceName, lpszOutput,
                              static_cast<const DEVMODEA*>(lpInitData)));
}

// An information context answers questions about a device but cannot be drawn on.
BOOL CDC::CreateIC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput,
                   const void* lpInitData)
{
    return Attach(::CreateICA(lpszDriverName, lpszDeviceName, lpszOutput,
                              static_cast<const DEVMODEA*>(lpInitData)));
}

// A new memory context starts with a bitmap of a single monochrome pixel, so a bitmap has to be
// selected before drawing into it is of use.
BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    return Attach(::CreateCompatibleDC(pDC->GetSafeHdc()));
}

// Ends the context early. The handle is detached first, which keeps the destructor from deleting
// it a second time.
BOOL CDC::DeleteDC()
{
    if (m_hDC == nullptr)
        return FALSE;
    return ::DeleteDC(Detach());
}

// Returns the number to hand to RestoreDC, or 0 if nothing was saved.
int CDC::SaveDC()
{
    ASSERT(m_hDC != nullptr);
    int nRetVal = 0;
    if (m_hAttribDC != nullptr)
        nRetVal = ::SaveDC(m_hAttribDC);
    // Two contexts saved together can only be restored as "the last save".
    if (m_hDC != m_hAttribDC && ::SaveDC(m_hDC) != 0)
        nRetVal = -1;
    return nRetVal;
}

// Saves and restores have to be paired. With two contexts, the attribute context is restored only
// if the output context was restored successfully.
BOOL CDC::RestoreDC(int nSavedDC)
{
    ASSERT(m_hDC != nullptr);
    BOOL bRetVal = TRUE;
    if (m_hDC != m_hAttribDC)
        bRetVal = ::RestoreDC(m_hDC, nSavedDC);
    if (m_hAttribDC != nullptr)
        bRetVal = bRetVal && ::RestoreDC(m_hAttribDC, nSavedDC);
    return bRetVal;
}

int CDC::GetDeviceCaps(int nIndex) const
{
    ASSERT(m_hAttribDC != nullptr);
    return ::GetDeviceCaps(m_hAttribDC, nIndex);
}

// Returns the previously selected object, which callers should select again before they delete the
// new one, since an object in use by a context must not be deleted. The typed overloads below pass
// through here and wrap that previous handle.
HGDIOBJ CDC::SelectObject(HGDIOBJ hObject)
{
    return SetBoth<HGDIOBJ>(*this, nullptr, [=](HDC hDC) { return ::SelectObject(hDC, hObject); });
}

// Stock objects belong to the system and need not be deleted, so selecting one is a handy way to
// free an object of the program's own.
CGdiObject* CDC::SelectStockObject(int nIndex)
{
    return CGdiObject::FromHandle(SelectObject(::GetStockObject(nIndex)));
}

CPen* CDC::SelectObject(CPen* pPen)
{
    return CPen::FromHandle((HPEN)SelectObject(pPen->GetSafeHandle()));
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return CBrush::FromHandle((HBRUSH)SelectObject(pBrush->GetSafeHandle()));
}

CFont* CDC::SelectObject(CFont* pFont)
{
    return CFont::FromHandle((HFONT)SelectObject(pFont->GetSafeHandle()));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return CBitmap::FromHandle((HBITMAP)SelectObject(pBitmap->GetSafeHandle()));
}

int CDC::SelectObject(CRgn* pRgn)
{
    // Selecting a region answers with the region's complexity, not a handle.
    return (int)(INT_PTR)SelectObject(pRgn->GetSafeHandle());
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    return CGdiObject::FromHandle(SelectObject(pObject->GetSafeHandle()));
}

// Palettes bypass SetBoth: they are selected into and realised on the output context only.
CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    ASSERT(m_hDC != nullptr);
    return CPalette::FromHandle(
        ::SelectPalette(m_hDC, (HPALETTE)pPalette->GetSafeHandle(), bForceBackground));
}

// Maps the selected palette to the device's colours, so it belongs after SelectPalette. The result
// is the number of entries that changed.
UINT CDC::RealizePalette()
{
    ASSERT(m_hDC != nullptr);
    return ::RealizePalette(m_hDC);
}

// The current objects are read from the output context, unlike the colours and modes below, which
// come from the attribute context.
CPen* CDC::GetCurrentPen() const
{
    ASSERT(m_hDC != nullptr);
    return CPen::FromHandle((HPEN)::GetCurrentObject(m_hDC, OBJ_PEN));
}

CBrush* CDC::GetCurrentBrush() const
{
    ASSERT(m_hDC != nullptr);
    return CBrush::FromHandle((HBRUSH)::GetCurrentObject(m_hDC, OBJ_BRUSH));
}

CFont* CDC::GetCurrentFont() const
{
    ASSERT(m_hDC != nullptr);
    return CFont::FromHandle((HFONT)::GetCurrentObject(m_hDC, OBJ_FONT));
}

CBitmap* CDC::GetCurrentBitmap() const
{
    ASSERT(m_hDC != nullptr);
    return CBitmap::FromHandle((HBITMAP)::GetCurrentObject(m_hDC, OBJ_BITMAP));
}

CPalette* CDC::GetCurrentPalette() const
{
    ASSERT(m_hDC != nullptr);
    return CPalette::FromHandle((HPALETTE)::GetCurrentObject(m_hDC, OBJ_PAL));
}

COLORREF CDC::GetBkColor() const
{
    ASSERT(m_hAttribDC != nullptr);
    return ::GetBkColor(m_hAttribDC);
}

// Failure is CLR_INVALID and not 0, because 0 is black, a valid previous colour.
COLORREF CDC::SetBkColor(COLORREF crColor)
{
    return SetBoth<COLORREF>(*this, CLR_INVALID,
                             [=](HDC hDC) { return ::SetBkColor(hDC, crColor); });
}

int CDC::GetBkMode() const
{
    ASSERT(m_hAttribDC != nullptr);
    return ::GetBkMode(m_hAttribDC);
}

// Here 0 can mean failure, since the background modes start at 1. The same holds for the drawing,
// fill and mapping modes further down.
int CDC::SetBkMode(int nBkMode)
{
    return SetBoth<int>(*this, 0, [=](HDC hDC) { return ::SetBkMode(hDC, nBkMode); });
}

COLORREF CDC::GetTextColor() const
{
    ASSERT(m_hAttribDC != nullptr);
    return ::GetTextColor(m_hAttribDC);
}

COLORREF CDC::SetTextColor(COLORREF crColor)
{
    return SetBoth<COLORREF>(*this, CLR_INVALID,
                             [=](HDC hDC) { return ::SetTextColor(hDC, crColor); });
}

int CDC::GetROP2() const
{
    ASSERT(m_hAttribDC != nullptr);
    return ::GetROP2(m_hAttribDC);
}

int CDC::SetROP2(int nDrawMode)
{
    return SetBoth<int>(*this, 0, [=](HDC hDC) { return ::SetROP2(hDC, nDrawMode); });
}

int CDC::GetPolyFillMode() const
{
    ASSERT(m_hAttribDC != nullptr);
    return ::GetPolyFillMode(m_hAttribDC);
}

int CDC::SetPolyFillMode(int nPolyFillMode)
{
    return SetBoth<int>(*this, 0, [=](HDC hDC) { return ::SetPolyFillMode(hDC, nPolyFillMode); });
}

UINT CDC::GetTextAlign() const
{
    ASSERT(m_hAttribDC != nullptr);
    return ::GetTextAlign(m_hAttribDC);
}

// Zero is a valid alignment, left and top, so failure needs the separate value GDI_ERROR.
UINT CDC::SetTextAlign(UINT nFlags)
{
    return SetBoth<UINT>(*this, GDI_ERROR, [=](HDC hDC) { return ::SetTextAlign(hDC, nFlags); });
}

int CDC::GetMapMode() const
{
    ASSERT(m_hAttribDC != nullptr);
    return ::GetMapMode(m_hAttribDC);
}

// A new mapping mode changes the meaning of logical coordinates, so it should be set before
// extents and before any conversion.
int CDC::SetMapMode(int nMapMode)
{
    return SetBoth<int>(*this, 0, [=](HDC hDC) { return ::SetMapMode(hDC, nMapMode); });
}

CPoint CDC::GetViewportOrg() const
{
    ASSERT(m_hAttribDC != nullptr);
    // Preset so that a failed call gives a defined point; the same is done in the other getters
    // that fill a structure.
    POINT point = {0, 0};
    ::GetViewportOrgEx(m_hAttribDC, &point);
    return point;
}

// Returns the earlier origin, to be restored later. A failure also gives (0, 0), so the result
// cannot tell it from an origin that really was there.
CPoint CDC::SetViewportOrg(int x, int y)
{
    return SetBoth<CPoint>(*this, CPoint(0, 0), [=](HDC hDC) {
        POINT point = {0, 0};
        ::SetViewportOrgEx(hDC, x, y, &point);
        return CPoint(point);
    });
}

CSize CDC::GetViewportExt() const
{
    ASSERT(m_hAttribDC != nullptr);
    SIZE size = {0, 0};
    ::GetViewportExtEx(m_hAttribDC, &size);
    return size;
}

// Extents take effect only in the isotropic and anisotropic mapping modes; in the others the call
// leaves the scale unchanged.
CSize CDC::SetViewportExt(int cx, int cy)
{
    return SetBoth<CSize>(*this, CSize(0, 0), [=](HDC hDC) {
        SIZE size = {0, 0};
        ::SetViewportExtEx(hDC, cx, cy, &size);
        return CSize(size);
    });
}

CPoint CDC::GetWindowOrg() const
{
    ASSERT(m_hAttribDC != nullptr);
    POINT point = {0, 0};
    ::GetWindowOrgEx(m_hAttribDC, &point);
    return point;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    return SetBoth<CPoint>(*this, CPoint(0, 0), [=](HDC hDC) {
        POINT point = {0, 0};
        ::SetWindowOrgEx(hDC, x, y, &point);
        return CPoint(point);
    });
}

CSize CDC::GetWindowExt() const
{
    ASSERT(m_hAttribDC != nullptr);
    SIZE size = {0, 0};
    ::GetWindowExtEx(m_hAttribDC, &size);
    return size;
}

// In isotropic mode the window extent goes first, because the viewport extent is then adjusted to
// keep both axes at the same scale.
CSize CDC::SetWindowExt(int cx, int cy)
{
    return SetBoth<CSize>(*this, CSize(0, 0), [=](HDC hDC) {
        SIZE size = {0, 0};
        ::SetWindowExtEx(hDC, cx, cy, &size);
        return CSize(size);
    });
}

void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const
{
    ASSERT(m_hAttribDC != nullptr);
    ::DPtoLP(m_hAttribDC, lpPoints, nCount);
}

// A RECT has the layout of two points, left-top and right-bottom, so both corners are converted in
// one call. If an axis points the other way, top can end up greater than bottom.
void CDC::DPtoLP(LPRECT lpRect) const
{
    ASSERT(m_hAttribDC != nullptr);
    ::DPtoLP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const
{
    ASSERT(m_hAttribDC != nullptr);
    ::LPtoDP(m_hAttribDC, lpPoints, nCount);
}

void CDC::LPtoDP(LPRECT lpRect) const
{
    ASSERT(m_hAttribDC != nullptr);
    ::LPtoDP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2);
}

// A size has no position, so only the ratio of the extents counts and the origins do not. Absolute
// values keep a size positive when an axis is flipped.
void CDC::DPtoLP(LPSIZE lpSize) const
{
    ASSERT(m_hAttribDC != nullptr);
    SIZE winExt = {0, 0};
    SIZE vpExt = {0, 0};
    ::GetWindowExtEx(m_hAttribDC, &winExt);
    ::GetViewportExtEx(m_hAttribDC, &vpExt);
    // With a window extent of 1000 and a viewport extent of -200, 50 pixels become 50 * 1000 / 200
    // = 250 units. MulDiv forms the product in 64 bits and rounds to the nearest value.
    lpSize->cx = ::MulDiv(lpSize->cx, std::abs(winExt.cx), std::abs(vpExt.cx));
    lpSize->cy = ::MulDiv(lpSize->cy, std::abs(winExt.cy), std::abs(vpExt.cy));
}

void CDC::LPtoDP(LPSIZE lpSize) const
{
    ASSERT(m_hAttribDC != nullptr);
    SIZE winExt = {0, 0};
    SIZE vpExt = {0, 0};
    ::GetWindowExtEx(m_hAttribDC, &winExt);
    ::GetViewportExtEx(m_hAttribDC, &vpExt);
    // The reverse ratio: 250 units become 250 * 200 / 1000 = 50 pixels. Because of rounding, going
    // there and back can change a value: 3 units give 1 pixel, which gives 5 units.
    lpSize->cx = ::MulDiv(lpSize->cx, std::abs(vpExt.cx), std::abs(winExt.cx));
    lpSize->cy = ::MulDiv(lpSize->cy, std::abs(vpExt.cy), std::abs(winExt.cy));
}

// Clipping questions go to the output context, as it decides what really appears.
int CDC::GetClipBox(LPRECT lpRect) const
{
    ASSERT(m_hDC != nullptr);
    return ::GetClipBox(m_hDC, lpRect);
}

BOOL CDC::PtVisible(int x, int y) const
{
    ASSERT(m_hDC != nullptr);
    return ::PtVisible(m_hDC, x, y);
}

BOOL CDC::PtVisible(POINT point) const
{
    ASSERT(m_hDC != nullptr);
    return ::PtVisible(m_hDC, point.x, point.y);
}

BOOL CDC::RectVisible(LPCRECT lpRect) const
{
    ASSERT(m_hDC != nullptr);
    return ::RectVisible(m_hDC, lpRect);
}

// GDI copies the region, so the caller still owns pRgn and may change or delete it afterwards. The
// result describes the complexity of the clip area, and ERROR is failure.
int CDC::SelectClipRgn(CRgn* pRgn)
{
    return SetBoth<int>(*this, ERROR,
                        [=](HDC hDC) { return ::SelectClipRgn(hDC, (HRGN)pRgn->GetSafeHandle()); });
}

int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    // The mode says how the region is combined with the present clip area, for example by
    // intersection or union, instead of replacing it.
    return SetBoth<int>(*this, ERROR, [=](HDC hDC) {
        return ::ExtSelectClipRgn(hDC, (HRGN)pRgn->GetSafeHandle(), nMode);
    });
}

// Clip changes add up: each call narrows the area left by earlier ones. SaveDC and RestoreDC
// bracket a temporary clip.
int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    return SetBoth<int>(*this, ERROR,
                        [=](HDC hDC) { return ::ExcludeClipRect(hDC, x1, y1, x2, y2); });
}

int CDC::ExcludeClipRect(LPCRECT lpRect)
{
    return ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    return SetBoth<int>(*this, ERROR,
                        [=](HDC hDC) { return ::IntersectClipRect(hDC, x1, y1, x2, y2); });
}

int CDC::IntersectClipRect(LPCRECT lpRect)
{
    return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CDC::OffsetClipRgn(int x, int y)
{
    // A relative change, so each handle must receive it exactly once; SetBoth sees to that.
    return SetBoth<int>(*this, ERROR, [=](HDC hDC) { return ::OffsetClipRgn(hDC, x, y); });
}

CPoint CDC::GetCurrentPosition() const
{
    ASSERT(m_hAttribDC != nullptr);
    POINT point = {0, 0};
    ::GetCurrentPositionEx(m_hAttribDC, &point);
    return point;
}

// Moves both contexts, as the position is later read from the attribute context while lines start
// from the output context. Returns the previous position.
CPoint CDC::MoveTo(int x, int y)
{
    return SetBoth<CPoint>(*this, CPoint(0, 0), [=](HDC hDC) {
        POINT point = {0, 0};
        ::MoveToEx(hDC, x, y, &point);
        return CPoint(point);
    });
}

BOOL CDC::LineTo(int x, int y)
{
    ASSERT(m_hDC != nullptr);
    // The attribute context follows so both agree on the current position.
    if (m_hAttribDC != nullptr && m_hDC != m_hAttribDC)
        ::MoveToEx(m_hAttribDC, x, y, nullptr);
    // The line starts at the output context's current position and leaves out the end point
    // itself; that point becomes the new position.
    return ::LineTo(m_hDC, x, y);
}

// Neither uses nor moves the current position, so the attribute context needs no matching step.
BOOL CDC::Polyline(const POINT* lpPoints, int nCount)
{
    ASSERT(m_hDC != nullptr);
    return ::Polyline(m_hDC, lpPoints, nCount);
}

// The figure is closed from the last point to the first and filled with the current brush, by the
// current fill mode.
BOOL CDC::Polygon(const POINT* lpPoints, int nCount)
{
    ASSERT(m_hDC != nullptr);
    return ::Polygon(m_hDC, lpPoints, nCount);
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    ASSERT(m_hDC != nullptr);
    return ::Ellipse(m_hDC, x1, y1, x2, y2);
}

BOOL CDC::Ellipse(LPCRECT lpRect)
{
    ASSERT(m_hDC != nullptr);
    return ::Ellipse(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// Outlined with the current pen and filled with the current brush. The right and bottom edges are
// not part of the figure: 0 to 10 covers the pixels 0 to 9.
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    ASSERT(m_hDC != nullptr);
    return ::Rectangle(m_hDC, x1, y1, x2, y2);
}

BOOL CDC::Rectangle(LPCRECT lpRect)
{
    ASSERT(m_hDC != nullptr);
    return ::Rectangle(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    ASSERT(m_hDC != nullptr);
    return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
}

// The point gives the width and height of the ellipse that rounds the corners, not a position.
BOOL CDC::RoundRect(LPCRECT lpRect, POINT point)
{
    ASSERT(m_hDC != nullptr);
    return ::RoundRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, point.x,
                       point.y);
}

// Uses the given brush without selecting it, so the context's current brush stays. The right and
// bottom edges are left out.
void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    ASSERT(m_hDC != nullptr);
    ::FillRect(m_hDC, lpRect, (HBRUSH)pBrush->GetSafeHandle());
}

// The border is one logical unit wide and is painted with a brush, not with the pen.
void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    ASSERT(m_hDC != nullptr);
    ::FrameRect(m_hDC, lpRect, (HBRUSH)pBrush->GetSafeHandle());
}

// Inverting the same rectangle twice brings back the old pixels, which suits temporary marks.
void CDC::InvertRect(LPCRECT lpRect)
{
    ASSERT(m_hDC != nullptr);
    ::InvertRect(m_hDC, lpRect);
}

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush)
{
    ASSERT(m_hDC != nullptr);
    return ::FillRgn(m_hDC, (HRGN)pRgn->GetSafeHandle(), (HBRUSH)pBrush->GetSafeHandle());
}

BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight)
{
    ASSERT(m_hDC != nullptr);
    return ::FrameRgn(m_hDC, (HRGN)pRgn->GetSafeHandle(), (HBRUSH)pBrush->GetSafeHandle(), nWidth,
                      nHeight);
}

// Draws an empty string with an opaque rectangle, which fills it with the background colour and
// needs no brush. The colour stays set on the output context afterwards, so callers that draw
// opaque text next must set their own.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    ASSERT(m_hDC != nullptr);
    ::SetBkColor(m_hDC, clr);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    // A negative width or height is kept and makes the rectangle extend left or up from the given
    // point; Draw3dRect uses this.
    RECT rect = {x, y, x + cx, y + cy};
    FillSolidRect(&rect, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
               lpRect->bottom - lpRect->top, clrTopLeft, clrBottomRight);
}

// Builds a raised or sunken frame, one unit wide, from four filled strips. The inside is not
// painted.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // For x = 10 and cx = 30 this strip runs from 10 to 39, leaving the last column to the right
    // edge. The top right and bottom left corners thus take the bottom right colour.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    // With a width of -1 the strip lies between 40 and 39 in the same example, just inside the
    // right edge.
    FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
    FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}

// The rectangle is not constant: with BF_ADJUST it is shrunk to the area inside the edge.
BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags)
{
    ASSERT(m_hDC != nullptr);
    return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags);
}

BOOL CDC::DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState)
{
    ASSERT(m_hDC != nullptr);
    return ::DrawFrameControl(m_hDC, lpRect, nType, nState);
}

// Drawn by exclusive or, so a second call with the same rectangle removes it. Each drawing must be
// matched by one erasing call.
void CDC::DrawFocusRect(LPCRECT lpRect)
{
    ASSERT(m_hDC != nullptr);
    ::DrawFocusRect(m_hDC, lpRect);
}

// The icon is drawn at the system's standard icon size; the call offers no way to scale it.
BOOL CDC::DrawIcon(int x, int y, HICON hIcon)
{
    ASSERT(m_hDC != nullptr);
    return ::DrawIcon(m_hDC, x, y, hIcon);
}

BOOL CDC::DrawIcon(POINT point, HICON hIcon)
{
    ASSERT(m_hDC != nullptr);
    return ::DrawIcon(m_hDC, point.x, point.y, hIcon);
}

// The DrawState overloads add the image type themselves, here DST_BITMAP. Callers pass only the
// state, such as disabled, as a second type would mix with the first.
BOOL CDC::DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush)
{
    ASSERT(m_hDC != nullptr);
    return ::DrawStateA(m_hDC, hBrush, nullptr, (LPARAM)hBitmap, 0, pt.x, pt.y, size.cx, size.cy,
                        nFlags | DST_BITMAP);
}

BOOL CDC::DrawState(CPoint pt, CSize size, CBitmap* pBitmap, UINT nFlags, CBrush* pBrush)
{
    return DrawState(pt, size, (HBITMAP)pBitmap->GetSafeHandle(), nFlags,
                     (HBRUSH)pBrush->GetSafeHandle());
}

BOOL CDC::DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH hBrush)
{
    ASSERT(m_hDC != nullptr);
    return ::DrawStateA(m_hDC, hBrush, nullptr, (LPARAM)hIcon, 0, pt.x, pt.y, size.cx, size.cy,
                        nFlags | DST_ICON);
}

BOOL CDC::DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, CBrush* pBrush)
{
    return DrawState(pt, size, hIcon, nFlags, (HBRUSH)pBrush->GetSafeHandle());
}

// With bPrefixText an ampersand underlines the next character, as in menus; otherwise it is shown
// as it is. A length of 0 means the text ends at its terminator.
BOOL CDC::DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText,
                    int nTextLen, HBRUSH hBrush)
{
    ASSERT(m_hDC != nullptr);
    return ::DrawStateA(m_hDC, hBrush, nullptr, (LPARAM)lpszText, (WPARAM)nTextLen, pt.x, pt.y,
                        size.cx, size.cy, nFlags | (bPrefixText ? DST_PREFIXTEXT : DST_TEXT));
}

BOOL CDC::DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText,
                    int nTextLen, CBrush* pBrush)
{
    return DrawState(pt, size, lpszText, nFlags, bPrefixText, nTextLen,
                     (HBRUSH)pBrush->GetSafeHandle());
}

// The callback does the drawing and gets lData unchanged. The size must be given, since it cannot
// be worked out for custom content.
BOOL CDC::DrawState(CPoint pt, CSize size, DRAWSTATEPROC lpDrawProc, LPARAM lData, UINT nFlags,
                    HBRUSH hBrush)
{
    ASSERT(m_hDC != nullptr);
    return ::DrawStateA(m_hDC, hBrush, lpDrawProc, lData, 0, pt.x, pt.y, size.cx, size.cy,
                        nFlags | DST_COMPLEX);
}

BOOL CDC::DrawState(CPoint pt, CSize size, DRAWSTATEPROC lpDrawProc, LPARAM lData, UINT nFlags,
                    CBrush* pBrush)
{
    return DrawState(pt, size, lpDrawProc, lData, nFlags, (HBRUSH)pBrush->GetSafeHandle());
}

// Copies without scaling, as one size serves for source and target. The raster operation says how
// source, target and brush are combined.
BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                 DWORD dwRop)
{
    ASSERT(m_hDC != nullptr);
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, dwRop);
}

// Sizes of opposite sign in source and target mirror the image. SetStretchBltMode decides how
// pixels are merged when it shrinks.
BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, DWORD dwRop)
{
    ASSERT(m_hDC != nullptr);
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, nSrcWidth,
                        nSrcHeight, dwRop);
}

// Needs no source context, so only raster operations that combine brush and target fit here.
BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
{
    ASSERT(m_hDC != nullptr);
    return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}

// Gives CLR_INVALID for a point outside the clip area. Each call reads one pixel, which is slow
// for whole images.
COLORREF CDC::GetPixel(int x, int y) const
{
    ASSERT(m_hDC != nullptr);
    return ::GetPixel(m_hDC, x, y);
}

COLORREF CDC::GetPixel(POINT point) const
{
    ASSERT(m_hDC != nullptr);
    return ::GetPixel(m_hDC, point.x, point.y);
}

// Returns the colour actually set, which can differ from the requested one if the device cannot
// show it exactly.
COLORREF CDC::SetPixel(int x, int y, COLORREF crColor)
{
    ASSERT(m_hDC != nullptr);
    return ::SetPixel(m_hDC, x, y, crColor);
}

COLORREF CDC::SetPixel(POINT point, COLORREF crColor)
{
    ASSERT(m_hDC != nullptr);
    return ::SetPixel(m_hDC, point.x, point.y, crColor);
}

int CDC::SetStretchBltMode(int nStretchMode)
{
    return SetBoth<int>(*this, 0, [=](HDC hDC) { return ::SetStretchBltMode(hDC, nStretchMode); });
}

// The count is in bytes, as this is the narrow function; a double-byte character counts as two.
BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount)
{
    ASSERT(m_hDC != nullptr);
    return ::TextOutA(m_hDC, x, y, lpszString, nCount);
}

// Passes the stored length, so the text does not have to be measured again.
BOOL CDC::TextOut(int x, int y, const CString& str)
{
    return TextOut(x, y, (LPCTSTR)str, str.GetLength());
}

// The rectangle can clip the text, be filled behind it, or both, depending on nOptions. lpDxWidths
// sets the distance between characters, and null uses the font's own.
BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount,
                     LPINT lpDxWidths)
{
    ASSERT(m_hDC != nullptr);
    return ::ExtTextOutA(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str,
                     LPINT lpDxWidths)
{
    return ExtTextOut(x, y, nOptions, lpRect, (LPCTSTR)str, str.GetLength(), lpDxWidths);
}

// Returns the height of the text. With DT_CALCRECT nothing is drawn and lpRect is changed to fit
// the text instead. A count of -1 means the text ends at its terminator.
int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    ASSERT(m_hDC != nullptr);
    return ::DrawTextA(m_hDC, lpszString, nCount, lpRect, nFormat);
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
{
    return DrawText((LPCTSTR)str, str.GetLength(), lpRect, nFormat);
}

// Measures with the font of the attribute context. The size is in logical units and is (0, 0) if
// the call fails.
CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    ASSERT(m_hAttribDC != nullptr);
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(m_hAttribDC, lpszString, nCount, &size);
    return size;
}

CSize CDC::GetTextExtent(const CString& str) const
{
    return GetTextExtent((LPCTSTR)str, str.GetLength());
}

// Measures on the context that draws. The result can differ from GetTextExtent when the two
// handles stand for different devices.
CSize CDC::GetOutputTextExtent(LPCTSTR lpszString, int nCount) const
{
    ASSERT(m_hDC != nullptr);
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(m_hDC, lpszString, nCount, &size);
    return size;
}

CSize CDC::GetOutputTextExtent(const CString& str) const
{
    return GetOutputTextExtent((LPCTSTR)str, str.GetLength());
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const
{
    ASSERT(m_hAttribDC != nullptr);
    return ::GetTextMetricsA(m_hAttribDC, lpMetrics);
}

// The counterpart of GetTextMetrics for the device that is drawn on; the two agree while both
// handles are the same.
BOOL CDC::GetOutputTextMetrics(LPTEXTMETRIC lpMetrics) const
{
    ASSERT(m_hDC != nullptr);
    return ::GetTextMetricsA(m_hDC, lpMetrics);
}

int CDC::GetTextFace(int nCount, LPTSTR lpszFacename) const
{
    ASSERT(m_hAttribDC != nullptr);
    return ::GetTextFaceA(m_hAttribDC, nCount, lpszFacename);
}

int CDC::GetTextFace(CString& rString) const
{
    ASSERT(m_hAttribDC != nullptr);
    // LF_FACESIZE includes the terminator, so the buffer has room for the longest face name.
    int nResult = ::GetTextFaceA(m_hAttribDC, LF_FACESIZE, rString.GetBuffer(LF_FACESIZE));
    // Sets the string's length from the terminator; until then the string does not know what was
    // written into its buffer.
    rString.ReleaseBuffer();
    return nResult;
}

// Without an output function lpData is taken as a pointer to the text itself; with one it is just
// a value passed on to it.
BOOL CDC::GrayString(CBrush* pBrush, BOOL(CALLBACK* lpfnOutput)(HDC, LPARAM, int), LPARAM lpData,
                     int nCount, int x, int y, int nWidth, int nHeight)
{
    ASSERT(m_hDC != nullptr);
    return ::GrayStringA(m_hDC, (HBRUSH)pBrush->GetSafeHandle(), (GRAYSTRINGPROC)lpfnOutput, lpData,
                         nCount, x, y, nWidth, nHeight);
}

// For use while WM_PAINT is handled: BeginPaint also marks the update region as painted, without
// which the message would keep coming.
CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd())
{
    ASSERT(pWnd != nullptr && ::IsWindow(pWnd->m_hWnd));
    // If this throws, the destructor below does not run, so there is no EndPaint without a
    // successful BeginPaint.
    if (!Attach(::BeginPaint(m_hWnd, &m_ps)))
        AfxThrowResourceException();
}

CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
    // EndPaint has already given the handle back; detaching keeps the base destructor from
    // deleting it.
    Detach();
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd())
{
    // No window is allowed as well, since GetDC with a null handle stands for the whole screen.
    ASSERT(pWnd == nullptr || ::IsWindow(pWnd->m_hWnd));
    if (!Attach(::GetDC(m_hWnd)))
        AfxThrowResourceException();
}

// A handle from GetDC has to be released, not deleted. Detaching it in the same call leaves
// nothing for the base destructor to delete.
CClientDC::~CClientDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}

// Covers the whole window with title bar and borders, so its origin is the window's corner and not
// that of the client area.
CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd())
{
    ASSERT(pWnd == nullptr || ::IsWindow(pWnd->m_hWnd));
    if (!Attach(::GetWindowDC(m_hWnd)))
        AfxThrowResourceException();
}

CWindowDC::~CWindowDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}
