// The alpha menu: its own icons, the commands well of real alpha toolbars, opacities by state,
// restricted systems, and a real popup painted through the class library's routing.
#include <AlphaHelper.h>
#include <AlphaMenu.h>
#include <AlphaToolBar.h>

#include <testsupport/pump.h>
#include <testsupport/winver.h>

#include <stdio.h>
#include <string.h>

#include <string>

#include "alphactl_fixture.h"

using namespace alphactl_test;
using quarn::test::ExpectedBlend;
using quarn::test::Surface;

namespace {

// Each id stands for one way a command can come by its icon: kTable through the menu's own table,
// kShared from two toolbars at once, kBarOnly from a toolbar alone, kEmpty and kLarge through
// resources that fail or are larger, and kNone not at all.
enum : UINT {
    kTable = 41201,
    kShared = 41202,
    kBarOnly = 41203,
    kEmpty = 41204,
    kLarge = 41205,
    kNone = 41206
};

// The order fixes the rows of the real popup test: kBarOnly starts at 40, the separator at 60,
// kEmpty at 69 and kNone at 109. Moving or adding an entry shifts those offsets and the count of 7
// passed to BuildPopup.
const MenuItem kItems[] = {
    {kTable, "Table\tCtrl+T", 0}, {kShared, "Shared", 0},
    {kBarOnly, "Bar only", 0},    {0, nullptr, 0},
    {kEmpty, "Empty", 0},         {kLarge, "Big", 0},
    {kNone, "None", 0},
};

// The using declarations make these base members reachable from the test bodies.
class TestAlphaMenu : public CAlphaMenu {
public:
    using CAlphaMenu::m_bAlphaAvailable;
    using CAlphaMenu::m_mapAlpha;
    using CAlphaMenu::m_nBitmapSize;
};

// A hidden frame carrying a flat alpha toolbar of small icons.
class Bar {
public:
    // Buttons appear in the order of the definitions, each with its own icon id from the "TICON"
    // resources of the test executable. Constructing a Bar also registers its icons, so the order
    // in which two Bars are built matters.
    Bar(std::initializer_list<BARRESOURCEINFO> definitions) : bar(new CAlphaToolBar)
    {
        // Allocated with new because CFrameWnd deletes itself when its window is destroyed.
        // Destroy() therefore clears the pointer and does not delete the frame.
        frame = new CFrameWnd;
        EXPECT_TRUE(
            frame->Create(nullptr, "alpha bar host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 100)));
        EXPECT_TRUE(bar->Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP));
        bar->ModifyStyle(0, TBSTYLE_FLAT);
        std::vector<BARRESOURCEINFO> list(definitions);
        HINSTANCE hSelf = GetModuleHandleA(nullptr);
        bar->SetResourceInfo(hSelf, hSelf, list.data(), (int)list.size(), "TICON", ALPHABAR_SMALL,
                             ALPHABAR_NOTEXT);
        CArray<UINT, UINT> buttons;
        for (const BARRESOURCEINFO& info : list)
            buttons.Add(info.nCommandID);
        bar->ResetToolBar(&buttons, ALPHABAR_SMALL, ALPHABAR_NOTEXT);
    }
    ~Bar() { Destroy(); }
    // The toolbar object goes too: its map leaves the commands well and its bitmaps are freed.
    void Destroy()
    {
        // Runs twice when a test calls Destroy() itself and the destructor follows. A null frame
        // marks the work as done; `bar` is left dangling, so nothing may use it afterwards.
        if (frame == nullptr)
            return;
        // The toolbar goes before the frame, since destroying the parent window would take the
        // child window down first.
        bar->DestroyWindow();
        delete bar;
        frame->DestroyWindow();
        frame = nullptr;
        // MFC keeps its temporary wrapper objects until idle time, which does not come in a test
        // without a message loop.
        AfxDeleteTempMaps();
    }

    CFrameWnd* frame = nullptr;
    CAlphaToolBar* bar;
};

// The first pixel of a 32-bpp DIB section, as 0xAARRGGBB.
uint32_t FirstPixel(HBITMAP hBitmap)
{
    // GetObject fills a whole DIBSECTION for a DIB section alone; for an ordinary bitmap it
    // returns a smaller size, and the function yields 0. A fully transparent first pixel also
    // reads as 0, so 0 does not prove failure.
    DIBSECTION ds;
    memset(&ds, 0, sizeof(ds));
    if (hBitmap == nullptr || GetObjectA(hBitmap, sizeof(ds), &ds) != sizeof(ds))
        return 0;
    return *static_cast<const uint32_t*>(ds.dsBm.bmBits);
}

BARRESOURCEINFO Button(UINT nCommandID, UINT nIconID)
{
    return {nCommandID, nIconID, 0, 0, TRUE, FALSE, TRUE, 0, 0};
}

class AlphaMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The child process runs under a version override where alpha drawing is off, so the
        // blends expected here would not hold. Skipping in SetUp also keeps the test body from
        // running.
        if (quarn::test::IsVersionChildRun())
            GTEST_SKIP();
        BuildPopup(menu, kItems, 7);
        // Only kTable gets an icon of the menu's own; an icon shown for another command has to
        // come from a toolbar or from a later AddAlphaBitmaps call.
        ALPHAMENUMAP map[] = {{kTable, IDI_AC_RED}};
        menu.AddAlphaBitmaps(nullptr, "TICON", map, 1);
    }
    void TearDown() override { AfxDeleteTempMaps(); }

