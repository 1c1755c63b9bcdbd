// The application object and its thread: message loop, idle processing, profile settings,
// cursors, icons and message boxes.
#include <afxwin.h>
#include <afxres.h>
#include <qfc/tooltipctrl.h>

#include <stdlib.h>

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

// Handlers travel as AFX_PMSG and are cast back to the type their signature code names.
#pragma GCC diagnostic ignored "-Wcast-function-type"

CWinThread::CWinThread()
    : m_pMainWnd(nullptr), m_pActiveWnd(nullptr), m_bAutoDelete(TRUE), m_hThread(nullptr),
      m_nThreadID(0)
{
    // ExitInstance reads wParam from here, so a thread that fetched no message exits with 0.
    memset(&m_msgCur, 0, sizeof(m_msgCur));
}

CWinThread::~CWinThread()
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    // Cleared only if this object is still the registered one; another thread object may have
    // taken its place.
    if (pState->m_pCurrentWinThread == this)
        pState->m_pCurrentWinThread = nullptr;
}

BOOL CWinThread::InitInstance()
{
    // FALSE makes AfxWinMain skip the message loop and go to ExitInstance. A derived class returns
    // TRUE to have Run called, as CWinApp does.
    return FALSE;
}

int CWinThread::ExitInstance()
{
    // After WM_QUIT this is the exit code that was given to PostQuitMessage.
    return (int)m_msgCur.wParam;
}

CWnd* CWinThread::GetMainWnd()
{
    return m_pMainWnd;
}

// FALSE means WM_QUIT arrived. The message stays in m_msgCur, where Run and ExitInstance read it.
BOOL CWinThread::PumpMessage()
{
    if (!::GetMessageA(&m_msgCur, nullptr, 0, 0))
        return FALSE;
    // WM_KICKIDLE just wakes the loop and is not dispatched. A message that PreTranslateMessage
    // has used up must not reach its window as well.
    if (m_msgCur.message != WM_KICKIDLE && !PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageA(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinThread::DispatchThreadMessageEx(MSG* pMsg)
{
    const AFX_MSGMAP_ENTRY* pEntry = AfxFindMessageEntry(GetMessageMap(), pMsg->message, 0, 0);
    // The handler is called with WPARAM and LPARAM and without a return value, so an ordinary map
    // entry must carry the matching signature AfxSig_vwl.
    if (pEntry == nullptr || (pEntry->nMessage != 0xC000 && pEntry->nSig != AfxSig_vwl))
        return FALSE;
    (this->*(void(CCmdTarget::*)(WPARAM, LPARAM))pEntry->pfn)(pMsg->wParam, pMsg->lParam);
    return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    // A message without a window has no window procedure to go to, so the thread's own message map
    // is tried first.
    if (pMsg->hwnd == nullptr && DispatchThreadMessageEx(pMsg))
        return TRUE;
    // from the target up to the main window
    CWnd* pMainWnd = AfxGetMainWnd();
    if (CWnd::WalkPreTranslateTree(pMainWnd->GetSafeHwnd(), pMsg))
        return TRUE;
    // a message of a modeless window outside the main window still gets the main window's
    // translation (its accelerators)
    if (pMainWnd != nullptr && pMsg->hwnd != nullptr) {
        CWnd* pWnd = CWnd::FromHandle(pMsg->hwnd);
        if (pWnd->GetTopLevelParent() != pMainWnd)
            return pMainWnd->PreTranslateMessage(pMsg);
    }
    // Nobody used the message; PumpMessage now translates and dispatches it.
    return FALSE;
}

// TRUE makes Run start a new idle round with count 0. Windows can send mouse moves for a cursor
// that stands still; without the comparison they would restart idle work again and again.
BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        // a mouse move that did not move wakes nothing up
        if (pState->m_ptCursorLast.x == pMsg->pt.x && pState->m_ptCursorLast.y == pMsg->pt.y &&
            pMsg->message == pState->m_nMsgLast)
            return FALSE;
        // Remembered for real moves only. The message number counts as well, so going from the
        // client area to the frame is a change even at the same point.
        pState->m_ptCursorLast = pMsg->pt;
        pState->m_nMsgLast = pMsg->message;
        return TRUE;
    }
    // painting and the caret's blink timer
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118;
}

// Counts up to 0 update the user interface and higher ones free the temporary objects. The result
// is TRUE for negative counts alone, so under Run, which starts at 0, this version gets a single
// call per round; CWinApp::OnIdle asks for the second one.
BOOL CWinThread::OnIdle(LONG lCount)
{
    if (lCount <= 0) {
        CWnd* pMainWnd = m_pMainWnd;
        if (pMainWnd != nullptr && pMainWnd->m_hWnd != nullptr && pMainWnd->IsWindowVisible()) {
            // Keeps the temporary window objects alive while the update handlers run, since those
            // may hold pointers to them.
            AfxLockTempMaps();
            AfxCallWndProc(pMainWnd, pMainWnd->m_hWnd, WM_IDLEUPDATECMDUI, (WPARAM)TRUE, 0);
            pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, (WPARAM)TRUE, 0, TRUE, TRUE);
            AfxUnlockTempMaps(FALSE);
        }
    } else {
        AfxDeleteTempMaps();
    }
    return lCount < 0;
}

