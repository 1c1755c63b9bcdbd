// The colour static in a host window: its colours in captured pixels, blinking over real timer
// ticks, the notification at each blink and what destroying the window releases.
#include <afxwin.h>

#include <ColorStaticST.h>

#include <gtest/gtest.h>
#include <testsupport/gdi.h>
#include <testsupport/pump.h>
#include <testsupport/surface.h>

#include <vector>

using quarn::test::LiveGdiObjects;
using quarn::test::Surface;

namespace {

const COLORREF kRed = RGB(220, 0, 0);
const COLORREF kYellow = RGB(255, 255, 0);
const COLORREF kBlue = RGB(0, 0, 200);
const COLORREF kGreen = RGB(0, 160, 0);
const UINT kNotify = WM_APP + 12;
const UINT kStaticId = 1207;

// The host window: reflects the colour requests and records the notifications it is posted.
class CHostWnd : public CWnd {
public:
    struct Notice {
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Notice> notices;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kNotify)
            notices.push_back({wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Counts the blink ticks the control handles.
class CCountingStatic : public CColorStaticST {
public:
    int nTicks = 0;
    UINT TimerId() const { return m_nTimerId; }
    int TextStep() const { return m_nTextBlinkStep; }
    int BkStep() const { return m_nBkBlinkStep; }

protected:
    afx_msg void OnTimer(UINT nIDEvent)
    {
        CColorStaticST::OnTimer(nIDEvent);
        if (nIDEvent == 1)
            ++nTicks;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingStatic, CColorStaticST)
    ON_WM_TIMER()
END_MESSAGE_MAP()

class ColorStaticTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LPCTSTR cls =
            AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1));
        // Hidden: the control paints into the captures all the same, and the window stays out
        // of the way of the tests that use the real cursor.
        ASSERT_TRUE(host.CreateEx(0, cls, "host", WS_POPUP, 50, 50, 300, 120, nullptr, nullptr));
        // Subclassed, as a host does with a static of its dialog.
        HWND hwnd = ::CreateWindowEx(0, "STATIC", "WWWWWWWW blink", WS_CHILD | WS_VISIBLE | SS_LEFT,
                                     10, 10, 200, 30, host.m_hWnd, (HMENU)(UINT_PTR)kStaticId,
                                     ::GetModuleHandle(nullptr), nullptr);
        ASSERT_TRUE(stat.SubclassWindow(hwnd));
    }
    void TearDown() override { host.DestroyWindow(); }

    struct Look {
        COLORREF back;
        int textPixels;
    };
    // The background at a corner the text does not reach, and how many pixels have `text`.
    Look Capture(COLORREF text)
    {
        auto shot = Surface::PrintClient(stat.m_hWnd);
        Look look = {shot->color(shot->width() - 2, shot->height() - 2), 0};
        for (int y = 0; y < shot->height(); ++y)
            for (int x = 0; x < shot->width(); ++x)
                look.textPixels += shot->color(x, y) == text;
        return look;
    }
    bool WaitTicks(int n)
    {
        return quarn::test::PumpUntil([&] { return stat.nTicks >= n; }, 3000);
    }

