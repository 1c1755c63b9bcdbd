// The parser's own class reads in bulk; a derived class that overrides any step is read by the
// steps alone. Both must build the same tree and report the same errors at the same places.
#include "markup_test_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

Outcome Read(COXParser& parser, const std::string& sText)
{
    Outcome o;
    o.pParser = &parser;
    parser.SetErrorRptFunction(&Record,
                               static_cast<unsigned long>(reinterpret_cast<uintptr_t>(&o)));
    o.bResult = ParseText(parser, sText);
    o.sTree = DumpTree(parser.Root());
    return o;
}

void ExpectSame(const std::string& sText)
{
    COXParser quick;
    StepParser steps;
    quick.SetMaxDepth(8);
    steps.SetMaxDepth(8);
    Outcome a = Read(quick, sText);
    Outcome b = Read(steps, sText);
    EXPECT_EQ(b.bResult, a.bResult) << sText;
    EXPECT_EQ(b.sTree, a.sTree) << sText;
    ASSERT_EQ(b.errors.size(), a.errors.size()) << sText;
    for (size_t i = 0; i < a.errors.size(); ++i) {
        EXPECT_EQ(b.errors[i].nError, a.errors[i].nError) << sText;
        EXPECT_EQ(b.errors[i].sMessage, a.errors[i].sMessage) << sText;
        EXPECT_EQ(b.errors[i].nLine, a.errors[i].nLine) << sText;
        EXPECT_EQ(b.errors[i].nColumn, a.errors[i].nColumn) << sText;
        EXPECT_EQ(b.treesAtErrors[i], a.treesAtErrors[i]) << sText;
    }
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
        "<a x='1'y='2'/>",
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
        // Elements that hold one text, and the ones that only start so.
        "<r><a>-5</a><a> x </a><a>x</b></a><a>x<b/>y</a><a>x &amp; y</A><a>x</a ></r>",
        "<r><a>x&bad;</a><a>x\r\ny</a><a>x<!--c--></a><a>t</a>tail</r><b>x</b>",
        // End tags matched as they are read.
        "<averyveryverylongname>t</averyveryverylongname><Abcdefg>t</aBCDEFG>",
        "<abc>t</abcd><abcd>t</abc>",
        "<abcdefgh>t</abcdefgh ><abcdefgh>t</abcdefg>",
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
