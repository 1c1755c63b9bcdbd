// Exceptions are thrown by pointer. A handler that catches with try/catch calls Delete(); the
// TRY/CATCH macros delete the caught exception at the end of the handler unless it is thrown
// on with THROW_LAST.
#pragma once

#include <qfc/object.h>
#include <qfc/cstring.h>

class QFC_API CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    explicit CException(BOOL bAutoDelete = TRUE);
    virtual ~CException();

    // Frees the exception if it was allocated for throwing; ready-made ones stay.
    void Delete();
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr);
    virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0);

    BOOL m_bAutoDelete;
};

class QFC_API CMemoryException : public CException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    CMemoryException();
    explicit CMemoryException(BOOL bAutoDelete);
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError,
                                 PUINT pnHelpContext = nullptr) override;
};

class QFC_API CResourceException : public CException {
    DECLARE_DYNAMIC(CResourceException)
public:
    CResourceException();
    explicit CResourceException(BOOL bAutoDelete);
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError,
                                 PUINT pnHelpContext = nullptr) override;
};

class QFC_API CNotSupportedException : public CException {
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    CNotSupportedException();
    explicit CNotSupportedException(BOOL bAutoDelete);
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError,
                                 PUINT pnHelpContext = nullptr) override;
};

// Raised after the user was told of the failure: handlers report nothing more.
class QFC_API CUserException : public CException {
    DECLARE_DYNAMIC(CUserException)
public:
    CUserException();
    explicit CUserException(BOOL bAutoDelete);
};

class QFC_API CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    enum {
        none,
        generic,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };

    explicit CFileException(int cause = CFileException::none, LONG lOsError = -1,
                            LPCTSTR lpszArchiveName = nullptr);
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError,
                                 PUINT pnHelpContext = nullptr) override;

    static int PASCAL OsErrorToException(LONG lOsError);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

class QFC_API COleException : public CException {
    DECLARE_DYNAMIC(COleException)
public:
    COleException();
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError,
                                 PUINT pnHelpContext = nullptr) override;

    // The status code any exception stands for: m_sc of an OLE exception, E_OUTOFMEMORY,
    // E_NOTIMPL and so on for the others, E_UNEXPECTED otherwise.
    static SCODE PASCAL Process(const CException* pAnyException);

    SCODE m_sc;
};

// A failure reported by an automation server (DISP_E_EXCEPTION), with its EXCEPINFO.
class QFC_API COleDispatchException : public CException {
    DECLARE_DYNAMIC(COleDispatchException)
public:
    COleDispatchException(LPCTSTR lpszDescription, UINT nHelpID, WORD wCode);
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError,
                                 PUINT pnHelpContext = nullptr) override;

    static void PASCAL Process(EXCEPINFO* pInfo, const CException* pAnyException);

    WORD m_wCode;
    SCODE m_scError;
    CString m_strSource;
    CString m_strDescription;
    CString m_strHelpFile;
    DWORD m_dwHelpContext;
};

QFC_API void AFXAPI AfxThrowMemoryException();
QFC_API void AFXAPI AfxThrowResourceException();
QFC_API void AFXAPI AfxThrowNotSupportedException();
QFC_API void AFXAPI AfxThrowUserException();
QFC_API void AFXAPI AfxThrowFileException(int cause, LONG lOsError = -1,
                                          LPCTSTR lpszFileName = nullptr);
QFC_API void AFXAPI AfxThrowOleException(SCODE sc);
QFC_API void AFXAPI AfxThrowOleDispatchException(WORD wCode, LPCSTR lpszDescription,
                                                 UINT nHelpID = 0);
QFC_API void AFXAPI AfxThrowOleDispatchException(WORD wCode, UINT nDescriptionID,
                                                 UINT nHelpID = (UINT)-1);

// Deletes the caught exception when the handler ends, unless it was thrown on.
struct AFX_EXCEPTION_LINK {
    explicit AFX_EXCEPTION_LINK(CException* pException) : m_pException(pException) {}
    ~AFX_EXCEPTION_LINK()
    {
        if (m_pException != nullptr)
            m_pException->Delete();
    }
    AFX_EXCEPTION_LINK(const AFX_EXCEPTION_LINK&) = delete;
    void operator=(const AFX_EXCEPTION_LINK&) = delete;
    CException* m_pException;
};

#define TRY \
    { \
        try {
#define CATCH(class_name, e) \
    } \
    catch (class_name * e) \
    { \
        AFX_EXCEPTION_LINK _afxExceptionLink(e);
#define AND_CATCH(class_name, e) \
    } \
    catch (class_name * e) \
    { \
        AFX_EXCEPTION_LINK _afxExceptionLink(e);
#define END_CATCH \
    } \
    }
#define CATCH_ALL(e) CATCH(CException, e)
#define AND_CATCH_ALL(e) AND_CATCH(CException, e)
#define END_CATCH_ALL END_CATCH
#define END_TRY \
    } \
    catch (CException * e) \
    { \
        e->Delete(); \
    } \
    }

#define THROW(e) throw e
#define THROW_LAST() \
    do { \
        _afxExceptionLink.m_pException = nullptr; \
        throw; \
    } while (0)
