/*
 * Checks what callers can observe of the map, array and list templates: visiting order, spare
 * capacity, element order after edits, and results for missing or out-of-range positions. The map
 * tests feed fixed keys and compare the sequence from IterationOrder with one worked out from the
 * hash, so a change to the hash or the bucket insertion shows up. The array tests read the
 * allocated size through a small subclass. Every test builds its own containers, and the steps
 * within a test build on one another.
 */
#include <afxtempl.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

typedef CMap<UINT, UINT, int, int> CUIntMap;

// GetNextAssoc hands back the current entry and moves pos on, setting it to null after the last
// one, so an empty map yields an empty vector.
std::vector<UINT> IterationOrder(const CUIntMap& map)
{
    std::vector<UINT> keys;
    POSITION pos = map.GetStartPosition();
    while (pos != nullptr) {
        UINT nKey = 0;
        int nValue = 0;
        map.GetNextAssoc(pos, nKey, nValue);
        keys.push_back(nKey);
    }
    return keys;
}

// m_nMaxSize is protected in CArray, so a subclass has to expose it. The explicit this-> is
// required because the base class depends on the template arguments.
template <class TYPE, class ARG_TYPE>
class CCapacityArray : public CArray<TYPE, ARG_TYPE> {
public:
    int GetMaxSize() const { return this->m_nMaxSize; }
};

}  // namespace

TEST(CoreMap, IteratesBucketsInOrderNewestFirst)
{
    CUIntMap map;
    EXPECT_EQ(17u, map.GetHashTableSize());
    EXPECT_EQ(nullptr, map.GetStartPosition());
    // Bucket = (key >> 4) % 17: 0x10 and 0x120 share bucket 1, 0x00 and 0x110 bucket 0.
    const UINT keys[] = {0x10, 0x00, 0x110, 0x20, 0x120};
    for (UINT k : keys)
        map.SetAt(k, (int)k);
    // New entries go to the front of their bucket: bucket 0 gives 0x110 then 0x00, bucket 1 gives
    // 0x120 then 0x10, and 0x20 sits alone in bucket 2.
    EXPECT_EQ((std::vector<UINT>{0x110, 0x00, 0x120, 0x10, 0x20}), IterationOrder(map));

    // A second definition replaces the value in place.
    map[0x10] = 7;
    map.SetAt(0x00, 8);
    EXPECT_EQ(5, map.GetCount());
    EXPECT_EQ((std::vector<UINT>{0x110, 0x00, 0x120, 0x10, 0x20}), IterationOrder(map));
    int nValue = 0;
    EXPECT_TRUE(map.Lookup(0x10, nValue));
    EXPECT_EQ(7, nValue);
    // A failed lookup leaves the output variable alone, so it still holds the 7 from the lookup
    // before.
    EXPECT_FALSE(map.Lookup(0x30, nValue));
    EXPECT_EQ(7, nValue);

    // Resizing is refused while the map holds entries.
    map.InitHashTable(3);
    EXPECT_EQ(17u, map.GetHashTableSize());

    EXPECT_TRUE(map.RemoveKey(0x120));
    EXPECT_FALSE(map.RemoveKey(0x120));
    EXPECT_EQ((std::vector<UINT>{0x110, 0x00, 0x10, 0x20}), IterationOrder(map));
}

TEST(CoreMap, InitHashTableChangesTheOrder)
{
    // The constructor argument is the allocation block size, not the bucket count; the latter is
    // set by InitHashTable before the first insertion.
    CUIntMap map(4);
    map.InitHashTable(3);
    EXPECT_EQ(3u, map.GetHashTableSize());
    const UINT keys[] = {0x10, 0x00, 0x110, 0x20, 0x120};
    for (UINT k : keys)
        map[k] = 1;
    // With 3 buckets, 0x120 (18 % 3) joins 0x00 in bucket 0, 0x10 is alone in bucket 1, and 0x20
    // joins 0x110 (17 % 3) in bucket 2.
    EXPECT_EQ((std::vector<UINT>{0x120, 0x00, 0x10, 0x20, 0x110}), IterationOrder(map));

    // Emptying frees everything but keeps the chosen size.
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(nullptr, map.GetStartPosition());
    EXPECT_EQ(3u, map.GetHashTableSize());
    // Emptying the map by removing its last key must keep the size too, and the map must accept
    // entries afterwards.
    map[5] = 1;
    EXPECT_TRUE(map.RemoveKey(5));
    EXPECT_EQ(3u, map.GetHashTableSize());
    map[5] = 2;
    EXPECT_EQ(1, map.GetCount());
}

