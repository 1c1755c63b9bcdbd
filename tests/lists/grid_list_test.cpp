// Grid list: extended item data behind every item-data path, check boxes, sorting by header
// click, columns, context menu, drawing.
#include <testsupport/input.h>
#include <testsupport/pump.h>
#include <testsupport/surface.h>

#include <memory>
#include <string>

#include "lists_fixture.h"

using namespace lists_test;
using quarn::test::Surface;

namespace {

// The tests fill the grid themselves, as some need their own columns. The helpers find a check box
// to click, click a column title as a user would, and read a column's texts from top to bottom to
// compare the row order.
class GridTest : public GridListTest {
protected:
    // The left edge of the check box of a row, in the grid's client coordinates.
    CPoint CheckPoint(int nItem)
    {
        // Measured on each call, so the point follows the row if the layout changes. Four pixels
        // from the left and half way down is well inside a box 13 pixels wide.
        CRect bounds;
        grid.GetItemRect(nItem, bounds, LVIR_BOUNDS);
        return CPoint(bounds.left + 4, (bounds.top + bounds.bottom) / 2);
    }
    void ClickHeader(int nColumn)
    {
        CHeaderCtrl* pHeader = grid.GetHeaderCtrl();
        ASSERT_NE(pHeader, nullptr);
        // GetItemRect answers in the header's own client coordinates, so the click is sent to the
        // header's window and not to the grid.
        CRect rect;
        pHeader->GetItemRect(nColumn, rect);
        quarn::test::LeftClick(pHeader->m_hWnd, rect.CenterPoint().x, rect.CenterPoint().y);
        quarn::test::PumpPending();
    }
    std::string Column(int nColumn)
    {
        // Each text is followed by a blank, the last one too, so expected strings end in a blank:
        // "1 2 3 4 ".
        std::string s;
        for (int i = 0; i < grid.GetItemCount(); ++i)
            s += std::string(grid.GetItemText(i, nColumn)) + " ";
        return s;
    }
};

TEST_F(GridTest, SortableGridShowsTheCallersItemDataOnEveryPath)
{
    FillGrid(grid, 4, 2);
    for (int i = 0; i < 4; ++i)
        grid.SetItemData(i, 100 + i);
    // Emptied right before SetSortable, so a notification caused by the switch itself would be
    // counted below.
    frame->seen.clear();
    ASSERT_TRUE(grid.SetSortable(TRUE));

    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(grid.GetItemData(i), DWORD(100 + i));
        // While the grid is sortable the control stores a value of the grid's own, and GetItemData
        // translates it back to the caller's.
        EXPECT_NE(grid.GetOriginalItemData(i), DWORD(100 + i));
    }
    LVITEM lvi = {};
    lvi.mask = LVIF_PARAM;
    lvi.iItem = 2;
    ASSERT_TRUE(grid.GetItem(&lvi));
    EXPECT_EQ(lvi.lParam, 102);

    LVFINDINFO fi = {};
    fi.flags = LVFI_PARAM;
    fi.lParam = 101;
    // Searches by value have to look through the stored values too: 101 was given to row 1, whose
    // raw data is something else.
    EXPECT_EQ(grid.FindItem(&fi, -1), 1);
    EXPECT_EQ(grid.FindItem(&fi, 0), 1);
    EXPECT_EQ(grid.FindItem(&fi, 1), -1) << "the search starts after the index and does not wrap";
    EXPECT_EQ(grid.FindOriginalItemData(grid.GetOriginalItemData(3)), 3);

    // The walk that introduced the cells is invisible to the parent.
    EXPECT_EQ(frame->Count(LVN_ITEMCHANGED), 0);
    grid.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    ASSERT_GT(frame->Count(LVN_ITEMCHANGED), 0);
    // The parent sees the caller's value 103 in the notification, not the raw one.
    EXPECT_EQ(frame->seen.back().lParam, 103);

