/*
 * Gives list and tree controls images with an alpha channel. The control itself holds an image
 * list without pictures, which merely reserves room, while the real bitmaps are blended in during
 * custom drawing, looked up by the item's image number. ALPHAITEMIMAGES mostly refers to variables
 * of its owner, so changes made here last beyond the call. Images may be set before or after the
 * window exists; the install functions catch up at creation. A list control has to be relieved of
 * the lists before they are freed.
 */
#include "AlphaItemImages.h"

#include <algorithm>

#include "AlphaHelper.h"
#include "BlendBitmap.h"
#include "Wbocx.h"

namespace {

BOOL BlendImage(HDC hDC, int x, int y, HBITMAP hBitmap, int nSize)
{
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    return QuarnBlendBitmap(hDC, x, y, nSize, hBitmap, blend);
}

// The plain list's image i, when the list holds it.
BOOL HoldsImage(const CImageList* pImageList, int nImage)
{
    // The handle is tested before the count is asked for, because a CImageList object may exist
    // without a list behind it.
    return pImageList != nullptr && pImageList->GetSafeHandle() != nullptr && nImage >= 0 &&
           nImage < pImageList->GetImageCount();
}

// Whether the list control's small list is one the host set, rather than none or the
// reserving list.
BOOL HasHostSmallList(const ALPHAITEMIMAGES& images, HWND hWnd)
{
    // The control is asked directly, so a small list the host installed by its own message is
    // noticed as well.
    HIMAGELIST hSmall = (HIMAGELIST)::SendMessageA(hWnd, LVM_GETIMAGELIST, LVSIL_SMALL, 0);
    return hSmall != nullptr && hSmall != images.imageList.GetSafeHandle();
}

}  // namespace

void SetAlphaItemImages(ALPHAITEMIMAGES& images, HWND hWnd, HINSTANCE hInstance, LPCSTR lpszType,
                        UINT* pIDs, int nCount, BOOL bTree)
{
    if (pIDs == nullptr)
        return;
    images.pSkin = CAlphaHelper::m_pSkinObject;
    if (images.pSkin != nullptr && hWnd != nullptr)
        images.pSkin->AddExcludeHwnd((long)(LONG_PTR)hWnd);
    if (hInstance == nullptr)
        hInstance = AfxGetResourceHandle();
    for (int i = 0; i < nCount; i++) {
        // Zero identifiers take no slot, so image numbers count the others: 101, 0, 103 become
        // images 0 and 1.
        if (pIDs[i] == 0)
            continue;
        HBITMAP hBitmap = nullptr;
        HBITMAP hGrayBitmap = nullptr;
        glAlphaHelper.BuildBitmap(hInstance, lpszType, pIDs[i], hBitmap, hGrayBitmap,
                                  images.nImageSize, TRUE, TRUE);
        // A slot is added even when the build gave no bitmap, so the images after it keep their
        // numbers. New bitmaps go behind those already in the arrays.
        images.arrBitmaps.Add(hBitmap);
        images.arrGrayBitmaps.Add(hGrayBitmap);
    }
    // Trees draw the image left of the text: the reserved room adds a margin.
    const int nEdge = bTree ? images.nImageSize + images.nImageSize / 8 + 2 : images.nImageSize;
    // The list given up here may also be reserving the small images' room.
    const BOOL bReserveSmall = !bTree && hWnd != nullptr && !HasHostSmallList(images, hWnd);
    // The small list had to be examined before this line: with the handle gone, the control's old
    // reserving list would pass for one of the host's.
    images.imageList.DeleteImageList();
    // For 16-pixel images a tree gets an edge of 16 + 16 / 8 + 2 = 20, a list control 16. No
    // picture is added; the size alone matters.
    images.imageList.Create(nEdge, nEdge, ILC_MASK | ILC_COLOR8, 8, 1);
    images.bAlphaActive = images.bAlphaAvailable;
    // The control still refers to the deleted list until this message replaces it.
    if (hWnd != nullptr)
        ::SendMessageA(hWnd, bTree ? TVM_SETIMAGELIST : LVM_SETIMAGELIST,
                       bTree ? TVSIL_NORMAL : LVSIL_NORMAL,
                       (LPARAM)images.imageList.GetSafeHandle());
    if (bReserveSmall)
        ::SendMessageA(hWnd, LVM_SETIMAGELIST, LVSIL_SMALL,
                       (LPARAM)images.imageList.GetSafeHandle());
}

