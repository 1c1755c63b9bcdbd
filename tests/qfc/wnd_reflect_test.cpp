// Notifications and commands reach the control that sent them before its parent; an _EX handler
// decides whether the parent still sees them. Owner-draw and colour messages likewise.
#include "wnd_testutil.h"

#include <afxcmn.h>
#include <qfc/tooltipctrl.h>
#include <testsupport/pump.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Handlers in the controls and in their parent append short tags to this one log, so its text
// shows who saw a message and in what order. The fixture empties it and creates the parent; tests
// then create a child with an id the parent's map knows, provoke a message and compare the log.
// The m_bEat flags are what the reflecting handlers return, TRUE to keep the message from the
// parent. The tooltip test reads the thread state instead of the log.
std::string g_log;

class CLoggingList : public CListCtrl {
public:
    BOOL m_bEat = TRUE;
    int m_nItemPrepaint = 0;

protected:
    afx_msg BOOL OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
    {
        NMCUSTOMDRAW* pcd = (NMCUSTOMDRAW*)pNMHDR;
        // Only the start of a paint cycle is logged; item stages are counted instead, so the log
        // does not depend on the number of rows.
        if (pcd->dwDrawStage == CDDS_PREPAINT) {
            g_log += "child;";
            *pResult = CDRF_NOTIFYITEMDRAW;
        } else if (pcd->dwDrawStage == CDDS_ITEMPREPAINT) {
            m_nItemPrepaint++;
            *pResult = CDRF_DODEFAULT;
        }
        return m_bEat;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLoggingList, CListCtrl)
    ON_NOTIFY_REFLECT_EX(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

class CClickButton : public CButton {
public:
    BOOL m_bEat = FALSE;
    int m_nDrawn = 0;
    // Reached through the parent: the system sends WM_DRAWITEM there, and it is handed on to the
    // button.
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        m_nDrawn++;
        ::FillRect(lpDIS->hDC, &lpDIS->rcItem, (HBRUSH)::GetStockObject(BLACK_BRUSH));
    }

protected:
    // The return value decides the routing: FALSE lets the click go on to the parent's own
    // handler.
    afx_msg BOOL OnClicked()
    {
        g_log += "button;";
        return m_bEat;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CClickButton, CButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

class CColourStatic : public CStatic {
public:
    CBrush m_brush;
    BOOL m_bColour = TRUE;

protected:
    // A null brush declines and leaves the answer to the parent. Otherwise m_brush keeps ownership
    // of the handle it returns, so it must live as long as the control can be painted.
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT)
    {
        if (!m_bColour)
            return nullptr;
        pDC->SetTextColor(RGB(200, 10, 20));
        return m_brush;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColourStatic, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class CParentWnd : public CWnd {
protected:
    afx_msg void OnListDraw(NMHDR*, LRESULT* pResult)
    {
        g_log += "parent;";
        *pResult = CDRF_DODEFAULT;
    }
    afx_msg void OnButton() { g_log += "parent-button;"; }
    // Mapped to id 0, so its tag shows that a notification was routed as coming from a window
    // without a control id.
    afx_msg void OnToolTip(NMHDR*, LRESULT*) { g_log += "tip0;"; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
    ON_NOTIFY(NM_CUSTOMDRAW, 100, OnListDraw)
    ON_BN_CLICKED(101, OnButton)
    ON_NOTIFY(TTN_NEEDTEXTA, 0, OnToolTip)
END_MESSAGE_MAP()

class WndReflect : public ::testing::Test {
protected:
    CParentWnd parent;
    void SetUp() override
    {
        g_log.clear();
        // A system colour plus one stands for its brush in a window class, so there is no brush to
        // free.
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_WINDOW + 1)),
                                    "p", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    }
    void TearDown() override { parent.DestroyWindow(); }
};

}  // namespace

TEST_F(WndReflect, CustomDrawReachesTheListBeforeItsParent)
{
    struct Case {
        BOOL bEat;
        const char* expected;
    } cases[] = {{TRUE, "child;"}, {FALSE, "child;parent;"}};
    for (const Case& c : cases) {
        CLoggingList list;
        list.m_bEat = c.bEat;
        ASSERT_TRUE(
            list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 150), &parent, 100));
        list.InsertColumn(0, "c", LVCFMT_LEFT, 80);
        list.InsertItem(0, "one");
        // Drops whatever creation and insertion logged, so the comparison sees just the redraw
        // below.
        g_log.clear();
        list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        // Compares the beginning alone, since one redraw may bring more than one paint cycle.
        EXPECT_EQ(c.expected, g_log.substr(0, strlen(c.expected))) << c.bEat;
        // the child's CDRF_NOTIFYITEMDRAW went back to the control, which asked per item
        if (c.bEat) {
            // Not checked when the parent also sees the message: its handler then overwrites the
            // result with CDRF_DODEFAULT, and the list no longer asks per item.
            EXPECT_GT(list.m_nItemPrepaint, 0);
        }
        list.DestroyWindow();
    }
}

TEST_F(WndReflect, ClickedExHandlerDecidesWhetherTheParentSeesIt)
{
    struct Case {
        BOOL bEat;
        const char* expected;
    } cases[] = {{FALSE, "button;parent-button;"}, {TRUE, "button;"}};
    for (const Case& c : cases) {
        CClickButton button;
        button.m_bEat = c.bEat;
        ASSERT_TRUE(button.Create("b", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 60, 20),
                                  &parent, 101));
        g_log.clear();
        // The click makes the button send BN_CLICKED to its parent, which offers it to the button
        // object first. This is done before SendMessage returns, so the log is complete.
        button.SendMessage(BM_CLICK);
        EXPECT_EQ(c.expected, g_log);
        button.DestroyWindow();
    }
}