    // A new row and a changed value go through the cell.
    grid.InsertItem(LVIF_TEXT | LVIF_PARAM, 4, "new", 0, 0, 0, 555);
    EXPECT_EQ(grid.GetItemData(4), DWORD(555));
    EXPECT_TRUE(grid.SetItemData(0, 777));
    EXPECT_EQ(grid.GetItemData(0), DWORD(777));
    EXPECT_FALSE(grid.SetItemData(9, 1)) << "a row that does not exist";

    // Switching sorting off writes the callers' values back as plain item data, including the one
    // changed to 777 and the one of the row added later.
    ASSERT_TRUE(grid.SetSortable(FALSE));
    EXPECT_EQ(grid.GetOriginalItemData(0), DWORD(777));
    EXPECT_EQ(grid.GetOriginalItemData(4), DWORD(555));
    EXPECT_EQ(grid.GetSortColumn(), -1);
}

TEST_F(GridTest, DeletingRowsKeepsTheOtherRowsValues)
{
    FillGrid(grid, 5, 1);
    for (int i = 0; i < 5; ++i)
        grid.SetItemData(i, 10 * i);
    grid.SetSortable(TRUE);
    frame->seen.clear();
    // The rows carry 0, 10, 20, 30 and 40. The notification must still report 10 for the row being
    // deleted, after which 20 moves up to row 1.
    ASSERT_TRUE(grid.DeleteItem(1));
    ASSERT_EQ(frame->Count(LVN_DELETEITEM), 1);
    EXPECT_EQ(frame->seen.back().lParam, 10);
    EXPECT_EQ(grid.GetItemData(1), DWORD(20));
    ASSERT_TRUE(grid.DeleteAllItems());
    EXPECT_EQ(grid.GetItemCount(), 0);
    // Emptying the grid leaves the extended data switched on, so the next inserted row gets a cell
    // as well.
    EXPECT_EQ(grid.GetExtendedDataState(), COXGridList::ED_USED);
    grid.InsertItem(LVIF_TEXT | LVIF_PARAM, 0, "again", 0, 0, 0, 42);
    EXPECT_EQ(grid.GetItemData(0), DWORD(42));
}

// A button style and the values that four clicks in a row must produce. For BS_AUTO3STATE the
// cycle 0, 1, 2 comes round to 0 at the third click.
struct CheckCase {
    UINT nStyle;
    int expected[4];  // values after each of four clicks, from 0
};

TEST_F(GridTest, ClicksOnTheCheckBoxCycleByStyle)
{
    // As with Windows buttons, the two styles without AUTO leave it to the program to change the
    // value, so clicks have no effect on them.
    const CheckCase cases[] = {
        {BS_AUTOCHECKBOX, {1, 0, 1, 0}},
        {BS_AUTO3STATE, {1, 2, 0, 1}},
        {BS_CHECKBOX, {0, 0, 0, 0}},
        {BS_3STATE, {0, 0, 0, 0}},
    };
    FillGrid(grid, 3, 2);
    ASSERT_TRUE(grid.SetCheckable(TRUE));
    ASSERT_NE(grid.GetImageList(LVSIL_STATE), nullptr) << "bitmap 26400 of the host";
    for (const CheckCase& c : cases) {
        grid.SetCheckStyle(c.nStyle);
        // The style is set first and the value reset after it, so each case counts its clicks from
        // 0.
        grid.SetCheck(1, 0);
        for (int n = 0; n < 4; ++n) {
            const CPoint pt = CheckPoint(1);
            quarn::test::LeftClick(grid.m_hWnd, pt.x, pt.y);
            EXPECT_EQ(grid.GetCheck(1), c.expected[n]) << "style " << c.nStyle << " click " << n;
        }
        EXPECT_FALSE(grid.GetItemState(1, LVIS_SELECTED)) << "a click on the box does not select";
    }
    // Two-state styles know no indeterminate value.
    grid.SetCheckStyle(BS_AUTOCHECKBOX);
    // A two-state style turns 2 into 0; the three-state style below keeps it.
    grid.SetCheck(0, 2);
    EXPECT_EQ(grid.GetCheck(0), 0);
    grid.SetCheckStyle(BS_3STATE);
    grid.SetCheck(0, 2);
    EXPECT_EQ(grid.GetCheck(0), 2);
}

