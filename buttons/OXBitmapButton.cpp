/*
 * Gives an owner-drawn button its picture, caption, tooltip, cursors and enabled state. Pictures
 * come from bitmap or icon resources and sit in one image list with fixed places for the normal,
 * inactive and disabled variants; loading an AVI clip drops the list, and loading a picture ends
 * the clip. Resource bytes pass the layout checks before a palette or a gray copy is made from
 * them. Caption and tip share the window text, parted by a newline, so each setter has to carry
 * the other part over. A normal picture must be loaded before a variant can be replaced.
 */
#include "OXBitmapButton.h"

#include <mbstring.h>
#include <string.h>

#include <vector>

#include "DibLayout.h"

IMPLEMENT_DYNAMIC(COXBitmapButton, CButton)

const int COXBitmapButton::m_nNormalImageIndex;
const int COXBitmapButton::m_nInactiveImageIndex;
const int COXBitmapButton::m_nDisabledImageIndex;

namespace {

// Must not be 0, since CToolTipCtrl::AddTool accepts a rectangle only together with a non-zero id.
// The same id removes the tool again.
const UINT kToolID = 1000;
const UINT kHyperCursorID = 28020;
const UINT kHyperDisabledCursorID = 28021;
const int kImageGrowth = 5;

// A resource found along the resource chain, as read-only bytes.
struct ResourceBytes {
    HINSTANCE hInstance = nullptr;
    const BYTE* pData = nullptr;
    DWORD dwSize = 0;
};

BOOL FindResourceBytes(HINSTANCE hInstance, LPCTSTR lpszName, LPCTSTR lpszType,
                       ResourceBytes& bytes)
{
    // A null module is refused here because FindResource would take it for the program's own file.
    // Resource data stays available as long as its module is loaded, so the pointer needs no
    // freeing. The output is written only when every step has worked.
    HRSRC hResource =
        hInstance != nullptr ? ::FindResourceA(hInstance, lpszName, lpszType) : nullptr;
    DWORD dwSize = hResource != nullptr ? ::SizeofResource(hInstance, hResource) : 0;
    HGLOBAL hData = dwSize != 0 ? ::LoadResource(hInstance, hResource) : nullptr;
    const BYTE* pData =
        hData != nullptr ? static_cast<const BYTE*>(::LockResource(hData)) : nullptr;
    if (pData == nullptr)
        return FALSE;
    bytes.hInstance = hInstance;
    bytes.pData = pData;
    bytes.dwSize = dwSize;
    return TRUE;
}

BOOL FindResourceBytes(LPCTSTR lpszName, LPCTSTR lpszType, ResourceBytes& bytes)
{
    return FindResourceBytes(AfxFindResourceHandle(lpszName, lpszType), lpszName, lpszType, bytes);
}

// The first image of an icon group: the group must hold at least one entry, whose 16-bit id
// sits at byte 18 of the group data.
BOOL FindFirstIconImage(LPCTSTR lpszIconResource, ResourceBytes& image)
{
    ResourceBytes group;
    if (!FindResourceBytes(lpszIconResource, RT_GROUP_ICON, group) || group.dwSize < 20)
        return FALSE;
    WORD nCount, nID;
    memcpy(&nCount, group.pData + 4, sizeof(nCount));
    memcpy(&nID, group.pData + 18, sizeof(nID));
    if (nCount == 0)
        return FALSE;
    // The id is unique only within its module, so the image is looked up in the module that held
    // the group and not along the chain again.
    return FindResourceBytes(group.hInstance, MAKEINTRESOURCEA(nID), RT_ICON, image);
}

// The size of an icon's image: its colour bitmap, or the upper half of a monochrome icon's mask.
CSize GetIconSize(const ICONINFO& info)
{
    BITMAP bm;
    memset(&bm, 0, sizeof(bm));
    if (info.hbmColor != nullptr && ::GetObjectA(info.hbmColor, sizeof(bm), &bm) != 0)
        return CSize(bm.bmWidth, bm.bmHeight);
    if (info.hbmMask != nullptr && ::GetObjectA(info.hbmMask, sizeof(bm), &bm) != 0)
        return CSize(bm.bmWidth, bm.bmHeight / 2);
    return CSize(0, 0);
}

void DeleteIconBitmaps(ICONINFO& info)
{
    if (info.hbmColor != nullptr)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr)
        ::DeleteObject(info.hbmMask);
    info.hbmColor = nullptr;
    info.hbmMask = nullptr;
}

HICON LoadIconResource(LPCTSTR lpszIconResource, UINT nWidth, UINT nHeight)
{
    // Each side falls back to the system icon size by itself, so a width of 16 with a height of 0
    // gives 16 by the system height.
    if (nWidth == 0)
        nWidth = ::GetSystemMetrics(SM_CXICON);
    if (nHeight == 0)
        nHeight = ::GetSystemMetrics(SM_CYICON);
    HINSTANCE hInstance = AfxFindResourceHandle(lpszIconResource, RT_GROUP_ICON);
    return static_cast<HICON>(::LoadImageA(hInstance, lpszIconResource, IMAGE_ICON, int(nWidth),
                                           int(nHeight), LR_DEFAULTCOLOR));
}

// Id 0 stands for no cursor. A resource that does not load leaves both unchanged.
BOOL SetCursorResource(UINT nCursorID, UINT& nID, HCURSOR& hCursor)
{
    HCURSOR hLoaded = nullptr;
    if (nCursorID != 0) {
        LPCTSTR lpszCursor = MAKEINTRESOURCEA(nCursorID);
        // LoadCursor hands out shared cursors, so the handle replaced below needs no destroying.
        hLoaded = ::LoadCursorA(AfxFindResourceHandle(lpszCursor, RT_GROUP_CURSOR), lpszCursor);
        if (hLoaded == nullptr)
            return FALSE;
    }
    nID = nCursorID;
    hCursor = hLoaded;
    return TRUE;
}

