/*
 * Finds the C++ object that stands for a Windows handle, using two hash tables with chained
 * entries. FromHandle tries the permanent table, then the temporary one, and at last makes a
 * temporary object through m_pfnNewTemp. Temporary objects belong to the map and live until
 * DeleteTemp; permanent ones belong to their creators. Each map is linked into its thread's state,
 * so AfxDeleteTempMaps can empty all the thread's maps, unless AfxLockTempMaps holds them.
 */
#include <afx.h>

struct CHandleMapAssoc {
    CHandleMapAssoc* pNext;
    HANDLE h;
    CObject* p;
};

CHandleMap::CHandleMap(PFN_NEWTEMP pfnNewTemp, PFN_DELETETEMP pfnDeleteTemp)
    : m_pfnNewTemp(pfnNewTemp), m_pfnDeleteTemp(pfnDeleteTemp), m_nPermanent(0), m_nTemporary(0)
{
    memset(m_permanent, 0, sizeof(m_permanent));
    memset(m_temporary, 0, sizeof(m_temporary));
    // The map joins the list of the constructing thread. The destructor searches the list of the
    // thread it runs on, so both must be the same thread.
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    m_pNextMap = pState->m_pFirstMap;
    pState->m_pFirstMap = this;
}

CHandleMap::~CHandleMap()
{
    // Runs while the permanent entries are still in place, since freeing an object may look up
    // handles. The loop below frees entries, not the permanent objects.
    DeleteTemp();
    for (UINT i = 0; i < nPermanentBuckets; i++) {
        CHandleMapAssoc* pAssoc = m_permanent[i];
        while (pAssoc != nullptr) {
            CHandleMapAssoc* pNext = pAssoc->pNext;
            delete pAssoc;
            pAssoc = pNext;
        }
    }
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    for (CHandleMap** ppMap = &pState->m_pFirstMap; *ppMap != nullptr;
         ppMap = &(*ppMap)->m_pNextMap)
        if (*ppMap == this) {
            *ppMap = m_pNextMap;
            break;
        }
    // The thread state also keeps direct pointers to some maps, which would dangle if left set.
    CHandleMap** slots[] = {&pState->m_pmapHWND, &pState->m_pmapHMENU, &pState->m_pmapHDC,
                            &pState->m_pmapHGDIOBJ, &pState->m_pmapHIMAGELIST};
    for (CHandleMap** ppSlot : slots)
        if (*ppSlot == this)
            *ppSlot = nullptr;
}

CObject* CHandleMap::Lookup(CHandleMapAssoc* const* buckets, UINT nBuckets, HANDLE h) const
{
    for (CHandleMapAssoc* pAssoc = buckets[Hash(h, nBuckets)]; pAssoc != nullptr;
         pAssoc = pAssoc->pNext)
        if (pAssoc->h == h)
            return pAssoc->p;
    return nullptr;
}

void CHandleMap::Insert(CHandleMapAssoc** buckets, UINT nBuckets, HANDLE h, CObject* p)
{
    CHandleMapAssoc** ppHead = &buckets[Hash(h, nBuckets)];
    // A handle has at most one entry per table: a second insert replaces the object pointer, frees
    // nothing and leaves the count alone.
    for (CHandleMapAssoc* pAssoc = *ppHead; pAssoc != nullptr; pAssoc = pAssoc->pNext)
        if (pAssoc->h == h) {
            pAssoc->p = p;
            return;
        }
    // The nothrow form turns a failed allocation into a CMemoryException, which the CException*
    // handler in FromHandle can catch.
    CHandleMapAssoc* pAssoc = new (std::nothrow) CHandleMapAssoc;
    if (pAssoc == nullptr)
        AfxThrowMemoryException();
    pAssoc->h = h;
    pAssoc->p = p;
    pAssoc->pNext = *ppHead;
    *ppHead = pAssoc;
    if (buckets == m_permanent)
        m_nPermanent++;
    else
        m_nTemporary++;
}