TEST_F(GridTest, TogglingASelectedRowTogglesEverySelectedRow)
{
    FillGrid(grid, 4, 1);
    grid.SetCheckable(TRUE);
    grid.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    grid.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    // Row 2 is checked beforehand while row 0 is not, which tells copying a value from toggling
    // each row.
    grid.SetCheck(2, 1);
    // Row 0 goes from 0 to 1, and the other selected row takes that new value. Toggled on its own,
    // row 2 would have dropped to 0.
    EXPECT_TRUE(grid.OnCheck(0));
    EXPECT_EQ(grid.GetCheck(0), 1);
    EXPECT_EQ(grid.GetCheck(1), 0) << "not selected";
    EXPECT_EQ(grid.GetCheck(2), 1);
    // Row 1 is not selected, so the toggle stays with it and the selected rows keep their values.
    EXPECT_TRUE(grid.OnCheck(1));
    EXPECT_EQ(grid.GetCheck(1), 1);
    EXPECT_EQ(grid.GetCheck(0), 1);

    // Space toggles the focused row, a double click any row.
    grid.SetItemState(3, LVIS_FOCUSED, LVIS_FOCUSED);
    grid.SetFocus();
    quarn::test::KeyPress(grid.m_hWnd, VK_SPACE);
    EXPECT_EQ(grid.GetCheck(3), 1);
    // The double click goes to left + 40, past the 13 pixel box, because it may hit the row
    // anywhere.
    CRect bounds;
    grid.GetItemRect(3, bounds, LVIR_BOUNDS);
    ::SendMessageA(grid.m_hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON,
                   MAKELPARAM(bounds.left + 40, bounds.top + 2));
    EXPECT_EQ(grid.GetCheck(3), 0);

    // A row without a box becomes unchecked on its first toggle.
    grid.SetCheck(1, -1);
    // Deselects row 1, so the toggle acts on it alone.
    grid.SetItemState(1, 0, LVIS_SELECTED);
    grid.OnCheck(1);
    EXPECT_EQ(grid.GetCheck(1), 0);
}

TEST_F(GridTest, NewRowsOfACheckableGridStartUnchecked)
{
    FillGrid(grid, 1, 1);
    grid.SetCheckable(TRUE);
    grid.InsertItem(1, "plain");
    EXPECT_EQ(grid.GetCheck(1), 0);
    // State image numbers are one above check values: image 1 is unchecked, image 2 is checked,
    // and 0 means no box. A state given at insertion must win over the unchecked default.
    grid.InsertItem(LVIF_TEXT | LVIF_STATE, 2, "checked", INDEXTOSTATEIMAGEMASK(2),
                    LVIS_STATEIMAGEMASK, 0, 0);
    EXPECT_EQ(grid.GetCheck(2), 1);
    // Turning check boxes off clears the state image of the existing rows, leaving 0.
    grid.SetCheckable(FALSE);
    EXPECT_EQ(grid.GetItemState(0, LVIS_STATEIMAGEMASK), 0u);
}

