// Documents parsed into trees: the grammar, entities and the hooks.
#include "markup_test_util.h"

#include <gtest/gtest.h>

namespace {
// The result and the errors are checked separately, because a parse can report an error and still
// return TRUE. The tree is compared after failures too, and a null pszMessage leaves the wording
// unchecked.
struct DocCase {
    const char* pszText;
    BOOL bResult;
    const char* pszTree;
    // Codes of the reported errors, in order, and the first message.
    std::vector<int> errors;
    const char* pszMessage;
};

// Each case gets its own parser, since entity declarations would otherwise carry over to the next
// one. The checks do not stop the loop, and the streamed text shows which case failed.
void RunCases(const std::vector<DocCase>& cases)
{
    for (const DocCase& c : cases) {
        COXParser parser;
        ErrorLog log(parser);
        EXPECT_EQ(c.bResult, ParseText(parser, c.pszText)) << c.pszText;
        EXPECT_EQ(c.pszTree, DumpTree(parser.Root())) << c.pszText;
        std::vector<int> codes;
        for (const ReportedError& e : log.errors)
            codes.push_back(e.nError);
        EXPECT_EQ(c.errors, codes) << c.pszText;
        if (c.pszMessage && !log.errors.empty()) {
            EXPECT_EQ(c.pszMessage, log.errors[0].sMessage) << c.pszText;
        }
    }
}
}  // namespace

// Text is trimmed at both ends, and text of nothing but white space leaves no node. Both \r\n and
// a lone \r become \n. An end tag matches its start tag regardless of case under the default
// settings. In the last case the literal ends at its \0 when it is turned into a string, so the
// parser never receives <a/>.
TEST(Grammar, ElementsAndText)
{
    RunCases({
        {"", TRUE, "", {}, nullptr},
        {"hello", TRUE, "5:\"hello\"", {}, nullptr},
        {"<a/><b/>", TRUE, "a,b", {}, nullptr},
        {"<a><b/></a>", TRUE, "a{b}", {}, nullptr},
        {"<a><b></b></a>", TRUE, "a{b}", {}, nullptr},
        {"<a>  padded text  </a>", TRUE, "a{5:\"padded text\"}", {}, nullptr},
        {"<a> </a>", TRUE, "a", {}, nullptr},
        {"<a>=b</a>", TRUE, "a{5:\"=b\"}", {}, nullptr},
        {"<a>\"q\" 'r'</a>", TRUE, "a{5:\"\"q\" 'r'\"}", {}, nullptr},
        {"<a>x\r\ny\rz</a>", TRUE, "a{5:\"x\ny\nz\"}", {}, nullptr},
        {"<a>1 > 0</a>", TRUE, "a{5:\"1 > 0\"}", {}, nullptr},
        {"< a >t</a >", TRUE, "a{5:\"t\"}", {}, nullptr},
        {"<A></a>", TRUE, "A", {}, nullptr},
        {"<a/>-", TRUE, "a,5:\"-\"", {}, nullptr},
        {"<a/>--", TRUE, "a,5:\"--\"", {}, nullptr},
        {"<a>/x</a>", TRUE, "a{5:\"/x\"}", {}, nullptr},
        {"text\0<a/>", TRUE, "5:\"text\"", {}, nullptr},
    });
}

