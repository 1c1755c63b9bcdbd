// Ordered growable array of pointers, the child and attribute lists of an element.
#ifndef OXPTRARRAY_H
#define OXPTRARRAY_H

#include "OXMarkupApi.h"

class OX_MARKUP_API COXPtrArray {
public:
    COXPtrArray() : m_pData(nullptr), m_nSize(0), m_nCapacity(0), m_bHome(false) {}
    ~COXPtrArray();

    int GetSize() const { return m_nSize; }
    void* GetAt(int nIndex) const { return m_pData[nIndex]; }
    void SetAt(int nIndex, void* p) { m_pData[nIndex] = p; }

    // Both return FALSE, and leave the array as it was, when memory is lacking.
    BOOL Add(void* p)
    {
        if (m_nSize == m_nCapacity && !Grow())
            return FALSE;
        m_pData[m_nSize++] = p;
        return TRUE;
    }
    BOOL InsertAt(int nIndex, void* p);
    void RemoveAt(int nIndex);
    int Find(const void* p) const;
    void RemoveAll();
    // Exchanges the contents; where each array lives, and so where its memory comes from, stays.
    void Swap(COXPtrArray& other);

private:
    COXPtrArray(const COXPtrArray&) = delete;
    void operator=(const COXPtrArray&) = delete;
    BOOL Grow();
    // Adds n pointers at once, growing the list at most once; FALSE leaves it as it was.
    BOOL AddMany(void* const* pItems, int n);

    void** m_pData;
    int m_nSize;
    int m_nCapacity;
    // Part of a node of a parser's tree: the list comes from the memory of that tree.
    bool m_bHome;

    friend class COXParserElement;
    friend class COXParser;
};

#endif
