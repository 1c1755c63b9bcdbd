/*
 * Maps text keys to unsigned long values through an array of singly linked chains. A key is hashed
 * to a bucket, and the chain there is searched with a comparison that follows the same case
 * setting as the hash. Nodes own their key copies, while values are plain numbers that are never
 * freed here, so whoever stores pointers in them must release the targets. Without a bucket array,
 * lookups find nothing and additions return FALSE. Iteration starts with GetStartPosition and goes
 * on through GetNextAssoc until the position is null.
 */
#include "OXHashTable.h"
#include "OXMarkupChars.h"

#include <stdlib.h>
#include <string.h>

static const int DEFAULT_TABLE_SIZE = 67;

// A node holding its own copy of the key; the caller sets the value and links it.
static HashNode* NewNode(const char* pszKey, UINT nBucket)
{
    HashNode* pNode = static_cast<HashNode*>(malloc(sizeof(HashNode)));
    char* pszCopy = pNode ? strdup(pszKey) : nullptr;
    if (!pszCopy) {
        free(pNode);
        return nullptr;
    }
    pNode->pNext = nullptr;
    pNode->pszKey = pszCopy;
    pNode->nBucket = nBucket;
    return pNode;
}

COXHashTable::COXHashTable()
{
    CommonConstruct(DEFAULT_TABLE_SIZE);
}

COXHashTable::COXHashTable(int nSize)
{
    CommonConstruct(nSize);
}

COXHashTable::COXHashTable(const COXHashTable& table)
{
    m_pHashTable = nullptr;
    m_nHashTableSize = 0;
    m_bCaseSensitive = table.m_bCaseSensitive;
    if (table.m_pHashTable && InitHashTable(table.m_nHashTableSize))
        CopyEntries(table);
}

COXHashTable& COXHashTable::operator=(const COXHashTable& table)
{
    if (&table == this)
        return *this;
    RemoveAll();
    // Copied nodes keep their bucket numbers, which fit only with the source's case setting and
    // size.
    m_bCaseSensitive = table.m_bCaseSensitive;
    if (!table.m_pHashTable) {
        free(m_pHashTable);
        m_pHashTable = nullptr;
        m_nHashTableSize = 0;
    } else if (InitHashTable(table.m_nHashTableSize))
        CopyEntries(table);
    return *this;
}

COXHashTable::~COXHashTable()
{
    RemoveAll();
    free(m_pHashTable);
}

BOOL COXHashTable::CommonConstruct(int nSize)
{
    m_pHashTable = nullptr;
    m_nHashTableSize = 0;
    m_bCaseSensitive = FALSE;
    return InitHashTable(static_cast<UINT>(nSize));
}

// Expects empty chains in an array of the source's size, since the first node of each chain
// overwrites the bucket head. When memory runs out, the entries copied so far stay, correctly
// linked.
BOOL COXHashTable::CopyEntries(const COXHashTable& table)
{
    // Appends at each chain's tail so the copy iterates in the source's order.
    for (UINT i = 0; i < table.m_nHashTableSize; ++i) {
        HashNode** ppTail = &m_pHashTable[i];
        for (const HashNode* pSrc = table.m_pHashTable[i]; pSrc; pSrc = pSrc->pNext) {
            HashNode* pNode = NewNode(pSrc->pszKey, i);
            if (!pNode)
                return FALSE;
            pNode->dwValue = pSrc->dwValue;
            *ppTail = pNode;
            ppTail = &pNode->pNext;
        }
    }
    return TRUE;
}

BOOL COXHashTable::InitHashTable(UINT nSize)
{
    if (nSize == 0)
        return FALSE;
    // Entries are dropped, not moved, as their bucket numbers belong to the old size.
    RemoveAll();
    free(m_pHashTable);
    m_pHashTable = static_cast<HashNode**>(calloc(nSize, sizeof(HashNode*)));
    m_nHashTableSize = m_pHashTable ? nSize : 0;
    return m_pHashTable != nullptr;
}

void COXHashTable::RemoveAll()
{
    if (!m_pHashTable)
        return;
    for (UINT i = 0; i < m_nHashTableSize; ++i) {
        HashNode* pNode = m_pHashTable[i];
        while (pNode) {
            HashNode* pNext = pNode->pNext;
            free(pNode->pszKey);
            free(pNode);
            pNode = pNext;
        }
        m_pHashTable[i] = nullptr;
    }
}

