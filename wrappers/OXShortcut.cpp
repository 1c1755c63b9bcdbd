/*
 * Reads, edits and writes shell shortcut files through the shell link COM object and its file
 * interface. Open creates both interfaces and either loads an existing file or writes a new one;
 * COM must already be initialized on the calling thread. Setters change only the link in memory
 * until Save or Close(TRUE) writes it. Operations leave their HRESULT in m_hResult, and most end
 * in Finish, which turns it into an exception or a BOOL.
 */
#include "OXShortcut.h"

IMPLEMENT_DYNCREATE(COXShortcut, CObject)

namespace {

const CLSID kClsidShellLink = {
    0x00021401, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID kIidShellLinkA = {
    0x000214EE, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID kIidPersistFile = {
    0x0000010B, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// The terminator is included, so GetText returns at most MAX_PATH - 1 characters of a path.
const int kPathChars = MAX_PATH;
// Arguments and descriptions hold up to this many characters in a shortcut; a smaller buffer
// would cut them, and the next save would lose the rest.
const int kTextChars = 1024;

// A shortcut file name: ".lnk" is added when the last path component has no extension.
CString CompleteFileName(const char* pszFileName)
{
    CString sName(pszFileName != nullptr ? pszFileName : "");
    // The dot counts only after the last backslash: "C:\my.dir\tool" has its dot at 5 and its last
    // backslash at 9, so ".lnk" is added. "tool" gives -1 for both and is extended too, while
    // "tool.txt" stays as it is.
    if (!sName.IsEmpty() && sName.ReverseFind('.') <= sName.ReverseFind('\\'))
        sName += ".lnk";
    return sName;
}

// An ANSI path as the wide string the file interface takes, on the heap: paths have no fixed
// length limit there.
class CWidePath {
public:
    explicit CWidePath(const char* pszPath)
    {
        // A length of -1 means the text is zero-terminated, and the returned count then includes
        // the terminator.
        int nChars = ::MultiByteToWideChar(CP_ACP, 0, pszPath, -1, nullptr, 0);
        if (nChars <= 0)
            return;
        // Running out of memory leaves the pointer null instead of throwing; callers test Get()
        // and report E_OUTOFMEMORY.
        m_pszWide = new (std::nothrow) WCHAR[nChars];
        if (m_pszWide != nullptr &&
            ::MultiByteToWideChar(CP_ACP, 0, pszPath, -1, m_pszWide, nChars) == 0) {
            delete[] m_pszWide;
            m_pszWide = nullptr;
        }
    }
    ~CWidePath() { delete[] m_pszWide; }
    // The object owns its buffer, so a copy would delete it twice.
    CWidePath(const CWidePath&) = delete;
    CWidePath& operator=(const CWidePath&) = delete;

    LPCOLESTR Get() const { return m_pszWide; }

private:
    WCHAR* m_pszWide = nullptr;
};

// Runs a text getter into a buffer of nChars characters, always terminated, and hands the text
// to the caller's string.
template <class Getter>
HRESULT GetText(CString& sText, int nChars, Getter getter)
{
    CString sBuffer;
    LPSTR pszBuffer = sBuffer.GetBuffer(nChars);
    // A getter that fails without writing leaves an empty string, not leftover buffer contents.
    // The caller's string is replaced on failure as well.
    pszBuffer[0] = '\0';
    HRESULT hResult = getter(pszBuffer, nChars);
    pszBuffer[nChars - 1] = '\0';
    // Sets the string length by looking for the terminator, so this has to follow the forced one
    // above.
    sBuffer.ReleaseBuffer();
    sText = sBuffer;
    return hResult;
}

}  // namespace

COXShortcut::COXShortcut()
    : m_pShellLink(nullptr), m_pPersistFile(nullptr), m_hResult(S_OK), m_bThrowException(FALSE)
{}

// Releases without saving: edits not yet saved are dropped, and no save error can be thrown from
// the destructor.
COXShortcut::~COXShortcut()
{
    if (m_pShellLink != nullptr || m_pPersistFile != nullptr)
        Close(FALSE);
}

// A null pszTargetPath loads the existing shortcut; otherwise a new link to that target is created
// and saved to the file at once. On failure both interfaces are released and the object is closed.
BOOL COXShortcut::Open(const char* pszShortcutFile, const char* pszTargetPath, BOOL bThrowException)
{
    // Opening again drops the unsaved edits of the previous shortcut.
    if (m_pShellLink != nullptr || m_pPersistFile != nullptr)
        Close(FALSE);
    // Stays off until Open succeeds, so after a failed Open later calls return FALSE instead of
    // throwing. Failures of Open itself follow the parameter.
    m_bThrowException = FALSE;
    CString sFile = CompleteFileName(pszShortcutFile);

    m_hResult = ::CoCreateInstance(kClsidShellLink, nullptr, CLSCTX_INPROC_SERVER, kIidShellLinkA,
                                   (void**)&m_pShellLink);
    if (m_hResult == S_OK) {
        m_hResult = m_pShellLink->QueryInterface(kIidPersistFile, (void**)&m_pPersistFile);
        if (m_hResult != S_OK)
            m_pPersistFile = nullptr;
    } else {
        m_pShellLink = nullptr;
    }
    if (m_hResult == S_OK) {
        if (pszTargetPath == nullptr) {
            CWidePath widePath(sFile);
            m_hResult =
                widePath.Get() != nullptr ? m_pPersistFile->Load(widePath.Get(), 0) : E_OUTOFMEMORY;
        } else {
            m_hResult = m_pShellLink->SetPath(pszTargetPath);
            if (m_hResult == S_OK)
                m_hResult = SaveFile(sFile, TRUE);
        }
    }
    if (m_hResult == S_OK) {
        m_sCurFile = sFile;
        m_bThrowException = bThrowException;
        return TRUE;
    }

    // Released before the throw, so the exception leaves no interface held.
    ReleaseInterfaces();
    // A success code other than S_OK also lands here and is thrown as E_FAIL; m_hResult keeps the
    // original code.
    if (bThrowException)
        AfxThrowOleException(FAILED(m_hResult) ? m_hResult : E_FAIL);
    return FALSE;
}

// With bSave the link goes to its current file through Save, which may throw if exceptions are on.
// The outcome can still be read with GetLastError afterwards.
void COXShortcut::Close(BOOL bSave)
{
    if (m_pPersistFile != nullptr && bSave)
        Save(nullptr, TRUE);
    m_sCurFile.Empty();
    ReleaseInterfaces();
}

BOOL COXShortcut::IsDirty()
{
    // The interface answers S_OK for changed and S_FALSE for unchanged, which is why this does not
    // end in Finish. An error code, such as the one for a closed object, also returns TRUE.
    if (Validate(m_pPersistFile))
        m_hResult = m_pPersistFile->IsDirty();
    ThrowExceptionIfNeccessary();
    return m_hResult != S_FALSE;
}

// A null or empty name saves to the current file. With another name, bRemember decides whether
// that file becomes the current one or only receives a copy.
BOOL COXShortcut::Save(const char* pszFileName, BOOL bRemember)
{
    if (Validate(m_pPersistFile)) {
        if (pszFileName != nullptr && *pszFileName != '\0') {
            CString sFile = CompleteFileName(pszFileName);
            m_hResult = SaveFile(sFile, bRemember);
            if (m_hResult == S_OK && bRemember)
                m_sCurFile = sFile;
        } else {
            m_hResult = m_pPersistFile->Save(nullptr, bRemember);
        }
    }
    return Finish();
}

CString COXShortcut::GetCurFile()
{
    return m_sCurFile;
}

// Returns the HRESULT of the last operation, not a Win32 error code.
long COXShortcut::GetLastError() const
{
    return m_hResult;
}

// Without bUncPriority the short 8.3 form of the path is requested. A link that has no path gives
// S_FALSE, which returns FALSE without throwing.
BOOL COXShortcut::GetPath(CString& sPath, BOOL bUncPriority)
{
    if (Validate(m_pShellLink)) {
        m_hResult = GetText(sPath, kPathChars, [this, bUncPriority](LPSTR pszBuffer, int nChars) {
            WIN32_FIND_DATAA findData;
            return m_pShellLink->GetPath(pszBuffer, nChars, &findData,
                                         bUncPriority ? SLGP_UNCPRIORITY : SLGP_SHORTPATH);
        });
    }
    return Finish();
}

BOOL COXShortcut::SetPath(const char* pszPath)
{
    // Validate serves as a plain null test for the text too: a null path gives E_UNEXPECTED and
    // the link is not touched.
    if (Validate(m_pShellLink) && Validate((void*)pszPath))
        m_hResult = m_pShellLink->SetPath(pszPath);
    return Finish();
}

BOOL COXShortcut::SetRelativePath(const char* pszPath)
{
    if (Validate(m_pShellLink))
        m_hResult = m_pShellLink->SetRelativePath(pszPath, 0);
    return Finish();
}

// On success the caller owns the returned list and has to free it with CoTaskMemFree.
BOOL COXShortcut::GetIDList(ITEMIDLIST*& pidl)
{
    if (Validate(m_pShellLink))
        m_hResult = m_pShellLink->GetIDList(&pidl);
    return Finish();
}

BOOL COXShortcut::SetIDList(const ITEMIDLIST* pidl)
{
    if (Validate(m_pShellLink))
        m_hResult = m_pShellLink->SetIDList(pidl);
    return Finish();
}

BOOL COXShortcut::GetArguments(CString& sArgs)
{
    if (Validate(m_pShellLink)) {
        m_hResult = GetText(sArgs, kTextChars, [this](LPSTR pszBuffer, int nChars) {
            return m_pShellLink->GetArguments(pszBuffer, nChars);
        });
    }
    return Finish();
}

BOOL COXShortcut::SetArguments(const char* pszArgs)
{
    if (Validate(m_pShellLink))
        m_hResult = m_pShellLink->SetArguments(pszArgs);
    return Finish();
}

BOOL COXShortcut::GetWorkingDirectory(CString& sDir)
{
    if (Validate(m_pShellLink)) {
        m_hResult = GetText(sDir, kPathChars, [this](LPSTR pszBuffer, int nChars) {
            return m_pShellLink->GetWorkingDirectory(pszBuffer, nChars);
        });
    }
    return Finish();
}

BOOL COXShortcut::SetWorkingDirectory(const char* pszDir)
{
    if (Validate(m_pShellLink))
        m_hResult = m_pShellLink->SetWorkingDirectory(pszDir);
    return Finish();
}

BOOL COXShortcut::GetDescription(CString& sDesc)
{
    if (Validate(m_pShellLink)) {
        m_hResult = GetText(sDesc, kTextChars, [this](LPSTR pszBuffer, int nChars) {
            return m_pShellLink->GetDescription(pszBuffer, nChars);
        });
    }
    return Finish();
}

BOOL COXShortcut::SetDescription(const char* pszDesc)
{
    if (Validate(m_pShellLink))
        m_hResult = m_pShellLink->SetDescription(pszDesc);
    return Finish();
}

// The low byte is the virtual key and the high byte the modifier flags: Ctrl+Alt+K is 0x064B.
BOOL COXShortcut::GetHotkey(WORD& wHotkey)
{
    if (Validate(m_pShellLink))
        m_hResult = m_pShellLink->GetHotkey(&wHotkey);
    return Finish();
}

BOOL COXShortcut::SetHotkey(WORD wHotkey)
{
    if (Validate(m_pShellLink))
        m_hResult = m_pShellLink->SetHotkey(wHotkey);
    return Finish();
}

BOOL COXShortcut::GetShowCmd(int& nShowCmd)
{
    if (Validate(m_pShellLink))
        m_hResult = m_pShellLink->GetShowCmd(&nShowCmd);
    return Finish();
}

BOOL COXShortcut::SetShowCmd(int nShowCmd)
{
    if (Validate(m_pShellLink))
        m_hResult = m_pShellLink->SetShowCmd(nShowCmd);
    return Finish();
}

// The shell returns icon path and index together; this keeps the path and GetIconIndex keeps the
// index.
BOOL COXShortcut::GetIconPath(CString& strIconPath)
{
    if (Validate(m_pShellLink)) {
        m_hResult = GetText(strIconPath, kPathChars, [this](LPSTR pszBuffer, int nChars) {
            int nIndex = 0;
            return m_pShellLink->GetIconLocation(pszBuffer, nChars, &nIndex);
        });
    }
    return Finish();
}

BOOL COXShortcut::GetIconIndex(int& nIconIndex)
{
    if (Validate(m_pShellLink)) {
        CString sScratch;
        m_hResult = GetText(sScratch, kPathChars, [this, &nIconIndex](LPSTR pszBuffer, int nChars) {
            return m_pShellLink->GetIconLocation(pszBuffer, nChars, &nIconIndex);
        });
    }
    return Finish();
}

// The shell sets path and index in one call, so the present index is read first and written back
// with the new path. If that read fails, nothing is changed.
BOOL COXShortcut::SetIconPath(const char* pszIconPath)
{
    int nIconIndex = 0;
    if (!GetIconIndex(nIconIndex))
        return FALSE;
    if (Validate(m_pShellLink))
        m_hResult = m_pShellLink->SetIconLocation(pszIconPath, nIconIndex);
    return Finish();
}

// Mirror of SetIconPath: the present path is read and written back with the new index.
BOOL COXShortcut::SetIconIndex(int nIconIndex)
{
    CString sIconPath;
    if (!GetIconPath(sIconPath))
        return FALSE;
    if (Validate(m_pShellLink))
        m_hResult = m_pShellLink->SetIconLocation(sIconPath, nIconIndex);
    return Finish();
}

// Looks for the target if it has moved or been renamed; pWnd owns any dialog shown, and dwFlags
// are the SLR_ flags.
BOOL COXShortcut::Resolve(CWnd* pWnd, DWORD dwFlags)
{
    if (Validate(m_pShellLink))
        m_hResult = m_pShellLink->Resolve(pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr, dwFlags);
    return Finish();
}

// Changes m_hResult only for a null pointer. On TRUE the caller has to store its own result, or
// the previous one would be reported.
BOOL COXShortcut::Validate(void* pInterface)
{
    if (pInterface != nullptr)
        return TRUE;
    m_hResult = E_UNEXPECTED;
    return FALSE;
}

// Only failure codes throw; S_FALSE passes through even with exceptions on.
void COXShortcut::ThrowExceptionIfNeccessary()
{
    if (m_bThrowException && FAILED(m_hResult))
        AfxThrowOleException(m_hResult);
}

// Common ending that gives three outcomes: S_OK returns TRUE, other success codes return FALSE,
// and failures throw or return FALSE depending on the mode chosen in Open.
BOOL COXShortcut::Finish()
{
    ThrowExceptionIfNeccessary();
    return m_hResult == S_OK;
}

// Each interface holds its own reference and needs its own Release. Clearing the pointers makes a
// second call harmless and lets Validate refuse work after Close.
void COXShortcut::ReleaseInterfaces()
{
    if (m_pPersistFile != nullptr) {
        m_pPersistFile->Release();
        m_pPersistFile = nullptr;
    }
    if (m_pShellLink != nullptr) {
        m_pShellLink->Release();
        m_pShellLink = nullptr;
    }
}

// Needs a valid m_pPersistFile, which both callers ensure. It returns the HRESULT instead of
// storing or throwing it, so the caller decides what follows.
HRESULT COXShortcut::SaveFile(const char* pszFileName, BOOL bRemember)
{
    CWidePath widePath(pszFileName);
    if (widePath.Get() == nullptr)
        return E_OUTOFMEMORY;
    return m_pPersistFile->Save(widePath.Get(), bRemember);
}
