// Frames with bars and views against real windows: layout, the idle update of toolbar buttons,
// dynamic views through a creation context, command routing.
#include <afxext.h>
#include <afxcview.h>

#include <gtest/gtest.h>
#include <testsupport/pump.h>

#include "gdi_testext.h"
#include "host_resource.h"

namespace {

// ID_SEPARATOR makes pane 0 the message pane. The other entry is a string ID, and its string
// becomes the text of pane 1, which the menu selection test reads back as "Hello from the test
// host".
const UINT kIndicators[] = {ID_SEPARATOR, IDS_HOST_GREETING};

class TestDocument : public CDocument {
public:
    // Static, so it can still be read once the document that raised it is gone. It is not reset
    // between tests, so a test has to compare it with a value taken beforehand.
    static int s_nDestroyed;
    int m_nThirdCommands = 0;

    ~TestDocument() override { s_nDestroyed++; }

protected:
    afx_msg void OnThird() { m_nThirdCommands++; }
    DECLARE_MESSAGE_MAP()
};

int TestDocument::s_nDestroyed = 0;

// The document handles the third command, for which the frame has an update handler but no command
// handler. A count in m_nThirdCommands therefore proves that routing went past the frame's own
// map.
BEGIN_MESSAGE_MAP(TestDocument, CDocument)
    ON_COMMAND(ID_HOST_CMD_THIRD, OnThird)
END_MESSAGE_MAP()

// Command 1 has only a command handler, 2 an update handler that disables it, 3 one that only
// checks it, 4 nothing at all.
class TestFrame : public CFrameWnd {
public:
    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
    int m_nFirstCommands = 0;

    // The frame's window has to exist before the bars, which are created as its children. A view
    // class in pContext makes Create build the view as well; with a null context the frame has no
    // view. The first step that fails ends the chain and gives FALSE.
    BOOL CreateWithBars(CCreateContext* pContext)
    {
        if (!Create(nullptr, "frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, nullptr,
                    0, pContext))
            return FALSE;
        // The 2 passed to SetIndicators is the length of kIndicators and has to change along with
        // the array.
        return m_wndToolBar.Create(this) && m_wndToolBar.LoadToolBar(IDR_HOST_TOOLBAR) &&
               m_wndStatusBar.Create(this) && m_wndStatusBar.SetIndicators(kIndicators, 2);
    }

protected:
    afx_msg void OnFirst() { m_nFirstCommands++; }
    afx_msg void OnUpdateSecond(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    // Sets the check mark without calling Enable, so the update pass still has to decide by itself
    // whether the item is enabled.
    afx_msg void OnUpdateThird(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestFrame, CFrameWnd)
    ON_COMMAND(ID_HOST_CMD_FIRST, OnFirst)
    ON_UPDATE_COMMAND_UI(ID_HOST_CMD_SECOND, OnUpdateSecond)
    ON_UPDATE_COMMAND_UI(ID_HOST_CMD_THIRD, OnUpdateThird)
END_MESSAGE_MAP()

CRect ChildRect(CWnd* pParent, CWnd* pChild)
{
    // GetWindowRect answers in screen coordinates. Converting them to the parent's client area
    // lets the tests compare bars and views directly with the frame's client rectangle.
    CRect rect;
    pChild->GetWindowRect(&rect);
    pParent->ScreenToClient(&rect);
    return rect;
}

// Owns one frame per test. The window handle is kept beside the pointer because a CFrameWnd
// deletes itself when its window is destroyed, after which m_pFrame must not be followed.
class FrameTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The saved handle is tested rather than m_pFrame->m_hWnd, which would read a deleted
        // object if the window had already gone.
        if (m_pFrame != nullptr && ::IsWindow(m_hFrame))
            m_pFrame->DestroyWindow();
        // No idle loop runs here to free the temporary wrappers that the handle lookups create, so
        // the fixture does it.
        AfxDeleteTempMaps();
    }

    void Make(CCreateContext* pContext = nullptr)
    {
        // Allocated with new and without a matching delete, because destroying the window deletes
        // the object. A stack frame would break this.
        m_pFrame = new TestFrame;
        ASSERT_TRUE(m_pFrame->CreateWithBars(pContext));
        m_hFrame = m_pFrame->m_hWnd;
        // Lays the bars and the view out at once, so a test can measure them as soon as Make
        // returns.
        m_pFrame->RecalcLayout();
        quarn::test::PumpPending();
    }

