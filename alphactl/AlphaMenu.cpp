#include "AlphaMenu.h"

#include "AlphaHelper.h"
#include "MenuItemPainter.h"

namespace {

void FreeEntry(ALPHAMENUBITMAPS* pEntry)
{
    if (pEntry->hBitmap != NULL)
        ::DeleteObject(pEntry->hBitmap);
    if (pEntry->hGrayBitmap != NULL)
        ::DeleteObject(pEntry->hGrayBitmap);
    delete pEntry;
}

}  // namespace

CAlphaMenu::CAlphaMenu() : m_mapAlpha(10), m_nBitmapSize(16), m_bAlphaAvailable(!glAlphaHelper.IsRestrictedOS()) {}

CAlphaMenu::~CAlphaMenu()
{
    POSITION pos = m_mapAlpha.GetStartPosition();
    while (pos != NULL) {
        UINT nCommandID = 0;
        ALPHAMENUBITMAPS* pEntry = NULL;
        m_mapAlpha.GetNextAssoc(pos, nCommandID, pEntry);
        FreeEntry(pEntry);
    }
    m_mapAlpha.RemoveAll();
}

void CAlphaMenu::AddAlphaBitmaps(HINSTANCE hInstance, LPCSTR lpszType, ALPHAMENUMAP* pMap, UINT nCount)
{
    if (pMap == NULL)
        return;
    if (hInstance == NULL)
        hInstance = AfxGetResourceHandle();
    for (UINT i = 0; i < nCount; i++) {
        ALPHAMENUBITMAPS* pEntry = new ALPHAMENUBITMAPS;
        pEntry->hBitmap = NULL;
        pEntry->hGrayBitmap = NULL;
        if (!glAlphaHelper.BuildBitmap(hInstance, lpszType, pMap[i].nIconID, pEntry->hBitmap, pEntry->hGrayBitmap,
                                       m_nBitmapSize, TRUE, TRUE)) {
            FreeEntry(pEntry);
            continue;
        }
        ALPHAMENUBITMAPS* pOld = NULL;
        if (m_mapAlpha.Lookup(pMap[i].nCommandID, pOld))
            FreeEntry(pOld);
        m_mapAlpha.SetAt(pMap[i].nCommandID, pEntry);
    }
}

void CAlphaMenu::DrawItem(LPDRAWITEMSTRUCT pDraw)
{
    MENUALPHAIMAGES images = {NULL, NULL, m_nBitmapSize};
    if (m_bAlphaAvailable) {
        ALPHAMENUBITMAPS* pEntry = NULL;
        if (m_mapAlpha.Lookup(pDraw->itemID, pEntry)) {
            images.hBitmap = pEntry->hBitmap;
            images.hGrayBitmap = pEntry->hGrayBitmap;
        } else {
            // Borrowed from the toolbar for this paint only.
            glAlphaHelper.GetBitmapFromCommand(pDraw->itemID, images.hBitmap, images.hGrayBitmap);
        }
    }
    PaintMenuItem(*this, pDraw, &images);
}
