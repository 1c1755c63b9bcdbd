// Run-time classes of the executable and the layer, and the extension DLL's classes handed
// over through its raw entry and link object.
#include <afx.h>

#include <gtest/gtest.h>

#include "testext.h"

namespace {

// Declared dynamic only, so it has run-time type information but no creation function; the tests
// use it for the case where CreateObject returns null.
class CHostBase : public CObject {
    DECLARE_DYNAMIC(CHostBase)
};
IMPLEMENT_DYNAMIC(CHostBase, CObject)

class CHostCreatable : public CHostBase {
    DECLARE_DYNCREATE(CHostCreatable)
public:
    int m_nValue = 42;
};
IMPLEMENT_DYNCREATE(CHostCreatable, CHostBase)

bool OnClassList(CRuntimeClass* pList, LPCSTR lpszName)
{
    // Walks the given list only, not base classes or other modules, so it tells which module a
    // class is registered with.
    for (; pList != nullptr; pList = pList->m_pNextClass)
        if (lstrcmpA(pList->m_lpszClassName, lpszName) == 0)
            return true;
    return false;
}

// Counts the link objects of loaded extension DLLs; tests compare it before and after a load or
// unload rather than expecting a fixed number.
int CountLibraries()
{
    int n = 0;
    for (CDynLinkLibrary* p = AfxGetModuleState()->m_pLibraryList; p != nullptr; p = p->m_pNextDLL)
        n++;
    return n;
}

}  // namespace

TEST(CoreRuntime, RecordsDescribeTheClass)
{
    CRuntimeClass* pClass = RUNTIME_CLASS(CHostCreatable);
    EXPECT_STREQ("CHostCreatable", pClass->m_lpszClassName);
    EXPECT_EQ((int)sizeof(CHostCreatable), pClass->m_nObjectSize);
    // 0xFFFF is the schema number of classes that are not declared serializable.
    EXPECT_EQ(0xFFFFu, pClass->m_wSchema);
    EXPECT_EQ(RUNTIME_CLASS(CHostBase), pClass->m_pBaseClass);
    EXPECT_EQ(RUNTIME_CLASS(CObject), RUNTIME_CLASS(CHostBase)->m_pBaseClass);
    EXPECT_EQ(nullptr, RUNTIME_CLASS(CObject)->m_pBaseClass);
    EXPECT_EQ(nullptr, RUNTIME_CLASS(CHostBase)->m_pfnCreateObject);
}

TEST(CoreRuntime, KindAndCreation)
{
    CObject* pObject = RUNTIME_CLASS(CHostCreatable)->CreateObject();
    ASSERT_NE(nullptr, pObject);
    EXPECT_EQ(RUNTIME_CLASS(CHostCreatable), pObject->GetRuntimeClass());
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CHostBase)));
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(pObject->IsKindOf(RUNTIME_CLASS(CException)));
    EXPECT_EQ(42, static_cast<CHostCreatable*>(pObject)->m_nValue);
    // CreateObject allocates on the heap and leaves ownership with the caller.
    delete pObject;

    EXPECT_EQ(nullptr, RUNTIME_CLASS(CHostBase)->CreateObject());
}

TEST(CoreRuntime, FromNameFindsHostAndLayerClasses)
{
    EXPECT_EQ(RUNTIME_CLASS(CHostCreatable), CRuntimeClass::FromName("CHostCreatable"));
    EXPECT_EQ(RUNTIME_CLASS(CObject), CRuntimeClass::FromName("CObject"));
    EXPECT_EQ(RUNTIME_CLASS(COleException), CRuntimeClass::FromName("COleException"));
    // The name comparison is case-sensitive, and unknown or null names give null.
    EXPECT_EQ(nullptr, CRuntimeClass::FromName("chostcreatable"));
    EXPECT_EQ(nullptr, CRuntimeClass::FromName("CNoSuchClass"));
    EXPECT_EQ(nullptr, CRuntimeClass::FromName(nullptr));
}

// Loads the extension before each test and unloads it afterwards. The library count is taken
// before loading, so tests can tell what the load added.
class CoreExtension : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_nLibrariesBefore = CountLibraries();
        m_hModule = ::LoadLibraryA("qfc_testext.dll");
        ASSERT_NE(nullptr, m_hModule);
    }
    void TearDown() override
    {
        // The handle is null if loading failed or if a reload after Unload did not succeed.
        if (m_hModule != nullptr)
            ::FreeLibrary(m_hModule);
    }
    void Unload()
    {
        ::FreeLibrary(m_hModule);
        // Cleared so that TearDown does not release the same module a second time.
        m_hModule = nullptr;
    }

    HMODULE m_hModule = nullptr;
    int m_nLibrariesBefore = 0;
};