// Alternates between idle work, while the queue is empty, and pumping until it is empty again.
// With CWinApp::OnIdle a round goes: count 0 returns TRUE, count 1 returns FALSE, bIdle drops, and
// GetMessage inside PumpMessage waits without using the processor.
int CWinThread::Run()
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    for (;;) {
        // PM_NOREMOVE leaves the message in the queue for PumpMessage to fetch.
        while (bIdle && !::PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++))
                bIdle = FALSE;
        }
        do {
            // ExitInstance is called from here, so AfxWinMain must not call it again after Run.
            if (!PumpMessage())
                return ExitInstance();
            // A message that may have changed the state earns a fresh idle round from count 0.
            if (IsIdleMessage(&m_msgCur)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

// ---------------------------------------------------------------------------------------------

namespace {

// Null stays null, which the rest of the class reads as "not set". The copies come from _strdup
// and are given back with free.
LPTSTR DupString(LPCTSTR psz)
{
    return psz != nullptr ? _strdup(psz) : nullptr;
}

}  // namespace

CWinApp::CWinApp(LPCTSTR lpszAppName)
    : m_hInstance(nullptr), m_hPrevInstance(nullptr), m_lpCmdLine(nullptr),
      m_nCmdShow(SW_SHOWNORMAL), m_pszAppName(DupString(lpszAppName)), m_pszExeName(nullptr),
      m_pszHelpFilePath(nullptr), m_pszRegistryKey(nullptr), m_pszProfileName(nullptr),
      m_nWaitCursorCount(0), m_hcurWaitCursorRestore(nullptr)
{
    // Registration happens at construction, so the object must exist before AfxWinMain, which
    // finds it through AfxGetThread and AfxGetApp.
    AfxGetModuleState()->m_pCurrentWinApp = this;
    AfxGetThreadState()->m_pCurrentWinThread = this;
    m_hThread = ::GetCurrentThread();
    m_nThreadID = ::GetCurrentThreadId();
}

CWinApp::~CWinApp()
{
    AFX_MODULE_STATE* pModuleState = AfxGetModuleState();
    if (pModuleState->m_pCurrentWinApp == this)
        pModuleState->m_pCurrentWinApp = nullptr;
    // The module state points into our own string and must forget it before the string is freed.
    if (pModuleState->m_lpszCurrentAppName == m_pszAppName)
        pModuleState->m_lpszCurrentAppName = nullptr;
    // The five strings are freed with free, so code that replaces one must allocate it with malloc
    // or _strdup, not new.
    free((void*)m_pszAppName);
    free((void*)m_pszExeName);
    free((void*)m_pszHelpFilePath);
    free((void*)m_pszRegistryKey);
    free((void*)m_pszProfileName);
}

// Derives the names not set yet from the module path. For "C:\Apps\Demo.exe" the program name
// becomes Demo, the help file "C:\Apps\Demo.HLP" and the profile "Demo.INI". Strings that are
// already set are kept.
void CWinApp::SetCurrentHandles()
{
    // The spare bytes leave room to append .HLP to a long path without an extension.
    char szBuff[MAX_PATH + 8];
    DWORD nLen = ::GetModuleFileNameA(m_hInstance, szBuff, MAX_PATH);
    // A length of MAX_PATH means the path was cut off, so a fixed name is used instead.
    if (nLen == 0 || nLen >= MAX_PATH)
        lstrcpyA(szBuff, "APP.EXE");
    char* pszName = szBuff;
    for (char* p = szBuff; *p != '\0'; p++) {
        if (*p == '\\' || *p == '/' || *p == ':')
            pszName = p + 1;
    }
    // The search starts at the file name, so a dot in a directory name is not taken for the
    // extension.
    char* pszExt = strrchr(pszName, '.');
    if (pszExt == nullptr)
        pszExt = pszName + lstrlenA(pszName);
    *pszExt = '\0';

    if (m_pszExeName == nullptr)
        m_pszExeName = DupString(pszName);
    // The title comes from the constructor's argument, else from the string resource, else from
    // the program name.
    if (m_pszAppName == nullptr) {
        char szTitle[256];
        if (AfxLoadString(AFX_IDS_APP_TITLE, szTitle, sizeof(szTitle)) != 0)
            m_pszAppName = DupString(szTitle);
        else
            m_pszAppName = DupString(m_pszExeName);
    }
    AfxGetModuleState()->m_lpszCurrentAppName = m_pszAppName;
    if (m_pszHelpFilePath == nullptr) {
        // The extension is written at the cut and removed again, so szBuff ends as it was.
        lstrcpyA(pszExt, ".HLP");
        m_pszHelpFilePath = DupString(szBuff);
        *pszExt = '\0';
    }
    if (m_pszProfileName == nullptr) {
        char szIni[MAX_PATH + 8];
        // At most MAX_PATH - 1 characters are copied, and the 5 bytes of ".INI" with its
        // terminator still fit in the 8 spare ones. Without a directory, the profile functions
        // look for the file in the Windows directory.
        lstrcpynA(szIni, m_pszExeName, MAX_PATH);
        lstrcatA(szIni, ".INI");
        m_pszProfileName = DupString(szIni);
    }
}

BOOL CWinApp::InitApplication()
{
    return TRUE;
}

BOOL CWinApp::InitInstance()
{
    // Unlike the base class, the default lets the message loop run.
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return (int)m_msgCur.wParam;
}

int CWinApp::Run()
{
    return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    // count 0 updates the user interface, count 1 frees the temporary objects
    if (lCount <= 1)
        CWinThread::OnIdle(lCount);
    // TRUE after count 0 makes Run call once more with 1, the pass that frees the temporary
    // objects.
    return lCount < 1;
}

// nCode is added to a nesting count: 1 begins a wait, -1 ends it, 0 shows the hourglass again if a
// wait is on. For +1, +1, -1, -1 the count goes 1, 2, 1, 0, and the old cursor returns at the last
// step.
void CWinApp::DoWaitCursor(int nCode)
{
    m_nWaitCursorCount += nCode;
    if (m_nWaitCursorCount > 0) {
        HCURSOR hcurPrev = ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
        // Saved at the outermost level only; deeper down the previous cursor is the hourglass
        // itself.
        if (nCode > 0 && m_nWaitCursorCount == 1)
            m_hcurWaitCursorRestore = hcurPrev;
    } else {
        // An end without a beginning would leave the count negative and make the next wait cursor
        // fail to show.
        m_nWaitCursorCount = 0;
        ::SetCursor(m_hcurWaitCursorRestore);
    }
}

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT)
{
    HWND hWndTop;
    HWND hWnd = CWnd::GetSafeOwner_(nullptr, &hWndTop);
    // A box without an icon gets the exclamation mark for these four button sets: MB_YESNO alone
    // gains it, while MB_RETRYCANCEL stays bare.
    if ((nType & MB_ICONMASK) == 0) {
        UINT nButtons = nType & MB_TYPEMASK;
        if (nButtons == MB_OK || nButtons == MB_OKCANCEL || nButtons == MB_YESNO ||
            nButtons == MB_YESNOCANCEL)
            nType |= MB_ICONEXCLAMATION;
    }
    int nResult = ::MessageBoxA(hWnd, lpszPrompt, m_pszAppName, nType);
    // GetSafeOwner_ reports in hWndTop a window that has to be enabled again once the box is
    // closed.
    if (hWndTop != nullptr)
        ::EnableWindow(hWndTop, TRUE);
    return nResult;
}

HCURSOR CWinApp::LoadCursor(LPCTSTR lpszResourceName) const
{
    // Looks up which module holds the resource; cursors are filed under their group type, not
    // RT_CURSOR.
    return ::LoadCursorA(AfxFindResourceHandle(lpszResourceName, RT_GROUP_CURSOR),
                         lpszResourceName);
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const
{
    return LoadCursor(MAKEINTRESOURCE(nIDResource));
}

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const
{
    // A null module selects the cursors that come with Windows.
    return ::LoadCursorA(nullptr, lpszCursorName);
}

HCURSOR CWinApp::LoadOEMCursor(UINT nIDCursor) const
{
    return ::LoadCursorA(nullptr, MAKEINTRESOURCE(nIDCursor));
}

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const
{
    return ::LoadIconA(AfxFindResourceHandle(lpszResourceName, RT_GROUP_ICON), lpszResourceName);
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return LoadIcon(MAKEINTRESOURCE(nIDResource));
}

HICON CWinApp::LoadStandardIcon(LPCTSTR lpszIconName) const
{
    return ::LoadIconA(nullptr, lpszIconName);
}

HICON CWinApp::LoadOEMIcon(UINT nIDIcon) const
{
    return ::LoadIconA(nullptr, MAKEINTRESOURCE(nIDIcon));
}

// ---------------------------------------------------------------------------------------------
// Profile settings

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    // A non-null m_pszRegistryKey is the switch by which the profile functions below choose the
    // registry over the .INI file.
    free((void*)m_pszRegistryKey);
    m_pszRegistryKey = DupString(lpszRegistryKey);
    // from now on the settings live under the application's name, not in an .INI file
    free((void*)m_pszProfileName);
    // The application name must be known by now, so call this after SetCurrentHandles has run.
    // With a null name GetAppRegistryKey gives up and reads return their defaults.
    m_pszProfileName = DupString(m_pszAppName);
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    char szRegistryKey[256];
    // Without the string resource nothing changes, and the settings stay in the .INI file.
    if (AfxLoadString(nIDRegistryKey, szRegistryKey, sizeof(szRegistryKey)) == 0)
        return;
    SetRegistryKey(szRegistryKey);
}

// Opens or creates HKEY_CURRENT_USER\Software\<registry key>\<profile name>. The caller closes the
// returned key; null means failure.
HKEY CWinApp::GetAppRegistryKey()
{
    if (m_pszRegistryKey == nullptr || m_pszProfileName == nullptr)
        return nullptr;
    HKEY hAppKey = nullptr;
    HKEY hSoftKey = nullptr;
    HKEY hCompanyKey = nullptr;
    DWORD dw;
    // The && chain stops at the first failure, and the handles not reached stay null for the
    // cleanup below.
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_WRITE | KEY_READ, &hSoftKey) ==
            ERROR_SUCCESS &&
        ::RegCreateKeyExA(hSoftKey, m_pszRegistryKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_WRITE | KEY_READ, nullptr, &hCompanyKey, &dw) == ERROR_SUCCESS) {
        if (::RegCreateKeyExA(hCompanyKey, m_pszProfileName, 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_WRITE | KEY_READ, nullptr, &hAppKey, &dw) != ERROR_SUCCESS)
            hAppKey = nullptr;
    }
    // An open key does not depend on its parents' handles, so both are closed even on success.
    if (hSoftKey != nullptr)
        ::RegCloseKey(hSoftKey);
    if (hCompanyKey != nullptr)
        ::RegCloseKey(hCompanyKey);
    return hAppKey;
}