// The control must have let go of imageList before this call. Emptying the arrays makes a second
// call harmless and leaves the drawing functions no bitmap to find.
void FreeAlphaItemImages(ALPHAITEMIMAGES& images)
{
    images.imageList.DeleteImageList();
    for (INT_PTR i = 0; i < images.arrBitmaps.GetSize(); i++)
        if (images.arrBitmaps[i] != nullptr)
            ::DeleteObject(images.arrBitmaps[i]);
    for (INT_PTR i = 0; i < images.arrGrayBitmaps.GetSize(); i++)
        if (images.arrGrayBitmaps[i] != nullptr)
            ::DeleteObject(images.arrGrayBitmaps[i]);
    images.arrBitmaps.RemoveAll();
    images.arrGrayBitmaps.RemoveAll();
}

// Returns whether an image was painted, which AlphaListCustomDraw turns into skipping or keeping
// the default drawing. The background may have been filled even when the answer is FALSE.
BOOL DrawAlphaListImage(CListCtrl& list, const ALPHAITEMIMAGES& images, HDC hDC, int nItem)
{
    CRect rect;
    if (nItem == -1 || !list.GetSubItemRect(nItem, 0, LVIR_BOUNDS, rect))
        return FALSE;
    LVITEM lvi;
    memset(&lvi, 0, sizeof(lvi));
    lvi.mask = LVIF_IMAGE;
    lvi.iItem = nItem;
    if (!list.GetItem(&lvi))
        return FALSE;

    int nBackground = COLOR_WINDOW;
    // A selected item keeps the highlight colour while the list has the focus and turns to the
    // button face colour when it does not.
    if (list.GetItemState(nItem, LVIS_SELECTED) & LVIS_SELECTED)
        nBackground = ::GetFocus() == list.m_hWnd ? COLOR_HIGHLIGHT : COLOR_BTNFACE;
    // In report view sub-item 0's bounds are the whole row, painted by then: the fill stops
    // where column 0's label begins so that the label survives.
    CRect rectFill = rect;
    CRect rectLabel;
    // With bounds from 0 to 200, a 16-pixel image and a label at 20, the fill ends at 20. A label
    // at 2 would still give 16, so the image's full width is covered. If the label's place is
    // unknown, the whole bounds are filled.
    if (list.GetItemRect(nItem, rectLabel, LVIR_LABEL))
        rectFill.right = std::min<LONG>(
            rect.right, std::max<LONG>(rectLabel.left, rect.left + images.nImageSize));
    const COLORREF crOldBk = ::SetBkColor(hDC, ::GetSysColor(nBackground));
    ::ExtTextOutA(hDC, 0, 0, ETO_OPAQUE, &rectFill, nullptr, 0, nullptr);
    ::SetBkColor(hDC, crOldBk);

    const int nImage = lvi.iImage;
    // The alpha bitmap comes first; an item numbered beyond the array, or a system without alpha,
    // falls back to the host's plain list.
    if (images.bAlphaAvailable && nImage >= 0 && nImage < images.arrBitmaps.GetSize())
        return BlendImage(hDC, rect.left, rect.top, images.arrBitmaps[nImage], images.nImageSize);
    if (HoldsImage(images.pNormalImageList, nImage))
        return ::ImageList_Draw(images.pNormalImageList->m_hImageList, nImage, hDC, rect.left,
                                rect.top, ILD_TRANSPARENT);
    return FALSE;
}

BOOL DrawAlphaTreeImage(CTreeCtrl& tree, const ALPHAITEMIMAGES& images, HDC hDC, HTREEITEM hItem)
{
    CRect rect;
    // TRUE asks for the text's rectangle alone, so rect.left is where the label begins and the
    // image is placed back from there.
    if (hItem == nullptr || !tree.GetItemRect(hItem, rect, TRUE))
        return FALSE;
    TVITEM tvi;
    memset(&tvi, 0, sizeof(tvi));
    tvi.mask = TVIF_HANDLE | TVIF_IMAGE;
    tvi.hItem = hItem;
    if (!tree.GetItem(&tvi))
        return FALSE;

    // Leaves a gap of 3 pixels before the text: with text at 60 and a 16-pixel image, x is 60 - 16
    // - 3 = 41.
    const int x = rect.left - images.nImageSize - 3;
    const int nImage = tvi.iImage;
    if (images.bAlphaAvailable && nImage >= 0 && nImage < images.arrBitmaps.GetSize())
        return BlendImage(hDC, x, rect.top, images.arrBitmaps[nImage], images.nImageSize);
    if (HoldsImage(images.pNormalImageList, nImage))
        return ::ImageList_Draw(images.pNormalImageList->m_hImageList, nImage, hDC, x, rect.top,
                                ILD_NORMAL);
    return FALSE;
}

