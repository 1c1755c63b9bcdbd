/*
 * Loads two system drawing entry points at run time, builds alpha bitmaps from icon resources and
 * finds toolbar bitmaps by command ID. The constructor resolves the entries and classifies the
 * Windows version once; the wrappers then forward to whichever entries were found and report FALSE
 * for the others. BuildBitmap takes a resource through the icon directory to one image, then to a
 * colour section and an optional gray one filled in a single pass. Separately, command maps are
 * registered by pointer, and lookups search them in registration order.
 */
#include "AlphaHelper.h"

#include <string.h>

#include "AlphaPixels.h"
#include "IconDirectory.h"

CAlphaHelper::CAlphaHelper()
    : m_hMsimg32(nullptr), m_hUser32(nullptr), m_pfnAlphaBlend(nullptr),
      m_pfnSetLayeredWindowAttributes(nullptr), m_bRestrictedOS(TRUE)
{
    m_pSkinObject = nullptr;

    m_hMsimg32 = ::LoadLibraryA("Msimg32.dll");
    if (m_hMsimg32 != nullptr)
        m_pfnAlphaBlend = reinterpret_cast<PFNALPHABLEND>(
            reinterpret_cast<void (*)()>(::GetProcAddress(m_hMsimg32, "AlphaBlend")));
    m_hUser32 = ::LoadLibraryA("user32.dll");
    if (m_hUser32 != nullptr)
        m_pfnSetLayeredWindowAttributes =
            reinterpret_cast<PFNSETLAYEREDWINDOWATTRIBUTES>(reinterpret_cast<void (*)()>(
                ::GetProcAddress(m_hUser32, "SetLayeredWindowAttributes")));

    OSVERSIONINFOEXA info;
    memset(&info, 0, sizeof(info));
    info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXA);
    // Systems that don't know the extended structure refuse its size, so the call is repeated with
    // the size of the plain one, whose fields are the leading part of the same buffer.
    BOOL bKnown = ::GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info));
    if (!bKnown) {
        info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
        bKnown = ::GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info));
    }
    // If both calls fail, the flag keeps its initial TRUE, so an unknown system counts as
    // restricted.
    if (bKnown)
        m_bRestrictedOS =
            IsRestrictedVersion(info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion);
}

CAlphaHelper::~CAlphaHelper()
{
    // The entries point into the libraries released here.
    m_pfnAlphaBlend = nullptr;
    m_pfnSetLayeredWindowAttributes = nullptr;
    if (m_hMsimg32 != nullptr)
        ::FreeLibrary(m_hMsimg32);
    if (m_hUser32 != nullptr)
        ::FreeLibrary(m_hUser32);
    m_hMsimg32 = nullptr;
    m_hUser32 = nullptr;
}

// Restricted are 4.0 on the Windows 9x platform and everything up to major version 4 on NT: 9x
// 4.10 and NT 5.0 both give FALSE.
BOOL CAlphaHelper::IsRestrictedVersion(DWORD dwPlatformId, DWORD dwMajorVersion,
                                       DWORD dwMinorVersion)
{
    switch (dwPlatformId) {
    case VER_PLATFORM_WIN32_WINDOWS:
        return dwMajorVersion == 4 && dwMinorVersion == 0;
    case VER_PLATFORM_WIN32_NT:
        return dwMajorVersion <= 4;
    default:
        return FALSE;
    }
}

BOOL CAlphaHelper::IsRestrictedOS()
{
    return m_bRestrictedOS;
}

BOOL CAlphaHelper::QuarnAlphaBlend(HDC hdcDest, int xDest, int yDest, int cxDest, int cyDest,
                                   HDC hdcSrc, int xSrc, int ySrc, int cxSrc, int cySrc,
                                   BLENDFUNCTION blend)
{
    if (m_pfnAlphaBlend == nullptr)
        return FALSE;
    return m_pfnAlphaBlend(hdcDest, xDest, yDest, cxDest, cyDest, hdcSrc, xSrc, ySrc, cxSrc, cySrc,
                           blend);
}

BOOL CAlphaHelper::SetLayeredWindowAttributes(HWND hWnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags)
{
    if (m_pfnSetLayeredWindowAttributes == nullptr)
        return FALSE;
    return m_pfnSetLayeredWindowAttributes(hWnd, crKey, bAlpha, dwFlags);
}