TEST_F(WndReflect, OwnerDrawButtonDrawsItself)
{
    CClickButton button;
    ASSERT_TRUE(button.Create("b", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 60, 20),
                              &parent, 101));
    // RDW_UPDATENOW paints before the call returns, so the count can be read at once.
    button.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    EXPECT_GT(button.m_nDrawn, 0);
}

TEST_F(WndReflect, ColourOfAStaticComesFromTheStaticUnlessItDeclines)
{
    CColourStatic text;
    text.m_brush.CreateSolidBrush(RGB(1, 2, 3));
    ASSERT_TRUE(text.Create("t", WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 20), &parent, 102));
    // The handler sets the text colour on this very device context, so it is kept to be read back
    // afterwards.
    HDC hDC = ::GetDC(text.m_hWnd);
    LRESULT lr = parent.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)hDC, (LPARAM)text.m_hWnd);
    EXPECT_EQ((LRESULT)(HBRUSH)text.m_brush, lr);
    EXPECT_EQ(RGB(200, 10, 20), ::GetTextColor(hDC));

    // declined: the parent's default processing answers with some other brush
    text.m_bColour = FALSE;
    lr = parent.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)hDC, (LPARAM)text.m_hWnd);
    EXPECT_NE((LRESULT)(HBRUSH)text.m_brush, lr);
    ::ReleaseDC(text.m_hWnd, hDC);
}

TEST_F(WndReflect, NotificationsAreRoutedByTheSendersControlId)
{
    // a popup (a tooltip window) has control id 0 whatever idFrom says
    HWND hPopup = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, parent.m_hWnd, nullptr,
                                    nullptr, nullptr);
    // The idFrom of 1234 matches no map entry; the sender's real id 0 does, which gives "tip0;".
    NMHDR nm = {hPopup, 1234, (UINT)TTN_NEEDTEXTA};
    parent.SendMessage(WM_NOTIFY, 1234, (LPARAM)&nm);
    EXPECT_EQ("tip0;", g_log);
    ::DestroyWindow(hPopup);
}