// The style bits of one alignment axis; none, or no window yet, reads as centred on it.
DWORD AlignmentOf(const CWnd& wnd, DWORD dwAxis)
{
    // BS_CENTER is BS_LEFT and BS_RIGHT together, and BS_VCENTER is BS_TOP and BS_BOTTOM together,
    // so the centred value also serves as the mask of its axis.
    const DWORD dwAlignment = ::IsWindow(wnd.m_hWnd) ? wnd.GetStyle() & dwAxis : 0;
    return dwAlignment == 0 ? dwAxis : dwAlignment;
}

void SetAlignment(CWnd& wnd, DWORD dwAxis, DWORD nAlignment)
{
    // Masking keeps bits of the other axis out of the change. ModifyStyle reports whether the
    // style differed, so setting the same alignment again causes no repaint.
    if (::IsWindow(wnd.m_hWnd) && wnd.ModifyStyle(dwAxis, nAlignment & dwAxis))
        wnd.Invalidate();
}

// An empty font matches nothing, so the callers go on to create one. The whole structure is
// compared byte for byte.
BOOL SameFont(CFont& font, const LOGFONT& logFont)
{
    LOGFONT current;
    return font.m_hObject != nullptr && font.GetLogFont(&current) != 0 &&
           memcmp(&current, &logFont, sizeof(LOGFONT)) == 0;
}

}  // namespace

COXBitmapButton::COXBitmapButton()
    : m_bAnimationStarted(FALSE), m_clrText(RGB(0, 0, 0)), m_bTrackLook(FALSE), m_bMouseOver(FALSE),
      m_bLButtonDown(FALSE), m_bHyperLook(FALSE), m_bBackgroundCaptured(FALSE),
      m_nDefaultCursorID(0), m_hDefaultCursor(nullptr), m_nDisabledCursorID(0),
      m_hDisabledCursor(nullptr), m_bPseudoDisableMode(FALSE), m_bPseudoEnabled(FALSE),
      m_bTabStopSaved(FALSE), m_bDrawDropdownSeparator(TRUE), m_ptImageOffset(-5, -5),
      m_ptTextOffset(-7, -6), m_ptOuterFocusOffset(0, 0), m_ptInnerFocusOffset(-4, -4),
      m_szHyperFocus(7, 6), m_ptPressedDownOffset(2, 2), m_ptCheckedOffset(1, 1),
      m_ptHyperOffset(-1, -1), m_ptArrowOffset(-2, -5), m_dwStyleEx(0), m_nDropDownArrowWidth(0),
      m_dwStateEx(0)
{
    // A call made inside a constructor cannot reach an override in a derived class, so the width
    // stored here is the one this class computes.
    m_nDropDownArrowWidth = COXBitmapButton::GetDropDownArrowWidth();
}

COXBitmapButton::~COXBitmapButton()
{
    // These two are raw handles that no member object frees. The child windows further down are
    // destroyed only if they still exist.
    if (m_hOffscreen != nullptr)
        ::DeleteObject(m_hOffscreen);
    if (m_hArrowFont != nullptr)
        ::DeleteObject(m_hArrowFont);
    m_background.DeleteImageList();
    if (::IsWindow(m_toolTip.GetSafeHwnd()))
        m_toolTip.DestroyWindow();
    m_fontText.DeleteObject();
    m_palette.DeleteObject();
    m_images.DeleteImageList();
    if (::IsWindow(m_animation.GetSafeHwnd()))
        m_animation.DestroyWindow();
}

BOOL COXBitmapButton::PreCreateWindow(CREATESTRUCT& cs)
{
    // Runs for windows made through Create. A button subclassed from a dialog template already
    // exists by then and does not pass through here.
    cs.style |= BS_OWNERDRAW;
    return CButton::PreCreateWindow(cs);
}

// Images.

BOOL COXBitmapButton::LoadBitmap(UINT nBitmapID, BOOL bResize, DWORD dwMaskColor)
{
    return LoadBitmap(MAKEINTRESOURCEA(nBitmapID), bResize, dwMaskColor);
}

BOOL COXBitmapButton::LoadBitmap(LPCTSTR lpszBitmapResource, BOOL bResize, DWORD dwMaskColor)
{
    // The old images go first, so a failed load leaves the button without any.
    m_images.DeleteImageList();
    CBitmap bitmap;
    if (!LoadBitmap(lpszBitmapResource, bitmap, m_palette))
        return FALSE;
    CBitmap grayBitmap;
    // Graying rewrites the colour table, so a bitmap of more than 8 bits a pixel has no gray
    // variant and bGray is FALSE.
    const BOOL bGray = BuildGrayBitmap(lpszBitmapResource, dwMaskColor, &grayBitmap);

    BITMAP bm;
    memset(&bm, 0, sizeof(bm));
    ::GetObjectA(bitmap.m_hObject, sizeof(bm), &bm);
    // 0xFFFFFFFF stands for no transparent colour, and the list is then created without a mask.
    const BOOL bMask = dwMaskColor != 0xFFFFFFFF;
    if (!m_images.Create(bm.bmWidth, bm.bmHeight, ILC_COLORDDB | (bMask ? ILC_MASK : 0), 0,
                         kImageGrowth))
        return FALSE;
    // Indices 0, 1 and 2 keep their meaning: without a gray variant the normal image stands in.
    ImageList_AddMasked(m_images.m_hImageList, (HBITMAP)bitmap.m_hObject, dwMaskColor);
    ImageList_AddMasked(m_images.m_hImageList,
                        (HBITMAP)(bGray ? grayBitmap.m_hObject : bitmap.m_hObject), dwMaskColor);

    // The disabled picture is derived from the list's own icon, which already carries the mask
    // made from dwMaskColor. If it cannot be built, the list ends after two images and
    // LoadDisabledBitmap can append one later.
    HICON hIcon = ImageList_GetIcon(m_images.m_hImageList, m_nNormalImageIndex, ILD_NORMAL);
    HICON hDisabled = nullptr;
    if (hIcon != nullptr && BuildDisabledImage(hIcon, CSize(bm.bmWidth, bm.bmHeight), hDisabled))
        ImageList_AddIcon(m_images.m_hImageList, hDisabled);
    if (hDisabled != nullptr)
        ::DestroyIcon(hDisabled);
    if (hIcon != nullptr)
        ::DestroyIcon(hIcon);

    // Reached only after a successful load: the failure returns above leave a running clip alone.
    CloseAnimation(TRUE);
    m_bAnimationStarted = FALSE;
    if (bResize)
        SizeToContent();
    return TRUE;
}

