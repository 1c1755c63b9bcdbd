// Modal dialogs from a template that only the extension module has, with data exchange, the
// owner disabled while they run, and owner-drawn menu items measured and drawn by their menu.
#include "wnd_testutil.h"
#include "wnd_testext.h"

#include <testsupport/modal.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The dialog records what happened during initialisation and exchanges its members with the
// controls, while tests play the user from a callback that runs inside DoModal. The fixture
// supplies the main window that becomes the owner and loads the library holding the template, so
// both must exist before a dialog is created. The menu tests need no dialog: they send or provoke
// owner-draw messages to a window and count which menu object receives them.
class CTestDialog : public CDialog {
public:
    explicit CTestDialog(CWnd* pParent = nullptr) : CDialog(IDD_WNDTEST_DIALOG, pParent) {}
    int m_nNumber = 5;
    CString m_strName = "initial";
    int m_nCheck = 1;
    CComboBox m_combo;
    BOOL m_bComboAttached = FALSE;
    BOOL m_bEndInInit = FALSE;

    BOOL OnInitDialog() override
    {
        // The base call runs the first data exchange, which attaches m_combo, so the map lookup
        // below has to follow it.
        BOOL bResult = CDialog::OnInitDialog();
        m_bComboAttached =
            CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, IDC_WNDTEST_COMBO)) == &m_combo;
        if (m_bEndInInit)
            EndDialog(77);
        return bResult;
    }
    afx_msg void OnPing(NMHDR*, LRESULT* pResult) { *pResult = 1234; }
    DECLARE_MESSAGE_MAP()

public:
    // The order is part of the behaviour: a failing step throws and leaves the later members
    // alone. The range check must directly follow the exchange of its own control, since it
    // reports on the control handled last.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_WNDTEST_COMBO, m_combo);
        DDX_Text(pDX, IDC_WNDTEST_NUMBER, m_nNumber);
        DDV_MinMaxInt(pDX, m_nNumber, 0, 100);
        DDX_Text(pDX, IDC_WNDTEST_NAME, m_strName);
        DDX_Check(pDX, IDC_WNDTEST_CHECK, m_nCheck);
    }
};

BEGIN_MESSAGE_MAP(CTestDialog, CDialog)
    ON_NOTIFY(0x8066, IDC_WNDTEST_NAME, OnPing)
END_MESSAGE_MAP()

CString ItemText(HWND hDlg, int nID)
{
    // Holds up to 63 characters and the terminator; longer text is cut. An id without a control
    // gives an empty string.
    char sz[64] = {};
    ::GetDlgItemTextA(hDlg, nID, sz, sizeof(sz));
    return sz;
}

class WndDialog : public ::testing::Test {
protected:
    CWnd mainWnd;
    HMODULE m_hExt = nullptr;
    void SetUp() override
    {
        ASSERT_TRUE(mainWnd.CreateEx(0, AfxRegisterWndClass(0), "main",
                                     WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                     nullptr));
        AfxGetApp()->m_pMainWnd = &mainWnd;
        // Loaded at run time so that a test can also take the template away again.
        m_hExt = ::LoadLibraryA("qfc_testext.dll");
        ASSERT_NE(nullptr, m_hExt);
    }
    void TearDown() override
    {
        AfxGetApp()->m_pMainWnd = nullptr;
        mainWnd.DestroyWindow();
        // MissingTemplateAnswersMinusOne frees the library itself and clears the handle, so it is
        // not freed twice.
        if (m_hExt != nullptr)
            ::FreeLibrary(m_hExt);
    }
};

}  // namespace

TEST_F(WndDialog, TemplateFromTheExtensionRunsModallyAndExchangesData)
{
    BOOL bOwnerEnabledInside = TRUE;
    CString strNumber, strName;
    UINT nCheck = 0;
    LRESULT lNotify = 0;
    quarn::test::ModalDriver driver([&](HWND hDlg) {
        // Sampled in the callback because the owner is enabled again by the time DoModal returns.
        bOwnerEnabledInside = ::IsWindowEnabled(mainWnd.m_hWnd);
        strNumber = ItemText(hDlg, IDC_WNDTEST_NUMBER);
        strName = ItemText(hDlg, IDC_WNDTEST_NAME);
        nCheck = ::IsDlgButtonChecked(hDlg, IDC_WNDTEST_CHECK);
        // a handler's result comes straight back, not through the dialog's result slot
        NMHDR nm = {::GetDlgItem(hDlg, IDC_WNDTEST_NAME), IDC_WNDTEST_NAME, 0x8066};
        lNotify = ::SendMessageA(hDlg, WM_NOTIFY, IDC_WNDTEST_NAME, (LPARAM)&nm);
        ::SetDlgItemTextA(hDlg, IDC_WNDTEST_NUMBER, " 42 ");
        ::SetDlgItemTextA(hDlg, IDC_WNDTEST_NAME, "typed");
        ::CheckDlgButton(hDlg, IDC_WNDTEST_CHECK, BST_UNCHECKED);
        // OK runs the save exchange before the dialog closes, so the edits above must come first.
        // The number is typed as " 42 " and arrives as 42.
        quarn::test::ClickButton(hDlg, IDOK);
    });
    CTestDialog dlg;
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(1, driver.handled());
    EXPECT_FALSE(bOwnerEnabledInside);
    EXPECT_TRUE(::IsWindowEnabled(mainWnd.m_hWnd));
    EXPECT_STREQ("5", strNumber);
    EXPECT_STREQ("initial", strName);
    EXPECT_EQ((UINT)BST_CHECKED, nCheck);
    EXPECT_EQ(1234, lNotify);
    EXPECT_TRUE(dlg.m_bComboAttached);
    EXPECT_EQ(42, dlg.m_nNumber);
    EXPECT_STREQ("typed", dlg.m_strName);
    EXPECT_EQ(0, dlg.m_nCheck);
    // Both objects outlive their windows and must have let go of the handles.
    EXPECT_EQ(nullptr, dlg.m_hWnd);
    EXPECT_EQ(nullptr, dlg.m_combo.m_hWnd);
}