// An element enters the tree once it is complete, so <x/><a> fails but leaves x. In <a><b> just
// the innermost open element is reported. A stray </a> with nothing open is reported yet the parse
// succeeds, and a lone < is accepted silently although the same character followed by a space is
// an error.
TEST(Grammar, Errors)
{
    RunCases({
        {"<a></b>", FALSE, "", {107}, "Expecting end tag 'a'. Found end tag 'b' instead."},
        {"</a>", TRUE, "", {201}, "Unexpected end tag 'a'."},
        {"<a>", FALSE, "", {107}, "Missing end tag 'a'."},
        {"<x/><a>", FALSE, "x", {107}, nullptr},
        {"<a#b/>", FALSE, "", {105}, "Illegal character (#) encountered while parsing name."},
        // Dotted names and names written in UTF-8 or the ANSI code page.
        {"<system.web a.b=\"1\"/><\xC3\xA9t\xE9 \xC3\xA9=\"x\"></\xC3\xA9t\xE9>",
         TRUE,
         "system.web[a.b='1'],\xC3\xA9t\xE9[\xC3\xA9='x']",
         {},
         nullptr},
        {"<a x='1'>", FALSE, "", {107}, nullptr},
        {"<a x", FALSE, "", {102}, "Unexpected end of buffer while name."},
        {"<a x ", FALSE, "", {104}, "Error while parsing attribute (element a, name x)."},
        {"<a x=", FALSE, "", {104}, nullptr},
        {"<a x>",
         FALSE,
         "",
         {106},
         "Unexpected token while parsing attribute (element a, name x)."},
        {"<a x=>", FALSE, "", {106}, nullptr},
        {"<a x='1'", FALSE, "", {102}, "Unexpected end of buffer."},
        {"<a x='1", FALSE, "", {102}, "Unexpected end of buffer while parsing string."},
        {"<a x=12", FALSE, "", {102}, "Unexpected end of buffer while parsing integer."},
        {"<a x=1 <b>", FALSE, "", {110}, "Closing bracket for start tag 'a' not found."},
        {"<", TRUE, "", {}, nullptr},
        {"< ", FALSE, "", {102}, "Unexpected end of buffer while searching for tag name."},
        {"<>", FALSE, "", {106}, "Expecting tag name - none found."},
        {"<a></", FALSE, "", {104}, "Unexpected end of buffer while parsing endtag."},
        {"<a></>", FALSE, "", {106}, "Missing end tag name."},
        {"<a></a /", FALSE, "", {104}, "Missing end bracket while parsing end tag 'a'."},
        {"<a></a", FALSE, "", {102}, "Unexpected end of buffer while name."},
        {"<a></a x>", FALSE, "", {104}, nullptr},
        {"<a>--></a>", FALSE, "", {106}, "Unexpected token."},
        {"/>", FALSE, "", {106}, nullptr},
        {"<a/><!", FALSE, "a", {102}, "Unexpected end of buffer while parsing markup."},
        {"<!-- x", FALSE, "", {102}, "Unexpected end of buffer while parsing comment."},
        {"<?pi",
         FALSE,
         "",
         {102},
         "Unexpected end of buffer while parsing processing instruction."},
        {"<![CDATA[x]]", FALSE, "", {102}, "Unexpected end of buffer while CDATA."},
        {"<!DOCTYPE x [ <!ENTITY a b>",
         FALSE,
         "",
         {102},
         "Unexpected end of buffer while parsing DOCTYPE entry."},
        {"<!DOCTYPE x", FALSE, "", {102}, nullptr},
        {"<a><b>", FALSE, "", {107}, "Missing end tag 'b'."},
    });
}

// Quoted values stay strings, while bare digits with an optional sign become integers, so +4 is
// dumped as #4. Entities are not expanded in values, though line ends are normalized. A repeated
// name gives two attributes in source order. With x=abc the message names abc, the word that was
// read last, not x.
TEST(Grammar, Attributes)
{
    RunCases({
        {"<a x='1' y=2 z=-3 w=+4/>", TRUE, "a[x='1',y=#2,z=#-3,w=#4]", {}, nullptr},
        {"<a x='&amp;' y=\"it's\" z='say \"hi\"'/>",
         TRUE,
         "a[x='&amp;',y='it's',z='say \"hi\"']",
         {},
         nullptr},
        {"<a x = '1' x='2'/>", TRUE, "a[x='1',x='2']", {}, nullptr},
        {"<a x='l1\r\nl2'/>", TRUE, "a[x='l1\nl2']", {}, nullptr},
        {"<a x=abc/>",
         FALSE,
         "",
         {106},
         "Unexpected token while parsing attribute (element a, name abc)."},
        {"<a x=''/>", TRUE, "a[x='']", {}, nullptr},
    });
}

