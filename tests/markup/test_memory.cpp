// Where a tree's memory comes from and when it goes back: a parser's tree lives in memory of its
// own, given back at once when the tree goes, and what the host changed in it is still deleted
// node by node.
#include "OXParserElement.h"
#include "markup_test_util.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer with a macro, Clang through __has_feature. The feature test is
// nested because a preprocessor that does not know __has_feature could not parse it in the same
// condition as defined().
#define QUARN_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUARN_TEST_ASAN 1
#endif
#endif

namespace {
// A plain int is enough, since HostElement objects are made and deleted on the main thread. Each
// case sets it back to 0 before it starts.
int g_nAlive = 0;

// Stands for a host class derived from the library's element. The cases below create its objects
// with new, and the destructor counts down, so a tree that dropped its memory without running
// destructors would leave g_nAlive above zero.
class HostElement : public COXParserElement {
public:
    explicit HostElement(const char* pszName) : COXParserElement(nullptr, pszName) { ++g_nAlive; }
    ~HostElement() override { --g_nAlive; }
};

// A document of many small elements, attributes and texts, some long enough to need a block.
std::string Document(int nItems)
{
    // Items are indented and lines end in CR LF, yet the tests count on this white space making no
    // nodes: 20000 items give a list of exactly 20000 children.
    std::string s = "<?xml version=\"1.0\"?>\r\n<list>\r\n";
    for (int i = 0; i < nItems; ++i)
        s += "  <item id=\"" + std::to_string(i) +
             "\" kind=\"a kind long enough for a block\"><name>n &amp; m</name><!-- c " +
             std::to_string(i) + " --></item>\r\n";
    return s + "</list>\r\n";
}

// Items of elements that hold one text each, short and long ones, plain and with references, and
// of long comments and sections.
std::string TextsDocument(int nItems)
{
    // The number in v equals the item's index in the list, so a kept item can be told by its text.
    std::string s = "<list>\n";
    for (int i = 0; i < nItems; ++i)
        s += "  <item>\n    <v>" + std::to_string(i) +
             "</v>\n    <t>a plain text long enough for a block</t>\n    <e>x &amp; y</e>\n"
             "    <f>a longer text &amp; more</f>\n    <!-- a comment long enough for a block -->\n"
             "    <![CDATA[a section long enough for a block]]>\n  </item>\n";
    return s + "</list>\n";
}

// Heap in use where the C library can say, else -1.
long HeapInUse()
{
#if defined(__GLIBC__) && !defined(QUARN_TEST_ASAN)
    // uordblks counts bytes handed out from the arenas and hblkhd those in separately mapped
    // blocks, so large blocks are not missed. AddressSanitizer replaces malloc, and these figures
    // would then say nothing useful.
    struct mallinfo2 info = mallinfo2();
    return static_cast<long>(info.uordblks + info.hblkhd);
#else
    return -1;
#endif
}

// Backslashes separate the steps of the path and the first match is returned, so "list\\item"
// gives the item with id 0. The result is null when nothing matches, which the check of the second
// parser's tree below relies on.
COXParserElement* First(COXParserElement* pElement, const char* pszPath)
{
    return pElement->FindElement(pszPath, TRUE);
}
}  // namespace

