// Reads, creates and edits shell shortcut files (".lnk") through the system's shell-link object.
//
// Every operation reports success as a BOOL and keeps the HRESULT of the last call for
// GetLastError; after an Open that asked for it, failures also throw the OLE exception. The
// calling thread must have initialised COM.
#pragma once

#include <afxwin.h>
#include <shlobj.h>

class AFX_EXT_CLASS COXShortcut : public CObject {
    DECLARE_DYNCREATE(COXShortcut)

public:
    COXShortcut();
    virtual ~COXShortcut();

    // Loads pszShortcutFile or, with a target, creates it pointing there and writes it at once.
    // A name without an extension in its last component gets ".lnk".
    virtual BOOL Open(const char* pszShortcutFile, const char* pszTargetPath = nullptr,
                      BOOL bThrowException = FALSE);
    virtual void Close(BOOL bSave = FALSE);
    // TRUE unless the shortcut is open and unchanged since it was loaded or saved.
    virtual BOOL IsDirty();
    // An empty name writes to the current file; bRemember makes a named file the current one.
    virtual BOOL Save(const char* pszFileName = nullptr, BOOL bRemember = TRUE);

    CString GetCurFile();
    long GetLastError() const;

    BOOL GetPath(CString& sPath, BOOL bUncPriority = FALSE);
    BOOL SetPath(const char* pszPath);
    BOOL SetRelativePath(const char* pszPath);
    BOOL GetIDList(ITEMIDLIST*& pidl);
    BOOL SetIDList(const ITEMIDLIST* pidl);
    BOOL GetArguments(CString& sArgs);
    BOOL SetArguments(const char* pszArgs);
    BOOL GetWorkingDirectory(CString& sDir);
    BOOL SetWorkingDirectory(const char* pszDir);
    BOOL GetDescription(CString& sDesc);
    BOOL SetDescription(const char* pszDesc);
    BOOL GetHotkey(WORD& wHotkey);
    BOOL SetHotkey(WORD wHotkey);
    BOOL GetShowCmd(int& nShowCmd);
    BOOL SetShowCmd(int nShowCmd);
    BOOL GetIconPath(CString& strIconPath);
    BOOL GetIconIndex(int& nIconIndex);
    BOOL SetIconPath(const char* pszIconPath);
    BOOL SetIconIndex(int nIconIndex);
    BOOL Resolve(CWnd* pWnd, DWORD dwFlags);

protected:
    // FALSE (and E_UNEXPECTED as the last result) for a missing interface.
    virtual BOOL Validate(void* pInterface);
    virtual void ThrowExceptionIfNeccessary();

    CString m_sCurFile;
    IShellLinkA* m_pShellLink;
    IPersistFile* m_pPersistFile;
    HRESULT m_hResult;
    BOOL m_bThrowException;

private:
    BOOL Finish();
    void ReleaseInterfaces();
    HRESULT SaveFile(const char* pszFileName, BOOL bRemember);
};
