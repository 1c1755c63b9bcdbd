// Command updates: the idle pass asks the update handlers; a push button without any handler is
// disabled, one with only a command handler enabled; commands disabled meanwhile are dropped.
#include "wnd_testutil.h"

#include <gtest/gtest.h>

namespace {

// A fixture puts a button for each of five command ids under one popup window, and the ids differ
// in which message map entries exist for them. Tests then drive the window through the
// application's idle pass, through CCmdUI::DoUpdate directly or through WM_COMMAND, and read back
// enabled states and counters. The flag m_bUpdatedEnable is the switch a test sets beforehand; the
// update handler passes it on, so it steers both the button's look and whether the command runs.
enum {
    ID_UPDATED = 0x8101,
    ID_COMMAND_ONLY,
    ID_NO_HANDLER,
    ID_AUTOCHECK,
    ID_TEXT,
    ID_RANGE_FIRST = 0x8200
};

class CCommandWnd : public CWnd {
public:
    int m_nCommands = 0;
    int m_nRange = 0;
    UINT m_nLastRange = 0;
    BOOL m_bUpdatedEnable = FALSE;

protected:
    afx_msg void OnUpdateUpdated(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bUpdatedEnable); }
    afx_msg void OnUpdated() { m_nCommands++; }
    afx_msg void OnCommandOnly() { m_nCommands++; }
    afx_msg void OnRange(UINT nID)
    {
        m_nRange++;
        m_nLastRange = nID;
    }
    // Adds 100 where the other handlers add 1, so the total tells which one ran.
    afx_msg void OnRangeFirst() { m_nCommands += 100; }
    afx_msg void OnUpdateText(CCmdUI* pCmdUI) { pCmdUI->SetText("updated"); }
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM)
    {
        // TRUE asks for push buttons without a handler to be disabled; the idle test relies on it
        // for ID_NO_HANDLER.
        UpdateDialogControls(this, TRUE);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCommandWnd, CWnd)
    ON_UPDATE_COMMAND_UI(ID_UPDATED, OnUpdateUpdated)
    ON_COMMAND(ID_UPDATED, OnUpdated)
    ON_COMMAND(ID_COMMAND_ONLY, OnCommandOnly)
    // a single entry ahead of the range wins for its id
    ON_COMMAND(ID_RANGE_FIRST, OnRangeFirst)
    ON_COMMAND_RANGE(ID_RANGE_FIRST, ID_RANGE_FIRST + 9, OnRange)
    ON_UPDATE_COMMAND_UI(ID_TEXT, OnUpdateText)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

class WndCmdUI : public ::testing::Test {
protected:
    CCommandWnd wnd;
    CButton buttons[5];
    void SetUp() override
    {
        ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "cmd", WS_POPUP | WS_VISIBLE, 0, 0, 300,
                                 200, nullptr, nullptr));
        // The order matters: tests reach into the array by position, buttons[2] for ID_NO_HANDLER
        // and buttons[4] for ID_TEXT.
        const struct {
            UINT nID;
            DWORD dwStyle;
        } defs[] = {{ID_UPDATED, BS_PUSHBUTTON},
                    {ID_COMMAND_ONLY, BS_PUSHBUTTON},
                    {ID_NO_HANDLER, BS_PUSHBUTTON},
                    {ID_AUTOCHECK, BS_AUTOCHECKBOX},
                    {ID_TEXT, BS_PUSHBUTTON}};
        for (int i = 0; i < 5; i++) {
            ASSERT_TRUE(buttons[i].Create("b", WS_CHILD | WS_VISIBLE | defs[i].dwStyle,
                                          CRect(0, i * 25, 80, i * 25 + 20), &wnd, defs[i].nID));
        }
        // The idle pass starts from the application's main window, so without this OnIdle(0) would
        // not reach the handlers.
        AfxGetApp()->m_pMainWnd = &wnd;
    }
    void TearDown() override
    {
        AfxGetApp()->m_pMainWnd = nullptr;
        wnd.DestroyWindow();
    }
    BOOL Enabled(UINT nID) { return ::IsWindowEnabled(::GetDlgItem(wnd.m_hWnd, nID)); }
};

}  // namespace

