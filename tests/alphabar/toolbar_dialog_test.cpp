// The customization dialog driven from inside its modal loop, each change checked on the live bar.
#include <CustomizeToolbarDlg.h>

#include <afxext.h>

#include <gtest/gtest.h>
#include <testsupport/input.h>
#include <testsupport/modal.h>
#include <testsupport/registry.h>

#include <string>
#include <vector>

#include "toolbar_fixture.h"

using namespace alphabar_test;
using quarn::test::ClickButton;
using quarn::test::ModalDriver;

namespace {

// Control ids inside the dialog; the helpers pass them to GetDlgItem, so they must match its
// template. kClose has the value of IDOK.
enum {
    kClose = 1,
    kReset = 1000,
    kAvailable = 1001,
    kCurrent = 1002,
    kTextBox = 1003,
    kIconBox = 1004,
    kAdd = 1005,
    kRemove = 1006,
    kUp = 1007,
    kDown = 1008
};

// Reads the second column of each row, so a row without text there comes back as an empty string.
// Texts longer than 63 characters would be cut.
std::vector<std::string> Rows(HWND dlg, int id)
{
    HWND list = GetDlgItem(dlg, id);
    std::vector<std::string> rows;
    int n = (int)SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
    for (int i = 0; i < n; ++i) {
        char text[64] = "";
        LVITEMA item = {};
        item.iSubItem = 1;
        item.pszText = text;
        item.cchTextMax = sizeof(text);
        SendMessageA(list, LVM_GETITEMTEXTA, i, (LPARAM)&item);
        rows.push_back(text);
    }
    return rows;
}

// A row of -1 clears the selection and focus of all rows, since the list view applies an index of
// -1 to each item. For other rows it only adds the state and does not ask for the rest to be
// cleared.
void Select(HWND dlg, int id, int row)
{
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = row >= 0 ? item.stateMask : 0;
    SendMessageA(GetDlgItem(dlg, id), LVM_SETITEMSTATE, row >= 0 ? row : -1, (LPARAM)&item);
}

CRect RowRect(HWND dlg, int id, int row)
{
    // The list view reads the wanted part from the left field and then overwrites the structure
    // with the rectangle.
    CRect rect(LVIR_BOUNDS, 0, 0, 0);
    SendMessageA(GetDlgItem(dlg, id), LVM_GETITEMRECT, row, (LPARAM)&rect);
    return rect;
}

void ClickRow(HWND dlg, int id, int row)
{
    CRect rect = RowRect(dlg, id, row);
    // Uses the vertical middle and a point 40 pixels in from the left edge, so the click falls
    // inside the row.
    quarn::test::LeftClick(GetDlgItem(dlg, id), rect.left + 40, rect.CenterPoint().y);
}

void Choose(HWND dlg, int id, int row)
{
    HWND combo = GetDlgItem(dlg, id);
    SendMessageA(combo, CB_SETCURSEL, row, 0);
    // CB_SETCURSEL does not notify the parent, so the message a user's choice would cause is sent
    // by hand.
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)combo);
}

std::string ComboText(HWND dlg, int id, int row)
{
    char text[64] = "";
    SendMessageA(GetDlgItem(dlg, id), CB_GETLBTEXT, row, (LPARAM)text);
    return text;
}

// Gives -1 when nothing is selected.
int ComboSelection(HWND dlg, int id)
{
    return (int)SendMessageA(GetDlgItem(dlg, id), CB_GETCURSEL, 0, 0);
}

bool Enabled(HWND dlg, int id)
{
    return IsWindowEnabled(GetDlgItem(dlg, id)) != FALSE;
}

typedef std::vector<std::string> Texts;
typedef std::vector<UINT> Ids;

// Each test gets a fresh fixture and so a fresh bar. TearDown runs before host is destroyed, and
// it expects the registry key to exist, so a test here has to lead the bar to write it.
class CustomizeDialog : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The control's own copy of its state, which nothing reads.
        EXPECT_TRUE(quarn::test::KeyExists(HKEY_LOCAL_MACHINE, "Software\\Velmora"));
        // Reached even if the check above fails, because EXPECT does not end the function; the
        // next test then starts without the key.
        quarn::test::DeleteKeyTree(HKEY_LOCAL_MACHINE, "Software\\Velmora");
    }

    BarHost host;
};

}  // namespace