BOOL COXBitmapButton::ReplaceBitmap(int nIndex, LPCTSTR lpszBitmapResource)
{
    // An empty list is refused because its first place belongs to the normal image.
    if (m_images.m_hImageList == nullptr || m_images.GetImageCount() == 0)
        return FALSE;
    CBitmap bitmap;
    // A separate palette, so that m_palette stays that of the normal image.
    CPalette palette;
    if (!LoadBitmap(lpszBitmapResource, bitmap, palette))
        return FALSE;
    // A variant that could not be built is missing at the end of the list: append it there.
    if (nIndex == m_images.GetImageCount())
        return ImageList_Add(m_images.m_hImageList, (HBITMAP)bitmap.m_hObject, nullptr) == nIndex;
    return ImageList_Replace(m_images.m_hImageList, nIndex, (HBITMAP)bitmap.m_hObject, nullptr);
}

BOOL COXBitmapButton::LoadInactiveBitmap(LPCTSTR lpszBitmapResource)
{
    return ReplaceBitmap(m_nInactiveImageIndex, lpszBitmapResource);
}

BOOL COXBitmapButton::LoadInactiveBitmap(UINT nBitmapID)
{
    return LoadInactiveBitmap(MAKEINTRESOURCEA(nBitmapID));
}

BOOL COXBitmapButton::LoadDisabledBitmap(LPCTSTR lpszBitmapResource)
{
    return ReplaceBitmap(m_nDisabledImageIndex, lpszBitmapResource);
}

BOOL COXBitmapButton::LoadDisabledBitmap(UINT nBitmapID)
{
    return LoadDisabledBitmap(MAKEINTRESOURCEA(nBitmapID));
}

BOOL COXBitmapButton::LoadIcon(UINT nIconID, BOOL bResize, UINT nWidth, UINT nHeight)
{
    return LoadIcon(MAKEINTRESOURCEA(nIconID), bResize, nWidth, nHeight);
}

BOOL COXBitmapButton::LoadIcon(LPCTSTR lpszIconResource, BOOL bResize, UINT nWidth, UINT nHeight)
{
    m_images.DeleteImageList();
    HICON hIcon = LoadIconResource(lpszIconResource, nWidth, nHeight);
    if (hIcon == nullptr)
        return FALSE;
    GetIconPalette(lpszIconResource, m_palette);
    HICON hGray = nullptr;
    if (!BuildGrayIcon(lpszIconResource, &hGray))
        hGray = nullptr;

    ICONINFO info;
    memset(&info, 0, sizeof(info));
    ::GetIconInfo(hIcon, &info);
    const CSize size = GetIconSize(info);
    // If GetIconInfo fails, the zeroed info gives a size of 0 by 0, no list is created and the
    // function returns FALSE after the clean-up.
    BOOL bCreated = size.cx > 0 && size.cy > 0 &&
                    m_images.Create(size.cx, size.cy, ILC_COLORDDB | ILC_MASK, 0, kImageGrowth);
    if (bCreated) {
        ImageList_AddIcon(m_images.m_hImageList, hIcon);
        ImageList_AddIcon(m_images.m_hImageList, hGray != nullptr ? hGray : hIcon);
        HICON hDisabled = nullptr;
        if (BuildDisabledImage(hIcon, size, hDisabled))
            ImageList_AddIcon(m_images.m_hImageList, hDisabled);
        if (hDisabled != nullptr)
            ::DestroyIcon(hDisabled);
    }
    if (hGray != nullptr)
        ::DestroyIcon(hGray);
    // GetIconInfo hands out bitmaps that the caller must delete. The image list holds its own
    // copies of the pictures, so the icons can go as well.
    DeleteIconBitmaps(info);
    ::DestroyIcon(hIcon);
    if (!bCreated)
        return FALSE;

    CloseAnimation(TRUE);
    m_bAnimationStarted = FALSE;
    if (bResize)
        SizeToContent();
    return TRUE;
}

BOOL COXBitmapButton::ReplaceIcon(int nIndex, LPCTSTR lpszIconResource, UINT nWidth, UINT nHeight)
{
    if (m_images.m_hImageList == nullptr)
        return FALSE;
    HICON hIcon = LoadIconResource(lpszIconResource, nWidth, nHeight);
    if (hIcon == nullptr)
        return FALSE;
    // With 2 images in the list, index 1 is replaced and index 2 is appended by passing -1. A
    // higher index fails, because appending would put the icon in another place than the one asked
    // for.
    const int nCount = m_images.GetImageCount();
    BOOL bReplaced = FALSE;
    if (nIndex < nCount)
        bReplaced = ImageList_ReplaceIcon(m_images.m_hImageList, nIndex, hIcon) == nIndex;
    else if (nIndex == nCount)
        bReplaced = ImageList_ReplaceIcon(m_images.m_hImageList, -1, hIcon) == nIndex;
    ::DestroyIcon(hIcon);
    return bReplaced;
}

BOOL COXBitmapButton::LoadInactiveIcon(LPCTSTR lpszIconResource, UINT nWidth, UINT nHeight)
{
    return ReplaceIcon(m_nInactiveImageIndex, lpszIconResource, nWidth, nHeight);
}