    // The toolbar control looks the button up by command ID here, while GetButtonStyle and
    // SetButtonStyle in the tests below take its position.
    BOOL Enabled(UINT nID) { return (BOOL)Toolbar().SendMessage(TB_ISBUTTONENABLED, nID); }
    BOOL Checked(UINT nID) { return (BOOL)Toolbar().SendMessage(TB_ISBUTTONCHECKED, nID); }
    CToolBar& Toolbar() { return m_pFrame->m_wndToolBar; }

    TestFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
};

TEST_F(FrameTest, IdleUpdateDrivesToolbarButtonsThroughTheFrame)
{
    Make();
    for (UINT nID : {ID_HOST_CMD_FIRST, ID_HOST_CMD_SECOND, ID_HOST_CMD_THIRD, ID_HOST_CMD_FOURTH})
        ASSERT_TRUE(Enabled(nID)) << nID;

    // Sends the message that idle processing would send, so the result can be checked without
    // running a message loop. The TRUE asks for buttons without a handler to be disabled.
    Toolbar().SendMessage(WM_IDLEUPDATECMDUI, TRUE);

    EXPECT_TRUE(Enabled(ID_HOST_CMD_FIRST));    // a command handler enables
    EXPECT_FALSE(Enabled(ID_HOST_CMD_SECOND));  // the update handler disables
    // Checked, and disabled all the same: its handler never enabled it and no command handler
    // exists.
    EXPECT_FALSE(Enabled(ID_HOST_CMD_THIRD));
    EXPECT_TRUE(Checked(ID_HOST_CMD_THIRD));
    EXPECT_FALSE(Enabled(ID_HOST_CMD_FOURTH));  // no handler at all
    // Position 3 is the third command's button and position 4 the fourth's. The style must show
    // the same checked and disabled state that the control itself reported above.
    EXPECT_EQ(Toolbar().GetButtonStyle(3) & (TBBS_CHECKED | TBBS_CHECKBOX | TBBS_DISABLED),
              (UINT)(TBBS_CHECKED | TBBS_CHECKBOX | TBBS_DISABLED));

    // Without "disable if no handler" an unhandled button is left alone.
    Toolbar().SetButtonStyle(4, TBBS_BUTTON);
    // The style just set cleared the disabled state left by the first pass. With FALSE this pass
    // must not bring it back, although the fourth command still has no handler.
    Toolbar().SendMessage(WM_IDLEUPDATECMDUI, FALSE);
    EXPECT_TRUE(Enabled(ID_HOST_CMD_FOURTH));
}

TEST_F(FrameTest, RecalcLayoutStacksToolbarViewAndStatusBar)
{
    CCreateContext context;
    // The frame creates this class as its main pane, under the ID AFX_IDW_PANE_FIRST, by which the
    // view is looked up below.
    context.m_pNewViewClass = RUNTIME_CLASS(CListView);
    Make(&context);

    CRect client;
    m_pFrame->GetClientRect(&client);
    CWnd* pView = m_pFrame->GetDlgItem(AFX_IDW_PANE_FIRST);
    ASSERT_NE(pView, nullptr);
    CRect bar = ChildRect(m_pFrame, &Toolbar());
    CRect status = ChildRect(m_pFrame, &m_pFrame->m_wndStatusBar);
    CRect view = ChildRect(m_pFrame, pView);

    EXPECT_EQ(bar.top, 0);
    EXPECT_EQ(bar.Width(), client.Width());
    // The arguments ask for a horizontal bar that is not stretched. Just the height is compared,
    // since the layout widens the bar to the client area.
    EXPECT_EQ(bar.Height(), Toolbar().CalcFixedLayout(FALSE, TRUE).cy);
    EXPECT_EQ(status.bottom, client.bottom);
    EXPECT_EQ(status.Width(), client.Width());
    EXPECT_EQ(view.top, bar.bottom);
    EXPECT_EQ(view.bottom, status.top);
    EXPECT_EQ(view.Width(), client.Width());

    // A taller toolbar height moves the view down; the buttons stay as they are.
    Toolbar().SetHeight(40);
    m_pFrame->RecalcLayout();
    EXPECT_EQ(ChildRect(m_pFrame, &Toolbar()).Height(), 40);
    // The bar starts at 0 and is now 40 high, so the view has to begin at 40.
    EXPECT_EQ(ChildRect(m_pFrame, pView).top, 40);
    // The borders stay outside the control's client area, so the buttons sit between them.
    CRect barClient;
    Toolbar().GetClientRect(&barClient);
    // Moved to screen coordinates so that its top can be subtracted from that of the window
    // rectangle.
    Toolbar().ClientToScreen(&barClient);
    CRect barWindow;
    Toolbar().GetWindowRect(&barWindow);
    EXPECT_EQ(barClient.Height(), Toolbar().m_sizeButton.cy);
    EXPECT_EQ(barClient.top - barWindow.top, Toolbar().m_cyTopBorder);

    // Hidden bars give their room back.
    m_pFrame->ShowControlBar(&m_pFrame->m_wndStatusBar, FALSE, FALSE);
    // The last argument of ShowControlBar turns delay off, so the layout has already run and the
    // view reaches the bottom without another RecalcLayout.
    EXPECT_EQ(ChildRect(m_pFrame, pView).bottom, client.bottom);
}

TEST_F(FrameTest, ViewsAreCreatedDynamicallyIntoTheFrameAndDocument)
{
    // Pairs a view class with the window class it must wrap and with the message and slot that
    // give that control an image list.
    struct Case {
        CRuntimeClass* pClass;
        const char* windowClass;
        UINT nSetImageList;
        int nImageList;
    };
    for (const Case& c :
         {Case{RUNTIME_CLASS(CListView), "SysListView32", LVM_SETIMAGELIST, LVSIL_SMALL},
          Case{RUNTIME_CLASS(CTreeView), "SysTreeView32", TVM_SETIMAGELIST, TVSIL_NORMAL}}) {
        TestDocument* pDoc = new TestDocument;
        // Without this the document would delete itself when its last view goes, and the checks on
        // pDoc after DestroyWindow would read freed memory. In return the loop has to delete it.
        pDoc->m_bAutoDelete = FALSE;
        CCreateContext context;
        context.m_pNewViewClass = c.pClass;
        context.m_pCurrentDoc = pDoc;
        Make(&context);

        CWnd* pPane = m_pFrame->GetDlgItem(AFX_IDW_PANE_FIRST);
        ASSERT_NE(pPane, nullptr);
        // Has to hold before the static_cast to CView below, which checks nothing at run time.
        ASSERT_TRUE(pPane->IsKindOf(c.pClass)) << c.windowClass;
        char name[64] = "";
        ::GetClassNameA(pPane->m_hWnd, name, sizeof(name));
        EXPECT_STREQ(name, c.windowClass);

        CView* pView = static_cast<CView*>(pPane);
        EXPECT_EQ(pView->GetDocument(), pDoc);
        POSITION pos = pDoc->GetFirstViewPosition();
        EXPECT_EQ(pDoc->GetNextView(pos), pView);
        // GetNextView moved the position on to null, so the document holds exactly one view.
        EXPECT_EQ(pos, nullptr);

        // Commands go view, document, frame.
        m_pFrame->SetActiveView(pView);
        // Routing starts from the active view, which is why SetActiveView comes first. The third
        // command is picked up by the document; the first has no handler there and ends at the
        // frame.
        m_pFrame->SendMessage(WM_COMMAND, ID_HOST_CMD_THIRD);
        m_pFrame->SendMessage(WM_COMMAND, ID_HOST_CMD_FIRST);
        EXPECT_EQ(pDoc->m_nThirdCommands, 1);
        EXPECT_EQ(m_pFrame->m_nFirstCommands, 1);
        EXPECT_EQ(m_pFrame->GetActiveDocument(), pDoc);

        // The view leaves the document with its window, and hands back the image list it
        // does not own.
        CImageList images;
        ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24, 1, 1));
        ASSERT_TRUE(::ImageList_SetImageCount(images.m_hImageList, 3));
        // Hands the control the raw handle while the CImageList object stays the owner.
        pView->SendMessage(c.nSetImageList, c.nImageList, (LPARAM)images.m_hImageList);
        m_pFrame->DestroyWindow();
        // The frame object went with its window, so the pointer is cleared to keep TearDown away
        // from it.
        m_pFrame = nullptr;
        EXPECT_EQ(pDoc->GetFirstViewPosition(), nullptr);
        // The three images are still counted after the control is gone, so the list was not
        // destroyed along with it.
        EXPECT_EQ(images.GetImageCount(), 3) << c.windowClass;
        delete pDoc;
    }
}

