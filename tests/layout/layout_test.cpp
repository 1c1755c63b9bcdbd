// The layout manager on real child windows of a real container, resized with SetWindowPos so
// that the WM_SIZE the manager acts on is the system's own.
#include <afxwin.h>

#include <climits>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "OXLayoutManager.h"
#include "SideArithmetic.h"
#include "testsupport/import_hook.h"

namespace {

// Counts the WM_SIZE messages that reach the container's own class procedure, the bottom of the
// subclass chain. Tests set it to 0 before a resize and expect 1 after it: a hook that swallows
// the message would leave 0, one that passes it down twice would give 2.
int g_containerSizes = 0;

LRESULT CALLBACK ContainerProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_SIZE)
        g_containerSizes++;
    return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
}

// Another party that subclasses the container after the manager did.
WNDPROC g_pfnBelowOther = nullptr;
// Shows that the other party's procedure is still being called after the manager below it has
// gone.
int g_otherMessages = 0;

LRESULT CALLBACK OtherSubclassProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    g_otherMessages++;
    // CallWindowProc is used because the value SetWindowLongPtr returns may be a handle instead of
    // a plain function address. g_pfnBelowOther must hold the procedure found at subclassing time
    // before a message arrives here.
    return ::CallWindowProcA(g_pfnBelowOther, hWnd, nMsg, wParam, lParam);
}

void RegisterTestClasses()
{
    // SetUp runs before each test, but a window class stays registered for the life of the
    // process, and registering the same name again would fail.
    static bool registered = false;
    if (registered)
        return;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ContainerProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "QuarnLayoutContainer";
    ::RegisterClassA(&wc);
    // The same structure serves for the second class, so the instance handle carries over. The two
    // classes need different procedures: the tests with a reused handle tell by the procedure
    // which window it was taken from.
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.lpszClassName = "QuarnLayoutChild";
    ::RegisterClassA(&wc);
    registered = true;
}

// Reaches the protected parts the tests observe.
class TestManager : public COXLayoutManager {
public:
    explicit TestManager(CWnd* pContainer = nullptr) : COXLayoutManager(pContainer) {}

    int MinWidth() const { return m_nMinWidth; }
    int MaxWidth() const { return m_nMaxWidth; }
    int ChildCount() const { return (int)m_arrConstraints.GetSize(); }
    // The index is not checked here; i must lie between 0 and ChildCount() - 1.
    UINT ChildAt(int i) const { return m_arrConstraints[i]->m_nID; }
    int Layout() { return CalcLayout(); }
    HWND HookedWindow() const { return m_hWndContainer; }
    static WNDPROC Hook() { return GlobalLayoutManagerProc; }
    // Tells whether the shared map leads from this handle to this very manager; an entry of
    // another manager counts as no. Being static and keyed by the raw handle, it can be asked
    // after Detach or after the window is gone.
    static BOOL Owns(HWND hWnd, COXLayoutManager* pManager)
    {
        COXLayoutManager* pFound = nullptr;
        return m_allLayoutManagers.Lookup(hWnd, pFound) && pFound == pManager;
    }
    // What a manager holds when the handle of its destroyed container has been given to another
    // window: the map entry is still its own, unless a manager that hooked the new window took it.
    void HandleNowNames(HWND hWndOther, bool bEntryTaken)
    {
        // The old key has to go first, because the next line overwrites the handle it is found by.
        m_allLayoutManagers.RemoveKey(m_hWndContainer);
        m_hWndContainer = hWndOther;
        // When another manager has hooked the new window, the entry under hWndOther is that
        // manager's, and SetAt would replace it.
        if (!bEntryTaken)
            m_allLayoutManagers.SetAt(hWndOther, this);
    }
};

// Reads the procedure at the top of the window's chain. Comparing it with Hook() or with a value
// read earlier shows who is on top.
WNDPROC ProcOf(HWND hWnd)
{
    return (WNDPROC)::GetWindowLongPtrA(hWnd, GWLP_WNDPROC);
}

