/*
 * Keeps the process-wide module state and a state per thread, takes over the class records of
 * extension DLLs, and finds resources across the loaded libraries. For a DLL, AfxCoreInitModule
 * sets the current lists aside, its static objects register on empty ones, AfxInitExtensionModule
 * moves those records into the DLL's own state and puts the saved lists back, and
 * AfxCoreEndInitModule closes the frame. A CDynLinkLibrary then puts the DLL on the library list,
 * which the resource searches walk after the current resource handle.
 */
#include <afx.h>
#include <qfc/cmdtarget.h>

#include <stdio.h>

namespace {

AFX_MODULE_STATE g_moduleState;

// Before any other static object of the layer, which may already ask for the handles.
struct ModuleStateInit {
    ModuleStateInit()
    {
        // A null name yields the handle of the executable, not of the DLL that holds this code.
        // Resources start there too, until AfxSetResourceHandle changes it.
        g_moduleState.m_hCurrentInstanceHandle = ::GetModuleHandleA(nullptr);
        g_moduleState.m_hCurrentResourceHandle = g_moduleState.m_hCurrentInstanceHandle;
    }
} g_moduleStateInit __attribute__((init_priority(101)));
DWORD g_tlsIndex = TLS_OUT_OF_INDEXES;

DWORD ThreadStateIndex()
{
    if (g_tlsIndex == TLS_OUT_OF_INDEXES) {
        DWORD dwIndex = TlsAlloc();
        if (dwIndex == TLS_OUT_OF_INDEXES)
            return TLS_OUT_OF_INDEXES;
        // Two threads may both get here with an index of their own. The exchange lets one win; the
        // other sees a value already stored, frees its index and returns the winner's.
        if ((DWORD)InterlockedCompareExchange((LONG*)&g_tlsIndex, (LONG)dwIndex,
                                              (LONG)TLS_OUT_OF_INDEXES) != TLS_OUT_OF_INDEXES)
            TlsFree(dwIndex);
    }
    return g_tlsIndex;
}

void FreeThreadState()
{
    if (g_tlsIndex == TLS_OUT_OF_INDEXES)
        return;
    _AFX_THREAD_STATE* pState = (_AFX_THREAD_STATE*)TlsGetValue(g_tlsIndex);
    if (pState == nullptr)
        return;
    // Each delete unlinks the map from this list, which moves the head on. That destructor calls
    // AfxGetThreadState, so the slot must still hold pState here; if cleared earlier, a new state
    // would be allocated.
    while (pState->m_pFirstMap != nullptr)
        delete pState->m_pFirstMap;
    // The state was made with raw operator new and no constructor, so it is released the same way.
    TlsSetValue(g_tlsIndex, nullptr);
    ::operator delete(pState);
}

// The string table block holding nID has a non-empty entry for it.
BOOL HasString(HINSTANCE hInst, UINT nID)
{
    // String tables are stored in blocks of sixteen, numbered from 1: string 100 is in block 7
    // (100 >> 4 is 6, plus 1), at position 4.
    HRSRC hRsrc = ::FindResourceA(hInst, MAKEINTRESOURCE((nID >> 4) + 1), RT_STRING);
    if (hRsrc == nullptr)
        return FALSE;
    HGLOBAL hGlobal = ::LoadResource(hInst, hRsrc);
    DWORD cb = ::SizeofResource(hInst, hRsrc);
    const WORD* p = (hGlobal == nullptr) ? nullptr : (const WORD*)::LockResource(hGlobal);
    if (p == nullptr)
        return FALSE;
    // Sixteen counted strings: a length word, then that many characters.
    DWORD nWords = cb / sizeof(WORD);
    DWORD i = 0;
    // Each step skips a length word and its characters. The bound is tested before each read, so a
    // block that ends early counts as having no such string.
    for (UINT n = 0; n < (nID & 15); n++) {
        if (i >= nWords)
            return FALSE;
        i += 1 + p[i];
    }
    return i < nWords && p[i] != 0;
}

// The address range of a loaded module's image; empty if it does not look like one.
void GetImageRange(HMODULE hModule, const BYTE*& pBase, const BYTE*& pEnd)
{
    // A module handle is the address where the image is mapped, so the headers can be read from
    // it. The range excludes pEnd, and with pBase equal to pEnd no address lies inside.
    pBase = pEnd = (const BYTE*)hModule;
    const IMAGE_DOS_HEADER* pDos = (const IMAGE_DOS_HEADER*)hModule;
    if (pDos == nullptr || pDos->e_magic != IMAGE_DOS_SIGNATURE)
        return;
    const IMAGE_NT_HEADERS* pNt = (const IMAGE_NT_HEADERS*)(pBase + pDos->e_lfanew);
    if (pNt->Signature == IMAGE_NT_SIGNATURE)
        pEnd = pBase + pNt->OptionalHeader.SizeOfImage;
}

BOOL AllInImage(CRuntimeClass* pClass, HMODULE hModule)
{
    const BYTE* pBase;
    const BYTE* pEnd;
    GetImageRange(hModule, pBase, pEnd);
    // An empty list passes, so a DLL that registers no classes can still be initialised.
    for (; pClass != nullptr; pClass = pClass->m_pNextClass)
        if ((const BYTE*)pClass < pBase || (const BYTE*)pClass >= pEnd)
            return FALSE;
    return TRUE;
}

// Unlinks the records that lie in the module's image: a DLL that registered its classes
// without the raw step must not leave them on a list when it unloads.
void UnlinkModuleClasses(HMODULE hModule)
{
    const BYTE* pBase;
    const BYTE* pEnd;
    GetImageRange(hModule, pBase, pEnd);
    CRuntimeClass** ppClass = &g_moduleState.m_pClassList;
    // After an unlink ppClass stays where it is, because it already refers to the following
    // record.
    while (*ppClass != nullptr) {
        const BYTE* p = (const BYTE*)*ppClass;
        if (p >= pBase && p < pEnd)
            *ppClass = (*ppClass)->m_pNextClass;
        else
            ppClass = &(*ppClass)->m_pNextClass;
    }
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD dwReason, LPVOID lpReserved)
{
    switch (dwReason) {
    case DLL_THREAD_DETACH:
        FreeThreadState();
        break;
    case DLL_PROCESS_DETACH:
        // The destructor takes the object off the list, so the head advances until the list is
        // empty.
        while (g_moduleState.m_pLibraryList != nullptr)
            delete g_moduleState.m_pLibraryList;
        // At process exit other threads are gone and the system reclaims everything.
        if (lpReserved == nullptr) {
            // lpReserved is null when the DLL is unloaded from a running process. The state is
            // reached through g_tlsIndex, so it must go before the index does.
            FreeThreadState();
            if (g_tlsIndex != TLS_OUT_OF_INDEXES)
                TlsFree(g_tlsIndex);
            g_tlsIndex = TLS_OUT_OF_INDEXES;
        }
        break;
    }
    return TRUE;
}

AFX_MODULE_STATE* AFXAPI AfxGetModuleState()
{
    return &g_moduleState;
}

AFX_MODULE_STATE* AFXAPI AfxGetAppModuleState()
{
    return &g_moduleState;
}

_AFX_THREAD_STATE* AFXAPI AfxGetThreadState()
{
    DWORD dwIndex = ThreadStateIndex();
    if (dwIndex == TLS_OUT_OF_INDEXES)
        AfxThrowResourceException();
    _AFX_THREAD_STATE* pState = (_AFX_THREAD_STATE*)TlsGetValue(dwIndex);
    if (pState == nullptr) {
        pState = (_AFX_THREAD_STATE*)::operator new(sizeof(_AFX_THREAD_STATE), std::nothrow);
        if (pState == nullptr)
            AfxThrowMemoryException();
        // With no constructor run, the zeros are what give an empty map list and a temporary map
        // lock count of 0.
        memset((void*)pState, 0, sizeof(_AFX_THREAD_STATE));
        TlsSetValue(dwIndex, pState);
    }
    return pState;
}

namespace {

// One hand-off per extension DLL whose static objects are being built; a DLL loaded from
// another one's static objects nests inside it.
struct InitFrame {
    CRuntimeClass* pSavedClasses;  // the list current when the DLL's raw step ran
    COleObjectFactory* pSavedFactories;
    BOOL bTaken;  // AfxInitExtensionModule took the DLL's records
};
InitFrame g_initFrames[8];
int g_nInitDepth = 0;
int g_nInitOverflow = 0;  // raw steps beyond the frames: those DLLs fail to initialise

}  // namespace

void AFXAPI AfxCoreInitModule()
{
    AFX_MODULE_STATE* pModuleState = &g_moduleState;
    // Once the eight frames are full, further calls are just counted, so that each matching end
    // call undoes its own: a ninth call raises the overflow to 1, and its end lowers it to 0
    // without touching frame eight.
    if (g_nInitOverflow > 0 ||
        g_nInitDepth == (int)(sizeof(g_initFrames) / sizeof(g_initFrames[0]))) {
        g_nInitOverflow++;
        return;
    }
    InitFrame& frame = g_initFrames[g_nInitDepth++];
    frame.pSavedClasses = pModuleState->m_pClassList;
    frame.pSavedFactories = pModuleState->m_pFactoryList;
    frame.bTaken = FALSE;
    // Taken from the outermost frame, even when nested, because a nested frame's saved list holds
    // the partly built records of another DLL, not those of the application.
    pModuleState->m_pClassInit = g_initFrames[0].pSavedClasses;
    pModuleState->m_pFactoryInit = g_initFrames[0].pSavedFactories;
    pModuleState->m_pClassList = nullptr;
    pModuleState->m_pFactoryList = nullptr;
    pModuleState->m_bInitPending = TRUE;
}

void AFXAPI AfxCoreEndInitModule()
{
    AFX_MODULE_STATE* pModuleState = &g_moduleState;
    if (g_nInitOverflow > 0) {
        g_nInitOverflow--;
        return;
    }
    if (g_nInitDepth == 0)
        return;
    InitFrame& frame = g_initFrames[--g_nInitDepth];
    // If the records were taken, the lists are already back, and restoring them again would lose
    // anything registered since. If not, restoring drops the DLL's records from the lists.
    if (!frame.bTaken) {
        pModuleState->m_pClassList = frame.pSavedClasses;
        pModuleState->m_pFactoryList = frame.pSavedFactories;
    }
    if (g_nInitDepth == 0) {
        pModuleState->m_pClassInit = nullptr;
        pModuleState->m_pFactoryInit = nullptr;
        pModuleState->m_bInitPending = FALSE;
    }
}

BOOL AFXAPI AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule)
{
    if (state.bInitialized)
        return TRUE;
    AFX_MODULE_STATE* pModuleState = &g_moduleState;
    // The records registered since the last raw step must all be this module's: a DLL without
    // the raw step, loaded while another one builds its static objects, would take those.
    if (g_nInitOverflow > 0 || g_nInitDepth == 0 || g_initFrames[g_nInitDepth - 1].bTaken ||
        !AllInImage(pModuleState->m_pClassList, hModule)) {
        UnlinkModuleClasses(hModule);
        return FALSE;
    }
    InitFrame& frame = g_initFrames[g_nInitDepth - 1];
    state.hModule = hModule;
    state.hResource = hModule;
    // The DLL's list heads must be copied out before the saved lists overwrite them. From then on
    // new registrations go to the restored lists.
    state.pFirstSharedClass = pModuleState->m_pClassList;
    state.pFirstSharedFactory = pModuleState->m_pFactoryList;
    pModuleState->m_pClassList = frame.pSavedClasses;
    pModuleState->m_pFactoryList = frame.pSavedFactories;
    frame.bTaken = TRUE;
    state.bInitialized = TRUE;
    return TRUE;
}