TEST_F(CoreExtension, ClassesHandedOverToTheLinkObject)
{
    // The @0 suffix is the 32-bit stdcall decoration giving the bytes of arguments; the cast goes
    // through void* because GetProcAddress returns an unrelated function type.
    auto pfnSawHandOff =
        (PFN_QFCTESTEXTSAWHANDOFF)(void*)::GetProcAddress(m_hModule, "QfcTestExtSawHandOff@0");
    ASSERT_NE(nullptr, pfnSawHandOff);
    EXPECT_TRUE(pfnSawHandOff());

    AFX_MODULE_STATE* pState = AfxGetModuleState();
    // The pending flag must be down once the load is complete, or later class registrations would
    // be treated as part of a DLL start.
    EXPECT_FALSE(pState->m_bInitPending);
    EXPECT_EQ(m_nLibrariesBefore + 1, CountLibraries());
    ASSERT_NE(nullptr, pState->m_pLibraryList);
    // A newly loaded module is put at the head of the library list.
    EXPECT_EQ(m_hModule, pState->m_pLibraryList->m_hModule);
    EXPECT_TRUE(OnClassList(pState->m_pLibraryList->m_pClassList, "CExtShape"));
    // The host's own list is intact and holds none of the module's classes.
    EXPECT_TRUE(OnClassList(pState->m_pClassList, "CHostCreatable"));
    EXPECT_TRUE(OnClassList(pState->m_pClassList, "CObject"));
    EXPECT_FALSE(OnClassList(pState->m_pClassList, "CExtShape"));
}

TEST_F(CoreExtension, FromNameCreatesExtensionObjects)
{
    CRuntimeClass* pCircle = CRuntimeClass::FromName("CExtCircle");
    ASSERT_NE(nullptr, pCircle);
    CRuntimeClass* pShape = CRuntimeClass::FromName("CExtShape");
    ASSERT_NE(nullptr, pShape);
    // The base class pointer must lead to the very record FromName finds, as kind checks compare
    // record addresses and not names.
    EXPECT_EQ(pShape, pCircle->m_pBaseClass);

    CObject* pObject = CRuntimeClass::CreateObject("CExtCircle");
    ASSERT_NE(nullptr, pObject);
    EXPECT_EQ(pCircle, pObject->GetRuntimeClass());
    EXPECT_TRUE(pObject->IsKindOf(pShape));
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CObject)));
    // Must happen while the DLL is loaded, because the object's destructor is code in that module.
    delete pObject;

    CRuntimeClass* pError = CRuntimeClass::FromName("CExtError");
    ASSERT_NE(nullptr, pError);
    EXPECT_TRUE(pError->IsDerivedFrom(RUNTIME_CLASS(CException)));
}

TEST_F(CoreExtension, UnloadRemovesAndReloadRestores)
{
    Unload();
    // Unloading has to take the link object out of the list; otherwise the name search below would
    // walk into unmapped memory.
    EXPECT_EQ(m_nLibrariesBefore, CountLibraries());
    EXPECT_EQ(nullptr, CRuntimeClass::FromName("CExtShape"));
    CString strOnly;
    EXPECT_FALSE(strOnly.LoadString(IDS_TESTEXT_ONLY));

    // The second load must register everything afresh, so the class and the string that were
    // missing a moment ago are found again.
    m_hModule = ::LoadLibraryA("qfc_testext.dll");
    ASSERT_NE(nullptr, m_hModule);
    EXPECT_EQ(m_nLibrariesBefore + 1, CountLibraries());
    CObject* pObject = CRuntimeClass::CreateObject("CExtShape");
    ASSERT_NE(nullptr, pObject);
    delete pObject;
    EXPECT_TRUE(strOnly.LoadString(IDS_TESTEXT_ONLY));
}

