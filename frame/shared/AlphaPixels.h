// Pixel arithmetic of the alpha bitmaps: premultiplication (c * A / 255, truncated) and the gray
// of the disabled look, a sum of three double-precision terms truncated toward zero. The order
// of the terms changes some results, so each builder names its order. Also the bitmaps the
// builders fill.
#pragma once

#include <windows.h>

#include <stddef.h>

enum QUARNGRAYORDER {
    QUARNGRAY_RGB,  // (R * 0.299 + G * 0.587) + B * 0.114
    QUARNGRAY_GBR   // (G * 0.587 + B * 0.114) + R * 0.299
};

// The sum in IEEE double arithmetic whatever the x87 precision setting of the process.
__attribute__((noinline, target("sse2,fpmath=sse"))) int QuarnGrayDouble(int r, int g, int b,
                                                                         QUARNGRAYORDER order);

// The rounding errors of the double sum stay far below 0.001, so the truncated value equals the
// integer quotient unless the exact value is a whole number, where the double sum decides.
inline int QuarnGray(int r, int g, int b, QUARNGRAYORDER order)
{
    unsigned int sum = 299u * unsigned(r) + 587u * unsigned(g) + 114u * unsigned(b);
    if (sum % 1000u != 0)
        return int(sum / 1000u);
    return QuarnGrayDouble(r, g, b, order);
}

// Converts nPixels pixels (blue, green, red, alpha) of pSource into pColor and, if pGray is not
// null, into pGray, in vector blocks that give exactly the arithmetic above: premultiplied with
// the gray copy, sixteen at a time in AVX2 where the processor and the system support it, else
// eight at a time in SSE2; the other forms and the rest in SSE2 blocks of four. The buffers may
// not overlap pSource except pColor == pSource.
void QuarnConvertPixels(const BYTE* pSource, BYTE* pColor, BYTE* pGray, size_t nPixels,
                        BOOL bPremultiply, QUARNGRAYORDER order);

// Chooses the AVX2 blocks where supported (TRUE, the default) or the SSE2 ones alone (FALSE), so
// that both can be checked on one machine; returns whether the AVX2 blocks are now in use.
BOOL QuarnUseWidePixels(BOOL bWide);

// A bottom-up 32-bpp DIB section of nWidth x nWidth pixels, zero-filled; NULL (and pBits NULL)
// on failure.
HBITMAP QuarnCreateAlphaSection(int nWidth, BYTE*& pBits);

// Deletes the bitmap if there is one and clears the handle.
void QuarnDeleteBitmap(HBITMAP& hBitmap);
