#include <afx.h>
#include <afxdllx.h>

#include "testext.h"

static AFX_EXTENSION_MODULE s_extensionRecord;

// Classes of the module: found by the host only through the link object.
class CExtShape : public CObject {
    DECLARE_DYNCREATE(CExtShape)
};
IMPLEMENT_DYNCREATE(CExtShape, CObject)

class CExtCircle : public CExtShape {
    DECLARE_DYNCREATE(CExtCircle)
};
IMPLEMENT_DYNCREATE(CExtCircle, CExtShape)

class CExtError : public CException {
    DECLARE_DYNAMIC(CExtError)
};
IMPLEMENT_DYNAMIC(CExtError, CException)

namespace {

// Built after the classes above (same file, later definition): by then the raw step must have
// emptied the state's list, so only this module's records are on it.
struct HandOffProbe {
    BOOL bSawHandOff;
    HandOffProbe()
    {
        AFX_MODULE_STATE* pState = AfxGetModuleState();
        bSawHandOff = pState->m_bInitPending &&
                      pState->m_pClassList == &CExtError::classCExtError &&
                      CExtError::classCExtError.m_pNextClass == &CExtCircle::classCExtCircle &&
                      CExtCircle::classCExtCircle.m_pNextClass == &CExtShape::classCExtShape &&
                      CExtShape::classCExtShape.m_pNextClass == nullptr;
    }
} s_probe;

// With QFC_TESTEXT_NESTED naming a DLL, that DLL is loaded while this one builds its static
// objects (the variable is cleared first, so a copy of this DLL does not recurse).
struct NestedLoad {
    HMODULE hNested = nullptr;
    NestedLoad()
    {
        char szPath[MAX_PATH];
        DWORD nLen = ::GetEnvironmentVariableA("QFC_TESTEXT_NESTED", szPath, MAX_PATH);
        if (nLen == 0 || nLen >= MAX_PATH)
            return;
        ::SetEnvironmentVariableA("QFC_TESTEXT_NESTED", nullptr);
        hNested = ::LoadLibraryA(szPath);
    }
} s_nested;

}  // namespace

extern "C" __declspec(dllexport) HMODULE __stdcall QfcTestExtNested()
{
    return s_nested.hNested;
}

extern "C" __declspec(dllexport) BOOL __stdcall QfcTestExtSawHandOff()
{
    return s_probe.bSawHandOff;
}

extern "C" __declspec(dllexport) void __stdcall QfcTestExtThrow(int nKind)
{
    switch (nKind) {
    case TESTEXT_THROW_MEMORY:
        AfxThrowMemoryException();
        break;
    case TESTEXT_THROW_RESOURCE:
        AfxThrowResourceException();
        break;
    case TESTEXT_THROW_NOTSUPPORTED:
        AfxThrowNotSupportedException();
        break;
    case TESTEXT_THROW_USER:
        AfxThrowUserException();
        break;
    case TESTEXT_THROW_OLE:
        AfxThrowOleException(E_ACCESSDENIED);
        break;
    case TESTEXT_THROW_DISPATCH:
        AfxThrowOleDispatchException(7, "dispatch failed", 3);
        break;
    case TESTEXT_THROW_OWN:
        throw new CExtError;
    }
}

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