// Menu, title and accelerators come along the resource chain, here from an extension module;
// opening a menu runs the update pass over its items.
TEST(FrameLoad, LoadFrameFromTheChainAndUpdateMenus)
{
    // The DLL has to be loaded before LoadFrame, because the frame's resources are found in it
    // through the chain.
    HMODULE hExtension = ::LoadLibraryA("qfc_testext.dll");
    ASSERT_NE(hExtension, nullptr);
    TestFrame* pFrame = new TestFrame;
    ASSERT_TRUE(pFrame->LoadFrame(IDR_GDITEXT_FRAME));
    EXPECT_STREQ(pFrame->m_strTitle, "Frame from the extension");
    HMENU hMenu = ::GetMenu(pFrame->m_hWnd);
    ASSERT_NE(hMenu, nullptr);
    HMENU hFile = ::GetSubMenu(hMenu, 0);
    ASSERT_NE(hFile, nullptr);

    // Sent by hand to run the update pass without showing a menu. The zero lParam means position 0
    // and not the system menu.
    pFrame->SendMessage(WM_INITMENUPOPUP, (WPARAM)hFile, 0);
    EXPECT_EQ(::GetMenuState(hFile, ID_HOST_CMD_FIRST, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(::GetMenuState(hFile, ID_HOST_CMD_SECOND, MF_BYCOMMAND) & MF_GRAYED, (UINT)MF_GRAYED);
    EXPECT_EQ(::GetMenuState(hFile, ID_HOST_CMD_FOURTH, MF_BYCOMMAND) & MF_GRAYED, (UINT)MF_GRAYED);
    // With automatic enabling off, an item that has no handler keeps the state set by hand, so the
    // fourth command stays enabled through the second pass.
    pFrame->m_bAutoMenuEnable = FALSE;
    ::EnableMenuItem(hFile, ID_HOST_CMD_FOURTH, MF_BYCOMMAND | MF_ENABLED);
    pFrame->SendMessage(WM_INITMENUPOPUP, (WPARAM)hFile, 0);
    EXPECT_EQ(::GetMenuState(hFile, ID_HOST_CMD_FOURTH, MF_BYCOMMAND) & MF_GRAYED, 0u);

    // Ctrl+N is the first command.
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    // Accelerators read the thread's key state, not the message, so Ctrl has to appear pressed
    // there. The old value is put back afterwards so that later tests do not see it held down.
    BYTE saved = keys[VK_CONTROL];
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    // Built by hand and never queued; PreTranslateMessage is called on it directly, as a message
    // loop would do before dispatching.
    MSG msg = {pFrame->m_hWnd, WM_KEYDOWN, 'N', 1, 0, {0, 0}};
    EXPECT_TRUE(pFrame->PreTranslateMessage(&msg));
    keys[VK_CONTROL] = saved;
    ::SetKeyboardState(keys);
    // The accelerator sends its command during the call above, so the count is already 1. It must
    // be read before DestroyWindow deletes the frame.
    EXPECT_EQ(pFrame->m_nFirstCommands, 1);

    // The frame goes before the library that supplied its resources is released.
    pFrame->DestroyWindow();
    AfxDeleteTempMaps();
    ::FreeLibrary(hExtension);
}

TEST(FrameDocument, DeletesItselfWithItsLastView)
{
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CListView);
    // m_bAutoDelete is left at its default here, so the document belongs to its views and the test
    // has no delete for it.
    context.m_pCurrentDoc = new TestDocument;
    TestFrame* pFrame = new TestFrame;
    ASSERT_TRUE(pFrame->CreateWithBars(&context));
    ASSERT_NE(context.m_pCurrentDoc->GetFirstViewPosition(), nullptr);
    // The baseline absorbs documents destroyed by earlier tests: if two went before, the count
    // must move from 2 to 3.
    int nDestroyed = TestDocument::s_nDestroyed;
    pFrame->DestroyWindow();
    EXPECT_EQ(TestDocument::s_nDestroyed, nDestroyed + 1);
    AfxDeleteTempMaps();
}

// The message line follows the menu selection: a command's prompt (its string up to the line
// feed), nothing for popups and unknown commands, the idle prompt when the menu closes.
TEST_F(FrameTest, MenuSelectionShowsTheCommandPromptInTheMessageLine)
{
    Make();
    CStatusBar& bar = m_pFrame->m_wndStatusBar;
    // Stays empty: the message handler needs a menu handle that is not null, and the prompts come
    // from string resources with the command's ID.
    HMENU hMenu = ::CreatePopupMenu();
    struct Step {
        UINT nItemID;
        UINT nFlags;
        HMENU hMenu;
        const char* pszText;
    };
    // "Open" appears twice so that a prompt is also seen to come back after the line was cleared.
    // Flags of 0xFFFF with a null menu are how Windows reports that the menu closed.
    const Step steps[] = {
        {IDS_TB_OPEN, MF_HILITE, hMenu, "Open"},
        {0, MF_HILITE | MF_POPUP, hMenu, ""},
        {IDS_HOST_GREETING, MF_HILITE, hMenu, "Hello from the test host"},
        {ID_HOST_CMD_FIRST, MF_HILITE, hMenu, ""},
        {IDS_TB_OPEN, MF_HILITE, hMenu, "Open"},
        // Closed; the test host has no idle prompt.
        {0, 0xFFFF, nullptr, ""},
    };
    for (const Step& step : steps) {
        m_pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(step.nItemID, step.nFlags),
                              (LPARAM)step.hMenu);
        // Compares the text the bar object keeps, and then the text held by the status bar
        // control, since the two could differ.
        EXPECT_EQ(bar.GetPaneText(0), step.pszText) << step.nItemID << " " << step.nFlags;
        EXPECT_EQ(bar.GetStatusBarCtrl().GetText(0), step.pszText);
    }
    ::DestroyMenu(hMenu);

    m_pFrame->SetMessageText("Saved");
    EXPECT_EQ(bar.GetPaneText(0), "Saved");
    m_pFrame->SetMessageText(IDS_TB_OPEN);
    EXPECT_EQ(bar.GetPaneText(0), "Open");
    EXPECT_EQ(m_pFrame->GetMessageBar(), &bar);

    // The bar's window text is its message pane; the other panes keep theirs.
    bar.SetWindowText("Through the window text");
    EXPECT_EQ(bar.GetPaneText(0), "Through the window text");
    CString strText;
    bar.GetWindowText(strText);
    EXPECT_EQ(strText, "Through the window text");
    EXPECT_EQ(bar.GetWindowTextLength(), strText.GetLength());
    char szShort[8];
    // A buffer of 8 holds 7 characters and the terminator, so the text is cut to "Through" and the
    // return value is the length copied, 7.
    EXPECT_EQ(bar.GetWindowText(szShort, sizeof(szShort)), 7);
    EXPECT_STREQ(szShort, "Through");
    EXPECT_EQ(bar.GetPaneText(1), "Hello from the test host");
}

