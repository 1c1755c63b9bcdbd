#include "QuarnGraphicUtils.h"

CQuarnGraphicUtils::CQuarnGraphicUtils() {}

CQuarnGraphicUtils::~CQuarnGraphicUtils() {}

void CQuarnGraphicUtils::PaintRect(CDC* pDC, int x, int y, int cx, int cy, COLORREF crColor)
{
    CBrush brush;
    if (!brush.CreateSolidBrush(crColor))
        return;
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    ::PatBlt(pDC->m_hDC, x, y, cx, cy, PATCOPY);
    pDC->SelectObject(pOldBrush);
    brush.DeleteObject();
}

namespace {

// Moves from the end value towards the start value as the band nears the start edge.
int BandChannel(int nStart, int nEnd, int nOffset, int nExtent)
{
    if (nEnd > nStart)
        return nEnd - int((LONGLONG(nEnd - nStart) * nOffset) / nExtent);
    return nEnd + int((LONGLONG(nStart - nEnd) * nOffset) / nExtent);
}

}  // namespace

void CQuarnGraphicUtils::LinearGradient(CDC* pDC, CRect& rect, COLORREF crStart, COLORREF crEnd,
                                        int nDirection)
{
    const BOOL bVertical = nDirection == 0;
    const int nWidth = rect.right - rect.left;
    const int nHeight = rect.bottom - rect.top;
    const int nExtent = bVertical ? nHeight : nWidth;
    // An inverted rectangle would otherwise be painted mirrored by PatBlt.
    if (nWidth <= 0 || nHeight <= 0)
        return;
    int nBand = nExtent / 255;
    if (nBand <= 1)
        nBand = 1;

    for (int k = 1;; ++k) {
        const int nOffset = k * nBand;
        const int nRemaining = nExtent - nOffset;
        if (bVertical ? nRemaining + nBand <= 0 : nRemaining < 0)
            break;
        const COLORREF crBand =
            RGB(BandChannel(GetRValue(crStart), GetRValue(crEnd), nOffset, nExtent),
                BandChannel(GetGValue(crStart), GetGValue(crEnd), nOffset, nExtent),
                BandChannel(GetBValue(crStart), GetBValue(crEnd), nOffset, nExtent));
        if (bVertical) {
            // The last band would start above the rectangle: it is clipped at the top.
            const int nTop = nRemaining < 0 ? 0 : nRemaining;
            PaintRect(pDC, rect.left, rect.top + nTop, nWidth, nBand - (nTop - nRemaining), crBand);
        } else {
            PaintRect(pDC, rect.left + nRemaining, rect.top, nBand, nHeight, crBand);
        }
    }
}
