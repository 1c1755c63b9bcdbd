// Collection templates, header-only so that their layout is the same in every module.
//
// Observable behaviour kept from the class library:
// - CArray grows to exactly the requested size at the first allocation, later by m_nGrowBy or,
//   when that is 0, by size/8 clamped to 4..1024; new elements are zero-filled, then
//   default-constructed; RemoveAt closes the gap keeping the order; memory is never given back
//   except by SetSize(0), RemoveAll and FreeExtra.
// - CList and CMap take their nodes from blocks of nBlockSize nodes; freeing the last node
//   frees every block (CMap: also the hash table).
// - CMap has 17 buckets unless InitHashTable says otherwise; a bucket's chain is built at its
//   head, so GetNextAssoc visits the buckets in index order and each bucket newest entry first.
//   HashKey(key) % table size picks the bucket; the default HashKey is (UINT)key >> 4.
// Allocation failures raise CMemoryException.
#pragma once

#include <qfc/exception.h>

// Supplies the array, list and map templates together with the element helpers and the block
// allocator under them. CArray keeps one contiguous block, while CList and CMap carve nodes out of
// CPlex blocks and recycle them through a free list. All of them work on raw memory, so
// constructors and destructors are run by hand and each container must know exactly which slots
// hold live objects. Lookup in CMap goes through HashKey and CompareElements, which have to agree:
// keys that compare equal must hash alike.
struct alignas(8) CPlex {
    CPlex* pNext;

    // The block's payload starts right after the header; alignas(8) rounds the header size up to a
    // multiple of 8, which keeps the payload aligned to 8 as well.
    void* data() { return this + 1; }

    // Allocates a block for nMax elements and pushes it on the front of the chain at pHead. The
    // payload is raw: the caller constructs the elements.
    static CPlex* PASCAL Create(CPlex*& pHead, UINT nMax, UINT cbElement)
    {
        // Zero is tested first because it is the divisor. The division bounds nMax * cbElement
        // plus the header to 0x7FFFFFFF bytes, so the size computed below cannot wrap.
        if (nMax == 0 || cbElement > (0x7FFFFFFFu - sizeof(CPlex)) / nMax)
            AfxThrowMemoryException();
        CPlex* p = (CPlex*)::operator new(sizeof(CPlex) + nMax * cbElement, std::nothrow);
        if (p == nullptr)
            AfxThrowMemoryException();
        p->pNext = pHead;
        pHead = p;
        return p;
    }

    // Frees this block and those after it. No element destructor runs here, so the containers
    // destroy their live elements first.
    void FreeDataChain()
    {
        CPlex* p = this;
        while (p != nullptr) {
            // The link is read before the block that holds it is freed.
            CPlex* pNext = p->pNext;
            ::operator delete(p);
            p = pNext;
        }
    }
};

// Turns raw slots into live objects. The slots must not hold live objects already, since their
// destructors would be skipped.
template <class TYPE>
inline void AFXAPI ConstructElements(TYPE* pElements, int nCount)
{
    // Default-initialising an int or a plain struct writes nothing, so the zero value of such
    // elements comes from this fill.
    memset((void*)pElements, 0, nCount * sizeof(TYPE));
    for (; nCount--; pElements++)
        ::new ((void*)pElements) TYPE;
}

// Ends the objects' lifetime but keeps the memory, which may then be constructed again or freed.
template <class TYPE>
inline void AFXAPI DestructElements(TYPE* pElements, int nCount)
{
    for (; nCount--; pElements++)
        pElements->~TYPE();
}

// Assigns in ascending order, so the destination slots must already be constructed, and a
// destination that starts inside the source range would overwrite elements not yet read.
template <class TYPE>
inline void AFXAPI CopyElements(TYPE* pDest, const TYPE* pSrc, int nCount)
{
    while (nCount--)
        *pDest++ = *pSrc++;
}

// Uses whatever == the two types offer, so raw pointer keys match on address and not on what they
// point to.
template <class TYPE, class ARG_TYPE>
inline BOOL AFXAPI CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    return *pElement1 == *pElement2;
}

template <class ARG_KEY>
inline UINT AFXAPI HashKey(ARG_KEY key)
{
    // Suits addresses, whose low bits vary little. Small integers cluster instead: keys 0 to 15
    // all hash to 0, and 0x1230 hashes to 0x123, which is bucket 2 of 17.
    return ((UINT)(DWORD_PTR)key) >> 4;
}

