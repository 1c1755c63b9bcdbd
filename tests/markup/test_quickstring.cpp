/*
 * Pins down the exact behaviour of a growable string class and a chained hash table with string
 * keys. Two probe subclasses make buffer size, buffer pointer and hash value visible, so that the
 * tests can check numbers and not just results. The string tests go from growth and odd sources to
 * trimming, comparison and splitting; the table tests go from hash values to lookup, iteration
 * order, copies and a table without buckets. Each test builds its own objects, so no state is
 * shared and order does not matter.
 */
#include "OXHashTable.h"
#include "OXQuickString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Exposes the buffer size, which the growth rules fix exactly.
class ProbeString : public COXQuickString {
public:
    using COXQuickString::COXQuickString;
    // The size includes the terminator, so "abc" set from a literal gives 4.
    UINT BufferSize() const { return m_nBufferSize; }
    const char* Buffer() const { return m_pBuffer; }
};

class ProbeTable : public COXHashTable {
public:
    using COXHashTable::COXHashTable;
    // Gives the bucket index, already reduced by the table size, not the raw hash.
    UINT HashOf(const char* psz) const { return Hash(psz); }
};

// Collects the keys in iteration order. GetNextAssoc takes the position by reference and moves it
// on, to null after the last entry; an empty table gives null at once and the result is empty.
std::vector<std::string> Iterate(const COXHashTable& table)
{
    std::vector<std::string> keys;
    HashNode* pos = table.GetStartPosition();
    while (pos) {
        const char* pszKey = nullptr;
        unsigned long dwValue = 0;
        table.GetNextAssoc(pos, pszKey, dwValue);
        keys.push_back(pszKey);
    }
    return keys;
}
}  // namespace

TEST(QuickString, GrowthFollowsTheGrowStep)
{
    ProbeString s;
    EXPECT_TRUE(s.IsEmpty());
    // Ten characters and the terminator fill 11 bytes. The eleventh character needs a twelfth
    // byte, and one grow step of 10 takes the buffer from 11 to 21.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(s.Append('a' + i));
    EXPECT_EQ(11u, s.BufferSize());
    ASSERT_TRUE(s.Append('k'));
    EXPECT_EQ(21u, s.BufferSize());
    EXPECT_STREQ("abcdefghijk", s.GetString());

    ProbeString t("abc");
    // Whole strings are sized exactly, without the grow step: 3 + 1 = 4, then 5 + 1 = 6, then 7 +
    // 1 = 8 after two of the three characters of "xyz".
    EXPECT_EQ(4u, t.BufferSize());
    ASSERT_TRUE(t.AddString("de"));
    EXPECT_EQ(6u, t.BufferSize());
    ASSERT_TRUE(t.AddString("xyz", 2));
    EXPECT_STREQ("abcdexy", t.GetString());
    EXPECT_EQ(8u, t.BufferSize());
}

TEST(QuickString, SetStringResetsGrowStepAndRefusesZero)
{
    COXQuickString s;
    s.SetGrowBy(50);
    EXPECT_EQ(50u, s.GetGrowBy());
    // SetString puts the step back to 10, so a caller who wants another step has to set it after
    // the text.
    s.SetString("x");
    EXPECT_EQ(10u, s.GetGrowBy());
    // A step of 0 is ignored and the old one stays, as Append could not make room with it. The 30
    // appends that follow go through several growths.
    s.SetGrowBy(0);
    EXPECT_EQ(10u, s.GetGrowBy());
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(s.Append('y'));
    EXPECT_EQ(31u, s.GetLength());
}

TEST(QuickString, NullAndCountedSources)
{
    COXQuickString s("abc");
    // In SetString a count of 0, a null source and a count of -3 all succeed and leave the string
    // empty.
    EXPECT_TRUE(s.SetString("abc", 0));
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_TRUE(s.SetString(nullptr));
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_TRUE(s.SetString("abc", -3));
    EXPECT_TRUE(s.IsEmpty());
    // Unlike SetString, AddString refuses a null source, with or without a count, and leaves the
    // string as it was.
    EXPECT_FALSE(s.AddString(nullptr));
    EXPECT_FALSE(s.AddString(nullptr, 3));
    EXPECT_TRUE(s.IsEmpty());

    // A counted copy reads no byte past the count: the source here has no terminator.
    const char unterminated[3] = {'x', 'y', 'z'};
    ProbeString t;
    ASSERT_TRUE(t.SetString(unterminated, 2));
    EXPECT_STREQ("xy", t.GetString());
    EXPECT_EQ(3u, t.BufferSize());
    ASSERT_TRUE(t.AddString(unterminated, 3));
    EXPECT_STREQ("xyxyz", t.GetString());
    // With -1 AddString takes the whole source.
    ASSERT_TRUE(t.AddString("ab", -1));
    EXPECT_STREQ("xyxyzab", t.GetString());
    // A count beyond the end stops at the terminator, so 100 copies just the 9 characters there
    // are.
    ASSERT_TRUE(t.SetString("long text", 100));
    EXPECT_STREQ("long text", t.GetString());
}

