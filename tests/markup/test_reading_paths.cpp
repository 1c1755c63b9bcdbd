// The parser's own class reads in bulk; a derived class that overrides any step is read by the
// steps alone. Both must build the same tree and report the same errors at the same places.
#include "markup_test_util.h"

#include <gtest/gtest.h>

#include <string.h>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace {
// Overrides one hook with what it does anyway: every step is asked.
class StepParser : public COXParser {
protected:
    BOOL IgnoreEndTag(const char* pszName) override { return COXParser::IgnoreEndTag(pszName); }
};

struct Outcome {
    BOOL bResult;
    std::string sTree;
    std::vector<ReportedError> errors;
    std::vector<std::string> treesAtErrors;  // what a handler sees of the tree read so far
    COXParser* pParser;
};

int Record(int nError, const char* pszMessage, int nLine, int nColumn, unsigned long dwData)
{
    Outcome* pOutcome = reinterpret_cast<Outcome*>(static_cast<uintptr_t>(dwData));
    pOutcome->errors.push_back(ReportedError{nError, pszMessage, nLine, nColumn});
    pOutcome->treesAtErrors.push_back(DumpTree(pOutcome->pParser->Root()));
    return 0;
}

// Reads the text from pBuffer when given (it holds the text), else from a copy.
Outcome Read(COXParser& parser, const std::string& sText, char* pBuffer = nullptr)
{
    Outcome o;
    o.pParser = &parser;
    parser.SetErrorRptFunction(&Record,
                               static_cast<unsigned long>(reinterpret_cast<uintptr_t>(&o)));
    o.bResult = pBuffer ? parser.Parse(pBuffer) : ParseText(parser, sText);
    o.sTree = DumpTree(parser.Root());
    return o;
}

