/*
 * Builds the text, codes and records by which exceptions are reported, and throws them. The
 * AfxThrow functions throw pointers, so whoever catches one ends with Delete, which frees it only
 * if m_bAutoDelete says so. An object's GetErrorMessage fills the caller's buffer, and both
 * ReportError and COleDispatchException::Process draw on it. The two Process functions sort an
 * exception by runtime class: one yields an SCODE, the other fills an EXCEPINFO and uses the first
 * for classes other than its own.
 */
#include <afx.h>

namespace {

// The help context is cleared even when the buffer is refused. lstrcpynA counts the terminator in
// nMaxError and cuts longer text: with nMaxError 5, "Out of memory." arrives as "Out ".
BOOL CopyMessage(LPCTSTR lpszText, LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    if (lpszError == nullptr || nMaxError == 0)
        return FALSE;
    lstrcpynA(lpszError, lpszText, (int)nMaxError);
    return TRUE;
}

// A ready-made object: when memory has run out there is none to allocate one.
CMemoryException g_memoryException(FALSE);

}  // namespace

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CResourceException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CUserException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(COleException, CException)
IMPLEMENT_DYNAMIC(COleDispatchException, CException)

CException::CException(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete) {}

CException::~CException() {}

// Catchers call this and not delete, because the pointer may be the static g_memoryException,
// built with FALSE. Treat the pointer as dead afterwards.
void CException::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

// The base class has no text of its own: it gives an empty string and FALSE, which ReportError
// takes as the cue for its fallbacks.
BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    if (lpszError != nullptr && nMaxError != 0)
        lpszError[0] = '\0';
    return FALSE;
}

int CException::ReportError(UINT nType, UINT nMessageID)
{
    TCHAR szErrorMessage[512];
    UINT nHelpContext;
    if (!GetErrorMessage(szErrorMessage, sizeof(szErrorMessage), &nHelpContext)) {
        // The caller's string resource is the second choice; the fixed sentence serves when
        // nMessageID is 0 or the string does not load.
        if (nMessageID == 0 ||
            AfxLoadString(nMessageID, szErrorMessage, sizeof(szErrorMessage)) == 0)
            lstrcpyA(szErrorMessage, "An unknown error has occurred.");
    }
    return ::MessageBoxA(::GetActiveWindow(), szErrorMessage, AfxGetAppName(), nType);
}

CMemoryException::CMemoryException() : CException(TRUE) {}
CMemoryException::CMemoryException(BOOL bAutoDelete) : CException(bAutoDelete) {}

BOOL CMemoryException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    return CopyMessage("Out of memory.", lpszError, nMaxError, pnHelpContext);
}

CResourceException::CResourceException() : CException(TRUE) {}
CResourceException::CResourceException(BOOL bAutoDelete) : CException(bAutoDelete) {}

BOOL CResourceException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    return CopyMessage("A required resource was unavailable.", lpszError, nMaxError, pnHelpContext);
}

CNotSupportedException::CNotSupportedException() : CException(TRUE) {}
CNotSupportedException::CNotSupportedException(BOOL bAutoDelete) : CException(bAutoDelete) {}

BOOL CNotSupportedException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    return CopyMessage("An unsupported operation was attempted.", lpszError, nMaxError,
                       pnHelpContext);
}

CUserException::CUserException() : CException(TRUE) {}
CUserException::CUserException(BOOL bAutoDelete) : CException(bAutoDelete) {}

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszArchiveName)
    : CException(TRUE), m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName)
{}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    // Indexed by m_cause, so the order must match the cause enumerators, and a new cause needs its
    // text at the same position.
    static const char* const s_causes[] = {
        "No error occurred.",
        "An unspecified error occurred.",
        "The file could not be located.",
        "All or part of the path is invalid.",
        "The permitted number of open files was exceeded.",
        "The file could not be accessed.",
        "There was an attempt to use an invalid file handle.",
        "The current working directory cannot be removed.",
        "There are no more directory entries.",
        "There was an error trying to set the file pointer.",
        "There was a hardware error.",
        "A sharing violation occurred.",
        "There was an attempt to lock a region that was already locked.",
        "The disk is full.",
        "There was an attempt to access past the end of the file."};
    // Fifteen texts make 0 to 14 the valid indexes; a cause of 15 or -1 gets the generic text and
    // does not read outside the table.
    int nCause = (m_cause >= 0 && m_cause < (int)(sizeof(s_causes) / sizeof(s_causes[0])))
                     ? m_cause
                     : generic;
    CString strMessage(s_causes[nCause]);
    if (!m_strFileName.IsEmpty())
        strMessage = m_strFileName + ": " + strMessage;
    return CopyMessage(strMessage, lpszError, nMaxError, pnHelpContext);
}

// Folds system codes into a smaller set of causes, so the exact code is lost unless the caller
// keeps it too. It maps without throwing, and unlisted codes become generic.
int PASCAL CFileException::OsErrorToException(LONG lOsError)
{
    switch (lOsError) {
    case NO_ERROR:
        return none;
    case ERROR_FILE_NOT_FOUND:
        return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_NAME:
        return badPath;
    case ERROR_TOO_MANY_OPEN_FILES:
        return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return accessDenied;
    case ERROR_INVALID_HANDLE:
        return invalidFile;
    case ERROR_CURRENT_DIRECTORY:
        return removeCurrentDir;
    case ERROR_NO_MORE_FILES:
        return directoryFull;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK:
        return badSeek;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
        return hardIO;
    case ERROR_SHARING_VIOLATION:
        return sharingViolation;
    case ERROR_LOCK_VIOLATION:
        return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return diskFull;
    case ERROR_HANDLE_EOF:
        return endOfFile;
    default:
        return generic;
    }
}

