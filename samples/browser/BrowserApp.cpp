// quarnui Browser: a small program built on the quarnui SDK alone. The class library supplies
// WinMain; this file has only the application object.
#include <afxwin.h>
#include <afxdisp.h>
#include <shlobj.h>

#include <cstring>

#include "MainFrame.h"
#include "SelfTest.h"
#include "resource.h"

namespace {

// The user's state: the settings file in the application-data folder, the toolbar layout in
// the registry.
BrowserStore UserStore()
{
    BrowserStore store;
    char szFolder[MAX_PATH] = "";
    if (SUCCEEDED(
            ::SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, szFolder))) {
        CString strFolder = CString(szFolder) + "\\quarnui Browser";
        ::CreateDirectoryA(strFolder, nullptr);
        store.strSettingsFile = strFolder + "\\settings.xml";
    } else {
        ::GetTempPathA(MAX_PATH, szFolder);
        store.strSettingsFile = CString(szFolder) + "quarnui-browser-settings.xml";
    }
    store.strRegistryKey = "Software\\quarnui\\Browser";
    return store;
}

class CBrowserApp : public CWinApp {
public:
    CBrowserApp() : CWinApp("quarnui Browser"), m_nExitCode(1) {}

    BOOL InitInstance() override
    {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES};
        ::InitCommonControlsEx(&icc);
        // The folder picker is a shell object.
        if (!AfxOleInit())
            return FALSE;

        if (__argc > 1 && std::strncmp(__argv[1], "--selftest", 10) == 0) {
            m_nExitCode = RunSelfTest(__argc, __argv);
            return FALSE;
        }
        CMainFrame* pFrame = new CMainFrame(UserStore());
        if (!pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
            return FALSE;
        m_pMainWnd = pFrame;
        pFrame->ShowWindow(m_nCmdShow);
        pFrame->UpdateWindow();
        m_nExitCode = -1;
        return TRUE;
    }

    int ExitInstance() override
    {
        int nLoopCode = CWinApp::ExitInstance();
        return m_nExitCode >= 0 ? m_nExitCode : nLoopCode;
    }

private:
    // The self-test's result or 1 for a failed start; -1 once the message loop runs.
    int m_nExitCode;
};

CBrowserApp theApp;

}  // namespace