BOOL COXBitmapButton::LoadInactiveIcon(UINT nIconID, UINT nWidth, UINT nHeight)
{
    return LoadInactiveIcon(MAKEINTRESOURCEA(nIconID), nWidth, nHeight);
}

BOOL COXBitmapButton::LoadDisabledIcon(LPCTSTR lpszIconResource, UINT nWidth, UINT nHeight)
{
    return ReplaceIcon(m_nDisabledImageIndex, lpszIconResource, nWidth, nHeight);
}

BOOL COXBitmapButton::LoadDisabledIcon(UINT nIconID, UINT nWidth, UINT nHeight)
{
    return LoadDisabledIcon(MAKEINTRESOURCEA(nIconID), nWidth, nHeight);
}

void COXBitmapButton::CloseAnimation(BOOL bDestroy)
{
    if (!::IsWindow(m_animation.GetSafeHwnd()))
        return;
    m_animation.Close();
    if (bDestroy)
        m_animation.DestroyWindow();
}

BOOL COXBitmapButton::LoadAvi(UINT nAviID, LPCTSTR lpszAviName, BOOL bResize)
{
    // The window left by an earlier clip or by RemoveImage is reused. Otherwise one is created
    // over the client area, so the button itself must already have a window.
    if (::IsWindow(m_animation.GetSafeHwnd())) {
        m_animation.Close();
    } else {
        CRect rect;
        GetClientRect(rect);
        if (!m_animation.Create(WS_CHILD | WS_VISIBLE | ACS_TRANSPARENT, rect, this, 0))
            return FALSE;
    }
    m_bAnimationStarted = FALSE;
    // The clip is opened from the module of the resource chain that holds it.
    LPCTSTR lpszClip = lpszAviName != nullptr ? lpszAviName : MAKEINTRESOURCEA(nAviID);
    HINSTANCE hInstance = AfxFindResourceHandle(lpszClip, "AVI");
    if (!m_animation.SendMessage(ACM_OPENA, (WPARAM)hInstance, (LPARAM)lpszClip))
        return FALSE;
    // Dropped only after the clip has opened, so a clip that fails to load leaves the images in
    // place.
    m_images.DeleteImageList();
    if (bResize)
        SizeToContent();
    return TRUE;
}

BOOL COXBitmapButton::RemoveImage(BOOL bResize)
{
    // The player window is kept, without a clip, for the next LoadAvi.
    CloseAnimation(FALSE);
    m_bAnimationStarted = FALSE;
    m_images.DeleteImageList();
    if (bResize)
        SizeToContent();
    return TRUE;
}

CPalette* COXBitmapButton::GetPalette()
{
    return &m_palette;
}

// Image builders.

BOOL COXBitmapButton::LoadBitmap(LPCTSTR lpszBitmapResource, CBitmap& bitmap, CPalette& palette)
{
    bitmap.DeleteObject();
    palette.DeleteObject();
    ResourceBytes bytes;
    QUARNDIBLAYOUT layout;
    if (!FindResourceBytes(lpszBitmapResource, RT_BITMAP, bytes) ||
        !QuarnGetDibLayout(bytes.pData, bytes.dwSize, FALSE, layout))
        return FALSE;
    const LPBITMAPINFOHEADER pHeader = (LPBITMAPINFOHEADER)bytes.pData;
    GetImagePalette(pHeader, palette);

    HDC hScreen = ::GetDC(nullptr);
    HPALETTE hOldPalette = nullptr;
    // On a palette display the colours are matched against the palette realized in the DC, so it
    // has to be selected before the bitmap is created. The old one is put back before the DC is
    // released.
    if (palette.m_hObject != nullptr) {
        hOldPalette = ::SelectPalette(hScreen, (HPALETTE)palette.m_hObject, FALSE);
        ::RealizePalette(hScreen);
    }
    HBITMAP hBitmap =
        ::CreateDIBitmap(hScreen, pHeader, CBM_INIT, bytes.pData + layout.dwBitsOffset,
                         (const BITMAPINFO*)pHeader, DIB_RGB_COLORS);
    if (hOldPalette != nullptr)
        ::SelectPalette(hScreen, hOldPalette, FALSE);
    ::ReleaseDC(nullptr, hScreen);
    if (hBitmap == nullptr)
        return FALSE;
    bitmap.Attach(hBitmap);
    return TRUE;
}

BOOL COXBitmapButton::GetImagePalette(LPBITMAPINFOHEADER pBitmapInfoHeader, CPalette& palette)
{
    palette.DeleteObject();
    QUARNDIBLAYOUT layout;
    // Above 8 bits the pixels hold the colours themselves, so the palette stays empty and the
    // result is FALSE. LoadBitmap ignores that result and goes on without a palette.
    if (!QuarnGetDibTableLayout(pBitmapInfoHeader, layout) || layout.nBitCount > 8 ||
        layout.dwColors == 0)
        return FALSE;
    // LOGPALETTE already contains one entry, so the block has one to spare. At most 256 colours
    // get this far, which fits the WORD count.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + layout.dwColors * sizeof(PALETTEENTRY));
    LOGPALETTE* pLogPalette = reinterpret_cast<LOGPALETTE*>(block.data());
    pLogPalette->palVersion = 0x300;
    pLogPalette->palNumEntries = WORD(layout.dwColors);
    const BYTE* pTable = reinterpret_cast<const BYTE*>(pBitmapInfoHeader) + layout.dwTableOffset;
    for (DWORD i = 0; i < layout.dwColors; ++i) {
        // Table entries hold blue, green and red in this order, in 3 or 4 bytes, and dwEntrySize
        // covers both forms.
        const BYTE* pEntry = pTable + i * layout.dwEntrySize;
        pLogPalette->palPalEntry[i].peRed = pEntry[2];
        pLogPalette->palPalEntry[i].peGreen = pEntry[1];
        pLogPalette->palPalEntry[i].peBlue = pEntry[0];
        pLogPalette->palPalEntry[i].peFlags = 0;
    }
    return palette.CreatePalette(pLogPalette);
}

