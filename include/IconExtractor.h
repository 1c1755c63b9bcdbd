// The shell icon registered for a file extension, with generic shell icons as fallback.
#pragma once

#include <afx.h>

class AFX_EXT_CLASS CIconExtractor : public CObject {
    DECLARE_DYNAMIC(CIconExtractor)
public:
    CIconExtractor();
    virtual ~CIconExtractor();

    // strExtension without the leading dot. The caller destroys the icon with DestroyIcon.
    BOOL GetSmallIcon(CString strExtension, HICON& hIcon, BOOL bUseDefault);
    BOOL GetLargeIcon(CString strExtension, HICON& hIcon, BOOL bUseDefault);

protected:
    // The "DefaultIcon" location of the extension's file type: module path, comma, icon index.
    BOOL GetRegistryRecord(CString& strExtension, CString& strIconLocation);
    // The module part of a location, without quotes; FALSE when there is no comma.
    BOOL GetModuleName(CString& strIconLocation, CString& strModule);
    // The index part of a location (negative: a resource identifier).
    UINT GetIconNumber(CString& strIconLocation);

private:
    BOOL GetIcon(CString& strExtension, HICON& hIcon, BOOL bUseDefault, BOOL bLarge);
};
