/*
 * Builds small trees by hand, without parsing any text, and checks who owns a node, where it
 * stands among its siblings and how it is looked up. Nodes go into an element through its add,
 * insert and move calls; once one is accepted the element owns it and becomes its parent, and a
 * refused call changes neither. Results are compared through Names for the direct children and
 * DumpTree for whole subtrees. Copies, deletion and the reuse of memory are tested last, with a
 * destruction counter in a derived element.
 */
#include "OXParserElement.h"
#include "markup_test_util.h"

#include <gtest/gtest.h>

namespace {
// Counts destructions, to show whole subtrees are freed.
int g_nAlive = 0;

class CountedElement : public COXParserElement {
public:
    // The count goes up only in this constructor. A copy made by the implicit copy constructor
    // would not be counted but would still count down when destroyed, so the tests add these nodes
    // by pointer and do not copy them.
    CountedElement(COXParserElement* pParent, const char* pszName)
        : COXParserElement(pParent, pszName)
    {
        ++g_nAlive;
    }
    ~CountedElement() override { --g_nAlive; }
};

// Joins the texts of the direct children in index order, so one comparison checks both their
// number and their order. An element gives its name as its text: children a, b, c and a text
// "loose" read as "abcloose".
std::string Names(const COXParserElement& e)
{
    std::string s;
    for (int i = 0; i < e.NumObjects(); ++i)
        s += e.Object(i)->GetText();
    return s;
}
}  // namespace

TEST(ParserObject, Basics)
{
    COXParserObject node;
    EXPECT_EQ(-1, node.GetType());
    EXPECT_EQ(nullptr, node.GetParent());
    EXPECT_STREQ("", node.GetText());
    EXPECT_FALSE(node.IsText("", TRUE));
    EXPECT_FALSE(node.IsText("x", FALSE));

    // The parent counts only when it is an element.
    COXParserElement element(nullptr, "e");
    COXParserObject child(&element, 5, "Text");
    EXPECT_EQ(&element, child.GetParent());
    // An element has type 3. With type 4 the same object no longer counts as one, so GetParent
    // answers null although the child itself was not touched.
    element.SetType(4);
    EXPECT_EQ(nullptr, child.GetParent());
    // The flag asks for an exact match of case: "Text" equals "text" only with FALSE.
    EXPECT_TRUE(child.IsText("text", FALSE));
    EXPECT_FALSE(child.IsText("text", TRUE));

    COXParserObject copy(child);
    EXPECT_STREQ("Text", copy.GetText());
    EXPECT_EQ(5, copy.GetType());
}

TEST(Attribute, Values)
{
    COXAttribute none;
    // GetType and GetAttributeType are different things. The second tells what value is held: -1
    // for none, 0 for a string, 1 for an integer.
    EXPECT_EQ(0, none.GetType());
    EXPECT_EQ(-1, none.GetAttributeType());
    EXPECT_STREQ("", none.GetStringValue());

    COXAttribute s("name", "value");
    EXPECT_EQ(-1, s.GetType());
    EXPECT_EQ(0, s.GetAttributeType());
    EXPECT_EQ(0, s.GetIntValue());
    EXPECT_TRUE(s.IsValue("VALUE", FALSE));
    EXPECT_FALSE(s.IsValue("VALUE", TRUE));
    EXPECT_FALSE(s.IsValue(nullptr, TRUE));

    COXAttribute n("n", -42);
    EXPECT_EQ(1, n.GetAttributeType());
    EXPECT_STREQ("-42", n.GetStringValue());
    // An integer is not compared with a string, even when GetStringValue gives the very same
    // characters.
    EXPECT_FALSE(n.IsValue("-42", TRUE));
    // Written as a subtraction because 2147483648 does not fit an int. The smallest int has no
    // positive counterpart, so a conversion that simply negates the number would overflow here.
    COXAttribute big("n", -2147483647 - 1);
    EXPECT_STREQ("-2147483648", big.GetStringValue());

    s.SetValue(5);
    EXPECT_EQ(1, s.GetAttributeType());
    EXPECT_EQ(5, s.GetIntValue());
    s.SetValue("again");
    EXPECT_EQ(0, s.GetAttributeType());
    // Going back to a string drops the number: the 5 set before must not show through.
    EXPECT_EQ(0, s.GetIntValue());
    EXPECT_STREQ("again", s.GetStringValue());

    COXAttribute emptyValue("e", "");
    EXPECT_STREQ("", emptyValue.GetStringValue());
    EXPECT_TRUE(emptyValue.IsValue("", TRUE));

    // Assignment takes name, type and value but not the parent.
    COXParserElement owner;
    COXAttribute target;
    target.SetParent(&owner);
    target = n;
    EXPECT_STREQ("n", target.GetName());
    EXPECT_EQ(-42, target.GetIntValue());
    EXPECT_EQ(&owner, target.GetParent());
    // Assigning an attribute that has no value does not bring over type -1: the target stays an
    // integer, and its -42 becomes 0.
    target = none;
    EXPECT_EQ(1, target.GetAttributeType());
    EXPECT_EQ(0, target.GetIntValue());
}

