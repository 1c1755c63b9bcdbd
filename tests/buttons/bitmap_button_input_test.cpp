// The bitmap button's interaction: toggling clicks and keys with their notifications, the
// drop-down round trip, hover tracking with real cursor moves, the clip, the tooltip relay,
// cursors, toggle data exchange in a dialog, and GDI objects over many lives of each look.
#include <afxwin.h>

#include <testsupport/input.h>
#include <testsupport/pump.h>

#include <functional>

#include "buttons_fixture.h"

using namespace buttons_test;
using quarn::test::Pump;
using quarn::test::PumpPending;

namespace {

const COLORREF kMagenta = RGB(255, 0, 255);

// The defaults give a 120 by 40 button with id 321, the id the toggle test expects in its
// notification. The extended style is set only after the window exists, and a failure to create
// the host is recorded without stopping the constructor.
struct InputHost {
    HostWnd host;
    TestButton button;
    explicit InputHost(DWORD dwStyleEx = 0, CRect rect = CRect(20, 20, 140, 60))
    {
        EXPECT_TRUE(host.CreateHost());
        CreateButton(host, button, "Go", rect, 0, 321);
        button.SetStyleEx(dwStyleEx, FALSE);
    }
    // The child goes first, while its own handle is still valid. Destroying the host first would
    // take the button's window with it and leave the button's call with nothing to destroy.
    ~InputHost()
    {
        button.DestroyWindow();
        host.DestroyWindow();
    }
    // A point of the host outside the button: moves there reach the button's capture from this
    // thread whatever window is in the foreground.
    CPoint Away()
    {
        // The result is in screen coordinates, as the real cursor needs. The default button ends
        // at 140, 60 in the host's client area, so an offset of 250, 150 leaves 110 and 90 pixels
        // for the frame and caption before the point could fall on the button.
        CRect rect;
        host.GetWindowRect(rect);
        return rect.TopLeft() + CPoint(250, 150);
    }
    void Click(int x = 10, int y = 10)
    {
        quarn::test::LeftClick(button.m_hWnd, x, y);
        PumpPending();
    }
};

// Pumps through the class library's pre-translation, as the host's message loop does.
void PumpTranslated(DWORD ms)
{
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32 ms. Comparing against a precomputed end time would not.
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        MSG msg;
        // The queue is emptied before the next wait. A message that pre-translation reports as
        // handled is not dispatched again, which is the same contract the library's own loop
        // follows.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!AfxGetThread()->PreTranslateMessage(&msg)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
        // Sleeps until a message arrives or 10 ms pass, so the loop neither spins nor misses its
        // deadline by much when the queue stays empty.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

// Moves the real cursor; with `settled`, pumps until the button shows the move (the system may
// deliver it late on a busy machine), then a little longer for what follows from it.
void CursorTo(CPoint point, const std::function<bool()>& settled = nullptr)
{
    // The wait gives up after 3000 ms and its outcome is not reported here, so a button that never
    // reacts shows up in the caller's own expectations. Without a predicate the final 50 ms are
    // all the pumping the move gets.
    quarn::test::RealCursorTo(point.x, point.y);
    if (settled)
        quarn::test::PumpUntil(settled, 3000);
    Pump(50);
}

}  // namespace

TEST(BitmapButtonInput, ToggleClicksNotifyAfterTheStateChanged)
{
    InputHost h(BXS_TOGGLE);
    h.Click();
    EXPECT_TRUE(h.button.IsChecked());
    // An assertion and not an expectation, because the next line indexes the first entry.
    ASSERT_EQ(1u, h.host.notifications.size());
    const Notification& n = h.host.notifications[0];
    EXPECT_EQ(UINT(BXN_TOGGLE), n.nCode);
    EXPECT_EQ(321u, n.nID);
    EXPECT_EQ(h.button.m_hWnd, n.hWndFrom);
    // The notification carries the new state, not the one the click started from.
    EXPECT_EQ(DWORD(BXST_CHECKED), n.dwStateEx);
    EXPECT_EQ(1, h.button.nToggles);

    // A parent that handles the notification keeps OnToggle from running.
    h.host.result = 1;
    // The state still changes when the parent answers 1; only the OnToggle call is dropped. So the
    // button goes back to unchecked while the counter stays at 1.
    h.Click();
    EXPECT_FALSE(h.button.IsChecked());
    EXPECT_EQ(1, h.button.nToggles);

    // The space bar toggles before the platform's own click.
    quarn::test::KeyPress(h.button.m_hWnd, VK_SPACE);
    PumpPending();
    EXPECT_TRUE(h.button.IsChecked());
    // Click, click and space bar give one notification each. The space bar's single toggle also
    // leaves the button checked, which a second toggle from the platform's click would have
    // undone.
    EXPECT_EQ(3u, h.host.notifications.size());
}

TEST(BitmapButtonInput, ThreeStateToggleCyclesThroughIndeterminate)
{
    InputHost h(BXS_TOGGLE | BXS_TOGGLE_3STATE);
    // The third state is not a bit of its own: indeterminate comes together with checked. The
    // clicks build on each other, so the order of this list is the cycle itself, and the final 0
    // shows that it closes.
    const DWORD expected[] = {BXST_CHECKED, BXST_CHECKED | BXST_INDETERMINATE, 0};
    for (DWORD dwState : expected) {
        h.Click();
        EXPECT_EQ(dwState, h.button.GetStateEx());
    }
}

TEST(BitmapButtonInput, DropDownShowsCheckedWhileItRunsAndReturns)
{
    InputHost h(BXS_DROPDOWN);
    h.Click();
    ASSERT_EQ(1u, h.host.notifications.size());
    EXPECT_EQ(UINT(BXN_DROPDOWN), h.host.notifications[0].nCode);
    // The button is checked only for the length of the drop-down: the notification and OnDropDown
    // both see the checked state, and by the time the click has been pumped it is gone again.
    EXPECT_EQ(DWORD(BXST_CHECKED), h.host.notifications[0].dwStateEx);
    EXPECT_EQ(1, h.button.nDropDowns);
    EXPECT_TRUE(h.button.bCheckedInDropDown);
    EXPECT_FALSE(h.button.IsChecked());

    // With the parent handling the notification, OnDropDown is not called a second time, yet the
    // button must still come back unchecked.
    h.host.result = 1;
    h.Click();
    EXPECT_EQ(1, h.button.nDropDowns);
    EXPECT_FALSE(h.button.IsChecked());
}

TEST(BitmapButtonInput, ReleaseOutsideDoesNotToggleAndDoubleClickTogglesTwice)
{
    InputHost h(BXS_TOGGLE);
    // Press inside, drag out, release outside. The button is 120 by 40, so client point 200, 100
    // is beyond both edges, and the release must not count as a click.
    SendMessageA(h.button.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    SendMessageA(h.button.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 100));
    SendMessageA(h.button.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(200, 100));
    PumpPending();
    EXPECT_FALSE(h.button.IsChecked());
    EXPECT_TRUE(h.host.notifications.empty());

    // Two toggles end where they began, so the state alone could not tell them from none. The
    // count of two notifications does.
    quarn::test::LeftDoubleClick(h.button.m_hWnd, 10, 10);
    PumpPending();
    EXPECT_FALSE(h.button.IsChecked());
    EXPECT_EQ(2u, h.host.notifications.size());
}

TEST(BitmapButtonInput, PseudoDisabledButtonIgnoresInputAndShowsItsCursor)
{
    InputHost h(BXS_TOGGLE);
    // Declared before the cursor calls and kept to the end of the test, because the comparison
    // below loads the cursor from the same module.
    CursorResources cursors;
    ASSERT_TRUE(h.button.SetDisabledCursor(28021));
    ASSERT_TRUE(h.button.SetDefaultCursor(28020));
    ASSERT_TRUE(h.button.SetPseudoDisableMode(TRUE));
    h.button.EnableWindow(FALSE);
    // A pseudo-disabled window is still enabled for the system, so these messages do arrive and
    // the button itself has to drop them.
    h.Click();
    quarn::test::KeyPress(h.button.m_hWnd, VK_SPACE);
    PumpPending();
    EXPECT_FALSE(h.button.IsChecked());
    EXPECT_TRUE(h.host.notifications.empty());

    // LoadCursorA hands out the same shared handle each time the same resource is asked for, which
    // is what makes comparing handles meaningful.
    HCURSOR hDisabled = LoadCursorA(cursors.module(), MAKEINTRESOURCEA(28021));
    ASSERT_NE(nullptr, hDisabled);
    // Clearing the cursor first means that the handle found afterwards must have been set by the
    // WM_SETCURSOR message.
    SetCursor(nullptr);
    EXPECT_TRUE(SendMessageA(h.button.m_hWnd, WM_SETCURSOR, (WPARAM)h.button.m_hWnd,
                             MAKELPARAM(HTCLIENT, 0)));
    EXPECT_EQ(hDisabled, GetCursor());

    // Real enabling brings input back without any other call, so the silence above came from the
    // pseudo-disabled state.
    h.button.EnableWindow(TRUE);
    h.Click();
    EXPECT_TRUE(h.button.IsChecked());
}

TEST(BitmapButtonInput, TrackLookFollowsTheRealCursor)
{
    InputHost h;
    TestButton& b = h.button;
    ASSERT_TRUE(b.SetTrackLook(TRUE));
    const CPoint away = h.Away();
    // The test starts with the cursor known to be outside. UpdateWindow then flushes any pending
    // paint, so the counter read next is a baseline that only later repaints can raise.
    CursorTo(away, [&] { return !b.m_bMouseOver; });
    b.UpdateWindow();
    const int nPaints = b.nPaints;

    CursorTo(ScreenCentre(b), [&] { return b.m_bMouseOver != FALSE; });
    b.UpdateWindow();
    EXPECT_TRUE(b.m_bMouseOver);
    EXPECT_EQ(b.m_hWnd, GetCapture());
    // Entering costs exactly one repaint. The 10, 3 step that follows stays inside the 120 by 40
    // button and must cost none.
    EXPECT_EQ(nPaints + 1, b.nPaints);

    CursorTo(ScreenCentre(b) + CPoint(10, 3));
    b.UpdateWindow();
    EXPECT_EQ(nPaints + 1, b.nPaints);

    // A click hands the capture to the platform; the re-check takes it back.
    h.Click(60, 20);
    // The capture comes back some time after the click, through messages that have to be pumped,
    // so the test waits for both conditions instead of checking at once.
    quarn::test::PumpUntil([&] { return b.m_bMouseOver && GetCapture() == b.m_hWnd; }, 3000);
    EXPECT_TRUE(b.m_bMouseOver);
    EXPECT_EQ(b.m_hWnd, GetCapture());

    CursorTo(away, [&] { return !b.m_bMouseOver; });
    b.UpdateWindow();
    EXPECT_FALSE(b.m_bMouseOver);
    EXPECT_EQ(nullptr, GetCapture());
    // Moves outside the button must not repaint it either; the count is taken after the repaint
    // for leaving has been flushed.
    const int nAway = b.nPaints;
    CursorTo(away + CPoint(3, 1));
    b.UpdateWindow();
    EXPECT_EQ(nAway, b.nPaints);

    // A button that stops being enabled while it holds the capture gives it back.
    CursorTo(ScreenCentre(b), [&] { return GetCapture() == b.m_hWnd; });
    ASSERT_EQ(b.m_hWnd, GetCapture());
    ASSERT_TRUE(b.SetPseudoDisableMode(TRUE));
    b.EnableWindow(FALSE);
    // The cursor moves but stays over the button, so the lost hover state can only come from the
    // disabled state and not from leaving.
    CursorTo(ScreenCentre(b) + CPoint(2, 2), [] { return GetCapture() == nullptr; });
    EXPECT_EQ(nullptr, GetCapture());
    EXPECT_FALSE(b.m_bMouseOver);
}

TEST(BitmapButtonInput, ClipPlaysOncePerEntryOfTheMouse)
{
    InputHost h;
    TestButton& b = h.button;
    ASSERT_TRUE(b.LoadAvi(IDR_BT_CLIP));
    const CPoint away = h.Away();
    CursorTo(away, [&] { return !b.m_bAnimationStarted; });
    EXPECT_FALSE(b.m_bAnimationStarted);
    // The second round matters: it passes only if leaving has reset the flag so that the next
    // entry starts the clip again.
    for (int nEntry = 0; nEntry < 2; ++nEntry) {
        CursorTo(ScreenCentre(b), [&] { return b.m_bAnimationStarted != FALSE; });
        EXPECT_TRUE(b.m_bAnimationStarted);
        CursorTo(away, [&] { return !b.m_bAnimationStarted; });
        EXPECT_FALSE(b.m_bAnimationStarted);
    }
}

TEST(BitmapButtonInput, TooltipFollowsTheWindowTextAndShows)
{
    InputHost h;
    // The window text holds both strings, with the caption before the newline and the tooltip text
    // after it.
    h.button.SetWindowText("Go\nStart here");
    ASSERT_TRUE(h.button.SetToolTip(TRUE));
    ASSERT_TRUE(h.button.GetToolTip());
    EXPECT_EQ(1, h.button.m_toolTip.GetToolCount());
    CString text;
    h.button.m_toolTip.GetText(text, &h.button, 1000);
    EXPECT_STREQ("Start here", text);

    h.button.SetWindowText("Go\nSomething else");
    h.button.m_toolTip.GetText(text, &h.button, 1000);
    EXPECT_STREQ("Something else", text);
    // A changed text updates the tool already registered. A count of 2 here would mean a second
    // tool had been added beside it.
    EXPECT_EQ(1, h.button.m_toolTip.GetToolCount());

    CursorTo(h.Away());
    const CPoint centre = ScreenCentre(h.button);
    // The bare move is used instead of CursorTo, whose own pumping would take the mouse messages
    // before PumpTranslated could send them through pre-translation.
    quarn::test::RealCursorTo(centre.x, centre.y);
    // The wait has to outlast the tooltip's initial delay, by default the double-click time,
    // commonly 500 ms.
    PumpTranslated(900);
    EXPECT_TRUE(h.button.m_toolTip.IsWindowVisible());
    CursorTo(h.Away());

    // With no text after the newline the tool is removed, although the tooltip option itself is
    // still on.
    h.button.SetWindowText("Go");
    EXPECT_EQ(0, h.button.m_toolTip.GetToolCount());
    EXPECT_TRUE(h.button.SetToolTip(FALSE));
    EXPECT_FALSE(h.button.GetToolTip());
}

namespace {

// The starting values are chosen to show who writes them: 5 is no toggle state, so loading has to
// correct it, and 7 is left alone until a save replaces it with -1.
class ToggleDialog : public CDialog {
public:
    ToggleDialog() : CDialog(IDD_BT_DIALOG) {}
    TestButton toggle;
    TestButton plain;
    CButton other;
    int nToggle = 5;
    int nPlain = 7;
    int nOther = 7;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_BT_TOGGLE, toggle);
        DDX_Control(pDX, IDC_BT_PLAIN, plain);
        DDX_Control(pDX, IDC_BT_OTHER, other);
        // The style must be in place before DDX_Toggle looks at the control, or this button would
        // be treated like the plain one. DDX_Control comes first because it attaches the objects
        // to their windows on the first pass.
        if (!pDX->m_bSaveAndValidate)
            toggle.SetStyleEx(BXS_TOGGLE | BXS_TOGGLE_3STATE, FALSE);
        DDX_Toggle(pDX, IDC_BT_TOGGLE, nToggle);
        DDX_Toggle(pDX, IDC_BT_PLAIN, nPlain);
        DDX_Toggle(pDX, IDC_BT_OTHER, nOther);
    }
};

}  // namespace

