// A class-library application with no WinMain or main of its own: the static entry library
// supplies it. Its exit code tells the test what the application object saw.
#include <afxwin.h>

#include <cstdlib>
#include <cstring>

namespace {

// The command line is "<n>" (InitInstance fails, exit 10 + n) or "run <n>" (the message loop
// runs until a quit message with code n). Codes 1-3 name the first thing that was wrong.
class CEntryHostApp : public CWinApp {
public:
    CEntryHostApp() : CWinApp("entry host") {}

    BOOL InitInstance() override
    {
        if (AfxGetApp() != this || AfxGetThread() != this)
            m_nExitCode = 1;
        else if (m_hInstance != ::GetModuleHandleA(nullptr) ||
                 AfxGetInstanceHandle() != m_hInstance)
            m_nExitCode = 2;
        else if (m_lpCmdLine == nullptr)
            m_nExitCode = 3;
        else if (std::strncmp(m_lpCmdLine, "run ", 4) == 0) {
            ::PostQuitMessage(std::atoi(m_lpCmdLine + 4));
            return TRUE;
        } else
            m_nExitCode = 10 + std::atoi(m_lpCmdLine);
        return FALSE;
    }

    int ExitInstance() override
    {
        int nLoopCode = CWinApp::ExitInstance();
        return m_nExitCode >= 0 ? m_nExitCode : nLoopCode;
    }

private:
    int m_nExitCode = -1;
};

CEntryHostApp theApp;

}  // namespace
