// Owner-drawn menus that show a 16-pixel image-list image beside each item, engrave disabled
// images, right-align accelerator texts and etch separators. The command-to-image bindings are
// shared by every such menu of the module.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>
#include <afxtempl.h>

// Binds a menu command to its images; owns neither image list.
class AFX_EXT_CLASS CItemBitmap {
public:
    CItemBitmap(UINT nCommandID, CImageList* pImageList, UINT nImage);
    CItemBitmap(UINT nCommandID, CImageList* pImageList, UINT nImage, CImageList* pCheckedImageList,
                UINT nCheckedImage);
    virtual ~CItemBitmap();

    // 0xFFFFFFFF: supplies the checked image of every checked item without a binding of its own.
    UINT m_nCommandID;
    CImageList* m_pImageList;
    CImageList* m_pCheckedImageList;
    UINT m_nImage;
    UINT m_nCheckedImage;
};

// System colours, metrics and menu font, rebuilt for every measured or drawn item.
struct AFX_EXT_CLASS MENUDRAWINGINFO {
    MENUDRAWINGINFO();
    ~MENUDRAWINGINFO();

    COLORREF crHighlight;
    COLORREF crMenu;
    COLORREF crMenuText;
    COLORREF crGrayText;
    NONCLIENTMETRICSA ncm;
    DWORD dwCheckMarkSize;
    CFont fontMenu;

private:
    MENUDRAWINGINFO(const MENUDRAWINGINFO&) = delete;
    MENUDRAWINGINFO& operator=(const MENUDRAWINGINFO&) = delete;
};

class AFX_EXT_CLASS CBitmapMenu : public CMenu {
public:
    CBitmapMenu();
    virtual ~CBitmapMenu();

    virtual void DrawItem(LPDRAWITEMSTRUCT pDraw) override;
    virtual void MeasureItem(LPMEASUREITEMSTRUCT pMeasure) override;

    // Loads the menu found along the resource chain; with pWnd, it becomes that window's menu
    // and the window's previous menu is destroyed.
    virtual BOOL Initialize(UINT nIDResource, CWnd* pWnd);
    // Each returns how many of the nCount consecutive bindings it added or removed.
    virtual UINT AddBitmaps(CItemBitmap* pBitmaps, UINT nCount);
    virtual UINT RemoveBitmaps(CItemBitmap* pBitmaps, UINT nCount);
    virtual void ReloadSysInfo(MENUDRAWINGINFO* pInfo) const;
    // The image's shape in mid-gray with a white shadow one pixel right and down.
    virtual void DrawEngravedImage(CDC* pDC, POINT pt, CImageList* pImageList, UINT nImage);

    // Makes every item of pMenu owner-drawn (not those of its popups).
    static void Synchronize(CMenu* pMenu);

    static CList<CItemBitmap*, CItemBitmap*> m_listBitmaps;
};
