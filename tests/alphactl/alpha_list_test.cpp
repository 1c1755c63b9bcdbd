// Alpha list and tree controls and views: image indices, the plain list, backgrounds, the
// tree's placement, image-list ownership, views inside a frame and restricted systems.
#include <AlphaHelper.h>
#include <AlphaListCtrl.h>
#include <AlphaListView.h>
#include <AlphaTreeCtrl.h>
#include <AlphaTreeView.h>
#include <Wbocx.h>

#include <SkinTestClient.h>

#include <testsupport/pump.h>
#include <testsupport/winver.h>

#include <stdio.h>

#include <string>
#include <vector>

#include "alphactl_fixture.h"

using namespace alphactl_test;
using quarn::test::Surface;

namespace {

// Creates real list and tree windows inside a visible frame, prints their client areas to a
// Surface and compares pixels at positions read back from the control. Most tests share the
// AlphaListTest fixture, whose SetUp skips them in the process started under a version override.
// The last two tests are a pair: the second relaunches the executable with an overridden Windows
// version and searches the output for the line printed by the first. Because the zero in the
// shared g_ids takes up no index, red is image 0 and blue is image 1 wherever the array is loaded
// into an empty control.
UINT g_ids[] = {IDI_AC_RED, 0, IDI_AC_BLUE};

// The using-declarations only make base members public, so tests can read internal state while the
// control itself behaves as it does in a program.
class TestList : public CAlphaListCtrl {
public:
    using CAlphaListCtrl::m_arrBitmaps;
    using CAlphaListCtrl::m_arrGrayBitmaps;
    using CAlphaListCtrl::m_bAlphaActive;
    using CAlphaListCtrl::m_imageList;
    using CAlphaListCtrl::m_nImageSize;
};

class TestTree : public CAlphaTreeCtrl {
public:
    using CAlphaTreeCtrl::m_bAlphaActive;
    using CAlphaTreeCtrl::m_imageList;
    using CAlphaTreeCtrl::m_nImageSize;
};

// A visible frame whose children's notifications are reflected back to them.
class Host {
public:
    // Failures here are recorded with EXPECT, since the ASSERT macros return from the function and
    // cannot be used in a constructor.
    Host()
    {
        // Must be on the heap: CFrameWnd deletes itself once its window is destroyed, so nobody
        // calls delete on this pointer.
        frame = new CFrameWnd;
        EXPECT_TRUE(
            frame->Create(nullptr, "alpha list host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 420, 300)));
        frame->ShowWindow(SW_SHOW);
    }
    ~Host()
    {
        frame->DestroyWindow();
        // MFC normally frees temporary CWnd wrappers during idle processing. No message loop idles
        // here, so they are dropped by hand.
        AfxDeleteTempMaps();
    }
    CFrameWnd* frame;
};

// Row i shows image pImages[i], so the array needs at least nCount entries. The column widths of
// 120 and 80 are relied on by tests that expect a 200 pixel row or look for label text up to x =
// 120.
void FillReport(CListCtrl& list, const int* pImages, int nCount)
{
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 120);
    list.InsertColumn(1, "Size", LVCFMT_LEFT, 80);
    for (int i = 0; i < nCount; ++i) {
        // Large enough for any row number: "Item " takes 5 characters, the longest int 10 and the
        // terminator 1, which makes 16.
        char text[16];
        wsprintfA(text, "Item %d", i);
        list.InsertItem(i, text, pImages[i]);
        list.SetItemText(i, 1, "12 KB");
    }
}

// Returns client coordinates, which the tests use directly as Surface coordinates. The item must
// exist and have been laid out, so call it after FillReport.
CRect Bounds(CListCtrl& list, int nItem)
{
    CRect rect;
    list.GetSubItemRect(nItem, 0, LVIR_BOUNDS, rect);
    return rect;
}

class AlphaListTest : public ::testing::Test {
protected:
    // The frame member is already built when this runs, because the fixture is constructed before
    // SetUp. The skip only keeps the test body from running.
    void SetUp() override
    {
        if (quarn::test::IsVersionChildRun())
            GTEST_SKIP();
    }
    // A failed ASSERT returns from this helper only. The calling test carries on with the failure
    // recorded.
    void Create(TestList& list, DWORD dwStyle = LVS_REPORT | LVS_SHOWSELALWAYS)
    {
        ASSERT_TRUE(
            list.Create(WS_CHILD | WS_VISIBLE | dwStyle, CRect(0, 0, 400, 200), host.frame, 1));
    }
    // Test bodies hold their controls as locals, which are destroyed before the fixture, so the
    // parent frame outlives them.
    Host host;
};

TEST_F(AlphaListTest, ZeroIdentifiersAreSkippedWithoutAPlaceholder)
{
    TestList list;
    Create(list);
    list.SetAlphaImages(nullptr, "TICON", g_ids, 3);
    // Three identifiers with one zero give two entries, and the grey set must stay in step with
    // the coloured one.
    ASSERT_EQ(2, list.m_arrBitmaps.GetSize());
    ASSERT_EQ(2, list.m_arrGrayBitmaps.GetSize());
    EXPECT_TRUE(list.m_bAlphaActive);
    EXPECT_EQ(list.m_imageList.GetSafeHandle(),
              (HIMAGELIST)list.SendMessage(LVM_GETIMAGELIST, LVSIL_NORMAL));

    const int images[] = {0, 1};
    FillReport(list, images, 2);
    auto surface = Surface::PrintClient(list.m_hWnd);
    quarn::test::SaveForCurrentTest(*surface, "report");
    const CRect first = Bounds(list, 0);
    const CRect second = Bounds(list, 1);
    // An offset of 8 from the row's corner lands in the middle of a 16 pixel image, away from its
    // edges.
    EXPECT_PIXEL(*surface, first.left + 8, first.top + 8, kRed);
    EXPECT_PIXEL(*surface, second.left + 8, second.top + 8, kBlue);
    // The row is sub-item 0's bounds; the image's background stops short of column 0's label.
    EXPECT_EQ(120 + 80, first.Width());
    // Counts text-coloured pixels between the image's right edge and the end of column 0. If the
    // image's background ran across the whole row, the label would be painted over and the count
    // would drop to nothing.
    EXPECT_GT(CountPixels(*surface,
                          CRect(first.left + 16, first.top, first.left + 120, first.bottom),
                          GetSysColor(COLOR_WINDOWTEXT)),
              5);

    // A second call appends further indices.
    UINT more[] = {IDI_AC_GREEN};
    list.SetAlphaImages(nullptr, "TICON", more, 1);
    EXPECT_EQ(3, list.m_arrBitmaps.GetSize());
}

TEST_F(AlphaListTest, IndicesBeyondTheAlphaImagesUseThePlainList)
{
    // Only entry 5 differs from the others. Seeing its colour proves that index 5 is used
    // unshifted in the plain list: subtracting the three alpha images would give entry 2, which is
    // green.
    const COLORREF colors[] = {kGreen, kGreen, kGreen, kGreen, kGreen, RGB(250, 200, 0)};
    CImageList six, five;
    MakeImageList(six, colors, 6);
    MakeImageList(five, colors, 5);
    UINT ids[] = {IDI_AC_RED, IDI_AC_BLUE, IDI_AC_GREEN};
    // Row 0 lies beyond the three alpha images and falls to the plain list. Row 1 uses index 0,
    // which both lists have, and must show the alpha image's red rather than the plain green.
    const int images[] = {5, 0};
    struct Case {
        CImageList* pPlain;
        // Six entries cover index 5. Five entries end at index 4, so that case, like the one with
        // no list at all, leaves the window background showing.
        COLORREF expected;
    } cases[] = {{&six, RGB(250, 200, 0)},
                 {&five, GetSysColor(COLOR_WINDOW)},
                 {nullptr, GetSysColor(COLOR_WINDOW)}};
    for (const Case& c : cases) {
        TestList list;
        Create(list);
        list.SetAlphaImages(nullptr, "TICON", ids, 3);
        list.SetNormalImageList(c.pPlain);
        FillReport(list, images, 2);
        auto surface = Surface::PrintClient(list.m_hWnd);
        const CRect bounds = Bounds(list, 0);
        EXPECT_PIXEL(*surface, bounds.left + 8, bounds.top + 8, c.expected);
        EXPECT_PIXEL(*surface, bounds.left + 8, Bounds(list, 1).top + 8, kRed);
    }
    // Both lists outlived the controls they were set in.
    EXPECT_EQ(6, ImageList_GetImageCount(six.m_hImageList));
    EXPECT_EQ(5, ImageList_GetImageCount(five.m_hImageList));
}

TEST_F(AlphaListTest, SelectedRowsShowTheFocusInTheirBackground)
{
    TestList list;
    Create(list);
    UINT ids[] = {IDI_AC_HALF};
    list.SetAlphaImages(nullptr, "TICON", ids, 1);
    const int images[] = {0, 0};
    FillReport(list, images, 2);
    // Row 1 stays unselected and serves as the comparison at the end of the test.
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    const CRect bounds = Bounds(list, 0);
    const COLORREF half = RGB(64, 0, 0);

    // Moves the focus to the frame so that the first print shows a selected row in a list without
    // focus. LVS_SHOWSELALWAYS, from Create's default style, asks for the selection to stay
    // visible then.
    host.frame->SetFocus();
    auto unfocused = Surface::PrintClient(list.m_hWnd);
    list.SetFocus();
    // Without the real focus the second print would only repeat the first case, so the test stops
    // here.
    ASSERT_EQ(list.m_hWnd, ::GetFocus());
    auto focused = Surface::PrintClient(list.m_hWnd);
    quarn::test::SaveForCurrentTest(*focused, "focused");
    quarn::test::SaveForCurrentTest(*unfocused, "unfocused");

    // Alpha 0x80 in the top byte and red 64 (0x40) below it give 0x80400000. A half-transparent
    // image lets the row's background show through, so one pixel tells button face, highlight and
    // window colour apart.
    const uint32_t pixel = 0x80000000u | (GetRValue(half) << 16);
    EXPECT_PIXEL(*unfocused, bounds.left + 8, bounds.top + 8,
                 quarn::test::ExpectedBlend(GetSysColor(COLOR_BTNFACE), pixel, 255));
    EXPECT_PIXEL(*focused, bounds.left + 8, bounds.top + 8,
                 quarn::test::ExpectedBlend(GetSysColor(COLOR_HIGHLIGHT), pixel, 255));
    const CRect other = Bounds(list, 1);
    EXPECT_PIXEL(*focused, other.left + 8, other.top + 8,
                 quarn::test::ExpectedBlend(GetSysColor(COLOR_WINDOW), pixel, 255));
}

// Column 0's label and the row height as the platform lays them out, and the paint of the rows.
struct ReportLook {
    CRect label;
    CRect bounds;
    std::vector<COLORREF> pixels;
};

// Needs at least one item. Pixels are stored row by row, with (x, y) at y * width + x, so two
// looks can be compared only if their controls have the same size.
ReportLook LookOf(CListCtrl& list)
{
    ReportLook look;
    list.GetItemRect(0, look.label, LVIR_LABEL);
    look.bounds = Bounds(list, 0);
    auto surface = Surface::PrintClient(list.m_hWnd);
    for (int y = 0; y < surface->height(); ++y)
        for (int x = 0; x < surface->width(); ++x)
            look.pixels.push_back(surface->color(x, y));
    return look;
}

// Without a small list of the host's, report view gives the alpha image its room beside the label
// and the row its height, in the control and in the view; the host's own list, set in any order
// or replaced later, decides as it does for a plain list control, and goes back to the host.
TEST_F(AlphaListTest, ReportViewKeepsRoomForTheImage)
{
    const int images[] = {0, 1};
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    // Checks the reserved room in two ways: by the rectangles the control reports, and by the
    // paint, where the first 16 columns hold no text colour and the rest of column 0 does.
    auto expectRoom = [&](CListCtrl& list) {
        auto surface = Surface::PrintClient(list.m_hWnd);
        const CRect row = Bounds(list, 0);
        EXPECT_GE(row.Height(), 16);
        CRect label;
        list.GetItemRect(0, label, LVIR_LABEL);
        EXPECT_GE(label.left, row.left + 16);
        EXPECT_PIXEL(*surface, row.left + 8, row.top + 8, kRed);
        EXPECT_EQ(0,
                  CountPixels(*surface, CRect(row.left, row.top, row.left + 16, row.bottom), text));
        EXPECT_GT(
            CountPixels(*surface, CRect(row.left + 16, row.top, row.left + 120, row.bottom), text),
            5);
    };
    {
        SCOPED_TRACE("control");
        TestList list;
        Create(list);
        list.SetAlphaImages(nullptr, "TICON", g_ids, 3);
        FillReport(list, images, 2);
        expectRoom(list);
        // A second call replaces the reserving list in both places.
        list.SetAlphaImages(nullptr, "TICON", g_ids, 3);
        // Compares with the small slot, which report view uses for its layout. A handle left over
        // from the first call would show up here.
        EXPECT_EQ(list.m_imageList.GetSafeHandle(),
                  (HIMAGELIST)list.SendMessage(LVM_GETIMAGELIST, LVSIL_SMALL));
        expectRoom(list);
        list.DestroyWindow();
        int cx = 0, cy = 0;
        // A list view without LVS_SHAREIMAGELISTS destroys its image lists along with its window.
        // The size query succeeds only if the control kept its own list out of that.
        EXPECT_TRUE(ImageList_GetIconSize(list.m_imageList.m_hImageList, &cx, &cy));
    }
    {
        SCOPED_TRACE("view");
        CCreateContext context;
        // The frame creates a view of this class as its first pane during its own creation, which
        // is the dynamic path an application uses.
        context.m_pNewViewClass = RUNTIME_CLASS(CAlphaListView);
        CFrameWnd* pFrame = new CFrameWnd;
        ASSERT_TRUE(pFrame->Create(nullptr, "view", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200),
                                   nullptr, nullptr, 0, &context));
        pFrame->ShowWindow(SW_SHOW);
        CAlphaListView* pView =
            static_cast<CAlphaListView*>(pFrame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
        ASSERT_NE(nullptr, pView);
        pView->ModifyStyle(0, LVS_REPORT);
        pView->SetAlphaImages(nullptr, "TICON", g_ids, 3);
        FillReport(pView->GetListCtrl(), images, 2);
        expectRoom(pView->GetListCtrl());
        pFrame->DestroyWindow();
        AfxDeleteTempMaps();
    }

    CImageList plain;
    const COLORREF colors[] = {kGreen, kGreen};
    MakeImageList(plain, colors, 2);
    // A plain list control of the same size, style and image list supplies the platform's own
    // layout, so no metrics are hard-coded.
    CListCtrl reference;
    ASSERT_TRUE(reference.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS,
                                 CRect(0, 0, 400, 200), host.frame, 2));
    reference.SetImageList(&plain, LVSIL_SMALL);
    FillReport(reference, images, 2);
    const ReportLook platform = LookOf(reference);
    // Detached before the window goes, because the list view would otherwise destroy the image
    // list that the loop below still uses.
    reference.SetImageList(nullptr, LVSIL_SMALL);
    reference.DestroyWindow();

