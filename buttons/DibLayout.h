// Where the parts of a device-independent bitmap held in memory lie. Bitmap and icon resources
// come from any module the host names, so they are outside data: nothing is read or written
// before the layout has been checked against the size of the block.
#pragma once

#include <windows.h>

struct QUARNDIBLAYOUT {
    BOOL bCore;           // a 12-byte BITMAPCOREHEADER with 3-byte colour entries
    int nBitCount;        // 1, 4, 8, 16, 24 or 32
    DWORD dwTableOffset;  // after the header and any BI_BITFIELDS masks
    DWORD dwColors;       // entries in the colour table
    DWORD dwEntrySize;    // 3 or 4 bytes
    DWORD dwBitsOffset;   // the pixel bits
    DWORD dwBitsSize;     // with an icon image: colour bits and mask
};

// The header size decides the kind: 12 for a core header, 40 or more for an info header of that
// size; anything else fails. With bIcon the data is an icon image (height covering colour bits
// and mask, no compression). FALSE unless header, colour table and bits lie inside dwSize.
BOOL QuarnGetDibLayout(const void* pData, DWORD dwSize, BOOL bIcon, QUARNDIBLAYOUT& layout);

// The layout of a header whose colour table is known to follow it in memory (the size of the
// block is not known to the caller): the same rules, without the bits.
BOOL QuarnGetDibTableLayout(const void* pHeader, QUARNDIBLAYOUT& layout);