// Gives each test a fresh hidden container of 400 x 300, subclassed by MFC. Managers are locals of
// the test body, so they are destroyed, and unhook, before TearDown destroys the container.
class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestClasses();
        m_hContainer = CreateContainer();
        // A failed ASSERT in SetUp makes the framework skip the test body. SubclassWindow puts
        // MFC's procedure above ContainerProc, so that is what a manager finds when it hooks this
        // window.
        ASSERT_TRUE(m_container.SubclassWindow(m_hContainer));
    }

    void TearDown() override
    {
        // A test may have destroyed the container itself. Destroying it here takes its children
        // along.
        if (::IsWindow(m_hContainer))
            m_container.DestroyWindow();
    }

    // A popup without caption or border has a client area as large as the window, so Resize(300,
    // 200) gives a layout of exactly 300 x 200 and the expected rectangles need no frame
    // correction.
    static HWND CreateContainer(const char* pszClass = "QuarnLayoutContainer")
    {
        return ::CreateWindowExA(0, pszClass, "", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 400, 300,
                                 nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    }

    // Takes the four edges in the parent's client coordinates, the form RectOf returns, and turns
    // them into position and size. For a child window the menu argument carries the identifier by
    // which GetDlgItem finds it.
    HWND AddWindow(UINT nID, int left, int top, int right, int bottom, HWND hParent = nullptr)
    {
        return ::CreateWindowExA(0, "QuarnLayoutChild", "", WS_CHILD | WS_VISIBLE, left, top,
                                 right - left, bottom - top,
                                 hParent != nullptr ? hParent : m_hContainer, (HMENU)(UINT_PTR)nID,
                                 ::GetModuleHandleA(nullptr), nullptr);
    }

    // Screen coordinates are mapped to the owner's client area as two points, top left and bottom
    // right. The child must exist.
    CRect RectOf(UINT nID, HWND hParent = nullptr) const
    {
        HWND hOwner = hParent != nullptr ? hParent : m_hContainer;
        CRect rect;
        ::GetWindowRect(::GetDlgItem(hOwner, (int)nID), &rect);
        ::MapWindowPoints(nullptr, hOwner, (LPPOINT)&rect, 2);
        return rect;
    }

    // SetWindowPos sends its messages before it returns, so the layout is finished when Resize is.
    // An unchanged size brings no WM_SIZE; a test that wants a layout at the present size calls
    // RedrawLayout instead.
    void Resize(int cx, int cy, HWND hWnd = nullptr)
    {
        ::SetWindowPos(hWnd != nullptr ? hWnd : m_hContainer, nullptr, 0, 0, cx, cy,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    HWND m_hContainer = nullptr;
    CWnd m_container;
};

::testing::AssertionResult RectIs(const CRect& actual, int left, int top, int right, int bottom)
{
    if (actual == CRect(left, top, right, bottom))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "rect (" << actual.left << "," << actual.top << "," << actual.right << ","
           << actual.bottom << "), expected (" << left << "," << top << "," << right << ","
           << bottom << ")";
}

TEST(SideArithmetic, PositionsFromTwoValues)
{
    using quarn_layout::kNone;
    using quarn_layout::SidePosition;
    // first alone is an offset from the near edge, second alone an offset from the far edge. With
    // both set they are a fraction of the distance between the edges: 0 + 300 * 20 / 100 = 60. For
    // the reversed base 100, 0 the fraction 1/3 gives -100 / 3 = -33, so 100 - 33 = 67; rounding
    // down would give 66.
    struct Case {
        int nearEdge, farEdge, first, second;
        bool ok;
        int pos;
    } cases[] = {
        {10, 90, 5, kNone, true, 15},             // near edge + first
        {10, 90, kNone, -5, true, 85},            // far edge + second
        {0, 300, 20, 100, true, 60},              // fraction
        {0, 299, 1, 3, true, 99},                 // truncated
        {0, 299, -1, 3, true, -99},               // truncated toward zero, not down
        {100, 0, 1, 3, true, 67},                 // a base whose far edge lies before its near edge
        {0, 30000, 100000, 1000, true, 3000000},  // a product past 32 bits
        {0, 200000, INT_MAX, 100000, false, 0},   // a result past the int range
        {0, 100, 1, 0, false, 0},                 // no denominator
        {0, 100, kNone, kNone, false, 0},         // unconstrained
        {INT_MAX, 0, 1, kNone, false, 0},         // an offset past the int range
    };
    for (const Case& c : cases) {
        int pos = 0;
        bool ok = SidePosition(c.nearEdge, c.farEdge, c.first, c.second, pos);
        EXPECT_EQ(c.ok, ok) << c.nearEdge << " " << c.farEdge << " " << c.first << " " << c.second;
        // The position is compared only when both sides say it is valid; what a refused call
        // leaves in pos is not part of the contract tested here.
        if (c.ok && ok) {
            EXPECT_EQ(c.pos, pos) << c.nearEdge << " " << c.farEdge << " " << c.first << " "
                                  << c.second;
        }
    }
    // The numerator moves to the new denominator: 50/100 becomes 500/1000. -1/3 becomes -1000 / 3
    // = -333, truncated toward zero, and a zero denominator gives the unconstrained mark.
    EXPECT_EQ(500, quarn_layout::RebaseFraction(50, 100, 1000));
    EXPECT_EQ(-333, quarn_layout::RebaseFraction(-1, 3, 1000));
    EXPECT_EQ(kNone, quarn_layout::RebaseFraction(1, 0, 100));
}

TEST(LayoutManagerClass, IsDynamicallyCreatable)
{
    CRuntimeClass* pClass = RUNTIME_CLASS(COXLayoutManager);
    EXPECT_STREQ("COXLayoutManager", pClass->m_lpszClassName);
    // 0xFFFF is the schema MFC gives a class that supports dynamic creation but not serialization.
    EXPECT_EQ(0xFFFFu, pClass->m_wSchema);
    CObject* pObject = pClass->CreateObject();
    ASSERT_NE(nullptr, pObject);
    ASSERT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(COXLayoutManager)));
    COXLayoutManager* pManager = static_cast<COXLayoutManager*>(pObject);
    EXPECT_FALSE(pManager->IsAttached());
    EXPECT_EQ(100, pManager->GetFractionBase());
    // Without a container RedrawLayout reports failure, while OnSize treats having nothing to lay
    // out as success.
    EXPECT_FALSE(pManager->RedrawLayout());
    EXPECT_TRUE(pManager->OnSize(300, 200));
    delete pObject;
}

TEST_F(LayoutTest, SameEdgeMarginsHoldAtEveryWidth)
{
    AddWindow(101, 0, 0, 50, 20);
    TestManager manager(&m_container);
    ASSERT_TRUE(manager.SetConstraint(101u, OXLS_LEFT, OXLT_SAME, 10));
    // The offset is added to the container's edge of the same name, so an inset from the right or
    // bottom is negative: at width 250 the right side is 250 - 10 = 240.
    ASSERT_TRUE(manager.SetConstraint(101u, OXLS_RIGHT, OXLT_SAME, -10));
    ASSERT_TRUE(manager.SetConstraint(101u, OXLS_TOP, OXLT_SAME, 5));
    ASSERT_TRUE(manager.SetConstraint(101u, OXLS_BOTTOM, OXLT_SAME, -5));
    for (int cx : {400, 250, 120, 613}) {
        Resize(cx, 200);
        EXPECT_TRUE(RectIs(RectOf(101), 10, 5, cx - 10, 195)) << "width " << cx;
    }
}