TEST(Grammar, OtherNodes)
{
    RunCases({
        {"<?xml version='1.0'?>", TRUE, "6:\"xml version='1.0'\"", {}, nullptr},
        {"<!-- c -- d -->", TRUE, "2:\" c -- d \"", {}, nullptr},
        {"<!---->", TRUE, "2:\"\"", {}, nullptr},
        {"<!--", TRUE, "2:\"\"", {}, nullptr},
        {"<?a?\?>", TRUE, "6:\"a?\"", {}, nullptr},
        {"<![CDATA[a<b]]]>", TRUE, "1:\"a<b]\"", {}, nullptr},
        {"<![CDATA[&amp;\r\n]]>", TRUE, "1:\"&amp;\n\"", {}, nullptr},
        {"<!DOCTYPE html>", TRUE, "4:\"DOCTYPE html\"", {}, nullptr},
        {"<!doctype html>", TRUE, "4:\"doctype html\"", {}, nullptr},
        {"<!ELEMENT x ANY>", TRUE, "4:\"ELEMENT x ANY\"", {}, nullptr},
        {"<!-x>", TRUE, "4:\"-x\"", {}, nullptr},
        {"<!DOCTYPE d [<!ENTITY me Joe>]><d>&me;</d>",
         TRUE,
         "4:\"DOCTYPE d [<!ENTITY me Joe>]\",d{5:\"Joe\"}",
         {},
         nullptr},
    });
}

// Numeric references keep their low byte: 321 is 256 + 65 and gives A, while 256 gives zero and
// adds nothing. A malformed or unknown reference is reported but stays in the text as written.
// Trimming also removes spaces that came from references, yet &#32; alone leaves an empty text
// node where a plain space leaves none. A \r from &#13; survives because it is not treated as a
// source line end.
TEST(Grammar, Entities)
{
    RunCases({
        {"<a>&lt;&gt;&amp;&quot;&apos;</a>", TRUE, "a{5:\"<>&\"'\"}", {}, nullptr},
        {"<a>&#65;&#x42;&#X43;</a>", TRUE, "a{5:\"ABC\"}", {}, nullptr},
        {"<a>&#321;</a>", TRUE, "a{5:\"A\"}", {}, nullptr},
        {"<a>x&#256;y</a>", TRUE, "a{5:\"xy\"}", {}, nullptr},
        {"<a>&#99999999999999999999999;</a>", TRUE, "a{5:\"\xFF\"}", {}, nullptr},
        {"<a>&#;</a>", TRUE, "a{5:\"&#;\"}", {108}, "Bad character entity '&#;' encountered."},
        {"<a>&#x;</a>", TRUE, "a{5:\"&#x;\"}", {108}, nullptr},
        {"<a>&#12a;</a>", TRUE, "a{5:\"&#12a;\"}", {108}, nullptr},
        {"<a>&AMP;</a>", TRUE, "a{5:\"&\"}", {}, nullptr},
        {"<a>&nbsp;</a>",
         TRUE,
         "a{5:\"&nbsp;\"}",
         {108},
         "Bad character entity '&nbsp;' encountered."},
        {"<a>a & b</a>", TRUE, "a{5:\"a & b\"}", {108}, "Missing ';' on character entity '&'."},
        {"<a>x &lt</a>", TRUE, "a{5:\"x &lt\"}", {108}, "Missing ';' on character entity '&lt'."},
        {"<a>&lt\r\ny</a>", TRUE, "a{5:\"&lt\ny\"}", {108}, nullptr},
        {"x &amp", TRUE, "5:\"x &amp\"", {108}, nullptr},
        {"<a>&#32;x&#32;</a>", TRUE, "a{5:\"x\"}", {}, nullptr},
        {"<a>&#32;</a>", TRUE, "a{5:\"\"}", {}, nullptr},
        {"<a>x&#13;y\r\nz</a>", TRUE, "a{5:\"x\ry\nz\"}", {}, nullptr},
    });
}

