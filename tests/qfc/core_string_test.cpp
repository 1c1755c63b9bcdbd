/*
 * Exercises CString through its visible results: text, returned counts or positions, and length.
 * Many checks sit at the edges, with indexes outside the string, empty search text, self-appends
 * and buffers written directly. Steps within a test often build on one another, so moving one can
 * change what later lines expect.
 */
#include <afx.h>

#include <gtest/gtest.h>

TEST(CoreString, SubstringsClampTheirArguments)
{
    const CString s("abcdef");
    // Arguments outside the string are clamped. In Mid(-3, 2) the start becomes 0 and the count
    // stays 2, giving "ab"; a negative count, or a start past the length of 6, gives an empty
    // string.
    struct Case {
        CString result;
        LPCSTR lpszExpected;
    } cases[] = {
        {s.Mid(2), "cdef"},
        {s.Mid(2, 2), "cd"},
        {s.Mid(4, 10), "ef"},
        {s.Mid(-3, 2), "ab"},
        {s.Mid(7), ""},
        {s.Mid(1, -1), ""},
        {s.Left(3), "abc"},
        {s.Left(-1), ""},
        {s.Left(99), "abcdef"},
        {s.Right(2), "ef"},
        {s.Right(99), "abcdef"},
        {s.Right(-2), ""},
        {s.SpanIncluding("cba"), "abc"},
        {s.SpanExcluding("dx"), "abc"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.lpszExpected, c.result);
}

TEST(CoreString, Searches)
{
    const CString s("a,b;c,d");
    EXPECT_EQ(1, s.Find(','));
    EXPECT_EQ(5, s.Find(',', 2));
    // The last comma is at 5, so a start of 6 finds nothing, and 99, past the length of 7, must
    // report the same.
    EXPECT_EQ(-1, s.Find(',', 6));
    EXPECT_EQ(-1, s.Find(',', 99));
    EXPECT_EQ(-1, s.Find('\0'));
    EXPECT_EQ(3, s.Find(";c"));
    EXPECT_EQ(-1, s.Find(";c", 4));
    EXPECT_EQ(0, s.Find(""));
    // Empty text matches at a start up to and including the length, so 7 succeeds and 8 does not.
    EXPECT_EQ(7, s.Find("", 7));
    EXPECT_EQ(-1, s.Find("", 8));
    EXPECT_EQ(5, s.ReverseFind(','));
    EXPECT_EQ(-1, s.ReverseFind('x'));
    EXPECT_EQ(1, s.FindOneOf(";,"));
}

TEST(CoreString, Editing)
{
    CString s("\"C:\\Program Files\\app.exe\",2");
    EXPECT_EQ(2, s.Remove('"'));
    EXPECT_STREQ("C:\\Program Files\\app.exe,2", s);
    EXPECT_EQ(2, s.Replace('\\', '/'));
    EXPECT_EQ(1, s.Replace("Program Files", "P"));
    EXPECT_STREQ("C:/P/app.exe,2", s);
    EXPECT_EQ(0, s.Replace("", "x"));

    CString r("aaa");
    EXPECT_EQ(3, r.Replace("a", "bb"));
    EXPECT_STREQ("bbbbbb", r);
    EXPECT_EQ(3, r.Replace("bb", ""));
    EXPECT_TRUE(r.IsEmpty());

    CString t(" \t\r\nword \n");
    t.TrimLeft();
    t.TrimRight();
    EXPECT_STREQ("word", t);
    CString u("xxwordxy");
    u.TrimLeft('x');
    // The argument is a set of characters, so y and then x go although the string ends in "xy".
    u.TrimRight("yx");
    EXPECT_STREQ("word", u);

    CString v("Mixed");
    v.MakeUpper();
    EXPECT_STREQ("MIXED", v);
    v.MakeLower();
    EXPECT_STREQ("mixed", v);
    EXPECT_EQ(7, v.Insert(2, "--"));
    EXPECT_STREQ("mi--xed", v);
    EXPECT_EQ(5, v.Delete(2, 2));
    EXPECT_EQ(5, v.Delete(9, 1));
    v.SetAt(0, 'M');
    v.SetAt(99, '!');
    EXPECT_STREQ("Mixed", v);
}

TEST(CoreString, ConcatenationAndComparison)
{
    CString ext("txt");
    CString key = "." + ext;
    EXPECT_STREQ(".txt", key);
    EXPECT_STREQ("txtfile\\DefaultIcon", ext + "file" + "\\DefaultIcon");
    CString self("ab");
    // Both appends read from the string they extend, so the source must survive any reallocation:
    // "ab" becomes "abab", then gains "bab".
    self += self;
    self += (LPCTSTR)self + 1;
    EXPECT_STREQ("abab"
                 "bab",
                 self);
    self += 'c';
    EXPECT_EQ(8, self.GetLength());
    EXPECT_EQ('c', self[7]);

    EXPECT_TRUE(CString("abc") == "abc");
    EXPECT_TRUE("abc" == CString("abc"));
    EXPECT_TRUE(CString("abc") != CString("abd"));
    EXPECT_TRUE(CString("abc") < "abd");
    EXPECT_EQ(0, CString("ABC").CompareNoCase("abc"));
    EXPECT_GT(0, CString("ABC").Compare("abc"));
    EXPECT_STREQ("xxx", CString('x', 3));
    EXPECT_STREQ("ab", CString("abc", 2));
    EXPECT_STREQ("wide", CString(L"wide"));
    CString assigned;
    assigned = L"";
    EXPECT_TRUE(assigned.IsEmpty());
}

TEST(CoreString, FormatGrowsToFit)
{
    CString s;
    s.Format("%d%%", 42);
    EXPECT_STREQ("42%", s);
    CString longText('y', 1000);
    s.Format("[%s|%5.2f|%I64d]", (LPCTSTR)longText, 2.25, (__int64)1 << 40);
    // One bracket, 1000 letters, a bar, five characters for " 2.25", a bar, 13 digits and a
    // bracket make 1022.
    EXPECT_EQ(1000 + 22, s.GetLength());
    EXPECT_STREQ("| 2.25|1099511627776]", (LPCTSTR)s + 1001);
}

TEST(CoreString, BufferAccess)
{
    CString s("keep");
    LPTSTR p = s.GetBuffer(260);
    EXPECT_STREQ("keep", p);
    strcpy(p, "C:\\Windows\\notepad.exe");
    s.ReleaseBuffer();
    EXPECT_EQ(22, s.GetLength());

    p = s.GetBuffer(10);
    s.ReleaseBuffer(3);
    EXPECT_STREQ("C:\\", s);

    p = s.GetBufferSetLength(5);
    memcpy(p, "hello", 5);
    // memcpy wrote no terminator, so measuring gives 5 only because GetBufferSetLength already
    // placed one after the fifth character.
    s.ReleaseBuffer(-1);
    EXPECT_STREQ("hello", s);
    // A length beyond the buffer is clamped to it.
    s.GetBuffer(0);
    s.ReleaseBuffer(1000000);
    EXPECT_LE(s.GetLength(), 260);

    CString e;
    e.ReleaseBuffer();
    EXPECT_TRUE(e.IsEmpty());
    e.Empty();
    e.FreeExtra();
    EXPECT_STREQ("", e);
}

TEST(CoreString, ExtractSubString)
{
    CString s;
    EXPECT_TRUE(AfxExtractSubString(s, "first\nsecond\n", 1));
    EXPECT_STREQ("second", s);
    // The trailing separator opens a third, empty field, so index 2 succeeds and index 3 fails.
    EXPECT_TRUE(AfxExtractSubString(s, "first\nsecond\n", 2));
    EXPECT_STREQ("", s);
    EXPECT_FALSE(AfxExtractSubString(s, "first\nsecond\n", 3));
    EXPECT_TRUE(AfxExtractSubString(s, "a|b", 0, '|'));
    EXPECT_STREQ("a", s);
}