TEST_F(LayoutTest, WindowFormsUseTheControlIdentifiers)
{
    // FromHandle gives temporary MFC objects that are not owned here. They last through the test
    // because no message loop runs whose idle processing would delete them.
    CWnd* pBase = CWnd::FromHandle(AddWindow(151, 10, 10, 60, 30));
    CWnd* pChild = CWnd::FromHandle(AddWindow(152, 70, 10, 120, 30));
    TestManager manager(&m_container);
    // The cast selects the overload that takes a window. A null window yields -1, where a
    // successful add yields the child's index.
    EXPECT_EQ(-1, manager.AddChild((CWnd*)nullptr, FALSE));
    EXPECT_EQ(0, manager.AddChild(pBase, TRUE));
    // The distance is taken from the windows as they stand: 70 - 60 = 10 from the right edge of
    // 151 to the left edge of 152.
    ASSERT_TRUE(manager.TieChild(pChild, OXLS_LEFT, OXLT_OPPOSITE, pBase));
    ASSERT_TRUE(manager.SetConstraint(pChild, OXLS_RIGHT, OXLT_SAME, -5, (CWnd*)nullptr));
    // A zero component means no limit, so only the maximum width of 200 counts here.
    ASSERT_TRUE(manager.SetMinMax(pChild, CSize(0, 0), CSize(200, 0)));
    Resize(300, 100);  // 225 wide would break the maximum: laid out for 275
    EXPECT_TRUE(RectIs(RectOf(152), 70, 10, 270, 30));
    // At 275 the child runs from 70 to 275 - 5 = 270, exactly 200 wide. The layout keeps this as
    // the largest width that satisfies the maximum.
    EXPECT_EQ(275, manager.MaxWidth());
    // The left side of 152 still refers to 151, so 151 has to stay until that constraint is
    // removed.
    EXPECT_FALSE(manager.RemoveChild(pBase));
    ASSERT_TRUE(manager.RemoveConstraint(pChild, OXLS_LEFT));
    EXPECT_TRUE(manager.RemoveChild(pBase));
    EXPECT_TRUE(manager.RemoveChild(pChild));
    EXPECT_EQ(0, manager.ChildCount());
}

TEST_F(LayoutTest, ChainsOfChildrenFollowTheirBases)
{
    // A toolbar row across the top, a list under it whose right edge is the middle of the
    // container, a panel beside the list, and a button under the panel at the bottom right.
    AddWindow(201, 0, 0, 10, 10);
    AddWindow(202, 0, 0, 10, 10);
    AddWindow(203, 0, 0, 10, 10);
    AddWindow(204, 0, 0, 80, 25);
    TestManager manager(&m_container);
    manager.SetConstraint(201u, OXLS_TOP | OXLS_LEFT, OXLT_SAME, 0);
    manager.SetConstraint(201u, OXLS_RIGHT, OXLT_SAME, 0);
    // For a bottom side the opposite edge of the container is its top, so the side stays at 0 + 30
    // whatever the height.
    manager.SetConstraint(201u, OXLS_BOTTOM, OXLT_OPPOSITE, 30);  // 30 below the container's top
    manager.SetConstraint(202u, OXLS_TOP, OXLT_OPPOSITE, 4, 201);
    manager.SetConstraint(202u, OXLS_LEFT, OXLT_SAME, 8);
    manager.SetConstraint(202u, OXLS_RIGHT, OXLT_POSITION, 50);
    manager.SetConstraint(202u, OXLS_BOTTOM, OXLT_SAME, -8);
    manager.SetConstraint(203u, OXLS_TOP | OXLS_BOTTOM, OXLT_SAME, 0, 202);
    manager.SetConstraint(203u, OXLS_LEFT, OXLT_OPPOSITE, 6, 202);
    manager.SetConstraint(203u, OXLS_RIGHT, OXLT_SAME, -8);
    manager.SetConstraint(204u, OXLS_RIGHT, OXLT_SAME, 0, 203);
    manager.SetConstraint(204u, OXLS_TOP, OXLT_OPPOSITE, 5, 203);  // keeps its 80 x 25 size

    // No resize has happened since the constraints were set, so the layout has to be asked for.
    EXPECT_TRUE(manager.RedrawLayout());  // the container is 400 x 300 already
    EXPECT_TRUE(RectIs(RectOf(201), 0, 0, 400, 30));
    EXPECT_TRUE(RectIs(RectOf(202), 8, 34, 200, 292));
    // The sides resolve along the chain: 202 ends at 400 * 50 / 100 = 200, so 203 starts at 200 +
    // 6 = 206.
    EXPECT_TRUE(RectIs(RectOf(203), 206, 34, 392, 292));
    // With only its right side tied, 204 keeps its width: 392 - 80 = 312. Its top is 292 + 5 = 297
    // and its bottom 322, past the container's 300, because children are not held inside the
    // container.
    EXPECT_TRUE(RectIs(RectOf(204), 312, 297, 392, 322));
    Resize(601, 200);
    EXPECT_TRUE(RectIs(RectOf(201), 0, 0, 601, 30));
    // 601 * 50 / 100 is 300.5 and is truncated to 300; 203 follows from there at 306.
    EXPECT_TRUE(RectIs(RectOf(202), 8, 34, 300, 192));
    EXPECT_TRUE(RectIs(RectOf(203), 306, 34, 593, 192));
    EXPECT_TRUE(RectIs(RectOf(204), 513, 197, 593, 222));

    // The starting values differ from the expected answers, so a call that succeeds without
    // writing its outputs is caught.
    int nType = -1, nOffset = -1;
    UINT nBase = 99;
    ASSERT_TRUE(manager.GetConstraint(203, OXLS_LEFT, nType, nOffset, nBase));
    EXPECT_EQ(OXLT_OPPOSITE, nType);
    EXPECT_EQ(6, nOffset);
    EXPECT_EQ(202u, nBase);
    ASSERT_TRUE(manager.GetConstraint(203, OXLS_BOTTOM, nType, nOffset, nBase));
    EXPECT_EQ(OXLT_SAME, nType);
    EXPECT_EQ(0, nOffset);
    ASSERT_TRUE(manager.GetConstraint(202, OXLS_RIGHT, nType, nOffset, nBase));
    EXPECT_EQ(OXLT_POSITION, nType);
    EXPECT_EQ(50, nOffset);
    // Base 0 stands for the container.
    EXPECT_EQ(0u, nBase);
}

