// The grid's companions and the remaining list behaviour: the header's sort arrow and its
// pressed look, the editor's width rules, the last-row hook, row deletion at the end of the view,
// selection and focus helpers, dialog base units.
#include <testsupport/input.h>
#include <testsupport/pump.h>
#include <testsupport/surface.h>

#include "lists_fixture.h"

using namespace lists_test;
using quarn::test::Surface;

namespace {

// Background expected in the pixel checks. The text test below fills its expected picture with the
// system's button face colour, so both tests hold only while that colour is this grey.
const COLORREF kFace = RGB(245, 245, 245);

// Paints heading `nItem` of `header` through its DrawItem into a fresh surface, with the
// header's font selected as the header itself would have it.
std::unique_ptr<Surface> PaintHeading(COXGridHeader& header, int nItem, UINT nState, CRect& rect)
{
    // The rectangle also goes back to the caller, which counts its pixel positions from it.
    header.GetItemRect(nItem, rect);
    // Ten pixels wider and taller than the heading, on magenta, so that painting outside the
    // heading or leaving a gap in it stands out.
    auto surface = std::make_unique<Surface>(rect.right + 10, rect.bottom + 10, RGB(255, 0, 255));
    HGDIOBJ hOld = ::SelectObject(surface->dc(), (HFONT)header.SendMessage(WM_GETFONT));
    ::SetBkMode(surface->dc(), TRANSPARENT);
    ::SetTextColor(surface->dc(), RGB(0, 0, 0));
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_HEADER;
    dis.itemID = nItem;
    dis.itemAction = ODA_DRAWENTIRE;
    // ODS_SELECTED here stands for a pressed heading; 0 is the heading at rest.
    dis.itemState = nState;
    dis.hwndItem = header.m_hWnd;
    dis.hDC = surface->dc();
    dis.rcItem = rect;
    // Calls the drawing code directly, without the notification a real repaint takes, so a failure
    // points at the drawing itself.
    header.DrawItem(&dis);
    ::SelectObject(surface->dc(), hOld);
    return surface;
}

// Width of a blank in the header's font, the unit d in which the arrow and the text margins are
// laid out. The tests measure it instead of fixing a number, because it changes with the font.
int BlankWidth(COXGridHeader& header)
{
    HDC hdc = ::GetDC(header.m_hWnd);
    // A DC fresh from GetDC carries the system font, so without this the blank would be measured
    // in the wrong one.
    HGDIOBJ hOld = ::SelectObject(hdc, (HFONT)header.SendMessage(WM_GETFONT));
    SIZE size = {};
    ::GetTextExtentPoint32A(hdc, " ", 1, &size);
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(header.m_hWnd, hdc);
    return size.cx;
}

// Adds nothing to the base fixture; it only gives these tests a suite name of their own.
class GridCompanionTest : public GridListTest {};

TEST_F(GridCompanionTest, TheSortArrowSitsAtTheHeadingsRightEdge)
{
    FillGrid(grid, 2, 2, 120);
    grid.SetSortable(TRUE);
    COXGridHeader& header = grid.m_gridHeader;
    const int d = BlankWidth(header);
    // With a blank of one pixel the sampled points would lie too close together to tell the sides
    // of the arrow apart.
    ASSERT_GT(d, 1);
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF dark = ::GetSysColor(COLOR_BTNSHADOW);

    ASSERT_TRUE(grid.SortColumn(1, TRUE));
    CRect r;
    auto up = PaintHeading(header, 1, 0, r);
    // Height of the arrow's base line, 2d above the heading's bottom. For d = 3 the apex is at
    // right - 12 and height 5, the base's last painted pixel at right - 16, and right - 17 is
    // background again.
    const int b = r.bottom - 2 * d;
    EXPECT_PIXEL(*up, r.left + 1, r.top + 1, kFace);
    EXPECT_PIXEL(*up, r.right - 4 * d, 2 * d - 1, light) << "apex";
    EXPECT_PIXEL(*up, r.right - 4 * d, b, light) << "base";
    EXPECT_PIXEL(*up, r.right - 5 * d - 1, b, light) << "base's last painted pixel";
    EXPECT_PIXEL(*up, r.right - 5 * d - 2, b, kFace) << "a line's end pixel is not painted";
    EXPECT_PIXEL(*up, r.right - 5 * d - 1, b - 1, dark) << "left side";

    // Each surface is a snapshot, so the heading has to be painted again after the direction
    // changes. The arrow now has its wide side on top and its tip on the base line.
    ASSERT_TRUE(grid.SortColumn(1, FALSE));
    auto down = PaintHeading(header, 1, 0, r);
    EXPECT_PIXEL(*down, r.right - 3 * d, 2 * d - 1, light) << "top right corner";
    EXPECT_PIXEL(*down, r.right - 4 * d, 2 * d - 1, dark) << "top side";
    EXPECT_PIXEL(*down, r.right - 5 * d - 1, 2 * d - 1, dark);
    EXPECT_PIXEL(*down, r.right - 4 * d - 1, b, dark) << "tip";

    // Pressed: the text moves 1 right and 2 down, the arrow stays.
    char szText[] = "W";
    HDITEM text = {};
    text.mask = HDI_TEXT;
    text.pszText = szText;
    header.SetItem(1, &text);
    auto still = PaintHeading(header, 1, 0, r);
    auto pressed = PaintHeading(header, 1, ODS_SELECTED, r);
    // -1 means no black pixel found yet. Rows are scanned from the top, so the first hit gives the
    // top edge, while the left edge is the smallest x over all rows.
    int nLeftStill = -1, nTopStill = -1, nLeftPressed = -1, nTopPressed = -1;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.left + 40; ++x) {
            if (still->color(x, y) == RGB(0, 0, 0)) {
                if (nTopStill == -1)
                    nTopStill = y;
                if (nLeftStill == -1 || x < nLeftStill)
                    nLeftStill = x;
            }
            if (pressed->color(x, y) == RGB(0, 0, 0)) {
                if (nTopPressed == -1)
                    nTopPressed = y;
                if (nLeftPressed == -1 || x < nLeftPressed)
                    nLeftPressed = x;
            }
        }
    // Without any text found the comparisons below would say nothing about the shift.
    ASSERT_NE(nLeftStill, -1);
    EXPECT_EQ(nLeftStill, r.left + 2 * d) << "2d in from the left";
    EXPECT_EQ(nLeftPressed, nLeftStill + 1);
    EXPECT_EQ(nTopPressed, nTopStill + 1) << "top 2 down, centred in a rectangle 2 lower";
    EXPECT_PIXEL(*pressed, r.right - 4 * d - 1, b, dark) << "the arrow does not move";

