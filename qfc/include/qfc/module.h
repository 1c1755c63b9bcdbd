// Module state, extension modules and the resource chain.
//
// One module state serves the whole process: the host executable and every extension DLL share
// it through qfc.dll. An extension DLL links itself into the state with a CDynLinkLibrary; the
// resource searches and CRuntimeClass::FromName then reach it.
//
// Extension DLL entry (mingw): the raw step must run before the DLL's static objects are
// built, so the DLL gets its own entry point that runs AfxCoreInitModule, chains to the C
// runtime's entry (static objects, then DllMain) and ends with AfxCoreEndInitModule. Include
// <afxdllx.h> in exactly one source of the DLL (it defines QfcExtRawEntry) and link with
// -Wl,-e,_QfcExtRawEntry@12 (CMake: qfc_extension_module(target) in qfc/CMakeLists.txt).
// The DLL's DllMain then does, at process attach:
//     if (!AfxInitExtensionModule(extensionRecord, hInstance)) return FALSE;
//     new CDynLinkLibrary(extensionRecord);
// and at process detach:
//     AfxTermExtensionModule(extensionRecord);
#pragma once

#include <qfc/object.h>

class CWinApp;
class CDynLinkLibrary;
class COleObjectFactory;

struct QFC_API AFX_MODULE_STATE {
    HINSTANCE m_hCurrentInstanceHandle;  // the executable unless the application says otherwise
    HINSTANCE m_hCurrentResourceHandle;  // searched first by AfxFindResourceHandle
    LPCTSTR m_lpszCurrentAppName;
    CWinApp* m_pCurrentWinApp;

    CRuntimeClass* m_pClassList;  // the application's classes, by m_pNextClass
    COleObjectFactory* m_pFactoryList;
    // While extension DLLs build their static objects (m_bInitPending), the application's
    // lists as AfxCoreInitModule set them aside; FromName still searches them.
    CRuntimeClass* m_pClassInit;
    COleObjectFactory* m_pFactoryInit;
    BOOL m_bInitPending;

    CDynLinkLibrary* m_pLibraryList;  // most recently linked first
};

QFC_API AFX_MODULE_STATE* AFXAPI AfxGetModuleState();
QFC_API AFX_MODULE_STATE* AFXAPI AfxGetAppModuleState();

// With one module state for the process, switching states keeps the same state.
class AFX_MAINTAIN_STATE {
public:
    explicit AFX_MAINTAIN_STATE(AFX_MODULE_STATE* pModuleState) : m_pPrevModuleState(pModuleState)
    {}
    AFX_MAINTAIN_STATE(const AFX_MAINTAIN_STATE&) = delete;
    void operator=(const AFX_MAINTAIN_STATE&) = delete;

protected:
    AFX_MODULE_STATE* m_pPrevModuleState;
};
#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE _ctlState(p);

struct AFX_EXTENSION_MODULE {
    BOOL bInitialized;
    HMODULE hModule;
    HMODULE hResource;
    CRuntimeClass* pFirstSharedClass;
    COleObjectFactory* pFirstSharedFactory;
};

// The raw step of an extension DLL's entry, before its static objects: sets the module
// state's class and factory lists aside and empties them. A DLL loaded from another DLL's
// static objects nests: each gets its own hand-off (up to eight deep; deeper ones fail to
// initialise).
QFC_API void AFXAPI AfxCoreInitModule();
// Ends the hand-off after the DLL's entry returned: if AfxInitExtensionModule did not take the
// classes (the entry failed or never called it), they are dropped and the lists restored.
QFC_API void AFXAPI AfxCoreEndInitModule();

// Takes the classes and factories the DLL's static objects registered into the record and
// restores the lists set aside. FALSE if the raw step did not run; the module's classes are
// then taken off the application's list. A second call for an initialised record does
// nothing and succeeds.
QFC_API BOOL AFXAPI AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);
// Deletes the link objects of this module (bAll: of every module) and marks the record unused.
QFC_API void AFXAPI AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

// A module on the resource and class chain. Created with new by the DLL's entry; the layer
// owns it and deletes it in AfxTermExtensionModule, or when qfc.dll unloads.
class QFC_API CDynLinkLibrary : public CObject {
    DECLARE_DYNAMIC(CDynLinkLibrary)
public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
    virtual ~CDynLinkLibrary();

    HMODULE m_hModule;
    HMODULE m_hResource;
    CRuntimeClass* m_pClassList;
    COleObjectFactory* m_pFactoryList;
    BOOL m_bSystem;
    CDynLinkLibrary* m_pNextDLL;
};

QFC_API HINSTANCE AFXAPI AfxGetInstanceHandle();
QFC_API HINSTANCE AFXAPI AfxGetResourceHandle();
QFC_API void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource);
QFC_API LPCTSTR AFXAPI AfxGetAppName();

// The module that holds the resource: the current resource handle, then each linked
// non-system module (most recently linked first), then the system ones. When none holds it,
// the current resource handle.
QFC_API HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType);
// Like AfxFindResourceHandle for one string: the first module whose table has nID.
QFC_API HINSTANCE AFXAPI AfxFindStringResourceHandle(UINT nID);
// Copies string nIDS, found along the chain, truncated to nMaxBuf - 1 characters; returns the
// length copied, 0 (and an empty buffer) if no module has it.
QFC_API int AFXAPI AfxLoadString(UINT nIDS, LPTSTR lpszBuf, UINT nMaxBuf = 256);