TEST(QuickString, OwnTextAsSource)
{
    COXQuickString s("hello");
    // The source points into the string's own buffer, so the text has to be copied before that
    // buffer is freed or overwritten. The same holds for the appends below, where growing may move
    // the buffer.
    ASSERT_TRUE(s.SetString(s.GetString() + 1));
    EXPECT_STREQ("ello", s.GetString());
    ASSERT_TRUE(s.AddString(s.GetString()));
    EXPECT_STREQ("elloello", s.GetString());
    s += s;
    EXPECT_STREQ("elloelloelloello", s.GetString());
    // From index 3 the text reads "oelloello...", and a count of 3 takes "oel".
    ASSERT_TRUE(s.SetString(s.GetString() + 3, 3));
    EXPECT_STREQ("oel", s.GetString());
    const COXQuickString& self = s;
    s = self;
    EXPECT_STREQ("oel", s.GetString());
}

TEST(QuickString, SetLengthSetsTheBufferSize)
{
    ProbeString s;
    // SetLength takes the buffer size itself, with no byte added for the terminator. The text
    // stays empty, and later text that fits leaves the size at 100.
    ASSERT_TRUE(s.SetLength(100));
    EXPECT_EQ(100u, s.BufferSize());
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(0u, s.GetLength());
    s.AddString("abcdef");
    EXPECT_EQ(100u, s.BufferSize());
    // A length shorter than the text cuts it but does not shrink the buffer.
    ASSERT_TRUE(s.SetLength(3));
    EXPECT_STREQ("abc", s.GetString());
    EXPECT_EQ(3u, s.GetLength());
    EXPECT_EQ(100u, s.BufferSize());
    // Length 0 is a case apart: it frees the buffer and leaves a null pointer, whereas the trimmed
    // string at the end of this test keeps its buffer.
    ASSERT_TRUE(s.SetLength(0));
    EXPECT_EQ(0u, s.BufferSize());
    EXPECT_EQ(nullptr, s.Buffer());

    ProbeString t("abc");
    ASSERT_TRUE(t.SetLength(2));
    EXPECT_STREQ("ab", t.GetString());
    EXPECT_EQ(2u, t.GetLength());

    // A string cut to length 0 keeps its buffer and counts as empty.
    ProbeString u("   ");
    ASSERT_TRUE(u.TrimRight());
    EXPECT_TRUE(u.IsEmpty());
    EXPECT_NE(nullptr, u.Buffer());
    EXPECT_STREQ("", u.GetString());
}

TEST(QuickString, Comparison)
{
    COXQuickString empty;
    // A string without a buffer equals nothing, not even "". Use IsEmpty to ask for emptiness.
    EXPECT_FALSE(empty.Compare("", TRUE));
    EXPECT_FALSE(empty == "");
    EXPECT_TRUE(empty != "");
    EXPECT_TRUE(empty != "x");

    COXQuickString s("Hello");
    EXPECT_TRUE(s == "Hello");
    EXPECT_FALSE(s == "hello");
    // The second argument is the case switch: FALSE ignores case, though the lengths must still
    // match, and null matches nothing.
    EXPECT_TRUE(s.Compare("hELLO", FALSE));
    EXPECT_FALSE(s.Compare("Hell", FALSE));
    EXPECT_FALSE(s.Compare(nullptr, FALSE));
    COXQuickString t("Hello");
    EXPECT_TRUE(s == t);
    EXPECT_TRUE(s != empty);
}

