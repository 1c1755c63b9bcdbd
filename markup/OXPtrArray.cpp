#include "OXPtrArray.h"
#include "OXMemory.h"

#include <string.h>

COXPtrArray::~COXPtrArray()
{
    OXMemFree(m_pData);
}

BOOL COXPtrArray::Grow()
{
    if (m_nSize < m_nCapacity)
        return TRUE;
    if (m_nCapacity > 0x3FFFFFFF / static_cast<int>(sizeof(void*)))
        return FALSE;
    int nCapacity = m_nCapacity ? m_nCapacity * 2 : 4;
    const size_t nBytes = nCapacity * sizeof(void*);
    void** pData = static_cast<void**>(m_bHome ? OXMemAllocFor(this, nBytes) : OXMemAlloc(nBytes));
    if (!pData)
        return FALSE;
    if (m_nSize)
        memcpy(pData, m_pData, m_nSize * sizeof(void*));
    OXMemFree(m_pData);
    m_pData = pData;
    m_nCapacity = nCapacity;
    return TRUE;
}

BOOL COXPtrArray::AddMany(void* const* pItems, int n)
{
    if (n <= 0)
        return TRUE;
    if (n > m_nCapacity - m_nSize) {
        if (m_nSize > 0x3FFFFFFF / static_cast<int>(sizeof(void*)) - n)
            return FALSE;
        const int nWanted = m_nSize + n;
        const int nCapacity = m_nCapacity * 2 > nWanted ? m_nCapacity * 2 : nWanted;
        const size_t nBytes = nCapacity * sizeof(void*);
        void** pData =
            static_cast<void**>(m_bHome ? OXMemAllocFor(this, nBytes) : OXMemAlloc(nBytes));
        if (!pData)
            return FALSE;
        if (m_nSize)
            memcpy(pData, m_pData, m_nSize * sizeof(void*));
        OXMemFree(m_pData);
        m_pData = pData;
        m_nCapacity = nCapacity;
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
    OXMemFree(m_pData);
    m_pData = nullptr;
    m_nSize = 0;
    m_nCapacity = 0;
}

void COXPtrArray::Swap(COXPtrArray& other)
{
    void** pData = m_pData;
    int nSize = m_nSize;
    int nCapacity = m_nCapacity;
    m_pData = other.m_pData;
    m_nSize = other.m_nSize;
    m_nCapacity = other.m_nCapacity;
    other.m_pData = pData;
    other.m_nSize = nSize;
    other.m_nCapacity = nCapacity;
}