TEST_F(LayoutTest, FractionBaseChangesKeepStoredConstraints)
{
    AddWindow(301, 0, 0, 10, 10);
    TestManager manager(&m_container);
    manager.SetConstraint(301u, OXLS_TOP, OXLT_SAME, 0);
    manager.SetConstraint(301u, OXLS_BOTTOM, OXLT_SAME, 0);
    manager.SetConstraint(301u, OXLS_LEFT, OXLT_POSITION, 25);
    manager.SetConstraint(301u, OXLS_RIGHT, OXLT_POSITION, 50);
    Resize(400, 100);
    EXPECT_TRUE(RectIs(RectOf(301), 100, 0, 200, 100));

    // Stored fractions are converted with the base, 25/100 to 250/1000 and 50/100 to 500/1000, so
    // the rectangle stays where it was. The base of 0 that follows is ignored, as a fraction
    // cannot have a zero denominator.
    manager.SetFractionBase(1000);
    manager.SetFractionBase(0);
    EXPECT_EQ(1000, manager.GetFractionBase());
    int nType = 0, nOffset = 0;
    UINT nBase = 0;
    ASSERT_TRUE(manager.GetConstraint(301, OXLS_RIGHT, nType, nOffset, nBase));
    EXPECT_EQ(OXLT_POSITION, nType);
    EXPECT_EQ(500, nOffset);
    EXPECT_TRUE(manager.RedrawLayout());
    EXPECT_TRUE(RectIs(RectOf(301), 100, 0, 200, 100));

    // A new constraint takes the new base.
    manager.SetConstraint(301u, OXLS_RIGHT, OXLT_POSITION, 750);
    Resize(800, 100);
    // The left side still holds the converted 250/1000, giving 800 * 250 / 1000 = 200; the new
    // right side gives 800 * 750 / 1000 = 600.
    EXPECT_TRUE(RectIs(RectOf(301), 200, 0, 600, 100));
}

TEST_F(LayoutTest, ConstraintQueriesAndRefusals)
{
    AddWindow(401, 20, 30, 70, 60);
    TestManager manager(&m_container);
    EXPECT_EQ(-1, manager.AddChild(0u, FALSE));
    EXPECT_EQ(0, manager.AddChild(401u, FALSE));
    // Adding a managed child again returns its present index and makes no second record.
    EXPECT_EQ(0, manager.AddChild(401u, FALSE));
    EXPECT_FALSE(manager.SetConstraint(0u, OXLS_LEFT, OXLT_SAME, 5));

    int nType = -1, nOffset = -1;
    UINT nBase = 77;
    // A side without a constraint is still a successful query: type 0, OXL_NONE as the offset and
    // base 0.
    ASSERT_TRUE(manager.GetConstraint(401, OXLS_TOP, nType, nOffset, nBase));
    EXPECT_EQ(0, nType);
    EXPECT_EQ(OXL_NONE, nOffset);
    EXPECT_EQ(0u, nBase);

    // Anything but exactly one side flag, or a child that is not managed, changes nothing.
    for (int nSide : {0, OXLS_TOP | OXLS_LEFT, 16, -1}) {
        // The marks are set again in every round, so a write by a refused call shows up in the
        // round that made it.
        nType = nOffset = -1;
        nBase = 77;
        EXPECT_FALSE(manager.GetConstraint(401, nSide, nType, nOffset, nBase)) << nSide;
        EXPECT_EQ(-1, nType);
        EXPECT_EQ(77u, nBase);
    }
    EXPECT_FALSE(manager.GetConstraint(999, OXLS_TOP, nType, nOffset, nBase));
    EXPECT_FALSE(manager.RemoveConstraint(999u, OXLS_TOP));
    CSize sizeMin, sizeMax;
    EXPECT_FALSE(manager.GetMinMax(999, sizeMin, sizeMax));
    EXPECT_FALSE(manager.RemoveChild(999u));

    // An unknown type is stored as a same-edge value on a near side, opposite on a far side.
    manager.SetConstraint(401u, OXLS_TOP | OXLS_BOTTOM, 7, 12);
    ASSERT_TRUE(manager.GetConstraint(401, OXLS_TOP, nType, nOffset, nBase));
    EXPECT_EQ(OXLT_SAME, nType);
    EXPECT_EQ(12, nOffset);
    ASSERT_TRUE(manager.GetConstraint(401, OXLS_BOTTOM, nType, nOffset, nBase));
    EXPECT_EQ(OXLT_OPPOSITE, nType);

    ASSERT_TRUE(manager.SetMinMax(401u, CSize(10, 0), CSize(0, 90)));
    ASSERT_TRUE(manager.GetMinMax(401, sizeMin, sizeMax));
    // Each component is kept by itself, the zeros for no limit included.
    EXPECT_EQ(CSize(10, 0), sizeMin);
    EXPECT_EQ(CSize(0, 90), sizeMax);
}

TEST_F(LayoutTest, DefaultConstraintsPinEveryChildInWindowOrder)
{
    // The identifiers are created out of numeric order, so that a list sorted by identifier would
    // not pass for window order.
    AddWindow(503, 40, 50, 90, 70);
    AddWindow(501, 5, 6, 25, 16);
    AddWindow(502, 300, 200, 390, 290);
    TestManager manager(&m_container);
    manager.AddAllChildren(TRUE);
    ASSERT_EQ(3, manager.ChildCount());
    EXPECT_EQ(503u, manager.ChildAt(0));
    EXPECT_EQ(501u, manager.ChildAt(1));
    EXPECT_EQ(502u, manager.ChildAt(2));

    int nType = 0, nOffset = 0;
    UINT nBase = 1;
    // A default constraint holds the left side at its present distance. The right side stays free,
    // which lets the child keep its width.
    ASSERT_TRUE(manager.GetConstraint(502, OXLS_LEFT, nType, nOffset, nBase));
    EXPECT_EQ(OXLT_SAME, nType);
    EXPECT_EQ(300, nOffset);
    EXPECT_EQ(0u, nBase);
    ASSERT_TRUE(manager.GetConstraint(502, OXLS_RIGHT, nType, nOffset, nBase));
    EXPECT_EQ(0, nType);

    // The container is now smaller than the position of 502, which must still stay at 300, 200.
    Resize(200, 150);
    EXPECT_TRUE(RectIs(RectOf(503), 40, 50, 90, 70));
    EXPECT_TRUE(RectIs(RectOf(502), 300, 200, 390, 290));
    // A child added without defaults and never constrained keeps its place too.
    AddWindow(504, 11, 12, 13, 14);
    manager.AddChild(504u, FALSE);
    Resize(500, 400);
    EXPECT_TRUE(RectIs(RectOf(504), 11, 12, 13, 14));
}