TEST_F(FrameTest, IconsBigAndSmallAreSetApart)
{
    Make();
    HICON hBig = ::LoadIconA(nullptr, IDI_APPLICATION);
    HICON hSmall = ::LoadIconA(nullptr, IDI_INFORMATION);
    // SetIcon returns the icon it replaces, null the first time. Setting the small icon next must
    // also give null, or the two sizes would share one slot.
    EXPECT_EQ(m_pFrame->SetIcon(hBig, TRUE), nullptr);
    EXPECT_EQ(m_pFrame->SetIcon(hSmall, FALSE), nullptr);
    EXPECT_EQ(m_pFrame->GetIcon(TRUE), hBig);
    EXPECT_EQ(m_pFrame->GetIcon(FALSE), hSmall);
    EXPECT_EQ(m_pFrame->SetIcon(hSmall, TRUE), hBig);
}

TEST(FrameTitle, TitleAndDocumentNameMakeTheCaption)
{
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, "Sample", WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                               CRect(0, 0, 300, 200)));
    EXPECT_EQ(pFrame->GetTitle(), "Sample");
    CString strCaption;
    // bPrefix says whether the document name comes before the title, which the loop turns into the
    // FWS_PREFIXTITLE style.
    struct Case {
        BOOL bPrefix;
        const char* pszDocName;
        const char* pszCaption;
    };
    const Case cases[] = {
        {TRUE, "notes.txt", "notes.txt - Sample"},
        {FALSE, "notes.txt", "Sample - notes.txt"},
        {TRUE, "", "Sample"},
        {TRUE, nullptr, "Sample"},
    };
    for (const Case& c : cases) {
        // The first argument removes styles and the second adds them, so each case sets or clears
        // the bit whatever the previous one left.
        pFrame->ModifyStyle(c.bPrefix ? 0 : FWS_PREFIXTITLE, c.bPrefix ? FWS_PREFIXTITLE : 0);
        pFrame->UpdateFrameTitleForDocument(c.pszDocName);
        pFrame->GetWindowText(strCaption);
        EXPECT_EQ(strCaption, c.pszCaption) << (c.pszDocName ? c.pszDocName : "(null)");
    }

    // Without a document the caption is the title; without FWS_ADDTOTITLE it is the host's.
    pFrame->SetTitle("Renamed");
    pFrame->OnUpdateFrameTitle(TRUE);
    pFrame->GetWindowText(strCaption);
    EXPECT_EQ(strCaption, "Renamed");
    pFrame->ModifyStyle(FWS_ADDTOTITLE, 0);
    pFrame->SetWindowText("Own caption");
    // With FWS_ADDTOTITLE removed the update must leave the window text alone, so the caption set
    // just before survives.
    pFrame->OnUpdateFrameTitle(TRUE);
    pFrame->GetWindowText(strCaption);
    EXPECT_EQ(strCaption, "Own caption");
    pFrame->DestroyWindow();
    AfxDeleteTempMaps();
}

}  // namespace