// A load that fails has to undo its registration: the library count is unchanged, no class of the
// refused DLL can be found, and the host's own classes remain.
TEST(CoreExtensionNoRawEntry, LoadFailsAndLeavesNoClassBehind)
{
    int nLibraries = CountLibraries();
    EXPECT_EQ(nullptr, ::LoadLibraryA("qfc_testext_noraw.dll"));
    EXPECT_EQ(nLibraries, CountLibraries());
    EXPECT_EQ(nullptr, CRuntimeClass::FromName("CNoRawShape"));
    EXPECT_FALSE(AfxGetModuleState()->m_bInitPending);
    EXPECT_EQ(RUNTIME_CLASS(CHostCreatable), CRuntimeClass::FromName("CHostCreatable"));
}

TEST_F(CoreExtension, ResourceChainSearchesHostFirst)
{
    HINSTANCE hHost = ::GetModuleHandleA(nullptr);
    EXPECT_EQ(hHost, AfxGetResourceHandle());
    EXPECT_EQ(hHost, AfxGetInstanceHandle());

    // The bitmap exists in both modules and must come from the host; the other two are found only
    // in the extension. Strings are stored in blocks of 16, so the resource to look for is the ID
    // divided by 16, plus 1.
    struct Case {
        LPCSTR lpszName;
        LPCSTR lpszType;
        bool bInHost;
    } cases[] = {
        {MAKEINTRESOURCE(IDB_TESTEXT_SHADOWED), RT_BITMAP, true},
        {MAKEINTRESOURCE(IDR_TESTEXT_DATA), RT_RCDATA, false},
        {MAKEINTRESOURCE((IDS_TESTEXT_ONLY >> 4) + 1), RT_STRING, false},
    };
    for (const Case& c : cases) {
        HINSTANCE hFound = AfxFindResourceHandle(c.lpszName, c.lpszType);
        EXPECT_EQ(c.bInHost ? (HMODULE)hHost : m_hModule, (HMODULE)hFound) << (UINT_PTR)c.lpszName;
    }
    // Found nowhere: the current resource handle, where the caller's load then fails.
    EXPECT_EQ(hHost, AfxFindResourceHandle(MAKEINTRESOURCE(12345), RT_RCDATA));

    // A different current resource handle is searched first.
    AfxSetResourceHandle(m_hModule);
    // The shadowed bitmap now comes from the extension, the reverse of the result in the table.
    EXPECT_EQ(m_hModule,
              (HMODULE)AfxFindResourceHandle(MAKEINTRESOURCE(IDB_TESTEXT_SHADOWED), RT_BITMAP));
    // The resource handle is shared state, so it is put back for the tests that follow.
    AfxSetResourceHandle(hHost);
}

TEST_F(CoreExtension, StringsAlongTheChain)
{
    struct Case {
        UINT nID;
        LPCSTR lpszText;
    } cases[] = {
        {IDS_TESTEXT_SHADOWED, "Hello from the test host"},
        // The host has this string's block but not the string: the search goes on.
        {IDS_TESTEXT_BLOCKMATE, "Block mate from the extension"},
        {IDS_TESTEXT_ONLY, "Only in the extension"},
    };
    for (const Case& c : cases) {
        CString str;
        EXPECT_TRUE(str.LoadString(c.nID)) << c.nID;
        EXPECT_STREQ(c.lpszText, str) << c.nID;
        // A string constructor given a resource ID in place of a pointer loads that string, and
        // must search the same chain as LoadString.
        CString strByResource((LPCSTR)MAKEINTRESOURCE(c.nID));
        EXPECT_STREQ(c.lpszText, strByResource) << c.nID;
        char szBuffer[8];
        // An 8-byte buffer takes 7 characters and the terminator, so the first text is cut to
        // "Hello f" and 7 is returned.
        EXPECT_EQ(7, AfxLoadString(c.nID, szBuffer, sizeof(szBuffer))) << c.nID;
        EXPECT_EQ(0, strncmp(c.lpszText, szBuffer, 7)) << c.nID;
    }
    // On a missing string the two ways differ: LoadString leaves the object as it was, while
    // AfxLoadString empties the buffer.
    CString strMissing("unchanged");
    EXPECT_FALSE(strMissing.LoadString(12345));
    EXPECT_STREQ("unchanged", strMissing);
    char szBuffer[8] = "x";
    EXPECT_EQ(0, AfxLoadString(12345, szBuffer, sizeof(szBuffer)));
    EXPECT_STREQ("", szBuffer);
}

