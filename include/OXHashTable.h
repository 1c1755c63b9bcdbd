// Fixed-size chained hash table from text keys to unsigned values.
#ifndef OXHASHTABLE_H
#define OXHASHTABLE_H

#include "OXMarkupApi.h"
#include <stddef.h>

// One entry of a bucket's chain; keys that fall into the same bucket are linked through pNext.
struct HashNode {
    HashNode* pNext;
    char* pszKey;
    unsigned long dwValue;
    UINT nBucket;
};

class OX_MARKUP_API COXHashTable {
public:
    COXHashTable();
    COXHashTable(int nSize);
    COXHashTable(const COXHashTable& table);
    COXHashTable& operator=(const COXHashTable& table);
    virtual ~COXHashTable();

    // Changes only the flag: entries already stored stay in the buckets they were put in, so
    // choose the mode before adding keys.
    void SetCaseSensitive(BOOL bCaseSensitive) { m_bCaseSensitive = bCaseSensitive; }
    BOOL GetCaseSensitive() const { return m_bCaseSensitive; }

    BOOL InitHashTable(UINT nSize);
    UINT GetHashTableSize() const { return m_nHashTableSize; }
    void RemoveAll();

    BOOL Add(const char* pszKey, unsigned long dwValue);
    // The value comes back through dwValue, so a stored 0 can be told from a missing key by the
    // return value.
    BOOL Lookup(const char* pszKey, unsigned long& dwValue) const;
    BOOL Remove(const char* pszKey);

    HashNode* GetStartPosition() const;
    // Takes pos by reference to carry the iteration; BeforeStart() is an all-ones marker, not a
    // node, and must not be dereferenced.
    void GetNextAssoc(HashNode*& pos, const char*& pszKey, unsigned long& dwValue) const;

    // Iteration position before the first entry.
    static HashNode* BeforeStart() { return reinterpret_cast<HashNode*>(~static_cast<size_t>(0)); }

protected:
    BOOL CommonConstruct(int nSize);
    UINT Hash(const char* pszKey) const;
    HashNode* Lookup(const char* pszKey) const;

    UINT m_nHashTableSize;
    BOOL m_bCaseSensitive;
    HashNode** m_pHashTable;

private:
    BOOL CopyEntries(const COXHashTable& table);
    BOOL KeysEqual(const char* a, const char* b) const;
};

#endif