void AFXAPI AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll)
{
    CDynLinkLibrary* pDLL = g_moduleState.m_pLibraryList;
    while (pDLL != nullptr) {
        CDynLinkLibrary* pNext = pDLL->m_pNextDLL;
        if (bAll || pDLL->m_hModule == state.hModule)
            delete pDLL;
        pDLL = pNext;
    }
    AfxFlushMessageMapCache();
    state.bInitialized = FALSE;
}

IMPLEMENT_DYNAMIC(CDynLinkLibrary, CObject)

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_pClassList(state.pFirstSharedClass),
      m_pFactoryList(state.pFirstSharedFactory), m_bSystem(bSystem),
      m_pNextDLL(g_moduleState.m_pLibraryList)
{
    // The newest library goes to the front and is searched first within its kind. The lists are
    // copied from state, so AfxInitExtensionModule must have filled it before.
    g_moduleState.m_pLibraryList = this;
}

CDynLinkLibrary::~CDynLinkLibrary()
{
    for (CDynLinkLibrary** ppDLL = &g_moduleState.m_pLibraryList; *ppDLL != nullptr;
         ppDLL = &(*ppDLL)->m_pNextDLL)
        if (*ppDLL == this) {
            *ppDLL = m_pNextDLL;
            break;
        }
}