TEST(ParserElement, ChildrenAndIndices)
{
    COXParserElement e(nullptr, "root");
    EXPECT_EQ(3, e.GetType());
    COXParserElement* a = e.AddElement("a");
    COXParserElement* c = e.AddElement("c");
    COXParserElement* b = e.InsertElement(1, "b");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ("abc", Names(e));
    EXPECT_EQ(&e, b->GetParent());

    EXPECT_EQ(nullptr, e.Object(-1));
    EXPECT_EQ(nullptr, e.Object(3));
    EXPECT_EQ(nullptr, e.Attribute(0));
    // With three children an insert may use 0 to 3, where 3 appends; 4 would leave a gap and is
    // refused. Reading stops at index 2.
    EXPECT_EQ(nullptr, e.InsertElement(4, "x"));
    EXPECT_EQ(nullptr, e.AddObject(nullptr));
    EXPECT_EQ(nullptr, e.AddAttribute(static_cast<COXAttribute*>(0)));

    // A refused insert leaves the node with its caller.
    COXParserObject* pLoose = new COXParserObject(nullptr, 5, "loose");
    EXPECT_EQ(nullptr, e.InsertObject(7, pLoose));
    EXPECT_EQ(nullptr, pLoose->GetParent());
    EXPECT_EQ(pLoose, e.InsertObject(3, pLoose));
    EXPECT_EQ("abcloose", Names(e));

    EXPECT_FALSE(e.DelObject(e.NumObjects()));
    EXPECT_FALSE(e.DelObject(-1));
    // The cast picks the overload that takes a node. A plain 0 means the index, as in the call
    // below that deletes the first child.
    EXPECT_FALSE(e.DelObject(static_cast<COXParserObject*>(0)));
    // This node lives on the stack, so DelObject must look for it in the list before deleting
    // anything.
    COXParserObject stranger;
    EXPECT_FALSE(e.DelObject(&stranger));
    EXPECT_EQ(4, e.NumObjects());
    // This frees the node, so pLoose must not be used after it.
    EXPECT_TRUE(e.DelObject(pLoose));
    EXPECT_TRUE(e.DelObject(0));
    EXPECT_EQ("bc", Names(e));
}

TEST(ParserElement, MoveObject)
{
    COXParserElement e(nullptr, "root");
    e.AddElement("a");
    e.AddElement("b");
    COXParserElement* c = e.AddElement("c");
    EXPECT_EQ(c, e.MoveObject(0, c));
    EXPECT_EQ("cab", Names(e));
    // Moving a listed node adds no place, so with three children index 3 is already out of range,
    // while InsertObject would take it.
    EXPECT_EQ(nullptr, e.MoveObject(3, c));
    EXPECT_EQ("cab", Names(e));
    EXPECT_EQ(nullptr, e.MoveObject(0, nullptr));

    // A node that no element lists yet is simply inserted, and the element takes it over.
    COXParserObject* pNew = new COXParserObject(nullptr, 5, "t");
    EXPECT_EQ(pNew, e.MoveObject(1, pNew));
    EXPECT_EQ("ctab", Names(e));
    EXPECT_EQ(&e, pNew->GetParent());

    // A node listed elsewhere leaves that list: no node has two owners.
    COXParserElement other(nullptr, "other");
    COXParserElement* x = other.AddElement("x");
    EXPECT_EQ(x, e.MoveObject(0, x));
    EXPECT_EQ(0, other.NumObjects());
    EXPECT_EQ("xctab", Names(e));
    EXPECT_EQ(&e, x->GetParent());

    // Into itself or below itself: refused, nothing changes.
    COXParserElement* y = x->AddElement("y");
    EXPECT_EQ(nullptr, x->MoveObject(0, x));
    EXPECT_EQ(nullptr, y->MoveObject(0, x));
    EXPECT_EQ(&e, x->GetParent());
    EXPECT_EQ(1, x->NumObjects());
    EXPECT_EQ(5, e.NumObjects());
}