BOOL COXBitmapButton::GetBitmapPalette(LPCTSTR lpszBitmapResource, CPalette& palette)
{
    palette.DeleteObject();
    ResourceBytes bytes;
    QUARNDIBLAYOUT layout;
    if (!FindResourceBytes(lpszBitmapResource, RT_BITMAP, bytes) ||
        !QuarnGetDibLayout(bytes.pData, bytes.dwSize, FALSE, layout))
        return FALSE;
    return GetImagePalette((LPBITMAPINFOHEADER)bytes.pData, palette);
}

BOOL COXBitmapButton::GetIconPalette(LPCTSTR lpszIconResource, CPalette& palette)
{
    palette.DeleteObject();
    ResourceBytes image;
    QUARNDIBLAYOUT layout;
    if (!FindFirstIconImage(lpszIconResource, image) ||
        !QuarnGetDibLayout(image.pData, image.dwSize, TRUE, layout))
        return FALSE;
    return GetImagePalette((LPBITMAPINFOHEADER)image.pData, palette);
}

// Changes the colour table in place, so the caller must pass a writable copy whose table has been
// checked against the size of its block. The pixels keep their indices and change colour with the
// table.
BOOL COXBitmapButton::MakeGray(LPBITMAPINFOHEADER pBitmapInfoHeader, COLORREF clrMask)
{
    QUARNDIBLAYOUT layout;
    if (!QuarnGetDibTableLayout(pBitmapInfoHeader, layout) || layout.nBitCount > 8)
        return FALSE;
    BYTE* pTable = reinterpret_cast<BYTE*>(pBitmapInfoHeader) + layout.dwTableOffset;
    for (DWORD i = 0; i < layout.dwColors; ++i) {
        BYTE* pEntry = pTable + i * layout.dwEntrySize;
        const int nBlue = pEntry[0], nGreen = pEntry[1], nRed = pEntry[2];
        // The transparent colour must stay exact, or the image list would no longer find it.
        // Passing 0xFFFFFFFF spares no entry, since RGB leaves the top byte 0.
        if (RGB(nRed, nGreen, nBlue) == clrMask)
            continue;
        // The weights add up to 255, so white stays 255. Pure red gives 77 * 255 / 255 = 77 and
        // becomes 128; pure blue gives 25 and becomes 0.
        const int nLuminance = (25 * nBlue + 153 * nGreen + 77 * nRed) / 255;
        BYTE nGray;
        if (nLuminance < 64)
            nGray = 0;
        else if (nLuminance < 160)
            nGray = 128;
        else if (nLuminance < 224)
            nGray = 192;
        else
            nGray = 255;
        pEntry[0] = pEntry[1] = pEntry[2] = nGray;
    }
    return TRUE;
}

BOOL COXBitmapButton::BuildGrayBitmap(LPCTSTR lpszBitmapResource, COLORREF clrMask,
                                      CBitmap* pGrayBitmap)
{
    ResourceBytes bytes;
    QUARNDIBLAYOUT layout;
    if (pGrayBitmap == nullptr || !FindResourceBytes(lpszBitmapResource, RT_BITMAP, bytes) ||
        !QuarnGetDibLayout(bytes.pData, bytes.dwSize, FALSE, layout))
        return FALSE;
    // Resource memory is read-only, so the table is changed in a copy.
    std::vector<BYTE> copy(bytes.pData, bytes.pData + bytes.dwSize);
    const LPBITMAPINFOHEADER pHeader = reinterpret_cast<LPBITMAPINFOHEADER>(copy.data());
    if (!MakeGray(pHeader, clrMask))
        return FALSE;
    HDC hScreen = ::GetDC(nullptr);
    HBITMAP hBitmap =
        ::CreateDIBitmap(hScreen, pHeader, CBM_INIT, copy.data() + layout.dwBitsOffset,
                         reinterpret_cast<const BITMAPINFO*>(pHeader), DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, hScreen);
    if (hBitmap == nullptr)
        return FALSE;
    pGrayBitmap->DeleteObject();
    pGrayBitmap->Attach(hBitmap);
    return TRUE;
}

BOOL COXBitmapButton::BuildGrayIcon(LPCTSTR lpszIconResource, HICON* phIcon)
{
    ResourceBytes image;
    QUARNDIBLAYOUT layout;
    if (phIcon == nullptr || !FindFirstIconImage(lpszIconResource, image) ||
        !QuarnGetDibLayout(image.pData, image.dwSize, TRUE, layout))
        return FALSE;
    std::vector<BYTE> copy(image.pData, image.pData + image.dwSize);
    // An icon carries its transparency in the mask, so no colour needs to be spared.
    if (!MakeGray(reinterpret_cast<LPBITMAPINFOHEADER>(copy.data()), 0xFFFFFFFF))
        return FALSE;
    // Not the shared form of CreateIconFromResource: a shared icon outlives DestroyIcon.
    HICON hIcon = ::CreateIconFromResourceEx(copy.data(), DWORD(copy.size()), TRUE, 0x30000, 0, 0,
                                             LR_DEFAULTCOLOR);
    if (hIcon == nullptr)
        return FALSE;
    *phIcon = hIcon;
    return TRUE;
}