    // The header paints the owner-drawn heading through the grid's reflection.
    auto printed = Surface::PrintClient(header.m_hWnd);
    EXPECT_PIXEL(*printed, r.right - 4 * d - 1, b, dark);

    // A new column format keeps the arrow.
    LVCOLUMN column = {};
    column.mask = LVCF_FMT;
    column.fmt = LVCFMT_RIGHT;
    // The new format goes through the list, not the header, and carries no owner-draw flag. The
    // flag must survive, or the system would draw the heading and the arrow would vanish.
    ASSERT_TRUE(grid.SetColumn(1, &column));
    HDITEM format = {};
    format.mask = HDI_FORMAT;
    header.GetItem(1, &format);
    EXPECT_TRUE(format.fmt & HDF_OWNERDRAW);
    EXPECT_EQ(format.fmt & HDF_JUSTIFYMASK, HDF_RIGHT);
    // -1 is the descending order set earlier; a format change must not reset it.
    EXPECT_EQ(header.m_nSortDirection, -1);

    // Direction 0 takes the arrow away.
    header.SortColumn(1, 0);
    HDITEM hdi = {};
    hdi.mask = HDI_FORMAT;
    header.GetItem(1, &hdi);
    EXPECT_FALSE(hdi.fmt & HDF_OWNERDRAW);
    // With the flag gone the control draws the text itself again and needs the string flag to do
    // so.
    EXPECT_TRUE(hdi.fmt & HDF_STRING);
}