TEST(QuickString, WhiteSpace)
{
    struct Case {
        const char* pszInput;
        const char* pszLeft;
        const char* pszRight;
        const char* pszStrip;
    };
    // Strip cuts both ends and turns each inner run of white space into one space. Tab, CR, LF,
    // vertical tab and form feed count as white space; the byte 0xA0 does not, so it survives.
    const Case cases[] = {
        {"   abc", "abc", "   abc", "abc"},
        {"abc \t\r\n", "abc \t\r\n", "abc", "abc"},
        {"   ", "", "", ""},
        {"  a \t\n b  c  ", "a \t\n b  c  ", "  a \t\n b  c", "a b c"},
        {"a\xA0 b", "a\xA0 b", "a\xA0 b", "a\xA0 b"},
        {"\v\fx\v", "x\v", "\v\fx", "x"},
    };
    for (const Case& c : cases) {
        // The trimming calls work in place, so each one gets a copy of its own.
        COXQuickString left(c.pszInput), right(c.pszInput), strip(c.pszInput), both(c.pszInput);
        ASSERT_TRUE(left.TrimLeft());
        ASSERT_TRUE(right.TrimRight());
        ASSERT_TRUE(strip.Strip());
        ASSERT_TRUE(both.Trim());
        EXPECT_STREQ(c.pszLeft, left.GetString()) << c.pszInput;
        EXPECT_STREQ(c.pszRight, right.GetString()) << c.pszInput;
        EXPECT_STREQ(c.pszStrip, strip.GetString()) << c.pszInput;
        EXPECT_EQ(strlen(c.pszLeft), left.GetLength());
        EXPECT_EQ(strlen(c.pszRight), right.GetLength());
        EXPECT_EQ(strlen(c.pszStrip), strip.GetLength());
    }
    COXQuickString spaces("   ");
    spaces.Trim();
    EXPECT_TRUE(spaces.IsEmpty());
    COXQuickString empty;
    EXPECT_TRUE(empty.Strip());
    EXPECT_TRUE(empty.TrimLeft());
    EXPECT_TRUE(empty.TrimRight());
}

TEST(QuickString, Fields)
{
    // Empty fields count, so the number is separators plus one, 2 + 1 = 3 here. Only a string
    // without text has 0 fields.
    EXPECT_EQ(3u, COXQuickString("a,,b").NumTokens(','));
    EXPECT_EQ(0u, COXQuickString().NumTokens(','));
    EXPECT_EQ(1u, COXQuickString("abc").NumTokens(','));

    struct Case {
        const char* pszText;
        int nIndex;
        const char* pszField;
    };
    // The text "a,b," has an empty third field at index 2. Index 3 is past the end and gives "" as
    // well, so a caller must ask NumTokens to tell the two apart.
    const Case cases[] = {
        {"a,b,", 0, "a"}, {"a,b,", 1, "b"}, {"a,b,", 2, ""}, {"a,b,", 3, ""},       {",a", 0, ""},
        {",a", 1, "a"},   {"a,b", -1, ""},  {"", 0, ""},     {"a\\bc\\d", 1, "bc"},
    };
    for (const Case& c : cases) {
        char chSep = strchr(c.pszText, '\\') ? '\\' : ',';
        COXQuickString field = COXQuickString(c.pszText).GetToken(c.nIndex, chSep);
        EXPECT_STREQ(c.pszField, field.GetString()) << c.pszText << " #" << c.nIndex;
    }
}

TEST(HashTable, HashValues)
{
    ProbeTable table;
    EXPECT_EQ(67u, table.GetHashTableSize());
    // The hash is h = h * 33 + c, starting at 0, then modulo the table size. For "gt": 103 * 33 +
    // 116 = 3515, and 3515 % 67 = 31.
    EXPECT_EQ(31u, table.HashOf("gt"));
    EXPECT_EQ(62u, table.HashOf("lt"));
    EXPECT_EQ(65u, table.HashOf("amp"));
    EXPECT_EQ(0u, table.HashOf("apos"));
    EXPECT_EQ(17u, table.HashOf("quot"));
    // Letters are lowered first unless the table is case sensitive. With case kept, "GT" gives 71
    // * 33 + 84 = 2427, and 2427 % 67 = 15.
    EXPECT_EQ(31u, table.HashOf("GT"));
    table.SetCaseSensitive(TRUE);
    EXPECT_EQ(15u, table.HashOf("GT"));
    // Bytes above 0x7F count as negative: h = 0 * 33 + (0xE9 - 256) wraps.
    EXPECT_EQ((0u - 23u) % 67u, table.HashOf("\xE9"));
    EXPECT_EQ(0u, table.HashOf(nullptr));
}