// RegCreateKeyExA creates what it does not find, so even reading a setting leaves the section key
// behind. The caller closes the returned key.
HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection)
{
    if (lpszSection == nullptr)
        return nullptr;
    HKEY hAppKey = GetAppRegistryKey();
    if (hAppKey == nullptr)
        return nullptr;
    HKEY hSectionKey = nullptr;
    DWORD dw;
    if (::RegCreateKeyExA(hAppKey, lpszSection, 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_WRITE | KEY_READ, nullptr, &hSectionKey, &dw) != ERROR_SUCCESS)
        hSectionKey = nullptr;
    ::RegCloseKey(hAppKey);
    return hSectionKey;
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    if (m_pszRegistryKey == nullptr)
        return ::GetPrivateProfileIntA(lpszSection, lpszEntry, nDefault, m_pszProfileName);
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == nullptr)
        return (UINT)nDefault;
    DWORD dwValue = 0;
    DWORD dwType = 0;
    // In goes the buffer size, out comes the stored size, which is checked below.
    DWORD dwCount = sizeof(DWORD);
    LONG lResult =
        ::RegQueryValueExA(hSecKey, lpszEntry, nullptr, &dwType, (LPBYTE)&dwValue, &dwCount);
    ::RegCloseKey(hSecKey);
    // a value of another type or size is not a number of ours
    if (lResult != ERROR_SUCCESS || dwType != REG_DWORD || dwCount != sizeof(DWORD))
        return (UINT)nDefault;
    return (UINT)dwValue;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    if (m_pszRegistryKey == nullptr) {
        // The longest number, -2147483648, needs 12 bytes with its terminator.
        char szT[16];
        wsprintfA(szT, "%d", nValue);
        return ::WritePrivateProfileStringA(lpszSection, lpszEntry, szT, m_pszProfileName);
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == nullptr)
        return FALSE;
    // The bits are kept: -1 is stored as 0xFFFFFFFF, and the UINT that GetProfileInt returns turns
    // into -1 again when cast to int.
    DWORD dwValue = (DWORD)nValue;
    LONG lResult =
        ::RegSetValueExA(hSecKey, lpszEntry, 0, REG_DWORD, (const BYTE*)&dwValue, sizeof(dwValue));
    ::RegCloseKey(hSecKey);
    return lResult == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    if (m_pszRegistryKey == nullptr) {
        // Text from an .INI file is cut at 4095 characters.
        char szT[4096];
        ::GetPrivateProfileStringA(lpszSection, lpszEntry,
                                   lpszDefault != nullptr ? lpszDefault : "", szT, sizeof(szT),
                                   m_pszProfileName);
        return CString(szT);
    }
    // Holds the default from the start, so a missing key, a missing value or another type returns
    // it unchanged.
    CString strValue(lpszDefault != nullptr ? lpszDefault : "");
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == nullptr)
        return strValue;
    DWORD dwType = 0;
    DWORD dwCount = 0;
    // A null buffer asks for the type and size alone; the text is fetched by a second query.
    LONG lResult = ::RegQueryValueExA(hSecKey, lpszEntry, nullptr, &dwType, nullptr, &dwCount);
    if (lResult == ERROR_SUCCESS && (dwType == REG_SZ || dwType == REG_EXPAND_SZ)) {
        // the stored text need not end in a terminator: room for one more
        LPTSTR p = strValue.GetBufferSetLength((int)dwCount);
        DWORD dwGot = dwCount;
        lResult = ::RegQueryValueExA(hSecKey, lpszEntry, nullptr, &dwType, (LPBYTE)p, &dwGot);
        // The value may have changed between the two queries; if it no longer fits, the default is
        // used.
        if (lResult == ERROR_SUCCESS && dwGot <= dwCount) {
            // "abc" stored with its terminator gives dwGot = 4, so the extra zero goes to p[4].
            // ReleaseBuffer then measures up to the first zero and sets the length to 3.
            // REG_EXPAND_SZ text comes back with its variables unexpanded.
            p[dwGot] = '\0';
            strValue.ReleaseBuffer();
        } else {
            strValue.ReleaseBuffer(0);
            strValue = lpszDefault != nullptr ? lpszDefault : "";
        }
    }
    ::RegCloseKey(hSecKey);
    return strValue;
}