// A heading's text against the same text drawn where it belongs: 2d in from each side, and 6d
// more from the right in the sorted column, where the arrow goes.
TEST_F(GridCompanionTest, HeadingTextsLeaveRoomForTheArrow)
{
    // One row and three columns; the middle column is the one tested, 120 pixels wide.
    FillGrid(grid, 1, 3, 120);
    COXGridHeader& header = grid.m_gridHeader;
    const struct {
        int fmt;
        UINT nFormat;
    } aligns[] = {{HDF_LEFT, 0}, {HDF_CENTER, DT_CENTER}, {HDF_RIGHT, DT_RIGHT}};
    const int d = BlankWidth(header);
    for (const auto& align : aligns) {
        char szText[] = "Size";
        HDITEM hdi = {};
        hdi.mask = HDI_TEXT | HDI_FORMAT;
        hdi.fmt = align.fmt | HDF_STRING;
        hdi.pszText = szText;
        header.SetItem(1, &hdi);
        // Sorting follows the format change, so the heading is painted in the sorted state with
        // the alignment under test.
        grid.SortColumn(1, TRUE);
        CRect r;
        auto painted = PaintHeading(header, 1, 0, r);

        // Same size as the painted surface, so that one pair of coordinates addresses the same
        // pixel in both.
        Surface expected(painted->width(), painted->height());
        ::FillRect(expected.dc(), &r, ::GetSysColorBrush(COLOR_BTNFACE));
        HGDIOBJ hOld = ::SelectObject(expected.dc(), (HFONT)header.SendMessage(WM_GETFONT));
        ::SetBkMode(expected.dc(), TRANSPARENT);
        ::SetTextColor(expected.dc(), RGB(0, 0, 0));
        // The right margin is 2d plus the arrow's 6d. With d = 3 in a column 120 wide the text may
        // run from 6 to 96, which is 90 pixels.
        CRect text(r.left + 2 * d, r.top, r.right - 8 * d, r.bottom);
        ::DrawTextA(expected.dc(), szText, -1, &text,
                    DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | DT_NOPREFIX | DT_END_ELLIPSIS |
                        align.nFormat);
        ::SelectObject(expected.dc(), hOld);
        // Differences are counted, so a wrong layout gives one failure for each alignment instead
        // of one for each pixel.
        int nDiffer = 0;
        // The columns stop at right - 5d - 3, just left of the arrow's outermost pixel at right -
        // 5d - 1, because the expected picture has no arrow.
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right - 5 * d - 3; ++x)
                nDiffer += painted->color(x, y) != expected.color(x, y);
        EXPECT_EQ(nDiffer, 0) << "format " << align.fmt;
    }
}

TEST_F(GridCompanionTest, ALockedDividerIgnoresDoubleClicks)
{
    FillGrid(grid, 2, 2, 200);
    CRect item;
    grid.m_gridHeader.GetItemRect(0, item);
    auto doubleClick = [&] {
        // One pixel inside the heading's right edge, where the divider is grabbed. It is worked
        // out on each call, from the edge measured before any resizing.
        const LPARAM at = MAKELPARAM(item.right - 1, item.CenterPoint().y);
        grid.m_gridHeader.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        grid.m_gridHeader.SendMessage(WM_LBUTTONUP, 0, at);
        quarn::test::PumpPending();
    };
    grid.SetResizing(FALSE);
    doubleClick();
    EXPECT_EQ(grid.GetColumnWidth(0), 200);
    grid.SetResizing(TRUE);
    doubleClick();
    // The exact fitted width depends on the font, so only the shrinking is checked.
    EXPECT_LT(grid.GetColumnWidth(0), 200) << "fitted to its texts";
}

// Republishes an inherited member so the test can read the right-hand limit the editor worked out.
class CProbeEdit : public COXGridEdit {
public:
    using COXGridEdit::m_nMaxRight;
};