TEST(TreeMemory, GoesBackWhenTheTreeGoes)
{
    const std::string sDoc = Document(20000);
    // Warm up whatever the C library and the parser keep for themselves.
    {
        COXParser parser;
        ASSERT_TRUE(ParseText(parser, sDoc));
    }
    // The baseline is taken after the warm-up round, so that memory kept for reuse does not count
    // as growth.
    const long nBefore = HeapInUse();
    for (int nRound = 0; nRound < 5; ++nRound) {
        COXParser parser;
        ASSERT_TRUE(ParseText(parser, sDoc));
        EXPECT_EQ(20000, First(parser.Root(), "list")->NumObjects());
        // Odd rounds give the tree back through Clear, even rounds through the parser's
        // destructor, so both ways are covered.
        if (nRound % 2)
            parser.Clear();
    }
    // Where the C library cannot say, only what the nodes hold is checked.
    const bool bHeap = nBefore >= 0;
    if (bHeap) {
        // The limit is far below the size of one tree: the 20000 kind values of 30 characters
        // alone make 600000 bytes, against 262144 allowed here.
        EXPECT_LT(HeapInUse() - nBefore, 256 * 1024);
    }

    // One node kept alive keeps its own small part, not the document.
    COXParserElement keeper(nullptr, "keeper");
    {
        COXParser parser;
        ASSERT_TRUE(ParseText(parser, sDoc));
        COXParserElement* pList = First(parser.Root(), "list");
        // The move takes the item out of the parser's tree and hands it to keeper, which is
        // declared outside this block and so outlives the parser.
        keeper.MoveObject(0, pList->Object(7));
    }
    if (bHeap) {
        // The limit is twice that of the other checks, as the kept item may still hold a part of
        // its first tree's memory.
        EXPECT_LT(HeapInUse() - nBefore, 512 * 1024);
    }
    COXParserElement* pKept = static_cast<COXParserElement*>(keeper.Object(0));
    EXPECT_EQ(&keeper, pKept->GetParent());
    EXPECT_STREQ("7", pKept->Attribute(0)->GetStringValue());
    EXPECT_STREQ("n & m", First(pKept, "name")->Object(0)->GetText());
    // Deleting the last kept item has to release that part too, so the tighter limit applies
    // again.
    keeper.ClearObjects();
    if (bHeap) {
        EXPECT_LT(HeapInUse() - nBefore, 256 * 1024);
    }

    // Nodes kept from all over the tree keep its memory until the last of them goes, then all
    // of it goes back.
    {
        COXParser parser;
        ASSERT_TRUE(ParseText(parser, TextsDocument(20000)));
        COXParserElement* pList = First(parser.Root(), "list");
        // The pointers are collected before the first move, while index i in the list still
        // matches item i of the document.
        std::vector<COXParserObject*> kept;
        for (int i = 0; i < 20000; i += 100)
            kept.push_back(pList->Object(i));
        for (COXParserObject* pObject : kept)
            keeper.MoveObject(keeper.NumObjects(), pObject);
    }
    // Every hundredth of 20000 items makes 200, and the one at index 199 is item 199 * 100 =
    // 19900.
    ASSERT_EQ(200, keeper.NumObjects());
    pKept = static_cast<COXParserElement*>(keeper.Object(199));
    EXPECT_STREQ("19900", First(pKept, "v")->Object(0)->GetText());
    EXPECT_STREQ("a plain text long enough for a block", First(pKept, "t")->Object(0)->GetText());
    EXPECT_STREQ("x & y", First(pKept, "e")->Object(0)->GetText());
    EXPECT_STREQ("a longer text & more", First(pKept, "f")->Object(0)->GetText());
    // The child list of v was built by a parser that is gone by now. Adding to it shows that a
    // kept node can still grow: the text plus the new element make 2.
    First(pKept, "v")->AddElement("grown");
    EXPECT_EQ(2, First(pKept, "v")->NumObjects());
    keeper.ClearObjects();
    if (bHeap) {
        EXPECT_LT(HeapInUse() - nBefore, 256 * 1024);
    }
}

