// The history combo on a real combo box: the history rules, the floating
// toolbar and its commands, and save and restore through the real registry
// under scratch keys.
#include <afxext.h>
#include <afxwin.h>

#include <OXHistoryCombo.h>

#include <gtest/gtest.h>
#include <testsupport/modal.h>
#include <testsupport/pump.h>
#include <testsupport/registry.h>

#include <string>
#include <vector>

#include "historycombo_res.h"

using quarn::test::ModalDriver;
using quarn::test::ScratchKey;

namespace {

using Items = std::vector<std::string>;

const UINT ID_COMBO = 100;
// Has the same value as ID_LONG_EXTRA_FIRST, so the long toolbar's first extra command is the one
// CParentWnd handles; change them together.
const UINT ID_PARENT_COMMAND = 26501;

// A WM_COMMAND taken apart; hWnd is the control that sent it, which lets the tests tell the combo
// from its toolbar.
struct Command {
    UINT nID;
    UINT nCode;
    HWND hWnd;
};

// The combo's parent: records every WM_COMMAND and handles one toolbar command
// of its own.
class CParentWnd : public CWnd {
public:
    std::vector<Command> m_commands;

    // Picks the combo's own notifications with one code out of the log, in the order they came;
    // toolbar commands have other ids and are left out.
    std::vector<Command> Notifications(UINT nCode) const
    {
        std::vector<Command> found;
        for (const Command& c : m_commands) {
            if (c.nID == ID_COMBO && c.nCode == nCode)
                found.push_back(c);
        }
        return found;
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_commands.push_back({LOWORD(wParam), HIWORD(wParam), (HWND)lParam});
        return CWnd::OnCommand(wParam, lParam);
    }
    // The body is empty because its entry in the message map is what counts: MFC's command update
    // enables a command that has a handler and disables one that has none.
    afx_msg void OnParentCommand() {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
    ON_COMMAND(ID_PARENT_COMMAND, OnParentCommand)
END_MESSAGE_MAP()

// Exposes the protected parts the tests look at.
class CTestCombo : public COXHistoryCombo {
public:
    using COXHistoryCombo::COXHistoryCombo;
    using COXHistoryCombo::m_bBorderGap;
};

Items ItemsOf(const CComboBox& combo)
{
    Items items;
    for (int i = 0; i < combo.GetCount(); i++) {
        CString text;
        combo.GetLBText(i, text);
        items.push_back((LPCTSTR)text);
    }
    return items;
}

// Returns false when the key or the value is missing, and also when the value exceeds the 4096
// byte buffer. The data comes back byte for byte, so a REG_SZ of "a|b|c" stored with its
// terminator has length 6.
bool ReadValue(HKEY hKeyRoot, const std::string& path, const char* pszValue, DWORD& dwType,
               std::string& data)
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(hKeyRoot, path.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    char buffer[4096];
    DWORD dwSize = sizeof(buffer);
    const bool bFound = ::RegQueryValueExA(hKey, pszValue, nullptr, &dwType, (BYTE*)buffer,
                                           &dwSize) == ERROR_SUCCESS;
    ::RegCloseKey(hKey);
    if (bFound)
        data.assign(buffer, dwSize);
    return bFound;
}

// Creates missing keys on the way and stores exactly the bytes given, so the caller decides
// whether a terminator is written. A failed assertion leaves this helper but not the calling test.
void WriteValue(HKEY hKeyRoot, const std::string& path, const char* pszValue, DWORD dwType,
                const std::string& data)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(hKeyRoot, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                &hKey, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(
        ::RegSetValueExA(hKey, pszValue, 0, dwType, (const BYTE*)data.data(), (DWORD)data.size()),
        ERROR_SUCCESS);
    ::RegCloseKey(hKey);
}

// Gives a test a visible parent, a scratch key and a combo object without a window. The window
// comes from CreateCombo, so a test can set persistence, resource or buttons first.
class HistoryComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "history combo host",
                                      WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 520, 320,
                                      nullptr, nullptr));
        // The parent must be shown, since IsWindowVisible on the toolbar is true only if its
        // ancestors are visible too; it is shown without taking activation.
        m_parent.ShowWindow(SW_SHOWNOACTIVATE);
        // The combo takes a company and an application name, and the tests find its data under
        // Software\company\application\HistoryCombo. The prefix is cut off here so that this path
        // lands inside the scratch key.
        m_company = m_scratch.path().substr(strlen("Software\\"));
        m_historyPath = m_scratch.path() + "\\Tests\\HistoryCombo";
    }
    void TearDown() override
    {
        // A test may have destroyed the combo already. Otherwise it goes before its parent and
        // while the scratch key still exists, so a save on destruction has its place to write.
        if (m_combo.m_hWnd != nullptr)
            m_combo.DestroyWindow();
        m_parent.DestroyWindow();
        AfxDeleteTempMaps();
    }

    void CreateCombo(CComboBox& combo)
    {
        ASSERT_TRUE(
            combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                         CRect(150, 100, 330, 260), &m_parent, ID_COMBO));
    }
    // Fills the list box directly, past AddNewItem, so the items stay in the given order with no
    // maximum, folding or selection applied.
    void Fill(const Items& items)
    {
        m_combo.ResetContent();
        for (const std::string& item : items)
            m_combo.AddString(item.c_str());
    }
    HWND Toolbar() { return m_combo.GetToolBar()->GetSafeHwnd(); }
    std::vector<UINT> Buttons()
    {
        std::vector<UINT> ids;
        const int nCount = (int)::SendMessageA(Toolbar(), TB_BUTTONCOUNT, 0, 0);
        for (int i = 0; i < nCount; i++) {
            TBBUTTON button;
            ::SendMessageA(Toolbar(), TB_GETBUTTON, i, (LPARAM)&button);
            ids.push_back((UINT)button.idCommand);
        }
        return ids;
    }
    bool ButtonEnabled(UINT nID)
    {
        return ::SendMessageA(Toolbar(), TB_ISBUTTONENABLED, nID, 0) != 0;
    }

    ScratchKey m_scratch;
    std::string m_company;
    std::string m_historyPath;
    CParentWnd m_parent;
    CTestCombo m_combo;
};