// Draws the icon in the system's disabled look onto a plain bitmap, then joins that bitmap with
// the icon's mask into a new icon. The caller must destroy hDestIcon, which is null on failure.
BOOL COXBitmapButton::BuildDisabledImage(HICON hSourceIcon, CSize sizeImage, HICON& hDestIcon)
{
    hDestIcon = nullptr;
    if (hSourceIcon == nullptr || sizeImage.cx <= 0 || sizeImage.cy <= 0)
        return FALSE;
    HDC hScreen = ::GetDC(nullptr);
    HDC hMemDC = ::CreateCompatibleDC(hScreen);
    HBITMAP hImage = ::CreateCompatibleBitmap(hScreen, sizeImage.cx, sizeImage.cy);
    HBITMAP hMono = nullptr;
    BOOL bDrawn = FALSE;
    ICONINFO info;
    memset(&info, 0, sizeof(info));
    if (hMemDC != nullptr && hImage != nullptr && ::GetIconInfo(hSourceIcon, &info)) {
        HGDIOBJ hOld = ::SelectObject(hMemDC, hImage);
        HBRUSH hBrush = ::CreateSolidBrush(m_defaultButtonColor);
        RECT rect = {0, 0, sizeImage.cx, sizeImage.cy};
        ::FillRect(hMemDC, &rect, hBrush);
        ::DeleteObject(hBrush);
        bDrawn = ::DrawStateA(hMemDC, nullptr, nullptr, (LPARAM)hSourceIcon, 0, 0, 0, sizeImage.cx,
                              sizeImage.cy, DST_ICON | DSS_DISABLED);
        ::SelectObject(hMemDC, hOld);

        ICONINFO disabled = info;
        disabled.fIcon = TRUE;
        disabled.hbmColor = hImage;
        // A 32 by 32 monochrome icon has a mask of 32 by 64, and copying from 0, 0 takes its first
        // 32 rows.
        if (info.hbmColor == nullptr && info.hbmMask != nullptr) {
            // A monochrome icon's mask also holds its image below the mask: keep the upper half.
            hMono = ::CreateBitmap(sizeImage.cx, sizeImage.cy, 1, 1, nullptr);
            HDC hSrcDC = ::CreateCompatibleDC(hScreen);
            HGDIOBJ hOldSrc = ::SelectObject(hSrcDC, info.hbmMask);
            HGDIOBJ hOldDst = ::SelectObject(hMemDC, hMono);
            ::BitBlt(hMemDC, 0, 0, sizeImage.cx, sizeImage.cy, hSrcDC, 0, 0, SRCCOPY);
            ::SelectObject(hMemDC, hOldDst);
            ::SelectObject(hSrcDC, hOldSrc);
            ::DeleteDC(hSrcDC);
            disabled.hbmMask = hMono;
        }
        if (disabled.hbmMask != nullptr) {
            // Black under the mask, so that the image stays transparent over any background.
            HDC hMaskDC = ::CreateCompatibleDC(hScreen);
            HGDIOBJ hOldMask = ::SelectObject(hMaskDC, disabled.hbmMask);
            // Copying a monochrome bitmap to a colour one turns 0 bits into the text colour and 1
            // bits into the background colour. Transparent pixels are 1 in the mask and so arrive
            // as white, opaque ones as black.
            HGDIOBJ hOldImage = ::SelectObject(hMemDC, hImage);
            ::SetTextColor(hMemDC, RGB(0, 0, 0));
            ::SetBkColor(hMemDC, RGB(255, 255, 255));
            ::BitBlt(hMemDC, 0, 0, sizeImage.cx, sizeImage.cy, hMaskDC, 0, 0, 0x00220326);
            ::SelectObject(hMemDC, hOldImage);
            ::SelectObject(hMaskDC, hOldMask);
            ::DeleteDC(hMaskDC);
        }
        if (bDrawn)
            hDestIcon = ::CreateIconIndirect(&disabled);
        // CreateIconIndirect copies the bitmaps it is given, so those used to build the icon are
        // released here whether or not it succeeded.
        DeleteIconBitmaps(info);
    }
    if (hMono != nullptr)
        ::DeleteObject(hMono);
    if (hImage != nullptr)
        ::DeleteObject(hImage);
    if (hMemDC != nullptr)
        ::DeleteDC(hMemDC);
    ::ReleaseDC(nullptr, hScreen);
    return bDrawn && hDestIcon != nullptr;
}

// Caption, tooltip, colour and font.

CString COXBitmapButton::GetSubString(LPCTSTR lpszText, int nIndex, TCHAR chSeparator)
{
    // Parts count from 1: in the text "Save", newline, "Save the file", part 2 is "Save the file".
    // A missing part gives an empty string.
    if (lpszText == nullptr || nIndex < 1)
        return CString();
    const unsigned char* pStart = reinterpret_cast<const unsigned char*>(lpszText);
    for (int i = 1; i < nIndex; ++i) {
        // _mbschr steps over whole characters, so the second byte of a double-byte character is
        // not mistaken for the separator.
        const unsigned char* pNext = _mbschr(pStart, (unsigned char)chSeparator);
        if (pNext == nullptr)
            return CString();
        pStart = pNext + 1;
    }
    const unsigned char* pEnd = _mbschr(pStart, (unsigned char)chSeparator);
    const int nLength =
        pEnd != nullptr ? int(pEnd - pStart) : int(strlen(reinterpret_cast<const char*>(pStart)));
    return CString(reinterpret_cast<const char*>(pStart), nLength);
}

CString COXBitmapButton::RemoveAmpersand(LPCTSTR lpszText)
{
    CString result;
    if (lpszText == nullptr)
        return result;
    for (const char* p = lpszText; *p != '\0'; ++p) {
        // A single ampersand is dropped and a pair becomes one: "&Open" gives "Open", and "Save &&
        // Exit" gives "Save & Exit".
        if (*p == '&') {
            if (p[1] != '&')
                continue;
            ++p;
        }
        result += *p;
    }
    return result;
}

CString COXBitmapButton::GetText() const
{
    // While a paint DC is set, the caption comes from m_strPaintText and the window text is not
    // read.
    if (m_hPaintDC != nullptr)
        return m_strPaintText;
    CString text;
    if (m_hWnd != nullptr)
        GetWindowText(text);
    return GetSubString(text, 1, '\n');
}

