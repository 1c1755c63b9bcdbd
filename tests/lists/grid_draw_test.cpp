// Grid drawing: selection colours by focus and state, disabled rows, grid lines and their
// orientation, check boxes from the host's bitmap, alignment within a cell.
#include <testsupport/pump.h>
#include <testsupport/surface.h>

#include "lists_fixture.h"

using namespace lists_test;
using quarn::test::Surface;

namespace {

const COLORREF kLine = RGB(200, 0, 0);
// The platform hands owner drawing the row 2 pixels right of its bounds.
const int kDrawShift = 2;

// Make has to run first in a test: it creates the grid inside the frame, fills it with three rows
// of three 100 pixel columns and measures row 1. Print then renders the client area into a
// surface, and the tests compare single pixels at positions worked out from row1 and kDrawShift.
class GridDrawTest : public ListsTest {
protected:
    void Make(DWORD dwStyle)
    {
        ASSERT_TRUE(grid.Create(dwStyle, CRect(10, 10, 330, 150), frame, 100));
        // The same stock font is selected for the expected picture in CellTextsSitWhereTheyBelong,
        // so the glyphs can match pixel for pixel.
        grid.SetTextFont(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
        FillGrid(grid, 3, 3, 100);
        // Measured last, once the font is set and row 1 exists. A test that changes the layout
        // later has to measure again.
        grid.GetItemRect(1, row1, LVIR_BOUNDS);
    }
    void TearDown() override
    {
        // The grid is a child of the frame, so its window goes before the base class takes its own
        // things down.
        grid.DestroyWindow();
        ListsTest::TearDown();
    }
    // Magenta is the fill for pixels the grid does not paint. The focus frame test relies on it to
    // see that nothing was drawn right of the last column.
    std::unique_ptr<Surface> Print() { return Surface::PrintClient(grid.m_hWnd, RGB(255, 0, 255)); }
    CTestGrid grid;
    CRect row1;
};

TEST_F(GridDrawTest, SelectedRowsByFocusStyleAndState)
{
    // The style bit is masked out so that the first check sees an unfocused grid without it;
    // SetShowSelAlways turns it on further down.
    Make(kGridStyle & ~LVS_SHOWSELALWAYS);
    grid.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    const int x = 250, y = row1.top + 2;  // inside the last column, clear of its text

    frame->SetFocus();
    EXPECT_PIXEL(*Print(), x, y, window) << "no focus, no LVS_SHOWSELALWAYS";
    grid.SetFocus();
    EXPECT_PIXEL(*Print(), x, y, highlight);
    // Turning the selection display off hides the highlight even while the grid has the focus.
    grid.SetShowSel(FALSE);
    EXPECT_PIXEL(*Print(), x, y, window);
    grid.SetShowSel(TRUE);
    grid.SetShowSelAlways(TRUE);
    frame->SetFocus();
    EXPECT_PIXEL(*Print(), x, y, highlight) << "LVS_SHOWSELALWAYS";
    // Disabling overrides the highlight that was showing a moment ago. The second sample, 2 pixels
    // below row1.bottom, lies in row 2, which is not selected.
    grid.EnableWindow(FALSE);
    auto disabled = Print();
    EXPECT_PIXEL(*disabled, x, y, ::GetSysColor(COLOR_INACTIVEBORDER));
    EXPECT_PIXEL(*disabled, x, row1.bottom + 2, ::GetSysColor(COLOR_INACTIVEBORDER))
        << "unselected rows too";
}

TEST_F(GridDrawTest, GridLinesAlternateAndFollowTheirOrientation)
{
    Make(kGridStyle);
    grid.SetGridLines(TRUE, kLine, FALSE);
    // Both variables start with values other than the expected ones, so the getter has to write
    // them.
    BOOL bOn = FALSE;
    COLORREF crColor = 0;
    grid.GetGridLines(bOn, crColor);
    EXPECT_TRUE(bOn);
    EXPECT_EQ(crColor, kLine);

    auto both = Print();
    // The vertical line of column 0 at its last pixel, every other pixel, from an even row.
    const int x = row1.left + kDrawShift + 99;
    // Rounds up to an even y, where the dots of the vertical line fall: a top of 17 gives 18, a
    // top of 20 stays 20.
    const int y0 = row1.top + row1.top % 2;
    EXPECT_PIXEL(*both, x, y0, kLine);
    EXPECT_TRUE(both->color(x, y0 + 1) != kLine);
    EXPECT_PIXEL(*both, x, y0 + 2, kLine);
    // The line under the row.
    const int nRed = [&] {
        int n = 0;
        for (int i = 0; i < 300; ++i)
            n += both->color(i, row1.bottom - 1) == kLine;
        return n;
    }();
    // Of 300 sampled pixels an alternating line colours about 150, a solid one would colour 300
    // and a missing one hardly any. The bounds leave room for where the pattern starts.
    EXPECT_GT(nRed, 100);
    EXPECT_LT(nRed, 200) << "alternating pixels";
    // The last column has its own line at its last pixel, 3 * 100 - 1 = 299 from the drawing
    // origin.
    EXPECT_PIXEL(*both, row1.left + kDrawShift + 299, y0, kLine);
    EXPECT_TRUE(both->color(row1.left + kDrawShift + 305, y0) != kLine)
        << "no line past the last column";

    // The first argument switches the horizontal lines, the second the vertical ones.
    grid.SetGridLineOrientation(FALSE, TRUE);
    auto vertical = Print();
    EXPECT_PIXEL(*vertical, x, y0, kLine);
    int nHorizontal = 0;
    // Stops at 97 because the vertical line of column 0 stands at kDrawShift + 99 = 101 from the
    // row's left edge and would be counted as part of a horizontal one.
    for (int i = 0; i < 98; ++i)
        nHorizontal += vertical->color(i, row1.bottom - 1) == kLine;
    EXPECT_EQ(nHorizontal, 0);

    grid.SetGridLineOrientation(TRUE, FALSE);
    auto horizontal = Print();
    // Two neighbouring pixels are sampled, since a dotted line that merely shifted by one pixel
    // would slip past a single sample.
    EXPECT_TRUE(horizontal->color(x, y0) != kLine && horizontal->color(x, y0 + 1) != kLine);

    grid.SetGridLines(FALSE, kLine, FALSE);
    auto none = Print();
    EXPECT_TRUE(none->color(x, y0) != kLine && none->color(x, y0 + 1) != kLine);
}

TEST_F(GridDrawTest, CheckBoxesComeFromTheHostBitmap)
{
    Make(kGridStyle);
    grid.SetCheckable(TRUE);
    // The three-state style comes before the values: under a two-state style a check value of 2 is
    // stored as 0.
    grid.SetCheckStyle(BS_AUTO3STATE);
    grid.SetCheck(0, 1);
    grid.SetCheck(1, 2);
    // A value of -1 means that the row has no box at all, unlike 0, which is an empty box.
    grid.SetCheck(2, -1);
    CRect row0, row2;
    grid.GetItemRect(0, row0, LVIR_BOUNDS);
    grid.GetItemRect(2, row2, LVIR_BOUNDS);
    auto picture = Print();
    // The box is 13 pixels high and centred in the row. In a row of 17 pixels it starts (17 - 13)
    // / 2 = 2 pixels below the top.
    const int cy0 = row0.top + (row0.Height() - 13) / 2;
    const int cy1 = row1.top + (row1.Height() - 13) / 2;
    const int x = row0.left + kDrawShift;
    EXPECT_PIXEL(*picture, x, cy0 + 5, RGB(128, 128, 128)) << "the box frame";
    EXPECT_PIXEL(*picture, x + 3, cy0 + 6, RGB(0, 0, 0)) << "the check mark";
    EXPECT_PIXEL(*picture, x + 5, cy1 + 5, RGB(128, 128, 128)) << "indeterminate";
    EXPECT_TRUE(picture->color(x, row2.top + 5) != RGB(128, 128, 128)) << "no box";
}

TEST_F(GridDrawTest, IconsFollowTheBoxAndTheFocusFrameStopsAtTheLastColumn)
{
    Make(kGridStyle);
    const COLORREF blue = RGB(0, 0, 200);
    CImageList icons;
    ASSERT_TRUE(icons.Create(16, 16, ILC_COLOR24, 1, 0));
    {
        CBitmap bitmap;
        CClientDC screen(nullptr);
        // Made compatible with the screen, not with the memory DC: a fresh memory DC holds a
        // monochrome bitmap, and the blue would be lost.
        bitmap.CreateCompatibleBitmap(&screen, 16, 16);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap* pOld = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 16, 16, blue);
        // The bitmap has to be out of the DC before it is added, because an image list cannot take
        // a bitmap that is still selected into one.
        dc.SelectObject(pOld);
        icons.Add(&bitmap, (CBitmap*)nullptr);
    }
    grid.SetImageList(&icons, LVSIL_SMALL);
    grid.SetCheckable(TRUE);
    grid.SetCheck(0, 1);
    grid.SetCheck(1, -1);
    grid.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    grid.SetFocus();
    CRect row0, row2;
    grid.GetItemRect(0, row0, LVIR_BOUNDS);
    grid.GetItemRect(2, row2, LVIR_BOUNDS);
    auto picture = Print();
    const int x = row0.left + kDrawShift;
    const int mid0 = (row0.top + row0.bottom) / 2, mid1 = (row1.top + row1.bottom) / 2;
    // The box takes the 13 pixels from x to x + 12, so the icon begins at x + 13. In row 1, which
    // has no box, the same icon covers x to x + 15.
    EXPECT_PIXEL(*picture, x + 13, mid0, blue) << "the icon after the box";
    EXPECT_TRUE(picture->color(x + 12, mid0) != blue);
    EXPECT_PIXEL(*picture, x, mid1, blue) << "no box: the icon at the cell's left edge";
    EXPECT_PIXEL(*picture, x + 15, mid1, blue);
    EXPECT_TRUE(picture->color(x + 16, mid1) != blue);
    // A strip of 16 by 8 pixels inside the icon of the selected row. Some of its 128 pixels must
    // stay pure blue and some must not, which tells a blended icon from a plain or a missing one.
    const CRect icon2(x + 13, row2.top + 4, x + 29, row2.top + 12);
    const int nBlue = quarn::test::CountPixels(*picture, icon2, blue);
    EXPECT_GT(nBlue, 0);
    EXPECT_LT(nBlue, icon2.Width() * icon2.Height()) << "blended as selected";