// Strings: h = h * 33 + c over the characters.
template <>
inline UINT AFXAPI HashKey<LPCTSTR>(LPCTSTR key)
{
    // "ab" gives 97 * 33 + 98 = 3299, bucket 1 of 17. The sum wraps as unsigned arithmetic, and an
    // empty string hashes to 0. The key must not be NULL.
    UINT nHash = 0;
    while (*key)
        nHash = (nHash << 5) + nHash + *key++;
    return nHash;
}

// Hashes the characters and not the object, so equal texts land in the same bucket whether the
// map's key argument is a CString or an LPCTSTR.
template <>
inline UINT AFXAPI HashKey<const CString&>(const CString& key)
{
    return HashKey<LPCTSTR>((LPCTSTR)key);
}

template <>
inline UINT AFXAPI HashKey<CString>(CString key)
{
    return HashKey<LPCTSTR>((LPCTSTR)key);
}

// ---------------------------------------------------------------------------------------------

template <class TYPE, class ARG_TYPE>
class CArray : public CObject {
public:
    typedef TYPE BASE_TYPE;
    typedef ARG_TYPE BASE_ARG_TYPE;

    CArray() : m_pData(nullptr), m_nSize(0), m_nMaxSize(0), m_nGrowBy(0) {}
    // Only the first m_nSize slots hold objects; the spare capacity behind them is raw and is just
    // freed.
    ~CArray()
    {
        if (m_pData != nullptr) {
            DestructElements<TYPE>(m_pData, m_nSize);
            ::operator delete((void*)m_pData);
        }
    }

    int GetSize() const { return m_nSize; }
    // Gives -1 for an empty array, so a loop up to and including this bound does not run.
    int GetUpperBound() const { return m_nSize - 1; }
    void SetSize(int nNewSize, int nGrowBy = -1);

    void FreeExtra();
    void RemoveAll() { SetSize(0, -1); }

    // The index is not checked here or in the other direct accessors; it must lie in 0 to m_nSize
    // - 1.
    TYPE GetAt(int nIndex) const { return m_pData[nIndex]; }
    void SetAt(int nIndex, ARG_TYPE newElement) { m_pData[nIndex] = newElement; }
    // The reference goes stale as soon as the array reallocates or is emptied.
    TYPE& ElementAt(int nIndex) { return m_pData[nIndex]; }
    // NULL while no block is allocated. The pointer lasts only until the next reallocation.
    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }

    void SetAtGrow(int nIndex, ARG_TYPE newElement);
    int Add(ARG_TYPE newElement)
    {
        // The old size is the index of the new element, so it is taken before SetAtGrow changes
        // it.
        int nIndex = m_nSize;
        SetAtGrow(nIndex, newElement);
        return nIndex;
    }
    int Append(const CArray& src);
    void Copy(const CArray& src);

    TYPE operator[](int nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](int nIndex) { return ElementAt(nIndex); }

    void InsertAt(int nIndex, ARG_TYPE newElement, int nCount = 1);
    void RemoveAt(int nIndex, int nCount = 1);
    void InsertAt(int nStartIndex, CArray* pNewArray);

protected:
    // NULL exactly when m_nMaxSize is 0.
    TYPE* m_pData;
    // Slots 0 to m_nSize - 1 are constructed, and those from there to m_nMaxSize are raw memory.
    // Each method has to restore this split before it returns.
    int m_nSize;
    int m_nMaxSize;
    // Extra slots to add when the block grows; 0 selects the size-dependent step in SetSize.
    int m_nGrowBy;

