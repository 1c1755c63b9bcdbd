// The application and its user-interface thread: message pump, idle processing, profile
// settings in the registry, cursors and icons.
#pragma once

#include <qfc/menu.h>

class QFC_API CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWnd* m_pMainWnd;
    CWnd* m_pActiveWnd;
    BOOL m_bAutoDelete;
    HANDLE m_hThread;
    DWORD m_nThreadID;
    MSG m_msgCur;

    CWinThread();
    virtual ~CWinThread();

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The message loop: pumps, and runs OnIdle with a rising count while the queue is empty.
    virtual int Run();
    // Gets one message and dispatches it unless PreTranslateMessage took it; FALSE on WM_QUIT.
    virtual BOOL PumpMessage();
    // Offers the message to its window and that window's parents (WalkPreTranslateTree).
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL IsIdleMessage(MSG* pMsg);
    // Count 0: command-update pass over the main window; later counts: temporary objects freed.
    // TRUE while more idle work remains.
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL DispatchThreadMessageEx(MSG* msg);
    virtual CWnd* GetMainWnd();

    operator HANDLE() const { return !QfcNotNull(this) ? nullptr : m_hThread; }
};

class QFC_API CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    virtual ~CWinApp();

    HINSTANCE m_hInstance;
    HINSTANCE m_hPrevInstance;
    LPTSTR m_lpCmdLine;
    int m_nCmdShow;
    LPCTSTR m_pszAppName;
    LPCTSTR m_pszExeName;
    LPCTSTR m_pszHelpFilePath;
    // Settings go to HKCU\Software\<m_pszRegistryKey>\<m_pszProfileName> once SetRegistryKey
    // ran; before, m_pszProfileName names an .INI file.
    LPCTSTR m_pszRegistryKey;
    LPCTSTR m_pszProfileName;

    virtual BOOL InitApplication();
    virtual BOOL InitInstance() override;
    virtual int ExitInstance() override;
    virtual int Run() override;
    virtual BOOL OnIdle(LONG lCount) override;
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    virtual void DoWaitCursor(int nCode);

    HCURSOR LoadCursor(LPCTSTR lpszResourceName) const;
    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;
    HCURSOR LoadOEMCursor(UINT nIDCursor) const;
    HICON LoadIcon(LPCTSTR lpszResourceName) const;
    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadStandardIcon(LPCTSTR lpszIconName) const;
    HICON LoadOEMIcon(UINT nIDIcon) const;

    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    // lpszEntry NULL deletes the section; lpszValue NULL deletes the entry.
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    // *ppData is allocated with new[]; the caller deletes it.
    BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);

    // HKCU\Software\<company>\<application>, created as needed; the caller closes it.
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(LPCTSTR lpszSection);

    void SetCurrentHandles();

protected:
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);

    int m_nWaitCursorCount;
    HCURSOR m_hcurWaitCursorRestore;
};

QFC_API CWinApp* AFXAPI AfxGetApp();
QFC_API CWinThread* AFXAPI AfxGetThread();

// Sets the instance handles and the application's names; what WinMain runs before
// InitInstance. Test programs call it (and InitInstance) from their own main.
QFC_API BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine,
                               int nCmdShow);
QFC_API void AFXAPI AfxWinTerm();
// The whole run of the application object: AfxWinInit, InitInstance, Run, AfxWinTerm. The
// program's WinMain returns it (the entry must live in the executable).
QFC_API int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine,
                              int nCmdShow);
QFC_API void AFXAPI AfxPostQuitMessage(int nExitCode);

// Message boxes with the application's title, owned by the main window.
QFC_API int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
QFC_API int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);
