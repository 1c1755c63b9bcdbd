// The shared service of the alpha-drawing controls: restricted-system test, run-time blending
// entry points, icon-to-bitmap builder, the commands well and the host's skin object.
#pragma once

#include <afxwin.h>
#include <afxtempl.h>

#include "AlphaToolBarTypes.h"

class CWbocx;

class AFX_EXT_CLASS CAlphaHelper {
public:
    typedef BOOL(WINAPI* PFNALPHABLEND)(HDC, int, int, int, int, HDC, int, int, int, int,
                                        BLENDFUNCTION);
    typedef BOOL(WINAPI* PFNSETLAYEREDWINDOWATTRIBUTES)(HWND, COLORREF, BYTE, DWORD);

    CAlphaHelper();
    virtual ~CAlphaHelper();

    virtual void RegisterCommandsWell(CMap<UINT, UINT, TBUTTONINFO*, TBUTTONINFO*>* pMap);
    virtual void UnregisterCommandsWell(CMap<UINT, UINT, TBUTTONINFO*, TBUTTONINFO*>* pMap);
    virtual BOOL GetBitmapFromCommand(UINT nCommandID, HBITMAP& hBitmap, HBITMAP& hGrayBitmap);
    virtual BOOL IsRestrictedOS();

    BOOL QuarnAlphaBlend(HDC hdcDest, int xDest, int yDest, int cxDest, int cyDest, HDC hdcSrc,
                         int xSrc, int ySrc, int cxSrc, int cySrc, BLENDFUNCTION blend);
    BOOL SetLayeredWindowAttributes(HWND hWnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags);

    // Builds the last valid image of the icon directory stored in the resource as a bottom-up
    // 32-bpp DIB section (and a gray copy when asked); the caller deletes both. FALSE with null
    // bitmaps when the resource is missing or holds no valid image.
    BOOL BuildBitmap(HINSTANCE hInstance, LPCSTR lpszType, UINT nID, HBITMAP& hBitmap,
                     HBITMAP& hGrayBitmap, int& nSize, BOOL bPremultiply, BOOL bBuildGray);

    static void SetSkinObject(CWbocx* pSkin);
    static CWbocx* GetSkinObject();

    // Restricted means no usable per-pixel alpha drawing: Windows 95 and NT 4.0 or older.
    static BOOL IsRestrictedVersion(DWORD dwPlatformId, DWORD dwMajorVersion, DWORD dwMinorVersion);

    static CArray<CMap<UINT, UINT, TBUTTONINFO*, TBUTTONINFO*>*,
                  CMap<UINT, UINT, TBUTTONINFO*, TBUTTONINFO*>*>
        m_MapArray;
    static CWbocx* m_pSkinObject;

protected:
    HMODULE m_hMsimg32;
    HMODULE m_hUser32;
    PFNALPHABLEND m_pfnAlphaBlend;
    PFNSETLAYEREDWINDOWATTRIBUTES m_pfnSetLayeredWindowAttributes;
    BOOL m_bRestrictedOS;
};

extern AFX_EXT_DATA CAlphaHelper glAlphaHelper;