    std::vector<COLORREF> first;
    // Order 0 sets the alpha images first, order 1 the host's list first, and order 2 installs the
    // host's list straight through SetImageList. All three must give the platform's rectangles and
    // the same pixels as order 0.
    for (int order = 0; order < 3; ++order) {
        SCOPED_TRACE(order);
        TestList list;
        Create(list);
        if (order == 0) {
            list.SetAlphaImages(nullptr, "TICON", g_ids, 3);
            list.SetNormalImageList(&plain);
        } else if (order == 1) {
            list.SetNormalImageList(&plain);
            list.SetAlphaImages(nullptr, "TICON", g_ids, 3);
        } else {
            list.SetImageList(&plain, LVSIL_SMALL);
            list.SetAlphaImages(nullptr, "TICON", g_ids, 3);
        }
        EXPECT_EQ(plain.GetSafeHandle(),
                  (HIMAGELIST)list.SendMessage(LVM_GETIMAGELIST, LVSIL_SMALL));
        FillReport(list, images, 2);
        const ReportLook look = LookOf(list);
        EXPECT_EQ(platform.label, look.label);
        EXPECT_EQ(platform.bounds, look.bounds);
        if (first.empty())
            first = look.pixels;
        EXPECT_TRUE(first == look.pixels);
        if (order == 0) {
            // Taking the host's list back leaves the room to the control's own.
            list.SetNormalImageList(nullptr);
            expectRoom(list);
        }
        // Only here did the test install the list directly, so the test takes it out again before
        // the control is destroyed.
        if (order == 2)
            list.SetImageList(nullptr, LVSIL_SMALL);
    }
    // Still readable after three controls have come and gone, including order 1, where nothing was
    // detached by hand.
    EXPECT_EQ(2, ImageList_GetImageCount(plain.m_hImageList));
}

TEST_F(AlphaListTest, ImagesSetBeforeTheWindowExistAreInstalledAtCreation)
{
    TestList list;
    EXPECT_EQ(16, list.m_nImageSize);
    CImageList plain;
    const COLORREF colors[] = {kGreen};
    MakeImageList(plain, colors, 1);
    // No window exists yet, so both calls can only store their lists. Create must then put the
    // alpha list in the normal slot and the host's in the small one.
    list.SetAlphaImages(nullptr, "TICON", g_ids, 3);
    list.SetNormalImageList(&plain);
    Create(list);
    EXPECT_EQ(list.m_imageList.GetSafeHandle(),
              (HIMAGELIST)list.SendMessage(LVM_GETIMAGELIST, LVSIL_NORMAL));
    EXPECT_EQ(plain.GetSafeHandle(), (HIMAGELIST)list.SendMessage(LVM_GETIMAGELIST, LVSIL_SMALL));
    list.DestroyWindow();
    int cx = 0, cy = 0;
    // Both lists must survive the window: the host's because it is only lent, the control's own
    // because its member still refers to it.
    EXPECT_TRUE(ImageList_GetIconSize(plain.m_hImageList, &cx, &cy));
    EXPECT_TRUE(ImageList_GetIconSize(list.m_imageList.m_hImageList, &cx, &cy));
}

TEST_F(AlphaListTest, ASubclassedControlPaintsWithoutHavingSeenItsCreation)
{
    // Made through the plain API, so the creation messages have passed before the MFC object is
    // attached. Any setup tied to creation has to happen some other way.
    HWND hRaw =
        CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 400, 200,
                        host.frame->m_hWnd, (HMENU)7, GetModuleHandleA(nullptr), nullptr);
    TestList list;
    ASSERT_TRUE(list.SubclassWindow(hRaw));
    // A missing icon leaves the size alone: the reserved room is still 16 pixels.
    UINT missing[] = {9998};
    list.SetAlphaImages(nullptr, "TICON", missing, 1);
    int cx = 0, cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(list.m_imageList.m_hImageList, &cx, &cy));
    EXPECT_EQ(16, cx);
    list.SetAlphaImages(nullptr, "TICON", g_ids, 3);
    // Unlike a zero, the missing icon does occupy an index. It is 0, red is 1 and blue is 2, so
    // these rows ask for blue and for the missing one.
    const int images[] = {2, 0};
    FillReport(list, images, 2);
    auto surface = Surface::PrintClient(list.m_hWnd);
    // Column 15 is the last of an image that starts at x = 0, so this also checks that it is
    // painted at full width.
    EXPECT_PIXEL(*surface, 15, Bounds(list, 0).top + 8, kBlue);
    // The missing icon's index shows nothing of its own.
    EXPECT_PIXEL(*surface, 8, Bounds(list, 1).top + 8, GetSysColor(COLOR_WINDOW));
}