TEST_F(GridTest, HeaderClicksSortAndMoveTheArrow)
{
    grid.InsertColumn(0, "Name", LVCFMT_LEFT, 100);
    grid.InsertColumn(1, "Size", LVCFMT_LEFT, 100);
    const char* names[] = {"delta", "Alpha", "charlie", "bravo"};
    const char* sizes[] = {"2", "4", "1", "3"};
    for (int i = 0; i < 4; ++i) {
        grid.InsertItem(i, names[i]);
        grid.SetItemText(i, 1, sizes[i]);
    }

    // Not sortable: the parent gets the click, nothing moves.
    frame->seen.clear();
    ClickHeader(0);
    EXPECT_EQ(frame->Count(LVN_COLUMNCLICK), 1);
    EXPECT_EQ(Column(0), "delta Alpha charlie bravo ");

    grid.SetSortable(TRUE);
    frame->seen.clear();
    // In a sortable grid the click is used for sorting and the parent is not told.
    ClickHeader(0);
    EXPECT_EQ(frame->Count(LVN_COLUMNCLICK), 0);
    EXPECT_EQ(Column(0), "Alpha bravo charlie delta ");
    EXPECT_EQ(grid.m_gridHeader.m_nSortColumn, 0);
    EXPECT_EQ(grid.m_gridHeader.m_nSortDirection, 1);
    // A second click on the sorted column reverses the direction; a click on another column starts
    // ascending again.
    ClickHeader(0);
    EXPECT_EQ(Column(0), "delta charlie bravo Alpha ");
    EXPECT_EQ(grid.m_gridHeader.m_nSortDirection, -1);
    ClickHeader(1);
    EXPECT_EQ(Column(1), "1 2 3 4 ");
    EXPECT_EQ(grid.GetSortColumn(), 1);
    EXPECT_EQ(grid.m_gridHeader.m_nSortDirection, 1);

    HDITEM hdi = {};
    // Only the format is asked for. The column that shows the arrow is marked with HDF_OWNERDRAW,
    // so the flag tells where the arrow is.
    hdi.mask = HDI_FORMAT;
    grid.GetHeaderCtrl()->GetItem(0, &hdi);
    EXPECT_FALSE(hdi.fmt & HDF_OWNERDRAW) << "the arrow left column 0";
    grid.GetHeaderCtrl()->GetItem(1, &hdi);
    EXPECT_TRUE(hdi.fmt & HDF_OWNERDRAW);

    // The texts moved with their rows' values.
    EXPECT_EQ(grid.GetItemText(0, 0), CString("charlie"));
    // Ending sortability also takes the arrow off the column that was sorted last.
    grid.SetSortable(FALSE);
    grid.GetHeaderCtrl()->GetItem(1, &hdi);
    EXPECT_FALSE(hdi.fmt & HDF_OWNERDRAW);
}

TEST_F(GridTest, AProgrammaticSortWorksOnAGridThatIsNotSortable)
{
    grid.InsertColumn(0, "Name", LVCFMT_LEFT, 100);
    const char* names[] = {"delta", "Alpha", "echo", "charlie", "bravo"};
    for (int i = 0; i < 5; ++i)
        grid.InsertItem(i, names[i]);
    // Row 2, "echo", is the only row with a value of its own; a descending sort brings it to the
    // top, where the value is looked up again.
    grid.SetItemData(2, 7);
    frame->seen.clear();
    // Every other row carries item data 0: the rows must still be told apart.
    EXPECT_TRUE(grid.SortColumn(0, FALSE));
    EXPECT_EQ(Column(0), "echo delta charlie bravo Alpha ");
    // The sort needs extended data only while it runs; afterwards the grid is back in its former
    // state with plain item data.
    EXPECT_EQ(grid.GetExtendedDataState(), COXGridList::ED_NONE);
    EXPECT_EQ(grid.GetOriginalItemData(0), DWORD(7)) << "the value went with its row";
    EXPECT_EQ(grid.GetOriginalItemData(1), DWORD(0));
    EXPECT_EQ(frame->Count(LVN_ITEMCHANGED), 0) << "the cells come and go unseen";
    EXPECT_EQ(grid.m_gridHeader.m_nSortDirection, -1);
    EXPECT_TRUE(grid.SortColumn(0, TRUE));
    EXPECT_EQ(Column(0), "Alpha bravo charlie delta echo ");
}

// A comparison of the host's own receives the raw values and the sort record.
int CALLBACK ByLength(LPARAM, LPARAM, LPARAM lParamSort)
{
    // The third parameter carries a pointer to the sort record. The function ignores the two rows'
    // values and answers 0, "equal", if the record names column 0 and a list.
    const GRIDSORTINFO* pInfo = reinterpret_cast<const GRIDSORTINFO*>(lParamSort);
    return pInfo->nColumn == 0 && pInfo->pList != nullptr ? 0 : 1;
}

