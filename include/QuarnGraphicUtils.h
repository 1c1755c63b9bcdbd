// Solid and banded-gradient rectangle fills for the host.
#pragma once

#include <afxwin.h>

class AFX_EXT_CLASS CQuarnGraphicUtils {
public:
    CQuarnGraphicUtils();
    virtual ~CQuarnGraphicUtils();

    void PaintRect(CDC* pDC, int x, int y, int cx, int cy, COLORREF crColor);
    // nDirection 0: top (crStart) to bottom (crEnd) in full-width rows; otherwise left to right
    // in full-height columns. Bands are E / 255 pixels thick (at least 1), E the extent.
    void LinearGradient(CDC* pDC, CRect& rect, COLORREF crStart, COLORREF crEnd, int nDirection);
};

extern AFX_EXT_DATA CQuarnGraphicUtils theGraphicUtils;
