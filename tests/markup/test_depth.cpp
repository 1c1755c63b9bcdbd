// Nesting depth: deep documents end in a clean error instead of a stack overflow.
#include "markup_test_util.h"

#include <gtest/gtest.h>

#include <stdint.h>

namespace {
const size_t THREAD_STACK = 1024 * 1024;  // the default stack of a 32-bit Windows thread

// Nested(2, "x") gives <e><e>x</e></e>. Each level takes 7 characters, 3 to open and 4 to close,
// which is what the reserve counts.
std::string Nested(int nDepth, const char* pszInner)
{
    std::string s;
    s.reserve(nDepth * 7 + 16);
    for (int i = 0; i < nDepth; ++i)
        s += "<e>";
    s += pszInner;
    for (int i = 0; i < nDepth; ++i)
        s += "</e>";
    return s;
}

struct DeepRun {
    std::string sDoc;
    BOOL bParsed = FALSE;
    BOOL bWritten = FALSE;
    std::vector<int> codes;
    int nCopyDepth = 0;
};

// Follows first children in a loop, so measuring a deep tree takes no extra stack per level. The
// starting element is not counted: from the root of <e><e>x</e></e> the result is 2.
int Depth(const COXParserElement* pElement)
{
    int n = 0;
    while (pElement->NumObjects() &&
           pElement->Object(0)->GetType() == COXParserObject::TYPE_ELEMENT) {
        pElement = static_cast<const COXParserElement*>(pElement->Object(0));
        ++n;
    }
    return n;
}

// Parsing, copying, writing and both deletions happen here so that they all run on the limited
// stack. The copy steps are skipped after a failed parse, but the partly used parser is still
// deleted on this stack.
void ParseCopyWriteDelete(void* p)
{
    DeepRun* pRun = static_cast<DeepRun*>(p);
    COXParser* pParser = new COXParser;
    ErrorLog log(*pParser);
    pRun->bParsed = ParseText(*pParser, pRun->sDoc);
    for (const ReportedError& e : log.errors)
        pRun->codes.push_back(e.nError);
    if (pRun->bParsed) {
        COXParser* pCopy = new COXParser(*pParser);
        pRun->nCopyDepth = Depth(pCopy->Root());
        TempFile file("deep");
        pRun->bWritten = pCopy->WriteFile(file.Name());
        delete pCopy;
    }
    delete pParser;
}

// Records where each level's frame lies, to measure the stack one level takes.
class FrameProbe : public COXParser {
public:
    std::vector<intptr_t> frames;

protected:
    // The address of a local marks where this call's frame lies. The base class comes back through
    // this override for nested elements, so the distance between entries covers a whole level.
    BOOL ParseElement(COXParserElement* pElement, int nLevel) override
    {
        volatile char marker = 0;
        frames.push_back(reinterpret_cast<intptr_t>(&marker));
        return COXParser::ParseElement(pElement, nLevel);
    }
};
}  // namespace

TEST(Depth, DefaultDepthFitsAThreadStack)
{
    DeepRun run;
    run.sDoc = Nested(COXParser::DEFAULT_MAX_DEPTH, "x");
    ASSERT_TRUE(RunOnStack(THREAD_STACK, ParseCopyWriteDelete, &run));
    EXPECT_TRUE(run.bParsed);
    EXPECT_TRUE(run.codes.empty());
    EXPECT_EQ(COXParser::DEFAULT_MAX_DEPTH, run.nCopyDepth);
    EXPECT_TRUE(run.bWritten);
}

TEST(Depth, TooDeepIsAnError)
{
    DeepRun run;
    run.sDoc = Nested(200000, "");
    ASSERT_TRUE(RunOnStack(THREAD_STACK, ParseCopyWriteDelete, &run));
    EXPECT_FALSE(run.bParsed);
    EXPECT_EQ(std::vector<int>{COXParser::ERR_TOO_DEEP}, run.codes);

    COXParser parser;
    ErrorLog log(parser);
    EXPECT_EQ(COXParser::DEFAULT_MAX_DEPTH, parser.GetMaxDepth());
    parser.SetMaxDepth(3);
    // With a limit of 3, d at the fourth level passes as an empty tag but fails when written with
    // a start and an end tag. The first parse reports nothing, hence the single error below.
    EXPECT_TRUE(ParseText(parser, "<a><b><c><d/></c></b></a>"));
    EXPECT_FALSE(ParseText(parser, "<a><b><c><d></d></c></b></a>"));
    ASSERT_EQ(1u, log.errors.size());
    EXPECT_EQ(COXParser::ERR_TOO_DEEP, log.errors[0].nError);
    EXPECT_EQ("Element 'd' is nested deeper than 3 levels.", log.errors[0].sMessage);
    EXPECT_TRUE(parser.IsEmpty());
}

TEST(Depth, StackPerLevel)
{
    FrameProbe probe;
    ASSERT_TRUE(ParseText(probe, Nested(101, "")));
    ASSERT_GE(probe.frames.size(), 101u);
    intptr_t nPerLevel = (probe.frames[1] - probe.frames[101]) / 100;
    // Where the stack grows downwards, deeper frames have lower addresses and the difference is
    // positive; the sign is turned for the other direction.
    if (nPerLevel < 0)
        nPerLevel = -nPerLevel;
    printf("stack per nesting level while reading: %ld bytes\n", static_cast<long>(nPerLevel));
    EXPECT_LT(nPerLevel * COXParser::DEFAULT_MAX_DEPTH, static_cast<intptr_t>(THREAD_STACK));
}