TEST_F(AlphaListTest, SkinnedHostsLeaveTheControlUnskinned)
{
    ASSERT_TRUE(quarn::skin::RegisterServer());
    // MFC needs this before a window can host an ActiveX control such as the skin.
    AfxEnableControlContainer();
    CWbocx skin;
    ASSERT_TRUE(skin.Create(nullptr, "skin", WS_CHILD, CRect(0, 0, 10, 10), host.frame, 1001));
    CAlphaHelper::SetSkinObject(&skin);
    TestList early;
    early.SetAlphaImages(nullptr, "TICON", g_ids, 3);
    // This control has no window yet, so there is no handle to exclude and the log must not
    // mention one.
    EXPECT_EQ(std::string::npos, quarn::skin::TakeCallLog(skin).find("AddExcludeHwnd"));
    TestList list;
    Create(list);
    TestTree tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), host.frame, 2));
    list.SetAlphaImages(nullptr, "TICON", g_ids, 3);
    tree.SetAlphaImages(nullptr, "TICON", g_ids, 3);
    EXPECT_TRUE(quarn::skin::IsExcluded(skin, list.m_hWnd));
    EXPECT_TRUE(quarn::skin::IsExcluded(skin, tree.m_hWnd));
    // The helper's skin object is shared by all controls and points at a local here, so it is
    // cleared before the skin is destroyed.
    CAlphaHelper::SetSkinObject(nullptr);
    skin.DestroyWindow();
}

