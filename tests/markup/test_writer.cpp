// Writing trees back to files.
#include "markup_test_util.h"

#include <gtest/gtest.h>

#include <string.h>

namespace {
// Writes the tree to a temporary file and returns its bytes, line ends included. A failed write is
// noted but does not stop the test, so the comparison in the caller still runs.
std::string Written(COXParser& parser)
{
    TempFile file("write");
    EXPECT_TRUE(parser.WriteFile(file.Name()));
    return file.Read();
}

// Puts one space between words and none at the ends: Words(3, "ab") gives "ab ab ab".
std::string Words(int nCount, const char* pszWord)
{
    std::string s;
    for (int i = 0; i < nCount; ++i)
        s += std::string(i ? " " : "") + pszWord;
    return s;
}

// Overrides a writer, so output goes to the file piece by piece.
class CustomWriter : public COXParser {
protected:
    BOOL WriteComment(void* hFile, COXParserObject* pObject, int nLevel) override
    {
        // The extra level makes the override visible in the output, as a deeper indent on comments
        // alone.
        return COXParser::WriteComment(hFile, pObject, nLevel + 1);
    }
};
class HookOnly : public COXParser {
protected:
    BOOL IgnoreEndTag(const char*) override { return FALSE; }
};
}  // namespace

TEST(Writer, Layout)
{
    COXParser parser;
    TempFile none("none");
    none.Write("keep");
    // A tree with nothing in it is refused before the file is touched, so the old content must
    // still be there.
    EXPECT_FALSE(parser.WriteFile(none.Name()));
    EXPECT_EQ("keep", none.Read());

    COXParserElement* doc = parser.Root()->AddElement("doc");
    doc->AddAttribute("id", 1);
    doc->AddElement("item");
    doc->AddObject(new COXParserObject(nullptr, 5, "hello"));
    // Each level indents by three spaces. An integer is written without quotes, and an element
    // without children closes itself.
    EXPECT_EQ("<doc id=1>\r\n   <item/>\r\n   hello\r\n</doc>\r\n", Written(parser));

    parser.Root()->ClearObjects();
    COXParserElement* a = parser.Root()->AddElement("a");
    a->AddAttribute("s", "a&b");
    // The value attributes cover the choice of quotes: double ones by default, single ones when
    // the value holds a double quote, and double ones with &quot; inside when it holds both kinds.
    // An & in a value is written as it is, unlike in a text.
    a->AddAttribute(new COXAttribute());
    a->Attribute(1)->SetName("none");
    a->AddAttribute("q", "say \"hi\"");
    a->AddAttribute("both", "it's \"x\"");
    a->AddObject(new COXParserObject(nullptr, 5, "a<b & c"));
    // A text of blanks only and a node of type -1 leave no line at all, so eight children give six
    // lines.
    a->AddObject(new COXParserObject(nullptr, 5, "   "));
    a->AddObject(new COXParserObject(nullptr, -1, "skipped"));
    a->AddObject(new COXParserObject(nullptr, 2, "c"));
    a->AddObject(new COXParserObject(nullptr, 6, "xml version='1.0'"));
    a->AddObject(new COXParserObject(nullptr, 1, "x"));
    a->AddObject(new COXParserObject(nullptr, 4, "DOCTYPE html"));
    a->AddObject(new COXParserObject(nullptr, 5, "'q'\"q\">"));
    EXPECT_EQ("<a s=\"a&b\" none=\"\" q='say \"hi\"' both=\"it's &quot;x&quot;\">\r\n"
              "   a&lt;b &amp; c\r\n"
              "   <!--c-->\r\n"
              "   <?xml version='1.0'?>\r\n"
              "   <![CDATA[x]]>\r\n"
              "   <!DOCTYPE html>\r\n"
              "   &apos;q&apos;&quot;q&quot;&gt;\r\n"
              "</a>\r\n",
              Written(parser));

    parser.Root()->ClearObjects();
    // The element has a child, though one that writes nothing, so it gets a start and an end tag
    // instead of <e/>.
    parser.Root()->AddElement("e")->AddObject(new COXParserObject(nullptr, 5, "  "));
    EXPECT_EQ("<e>\r\n</e>\r\n", Written(parser));
}

TEST(Writer, Wrapping)
{
    struct Case {
        std::string sText;
        std::string sExpected;
    };
    const std::string sLong(100, 'w');
    const std::string sHuge(70000, 'h');  // larger than the writer's buffer
    // A break goes in after white space, which stays at the end of its line, and a word is not
    // split however long it is. Fifteen words of four letters take 75 characters with their
    // spaces, and the sixteenth moves to the next line. A long word at the very start gets no
    // break before it, and a line feed in the text counts as a place to break.
    const Case cases[] = {
        {"a " + sHuge + " b", "a \r\n" + sHuge + " \r\nb\r\n"},
        {Words(30, "abcd"), Words(15, "abcd") + " \r\n" + Words(15, "abcd") + "\r\n"},
        {"x " + sLong + " y", "x \r\n" + sLong + " \r\ny\r\n"},
        {sLong, sLong + "\r\n"},
        {"one\ntwo  three", "one\n\r\ntwo  three\r\n"},
    };
    for (const Case& c : cases) {
        COXParser parser;
        parser.Root()->AddObject(new COXParserObject(nullptr, 5, c.sText.c_str()));
        EXPECT_EQ(c.sExpected, Written(parser)) << c.sText;
    }
    // Inside an element the break comes after the same fifteen words, and the continued line is
    // indented like the first.
    COXParser nested;
    nested.Root()->AddElement("a")->AddObject(
        new COXParserObject(nullptr, 5, Words(20, "abcd").c_str()));
    EXPECT_EQ("<a>\r\n   " + Words(15, "abcd") + " \r\n   " + Words(5, "abcd") + "\r\n</a>\r\n",
              Written(nested));
}

