// Grid cell editing: geometry, the editor's placement over any column, navigation between
// editable cells and the change notifications of a stored text.
#include <testsupport/input.h>
#include <testsupport/pump.h>

#include "lists_fixture.h"

using namespace lists_test;

namespace {

// Starts each test with three rows and four columns of 80 pixels, holding texts such as "r1c0" for
// row 1, column 0. The tests open an editor with EditLabel, close it with a key through
// EndEditWith, and then look at where an editor sits and what the cells hold.
class GridEditTest : public GridListTest {
protected:
    void SetUp() override
    {
        GridListTest::SetUp();
        FillGrid(grid, 3, 4);
    }
};

// The row and column of the open editor, found from where it sits; (-1, -1) without one.
CPoint EditedCell(CTestGrid& grid)
{
    // Compares the top left corner alone, because the editor's width depends on its text. The
    // result is a CPoint with the column in x and the row in y, so expected values are written
    // column first.
    const CRect editor = EditorRect(grid);
    if (editor.IsRectEmpty())
        return CPoint(-1, -1);
    for (int r = 0; r < grid.GetItemCount(); ++r)
        for (int c = 0; c < grid.GetNumCols(); ++c)
            if (grid.GetRectFromSubItem(r, c, FALSE).TopLeft() == editor.TopLeft())
                return CPoint(c, r);
    // An editor is open but sits over no cell. The separate value keeps this apart from having no
    // editor.
    return CPoint(-2, -2);
}

TEST_F(GridEditTest, TheEditorSitsOverAnyColumnWithThatCellsText)
{
    // A column of -1 makes all the columns editable.
    grid.SetEditable(TRUE, -1);
    for (int c = 0; c < 4; ++c) {
        CEdit* pEdit = grid.EditLabel(1, c);
        // Messages still waiting are handled before the editor is measured.
        quarn::test::PumpPending();
        ASSERT_NE(pEdit, nullptr) << c;
        EXPECT_TRUE(pEdit->IsKindOf(RUNTIME_CLASS(COXGridEdit)));
        const CRect cell = grid.GetRectFromSubItem(1, c, FALSE);
        const CRect editor = EditorRect(grid);
        EXPECT_EQ(editor.TopLeft(), cell.TopLeft()) << c;
        EXPECT_EQ(editor.Height(), cell.Height()) << c;
        EXPECT_LE(editor.right, 396) << "never past the client's right edge";
        CString text;
        pEdit->GetWindowText(text);
        EXPECT_EQ(text, grid.GetItemText(1, c));
        EXPECT_EQ(grid.m_nEditSubItem, c);
        EndEditWith(grid, VK_ESCAPE);
        // The text read from the open editor serves as the expected value after the cancel.
        EXPECT_EQ(grid.GetItemText(1, c), text) << "Escape keeps the text";
    }
}

TEST_F(GridEditTest, AnEditorOfAScrolledRowIsAsWideAsItsText)
{
    grid.SetEditable(TRUE, -1);
    // Four columns of 200 pixels are 800 wide. Scrolled by 250, column 0 starts left of the client
    // area while column 2 starts at about 400 - 250 = 150, in view.
    for (int c = 0; c < 4; ++c)
        grid.SetColumnWidth(c, 200);
    grid.Scroll(CSize(250, 0));
    CRect label;
    grid.GetItemRect(1, label, LVIR_LABEL);
    // Guards the setup: the case is about a row whose label begins outside the client area.
    ASSERT_LT(label.left, 0);
    const int nOffset = COXGridList::m_nListEditCXOffset;
    // One, none and several characters take the three branches of the width calculation below.
    for (const char* pszText : {"x", "", "r1c2 wider"}) {
        grid.SetItemText(1, 2, pszText);
        CEdit* pEdit = grid.EditLabel(1, 2);
        quarn::test::PumpPending();
        ASSERT_NE(pEdit, nullptr);
        const CRect cell = grid.GetRectFromSubItem(1, 2, FALSE);
        const CRect editor = EditorRect(grid);
        EXPECT_EQ(editor.TopLeft(), cell.TopLeft());
        // One character counts 10 pixels; more are spread from the first and last positions.
        const int n = lstrlenA(pszText);
        int nText = n == 0 ? 0 : 10;
        if (n > 1) {
            // The position comes back as signed 16-bit halves. Without the cast to short a
            // character left of the editor would seem to be far to its right.
            const int x0 = (short)LOWORD(pEdit->SendMessage(EM_POSFROMCHAR, 0));
            const int xLast = (short)LOWORD(pEdit->SendMessage(EM_POSFROMCHAR, n - 1));
            ASSERT_NE(xLast, 0);
            // The distance between the first and last positions covers n - 1 characters and is
            // scaled up to n. For the 10 characters of "r1c2 wider", a distance of 45 gives 45 *
            // 10 / 9 = 50.
            nText = (xLast - x0) * n / (n - 1);
        }
        EXPECT_EQ(editor.Width(), nText + nOffset) << '"' << pszText << '"';
        EndEditWith(grid, VK_ESCAPE);
    }
}

TEST_F(GridEditTest, CellGeometry)
{
    // TRUE asks for the whole cell and FALSE for its text part. The two differ at the left edge
    // only, and that difference is reused for the check box case at the end.
    const CRect whole = grid.GetRectFromSubItem(2, 0, TRUE);
    const CRect text = grid.GetRectFromSubItem(2, 0, FALSE);
    const int nLabelOffset = text.left - whole.left;
    EXPECT_GE(nLabelOffset, 0);
    EXPECT_EQ(text.right, whole.right);
    EXPECT_EQ(text.top, whole.top);
    EXPECT_EQ(text.bottom, whole.bottom);
    // Two columns of 80 pixels lie before column 2.
    EXPECT_EQ(grid.GetRectFromSubItem(2, 2, TRUE).left, whole.left + 160);
    EXPECT_EQ(grid.GetRectFromSubItem(2, 4, TRUE), CRect(0, 0, 0, 0)) << "not a column";
    EXPECT_EQ(grid.GetRectFromSubItem(2, -1, TRUE), CRect(0, 0, 0, 0));

    int nItem, nSubItem;
    CRect rect;
    const CRect cell = grid.GetRectFromSubItem(1, 3, FALSE);
    ASSERT_TRUE(grid.GetSubItemFromPoint(cell.CenterPoint(), nItem, nSubItem, rect));
    EXPECT_EQ(nItem, 1);
    EXPECT_EQ(nSubItem, 3);
    EXPECT_EQ(rect, cell);
    // The four columns end at 320, so x = 380 is on the row's height but in no cell, and the item
    // is reset to -1.
    EXPECT_FALSE(grid.GetSubItemFromPoint(CPoint(380, cell.top + 2), nItem, nSubItem, rect));
    EXPECT_EQ(nItem, -1);

    // A hidden column hides no column after it.
    grid.SetColumnWidth(1, 0);
    // Column 2 now starts where the zero-width column 1 does, so the search has to step over a
    // column that holds no pixel.
    const CRect after = grid.GetRectFromSubItem(1, 2, FALSE);
    ASSERT_TRUE(grid.GetSubItemFromPoint(after.CenterPoint(), nItem, nSubItem, rect));
    EXPECT_EQ(nSubItem, 2);
    grid.SetColumnWidth(1, 80);

    // With check boxes the image column's text starts after the box, and its image part is no cell.
    grid.SetCheckable(TRUE);
    const CRect boxed = grid.GetRectFromSubItem(1, 0, FALSE);
    // The text moves right by the 13 pixels of the box, on top of the offset it had before.
    EXPECT_EQ(boxed.left, grid.GetRectFromSubItem(1, 0, TRUE).left + 13 + nLabelOffset);
    // Five pixels left of the text is inside the box and gives no cell; one pixel into the text
    // gives column 0 again.
    EXPECT_FALSE(
        grid.GetSubItemFromPoint(CPoint(boxed.left - 5, boxed.top + 2), nItem, nSubItem, rect));
    EXPECT_TRUE(
        grid.GetSubItemFromPoint(CPoint(boxed.left + 1, boxed.top + 2), nItem, nSubItem, rect));
}

// One key press: the cell where the edit starts, the key with or without Shift, and the cell where
// the editor must be open afterwards.
struct MoveCase {
    const char* name;
    int nRow, nColumn;
    UINT vk;
    bool bShift;
    int nNewRow, nNewColumn;
};

TEST_F(GridEditTest, EndKeysMoveTheEditorThroughEditableCells)
{
    // With columns 1 and 3 editable, a move that merely added one to the column would land on 2
    // and fail.
    grid.SetEditable(TRUE, 1);
    grid.SetEditable(TRUE, 3);
    const MoveCase cases[] = {
        {"Tab", 1, 1, VK_TAB, false, 1, 3},
        {"Tab wraps in the row", 1, 3, VK_TAB, false, 1, 1},
        {"Shift+Tab", 1, 3, VK_TAB, true, 1, 1},
        {"Shift+Tab wraps", 1, 1, VK_TAB, true, 1, 3},
        {"Insert", 0, 1, VK_INSERT, false, 0, 3},
        {"Down", 0, 3, VK_DOWN, false, 1, 3},
        {"Down wraps to the top", 2, 1, VK_DOWN, false, 0, 1},
        {"Up wraps to the bottom", 0, 1, VK_UP, false, 2, 1},
    };
    for (const MoveCase& c : cases) {
        ASSERT_NE(grid.EditLabel(c.nRow, c.nColumn), nullptr) << c.name;
        quarn::test::PumpPending();
        // The starting cell is checked first, so an editor that opened in the wrong place is not
        // taken for a wrong move.
        ASSERT_EQ(EditedCell(grid), CPoint(c.nColumn, c.nRow)) << c.name;
        EndEditWith(grid, c.vk, c.bShift);
        quarn::test::PumpPending();
        EXPECT_EQ(EditedCell(grid), CPoint(c.nNewColumn, c.nNewRow)) << c.name;
        // Closes the editor that the key opened, so the next case starts without one.
        EndEditWith(grid, VK_ESCAPE);
    }
    // Enter ends the edit where it is.
    ASSERT_NE(grid.EditLabel(1, 1), nullptr);
    EndEditWith(grid, VK_RETURN);
    quarn::test::PumpPending();
    EXPECT_EQ(EditedCell(grid), CPoint(-1, -1));
}

TEST_F(GridEditTest, UpAndDownInASingleRowStartNoEdit)
{
    // Rows are deleted from the bottom up, since deleting row 1 first would renumber row 2.
    grid.DeleteItem(2);
    grid.DeleteItem(1);
    grid.SetEditable(TRUE, 2);
    // With one row left, both keys would wrap back to the cell just edited; the edit has to end
    // instead.
    for (UINT vk : {VK_UP, VK_DOWN}) {
        ASSERT_NE(grid.EditLabel(0, 2), nullptr);
        EndEditWith(grid, vk);
        quarn::test::PumpPending();
        EXPECT_EQ(EditedCell(grid), CPoint(-1, -1));
    }
}

TEST_F(GridEditTest, TheColumnSearchStaysInsideTheColumns)
{
    // As after a column was deleted during the edit: the edited column is past the last one.
    grid.m_nEditSubItem = 7;
    // The valid columns are 0 to 3, so the search starts well outside them. The arguments before
    // nItem are the row step and the column step.
    int nItem = 0, nSubItem = 7;
    // Nothing is editable yet, so a search in either direction must give up instead of running on.
    EXPECT_FALSE(grid.SearchNextEditItem(0, 1, nItem, nSubItem));
    EXPECT_FALSE(grid.SearchNextEditItem(0, -1, nItem, nSubItem));
    grid.SetEditable(TRUE, 2);
    // Even from column 7 the search comes back into the range and finds the one editable column.
    EXPECT_TRUE(grid.SearchNextEditItem(0, 1, nItem, nSubItem));
    EXPECT_EQ(nSubItem, 2);
}

TEST_F(GridEditTest, AStoredTextIsAnnouncedAndCanBeVetoed)
{
    grid.SetEditable(TRUE, -1);
    // A recognisable item data value, which the change notifications must carry in lParam.
    grid.SetItemData(0, 77);
    CEdit* pEdit = grid.EditLabel(0, 2);
    ASSERT_NE(pEdit, nullptr);
    pEdit->SetWindowText("changed");
    // Cleared after the editor was opened and filled, so that the counts below cover the end of
    // the edit alone.
    frame->seen.clear();
    EndEditWith(grid, VK_RETURN);
    EXPECT_EQ(grid.GetItemText(0, 2), CString("changed"));
    ASSERT_EQ(frame->Count(LVN_ITEMCHANGING), 1);
    ASSERT_EQ(frame->Count(LVN_ITEMCHANGED), 1);
    for (const Notification& note : frame->seen) {
        if (note.code == LVN_ITEMCHANGED || note.code == LVN_ITEMCHANGING) {
            EXPECT_EQ(note.iItem, 0);
            EXPECT_EQ(note.iSubItem, 2);
            EXPECT_EQ(note.uChanged, UINT(LVIF_TEXT));
            EXPECT_EQ(note.lParam, 77);
        }
        if (note.code == LVN_ENDLABELEDIT) {
            EXPECT_EQ(note.iSubItem, 2) << "the parent learns the column";
        }
    }

    // A nonzero answer to LVN_ITEMCHANGING refuses the change.
    frame->answer = [](NMHDR* pNMHDR) -> LRESULT {
        return pNMHDR->code == LVN_ITEMCHANGING ? 1 : 0;
    };
    pEdit = grid.EditLabel(0, 2);
    ASSERT_NE(pEdit, nullptr);
    pEdit->SetWindowText("vetoed");
    // Tab would normally go on to column 3, as all the columns are editable; the refused text has
    // to stop that move as well.
    EndEditWith(grid, VK_TAB);
    quarn::test::PumpPending();
    frame->answer = nullptr;
    EXPECT_EQ(grid.GetItemText(0, 2), CString("changed"));
    EXPECT_EQ(EditedCell(grid), CPoint(-1, -1)) << "a vetoed text does not move on";
}

TEST_F(GridEditTest, ATextLikeTheRowsLabelOrEmptyIsStoredToo)
{
    grid.SetEditable(TRUE, -1);
    // The platform reports an emptied editor, and may report the row's own label, like a
    // cancelled edit.
    for (const char* pszText : {"r1c0", ""}) {
        CEdit* pEdit = grid.EditLabel(1, 3);
        ASSERT_NE(pEdit, nullptr);
        quarn::test::PumpPending();
        pEdit->SetWindowText(pszText);
        EndEditWith(grid, VK_RETURN);
        EXPECT_EQ(grid.GetItemText(1, 3), CString(pszText));
    }
    // The reverse case: a real Escape must still count as a cancel even when the editor holds the
    // row's own label.
    grid.SetItemText(1, 3, "kept");
    CEdit* pEdit = grid.EditLabel(1, 3);
    ASSERT_NE(pEdit, nullptr);
    quarn::test::PumpPending();
    pEdit->SetWindowText("r1c0");
    EndEditWith(grid, VK_ESCAPE);
    EXPECT_EQ(grid.GetItemText(1, 3), CString("kept"));
    EXPECT_EQ(grid.GetItemText(1, 0), CString("r1c0"));
}

// A parent may answer TRUE to the end of an edit, as to any label edit of the list.
TEST_F(GridEditTest, AParentThatAcceptsTheEditKeepsTheRowsLabel)
{
    grid.SetEditable(TRUE, -1);
    // Returns nothing because ASSERT_NE can only be used in a function returning void.
    auto edit = [&](int nColumn, const char* pszText) {
        CEdit* pEdit = grid.EditLabel(1, nColumn);
        ASSERT_NE(pEdit, nullptr);
        quarn::test::PumpPending();
        pEdit->SetWindowText(pszText);
        EndEditWith(grid, VK_RETURN);
    };
    // In a plain list view, TRUE makes the control store the edited text as the item's label,
    // which is column 0. An edit of column 3 must not end up there.
    frame->answer = [](NMHDR* pNMHDR) -> LRESULT {
        return pNMHDR->code == LVN_ENDLABELEDIT ? TRUE : 0;
    };
    edit(3, "typed");
    EXPECT_EQ(grid.GetItemText(1, 3), CString("typed"));
    EXPECT_EQ(grid.GetItemText(1, 0), CString("r1c0"));
    // For column 0 the label is the edited cell itself, so here the accepted text has to reach it.
    edit(0, "label");
    EXPECT_EQ(grid.GetItemText(1, 0), CString("label"));
    frame->answer = nullptr;

    // After an edit the parent did not accept, the label changes as the host asks.
    edit(2, "other");
    EXPECT_EQ(grid.GetItemText(1, 2), CString("other"));
    grid.SetItemText(1, 0, "renamed");
    EXPECT_EQ(grid.GetItemText(1, 0), CString("renamed"));
}

TEST_F(GridEditTest, AutoEditOpensTheFirstEditableColumnWithTheTypedLetter)
{
    grid.SetEditable(TRUE, 2);
    grid.SetAutoEdit(TRUE);
    grid.SetItemState(1, LVIS_FOCUSED, LVIS_FOCUSED);
    grid.SetFocus();
    // These keys also arrive as WM_CHAR but are no text to begin a cell with, so no editor may
    // open.
    for (UINT ch : {UINT(VK_BACK), UINT(VK_RETURN), UINT(VK_ESCAPE)}) {
        grid.SendMessage(WM_CHAR, ch, 1);
        EXPECT_EQ(EditedCell(grid), CPoint(-1, -1)) << ch;
    }
    // Row 1 has the focus and column 2 is the first editable one, which gives the cell (2, 1).
    grid.SendMessage(WM_CHAR, 'q', 1);
    quarn::test::PumpPending();
    EXPECT_EQ(EditedCell(grid), CPoint(2, 1));
    HWND hEdit = (HWND)grid.SendMessage(LVM_GETEDITCONTROL);
    char text[16] = {};
    ::GetWindowTextA(hEdit, text, 16);
    EXPECT_STREQ(text, "q");
    DWORD start = 0, end = 0;
    ::SendMessageA(hEdit, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    // An empty selection after the first character: the next letter typed is appended and does not
    // replace the "q".
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 1u);
    EndEditWith(grid, VK_ESCAPE);
}

TEST_F(GridEditTest, EnsureVisibleScrollsTheCellIn)
{
    // The new column spans 320 to 920 and is wider than the client area, so it can never be shown
    // whole.
    grid.InsertColumn(4, "Wide", LVCFMT_LEFT, 600);
    EXPECT_FALSE(grid.EnsureVisible(0, 5, FALSE)) << "not a column";
    ASSERT_TRUE(grid.EnsureVisible(0, 3, FALSE));
    // Three columns of 80 pixels lie before column 3, so an unscrolled view has it at 240.
    EXPECT_EQ(grid.GetRectFromSubItem(0, 3, TRUE).left, 240) << "already in view";
    CRect client;
    grid.GetClientRect(client);
    ASSERT_TRUE(grid.EnsureVisible(0, 4, FALSE));
    EXPECT_EQ(grid.GetRectFromSubItem(0, 4, TRUE).right, client.right)
        << "scrolled right by the part past the right edge";
    // Moves the view back by 100 so that the cell sticks out on both sides. In a client area 396
    // wide its left edge goes from 396 - 600 = -204 to -104, and its right edge to 496.
    grid.Scroll(CSize(-100, 0));
    ASSERT_LT(grid.GetRectFromSubItem(0, 4, TRUE).left, 0);
    ASSERT_GT(grid.GetRectFromSubItem(0, 4, TRUE).right, client.right);
    // With TRUE a cell that is partly visible is left alone; the same call with FALSE then
    // scrolls.
    ASSERT_TRUE(grid.EnsureVisible(0, 4, TRUE)) << "partly in view is enough";
    EXPECT_LT(grid.GetRectFromSubItem(0, 4, TRUE).left, 0);
    ASSERT_TRUE(grid.EnsureVisible(0, 4, FALSE));
    EXPECT_EQ(grid.GetRectFromSubItem(0, 4, TRUE).left, 0)
        << "a cell past both edges shows its left edge";
    ASSERT_TRUE(grid.EnsureVisible(0, 0, FALSE));
    EXPECT_EQ(grid.GetRectFromSubItem(0, 0, TRUE).left, 0);
}

}  // namespace
