// A list-view control whose item images are 32-bit alpha icons, painted through custom draw;
// a plain image list stands in on restricted systems and for indices beyond the alpha images.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>
#include <afxtempl.h>

class CWbocx;
struct ALPHAITEMIMAGES;

class AFX_EXT_CLASS CAlphaListCtrl : public CListCtrl {
public:
    CAlphaListCtrl();
    virtual ~CAlphaListCtrl();

    // Appends one image per non-zero identifier (a missing resource gives a null image at its
    // index). A null hInstance means the class library's current resource handle.
    void SetAlphaImages(HINSTANCE hInstance, LPCSTR lpszType, UINT* pIDs, int nCount);
    // The host keeps ownership of the list; it becomes the control's small image list. While the
    // host has set none, the control's own empty list of the alpha images' size stands in, so
    // that report view keeps room for the image beside column 0's label.
    void SetNormalImageList(CImageList* pImageList);

protected:
    virtual void OnCustomDraw(NMHDR* pNotify, LRESULT* pResult);
    virtual BOOL DrawImage(HDC hDC, int nItem);

    CArray<HBITMAP, HBITMAP> m_arrBitmaps;
    CArray<HBITMAP, HBITMAP> m_arrGrayBitmaps;
    CImageList m_imageList;
    int m_nImageSize;
    CWbocx* m_pSkin;
    CImageList* m_pNormalImageList;
    BOOL m_bAlphaAvailable;
    BOOL m_bAlphaActive;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnNcDestroy();
    afx_msg void OnCustomDrawNotify(NMHDR* pNotify, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    ALPHAITEMIMAGES Images();
};