// Both stores follow the same convention: a null entry deletes the whole section, a null value
// deletes the one entry.
BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    if (m_pszRegistryKey == nullptr)
        return ::WritePrivateProfileStringA(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
    LONG lResult;
    if (lpszEntry == nullptr) {
        // Works from the parent key, since a key is deleted by name from above and GetSectionKey
        // would first create a missing section.
        HKEY hAppKey = GetAppRegistryKey();
        if (hAppKey == nullptr)
            return FALSE;
        lResult = ::RegDeleteKeyA(hAppKey, lpszSection);
        ::RegCloseKey(hAppKey);
    } else if (lpszValue == nullptr) {
        HKEY hSecKey = GetSectionKey(lpszSection);
        if (hSecKey == nullptr)
            return FALSE;
        lResult = ::RegDeleteValueA(hSecKey, lpszEntry);
        ::RegCloseKey(hSecKey);
    } else {
        HKEY hSecKey = GetSectionKey(lpszSection);
        if (hSecKey == nullptr)
            return FALSE;
        // The size of a REG_SZ value includes the terminator.
        lResult = ::RegSetValueExA(hSecKey, lpszEntry, 0, REG_SZ, (const BYTE*)lpszValue,
                                   lstrlenA(lpszValue) + 1);
        ::RegCloseKey(hSecKey);
    }
    return lResult == ERROR_SUCCESS;
}