TEST_F(LayoutTest, TieChildKeepsPresentDistances)
{
    AddWindow(601, 30, 40, 130, 90);
    AddWindow(602, 150, 40, 200, 90);
    // Created and destroyed again, so that 603 is an identifier with no window behind it.
    AddWindow(603, 0, 0, 5, 5);
    ::DestroyWindow(::GetDlgItem(m_hContainer, 603));
    TestManager manager(&m_container);
    // One call ties all four sides, each with its own measured offset: 30 and 40 on the near
    // sides, 130 - 400 = -270 on the right and 90 - 300 = -210 at the bottom.
    ASSERT_TRUE(manager.TieChild(601u, OXLS_ALL, OXLT_SAME));
    ASSERT_TRUE(manager.TieChild(602u, OXLS_LEFT, OXLT_OPPOSITE, 601));
    ASSERT_TRUE(manager.TieChild(602u, OXLS_TOP | OXLS_BOTTOM, OXLT_SAME, 601));
    ASSERT_TRUE(manager.TieChild(602u, OXLS_RIGHT, OXLT_SAME));

    int nType = 0, nOffset = 0;
    UINT nBase = 0;
    ASSERT_TRUE(manager.GetConstraint(601, OXLS_BOTTOM, nType, nOffset, nBase));
    EXPECT_EQ(OXLT_SAME, nType);
    EXPECT_EQ(-210, nOffset);
    ASSERT_TRUE(manager.GetConstraint(602, OXLS_LEFT, nType, nOffset, nBase));
    EXPECT_EQ(OXLT_OPPOSITE, nType);
    EXPECT_EQ(20, nOffset);
    EXPECT_EQ(601u, nBase);

    Resize(500, 400);
    // The far sides follow the container: 500 - 270 = 230 and 400 - 210 = 190.
    EXPECT_TRUE(RectIs(RectOf(601), 30, 40, 230, 190));
    // The left side follows 601, 230 + 20 = 250. The right side is tied to the container at 200 -
    // 400 = -200, so it lands on 300 and the width shrinks from 50 to 50 only by coincidence of
    // equal growth.
    EXPECT_TRUE(RectIs(RectOf(602), 250, 40, 300, 190));

    // Types other than 1 and 2, and a child or base the container does not have, are refused
    // without touching any record.
    int nBefore = manager.ChildCount();
    EXPECT_FALSE(manager.TieChild(601u, OXLS_LEFT, OXLT_POSITION));
    EXPECT_FALSE(manager.TieChild(603u, OXLS_LEFT, OXLT_SAME));
    EXPECT_FALSE(manager.TieChild(601u, OXLS_LEFT, OXLT_SAME, 603));
    EXPECT_FALSE(manager.TieChild(0u, OXLS_LEFT, OXLT_SAME));
    // Refusing 603 must not leave an empty record for it in the list.
    EXPECT_EQ(nBefore, manager.ChildCount());
    ASSERT_TRUE(manager.GetConstraint(601, OXLS_LEFT, nType, nOffset, nBase));
    EXPECT_EQ(30, nOffset);
    EXPECT_EQ(0u, nBase);
}

TEST_F(LayoutTest, MinimumWidthLaysOutForTheNearestAdmissibleSize)
{
    AddWindow(701, 0, 0, 10, 10);
    TestManager manager(&m_container);
    manager.SetConstraint(701u, OXLS_TOP, OXLT_SAME, 0);
    manager.SetConstraint(701u, OXLS_BOTTOM, OXLT_SAME, 0);
    manager.SetConstraint(701u, OXLS_LEFT, OXLT_POSITION, 0);
    manager.SetConstraint(701u, OXLS_RIGHT, OXLT_POSITION, 20);
    manager.SetMinMax(701u, CSize(100, 0));

    Resize(300, 50);
    // At 300 the child would be 60 wide. The layout is calculated for 500 instead, the first width
    // where 20 of 100 parts make 100; the window itself stays at 300.
    EXPECT_TRUE(RectIs(RectOf(701), 0, 0, 100, 50));
    EXPECT_EQ(500, manager.MinWidth());
    EXPECT_EQ(32767, manager.MaxWidth());
    Resize(200, 50);
    EXPECT_TRUE(RectIs(RectOf(701), 0, 0, 100, 50));
    // Above the learned minimum the real width is used again: 1000 * 20 / 100 = 200.
    Resize(1000, 50);
    EXPECT_TRUE(RectIs(RectOf(701), 0, 0, 200, 50));

    // A change of constraints forgets what was learned.
    manager.SetConstraint(701u, OXLS_LEFT, OXLT_POSITION, 5);
    // -1 means that no minimum width has been learned yet.
    EXPECT_EQ(-1, manager.MinWidth());
    Resize(400, 50);  // 20 .. 80 is too narrow; the first width that fits is 665 (33 .. 133)
    EXPECT_TRUE(RectIs(RectOf(701), 33, 0, 133, 50));
    // At 664 the sides truncate to 33 and 132, 99 wide; at 665 they are 33 and 133, which meets
    // the minimum of 100.
    EXPECT_EQ(665, manager.MinWidth());

    // A maximum works the other way round.
    manager.SetMinMax(701u, CSize(0, 0), CSize(0, 30));
    Resize(400, 200);
    // The height is laid out for 30 instead of 200. The earlier minimum width was replaced by
    // zero, so 20 to 80 is accepted now.
    EXPECT_TRUE(RectIs(RectOf(701), 20, 0, 80, 30));
}

