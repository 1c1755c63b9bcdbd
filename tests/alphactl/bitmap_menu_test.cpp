// The bitmap menu against real menus: bindings, measuring, item painting and the engraved look.
#include "alphactl_fixture.h"

#include <string.h>

#include <string>

using namespace alphactl_test;
using quarn::test::Surface;

namespace {

// kMissing is never appended to the menu under test, so it stands for an id the menu cannot find.
enum : UINT {
    kOpen = 41101,
    kSave = 41102,
    kLong = 41103,
    kNoBinding = 41104,
    kMissing = 41199
};

const MenuItem kItems[] = {
    {kOpen, "Open", 0},
    {0, nullptr, 0},
    {kSave, "Save\tCtrl+S", 0},
    {kNoBinding, "Plain", 0},
};

class BitmapMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BuildPopup(menu, kItems, 4);
        const COLORREF colors[] = {kRed, kBlue, kGreen};
        // Image 0 is red, 1 blue and 2 green; the bindings in the tests refer to these positions.
        MakeImageList(images, colors, 3);
    }
    void TearDown() override
    {
        // The list is static and outlives each test, while the bindings it points to are locals of
        // the test body and already gone here. Left in place, they would be read by the next
        // test's drawing.
        CBitmapMenu::m_listBitmaps.RemoveAll();
        AfxDeleteTempMaps();
    }

    CBitmapMenu menu;
    CImageList images;
};

TEST_F(BitmapMenuTest, BindingsAreListedOncePerPointer)
{
    CItemBitmap bindings[] = {CItemBitmap(kOpen, &images, 0), CItemBitmap(kSave, &images, 1)};
    // The return value counts the bindings newly listed, so the same array gives 2 the first time
    // and 0 the second.
    EXPECT_EQ(2u, menu.AddBitmaps(bindings, 2));
    EXPECT_EQ(0u, menu.AddBitmaps(bindings, 2));
    EXPECT_EQ(2, CBitmapMenu::m_listBitmaps.GetCount());

    // Same command as a listed binding but another address: bindings are matched by pointer, not
    // by id.
    CItemBitmap stranger(kOpen, &images, 2);
    EXPECT_EQ(0u, menu.RemoveBitmaps(&stranger, 1));
    EXPECT_EQ(0u, menu.AddBitmaps(nullptr, 3));
    EXPECT_EQ(0u, menu.RemoveBitmaps(nullptr, 3));
    EXPECT_EQ(2u, menu.RemoveBitmaps(bindings, 2));
    EXPECT_TRUE(CBitmapMenu::m_listBitmaps.IsEmpty());
}

TEST_F(BitmapMenuTest, SynchronizeMakesEveryItemOwnerDrawnWithItsMenu)
{
    for (int nPos = 0; nPos < 4; ++nPos) {
        MENUITEMINFOA mii;
        memset(&mii, 0, sizeof(mii));
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_FTYPE | MIIM_DATA;
        // Looked up by position, since the separator has no id of its own to ask for.
        ASSERT_TRUE(GetMenuItemInfoA(menu.m_hMenu, nPos, TRUE, &mii));
        EXPECT_TRUE(mii.fType & MFT_OWNERDRAW) << nPos;
        EXPECT_EQ((ULONG_PTR)menu.m_hMenu, mii.dwItemData) << nPos;
    }
}

TEST_F(BitmapMenuTest, MeasuresSeparatorsLabelsAndAccelerators)
{
    // Id 0 finds the separator, which AppendMenu stored without an id.
    EXPECT_EQ(CSize(26, 9), Measure(menu, 0));

    const CSize label = MenuTextExtent("Open");
    const CSize open = Measure(menu, kOpen);
    // The 23 extra pixels are the room for the image column beside the text; a label 30 pixels
    // wide would measure 53.
    EXPECT_EQ(label.cx + 23, open.cx);

    const CSize save = Measure(menu, kSave);
    // The tab splits the text: label and accelerator are measured apart, with a gap of 30 between
    // them.
    EXPECT_EQ(MenuTextExtent("Save").cx + MenuTextExtent("Ctrl+S").cx + 30 + 23, save.cx);

    for (UINT nID : {kOpen, kSave}) {
        const CSize size = Measure(menu, nID);
        // Heights depend on the menu font, so the rule is checked instead of a number: at least 20
        // pixels, and even.
        EXPECT_GE(size.cy, 20);
        EXPECT_EQ(0, size.cy % 2);
    }
}

TEST_F(BitmapMenuTest, LongTextsAreMeasuredWhole)
{
    // 150 letters, the tab and 14 more characters make 165, long enough to show up a text that was
    // cut before measuring.
    const std::string label(150, 'W');
    const std::string text = label + "\tCtrl+Shift+F12";
    menu.AppendMenu(MF_STRING, kLong, text.c_str());
    // The new item came after SetUp's Synchronize and is not owner-drawn until this call.
    CBitmapMenu::Synchronize(&menu);
    EXPECT_EQ(MenuTextExtent(label.c_str()).cx + MenuTextExtent("Ctrl+Shift+F12").cx + 30 + 23,
              Measure(menu, kLong).cx);
}