TEST(Grammar, DoctypeEntities)
{
    // A replacement text runs to the next white space and keeps its quotes, so "Joe Doe" yields
    // just "Joe with the opening quote.
    const char* pszQuoted = "<!DOCTYPE d [<!ENTITY me \"Joe\">]><d>&me;</d>";
    const char* pszTwo = "<!DOCTYPE d [<!ENTITY me \"Joe Doe\">]><d>&me;</d>";
    const char* pszSpaces = "<!DOCTYPE d [\r\n  <!entity  x y>\n <!ENTITY me \t Jo>]><d>&me;|</d>";
    // The keyword matches in either case, a declaration of lt takes precedence over the built-in
    // one, and a > inside the square brackets does not end the DOCTYPE.
    RunCases({
        {pszQuoted, TRUE, "4:\"DOCTYPE d [<!ENTITY me \"Joe\">]\",d{5:\"\"Joe\"\"}", {}, nullptr},
        {pszTwo, TRUE, "4:\"DOCTYPE d [<!ENTITY me \"Joe Doe\">]\",d{5:\"\"Joe\"}", {}, nullptr},
        {pszSpaces,
         TRUE,
         "4:\"DOCTYPE d [\n  <!entity  x y>\n <!ENTITY me \t Jo>]\",d{5:\"Jo|\"}",
         {},
         nullptr},
        {"<!DOCTYPE d [<!ENTITY lt Joe>]><d>&lt;</d>",
         TRUE,
         "4:\"DOCTYPE d [<!ENTITY lt Joe>]\",d{5:\"Joe\"}",
         {},
         nullptr},
        {"<!DOCTYPE d [<!ENTITY x a>b>]>", TRUE, "4:\"DOCTYPE d [<!ENTITY x a>b>]\"", {}, nullptr},
        {"<!DOCTYPE d [<!ENTITY x]>", TRUE, "4:\"DOCTYPE d [<!ENTITY x]\"", {}, nullptr},
        // Replacement texts are not expanded again.
        {"<!DOCTYPE d [<!ENTITY a &b;><!ENTITY b x>]><d>&a;</d>",
         TRUE,
         "4:\"DOCTYPE d [<!ENTITY a &b;><!ENTITY b x>]\",d{5:\"&b;\"}",
         {},
         nullptr},
    });

    // Declarations persist for the next document of the same parser, and copies
    // of the parser own their copies of the texts.
    COXParser parser;
    ASSERT_TRUE(
        ParseText(parser, "<!DOCTYPE d [<!ENTITY me Joe><!ENTITY me Jim><!ENTITY amp A>]>"));
    // The later of two declarations of me wins, and the declared amp replaces the built-in one,
    // which gives JimA.
    ASSERT_TRUE(ParseText(parser, "<d>&me;&amp;</d>"));
    EXPECT_EQ("d{5:\"JimA\"}", DumpTree(parser.Root()));
    COXParser* pCopy = new COXParser(parser);
    COXParser assigned;
    assigned = parser;
    // The original changes me after both copies were taken. They must still say Jim, and deleting
    // one copy must not disturb the texts of the other two parsers.
    ASSERT_TRUE(ParseText(parser, "<!DOCTYPE d [<!ENTITY me Ann>]>"));
    ASSERT_TRUE(ParseText(*pCopy, "<d>&me;</d>"));
    EXPECT_EQ("d{5:\"Jim\"}", DumpTree(pCopy->Root()));
    delete pCopy;
    ASSERT_TRUE(ParseText(assigned, "<d>&me;</d>"));
    EXPECT_EQ("d{5:\"Jim\"}", DumpTree(assigned.Root()));
    ASSERT_TRUE(ParseText(parser, "<d>&me;</d>"));
    EXPECT_EQ("d{5:\"Ann\"}", DumpTree(parser.Root()));
}

TEST(Grammar, ParserLifecycle)
{
    COXParser parser;
    EXPECT_TRUE(parser.IsEmpty());
    EXPECT_FALSE(parser.Parse(nullptr));
    ASSERT_TRUE(ParseText(parser, "<a x='1'><b/></a>"));
    EXPECT_STREQ("[Root]", parser.Root()->GetName());
    EXPECT_FALSE(parser.IsEmpty());
    // A null buffer is refused before the present tree is touched.
    EXPECT_FALSE(parser.Parse(nullptr));
    EXPECT_EQ("a[x='1']{b}", DumpTree(parser.Root()));

    COXParser copy(parser);
    parser.Clear();
    EXPECT_TRUE(parser.IsEmpty());
    EXPECT_STREQ("[Root]", parser.Root()->GetName());
    EXPECT_EQ("a[x='1']{b}", DumpTree(copy.Root()));
    // The copied children must point at the copy's own root, not at the root they were copied
    // from.
    EXPECT_EQ(copy.Root(), copy.Root()->Object(0)->GetParent());

    // A failed parse keeps what was complete.
    EXPECT_FALSE(ParseText(parser, "<a/>text<!-- c --><b><c/>"));
    // The unfinished b is dropped together with its complete child c; its finished siblings before
    // it stay.
    EXPECT_EQ("a,5:\"text\",2:\" c \"", DumpTree(parser.Root()));

    EXPECT_TRUE(parser.CaseSensitive());
    parser.SetCaseSensitive(FALSE);
    EXPECT_FALSE(parser.CaseSensitive());
    EXPECT_TRUE(ParseText(parser, "<A></a>"));

    TempFile file("parsefile");
    // TempFile has chosen a name but created no file yet, so this parse has nothing to open.
    EXPECT_FALSE(parser.ParseFile(file.Name()));
    file.Write("<f>\r\nfile&amp;</f>");
    EXPECT_TRUE(parser.ParseFile(file.Name()));
    EXPECT_EQ("f{5:\"file&\"}", DumpTree(parser.Root()));
    EXPECT_FALSE(parser.ParseFile(nullptr));
}