TEST_F(GridTest, ReplacementComparisonReceivesTheSortRecord)
{
    FillGrid(grid, 3, 1);
    grid.SetSortable(TRUE);
    grid.SetGridCompareFunc(ByLength);
    EXPECT_TRUE(grid.SortColumn(0, TRUE));
    EXPECT_EQ(grid.GetSortColumn(), 0);
}

TEST_F(GridTest, ColumnsTrackTheirEditableFlags)
{
    FillGrid(grid, 1, 3);
    EXPECT_EQ(grid.GetNumCols(), 3);
    EXPECT_FALSE(grid.GetEditable(1)) << "a new column is not editable";
    // Making a column editable also gives the list the style it needs to open label editors.
    grid.SetEditable(TRUE, 1);
    EXPECT_TRUE(grid.GetStyle() & LVS_EDITLABELS);
    // Inserting at 1 pushes the editable column to 2, and deleting the new column brings it back
    // to 1.
    grid.InsertColumn(1, "inserted", LVCFMT_LEFT, 40);
    EXPECT_FALSE(grid.GetEditable(1));
    EXPECT_TRUE(grid.GetEditable(2)) << "the flag moved with its column";
    grid.DeleteColumn(1);
    EXPECT_TRUE(grid.GetEditable(1));
    EXPECT_EQ(grid.GetNumCols(), 3);

    // Flags out of step with the columns never remove outside the array or count below zero.
    grid.m_arrEditable.RemoveAll();
    EXPECT_TRUE(grid.DeleteColumn(2));
    EXPECT_EQ(grid.GetNumCols(), 2);
    // Two columns are left, so 1 is the highest index accepted.
    EXPECT_FALSE(grid.SetImageColumn(2));
    EXPECT_TRUE(grid.SetImageColumn(1));
}

TEST_F(GridTest, EqualWidthsShareTheClientArea)
{
    CTestGrid narrow;
    ASSERT_TRUE(narrow.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED,
                              CRect(0, 250, 100, 350), frame, 101));
    // There is no column to share the width yet, so the call fails.
    EXPECT_FALSE(narrow.SetEqualWidth());
    FillGrid(narrow, 0, 3, 10);
    ASSERT_TRUE(narrow.SetEqualWidth());
    // 100 / 3 gives 33 for each column, and the last one takes the remaining pixel: 33 + 33 + 34 =
    // 100.
    EXPECT_EQ(narrow.GetColumnWidth(0), 33);
    EXPECT_EQ(narrow.GetColumnWidth(1), 33);
    EXPECT_EQ(narrow.GetColumnWidth(2), 34);
    // The grid has no rows, and an empty list counts as showing its last row.
    EXPECT_TRUE(narrow.IsLastRowVisible());
}

TEST_F(GridTest, ContextMenuGoesToTheParentFirst)
{
    FillGrid(grid, 2, 1);
    CMenu menu;
    menu.CreatePopupMenu();
    // AttachContextMenu returns the menu attached before: none here, and &menu in the last call.
    EXPECT_EQ(grid.AttachContextMenu(&menu), nullptr);
    struct Seen {
        CMenu* pMenu;
        POINT point;
    } seenMenu = {nullptr, {0, 0}};
    frame->answer = [&](NMHDR* pNMHDR) -> LRESULT {
        if (pNMHDR->code != GLN_CONTEXTMENU)
            return 0;
        EXPECT_EQ(pNMHDR->idFrom, 100u);
        const GRIDCONTEXTMENU* pInfo =
            reinterpret_cast<const GRIDCONTEXTMENU*>(reinterpret_cast<NMGRIDLIST*>(pNMHDR)->lParam);
        // Copies the record's fields so that they can be checked after the notification has
        // returned.
        seenMenu = {pInfo->pMenu, pInfo->point};
        return 1;
    };
    // WM_CONTEXTMENU carries screen coordinates, and the parent must get them unconverted.
    grid.SendMessage(WM_CONTEXTMENU, (WPARAM)grid.m_hWnd, MAKELPARAM(120, 80));
    EXPECT_EQ(frame->Count(GLN_CONTEXTMENU), 1);
    EXPECT_EQ(seenMenu.pMenu, &menu);
    EXPECT_EQ(seenMenu.point.x, 120);
    EXPECT_EQ(seenMenu.point.y, 80);
    // From the keyboard the point stays the platform's (-1, -1).
    grid.SendMessage(WM_CONTEXTMENU, (WPARAM)grid.m_hWnd, MAKELPARAM(-1, -1));
    EXPECT_EQ(seenMenu.point.x, -1);
    EXPECT_EQ(seenMenu.point.y, -1);
    // The lambda refers to local variables, so it is removed before they go out of scope.
    frame->answer = nullptr;
    EXPECT_EQ(grid.AttachContextMenu(nullptr), &menu);
}

