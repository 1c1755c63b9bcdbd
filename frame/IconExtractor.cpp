/*
 * Finds the icon registered for a file extension and loads it in the small or large size. GetIcon
 * does the work for both public getters: it looks up a location of the form "module,number" in the
 * registry, or takes a shell library default, then splits it and extracts one icon. A failure at
 * any step ends the call with FALSE.
 */
#include "IconExtractor.h"

#include <shellapi.h>
#include <stdlib.h>

IMPLEMENT_DYNAMIC(CIconExtractor, CObject)

namespace {

const int kMaxLocation = 260;

// The system directory followed by a shell library location; FALSE when the directory is unknown.
BOOL ShellLibraryLocation(LPCSTR pszSuffix, CString& strLocation)
{
    char szSystem[MAX_PATH];
    UINT nLength = ::GetSystemDirectoryA(szSystem, MAX_PATH);
    // A result of MAX_PATH or more is the size the buffer would have needed, not a length, so
    // szSystem holds no path then.
    if (nLength == 0 || nLength >= MAX_PATH)
        return FALSE;
    strLocation = szSystem;
    strLocation += pszSuffix;
    return TRUE;
}

// The key's default value as text; FALSE when it cannot be read.
BOOL ReadDefaultValue(HKEY hKey, char (&szValue)[kMaxLocation])
{
    LONG nSize = kMaxLocation;
    if (::RegQueryValueA(hKey, nullptr, szValue, &nSize) != ERROR_SUCCESS)
        return FALSE;
    // Registry text may be stored without its terminator, so one is written at the reported size,
    // or in the last element when that size is out of range.
    szValue[nSize > 0 && nSize < kMaxLocation ? nSize : kMaxLocation - 1] = '\0';
    return TRUE;
}

}  // namespace

CIconExtractor::CIconExtractor() {}

CIconExtractor::~CIconExtractor() {}

BOOL CIconExtractor::GetSmallIcon(CString strExtension, HICON& hIcon, BOOL bUseDefault)
{
    return GetIcon(strExtension, hIcon, bUseDefault, FALSE);
}

BOOL CIconExtractor::GetLargeIcon(CString strExtension, HICON& hIcon, BOOL bUseDefault)
{
    return GetIcon(strExtension, hIcon, bUseDefault, TRUE);
}

// Failures before the extraction leave hIcon as the caller had it, while a failed extraction sets
// it to null, so callers should go by the return value.
BOOL CIconExtractor::GetIcon(CString& strExtension, HICON& hIcon, BOOL bUseDefault, BOOL bLarge)
{
    if (strExtension.IsEmpty())
        return FALSE;
    CString strLocation;
    if (!GetRegistryRecord(strExtension, strLocation)) {
        // The default replaces only a failed registry lookup; a registered location that yields no
        // icon is not retried with it.
        if (!bUseDefault || !ShellLibraryLocation("\\shell32.dll,0", strLocation))
            return FALSE;
    }
    CString strModule;
    if (!GetModuleName(strLocation, strModule))
        return FALSE;

    // The count decides: the handle outputs are not reliable when nothing was extracted.
    HICON hExtracted = nullptr;
    UINT nExtracted =
        ::ExtractIconExA(strModule, int(GetIconNumber(strLocation)), bLarge ? &hExtracted : nullptr,
                         bLarge ? nullptr : &hExtracted, 1);
    if (nExtracted == 0 || nExtracted == UINT(-1) || hExtracted == nullptr) {
        hIcon = nullptr;
        return FALSE;
    }
    // The caller now owns the icon and has to release it with DestroyIcon.
    hIcon = hExtracted;
    return TRUE;
}

BOOL CIconExtractor::GetRegistryRecord(CString& strExtension, CString& strIconLocation)
{
    // Read access only: the class-root view is read-only for standard users.
    char szValue[kMaxLocation];
    HKEY hKey = nullptr;
    // The extension is expected without its dot: "txt" opens the key ".txt".
    CString strKey = "." + strExtension;
    if (::RegOpenKeyExA(HKEY_CLASSES_ROOT, strKey, 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS)
        return FALSE;
    BOOL bRead = ReadDefaultValue(hKey, szValue);
    ::RegCloseKey(hKey);
    if (!bRead)
        return FALSE;

    // The first value names the file type, whose own key holds the icon: "txtfile" leads to
    // "txtfile\DefaultIcon".
    strKey = szValue;
    strKey += "\\DefaultIcon";
    if (::RegOpenKeyExA(HKEY_CLASSES_ROOT, strKey, 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS)
        return FALSE;
    bRead = ReadDefaultValue(hKey, szValue);
    ::RegCloseKey(hKey);
    if (!bRead)
        return FALSE;

    CString strLocation = szValue;
    // A value this short, such as the placeholder "%1", is replaced by icon 2 of the shell
    // library.
    if (strLocation.GetLength() < 5 && !ShellLibraryLocation("\\shell32.dll,2", strLocation))
        return FALSE;
    strIconLocation = strLocation;
    return TRUE;
}

BOOL CIconExtractor::GetModuleName(CString& strIconLocation, CString& strModule)
{
    // GetIconNumber splits at the same first comma, so the two halves belong together.
    int nComma = strIconLocation.Find(',');
    if (nComma < 0)
        return FALSE;
    strModule = strIconLocation.Left(nComma);
    strModule.Remove('"');
    return TRUE;
}

UINT CIconExtractor::GetIconNumber(CString& strIconLocation)
{
    int nComma = strIconLocation.Find(',');
    if (nComma < 0)
        return 0;
    // A negative number survives the trip through UINT, because GetIcon converts it back to int:
    // ",-5" arrives as -5.
    return UINT(atoi(strIconLocation.Mid(nComma + 1)));
}