TEST_F(AlphaListTest, TreeImagesSitLeftOfTheText)
{
    TestTree tree;
    ASSERT_TRUE(
        tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASLINES, CRect(0, 0, 300, 200), host.frame, 2));
    EXPECT_EQ(16, tree.m_nImageSize);
    IMAGEINFO info;
    // The image list already exists after creation, before any alpha images are set.
    ASSERT_NE(nullptr, tree.m_imageList.GetSafeHandle());
    tree.SetAlphaImages(nullptr, "TICON", g_ids, 3);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(tree.m_imageList.m_hImageList, &cx, &cy);
    // Each slot is 4 pixels wider than the 16 pixel image, which leaves the gap before the text.
    EXPECT_EQ(20, cx);
    EXPECT_EQ(tree.m_imageList.GetSafeHandle(),
              (HIMAGELIST)tree.SendMessage(TVM_GETIMAGELIST, TVSIL_NORMAL));
    (void)info;

    HTREEITEM hRoot = tree.InsertItem("Root", 0, 0);
    HTREEITEM hChild = tree.InsertItem("Child", 1, 1, hRoot);
    tree.Expand(hRoot, TVE_EXPAND);
    auto surface = Surface::PrintClient(tree.m_hWnd);
    quarn::test::SaveForCurrentTest(*surface, "tree");
    for (HTREEITEM hItem : {hRoot, hChild}) {
        CRect text;
        tree.GetItemRect(hItem, text, TRUE);
        // The image ends 3 pixels before the text. With the child's text at 40 it starts at 21 and
        // covers 21 to 36, leaving 37 to 39 empty.
        const int x = text.left - 16 - 3;
        EXPECT_PIXEL(*surface, x, text.top, hItem == hRoot ? kRed : kBlue);
        // The opposite corner: together with the pixel above it pins both position and size to 16
        // by 16.
        EXPECT_PIXEL(*surface, x + 15, text.top + 15, hItem == hRoot ? kRed : kBlue);
        EXPECT_NE(kRed, surface->color(x - 1, text.top));
    }
    CRect childText;
    tree.GetItemRect(hChild, childText, TRUE);
    // The absolute columns checked next hold only for this indentation, so a different layout
    // stops the test here.
    ASSERT_EQ(40, childText.left);
    EXPECT_PIXEL(*surface, 21, childText.top + 8, kBlue);
    EXPECT_NE(kBlue, surface->color(20, childText.top + 8));
}