TEST_F(HistoryComboTest, NewTextsGoOnTopFoldedAndCapped)
{
    CreateCombo(m_combo);
    EXPECT_EQ(m_combo.GetMaxHistoryCount(), 6);
    // No text anywhere: nothing happens.
    EXPECT_FALSE(m_combo.AddNewItem(nullptr));
    EXPECT_EQ(m_combo.GetCount(), 0);

    // Six texts fill the default maximum exactly. The return value says whether the text was new,
    // so these give TRUE and "abc" later gives FALSE.
    for (const char* psz : {"one", "two", "ABC", "four", "five", "six"})
        EXPECT_TRUE(m_combo.AddNewItem(psz));
    EXPECT_EQ(ItemsOf(m_combo), (Items{"six", "five", "four", "ABC", "two", "one"}));

    // The same text in another case replaces the entry and takes its own case.
    EXPECT_FALSE(m_combo.AddNewItem("abc"));
    EXPECT_EQ(ItemsOf(m_combo), (Items{"abc", "six", "five", "four", "two", "one"}));
    EXPECT_EQ(m_combo.GetCurSel(), 0);

    // A seventh entry pushes out the oldest.
    EXPECT_TRUE(m_combo.AddNewItem("seven"));
    EXPECT_EQ(ItemsOf(m_combo), (Items{"seven", "abc", "six", "five", "four", "two"}));

    // The edit field's text is taken when no text is given.
    m_combo.SetWindowText("typed");
    // An empty string counts as no text, like the null pointer above, but this time the edit field
    // has something to offer.
    EXPECT_TRUE(m_combo.AddNewItem(""));
    EXPECT_EQ(ItemsOf(m_combo)[0], "typed");
    EXPECT_EQ(m_combo.GetCount(), 6);
}

TEST_F(HistoryComboTest, MaximumTrimsAtOnceAndNegativeMeansNoLimit)
{
    CreateCombo(m_combo);
    m_combo.SetMaxHistoryCount(-1);
    for (int i = 0; i < 12; i++)
        m_combo.AddNewItem(std::to_string(i).c_str());
    EXPECT_EQ(m_combo.GetCount(), 12);
    m_combo.SetMaxHistoryCount(3);
    // Trimming takes entries from the bottom, which are the oldest: of 0 to 11 the last three
    // added remain.
    EXPECT_EQ(ItemsOf(m_combo), (Items{"11", "10", "9"}));
    m_combo.SetMaxHistoryCount(5);
    EXPECT_EQ(m_combo.GetCount(), 3);
    m_combo.SetMaxHistoryCount(0);
    EXPECT_EQ(m_combo.GetCount(), 0);
}