TEST_F(GridCompanionTest, TheEditorTakesItsImposedPlaceAndStopsAtTheClientEdge)
{
    // The host has no border, so its client area is the full 300 pixels that the widths below are
    // reckoned from.
    CWnd host;
    ASSERT_TRUE(
        host.Create(nullptr, "host", WS_CHILD | WS_VISIBLE, CRect(0, 220, 300, 260), frame, 200));
    CEdit plain;
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                             CRect(10, 5, 60, 25), &host, 1));
    plain.SetFont(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
    CProbeEdit edit;
    // Detach makes the first object give up the window before the second takes it over. Two
    // objects holding one handle would both try to destroy it.
    ASSERT_TRUE(edit.SubclassWindow(plain.Detach()));
    // Asks for a width of cx at x = 40 and returns the width the editor really took, which it may
    // change while the request is carried out.
    auto width = [&](const char* pszText, int cx) {
        edit.SetWindowText(pszText);
        ::SetWindowPos(edit.m_hWnd, nullptr, 40, 5, cx, 20, SWP_NOZORDER);
        CRect rect;
        edit.GetWindowRect(rect);
        return rect.Width();
    };
    edit.Initialize();
    edit.AdjustWindowWidth(15);
    // 100 was asked for, but with no text only the offset of 15 is left.
    EXPECT_EQ(width("", 100), 15) << "an empty editor is as wide as the offset";
    EXPECT_EQ(edit.m_nMaxRight, 300);
    edit.Initialize();
    // From x = 40 to the host's edge at 300 there are 260 pixels, so the 400 asked for is cut
    // down.
    EXPECT_EQ(width("x", 400), 260) << "never past the parent's right edge";
    edit.SetFitToClient(TRUE);
    // Fitting to the client works the other way too: 30 is asked for and 260 comes back.
    EXPECT_EQ(width("x", 30), 260) << "always up to it";
    // The imposed place and height win over the 40, 5 and 20 passed in the next call. The result
    // runs from (100, 3) to the edge at 300, with its bottom at 3 + 17 = 20.
    edit.SetWindowPos(CPoint(100, 3));
    edit.SetWindowHeight(17);
    width("x", 30);
    CRect rect;
    edit.GetWindowRect(rect);
    host.ScreenToClient(rect);
    EXPECT_EQ(rect, CRect(100, 3, 300, 20));
    // The editor is a child of the host, so it is destroyed first, while its parent still exists.
    edit.DestroyWindow();
    host.DestroyWindow();
}

class CHookGrid : public CTestGrid {
public:
    // Counts calls rather than noting that one came, so a hook that fires twice for the same
    // arrival is caught.
    int nAppeared = 0;
    void OnLastRowAppear() override { ++nAppeared; }
};

