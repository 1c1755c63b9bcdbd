// The CWnd members that host a control and call it.
#include <qfc/ole.h>

BOOL CWnd::CreateControl(REFCLSID clsid, LPCTSTR pszWindowName, DWORD dwStyle, const RECT& rect,
                         CWnd* pParentWnd, UINT nID, CFile* pPersist, BOOL bStorage,
                         BSTR bstrLicKey)
{
    // A CWnd that already has a window cannot host a control, since the site subclasses the
    // control's window with it.
    if (pParentWnd == nullptr || m_hWnd != nullptr)
        return FALSE;
    // A site left by a control whose window went with its parent is given back first.
    if (m_pCtrlSite != nullptr)
        m_pCtrlSite->DestroyControl();
    COleControlSite* pSite = new COleControlSite(pParentWnd->m_hWnd);
    // On success the site has stored itself in m_pCtrlSite and lives on the constructor's
    // reference until DestroyControl. On failure that link was not made, so the reference is
    // dropped here.
    if (!pSite->CreateControl(this, clsid, pszWindowName, dwStyle, rect, nID, pPersist, bStorage,
                              bstrLicKey)) {
        pSite->Release();
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::CreateControl(LPCTSTR pszClass, LPCTSTR pszWindowName, DWORD dwStyle, const RECT& rect,
                         CWnd* pParentWnd, UINT nID, CFile* pPersist, BOOL bStorage,
                         BSTR bstrLicKey)
{
    if (pszClass == nullptr)
        return FALSE;
    // n includes the terminator and sizes the buffer exactly; 0 means the text could not be
    // converted.
    int n = ::MultiByteToWideChar(CP_ACP, 0, pszClass, -1, nullptr, 0);
    if (n <= 0)
        return FALSE;
    WCHAR* name = new WCHAR[n];
    ::MultiByteToWideChar(CP_ACP, 0, pszClass, -1, name, n);
    // A class identifier in braces or a program identifier.
    CLSID clsid;
    HRESULT hr =
        name[0] == L'{' ? ::CLSIDFromString(name, &clsid) : ::CLSIDFromProgID(name, &clsid);
    delete[] name;
    if (FAILED(hr))
        return FALSE;
    return CreateControl(clsid, pszWindowName, dwStyle, rect, pParentWnd, nID, pPersist, bStorage,
                         bstrLicKey);
}

// The pointer is borrowed: no AddRef is done, so a caller that keeps it must add a reference
// itself.
LPUNKNOWN CWnd::GetControlUnknown()
{
    return m_pCtrlSite != nullptr ? m_pCtrlSite->m_pObject : nullptr;
}

void AFX_CDECL CWnd::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                  const BYTE* pbParamInfo, ...)
{
    // Tested before va_start, so this throw has no va_end to make up for.
    if (m_pCtrlSite == nullptr)
        AfxThrowOleException(OLE_E_BLANK);
    va_list args;
    va_start(args, pbParamInfo);
    try {
        m_pCtrlSite->InvokeHelperV(dwDispID, wFlags, vtRet, pvRet, pbParamInfo, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

void CWnd::GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const
{
    if (m_pCtrlSite == nullptr)
        AfxThrowOleException(OLE_E_BLANK);
    // The driver throws OLE_E_BLANK itself if the control offered no IDispatch.
    m_pCtrlSite->m_dispDriver.GetProperty(dwDispID, vtProp, pvProp);
}

void AFX_CDECL CWnd::SetProperty(DISPID dwDispID, VARTYPE vtProp, ...)
{
    if (m_pCtrlSite == nullptr)
        AfxThrowOleException(OLE_E_BLANK);
    va_list args;
    va_start(args, vtProp);
    try {
        // Strings are expected in 8-bit form, as with the driver's own SetProperty.
        QfcSetPropertyV(m_pCtrlSite->m_dispDriver, dwDispID, vtProp, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}