TEST(BitmapButtonInput, ToggleExchangeInADialog)
{
    ToggleDialog dialog;
    // Checking the button before it has a window makes the later unchecking visible; a button that
    // began at 0 would pass even if loading did nothing.
    dialog.toggle.SetStateEx(BXST_CHECKED, FALSE);
    ASSERT_TRUE(dialog.Create(IDD_BT_DIALOG));
    // Loading 5 unchecks the button and writes 0 back.
    EXPECT_EQ(0, dialog.nToggle);
    EXPECT_EQ(0u, dialog.toggle.GetStateEx());
    EXPECT_EQ(7, dialog.nPlain);

    struct Case {
        int nLoad;
        DWORD dwState;
    };
    // Each value makes a round trip: loaded into the button, overwritten with -5, then saved back,
    // so the value read at the end must come from the button. The case 0 is last so that the click
    // below starts from the unchecked state.
    for (const Case& c :
         {Case{1, BXST_CHECKED}, Case{2, BXST_CHECKED | BXST_INDETERMINATE}, Case{0, 0}}) {
        dialog.nToggle = c.nLoad;
        ASSERT_TRUE(dialog.UpdateData(FALSE));
        EXPECT_EQ(c.dwState, dialog.toggle.GetStateEx());
        dialog.nToggle = -5;
        ASSERT_TRUE(dialog.UpdateData(TRUE));
        EXPECT_EQ(c.nLoad, dialog.nToggle);
    }
    // Neither the plain bitmap button nor a control of another class is a toggle button.
    EXPECT_EQ(-1, dialog.nPlain);
    EXPECT_EQ(-1, dialog.nOther);

    quarn::test::LeftClick(dialog.toggle.m_hWnd, 5, 5);
    PumpPending();
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(1, dialog.nToggle);
    dialog.DestroyWindow();
}

