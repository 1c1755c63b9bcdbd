// Device contexts and GDI objects. Each member is the GDI call it names; drawing goes to the
// output context (m_hDC), queries read the attribute context (m_hAttribDC), and state changes go
// to both when they differ.
#pragma once

#include <afx.h>

// The Safe accessors and handle operators are called through null wrapper pointers by hosts;
// the empty barrier keeps the optimiser from assuming `this` is never null.
inline bool QfcNotNull(const void* p)
{
    // The statement emits no instructions. The "+r" constraint says p is both read and written
    // here, so the compiler drops what it knew about the value and keeps the comparison below as a
    // real test. Written directly as `this != nullptr`, the test could be folded to true and
    // removed.
    __asm__("" : "+r"(p));
    return p != nullptr;
}

// Declarations are enough, since these types appear only as pointers until they are defined; CFont
// and CBitmap take a CDC* well before CDC itself.
class CWnd;
class CDC;
class CPen;
class CBrush;
class CFont;
class CBitmap;
class CPalette;
class CRgn;

class QFC_API CGdiObject : public CObject {
    DECLARE_DYNCREATE(CGdiObject)
public:
    // Untyped on purpose of the hierarchy: each derived class casts this one handle to its own
    // type in its conversion operator, with no check that the handle is really of that kind.
    HGDIOBJ m_hObject;

    CGdiObject();
    virtual ~CGdiObject();

    // A permanent wrapper when one is attached, else a temporary one freed at idle.
    static CGdiObject* PASCAL FromHandle(HGDIOBJ hObject);
    // A pointer FromHandle made for a handle without a permanent wrapper dies with this map. Code
    // that needs the object later should keep the handle and call FromHandle again.
    static void PASCAL DeleteTempMap();

    // Tests `this` before touching m_hObject, so a null result means either a null wrapper or a
    // wrapper that holds nothing.
    operator HGDIOBJ() const { return !QfcNotNull(this) ? nullptr : m_hObject; }
    HGDIOBJ GetSafeHandle() const { return !QfcNotNull(this) ? nullptr : m_hObject; }

    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    BOOL DeleteObject();

    // nCount is the size of the buffer in bytes, and the structure to pass depends on the object's
    // kind: LOGFONT for a font, BITMAP for a bitmap. Zero means failure.
    int GetObject(int nCount, LPVOID lpObject) const;
    UINT GetObjectType() const;
    // Stock objects belong to the system and are shared, so they need no DeleteObject.
    BOOL CreateStockObject(int nIndex);
    BOOL UnrealizeObject();
    // Compares handles, not attributes: two pens of the same style, width and colour under
    // different handles are unequal, while two empty wrappers are equal.
    BOOL operator==(const CGdiObject& obj) const { return obj.m_hObject == m_hObject; }
    BOOL operator!=(const CGdiObject& obj) const { return obj.m_hObject != m_hObject; }

private:
    // A copy would put one handle in two wrappers, with no way to tell which of them should delete
    // it.
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
};

class QFC_API CPen : public CGdiObject {
    DECLARE_DYNAMIC(CPen)
public:
    // Hides the base class's FromHandle, so callers get a typed pointer; the other derived classes
    // repeat the pattern.
    static CPen* PASCAL FromHandle(HPEN hPen);

    CPen();
    // Throws a resource exception when the pen cannot be created.
    CPen(int nPenStyle, int nWidth, COLORREF crColor);
    CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0,
         const DWORD* lpStyle = nullptr);

    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
    // The third argument picks the overload. RGB(0, 0, 0) is a COLORREF and matches the colour
    // form exactly, but a bare literal 0 converts equally well to a null LOGBRUSH pointer and is
    // ambiguous. The style array matters only for PS_USERSTYLE pens.
    BOOL CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0,
                   const DWORD* lpStyle = nullptr);
    BOOL CreatePenIndirect(LPLOGPEN lpLogPen);

    operator HPEN() const { return (HPEN)(!QfcNotNull(this) ? nullptr : m_hObject); }
    int GetLogPen(LOGPEN* pLogPen);
    int GetExtLogPen(EXTLOGPEN* pLogPen);
};

