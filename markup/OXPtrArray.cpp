/*
 * Keeps a growable array of raw pointers without freeing what they point to. Additions that need
 * room reach Reallocate, which copies into a new block, frees the old one and records the new
 * capacity. Capacity and flags share m_nCapacityFlags, so FLAG_BARE decides how the current block
 * is freed.
 */
#include "OXPtrArray.h"
#include "OXMemory.h"

#include <string.h>

COXPtrArray::~COXPtrArray()
{
    FreeData();
}

// Leaves m_pData and the capacity unchanged, so a caller that keeps using the array must set both
// afterwards.
void COXPtrArray::FreeData()
{
    if (m_nCapacityFlags & FLAG_BARE)
        OXMemFreeBare(m_pData);
    else
        OXMemFree(m_pData);
    m_nCapacityFlags &= ~FLAG_BARE;
}

BOOL COXPtrArray::Grow()
{
    const int nOld = Capacity();
    if (m_nSize < nOld)
        return TRUE;
    // Limits the old capacity so that the doubled block stays under 2 GB.
    if (nOld > 0x3FFFFFFF / static_cast<int>(sizeof(void*)))
        return FALSE;
    return Reallocate(nOld ? nOld * 2 : 4);
}

BOOL COXPtrArray::Reallocate(int nCapacity)
{
    const size_t nBytes = nCapacity * sizeof(void*);
    void** pData = static_cast<void**>(IsHome() ? OXMemAllocFor(this, nBytes) : OXMemAlloc(nBytes));
    if (!pData)
        return FALSE;
    if (m_nSize)
        memcpy(pData, m_pData, m_nSize * sizeof(void*));
    FreeData();
    m_pData = pData;
    SetCapacity(nCapacity, 0);
    return TRUE;
}

// pItems must not point into this array, because Reallocate frees the old block before the copy.
BOOL COXPtrArray::AddMany(void* const* pItems, int n)
{
    if (n <= 0)
        return TRUE;
    const int nOld = Capacity();
    if (n > nOld - m_nSize) {
        if (m_nSize > 0x3FFFFFFF / static_cast<int>(sizeof(void*)) - n)
            return FALSE;
        const int nWanted = m_nSize + n;
        // With 3 items in 4 slots, adding 2 gives 8 slots and adding 10 gives 13.
        if (!Reallocate(nOld * 2 > nWanted ? nOld * 2 : nWanted))
            return FALSE;
    }
    memcpy(m_pData + m_nSize, pItems, n * sizeof(void*));
    m_nSize += n;
    return TRUE;
}

BOOL COXPtrArray::InsertAt(int nIndex, void* p)
{
    if (nIndex < 0 || nIndex > m_nSize || !Grow())
        return FALSE;
    memmove(m_pData + nIndex + 1, m_pData + nIndex, (m_nSize - nIndex) * sizeof(void*));
    m_pData[nIndex] = p;
    ++m_nSize;
    return TRUE;
}

void COXPtrArray::RemoveAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    memmove(m_pData + nIndex, m_pData + nIndex + 1, (m_nSize - nIndex - 1) * sizeof(void*));
    --m_nSize;
}

int COXPtrArray::Find(const void* p) const
{
    for (int i = 0; i < m_nSize; ++i)
        if (m_pData[i] == p)
            return i;
    return -1;
}

void COXPtrArray::RemoveAll()
{
    FreeData();
    m_pData = nullptr;
    m_nSize = 0;
    SetCapacity(0, 0);
}

void COXPtrArray::Swap(COXPtrArray& other)
{
    // Capacity and FLAG_BARE travel with the block; FLAG_HOME stays with the object.
    const unsigned nData = CAPACITY_MASK | FLAG_BARE;
    void** pData = m_pData;
    int nSize = m_nSize;
    unsigned nCapacity = m_nCapacityFlags & nData;
    m_pData = other.m_pData;
    m_nSize = other.m_nSize;
    m_nCapacityFlags = (other.m_nCapacityFlags & nData) | (m_nCapacityFlags & FLAG_HOME);
    other.m_pData = pData;
    other.m_nSize = nSize;
    other.m_nCapacityFlags = nCapacity | (other.m_nCapacityFlags & FLAG_HOME);
}