TEST(BitmapButtonResources, GdiObjectsDoNotGrowOverManyLivesOfEachLook)
{
    HostWnd host;
    ASSERT_TRUE(host.CreateHost());
    // LOOKS is the number of entries and serves as the loop bound, so a new look belongs before
    // it. TRACK_REST and TRACK_HOT share their setup and differ in the mouse-over flag set later.
    enum Look {
        NORMAL,
        TRACK_REST,
        TRACK_HOT,
        HYPER,
        DROPDOWN,
        TOGGLE,
        DISABLED,
        PSEUDO,
        ICON,
        ALPHA,
        LOOKS
    };
    // One full life: create, load an image, set the look, paint through the window and again
    // through the Paint helper, destroy the window, then delete the object as the pointer goes out
    // of scope. The two button classes need the cast to give the conditional expression one type.
    auto live = [&](int look) {
        std::unique_ptr<COXBitmapButton> button(
            look == ALPHA ? static_cast<COXBitmapButton*>(new TestAlphaButton) : new TestButton);
        CreateButton(host, *button, "Go\nTip", CRect(10, 10, 110, 40));
        if (look == ICON)
            button->LoadIcon(IDI_BT_FOUR, TRUE);
        else
            button->LoadBitmap(IDB_BT_FOUR, FALSE, kMagenta);
        button->SetToolTip(TRUE);
        switch (look) {
        case TRACK_REST:
        case TRACK_HOT:
            button->SetTrackLook(TRUE);
            break;
        case HYPER:
            button->SetHyperLook(TRUE);
            break;
        case DROPDOWN:
            button->SetStyleEx(BXS_DROPDOWN);
            break;
        case TOGGLE:
            button->SetStyleEx(BXS_TOGGLE);
            button->SetStateEx(BXST_CHECKED);
            break;
        case DISABLED:
            button->EnableWindow(FALSE);
            break;
        case PSEUDO:
            button->SetPseudoDisableMode(TRUE);
            button->EnableWindow(FALSE);
            break;
        case ALPHA:
            static_cast<TestAlphaButton*>(button.get())
                ->SetAlphaImage(nullptr, "TICON", IDT_BT_RED);
            break;
        default:
            break;
        }
        if (look == TRACK_HOT)
            static_cast<TestButton*>(button.get())->m_bMouseOver = TRUE;
        button->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        if (look == ALPHA)
            Paint(*static_cast<TestAlphaButton*>(button.get()), ODS_FOCUS);
        else
            Paint(*static_cast<TestButton*>(button.get()), ODS_FOCUS | ODS_SELECTED);
        button->DestroyWindow();
    };
    for (int look = 0; look < LOOKS; ++look) {
        SCOPED_TRACE(look);
        // The first life runs before the baseline so that objects created once and kept are
        // already counted. Both counts follow a PumpPending, so that leftover messages do not
        // distort either.
        live(look);
        PumpPending();
        const int nBefore = LiveGdiObjects();
        for (int i = 0; i < 1000; ++i)
            live(look);
        PumpPending();
        // One object lost per life would add 1000 to the count. Fewer than before is accepted,
        // since only growth is a failure.
        EXPECT_LE(LiveGdiObjects(), nBefore);
    }
    host.DestroyWindow();
}