// Exception classes must keep one identity across the module boundary. Each case checks that the
// class record is the expected one and that Process turns the exception into the listed status
// code.
TEST_F(CoreExtension, ExceptionsThrownInTheDllAreCaughtHere)
{
    auto pfnThrow = (PFN_QFCTESTEXTTHROW)(void*)::GetProcAddress(m_hModule, "QfcTestExtThrow@4");
    ASSERT_NE(nullptr, pfnThrow);
    struct Case {
        int nKind;
        CRuntimeClass* pClass;
        SCODE sc;
    } cases[] = {
        {TESTEXT_THROW_MEMORY, RUNTIME_CLASS(CMemoryException), E_OUTOFMEMORY},
        {TESTEXT_THROW_RESOURCE, RUNTIME_CLASS(CResourceException), E_UNEXPECTED},
        {TESTEXT_THROW_NOTSUPPORTED, RUNTIME_CLASS(CNotSupportedException), E_NOTIMPL},
        {TESTEXT_THROW_USER, RUNTIME_CLASS(CUserException), E_UNEXPECTED},
        {TESTEXT_THROW_OLE, RUNTIME_CLASS(COleException), E_ACCESSDENIED},
        {TESTEXT_THROW_DISPATCH, RUNTIME_CLASS(COleDispatchException), DISP_E_EXCEPTION},
        {TESTEXT_THROW_OWN, CRuntimeClass::FromName("CExtError"), E_UNEXPECTED},
    };
    for (const Case& c : cases) {
        bool bCaught = false;
        try {
            pfnThrow(c.nKind);
        } catch (CException* e) {
            bCaught = true;
            EXPECT_EQ(c.pClass, e->GetRuntimeClass()) << c.nKind;
            EXPECT_EQ(c.sc, COleException::Process(e)) << c.nKind;
            // The handler is a plain catch, not the CATCH macro, so it has to free the exception
            // itself.
            e->Delete();
        }
        EXPECT_TRUE(bCaught) << c.nKind;
    }

    try {
        pfnThrow(TESTEXT_THROW_DISPATCH);
    } catch (COleDispatchException* e) {
        // The fields set inside the DLL must arrive unchanged, including the text.
        EXPECT_EQ(7, e->m_wCode);
        EXPECT_STREQ("dispatch failed", e->m_strDescription);
        EXPECT_EQ(0x00090003u, e->m_dwHelpContext);
        e->Delete();
    }
}

TEST_F(CoreExtension, LaterModulesAreSearchedFirst)
{
    // A copy under another file name is mapped as a separate module; loading the same path again
    // would only raise the reference count.
    char szPath[MAX_PATH];
    char szCopy[MAX_PATH];
    ASSERT_NE(0u, ::GetModuleFileNameA(m_hModule, szPath, MAX_PATH));
    ASSERT_NE(0u, ::GetTempPathA(MAX_PATH, szCopy));
    lstrcatA(szCopy, "qfc_testext_copy.dll");
    ASSERT_TRUE(::CopyFileA(szPath, szCopy, FALSE));
    HMODULE hCopy = ::LoadLibraryA(szCopy);
    ASSERT_NE(nullptr, hCopy);
    ASSERT_NE(m_hModule, hCopy);

    EXPECT_EQ(hCopy, (HMODULE)AfxFindResourceHandle(MAKEINTRESOURCE(IDR_TESTEXT_DATA), RT_RCDATA));
    CRuntimeClass* pShape = CRuntimeClass::FromName("CExtShape");
    MEMORY_BASIC_INFORMATION info;
    // For an address inside a loaded image the allocation base equals the module handle, which
    // shows whose CExtShape record was found.
    ASSERT_NE(0u, ::VirtualQuery(pShape, &info, sizeof(info)));
    EXPECT_EQ(hCopy, (HMODULE)info.AllocationBase);

    ::FreeLibrary(hCopy);
    ::DeleteFileA(szCopy);
    EXPECT_EQ(m_hModule,
              (HMODULE)AfxFindResourceHandle(MAKEINTRESOURCE(IDR_TESTEXT_DATA), RT_RCDATA));
    // Looked up again because the earlier pointer led into the copy, which is now unloaded.
    pShape = CRuntimeClass::FromName("CExtShape");
    ASSERT_NE(0u, ::VirtualQuery(pShape, &info, sizeof(info)));
    EXPECT_EQ(m_hModule, (HMODULE)info.AllocationBase);
}

