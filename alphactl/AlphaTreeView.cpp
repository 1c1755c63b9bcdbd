/*
 * Shows alpha icons for the items of a tree view. The state lives in the members and reaches the
 * helpers as the bundle from Images(), which OnCreate, SetAlphaImages, the DrawImage callback and
 * the destructor each build afresh. OnDestroy removes the image list from the control while the
 * window still answers messages.
 */
#include "AlphaTreeView.h"

#include "AlphaHelper.h"
#include "AlphaItemImages.h"

IMPLEMENT_DYNCREATE(CAlphaTreeView, CTreeView)

BEGIN_MESSAGE_MAP(CAlphaTreeView, CTreeView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDrawNotify)
END_MESSAGE_MAP()

CAlphaTreeView::CAlphaTreeView()
    : m_nImageSize(16), m_pSkin(nullptr), m_pNormalImageList(nullptr),
      m_bAlphaAvailable(!glAlphaHelper.IsRestrictedOS()), m_bAlphaActive(FALSE)
{}

CAlphaTreeView::~CAlphaTreeView()
{
    ALPHAITEMIMAGES images = Images();
    FreeAlphaItemImages(images);
}

ALPHAITEMIMAGES CAlphaTreeView::Images()
{
    ALPHAITEMIMAGES images = {m_arrBitmaps, m_arrGrayBitmaps,   m_imageList,       m_nImageSize,
                              m_pSkin,      m_pNormalImageList, m_bAlphaAvailable, m_bAlphaActive};
    return images;
}

void CAlphaTreeView::SetAlphaImages(HINSTANCE hInstance, LPCSTR lpszType, UINT* pIDs, int nCount)
{
    ALPHAITEMIMAGES images = Images();
    SetAlphaItemImages(images, m_hWnd, hInstance, lpszType, pIDs, nCount, TRUE);
}

void CAlphaTreeView::SetNormalImageList(CImageList* pImageList)
{
    // Sends nothing to the control; the new pointer is seen when Images() next builds its bundle.
    m_pNormalImageList = pImageList;
}

// The tree control does its own painting, so this stays empty.
void CAlphaTreeView::OnDraw(CDC*) {}

int CAlphaTreeView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CTreeView::OnCreate(lpCreateStruct) == -1)
        return -1;
    ALPHAITEMIMAGES images = Images();
    InstallAlphaTreeImages(images, m_hWnd);
    return 0;
}

void CAlphaTreeView::OnDestroy()
{
    // m_imageList is a member and goes with the object, so the control must let go of it before
    // the base handler runs.
    TakeOutImageList(m_hWnd, TVM_GETIMAGELIST, TVM_SETIMAGELIST, TVSIL_NORMAL, &m_imageList);
    CTreeView::OnDestroy();
}

void CAlphaTreeView::OnCustomDrawNotify(NMHDR* pNotify, LRESULT* pResult)
{
    OnCustomDraw(pNotify, pResult);
}

void CAlphaTreeView::OnCustomDraw(NMHDR* pNotify, LRESULT* pResult)
{
    *pResult = AlphaTreeCustomDraw(this, m_bAlphaActive, pNotify, &CAlphaTreeView::DrawImage);
}

BOOL CAlphaTreeView::DrawImage(HDC hDC, HTREEITEM hItem)
{
    return DrawAlphaTreeImage(GetTreeCtrl(), Images(), hDC, hItem);
}