TEST_F(LayoutTest, LimitsThatCannotBeMetMoveNothing)
{
    AddWindow(801, 1, 2, 3, 4);
    AddWindow(802, 5, 6, 7, 8);
    struct Case {
        const char* what;
        int cx;
        // Receives the case's manager after the shared constraints are in place, and may replace
        // one of them.
        std::function<void(TestManager&)> limits;
    } cases[] = {
        // One pass asks for both directions.
        {"minimum above maximum", 200,
         [](TestManager& m) { m.SetMinMax(801u, CSize(120, 0), CSize(80, 0)); }},
        // Each size breaks exactly one limit: 101 is too narrow for 801, 102 too wide for 802.
        // The search would turn back and forth for ever.
        {"alternating limits", 101,
         [](TestManager& m) {
             // At 101 both children are 101 * 50 / 100 = 50 wide, one short of this minimum. At
             // 102 they are 51, one over the maximum of 802.
             m.SetMinMax(801u, CSize(51, 0));
             m.SetMinMax(802u, CSize(0, 0), CSize(50, 0));
         }},
        // 801 is 10 wide at every size: the search runs out of layout sizes.
        {"unreachable minimum", 200,
         [](TestManager& m) {
             m.SetConstraint(801u, OXLS_RIGHT, OXLT_OPPOSITE, 10);
             m.SetMinMax(801u, CSize(50, 0));
         }},
    };
    for (const Case& c : cases) {
        // A new manager for each case keeps constraints and learned limits from carrying over; it
        // unhooks at the end of the round, before the next one attaches.
        TestManager manager(&m_container);
        manager.SetConstraint(801u, OXLS_LEFT | OXLS_TOP, OXLT_SAME, 0);
        manager.SetConstraint(801u, OXLS_RIGHT, OXLT_POSITION, 50);
        manager.SetConstraint(802u, OXLS_LEFT | OXLS_TOP, OXLT_SAME, 0);
        manager.SetConstraint(802u, OXLS_RIGHT, OXLT_POSITION, 50);
        c.limits(manager);
        // OnSize is called directly to get its result. The container's real size does not change.
        EXPECT_FALSE(manager.OnSize(c.cx, 300)) << c.what;
        EXPECT_TRUE(RectIs(RectOf(801), 1, 2, 3, 4)) << c.what;
        EXPECT_TRUE(RectIs(RectOf(802), 5, 6, 7, 8)) << c.what;
        // A failed search leaves nothing learned: both limits are at their starting values.
        EXPECT_EQ(-1, manager.MinWidth()) << c.what;
        EXPECT_EQ(32767, manager.MaxWidth()) << c.what;
    }
}

TEST_F(LayoutTest, CyclesAndMissingWindowsFailTheLayout)
{
    AddWindow(901, 10, 10, 20, 20);
    AddWindow(902, 30, 10, 40, 20);
    TestManager manager(&m_container);
    manager.SetConstraint(901u, OXLS_LEFT, OXLT_OPPOSITE, 5, 902);
    manager.SetConstraint(902u, OXLS_LEFT, OXLT_OPPOSITE, 5, 901);
    // The layout run by this WM_SIZE has no way to report its result, so RedrawLayout is called
    // next to see it fail.
    Resize(300, 200);
    EXPECT_FALSE(manager.RedrawLayout());
    EXPECT_TRUE(RectIs(RectOf(901), 10, 10, 20, 20));
    EXPECT_TRUE(RectIs(RectOf(902), 30, 10, 40, 20));

    // A base cannot leave while a side still refers to it, itself included.
    EXPECT_FALSE(manager.RemoveChild(902u));
    EXPECT_FALSE(manager.RemoveChild(901u));
    manager.RemoveConstraint(902u, OXLS_LEFT);
    // With the left side of 902 free the cycle is broken, and 901 can be placed from the right
    // edge of 902.
    EXPECT_TRUE(manager.RedrawLayout());
    // 901 still refers to 902, so removing the other half of the cycle was not enough.
    EXPECT_FALSE(manager.RemoveChild(902u));
    manager.RemoveConstraint(901u, OXLS_ALL);
    EXPECT_TRUE(manager.RemoveChild(902u));
    EXPECT_EQ(1, manager.ChildCount());
    EXPECT_EQ(901u, manager.ChildAt(0));

    // A managed child whose window is gone, where the layout needs its present place.
    AddWindow(903, 0, 0, 10, 10);
    // Only the left side is constrained, so the right side has to come from the window's present
    // width, which can no longer be read.
    manager.SetConstraint(903u, OXLS_LEFT, OXLT_SAME, 3);
    ::DestroyWindow(::GetDlgItem(m_hContainer, 903));
    EXPECT_FALSE(manager.RedrawLayout());

    // Minimized, or nothing to do.
    EXPECT_TRUE(manager.OnSize(0, 0));
    manager.RemoveAllChildren();
    EXPECT_TRUE(manager.OnSize(300, 200));
}

// The system refuses to defer the second child: the batch is gone then, and nothing of it may
// be applied.
int g_deferCalls = 0;
decltype(&::DeferWindowPos) g_pfnDeferWindowPos = nullptr;

HDWP WINAPI FailSecondDefer(HDWP hDefer, HWND hWnd, HWND hAfter, int x, int y, int cx, int cy,
                            UINT uFlags)
{
    // The counter is raised before the comparison, so the first call goes through and the second
    // fails. After a null result the system requires the batch to be given up without
    // EndDeferWindowPos.
    if (++g_deferCalls == 2)
        return nullptr;
    return g_pfnDeferWindowPos(hDefer, hWnd, hAfter, x, y, cx, cy, uFlags);
}

// Imports are patched per module, so the one containing the manager's code has to be found,
// whether that is the test program or a DLL. The address of its runtime class identifies it, and
// the unchanged reference count means there is nothing to release.
HMODULE LayoutModule()
{
    HMODULE hModule = nullptr;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                             GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         (LPCSTR)RUNTIME_CLASS(COXLayoutManager), &hModule);
    return hModule;
}