TEST(Writer, EncodingIgnoresRedefinedEntities)
{
    COXParser parser;
    // The declaration of x ends at the first >, so x stands for a single <. Together with &#60;
    // the text becomes a<b<, although lt itself now means Joe.
    ASSERT_TRUE(ParseText(parser, "<!DOCTYPE d [<!ENTITY lt Joe><!ENTITY x <>]><d>a&#60;b&x;</d>"));
    EXPECT_EQ("4:\"DOCTYPE d [<!ENTITY lt Joe><!ENTITY x <>]\",d{5:\"a<b<\"}",
              DumpTree(parser.Root()));
    std::string s = Written(parser);
    EXPECT_EQ("<!DOCTYPE d [<!ENTITY lt Joe><!ENTITY x <>]>\r\n<d>\r\n   a&lt;b&lt;\r\n</d>\r\n",
              s);
    EXPECT_STREQ("&lt;", parser.GetCharEntity('<'));
    // A character that has no entity comes back as itself.
    EXPECT_STREQ("a", parser.GetCharEntity('a'));
    EXPECT_STREQ("&amp;b", parser.EncodeText("&b").GetString());
    EXPECT_TRUE(parser.EncodeText("").IsEmpty());
    EXPECT_TRUE(parser.EncodeText(nullptr).IsEmpty());

    // The derived path goes through GetCharEntity for every byte.
    CustomWriter custom;
    EXPECT_STREQ("x&gt;&quot;", custom.EncodeText("x>\"").GetString());
}

TEST(Writer, DerivedWritersGoStraightToTheFile)
{
    CustomWriter parser;
    COXParserElement* a = parser.Root()->AddElement("a");
    a->AddObject(new COXParserObject(nullptr, 2, "c"));
    a->AddObject(new COXParserObject(nullptr, 5, "t"));
    // The comment is indented by six spaces and the text after it by three: the raised level holds
    // for that one node.
    EXPECT_EQ("<a>\r\n      <!--c-->\r\n   t\r\n</a>\r\n", Written(parser));

    // A class that changes only a reading hook writes through the parser's own buffer.
    HookOnly hooks;
    COXParser plain;
    const std::string sDoc = "<r a='1'><!-- c --><x>t &amp; u</x><![CDATA[d]]><e/></r>";
    ASSERT_TRUE(ParseText(hooks, sDoc));
    ASSERT_TRUE(ParseText(plain, sDoc));
    // The tags in this document are balanced, so the hook changes nothing in the tree, and both
    // files must match byte for byte.
    EXPECT_EQ(Written(plain), Written(hooks));
}

TEST(Writer, RoundTrip)
{
    const char* pszDoc =
        "<?xml version='1.0'?>\r\n"
        "<!DOCTYPE r [<!ENTITY me Joe>]>\r\n"
        "<r a='1' b=2 c='say \"x\"'><!-- note --><x>&me; &lt;&amp;</x><![CDATA[<raw>]]><e/></r>";
    COXParser parser;
    ASSERT_TRUE(ParseText(parser, pszDoc));
    // Trees are compared, not texts: the writer puts each node on an indented line of its own, and
    // reading trims that white space again. The reference &me; comes back as the plain text Joe.
    const std::string sTree = DumpTree(parser.Root());
    const std::string sFile = Written(parser);
    COXParser again;
    ASSERT_TRUE(ParseText(again, sFile));
    EXPECT_EQ(sTree, DumpTree(again.Root()));
}

TEST(Writer, FailuresAreReported)
{
    COXParser parser;
    // An empty tree is refused in any case, so without this element the failures below would prove
    // nothing about the file.
    parser.Root()->AddElement("a");
    EXPECT_FALSE(parser.WriteFile(nullptr));
#if defined(_WIN32)
    EXPECT_FALSE(parser.WriteFile("Z:\\no\\such\\folder\\x.xml"));
#else
    EXPECT_FALSE(parser.WriteFile("/no/such/folder/x.xml"));
    // A full disk: creating the file works, writing it does not.
    if (FILE* f = fopen("/dev/full", "wb")) {
        fclose(f);
        EXPECT_FALSE(parser.WriteFile("/dev/full"));
        // Output in pieces reaches the file by another way than buffered output, so a failed write
        // has to be noticed on both.
        CustomWriter custom;
        custom.Root()->AddElement("a");
        EXPECT_FALSE(custom.WriteFile("/dev/full"));
    }
#endif
}

TEST(Writer, ErrorTexts)
{
    COXParser parser;
    const struct {
        int nCode;
        const char* pszText;
    } cases[] = {
        {101, "NULL buffer passed in"},
        {102, "Unexpected end of buffer"},
        {103, "Out of memory"},
        {104, "Unable to retrieve a token"},
        {105, "Illegal characters encountered in token"},
        {106, "Unexpected token type"},
        {107, "Missing end tag"},
        {108, "Bad entity string"},
        {109, "Bad integer value"},
        {110, "Missing end bracket in tag"},
        {111, "Elements nested too deeply"},
        {201, "Unexpected end tag"},
        {150, "Unknown Error"},
        {0, "Unknown Error"},
    };
    // Codes without a text of their own, such as 150 in the gap between 111 and 201, get the
    // general answer and not null.
    for (const auto& c : cases)
        EXPECT_STREQ(c.pszText, parser.TranslateErrorCode(c.nCode)) << c.nCode;
}