class QFC_API CBrush : public CGdiObject {
    DECLARE_DYNAMIC(CBrush)
public:
    static CBrush* PASCAL FromHandle(HBRUSH hBrush);

    CBrush();
    // These throw a resource exception when the brush cannot be created.
    explicit CBrush(COLORREF crColor);
    // crColor paints the hatch lines; the gaps depend on the background mode and colour of the
    // context that draws with the brush.
    CBrush(int nIndex, COLORREF crColor);
    explicit CBrush(CBitmap* pBitmap);

    BOOL CreateSolidBrush(COLORREF crColor);
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor);
    BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush);
    BOOL CreatePatternBrush(CBitmap* pBitmap);
    // A packed DIB is the bitmap header, colour table and pixels in one contiguous block; nUsage
    // says whether the table holds RGB values or palette indexes.
    BOOL CreateDIBPatternBrush(const void* lpPackedDIB, UINT nUsage);
    BOOL CreateSysColorBrush(int nIndex);

    operator HBRUSH() const { return (HBRUSH)(!QfcNotNull(this) ? nullptr : m_hObject); }
    int GetLogBrush(LOGBRUSH* pLogBrush);
};

class QFC_API CFont : public CGdiObject {
    DECLARE_DYNAMIC(CFont)
public:
    static CFont* PASCAL FromHandle(HFONT hFont);

    CFont();

    // The sign of lfHeight matters: negative asks for a character height, positive for a cell
    // height that includes internal leading.
    BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                    BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet,
                    BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality, BYTE nPitchAndFamily,
                    LPCTSTR lpszFacename);
    // nPointSize in tenths of a point, converted with the context's (else the screen's) vertical
    // resolution; the height is truncated, not rounded.
    BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC = nullptr);
    // With no size parameter, the size has to arrive in the LOGFONT itself. As an example of the
    // truncation described above, 100 tenths of a point at 96 dpi is 100 * 96 / 720 = 13.3, which
    // becomes 13.
    BOOL CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC = nullptr);

    operator HFONT() const { return (HFONT)(!QfcNotNull(this) ? nullptr : m_hObject); }
    int GetLogFont(LOGFONT* pLogFont);
};

class QFC_API CBitmap : public CGdiObject {
    DECLARE_DYNAMIC(CBitmap)
public:
    static CBitmap* PASCAL FromHandle(HBITMAP hBitmap);

    CBitmap();

    // Found along the resource chain.
    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    BOOL LoadBitmap(UINT nIDResource);
    BOOL LoadOEMBitmap(UINT nIDBitmap);
    // Rows in lpBits are padded to 16 bits: a monochrome row of 17 pixels needs 3 bytes and takes
    // 4. With null bits the contents start undefined.
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
    BOOL CreateBitmapIndirect(LPBITMAP lpBitmap);
    // The format follows the bitmap selected in pDC. A new memory context holds a 1 by 1
    // monochrome bitmap, so passing one gives a monochrome result; pass the screen's or window's
    // context for colour.
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    BOOL CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight);

    operator HBITMAP() const { return (HBITMAP)(!QfcNotNull(this) ? nullptr : m_hObject); }
    int GetBitmap(BITMAP* pBitMap);
    DWORD SetBitmapBits(DWORD dwCount, const void* lpBits);
    DWORD GetBitmapBits(DWORD dwCount, LPVOID lpBits) const;
    // A note kept with the bitmap in units of 0.1 mm, not its size in pixels, which GetBitmap
    // reports. The previous value is returned.
    CSize SetBitmapDimension(int nWidth, int nHeight);
    CSize GetBitmapDimension() const;
};

class QFC_API CPalette : public CGdiObject {
    DECLARE_DYNAMIC(CPalette)
public:
    static CPalette* PASCAL FromHandle(HPALETTE hPalette);

    CPalette();

    BOOL CreatePalette(LPLOGPALETTE lpLogPalette);
    BOOL CreateHalftonePalette(CDC* pDC);