// On TRUE the caller owns *ppData and frees it with delete[]. On FALSE the pointer is null and the
// count 0, except when an argument was null and nothing was written.
BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    if (ppData == nullptr || pBytes == nullptr)
        return FALSE;
    *ppData = nullptr;
    *pBytes = 0;
    if (m_pszRegistryKey == nullptr) {
        // the .INI form: two letters per byte, low nibble first
        CString str = GetProfileString(lpszSection, lpszEntry, nullptr);
        int nLen = str.GetLength();
        // Two letters make a byte, so an odd length is damaged data; a missing entry arrives as
        // length 0.
        if (nLen == 0 || (nLen % 2) != 0)
            return FALSE;
        LPCTSTR psz = str;
        for (int i = 0; i < nLen; i++) {
            // The sixteen letters A to P stand for the nibbles 0 to 15. All are checked before
            // anything is allocated.
            if (psz[i] < 'A' || psz[i] > 'P')
                return FALSE;
        }
        *pBytes = (UINT)nLen / 2;
        *ppData = new BYTE[*pBytes];
        // "PC" gives 15 for the low and 2 for the high nibble: (2 << 4) + 15 = 0x2F.
        for (UINT i = 0; i < *pBytes; i++)
            (*ppData)[i] = (BYTE)(((psz[i * 2 + 1] - 'A') << 4) + (psz[i * 2] - 'A'));
        return TRUE;
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == nullptr)
        return FALSE;
    DWORD dwType = 0;
    DWORD dwCount = 0;
    LONG lResult = ::RegQueryValueExA(hSecKey, lpszEntry, nullptr, &dwType, nullptr, &dwCount);
    // At least one byte is allocated, so that an empty binary value still yields a non-null
    // pointer, which the final return takes as success.
    if (lResult == ERROR_SUCCESS && dwType == REG_BINARY) {
        *ppData = new BYTE[dwCount > 0 ? dwCount : 1];
        DWORD dwGot = dwCount;
        lResult = ::RegQueryValueExA(hSecKey, lpszEntry, nullptr, &dwType, *ppData, &dwGot);
        if (lResult == ERROR_SUCCESS && dwGot <= dwCount) {
            *pBytes = dwGot;
        } else {
            delete[] * ppData;
            *ppData = nullptr;
        }
    }
    ::RegCloseKey(hSecKey);
    // Either the data was read in full or the pointer is null again by now.
    return *ppData != nullptr;
}