TEST_F(HistoryComboTest, DeletingSelectsTheItemThatTakesItsPlace)
{
    CreateCombo(m_combo);
    // Each case starts from a, b, c, d with a selected. Deleting 1 selects index 1, now "c";
    // deleting 3 leaves no index 3, so the selection falls back to 2; -1 deletes the selected "a",
    // and "b" moves into index 0.
    struct Case {
        int nDelete;
        int nSelected;
        bool bNotified;
        Items after;
    };
    const Case cases[] = {
        {1, 1, true, {"a", "c", "d"}},
        {3, 2, false, {"a", "b", "c"}},
        {-1, 0, true, {"b", "c", "d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nDelete);
        Fill({"a", "b", "c", "d"});
        m_combo.SetCurSel(0);
        m_parent.m_commands.clear();
        EXPECT_TRUE(m_combo.DeleteItem(c.nDelete));
        EXPECT_EQ(ItemsOf(m_combo), c.after);
        EXPECT_EQ(m_combo.GetCurSel(), c.nSelected);
        const auto notes = m_parent.Notifications(CBN_SELCHANGE);
        ASSERT_EQ(notes.size(), c.bNotified ? 1u : 0u);
        if (c.bNotified) {
            EXPECT_EQ(notes[0].hWnd, m_combo.m_hWnd);
        }
    }
    // The last case left three entries, so 7 is out of range; with nothing selected, -1 has
    // nothing to refer to. Neither call may change the list.
    EXPECT_FALSE(m_combo.DeleteItem(7));
    m_combo.SetCurSel(-1);
    EXPECT_FALSE(m_combo.DeleteItem(-1));
    EXPECT_EQ(m_combo.GetCount(), 3);
}

TEST_F(HistoryComboTest, SaveAndRestoreRoundTripThroughOneValue)
{
    CreateCombo(m_combo);
    Fill({"a", "b", "c"});
    // The last argument tells SaveContents whether to add the edit text to the history first;
    // FALSE stores the list as it stands.
    ASSERT_TRUE(
        m_combo.SaveContents("Paths", m_company.c_str(), "Tests", HKEY_CURRENT_USER, FALSE));
    DWORD dwType = 0;
    std::string data;
    ASSERT_TRUE(ReadValue(HKEY_CURRENT_USER, m_historyPath, "Paths", dwType, data));
    EXPECT_EQ(dwType, (DWORD)REG_SZ);
    EXPECT_EQ(data, std::string("a|b|c", 6));

    m_combo.ResetContent();
    m_combo.SetMaxHistoryCount(2);
    ASSERT_TRUE(
        m_combo.RestoreContents("Paths", m_company.c_str(), "Tests", HKEY_CURRENT_USER, TRUE));
    // A restore brings back every stored item, even beyond the maximum.
    EXPECT_EQ(ItemsOf(m_combo), (Items{"a", "b", "c"}));
    EXPECT_EQ(m_combo.GetCurSel(), 0);

    // The edit text joins the history when asked.
    m_combo.SetWindowText("new");
    ASSERT_TRUE(m_combo.SaveContents("Paths", m_company.c_str(), "Tests", HKEY_CURRENT_USER, TRUE));
    ASSERT_TRUE(ReadValue(HKEY_CURRENT_USER, m_historyPath, "Paths", dwType, data));
    // The added text counts against the maximum of 2: "new" goes on top of a, b, c and the list is
    // cut to "new" and "a" before it is stored.
    EXPECT_EQ(data, std::string("new|a", 6));

    // An empty history deletes the value, also when there is none.
    m_combo.ResetContent();
    m_combo.SetWindowText("");
    EXPECT_TRUE(
        m_combo.SaveContents("Paths", m_company.c_str(), "Tests", HKEY_CURRENT_USER, FALSE));
    EXPECT_FALSE(ReadValue(HKEY_CURRENT_USER, m_historyPath, "Paths", dwType, data));
    EXPECT_TRUE(
        m_combo.SaveContents("Paths", m_company.c_str(), "Tests", HKEY_CURRENT_USER, FALSE));
}

TEST_F(HistoryComboTest, StoredTextsRestoreOrAreRefusedCleanly)
{
    CreateCombo(m_combo);
    // Builds 2000 items, 16890 bytes with their bars, to try a value far longer than the other
    // lists here. The bar after the last item must not produce an extra empty one.
    std::string big;
    for (int i = 0; i < 2000; i++)
        big += "item" + std::to_string(i) + "|";
    struct Case {
        const char* pszName;
        DWORD dwType;
        std::string data;
        size_t nItems;  // restored items; 0 for an empty combo
        const char* pszFirst;
    };
    // In this table only REG_SZ data gives items. Explicit lengths decide about the terminator:
    // "a||b|" with 6 bytes includes it and yields a and b, since empty pieces are dropped, while
    // "noterminator" is stored without one. The other types and the 2 MB text leave the combo
    // empty, yet the call still succeeds.
    const Case cases[] = {
        {"bars", REG_SZ, std::string("a||b|", 6), 2, "a"},
        // The stored format has no escape: a bar inside an item splits it.
        {"split", REG_SZ, std::string("x|y", 4), 2, "x"},
        {"noterminator", REG_SZ, std::string("first|second"), 2, "first"},
        {"binary", REG_BINARY, std::string("a|b", 4), 0, nullptr},
        {"expand", REG_EXPAND_SZ, std::string("a|b", 4), 0, nullptr},
        {"multi", REG_MULTI_SZ, std::string("a|b\0\0", 5), 0, nullptr},
        {"dword", REG_DWORD, std::string("\1\0\0\0", 4), 0, nullptr},
        {"long", REG_SZ, big + '\0', 2000, "item0"},
        {"toolong", REG_SZ, std::string(2 * 1024 * 1024, 'x'), 0, nullptr},
        {"empty", REG_SZ, std::string(), 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        WriteValue(HKEY_CURRENT_USER, m_historyPath, c.pszName, c.dwType, c.data);
        // The leftovers make sure that an empty combo afterwards was emptied by the restore.
        Fill({"left", "over"});
        EXPECT_TRUE(m_combo.RestoreContents(c.pszName, m_company.c_str(), "Tests",
                                            HKEY_CURRENT_USER, TRUE));
        EXPECT_EQ((size_t)m_combo.GetCount(), c.nItems);
        if (c.pszFirst != nullptr) {
            EXPECT_EQ(ItemsOf(m_combo)[0], c.pszFirst);
        }
    }
    // A missing value or key empties the combo and still succeeds.
    Fill({"left"});
    EXPECT_TRUE(
        m_combo.RestoreContents("missing", m_company.c_str(), "Tests", HKEY_CURRENT_USER, TRUE));
    EXPECT_EQ(m_combo.GetCount(), 0);
    Fill({"left"});
    EXPECT_TRUE(
        m_combo.RestoreContents("Paths", m_company.c_str(), "NoSuchApp", HKEY_CURRENT_USER, TRUE));
    EXPECT_EQ(m_combo.GetCount(), 0);

    // With a maximum of 0 nothing comes back.
    m_combo.SetMaxHistoryCount(0);
    // "bars" is still stored and gave two items above, so the empty combo comes from the maximum
    // alone.
    EXPECT_TRUE(
        m_combo.RestoreContents("bars", m_company.c_str(), "Tests", HKEY_CURRENT_USER, TRUE));
    EXPECT_EQ(m_combo.GetCount(), 0);
}

TEST_F(HistoryComboTest, PersistenceNeedsAValueNameAndACompany)
{
    CreateCombo(m_combo);
    CWinApp* pApp = AfxGetApp();
    ASSERT_NE(pApp, nullptr);
    // With a registry key set in the application, a null company would be filled in from it, and
    // the refusals below would not be refusals.
    ASSERT_EQ(pApp->m_pszRegistryKey, nullptr);
    Fill({"kept"});
    EXPECT_FALSE(m_combo.SaveContents("", m_company.c_str(), "Tests", HKEY_CURRENT_USER, TRUE));
    EXPECT_FALSE(m_combo.SaveContents("Paths", nullptr, "Tests", HKEY_CURRENT_USER, TRUE));
    EXPECT_FALSE(
        m_combo.RestoreContents(nullptr, m_company.c_str(), "Tests", HKEY_CURRENT_USER, TRUE));
    EXPECT_FALSE(m_combo.RestoreContents("Paths", "", "Tests", HKEY_CURRENT_USER, TRUE));
    EXPECT_FALSE(m_combo.SetAutoPersistent("Paths", nullptr, nullptr));
    EXPECT_EQ(ItemsOf(m_combo), (Items{"kept"}));
    EXPECT_FALSE(quarn::test::KeyExists(HKEY_CURRENT_USER, m_scratch.path() + "\\Tests"));

    // The application's registry key and profile name stand in for missing names.
    const std::string company = m_company;
    // The application borrows a pointer into a local string, so it is set back to null right after
    // the call and before the checks; the result waits in bSaved.
    pApp->m_pszRegistryKey = company.c_str();
    const BOOL bSaved = m_combo.SaveContents("Paths", nullptr, nullptr, HKEY_CURRENT_USER, FALSE);
    pApp->m_pszRegistryKey = nullptr;
    EXPECT_TRUE(bSaved);
    DWORD dwType = 0;
    std::string data;
    EXPECT_TRUE(ReadValue(HKEY_CURRENT_USER,
                          m_scratch.path() + "\\" +
                              (pApp->m_pszProfileName ? pApp->m_pszProfileName : "") +
                              "\\HistoryCombo",
                          "Paths", dwType, data));
    EXPECT_EQ(data, std::string("kept", 5));
}

TEST_F(HistoryComboTest, AutomaticPersistenceRestoresOnCreationAndSavesOnDestruction)
{
    // The value is stored and persistence set before the combo has a window, so the items seen
    // after CreateCombo can only have come from the restore at creation.
    WriteValue(HKEY_CURRENT_USER, m_historyPath, "Auto", REG_SZ, std::string("one|two", 8));
    ASSERT_TRUE(m_combo.SetAutoPersistent("Auto", m_company.c_str(), "Tests"));
    CreateCombo(m_combo);
    EXPECT_EQ(ItemsOf(m_combo), (Items{"one", "two"}));
    EXPECT_EQ(m_combo.GetCurSel(), 0);

    m_combo.SetWindowText("three");
    m_combo.DestroyWindow();
    DWORD dwType = 0;
    std::string data;
    ASSERT_TRUE(ReadValue(HKEY_CURRENT_USER, m_historyPath, "Auto", dwType, data));
    // The edit text went on top of the history before saving: 13 characters plus the terminator
    // make 14.
    EXPECT_EQ(data, std::string("three|one|two", 14));

    // The object can take a new window, and the parent's destruction saves too.
    CreateCombo(m_combo);
    EXPECT_EQ(ItemsOf(m_combo), (Items{"three", "one", "two"}));
    EXPECT_NE(Toolbar(), nullptr);
    m_combo.AddNewItem("four");
    // Here the combo goes as a child of its parent and DestroyWindow is not called on it, so the
    // save cannot depend on that call.
    m_parent.DestroyWindow();
    EXPECT_EQ(m_combo.m_hWnd, nullptr);
    ASSERT_TRUE(ReadValue(HKEY_CURRENT_USER, m_historyPath, "Auto", dwType, data));
    EXPECT_EQ(data, std::string("four|three|one|two", 19));

    // Without automatic persistence nothing is written.
    m_combo.RemoveAutoPersistent();
    // The parent's window went with the previous step, so the same object needs a new one before a
    // combo can be created.
    ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "again", WS_OVERLAPPEDWINDOW, 0, 0,
                                  520, 320, nullptr, nullptr));
    CreateCombo(m_combo);
    m_combo.AddNewItem("five");
    m_combo.DestroyWindow();
    ASSERT_TRUE(ReadValue(HKEY_CURRENT_USER, m_historyPath, "Auto", dwType, data));
    EXPECT_EQ(data, std::string("four|three|one|two", 19));
}

// Notes whether the toolbar window still exists each time the history takes a
// text.
class CWatchingCombo : public COXHistoryCombo {
public:
    std::vector<bool> m_toolbarAlive;
    // Works as a probe because saving on destruction also adds the edit text through this virtual
    // method; the state is noted before the base class acts.
    BOOL AddNewItem(LPCTSTR lpszItem) override
    {
        m_toolbarAlive.push_back(GetToolBar()->GetSafeHwnd() != nullptr);
        return COXHistoryCombo::AddNewItem(lpszItem);
    }
};

TEST_F(HistoryComboTest, DestructionSavesOnceTheToolbarIsGone)
{
    CWatchingCombo combo;
    ASSERT_TRUE(combo.SetAutoPersistent("Order", m_company.c_str(), "Tests"));
    CreateCombo(combo);
    combo.AddNewItem("first");
    combo.SetWindowText("last");
    combo.DestroyWindow();
    // The first entry is the direct call, while the toolbar stood; the second is the save during
    // destruction, by which time the toolbar window must be gone.
    EXPECT_EQ(combo.m_toolbarAlive, (std::vector<bool>{true, false}));
    DWORD dwType = 0;
    std::string data;
    ASSERT_TRUE(ReadValue(HKEY_CURRENT_USER, m_historyPath, "Order", dwType, data));
    EXPECT_EQ(data, std::string("last|first", 11));
}

TEST_F(HistoryComboTest, SetAutoPersistentOnALiveComboRestoresAtOnce)
{
    WriteValue(HKEY_CURRENT_USER, m_historyPath, "Live", REG_SZ, std::string("x|y", 4));
    CreateCombo(m_combo);
    Fill({"old"});
    ASSERT_TRUE(m_combo.SetAutoPersistent("Live", m_company.c_str(), "Tests"));
    EXPECT_EQ(ItemsOf(m_combo), (Items{"x", "y"}));
}

TEST_F(HistoryComboTest, DefaultToolbarShowsThreeWorkingButtons)
{
    CreateCombo(m_combo);
    ASSERT_NE(Toolbar(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(Toolbar()));
    // The toolbar is the combo's sibling, not its child, so it can lie outside the combo's
    // rectangle.
    EXPECT_EQ(::GetParent(Toolbar()), m_parent.m_hWnd);
    // The combo lies above the toolbar, covering where they overlap.
    for (HWND h = ::GetWindow(Toolbar(), GW_HWNDPREV); h != m_combo.m_hWnd;
         h = ::GetWindow(h, GW_HWNDPREV))
        ASSERT_NE(h, nullptr) << "the toolbar is above the combo";
    EXPECT_EQ(Buttons(), (std::vector<UINT>{ID_HISTORY_NEW, ID_HISTORY_DELETE, ID_HISTORY_BROWSE}));
    EXPECT_EQ(m_combo.GetVisibleButtonCount(), 3);

    // OnIdle brings the button states up to date. With an empty edit field and no selection there
    // is nothing to add or delete, and browsing needs neither.
    m_combo.OnIdle(0);
    EXPECT_FALSE(ButtonEnabled(ID_HISTORY_NEW));
    EXPECT_FALSE(ButtonEnabled(ID_HISTORY_DELETE));
    EXPECT_TRUE(ButtonEnabled(ID_HISTORY_BROWSE));

    // The add button takes the edit text; the delete button the selected entry.
    m_combo.SetWindowText("typed");
    m_combo.OnIdle(0);
    EXPECT_TRUE(ButtonEnabled(ID_HISTORY_NEW));
    // A press and release at the centre of button 0 make the toolbar send its command itself, so
    // the whole way from mouse to history is covered. Item rectangle and mouse position are both
    // in the toolbar's client coordinates.
    CRect button;
    ::SendMessageA(Toolbar(), TB_GETITEMRECT, 0, (LPARAM)&button);
    ::SendMessageA(Toolbar(), WM_LBUTTONDOWN, MK_LBUTTON,
                   MAKELPARAM(button.CenterPoint().x, button.CenterPoint().y));
    ::SendMessageA(Toolbar(), WM_LBUTTONUP, 0,
                   MAKELPARAM(button.CenterPoint().x, button.CenterPoint().y));
    EXPECT_EQ(ItemsOf(m_combo), (Items{"typed"}));
    m_combo.OnIdle(0);
    EXPECT_TRUE(ButtonEnabled(ID_HISTORY_DELETE));
    m_combo.SendMessage(WM_COMMAND, MAKEWPARAM(ID_HISTORY_DELETE, BN_CLICKED), (LPARAM)Toolbar());
    EXPECT_EQ(m_combo.GetCount(), 0);

    // Disabled with the combo.
    m_combo.EnableWindow(FALSE);
    EXPECT_FALSE(::IsWindowEnabled(Toolbar()));
    m_combo.OnIdle(0);
    EXPECT_FALSE(ButtonEnabled(ID_HISTORY_BROWSE));
    m_combo.EnableWindow(TRUE);
    EXPECT_TRUE(::IsWindowEnabled(Toolbar()));

    // The reserved buttons, once shown, are always disabled.
    m_combo.ShowButton(3);
    m_combo.ShowButton(4);
    m_combo.RefreshToolbar();
    // Three default buttons plus positions 3 and 4; RefreshToolbar is called before the count so
    // that the bar takes up the new flags.
    EXPECT_EQ(Buttons().size(), 5u);
    m_combo.OnIdle(0);
    EXPECT_FALSE(ButtonEnabled(ID_HISTORY_RESERVED1));
    EXPECT_FALSE(ButtonEnabled(ID_HISTORY_RESERVED2));
    EXPECT_TRUE(ButtonEnabled(ID_HISTORY_BROWSE));
}

TEST_F(HistoryComboTest, BrowseFillsTheEditFieldOnlyWhenConfirmed)
{
    CreateCombo(m_combo);
    char szDir[MAX_PATH];
    ::GetTempPathA(MAX_PATH, szDir);
    const CString path = CString(szDir) + "quarn-history-browse.txt";
    // The test does not create the named file, and the flags do not include OFN_FILEMUSTEXIST, so
    // OK is accepted with this name.
    m_combo.SetFileDialogParams(TRUE, nullptr, path, OFN_HIDEREADONLY, "Text (*.txt)|*.txt||",
                                nullptr, szDir);
    m_combo.SetWindowText("before");
    {
        // Set up before BrowseItem, which blocks while the dialog is open. The command is posted,
        // so the callback returns before the dialog closes.
        ModalDriver driver([](HWND hDlg) {
            ::PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
        EXPECT_FALSE(m_combo.BrowseItem());
        EXPECT_EQ(driver.handled(), 1);
    }
    CString text;
    m_combo.GetWindowText(text);
    EXPECT_STREQ(text, "before");
    // Neither setting the text from code nor a cancelled dialog may notify the parent, so the one
    // CBN_EDITCHANGE counted below belongs to the confirmed dialog.
    EXPECT_TRUE(m_parent.Notifications(CBN_EDITCHANGE).empty());

    {
        ModalDriver driver(
            [](HWND hDlg) { ::PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); });
        EXPECT_TRUE(m_combo.BrowseItem());
    }
    m_combo.GetWindowText(text);
    EXPECT_STREQ(text, path);
    EXPECT_EQ(m_parent.Notifications(CBN_EDITCHANGE).size(), 1u);
    // Browsing does not add to the history.
    EXPECT_EQ(m_combo.GetCount(), 0);
}

TEST_F(HistoryComboTest, ToolbarHiddenWithoutButtonsOrPlace)
{
    CreateCombo(m_combo);
    for (int i = 0; i < 10; i++)
        m_combo.ShowButton(i, FALSE);
    for (int nPos = COXHistoryCombo::TBP_TOP_LEFT; nPos <= COXHistoryCombo::TBP_LAST; nPos++) {
        m_combo.PositionToolbar((COXHistoryCombo::EToolbarPosition)nPos);
        EXPECT_FALSE(::IsWindowVisible(Toolbar())) << nPos;
    }
    m_combo.ShowButton(0);
    m_combo.RefreshToolbar();
    EXPECT_TRUE(::IsWindowVisible(Toolbar()));
    // Valid positions run from 1 to 13, so 0, -3 and 14 lie outside and act like TBP_NONE.
    for (int nPos : {(int)COXHistoryCombo::TBP_NONE, 0, -3, 14}) {
        m_combo.PositionToolbar((COXHistoryCombo::EToolbarPosition)nPos);
        EXPECT_FALSE(::IsWindowVisible(Toolbar())) << nPos;
    }
    // Positions beyond the ten flags are ignored.
    m_combo.ShowButton(-1);
    m_combo.ShowButton(10);
    EXPECT_FALSE(m_combo.IsButtonShown(-1));
    EXPECT_FALSE(m_combo.IsButtonShown(10));
    EXPECT_EQ(m_combo.GetVisibleButtonCount(), 1);
}

TEST_F(HistoryComboTest, LongToolbarsKeepTenPositionsAtMost)
{
    m_combo.SetToolbarResource(IDR_LONG_TOOLBAR);
    for (int i = 0; i < 10; i++)
        m_combo.ShowButton(i);
    CreateCombo(m_combo);
    const std::vector<UINT> buttons = Buttons();
    ASSERT_EQ(buttons.size(), 10u);
    // Index 9 is the last position the ten flags can address, and it holds 26501 + 4 = 26505.
    EXPECT_EQ(buttons[9], (UINT)ID_LONG_EXTRA_FIRST + 4);

    // Commands the combo does not know go to its parent, and their state with
    // them.
    m_combo.OnIdle(0);
    // CParentWnd handles 26501 but not 26502, so the update enables the first and disables the
    // second.
    EXPECT_TRUE(ButtonEnabled(ID_PARENT_COMMAND));
    EXPECT_FALSE(ButtonEnabled(ID_PARENT_COMMAND + 1));
    m_parent.m_commands.clear();
    m_combo.SendMessage(WM_COMMAND, MAKEWPARAM(ID_PARENT_COMMAND, BN_CLICKED), (LPARAM)Toolbar());
    ASSERT_EQ(m_parent.m_commands.size(), 1u);
    EXPECT_EQ(m_parent.m_commands[0].nID, ID_PARENT_COMMAND);
    EXPECT_EQ(m_parent.m_commands[0].hWnd, Toolbar());
}

TEST_F(HistoryComboTest, ToolbarSitsAtEachOfItsPlaces)
{
    CreateCombo(m_combo);
    CRect combo;
    m_combo.GetWindowRect(&combo);
    m_parent.ScreenToClient(&combo);
    CToolBar* pBar = m_combo.GetToolBar();
    const CSize size = pBar->CalcFixedLayout(FALSE, TRUE);
    const int lb = pBar->m_cxLeftBorder, rb = pBar->m_cxRightBorder;
    const int tb = pBar->m_cyTopBorder, bb = pBar->m_cyBottomBorder;
    for (BOOL bGap : {FALSE, TRUE}) {
        // Without a gap the toolbar slides over the combo by its own border (k = 1), so its
        // buttons come right up to it. With a gap (k = 0) the two windows just touch: at the right
        // the toolbar starts at combo.right, otherwise at combo.right - rb.
        const int k = bGap ? 0 : 1;
        const int xCenter = combo.left + (combo.Width() - size.cx) / 2;
        const int yCenter = combo.top + (combo.Height() - size.cy) / 2;
        const int xLeft = combo.left - size.cx + k * lb;
        const int xRight = combo.right - k * rb;
        const int yAbove = combo.top - size.cy + k * tb;
        const int yBelow = combo.bottom - k * bb;
        struct Case {
            COXHistoryCombo::EToolbarPosition ePos;
            int x;
            int y;
        };
        // Along the combo's edge the border is allowed for whatever the gap: at the top left x is
        // combo.left - lb, so the toolbar's contents line up with the combo and not its frame.
        const Case cases[] = {
            {COXHistoryCombo::TBP_TOP_LEFT, combo.left - lb, yAbove},
            {COXHistoryCombo::TBP_TOP_CENTER, xCenter, yAbove},
            {COXHistoryCombo::TBP_TOP_RIGHT, combo.right - size.cx + rb, yAbove},
            {COXHistoryCombo::TBP_BOTTOM_LEFT, combo.left - lb, yBelow},
            {COXHistoryCombo::TBP_BOTTOM_CENTER, xCenter, yBelow},
            {COXHistoryCombo::TBP_BOTTOM_RIGHT, combo.right - size.cx + rb, yBelow},
            {COXHistoryCombo::TBP_LEFT_TOP, xLeft, combo.top - tb},
            {COXHistoryCombo::TBP_LEFT_CENTER, xLeft, yCenter},
            {COXHistoryCombo::TBP_LEFT_BOTTOM, xLeft, combo.bottom - size.cy + bb},
            {COXHistoryCombo::TBP_RIGHT_TOP, xRight, combo.top - tb},
            {COXHistoryCombo::TBP_RIGHT_CENTER, xRight, yCenter},
            {COXHistoryCombo::TBP_RIGHT_BOTTOM, xRight, combo.bottom - size.cy + bb},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "position " << c.ePos << " gap " << bGap);
            m_combo.PositionToolbar(c.ePos, bGap);
            CRect bar;
            ::GetWindowRect(Toolbar(), &bar);
            m_parent.ScreenToClient(&bar);
            EXPECT_EQ(bar, CRect(CPoint(c.x, c.y), size));
            EXPECT_TRUE(::IsWindowVisible(Toolbar()));
        }
    }
    // The gap the host chose stays when the combo moves.
    m_combo.PositionToolbar(COXHistoryCombo::TBP_RIGHT_CENTER, TRUE);
    m_combo.MoveWindow(100, 120, 180, 160);
    CRect bar;
    ::GetWindowRect(Toolbar(), &bar);
    m_parent.ScreenToClient(&bar);
    // The combo now spans x 100 to 280. With the gap kept the toolbar starts at 280; without it,
    // it would start at 280 less its right border.
    EXPECT_EQ(bar.left, 280);
    EXPECT_TRUE(m_combo.m_bBorderGap);
}

TEST_F(HistoryComboTest, ConstructorPlacementAndGapHold)
{
    CTestCombo combo(COXHistoryCombo::TBP_BOTTOM_LEFT, TRUE);
    CreateCombo(combo);
    CRect rect, bar;
    combo.GetWindowRect(&rect);
    ::GetWindowRect(combo.GetToolBar()->m_hWnd, &bar);
    // Both rectangles are in screen coordinates. The gap puts the toolbar's top exactly on the
    // combo's bottom edge, with no border taken off.
    EXPECT_EQ(bar.top, rect.bottom);
    EXPECT_EQ(bar.left, rect.left - combo.GetToolBar()->m_cxLeftBorder);
    combo.DestroyWindow();
}

TEST_F(HistoryComboTest, TooltipTextsComeFromTheCommandStrings)
{
    CreateCombo(m_combo);
    // Notifications from a window with control id 0, as from the toolbar's
    // tooltip.
    CWnd tip;
    ASSERT_TRUE(tip.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 10, 10, m_parent.m_hWnd,
                             nullptr));
    CWnd child;
    // Carries ID_HISTORY_DELETE as its control id, so the TTF_IDISHWND case, which passes a window
    // handle, has to be traced back to that command.
    ASSERT_TRUE(
        child.Create("STATIC", "", WS_CHILD, CRect(0, 0, 5, 5), &m_parent, ID_HISTORY_DELETE));
    struct Case {
        UINT_PTR idFrom;
        UINT uFlags;
        bool bHandled;
        std::string text;
    };
    const std::string longTip = "A tooltip text that runs on well beyond the "
                                "eighty characters a notification buffer holds";
    // The notification's own buffer has room for 80 characters, so the long text is cut to 79 and
    // a terminator. Id 0 clears the buffer, while 31999 leaves the earlier text in place.
    const Case cases[] = {
        {ID_HISTORY_NEW, 0, true, "Add to history"},
        {(UINT_PTR)child.m_hWnd, TTF_IDISHWND, true, "Delete entry"},
        {IDS_LONG_TIP, 0, true, longTip.substr(0, 79)},
        {0, 0, true, ""},
        {31999, 0, false, "untouched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        NMTTDISPINFOA info;
        memset(&info, 0, sizeof(info));
        info.hdr.hwndFrom = tip.m_hWnd;
        info.hdr.idFrom = c.idFrom;
        info.hdr.code = TTN_NEEDTEXTA;
        info.uFlags = c.uFlags;
        strcpy(info.szText, "untouched");
        info.lpszText = info.szText;
        m_combo.SendMessage(WM_NOTIFY, 0, (LPARAM)&info);
        EXPECT_EQ(std::string(info.szText), c.text);
    }
    child.DestroyWindow();
    tip.DestroyWindow();
}

TEST_F(HistoryComboTest, SubclassedComboGetsItsToolbar)
{
    CComboBox plain;
    CreateCombo(plain);
    // Detach takes the window from plain so that its destructor does not destroy it, and m_combo
    // can attach to it. The combo window already exists by then, so the toolbar has to come from
    // subclassing and not from window creation.
    HWND hCombo = plain.Detach();
    ASSERT_TRUE(m_combo.SubclassWindow(hCombo));
    ASSERT_NE(Toolbar(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(Toolbar()));
    EXPECT_EQ(Buttons().size(), 3u);
}

TEST_F(HistoryComboTest, FlatStyleChangesOnlyOnce)
{
    EXPECT_FALSE(m_combo.SetFlatToolbar(TRUE));
    CreateCombo(m_combo);
    // The starting style is read rather than assumed, so the test holds for either default.
    const BOOL bWasFlat = (::GetWindowLongA(Toolbar(), GWL_STYLE) & TBSTYLE_FLAT) != 0;
    EXPECT_EQ(m_combo.SetFlatToolbar(!bWasFlat), TRUE);
    EXPECT_EQ(m_combo.SetFlatToolbar(!bWasFlat), FALSE);
    EXPECT_EQ((::GetWindowLongA(Toolbar(), GWL_STYLE) & TBSTYLE_FLAT) != 0, !bWasFlat);
}

// No window is created: these values must be right as soon as the objects are constructed.
TEST(HistoryComboDefaults, DialogParametersAndFlags)
{
    COXHistoryCombo combo;
    EXPECT_EQ(combo.GetToolbarPosition(), COXHistoryCombo::TBP_RIGHT_CENTER);
    EXPECT_EQ(combo.GetVisibleButtonCount(), 3);
    EXPECT_TRUE(combo.IsButtonShown(2));
    EXPECT_FALSE(combo.IsButtonShown(3));
    EXPECT_TRUE(combo.IsFrameWnd());
    EXPECT_TRUE(combo.CanBrowseItem());
    EXPECT_EQ(COXHistoryCombo::TBP_FIRST, 1);
    EXPECT_EQ(COXHistoryCombo::TBP_LAST, 13);
    COXHistoryCombo::FileDialogParams params;
    EXPECT_TRUE(params.bOpenFileDialog);
    EXPECT_STREQ(params.sFileName, "*.*");
    EXPECT_EQ(params.dwFlags, (DWORD)(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
    EXPECT_STREQ(params.sFilter, "All Files (*.*)| *.* ||");
    char szDir[MAX_PATH];
    ::GetCurrentDirectoryA(MAX_PATH, szDir);
    EXPECT_STREQ(params.sInitialDir, szDir);
}

}  // namespace