TEST_F(BitmapMenuTest, PopupItemsGetRoomForTheArrowAndMissingItemsAreNotSeparators)
{
    CMenu sub;
    sub.CreatePopupMenu();
    sub.AppendMenu(MF_STRING, kMissing - 1, "Inner");
    // Detached so that the destructor of `sub` does not destroy the handle; once appended, the
    // submenu is destroyed together with its parent menu.
    HMENU hSub = sub.Detach();
    menu.AppendMenu(MF_POPUP, (UINT_PTR)hSub, "More");
    CBitmapMenu::Synchronize(&menu);
    // A popup item has no command id; its submenu handle takes that place. The extra 20 pixels are
    // the room for the arrow.
    EXPECT_EQ(MenuTextExtent("More").cx + 20 + 23, Measure(menu, (UINT)(UINT_PTR)hSub).cx);

    // Not in the menu: measured as an item with no text rather than as a separator.
    const CSize missing = Measure(menu, kMissing);
    EXPECT_EQ(20, missing.cy);
    EXPECT_NE(CSize(26, 9), missing);
}

TEST_F(BitmapMenuTest, ImageChoiceFollowsTheBindings)
{
    // The catch-all binding comes first on purpose: a command with a binding of its own must still
    // find that one further down the list.
    CItemBitmap bindings[] = {
        CItemBitmap(0xFFFFFFFF, &images, 0, &images, 2),  // checked image for every other item
        CItemBitmap(kOpen, &images, 0),                   // normal image only
        CItemBitmap(kSave, &images, 0, &images, 1),
        CItemBitmap(kMissing, nullptr, 0),  // no list: no image
    };
    menu.AddBitmaps(bindings, 4);
    // Images are centred in the 20-pixel item: they start at row 2, and row 10 is the middle.
    const int y = (20 - 16) / 2 + 8;
    struct Case {
        UINT nID;
        UINT nState;
        COLORREF expected;
    } cases[] = {
        {kOpen, 0, kRed},
        {kOpen, ODS_CHECKED, GetSysColor(COLOR_MENU)},  // its own binding decides: none
        {kSave, ODS_CHECKED, kBlue},
        {kNoBinding, ODS_CHECKED, kGreen},  // the -1 binding
        {kNoBinding, 0, GetSysColor(COLOR_MENU)},
        {kMissing, 0, GetSysColor(COLOR_MENU)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nID << " state " << c.nState);
        auto surface = Draw(menu, c.nID, c.nState);
        EXPECT_PIXEL(*surface, 3 + 8, y, c.expected);
    }
}

