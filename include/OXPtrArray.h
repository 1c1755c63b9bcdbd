// Ordered growable array of pointers, the child and attribute lists of an element.
#ifndef OXPTRARRAY_H
#define OXPTRARRAY_H

#include "OXMarkupApi.h"

class OX_MARKUP_API COXPtrArray {
public:
    COXPtrArray() : m_pData(nullptr), m_nSize(0), m_nCapacityFlags(0) {}
    ~COXPtrArray();

    int GetSize() const { return m_nSize; }
    void* GetAt(int nIndex) const { return m_pData[nIndex]; }
    void SetAt(int nIndex, void* p) { m_pData[nIndex] = p; }

    // Both return FALSE, and leave the array as it was, when memory is lacking.
    BOOL Add(void* p)
    {
        if (m_nSize == Capacity() && !Grow())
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
    // A block of nCapacity pointers holding the current ones; FALSE leaves the list as it was.
    BOOL Reallocate(int nCapacity);
    void FreeData();

    enum : unsigned {
        CAPACITY_MASK = 0x3FFFFFFFu,
        FLAG_BARE = 0x40000000u,  // m_pData is a block of a tree without a word before it
        FLAG_HOME = 0x80000000u   // part of a node of a parser's tree: the list comes from there
    };
    int Capacity() const { return static_cast<int>(m_nCapacityFlags & CAPACITY_MASK); }
    bool IsHome() const { return (m_nCapacityFlags & FLAG_HOME) != 0; }
    void SetHome() { m_nCapacityFlags |= FLAG_HOME; }
    // A new block of nCapacity pointers, bare or not.
    void SetCapacity(int nCapacity, unsigned nBare)
    {
        m_nCapacityFlags =
            static_cast<unsigned>(nCapacity) | nBare | (m_nCapacityFlags & FLAG_HOME);
    }

    void** m_pData;
    int m_nSize;
    // The capacity and the FLAG_ bits in one word: an element carries two lists, and a tree
    // holds millions of elements.
    unsigned m_nCapacityFlags;

    friend class COXParserElement;
    friend class COXParser;
};

#endif