TEST(ParserElement, AttributesAndSearch)
{
    COXParserElement e(nullptr, "e");
    COXAttribute* id = e.AddAttribute("id", 1);
    COXAttribute* name = e.AddAttribute("Name", "Joe");
    e.AddAttribute("name", "joe");
    ASSERT_TRUE(id && name);
    EXPECT_EQ(&e, id->GetParent());
    // Without regard to case the first match in order wins, here "Name" at index 1; the exact
    // search passes over it to index 2.
    EXPECT_EQ(name, e.FindAttribute("name", false));
    EXPECT_EQ(e.Attribute(2), e.FindAttribute("name", true));
    EXPECT_EQ(nullptr, e.FindAttribute(static_cast<const char*>(0), false));
    EXPECT_EQ(name, e.FindAttribute("NAME", "JOE", false));
    EXPECT_EQ(e.Attribute(2), e.FindAttribute("name", "joe", true));
    EXPECT_EQ(nullptr, e.FindAttribute("name", static_cast<const char*>(0), false));
    // A search by value also compares the kind of value: the integer 1 is not found as "1".
    EXPECT_EQ(nullptr, e.FindAttribute("id", "1", false));
    EXPECT_EQ(id, e.FindAttribute("ID", 1, false));
    EXPECT_EQ(nullptr, e.FindAttribute("id", 2, false));
    // "Name" holds a string, whose GetIntValue is 0, yet a search for the integer 0 must not find
    // it.
    EXPECT_EQ(nullptr, e.FindAttribute("Name", 0, false));
    EXPECT_FALSE(e.DelAttribute(3));
    EXPECT_TRUE(e.DelAttribute(id));
    EXPECT_EQ(2, e.NumAttributes());

    COXParserElement root(nullptr, "r");
    COXParserElement* a = root.AddElement("a");
    // A second b directly under the root: a search that dropped the first step of "a\b" or "x\b"
    // would return this one.
    root.AddElement("b");
    COXParserElement* b = a->AddElement("b");
    struct Case {
        const char* pszPath;
        BOOL bCase;
        COXParserElement* pExpected;
    };
    // A path starts at the children, not at the root's own name. An empty piece ends the walk with
    // what was found so far: "a\" and "a\\b" give a, while a leading separator has found nothing
    // yet and gives null.
    const Case cases[] = {
        {"a\\b", TRUE, b},       {"A\\B", FALSE, b},     {"A\\B", TRUE, nullptr},
        {"x\\b", TRUE, nullptr}, {"a\\", TRUE, a},       {"a\\\\b", TRUE, a},
        {"", TRUE, nullptr},     {"\\a", TRUE, nullptr}, {nullptr, TRUE, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pExpected, root.FindElement(c.pszPath, c.bCase))
            << (c.pszPath ? c.pszPath : "(null)");
}

TEST(ParserElement, DeletingFreesSubtrees)
{
    g_nAlive = 0;
    COXParserElement* pTop = new COXParserElement(nullptr, "top");
    COXParserElement* pLevel = pTop;
    // AddObject returns the node it was given, so each new element goes below the one before it.
    // Five levels and one sibling make 6; the plain top element is not counted.
    for (int i = 0; i < 5; ++i)
        pLevel =
            static_cast<COXParserElement*>(pLevel->AddObject(new CountedElement(nullptr, "n")));
    pTop->AddObject(new CountedElement(nullptr, "sibling"));
    EXPECT_EQ(6, g_nAlive);
    delete pTop;
    EXPECT_EQ(0, g_nAlive);
}

TEST(ParserElement, CopiesAreIndependent)
{
    COXParserElement source(nullptr, "s");
    source.AddAttribute("k", "v");
    COXParserElement* child = source.AddElement("c");
    child->AddObject(new COXParserObject(nullptr, 5, "text"));
    child->AddAttribute("n", 3);

    COXParserElement copy(source);
    source.Clear();
    // DumpTree shows what lies below the element, not its own name: a child c with the integer
    // attribute 3 and one text of type 5. The source is already empty, so nothing here can be
    // shared with it.
    EXPECT_EQ("c[n=#3]{5:\"text\"}", DumpTree(&copy));
    EXPECT_STREQ("v", copy.Attribute(0)->GetStringValue());
    EXPECT_EQ(&copy, copy.Object(0)->GetParent());
    EXPECT_EQ(&copy, copy.Attribute(0)->GetParent());

    // Self- and descendant-assignment: the copy is made before the old content goes.
    const COXParserElement& self = copy;
    copy = self;
    EXPECT_EQ("c[n=#3]{5:\"text\"}", DumpTree(&copy));
    COXParserElement* pInner = static_cast<COXParserElement*>(copy.Object(0));
    // The source of this assignment is deleted by it, so pInner is dangling afterwards.
    copy = *pInner;
    EXPECT_STREQ("c", copy.GetName());
    EXPECT_EQ(1, copy.NumAttributes());
    EXPECT_STREQ("n", copy.Attribute(0)->GetName());
    EXPECT_EQ("5:\"text\"", DumpTree(&copy));
    // Assignment leaves the target's place in a tree alone: pInner had a parent, copy has none and
    // keeps none.
    EXPECT_EQ(nullptr, copy.GetParent());

    COXParserElement top(nullptr, "top");
    COXParserElement* mid = top.AddElement("mid");
    mid->AddElement("leaf");
    *mid = top;
    // mid takes the name "top" and a copy of the tree as it stood before, so the result is one
    // level deeper and does not contain itself.
    EXPECT_EQ("top{mid{leaf}}", DumpTree(&top));
    EXPECT_EQ(&top, mid->GetParent());
    EXPECT_EQ(mid, static_cast<COXParserElement*>(mid->Object(0))->GetParent());
}

TEST(ParserElement, MemoryIsReusedSafely)
{
    // Nodes and texts share a pool that starts over once every block is back:
    // what is still alive must survive trees being built and deleted around it.
    COXQuickString* pKept = new COXQuickString("a text long enough to need a block of its own");
    COXParserElement* pKeptTree = new COXParserElement(nullptr, "kept-element-name");
    pKeptTree->AddAttribute("attribute-name", "attribute value");
    // Later rounds can be given memory that earlier ones returned. A block handed out twice would
    // show as damage to the kept string or tree.
    for (int nRound = 0; nRound < 3; ++nRound) {
        COXParserElement* pTree = new COXParserElement(nullptr, "transient");
        for (int i = 0; i < 2000; ++i)
            pTree->AddElement("child-with-a-long-name")->AddAttribute("some-attribute", i);
        EXPECT_EQ(2000, pTree->NumObjects());
        delete pTree;
        EXPECT_STREQ("a text long enough to need a block of its own", pKept->GetString());
        EXPECT_STREQ("kept-element-name", pKeptTree->GetName());
        EXPECT_STREQ("attribute value", pKeptTree->Attribute(0)->GetStringValue());
    }
    // Until these two are gone the pool still has blocks in use, so the start from the beginning
    // is reached only after both deletes.
    delete pKeptTree;
    delete pKept;

    // Everything given back: the pool starts over, and new blocks work as before.
    COXParserElement* pAgain = new COXParserElement(nullptr, "again-after-everything-was-freed");
    COXQuickString sLong("another text long enough to need a block");
    EXPECT_STREQ("again-after-everything-was-freed", pAgain->GetName());
    EXPECT_STREQ("another text long enough to need a block", sLong.GetString());
    delete pAgain;
}