TEST_F(WndDialog, FailedValidationKeepsTheDialogOpenAndStopsTheExchange)
{
    // Counts the visits to the dialog itself. Visit 1 types "abc", which does not parse; visit 2
    // types 500, which exceeds the maximum of 100; visit 3 makes the count 3 and cancels.
    int nRound = 0;
    quarn::test::ModalDriver driver([&](HWND hWnd) {
        // The callback is also called for the message box, which is told apart by having no number
        // field.
        if (::GetDlgItem(hWnd, IDC_WNDTEST_NUMBER) == nullptr) {
            quarn::test::ClickButton(hWnd, IDOK);  // the message box that tells the user
            return;
        }
        ::SetDlgItemTextA(hWnd, IDC_WNDTEST_NUMBER, nRound++ == 0 ? "abc" : "500");
        quarn::test::ClickButton(hWnd, nRound < 3 ? IDOK : IDCANCEL);
    });
    CTestDialog dlg;
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(3, nRound);
    // the member before the failed check took its value; the ones after it did not
    EXPECT_EQ(500, dlg.m_nNumber);
    EXPECT_STREQ("initial", dlg.m_strName);
}

TEST_F(WndDialog, EndDialogDuringInitialisationSkipsTheLoop)
{
    CTestDialog dlg;
    dlg.m_bEndInInit = TRUE;
    // The code given to EndDialog comes back although no loop ran, and the owner must be enabled
    // again on this path too.
    EXPECT_EQ(77, dlg.DoModal());
    EXPECT_TRUE(::IsWindowEnabled(mainWnd.m_hWnd));
}

TEST_F(WndDialog, MissingTemplateAnswersMinusOne)
{
    ::FreeLibrary(m_hExt);
    m_hExt = nullptr;
    CTestDialog dlg;
    EXPECT_EQ(-1, dlg.DoModal());
}

namespace {

// Counts the requests it gets and answers a fixed size of 90 by 21, which lets a test recognise an
// item measured here.
class COwnerMenu : public CMenu {
public:
    int m_nMeasured = 0;
    int m_nDrawn = 0;
    UINT m_nLastID = 0;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override
    {
        m_nMeasured++;
        m_nLastID = lpMIS->itemID;
        lpMIS->itemWidth = 90;
        lpMIS->itemHeight = 21;
    }
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        m_nDrawn++;
        m_nLastID = lpDIS->itemID;
    }
};

// A timer procedure gets no user pointer, so the test leaves its action here. The action refers to
// the test's locals and must not be called after that test ends.
std::function<void()> g_onMenuOpen;

// Polls until a menu window is visible; "#32768" is the system's window class for menus. The timer
// is killed before the action runs so that it runs once, and EndMenu then lets the blocked
// TrackPopupMenu return.
void CALLBACK MenuTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND hMenuWnd = ::FindWindowA("#32768", nullptr);
    if (hMenuWnd == nullptr || !::IsWindowVisible(hMenuWnd))
        return;
    ::KillTimer(nullptr, id);
    g_onMenuOpen();
    ::EndMenu();
}

}  // namespace