TEST_F(AlphaListTest, ViewsAreCreatedDynamicallyInsideAFrame)
{
    CRuntimeClass* pList = RUNTIME_CLASS(CAlphaListView);
    EXPECT_STREQ("CAlphaListView", pList->m_lpszClassName);
    // 0xFFFF is the schema MFC gives classes that can be created dynamically but not serialized.
    EXPECT_EQ(0xFFFFu, pList->m_wSchema);
    EXPECT_TRUE(pList->IsDerivedFrom(RUNTIME_CLASS(CListView)));
    EXPECT_EQ(pList, CRuntimeClass::FromName("CAlphaListView"));
    EXPECT_TRUE(RUNTIME_CLASS(CAlphaTreeView)->IsDerivedFrom(RUNTIME_CLASS(CTreeView)));

    for (CRuntimeClass* pClass : {RUNTIME_CLASS(CAlphaListView), RUNTIME_CLASS(CAlphaTreeView)}) {
        SCOPED_TRACE(pClass->m_lpszClassName);
        CCreateContext context;
        context.m_pNewViewClass = pClass;
        CFrameWnd* pFrame = new CFrameWnd;
        ASSERT_TRUE(pFrame->Create(nullptr, "views", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200),
                                   nullptr, nullptr, 0, &context));
        pFrame->ShowWindow(SW_SHOW);
        CWnd* pView = pFrame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
        ASSERT_NE(nullptr, pView);
        // Confirms the class at run time, which the static casts in both branches depend on.
        ASSERT_TRUE(pView->IsKindOf(pClass));
        EXPECT_EQ(WS_CHILD | WS_VISIBLE, pView->GetStyle() & (WS_CHILD | WS_VISIBLE));

        CPoint at;
        if (pClass == RUNTIME_CLASS(CAlphaListView)) {
            CAlphaListView* pListView = static_cast<CAlphaListView*>(pView);
            pListView->ModifyStyle(0, LVS_REPORT);
            pListView->SetAlphaImages(nullptr, "TICON", g_ids, 3);
            const int images[] = {1};
            FillReport(pListView->GetListCtrl(), images, 1);
            at = Bounds(pListView->GetListCtrl(), 0).TopLeft();
        } else {
            CAlphaTreeView* pTreeView = static_cast<CAlphaTreeView*>(pView);
            pTreeView->SetAlphaImages(nullptr, "TICON", g_ids, 3);
            HTREEITEM hItem = pTreeView->GetTreeCtrl().InsertItem("Item", 1, 1);
            CRect text;
            pTreeView->GetTreeCtrl().GetItemRect(hItem, text, TRUE);
            // 19 is the 16 pixel image plus the 3 pixel gap, so the point is the image's top left
            // corner, as it is in the list branch.
            at = CPoint(text.left - 19, text.top);
        }
        auto surface = Surface::PrintClient(pView->m_hWnd);
        EXPECT_PIXEL(*surface, at.x + 8, at.y + 8, kBlue);
        // The view goes with its frame.
        pFrame->DestroyWindow();
        AfxDeleteTempMaps();
    }
}