TEST_F(LayoutTest, AFailedDeferEndsTheBatch)
{
    AddWindow(1001, 0, 0, 10, 10);
    AddWindow(1002, 20, 0, 30, 10);
    TestManager manager(&m_container);
    manager.SetConstraint(1001u, OXLS_LEFT | OXLS_TOP, OXLT_SAME, 2);
    manager.SetConstraint(1002u, OXLS_LEFT | OXLS_TOP, OXLT_SAME, 50);
    quarn::test::ImportHook hook(LayoutModule(), "user32.dll", "DeferWindowPos",
                                 (void*)FailSecondDefer);
    ASSERT_TRUE(hook.installed());
    // Must be set before the first layout, because the replacement passes the first call on
    // through this pointer.
    g_pfnDeferWindowPos = (decltype(&::DeferWindowPos))hook.original();
    g_deferCalls = 0;
    EXPECT_FALSE(manager.OnSize(200, 100));
    // Two children, two calls: nothing is tried again after the failure.
    EXPECT_EQ(2, g_deferCalls);
    // The first child's move was accepted into the batch, yet it must not be applied either.
    EXPECT_TRUE(RectIs(RectOf(1001), 0, 0, 10, 10));
    EXPECT_TRUE(RectIs(RectOf(1002), 20, 0, 30, 10));
}

// A child destroyed while the batch runs (here by its sibling's painting) is left out, and the
// others move.
bool g_destroySibling = false;

LRESULT CALLBACK DestroySiblingProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // The flag limits the destruction to the layout under test, since showing the container erases
    // the children as well.
    if (nMsg == WM_ERASEBKGND && g_destroySibling) {
        HWND hSibling = ::GetDlgItem(::GetParent(hWnd), 1102);
        // The erase message can come more than once; by then the sibling is already gone.
        if (hSibling != nullptr)
            ::DestroyWindow(hSibling);
    }
    return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
}

TEST_F(LayoutTest, AChildDestroyedDuringTheBatchIsLeftOut)
{
    HWND hFirst = AddWindow(1101, 0, 0, 10, 10);
    AddWindow(1102, 20, 0, 30, 10);
    AddWindow(1103, 40, 0, 50, 10);
    ::SetWindowLongPtrA(hFirst, GWLP_WNDPROC, (LONG_PTR)DestroySiblingProc);
    TestManager manager(&m_container);
    for (UINT nID : {1101u, 1102u, 1103u})
        manager.SetConstraint(nID, OXLS_TOP, OXLT_SAME, 7);
    ::ShowWindow(m_hContainer, SW_SHOWNA);
    // The container had to be shown first, because hidden windows are not painted. Setting the
    // flag before that would destroy the sibling ahead of the batch.
    g_destroySibling = true;
    EXPECT_TRUE(manager.OnSize(200, 100));
    g_destroySibling = false;
    ::ShowWindow(m_hContainer, SW_HIDE);
    // Proves that the destruction took place; without it the test would pass and show nothing.
    EXPECT_EQ(nullptr, ::GetDlgItem(m_hContainer, 1102));
    // Only the top is tied, so the child moves from 0 to 7 and keeps its height of 10.
    EXPECT_TRUE(RectIs(RectOf(1101), 0, 7, 10, 17));
    EXPECT_TRUE(RectIs(RectOf(1103), 40, 7, 50, 17));
}

TEST_F(LayoutTest, DetachPutsTheContainerProcedureBack)
{
    // This is MFC's procedure, installed by the fixture, and the one the manager has to put back.
    WNDPROC pfnBefore = ProcOf(m_hContainer);
    AddWindow(1151, 0, 0, 10, 10);
    {
        TestManager manager(&m_container);
        EXPECT_TRUE(manager.IsAttached());
        EXPECT_EQ(TestManager::Hook(), ProcOf(m_hContainer));
        manager.SetConstraint(1151u, OXLS_RIGHT, OXLT_SAME, -1);
        g_containerSizes = 0;
        Resize(100, 100);
        EXPECT_EQ(1, g_containerSizes);  // the message goes on down the chain
        EXPECT_EQ(99, RectOf(1151).right);
        manager.Detach();
        EXPECT_FALSE(manager.IsAttached());
        EXPECT_EQ(pfnBefore, ProcOf(m_hContainer));
        EXPECT_FALSE(TestManager::Owns(m_hContainer, &manager));
        Resize(150, 100);
        // Still 100 - 1 from the earlier resize; an attached manager would have moved it to 149.
        EXPECT_EQ(99, RectOf(1151).right);

        // Attaching again, and destruction while attached, unhook the same way.
        manager.Attach(&m_container);
        EXPECT_EQ(TestManager::Hook(), ProcOf(m_hContainer));
    }
    // Leaving the block ran the manager's destructor while it was attached.
    EXPECT_EQ(pfnBefore, ProcOf(m_hContainer));
}

TEST_F(LayoutTest, AContainerDestroyedWhileHooked)
{
    AddWindow(1171, 0, 0, 10, 10);
    TestManager manager(&m_container);
    manager.SetConstraint(1171u, OXLS_RIGHT, OXLT_SAME, -1);
    HWND hContainer = m_hContainer;
    m_container.DestroyWindow();
    EXPECT_FALSE(::IsWindow(hContainer));
    EXPECT_TRUE(TestManager::Owns(hContainer, &manager));  // until the manager leaves
    // With the window gone RedrawLayout fails, while OnSize finds nothing to lay out and succeeds.
    EXPECT_FALSE(manager.RedrawLayout());
    EXPECT_TRUE(manager.OnSize(100, 100));
    // Detach has to work by the handle value alone, as there is no window left whose procedure
    // could be restored.
    manager.Detach();
    EXPECT_FALSE(TestManager::Owns(hContainer, &manager));
}