TEST(WndMenu, OwnerDrawnItemsReachTheirPermanentMenu)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP | WS_VISIBLE, 0, 0, 200,
                               200, nullptr, nullptr));
    COwnerMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    // With MF_OWNERDRAW the last argument is the item's data and not a string, so 1 is never read
    // as a pointer.
    menu.AppendMenu(MF_OWNERDRAW, 0x9001, (LPCTSTR)1);
    HMENU hSub = ::CreatePopupMenu();  // no object of ours: its items are not measured
    ::AppendMenuA(hSub, MF_OWNERDRAW, 0x9002, (LPCTSTR)2);
    menu.AppendMenu(MF_POPUP | MF_STRING, (UINT_PTR)hSub, "sub");

    UINT nSubWidth = 0;
    int nMeasuredWhileOpen = 0;
    g_onMenuOpen = [&] {
        nMeasuredWhileOpen = menu.m_nMeasured;
        // The submenu is not opened here, so its measure request is sent by hand. The width starts
        // at 0 and stays 0 if no menu object answers.
        MEASUREITEMSTRUCT mis = {ODT_MENU, 0, 0x9002, 0, 0, 2};
        owner.SendMessage(WM_MEASUREITEM, 0, (LPARAM)&mis);
        nSubWidth = mis.itemWidth;
        EXPECT_EQ(AfxGetThreadState()->m_hTrackingMenu, menu.m_hMenu);
    };
    // Set before TrackPopupMenu, which blocks; the menu's own loop dispatches the timer.
    UINT_PTR timer = ::SetTimer(nullptr, 0, 30, MenuTimer);
    menu.TrackPopupMenu(TPM_LEFTALIGN, 10, 10, &owner);
    ::KillTimer(nullptr, timer);

    EXPECT_GE(nMeasuredWhileOpen, 1);
    EXPECT_GE(menu.m_nDrawn, 1);
    EXPECT_EQ(0x9001u, menu.m_nLastID);
    EXPECT_EQ(0u, nSubWidth);
    EXPECT_EQ(nullptr, AfxGetThreadState()->m_hTrackingMenu);

    // outside tracking the search starts from the window's menu bar; there is none here
    MEASUREITEMSTRUCT mis = {ODT_MENU, 0, 0x9001, 0, 0, 1};
    // The same item was measured while the menu was tracked, so an unchanged count now shows that
    // the tracking made the difference.
    int nBefore = menu.m_nMeasured;
    owner.SendMessage(WM_MEASUREITEM, 0, (LPARAM)&mis);
    EXPECT_EQ(nBefore, menu.m_nMeasured);
    owner.DestroyWindow();
}

TEST(WndMenu, OutsideTrackingTheMenuBarIsSearchedForTheItemsPopup)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "frame", WS_OVERLAPPEDWINDOW, 0, 0, 200,
                               200, nullptr, nullptr));
    CMenu bar;
    ASSERT_TRUE(bar.CreateMenu());
    COwnerMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_OWNERDRAW, 0x9101, (LPCTSTR)1);
    // The search has to go down two levels, through a popup without an object, to reach the one
    // with MeasureItem.
    HMENU hOuter = ::CreatePopupMenu();  // a plain popup holding ours
    ::AppendMenuA(hOuter, MF_POPUP | MF_STRING, (UINT_PTR)popup.m_hMenu, "inner");
    bar.AppendMenu(MF_POPUP | MF_STRING, (UINT_PTR)hOuter, "outer");
    ASSERT_TRUE(frame.SetMenu(&bar));

    MEASUREITEMSTRUCT mis = {ODT_MENU, 0, 0x9101, 0, 0, 1};
    frame.SendMessage(WM_MEASUREITEM, 0, (LPARAM)&mis);
    EXPECT_EQ(1, popup.m_nMeasured);
    // The 90 set by MeasureItem comes back in the sender's structure.
    EXPECT_EQ(90u, mis.itemWidth);

    ::SetMenu(frame.m_hWnd, nullptr);
    frame.DestroyWindow();
    // the bar owns its popups; ours leaves it first so that each is destroyed once
    ::RemoveMenu(hOuter, 0, MF_BYPOSITION);
}

TEST(WndMenu, DestroyMenuForgetsTheHandleAndToleratesNone)
{
    CMenu menu;
    // Without a handle there is nothing to destroy, and the call answers FALSE.
    EXPECT_FALSE(menu.DestroyMenu());
    ASSERT_TRUE(menu.CreatePopupMenu());
    HMENU hMenu = menu.m_hMenu;
    EXPECT_EQ(&menu, CMenu::FromHandlePermanent(hMenu));
    EXPECT_TRUE(menu.DestroyMenu());
    EXPECT_EQ(nullptr, menu.m_hMenu);
    // The map entry must go with the menu, because the system may reuse the handle value for
    // another one.
    EXPECT_EQ(nullptr, CMenu::FromHandlePermanent(hMenu));
    EXPECT_FALSE(::IsMenu(hMenu));
}

TEST_F(WndDialog, ModelessDialogBelongsToTheMainWindow)
{
    CTestDialog dlg;
    // No parent is given, so the application's main window becomes the owner. Unlike DoModal, this
    // leaves the owner enabled.
    ASSERT_TRUE(dlg.Create(IDD_WNDTEST_DIALOG));
    EXPECT_EQ(mainWnd.m_hWnd, ::GetWindow(dlg.m_hWnd, GW_OWNER));
    EXPECT_STREQ("initial", ItemText(dlg.m_hWnd, IDC_WNDTEST_NAME));
    EXPECT_TRUE(dlg.m_bComboAttached);
    EXPECT_TRUE(::IsWindowEnabled(mainWnd.m_hWnd));
    EXPECT_TRUE(dlg.DestroyWindow());
    EXPECT_EQ(nullptr, dlg.m_hWnd);
}
