// An extension DLL that forgot the raw entry: the C runtime's entry registers its class on the
// application's list, and AfxInitExtensionModule must refuse it and take the class off again.
#include <afx.h>

static AFX_EXTENSION_MODULE s_extensionRecord;

class CNoRawShape : public CObject {
    DECLARE_DYNCREATE(CNoRawShape)
};
IMPLEMENT_DYNCREATE(CNoRawShape, CObject)

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
    if (dwReason == DLL_PROCESS_ATTACH) {
        if (!AfxInitExtensionModule(s_extensionRecord, hInstance))
            return FALSE;
        new CDynLinkLibrary(s_extensionRecord);
    } else if (dwReason == DLL_PROCESS_DETACH) {
        AfxTermExtensionModule(s_extensionRecord);
    }
    return TRUE;
}