TEST_F(GridCompanionTest, TheLastRowHookFiresWhenTheEndScrollsIn)
{
    CHookGrid hooked;
    ASSERT_TRUE(hooked.Create(kGridStyle, CRect(10, 220, 300, 330), frame, 101));
    FillGrid(hooked, 40, 2);
    ASSERT_FALSE(hooked.IsLastRowVisible());
    // The limit of 40 ends the loop if paging stops working. Inside it the hook must stay silent
    // as long as the last row is out of view.
    for (int i = 0; i < 40 && !hooked.IsLastRowVisible(); ++i) {
        EXPECT_EQ(hooked.nAppeared, 0);
        hooked.SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    }
    EXPECT_EQ(hooked.nAppeared, 1);
    hooked.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(hooked.nAppeared, 1) << "already in view";
    // Scrolls the last row out again, so that End brings it in a second time. Focus on row 0 gives
    // the key a place to start from.
    hooked.EnsureVisible(0, FALSE);
    hooked.SetItemState(0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    hooked.SetFocus();
    quarn::test::KeyPress(hooked.m_hWnd, VK_END);
    EXPECT_EQ(hooked.nAppeared, 2);
    EXPECT_TRUE(hooked.IsLastRowVisible());
    hooked.DestroyWindow();
}

TEST_F(GridCompanionTest, DeletingARowAtTheEndOfTheViewScrollsUpOneRow)
{
    FillGrid(grid, 40, 2);
    grid.EnsureVisible(39, FALSE);
    const int nTop = grid.GetTopIndex();
    ASSERT_GT(nTop, 0);
    ASSERT_TRUE(grid.DeleteItem(5));
    // The view stood at the end, so with one row fewer the old top index would leave a blank line
    // at the bottom. The top moves up by one instead.
    EXPECT_EQ(grid.GetTopIndex(), nTop - 1);
    EXPECT_TRUE(grid.IsLastRowVisible());

    grid.EnsureVisible(0, FALSE);
    ASSERT_EQ(grid.GetTopIndex(), 0);
    ASSERT_TRUE(grid.DeleteItem(1));
    // At the head of the list there is nothing above to scroll in, so the top index stays 0.
    EXPECT_EQ(grid.GetTopIndex(), 0);
}

TEST_F(GridCompanionTest, SelectionAndFocusHelpers)
{
    // Index -1 means all rows, and with no rows the call still counts as done.
    EXPECT_TRUE(grid.SetCurSel(-1)) << "an empty grid";
    FillGrid(grid, 5, 1);
    EXPECT_EQ(grid.GetCurSel(), -1);
    EXPECT_TRUE(grid.SetCurSel(-1, TRUE));
    EXPECT_EQ(grid.GetSelCount(), 5);
    EXPECT_TRUE(grid.SetCurSel(-1, FALSE));
    EXPECT_EQ(grid.GetSelCount(), 0);
    // Selecting a row adds to the selection. After 3 and then 1 both are selected, and GetCurSel
    // gives the lowest index, not the latest call.
    grid.SetCurSel(3);
    grid.SetCurSel(1);
    EXPECT_EQ(grid.GetCurSel(), 1);
    EXPECT_TRUE(grid.IsSelected(3));
    EXPECT_FALSE(grid.IsSelected(2));
    EXPECT_TRUE(grid.GetMultipleSelection());
    // Going to single selection has to drop the surplus: of rows 1 and 3 only row 1 remains.
    grid.SetMultipleSelection(FALSE);
    EXPECT_FALSE(grid.GetMultipleSelection());
    EXPECT_EQ(grid.GetSelCount(), 1);
    EXPECT_TRUE(grid.IsSelected(1)) << "the first selected row stays";
    grid.SetMultipleSelection(TRUE);
    EXPECT_TRUE(grid.GetMultipleSelection());

    EXPECT_EQ(grid.GetCurFocus(), -1);
    EXPECT_FALSE(grid.SetCurFocus(-1)) << "no row has the focus";
    EXPECT_EQ(grid.GetCurFocus(), -1);
    EXPECT_TRUE(grid.SetCurFocus(2));
    EXPECT_EQ(grid.GetCurFocus(), 2);
    // For the focus, -1 with FALSE means taking it from whichever row has it, here row 2. The
    // earlier call without FALSE failed, as no row had it.
    EXPECT_TRUE(grid.SetCurFocus(-1, FALSE));
    EXPECT_EQ(grid.GetCurFocus(), -1);

    EXPECT_TRUE(grid.GetShowSelAlways());
    EXPECT_TRUE(grid.SetShowSelAlways(FALSE));
    EXPECT_FALSE(grid.GetStyle() & LVS_SHOWSELALWAYS);
}

// Counts the rows the grid asks the list to repaint.
class CRedrawGrid : public CTestGrid {
public:
    // Row indexes in the order they were asked for, repeats included, so the comparison checks
    // order and number as well.
    std::vector<int> redrawn;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The message carries the first and last row, both included. It is only recorded and then
        // passed on, so the list still repaints.
        if (message == LVM_REDRAWITEMS)
            for (int i = (int)wParam; i <= (int)lParam; ++i)
                redrawn.push_back(i);
        return CTestGrid::WindowProc(message, wParam, lParam);
    }
};

