// Records shared by the alpha toolbar, the commands well and the alpha menu.
#pragma once

#include <afxwin.h>

// The host's definition of one toolbar button; nine 32-bit fields.
struct BARRESOURCEINFO {
    UINT nCommandID;
    UINT nIconID;
    UINT nStringID;
    UINT nReserved;
    BOOL bDefault;
    BOOL bNoSelectiveText;
    BOOL bRemovable;
    UINT nStyle;
    DWORD dwData;
};

// One command of an alpha toolbar, owned by the toolbar; the commands well only borrows it.
struct TBUTTONINFO {
    UINT nCommandID;
    HBITMAP hLargeBitmap;
    HBITMAP hMediumBitmap;
    HBITMAP hSmallBitmap;
    HBITMAP hLargeGrayBitmap;
    HBITMAP hMediumGrayBitmap;
    HBITMAP hSmallGrayBitmap;
    int nLargeSize;
    int nMediumSize;
    int nSmallSize;
    int nWidth;
    SIZE sizeText;
    char* pszText;
    BOOL bNoSelectiveText;
    BOOL bRemovable;
    int nIndex;
    UINT nStyle;
    UINT nState;
    DWORD dwData;
};

enum ALPHABARSIZE {
    ALPHABAR_SMALL = 16,
    ALPHABAR_LARGE = 32
};

enum ALPHABARTEXTPOS {
    ALPHABAR_NOTEXT = 0,
    ALPHABAR_TEXTBOTTOM = 1,
    ALPHABAR_TEXTRIGHT = 2,
    ALPHABAR_SELECTIVETEXT = 3
};