TEST(CoreMap, KeyKinds)
{
    // String hashes multiply by 33 and add the next character; handle hashes drop the low four
    // bits, so 0x1234 becomes 0x123.
    EXPECT_EQ(97u, HashKey<LPCTSTR>("a"));
    EXPECT_EQ(97u * 33 + 98, HashKey<LPCTSTR>("ab"));
    EXPECT_EQ(0x123u, HashKey<HWND>((HWND)0x1234));

    CMapStringToString names;
    names.SetAt("one", "1");
    names["two"] = "2";
    CString strValue;
    EXPECT_TRUE(names.Lookup("two", strValue));
    EXPECT_STREQ("2", strValue);
    EXPECT_FALSE(names.Lookup("TWO", strValue));

    CMapStringToPtr pointers;
    pointers.SetAt("x", &strValue);
    void* pValue = nullptr;
    EXPECT_TRUE(pointers.Lookup(CString("x"), pValue));
    EXPECT_EQ(&strValue, pValue);

    CMap<HWND, HWND, CString, LPCTSTR> windows;
    windows.SetAt((HWND)0x100, "window");
    EXPECT_TRUE(windows.Lookup((HWND)0x100, strValue));
    EXPECT_STREQ("window", strValue);

    CTypedPtrMap<CMapWordToPtr, WORD, CString*> typed;
    typed.SetAt(3, &strValue);
    CString* pString = nullptr;
    EXPECT_TRUE(typed.Lookup(3, pString));
    EXPECT_EQ(&strValue, pString);
}

TEST(CoreArray, GrowthRules)
{
    CCapacityArray<int, int> a;
    a.SetSize(5);
    EXPECT_EQ(5, a.GetMaxSize());
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(0, a[i]);
    // The sixth element does not fit in 5, and 5 / 8 is below the minimum step of 4, so capacity
    // becomes 9.
    a.Add(1);
    EXPECT_EQ(9, a.GetMaxSize());  // by 4 at least
    // An explicit step of 3 takes capacity from 9 to 12, which is enough for 10 elements.
    a.SetSize(10, 3);
    EXPECT_EQ(12, a.GetMaxSize());
    // A step of 0 returns to automatic growth: 100 / 8 is 12, so the next Add reaches 112.
    a.SetSize(100, 0);
    a.Add(1);
    EXPECT_EQ(112, a.GetMaxSize());  // by size / 8
    a.SetSize(20);
    EXPECT_EQ(112, a.GetMaxSize());
    a.FreeExtra();
    EXPECT_EQ(20, a.GetMaxSize());
    a.RemoveAll();
    EXPECT_EQ(0, a.GetMaxSize());
    EXPECT_EQ(nullptr, a.GetData());
    EXPECT_EQ(-1, a.GetUpperBound());
}