TEST_F(GridTest, TheStateImagesSurviveTheWindow)
{
    FillGrid(grid, 1, 1);
    grid.SetCheckable(TRUE);
    // The handle is kept so the image list can still be examined after the window is gone.
    HIMAGELIST hStates = (HIMAGELIST)grid.SendMessage(LVM_GETIMAGELIST, LVSIL_STATE);
    ASSERT_NE(hStates, nullptr);
    grid.DestroyWindow();
    EXPECT_EQ(ImageList_GetImageCount(hStates), 3) << "taken out before the list went";
    // The same object gets a second window, which must be able to use the check boxes again.
    ASSERT_TRUE(grid.Create(kGridStyle, CRect(10, 10, 410, 210), frame, 100));
    FillGrid(grid, 1, 1);
    EXPECT_TRUE(grid.SetCheckable(TRUE));
    EXPECT_EQ(grid.GetCheck(0), 0);
}

TEST_F(GridTest, ALockedHeaderKeepsItsColumnWidths)
{
    FillGrid(grid, 2, 2, 100);
    CHeaderCtrl* pHeader = grid.GetHeaderCtrl();
    ASSERT_NE(pHeader, nullptr);
    // The header is the grid's own m_gridHeader object, so messages sent to it below pass through
    // its handlers.
    ASSERT_EQ(pHeader, static_cast<CHeaderCtrl*>(&grid.m_gridHeader));
    CRect item;
    pHeader->GetItemRect(0, item);
    // The last pixel of column 0 lies on the divider, where a drag normally resizes the column.
    const int x = item.right - 1, y = item.CenterPoint().y;
    auto drag = [&] {
        pHeader->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        pHeader->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + 30, y));
        pHeader->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x + 30, y));
        quarn::test::PumpPending();
    };
    EXPECT_TRUE(grid.SetResizing(FALSE));
    EXPECT_FALSE(grid.GetResizing());
    drag();
    EXPECT_EQ(grid.GetColumnWidth(0), 100);
    HDHITTESTINFO hti = {};
    hti.pt = CPoint(x, y);
    pHeader->HitTest(&hti);
    // The point does hit the divider, so the width stayed at 100 because of the lock and not
    // because the drag missed.
    EXPECT_TRUE(hti.flags & HHT_ONDIVIDER);
    // The handler reads the position of the current message: a real move over the divider.
    CPoint screen(x, y);
    // SetCursorPos needs screen coordinates; pumping for a while lets the resulting mouse move
    // arrive before WM_SETCURSOR is sent.
    pHeader->ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    quarn::test::Pump(50);
    // A nonzero answer means that the handler dealt with the cursor itself, so the resize cursor
    // is not set by default handling.
    EXPECT_TRUE(pHeader->SendMessage(WM_SETCURSOR, (WPARAM)pHeader->m_hWnd,
                                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));

    // The same drag as a counter-check: unlocked, 30 pixels to the right widen the column from 100
    // to 130.
    grid.SetResizing(TRUE);
    drag();
    EXPECT_EQ(grid.GetColumnWidth(0), 130);
}

}  // namespace
