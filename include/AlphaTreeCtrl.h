// A tree-view control whose item images are 32-bit alpha icons, painted left of each item's
// text through custom draw; a plain image list stands in for indices beyond the alpha images.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>
#include <afxtempl.h>

class CWbocx;
struct ALPHAITEMIMAGES;

class AFX_EXT_CLASS CAlphaTreeCtrl : public CTreeCtrl {
public:
    CAlphaTreeCtrl();
    virtual ~CAlphaTreeCtrl();

    // Appends one image per non-zero identifier (a missing resource gives a null image at its
    // index). A null hInstance means the class library's current resource handle.
    void SetAlphaImages(HINSTANCE hInstance, LPCSTR lpszType, UINT* pIDs, int nCount);
    // Only kept: the tree's own image list stays the one that reserves the alpha images' room.
    void SetNormalImageList(CImageList* pImageList);

protected:
    virtual void OnCustomDraw(NMHDR* pNotify, LRESULT* pResult);
    BOOL DrawImage(HDC hDC, HTREEITEM hItem);

    CArray<HBITMAP, HBITMAP> m_arrBitmaps;
    CArray<HBITMAP, HBITMAP> m_arrGrayBitmaps;
    CImageList m_imageList;
    int m_nImageSize;
    CWbocx* m_pSkin;
    CImageList* m_pNormalImageList;
    BOOL m_bAlphaAvailable;
    BOOL m_bAlphaActive;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnCustomDrawNotify(NMHDR* pNotify, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    ALPHAITEMIMAGES Images();
};