// Two pages, the second one unreadable: a text placed to end just before it shows any read
// past the end of a document that leaves its page.
class PageEnd {
public:
    static const size_t PAGE = 4096;
    PageEnd()
    {
#if defined(_WIN32)
        m_pPages = static_cast<char*>(
            VirtualAlloc(nullptr, 2 * PAGE, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD dwOld = 0;
        if (m_pPages && !VirtualProtect(m_pPages + PAGE, PAGE, PAGE_NOACCESS, &dwOld))
            m_pPages = nullptr;
#else
        void* p =
            mmap(nullptr, 2 * PAGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        m_pPages = p == MAP_FAILED ? nullptr : static_cast<char*>(p);
        if (m_pPages && mprotect(m_pPages + PAGE, PAGE, PROT_NONE) != 0)
            m_pPages = nullptr;
#endif
    }
    ~PageEnd()
    {
#if defined(_WIN32)
        if (m_pPages)
            VirtualFree(m_pPages, 0, MEM_RELEASE);
#else
        if (m_pPages)
            munmap(m_pPages, 2 * PAGE);
#endif
    }
    bool Ready() const
    {
        return m_pPages != nullptr;
    }
    // The text and its NUL, with nAfter bytes of the page after the NUL; null when it is too long.
    char* Place(const std::string& sText, size_t nAfter)
    {
        if (sText.size() + 1 + nAfter > PAGE)
            return nullptr;
        memset(m_pPages, 'x', PAGE);
        char* p = m_pPages + PAGE - nAfter - sText.size() - 1;
        memcpy(p, sText.c_str(), sText.size() + 1);
        return p;
    }

private:
    PageEnd(const PageEnd&) = delete;
    void operator=(const PageEnd&) = delete;
    char* m_pPages;
};

// The same result, tree, errors, positions and trees at the errors as the expected reading.
void ExpectSameOutcome(const Outcome& b, const Outcome& a, const std::string& sLabel)
{
    EXPECT_EQ(b.bResult, a.bResult) << sLabel;
    EXPECT_EQ(b.sTree, a.sTree) << sLabel;
    ASSERT_EQ(b.errors.size(), a.errors.size()) << sLabel;
    for (size_t i = 0; i < a.errors.size(); ++i) {
        EXPECT_EQ(b.errors[i].nError, a.errors[i].nError) << sLabel;
        EXPECT_EQ(b.errors[i].sMessage, a.errors[i].sMessage) << sLabel;
        EXPECT_EQ(b.errors[i].nLine, a.errors[i].nLine) << sLabel;
        EXPECT_EQ(b.errors[i].nColumn, a.errors[i].nColumn) << sLabel;
        EXPECT_EQ(b.treesAtErrors[i], a.treesAtErrors[i]) << sLabel;
    }
}

void ExpectSame(const std::string& sText)
{
    COXParser quick;
    StepParser steps;
    quick.SetMaxDepth(8);
    steps.SetMaxDepth(8);
    ExpectSameOutcome(Read(steps, sText), Read(quick, sText), sText);
}
}  // namespace

TEST(ReadingPaths, SameTreeErrorsAndPositions)
{
    const char* const docs[] = {
        // What real files hold.
        ("<?xml version=\"1.0\"?>\r\n<!DOCTYPE r [\r\n<!ENTITY me \"Joe\">\r\n]>\r\n<r a='1'\r\n"
         " b=\"x\r\ny\"><!-- c\r\n --><![CDATA[a<b\r\n]]>t &me; &#65;&#x42;\r\n&lt;</r>\r\n"),
        "<system.web><add key=\"k\" value=\"v\"/></system.web>",
        "<\xC3\xA9l\xC3\xA8ve nom=\"\xC3\xA9\">caf\xC3\xA9</\xC3\xA9l\xC3\xA8ve>",
        "<a>  padded  </a><b/><c></C>text at the top",
        "<a><b><c/></b>tail &amp; more</a>",
        "<a>&#32;</a><a>&#0;x</a><a>=b</a><a>\"q\" 'r'</a><a>-x</a><a>--</a><a>/x</a>",
        "<!-- only a comment -->",
        "<!---->",
        "<!--",
        "<![CDATA[",
        "<a><![CDATA[]]]></a>",
        // Errors, at the top and deep inside, on every line ending.
        "<a>\r\n<b>\r\n<c x='1'>&nbsp;</c></b></a>",
        "<a>\n<b>\n<c>a & b</c></b></a>",
        "<a>\r<b>\r<c>&unclosed</c></b></a>",
        "<a>\n  <b></c></b></a>",
        "<a>\n  <b>\n",
        "</x>\n<a/>",
        "<a><b.c#d/></a>",
        "<a x='1' y=2 z=-3 w=+4/>",
        "<a x=abc/>",
        "<a x='1'",
        "<a x",
        "<a x ",
        "<a\n x\n =\n '1'\n />",
        "<a x= \"1\" y =\t'2' z=\n\"it's\" w= '\"'>t</a>",
        "<a x= 1/>",
        "<a x='1'y='2'/>",
        // Values with the other quote, empty ones, and names and values on both sides of the
        // length a node holds in itself.
        "<a x=\"it's\" y='say \"hi\"' z=\"\" w='' v='0123456789' u='0123456789a'/>",
        "<a abcdefghijk='v' abcdefghij='0123456789abcdef' k='\"\r\n'/>",
        "<a x='a\tb\nc' y=\"\x0b\x0c\" z='\t' w='0123456789abcdef\t\"'/>",
        "<a x=\"unclosed/>",
        "<a></a >",
        "< a>t</a>",
        "<a>\n>\n</a>",
        "<a>\n/>\n</a>",
        "<a>\n-->\n</a>",
        "<a/>/",
        "<a/>-",
        "<a>\n<",
        "<a>\n</",
        "<a><b/></A>",
        "<a><!-- never closed </a>",
        "<a><![CDATA[ never closed </a>",
        "<a><?pi never closed </a>",
        "<a><!DOCTYPE never closed </a>",
        "<1><2><3><4><5><6><7><8><9><10></10></9></8></7></6></5></4></3></2></1>",
        "<1><2><3><4><5><6><7><8><9/></8></7></6></5></4></3></2></1>",
        // Children read before a step takes over keep their places.
        "<a><b/>t<?pi x?><c/><!DOCTYPE d><e/></a>",
        "<a><b/><c/>text<d></x></a>",
        "<a><b/><c/><d></a>",
        "<a><b/><c/><b x='1' x/></a>",
        "<r><x/><s><y/><a>&bad;</a><z/></s><w/></r>",
        "<r><x/><s><y/><a><b>&bad;</b><c/>&bad;<d/></a><z/></s><w/>&bad;<v/></r>",
        // References in short and long texts, and a table that is no longer the built-in one.
        "<r>a &amp;&lt;&gt;&quot;&apos; b</r><r>  x &amp; y  </r><r>&AMP; &Lt;</r>",
        "<r>0123456789012345678901234567890123456789012345678901234567890123 &amp; z</r>",
        "<r>&amp;</r><r>x&amp</r><r>&amp;&#x41;</r><r>&amp;&bogus;</r>",
        "<!DOCTYPE r [<!ENTITY amp \"AND\">]><r>x &amp; y</r>",
        "<r>a &amp; b\r\nc &lt; d</r><r>&gt;\r</r><r>&quot;&apos;&#33;&amp;\r\n</r>",
        // Elements that hold one text, and the ones that only start so.
        "<r><a>-5</a><a> x </a><a>x</b></a><a>x<b/>y</a><a>x &amp; y</A><a>x</a ></r>",
        "<r><a>x&bad;</a><a>x\r\ny</a><a>x<!--c--></a><a>t</a>tail</r><b>x</b>",
        // End tags matched as they are read.
        "<averyveryverylongname>t</averyveryverylongname><Abcdefg>t</aBCDEFG>",
        "<abc>t</abcd><abcd>t</abc>",
        "<abcdefgh>t</abcdefgh ><abcdefgh>t</abcdefg>",
        // White space between tags: indents, blank lines, tabs and runs past a block.
        "<r>\n  \t \n\r\n                    <a/>\n    \n\t<b>\n </b>\n \r </c>",
    };
    for (const char* pszDoc : docs)
        ExpectSame(pszDoc);
}

// Many attributes, with names and values of every short length and line breaks among them.
TEST(ReadingPaths, ManyAttributes)
{
    std::string sTag = "<e";
    for (int i = 0; i < 40; ++i) {
        sTag += " " + std::string(1 + i % 13, 'n') + std::to_string(i) + "='" +
                std::string(i % 14, 'v') + (i % 17 == 16 ? "\r\n" : "") + "'";
        ExpectSame(sTag + "/>");
        ExpectSame("<r>" + sTag + "><c/></e></r>");
    }
    ExpectSame(sTag + " x=1/>");
    ExpectSame(sTag + " n0='again'/>");
    ExpectSame(sTag + " y='unclosed/>");
}

// Elements with many children, nested, with texts and comments among them.
TEST(ReadingPaths, ManyChildren)
{
    std::string sDoc = "<r>";
    for (int i = 0; i < 600; ++i) {
        sDoc += "<c n='" + std::to_string(i) + "'>";
        for (int j = 0; j < i % 7; ++j)
            sDoc += "<g/>t" + std::to_string(j) + " &amp; u<!--k-->";
        sDoc += "</c>";
    }
    ExpectSame(sDoc + "</r>");
    ExpectSame(sDoc + "<x></r>");
    ExpectSame(sDoc);
}

// Texts of every length around the one a string holds inside itself and the largest block of the
// tree, plain and with references, trimmed at their ends, alone in an element and among children.
TEST(ReadingPaths, TextsOfEveryLength)
{
    const size_t lengths[] = {1,  2,  7,  8,  9,  10, 11,   12,   16,
                              17, 32, 33, 63, 64, 65, 2046, 2047, 2048};
    for (size_t n : lengths) {
        const std::string sText(n, 'x');
        const std::string sAmp = std::string(n > 4 ? n - 4 : 1, 'y') + " &amp;";
        ExpectSame("<r>" + sText + "</r>");
        ExpectSame("<r><a/>" + sText + " \n </r>");
        ExpectSame("<r>" + sAmp + "\t</r><r>&lt;" + sText + "</r>");
        ExpectSame("<r><!--" + sText + "--><![CDATA[" + sText + "]]></r>");
    }
}

// A parser of other syntax characters; its copies, of the parser's own class, keep them.
class BracketParser : public COXParser {
public:
    BracketParser()
    {
        m_chTagStart = '[';
        m_chTagEnd = ']';
        m_chEntity = '%';
    }

protected:
    BOOL IgnoreEndTag(const char* pszName) override { return COXParser::IgnoreEndTag(pszName); }
};

TEST(ReadingPaths, CopiesOfOtherSyntaxReadAsTheOriginal)
{
    const char* const docs[] = {
        "[r][a x='1']t %amp; u[/a][b/]<c>d</c>[/r]",
        "[r]\n  [a]text[/a]\n  [b][c/][/b][/r]",
        "<r><a>t</a></r>",
    };
    for (const char* pszDoc : docs) {
        BracketParser original;
        const Outcome expected = Read(original, pszDoc);
        COXParser copy(original);
        ExpectSameOutcome(expected, Read(copy, pszDoc), pszDoc);
    }
}

// Documents that end where a page ends, with the next page unreadable: the bulk reads stay inside
// the page and the tree is the one the steps build.
TEST(ReadingPaths, DocumentsAtAPageEnd)
{
    PageEnd page;
    ASSERT_TRUE(page.Ready());
    const char* const docs[] = {
        "<r>x</r>  \n  ",
        "<r>t</r>tail &amp; more &lt; x",
        "<r>a &amp;",
        "<r>a &amp",
        "<r>&am",
        "<r>&quo",
        "<r>x &apos;&quot;&gt;",
        "<r>abcdefgh</r>",
        "<abc>t</abc",
        "<abc>t</ab",
        "<r a='value' b=\"v\"/>",
        "<r a='val",
        "<r a='it\"s' b=''/>",
        "<r abcdefghijk='v' b='0123456789abc'/>",
        "<r a='x\ty\n'/>",
        "<r a='\t",
        "<r><!-- c -->",
        "<r><![CDATA[x]]",
        "<r>\n    <a/>\n    ",
        "<r>\n                \t\n                ",
        "<r>&lt; a long run after a reference, read on by wide blocks to the end of the page",
        "<r>an element's long text, read on from its first block to the end of the page",
        "<r>0123456789abcde",
    };
    for (const char* pszDoc : docs) {
        StepParser reference;
        const Outcome expected = Read(reference, pszDoc);
        for (size_t nAfter = 0; nAfter <= 16; ++nAfter) {
            COXParser quick;
            char* pBuffer = page.Place(pszDoc, nAfter);
            ASSERT_NE(nullptr, pBuffer);
            ExpectSameOutcome(expected, Read(quick, pszDoc, pBuffer),
                              std::string(pszDoc) + " " + std::to_string(nAfter));
        }
    }
}
