// The tooltip window under real timers, the real cursor and the messages a host relays: delay,
// hiding, the two-part text, colours, widths and placement in captured pixels, texts asked from
// the owner, and the tool records.
#include <afxwin.h>

#include <OXToolTipCtrl.h>

#include <gtest/gtest.h>
#include <testsupport/gdi.h>
#include <testsupport/pump.h>
#include <testsupport/surface.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "tooltip_res.h"

using quarn::test::CountPixels;
using quarn::test::LiveGdiObjects;
using quarn::test::Surface;

namespace {

const COLORREF kYellow = RGB(255, 255, 0);
const COLORREF kRed = RGB(200, 0, 0);
const COLORREF kNavy = RGB(0, 0, 128);

// The host window: answers the text requests of callback tools.
class COwnerWnd : public CWnd {
public:
    // Writes the reply to a text request; while it is empty, requests are recorded but stay
    // unanswered.
    std::function<void(TOOLTIPTEXT*)> answer;
    // This and the next two fields record the requests, so a test can check how often the owner
    // was asked, for which tool and by which window.
    int nRequests = 0;
    WPARAM wLastRequest = 0;
    NMHDR lastHeader = {};

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Requests end here and don't reach CWnd, so MFC's own notification handling plays no part
        // in the answer.
        if (message == WM_NOTIFY && ((NMHDR*)lParam)->code == TTN_NEEDTEXT) {
            ++nRequests;
            wLastRequest = wParam;
            // Copied by value, so that a test can look at it after the message has returned.
            lastHeader = *(NMHDR*)lParam;
            if (answer)
                answer((TOOLTIPTEXT*)lParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Opens the protected painting and placement steps to the tests.
class CTestTip : public COXToolTipCtrl {
public:
    using COXToolTipCtrl::CalculateInfoBoxRect;
    using COXToolTipCtrl::GetBoundsRect;
    BOOL HasMore() const { return m_bHasMore; }
};

LPCTSTR WindowClass()
{
    // Equal arguments give the same class name, so each window can call this without a new class
    // being registered every time.
    return AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1));
}

// Each test gets a 400x200 topmost popup at (100,100) with two 100x30 children as tools, A at
// (10,10) and B at (200,10), and a tooltip owned by the popup. The tools are only windows at
// first; a test registers those it needs with AddTool. It then moves the real cursor in the
// owner's coordinates and pumps through the relaying functions, because the tip depends on timers
// and relayed messages that need a running loop.
class TooltipTest : public ::testing::Test {
protected:
    static constexpr int kOwnerX = 100, kOwnerY = 100;

    void SetUp() override
    {
        // Topmost: windows of other test programs on the same desktop must not cover the tools.
        ASSERT_TRUE(owner.CreateEx(WS_EX_TOPMOST, WindowClass(), "owner", WS_POPUP | WS_VISIBLE,
                                   kOwnerX, kOwnerY, 400, 200, nullptr, nullptr));
        // The child id 101 is the idFrom that the test of the text requests expects in the header.
        ASSERT_TRUE(toolA.CreateEx(0, WindowClass(), "A", WS_CHILD | WS_VISIBLE, 10, 10, 100, 30,
                                   owner.m_hWnd, (HMENU)101));
        ASSERT_TRUE(toolB.CreateEx(0, WindowClass(), "B", WS_CHILD | WS_VISIBLE, 200, 10, 100, 30,
                                   owner.m_hWnd, (HMENU)102));
        ASSERT_TRUE(tip.Create(&owner));
        // Handles the messages left from creating the windows before the test body starts.
        quarn::test::PumpPending();
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even after a fatal failure in SetUp, when the tip may not have
        // a window yet.
        if (tip.m_hWnd != nullptr)
            tip.DestroyWindow();
        // The child windows go with the owner. The cursor is then parked in the screen's corner,
        // away from where the next test puts its tools.
        owner.DestroyWindow();
        ::SetCursorPos(0, 0);
        // Works off what is still queued, so that the next test starts with an empty queue.
        quarn::test::PumpPending();
    }

    // Pumps as a host does, relaying every message to the tip first.
    void PumpRelaying(DWORD ms)
    {
        DWORD start = ::GetTickCount();
        for (;;) {
            MSG msg;
            while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                tip.RelayEvent(&msg);
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
            // The time is checked only once the queue is empty, so even 0 ms relays the messages
            // already waiting.
            if (::GetTickCount() - start >= ms)
                return;
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        }
    }
    bool PumpRelayingUntil(const std::function<bool()>& done, DWORD timeoutMs)
    {
        DWORD start = ::GetTickCount();
        // The condition is tested before the time, so a state already reached gives true even with
        // a timeout of 0.
        while (!done()) {
            if (::GetTickCount() - start >= timeoutMs)
                return false;
            PumpRelaying(5);
        }
        return true;
    }

    // Puts the real cursor on a point of the owner's client area and relays the move as the
    // host's loop would; the system's own move message (none when the cursor was already
    // there) is relayed too.
    void CursorTo(int x, int y)
    {
        // The owner is a popup without a frame, so client and window corner coincide and adding
        // its position is enough: (60,25) becomes (160,125) on the screen.
        POINT pt = {kOwnerX + x, kOwnerY + y};
        ::SetCursorPos(pt.x, pt.y);
        // The relayed message names the window that is under the cursor, which is the owner itself
        // between the tools.
        Relay(WM_MOUSEMOVE, 0, ::WindowFromPoint(pt));
        PumpRelaying(20);
    }
    // A message as the host's loop hands it over, at the cursor.
    void Relay(UINT message, WPARAM wParam = 0, HWND hwnd = nullptr)
    {
        // The position goes into pt in screen coordinates, while lParam stays 0. Without a window
        // the message is addressed to tool A.
        MSG msg = {};
        msg.hwnd = hwnd != nullptr ? hwnd : toolA.m_hWnd;
        msg.message = message;
        msg.wParam = wParam;
        ::GetCursorPos(&msg.pt);
        tip.RelayEvent(&msg);
    }