TEST_F(GridCompanionTest, TheFocusRepaintsTheSelectedRowsOfThePage)
{
    CRedrawGrid redraw;
    ASSERT_TRUE(
        redraw.Create(kGridStyle & ~LVS_SHOWSELALWAYS, CRect(10, 220, 300, 330), frame, 101));
    FillGrid(redraw, 30, 1);
    const int nPage = redraw.GetCountPerPage();
    // Leaves enough rows below the page, so the expected range is not cut short by the end of the
    // list.
    ASSERT_LT(2 * nPage, 28);
    redraw.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
    // Row 0 gets the focus and is then scrolled out by two lines. That keeps it apart from the
    // page, which starts at row 2.
    redraw.SetItemState(0, LVIS_FOCUSED, LVIS_FOCUSED);
    redraw.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    redraw.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    ASSERT_EQ(redraw.GetTopIndex(), 2);
    frame->SetFocus();
    // Cleared after the focus has moved to the frame, so only the repaints caused by gaining it
    // are recorded.
    redraw.redrawn.clear();
    redraw.SetFocus();
    std::vector<int> expected = {0};
    // The upper bound is included, which makes one row more than a page and so covers a row cut
    // off at the bottom. A page of 5 gives 0, then 2 to 7.
    for (int i = 2; i <= 2 + nPage; ++i)
        expected.push_back(i);
    EXPECT_EQ(redraw.redrawn, expected) << "the focused row, then the top row through a page";

    // With the selection always shown only the focused row changes.
    redraw.ModifyStyle(0, LVS_SHOWSELALWAYS);
    // Cleared after the style change, so that only the loss of the focus is recorded.
    redraw.redrawn.clear();
    frame->SetFocus();
    EXPECT_EQ(redraw.redrawn, std::vector<int>{0});
    redraw.DestroyWindow();
}

TEST_F(GridCompanionTest, DialogBaseUnitsMeasureTheGridsFont)
{
    CClientDC dc(&grid);
    // The DC comes without the grid's font selected; the result must still match that font,
    // measured separately below.
    const DWORD dwUnits = grid.GetDlgBaseUnits(&dc);
    HGDIOBJ hOld = ::SelectObject(dc.m_hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE size = {};
    ::GetTextExtentPoint32A(dc.m_hDC, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52,
                            &size);
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(dc.m_hDC, &tm);
    ::SelectObject(dc.m_hDC, hOld);
    // Average width of the 52 letters, rounded by adding half of 52 first: a total of 340 gives
    // 366 / 52 = 7, where plain division would give 6.
    EXPECT_EQ(LOWORD(dwUnits), (size.cx + 26) / 52);
    EXPECT_EQ(HIWORD(dwUnits), tm.tmHeight);

    CTestGrid plain;
    ASSERT_TRUE(plain.Create(kGridStyle, CRect(10, 220, 300, 330), frame, 101));
    CClientDC plainDC(&plain);
    // Without a font of its own the grid falls back on the system's base units.
    EXPECT_EQ(plain.GetDlgBaseUnits(&plainDC), (DWORD)::GetDialogBaseUnits())
        << "no font given to the grid";
    plain.DestroyWindow();
}

class CProbeGrid : public CTestGrid {
public:
    using COXGridList::m_bInitialized;
    using COXGridList::m_bShowSel;
    using COXGridList::m_textFont;
    using COXGridList::PostEditLabel;
};

TEST_F(GridCompanionTest, ASubclassedListBecomesAGrid)
{
    // The window and its columns are made with plain API calls, before any grid object exists. The
    // grid therefore has to take over a finished list instead of setting up its own.
    HWND hList = ::CreateWindowExA(0, WC_LISTVIEWA, "", kGridStyle, 10, 220, 300, 100,
                                   frame->m_hWnd, (HMENU)102, AfxGetInstanceHandle(), nullptr);
    ASSERT_NE(hList, nullptr);
    LVCOLUMNA column = {};
    column.mask = LVCF_WIDTH | LVCF_TEXT;
    column.cx = 90;
    column.pszText = const_cast<char*>("A");
    ::SendMessageA(hList, LVM_INSERTCOLUMNA, 0, (LPARAM)&column);
    ::SendMessageA(hList, LVM_INSERTCOLUMNA, 1, (LPARAM)&column);
    CProbeGrid subclassed;
    ASSERT_TRUE(subclassed.SubclassWindow(hList));
    // No messages are pumped in between, so the set-up must be complete when SubclassWindow
    // returns.
    EXPECT_TRUE(subclassed.m_bInitialized);
    EXPECT_TRUE(subclassed.m_bShowSel);
    EXPECT_EQ(subclassed.m_gridHeader.m_hWnd, subclassed.GetHeaderCtrlHandle());
    EXPECT_EQ(subclassed.GetNumCols(), 2) << "the columns it came with";
    EXPECT_FALSE(subclassed.GetEditable(0));
    EXPECT_EQ(subclassed.GetTextBkColor(), ::GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(subclassed.GetTextColor(), ::GetSysColor(COLOR_WINDOWTEXT));
    subclassed.DestroyWindow();
}

TEST_F(GridCompanionTest, AFontThatCannotBeCopiedLeavesTheListWithoutOne)
{
    CProbeGrid probe;
    ASSERT_TRUE(probe.Create(kGridStyle, CRect(10, 220, 300, 330), frame, 101));
    const HFONT hDefault = (HFONT)probe.SendMessage(WM_GETFONT);
    // A font object without a handle has no description to copy from, which makes the copy fail.
    CFont none;
    EXPECT_FALSE(probe.SetTextFont(&none, FALSE));
    EXPECT_EQ(probe.m_textFont.m_hObject, ::GetStockObject(SYSTEM_FONT));
    // The failure must not reach the control, which goes on using the font it had before.
    EXPECT_EQ((HFONT)probe.SendMessage(WM_GETFONT), hDefault);
    CFont* pGui = CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT));
    EXPECT_TRUE(probe.SetTextFont(pGui, FALSE));
    EXPECT_NE(probe.m_textFont.m_hObject, pGui->m_hObject) << "a copy";
    // The control draws with the grid's own copy, so the caller's font is not the one in use.
    EXPECT_EQ((HFONT)probe.SendMessage(WM_GETFONT), probe.m_textFont.m_hObject);
    probe.DestroyWindow();
}