TEST_F(WndCmdUI, IdlePassEnablesByHandlersAndDisablesButtonsWithout)
{
    wnd.m_bUpdatedEnable = FALSE;
    AfxGetApp()->OnIdle(0);
    EXPECT_FALSE(Enabled(ID_UPDATED));
    EXPECT_TRUE(Enabled(ID_COMMAND_ONLY));
    EXPECT_FALSE(Enabled(ID_NO_HANDLER));
    // The check box has no handler either, yet stays enabled: the automatic disabling is for push
    // buttons.
    EXPECT_TRUE(Enabled(ID_AUTOCHECK));
    CString str;
    buttons[4].GetWindowText(str);
    EXPECT_STREQ("updated", str);

    wnd.m_bUpdatedEnable = TRUE;
    AfxGetApp()->OnIdle(0);
    EXPECT_TRUE(Enabled(ID_UPDATED));
}

TEST_F(WndCmdUI, DoUpdateSkipsReservedIdsAndProbesForCommandHandlers)
{
    CCmdUI state;
    // The state object always acts on this one button while m_nID changes, so the id alone decides
    // the outcome.
    state.m_pOther = &buttons[2];
    // The button is enabled before each call and TRUE would disable it for want of a handler;
    // staying enabled shows that the id was skipped.
    for (UINT nID : {0u, 0xFFFFu}) {
        ::EnableWindow(buttons[2].m_hWnd, TRUE);
        state.m_nID = nID;
        state.DoUpdate(&wnd, TRUE);
        EXPECT_TRUE(Enabled(ID_NO_HANDLER)) << nID;
    }
    state.m_nID = ID_COMMAND_ONLY;
    ::EnableWindow(buttons[2].m_hWnd, FALSE);
    state.DoUpdate(&wnd, TRUE);
    EXPECT_TRUE(state.m_bEnableChanged);
    EXPECT_TRUE(Enabled(ID_NO_HANDLER));
    // without the flag nothing is touched when no update handler answers
    state.m_nID = ID_NO_HANDLER;
    // The button is still enabled from the step before, so an unwanted disabling would show.
    state.DoUpdate(&wnd, FALSE);
    EXPECT_FALSE(state.m_bEnableChanged);
    EXPECT_TRUE(Enabled(ID_NO_HANDLER));
}

TEST_F(WndCmdUI, MenuCommandDisabledByItsUpdateHandlerIsDropped)
{
    wnd.m_bUpdatedEnable = FALSE;
    // The answer is 1 although OnUpdated did not run: a dropped command still counts as handled.
    EXPECT_EQ(1, wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_UPDATED, 0), 0));
    EXPECT_EQ(0, wnd.m_nCommands);
    wnd.m_bUpdatedEnable = TRUE;
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_UPDATED, 0), 0);
    EXPECT_EQ(1, wnd.m_nCommands);
}

TEST_F(WndCmdUI, RangesAndSingleEntriesMatchInTableOrder)
{
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_RANGE_FIRST, 0), 0);
    EXPECT_EQ(100, wnd.m_nCommands);
    EXPECT_EQ(0, wnd.m_nRange);
    // The range includes its upper end, so 0x8200 + 9 = 0x8209 still reaches OnRange.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_RANGE_FIRST + 9, 0), 0);
    EXPECT_EQ(1, wnd.m_nRange);
    EXPECT_EQ((UINT)ID_RANGE_FIRST + 9, wnd.m_nLastRange);
    // a control notification with another code is no command
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_RANGE_FIRST + 1, EN_CHANGE),
                    (LPARAM)buttons[0].m_hWnd);
    EXPECT_EQ(1, wnd.m_nRange);
}