    operator HPALETTE() const { return (HPALETTE)(!QfcNotNull(this) ? nullptr : m_hObject); }
    int GetEntryCount();
    UINT GetPaletteEntries(UINT nStartIndex, UINT nNumEntries,
                           LPPALETTEENTRY lpPaletteColors) const;
    UINT SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors);
    UINT GetNearestPaletteIndex(COLORREF crColor) const;
    // Shrinking keeps the remaining entries as they are; growing adds black ones.
    BOOL ResizePalette(UINT nNumEntries);
    // Affects only entries created with the PC_RESERVED flag.
    void AnimatePalette(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors);
};

class QFC_API CRgn : public CGdiObject {
    DECLARE_DYNAMIC(CRgn)
public:
    static CRgn* PASCAL FromHandle(HRGN hRgn);

    CRgn();

    // The right and bottom edges are exclusive: a region of (0, 0, 10, 10) contains (9, 9) but not
    // (10, 10).
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    BOOL CreateRectRgnIndirect(LPCRECT lpRect);
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2);
    BOOL CreateEllipticRgnIndirect(LPCRECT lpRect);
    BOOL CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode);
    // x3 and y3 are the width and height of the ellipse that rounds the corners, not a third
    // point.
    BOOL CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3);

    operator HRGN() const { return (HRGN)(!QfcNotNull(this) ? nullptr : m_hObject); }
    // Reshapes the region already held instead of creating one, so a region must exist first.
    void SetRectRgn(int x1, int y1, int x2, int y2);
    void SetRectRgn(LPCRECT lpRect);
    // The result replaces this wrapper's region, which must already exist, if only as an empty
    // rectangle. The return value tells an empty, simple or complex result from ERROR.
    int CombineRgn(CRgn* pRgn1, CRgn* pRgn2, int nCombineMode);
    int CopyRgn(CRgn* pRgnSrc);
    BOOL EqualRgn(CRgn* pRgn) const;
    int OffsetRgn(int x, int y);
    int OffsetRgn(POINT point);
    int GetRgnBox(LPRECT lpRect) const;
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT point) const;
    // True as soon as part of the rectangle overlaps; it need not lie wholly inside.
    BOOL RectInRegion(LPCRECT lpRect) const;
};

class QFC_API CDC : public CObject {
    DECLARE_DYNCREATE(CDC)
public:
    HDC m_hDC;
    HDC m_hAttribDC;
    BOOL m_bPrinting;

    CDC();
    virtual ~CDC();

    // A permanent wrapper when one is attached, else a temporary one freed at idle.
    static CDC* PASCAL FromHandle(HDC hDC);
    static void PASCAL DeleteTempMap();

    // Yields the output context only. Passing the wrapper straight to a GDI query therefore
    // bypasses m_hAttribDC, which matters when the two handles differ.
    operator HDC() const { return !QfcNotNull(this) ? nullptr : m_hDC; }
    HDC GetSafeHdc() const { return !QfcNotNull(this) ? nullptr : m_hDC; }
    CWnd* GetWindow() const;

    BOOL Attach(HDC hDC);
    HDC Detach();
    virtual void SetAttribDC(HDC hDC);
    virtual void SetOutputDC(HDC hDC);
    virtual void ReleaseAttribDC();
    virtual void ReleaseOutputDC();
    BOOL IsPrinting() const { return m_bPrinting; }

