/*
 * Works out where the colour table and the pixel bits of a bitmap in memory lie, and refuses
 * headers whose values do not fit together. ReadHeader handles both kinds of header and finds
 * where the bits begin. QuarnGetDibLayout adds the length of the bits and compares it with the
 * block, while QuarnGetDibTableLayout stops after the header checks. Sizes are computed in 64
 * bits, so large header values cannot wrap before they are compared. After FALSE the layout may be
 * partly filled and must not be used.
 */
#include "DibLayout.h"

#include <string.h>

namespace {

// Rows are padded to four bytes.
unsigned long long RowBytes(long long nWidth, int nBitCount)
{
    // A 10-pixel row at 24 bits is 240 bits: (240 + 31) / 32 gives 8 words, so 32 bytes.
    return ((unsigned long long)nWidth * (unsigned long long)nBitCount + 31u) / 32u * 4u;
}

BOOL ReadHeader(const void* pData, unsigned long long nLimit, BOOL bIcon, QUARNDIBLAYOUT& layout,
                long long& nWidth, long long& nHeight, DWORD& dwCompression, DWORD& dwSizeImage)
{
    memset(&layout, 0, sizeof(layout));
    if (pData == nullptr || nLimit < sizeof(DWORD))
        return FALSE;
    DWORD dwHeaderSize;
    memcpy(&dwHeaderSize, pData, sizeof(dwHeaderSize));
    unsigned long long nTableEntries;
    if (dwHeaderSize == sizeof(BITMAPCOREHEADER)) {
        if (bIcon || nLimit < sizeof(BITMAPCOREHEADER))
            return FALSE;
        BITMAPCOREHEADER core;
        memcpy(&core, pData, sizeof(core));
        layout.bCore = TRUE;
        layout.nBitCount = core.bcBitCount;
        layout.dwEntrySize = sizeof(RGBTRIPLE);
        nWidth = core.bcWidth;
        nHeight = core.bcHeight;
        dwCompression = BI_RGB;
        dwSizeImage = 0;
        if (layout.nBitCount != 1 && layout.nBitCount != 4 && layout.nBitCount != 8 &&
            layout.nBitCount != 24)
            return FALSE;
        nTableEntries = layout.nBitCount <= 8 ? (1u << layout.nBitCount) : 0;
        layout.dwTableOffset = sizeof(BITMAPCOREHEADER);
    } else if (dwHeaderSize >= sizeof(BITMAPINFOHEADER)) {
        if (nLimit < dwHeaderSize)
            return FALSE;
        BITMAPINFOHEADER info;
        memcpy(&info, pData, sizeof(info));
        layout.nBitCount = info.biBitCount;
        layout.dwEntrySize = sizeof(RGBQUAD);
        nWidth = info.biWidth;
        nHeight = info.biHeight;
        dwCompression = info.biCompression;
        dwSizeImage = info.biSizeImage;
        switch (layout.nBitCount) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            break;
        default:
            return FALSE;
        }
        switch (dwCompression) {
        case BI_RGB:
            break;
        case BI_RLE8:
            if (bIcon || layout.nBitCount != 8)
                return FALSE;
            break;
        case BI_RLE4:
            if (bIcon || layout.nBitCount != 4)
                return FALSE;
            break;
        case BI_BITFIELDS:
            if (bIcon || (layout.nBitCount != 16 && layout.nBitCount != 32))
                return FALSE;
            break;
        default:
            return FALSE;
        }
        if (layout.nBitCount <= 8) {
            const DWORD dwMax = 1u << layout.nBitCount;
            if (info.biClrUsed > dwMax)
                return FALSE;
            // A count of 0 stands for the full table: 4 bits give 16 entries, which after a
            // 40-byte header puts the pixel bits at 40 + 16 * 4 = 104.
            nTableEntries = info.biClrUsed != 0 ? info.biClrUsed : dwMax;
        } else {
            // These depths need no table, but one may be present and then takes room before the
            // bits.
            nTableEntries = info.biClrUsed;
        }
        // Larger headers carry the masks inside themselves.
        layout.dwTableOffset = dwHeaderSize;
        if (dwCompression == BI_BITFIELDS && dwHeaderSize == sizeof(BITMAPINFOHEADER))
            layout.dwTableOffset += 3 * sizeof(DWORD);
    } else {
        return FALSE;
    }
    // A negative height means rows stored from the top down. The lower bound refuses the one value
    // whose negation does not fit 32 bits.
    if (nWidth <= 0 || nHeight == 0 || nHeight < -0x7FFFFFFFLL)
        return FALSE;
    const unsigned long long nBitsOffset =
        (unsigned long long)layout.dwTableOffset + nTableEntries * layout.dwEntrySize;
    if (nBitsOffset > nLimit)
        return FALSE;
    layout.dwColors = (DWORD)nTableEntries;
    layout.dwBitsOffset = (DWORD)nBitsOffset;
    return TRUE;
}

}  // namespace

BOOL QuarnGetDibLayout(const void* pData, DWORD dwSize, BOOL bIcon, QUARNDIBLAYOUT& layout)
{
    long long nWidth = 0, nHeight = 0;
    DWORD dwCompression = BI_RGB, dwSizeImage = 0;
    if (!ReadHeader(pData, dwSize, bIcon, layout, nWidth, nHeight, dwCompression, dwSizeImage))
        return FALSE;
    const long long nRows = nHeight < 0 ? -nHeight : nHeight;
    unsigned long long nBits;
    if (bIcon) {
        // The height covers the colour rows and the mask rows.
        if (nHeight < 0 || nRows % 2 != 0)
            return FALSE;
        // A 32 by 64 header at 4 bits gives (16 + 4) * 32 = 640 bytes.
        nBits = (RowBytes(nWidth, layout.nBitCount) + RowBytes(nWidth, 1)) *
                (unsigned long long)(nRows / 2);
    } else if (dwCompression == BI_RLE4 || dwCompression == BI_RLE8) {
        // The length of run-length data cannot be worked out from the dimensions, so the header
        // must state it.
        if (dwSizeImage == 0 || nHeight < 0)
            return FALSE;
        nBits = dwSizeImage;
    } else {
        nBits = RowBytes(nWidth, layout.nBitCount) * (unsigned long long)nRows;
    }
    // ReadHeader has checked that the bits begin within dwSize, so the subtraction cannot wrap.
    if (nBits == 0 || nBits > (unsigned long long)dwSize - layout.dwBitsOffset) {
        memset(&layout, 0, sizeof(layout));
        return FALSE;
    }
    layout.dwBitsSize = (DWORD)nBits;
    return TRUE;
}

BOOL QuarnGetDibTableLayout(const void* pHeader, QUARNDIBLAYOUT& layout)
{
    long long nWidth = 0, nHeight = 0;
    DWORD dwCompression = BI_RGB, dwSizeImage = 0;
    // This limit lets every size check pass, so the caller must know that the header and its table
    // are in memory.
    return ReadHeader(pHeader, ~0ull, FALSE, layout, nWidth, nHeight, dwCompression, dwSizeImage);
}
