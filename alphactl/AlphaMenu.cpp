/*
 * Adds alpha icons to the bitmap menu: a map leads from a command ID to a colour and a grey
 * bitmap, filled by AddAlphaBitmaps and looked up in DrawItem. The map owns its entries, so a
 * replaced entry and those left at destruction are freed here.
 */
#include "AlphaMenu.h"

#include "AlphaHelper.h"
#include "MenuItemPainter.h"

namespace {

// Copes with a half-built entry, whose handles may still be null after a failed BuildBitmap.
void FreeEntry(ALPHAMENUBITMAPS* pEntry)
{
    if (pEntry->hBitmap != nullptr)
        ::DeleteObject(pEntry->hBitmap);
    if (pEntry->hGrayBitmap != nullptr)
        ::DeleteObject(pEntry->hGrayBitmap);
    delete pEntry;
}

}  // namespace

CAlphaMenu::CAlphaMenu()
    : m_mapAlpha(10), m_nBitmapSize(16), m_bAlphaAvailable(!glAlphaHelper.IsRestrictedOS())
{}

CAlphaMenu::~CAlphaMenu()
{
    POSITION pos = m_mapAlpha.GetStartPosition();
    while (pos != nullptr) {
        UINT nCommandID = 0;
        ALPHAMENUBITMAPS* pEntry = nullptr;
        m_mapAlpha.GetNextAssoc(pos, nCommandID, pEntry);
        FreeEntry(pEntry);
    }
    m_mapAlpha.RemoveAll();
}

void CAlphaMenu::AddAlphaBitmaps(HINSTANCE hInstance, LPCSTR lpszType, ALPHAMENUMAP* pMap,
                                 UINT nCount)
{
    if (pMap == nullptr)
        return;
    if (hInstance == nullptr)
        hInstance = AfxGetResourceHandle();
    for (UINT i = 0; i < nCount; i++) {
        ALPHAMENUBITMAPS* pEntry = new ALPHAMENUBITMAPS;
        pEntry->hBitmap = nullptr;
        pEntry->hGrayBitmap = nullptr;
        if (!glAlphaHelper.BuildBitmap(hInstance, lpszType, pMap[i].nIconID, pEntry->hBitmap,
                                       pEntry->hGrayBitmap, m_nBitmapSize, TRUE, TRUE)) {
            // A failed build leaves the command with the icon it already had in the map.
            FreeEntry(pEntry);
            continue;
        }
        // A command ID listed twice, or added again later, keeps the last icon; the earlier entry
        // is freed before its pointer is overwritten.
        ALPHAMENUBITMAPS* pOld = nullptr;
        if (m_mapAlpha.Lookup(pMap[i].nCommandID, pOld))
            FreeEntry(pOld);
        m_mapAlpha.SetAt(pMap[i].nCommandID, pEntry);
    }
}

void CAlphaMenu::DrawItem(LPDRAWITEMSTRUCT pDraw)
{
    MENUALPHAIMAGES images = {nullptr, nullptr, m_nBitmapSize};
    // Without alpha support both handles stay null, and PaintMenuItem falls back to the image
    // lists.
    if (m_bAlphaAvailable) {
        ALPHAMENUBITMAPS* pEntry = nullptr;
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