TEST_F(BitmapMenuTest, SelectedItemsUseTheInvertedMenuTextColour)
{
    CItemBitmap binding(kOpen, &images, 0);
    menu.AddBitmaps(&binding, 1);
    const int nElement = COLOR_MENUTEXT;
    const COLORREF crOld = GetSysColor(COLOR_MENUTEXT);
    // Inverting each channel of (0, 0, 128) gives (255, 255, 127), a colour that cannot be
    // mistaken for the usual highlight text.
    const COLORREF crText = RGB(0, 0, 128);
    // This changes the colour for the whole desktop, so both draws come right after it and the old
    // value is put back before any check can fail.
    SetSysColors(1, &nElement, &crText);
    auto selected = Draw(menu, kOpen, ODS_SELECTED);
    auto idle = Draw(menu, kOpen, 0);
    SetSysColors(1, &nElement, &crOld);

    const RECT text = {24, 0, 120, 20};
    EXPECT_GT(CountPixels(*selected, text, RGB(255, 255, 127)), 5);
    EXPECT_EQ(0, CountPixels(*selected, text, GetSysColor(COLOR_HIGHLIGHTTEXT)));
    EXPECT_GT(CountPixels(*idle, text, crText), 5);
    // The highlight starts right of the image column.
    EXPECT_PIXEL(*selected, 0, 1, GetSysColor(COLOR_MENU));
    EXPECT_PIXEL(*selected, 21, 1, GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_PIXEL(*selected, 119, 18, GetSysColor(COLOR_HIGHLIGHT));
    // The binding has no checked image: a raised frame surrounds the image.
    EXPECT_PIXEL(*selected, 1, 0, GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_PIXEL(*selected, 20, 19, GetSysColor(COLOR_BTNSHADOW));
}

TEST_F(BitmapMenuTest, SeparatorsAreEtchedLines)
{
    // The line takes rows 3 and 4, dark above light, and stops short of the item's left edge.
    auto surface = Draw(menu, 0, 0, 60, 9);
    EXPECT_PIXEL(*surface, 30, 3, GetSysColor(COLOR_BTNSHADOW));
    EXPECT_PIXEL(*surface, 30, 4, GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_PIXEL(*surface, 1, 3, GetSysColor(COLOR_MENU));
    EXPECT_PIXEL(*surface, 30, 6, GetSysColor(COLOR_MENU));
}

TEST_F(BitmapMenuTest, EngravedImagesAreAGrayShapeWithAWhiteShadow)
{
    CImageList square;
    const COLORREF red = kRed;
    MakeImageList(square, &red, 1, TRUE);
    Surface surface(24, 24, RGB(200, 200, 200));
    CDC* pDC = CDC::FromHandle(surface.dc());
    // Blits from monochrome masks take their colours from the DC. These odd ones would show up in
    // the picture if the drawing relied on what the caller had set.
    pDC->SetBkColor(RGB(10, 200, 10));
    pDC->SetTextColor(RGB(200, 10, 10));
    menu.DrawEngravedImage(pDC, CPoint(2, 2), &square, 0);

    // The square covers 4..11 of the cell, so 6..13 of the surface; the shadow 7..14.
    EXPECT_PIXEL(surface, 6, 6, RGB(127, 127, 127));
    EXPECT_PIXEL(surface, 13, 13, RGB(127, 127, 127));
    // Row and column 14 belong to the shadow alone, which is the shape moved one pixel right and
    // down.
    EXPECT_PIXEL(surface, 14, 14, RGB(255, 255, 255));
    EXPECT_PIXEL(surface, 14, 7, RGB(255, 255, 255));
    EXPECT_PIXEL(surface, 5, 5, RGB(200, 200, 200));
    EXPECT_PIXEL(surface, 15, 15, RGB(200, 200, 200));
    // None of the image's own colour may survive the engraving.
    EXPECT_EQ(0, CountPixels(surface, CRect(0, 0, 24, 24), kRed));
}

TEST_F(BitmapMenuTest, GrayedItemsAreEngravedWithShadowedTexts)
{
    CImageList square;
    const COLORREF red = kRed;
    MakeImageList(square, &red, 1, TRUE);
    CItemBitmap binding(kSave, &square, 0);
    menu.AddBitmaps(&binding, 1);
    auto surface = Draw(menu, kSave, ODS_GRAYED);
    // The image starts at (3, 2) and its square at 4, so the shape begins at (7, 6). The shadow's
    // last pixel is 12 into the cell, at (15, 14).
    EXPECT_PIXEL(*surface, 3 + 4, 2 + 4, RGB(127, 127, 127));
    EXPECT_PIXEL(*surface, 3 + 12, 2 + 12, RGB(255, 255, 255));
    const RECT text = {24, 0, 120, 20};
    EXPECT_GT(CountPixels(*surface, text, GetSysColor(COLOR_GRAYTEXT)), 5);
    EXPECT_GT(CountPixels(*surface, text, RGB(255, 255, 255)), 5);
}

TEST_F(BitmapMenuTest, RepeatedDrawsKeepNoGdiObjects)
{
    CImageList square;
    const COLORREF red = kRed;
    MakeImageList(square, &red, 1, TRUE);
    CItemBitmap binding(kSave, &square, 0);
    menu.AddBitmaps(&binding, 1);
    Surface surface(120, 20);
    auto drawAll = [&] {
        // Each state draws the item, reuses the structure for the separator and measures once, so
        // menu fonts, brushes and mask bitmaps are all exercised.
        for (UINT nState : {0u, (UINT)ODS_SELECTED, (UINT)ODS_GRAYED, (UINT)ODS_CHECKED}) {
            DRAWITEMSTRUCT dis = {
                ODT_MENU,        0, kSave, ODA_DRAWENTIRE, nState, (HWND)menu.m_hMenu, surface.dc(),
                {0, 0, 120, 20}, 0};
            menu.DrawItem(&dis);
            dis.itemID = 0;
            menu.DrawItem(&dis);
            Measure(menu, kSave);
        }
    };
    // An unmeasured first round, so that objects kept on purpose are already in the baseline.
    drawAll();
    const int nBefore = LiveGdiObjects();
    for (int i = 0; i < 25; ++i)
        drawAll();
    EXPECT_EQ(nBefore, LiveGdiObjects());
}

TEST_F(BitmapMenuTest, InitializeFindsTheMenuAlongTheChainAndReplacesTheWindowsMenu)
{
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, "menu host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    // Gives the window a menu beforehand, so that Initialize has one to replace.
    HMENU hFirst = CreateMenu();
    AppendMenuA(hFirst, MF_STRING, 1, "first");
    SetMenu(pFrame->m_hWnd, hFirst);

    CBitmapMenu loaded;
    ASSERT_TRUE(loaded.Initialize(IDR_AC_MENU, pFrame));
    EXPECT_EQ(loaded.m_hMenu, GetMenu(pFrame->m_hWnd));
    // The replaced menu is destroyed as well, so a caller must not keep using its handle.
    EXPECT_FALSE(IsMenu(hFirst));
    CMenu* pFile = loaded.GetSubMenu(0);
    ASSERT_NE(nullptr, pFile);
    EXPECT_EQ(3u, pFile->GetMenuItemCount());

    // Destroying a window destroys the menu attached to it. Taking it off first leaves the handle
    // to `loaded`, which still owns it.
    SetMenu(pFrame->m_hWnd, nullptr);
    pFrame->DestroyWindow();
}

}  // namespace
