// Entry of the Wine-side test executables once the class library exists: the test host is a
// class-library application, initialised the way a host application starts before it uses the
// module (instance handles and names, common controls, OLE). quarnui.dll, when a test links it,
// is loaded by the loader under that exact name before main runs, as in a real host.
#include <afxwin.h>

#include <gtest/gtest.h>

namespace {

class CTestHostApp : public CWinApp {
public:
    CTestHostApp() : CWinApp("quarn test host") {}
    BOOL InitInstance() override { return TRUE; }
};

CTestHostApp theTestHost;

}  // namespace

int main(int argc, char** argv)
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc),
                                ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_USEREX_CLASSES};
    InitCommonControlsEx(&icc);
    OleInitialize(nullptr);
    if (!AfxWinInit(GetModuleHandleA(nullptr), nullptr, GetCommandLineA(), SW_SHOWNORMAL) ||
        !theTestHost.InitInstance())
        return 3;
    ::testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    theTestHost.ExitInstance();
    AfxWinTerm();
    OleUninitialize();
    return result;
}