// In an .INI file the bytes become letters, the reverse of GetProfileBinary: 0x2F is written as
// "PC", low nibble first. The registry stores them as they are.
BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    if (m_pszRegistryKey == nullptr) {
        // Two letters per byte and the terminator.
        char* psz = new char[nBytes * 2 + 1];
        for (UINT i = 0; i < nBytes; i++) {
            psz[i * 2] = (char)((pData[i] & 0x0F) + 'A');
            psz[i * 2 + 1] = (char)(((pData[i] >> 4) & 0x0F) + 'A');
        }
        psz[nBytes * 2] = '\0';
        BOOL bResult = WriteProfileString(lpszSection, lpszEntry, psz);
        delete[] psz;
        return bResult;
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == nullptr)
        return FALSE;
    LONG lResult = ::RegSetValueExA(hSecKey, lpszEntry, 0, REG_BINARY, pData, nBytes);
    ::RegCloseKey(hSecKey);
    return lResult == ERROR_SUCCESS;
}

// ---------------------------------------------------------------------------------------------
// Globals

CWinApp* AFXAPI AfxGetApp()
{
    return AfxGetModuleState()->m_pCurrentWinApp;
}

CWinThread* AFXAPI AfxGetThread()
{
    // Kept per thread, so the answer differs between threads and can be null, while AfxGetApp
    // reads the module's state.
    return AfxGetThreadState()->m_pCurrentWinThread;
}

