/*
 * Draws a list control's item icons in answer to NM_CUSTOMDRAW, leaving the work to helpers that
 * the list view calls too. Images() bundles the members that hold the state, and the helpers get
 * that bundle when the control is created, given images, drawn and destroyed. The images go into
 * the window once the base class has created it and come out before the handle is lost.
 */
#include "AlphaListCtrl.h"

#include "AlphaHelper.h"
#include "AlphaItemImages.h"

BEGIN_MESSAGE_MAP(CAlphaListCtrl, CListCtrl)
    ON_WM_CREATE()
    ON_WM_NCDESTROY()
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDrawNotify)
END_MESSAGE_MAP()

// The size is set here too: a control subclassed from a dialog never sees WM_CREATE.
CAlphaListCtrl::CAlphaListCtrl()
    : m_nImageSize(16), m_pSkin(nullptr), m_pNormalImageList(nullptr),
      m_bAlphaAvailable(!glAlphaHelper.IsRestrictedOS()), m_bAlphaActive(FALSE)
{}

// DestroyWindow has to run in this destructor: once the base destructor is reached the message map
// is the base's, and OnNcDestroy below would no longer be called.
CAlphaListCtrl::~CAlphaListCtrl()
{
    // The window goes first, so that it gives the lists back instead of destroying them.
    DestroyWindow();
    ALPHAITEMIMAGES images = Images();
    FreeAlphaItemImages(images);
}

ALPHAITEMIMAGES CAlphaListCtrl::Images()
{
    ALPHAITEMIMAGES images = {m_arrBitmaps, m_arrGrayBitmaps,   m_imageList,       m_nImageSize,
                              m_pSkin,      m_pNormalImageList, m_bAlphaAvailable, m_bAlphaActive};
    return images;
}

void CAlphaListCtrl::SetAlphaImages(HINSTANCE hInstance, LPCSTR lpszType, UINT* pIDs, int nCount)
{
    ALPHAITEMIMAGES images = Images();
    SetAlphaItemImages(images, m_hWnd, hInstance, lpszType, pIDs, nCount, FALSE);
}

void CAlphaListCtrl::SetNormalImageList(CImageList* pImageList)
{
    ALPHAITEMIMAGES images = Images();
    SetAlphaListNormalList(images, m_hWnd, pImageList);
}

int CAlphaListCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CListCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    ALPHAITEMIMAGES images = Images();
    InstallAlphaListImages(images, m_hWnd);
    return 0;
}

void CAlphaListCtrl::OnNcDestroy()
{
    // Must come before the base handler, which detaches the object and clears m_hWnd.
    TakeOutAlphaListImages(Images(), m_hWnd);
    CListCtrl::OnNcDestroy();
}

void CAlphaListCtrl::OnCustomDrawNotify(NMHDR* pNotify, LRESULT* pResult)
{
    OnCustomDraw(pNotify, pResult);
}

void CAlphaListCtrl::OnCustomDraw(NMHDR* pNotify, LRESULT* pResult)
{
    *pResult = AlphaListCustomDraw(this, m_bAlphaActive, pNotify, &CAlphaListCtrl::DrawImage);
}

BOOL CAlphaListCtrl::DrawImage(HDC hDC, int nItem)
{
    return DrawAlphaListImage(*this, Images(), hDC, nItem);
}