    // The colour of the icon's centre in an item painted in the given state.
    COLORREF IconCentre(UINT nID, UINT nState = 0)
    {
        // A 16x16 icon in a 20-pixel item starts at x 3 and y (20 - 16) / 2 = 2, so its centre is
        // pixel (11, 10).
        return Draw(menu, nID, nState)->color(3 + 8, 2 + 8);
    }

    TestAlphaMenu menu;
    const COLORREF crMenu = GetSysColor(COLOR_MENU);
};

TEST_F(AlphaMenuTest, IconsComeFromTheTableThenTheFirstRegisteredToolbar)
{
    // kTable is red in the menu's table and green here, and kShared is blue here and green on the
    // second bar, so the colour seen tells which source won.
    Bar first({Button(kTable, IDI_AC_GREEN), Button(kShared, IDI_AC_BLUE)});
    Bar second({Button(kShared, IDI_AC_GREEN), Button(kBarOnly, IDI_AC_GREEN)});

    EXPECT_EQ(ExpectedBlend(crMenu, Opaque(kRed), 180), IconCentre(kTable));
    EXPECT_EQ(ExpectedBlend(crMenu, Opaque(kBlue), 180), IconCentre(kShared));
    EXPECT_EQ(ExpectedBlend(crMenu, Opaque(kGreen), 180), IconCentre(kBarOnly));
    EXPECT_EQ(crMenu, IconCentre(kNone));

    // The first bar's map leaves the well with it: its commands fall back to the second bar.
    first.Destroy();
    EXPECT_EQ(ExpectedBlend(crMenu, Opaque(kGreen), 180), IconCentre(kShared));
    second.Destroy();
    // With both bars gone nothing supplies kShared and the bare menu colour remains, while kTable
    // keeps its red because the menu owns that icon.
    EXPECT_EQ(crMenu, IconCentre(kShared));
    EXPECT_EQ(ExpectedBlend(crMenu, Opaque(kRed), 180), IconCentre(kTable));
}