    bool Shown() const { return ::IsWindowVisible(tip.m_hWnd) != FALSE; }
    bool WaitShown(DWORD ms = 3000)
    {
        return PumpRelayingUntil([this] { return Shown(); }, ms);
    }
    CRect TipRect() const
    {
        CRect rect;
        ::GetWindowRect(tip.m_hWnd, &rect);
        return rect;
    }
    // Shows the tip of tool A with the cursor at its centre.
    void ShowA()
    {
        CursorTo(60, 25);
        // A failed ASSERT leaves only this function; the calling test goes on with its next line.
        ASSERT_TRUE(WaitShown());
    }
    CString TextOfA()
    {
        CString str;
        // The id is fixed, so a test that uses this has to register tool A under id 1.
        tip.GetText(str, &toolA, 1);
        return str;
    }

    COwnerWnd owner;
    CWnd toolA;
    CWnd toolB;
    CTestTip tip;
};

// The system tooltip font as a device context measures it.
struct TipFont {
    HDC dc;
    HGDIOBJ old;
    explicit TipFont(HWND hwndTip)
    {
        dc = ::GetDC(nullptr);
        // The font stays the control's own; the destructor only selects the old one back and
        // releases the screen DC.
        old = ::SelectObject(dc, (HFONT)::SendMessage(hwndTip, WM_GETFONT, 0, 0));
    }
    ~TipFont()
    {
        ::SelectObject(dc, old);
        ::ReleaseDC(nullptr, dc);
    }
    CSize Extent(const char* psz) const
    {
        // GetTextExtentPoint32 measures the text as a single line, so callers pass one line at a
        // time.
        SIZE size;
        ::GetTextExtentPoint32(dc, psz, lstrlen(psz), &size);
        return size;
    }
};

TEST_F(TooltipTest, ShowsAfterTheDelayBelowTheCursorAndPopsAfterTheAutoPopTime)
{
    ASSERT_TRUE(tip.AddTool(&toolA, "Tool A", nullptr, 1));
    // Less than the default of 5000 ms, to keep the test short, but long enough to find the tip
    // still up 700 ms later.
    tip.SetDelayTime(TTDT_AUTOPOP, 1500);
    CursorTo(60, 25);
    DWORD start = ::GetTickCount();
    PumpRelaying(250);
    EXPECT_FALSE(Shown()) << "shown before the delay";
    ASSERT_TRUE(WaitShown());
    // The default delay is 500 ms. The limit of 450 leaves room for the 20 ms that CursorTo pumps
    // before start is taken, and for the coarse steps of the tick count.
    EXPECT_GE(::GetTickCount() - start, 450u);

    POINT cursor;
    ::GetCursorPos(&cursor);
    // The tip belongs 20 pixels below the cursor at the same x: for a cursor at (160,125) that is
    // (160,145).
    EXPECT_EQ(TipRect().TopLeft(), CPoint(cursor.x, cursor.y + 20));
    EXPECT_TRUE(::GetWindowLong(tip.m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // A tip that became the foreground window would take the keyboard away from the program being
    // used.
    EXPECT_NE(::GetForegroundWindow(), tip.m_hWnd);

    // The mouse stays in the tool: the tip goes after the auto-pop time and does not come back.
    PumpRelaying(700);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(PumpRelayingUntil([this] { return !Shown(); }, 3000));
    // A small move inside the same tool must not start the tip again; 900 ms would be time enough
    // for the 500 ms delay.
    CursorTo(62, 26);
    PumpRelaying(900);
    EXPECT_FALSE(Shown());
}

TEST_F(TooltipTest, HidesAtOnceOnKeysAndClicksAndComesBackOnlyAfterAnotherTool)
{
    ASSERT_TRUE(tip.AddTool(&toolA, "Tool A", nullptr, 1));
    ASSERT_TRUE(tip.AddTool(&toolB, "Tool B", nullptr, 2));
    // Key messages and button presses, in the client area and outside it. WM_LBUTTONUP and
    // WM_MOUSEWHEEL are not among them: the tip has to survive those at the end of the test.
    const UINT kHiding[] = {
        WM_KEYDOWN,       WM_KEYUP,           WM_CHAR,          WM_SYSKEYDOWN,
        WM_LBUTTONDOWN,   WM_LBUTTONDBLCLK,   WM_RBUTTONDOWN,   WM_RBUTTONDBLCLK,
        WM_MBUTTONDOWN,   WM_MBUTTONDBLCLK,   WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK,
        WM_NCRBUTTONDOWN, WM_NCRBUTTONDBLCLK, WM_NCMBUTTONDOWN, WM_NCMBUTTONDBLCLK};
    ShowA();
    // Nothing is pumped between the relay and the check, so the tip has to be hidden inside
    // RelayEvent itself.
    Relay(WM_KEYDOWN, VK_SHIFT);
    EXPECT_FALSE(Shown());
    // Moving within the same tool does not bring it back.
    CursorTo(65, 27);
    PumpRelaying(800);
    EXPECT_FALSE(Shown());

    // The form with one argument sets the initial delay. At 40 ms the sixteen rounds below don't
    // each wait half a second.
    tip.SetDelayTime(40u);
    for (UINT message : kHiding) {
        // A failure in the loop then reports the number of the message it happened with.
        SCOPED_TRACE(message);
        // Over the other tool and back restarts tool A.
        CursorTo(250, 25);
        CursorTo(60, 25);
        ASSERT_TRUE(WaitShown());
        Relay(message);
        EXPECT_FALSE(Shown());
    }

    // Off every tool and back, for a text without a second part.
    CursorTo(150, 150);
    CursorTo(60, 25);
    EXPECT_TRUE(WaitShown());

    // Messages that are not input leave it.
    Relay(WM_PAINT);
    Relay(WM_LBUTTONUP);
    Relay(WM_MOUSEWHEEL);
    EXPECT_TRUE(Shown());
}

TEST_F(TooltipTest, LeavingTheToolHidesTheTipAtTheNextCheck)
{
    ASSERT_TRUE(tip.AddTool(&toolA, "Tool A", nullptr, 1));
    ShowA();
    // This point is on the owner but on neither tool. Unlike after a key or click, the tip need
    // not vanish at once, so the check polls for up to 1500 ms.
    CursorTo(150, 150);
    EXPECT_TRUE(PumpRelayingUntil([this] { return !Shown(); }, 1500));
}

TEST_F(TooltipTest, MovingOntoAnotherToolShowsItsTip)
{
    ASSERT_TRUE(tip.AddTool(&toolA, "Tool A", nullptr, 1));
    ASSERT_TRUE(tip.AddTool(&toolB, "Tool B, longer", nullptr, 2));
    ShowA();
    int widthA = TipRect().Width();
    CursorTo(250, 25);
    // The old tip has to be gone by the time CursorTo returns, while the new one still waits for
    // its delay.
    EXPECT_FALSE(Shown());
    ASSERT_TRUE(WaitShown());
    // The wider tip shows that the text has changed, not only the position.
    EXPECT_GT(TipRect().Width(), widthA);
    POINT cursor;
    ::GetCursorPos(&cursor);
    EXPECT_EQ(TipRect().TopLeft(), CPoint(cursor.x, cursor.y + 20));
}

TEST_F(TooltipTest, ToolLeftBeforeItsTipShowsIsStartedAgain)
{
    ASSERT_TRUE(tip.AddTool(&toolA, "Short\rLong", nullptr, 1));
    ASSERT_TRUE(tip.AddTool(&toolB, "Tool B", nullptr, 2));
    ShowA();
    // Through B and off every tool before B's tip shows; back on B it shows.
    CursorTo(250, 25);
    CursorTo(150, 150);
    // 700 ms outlast the 500 ms delay, so a delay still running for tool B would bring up its tip
    // here.
    PumpRelaying(700);
    EXPECT_FALSE(Shown());
    CursorTo(250, 25);
    ASSERT_TRUE(WaitShown());
    TipFont font(tip.m_hWnd);
    // The width is that of the text with two spaces after it, plus 5 pixels of margin: 2 on the
    // left and 3 on the right.
    EXPECT_EQ(TipRect().Width(), font.Extent("Tool B  ").cx + 5);
}

TEST_F(TooltipTest, ToolOnAnAreaOfTheOwnerItself)
{
    // As a control registers its own client area with the tooltip it owns.
    CRect area(0, 100, 400, 200);
    CWnd* pOwner = &owner;
    // Tool and owner are the same window here, so no window edge marks the tool and only the
    // rectangle tells inside from outside.
    ASSERT_TRUE(tip.AddTool(pOwner, "On the owner", &area, 1000));
    // Still on the owner, but above the area, which starts at y 100.
    CursorTo(150, 50);
    PumpRelaying(700);
    EXPECT_FALSE(Shown()) << "outside the area";
    CursorTo(150, 150);
    ASSERT_TRUE(WaitShown());
    CursorTo(150, 60);
    EXPECT_TRUE(PumpRelayingUntil([this] { return !Shown(); }, 1500));
}

TEST_F(TooltipTest, InactiveControlShowsNothing)
{
    ASSERT_TRUE(tip.AddTool(&toolA, "Tool A", nullptr, 1));
    tip.Activate(FALSE);
    CursorTo(60, 25);
    PumpRelaying(900);
    EXPECT_FALSE(Shown());
    tip.Activate(TRUE);
    // Tool B is not registered in this test. The detour takes the cursor out of tool A, so that
    // coming back counts as entering it anew.
    CursorTo(250, 25);
    CursorTo(60, 25);
    EXPECT_TRUE(WaitShown());
}

// The pixels where two captures of the same size differ.
CRect DifferenceBounds(const Surface& a, const Surface& b)
{
    // Starts inside out, so that the first differing pixel sets all four sides. If nothing differs
    // it stays that way, and IsRectEmpty reports it as empty.
    CRect bounds(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.color(x, y) != b.color(x, y)) {
                bounds.left = std::min<LONG>(bounds.left, x);
                bounds.top = std::min<LONG>(bounds.top, y);
                // Right and bottom are exclusive: a single differing pixel at (4,7) gives
                // (4,7,5,8).
                bounds.right = std::max<LONG>(bounds.right, x + 1);
                bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
            }
    return bounds;
}

TEST_F(TooltipTest, ClickOnTheTipSwitchesBetweenTheTwoParts)
{
    // Tool B shows the same texts without a second part: the captures differ by the triangle.
    ASSERT_TRUE(tip.AddTool(&toolA, "Short\rThe longer text", nullptr, 1));
    ASSERT_TRUE(tip.AddTool(&toolB, "Short  ", nullptr, 2));
    // Gives tool B a new text, enters it from outside so that the tip is shown afresh, and returns
    // a picture of it.
    auto showB = [this](LPCTSTR text) {
        OXTOOLINFO ti = {};
        // The record is read first, so that writing it back changes the text and leaves the other
        // fields as they were.
        tip.GetToolInfo(ti, &toolB, 2);
        ti.lpszText = const_cast<LPTSTR>(text);
        tip.SetToolInfo(&ti);
        CursorTo(150, 150);
        CursorTo(250, 25);
        // ASSERT_TRUE would not compile here, because it returns without a value and the lambda
        // returns a surface.
        EXPECT_TRUE(WaitShown());
        return Surface::CaptureWindow(tip.m_hWnd);
    };
    auto plainShort = showB("Short  ");
    auto plainLong = showB("  The longer text");

    CursorTo(150, 150);
    ShowA();
    // The collapsed text ends in two spaces and the expanded one starts with two; the triangle is
    // expected in that gap.
    EXPECT_EQ(CString("Short  "), TextOfA());
    auto collapsed = Surface::CaptureWindow(tip.m_hWnd);
    CRect rectCollapsed = TipRect();
    // The pictures can be compared pixel by pixel only if their sizes agree.
    ASSERT_EQ(collapsed->width(), plainShort->width());
    ASSERT_EQ(collapsed->height(), plainShort->height());

    TipFont font(tip.m_hWnd);
    CSize arrow = font.Extent("  ");
    TEXTMETRIC tm;
    ::GetTextMetrics(font.dc, &tm);
    const int d = std::max<int>(tm.tmDescent, tm.tmInternalLeading + tm.tmExternalLeading);
    const int a = tm.tmAveCharWidth / 2;
    const int h = arrow.cy - arrow.cy % 2;
    // The text area starts 2 pixels in from the left and top and ends 3 before the right: a
    // picture 60 wide has its right edge at 57.
    const int right = collapsed->width() - 3, left = 2, y0 = 2;

    // Pointing right at the text area's right edge, on the first line.
    CRect diff = DifferenceBounds(*collapsed, *plainShort);
    ASSERT_FALSE(diff.IsRectEmpty()) << "no triangle";
    EXPECT_GE(diff.left, right - arrow.cx + a);
    // diff.right is exclusive, so the last changed column may be right itself but nothing beyond
    // it.
    EXPECT_LE(diff.right, right + 1);
    EXPECT_GE(diff.top, y0 + d);
    EXPECT_LE(diff.bottom, y0 + h - d + 1);
    // The triangle points right, so its broad side is on the left; one pixel in from there, at mid
    // height, it has to be filled.
    EXPECT_PIXEL(*collapsed, right - arrow.cx + a + 1, y0 + h / 2, RGB(0, 0, 0));

    // A real click on the tip: it does not take the activation and opens the second part at
    // the same top-left corner.
    ::SetCursorPos(rectCollapsed.left + 4, rectCollapsed.top + 4);
    PumpRelaying(20);
    EXPECT_TRUE(Shown()) << "a tip with a second part stays under the cursor";
    // Remembered before the click, to show afterwards that the click left the activation where it
    // was.
    HWND hwndActive = ::GetActiveWindow();
    // Press and release go through the system's input queue, so they reach whatever window is
    // under the cursor, as a user's click does.
    INPUT click[2] = {};
    click[0].type = click[1].type = INPUT_MOUSE;
    click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, click, sizeof(INPUT));
    PumpRelaying(100);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(CString("  The longer text"), TextOfA());
    EXPECT_EQ(TipRect().TopLeft(), rectCollapsed.TopLeft());
    EXPECT_EQ(::GetActiveWindow(), hwndActive);

    // Pointing left at the text area's left edge.
    auto expanded = Surface::CaptureWindow(tip.m_hWnd);
    ASSERT_EQ(expanded->width(), plainLong->width());
    diff = DifferenceBounds(*expanded, *plainLong);
    ASSERT_FALSE(diff.IsRectEmpty()) << "no triangle";
    EXPECT_GE(diff.left, left);
    EXPECT_LE(diff.right, left + arrow.cx - a + 1);
    EXPECT_GE(diff.top, y0 + d);
    EXPECT_LE(diff.bottom, y0 + h - d + 1);
    // Mirrored: the broad side is now on the right, and the sample lies one pixel inside it.
    EXPECT_PIXEL(*expanded, left + arrow.cx - a - 1, y0 + h / 2, RGB(0, 0, 0));

    ::SendInput(2, click, sizeof(INPUT));
    PumpRelaying(100);
    // The second click has to bring back the first part with the same size at the same place.
    EXPECT_EQ(CString("Short  "), TextOfA());
    EXPECT_EQ(TipRect(), rectCollapsed);

    // The tip stays while the cursor is on it, past the auto-pop time.
    tip.SetDelayTime(TTDT_AUTOPOP, 600);
    PumpRelaying(1300);
    EXPECT_TRUE(Shown());
}

TEST_F(TooltipTest, ColoursAndBorderInCapturedPixels)
{
    // The first two colours are given to the tool, the other two are looked for in the picture.
    // OXTOOLTIP_SYSCOLOR has to come out as the system's tooltip colours.
    struct Case {
        COLORREF back, text, expectedBack, expectedText;
    };
    const Case cases[] = {
        {OXTOOLTIP_SYSCOLOR, OXTOOLTIP_SYSCOLOR, ::GetSysColor(COLOR_INFOBK),
         ::GetSysColor(COLOR_INFOTEXT)},
        {kYellow, kRed, kYellow, kRed},
        {kNavy, kYellow, kNavy, kYellow},
    };
    ASSERT_TRUE(tip.AddTool(&toolA, "Coloured tip text", nullptr, 1));
    ASSERT_TRUE(tip.AddTool(&toolB, "Other", nullptr, 2));
    for (const Case& c : cases) {
        OXTOOLINFO ti = {};
        ASSERT_TRUE(tip.GetToolInfo(ti, &toolA, 1));
        ti.clrBack = c.back;
        ti.clrText = c.text;
        tip.SetToolInfo(&ti);
        // Passing over tool B makes the tip of tool A appear anew, with the colours just set.
        CursorTo(250, 25);
        ShowA();

        auto shot = Surface::CaptureWindow(tip.m_hWnd);
        int w = shot->width(), h = shot->height();
        // The border is black and one pixel wide: the outermost pixels are black, and one step in
        // from the corners the back colour begins.
        EXPECT_PIXEL(*shot, 0, 0, RGB(0, 0, 0));
        EXPECT_PIXEL(*shot, w - 1, h - 1, RGB(0, 0, 0));
        EXPECT_PIXEL(*shot, w / 2, h - 1, RGB(0, 0, 0));
        EXPECT_PIXEL(*shot, 1, 1, c.expectedBack);
        EXPECT_PIXEL(*shot, w - 2, h - 2, c.expectedBack);
        // More than 20 pixels of the exact text colour show that text was drawn, without fixing
        // where a glyph lies. The rectangle leaves out the border, which would count as text when
        // the text colour is black too.
        EXPECT_GT(CountPixels(*shot, CRect(2, 2, w - 3, h - 3), c.expectedText), 20);
    }
}

TEST_F(TooltipTest, WidthsFollowTheLongestLineOrTheToolsMaximum)
{
    TipFont font(tip.m_hWnd);
    const int lineHeight = font.Extent("Xy").cy;
    struct Case {
        const char* text;
        int maxWidth;
        int expectedWidth;  // without the margins; 0: not checked
        // 0 means that the count depends on the wrapping; at least three lines are then expected.
        int lines;
    };
    const Case cases[] = {
        {"One line", 0, font.Extent("One line  ").cx, 1},
        {"Short\nA much longer second line\nMid", 0, font.Extent("A much longer second line  ").cx,
         3},
        {"words that wrap at the tool's maximum width", 80, 0, 0},
    };
    tip.AddTool(&toolB, "B", nullptr, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // On the first pass tool A is not registered yet. Later this drops the record of the case
        // before, so that its maximum width doesn't carry over.
        tip.DelTool(&toolA, 1);
        tip.AddTool(&toolA, c.text, nullptr, 1);
        OXTOOLINFO ti = {};
        tip.GetToolInfo(ti, &toolA, 1);
        ti.nMaxWidth = c.maxWidth;
        tip.SetToolInfo(&ti);
        CursorTo(250, 25);
        ShowA();
        CRect rect = TipRect();
        // Where the text wraps, only the upper limit is known: for a maximum of 80 that is 80 + 5
        // = 85 pixels.
        if (c.expectedWidth != 0)
            EXPECT_EQ(rect.Width(), c.expectedWidth + 5);
        else
            EXPECT_LE(rect.Width(), c.maxWidth + 5);
        if (c.lines != 0)
            EXPECT_EQ(rect.Height(), c.lines * lineHeight + 5);
        else
            EXPECT_GE(rect.Height(), 3 * lineHeight + 5);
    }
}

TEST_F(TooltipTest, MarginsSizeTheTip)
{
    tip.AddTool(&toolA, "Margins", nullptr, 1);
    // In the order left, top, right, bottom. They take the place of the default 5 pixels and add 6
    // + 10 = 16 to the width and 4 + 8 = 12 to the height.
    RECT margin = {6, 4, 10, 8};
    tip.SetMargin(&margin);
    RECT back = {};
    tip.GetMargin(&back);
    EXPECT_TRUE(::EqualRect(&margin, &back));
    ShowA();
    TipFont font(tip.m_hWnd);
    EXPECT_EQ(TipRect().Size(), CSize(font.Extent("Margins  ").cx + 16, font.Extent("M").cy + 12));
}

TEST_F(TooltipTest, PlacementStaysOnTheScreen)
{
    const int cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
    tip.AddTool(&toolA, "Placed tip text", nullptr, 1);
    CRect size = tip.GetBoundsRect("Placed tip text", 0);
    CRect toolRect;
    toolA.GetWindowRect(&toolRect);

    // The placement is calculated without showing a tip, so the record needs no more than the
    // tool's window.
    COXToolTipInfo info;
    info.m_hWndTool = toolA.m_hWnd;
    struct Case {
        CPoint at;
        CPoint expected;
    };
    // Too far right, the tip moves left until it ends at the screen's edge: on a screen 1024 wide,
    // a tip of 100 starts at 924. Too low, it goes above the tool's window instead of just up to
    // the edge, so that it doesn't cover the tool. The last case needs both.
    const Case cases[] = {
        {CPoint(10, 10), CPoint(10, 10)},
        {CPoint(cx - 5, 10), CPoint(cx - size.Width(), 10)},
        {CPoint(cx + 200, 10), CPoint(cx - size.Width(), 10)},
        {CPoint(10, cy - 2), CPoint(10, toolRect.top - size.Height())},
        {CPoint(cx - 1, cy - 1), CPoint(cx - size.Width(), toolRect.top - size.Height())},
    };
    for (const Case& c : cases) {
        CPoint at = c.at;
        CRect placed = tip.CalculateInfoBoxRect(at, &info, size);
        EXPECT_EQ(placed.TopLeft(), c.expected) << c.at.x << "," << c.at.y;
        EXPECT_EQ(placed.Size(), size.Size());
    }
    // Wider than the screen: it starts at the left edge.
    CRect wide(0, 0, cx + 50, 20);
    CPoint at(30, 30);
    EXPECT_EQ(tip.CalculateInfoBoxRect(at, &info, wide).left, 0);
}

TEST_F(TooltipTest, TipAtTheRightEdgeOfTheScreenShowsMovedLeft)
{
    const int cx = ::GetSystemMetrics(SM_CXSCREEN);
    // Puts the owner against the right edge of the screen, with tool A filling its full width of
    // 120 pixels.
    owner.SetWindowPos(nullptr, cx - 120, kOwnerY, 120, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    toolA.SetWindowPos(nullptr, 0, 0, 120, 60, SWP_NOZORDER | SWP_NOACTIVATE);
    tip.AddTool(&toolA, "A tip wider than what is left of the screen", nullptr, 1);
    // The owner is no longer at kOwnerX, so CursorTo would miss it and the point is worked out in
    // screen coordinates.
    POINT pt = {cx - 20, kOwnerY + 30};
    ::SetCursorPos(pt.x, pt.y);
    Relay(WM_MOUSEMOVE, 0, ::WindowFromPoint(pt));
    ASSERT_TRUE(WaitShown());
    CRect rect = TipRect();
    // Only x gives way: the tip ends exactly at the edge, while its top stays 20 pixels below the
    // cursor.
    EXPECT_EQ(rect.right, cx);
    EXPECT_EQ(rect.top, kOwnerY + 30 + 20);
}

TEST_F(TooltipTest, TextsAskedFromTheOwnerWhenShown)
{
    // Static, so the lambda can name it without a capture and the pointer stays valid after the
    // answer has returned.
    static char s_external[] = "Pointed to by lpszText";
    struct Case {
        const char* name;
        std::function<void(TOOLTIPTEXT*)> answer;
        CString expected;
    };
    const Case cases[] = {
        {"resource",
         [](TOOLTIPTEXT* p) {
             p->hinst = ::GetModuleHandle(nullptr);
             p->lpszText = MAKEINTRESOURCE(IDS_TIP_ANSWERED);
         },
         "Answered by resource"},
        {"missing resource",
         [](TOOLTIPTEXT* p) {
             p->hinst = ::GetModuleHandle(nullptr);
             p->lpszText = MAKEINTRESOURCE(999);
         },
         ""},
        {"pointer", [](TOOLTIPTEXT* p) { p->lpszText = s_external; }, s_external},
        {"buffer", [](TOOLTIPTEXT* p) { lstrcpy(p->szText, "In szText"); }, "In szText"},
        // All 80 characters used: the last one gives way to the terminator.
        {"full buffer", [](TOOLTIPTEXT* p) { memset(p->szText, 'x', sizeof(p->szText)); },
         CString('x', 79)},
        {"two parts", [](TOOLTIPTEXT* p) { lstrcpy(p->szText, "Brief\rDetailed"); }, "Brief  "},
        // Neither a string id without its instance nor the callback marker is a text to read.
        {"id without instance",
         [](TOOLTIPTEXT* p) {
             p->lpszText = MAKEINTRESOURCE(IDS_TIP_ANSWERED);
             lstrcpy(p->szText, "Fallback");
         },
         "Fallback"},
        {"callback marker", [](TOOLTIPTEXT* p) { p->lpszText = LPSTR_TEXTCALLBACK; }, ""},
        {"no answer", nullptr, ""},
    };
    ASSERT_TRUE(tip.AddTool(&toolA, LPSTR_TEXTCALLBACK, nullptr, 7));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner.answer = c.answer;
        int before = owner.nRequests;
        CString text;
        tip.GetText(text, &toolA, 7);
        EXPECT_EQ(c.expected, text);
        // Each GetText asks exactly once, so the answer of the case before is not used again.
        EXPECT_EQ(owner.nRequests, before + 1);
        // The tool's id 7 arrives in wParam, while idFrom holds the control id of the tool's
        // window, 101.
        EXPECT_EQ(owner.wLastRequest, 7u);
        EXPECT_EQ(owner.lastHeader.hwndFrom, tip.m_hWnd);
        EXPECT_EQ(owner.lastHeader.idFrom, 101u);
        EXPECT_EQ(owner.lastHeader.code, (UINT)TTN_NEEDTEXT);
    }

    // Shown: asked again, and the answer is what the tip shows.
    owner.answer = [](TOOLTIPTEXT* p) { lstrcpy(p->szText, "Asked at show time"); };
    tip.AddTool(&toolB, "B", nullptr, 2);
    CursorTo(60, 25);
    ASSERT_TRUE(WaitShown());
    TipFont font(tip.m_hWnd);
    // The width serves as evidence that the tip shows the text given for this request.
    EXPECT_EQ(TipRect().Width(), font.Extent("Asked at show time  ").cx + 5);

    // An empty answer shows nothing.
    owner.answer = nullptr;
    CursorTo(250, 25);
    CursorTo(60, 25);
    PumpRelaying(900);
    EXPECT_FALSE(Shown());
}

TEST_F(TooltipTest, TextFromTheStringTable)
{
    ASSERT_TRUE(tip.AddTool(&toolA, IDS_TIP_FROM_TABLE, nullptr, 3));
    CString text;
    tip.GetText(text, &toolA, 3);
    // Has to match the string stored under IDS_TIP_FROM_TABLE in the test's resources.
    EXPECT_EQ(CString("Text from the string table"), text);
}

TEST_F(TooltipTest, ToolRecords)
{
    // A tool without a window is refused and must leave no record behind.
    EXPECT_FALSE(tip.AddTool(nullptr, "none", nullptr, 1));
    EXPECT_EQ(tip.GetToolCount(), 0);

    // A rectangle in the tool window's client coordinates is kept in the owner's.
    CRect part(5, 5, 25, 20);
    ASSERT_TRUE(tip.AddTool(&toolA, "Part", &part, 1));
    ASSERT_TRUE(tip.AddTool(&toolB, "Whole", nullptr, 2));
    OXTOOLINFO ti = {};
    ASSERT_TRUE(tip.GetToolInfo(ti, &toolA, 1));
    EXPECT_EQ(ti.cbSize, sizeof(OXTOOLINFO));
    // Tool A lies at (10,10) in the owner, so (5,5,25,20) becomes (15,15,35,30).
    EXPECT_EQ(CRect(ti.rect), CRect(15, 15, 35, 30));
    EXPECT_STREQ(ti.lpszText, "Part");
    EXPECT_EQ(ti.lParam, 0);
    EXPECT_EQ(ti.nMaxWidth, 0);
    EXPECT_EQ(ti.clrBack, OXTOOLTIP_SYSCOLOR);
    ASSERT_TRUE(tip.GetToolInfo(ti, &toolB, 2));
    // Without a rectangle the whole client area counts: 100x30 at (200,10).
    EXPECT_EQ(CRect(ti.rect), CRect(200, 10, 300, 40));
    // The failed lookup must leave ti alone, because the lines below go on editing it as the
    // record of tool B.
    EXPECT_FALSE(tip.GetToolInfo(ti, &toolB, 9));

    // Assigning a record changes only the tool it names.
    ti.lpszText = const_cast<LPSTR>("Renamed");
    ti.lParam = 42;
    ti.nMaxWidth = 150;
    ti.clrText = kRed;
    tip.SetToolInfo(&ti);
    OXTOOLINFO back = {};
    tip.GetToolInfo(back, &toolB, 2);
    EXPECT_STREQ(back.lpszText, "Renamed");
    EXPECT_EQ(back.lParam, 42);
    EXPECT_EQ(back.nMaxWidth, 150);
    EXPECT_EQ(back.clrText, kRed);
    // No tool has the id 77, so the call must neither change a record nor add one; the count stays
    // 2.
    ti.uId = 77;
    tip.SetToolInfo(&ti);
    EXPECT_EQ(tip.GetToolCount(), 2);
    ti.uId = 2;
    ti.lpszText = LPSTR_TEXTCALLBACK;
    tip.SetToolInfo(&ti);
    tip.GetToolInfo(back, &toolB, 2);
    EXPECT_EQ(back.lpszText, LPSTR_TEXTCALLBACK);

    // Updating the area converts it like AddTool.
    CRect moved(0, 0, 10, 10);
    EXPECT_TRUE(tip.UpdateToolRect(&toolA, &moved, 1));
    tip.GetToolInfo(ti, &toolA, 1);
    EXPECT_EQ(CRect(ti.rect), CRect(10, 10, 20, 20));
    EXPECT_TRUE(tip.UpdateToolRect(&toolA, nullptr, 1));
    tip.GetToolInfo(ti, &toolA, 1);
    // A null rectangle widens the tool to its whole window again, as AddTool does.
    EXPECT_EQ(CRect(ti.rect), CRect(10, 10, 110, 40));
    EXPECT_FALSE(tip.UpdateToolRect(&toolA, nullptr, 5));

    // Every registration of the window and id goes.
    tip.AddTool(&toolA, "Again", nullptr, 1);
    // The same window and id can be registered twice. One DelTool then removes both records, and
    // only tool B is left.
    EXPECT_EQ(tip.GetToolCount(), 3);
    tip.DelTool(&toolA, 1);
    EXPECT_EQ(tip.GetToolCount(), 1);
    EXPECT_FALSE(tip.GetToolInfo(ti, &toolA, 1));
}

TEST_F(TooltipTest, DefaultsReachOnlyTheToolsThatStillHadThem)
{
    tip.AddTool(&toolA, "A", nullptr, 1);
    tip.AddTool(&toolB, "B", nullptr, 2);
    OXTOOLINFO ti = {};
    tip.GetToolInfo(ti, &toolB, 2);
    // Tool B gets values of its own, which the new defaults below must pass by, while tool A keeps
    // the defaults.
    ti.clrBack = kNavy;
    ti.clrText = kYellow;
    ti.nMaxWidth = 99;
    tip.SetToolInfo(&ti);

    tip.SetTipBkColor(kYellow);
    tip.SetTipTextColor(kRed);
    // The call returns the width that was set before: first 0, then 120.
    EXPECT_EQ(tip.SetMaxTipWidth(120), 0);
    EXPECT_EQ(tip.SetMaxTipWidth(130), 120);
    EXPECT_EQ(tip.GetTipBkColor(), kYellow);
    EXPECT_EQ(tip.GetTipTextColor(), kRed);
    EXPECT_EQ(tip.GetMaxTipWidth(), 130);

    tip.GetToolInfo(ti, &toolA, 1);
    EXPECT_EQ(ti.clrBack, kYellow);
    EXPECT_EQ(ti.clrText, kRed);
    // Tool A followed both changes, from 0 to 120 to 130, because it held the current default each
    // time.
    EXPECT_EQ(ti.nMaxWidth, 130);
    tip.GetToolInfo(ti, &toolB, 2);
    EXPECT_EQ(ti.clrBack, kNavy);
    EXPECT_EQ(ti.clrText, kYellow);
    EXPECT_EQ(ti.nMaxWidth, 99);

    // New tools take the current defaults.
    CWnd* pOwner = &owner;
    tip.AddTool(pOwner, "Owner", nullptr, 3);
    tip.GetToolInfo(ti, pOwner, 3);
    EXPECT_EQ(ti.clrBack, kYellow);
    EXPECT_EQ(ti.nMaxWidth, 130);
}

TEST_F(TooltipTest, DelayTimes)
{
    EXPECT_EQ(tip.GetDelayTime(TTDT_INITIAL), 500);
    EXPECT_EQ(tip.GetDelayTime(TTDT_AUTOPOP), 5000);
    EXPECT_EQ(tip.GetDelayTime(TTDT_RESHOW), 0);
    tip.SetDelayTime(250u);
    EXPECT_EQ(tip.GetDelayTime(TTDT_INITIAL), 250);
    tip.SetDelayTime(TTDT_AUTOPOP, 800);
    tip.SetDelayTime(TTDT_RESHOW, 9);
    tip.SetDelayTime(TTDT_INITIAL, 40);
    EXPECT_EQ(tip.GetDelayTime(TTDT_AUTOPOP), 800);
    EXPECT_EQ(tip.GetDelayTime(TTDT_INITIAL), 40);
    // The 9 set above has no effect: the reshow time reads 0 as before, while the other two kinds
    // keep what they were given.
    EXPECT_EQ(tip.GetDelayTime(TTDT_RESHOW), 0);
}

TEST_F(TooltipTest, HitTestAnswersForTheFirstToolOfAWindow)
{
    CWnd* pOwner = &owner;
    CRect left(0, 100, 100, 200), right(200, 100, 300, 200);
    tip.AddTool(pOwner, "Left", &left, 1);
    tip.AddTool(pOwner, "Right", &right, 2);
    OXTOOLINFO ti = {};
    EXPECT_TRUE(tip.HitTest(pOwner, CPoint(50, 150), &ti));
    EXPECT_EQ(ti.uId, 1u);
    // The point is in the area of the second tool, but only the first one registered for the
    // window is asked. The failed call leaves ti as it was.
    EXPECT_FALSE(tip.HitTest(pOwner, CPoint(250, 150), &ti));
    EXPECT_EQ(ti.uId, 1u);
    EXPECT_FALSE(tip.HitTest(nullptr, CPoint(50, 150), &ti));

    // A child of a tool window, inside the tool's area.
    tip.AddTool(&toolB, "B", nullptr, 5);
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, WindowClass(), "child", WS_CHILD | WS_VISIBLE, 10, 5, 20, 20,
                               toolB.m_hWnd, (HMENU)55));
    // The point is in the owner's coordinates. The child lies at (10,5) in tool B, which is at
    // (200,10), so it covers x 210 to 230 and y 15 to 35.
    EXPECT_TRUE(tip.HitTest(&child, CPoint(215, 20), &ti));
    EXPECT_EQ(ti.uId, 5u);
    EXPECT_EQ(ti.hwnd, toolB.m_hWnd);
    // Left of tool B, which starts at x 200. The record is optional, so null may be passed when
    // only the answer counts.
    EXPECT_FALSE(tip.HitTest(&child, CPoint(150, 35), nullptr));
    child.DestroyWindow();

