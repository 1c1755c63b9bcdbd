// Maps from platform handles to wrapper objects, one per handle type and thread.
//
// A permanent entry is an object the program owns (a CWnd it created or subclassed, a CMenu it
// attached). A temporary entry is made by FromHandle for a handle without a permanent object;
// the layer owns it and frees it when the temporary maps are cleaned at idle
// (AfxDeleteTempMaps), so its pointer must not be kept across messages.
//
// The type's code supplies two functions: one builds a wrapper holding the handle (without
// taking ownership of it), the other clears the wrapper's handles and deletes it without
// destroying the platform object.
#pragma once

#include <qfc/object.h>

struct CHandleMapAssoc;

class QFC_API CHandleMap {
public:
    typedef CObject*(PASCAL* PFN_NEWTEMP)(HANDLE h);
    typedef void(PASCAL* PFN_DELETETEMP)(CObject* pTemp);

    // Registers the map with the calling thread, whose clean-up reaches it from then on.
    CHandleMap(PFN_NEWTEMP pfnNewTemp, PFN_DELETETEMP pfnDeleteTemp);
    ~CHandleMap();
    CHandleMap(const CHandleMap&) = delete;
    void operator=(const CHandleMap&) = delete;

    // The permanent object, else the temporary one, else a new temporary one; NULL for NULL.
    CObject* FromHandle(HANDLE h);
    CObject* LookupPermanent(HANDLE h) const;
    CObject* LookupTemporary(HANDLE h) const;
    void SetPermanent(HANDLE h, CObject* permOb);
    // Removes h from both maps; a temporary object is not freed (its owner detaches it).
    void RemoveHandle(HANDLE h);
    // Frees every temporary object.
    void DeleteTemp();

    int GetPermanentCount() const { return m_nPermanent; }
    int GetTemporaryCount() const { return m_nTemporary; }

    CHandleMap* m_pNextMap;  // the thread's maps

private:
    enum {
        nPermanentBuckets = 251,
        nTemporaryBuckets = 17
    };
    CObject* Lookup(CHandleMapAssoc* const* buckets, UINT nBuckets, HANDLE h) const;
    void Insert(CHandleMapAssoc** buckets, UINT nBuckets, HANDLE h, CObject* p);
    BOOL Remove(CHandleMapAssoc** buckets, UINT nBuckets, HANDLE h);
    // Handles of one kind differ mostly in their low word; the bucket counts are prime.
    static UINT PASCAL Hash(HANDLE h, UINT nBuckets)
    {
        UINT v = (UINT)(DWORD_PTR)h;
        return (v ^ (v >> 16)) % nBuckets;
    }

    PFN_NEWTEMP m_pfnNewTemp;
    PFN_DELETETEMP m_pfnDeleteTemp;
    CHandleMapAssoc* m_permanent[nPermanentBuckets];
    CHandleMapAssoc* m_temporary[nTemporaryBuckets];
    int m_nPermanent;
    int m_nTemporary;
};

// Frees the temporary objects of every map of the calling thread unless the maps are locked.
// Returns TRUE if it freed them. The application's idle processing calls it.
QFC_API BOOL AFXAPI AfxDeleteTempMaps();
// While locked (counted), AfxDeleteTempMaps keeps the temporary objects.
QFC_API void AFXAPI AfxLockTempMaps();
// Returns TRUE when the count reaches zero; bDeleteTemp then also frees the temporary objects.
QFC_API BOOL AFXAPI AfxUnlockTempMaps(BOOL bDeleteTemp = TRUE);