CString COXBitmapButton::GetToolTipText() const
{
    CString text;
    if (m_hWnd != nullptr)
        GetWindowText(text);
    return GetSubString(text, 2, '\n');
}

void COXBitmapButton::SetText(LPCTSTR lpszText)
{
    CString text = lpszText != nullptr ? lpszText : "";
    // The window text is replaced as a whole, so the current tip is read first and put back after
    // the caption. With an empty caption the text begins with the newline, which keeps the tip in
    // part 2.
    const CString tip = GetToolTipText();
    if (!tip.IsEmpty())
        text += '\n' + tip;
    SetWindowText(text);
}

void COXBitmapButton::SetToolTipText(LPCTSTR lpszText)
{
    // The caption is carried over in the same way. An empty tip leaves no separator behind.
    CString text = GetText();
    if (lpszText != nullptr && *lpszText != '\0') {
        text += '\n';
        text += lpszText;
    }
    SetWindowText(text);
}

BOOL COXBitmapButton::GetToolTip() const
{
    return ::IsWindow(m_toolTip.GetSafeHwnd());
}

BOOL COXBitmapButton::SetToolTip(BOOL bEnable)
{
    if (bEnable) {
        if (GetToolTip())
            return TRUE;
        if (!m_toolTip.Create(this))
            return FALSE;
        m_toolTip.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0,
                               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // Without a tip text the tooltip control is created but gets no tool.
        const CString tip = GetToolTipText();
        if (!tip.IsEmpty()) {
            CRect rect;
            GetClientRect(rect);
            m_toolTip.AddTool(this, tip, rect, kToolID);
        }
        m_toolTip.Activate(TRUE);
    } else if (GetToolTip()) {
        m_toolTip.DelTool(this, kToolID);
        m_toolTip.DestroyWindow();
    }
    return TRUE;
}

COLORREF COXBitmapButton::GetTextColor() const
{
    return m_clrText;
}

void COXBitmapButton::SetTextColor(COLORREF clrText)
{
    if (clrText == m_clrText)
        return;
    m_clrText = clrText;
    if (::IsWindow(m_hWnd))
        Invalidate();
}

// Returns the button's own copy of the window font, brought up to date when the window font
// differs from it. The copy belongs to the button, and it is empty when the window has no font
// set.
CFont* COXBitmapButton::GetTextFont()
{
    CFont* pFont = ::IsWindow(m_hWnd) ? GetFont() : nullptr;
    LOGFONT logFont;
    if (pFont == nullptr || pFont->m_hObject == nullptr || pFont->GetLogFont(&logFont) == 0) {
        m_fontText.DeleteObject();
        return &m_fontText;
    }
    // Compared by description: the copy never has the window font's handle.
    if (!SameFont(m_fontText, logFont)) {
        m_fontText.DeleteObject();
        m_fontText.CreateFontIndirect(&logFont);
    }
    return &m_fontText;
}

void COXBitmapButton::SetTextFont(CFont* pFont)
{
    BOOL bChanged;
    LOGFONT logFont;
    // The button keeps a copy, so the caller may delete its font afterwards. A missing font
    // empties the copy, and WM_SETFONT with a null handle then returns the window to the system
    // font.
    if (pFont == nullptr || pFont->m_hObject == nullptr || pFont->GetLogFont(&logFont) == 0) {
        bChanged = m_fontText.m_hObject != nullptr;
        m_fontText.DeleteObject();
    } else {
        bChanged = !SameFont(m_fontText, logFont);
        if (bChanged) {
            m_fontText.DeleteObject();
            m_fontText.CreateFontIndirect(&logFont);
        }
    }
    // The window only refers to the handle in m_fontText, so it must be told after the font is
    // rebuilt. bChanged serves as the redraw flag.
    if (::IsWindow(m_hWnd))
        SendMessage(WM_SETFONT, (WPARAM)m_fontText.m_hObject, bChanged);
}

DWORD COXBitmapButton::GetHorizontalAlignment() const
{
    return AlignmentOf(*this, BS_CENTER);
}

void COXBitmapButton::SetHorizontalAlignment(DWORD nAlignment)
{
    SetAlignment(*this, BS_CENTER, nAlignment);
}

DWORD COXBitmapButton::GetVerticalAlignment() const
{
    return AlignmentOf(*this, BS_VCENTER);
}

void COXBitmapButton::SetVerticalAlignment(DWORD nAlignment)
{
    SetAlignment(*this, BS_VCENTER, nAlignment);
}

// Looks and enabling.

BOOL COXBitmapButton::GetTrackLook() const
{
    return m_bTrackLook;
}

BOOL COXBitmapButton::SetTrackLook(BOOL bTrackLook)
{
    // Needs an existing owner-drawn window, so a call made before creation fails.
    if (!::IsWindow(m_hWnd) || (GetStyle() & BS_TYPEMASK) != BS_OWNERDRAW)
        return FALSE;
    // Brought to TRUE or FALSE first, since a value of 2 would otherwise compare as different from
    // TRUE.
    bTrackLook = bTrackLook ? TRUE : FALSE;
    if (bTrackLook != m_bTrackLook) {
        m_bTrackLook = bTrackLook;
        Invalidate();
    }
    return TRUE;
}

BOOL COXBitmapButton::GetHyperLook() const
{
    return m_bHyperLook;
}