    CHostWnd host;
    CCountingStatic stat;
};

TEST_F(ColorStaticTest, ColoursAndTheSystemDefaultSentinel)
{
    const COLORREF btnText = ::GetSysColor(COLOR_BTNTEXT), btnFace = ::GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(stat.GetTextColor(), btnText);
    EXPECT_EQ(stat.GetBkColor(), btnFace);
    EXPECT_EQ(CColorStaticST::GetVersionI(), 10);
    EXPECT_STREQ(CColorStaticST::GetVersionC(), "1.0");

    // kKeep leaves a colour as it is.
    const COLORREF kKeep = RGB(1, 2, 3);
    struct Case {
        const char* name;
        COLORREF setText, setBack;
        COLORREF text, back;
    };
    const Case cases[] = {
        {"fresh", kKeep, kKeep, btnText, btnFace},
        {"own colours", kRed, kBlue, kRed, kBlue},
        {"text only", kYellow, kKeep, kYellow, kBlue},
        {"system default", 0xFFFFFFFF, 0xFFFFFFFF, btnText, btnFace},
        {"black on white", RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.setText != kKeep)
            stat.SetTextColor(c.setText);
        if (c.setBack != kKeep)
            stat.SetBkColor(c.setBack);
        EXPECT_EQ(stat.GetTextColor(), c.text);
        EXPECT_EQ(stat.GetBkColor(), c.back);
        Look look = Capture(c.text);
        EXPECT_EQ(look.back, c.back);
        EXPECT_GT(look.textPixels, 30);
    }
}

TEST_F(ColorStaticTest, TextBlinksAndNotifiesOnEverySecondTick)
{
    stat.SetBlinkTextColors(kRed, kYellow);
    stat.EnableNotify(&host, kNotify);
    stat.StartTextBlink(1, 150);
    EXPECT_GT(Capture(kRed).textPixels, 30) << "the first paint shows the first colour";
    EXPECT_EQ(Capture(kYellow).textPixels, 0);

    for (int tick = 1; tick <= 4; ++tick) {
        SCOPED_TRACE(tick);
        ASSERT_TRUE(WaitTicks(tick));
        COLORREF now = tick % 2 == 1 ? kYellow : kRed;
        COLORREF other = tick % 2 == 1 ? kRed : kYellow;
        Look look = Capture(now);
        EXPECT_GT(look.textPixels, 30);
        EXPECT_EQ(Capture(other).textPixels, 0);
        EXPECT_EQ(look.back, ::GetSysColor(COLOR_BTNFACE));
        quarn::test::PumpPending();
        EXPECT_EQ(host.notices.size(), size_t((tick + 1) / 2));
    }
    ASSERT_FALSE(host.notices.empty());
    EXPECT_EQ(host.notices[0].wParam, (WPARAM)kStaticId);
    EXPECT_EQ(host.notices[0].lParam, 0);

    // Without a notification window the blinking goes on silently.
    stat.EnableNotify(nullptr, kNotify);
    size_t before = host.notices.size();
    ASSERT_TRUE(WaitTicks(6));
    quarn::test::PumpPending();
    EXPECT_EQ(host.notices.size(), before);
}

TEST_F(ColorStaticTest, BackgroundBlinksWithItsBrush)
{
    stat.SetTextColor(kBlue);
    stat.SetBlinkBkColors(kGreen, kYellow);
    stat.StartBkBlink(1, 120);
    EXPECT_EQ(Capture(kBlue).back, kGreen);
    ASSERT_TRUE(WaitTicks(1));
    Look look = Capture(kBlue);
    EXPECT_EQ(look.back, kYellow);
    EXPECT_GT(look.textPixels, 30) << "the text keeps its own colour";
    ASSERT_TRUE(WaitTicks(2));
    EXPECT_EQ(Capture(kBlue).back, kGreen);
}

TEST_F(ColorStaticTest, BothBlinkOnOneTimerAndNotifyOncePerTickWhenEitherStepIsSecond)
{
    stat.SetBlinkTextColors(kRed, kYellow);
    stat.SetBlinkBkColors(kGreen, kBlue);
    stat.EnableNotify(&host, kNotify);

    // Started together: both steps flip together, one notice every second tick.
    stat.StartTextBlink(1, 120);
    stat.StartBkBlink(1, 120);
    ASSERT_TRUE(WaitTicks(4));
    quarn::test::PumpPending();
    EXPECT_EQ(host.notices.size(), 2u);
    EXPECT_EQ(stat.TextStep(), stat.BkStep());

    // Restarting the background resets only its own step: now one of them is always second.
    ASSERT_TRUE(WaitTicks(5));
    ASSERT_EQ(stat.TextStep(), 1);
    stat.StartBkBlink(1, 120);
    host.notices.clear();
    int start = stat.nTicks;
    ASSERT_TRUE(WaitTicks(start + 4));
    quarn::test::PumpPending();
    EXPECT_EQ(host.notices.size(), 4u);
    EXPECT_NE(stat.TextStep(), stat.BkStep());
    Look look = Capture(stat.TextStep() == 1 ? kYellow : kRed);
    EXPECT_EQ(look.back, stat.BkStep() == 1 ? kBlue : kGreen);
    EXPECT_GT(look.textPixels, 30);
}

TEST_F(ColorStaticTest, StoppingEitherKindStopsTheSharedTimer)
{
    stat.SetBlinkTextColors(kRed, kYellow);
    stat.StartTextBlink(1, 100);
    ASSERT_TRUE(WaitTicks(1));
    stat.StartBkBlink(0, 0);
    EXPECT_EQ(stat.TimerId(), 0u);
    int ticks = stat.nTicks;
    quarn::test::Pump(400);
    EXPECT_EQ(stat.nTicks, ticks);
    // The text keeps the colour of the step it had reached.
    EXPECT_GT(Capture(kYellow).textPixels, 30);

    // Any value other than 1 stops, too.
    stat.StartTextBlink(1, 100);
    EXPECT_NE(stat.TimerId(), 0u);
    stat.StartTextBlink(2, 100);
    EXPECT_EQ(stat.TimerId(), 0u);
    EXPECT_GT(Capture(::GetSysColor(COLOR_BTNTEXT)).textPixels, 30)
        << "not blinking: the plain text colour";
}

TEST_F(ColorStaticTest, PeriodCodes)
{
    struct Case {
        UINT code;
        DWORD ms;
    };
    const Case cases[] = {{2, 500}, {1, 1000}, {0, 2000}, {300, 300}, {3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        int ticks = stat.nTicks;
        DWORD start = ::GetTickCount();
        stat.StartTextBlink(1, c.code);
        ASSERT_TRUE(quarn::test::PumpUntil([&] { return stat.nTicks > ticks; }, c.ms + 2000));
        DWORD elapsed = ::GetTickCount() - start;
        EXPECT_GE(elapsed + 20, c.ms);
        stat.StartTextBlink(0, 0);
    }
}

TEST_F(ColorStaticTest, DestroyingTheWindowStopsTheTimerAndReleasesTheBrushes)
{
    int before = LiveGdiObjects();
    {
        CCountingStatic other;
        EXPECT_EQ(LiveGdiObjects(), before + 3);
        ASSERT_TRUE(other.Create("other", WS_CHILD | WS_VISIBLE, CRect(10, 50, 100, 70), &host,
                                 kStaticId + 1));
        other.SetBkColor(kBlue);
        other.SetBlinkBkColors(kGreen, kYellow);
        other.StartBkBlink(1, 50);
        EXPECT_NE(other.TimerId(), 0u);
        other.DestroyWindow();
        EXPECT_EQ(other.TimerId(), 0u);
        EXPECT_EQ(LiveGdiObjects(), before);
    }
    EXPECT_EQ(LiveGdiObjects(), before);
}

// Destroying releases the brushes; the same object given a window again (created, or attached to
// a dialog's static) must paint its colours, not leave the background to the parent.
TEST_F(ColorStaticTest, AWindowGivenAgainAfterDestroyPaintsItsColours)
{
    stat.SetTextColor(kRed);
    stat.SetBkColor(kBlue);
    stat.SetBlinkBkColors(kGreen, kYellow);
    const int before = LiveGdiObjects();
    for (const char* how : {"created", "subclassed"}) {
        SCOPED_TRACE(how);
        stat.DestroyWindow();
        EXPECT_EQ(LiveGdiObjects(), before - 3);
        if (how[0] == 'c') {
            ASSERT_TRUE(stat.Create("WWWWWWWW again", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 40),
                                    &host, kStaticId));
        } else {
            HWND hwnd = ::CreateWindowEx(0, "STATIC", "WWWWWWWW again", WS_CHILD | WS_VISIBLE, 10,
                                         10, 200, 30, host.m_hWnd, (HMENU)(UINT_PTR)kStaticId,
                                         ::GetModuleHandle(nullptr), nullptr);
            ASSERT_TRUE(stat.SubclassWindow(hwnd));
        }
        Look look = Capture(kRed);
        EXPECT_EQ(look.back, kBlue);
        EXPECT_GT(look.textPixels, 30);
        stat.StartBkBlink(1, 100);
        EXPECT_EQ(Capture(kRed).back, kGreen);
        ASSERT_TRUE(WaitTicks(stat.nTicks + 1));
        EXPECT_EQ(Capture(kRed).back, kYellow);
        stat.StartBkBlink(0, 0);
        // Painting again creates nothing more.
        Capture(kRed);
        Capture(kRed);
        EXPECT_EQ(LiveGdiObjects(), before);
    }
}

TEST(ColorStaticWithoutWindow, SettersBeforeTheWindowExistTouchNoOtherWindow)
{
    CColorStaticST stat;
    stat.SetTextColor(kRed);
    stat.SetBkColor(kBlue);
    stat.SetBlinkBkColors(kGreen, kYellow);
    stat.StartTextBlink(1, 100);
    EXPECT_EQ(stat.GetTextColor(), kRed);
    EXPECT_EQ(stat.GetBkColor(), kBlue);
    // No thread timer was started in the control's name.
    MSG msg;
    quarn::test::Pump(250);
    EXPECT_FALSE(::PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE));
}

}  // namespace