TEST(HashTable, AddLookupRemove)
{
    COXHashTable table;
    ASSERT_TRUE(table.Add("amp", 1));
    unsigned long dw = 99;
    EXPECT_TRUE(table.Lookup("AMP", dw));
    EXPECT_EQ(1ul, dw);
    // Adding a key that differs just in case replaces the value but keeps the first spelling, as
    // the single "amp" below shows.
    ASSERT_TRUE(table.Add("AmP", 2));
    EXPECT_TRUE(table.Lookup("amp", dw));
    EXPECT_EQ(2ul, dw);
    EXPECT_EQ(std::vector<std::string>{"amp"}, Iterate(table));
    dw = 5;
    EXPECT_FALSE(table.Lookup("nbsp", dw));
    // A failed lookup sets the value to 0 and does not leave the caller's 5 in place.
    EXPECT_EQ(0ul, dw);
    EXPECT_FALSE(table.Remove("nbsp"));
    EXPECT_TRUE(table.Remove("AMP"));
    EXPECT_EQ(nullptr, table.GetStartPosition());
    EXPECT_FALSE(table.Add(nullptr, 1));
    EXPECT_FALSE(table.Lookup(nullptr, dw));
    EXPECT_FALSE(table.Remove(nullptr));

    COXHashTable exact;
    exact.SetCaseSensitive(TRUE);
    exact.Add("amp", 1);
    EXPECT_FALSE(exact.Lookup("AMP", dw));
}

TEST(HashTable, IterationOrderAndCopies)
{
    COXHashTable table;
    for (const char* psz : {"gt", "lt", "amp", "apos", "quot"})
        table.Add(psz, 1);
    // Iteration follows the bucket index, not the order of adding: 0, 17, 31, 62 and 65, the
    // values checked in HashValues.
    const std::vector<std::string> order = {"apos", "quot", "gt", "lt", "amp"};
    EXPECT_EQ(order, Iterate(table));

    // Same bucket: newest first, and copies keep that order.
    COXHashTable one(1);
    one.Add("first", 1);
    one.Add("second", 2);
    one.Add("third", 3);
    const std::vector<std::string> chain = {"third", "second", "first"};
    EXPECT_EQ(chain, Iterate(one));
    // A copy that simply added the entries one by one would turn the chain round, since new
    // entries go to the front.
    COXHashTable copy(one);
    EXPECT_EQ(chain, Iterate(copy));
    EXPECT_EQ(1u, copy.GetHashTableSize());
    table = one;
    EXPECT_EQ(chain, Iterate(table));
    one.RemoveAll();
    EXPECT_EQ(chain, Iterate(table));
    const COXHashTable& self = table;
    table = self;
    EXPECT_EQ(chain, Iterate(table));

    // A new bucket array drops all entries. A size of 0 is refused and leaves the table as it is.
    ASSERT_TRUE(table.InitHashTable(17));
    EXPECT_EQ(17u, table.GetHashTableSize());
    EXPECT_EQ(nullptr, table.GetStartPosition());
    EXPECT_FALSE(table.InitHashTable(0));
    EXPECT_EQ(17u, table.GetHashTableSize());
}

TEST(HashTable, WithoutBucketArray)
{
    // With 0 buckets the modulo would divide by zero, so every call has to check for the missing
    // array first.
    ProbeTable table(0);
    EXPECT_EQ(0u, table.GetHashTableSize());
    EXPECT_FALSE(table.Add("a", 1));
    unsigned long dw = 7;
    EXPECT_FALSE(table.Lookup("a", dw));
    EXPECT_EQ(0ul, dw);
    EXPECT_FALSE(table.Remove("a"));
    EXPECT_EQ(0u, table.HashOf("a"));
    EXPECT_EQ(nullptr, table.GetStartPosition());
    // BeforeStart is a marker, not a real node. With no buckets the step from it has to end at
    // null without reading an entry.
    HashNode* pos = COXHashTable::BeforeStart();
    const char* pszKey = nullptr;
    table.GetNextAssoc(pos, pszKey, dw);
    EXPECT_EQ(nullptr, pos);
    COXHashTable copy(table);
    EXPECT_FALSE(copy.Add("a", 1));
    table.RemoveAll();
}