TEST(TreeMemory, HostChangesAreDeletedNodeByNode)
{
    const std::string sDoc = Document(50);
    struct Case {
        const char* pszWhat;
        // A plain function pointer suffices because the lambdas below capture nothing. The second
        // parser is used just by the case that moves a subtree.
        void (*change)(COXParser& parser, COXParser& other);
        int nHostNodes;  // nodes of the host's class left in the tree
    };
    const Case cases[] = {
        {"host node deep in the tree",
         [](COXParser& parser, COXParser&) {
             First(parser.Root(), "list\\item")->AddObject(new HostElement("h"));
         },
         1},
        {"host node at the top",
         [](COXParser& parser, COXParser&) { parser.Root()->AddObject(new HostElement("h")); }, 1},
        {"host node inserted and one deleted again",
         [](COXParser& parser, COXParser&) {
             // Both inserts go to index 0, so "g" ends up in front of "h" and DelObject(0) deletes
             // "g". One host node is left.
             COXParserElement* pItem = First(parser.Root(), "list\\item");
             pItem->InsertObject(0, new HostElement("h"));
             pItem->InsertObject(0, new HostElement("g"));
             EXPECT_TRUE(pItem->DelObject(0));
         },
         1},
        {"texts, attributes and lists grown by the host",
         [](COXParser& parser, COXParser&) {
             // Name, value and child list all outgrow what the parser set up for them, so this
             // mixes storage made by the host with the parser's own in one node.
             COXParserElement* pItem = First(parser.Root(), "list\\item");
             pItem->SetName("a name far too long to be held inside the string itself");
             pItem->Attribute(0)->SetValue("a value far too long to be held inside the string");
             for (int i = 0; i < 40; ++i)
                 pItem->AddElement("added element with a long name")->AddAttribute("k", i);
             parser.Root()->AddAttribute("root-attribute", "a value of the host's own");
         },
         0},
        {"subtree moved to another parser",
         [](COXParser& parser, COXParser& other) {
             ASSERT_TRUE(ParseText(other, "<o/>"));
             COXParserElement* pItem = First(parser.Root(), "list\\item");
             First(other.Root(), "o")->MoveObject(0, pItem);
         },
         0},
        {"element assigned from a copy",
         [](COXParser& parser, COXParser&) {
             COXParserElement* pList = First(parser.Root(), "list");
             // The copy is a local that dies when this function returns, before the tree does.
             // Item 0 must therefore hold contents of its own, not share the copy's.
             COXParserElement copy(*static_cast<COXParserElement*>(pList->Object(3)));
             *static_cast<COXParserElement*>(pList->Object(0)) = copy;
         },
         0},
    };
    for (const Case& c : cases) {
        g_nAlive = 0;
        // Declared outside the inner block so that it is still there after the parser that first
        // owned the moved item has gone.
        COXParser other;
        {
            COXParser parser;
            ASSERT_TRUE(ParseText(parser, sDoc)) << c.pszWhat;
            c.change(parser, other);
            EXPECT_EQ(c.nHostNodes, g_nAlive) << c.pszWhat;
            // Clearing first lets the next check see the count reach 0 while the parser still
            // lives. In the other cases the new parse below meets a tree that is still in place.
            if (c.nHostNodes)
                parser.Clear();
            EXPECT_EQ(0, g_nAlive) << c.pszWhat;
            EXPECT_TRUE(ParseText(parser, "<again/>")) << c.pszWhat;
        }
        // What moved away outlives the tree it came from.
        if (COXParserElement* pMoved = First(other.Root(), "o\\item")) {
            EXPECT_STREQ("0", pMoved->Attribute(0)->GetStringValue()) << c.pszWhat;
            EXPECT_STREQ("n & m", First(pMoved, "name")->Object(0)->GetText()) << c.pszWhat;
            // On an element SetText replaces the name, as the dump below shows; the attributes and
            // children stay.
            pMoved->SetText("renamed after its first tree went");
            // DumpTree writes the children of the node it is given, not the node itself:
            // attributes in square brackets, children in braces, and other nodes as type:"text",
            // here 5 for the text and 2 for the comment.
            EXPECT_EQ("o{renamed after its first tree went[id='0',kind='a kind long enough for a "
                      "block']{name{5:\"n & m\"},2:\" c 0 \"}}",
                      DumpTree(other.Root()))
                << c.pszWhat;
        }
    }
}

TEST(TreeMemory, CopyMovedAfterItsSourceWent)
{
    COXParser parser;
    ASSERT_TRUE(ParseText(parser, "<a><b x='1'><c>t</c></b></a>"));
    // The copy starts without a parent although its source has one. It must not lean on the
    // source's memory, which Clear gives back before the copy is used.
    COXParserElement* pCopy = new COXParserElement(*First(parser.Root(), "a\\b"));
    EXPECT_EQ(nullptr, pCopy->GetParent());
    parser.Clear();
    COXParserElement target(nullptr, "target");
    // MoveObject also accepts a node that has no parent. It returns the same pointer, and target
    // deletes the node from then on.
    EXPECT_EQ(pCopy, target.MoveObject(0, pCopy));
    EXPECT_EQ(&target, pCopy->GetParent());
    EXPECT_EQ("b[x='1']{c{5:\"t\"}}", DumpTree(&target));

    // Assignment keeps the target's own place.
    COXParserObject loose(nullptr, 5, "loose");
    COXParserObject* pText = First(&target, "b\\c")->Object(0);
    // The text is taken over but the parent is not: loose is on the stack and in no child list, so
    // a parent pointer would be false.
    loose = *pText;
    EXPECT_EQ(nullptr, loose.GetParent());
    EXPECT_STREQ("t", loose.GetText());
}

TEST(TreeMemory, ParsersOnSeveralThreads)
{
    const std::string sDoc = Document(3000);
    // Each thread writes just its own slot, so no lock is needed, and the slots are read after all
    // joins.
    std::string aResults[4];
    std::thread aThreads[4];
    for (int t = 0; t < 4; ++t)
        aThreads[t] = std::thread([&, t] {
            for (int i = 0; i < 5; ++i) {
                COXParser parser;
                // Leaving early in the first round keeps the slot empty, which makes the
                // comparison on the main thread fail.
                if (!ParseText(parser, sDoc))
                    return;
                COXParserElement* pItem = First(parser.Root(), "list\\item");
                pItem->SetText("renamed by a thread of its own, long enough for a block");
                aResults[t] = std::string(pItem->GetName()) + " " + DumpTree(pItem);
            }
        });
    for (std::thread& thread : aThreads)
        thread.join();
    for (const std::string& s : aResults)
        EXPECT_EQ("renamed by a thread of its own, long enough for a block name{5:\"n & m\"},2:\" "
                  "c 0 \"",
                  s);
}
