// quarnui.dll is an extension module of the class library: the raw entry of <afxdllx.h> runs
// before the static objects are built, DllMain after.
#include <afxdllx.h>

#include <new>

namespace {

AFX_EXTENSION_MODULE QuarnUiModule = {FALSE, nullptr, nullptr, nullptr, nullptr};

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
    if (dwReason == DLL_PROCESS_ATTACH) {
        if (!AfxInitExtensionModule(QuarnUiModule, hInstance))
            return FALSE;
        // The library owns the link object. Without it the module still works but its
        // dialogs and classes are not found through the chain.
        new (std::nothrow) CDynLinkLibrary(QuarnUiModule, FALSE);
    } else if (dwReason == DLL_PROCESS_DETACH) {
        AfxTermExtensionModule(QuarnUiModule, FALSE);
    }
    return TRUE;
}