    // Disabled and hidden children of the owner still have their tips.
    tip.AddTool(&toolA, "A", nullptr, 4);
    toolA.EnableWindow(FALSE);
    EXPECT_TRUE(tip.HitTest(&toolA, CPoint(50, 20), nullptr));
    toolA.ShowWindow(SW_HIDE);
    EXPECT_TRUE(tip.HitTest(&toolA, CPoint(50, 20), nullptr));
}

TEST_F(TooltipTest, DeletingTheShownToolHidesItsTip)
{
    tip.AddTool(&toolA, "Tool A", nullptr, 1);
    ShowA();
    tip.DelTool(&toolA, 1);
    EXPECT_FALSE(Shown());
    // Longer than the 500 ms delay, so a timer left running would bring the tip back here.
    PumpRelaying(700);
    EXPECT_FALSE(Shown());

    tip.AddTool(&toolA, "Tool A", nullptr, 1);
    CursorTo(150, 150);
    ShowA();
    // The area is the same as before and the cursor is still in it, yet the update has to hide the
    // tip.
    EXPECT_TRUE(tip.UpdateToolRect(&toolA, nullptr, 1));
    EXPECT_FALSE(Shown());
}

TEST_F(TooltipTest, FontMessages)
{
    HFONT hSystem = (HFONT)tip.SendMessage(WM_GETFONT);
    ASSERT_NE(hSystem, (HFONT) nullptr);
    LOGFONT lf = {};
    lf.lfHeight = -20;
    lf.lfWeight = FW_BOLD;
    lstrcpy(lf.lfFaceName, "Tahoma");
    HFONT hGiven = ::CreateFontIndirect(&lf);
    tip.SendMessage(WM_SETFONT, (WPARAM)hGiven, TRUE);
    HFONT hNow = (HFONT)tip.SendMessage(WM_GETFONT);
    // Because the control works with a copy, the caller may delete its own font, as happens below.
    EXPECT_NE(hNow, hGiven) << "the control keeps a font of its own";
    LOGFONT got = {};
    ::GetObject(hNow, sizeof(got), &got);
    EXPECT_EQ(got.lfHeight, -20);
    EXPECT_EQ(got.lfWeight, FW_BOLD);
    ::DeleteObject(hGiven);

    // The tip measures with it; a null font brings the system font back.
    CRect big = tip.GetBoundsRect("Measured", 0);
    tip.SendMessage(WM_SETFONT, 0, TRUE);
    CRect small = tip.GetBoundsRect("Measured", 0);
    EXPECT_GT(big.Height(), small.Height());
    ::GetObject((HFONT)tip.SendMessage(WM_GETFONT), sizeof(got), &got);
    // The system font is expected to be the status font of the non-client metrics. cbSize has to
    // be set before the call.
    NONCLIENTMETRICS ncm = {};
    ncm.cbSize = sizeof(ncm);
    ASSERT_TRUE(::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0));
    EXPECT_EQ(got.lfHeight, ncm.lfStatusFont.lfHeight);
    EXPECT_STREQ(got.lfFaceName, ncm.lfStatusFont.lfFaceName);
}

