// The bitmap push button with a 32-bit alpha icon as its image and, when the host has handed
// the module a skin object, skinned faces. It shows no focus mark. On a restricted system, or
// without an alpha icon, the image comes from the button's image list.
#pragma once

#include "OXBitmapButton.h"

class CWbocx;

class AFX_EXT_CLASS CAlphaButton : public COXBitmapButton {
public:
    explicit CAlphaButton(int nParam = 0);
    virtual ~CAlphaButton();

    // Builds the colour and gray images from an icon resource of the given type; a null
    // instance means the executable. The image cell is laid out from the image list, so the
    // host also gives the button an image of the same size.
    virtual void SetAlphaImage(HINSTANCE hInstance, LPCSTR lpszType, UINT nID);

protected:
    void DrawButton(CDC* pDC, UINT nState, CRect rect) override;
    void DrawImage(CDC* pDC, UINT nState, CImageList* pImageList, CRect rect) override;
    void DrawFocusRectangle(CDC* pDC, UINT nState, CRect rectButton, CRect rectImage) override;

    // FALSE, with both bitmaps null, when the instance, the resource or an image is missing.
    virtual BOOL BuildBitmap(HINSTANCE hInstance, LPCSTR lpszType, UINT nID, HBITMAP& hBitmap,
                             HBITMAP& hGrayBitmap, BOOL bPremultiply);
    // The flat look's frame: raised, or sunken with bSunken.
    virtual void DrawBorder(CDC* pDC, CRect rect, BOOL bSunken);

    int m_nParam;
    HBITMAP m_hBitmap;
    HBITMAP m_hGrayBitmap;
    int m_nImageSize;
    CWbocx* m_pSkin;
    BOOL m_bAlphaAvailable;
    BOOL m_bAlphaActive;

private:
    void DeleteAlphaImages();
};
