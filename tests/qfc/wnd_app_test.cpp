// What hangs on the application: its names, idle clean-up of temporary objects and the profile
// settings.
#include "wnd_testutil.h"

#include <testsupport/registry.h>

#include <gtest/gtest.h>

#include <string>

TEST(WndApp, ApplicationIsTheCurrentThreadAndKnowsItsNames)
{
    ASSERT_NE(nullptr, AfxGetApp());
    EXPECT_EQ(static_cast<CWinThread*>(AfxGetApp()), AfxGetThread());
    ASSERT_NE(nullptr, AfxGetApp()->m_pszExeName);
    EXPECT_STREQ("test_qfc", AfxGetApp()->m_pszExeName);
    EXPECT_NE(nullptr, AfxGetApp()->m_pszAppName);
}

TEST(WndApp, TemporaryWindowObjectsAreFreedAtIdle)
{
    HWND hWnd = ::CreateWindowExA(0, "STATIC", "plain", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(nullptr, hWnd);
    CWnd* pTemp = CWnd::FromHandle(hWnd);
    ASSERT_NE(nullptr, pTemp);
    EXPECT_EQ(pTemp, CWnd::FromHandle(hWnd));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
    CHandleMap* pMap = AfxGetThreadState()->m_pmapHWND;
    ASSERT_NE(nullptr, pMap);
    EXPECT_GT(pMap->GetTemporaryCount(), 0);

    // count 0 is the update pass, count 1 the clean-up
    EXPECT_TRUE(AfxGetApp()->OnIdle(0));
    EXPECT_GT(pMap->GetTemporaryCount(), 0);
    EXPECT_FALSE(AfxGetApp()->OnIdle(1));
    EXPECT_EQ(0, pMap->GetTemporaryCount());
    ::DestroyWindow(hWnd);
}

TEST(WndApp, RunPumpsUntilQuitAndAnswersItsCode)
{
    CWnd wnd;
    ASSERT_TRUE(
        wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // a posted message is dispatched on the way (closing destroys the window)
    wnd.PostMessage(WM_CLOSE);
    ::PostQuitMessage(5);
    EXPECT_EQ(5, AfxGetApp()->Run());
    EXPECT_EQ(nullptr, wnd.m_hWnd);
}

namespace {

// An application object of the test's own for the settings, kept out of the process's current
// state so the host application stays the current one.
class CProfileApp : public CWinApp {
public:
    CProfileApp() : CWinApp("QfcProfileTest") {}
    using CWinApp::SetRegistryKey;
};

class WndProfile : public ::testing::Test {
protected:
    CWinApp* m_pHost = AfxGetApp();
    CWinThread* m_pHostThread = AfxGetThread();
    LPCTSTR m_pszHostName = AfxGetModuleState()->m_lpszCurrentAppName;
    CProfileApp app;
    CString m_strIniName;
    void SetUp() override
    {
        AfxGetModuleState()->m_pCurrentWinApp = m_pHost;
        AfxGetThreadState()->m_pCurrentWinThread = m_pHostThread;
        app.m_hInstance = ::GetModuleHandleA(nullptr);
        app.SetCurrentHandles();
        AfxGetModuleState()->m_lpszCurrentAppName = m_pszHostName;
        m_strIniName = app.m_pszProfileName;
        app.SetRegistryKey("QuarnWndTestCompany");
    }
    void TearDown() override
    {
        quarn::test::DeleteKeyTree(HKEY_CURRENT_USER, "Software\\QuarnWndTestCompany");
    }
};

}  // namespace

TEST_F(WndProfile, ValuesRoundTripUnderCompanyAndApplication)
{
    // an .INI file named after the program until the registry key is set
    EXPECT_STREQ("test_qfc.INI", m_strIniName);
    EXPECT_STREQ("QuarnWndTestCompany", app.m_pszRegistryKey);
    EXPECT_STREQ("QfcProfileTest", app.m_pszProfileName);

    EXPECT_TRUE(app.WriteProfileInt("Numbers", "Answer", -42));
    EXPECT_EQ((UINT)-42, app.GetProfileInt("Numbers", "Answer", 7));
    EXPECT_EQ(7u, app.GetProfileInt("Numbers", "Missing", 7));

    EXPECT_TRUE(app.WriteProfileString("Texts", "Greeting", "hello"));
    EXPECT_STREQ("hello", app.GetProfileString("Texts", "Greeting", "x"));
    EXPECT_STREQ("x", app.GetProfileString("Texts", "Missing", "x"));

    BYTE data[] = {0, 1, 0xFE, 0x80};
    EXPECT_TRUE(app.WriteProfileBinary("Blobs", "Data", data, sizeof(data)));
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    ASSERT_TRUE(app.GetProfileBinary("Blobs", "Data", &pData, &nBytes));
    ASSERT_EQ(sizeof(data), nBytes);
    EXPECT_EQ(0, memcmp(data, pData, nBytes));
    delete[] pData;

    // where it all went
    CString strKey =
        CString("Software\\QuarnWndTestCompany\\") + app.m_pszProfileName + "\\Numbers";
    HKEY hKey;
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExA(HKEY_CURRENT_USER, strKey, 0, KEY_READ, &hKey));
    DWORD dwValue = 0, dwType = 0, cb = sizeof(dwValue);
    EXPECT_EQ(ERROR_SUCCESS,
              ::RegQueryValueExA(hKey, "Answer", nullptr, &dwType, (LPBYTE)&dwValue, &cb));
    EXPECT_EQ((DWORD)REG_DWORD, dwType);
    ::RegCloseKey(hKey);
}

TEST_F(WndProfile, ValuesOfAnotherTypeReadAsTheDefault)
{
    EXPECT_TRUE(app.WriteProfileString("Mixed", "Number", "12"));
    EXPECT_EQ(5u, app.GetProfileInt("Mixed", "Number", 5));
    EXPECT_TRUE(app.WriteProfileInt("Mixed", "Text", 3));
    EXPECT_STREQ("dflt", app.GetProfileString("Mixed", "Text", "dflt"));
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    EXPECT_FALSE(app.GetProfileBinary("Mixed", "Text", &pData, &nBytes));
    EXPECT_EQ(nullptr, pData);
}

TEST_F(WndProfile, NullValueDeletesEntryAndNullEntryDeletesSection)
{
    EXPECT_TRUE(app.WriteProfileString("Gone", "A", "1"));
    EXPECT_TRUE(app.WriteProfileString("Gone", "B", "2"));
    EXPECT_TRUE(app.WriteProfileString("Gone", "A", nullptr));
    EXPECT_STREQ("-", app.GetProfileString("Gone", "A", "-"));
    EXPECT_STREQ("2", app.GetProfileString("Gone", "B", "-"));
    EXPECT_TRUE(app.WriteProfileString("Gone", nullptr, nullptr));
    EXPECT_STREQ("-", app.GetProfileString("Gone", "B", "-"));
}

// A host linked with the static entry writes no WinMain: it hands the instance and the command
// line to the application object, whose InitInstance, Run and ExitInstance decide the exit code.
TEST(WndApp, StaticEntryRunsTheApplicationObject)
{
    char szPath[MAX_PATH];
    DWORD nLength = ::GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    ASSERT_GT(nLength, 0u);
    std::string host(szPath, nLength);
    host = host.substr(0, host.find_last_of("\\/") + 1) + "qfc_entryhost.exe";
    struct Case {
        const char* pszArgs;
        DWORD dwExitCode;
    };
    const Case cases[] = {
        {"5", 15},     // InitInstance fails: ExitInstance's code
        {"run 3", 3},  // the message loop ends with the quit message's code
        {"run 0", 0},
    };
    for (const Case& c : cases) {
        std::string commandLine = "\"" + host + "\" " + c.pszArgs;
        STARTUPINFOA si = {};
        si.cb = sizeof(si);
        PROCESS_INFORMATION pi = {};
        ASSERT_TRUE(::CreateProcessA(host.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0,
                                     nullptr, nullptr, &si, &pi))
            << host;
        EXPECT_EQ(::WaitForSingleObject(pi.hProcess, 30000), WAIT_OBJECT_0);
        DWORD dwExitCode = 0xFFFFFFFF;
        ::GetExitCodeProcess(pi.hProcess, &dwExitCode);
        EXPECT_EQ(dwExitCode, c.dwExitCode) << c.pszArgs;
        ::CloseHandle(pi.hThread);
        ::CloseHandle(pi.hProcess);
    }
}