namespace {

// Every class record the link object of hModule carries lies in that module.
int CountOwnClasses(HMODULE hModule)
{
    // Returns the number of records, or -1 if the module has no link object or if a record lies in
    // another module. The two failures are not told apart, and neither can match an expected
    // count.
    for (CDynLinkLibrary* pDLL = AfxGetModuleState()->m_pLibraryList; pDLL != nullptr;
         pDLL = pDLL->m_pNextDLL) {
        if (pDLL->m_hModule != hModule)
            continue;
        int n = 0;
        for (CRuntimeClass* pClass = pDLL->m_pClassList; pClass != nullptr;
             pClass = pClass->m_pNextClass) {
            MEMORY_BASIC_INFORMATION info;
            if (::VirtualQuery(pClass, &info, sizeof(info)) == 0 ||
                (HMODULE)info.AllocationBase != hModule)
                return -1;
            n++;
        }
        return n;
    }
    return -1;
}

}  // namespace

// One extension DLL loads another while its own start is under way. Both must end up with their
// own classes on their own link objects, and the outer load must survive a nested load that is
// refused.
TEST(CoreExtensionNested, DllLoadedFromStaticObjectsKeepsBothHandOffs)
{
    char szOuter[MAX_PATH];
    char szCopy[MAX_PATH];
    // Loaded only to learn the full path of the DLL, which is then copied so that the nested
    // module is distinct from the outer one.
    HMODULE hProbe = ::LoadLibraryA("qfc_testext.dll");
    ASSERT_NE(nullptr, hProbe);
    ASSERT_NE(0u, ::GetModuleFileNameA(hProbe, szOuter, MAX_PATH));
    ::FreeLibrary(hProbe);
    ASSERT_NE(0u, ::GetTempPathA(MAX_PATH, szCopy));
    lstrcatA(szCopy, "qfc_testext_nested.dll");
    ASSERT_TRUE(::CopyFileA(szOuter, szCopy, FALSE));

    struct Case {
        LPCSTR lpszNested;
        bool bNestedLoads;
    } cases[] = {{szCopy, true}, {"qfc_testext_noraw.dll", false}};
    for (const Case& c : cases) {
        // Taken anew for each case, so that the counts below measure only what this case loads.
        int nLibraries = CountLibraries();
        ::SetEnvironmentVariableA("QFC_TESTEXT_NESTED", c.lpszNested);
        // The variable names the DLL to load during the start of the outer one, so it is set just
        // before this call and removed right after, keeping later loads plain.
        HMODULE hOuter = ::LoadLibraryA("qfc_testext.dll");
        ::SetEnvironmentVariableA("QFC_TESTEXT_NESTED", nullptr);
        ASSERT_NE(nullptr, hOuter) << c.lpszNested;
        auto pfnNested =
            (PFN_QFCTESTEXTNESTED)(void*)::GetProcAddress(hOuter, "QfcTestExtNested@0");
        auto pfnSawHandOff =
            (PFN_QFCTESTEXTSAWHANDOFF)(void*)::GetProcAddress(hOuter, "QfcTestExtSawHandOff@0");
        ASSERT_NE(nullptr, pfnNested);
        HMODULE hNested = pfnNested();
        EXPECT_EQ(c.bNestedLoads, hNested != nullptr) << c.lpszNested;
        EXPECT_TRUE(pfnSawHandOff()) << c.lpszNested;
        // A mixed-up hand-off would show as a different number, or as -1 if a record of the other
        // module got onto this list.
        EXPECT_EQ(3, CountOwnClasses(hOuter)) << c.lpszNested;
        if (hNested != nullptr) {
            EXPECT_EQ(3, CountOwnClasses(hNested));
        }
        // Two modules are added when the nested one loads, otherwise just the outer one.
        EXPECT_EQ(nLibraries + (c.bNestedLoads ? 2 : 1), CountLibraries()) << c.lpszNested;
        EXPECT_FALSE(AfxGetModuleState()->m_bInitPending);
        EXPECT_EQ(RUNTIME_CLASS(CHostCreatable), CRuntimeClass::FromName("CHostCreatable"));
        EXPECT_EQ(nullptr, CRuntimeClass::FromName("CNoRawShape"));
        if (hNested != nullptr)
            ::FreeLibrary(hNested);
        ::FreeLibrary(hOuter);
        // Both modules have been released, so each link object must have removed itself.
        EXPECT_EQ(nLibraries, CountLibraries());
    }
    ::DeleteFileA(szCopy);
}