TEST_F(AlphaMenuTest, TheToolbarButtonAndTheMenuItemShowTheSameIcon)
{
    Bar bar({Button(kBarOnly, IDI_AC_HALF)});
    HBITMAP hBitmap = nullptr, hGray = nullptr;
    ASSERT_TRUE(glAlphaHelper.GetBitmapFromCommand(kBarOnly, hBitmap, hGray));

    // Both painted idle over the menu colour: the same 16x16 block of blended pixels.
    auto button = Surface::PrintClient(bar.bar->GetSafeHwnd(), crMenu);
    auto item = Draw(menu, kBarOnly, 0);
    // The expected colour is built from the pixel of the bitmap the helper hands out, so both
    // pictures are tied to that one source.
    const COLORREF expected = ExpectedBlend(crMenu, FirstPixel(hBitmap), 180);
    // Alpha 0x80 is 128, and the red byte 0x40 is 64, which is red 128 scaled by 128 / 255.
    EXPECT_EQ(0x80400000u, FirstPixel(hBitmap));
    // The icon is one flat colour, so a whole 16x16 icon gives 16 * 16 = 256 equal pixels. A
    // clipped, scaled or doubled icon would change the count.
    EXPECT_EQ(256, CountPixels(*button, CRect(0, 0, button->width(), button->height()), expected))
        << quarn::test::SaveForCurrentTest(*button, "button");
    EXPECT_EQ(256, CountPixels(*item, CRect(0, 0, 24, 20), expected))
        << quarn::test::SaveForCurrentTest(*item, "item");
}

