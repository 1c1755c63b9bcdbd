/*
 * Draws the item icons of a tree control in custom draw, through helpers that the tree view calls
 * too. Images() bundles the members for them; OnCreate installs the images once the base has
 * created the control, OnCustomDraw passes DrawImage as the callback, and OnDestroy takes the list
 * out again.
 */
#include "AlphaTreeCtrl.h"

#include "AlphaHelper.h"
#include "AlphaItemImages.h"

BEGIN_MESSAGE_MAP(CAlphaTreeCtrl, CTreeCtrl)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDrawNotify)
END_MESSAGE_MAP()

// The size is set here too: a control subclassed from a dialog never sees WM_CREATE.
CAlphaTreeCtrl::CAlphaTreeCtrl()
    : m_nImageSize(16), m_pSkin(nullptr), m_pNormalImageList(nullptr),
      m_bAlphaAvailable(!glAlphaHelper.IsRestrictedOS()), m_bAlphaActive(FALSE)
{}

// DestroyWindow is called here and not left to the base destructor, because OnDestroy is reached
// only while the object still has this class's message map.
CAlphaTreeCtrl::~CAlphaTreeCtrl()
{
    // The window goes first, so that it no longer refers to the list destroyed below.
    DestroyWindow();
    ALPHAITEMIMAGES images = Images();
    FreeAlphaItemImages(images);
}

ALPHAITEMIMAGES CAlphaTreeCtrl::Images()
{
    ALPHAITEMIMAGES images = {m_arrBitmaps, m_arrGrayBitmaps,   m_imageList,       m_nImageSize,
                              m_pSkin,      m_pNormalImageList, m_bAlphaAvailable, m_bAlphaActive};
    return images;
}

void CAlphaTreeCtrl::SetAlphaImages(HINSTANCE hInstance, LPCSTR lpszType, UINT* pIDs, int nCount)
{
    ALPHAITEMIMAGES images = Images();
    SetAlphaItemImages(images, m_hWnd, hInstance, lpszType, pIDs, nCount, TRUE);
}

void CAlphaTreeCtrl::SetNormalImageList(CImageList* pImageList)
{
    // Only the pointer is kept, so the list has to live as long as the tree may draw with it.
    m_pNormalImageList = pImageList;
}

int CAlphaTreeCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CTreeCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    ALPHAITEMIMAGES images = Images();
    InstallAlphaTreeImages(images, m_hWnd);
    return 0;
}

void CAlphaTreeCtrl::OnDestroy()
{
    TakeOutImageList(m_hWnd, TVM_GETIMAGELIST, TVM_SETIMAGELIST, TVSIL_NORMAL, &m_imageList);
    CTreeCtrl::OnDestroy();
}

void CAlphaTreeCtrl::OnCustomDrawNotify(NMHDR* pNotify, LRESULT* pResult)
{
    OnCustomDraw(pNotify, pResult);
}

void CAlphaTreeCtrl::OnCustomDraw(NMHDR* pNotify, LRESULT* pResult)
{
    *pResult = AlphaTreeCustomDraw(this, m_bAlphaActive, pNotify, &CAlphaTreeCtrl::DrawImage);
}

BOOL CAlphaTreeCtrl::DrawImage(HDC hDC, HTREEITEM hItem)
{
    return DrawAlphaTreeImage(*this, Images(), hDC, hItem);
}