COleException::COleException() : CException(TRUE), m_sc(S_OK) {}

BOOL COleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    if (lpszError == nullptr || nMaxError == 0)
        return FALSE;
    // No insert arguments are passed, so a system text containing %1 must be taken as it stands.
    // The call returns 0 if the code has no text or the buffer is too small.
    if (::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                         (DWORD)m_sc, 0, lpszError, nMaxError, nullptr) != 0)
        return TRUE;
    // Text such as "OLE error 80004005." takes 19 characters and a terminator, so 32 bytes hold
    // it; the copy then cuts it to the caller's size.
    char szFallback[32];
    wsprintfA(szFallback, "OLE error %08lX.", (unsigned long)m_sc);
    lstrcpynA(lpszError, szFallback, (int)nMaxError);
    return TRUE;
}

// A COleException passes its m_sc through unchanged. Classes without a test here, such as
// CFileException, end as E_UNEXPECTED, as does a null pointer.
SCODE PASCAL COleException::Process(const CException* pAnyException)
{
    if (pAnyException == nullptr)
        return E_UNEXPECTED;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(COleException)))
        return ((const COleException*)pAnyException)->m_sc;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CMemoryException)))
        return E_OUTOFMEMORY;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CNotSupportedException)))
        return E_NOTIMPL;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(COleDispatchException))) {
        SCODE sc = ((const COleDispatchException*)pAnyException)->m_scError;
        // The constructor leaves m_scError at S_OK, which would read as success, so that case is
        // reported as DISP_E_EXCEPTION.
        return (sc != S_OK) ? sc : DISP_E_EXCEPTION;
    }
    return E_UNEXPECTED;
}

// A help ID of 0 stays 0, while any other is offset: 5 becomes 0x00090005.
COleDispatchException::COleDispatchException(LPCTSTR lpszDescription, UINT nHelpID, WORD wCode)
    : CException(TRUE), m_wCode(wCode), m_scError(S_OK), m_strDescription(lpszDescription),
      m_dwHelpContext(nHelpID != 0 ? 0x00090000 + nHelpID : 0)
{
    if (AfxGetAppName() != nullptr)
        m_strSource = AfxGetAppName();
}

BOOL COleDispatchException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    BOOL bResult = CopyMessage(m_strDescription, lpszError, nMaxError, pnHelpContext);
    // Must follow CopyMessage, which sets the same variable to 0. The context is given even when
    // there is no buffer and the result is FALSE.
    if (pnHelpContext != nullptr)
        *pnHelpContext = m_dwHelpContext;
    return bResult;
}

void PASCAL COleDispatchException::Process(EXCEPINFO* pInfo, const CException* pAnyException)
{
    if (pInfo == nullptr)
        return;
    // Leaves null in each string field that gets no text below. Old pointers are overwritten, not
    // freed, so pass a record that owns no strings; the BSTRs stored here become the caller's to
    // free.
    memset(pInfo, 0, sizeof(EXCEPINFO));
    if (pAnyException == nullptr)
        return;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(COleDispatchException))) {
        const COleDispatchException* e = (const COleDispatchException*)pAnyException;
        pInfo->wCode = e->m_wCode;
        // The error goes in wCode or in scode, not both: with wCode 1001 scode is 0, and with
        // wCode 0 it takes m_scError.
        pInfo->scode = (e->m_wCode == 0) ? e->m_scError : 0;
        pInfo->dwHelpContext = e->m_dwHelpContext;
        if (!e->m_strSource.IsEmpty())
            pInfo->bstrSource = e->m_strSource.AllocSysString();
        if (!e->m_strDescription.IsEmpty())
            pInfo->bstrDescription = e->m_strDescription.AllocSysString();
        if (!e->m_strHelpFile.IsEmpty())
            pInfo->bstrHelpFile = e->m_strHelpFile.AllocSysString();
        return;
    }
    TCHAR szMessage[512];
    // The cast is there because GetErrorMessage is not const. wCode stays 0 from the memset, so
    // the error travels in scode alone.
    if (((CException*)pAnyException)->GetErrorMessage(szMessage, sizeof(szMessage)))
        pInfo->bstrDescription = CString(szMessage).AllocSysString();
    pInfo->scode = COleException::Process(pAnyException);
}

void AFXAPI AfxThrowMemoryException()
{
    // Throws the address of the shared static object, so nothing is allocated, and Delete leaves
    // it in place for the next throw.
    throw &g_memoryException;
}

void AFXAPI AfxThrowResourceException()
{
    throw new CResourceException;
}

void AFXAPI AfxThrowNotSupportedException()
{
    throw new CNotSupportedException;
}

void AFXAPI AfxThrowUserException()
{
    throw new CUserException;
}

void AFXAPI AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    throw new CFileException(cause, lOsError, lpszFileName);
}

void AFXAPI AfxThrowOleException(SCODE sc)
{
    COleException* pException = new COleException;
    pException->m_sc = sc;
    throw pException;
}

void AFXAPI AfxThrowOleDispatchException(WORD wCode, LPCSTR lpszDescription, UINT nHelpID)
{
    throw new COleDispatchException(lpszDescription, nHelpID, wCode);
}

void AFXAPI AfxThrowOleDispatchException(WORD wCode, UINT nDescriptionID, UINT nHelpID)
{
    CString strDescription;
    strDescription.LoadString(nDescriptionID);
    // -1 stands for the description's own ID: with nDescriptionID 200 the stored help context
    // becomes 0x000900C8.
    if (nHelpID == (UINT)-1)
        nHelpID = nDescriptionID;
    throw new COleDispatchException(strDescription, nHelpID, wCode);
}
