/*
 * Wraps common-controls image list handles in objects and keeps a per-thread map from handle to
 * wrapper. The Create overloads end in Attach, which records the object as the handle's permanent
 * wrapper. Detach undoes that, and both DeleteImageList and the destructor go through it before
 * the list is destroyed. Looking up a handle that has no attached object gives a temporary wrapper
 * that does not own the list. The image operations forward to the ImageList functions and return
 * their results.
 */
#include <afxcmn.h>

#include <qfc/state.h>

IMPLEMENT_DYNCREATE(CImageList, CObject)

namespace {

CObject* PASCAL NewTempImageList(HANDLE h)
{
    CImageList* pImageList = new CImageList;
    pImageList->m_hImageList = static_cast<HIMAGELIST>(h);
    return pImageList;
}

void PASCAL DeleteTempImageList(CObject* pObject)
{
    CImageList* pImageList = static_cast<CImageList*>(pObject);
    // The handle was only borrowed. Clearing it makes the destructor's DeleteImageList return
    // early; otherwise freeing the wrapper would destroy a list that is still in use elsewhere.
    pImageList->m_hImageList = nullptr;
    delete pImageList;
}

// Pass TRUE when an entry is about to be added or built, FALSE when a missing map just means there
// is nothing to find or remove.
CHandleMap* MapHIMAGELIST(BOOL bCreate)
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_pmapHIMAGELIST == nullptr && bCreate)
        pState->m_pmapHIMAGELIST = new CHandleMap(NewTempImageList, DeleteTempImageList);
    return pState->m_pmapHIMAGELIST;
}

}  // namespace

CImageList::CImageList() : m_hImageList(nullptr) {}

CImageList::~CImageList()
{
    DeleteImageList();
}

// The result may be a temporary wrapper that DeleteTempMap later frees, so do not keep the
// pointer.
CImageList* PASCAL CImageList::FromHandle(HIMAGELIST hImageList)
{
    return static_cast<CImageList*>(MapHIMAGELIST(TRUE)->FromHandle(hImageList));
}

CImageList* PASCAL CImageList::FromHandlePermanent(HIMAGELIST hImageList)
{
    CHandleMap* pMap = MapHIMAGELIST(FALSE);
    if (pMap == nullptr || hImageList == nullptr)
        return nullptr;
    return static_cast<CImageList*>(pMap->LookupPermanent(hImageList));
}

void PASCAL CImageList::DeleteTempMap()
{
    if (CHandleMap* pMap = MapHIMAGELIST(FALSE))
        pMap->DeleteTemp();
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    // A null handle is how a failed creation arrives here, so the Create overloads report failure
    // without checks of their own.
    if (hImageList == nullptr)
        return FALSE;
    m_hImageList = hImageList;
    MapHIMAGELIST(TRUE)->SetPermanent(m_hImageList, this);
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST hImageList = m_hImageList;
    if (hImageList != nullptr) {
        if (CHandleMap* pMap = MapHIMAGELIST(FALSE))
            pMap->RemoveHandle(hImageList);
    }
    m_hImageList = nullptr;
    return hImageList;
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == nullptr)
        return FALSE;
    // Detach runs first, so the map entry and the member are gone before the handle dies. Windows
    // may reuse the value, and a stale entry would then name the wrong object.
    return ImageList_Destroy(Detach());
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    return Create(MAKEINTRESOURCEA(nBitmapID), cx, nGrow, crMask);
}

BOOL CImageList::Create(LPCTSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszBitmapID, RT_BITMAP);
    // The image count follows from the bitmap's width: 64 pixels with cx 16 gives four images.
    return Attach(ImageList_LoadImageA(hInst, lpszBitmapID, cx, nGrow, crMask, IMAGE_BITMAP, 0));
}

BOOL CImageList::Create(CImageList& imagelist1, int nImage1, CImageList& imagelist2, int nImage2,
                        int dx, int dy)
{
    return Attach(ImageList_Merge(imagelist1.m_hImageList, nImage1, imagelist2.m_hImageList,
                                  nImage2, dx, dy));
}

int CImageList::GetImageCount() const
{
    return ImageList_GetImageCount(m_hImageList);
}

COLORREF CImageList::SetBkColor(COLORREF cr)
{
    return ImageList_SetBkColor(m_hImageList, cr);
}

COLORREF CImageList::GetBkColor() const
{
    return ImageList_GetBkColor(m_hImageList);
}

BOOL CImageList::GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const
{
    return ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo);
}

BOOL CImageList::SetImageCount(UINT uNewCount)
{
    return ImageList_SetImageCount(m_hImageList, uNewCount);
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ImageList_Add(m_hImageList, (HBITMAP)pbmImage->GetSafeHandle(),
                         (HBITMAP)pbmMask->GetSafeHandle());
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    return ImageList_AddMasked(m_hImageList, (HBITMAP)pbmImage->GetSafeHandle(), crMask);
}

int CImageList::Add(HICON hIcon)
{
    return ImageList_AddIcon(m_hImageList, hIcon);
}

// Later images move down: after removing index 1 of 0 to 3, the old 2 and 3 become 1 and 2.
BOOL CImageList::Remove(int nImage)
{
    return ImageList_Remove(m_hImageList, nImage);
}

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ImageList_Replace(m_hImageList, nImage, (HBITMAP)pbmImage->GetSafeHandle(),
                             (HBITMAP)pbmMask->GetSafeHandle());
}

int CImageList::Replace(int nImage, HICON hIcon)
{
    return ImageList_ReplaceIcon(m_hImageList, nImage, hIcon);
}

// The caller owns the returned icon and must call DestroyIcon on it.
HICON CImageList::ExtractIcon(int nImage)
{
    return ImageList_ExtractIcon(nullptr, m_hImageList, nImage);
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return ImageList_Draw(m_hImageList, nImage, pDC->GetSafeHdc(), pt.x, pt.y, nStyle);
}

BOOL CImageList::SetOverlayImage(int nImage, int nOverlay)
{
    return ImageList_SetOverlayImage(m_hImageList, nImage, nOverlay);
}

// Source and destination are the same list, so this moves or swaps images within it, depending on
// uFlags.
BOOL CImageList::Copy(int iDst, int iSrc, UINT uFlags)
{
    return ImageList_Copy(m_hImageList, iDst, m_hImageList, iSrc, uFlags);
}