    BOOL CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput,
                  const void* lpInitData);
    BOOL CreateIC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput,
                  const void* lpInitData);
    // NULL gives a memory context compatible with the screen.
    BOOL CreateCompatibleDC(CDC* pDC);
    // For contexts that were created; one obtained with GetDC goes back through ReleaseDC, as
    // CClientDC does.
    BOOL DeleteDC();

    virtual int SaveDC();
    // A positive value names a level returned by SaveDC, a negative one counts back, -1 being the
    // latest. Restoring level 1 after three saves also discards levels 2 and 3.
    virtual BOOL RestoreDC(int nSavedDC);
    int GetDeviceCaps(int nIndex) const;

    // Selection: the previous object comes back as its permanent wrapper or a temporary one.
    CGdiObject* SelectStockObject(int nIndex);
    // Keep the returned object and select it back before deleting your own, because GDI objects
    // must not be deleted while selected.
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    virtual CFont* SelectObject(CFont* pFont);
    // GDI accepts a bitmap only in a memory context, and in one context at a time.
    CBitmap* SelectObject(CBitmap* pBitmap);
    // Returns the region's complexity instead of a previous object, since GDI clips with a copy of
    // the region.
    int SelectObject(CRgn* pRgn);
    CGdiObject* SelectObject(CGdiObject* pObject);
    HGDIOBJ SelectObject(HGDIOBJ hObject);
    // Palettes need their own call because GDI's SelectObject does not take them; RealizePalette
    // then maps the entries to the device.
    CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
    UINT RealizePalette();
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;
    CPalette* GetCurrentPalette() const;

    COLORREF GetBkColor() const;
    virtual COLORREF SetBkColor(COLORREF crColor);
    int GetBkMode() const;
    int SetBkMode(int nBkMode);
    COLORREF GetTextColor() const;
    virtual COLORREF SetTextColor(COLORREF crColor);
    int GetROP2() const;
    int SetROP2(int nDrawMode);
    int GetPolyFillMode() const;
    int SetPolyFillMode(int nPolyFillMode);
    UINT GetTextAlign() const;
    UINT SetTextAlign(UINT nFlags);

    int GetMapMode() const;
    virtual int SetMapMode(int nMapMode);
    CPoint GetViewportOrg() const;
    virtual CPoint SetViewportOrg(int x, int y);
    // Forwards to the virtual x, y form, so an override of that one also serves this overload.
    CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    CSize GetViewportExt() const;
    // Extents take effect only in MM_ISOTROPIC and MM_ANISOTROPIC. In the isotropic mode set the
    // window extent first, since GDI adjusts the viewport extent to keep both axes equal.
    virtual CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
    CPoint GetWindowOrg() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
    CSize GetWindowExt() const;
    virtual CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }

    void DPtoLP(LPPOINT lpPoints, int nCount = 1) const;
    void DPtoLP(LPRECT lpRect) const;
    // Extents scale by |window extent| / |viewport extent| of the attribute context.
    void DPtoLP(LPSIZE lpSize) const;
    // Points are converted in place and include the origins, unlike sizes. In MM_TEXT with window
    // origin 3 and viewport origin 10, logical x 5 becomes 5 - 3 + 10 = 12.
    void LPtoDP(LPPOINT lpPoints, int nCount = 1) const;
    void LPtoDP(LPRECT lpRect) const;
    // Extents scale by |viewport extent| / |window extent| of the attribute context.
    void LPtoDP(LPSIZE lpSize) const;

    virtual int GetClipBox(LPRECT lpRect) const;
    BOOL PtVisible(int x, int y) const;
    BOOL PtVisible(POINT point) const;
    virtual BOOL RectVisible(LPCRECT lpRect) const;
    // The region is taken in device units, while the rectangle calls below use logical ones. A
    // null region removes the clipping.
    int SelectClipRgn(CRgn* pRgn);
    int SelectClipRgn(CRgn* pRgn, int nMode);
    int ExcludeClipRect(int x1, int y1, int x2, int y2);
    int ExcludeClipRect(LPCRECT lpRect);
    int IntersectClipRect(int x1, int y1, int x2, int y2);
    int IntersectClipRect(LPCRECT lpRect);
    int OffsetClipRgn(int x, int y);

    CPoint GetCurrentPosition() const;
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    // Draws up to but not including the end point, which becomes the current position.
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    BOOL Polyline(const POINT* lpPoints, int nCount);
    BOOL Polygon(const POINT* lpPoints, int nCount);
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL Ellipse(LPCRECT lpRect);
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(LPCRECT lpRect);
    BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
    BOOL RoundRect(LPCRECT lpRect, POINT point);

    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    // The border is one logical unit thick and is painted with the brush, not the current pen.
    void FrameRect(LPCRECT lpRect, CBrush* pBrush);
    void InvertRect(LPCRECT lpRect);
    BOOL FillRgn(CRgn* pRgn, CBrush* pBrush);
    BOOL FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight);
    // SetBkColor and an opaque ExtTextOut on the output context: the background colour stays
    // changed afterwards.
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    // Four FillSolidRect calls; the right and bottom edges use negative extents.
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
    // lpRect is not const because BF_ADJUST shrinks it to the area inside the edge.
    BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags);
    BOOL DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState);
    // Drawn with XOR, so a second call with the same rectangle erases it.
    void DrawFocusRect(LPCRECT lpRect);
    BOOL DrawIcon(int x, int y, HICON hIcon);
    BOOL DrawIcon(POINT point, HICON hIcon);

    BOOL DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush = nullptr);
    BOOL DrawState(CPoint pt, CSize size, CBitmap* pBitmap, UINT nFlags, CBrush* pBrush = nullptr);
    BOOL DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH hBrush = nullptr);
    // The brush has no default here: with one, a call that omits the brush would match both this
    // and the HBRUSH form.
    BOOL DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, CBrush* pBrush);
    // nTextLen 0 means the text is null-terminated and its length is measured.
    BOOL DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText = TRUE,
                   int nTextLen = 0, HBRUSH hBrush = nullptr);
    BOOL DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText,
                   int nTextLen, CBrush* pBrush);
    BOOL DrawState(CPoint pt, CSize size, DRAWSTATEPROC lpDrawProc, LPARAM lData, UINT nFlags,
                   HBRUSH hBrush = nullptr);
    BOOL DrawState(CPoint pt, CSize size, DRAWSTATEPROC lpDrawProc, LPARAM lData, UINT nFlags,
                   CBrush* pBrush);

    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                DWORD dwRop);
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                    int nSrcWidth, int nSrcHeight, DWORD dwRop);
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT point) const;
    // Returns the colour actually painted, which can differ from crColor when the device only
    // approximates it.
    COLORREF SetPixel(int x, int y, COLORREF crColor);
    COLORREF SetPixel(POINT point, COLORREF crColor);
    int SetStretchBltMode(int nStretchMode);

    virtual BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount);
    BOOL TextOut(int x, int y, const CString& str);
    virtual BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString,
                            UINT nCount, LPINT lpDxWidths);
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str,
                    LPINT lpDxWidths);
    // nCount -1 means a null-terminated string. With DT_CALCRECT nothing is drawn and lpRect is
    // resized to fit the text.
    virtual int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat);
    CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const;
    // Measures on the output context, where GetTextExtent uses the attribute context; results can
    // differ when the two handles do.
    CSize GetOutputTextExtent(LPCTSTR lpszString, int nCount) const;
    CSize GetOutputTextExtent(const CString& str) const;
    BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const;
    BOOL GetOutputTextMetrics(LPTEXTMETRIC lpMetrics) const;
    int GetTextFace(int nCount, LPTSTR lpszFacename) const;
    int GetTextFace(CString& rString) const;
    virtual BOOL GrayString(CBrush* pBrush, BOOL(CALLBACK* lpfnOutput)(HDC, LPARAM, int),
                            LPARAM lpData, int nCount, int x, int y, int nWidth, int nHeight);

private:
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
};

// BeginPaint/EndPaint around the wrapper's lifetime.
class QFC_API CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    // Holds the update rectangle in rcPaint and must survive until EndPaint, which takes the same
    // structure.
    PAINTSTRUCT m_ps;

    // Meant for WM_PAINT handling: BeginPaint validates the update region, and without that the
    // message would keep coming.
    explicit CPaintDC(CWnd* pWnd);
    virtual ~CPaintDC();

protected:
    // Kept because EndPaint in the destructor needs the window as well as m_ps.
    HWND m_hWnd;
};

// GetDC/ReleaseDC; a null window gives the screen.
class QFC_API CClientDC : public CDC {
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* pWnd);
    virtual ~CClientDC();

protected:
    // ReleaseDC needs the window the context was obtained for, so it is remembered here.
    HWND m_hWnd;
};

// GetWindowDC/ReleaseDC; a null window gives the screen.
class QFC_API CWindowDC : public CDC {
    DECLARE_DYNAMIC(CWindowDC)
public:
    // The origin is the window's top left corner, including caption and borders, not that of the
    // client area.
    explicit CWindowDC(CWnd* pWnd);
    virtual ~CWindowDC();

protected:
    HWND m_hWnd;
};
