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
    : m_nImageSize(16),
      m_pSkin(NULL),
      m_pNormalImageList(NULL),
      m_bAlphaAvailable(!glAlphaHelper.IsRestrictedOS()),
      m_bAlphaActive(FALSE)
{
}

CAlphaListView::~CAlphaListView()
{
    ALPHAITEMIMAGES images = Images();
    FreeAlphaItemImages(images);
}

ALPHAITEMIMAGES CAlphaListView::Images()
{
    ALPHAITEMIMAGES images = {m_arrBitmaps, m_arrGrayBitmaps, m_imageList, m_nImageSize, m_pSkin,
                              m_pNormalImageList, m_bAlphaAvailable, m_bAlphaActive};
    return images;
}

void CAlphaListView::SetAlphaImages(HINSTANCE hInstance, LPCSTR lpszType, UINT* pIDs, int nCount)
{
    if (pIDs == NULL)
        return;
    ALPHAITEMIMAGES images = Images();
    BuildAlphaItemImages(images, m_hWnd, hInstance, lpszType, pIDs, nCount, FALSE);
    if (m_hWnd != NULL)
        SendMessage(LVM_SETIMAGELIST, LVSIL_NORMAL, (LPARAM)m_imageList.GetSafeHandle());
}

void CAlphaListView::SetNormalImageList(CImageList* pImageList)
{
    m_pNormalImageList = pImageList;
    if (m_hWnd != NULL)
        SendMessage(LVM_SETIMAGELIST, LVSIL_SMALL, (LPARAM)(pImageList != NULL ? pImageList->GetSafeHandle() : NULL));
}

void CAlphaListView::OnDraw(CDC*) {}

int CAlphaListView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CListView::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_nImageSize = 16;
    if (m_imageList.GetSafeHandle() != NULL)
        SendMessage(LVM_SETIMAGELIST, LVSIL_NORMAL, (LPARAM)m_imageList.GetSafeHandle());
    if (m_pNormalImageList != NULL && m_pNormalImageList->GetSafeHandle() != NULL)
        SendMessage(LVM_SETIMAGELIST, LVSIL_SMALL, (LPARAM)m_pNormalImageList->GetSafeHandle());
    return 0;
}

void CAlphaListView::OnNcDestroy()
{
    TakeOutImageList(m_hWnd, LVM_GETIMAGELIST, LVM_SETIMAGELIST, LVSIL_NORMAL, &m_imageList);
    TakeOutImageList(m_hWnd, LVM_GETIMAGELIST, LVM_SETIMAGELIST, LVSIL_SMALL, m_pNormalImageList);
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