CWnd* AFXAPI AfxGetMainWnd()
{
    CWinThread* pThread = AfxGetThread();
    return pThread != nullptr ? pThread->GetMainWnd() : nullptr;
}

void AFXAPI AfxPostQuitMessage(int nExitCode)
{
    ::PostQuitMessage(nExitCode);
}

BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    AFX_MODULE_STATE* pModuleState = AfxGetModuleState();
    pModuleState->m_hCurrentInstanceHandle = hInstance;
    pModuleState->m_hCurrentResourceHandle = hInstance;
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr) {
        // m_hInstance must be set before SetCurrentHandles, which asks for the path of that
        // module.
        pApp->m_hInstance = hInstance;
        pApp->m_hPrevInstance = hPrevInstance;
        pApp->m_lpCmdLine = lpCmdLine;
        pApp->m_nCmdShow = nCmdShow;
        pApp->SetCurrentHandles();
    }
    return TRUE;
}

// Frees what the calling thread's state holds, the tooltip window and the hook, so it has to run
// on that thread. The pointers are cleared afterwards, and a second call finds nothing to do.
void AFXAPI AfxWinTerm()
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_pToolTip != nullptr) {
        pState->m_pToolTip->DestroyWindow();
        delete pState->m_pToolTip;
        pState->m_pToolTip = nullptr;
    }
    if (pState->m_hHookOldCbtFilter != nullptr) {
        ::UnhookWindowsHookEx(pState->m_hHookOldCbtFilter);
        pState->m_hHookOldCbtFilter = nullptr;
    }
}

// Initialises, runs the thread and cleans up. The result stays -1 if there is no thread object or
// initialisation fails.
int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    int nReturnCode = -1;
    CWinThread* pThread = AfxGetThread();
    CWinApp* pApp = AfxGetApp();
    // The application may be null, since a bare CWinThread can be run too; InitApplication is then
    // skipped.
    if (pThread != nullptr && AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow) &&
        (pApp == nullptr || pApp->InitApplication())) {
        if (!pThread->InitInstance()) {
            // A failed InitInstance may already have created the main window. It is destroyed
            // before ExitInstance supplies the return code.
            if (pThread->m_pMainWnd != nullptr)
                pThread->m_pMainWnd->DestroyWindow();
            nReturnCode = pThread->ExitInstance();
        } else {
            nReturnCode = pThread->Run();
        }
    }
    AfxWinTerm();
    return nReturnCode;
}

int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    CWinApp* pApp = AfxGetApp();
    // Going through the application object lets a derived class replace the box by overriding
    // DoMessageBox.
    if (pApp != nullptr)
        return pApp->DoMessageBox(lpszText, nType, nIDHelp);
    HWND hWndTop;
    HWND hWnd = CWnd::GetSafeOwner_(nullptr, &hWndTop);
    // There is no application name to show, and with a null title Windows puts up its standard
    // one.
    int nResult = ::MessageBoxA(hWnd, lpszText, nullptr, nType);
    if (hWndTop != nullptr)
        ::EnableWindow(hWndTop, TRUE);
    return nResult;
}

int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString string;
    string.LoadString(nIDPrompt);
    // -1 means that no help topic was given, and the prompt's own identifier is used for it.
    if (nIDHelp == (UINT)-1)
        nIDHelp = nIDPrompt;
    return AfxMessageBox(string, nType, nIDHelp);
}