namespace {
// A lenient reader in the manner HTML needs: <p> ends at the next <p>, <br> has
// no end tag, </ignored> is dropped and <skip> vanishes with its content kept.
class LenientParser : public COXParser {
public:
    std::vector<std::string> calls;

protected:
    // TRUE means that pszElement ends here without an end tag of its own. pszOther is the tag that
    // was met, with bEndTag telling an end tag from a start tag, or null at the end of the input;
    // the null check has to come before the strcmp calls.
    BOOL IsEndTagMissing(const char* pszElement, const char* pszOther, BOOL bEndTag) override
    {
        calls.push_back(std::string(pszElement) + "|" + (pszOther ? pszOther : "(null)") + "|" +
                        (bEndTag ? "1" : "0"));
        if (!pszOther)
            return TRUE;
        if (strcmp(pszElement, "br") == 0)
            return TRUE;
        if (!bEndTag)
            return strcmp(pszElement, "p") == 0 && strcmp(pszOther, "p") == 0;
        return strcmp(pszElement, "p") == 0;
    }
    BOOL IgnoreStartTag(COXParserElement* pElement, BOOL) override
    {
        return pElement->IsName("skip", TRUE);
    }
    BOOL IgnoreEndTag(const char* pszName) override
    {
        // The end tag of skip must be ignored along with its start tag, because no open element is
        // left for it to close.
        return strcmp(pszName, "ignored") == 0 || strcmp(pszName, "skip") == 0;
    }
};
}  // namespace

TEST(Grammar, LenientHooks)
{
    LenientParser parser;
    ErrorLog log(parser);
    ASSERT_TRUE(ParseText(parser, "<body><p>one<br>two<p>three</ignored><skip>four</skip></body>"));
    // The second <p> ends br first and then the outer p, so "two" lies inside br. "three" and
    // "four" remain separate text nodes because dropped tags stood between them.
    EXPECT_EQ("body{p{5:\"one\",br{5:\"two\"}},p{5:\"three\",5:\"four\"}}",
              DumpTree(parser.Root()));
    EXPECT_TRUE(log.errors.empty());

    LenientParser tail;
    ASSERT_TRUE(ParseText(tail, "<x><p>open</x>"));
    EXPECT_EQ("x{p{5:\"open\"}}", DumpTree(tail.Root()));
    // The hook is asked whether <p> ends x and says no, so p nests. It is asked again when </x>
    // meets the open p, and not when </x> then closes x itself.
    const std::vector<std::string> calls = {"x|p|0", "p|x|1"};
    EXPECT_EQ(calls, tail.calls);

    LenientParser cut;
    ASSERT_TRUE(ParseText(cut, "<x><y>open"));
    // At the end of the input the open elements are asked about from the inside out, y before x.
    const std::vector<std::string> cutCalls = {"x|y|0", "y|(null)|1", "x|(null)|1"};
    EXPECT_EQ(cutCalls, cut.calls);

    // A mismatched end tag is dropped when the parser is told not to stop.
    struct Tolerant : public COXParser {
        Tolerant() { m_bStopOnEndTagMismatch = FALSE; }
    } tolerant;
    ErrorLog tolerantLog(tolerant);
    // The wrong end tag is still reported, but a stays open until </a>. The dropped tag splits the
    // text, so x and y become two nodes.
    EXPECT_TRUE(ParseText(tolerant, "<a>x</b>y</a>"));
    EXPECT_EQ("a{5:\"x\",5:\"y\"}", DumpTree(tolerant.Root()));
    ASSERT_EQ(1u, tolerantLog.errors.size());
    EXPECT_EQ(107, tolerantLog.errors[0].nError);
}