    // The dotted frame spans the three columns and nothing to their right.
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    // Both counts run along the top pixel row of row 2. Inside the columns a dotted frame replaces
    // about 150 of 300 highlight pixels; the 12 pixels to the right must still have the fill
    // colour.
    int nInside = 0, nOutside = 0;
    for (int i = x; i < x + 300; ++i)
        nInside += picture->color(i, row2.top) != highlight;
    for (int i = x + 300; i < x + 312; ++i)
        nOutside += picture->color(i, row2.top) != RGB(255, 0, 255);
    EXPECT_GT(nInside, 100);
    EXPECT_LT(nInside, 200) << "every other pixel";
    EXPECT_EQ(nOutside, 0);
    // Taken back while icons still exists: the local list is destroyed at the end of the test, but
    // the grid's window lives on until TearDown.
    grid.SetImageList(nullptr, LVSIL_SMALL);
}

// Every cell of a row against the same texts drawn where they belong: 1 pixel below the cell's
// top, 2 pixels in from each side, aligned as the column, cut with an ellipsis.
TEST_F(GridDrawTest, CellTextsSitWhereTheyBelong)
{
    Make(kGridStyle);
    LVCOLUMN column = {};
    // With this mask alone SetColumn changes the alignment and leaves the widths and titles as
    // FillGrid made them.
    column.mask = LVCF_FMT;
    column.fmt = LVCFMT_CENTER;
    grid.SetColumn(1, &column);
    column.fmt = LVCFMT_RIGHT;
    grid.SetColumn(2, &column);
    // The first text has an ampersand that must show as typed, and the third is too long for 100
    // pixels, so it exercises the ellipsis.
    const char* texts[] = {"Left & text", "Mid", "A long text that cannot fit in its cell"};
    for (int c = 0; c < 3; ++c)
        grid.SetItemText(1, c, texts[c]);
    auto picture = Print();

    // The same size as the printed picture, so one pair of coordinates addresses the same pixel in
    // both.
    Surface expected(picture->width(), picture->height());
    HGDIOBJ hOld = ::SelectObject(expected.dc(), ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetTextColor(expected.dc(), ::GetSysColor(COLOR_WINDOWTEXT));
    ::SetBkColor(expected.dc(), ::GetSysColor(COLOR_WINDOW));
    const UINT formats[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    const int x0 = row1.left + kDrawShift;
    for (int c = 0; c < 3; ++c) {
        CRect cell(x0 + 100 * c, row1.top, x0 + 100 * (c + 1), row1.bottom);
        ::ExtTextOutA(expected.dc(), cell.left, cell.top, ETO_OPAQUE, &cell, "", 0, nullptr);
        // For column 1 the cell runs from x0 + 100 to x0 + 200 and the text from x0 + 102 to x0 +
        // 198.
        CRect text(cell.left + 2, cell.top + 1, cell.right - 2, cell.bottom);
        ::DrawTextA(expected.dc(), texts[c], -1, &text, formats[c] | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    ::SelectObject(expected.dc(), hOld);
    int nDiffer = 0;
    for (int y = row1.top; y < row1.bottom; ++y)
        for (int x = x0; x < x0 + 300; ++x)
            nDiffer += picture->color(x, y) != expected.color(x, y);
    EXPECT_EQ(nDiffer, 0);
    // The two pictures are saved on a mismatch only, to be compared by eye.
    if (nDiffer != 0) {
        quarn::test::SaveForCurrentTest(*picture, "grid");
        quarn::test::SaveForCurrentTest(expected, "expected");
    }
}

TEST_F(GridDrawTest, TextAlignsInItsCellWithoutPrefixes)
{
    Make(kGridStyle);
    LVCOLUMN column = {};
    column.mask = LVCF_FMT;
    column.fmt = LVCFMT_RIGHT;
    grid.SetColumn(2, &column);
    // Prefix handling would swallow ampersands and underline characters; the run is also far wider
    // than its cell.
    grid.SetItemText(1, 1, "&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&");
    auto picture = Print();
    // The right-aligned text ends 2 pixels inside the cell.
    int nRightmost = -1;
    // Scans from left to right, so the last hit is the rightmost text pixel. If nothing was drawn,
    // nRightmost stays -1 and fails the lower bound.
    for (int x = row1.left + 200; x < row1.left + 310; ++x)
        for (int y = row1.top; y < row1.bottom; ++y)
            if (picture->color(x, y) == ::GetSysColor(COLOR_WINDOWTEXT))
                nRightmost = x;
    // The text rectangle ends before x0 + 298, which makes x0 + 297 the last possible pixel. The 3
    // pixels of slack allow for blank space at the edge of the last glyph.
    EXPECT_GE(nRightmost, row1.left + kDrawShift + 294);
    EXPECT_LE(nRightmost, row1.left + kDrawShift + 297);
    // The long text of ampersands is cut with an ellipsis, not drawn past its cell.
    for (int y = row1.top; y < row1.bottom; ++y)
        EXPECT_TRUE(picture->color(row1.left + 200, y) != ::GetSysColor(COLOR_WINDOWTEXT));
}

}  // namespace