TEST_F(GridCompanionTest, EditRequestsNeedAnEditableColumn)
{
    CProbeGrid probe;
    ASSERT_TRUE(probe.Create(kGridStyle, CRect(10, 220, 300, 330), frame, 101));
    FillGrid(probe, 2, 3);
    EXPECT_EQ(probe.EditLabel(0, -1), nullptr);
    EXPECT_FALSE(probe.PostEditLabel(0, -1));
    // Focus alone is enough: Insert works on the focused row, and the row is not selected here.
    probe.SetItemState(0, LVIS_FOCUSED, LVIS_FOCUSED);
    probe.SetFocus();
    quarn::test::KeyPress(probe.m_hWnd, VK_INSERT);
    quarn::test::PumpPending();
    // An empty rectangle is how EditorRect reports that no editor is open.
    EXPECT_EQ(EditorRect(probe), CRect(0, 0, 0, 0));

    // Insert opens the first editable column of the focused row.
    probe.SetEditable(TRUE, 2);
    quarn::test::KeyPress(probe.m_hWnd, VK_INSERT);
    quarn::test::PumpPending();
    const CRect editor = EditorRect(probe);
    EXPECT_EQ(editor.TopLeft(), probe.GetRectFromSubItem(0, 2, FALSE).TopLeft());
    EndEditWith(probe, VK_ESCAPE);

    // A column that is not editable cancels the edit.
    EXPECT_EQ(probe.EditLabel(1, 1), nullptr);
    EXPECT_EQ(EditorRect(probe), CRect(0, 0, 0, 0));
    probe.DestroyWindow();
}

TEST_F(GridCompanionTest, AClickOnASelectedRowEditsTheCellUnderIt)
{
    FillGrid(grid, 3, 3);
    grid.SetEditable(TRUE, 2);
    grid.SetFocus();
    // The row is selected beforehand, because the edit belongs to a click on a row that is already
    // selected.
    grid.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    const CRect cell = grid.GetRectFromSubItem(1, 2, FALSE);
    quarn::test::LeftClick(grid.m_hWnd, cell.left + 10, cell.top + 3);
    // The editor opens some time after the click, so the test waits for it, for three seconds at
    // most.
    EXPECT_TRUE(quarn::test::PumpUntil([&] { return !EditorRect(grid).IsRectEmpty(); }, 3000));
    EXPECT_EQ(EditorRect(grid).TopLeft(), cell.TopLeft());
    EndEditWith(grid, VK_ESCAPE);

    const CRect plain = grid.GetRectFromSubItem(1, 1, FALSE);
    quarn::test::LeftClick(grid.m_hWnd, plain.left + 10, plain.top + 3);
    // Nothing is expected to happen, so there is nothing to wait for. The full time has to pass,
    // or an editor opening late would go unnoticed.
    quarn::test::Pump(1200);
    EXPECT_EQ(EditorRect(grid), CRect(0, 0, 0, 0)) << "not editable";
}

