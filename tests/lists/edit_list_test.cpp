// Edit list: the empty last row, entries made, cleared and refused as duplicates, inserts before
// the empty row, deleting, moving, sorting, the toolbar and its header strip.
#include <testsupport/input.h>
#include <testsupport/modal.h>
#include <testsupport/pump.h>

#include <string>

#include "lists_fixture.h"

using namespace lists_test;

namespace {

// Works through the same doors as a user: entries go in through the editor and keys, and the
// outcome is read back as one string of rows, so a lost, doubled or misplaced row fails a single
// comparison.
class EditListTest : public ListsTest {
protected:
    void Make(CTestEditList& list, const CRect& rect = CRect(20, 40, 220, 200))
    {
        // A failed assertion here leaves only this helper, not the test that called it.
        ASSERT_TRUE(list.Create(kGridStyle | LVS_NOCOLUMNHEADER, rect, frame, 200));
        list.SetTextFont(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
        // Create alone does not bring the empty row; it comes with a posted step. Without this
        // pump the tests would start on a list of no rows.
        quarn::test::PumpPending();
    }
    void TearDown() override
    {
        // The handle is still null when a test stopped before Create succeeded. The list goes
        // first, while the frame it is a child of still stands.
        if (list.m_hWnd != nullptr)
            list.DestroyWindow();
        ListsTest::TearDown();
    }
    // Types an entry into a row as the user would and confirms it with `vk`.
    void Type(int nItem, const char* pszText, UINT vk = VK_RETURN)
    {
        // A null editor means the list refused the edit, and there is nothing to type into.
        CEdit* pEdit = list.EditLabel(nItem, 0);
        ASSERT_NE(pEdit, nullptr);
        // Lets whatever the opening posted run before the text is replaced.
        quarn::test::PumpPending();
        pEdit->SetWindowText(pszText);
        // The key commits or drops the text. The pump after it lets posted follow-up work finish,
        // so callers see the settled rows.
        EndEditWith(list, vk);
        quarn::test::PumpPending();
    }
    std::string Rows()
    {
        // Reads column 0 only. One entry followed by the empty row gives "[one][]", so the
        // trailing "[]" shows that the empty row is in place.
        std::string s;
        for (int i = 0; i < list.GetItemCount(); ++i)
            s += "[" + std::string(list.GetItemText(i, 0)) + "]";
        return s;
    }
    void Fill(const char* const* ppsz, int n)
    {
        // The count is read anew on each pass, because an accepted entry adds a new empty row.
        // With one row the text goes into row 0, then with two rows into row 1; n entries end as n
        // + 1 rows. The texts must differ, or the list refuses one with a message box.
        for (int i = 0; i < n; ++i)
            Type(list.GetItemCount() - 1, ppsz[i]);
    }
    // GoogleTest builds a new fixture for each test, so no rows or settings carry over from one
    // test to the next.
    CTestEditList list;
};

const char* const kThree[] = {"one", "two", "three"};

TEST_F(EditListTest, ANewListHasOnlyTheEmptyRowFocusedAndSelected)
{
    Make(list);
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(Rows(), "[]");
    // Both bits are asked for and both must come back; a row that is only focused or only selected
    // fails.
    EXPECT_EQ(list.GetItemState(0, LVIS_FOCUSED | LVIS_SELECTED),
              UINT(LVIS_FOCUSED | LVIS_SELECTED));
    // The row is selected, yet there is nothing to delete, because it is the empty one.
    EXPECT_FALSE(list.CanDelete());
    EXPECT_TRUE(list.GetEditable(0));
    EXPECT_TRUE(list.GetAutoEdit());
    EXPECT_FALSE(list.DeleteItem(0)) << "the empty row is never deleted";
    CRect client;
    list.GetClientRect(client);
    // The single column fills the list's whole client width.
    EXPECT_EQ(list.GetColumnWidth(0), client.Width());
}

TEST_F(EditListTest, TheEmptyRowRulesStartWithThePostInitialisation)
{
    // Creates the list directly instead of through Make, whose pump would already have run the
    // posted step under test.
    ASSERT_TRUE(list.Create(kGridStyle | LVS_NOCOLUMNHEADER, CRect(20, 40, 220, 200), frame, 200));
    list.InsertColumn(0, "early");
    list.InsertItem(0, "a");
    list.InsertItem(1, "b");
    EXPECT_TRUE(list.DeleteItem(1)) << "no empty row yet";
    EXPECT_EQ(Rows(), "[a]");
    quarn::test::PumpPending();
    // The pump runs the posted step, which adds the empty row behind the entry already there. From
    // then on row 1 is protected, although the same call deleted a row 1 before.
    EXPECT_EQ(Rows(), "[a][]");
    EXPECT_FALSE(list.DeleteItem(1));
}

TEST_F(EditListTest, TextInTheEmptyRowMakesAnEntryAndANewEmptyRow)
{
    Make(list);
    CImageList images;
    // Two images, so that an index of 1 on the entry can be told from the 0 of a zeroed structure.
    images.Create(16, 16, ILC_COLOR24, 2, 0);
    images.Add(::LoadIcon(nullptr, IDI_APPLICATION));
    images.Add(::LoadIcon(nullptr, IDI_QUESTION));
    list.SetImageList(&images, LVSIL_SMALL);
    Type(0, "first");
    EXPECT_EQ(Rows(), "[first][]");
    LVITEM lvi = {};
    lvi.mask = LVIF_IMAGE;
    lvi.iItem = 0;
    list.GetItem(&lvi);
    EXPECT_EQ(lvi.iImage, 1);
    EXPECT_EQ(list.GetCurFocus(), 1);
    // Fails only if the current selection is row 1, the empty one, and the list still offers to
    // delete it.
    EXPECT_TRUE(list.CanDelete() == FALSE || list.GetCurSel() != 1);

    // Typing and Down continues in the new empty row.
    Type(1, "second", VK_DOWN);
    EXPECT_EQ(Rows(), "[first][second][]");
    // The message returns the open editor's handle, or 0 when no label is being edited.
    EXPECT_NE(list.SendMessage(LVM_GETEDITCONTROL), 0) << "editing the new empty row";
    EndEditWith(list, VK_ESCAPE);
    // The image list is a local whose destructor runs before TearDown destroys the window, so the
    // list must let go of it here.
    list.SetImageList(nullptr, LVSIL_SMALL);
}

// The empty row's placeholder frame starts after the first row's images: its check box when it
// has one, then its icon.
TEST_F(EditListTest, ThePlaceholderStartsAfterTheFirstRowsImages)
{
    Make(list);
    Fill(kThree, 3);
    EXPECT_EQ(list.GetImagesWidth(), 0) << "no images";
    CImageList images;
    images.Create(16, 16, ILC_COLOR24, 2, 0);
    images.Add(::LoadIcon(nullptr, IDI_APPLICATION));
    images.Add(::LoadIcon(nullptr, IDI_QUESTION));
    list.SetImageList(&images, LVSIL_SMALL);
    ASSERT_TRUE(list.SetCheckable(TRUE));
    struct Case {
        const char* name;
        int nCheck0, nCheck1;
        // Expected sum in pixels: 13 for the box plus 16 for the icon makes 29, and a row without
        // a box leaves 16.
        int nWidth;
    };
    const Case cases[] = {
        {"first row checked", 1, -1, 13 + 16},
        {"first row unchecked", 0, 1, 13 + 16},
        {"first row without a box", -1, 1, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.SetCheck(0, c.nCheck0);
        // Row 1 differs from row 0 in each case. In the last one only row 1 has a box, so a width
        // of 29 there would mean the wrong row was measured.
        list.SetCheck(1, c.nCheck1);
        EXPECT_EQ(list.GetImagesWidth(), c.nWidth);
    }
    list.InsertColumn(1, "second");
    ASSERT_TRUE(list.SetImageColumn(1, FALSE));
    // The last case left row 0 without a box, so once the icons move to column 1 nothing remains
    // to add up in column 0.
    EXPECT_EQ(list.GetImagesWidth(), 0) << "images in another column";
    list.SetImageList(nullptr, LVSIL_SMALL);
}

TEST_F(EditListTest, ClearingAnEntryDeletesItButTheEmptyRowStays)
{
    Make(list);
    Fill(kThree, 3);
    ASSERT_EQ(Rows(), "[one][two][three][]");
    // The row is deleted from inside the list's own change notification.
    Type(1, "");
    EXPECT_EQ(Rows(), "[one][three][]");
    // Index 1 now belongs to "three", which moved up into the gap; the focus stays at the index
    // and does not follow a text.
    EXPECT_EQ(list.GetCurFocus(), 1);
    // Row 2 is the empty row by now. Confirming it without text neither deletes it nor adds
    // another.
    Type(2, "");
    EXPECT_EQ(Rows(), "[one][three][]");
}

TEST_F(EditListTest, DuplicatesAreRefusedWithTheHostsMessage)
{
    Make(list);
    Fill(kThree, 3);
    std::string shown;
    // Must be in place before the typing: the message box runs its own modal loop inside Type,
    // which returns only after the callback has pressed OK.
    quarn::test::ModalDriver driver([&](HWND hBox) {
        char text[128] = {};
        ::GetDlgItemTextA(hBox, 0xFFFF, text, sizeof(text));
        shown = text;
        quarn::test::ClickButton(hBox, IDOK);
    });
    // Row 3 is the empty row. "TWO" clashes with "two", so the comparison ignores case.
    Type(3, "TWO");
    EXPECT_EQ(driver.handled(), 1);
    EXPECT_EQ(shown, "This entry is already in the list.");
    EXPECT_EQ(Rows(), "[one][two][three][]") << "the new row went again";

    // Here an existing entry is changed to clash with row 2. The row stays and takes its former
    // text "one" again, whereas a refused new row disappears.
    Type(0, "Three");
    EXPECT_EQ(driver.handled(), 2);
    EXPECT_EQ(Rows(), "[one][two][three][]") << "the old text came back";

    list.SetAllowDupplication(TRUE);
    Type(3, "two");
    // The count is cumulative, so a value still at 2 means that no box appeared for the allowed
    // duplicate.
    EXPECT_EQ(driver.handled(), 2);
    EXPECT_EQ(Rows(), "[one][two][three][two][]");
}

TEST_F(EditListTest, InsertsGoBeforeTheEmptyRow)
{
    Make(list);
    Fill(kThree, 2);
    // Index 2 is the empty row's own place; the entry takes it and pushes the empty row to 3.
    list.InsertItem(2, "at the end");
    EXPECT_EQ(Rows(), "[one][two][at the end][]");
    // An index past the end is brought back to just before the empty row, not to the very end.
    list.InsertItem(99, "far beyond");
    EXPECT_EQ(Rows(), "[one][two][at the end][far beyond][]");
    list.InsertItem(0, "first");
    EXPECT_EQ(Rows(), "[first][one][two][at the end][far beyond][]");
    // There are six rows here, so index 6 lies behind the empty row.
    list.InsertItem(list.GetItemCount(), "");
    EXPECT_EQ(list.GetItemCount(), 7) << "an empty text at the end is appended";

    list.DeleteAllItems();
    // The empty row is there at once, with no pump in between.
    EXPECT_EQ(list.GetItemCount(), 1);
}

TEST_F(EditListTest, DeletingTheSelectedEntries)
{
    Make(list);
    Fill(kThree, 3);
    // Index -1 addresses all rows. This clears what typing left selected, so the next calls build
    // the exact selection.
    list.SetCurSel(-1, FALSE);
    list.SetCurSel(0, TRUE);
    list.SetCurSel(2, TRUE);
    list.SetCurSel(3, TRUE);
    list.SetCurFocus(2, TRUE);
    EXPECT_TRUE(list.DeleteSelectedItems()) << "the empty row among them is kept";
    EXPECT_EQ(Rows(), "[two][]");
    // Rows 0 and 2 went, leaving indexes 0 and 1. The focused index 2 no longer exists, so the
    // focus falls to 1.
    EXPECT_EQ(list.GetCurFocus(), 1) << "the focused index went: the last row";

    list.SetCurSel(-1, FALSE);
    list.SetCurSel(0, TRUE);
    list.SetFocus();
    quarn::test::KeyPress(list.m_hWnd, VK_DELETE);
    EXPECT_EQ(Rows(), "[]");
    EXPECT_FALSE(list.DeleteSelectedItems());
}

TEST_F(EditListTest, EntriesMoveUpAndDownButNotPastTheEnds)
{
    Make(list);
    Fill(kThree, 3);
    list.SetCurSel(-1, FALSE);
    list.SetItemState(0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    EXPECT_FALSE(list.CanMoveUp());
    ASSERT_TRUE(list.MoveItemDown());
    EXPECT_EQ(Rows(), "[two][one][three][]");
    EXPECT_EQ(list.GetCurFocus(), 1) << "the moved entry keeps the focus";
    EXPECT_TRUE(list.IsSelected(1));
    // The entry "one" now stands at index 2, directly above the empty row, which ends its way
    // down.
    ASSERT_TRUE(list.MoveItemDown());
    EXPECT_FALSE(list.CanMoveDown()) << "the last entry";
    EXPECT_FALSE(list.MoveItemDown());
    list.SetFocus();
    // In lParam bit 29 marks Alt as held and the low word is a repeat count of 1, so this is
    // Alt+Up. It takes "one" from index 2 back to 1.
    list.SendMessage(WM_SYSKEYDOWN, VK_UP, 0x20000001);
    EXPECT_EQ(Rows(), "[two][one][three][]");
    list.SetCurFocus(3, TRUE);
    EXPECT_FALSE(list.CanMoveUp()) << "the empty row never moves";

    // The FALSE switches ordering off: the toolbar has two buttons instead of four, and "a" may
    // not move down although "b" follows it.
    CTestEditList fixed(COXEditList::TBP_TOP_RIGHT, FALSE);
    ASSERT_TRUE(
        fixed.Create(kGridStyle | LVS_NOCOLUMNHEADER, CRect(250, 40, 450, 200), frame, 201));
    quarn::test::PumpPending();
    EXPECT_EQ(fixed.m_toolbar.GetToolBarCtrl().GetButtonCount(), 2);
    fixed.InsertItem(0, "a");
    fixed.InsertItem(1, "b");
    fixed.SetItemState(0, LVIS_FOCUSED, LVIS_FOCUSED);
    EXPECT_FALSE(fixed.CanMoveDown());
    EXPECT_FALSE(fixed.MoveItemDown());
}

TEST_F(EditListTest, SortingKeepsTheEmptyRowLast)
{
    Make(list);
    const char* const names[] = {"pear", "Apple", "fig"};
    Fill(names, 3);
    list.SetSortable(TRUE);
    ASSERT_TRUE(list.SortColumn(0));
    // An empty text compares lower than any other, so a plain ascending sort would put the empty
    // row on top.
    EXPECT_EQ(Rows(), "[Apple][fig][pear][]");
    EXPECT_EQ(list.GetSortColumn(), -1) << "the edit list's sort leaves the sort column";
}

TEST_F(EditListTest, TheToolbarFollowsTheListsState)
{
    Make(list);
    CToolBarCtrl& bar = list.m_toolbar.GetToolBarCtrl();
    ASSERT_EQ(bar.GetButtonCount(), 4);
    // Button states are brought up to date in OnIdle. The test has no idle loop, so it calls
    // OnIdle before reading the buttons after a change.
    list.OnIdle(0);
    EXPECT_FALSE(bar.IsButtonEnabled(ID_OX_EDITLIST_DELETE));
    Fill(kThree, 2);
    list.SetCurSel(-1, FALSE);
    list.SetItemState(0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    list.OnIdle(0);
    EXPECT_TRUE(bar.IsButtonEnabled(ID_OX_EDITLIST_DELETE));
    EXPECT_FALSE(bar.IsButtonEnabled(ID_OX_EDITLIST_UP));
    EXPECT_TRUE(bar.IsButtonEnabled(ID_OX_EDITLIST_DOWN));
    EXPECT_TRUE(bar.IsButtonEnabled(ID_OX_EDITLIST_NEW));

    // The new-entry command opens the editor on the empty row.
    list.SendMessage(WM_COMMAND, ID_OX_EDITLIST_NEW);
    quarn::test::PumpPending();
    // Two entries put the empty row at index 2, and the editor's top must match that row's.
    EXPECT_EQ(EditorRect(list).top, list.GetRectFromSubItem(2, 0).top);
    list.OnIdle(0);
    EXPECT_FALSE(bar.IsButtonEnabled(ID_OX_EDITLIST_DOWN)) << "no moves while a cell is edited";
    EndEditWith(list, VK_ESCAPE);

    // A click on the delete button reaches the list.
    list.SetCurSel(-1, FALSE);
    list.SetItemState(1, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    list.OnIdle(0);
    CRect button;
    // Takes a position on the bar, not a command ID; position 1 is the delete button.
    bar.GetItemRect(1, button);
    quarn::test::LeftClick(bar.m_hWnd, button.CenterPoint().x, button.CenterPoint().y);
    quarn::test::PumpPending();
    EXPECT_EQ(Rows(), "[one][]");

    // The tip is the part of the host's string after its newline.
    NMTTDISPINFOA info = {};
    info.hdr.hwndFrom = list.m_hWnd;
    info.hdr.idFrom = ID_OX_EDITLIST_UP;
    info.hdr.code = TTN_NEEDTEXTA;
    // Sent straight to the list as a tooltip would ask, with the answer left in lpszText. The ANSI
    // notification code and the ANSI structure belong together.
    list.SendMessage(WM_NOTIFY, 0, (LPARAM)&info);
    EXPECT_STREQ(info.lpszText, "Move up");
}

struct StripCase {
    COXEditList::EToolbarPosition ePos;
    bool bVertical;
    bool bRightAligned;
};

TEST_F(EditListTest, TheHeaderStripSitsAgainstTheChosenSide)
{
    Make(list);
    // Size of the bar laid out in one row, for comparison with the horizontal placement.
    const CSize bar = list.m_toolbar.CalcFixedLayout(FALSE, TRUE);
    // Has to equal the default rectangle in Make, since the expected strip positions are worked
    // out from it in the frame's client coordinates.
    const CRect L(20, 40, 220, 200);
    const StripCase cases[] = {
        {COXEditList::TBP_TOP_LEFT, false, true},       {COXEditList::TBP_TOP_RIGHT, false, false},
        {COXEditList::TBP_BOTTOM_CENTER, false, false}, {COXEditList::TBP_LEFT_TOP, true, true},
        {COXEditList::TBP_RIGHT_BOTTOM, true, false},
    };
    for (const StripCase& c : cases) {
        // One list goes through all the cases, so each also checks the change from the previous
        // side, including between horizontal and vertical.
        list.PositionToolbar(c.ePos);
        CRect strip, tools;
        list.m_header.GetWindowRect(strip);
        frame->ScreenToClient(strip);
        list.m_toolbar.GetWindowRect(tools);
        // The tools are measured from the strip's own corner, while the strip is measured in the
        // frame, where the list's rectangle lies.
        list.m_header.ScreenToClient(tools);
        EXPECT_TRUE(list.m_header.IsWindowVisible()) << c.ePos;
        EXPECT_EQ(!!list.m_header.IsVertOriented(), c.bVertical) << c.ePos;
        EXPECT_EQ(!!(list.m_header.GetStyle() & SS_RIGHT), c.bRightAligned) << c.ePos;
        const CSize size = tools.Size();
        switch (c.ePos) {
        case COXEditList::TBP_TOP_LEFT:
            // The strip is the bar's height plus one pixel above and below, and ends one pixel
            // short of the list. A bar 22 high gives a strip from 15 to 39, 24 high.
            EXPECT_EQ(strip, CRect(L.left, L.top - size.cy - 3, L.right, L.top - 1));
            EXPECT_EQ(tools.TopLeft(), CPoint(1, 1));
            EXPECT_EQ(size, bar);
            break;
        case COXEditList::TBP_TOP_RIGHT:
            EXPECT_EQ(tools.TopLeft(), CPoint(strip.Width() - size.cx - 1, 1));
            break;
        case COXEditList::TBP_BOTTOM_CENTER:
            EXPECT_EQ(strip.top, L.bottom + 1);
            EXPECT_EQ(tools.left, (strip.Width() - size.cx) / 2);
            break;
        case COXEditList::TBP_LEFT_TOP:
            // The same margins turned sideways: the width is the bar's plus 2. The strip ends at
            // 199, one pixel above the list's bottom.
            EXPECT_EQ(strip, CRect(L.left - size.cx - 3, L.top, L.left - 1, L.bottom - 1));
            EXPECT_GT(size.cy, size.cx) << "the buttons stack";
            break;
        // Only TBP_RIGHT_BOTTOM comes here; a new row in the table needs its own label, or it is
        // measured against this side.
        default:
            EXPECT_EQ(strip.left, L.right + 1);
            EXPECT_EQ(tools.top, strip.Height() - size.cy - 1);
            break;
        }
    }
    list.PositionToolbar(COXEditList::TBP_NONE);
    EXPECT_FALSE(list.m_header.IsWindowVisible());
    EXPECT_FALSE(list.m_toolbar.IsWindowVisible());
}

TEST_F(EditListTest, TheStripKeepsItsCaptionItself)
{
    Make(list);
    list.SetHeaderText("Folders");
    EXPECT_EQ(list.GetHeaderText(), CString("Folders"));
    char buffer[8] = "xxxxxxx";
    // The size of 4 includes the terminator, so three characters are copied and 3 is returned. The
    // x filling would show through if the terminator were not written.
    EXPECT_EQ(list.m_header.SendMessage(WM_GETTEXT, 4, (LPARAM)buffer), 3);
    EXPECT_STREQ(buffer, "Fol");
    // With no room nothing is copied, not even a terminator, and the result is 0.
    EXPECT_EQ(list.m_header.SendMessage(WM_GETTEXT, 0, (LPARAM)buffer), 0);
    EXPECT_EQ(list.m_header.SendMessage(WM_GETTEXTLENGTH), 7);
    char raw[16] = {};
    ::DefWindowProcA(list.m_header.m_hWnd, WM_GETTEXT, sizeof(raw), (LPARAM)raw);
    // Calling the default procedure directly goes round the strip's own handling and reads the
    // text Windows stores for the window.
    EXPECT_STREQ(raw, "") << "the window's own text is not used";
}

}  // namespace