TEST_F(TooltipTest, PaintingAndShowingReleaseWhatTheyMake)
{
    tip.AddTool(&toolA, "Short part\rThe long part of the text", nullptr, 1);
    ShowA();
    // Paints the whole tip, then clicks on it, which switches to the other part and paints that as
    // well.
    auto repaint = [this] {
        ::RedrawWindow(tip.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        tip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        tip.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
        ::UpdateWindow(tip.m_hWnd);
    };
    // One round goes before the count, so that objects made once on first use are not taken for a
    // leak.
    repaint();
    int before = LiveGdiObjects();
    // An even number of rounds ends on the same part of the text as it began. One object lost per
    // round would raise the count by 40.
    for (int i = 0; i < 40; ++i)
        repaint();
    EXPECT_EQ(LiveGdiObjects(), before);
    EXPECT_TRUE(Shown());

    // A control that is created and destroyed leaves nothing behind either.
    before = LiveGdiObjects();
    for (int i = 0; i < 10; ++i) {
        // Goes out of scope in every round without a call to DestroyWindow, so its destructor has
        // to release everything.
        COXToolTipCtrl other;
        ASSERT_TRUE(other.Create(&owner));
        other.AddTool(&toolB, "B", nullptr, 2);
    }
    EXPECT_EQ(LiveGdiObjects(), before);
}

TEST(TooltipInfo, AssignmentFromARecordAndFromAnotherInfo)
{
    OXTOOLINFO ti = {};
    ti.uFlags = 0x11;
    // A made-up handle is enough, since the assignments are checked only for the values they carry
    // over.
    ti.hwnd = (HWND)0x1234;
    ti.uId = 9;
    ti.rect = {1, 2, 3, 4};
    ti.lpszText = const_cast<LPSTR>("Text");
    ti.lParam = 5;
    ti.nMaxWidth = 60;
    ti.clrText = kRed;
    ti.clrBack = kNavy;
    COXToolTipInfo info;
    info = ti;
    EXPECT_EQ(info.m_uFlags, 0x11u);
    EXPECT_EQ(info.m_hWndTool, (HWND)0x1234);
    EXPECT_EQ(info.m_nIDTool, 9u);
    EXPECT_EQ(info.m_rectTool, CRect(1, 2, 3, 4));
    // Mode 0 goes with a text held in m_strText, and -1 with the callback marker, which has no
    // text of its own.
    EXPECT_EQ(info.m_nTextMode, 0);
    EXPECT_EQ(info.m_strText, CString("Text"));
    EXPECT_EQ(info.m_lParam, 5);
    EXPECT_EQ(info.m_nMaxWidth, 60);
    EXPECT_EQ(info.m_clrText, kRed);
    EXPECT_EQ(info.m_clrBack, kNavy);

    ti.lpszText = LPSTR_TEXTCALLBACK;
    // info still holds "Text" from before, so this also checks that the old text is cleared.
    info = ti;
    EXPECT_EQ(info.m_nTextMode, -1);
    EXPECT_TRUE(info.m_strText.IsEmpty());

    COXToolTipInfo copy;
    // Uses the assignment from another info, which has to carry over the callback mode as well.
    copy = info;
    EXPECT_EQ(copy.m_nTextMode, -1);
    EXPECT_EQ(copy.m_hWndTool, info.m_hWndTool);
    EXPECT_EQ(copy.m_rectTool, info.m_rectTool);
    EXPECT_EQ(copy.m_clrBack, kNavy);
}

}  // namespace
