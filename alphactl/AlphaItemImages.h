// The image handling shared by the alpha list and tree controls and views.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>
#include <afxtempl.h>

class CWbocx;

// Images of the alpha list and tree classes: the bitmaps, the reserving image list and the
// state that decides who paints.
struct ALPHAITEMIMAGES {
    CArray<HBITMAP, HBITMAP>& arrBitmaps;
    CArray<HBITMAP, HBITMAP>& arrGrayBitmaps;
    CImageList& imageList;
    int& nImageSize;
    CWbocx*& pSkin;
    CImageList*& pNormalImageList;
    BOOL bAlphaAvailable;
    BOOL& bAlphaActive;
};

// Builds the images of the non-zero identifiers of pIDs (nothing when it is null), replaces the
// reserving list by an empty one (trees add a margin), installs it as the control's normal list
// and turns alpha painting on where available; a list control without a small list of the
// host's gets it as the small list too. Without a window yet (null hWnd) the skin exclusion and
// the installing are skipped: creation installs the list.
void SetAlphaItemImages(ALPHAITEMIMAGES& images, HWND hWnd, HINSTANCE hInstance, LPCSTR lpszType,
                        UINT* pIDs, int nCount, BOOL bTree);

void FreeAlphaItemImages(ALPHAITEMIMAGES& images);

// The answer of the list classes to one custom-draw stage; DrawImage runs through pfnDraw.
template <class T>
LRESULT AlphaListCustomDraw(T* pOwner, BOOL bActive, NMHDR* pNotify, BOOL (T::*pfnDraw)(HDC, int))
{
    if (!bActive)
        return CDRF_DODEFAULT;
    NMLVCUSTOMDRAW* pDraw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNotify);
    switch (pDraw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
    case CDDS_ITEMPREPAINT:
        return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_SUBITEM | CDDS_ITEMPREPAINT:
        return CDRF_NOTIFYPOSTPAINT;
    case CDDS_SUBITEM | CDDS_ITEMPOSTPAINT:
        if (pDraw->iSubItem == 0)
            return (pOwner->*pfnDraw)(pDraw->nmcd.hdc, (int)pDraw->nmcd.dwItemSpec)
                       ? CDRF_SKIPDEFAULT
                       : CDRF_DODEFAULT;
        return CDRF_DODEFAULT;
    default:
        return CDRF_DODEFAULT;
    }
}

// The same for the tree classes.
template <class T>
LRESULT AlphaTreeCustomDraw(T* pOwner, BOOL bActive, NMHDR* pNotify,
                            BOOL (T::*pfnDraw)(HDC, HTREEITEM))
{
    if (!bActive)
        return CDRF_DODEFAULT;
    NMTVCUSTOMDRAW* pDraw = reinterpret_cast<NMTVCUSTOMDRAW*>(pNotify);
    switch (pDraw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
        return CDRF_NOTIFYPOSTPAINT;
    case CDDS_ITEMPOSTPAINT:
        return (pOwner->*pfnDraw)(pDraw->nmcd.hdc, (HTREEITEM)pDraw->nmcd.dwItemSpec)
                   ? CDRF_SKIPDEFAULT
                   : CDRF_DODEFAULT;
    default:
        return CDRF_DODEFAULT;
    }
}

// One list item's image over its sub-item 0 bounds.
BOOL DrawAlphaListImage(CListCtrl& list, const ALPHAITEMIMAGES& images, HDC hDC, int nItem);
// One tree item's image left of its text.
BOOL DrawAlphaTreeImage(CTreeCtrl& tree, const ALPHAITEMIMAGES& images, HDC hDC, HTREEITEM hItem);

// Takes the image list of slot nType (LVM_ or TVM_ message pair) out of the control when it is
// the given one, so that the control cannot destroy it.
void TakeOutImageList(HWND hWnd, UINT nGetMessage, UINT nSetMessage, int nType,
                      const CImageList* pImageList);

// The host's list (it keeps ownership) becomes the list control's small image list; without
// one, the reserving list.
void SetAlphaListNormalList(ALPHAITEMIMAGES& images, HWND hWnd, CImageList* pImageList);

// At creation of a list control: installs the lists given before the window existed.
void InstallAlphaListImages(ALPHAITEMIMAGES& images, HWND hWnd);

// At the last message of a list control: a list view without shared image lists destroys the
// lists set in it, and these two are not the control's to destroy.
void TakeOutAlphaListImages(const ALPHAITEMIMAGES& images, HWND hWnd);

// At creation of a tree control: alpha images set before the window existed keep their list;
// otherwise an empty 16-pixel list reserves room until they are set.
void InstallAlphaTreeImages(ALPHAITEMIMAGES& images, HWND hWnd);
