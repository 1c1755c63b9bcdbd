/*
 * Gives a list view alpha icons for its items: the shared helpers work on the bundle from
 * Images(), and custom draw is given DrawImage as its callback. Installing follows a successful
 * base OnCreate and taking out precedes the base OnNcDestroy, so the helpers get a live window
 * handle both times.
 */
#include "AlphaListView.h"

#include "AlphaHelper.h"
#include "AlphaItemImages.h"

IMPLEMENT_DYNCREATE(CAlphaListView, CListView)

BEGIN_MESSAGE_MAP(CAlphaListView, CListView)
    ON_WM_CREATE()
    ON_WM_NCDESTROY()
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDrawNotify)
END_MESSAGE_MAP()

CAlphaListView::CAlphaListView()
    : m_nImageSize(16), m_pSkin(nullptr), m_pNormalImageList(nullptr),
      m_bAlphaAvailable(!glAlphaHelper.IsRestrictedOS()), m_bAlphaActive(FALSE)
{}

CAlphaListView::~CAlphaListView()
{
    ALPHAITEMIMAGES images = Images();
    FreeAlphaItemImages(images);
}

ALPHAITEMIMAGES CAlphaListView::Images()
{
    ALPHAITEMIMAGES images = {m_arrBitmaps, m_arrGrayBitmaps,   m_imageList,       m_nImageSize,
                              m_pSkin,      m_pNormalImageList, m_bAlphaAvailable, m_bAlphaActive};
    return images;
}

void CAlphaListView::SetAlphaImages(HINSTANCE hInstance, LPCSTR lpszType, UINT* pIDs, int nCount)
{
    ALPHAITEMIMAGES images = Images();
    SetAlphaItemImages(images, m_hWnd, hInstance, lpszType, pIDs, nCount, FALSE);
}

void CAlphaListView::SetNormalImageList(CImageList* pImageList)
{
    ALPHAITEMIMAGES images = Images();
    SetAlphaListNormalList(images, m_hWnd, pImageList);
}

// The list control paints itself, so the view has nothing to add here.
void CAlphaListView::OnDraw(CDC*) {}

int CAlphaListView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CListView::OnCreate(lpCreateStruct) == -1)
        return -1;
    ALPHAITEMIMAGES images = Images();
    InstallAlphaListImages(images, m_hWnd);
    return 0;
}

void CAlphaListView::OnNcDestroy()
{
    // By default a view deletes itself at the end of the base handler, so nothing that touches a
    // member may follow that call.
    TakeOutAlphaListImages(Images(), m_hWnd);
    CListView::OnNcDestroy();
}

void CAlphaListView::OnCustomDrawNotify(NMHDR* pNotify, LRESULT* pResult)
{
    OnCustomDraw(pNotify, pResult);
}

void CAlphaListView::OnCustomDraw(NMHDR* pNotify, LRESULT* pResult)
{
    *pResult = AlphaListCustomDraw(this, m_bAlphaActive, pNotify, &CAlphaListView::DrawImage);
}

BOOL CAlphaListView::DrawImage(HDC hDC, int nItem)
{
    return DrawAlphaListImage(GetListCtrl(), Images(), hDC, nItem);
}