TEST_F(CustomizeDialog, MovesButtonsAndAppliesEveryChangeAtOnce)
{
    TestBar& bar = host.bar;
    // Leaves Save and Print off the bar, so the dialog has buttons to offer.
    host.Reset({kCmdFind, kCmdOpen}, ALPHABAR_LARGE, ALPHABAR_TEXTBOTTOM);
    // Must exist before CustomizeBar is called, because that call blocks in the modal loop and the
    // lambda runs inside it. The lambda works on the live bar by reference and has to close the
    // dialog itself at its end.
    ModalDriver driver([&](HWND dlg) {
        EXPECT_EQ((Texts{"Separator", "Save a copy", "Print", ""}), Rows(dlg, kAvailable));
        EXPECT_EQ((Texts{"Find", "Open"}), Rows(dlg, kCurrent));
        EXPECT_EQ("No text labels", ComboText(dlg, kTextBox, 0));
        EXPECT_EQ("Selective text on right", ComboText(dlg, kTextBox, 3));
        // The rows of this box follow the text position values, which is why ALPHABAR_TEXTRIGHT
        // can serve as a row number further down.
        EXPECT_EQ(1, ComboSelection(dlg, kTextBox));
        EXPECT_EQ("Small icons", ComboText(dlg, kIconBox, 1));
        EXPECT_EQ(0, ComboSelection(dlg, kIconBox));

        // Rows show the gray 32-pixel icon; the separator row shows none.
        HWND current = GetDlgItem(dlg, kCurrent);
        std::unique_ptr<quarn::test::Surface> rows = quarn::test::Surface::PrintClient(current);
        CRect find = RowRect(dlg, kCurrent, 0);
        const int rowHeight = find.Height();
        EXPECT_GE(rowHeight, 32);
        // 0xCC is an alpha of 204, and three equal bytes of 0x58 make a gray; it is blended over
        // the window colour because the row is not selected.
        EXPECT_PIXEL(*rows, find.left + 10, find.top + 10,
                     quarn::test::ExpectedBlend(GetSysColor(COLOR_WINDOW), 0xCC585858, 255));

        // Nothing selected: nothing to add or remove.
        ClickButton(dlg, kAdd);
        ClickButton(dlg, kRemove);
        EXPECT_EQ((Ids{kCmdFind, kCmdOpen}), bar.Commands());

        // Row 2 is Print. Adding appends it to the end of the bar and takes it out of this list.
        Select(dlg, kAvailable, 2);
        ClickButton(dlg, kAdd);
        EXPECT_EQ((Ids{kCmdFind, kCmdOpen, kCmdPrint}), bar.Commands());
        EXPECT_EQ((Texts{"Separator", "Save a copy", ""}), Rows(dlg, kAvailable));

        // The separator row stays and appends a separator each time.
        Select(dlg, kAvailable, 0);
        ClickButton(dlg, kAdd);
        // There is no new Select between the two clicks, so this one also checks that the
        // separator row stays selected. Separators appear as 0 in Commands().
        ClickButton(dlg, kAdd);
        EXPECT_EQ((Ids{kCmdFind, kCmdOpen, kCmdPrint, 0, 0}), bar.Commands());
        EXPECT_EQ("Separator", Rows(dlg, kAvailable)[0]);

        // Double-clicking a current row removes it; a removed separator is gone.
        CRect last = RowRect(dlg, kCurrent, 4);
        quarn::test::LeftDoubleClick(current, last.left + 40, last.CenterPoint().y);
        EXPECT_EQ((Ids{kCmdFind, kCmdOpen, kCmdPrint, 0}), bar.Commands());
        // The count is still three, so the removed separator did not come back as an extra row.
        EXPECT_EQ(3u, Rows(dlg, kAvailable).size());

        // Open may not be removed; Print goes back to its place among the available buttons.
        Select(dlg, kCurrent, 1);
        ClickButton(dlg, kRemove);
        EXPECT_EQ((Ids{kCmdFind, kCmdOpen, kCmdPrint, 0}), bar.Commands());
        // Print is still at row 2, because the refused removal moved nothing.
        Select(dlg, kCurrent, 2);
        ClickButton(dlg, kRemove);
        EXPECT_EQ((Ids{kCmdFind, kCmdOpen, 0}), bar.Commands());
        EXPECT_EQ((Texts{"Separator", "Save a copy", "Print", ""}), Rows(dlg, kAvailable));

        // Up on the first row and Down on the last do nothing.
        ClickRow(dlg, kCurrent, 0);
        EXPECT_FALSE(Enabled(dlg, kUp));
        EXPECT_TRUE(Enabled(dlg, kDown));
        // The button is disabled, so a real click would not get through; sending the command
        // directly tests that the handler itself leaves the first row alone.
        SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(kUp, BN_CLICKED), (LPARAM)GetDlgItem(dlg, kUp));
        EXPECT_EQ((Ids{kCmdFind, kCmdOpen, 0}), bar.Commands());
        // Row 2 is now the separator, the last of three.
        ClickRow(dlg, kCurrent, 2);
        EXPECT_FALSE(Enabled(dlg, kDown));
        SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(kDown, BN_CLICKED),
                     (LPARAM)GetDlgItem(dlg, kDown));
        EXPECT_EQ((Ids{kCmdFind, kCmdOpen, 0}), bar.Commands());

        // A button that may not be removed still moves.
        Select(dlg, kCurrent, -1);
        Select(dlg, kCurrent, 1);
        ClickButton(dlg, kUp);
        EXPECT_EQ((Ids{kCmdOpen, kCmdFind, 0}), bar.Commands());
        // The selection must travel with the button from row 1 to row 0; the Down click below
        // relies on this, as it selects nothing first.
        EXPECT_EQ(0, ListView_GetNextItem(current, -1, LVNI_SELECTED));
        EXPECT_FALSE(Enabled(dlg, kUp));
        ClickButton(dlg, kDown);
        EXPECT_EQ((Ids{kCmdFind, kCmdOpen, 0}), bar.Commands());

        Choose(dlg, kIconBox, 1);
        EXPECT_EQ(ALPHABAR_SMALL, bar.m_nBarSize);
        // With the text below, the height is the 16-pixel icon, 4 pixels and one menu line.
        EXPECT_EQ(16 + 4 + GetSystemMetrics(SM_CYMENU), bar.ItemRect(kCmdFind).Height());
        // The dialog's own rows keep their height when the bar changes to small icons.
        EXPECT_EQ(rowHeight, RowRect(dlg, kCurrent, 0).Height());
        Choose(dlg, kTextBox, ALPHABAR_TEXTRIGHT);
        EXPECT_EQ(ALPHABAR_TEXTRIGHT, bar.m_nTextPos);
        // With the text at the right it no longer adds a line: 16 + 8 gives 24.
        EXPECT_EQ(16 + 8, bar.ItemRect(kCmdFind).Height());

        // Ends the modal loop, so CustomizeBar below can return.
        ClickButton(dlg, kClose);
    });
    bar.CustomizeBar();
    // Proves that the lambda ran; otherwise its checks would have been skipped without a failure.
    EXPECT_EQ(1, driver.handled());
    // Closing must neither undo nor repeat what was applied while the dialog was open.
    EXPECT_EQ((Ids{kCmdFind, kCmdOpen, 0}), bar.Commands());
    EXPECT_EQ(ALPHABAR_SMALL, bar.m_nBarSize);
}