// On success the caller owns the new bitmaps; handles passed in are overwritten, not deleted. On
// failure both handles become null and nSize keeps its value.
BOOL CAlphaHelper::BuildBitmap(HINSTANCE hInstance, LPCSTR lpszType, UINT nID, HBITMAP& hBitmap,
                               HBITMAP& hGrayBitmap, int& nSize, BOOL bPremultiply, BOOL bBuildGray)
{
    // FindResourceA would take a null instance to mean the executable of the process, so null is
    // treated as a missing resource instead.
    HRSRC hResource = hInstance != nullptr
                          ? ::FindResourceA(hInstance, MAKEINTRESOURCEA(nID), lpszType)
                          : nullptr;
    DWORD dwSize = hResource != nullptr ? ::SizeofResource(hInstance, hResource) : 0;
    HGLOBAL hData = dwSize != 0 ? ::LoadResource(hInstance, hResource) : nullptr;
    const void* pData = hData != nullptr ? ::LockResource(hData) : nullptr;

    // Only the last valid image of the directory is handed out, so only that one is built.
    CQuarnIconDirectory directory(pData, pData != nullptr ? dwSize : 0);
    QUARNICONIMAGE image = {0, nullptr};
    for (int i = directory.GetCount() - 1; i >= 0; --i) {
        if (directory.GetImage(i, image))
            break;
    }
    HBITMAP hColor = nullptr;
    HBITMAP hGray = nullptr;
    if (image.pPixels != nullptr) {
        BYTE* pColorBits = nullptr;
        BYTE* pGrayBits = nullptr;
        hColor = QuarnCreateAlphaSection(image.nWidth, pColorBits);
        if (hColor != nullptr && bBuildGray) {
            hGray = QuarnCreateAlphaSection(image.nWidth, pGrayBits);
            // Colour and gray succeed or fail together: this call also nulls hColor, so the
            // conversion is skipped and the failure branch below is taken.
            if (hGray == nullptr)
                QuarnDeleteBitmap(hColor);
        }
        // Images are square, so a width of 32 gives 1024 pixels of 4 bytes. pGrayBits is still
        // null when no gray was requested, which makes the conversion write colour only.
        if (hColor != nullptr)
            QuarnConvertPixels(image.pPixels, pColorBits, pGrayBits,
                               size_t(image.nWidth) * size_t(image.nWidth), bPremultiply,
                               QUARNGRAY_RGB);
    }
    if (hColor == nullptr) {
        hBitmap = nullptr;
        hGrayBitmap = nullptr;
        return FALSE;
    }
    nSize = image.nWidth;
    hBitmap = hColor;
    // Without bBuildGray the caller's gray handle is left as it was.
    if (bBuildGray)
        hGrayBitmap = hGray;
    return TRUE;
}

// Only the pointer is stored, so a map must outlive its registration. Nothing filters duplicates:
// a map added twice must be unregistered twice.
void CAlphaHelper::RegisterCommandsWell(CMap<UINT, UINT, TBUTTONINFO*, TBUTTONINFO*>* pMap)
{
    if (pMap != nullptr)
        m_MapArray.Add(pMap);
}

void CAlphaHelper::UnregisterCommandsWell(CMap<UINT, UINT, TBUTTONINFO*, TBUTTONINFO*>* pMap)
{
    for (INT_PTR i = 0; i < m_MapArray.GetSize(); ++i) {
        if (m_MapArray[i] == pMap) {
            m_MapArray.RemoveAt(i);
            return;
        }
    }
}

// The first map with a non-null entry for the command wins. The handles returned are the entry's
// own, not copies, and both outputs stay unchanged on FALSE.
BOOL CAlphaHelper::GetBitmapFromCommand(UINT nCommandID, HBITMAP& hBitmap, HBITMAP& hGrayBitmap)
{
    for (INT_PTR i = 0; i < m_MapArray.GetSize(); ++i) {
        CMap<UINT, UINT, TBUTTONINFO*, TBUTTONINFO*>* pMap = m_MapArray[i];
        TBUTTONINFO* pInfo = nullptr;
        if (pMap != nullptr && pMap->Lookup(nCommandID, pInfo) && pInfo != nullptr) {
            hBitmap = pInfo->hSmallBitmap;
            hGrayBitmap = pInfo->hSmallGrayBitmap;
            return TRUE;
        }
    }
    return FALSE;
}

void CAlphaHelper::SetSkinObject(CWbocx* pSkin)
{
    m_pSkinObject = pSkin;
}

CWbocx* CAlphaHelper::GetSkinObject()
{
    return m_pSkinObject;
}