TEST(CoreArray, InsertAndRemoveKeepOrder)
{
    CArray<UINT, UINT> a;
    for (UINT i = 0; i < 6; i++)
        a.Add(i * 10);
    // 0 10 20 30 40 50 becomes 0 20 30 40 50, and dropping two from index 2 leaves 0 20 50.
    a.RemoveAt(1);
    a.RemoveAt(2, 2);
    ASSERT_EQ(3, a.GetSize());
    EXPECT_EQ(0u, a[0]);
    EXPECT_EQ(20u, a[1]);
    EXPECT_EQ(50u, a[2]);
    a.InsertAt(1, 7, 2);
    EXPECT_EQ(5, a.GetSize());
    EXPECT_EQ(7u, a[1]);
    EXPECT_EQ(7u, a[2]);
    EXPECT_EQ(20u, a[3]);
    // Inserting past the end grows the array first; the gap at indices 5 to 7 is filled with
    // zeros.
    a.InsertAt(8, 9);
    EXPECT_EQ(9, a.GetSize());
    EXPECT_EQ(0u, a[6]);
    EXPECT_EQ(9u, a[8]);
    a.SetAtGrow(10, 11);
    EXPECT_EQ(11, a.GetSize());
    // A count running past the end is cut to what exists, and a start past the end removes
    // nothing.
    a.RemoveAt(9, 100);
    EXPECT_EQ(9, a.GetSize());
    a.RemoveAt(50);
    EXPECT_EQ(9, a.GetSize());

    CArray<UINT, UINT> b;
    b.Add(1);
    b.Add(2);
    // Append returns the index of the first element added, which is the old size.
    EXPECT_EQ(9, a.Append(b));
    EXPECT_EQ(11, a.GetSize());
    EXPECT_EQ(2u, a[10]);
    a.Copy(b);
    EXPECT_EQ(2, a.GetSize());
    EXPECT_EQ(1u, a.GetAt(0));
}

TEST(CoreArray, AddingOwnElementSurvivesReallocation)
{
    CStringArray a;
    a.Add("first element, long enough to be worth keeping");
    // The argument refers to an element inside the array, so its text must still be readable when
    // growth moves the storage.
    for (int i = 0; i < 20; i++)
        a.Add(a[0]);
    for (int i = 0; i < a.GetSize(); i++)
        EXPECT_STREQ("first element, long enough to be worth keeping", a[i]);
    a.InsertAt(0, a[5], 3);
    EXPECT_EQ(24, a.GetSize());
    EXPECT_STREQ("first element, long enough to be worth keeping", a[0]);
}

TEST(CoreList, Operations)
{
    CList<int, int> list(2);
    EXPECT_TRUE(list.IsEmpty());
    POSITION pos2 = list.AddTail(2);
    list.AddHead(1);
    list.AddTail(4);
    list.InsertAfter(pos2, 3);
    // A null position means the end of the list on that side: InsertBefore adds at the head,
    // InsertAfter at the tail.
    list.InsertBefore(nullptr, 0);
    list.InsertAfter(nullptr, 5);
    ASSERT_EQ(6, list.GetCount());
    POSITION pos = list.GetHeadPosition();
    for (int i = 0; pos != nullptr; i++)
        EXPECT_EQ(i, list.GetNext(pos));
    pos = list.GetTailPosition();
    for (int i = 5; pos != nullptr; i--)
        EXPECT_EQ(i, list.GetPrev(pos));

    EXPECT_EQ(pos2, list.Find(2));
    // The search starts after the given position, so the element at pos2 itself is not found
    // again.
    EXPECT_EQ(nullptr, list.Find(2, pos2));
    EXPECT_EQ(pos2, list.FindIndex(2));
    EXPECT_EQ(nullptr, list.FindIndex(6));
    EXPECT_EQ(nullptr, list.FindIndex(-1));
    list.SetAt(pos2, 20);
    EXPECT_EQ(20, list.GetAt(pos2));
    list.RemoveAt(pos2);
    EXPECT_EQ(nullptr, list.Find(20));
    EXPECT_EQ(0, list.RemoveHead());
    EXPECT_EQ(5, list.RemoveTail());
    EXPECT_EQ(1, list.GetHead());
    EXPECT_EQ(4, list.GetTail());
    while (!list.IsEmpty())
        list.RemoveHead();
    EXPECT_EQ(nullptr, list.GetHeadPosition());
    EXPECT_EQ(nullptr, list.GetTailPosition());
    list.AddTail(9);
    EXPECT_EQ(9, list.GetHead());

    CTypedPtrList<CPtrList, CString*> typed;
    CString s("x");
    typed.AddTail(&s);
    EXPECT_EQ(&s, typed.GetHead());
    CStringList strings;
    strings.AddTail("a");
    strings.AddHead(CString("b"));
    EXPECT_NE(nullptr, strings.Find("a"));
}