BOOL COXBitmapButton::SetHyperLook(BOOL bHyperLook)
{
    bHyperLook = bHyperLook ? TRUE : FALSE;
    if (bHyperLook == m_bHyperLook)
        return TRUE;
    m_bHyperLook = bHyperLook;
    if (bHyperLook) {
        SetDefaultCursor(kHyperCursorID);
        SetDisabledCursor(kHyperDisabledCursorID);
        // A truly disabled window gets no mouse input, so the disabled cursor can show only while
        // the real window is enabled. Switching the look off clears both cursors but leaves this
        // mode as it is.
        SetPseudoDisableMode(TRUE);
        m_bBackgroundCaptured = FALSE;
    } else {
        SetDefaultCursor(0);
        SetDisabledCursor(0);
    }
    CWnd* pParent = ::IsWindow(m_hWnd) ? GetParent() : nullptr;
    if (pParent != nullptr) {
        // The parent repaints under the button first, so the button captures the fresh pixels.
        CRect rect;
        GetWindowRect(rect);
        pParent->ScreenToClient(rect);
        pParent->RedrawWindow(rect, nullptr,
                              RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    return TRUE;
}

BOOL COXBitmapButton::SetDefaultCursor(UINT nCursorID)
{
    return SetCursorResource(nCursorID, m_nDefaultCursorID, m_hDefaultCursor);
}

UINT COXBitmapButton::GetDefaultCursor() const
{
    return m_nDefaultCursorID;
}

BOOL COXBitmapButton::SetDisabledCursor(UINT nCursorID)
{
    return SetCursorResource(nCursorID, m_nDisabledCursorID, m_hDisabledCursor);
}

UINT COXBitmapButton::GetDisabledCursor() const
{
    return m_nDisabledCursorID;
}

// Keeps the real window enabled and holds the apparent state in m_bPseudoEnabled. For example, a
// disabled button with WS_TABSTOP is really enabled on entry and loses its tab stop; on leaving,
// it gets the tab stop back and is really disabled again.
BOOL COXBitmapButton::SetPseudoDisableMode(BOOL bPseudoDisableMode)
{
    bPseudoDisableMode = bPseudoDisableMode ? TRUE : FALSE;
    if (bPseudoDisableMode == m_bPseudoDisableMode)
        return TRUE;
    const BOOL bWindow = ::IsWindow(m_hWnd);
    if (bPseudoDisableMode) {
        // A button without a window yet counts as enabled.
        m_bPseudoEnabled = bWindow ? CWnd::IsWindowEnabled() : TRUE;
        m_bPseudoDisableMode = TRUE;
        // Noted before EnableWindow below can take the style away, because afterwards this flag is
        // what tells that the button had a tab stop.
        m_bTabStopSaved = bWindow && (GetStyle() & WS_TABSTOP) != 0;
        if (bWindow) {
            CWnd::EnableWindow(TRUE);
            // The mode flag is already set, so this call adjusts the tab stop and leaves the real
            // window enabled.
            EnableWindow(m_bPseudoEnabled);
        }
    } else {
        m_bPseudoDisableMode = FALSE;
        if (bWindow) {
            if (m_bTabStopSaved)
                ModifyStyle(0, WS_TABSTOP);
            CWnd::EnableWindow(m_bPseudoEnabled);
        }
    }
    return TRUE;
}

BOOL COXBitmapButton::GetPseudoDisableMode() const
{
    return m_bPseudoDisableMode;
}

BOOL COXBitmapButton::IsWindowEnabled() const
{
    return m_bPseudoDisableMode ? m_bPseudoEnabled : CWnd::IsWindowEnabled();
}

BOOL COXBitmapButton::EnableWindow(BOOL bEnable)
{
    if (!m_bPseudoDisableMode)
        return CWnd::EnableWindow(bEnable);
    const BOOL bWasEnabled = m_bPseudoEnabled;
    m_bPseudoEnabled = bEnable ? TRUE : FALSE;
    if (::IsWindow(m_hWnd)) {
        // The window is still enabled underneath and the Tab key could reach it, so the tab stop
        // goes with the apparent state. It returns only if the button had one.
        if (!m_bPseudoEnabled)
            ModifyStyle(WS_TABSTOP, 0);
        else if (m_bTabStopSaved)
            ModifyStyle(0, WS_TABSTOP);
        if (bWasEnabled != m_bPseudoEnabled)
            Invalidate();
    }
    return bWasEnabled;
}

// Styles and states.

void COXBitmapButton::SetStyleEx(DWORD dwStyleEx, BOOL bRedraw)
{
    // The new value replaces the old one as a whole, so a caller that adds one flag must combine
    // it with the current styles. With bRedraw the painting is done before the call returns.
    m_dwStyleEx = dwStyleEx;
    if (bRedraw && ::IsWindow(m_hWnd))
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void COXBitmapButton::SetStateEx(DWORD dwStateEx, BOOL bRedraw)
{
    m_dwStateEx = dwStateEx;
    if (bRedraw && ::IsWindow(m_hWnd))
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL COXBitmapButton::HasDropDownArrow() const
{
    return IsDropDownButton() && (m_dwStyleEx & BXS_NO_ARROW) == 0;
}

BOOL COXBitmapButton::Toggle()
{
    if (!IsToggleButton() && !IsDropDownButton())
        return FALSE;
    // Three states need both flags. The order is then unchecked, checked, checked with
    // indeterminate, and unchecked again; without both flags the checked bit just flips.
    const DWORD dwThreeState = BXS_TOGGLE | BXS_TOGGLE_3STATE;
    DWORD dwState = m_dwStateEx;
    if ((dwState & BXST_CHECKED) == 0)
        dwState |= BXST_CHECKED;
    else if ((m_dwStyleEx & dwThreeState) == dwThreeState && (dwState & BXST_INDETERMINATE) == 0)
        dwState |= BXST_INDETERMINATE;
    else if ((m_dwStyleEx & dwThreeState) == dwThreeState)
        dwState &= ~(BXST_CHECKED | BXST_INDETERMINATE);
    else
        dwState &= ~BXST_CHECKED;
    SetStateEx(dwState, TRUE);
    return IsChecked();
}

CSize COXBitmapButton::GetButtonSize() const
{
    CRect rect(0, 0, 0, 0);
    // Without a window the size is 0 by 0.
    if (::IsWindow(m_hWnd))
        GetClientRect(rect);
    return rect.Size();
}