// Multiplies by 33 and adds each character, folding A to Z when case does not matter. With 67
// buckets both "gt" and "GT" give 103 * 33 + 116 = 3515, and 3515 % 67 = 31.
UINT COXHashTable::Hash(const char* pszKey) const
{
    if (!pszKey || !m_pHashTable || !m_nHashTableSize)
        return 0;
    UINT h = 0;
    for (const char* p = pszKey; *p; ++p) {
        int c = static_cast<signed char>(*p);
        if (!m_bCaseSensitive && *p >= 'A' && *p <= 'Z')
            c += 32;
        h = h * 33 + static_cast<UINT>(c);
    }
    return h % m_nHashTableSize;
}

BOOL COXHashTable::KeysEqual(const char* a, const char* b) const
{
    return m_bCaseSensitive ? strcmp(a, b) == 0 : OXEqualNoCase(a, b);
}

HashNode* COXHashTable::Lookup(const char* pszKey) const
{
    if (!pszKey || !m_pHashTable)
        return nullptr;
    for (HashNode* pNode = m_pHashTable[Hash(pszKey)]; pNode; pNode = pNode->pNext)
        if (KeysEqual(pNode->pszKey, pszKey))
            return pNode;
    return nullptr;
}

BOOL COXHashTable::Lookup(const char* pszKey, unsigned long& dwValue) const
{
    // Set first, so a missing key yields 0; only the return value tells that from a stored 0.
    dwValue = 0;
    HashNode* pNode = Lookup(pszKey);
    if (!pNode)
        return FALSE;
    dwValue = pNode->dwValue;
    return TRUE;
}

BOOL COXHashTable::Add(const char* pszKey, unsigned long dwValue)
{
    if (!pszKey || !m_pHashTable)
        return FALSE;
    HashNode* pNode = Lookup(pszKey);
    if (!pNode) {
        UINT nBucket = Hash(pszKey);
        pNode = NewNode(pszKey, nBucket);
        if (!pNode)
            return FALSE;
        pNode->pNext = m_pHashTable[nBucket];
        m_pHashTable[nBucket] = pNode;
    }
    // An existing key keeps its node and first spelling; just the value is replaced, and the old
    // one is not released.
    pNode->dwValue = dwValue;
    return TRUE;
}

BOOL COXHashTable::Remove(const char* pszKey)
{
    if (!pszKey || !m_pHashTable)
        return FALSE;
    for (HashNode** ppNode = &m_pHashTable[Hash(pszKey)]; *ppNode; ppNode = &(*ppNode)->pNext) {
        HashNode* pNode = *ppNode;
        if (KeysEqual(pNode->pszKey, pszKey)) {
            *ppNode = pNode->pNext;
            free(pNode->pszKey);
            free(pNode);
            return TRUE;
        }
    }
    return FALSE;
}

// Returns a marker, not a node: GetNextAssoc looks for the first node when it is given that
// marker. Null means there is nothing to visit.
HashNode* COXHashTable::GetStartPosition() const
{
    if (!m_pHashTable)
        return nullptr;
    for (UINT i = 0; i < m_nHashTableSize; ++i)
        if (m_pHashTable[i])
            return BeforeStart();
    return nullptr;
}

void COXHashTable::GetNextAssoc(HashNode*& pos, const char*& pszKey, unsigned long& dwValue) const
{
    if (!m_pHashTable || !pos) {
        pos = nullptr;
        return;
    }
    HashNode* pNode = pos;
    if (pNode == BeforeStart()) {
        pNode = nullptr;
        for (UINT i = 0; i < m_nHashTableSize && !pNode; ++i)
            pNode = m_pHashTable[i];
        if (!pNode) {
            pos = nullptr;
            return;
        }
    }
    pszKey = pNode->pszKey;
    dwValue = pNode->dwValue;
    // The following node is found before returning, so the caller may remove the entry just handed
    // out. The search goes on from the node's own bucket.
    HashNode* pNext = pNode->pNext;
    for (UINT i = pNode->nBucket + 1; !pNext && i < m_nHashTableSize; ++i)
        pNext = m_pHashTable[i];
    pos = pNext;
}