TEST_F(CustomizeDialog, ResetShowsTheDefaultBarInTheListsToo)
{
    TestBar& bar = host.bar;
    // Buttons, icon size and text position all differ from the defaults, so the reset has to
    // change each of them to pass.
    host.Reset({kCmdPaste, kCmdOpen}, ALPHABAR_SMALL, ALPHABAR_TEXTRIGHT);
    ModalDriver driver([&](HWND dlg) {
        ClickButton(dlg, kReset);
        EXPECT_EQ((Ids{kCmdFind, kCmdSave, kCmdPrint}), bar.Commands());
        EXPECT_EQ(ALPHABAR_LARGE, bar.m_nBarSize);
        EXPECT_EQ(ALPHABAR_TEXTBOTTOM, bar.m_nTextPos);
        // The boxes must follow the reset as well, not only the bar.
        EXPECT_EQ(1, ComboSelection(dlg, kTextBox));
        EXPECT_EQ(0, ComboSelection(dlg, kIconBox));
        EXPECT_EQ((Texts{"Find", "Save a copy", "Print"}), Rows(dlg, kCurrent));
        // Open was on the bar before and is not in the default set, so it has to appear among the
        // available buttons.
        EXPECT_EQ((Texts{"Separator", "Open", ""}), Rows(dlg, kAvailable));

        // Boxes without a selection keep the options chosen before.
        SendMessageA(GetDlgItem(dlg, kIconBox), CB_SETCURSEL, (WPARAM)-1, 0);
        SendMessageA(GetDlgItem(dlg, kTextBox), CB_SETCURSEL, (WPARAM)-1, 0);
        Select(dlg, kCurrent, 1);
        // Moving Save up makes the dialog apply a change while both boxes are empty, which must
        // not turn the missing selection into an option value.
        ClickButton(dlg, kUp);
        EXPECT_EQ((Ids{kCmdSave, kCmdFind, kCmdPrint}), bar.Commands());
        EXPECT_EQ(ALPHABAR_LARGE, bar.m_nBarSize);
        EXPECT_EQ(ALPHABAR_TEXTBOTTOM, bar.m_nTextPos);

        // Refilling the lists makes no new image lists.
        ClickButton(dlg, kReset);
        int live = LiveGdiObjects();
        // Repeating it 20 times makes even one object left behind by each refill show as a
        // difference of 20.
        for (int i = 0; i < 20; ++i)
            ClickButton(dlg, kReset);
        EXPECT_EQ(live, LiveGdiObjects());
        ClickButton(dlg, kClose);
    });
    bar.CustomizeBar();
    EXPECT_EQ(1, driver.handled());
}