BOOL CHandleMap::Remove(CHandleMapAssoc** buckets, UINT nBuckets, HANDLE h)
{
    for (CHandleMapAssoc** ppAssoc = &buckets[Hash(h, nBuckets)]; *ppAssoc != nullptr;
         ppAssoc = &(*ppAssoc)->pNext) {
        CHandleMapAssoc* pAssoc = *ppAssoc;
        if (pAssoc->h == h) {
            *ppAssoc = pAssoc->pNext;
            delete pAssoc;
            return TRUE;
        }
    }
    return FALSE;
}

CObject* CHandleMap::FromHandle(HANDLE h)
{
    if (h == nullptr)
        return nullptr;
    CObject* pObject = Lookup(m_permanent, nPermanentBuckets, h);
    if (pObject != nullptr)
        return pObject;
    pObject = Lookup(m_temporary, nTemporaryBuckets, h);
    if (pObject != nullptr)
        return pObject;
    pObject = (*m_pfnNewTemp)(h);
    if (pObject == nullptr)
        return nullptr;
    // Until the insert succeeds nothing else owns the new object, so it is freed here before the
    // exception goes on.
    try {
        Insert(m_temporary, nTemporaryBuckets, h, pObject);
    } catch (CException*) {
        (*m_pfnDeleteTemp)(pObject);
        throw;
    }
    return pObject;
}

CObject* CHandleMap::LookupPermanent(HANDLE h) const
{
    return (h == nullptr) ? nullptr : Lookup(m_permanent, nPermanentBuckets, h);
}

CObject* CHandleMap::LookupTemporary(HANDLE h) const
{
    return (h == nullptr) ? nullptr : Lookup(m_temporary, nTemporaryBuckets, h);
}

// A temporary entry for the same handle is not removed, but FromHandle looks here first and so
// returns permOb from now on.
void CHandleMap::SetPermanent(HANDLE h, CObject* permOb)
{
    if (h != nullptr)
        Insert(m_permanent, nPermanentBuckets, h, permOb);
}

void CHandleMap::RemoveHandle(HANDLE h)
{
    if (h != nullptr && Remove(m_permanent, nPermanentBuckets, h))
        m_nPermanent--;
}

void CHandleMap::DeleteTemp()
{
    // Taken out of the map first: freeing an object may look handles up again.
    CHandleMapAssoc* pList = nullptr;
    for (UINT i = 0; i < nTemporaryBuckets; i++) {
        CHandleMapAssoc* pAssoc = m_temporary[i];
        while (pAssoc != nullptr) {
            CHandleMapAssoc* pNext = pAssoc->pNext;
            pAssoc->pNext = pList;
            pList = pAssoc;
            pAssoc = pNext;
        }
        m_temporary[i] = nullptr;
    }
    // Reset before the callbacks run, so that a temporary object made by one of them lands in the
    // emptied table and is counted.
    m_nTemporary = 0;
    while (pList != nullptr) {
        CHandleMapAssoc* pNext = pList->pNext;
        (*m_pfnDeleteTemp)(pList->p);
        delete pList;
        pList = pNext;
    }
}

BOOL AFXAPI AfxDeleteTempMaps()
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_nTempMapLock != 0)
        return FALSE;
    for (CHandleMap* pMap = pState->m_pFirstMap; pMap != nullptr; pMap = pMap->m_pNextMap)
        pMap->DeleteTemp();
    return TRUE;
}

void AFXAPI AfxLockTempMaps()
{
    AfxGetThreadState()->m_nTempMapLock++;
}

BOOL AFXAPI AfxUnlockTempMaps(BOOL bDeleteTemp)
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    // Locks nest: after two locks the first unlock returns FALSE, and the second returns TRUE and
    // may delete. An unlock without a lock returns FALSE and leaves the count at 0.
    if (pState->m_nTempMapLock == 0 || --pState->m_nTempMapLock != 0)
        return FALSE;
    if (bDeleteTemp)
        AfxDeleteTempMaps();
    return TRUE;
}