TEST_F(AlphaMenuTest, OpacityAndFramesFollowTheItemState)
{
    EXPECT_EQ(ExpectedBlend(crMenu, Opaque(kRed), 180), IconCentre(kTable));
    // A selected item shows the icon's own colour, which means full opacity instead of 180.
    EXPECT_EQ(kRed, IconCentre(kTable, ODS_SELECTED));

    auto selected = Draw(menu, kTable, ODS_SELECTED);
    // The frame spans columns 1 to 20 and rows 0 to 19. Light at the top left and dark at the
    // bottom right make it look raised; column 21 is already part of the text highlight.
    EXPECT_PIXEL(*selected, 1, 0, GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_PIXEL(*selected, 20, 19, GetSysColor(COLOR_BTNSHADOW));
    EXPECT_PIXEL(*selected, 21, 5, GetSysColor(COLOR_HIGHLIGHT));

    // Checked: a sunken near-white box, and the idle opacity even while hovered.
    auto checked = Draw(menu, kTable, ODS_CHECKED | ODS_SELECTED);
    // The same two corners with the colours swapped, which makes the box look sunken.
    EXPECT_PIXEL(*checked, 1, 0, GetSysColor(COLOR_BTNSHADOW));
    EXPECT_PIXEL(*checked, 20, 19, GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_PIXEL(*checked, 2, 1, RGB(250, 250, 250));
    EXPECT_PIXEL(*checked, 11, 10, ExpectedBlend(RGB(250, 250, 250), Opaque(kRed), 180));

    // Grayed: the gray image at full opacity (Y of 200, 30, 20 is 79).
    EXPECT_EQ(RGB(79, 79, 79), IconCentre(kTable, ODS_GRAYED));
}

TEST_F(AlphaMenuTest, FailedIconsAreNotStoredAndReplacedOnesAreFreed)
{
    // Two kinds of failure: IDI_AC_EMPTY is a directory without images, and 9999 is not among the
    // ids of alphactl_res.h.
    ALPHAMENUMAP empty[] = {{kEmpty, IDI_AC_EMPTY}, {kNone, 9999}};
    menu.AddAlphaBitmaps(nullptr, "TICON", empty, 2);
    ALPHAMENUBITMAPS* pEntry = nullptr;
    EXPECT_FALSE(menu.m_mapAlpha.Lookup(kEmpty, pEntry));
    EXPECT_FALSE(menu.m_mapAlpha.Lookup(kNone, pEntry));
    // Still the size of the red icon loaded in SetUp, so a failed load leaves the size alone.
    EXPECT_EQ(16, menu.m_nBitmapSize);

    ALPHAMENUMAP again[] = {{kTable, IDI_AC_BLUE}};
    // Replaces the red icon before the count is taken, so the ten calls in the loop each swap one
    // blue icon for another and a single leaked bitmap per call would show.
    menu.AddAlphaBitmaps(nullptr, "TICON", again, 1);
    const int nBefore = LiveGdiObjects();
    for (int i = 0; i < 10; ++i)
        menu.AddAlphaBitmaps(nullptr, "TICON", again, 1);
    EXPECT_EQ(nBefore, LiveGdiObjects());
    EXPECT_EQ(ExpectedBlend(crMenu, Opaque(kBlue), 180), IconCentre(kTable));
    // A null table with a nonzero count has to be tolerated; returning at all is the whole check.
    menu.AddAlphaBitmaps(nullptr, "TICON", nullptr, 3);
}

TEST_F(AlphaMenuTest, TheIconSizeFollowsTheLastIconLoaded)
{
    ALPHAMENUMAP big[] = {{kLarge, IDI_AC_BIG}};
    menu.AddAlphaBitmaps(nullptr, "TICON", big, 1);
    EXPECT_EQ(32, menu.m_nBitmapSize);
    auto item = Draw(menu, kLarge, 0, 120, 36);
    // Column 23 lies past 18, the last column of a 16-pixel icon starting at 3, so this pixel
    // shows that the icon is painted at its full 32 pixels.
    EXPECT_PIXEL(*item, 3 + 20, 10 + 20, ExpectedBlend(crMenu, Opaque(kBig), 180));
    // The 16-pixel icon no longer fits the menu's size and is not shown.
    EXPECT_EQ(crMenu, IconCentre(kTable));
}

TEST_F(AlphaMenuTest, RepeatedDrawsKeepNoGdiObjects)
{
    Bar bar({Button(kBarOnly, IDI_AC_GREEN)});
    Surface surface(120, 20);
    auto drawAll = [&] {
        // Covers a table icon, a toolbar icon, no icon and, with id 0, the separator, each in four
        // states: 16 draws a round.
        for (UINT nID : {(UINT)kTable, (UINT)kBarOnly, (UINT)kNone, 0u})
            for (UINT nState :
                 {0u, (UINT)ODS_SELECTED, (UINT)ODS_GRAYED, (UINT)(ODS_CHECKED | ODS_SELECTED)}) {
                DRAWITEMSTRUCT dis = {ODT_MENU,
                                      0,
                                      nID,
                                      ODA_DRAWENTIRE,
                                      nState,
                                      (HWND)menu.m_hMenu,
                                      surface.dc(),
                                      {0, 0, 120, 20},
                                      0};
                menu.DrawItem(&dis);
            }
    };
    // The first round lets anything created once and kept come into being before the baseline is
    // read. The 20 rounds after it make 320 draws, so even a rare leak moves the count.
    drawAll();
    const int nBefore = LiveGdiObjects();
    for (int i = 0; i < 20; ++i)
        drawAll();
    EXPECT_EQ(nBefore, LiveGdiObjects());
}

// A frame whose popup is tracked for real; a thread timer captures the open menu and ends it.
std::unique_ptr<Surface> g_captured;
// TrackPopupMenu blocks the test in its own message loop, but that loop still dispatches timer
// messages, so this callback runs while the menu is open.
void CALLBACK CaptureMenu(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    // "#32768" is the system's window class for popup menus. If the popup is not up yet, the timer
    // stays alive and the next tick tries again.
    HWND hPopup = FindWindowA("#32768", nullptr);
    if (hPopup == nullptr || !IsWindowVisible(hPopup))
        return;
    // Stopped before the capture so that it is taken once.
    KillTimer(nullptr, idEvent);
    g_captured = Surface::CaptureWindow(hPopup);
    // Makes TrackPopupMenu return; without it the test would hang in the menu loop.
    EndMenu();
}

TEST_F(AlphaMenuTest, ARealPopupIsMeasuredAndDrawnThroughTheMenuObject)
{
    Bar bar({Button(kBarOnly, IDI_AC_GREEN)});
    CFrameWnd* pOwner = new CFrameWnd;
    ASSERT_TRUE(pOwner->Create(nullptr, "owner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 300)));
    // Otherwise MFC disables every item that has no command handler as the popup opens, and the
    // icons would be painted gray.
    pOwner->m_bAutoMenuEnable = FALSE;
    pOwner->ShowWindow(SW_SHOW);
    // Drops an earlier picture, so the assertion below can be met by this run alone.
    g_captured.reset();
    // With no window the system picks the timer id and passes it to CaptureMenu, which uses it to
    // stop the timer.
    SetTimer(nullptr, 0, 50, CaptureMenu);
    // The owner window receives the measure and draw messages, and MFC routes them on to the menu
    // object.
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN, 100, 100, pOwner);
    quarn::test::PumpPending();
    ASSERT_NE(nullptr, g_captured);
    quarn::test::SaveForCurrentTest(*g_captured, "popup");

    // Items of 20 pixels and a separator of 9 below the menu's border.
    const int nBorder = (g_captured->height() - (6 * 20 + 9)) / 2;
    const COLORREF table = ExpectedBlend(crMenu, Opaque(kRed), 180);
    const COLORREF barOnly = ExpectedBlend(crMenu, Opaque(kGreen), 180);
    EXPECT_PIXEL(*g_captured, nBorder + 3 + 8, nBorder + 2 + 8, table);
    EXPECT_PIXEL(*g_captured, nBorder + 3 + 8, nBorder + 40 + 2 + 8, barOnly);
    EXPECT_PIXEL(*g_captured, nBorder + 30, nBorder + 60 + 3, GetSysColor(COLOR_BTNSHADOW));
    // kNone starts after the separator's end at 69 and two more items, so this is where its icon
    // would be.
    EXPECT_PIXEL(*g_captured, nBorder + 3 + 8, nBorder + 69 + 20 + 20 + 2 + 8, crMenu);
    pOwner->DestroyWindow();
}

// Runs only as the child of AlphaMenuRestricted.LooksLikeABitmapMenu.
TEST(AlphaMenuRestrictedChild, Compare)
{
    if (!quarn::test::IsVersionChildRun())
        GTEST_SKIP() << "only under a version override";
    // Gives kShared a toolbar icon that must stay out of the alpha menu here; if it were drawn,
    // the pixel comparison would count it.
    Bar bar({Button(kShared, IDI_AC_GREEN)});
    TestAlphaMenu alpha;
    CBitmapMenu plain;
    BuildPopup(alpha, kItems, 7);
    BuildPopup(plain, kItems, 7);
    ALPHAMENUMAP map[] = {{kTable, IDI_AC_RED}};
    alpha.AddAlphaBitmaps(nullptr, "TICON", map, 1);
    CImageList images;
    const COLORREF colors[] = {kBlue};
    MakeImageList(images, colors, 1);
    CItemBitmap binding(kTable, &images, 0);
    // Added through `alpha` alone, yet the binding lands in the static CBitmapMenu::m_listBitmaps,
    // so `plain` draws with it too.
    alpha.AddBitmaps(&binding, 1);
    // Counts differing pixels over 3 commands, 4 states and 120 * 20 pixels each, 28800
    // comparisons in all.
    int nDifferent = 0;
    for (UINT nID : {(UINT)kTable, (UINT)kShared, (UINT)kNone})
        for (UINT nState : {0u, (UINT)ODS_SELECTED, (UINT)ODS_GRAYED, (UINT)ODS_CHECKED}) {
            auto a = Draw(alpha, nID, nState);
            auto b = Draw(plain, nID, nState);
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 120; ++x)
                    nDifferent += a->color(x, y) != b->color(x, y);
        }
    // The static list holds pointers to bindings, and `binding` is a local that is about to go.
    CBitmapMenu::m_listBitmaps.RemoveAll();
    // This line is the child's result: the parent test searches the output for its exact wording,
    // so the two texts have to change together.
    printf("restricted=%d available=%d different=%d\n", glAlphaHelper.IsRestrictedOS() ? 1 : 0,
           alpha.m_bAlphaAvailable ? 1 : 0, nDifferent);
    fflush(stdout);
}

TEST(AlphaMenuRestricted, LooksLikeABitmapMenu)
{
    // Keeps a child process from starting another child.
    if (quarn::test::IsVersionChildRun())
        GTEST_SKIP();
    std::string output;
    // The second argument has to match the suite and name of the child test above. Exit code 0
    // alone is not enough, since a skipped test also succeeds, hence the search for the printed
    // line.
    EXPECT_EQ(0, quarn::test::RunSelfWithWindowsVersion("nt40", "AlphaMenuRestrictedChild.Compare",
                                                        &output))
        << output;
    EXPECT_NE(std::string::npos, output.find("restricted=1 available=0 different=0")) << output;
}

}  // namespace