TEST_F(AlphaListTest, RepeatedPaintsKeepNoGdiObjects)
{
    TestList list;
    Create(list);
    list.SetAlphaImages(nullptr, "TICON", g_ids, 3);
    // Row 1 gets selected and row 2 does not, so each paint goes through both kinds of background.
    const int images[] = {0, 1, 1};
    FillReport(list, images, 3);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    Surface surface(400, 200);
    // One paint before counting lets objects that are created once and kept enter the baseline.
    // After that, a single object lost per paint would add 20.
    list.SendMessage(WM_PRINTCLIENT, (WPARAM)surface.dc(), PRF_CLIENT);
    const int nBefore = LiveGdiObjects();
    for (int i = 0; i < 20; ++i)
        list.SendMessage(WM_PRINTCLIENT, (WPARAM)surface.dc(), PRF_CLIENT);
    EXPECT_EQ(nBefore, LiveGdiObjects());
}

// Runs only as the child of AlphaListRestricted.PaintsNothingItself.
TEST(AlphaListRestrictedChild, Paint)
{
    // In an ordinary run the system is not restricted and the printed values would mean nothing to
    // the parent.
    if (!quarn::test::IsVersionChildRun())
        GTEST_SKIP() << "only under a version override";
    Host host;
    CImageList plain;
    const COLORREF colors[] = {kGreen, kGreen};
    MakeImageList(plain, colors, 2);

    TestList list;
    // Return values go unchecked because the parent judges only the exit code and the printed
    // line.
    list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 400, 200), host.frame, 1);
    list.SetAlphaImages(nullptr, "TICON", g_ids, 3);
    list.SetNormalImageList(&plain);
    const int images[] = {0};
    FillReport(list, images, 1);
    auto listSurface = Surface::PrintClient(list.m_hWnd);

    TestTree tree;
    tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), host.frame, 2);
    tree.SetAlphaImages(nullptr, "TICON", g_ids, 3);
    tree.SetNormalImageList(&plain);
    tree.InsertItem("Root", 0, 0);
    auto treeSurface = Surface::PrintClient(tree.m_hWnd);

    const CRect all(0, 0, 300, 200);
    // The list's green is reduced to 0 or 1, since the platform paints the plain image there and
    // its exact pixel count does not matter. The other counts are printed as they are and must be
    // 0.
    printf("active=%d,%d list red=%d green=%d tree red=%d green=%d\n", list.m_bAlphaActive ? 1 : 0,
           tree.m_bAlphaActive ? 1 : 0, CountPixels(*listSurface, all, kRed),
           CountPixels(*listSurface, all, kGreen) > 0 ? 1 : 0, CountPixels(*treeSurface, all, kRed),
           CountPixels(*treeSurface, all, kGreen));
    // Output to a pipe is buffered, so the line is pushed out at once for the parent to read.
    fflush(stdout);
}

TEST(AlphaListRestricted, PaintsNothingItself)
{
    // Keeps the child process from starting a further child of its own.
    if (quarn::test::IsVersionChildRun())
        GTEST_SKIP();
    std::string output;
    EXPECT_EQ(0, quarn::test::RunSelfWithWindowsVersion("nt40", "AlphaListRestrictedChild.Paint",
                                                        &output))
        << output;
    // The exit code alone is not enough, because a skipped test also ends with 0. Finding this
    // line proves that the child's body ran to its end.
    EXPECT_NE(std::string::npos, output.find("active=0,0 list red=0 green=1 tree red=0 green=0"))
        << output;
}

}  // namespace