TEST_F(WndReflect, NotificationsAreDroppedDuringDataExchange)
{
    CClickButton button;
    ASSERT_TRUE(button.Create("b", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 60, 20),
                              &parent, 101));
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    // Sets by hand the state a data exchange puts the window in. It is thread-wide, so it is
    // cleared again right after the click.
    pState->m_hLockoutNotifyWindow = parent.m_hWnd;
    button.SendMessage(BM_CLICK);
    pState->m_hLockoutNotifyWindow = nullptr;
    // Empty means that neither the button's own handler nor the parent's was called.
    EXPECT_EQ("", g_log);
}

TEST_F(WndReflect, ToolTipsOfChildrenShareTheThreadsTooltip)
{
    CButton button;
    ASSERT_TRUE(button.Create("b", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 70, 30),
                              &parent, 101));
    parent.EnableToolTips(TRUE);
    _AFX_THREAD_STATE* pState = AfxGetThreadState();

    MSG msg = {};
    msg.hwnd = button.m_hWnd;
    msg.message = WM_MOUSEMOVE;
    // The button covers 10 to 70 across and 10 to 30 down, so (20, 20) hits it. Messages carry
    // screen coordinates, hence the conversion.
    msg.pt = CPoint(20, 20);
    parent.ClientToScreen(&msg.pt);
    // offered along the chain from the button: only the parent that enabled tips acts
    CWnd::WalkPreTranslateTree(parent.m_hWnd, &msg);
    ASSERT_NE(nullptr, pState->m_pToolTip);
    EXPECT_EQ(static_cast<CWnd*>(&parent), pState->m_pLastHit);
    EXPECT_EQ(101, (int)pState->m_nLastHit);
    // The tool is identified by the child's window handle, while m_nLastHit holds its control id
    // 101.
    EXPECT_EQ((UINT_PTR)button.m_hWnd, pState->m_lastInfo.uId);
    // the window's dead area and the button
    EXPECT_EQ(2, (int)::SendMessageA(pState->m_pToolTip->m_hWnd, TTM_GETTOOLCOUNT, 0, 0));

    // off the button: the tool goes, the dead area stays
    msg.hwnd = parent.m_hWnd;
    // Still inside the 300 by 200 parent but outside the button.
    msg.pt = CPoint(150, 150);
    parent.ClientToScreen(&msg.pt);
    CWnd::WalkPreTranslateTree(parent.m_hWnd, &msg);
    EXPECT_EQ(nullptr, pState->m_pLastHit);
    EXPECT_EQ(1, (int)::SendMessageA(pState->m_pToolTip->m_hWnd, TTM_GETTOOLCOUNT, 0, 0));

    // a window that deletes the shared tooltip (as a calendar does when it goes) gets a new one
    msg.hwnd = button.m_hWnd;
    msg.pt = CPoint(20, 20);
    parent.ClientToScreen(&msg.pt);
    // Registers the button again, so the tooltip is deleted while a tool is active.
    CWnd::WalkPreTranslateTree(parent.m_hWnd, &msg);
    pState->m_pToolTip->DestroyWindow();
    delete pState->m_pToolTip;
    // The pointer must be cleared with the deletion; the next mouse message finds it null and
    // creates a new tooltip.
    pState->m_pToolTip = nullptr;
    CWnd::WalkPreTranslateTree(parent.m_hWnd, &msg);
    ASSERT_NE(nullptr, pState->m_pToolTip);
    // Again 2: the new tooltip starts without tools, so the dead area and the button both had to
    // be added anew.
    EXPECT_EQ(2, (int)::SendMessageA(pState->m_pToolTip->m_hWnd, TTM_GETTOOLCOUNT, 0, 0));

    parent.EnableToolTips(FALSE);
    // Switching tips off takes one of the two tools away but keeps the shared tooltip window.
    EXPECT_EQ(1, (int)::SendMessageA(pState->m_pToolTip->m_hWnd, TTM_GETTOOLCOUNT, 0, 0));
}