HINSTANCE AFXAPI AfxGetInstanceHandle()
{
    return g_moduleState.m_hCurrentInstanceHandle;
}

HINSTANCE AFXAPI AfxGetResourceHandle()
{
    return g_moduleState.m_hCurrentResourceHandle;
}

void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource)
{
    g_moduleState.m_hCurrentResourceHandle = hInstResource;
}

LPCTSTR AFXAPI AfxGetAppName()
{
    return g_moduleState.m_lpszCurrentAppName;
}

namespace {

// Tries the current resource handle, then libraries not marked as system, then system ones, so an
// ordinary DLL can override a system resource. m_bSystem is compared with FALSE first, as a BOOL
// may hold any nonzero value.
template <class FOUND>
HINSTANCE SearchChain(FOUND found)
{
    HINSTANCE hInst = g_moduleState.m_hCurrentResourceHandle;
    if (hInst != nullptr && found(hInst))
        return hInst;
    for (int pass = 0; pass < 2; pass++) {
        BOOL bSystem = (pass == 1);
        for (CDynLinkLibrary* pDLL = g_moduleState.m_pLibraryList; pDLL != nullptr;
             pDLL = pDLL->m_pNextDLL)
            if ((pDLL->m_bSystem != FALSE) == bSystem && pDLL->m_hResource != nullptr &&
                found(pDLL->m_hResource))
                return pDLL->m_hResource;
    }
    return nullptr;
}

}  // namespace

HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType)
{
    HINSTANCE hInst =
        SearchChain([=](HINSTANCE h) { return ::FindResourceA(h, lpszName, lpszType) != nullptr; });
    // A handle comes back even when nothing was found, so it does not prove that the resource
    // exists; the caller's own load must be checked.
    return (hInst != nullptr) ? hInst : g_moduleState.m_hCurrentResourceHandle;
}

HINSTANCE AFXAPI AfxFindStringResourceHandle(UINT nID)
{
    // Finding the block is not enough: strings 100 and 101 share block 7, and a module may define
    // just one of them.
    HINSTANCE hInst = SearchChain([=](HINSTANCE h) { return HasString(h, nID); });
    return (hInst != nullptr) ? hInst : g_moduleState.m_hCurrentResourceHandle;
}

int AFXAPI AfxLoadString(UINT nIDS, LPTSTR lpszBuf, UINT nMaxBuf)
{
    if (lpszBuf == nullptr || nMaxBuf == 0)
        return 0;
    lpszBuf[0] = '\0';
    int nLen = ::LoadStringA(AfxFindStringResourceHandle(nIDS), nIDS, lpszBuf, (int)nMaxBuf);
    if (nLen <= 0) {
        lpszBuf[0] = '\0';
        return 0;
    }
    return nLen;
}

void AFX_CDECL AfxTrace(LPCTSTR lpszFormat, ...)
{
    char szBuffer[512];
    va_list args;
    va_start(args, lpszFormat);
    // _vsnprintf writes no terminator when the text is cut, so the last byte is set by hand; at
    // most 511 characters are shown.
    _vsnprintf(szBuffer, sizeof(szBuffer) - 1, lpszFormat, args);
    va_end(args);
    szBuffer[sizeof(szBuffer) - 1] = '\0';
    ::OutputDebugStringA(szBuffer);
}

BOOL AFXAPI AfxAssertFailedLine(LPCSTR lpszFileName, int nLine, LPCSTR lpszExpression)
{
    char szMessage[1024];
    _snprintf(szMessage, sizeof(szMessage) - 1, "%s(%d): assertion failed: %s\n",
              lpszFileName != nullptr ? lpszFileName : "?", nLine,
              lpszExpression != nullptr ? lpszExpression : "");
    szMessage[sizeof(szMessage) - 1] = '\0';
    fputs(szMessage, stderr);
    // TerminateProcess does not flush C streams, so the message must be written out before it.
    fflush(stderr);
    ::OutputDebugStringA(szMessage);
    // Not abort() or ExitProcess: the first may show a dialog, the second runs the modules'
    // static destructors on state the failed check just called broken.
    ::TerminateProcess(::GetCurrentProcess(), 3);
    // Reached if the process was not ended above; it skips exit handlers and keeps the function
    // from returning.
    _exit(3);
}