// A grid whose check-box bitmap cannot be had.
class CNoBoxGrid : public CTestGrid {
protected:
    // Reports failure as if the bitmap could not be loaded; the rest of the grid runs unchanged.
    BOOL SetCheckStateImageList() override { return FALSE; }
};

TEST_F(GridCompanionTest, WithoutTheCheckBitmapTheValuesStillToggle)
{
    CNoBoxGrid boxless;
    ASSERT_TRUE(boxless.Create(kGridStyle, CRect(10, 220, 300, 330), frame, 101));
    FillGrid(boxless, 3, 2);
    // Still succeeds: check values do not depend on the images that show them.
    EXPECT_TRUE(boxless.SetCheckable(TRUE));
    EXPECT_EQ(boxless.GetImageList(LVSIL_STATE), nullptr);
    EXPECT_EQ(boxless.GetCheck(1), 0);
    CRect bounds;
    boxless.GetItemRect(1, bounds, LVIR_BOUNDS);
    // Four pixels in from the left is where a box would be. With none there, the click selects the
    // row and leaves its value at 0.
    quarn::test::LeftClick(boxless.m_hWnd, bounds.left + 4, bounds.CenterPoint().y);
    EXPECT_EQ(boxless.GetCheck(1), 0) << "no box to click";
    EXPECT_TRUE(boxless.GetItemState(1, LVIS_SELECTED)) << "an ordinary click";
    // Row 1 loses its selection and row 2 gets the focus, so the change made by Space can be
    // traced to the focused row.
    boxless.SetItemState(1, 0, LVIS_SELECTED);
    boxless.SetItemState(2, LVIS_FOCUSED, LVIS_FOCUSED);
    boxless.SetFocus();
    quarn::test::KeyPress(boxless.m_hWnd, VK_SPACE);
    EXPECT_EQ(boxless.GetCheck(2), 1);
    boxless.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON,
                        MAKELPARAM(bounds.left + 40, bounds.CenterPoint().y));
    // The double click takes row 1 from 0 to 1. It lands 40 pixels in, so it needs no box under
    // it.
    EXPECT_EQ(boxless.GetCheck(1), 1);
    boxless.DestroyWindow();
}

TEST_F(GridCompanionTest, DeletingRowsEndsAnOpenEdit)
{
    FillGrid(grid, 4, 3);
    grid.SetEditable(TRUE, -1);
    grid.SetSortable(TRUE);
    ASSERT_NE(grid.EditLabel(2, 1), nullptr);
    quarn::test::PumpPending();
    ASSERT_FALSE(EditorRect(grid).IsRectEmpty());
    // Row 2 is the very row being edited, so an editor left open would belong to a row that no
    // longer exists.
    ASSERT_TRUE(grid.DeleteItem(2));
    quarn::test::PumpPending();
    EXPECT_EQ(EditorRect(grid), CRect(0, 0, 0, 0));
    // The editor had the keyboard focus; it must go back to the grid, or the keys would reach
    // neither.
    EXPECT_EQ(::GetFocus(), grid.m_hWnd);
    ASSERT_NE(grid.EditLabel(0, 2), nullptr);
    quarn::test::PumpPending();
    // Clearing the whole grid has to close the editor as well, here one open on row 0.
    ASSERT_TRUE(grid.DeleteAllItems());
    quarn::test::PumpPending();
    EXPECT_EQ(EditorRect(grid), CRect(0, 0, 0, 0));
    EXPECT_EQ(grid.GetItemCount(), 0);
}

}  // namespace
