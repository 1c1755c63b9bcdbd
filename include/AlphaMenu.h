// A bitmap menu whose items show 32-bit alpha icons, from its own table or, failing that, from
// the small icon of the alpha toolbar button with the same command.
#pragma once

#include "BitmapMenu.h"

// One command's icon resource, filled by the host.
struct ALPHAMENUMAP {
    UINT nCommandID;
    UINT nIconID;
};

// Premultiplied images owned by the menu.
struct ALPHAMENUBITMAPS {
    HBITMAP hBitmap;
    HBITMAP hGrayBitmap;
};

class AFX_EXT_CLASS CAlphaMenu : public CBitmapMenu {
public:
    CAlphaMenu();
    virtual ~CAlphaMenu();

    virtual void DrawItem(LPDRAWITEMSTRUCT pDraw) override;

    // A null hInstance means the class library's current resource handle. An icon that cannot
    // be built leaves its command out of the table.
    virtual void AddAlphaBitmaps(HINSTANCE hInstance, LPCSTR lpszType, ALPHAMENUMAP* pMap,
                                 UINT nCount);

protected:
    CMap<UINT, UINT, ALPHAMENUBITMAPS*, ALPHAMENUBITMAPS*> m_mapAlpha;
    // Follows the last icon loaded: all icons of one menu are expected to share it.
    int m_nBitmapSize;
    BOOL m_bAlphaAvailable;
};