TEST_F(LayoutTest, ASubclasserAboveTheHookKeepsItsChain)
{
    WNDPROC pfnBefore = ProcOf(m_hContainer);
    AddWindow(1201, 0, 0, 10, 10);
    // Held by pointer so that the manager can be destroyed in mid-test, while the container and
    // the other subclasser live on.
    auto manager = std::make_unique<TestManager>(&m_container);
    manager->SetConstraint(1201u, OXLS_RIGHT, OXLT_SAME, -1);
    g_pfnBelowOther =
        (WNDPROC)::SetWindowLongPtrA(m_hContainer, GWLP_WNDPROC, (LONG_PTR)OtherSubclassProc);
    ASSERT_EQ(TestManager::Hook(), g_pfnBelowOther);

    manager->Detach();
    manager.reset();
    // The hook is not on top, so restoring the saved procedure would cut the other party out.
    // Detach leaves the top of the chain alone.
    EXPECT_EQ(OtherSubclassProc, ProcOf(m_hContainer));
    g_containerSizes = 0;
    g_otherMessages = 0;
    Resize(120, 100);
    EXPECT_GT(g_otherMessages, 0);
    // The other party still calls the manager's hook, which must pass messages on to the container
    // with no manager behind it.
    EXPECT_EQ(1, g_containerSizes);
    EXPECT_EQ(10, RectOf(1201).right);  // no manager lays it out any more
    char szText[32] = "";
    // Setting the text sends a message down the whole chain, and reading it back shows that it
    // arrived at the bottom.
    m_container.SetWindowText("still chained");
    ::GetWindowTextA(m_hContainer, szText, sizeof(szText));
    EXPECT_STREQ("still chained", szText);

    // A manager that comes later takes the buried hook over rather than adding a second one.
    TestManager later(&m_container);
    // Hooking again on top would make a loop: the hook would pass messages to the other party,
    // which passes them back to the hook.
    EXPECT_EQ(OtherSubclassProc, ProcOf(m_hContainer));
    later.SetConstraint(1201u, OXLS_RIGHT, OXLT_SAME, -2);
    g_containerSizes = 0;
    Resize(140, 100);
    EXPECT_EQ(1, g_containerSizes);
    // 140 - 2: the buried hook now serves the new manager.
    EXPECT_EQ(138, RectOf(1201).right);

    // Once the other party has left, detaching takes the hook out for good.
    ::SetWindowLongPtrA(m_hContainer, GWLP_WNDPROC, (LONG_PTR)g_pfnBelowOther);
    // The hook is on top again, so this time the procedure below it can be put back.
    later.Detach();
    EXPECT_EQ(pfnBefore, ProcOf(m_hContainer));
    g_containerSizes = 0;
    Resize(160, 100);
    EXPECT_EQ(1, g_containerSizes);
}

TEST_F(LayoutTest, OneManagerPerContainer)
{
    WNDPROC pfnBefore = ProcOf(m_hContainer);
    AddWindow(1301, 0, 0, 10, 10);
    TestManager first(&m_container);
    first.SetConstraint(1301u, OXLS_RIGHT, OXLT_SAME, -3);
    TestManager second(&m_container);
    // The container already has a manager, so the second attach is refused and holds no window.
    EXPECT_EQ(nullptr, second.HookedWindow());
    EXPECT_TRUE(TestManager::Owns(m_hContainer, &first));
    g_containerSizes = 0;
    Resize(90, 90);
    EXPECT_EQ(1, g_containerSizes);
    EXPECT_EQ(87, RectOf(1301).right);
    // Detaching a manager that never got the container must not disturb the hook or the entry of
    // the first.
    second.Detach();
    EXPECT_EQ(TestManager::Hook(), ProcOf(m_hContainer));
    first.Detach();
    EXPECT_EQ(pfnBefore, ProcOf(m_hContainer));
}

TEST_F(LayoutTest, ADestroyedContainersHandleIsLeftToItsNextOwner)
{
    // Handles of destroyed windows come back only after many generations, so the tests give the
    // stale manager the new window's handle as a reused handle would. The destroyed windows are
    // of another class, so that their procedure differs from the new window's.
    HWND hNext = CreateContainer();
    WNDPROC pfnNext = ProcOf(hNext);
    {
        CWnd gone;
        // Attach, unlike SubclassWindow, leaves the procedure alone, so the manager saves the one
        // of the child class, which differs from pfnNext.
        gone.Attach(CreateContainer("QuarnLayoutChild"));
        TestManager stale(&gone);
        ::DestroyWindow(gone.Detach());  // while hooked: the entry stays until the manager leaves
        stale.HandleNowNames(hNext, false);
        stale.Detach();
        // Writing back the saved procedure here would replace that of a window this manager never
        // hooked.
        EXPECT_EQ(pfnNext, ProcOf(hNext));  // not the destroyed window's procedure
        EXPECT_FALSE(TestManager::Owns(hNext, &stale));
    }

    CWnd next;
    next.Attach(hNext);
    AddWindow(1401, 0, 0, 10, 10, hNext);
    // Declared after next, so it is destroyed before the object it was attached through.
    TestManager owner(&next);
    owner.SetConstraint(1401u, OXLS_RIGHT, OXLT_SAME, -4);
    {
        CWnd gone;
        gone.Attach(CreateContainer("QuarnLayoutChild"));
        TestManager stale(&gone);
        ::DestroyWindow(gone.Detach());
        // The entry for hNext belongs to owner here, so the stale manager's Detach has to leave
        // both the entry and the hook in place.
        stale.HandleNowNames(hNext, true);
        stale.Detach();
    }
    EXPECT_TRUE(TestManager::Owns(hNext, &owner));
    EXPECT_EQ(TestManager::Hook(), ProcOf(hNext));
    Resize(70, 70, hNext);
    // 70 - 4: owner still receives the size messages after the stale manager has left.
    EXPECT_EQ(66, RectOf(1401, hNext).right);
    owner.Detach();
    EXPECT_EQ(pfnNext, ProcOf(hNext));
    ::DestroyWindow(next.Detach());
}

}  // namespace
