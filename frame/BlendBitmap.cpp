/*
 * Draws a bitmap unscaled by selecting it into a temporary memory context and blending from there.
 */
#include "BlendBitmap.h"

#include "AlphaHelper.h"

BOOL QuarnBlendBitmap(HDC hDC, int x, int y, int nSize, HBITMAP hBitmap, BLENDFUNCTION blend)
{
    if (hBitmap == nullptr)
        return FALSE;
    HDC hMemDC = ::CreateCompatibleDC(hDC);
    if (hMemDC == nullptr)
        return FALSE;
    HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
    // Kept in a variable so that the cleanup also follows a failed blend.
    BOOL bDrawn =
        glAlphaHelper.QuarnAlphaBlend(hDC, x, y, nSize, nSize, hMemDC, 0, 0, nSize, nSize, blend);
    ::SelectObject(hMemDC, hOld);
    ::DeleteDC(hMemDC);
    return bDrawn;
}