void TakeOutImageList(HWND hWnd, UINT nGetMessage, UINT nSetMessage, int nType,
                      const CImageList* pImageList)
{
    HIMAGELIST hImageList = pImageList != nullptr ? pImageList->GetSafeHandle() : nullptr;
    // The slot is cleared only when it holds the given list, so a list somebody else has installed
    // since then stays.
    if (hWnd != nullptr && hImageList != nullptr &&
        (HIMAGELIST)::SendMessageA(hWnd, nGetMessage, nType, 0) == hImageList)
        ::SendMessageA(hWnd, nSetMessage, nType, 0);
}

// The small list decides the room of column 0's image and the row height in report view: without
// one of the host's, the reserving list stands in, so that the alpha image gets its place beside
// the label instead of being drawn over it.
void SetAlphaListNormalList(ALPHAITEMIMAGES& images, HWND hWnd, CImageList* pImageList)
{
    // Remembered even without a window, so that InstallAlphaListImages can install it at creation
    // and DrawAlphaListImage can fall back to it.
    images.pNormalImageList = pImageList;
    if (hWnd == nullptr)
        return;
    HIMAGELIST hSmall = pImageList != nullptr ? pImageList->GetSafeHandle() : nullptr;
    ::SendMessageA(hWnd, LVM_SETIMAGELIST, LVSIL_SMALL,
                   (LPARAM)(hSmall != nullptr ? hSmall : images.imageList.GetSafeHandle()));
}

void InstallAlphaListImages(ALPHAITEMIMAGES& images, HWND hWnd)
{
    images.nImageSize = 16;
    // A handle exists at this point only if the reserving list was made before the window.
    if (images.imageList.GetSafeHandle() != nullptr)
        ::SendMessageA(hWnd, LVM_SETIMAGELIST, LVSIL_NORMAL,
                       (LPARAM)images.imageList.GetSafeHandle());
    // The host's list has priority in the small slot. The reserving list goes in only if that slot
    // is still empty, so one the control already has is not pushed out.
    if (images.pNormalImageList != nullptr && images.pNormalImageList->GetSafeHandle() != nullptr)
        ::SendMessageA(hWnd, LVM_SETIMAGELIST, LVSIL_SMALL,
                       (LPARAM)images.pNormalImageList->GetSafeHandle());
    else if (images.imageList.GetSafeHandle() != nullptr &&
             ::SendMessageA(hWnd, LVM_GETIMAGELIST, LVSIL_SMALL, 0) == 0)
        ::SendMessageA(hWnd, LVM_SETIMAGELIST, LVSIL_SMALL,
                       (LPARAM)images.imageList.GetSafeHandle());
}

void TakeOutAlphaListImages(const ALPHAITEMIMAGES& images, HWND hWnd)
{
    // Must run while imageList still has its handle, as the slots are compared with it. The
    // reserving list can sit in both slots, so both are checked; the host's list is installed as
    // the small one alone.
    TakeOutImageList(hWnd, LVM_GETIMAGELIST, LVM_SETIMAGELIST, LVSIL_NORMAL, &images.imageList);
    TakeOutImageList(hWnd, LVM_GETIMAGELIST, LVM_SETIMAGELIST, LVSIL_SMALL, &images.imageList);
    TakeOutImageList(hWnd, LVM_GETIMAGELIST, LVM_SETIMAGELIST, LVSIL_SMALL,
                     images.pNormalImageList);
}

void InstallAlphaTreeImages(ALPHAITEMIMAGES& images, HWND hWnd)
{
    if (images.imageList.GetSafeHandle() == nullptr) {
        // Room for 16 pixels without the tree margin; SetAlphaItemImages later replaces this list
        // with one sized for its images.
        images.imageList.Create(16, 16, ILC_MASK | ILC_COLOR8, 8, 1);
        images.nImageSize = 16;
    }
    ::SendMessageA(hWnd, TVM_SETIMAGELIST, TVSIL_NORMAL, (LPARAM)images.imageList.GetSafeHandle());
}