private:
    static TYPE* Allocate(int nCount)
    {
        // Bounds the byte count to 0x7FFFFFFF, so the multiplication below cannot wrap; a negative
        // count is rejected by the same exception.
        if (nCount < 0 || (UINT)nCount > 0x7FFFFFFFu / sizeof(TYPE))
            AfxThrowMemoryException();
        TYPE* p = (TYPE*)::operator new((size_t)nCount * sizeof(TYPE), std::nothrow);
        if (p == nullptr)
            AfxThrowMemoryException();
        return p;
    }
    // Moves the elements into a new block of nNewMax (their old slots are left destroyed).
    void Reallocate(int nNewMax)
    {
        // Allocated before anything is moved, so a failed allocation leaves the array as it was.
        // nNewMax must be at least m_nSize.
        TYPE* pNewData = Allocate(nNewMax);
        for (int i = 0; i < m_nSize; i++) {
            ::new ((void*)(pNewData + i)) TYPE(static_cast<TYPE&&>(m_pData[i]));
            // Each element is moved by its constructor and destroyed at its old place, not copied
            // as bytes, so types that own resources survive the move.
            m_pData[i].~TYPE();
        }
        ::operator delete((void*)m_pData);
        m_pData = pNewData;
        m_nMaxSize = nNewMax;
    }
    CArray(const CArray&) = delete;
    void operator=(const CArray&) = delete;
};

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetSize(int nNewSize, int nGrowBy)
{
    // -1 keeps the growth step in force; other values, 0 included, are stored and apply to later
    // growth too.
    if (nGrowBy != -1)
        m_nGrowBy = nGrowBy;

    // Zero or a negative size destroys the elements and frees the block; the stored growth step
    // stays.
    if (nNewSize <= 0) {
        if (m_pData != nullptr) {
            DestructElements<TYPE>(m_pData, m_nSize);
            ::operator delete((void*)m_pData);
            m_pData = nullptr;
        }
        m_nSize = m_nMaxSize = 0;
    } else if (m_pData == nullptr) {
        m_pData = Allocate(nNewSize);
        ConstructElements<TYPE>(m_pData, nNewSize);
        m_nSize = m_nMaxSize = nNewSize;
    } else if (nNewSize <= m_nMaxSize) {
        // The block is large enough, so only the slots between the old and new size are
        // constructed or destroyed, and pointers to the remaining elements stay valid.
        if (nNewSize > m_nSize)
            ConstructElements<TYPE>(&m_pData[m_nSize], nNewSize - m_nSize);
        else if (m_nSize > nNewSize)
            DestructElements<TYPE>(&m_pData[nNewSize], m_nSize - nNewSize);
        m_nSize = nNewSize;
    } else {
        int nGrow = m_nGrowBy;
        if (nGrow == 0) {
            // Size 8 gives 1, raised to 4; size 100 gives 12; size 10000 gives 1250, cut to 1024.
            nGrow = m_nSize / 8;
            nGrow = (nGrow < 4) ? 4 : ((nGrow > 1024) ? 1024 : nGrow);
        }
        // Whichever is larger wins. With size and capacity 100 and a step of 12, asking for 101
        // allocates 112 slots, while asking for 200 allocates exactly 200.
        int nNewMax = (nNewSize < m_nMaxSize + nGrow) ? m_nMaxSize + nGrow : nNewSize;
        Reallocate(nNewMax);
        ConstructElements<TYPE>(&m_pData[m_nSize], nNewSize - m_nSize);
        m_nSize = nNewSize;
    }
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::FreeExtra()
{
    if (m_nSize == m_nMaxSize)
        return;
    // RemoveAt can leave an empty array that still owns its block; it is freed here instead of
    // moving nothing into a block of zero elements.
    if (m_nSize == 0) {
        ::operator delete((void*)m_pData);
        m_pData = nullptr;
        m_nMaxSize = 0;
        return;
    }
    Reallocate(m_nSize);
}

// newElement may be an element of this array: it is copied before the array moves.
template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAtGrow(int nIndex, ARG_TYPE newElement)
{
    if (nIndex < 0)
        return;
    // An index beyond the end creates the slots between as well: with size 3, index 5 makes size 6
    // and leaves slots 3 and 4 default-constructed.
    if (nIndex >= m_nSize) {
        // nIndex + 1 would overflow an int.
        if (nIndex == 0x7FFFFFFF)
            AfxThrowMemoryException();
        TYPE copy(newElement);
        SetSize(nIndex + 1, -1);
        m_pData[nIndex] = static_cast<TYPE&&>(copy);
        return;
    }
    m_pData[nIndex] = newElement;
}

template <class TYPE, class ARG_TYPE>
int CArray<TYPE, ARG_TYPE>::Append(const CArray& src)
{
    int nOldSize = m_nSize;
    // Both sizes are read before SetSize because src may be this very array, whose size changes
    // there. Appending a three-element array to itself then copies slots 0-2 to 3-5.
    int nSrcSize = src.m_nSize;
    if (nSrcSize > 0x7FFFFFFF - nOldSize)
        AfxThrowMemoryException();
    SetSize(m_nSize + nSrcSize, -1);
    CopyElements<TYPE>(m_pData + nOldSize, src.m_pData, nSrcSize);
    return nOldSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Copy(const CArray& src)
{
    // Without this test the copy would merely assign each element to itself.
    if (&src == this)
        return;
    // The slots must be constructed before CopyElements assigns to them. Elements beyond the
    // source's size are destroyed.
    SetSize(src.m_nSize, -1);
    CopyElements<TYPE>(m_pData, src.m_pData, src.m_nSize);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(int nIndex, ARG_TYPE newElement, int nCount)
{
    if (nCount <= 0 || nIndex < 0)
        return;
    // Checks the larger of index and size, since the new size is one of them plus nCount.
    if (nCount > 0x7FFFFFFF - (nIndex > m_nSize ? nIndex : m_nSize))
        AfxThrowMemoryException();
    // newElement may refer into this array, whose elements are about to move.
    TYPE copy(newElement);
    // At or past the end nothing has to shift. With size 3, inserting two at index 5 gives size 7,
    // with slots 3 and 4 default-constructed.
    if (nIndex >= m_nSize) {
        SetSize(nIndex + nCount, -1);
    } else {
        int nOldSize = m_nSize;
        SetSize(m_nSize + nCount, -1);
        // Runs from the back so that no element is overwritten before it has moved. For a b c with
        // two inserted at index 1, c goes to slot 4 and b to slot 3, which frees slots 1 and 2.
        for (int i = nOldSize - 1; i >= nIndex; i--)
            m_pData[i + nCount] = static_cast<TYPE&&>(m_pData[i]);
        // The gap still holds moved-from or old objects; they are replaced by fresh ones before
        // the new value is assigned.
        DestructElements<TYPE>(&m_pData[nIndex], nCount);
        ConstructElements<TYPE>(&m_pData[nIndex], nCount);
    }
    while (nCount--)
        m_pData[nIndex++] = copy;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAt(int nIndex, int nCount)
{
    if (nIndex < 0 || nCount <= 0 || nIndex >= m_nSize)
        return;
    // A count that reaches past the end is cut to the elements that exist.
    if (nCount > m_nSize - nIndex)
        nCount = m_nSize - nIndex;
    // Runs forward, as the elements move toward the front. Removing two at index 1 from a b c d e
    // puts d in slot 1 and e in slot 2; slots 3 and 4 are then destroyed. The capacity is
    // unchanged.
    for (int i = nIndex + nCount; i < m_nSize; i++)
        m_pData[i - nCount] = static_cast<TYPE&&>(m_pData[i]);
    DestructElements<TYPE>(&m_pData[m_nSize - nCount], nCount);
    m_nSize -= nCount;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(int nStartIndex, CArray* pNewArray)
{
    if (pNewArray == nullptr || pNewArray->GetSize() == 0)
        return;
    // Inserting resizes the source when it is the same array, so a separate copy is inserted
    // instead.
    if (pNewArray == this) {
        CArray copy;
        copy.Copy(*this);
        InsertAt(nStartIndex, &copy);
        return;
    }
    // Opens the whole gap in one shift, filled with the first element as a placeholder; the loop
    // then writes the real values.
    InsertAt(nStartIndex, pNewArray->GetAt(0), pNewArray->GetSize());
    for (int i = 0; i < pNewArray->GetSize(); i++)
        SetAt(nStartIndex + i, pNewArray->GetAt(i));
}

// ---------------------------------------------------------------------------------------------

template <class TYPE, class ARG_TYPE>
class CList : public CObject {
protected:
    // A node is live or on the free list, never both. Its data is constructed only while live, and
    // pNext serves as the link in either state.
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    typedef TYPE BASE_TYPE;
    typedef ARG_TYPE BASE_ARG_TYPE;

    // A block size of zero or less becomes 10. No memory is taken until the first node is needed.
    explicit CList(int nBlockSize = 10)
        : m_pNodeHead(nullptr), m_pNodeTail(nullptr), m_nCount(0), m_pNodeFree(nullptr),
          m_pBlocks(nullptr), m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10)
    {}
    ~CList() { RemoveAll(); }

    int GetCount() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // The list must not be empty: the head and tail accessors follow the pointer unchecked.
    TYPE& GetHead() { return m_pNodeHead->data; }
    TYPE GetHead() const { return m_pNodeHead->data; }
    TYPE& GetTail() { return m_pNodeTail->data; }
    TYPE GetTail() const { return m_pNodeTail->data; }

    TYPE RemoveHead();
    TYPE RemoveTail();

    POSITION AddHead(ARG_TYPE newElement);
    POSITION AddTail(ARG_TYPE newElement);
    void AddHead(CList* pNewList);
    void AddTail(CList* pNewList);

    void RemoveAll();

    // A POSITION is the node's address. Nodes do not move, so it stays good while other elements
    // come and go, until its own node is removed.
    POSITION GetHeadPosition() const { return (POSITION)m_pNodeHead; }
    POSITION GetTailPosition() const { return (POSITION)m_pNodeTail; }
    TYPE& GetNext(POSITION& rPosition)
    {
        CNode* pNode = (CNode*)rPosition;
        // The position moves on before the element is returned, so a caller that kept the old
        // position may remove that element and continue the walk. The position passed in must not
        // be NULL.
        rPosition = (POSITION)pNode->pNext;
        return pNode->data;
    }
    TYPE GetNext(POSITION& rPosition) const
    {
        CNode* pNode = (CNode*)rPosition;
        rPosition = (POSITION)pNode->pNext;
        return pNode->data;
    }
    TYPE& GetPrev(POSITION& rPosition)
    {
        CNode* pNode = (CNode*)rPosition;
        rPosition = (POSITION)pNode->pPrev;
        return pNode->data;
    }
    TYPE GetPrev(POSITION& rPosition) const
    {
        CNode* pNode = (CNode*)rPosition;
        rPosition = (POSITION)pNode->pPrev;
        return pNode->data;
    }

    TYPE& GetAt(POSITION position) { return ((CNode*)position)->data; }
    TYPE GetAt(POSITION position) const { return ((CNode*)position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { ((CNode*)pos)->data = newElement; }
    void RemoveAt(POSITION position);

    // A NULL position inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement);
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement);

    // Searches from the head, or after startAfter; NULL if absent.
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const;
    // NULL when nIndex is out of range.
    POSITION FindIndex(int nIndex) const;

protected:
    CNode* m_pNodeHead;
    CNode* m_pNodeTail;
    int m_nCount;
    // Nodes ready for reuse, linked by pNext; their data is destroyed or not yet constructed.
    CNode* m_pNodeFree;
    CPlex* m_pBlocks;
    int m_nBlockSize;

    // Sets the links of the new node only. The caller must point the neighbours, or the head and
    // tail, back at it.
    CNode* NewNode(CNode* pPrev, CNode* pNext);
    void FreeNode(CNode* pNode);

private:
    CList(const CList&) = delete;
    void operator=(const CList&) = delete;
};

template <class TYPE, class ARG_TYPE>
typename CList<TYPE, ARG_TYPE>::CNode* CList<TYPE, ARG_TYPE>::NewNode(CNode* pPrev, CNode* pNext)
{
    if (m_pNodeFree == nullptr) {
        CPlex* pNewBlock = CPlex::Create(m_pBlocks, m_nBlockSize, sizeof(CNode));
        CNode* pNode = (CNode*)pNewBlock->data();
        // Pushing from the last node down leaves node 0 at the top, so a fresh block is handed out
        // in ascending address order.
        pNode += m_nBlockSize - 1;
        for (int i = m_nBlockSize - 1; i >= 0; i--, pNode--) {
            pNode->pNext = m_pNodeFree;
            m_pNodeFree = pNode;
        }
    }
    CNode* pNode = m_pNodeFree;
    // The element is constructed while the node is still on the free list, so a throwing
    // constructor costs neither the node nor the count.
    memset((void*)&pNode->data, 0, sizeof(TYPE));
    ::new ((void*)&pNode->data) TYPE;
    // Has to precede the assignment to pNode->pNext, which overwrites the free list link in this
    // same node.
    m_pNodeFree = m_pNodeFree->pNext;
    pNode->pPrev = pPrev;
    pNode->pNext = pNext;
    m_nCount++;
    return pNode;
}

// The node must already be unlinked from the list. Otherwise RemoveAll, called here for the last
// node, would walk to it and destroy its data a second time.
template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::FreeNode(CNode* pNode)
{
    pNode->data.~TYPE();
    pNode->pNext = m_pNodeFree;
    m_pNodeFree = pNode;
    m_nCount--;
    if (m_nCount == 0)
        RemoveAll();
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAll()
{
    // Follows the live chain only, since free nodes contain no object, and must finish before the
    // blocks holding the nodes are freed.
    for (CNode* pNode = m_pNodeHead; pNode != nullptr; pNode = pNode->pNext)
        pNode->data.~TYPE();
    m_nCount = 0;
    m_pNodeHead = m_pNodeTail = m_pNodeFree = nullptr;
    if (m_pBlocks != nullptr)
        m_pBlocks->FreeDataChain();
    m_pBlocks = nullptr;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::AddHead(ARG_TYPE newElement)
{
    // The value is copied before a node is taken, so a copy that throws leaves the list unchanged.
    TYPE copy(newElement);
    CNode* pNewNode = NewNode(nullptr, m_pNodeHead);
    pNewNode->data = static_cast<TYPE&&>(copy);
    if (m_pNodeHead != nullptr)
        m_pNodeHead->pPrev = pNewNode;
    else
        m_pNodeTail = pNewNode;
    m_pNodeHead = pNewNode;
    return (POSITION)pNewNode;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::AddTail(ARG_TYPE newElement)
{
    TYPE copy(newElement);
    CNode* pNewNode = NewNode(m_pNodeTail, nullptr);
    pNewNode->data = static_cast<TYPE&&>(copy);
    if (m_pNodeTail != nullptr)
        m_pNodeTail->pNext = pNewNode;
    else
        m_pNodeHead = pNewNode;
    m_pNodeTail = pNewNode;
    return (POSITION)pNewNode;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddHead(CList* pNewList)
{
    // A list is not added to itself: the walk would meet the nodes it is adding.
    if (pNewList == this)
        return;
    // Walks the source backwards because each element goes to the front: adding 1 2 ahead of 3
    // inserts 2, then 1, and gives 1 2 3.
    POSITION pos = pNewList->GetTailPosition();
    while (pos != nullptr)
        AddHead(pNewList->GetPrev(pos));
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddTail(CList* pNewList)
{
    if (pNewList == this)
        return;
    POSITION pos = pNewList->GetHeadPosition();
    while (pos != nullptr)
        AddTail(pNewList->GetNext(pos));
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveHead()
{
    CNode* pOldNode = m_pNodeHead;
    // Copied out first, as FreeNode destroys the data and may free the whole block. The list must
    // not be empty.
    TYPE returnValue = pOldNode->data;
    m_pNodeHead = pOldNode->pNext;
    if (m_pNodeHead != nullptr)
        m_pNodeHead->pPrev = nullptr;
    else
        m_pNodeTail = nullptr;
    FreeNode(pOldNode);
    return returnValue;
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveTail()
{
    CNode* pOldNode = m_pNodeTail;
    TYPE returnValue = pOldNode->data;
    m_pNodeTail = pOldNode->pPrev;
    if (m_pNodeTail != nullptr)
        m_pNodeTail->pNext = nullptr;
    else
        m_pNodeHead = nullptr;
    FreeNode(pOldNode);
    return returnValue;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertBefore(POSITION position, ARG_TYPE newElement)
{
    if (position == nullptr)
        return AddHead(newElement);
    TYPE copy(newElement);
    CNode* pOldNode = (CNode*)position;
    CNode* pNewNode = NewNode(pOldNode->pPrev, pOldNode);
    pNewNode->data = static_cast<TYPE&&>(copy);
    // Tests the old node's original predecessor, so it has to come before pOldNode->pPrev is
    // redirected to the new node.
    if (pOldNode->pPrev != nullptr)
        pOldNode->pPrev->pNext = pNewNode;
    else
        m_pNodeHead = pNewNode;
    pOldNode->pPrev = pNewNode;
    return (POSITION)pNewNode;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertAfter(POSITION position, ARG_TYPE newElement)
{
    if (position == nullptr)
        return AddTail(newElement);
    TYPE copy(newElement);
    CNode* pOldNode = (CNode*)position;
    CNode* pNewNode = NewNode(pOldNode, pOldNode->pNext);
    pNewNode->data = static_cast<TYPE&&>(copy);
    // Like InsertBefore, this reads the old node's link before redirecting it; without a successor
    // the new node becomes the tail.
    if (pOldNode->pNext != nullptr)
        pOldNode->pNext->pPrev = pNewNode;
    else
        m_pNodeTail = pNewNode;
    pOldNode->pNext = pNewNode;
    return (POSITION)pNewNode;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAt(POSITION position)
{
    CNode* pOldNode = (CNode*)position;
    // Head and tail are tested separately, so a sole node takes the first branch of both tests and
    // leaves both pointers NULL.
    if (pOldNode == m_pNodeHead)
        m_pNodeHead = pOldNode->pNext;
    else
        pOldNode->pPrev->pNext = pOldNode->pNext;
    if (pOldNode == m_pNodeTail)
        m_pNodeTail = pOldNode->pPrev;
    else
        pOldNode->pNext->pPrev = pOldNode->pPrev;
    FreeNode(pOldNode);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::FindIndex(int nIndex) const
{
    if (nIndex >= m_nCount || nIndex < 0)
        return nullptr;
    CNode* pNode = m_pNodeHead;
    // Steps from the head, so the cost grows with the index.
    while (nIndex--)
        pNode = pNode->pNext;
    return (POSITION)pNode;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::Find(ARG_TYPE searchValue, POSITION startAfter) const
{
    CNode* pNode = (CNode*)startAfter;
    // The starting node itself is skipped, so passing the last result back finds the next match.
    pNode = (pNode == nullptr) ? m_pNodeHead : pNode->pNext;
    for (; pNode != nullptr; pNode = pNode->pNext)
        if (CompareElements<TYPE>(&pNode->data, &searchValue))
            return (POSITION)pNode;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
protected:
    struct CAssoc {
        CAssoc* pNext;
        // Kept so that GetNextAssoc can go on from this entry's bucket without hashing the key
        // again.
        UINT nHashValue;  // bucket index
        KEY key;
        VALUE value;
    };

public:
    typedef KEY BASE_KEY;
    typedef ARG_KEY BASE_ARG_KEY;
    typedef VALUE BASE_VALUE;
    typedef ARG_VALUE BASE_ARG_VALUE;

    explicit CMap(int nBlockSize = 10)
        : m_pHashTable(nullptr), m_nHashTableSize(17), m_nCount(0), m_pFreeList(nullptr),
          m_pBlocks(nullptr), m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10)
    {}
    ~CMap() { RemoveAll(); }

    int GetCount() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // Never creates an entry, unlike operator[]; rValue is left untouched when the key is absent.
    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        UINT nHash;
        CAssoc* pAssoc = GetAssocAt(key, nHash);
        if (pAssoc == nullptr)
            return FALSE;
        rValue = pAssoc->value;
        return TRUE;
    }

    // The entry of key, created (value zero-filled, default-constructed) if absent.
    VALUE& operator[](ARG_KEY key);
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(ARG_KEY key);
    void RemoveAll();

    // Returns a marker and not an entry; GetNextAssoc looks for the first used bucket when it sees
    // it.
    POSITION GetStartPosition() const { return (m_nCount == 0) ? nullptr : BEFORE_START_POSITION; }
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const;

    UINT GetHashTableSize() const { return m_nHashTableSize; }
    // Only while the map is empty: sets the bucket count, allocating the table now or at the
    // first insertion. A size of 0 is taken as 17.
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE);

protected:
    // NULL until a table is allocated, and again after RemoveAll. Entries exist only while there
    // is a table.
    CAssoc** m_pHashTable;
    UINT m_nHashTableSize;
    int m_nCount;
    CAssoc* m_pFreeList;
    CPlex* m_pBlocks;
    int m_nBlockSize;

    CAssoc* NewAssoc();
    void FreeAssoc(CAssoc* pAssoc);
    CAssoc* GetAssocAt(ARG_KEY key, UINT& nHash) const;

private:
    CMap(const CMap&) = delete;
    void operator=(const CMap&) = delete;
};

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::InitHashTable(UINT nHashSize, BOOL bAllocNow)
{
    // Entries are never rehashed, so the bucket count may not change while any are stored.
    if (m_nCount != 0)
        return;
    if (nHashSize == 0)
        nHashSize = 17;
    if (m_pHashTable != nullptr) {
        delete[] m_pHashTable;
        m_pHashTable = nullptr;
    }
    if (bAllocNow) {
        if (nHashSize > 0x3FFFFFFFu / sizeof(CAssoc*))
            AfxThrowMemoryException();
        m_pHashTable = new (std::nothrow) CAssoc*[nHashSize];
        if (m_pHashTable == nullptr)
            AfxThrowMemoryException();
        // A NULL bucket means an empty chain, which the lookups and walks depend on.
        memset(m_pHashTable, 0, sizeof(CAssoc*) * nHashSize);
    }
    // Stored last, so a failed allocation keeps the previous size for the next attempt.
    m_nHashTableSize = nHashSize;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveAll()
{
    if (m_pHashTable != nullptr) {
        // Destroys keys and values by hand, since freeing the blocks runs no destructors. The
        // bucket count is kept, so a later insertion builds a table of the same size.
        for (UINT nHash = 0; nHash < m_nHashTableSize; nHash++)
            for (CAssoc* pAssoc = m_pHashTable[nHash]; pAssoc != nullptr; pAssoc = pAssoc->pNext) {
                pAssoc->key.~KEY();
                pAssoc->value.~VALUE();
            }
        delete[] m_pHashTable;
        m_pHashTable = nullptr;
    }
    m_nCount = 0;
    m_pFreeList = nullptr;
    if (m_pBlocks != nullptr)
        m_pBlocks->FreeDataChain();
    m_pBlocks = nullptr;
}

// Takes an entry off the free list, adding a block if needed, and constructs its key and value.
// The caller still has to set the hash, the key and the bucket link.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc*
CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::NewAssoc()
{
    if (m_pFreeList == nullptr) {
        CPlex* newBlock = CPlex::Create(m_pBlocks, m_nBlockSize, sizeof(CAssoc));
        CAssoc* pAssoc = (CAssoc*)newBlock->data();
        pAssoc += m_nBlockSize - 1;
        for (int i = m_nBlockSize - 1; i >= 0; i--, pAssoc--) {
            pAssoc->pNext = m_pFreeList;
            m_pFreeList = pAssoc;
        }
    }
    CAssoc* pAssoc = m_pFreeList;
    m_pFreeList = m_pFreeList->pNext;
    m_nCount++;
    memset((void*)&pAssoc->key, 0, sizeof(KEY));
    ::new ((void*)&pAssoc->key) KEY;
    memset((void*)&pAssoc->value, 0, sizeof(VALUE));
    ::new ((void*)&pAssoc->value) VALUE;
    return pAssoc;
}

// Needs the entry unlinked from its bucket first, because freeing the last one calls RemoveAll,
// which destroys whatever the chains still reach.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::FreeAssoc(CAssoc* pAssoc)
{
    pAssoc->key.~KEY();
    pAssoc->value.~VALUE();
    pAssoc->pNext = m_pFreeList;
    m_pFreeList = pAssoc;
    m_nCount--;
    if (m_nCount == 0)
        RemoveAll();
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc*
CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetAssocAt(ARG_KEY key, UINT& nHash) const
{
    // Set even when nothing is found, since operator[] uses it to place the new entry.
    nHash = HashKey<ARG_KEY>(key) % m_nHashTableSize;
    if (m_pHashTable == nullptr)
        return nullptr;
    for (CAssoc* pAssoc = m_pHashTable[nHash]; pAssoc != nullptr; pAssoc = pAssoc->pNext)
        if (CompareElements(&pAssoc->key, &key))
            return pAssoc;
    return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
VALUE& CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::operator[](ARG_KEY key)
{
    UINT nHash;
    CAssoc* pAssoc = GetAssocAt(key, nHash);
    if (pAssoc == nullptr) {
        // The table is created with the size that nHash was computed from, so nHash remains the
        // right bucket.
        if (m_pHashTable == nullptr)
            InitHashTable(m_nHashTableSize);
        pAssoc = NewAssoc();
        pAssoc->nHashValue = nHash;
        pAssoc->key = key;
        // The new entry goes in front of its chain. Entries do not move afterwards, so the
        // returned reference holds until the key is removed or the map is emptied.
        pAssoc->pNext = m_pHashTable[nHash];
        m_pHashTable[nHash] = pAssoc;
    }
    return pAssoc->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveKey(ARG_KEY key)
{
    if (m_pHashTable == nullptr)
        return FALSE;
    // Points at the link that leads to the current entry, the bucket slot at first, so the first
    // entry of a chain is unlinked in the same way as a later one.
    CAssoc** ppAssocPrev = &m_pHashTable[HashKey<ARG_KEY>(key) % m_nHashTableSize];
    for (CAssoc* pAssoc = *ppAssocPrev; pAssoc != nullptr; pAssoc = pAssoc->pNext) {
        if (CompareElements(&pAssoc->key, &key)) {
            *ppAssocPrev = pAssoc->pNext;
            FreeAssoc(pAssoc);
            return TRUE;
        }
        ppAssocPrev = &pAssoc->pNext;
    }
    return FALSE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetNextAssoc(POSITION& rNextPosition, KEY& rKey,
                                                        VALUE& rValue) const
{
    CAssoc* pAssocRet = (CAssoc*)rNextPosition;
    // A finished walk leaves rKey and rValue untouched.
    if (pAssocRet == nullptr)
        return;
    if (pAssocRet == (CAssoc*)BEFORE_START_POSITION) {
        pAssocRet = nullptr;
        for (UINT nBucket = 0; m_pHashTable != nullptr && nBucket < m_nHashTableSize; nBucket++)
            if ((pAssocRet = m_pHashTable[nBucket]) != nullptr)
                break;
        if (pAssocRet == nullptr) {
            rNextPosition = nullptr;
            return;
        }
    }
    // The successor is found before returning, so the caller may remove the key just delivered and
    // carry on.
    CAssoc* pAssocNext = pAssocRet->pNext;
    if (pAssocNext == nullptr) {
        // At the end of a chain the search resumes in the next bucket. After the last entry of
        // bucket 2 it tries 3, 4 and so on; if none is used, the position becomes NULL and ends
        // the walk.
        for (UINT nBucket = pAssocRet->nHashValue + 1; nBucket < m_nHashTableSize; nBucket++)
            if ((pAssocNext = m_pHashTable[nBucket]) != nullptr)
                break;
    }
    rNextPosition = (POSITION)pAssocNext;
    rKey = pAssocRet->key;
    rValue = pAssocRet->value;
}
