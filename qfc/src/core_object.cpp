/*
 * Provides runtime type information for classes derived from CObject. Static AFX_CLASSINIT objects
 * put class records on the module state's list, FromName finds a record by name, and CreateObject
 * builds an instance from it. IsKindOf starts from the object's own record and follows the base
 * pointers.
 */
#include <afx.h>

CRuntimeClass CObject::classCObject = {"CObject", (int)sizeof(CObject), 0xFFFF, nullptr, nullptr,
                                       nullptr};
static const AFX_CLASSINIT _init_CObject(&CObject::classCObject);

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &CObject::classCObject;
}

CObject::~CObject() {}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass)
{
    AFX_MODULE_STATE* pModuleState = AfxGetModuleState();
    // The record itself is the list node, so nothing is allocated. It must be registered once:
    // adding the record at the head again would link it to itself and make searches endless.
    pNewClass->m_pNextClass = pModuleState->m_pClassList;
    pModuleState->m_pClassList = pNewClass;
}

CObject* CRuntimeClass::CreateObject()
{
    if (m_pfnCreateObject == nullptr)
        return nullptr;
    // Failures raised as CException* or std::bad_alloc become a null result; other exceptions pass
    // through.
    try {
        return (*m_pfnCreateObject)();
    } catch (CException* e) {
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
    return nullptr;
}

// A class counts as derived from itself. Records are compared by address, so an equal name is not
// enough, and a null base gives FALSE.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    for (const CRuntimeClass* pClass = this; pClass != nullptr; pClass = pClass->m_pBaseClass)
        if (pClass == pBaseClass)
            return TRUE;
    return FALSE;
}

namespace {

CRuntimeClass* FindInList(CRuntimeClass* pClass, LPCSTR lpszClassName)
{
    for (; pClass != nullptr; pClass = pClass->m_pNextClass)
        if (lstrcmpA(lpszClassName, pClass->m_lpszClassName) == 0)
            return pClass;
    return nullptr;
}

}  // namespace

CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (lpszClassName == nullptr)
        return nullptr;
    AFX_MODULE_STATE* pModuleState = AfxGetModuleState();
    CRuntimeClass* pClass = FindInList(pModuleState->m_pClassList, lpszClassName);
    // While an extension DLL builds its static objects the application's list is set aside.
    if (pClass == nullptr && pModuleState->m_bInitPending)
        pClass = FindInList(pModuleState->m_pClassInit, lpszClassName);
    for (CDynLinkLibrary* pDLL = pModuleState->m_pLibraryList; pClass == nullptr && pDLL != nullptr;
         pDLL = pDLL->m_pNextDLL)
        pClass = FindInList(pDLL->m_pClassList, lpszClassName);
    return pClass;
}

CObject* PASCAL CRuntimeClass::CreateObject(LPCSTR lpszClassName)
{
    CRuntimeClass* pClass = FromName(lpszClassName);
    return (pClass == nullptr) ? nullptr : pClass->CreateObject();
}
