// The bitmap button's layout, sizes and faces: alignments of image and caption, fitting sizes,
// wrapped captions, and the pixels of each look.
#include <testsupport/pump.h>

#include <string.h>

#include "buttons_fixture.h"

using namespace buttons_test;
using quarn::test::Surface;

namespace {

const COLORREF kMagenta = RGB(255, 0, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kTeal = RGB(0, 128, 128);

// Measures in the stock GUI font on the screen device, so expected sizes follow the machine's font
// instead of being fixed numbers. The old font is selected back before the device context is
// released; the stock font is not ours to delete.
CSize GuiTextExtent(const char* psz)
{
    HDC hDC = GetDC(nullptr);
    HGDIOBJ hOld = SelectObject(hDC, GetStockObject(DEFAULT_GUI_FONT));
    SIZE size;
    GetTextExtentPoint32A(hDC, psz, int(strlen(psz)), &size);
    SelectObject(hDC, hOld);
    ReleaseDC(nullptr, hDC);
    return CSize(size);
}

// The first pixel of a colour, row by row; (-1, -1) when there is none.
CPoint FindFirst(const Surface& surface, COLORREF color)
{
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            if (surface.color(x, y) == color)
                return CPoint(x, y);
    return CPoint(-1, -1);
}

struct Layout {
    CRect image;
    CRect text;
};

// Runs the button's own layout over its current client area and keeps the image and caption
// rectangles. The remaining output rectangle is dropped, as no test here looks at it.
Layout Distribute(TestButton& button, UINT nState = 0)
{
    CRect client, out;
    button.GetClientRect(client);
    Layout layout;
    button.DistributeSpace(nState, client, out, layout.image, layout.text);
    return layout;
}

// The default rectangle gives a 120 by 50 button, which is where fixed coordinates such as 119, 49
// come from. As a child window, the button is destroyed before its host.
struct LookHost {
    HostWnd host;
    TestButton button;
    explicit LookHost(const char* text = "Go", CRect rect = CRect(10, 10, 130, 60), DWORD style = 0)
    {
        EXPECT_TRUE(host.CreateHost());
        CreateButton(host, button, text, rect, style);
    }
    ~LookHost()
    {
        button.DestroyWindow();
        host.DestroyWindow();
    }
};

}  // namespace

TEST(BitmapButtonLayout, ImageAndCaptionPlacesByAlignment)
{
    const CSize go = GuiTextExtent("Go");
    // In the first case the image keeps 5 pixels to the edge and spans 5 to 37, centred at (50 -
    // 32) / 2 = 9. The caption starts 5 further on at 42 and stops 7 before the right edge, at
    // 113. The second case mirrors this: 120 - 5 - 32 = 83 for the image, and 83 - 5 = 78 where
    // the caption ends.
    struct Case {
        DWORD dwStyle;
        int cy;
        CRect image;
        CRect text;
    };
    // 120-pixel buttons with a 32x32 image; the caption gets the room left beside or under it.
    const Case cases[] = {
        {BS_CENTER | BS_VCENTER, 50, CRect(5, 9, 37, 41), CRect(42, 18, 113, 18 + go.cy)},
        {BS_RIGHT | BS_VCENTER, 50, CRect(83, 9, 115, 41), CRect(7, 18, 78, 18 + go.cy)},
        {BS_CENTER | BS_TOP, 80, CRect(44, 5, 76, 37),
         CRect((120 - (go.cx + 14)) / 2 + 7, 42, 0, 74)},
        {BS_CENTER | BS_BOTTOM, 80, CRect(44, 43, 76, 75),
         CRect((120 - (go.cx + 14)) / 2 + 7, 6, 0, 38)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dwStyle);
        LookHost b("Go", CRect(0, 0, 120, c.cy), c.dwStyle);
        ASSERT_TRUE(b.button.LoadIcon(IDI_BT_FOUR, FALSE, 32, 32));
        const Layout layout = Distribute(b.button);
        EXPECT_EQ(c.image, layout.image);
        CRect text = c.text;
        // A right edge of 0 marks the cases whose caption is centred, where the edge depends on
        // the font. For a caption 14 pixels wide the left edge is (120 - 28) / 2 + 7 = 53 and the
        // right edge becomes 67.
        if (text.right == 0)
            text.right = text.left + go.cx;
        EXPECT_EQ(text, layout.text);
    }
}

TEST(BitmapButtonLayout, ImageLargerThanTheButtonShrinksToTheMargins)
{
    LookHost b("", CRect(0, 0, 20, 20));
    ASSERT_TRUE(b.button.LoadIcon(IDI_BT_FOUR, FALSE, 32, 32));
    // A margin of 5 on each side leaves 20 - 10 = 10 pixels, so the 32-pixel image shrinks to fit.
    EXPECT_EQ(CRect(5, 5, 15, 15), Distribute(b.button).image);
    b.button.SetWindowPos(nullptr, 0, 0, 8, 8, SWP_NOMOVE | SWP_NOZORDER);
    // At 8 pixels the two margins together exceed the button, and the image rectangle must come
    // out empty, not inverted.
    EXPECT_TRUE(Distribute(b.button).image.IsRectEmpty());
}

TEST(BitmapButtonLayout, SizedToContentTheCaptionAndImageFitUnclipped)
{
    const CSize caption = GuiTextExtent("Start the engine");
    for (DWORD dwStyle : {DWORD(BS_VCENTER | BS_CENTER), DWORD(BS_VCENTER | BS_RIGHT),
                          DWORD(BS_TOP | BS_LEFT), DWORD(BS_BOTTOM | BS_CENTER)}) {
        SCOPED_TRACE(dwStyle);
        LookHost b("Start the engine", CRect(0, 0, 30, 20), dwStyle);
        // The button starts at 30 by 20, too small for either part, and TRUE makes the load resize
        // it to its content. The fitting size asked for afterwards must agree with the size it
        // took.
        ASSERT_TRUE(b.button.LoadIcon(IDI_BT_FOUR, TRUE, 32, 32));
        const CSize size = b.button.GetButtonSize();
        EXPECT_EQ(b.button.GetFitButtonSize(), size);
        const Layout layout = Distribute(b.button);
        EXPECT_EQ(CSize(32, 32), layout.image.Size());
        // The caption may get more width than it needs but never less; its height has to match the
        // measured line exactly.
        EXPECT_GE(layout.text.Width(), caption.cx);
        EXPECT_EQ(caption.cy, layout.text.Height());
        CRect both;
        // IntersectRect returns FALSE when the rectangles share no area, so this checks that
        // caption and image do not overlap.
        EXPECT_FALSE(both.IntersectRect(layout.image, layout.text));
        const CRect client(CPoint(0, 0), size);
        // A part lies wholly inside the client area exactly when cutting it to that area changes
        // nothing.
        for (const CRect& part : {layout.image, layout.text}) {
            CRect inside;
            inside.IntersectRect(client, part);
            EXPECT_EQ(part, inside);
        }
    }
}

TEST(BitmapButtonLayout, FittingSizesOfEmptyAndDropDownButtons)
{
    LookHost b("");
    // With neither caption nor image only the caption margins remain: 7 on the left and right, 6
    // above and below, hence 14 by 12.
    EXPECT_EQ(CSize(14, 12), b.button.GetFitButtonSize());
    const int nArrow = b.button.m_nDropDownArrowWidth;
    EXPECT_GT(nArrow, 0);
    b.button.SetStyleEx(BXS_DROPDOWN, FALSE);
    // The arrow reserves its own width plus 2 pixels, in width only. The fitting size grows by the
    // same amount: with an arrow of 10 it would be 14 + 12 = 26 wide.
    EXPECT_EQ(CSize(nArrow + 2, 0), b.button.GetReservedSpace());
    EXPECT_EQ(CSize(14 + nArrow + 2, 12), b.button.GetFitButtonSize());
    b.button.SetStyleEx(BXS_DROPDOWN | BXS_NO_ARROW, FALSE);
    // Without an arrow nothing is reserved, even though the button is still a drop-down.
    EXPECT_EQ(CSize(0, 0), b.button.GetReservedSpace());
}

TEST(BitmapButtonLayout, LongMultiLineCaptionWrapsToAPleasantBlock)
{
    const char* pszText =
        "A caption of one long sentence that the button wraps over a few lines of its face";
    LookHost b(pszText, CRect(0, 0, 60, 20), BS_MULTILINE);
    const CSize size = b.button.GetTextSize(TRUE);
    // Guards the divisions below against a height of zero.
    ASSERT_GT(size.cy, 0);
    // The block must be wider than high, but less than 2.6 times as wide. A block of 200 by 91
    // passes with a ratio of about 2.2; one of 300 by 39, at 7.7, is too flat.
    EXPECT_LT(float(size.cx) / float(size.cy), 2.6f);
    EXPECT_LT(float(size.cy) / float(size.cx), 1.0f);
    EXPECT_GT(size.cy, GuiTextExtent(pszText).cy);

    // A word longer than any width keeps the search from settling; it still ends.
    b.button.SetWindowText("Supercalifragilisticexpialidocious");
    // There is no place to break a single word, so the answer is its plain one-line extent.
    EXPECT_EQ(GuiTextExtent("Supercalifragilisticexpialidocious"), b.button.GetTextSize(TRUE));
}

TEST(BitmapButtonLook, TrackLookIsFlatAtRestAndRaisedUnderTheMouse)
{
    LookHost b;
    ASSERT_TRUE(b.button.LoadBitmap(IDB_BT_FOUR, FALSE, kMagenta));
    ASSERT_TRUE(b.button.SetTrackLook(TRUE));
    // The red text colour is set so that it can be told from the black used at rest; it may show
    // up only when the mouse is over the button.
    b.button.SetTextColor(kRed);
    const Layout layout = Distribute(b.button);

    auto rest = Paint(b.button);
    EXPECT_PIXEL(*rest, 0, 0, COXBitmapButton::m_defaultButtonColor);
    // This point lies in the red band of the image. At rest the gray variant is drawn and red
    // turns into the middle gray; under the mouse the same point is red again.
    EXPECT_PIXEL(*rest, layout.image.left + 4, layout.image.top + 8, RGB(128, 128, 128));
    EXPECT_EQ(0, CountPixels(*rest, layout.text, kRed));
    EXPECT_GT(CountPixels(*rest, layout.text, RGB(0, 0, 0)), 5);

    // Setting the flag directly gives the hot look without moving the real cursor. The layout is
    // not computed again, as both faces are checked at the same places.
    b.button.m_bMouseOver = TRUE;
    auto hot = Paint(b.button);
    EXPECT_NE(COXBitmapButton::m_defaultButtonColor, hot->color(0, 0));
    EXPECT_PIXEL(*hot, layout.image.left + 4, layout.image.top + 8, kRed);
    // The glyph pixels depend on font rendering, so the test asks only for more than a handful and
    // not for an exact number.
    EXPECT_GT(CountPixels(*hot, layout.text, kRed), 5);
    quarn::test::SaveForCurrentTest(*rest, "rest");
    quarn::test::SaveForCurrentTest(*hot, "hot");
}

TEST(BitmapButtonLook, PressedAndCheckedButtonsShiftTheirContent)
{
    LookHost b;
    ASSERT_TRUE(b.button.LoadBitmap(IDB_BT_FOUR, FALSE, kMagenta));
    // The first red pixel serves as a marker for the image. The whole image moves together, so the
    // difference between two such points is the shift of the content.
    const CPoint normal = FindFirst(*Paint(b.button), kRed);
    ASSERT_NE(CPoint(-1, -1), normal);
    // A pressed button shifts by 2 pixels in each direction, a checked one that is not pressed by
    // 1.
    EXPECT_EQ(normal + CPoint(2, 2), FindFirst(*Paint(b.button, ODS_SELECTED), kRed));
    b.button.SetStyleEx(BXS_TOGGLE, FALSE);
    b.button.SetStateEx(BXST_CHECKED, FALSE);
    EXPECT_EQ(normal + CPoint(1, 1), FindFirst(*Paint(b.button), kRed));
}

TEST(BitmapButtonLook, DisabledAndPseudoDisabledButtonsLookTheSame)
{
    LookHost b;
    ASSERT_TRUE(b.button.LoadBitmap(IDB_BT_FOUR, FALSE, kMagenta));
    const Layout layout = Distribute(b.button);
    b.button.EnableWindow(FALSE);
    auto disabled = Paint(b.button, ODS_DISABLED);
    EXPECT_EQ(0, CountPixels(*disabled, layout.image, kRed));
    EXPECT_EQ(0, CountPixels(*disabled, layout.text, RGB(0, 0, 0)));
    // The disabled caption is embossed, so the highlight colour has to appear where the black text
    // was.
    EXPECT_GT(CountPixels(*disabled, layout.text, GetSysColor(COLOR_BTNHIGHLIGHT)), 5);

    // The button is enabled again before the mode changes, so that the following
    // EnableWindow(FALSE) is handled by the pseudo-disable mode and the window itself remains
    // enabled, as the assertion checks.
    b.button.EnableWindow(TRUE);
    ASSERT_TRUE(b.button.SetPseudoDisableMode(TRUE));
    b.button.EnableWindow(FALSE);
    ASSERT_TRUE(IsWindowEnabled(b.button.m_hWnd));
    // No ODS_DISABLED is passed here, unlike in the first painting: the system sees an enabled
    // window, and the look has to come from the button's own state.
    auto pseudo = Paint(b.button);
    // Counts the pixels that differ from the truly disabled face, each comparison adding 0 or 1.
    // The surfaces compared are paintings of the same button at one size, so the coordinates
    // match.
    const auto differences = [&](const Surface& other) {
        int nDifferent = 0;
        for (int y = 0; y < other.height(); ++y)
            for (int x = 0; x < other.width(); ++x)
                nDifferent += other.color(x, y) != disabled->color(x, y);
        return nDifferent;
    };
    EXPECT_EQ(0, differences(*pseudo));
    quarn::test::SaveForCurrentTest(*pseudo);

    // The embossed caption is the caption alone, not the tooltip text after it.
    b.button.SetToolTipText("Starts the run");
    CString text;
    b.button.GetWindowText(text);
    ASSERT_STREQ("Go\nStarts the run", text);
    // The window text now has a second line, and even one pixel of it in the embossed caption
    // would make the count differ from 0.
    EXPECT_EQ(0, differences(*Paint(b.button)));
}

TEST(BitmapButtonLook, DropDownArrowAndSeparator)
{
    LookHost b("Go", CRect(10, 10, 110, 40));
    b.button.SetStyleEx(BXS_DROPDOWN, FALSE);
    const int nArrow = b.button.m_nDropDownArrowWidth;
    // The button is 100 pixels wide, and the arrow sits 2 pixels in from the right edge. With an
    // arrow 10 wide, the strip runs from 88 to 98.
    const CRect strip(100 - nArrow - 2, 5, 100 - 2, 25);
    auto face = Paint(b.button);
    EXPECT_GT(CountPixels(*face, strip, RGB(0, 0, 0)), 3);
    // The separator is looked for in the two columns just left of the strip: with the strip at 88
    // these are columns 85 and 86.
    EXPECT_GT(CountPixels(*face, CRect(strip.left - 3, 5, strip.left - 1, 25),
                          GetSysColor(COLOR_BTNSHADOW)),
              3);
    quarn::test::SaveForCurrentTest(*face);

    b.button.SetStyleEx(BXS_DROPDOWN | BXS_ARROW_RIGHT, FALSE);
    auto right = Paint(b.button);
    // The same strip is compared pixel by pixel, so this shows that the right-pointing arrow is
    // another shape without fixing what either looks like.
    int nDifferent = 0;
    for (int y = strip.top; y < strip.bottom; ++y)
        for (int x = strip.left; x < strip.right; ++x)
            nDifferent += right->color(x, y) != face->color(x, y);
    EXPECT_GT(nDifferent, 3);

    b.button.SetStyleEx(BXS_DROPDOWN | BXS_NO_ARROW, FALSE);
    auto none = Paint(b.button);
    EXPECT_EQ(0, CountPixels(*none, strip, RGB(0, 0, 0)));
}

TEST(BitmapButtonLook, FocusMarksAndIndeterminateCaption)
{
    LookHost b;
    auto focused = Paint(b.button, ODS_FOCUS);
    // Opposite corners of the 120 by 50 face are black when the focus frame is drawn. In the track
    // look under the mouse the corner must not be black, even with the focus.
    EXPECT_PIXEL(*focused, 0, 0, RGB(0, 0, 0));
    EXPECT_PIXEL(*focused, 119, 49, RGB(0, 0, 0));
    b.button.SetTrackLook(TRUE);
    b.button.m_bMouseOver = TRUE;
    EXPECT_NE(RGB(0, 0, 0), Paint(b.button, ODS_FOCUS)->color(0, 0));

    // The mouse-over flag is still set from above; turning the track look off is enough to return
    // to the ordinary face.
    b.button.SetTrackLook(FALSE);
    b.button.SetStyleEx(BXS_TOGGLE | BXS_TOGGLE_3STATE, FALSE);
    b.button.SetStateEx(BXST_CHECKED | BXST_INDETERMINATE, FALSE);
    const Layout layout = Distribute(b.button);
    auto indeterminate = Paint(b.button);
    EXPECT_EQ(0, CountPixels(*indeterminate, layout.text, RGB(0, 0, 0)));
    // The indeterminate caption is drawn in the shadow colour, with no black left in its
    // rectangle.
    EXPECT_GT(CountPixels(*indeterminate, layout.text, GetSysColor(COLOR_BTNSHADOW)), 5);
}

TEST(BitmapButtonLook, HyperLookDrawsOverTheParentsPixels)
{
    HostWnd host;
    ASSERT_TRUE(host.CreateHost(300, 200, kTeal));
    TestButton button;
    CreateButton(host, button, "Link", CRect(20, 20, 120, 50));
    ASSERT_TRUE(button.LoadBitmap(IDB_BT_FOUR, FALSE, kMagenta));
    // The host paints its teal background before the hyper look is switched on, so that the pixels
    // the button captures from its parent are already there.
    host.UpdateWindow();
    ASSERT_TRUE(button.SetHyperLook(TRUE));
    quarn::test::PumpPending();
    button.UpdateWindow();
    EXPECT_TRUE(button.m_bBackgroundCaptured);
    auto face = Paint(button, ODS_FOCUS);
    // The two points are one pixel inside opposite corners of the 100 by 30 button. Teal there
    // shows that neither a button face nor a focus frame covers the parent's pixels.
    EXPECT_PIXEL(*face, 1, 1, kTeal);
    EXPECT_PIXEL(*face, 98, 28, kTeal);
    quarn::test::SaveForCurrentTest(*face);
    // Disabled, a hyper-look button keeps its normal image.
    button.EnableWindow(FALSE);
    EXPECT_NE(CPoint(-1, -1), FindFirst(*Paint(button), kRed));
    button.DestroyWindow();
    host.DestroyWindow();
}
