// Month calendar and date picker: the holiday table, day states for holidays
// and the parent's answers, parent-supplied tips in both character forms,
// sizing by months, the selection's time repair, the shared tooltip, the
// picker's ranges, placeholder and drop-down.
#include <afxcmn.h>
#include <afxdtctl.h>
#include <afxwin.h>

#include <OXDateTimeCtrl.h>
#include <OXMonthCalCtrl.h>

#include <gtest/gtest.h>
#include <testsupport/pump.h>

#include <climits>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "dates_res.h"

namespace {

const UINT kCalendarId = 77;
// Wraps below zero as an unsigned value because NMHDR codes are UINT. OnNotify compares against it
// before reading the record as NMDAYSTATE.
const UINT kGetDayState = (UINT)(0U - 747U);

class TestCalendar : public COXMonthCalCtrl {
public:
    using COXMonthCalCtrl::m_dwMonthCalStyle;
    using COXMonthCalCtrl::m_mapHolidays;
};

class TestPicker : public COXDateTimeCtrl {
public:
    using COXDateTimeCtrl::m_ctlMonthCal;
};

// The set drops order and duplicates, so a test that cares about a number listed twice must also
// check the list's own count.
std::set<int> Items(const CList<int, int>& list)
{
    std::set<int> items;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        items.insert(list.GetNext(pos));
    return items;
}

// A month or year of -1 stands for any: (3, -1) is March of every year, (-1, -1) every month. Week
// days count from 0 for Monday, so {5, 6} is the weekend.
_tagHOLIDAYS Holidays(int nMonth, int nYear, std::vector<int> weekDays, std::vector<int> days)
{
    _tagHOLIDAYS holidays;
    holidays.nMonth = nMonth;
    holidays.nYear = nYear;
    for (int n : weekDays)
        holidays.listWeekDays.AddTail(n);
    for (int n : days)
        holidays.listDays.AddTail(n);
    return holidays;
}

// The time fields and the day of the week stay zero.
SYSTEMTIME Date(int nYear, int nMonth, int nDay)
{
    SYSTEMTIME st = {};
    st.wYear = (WORD)nYear;
    st.wMonth = (WORD)nMonth;
    st.wDay = (WORD)nDay;
    return st;
}

// Day d is bit d - 1, the layout of a month calendar's day state: Bits({1, 17}) is 0x00010001.
// Days must lie in 1 to 32, or the shift is undefined.
DWORD Bits(std::initializer_list<int> days)
{
    DWORD dw = 0;
    for (int d : days)
        dw |= 1UL << (d - 1);
    return dw;
}

// The calendar's parent: answers the calendar's notifications and keeps what
// arrived.
class CCalendarHost : public CWnd {
public:
    // The days are copied after the parent's callback has run, so they include what it added or
    // removed.
    struct DayStateNote {
        int nMonth;
        int nYear;
        std::set<int> days;
    };
    std::vector<DayStateNote> dayStateNotes;
    std::function<void(NMOXMCDAYSTATE*)> onDayState;
    std::function<void(NMOXMCTOOLTIP*)> onToolTip;
    int nToolTipNotes = 0;
    // Stays 0 when the tip request carries no hit test record.
    DWORD dwHitSize = 0;
    // The states the calendar received, as the parent's own handler sees them.
    SYSTEMTIME stStart = {};
    // Element i belongs to the month i places after stStart. StateOfMonth does that conversion.
    std::vector<DWORD> states;
    // Counts the drop-down notifications that the base class left unhandled, those a picker did
    // not take for itself.
    int nDropDowns = 0;

protected:
    // The calendar class's own two notifications are answered here directly. Others go to CWnd
    // first, which reflects them to the control's object, and only afterwards is the day state
    // record read. In the reverse order the states would be seen before the calendar had filled
    // them in.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        NMHDR* pHeader = (NMHDR*)lParam;
        if (pHeader->code == OXMCN_GETDAYSTATE) {
            NMOXMCDAYSTATE* pNote = (NMOXMCDAYSTATE*)pHeader;
            if (onDayState)
                onDayState(pNote);
            dayStateNotes.push_back({pNote->nMonth, pNote->nYear, Items(*pNote->pBoldDays)});
            return TRUE;
        }
        if (pHeader->code == OXMCN_GETTOOLTIP) {
            NMOXMCTOOLTIP* pNote = (NMOXMCTOOLTIP*)pHeader;
            ++nToolTipNotes;
            dwHitSize = pNote->pHitTest != nullptr ? pNote->pHitTest->cbSize : 0;
            if (onToolTip)
                onToolTip(pNote);
            return TRUE;
        }
        const BOOL bHandled = CWnd::OnNotify(wParam, lParam, pResult);
        if (pHeader->code == kGetDayState) {
            NMDAYSTATE* pState = (NMDAYSTATE*)pHeader;
            stStart = pState->stStart;
            states.assign(pState->prgDayState, pState->prgDayState + pState->cDayState);
        }
        // the picker keeps its drop-down notification to itself
        if (pHeader->code == DTN_DROPDOWN && !bHandled)
            ++nDropDowns;
        return bHandled;
    }
};

// Each test gets a fresh host window. The calendars and pickers are locals of the test body, so
// they are gone before TearDown destroys the host.
class DatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "dates host", WS_POPUP | WS_VISIBLE,
                                  40, 40, 800, 600, nullptr, nullptr));
    }
    void TearDown() override
    {
        host.DestroyWindow();
        // MFC normally frees its temporary handle wrappers in idle time. Here they are dropped
        // between tests, after the host window is gone.
        AfxDeleteTempMaps();
    }

    // A one-month calendar that asks for day states.
    void CreateCalendar(TestCalendar& calendar, DWORD dwMonthCalStyle)
    {
        ASSERT_TRUE(calendar.Create(WS_CHILD | WS_VISIBLE | MCS_DAYSTATE, CPoint(0, 0), &host,
                                    kCalendarId, dwMonthCalStyle, 1, 1));
    }

    // Clicks the calendar's button to the next month, which makes it ask for day
    // states.
    void NextMonth(TestCalendar& calendar)
    {
        // The button's place depends on theme and font, so it is searched for pixel by pixel, from
        // the right edge to the middle within the top third, by asking the control what lies at
        // each point.
        CRect client;
        calendar.GetClientRect(&client);
        for (int y = 0; y < client.Height() / 3; ++y) {
            for (int x = client.Width() - 1; x > client.Width() / 2; --x) {
                MCHITTESTINFO mht = {};
                // The control uses cbSize to tell which form of the structure it was given, so it
                // must be set before the message is sent.
                mht.cbSize = sizeof(mht);
                mht.pt = {x, y};
                if (calendar.SendMessage(MCM_HITTEST, 0, (LPARAM)&mht) == MCHT_TITLEBTNNEXT) {
                    // Sent straight to the window in the client coordinates of the hit test, so
                    // the real cursor is not involved.
                    calendar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
                    calendar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
                    return;
                }
            }
        }
        ADD_FAILURE() << "no button to the next month";
    }

    // Shows the month afresh, so the calendar asks for its day states again.
    void ShowMonth(TestCalendar& calendar, int nYear, int nMonth)
    {
        // Starts one month early, so the click lands on the wanted month. January steps back over
        // the year: for January 2003 the start is 15 December 2002.
        SYSTEMTIME before = nMonth == 1 ? Date(nYear - 1, 12, 15) : Date(nYear, nMonth - 1, 15);
        calendar.SetCurSel(&before);
        // Cleared between the selection and the click, so that what SetCurSel itself triggered is
        // not mixed with the requests of the newly shown month.
        host.dayStateNotes.clear();
        host.states.clear();
        NextMonth(calendar);
    }
    void ShowMarch2003(TestCalendar& calendar) { ShowMonth(calendar, 2003, 3); }

    // Walks the received states and wraps after December: with a first month of 12, element 1
    // gives (12 + 1 - 1) % 12 + 1 = 1, January. The year is not compared. A month that was not
    // requested fails the test and yields 0.
    int StateOfMonth(int nMonth)
    {
        int nFirst = host.stStart.wMonth;
        for (size_t i = 0; i < host.states.size(); ++i) {
            if ((nFirst + (int)i - 1) % 12 + 1 == nMonth)
                return (int)host.states[i];
        }
        ADD_FAILURE() << "month " << nMonth << " not requested";
        return 0;
    }

    CCalendarHost host;
};

TEST_F(DatesTest, HolidaysCombineMatchingRecordsAndReplacePerMonthAndYear)
{
    TestCalendar calendar;
    _tagHOLIDAYS march2003 = Holidays(3, 2003, {0}, {17});
    _tagHOLIDAYS everyMarch = Holidays(3, -1, {}, {1, 17});
    _tagHOLIDAYS weekends = Holidays(-1, -1, {5, 6}, {});
    EXPECT_TRUE(calendar.SetHolidays(&march2003));
    EXPECT_TRUE(calendar.SetHolidays(&everyMarch));
    EXPECT_TRUE(calendar.SetHolidays(&weekends));
    EXPECT_FALSE(calendar.SetHolidays(nullptr));

    _tagHOLIDAYS query;
    // A leftover day that must be gone after the query, which shows that GetHolidays empties the
    // caller's lists before filling them.
    query.listDays.AddTail(99);
    query.nMonth = 3;
    query.nYear = 2003;
    EXPECT_TRUE(calendar.GetHolidays(&query));
    EXPECT_EQ((std::set<int>{1, 17}), Items(query.listDays));
    // Day 17 stands in two matching records. The set would hide a repeat, so the count proves that
    // it was merged.
    EXPECT_EQ(2, query.listDays.GetCount());
    EXPECT_EQ((std::set<int>{0, 5, 6}), Items(query.listWeekDays));
    // For 2004 the record of March 2003 no longer matches. Monday (0) disappears with it, but 17
    // remains because the record for every March holds it too.
    query.nYear = 2004;
    calendar.GetHolidays(&query);
    EXPECT_EQ((std::set<int>{1, 17}), Items(query.listDays));
    EXPECT_EQ((std::set<int>{5, 6}), Items(query.listWeekDays));
    query.nMonth = 4;
    calendar.GetHolidays(&query);
    EXPECT_TRUE(query.listDays.IsEmpty());

    // the second record for every March replaces the first
    _tagHOLIDAYS everyMarchAgain = Holidays(3, -1, {}, {1});
    calendar.SetHolidays(&everyMarchAgain);
    // The table is keyed by month and year together: (3, 2003), (3, -1) and (-1, -1) make three
    // entries, and the second (3, -1) took the place of the first.
    EXPECT_EQ(3, calendar.m_mapHolidays.GetCount());
    query.nMonth = 3;
    calendar.GetHolidays(&query);
    EXPECT_EQ((std::set<int>{1}), Items(query.listDays));
    // the table keeps its own copies
    everyMarchAgain.listDays.AddTail(5);
    calendar.GetHolidays(&query);
    EXPECT_EQ((std::set<int>{1}), Items(query.listDays));
}

TEST_F(DatesTest, DayStatesShowHolidaysAndTheParentsAnswers)
{
    // One run of the calendar: its style, the holiday records set beforehand, the parent's answer
    // if it gives one, and the mask expected for nMonth.
    struct Case {
        const char* pszName;
        DWORD dwStyle;
        std::vector<_tagHOLIDAYS> holidays;
        std::function<void(NMOXMCDAYSTATE*)> parent;
        int nMonth;
        DWORD dwExpected;
    };
    // 1 March 2003 was a Saturday, hence weekends on 1, 2, 8, 9 and so on. In the case of numbers
    // outside the month, week days 7 and -1 and days 0, 32 and -4 set nothing, while 31 still sets
    // bit 30 although April has 30 days: the limit is 31, not the month's length.
    const std::vector<Case> cases = {
        {"every weekend",
         OXMCS_BOLDHOLIDAYS,
         {Holidays(-1, -1, {5, 6}, {})},
         nullptr,
         3,
         Bits({1, 2, 8, 9, 15, 16, 22, 23, 29, 30})},
        {"a year's day and every year's day",
         OXMCS_BOLDHOLIDAYS,
         {Holidays(3, 2003, {}, {17}), Holidays(3, -1, {}, {1})},
         nullptr,
         3,
         Bits({1, 17})},
        {"another month", OXMCS_BOLDHOLIDAYS, {Holidays(3, 2003, {}, {17})}, nullptr, 4, 0},
        {"numbers outside the month",
         OXMCS_BOLDHOLIDAYS,
         {Holidays(-1, -1, {7, -1}, {0, 32, -4, 31})},
         nullptr,
         4,
         1UL << 30},
        {"table ignored without the style bit", 0, {Holidays(-1, -1, {5, 6}, {1})}, nullptr, 3, 0},
        {"parent alone decides",
         0,
         {Holidays(-1, -1, {}, {1})},
         [](NMOXMCDAYSTATE* p) {
             // The callback runs for each month the calendar shows, so without this check day 5
             // would be added to the neighbouring months too.
             if (p->nMonth == 3)
                 p->pBoldDays->AddTail(5);
         },
         3,
         Bits({5})},
        {"parent removes and adds",
         OXMCS_BOLDHOLIDAYS,
         {Holidays(3, -1, {}, {1, 17})},
         [](NMOXMCDAYSTATE* p) {
             // Finding day 1 here relies on the table's holidays being in the list before the
             // parent is asked.
             POSITION pos = p->pBoldDays->Find(1);
             if (pos != nullptr)
                 p->pBoldDays->RemoveAt(pos);
             p->pBoldDays->AddTail(20);
             // Beyond 31, so it must leave no bit behind.
             p->pBoldDays->AddTail(40);
         },
         3,
         Bits({17, 20})},
    };
    for (const Case& c : cases) {
        TestCalendar calendar;
        // SetHolidays takes a pointer to non-const but stores its own copy. The table belongs to
        // the object, so it can be filled before the window exists.
        for (const _tagHOLIDAYS& h : c.holidays)
            calendar.SetHolidays(const_cast<_tagHOLIDAYS*>(&h));
        // Set before the window is created, so that requests sent during creation get the same
        // answer.
        host.onDayState = c.parent;
        CreateCalendar(calendar, c.dwStyle);
        ShowMarch2003(calendar);
        ASSERT_FALSE(host.states.empty()) << c.pszName;
        // Each case looks at one month, though the control asks for the partly visible neighbours
        // as well.
        EXPECT_EQ((DWORD)StateOfMonth(c.nMonth), c.dwExpected) << c.pszName;
        calendar.DestroyWindow();
    }
    host.onDayState = nullptr;
}

TEST_F(DatesTest, ParentHearsOfEveryMonthShownAcrossTheYear)
{
    TestCalendar calendar;
    CreateCalendar(calendar, 0);
    ShowMonth(calendar, 2003, 12);
    ASSERT_FALSE(host.states.empty());
    // Each month the control asks about must produce one note to the parent, so the two counts
    // agree.
    ASSERT_EQ(host.states.size(), host.dayStateNotes.size());
    SYSTEMTIME range[2];
    // GMR_DAYSTATE includes the months that are visible only in part, which are the ones that need
    // day states. The loop below steps through that range and expects the notes in the same order,
    // with January 2004 following December 2003.
    calendar.GetMonthRange(&range[0], &range[1], GMR_DAYSTATE);
    int nMonth = range[0].wMonth;
    int nYear = range[0].wYear;
    for (const auto& note : host.dayStateNotes) {
        EXPECT_EQ(nMonth, note.nMonth);
        EXPECT_EQ(nYear, note.nYear);
        if (++nMonth > 12) {
            nMonth = 1;
            ++nYear;
        }
    }
    EXPECT_EQ(2004, host.dayStateNotes.back().nYear);
    EXPECT_EQ(1, host.dayStateNotes.back().nMonth);
}

TEST_F(DatesTest, TipsComeFromTheParentInBothCharacterForms)
{
    TestCalendar calendar;
    CreateCalendar(calendar, OXMCS_INFOTIP);
    // the requests come from a tooltip window, whose identifier is 0
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&host));
    // Longer than the 80 characters of a tooltip request's own buffer, so this text can only come
    // back through a pointer.
    const std::string longText(120, 'L');
    // bOwnBuffer tells where the answer must lie: true for the szText inside the request, false
    // for memory outside it.
    struct Case {
        const char* pszName;
        std::function<void(NMOXMCTOOLTIP*)> parent;
        std::string expected;
        bool bOwnBuffer;
    };
    // The filled record has no terminating null. The expected 79 characters show that the last
    // place is given up for the terminator rather than the text being read past its end.
    const std::vector<Case> cases = {
        {"text in the record", [](NMOXMCTOOLTIP* p) { lstrcpyA(p->szText, "Holiday"); }, "Holiday",
         true},
        {"text of the parent's own",
         [&](NMOXMCTOOLTIP* p) { p->lpszText = const_cast<char*>(longText.c_str()); }, longText,
         false},
        {"record filled to the last character",
         [](NMOXMCTOOLTIP* p) { memset(p->szText, 'F', sizeof(p->szText)); }, std::string(79, 'F'),
         true},
        {"nothing", nullptr, "", true},
    };
    for (const Case& c : cases) {
        host.onToolTip = c.parent;
        host.nToolTipNotes = 0;
        TOOLTIPTEXTA tipA = {};
        tipA.hdr.hwndFrom = tip.m_hWnd;
        tipA.hdr.code = TTN_NEEDTEXTA;
        // The request is sent by hand to the calendar, which asks its parent. This tests the path
        // without waiting for a tip to appear.
        calendar.SendMessage(WM_NOTIFY, 0, (LPARAM)&tipA);
        EXPECT_EQ(1, host.nToolTipNotes) << c.pszName;
        EXPECT_EQ(32u, host.dwHitSize) << c.pszName;
        // With no callback the text must be an empty string, not a null pointer.
        ASSERT_NE(nullptr, tipA.lpszText) << c.pszName;
        EXPECT_EQ(c.expected, std::string(tipA.lpszText)) << c.pszName;
        EXPECT_EQ(c.bOwnBuffer, tipA.lpszText == tipA.szText) << c.pszName;

        TOOLTIPTEXTW tipW = {};
        tipW.hdr.hwndFrom = tip.m_hWnd;
        tipW.hdr.code = TTN_NEEDTEXTW;
        calendar.SendMessage(WM_NOTIFY, 0, (LPARAM)&tipW);
        ASSERT_NE(nullptr, tipW.lpszText) << c.pszName;
        const std::wstring wide(tipW.lpszText);
        // Widening character by character is enough because the texts are plain ASCII.
        EXPECT_EQ(std::wstring(c.expected.begin(), c.expected.end()), wide) << c.pszName;
        EXPECT_EQ(c.bOwnBuffer, tipW.lpszText == tipW.szText) << c.pszName;
    }
    host.onToolTip = nullptr;

    // without a parent the tips are empty
    TestCalendar orphan;
    // Tips are switched on, but there is no parent to ask, so the request must still end in an
    // empty string.
    ASSERT_TRUE(orphan.Create(WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0, OXMCS_INFOTIP));
    TOOLTIPTEXTA tipA = {};
    tipA.hdr.hwndFrom = tip.m_hWnd;
    tipA.hdr.code = TTN_NEEDTEXTA;
    orphan.SendMessage(WM_NOTIFY, 0, (LPARAM)&tipA);
    EXPECT_STREQ("", tipA.lpszText);
    orphan.DestroyWindow();
}

TEST_F(DatesTest, ToolHitTestReportsTheCalendarPartOnlyWithTips)
{
    TestCalendar calendar;
    CreateCalendar(calendar, 0);
    TOOLINFO ti = {};
    ti.cbSize = sizeof(ti);
    // Without the tip style, even a point inside the calendar must give -1, which to MFC means
    // that no tool was hit.
    EXPECT_EQ(-1, calendar.OnToolHitTest(CPoint(20, 60), &ti));

    calendar.SetMonthCalStyle(OXMCS_INFOTIP);
    CRect client;
    calendar.GetClientRect(&client);
    // One point in the title and one in the middle of the days, so that two different parts are
    // tried.
    for (CPoint pt :
         {CPoint(client.Width() / 2, 5), CPoint(client.Width() / 2, client.Height() / 2)}) {
        MCHITTESTINFO mht = {};
        mht.cbSize = sizeof(mht);
        mht.pt = pt;
        // The expected code comes from the control itself, so the test does not depend on theme or
        // font.
        const int nCode = (int)calendar.SendMessage(MCM_HITTEST, 0, (LPARAM)&mht);
        TOOLINFO tool = {};
        tool.cbSize = sizeof(tool);
        // Set beforehand to show that OnToolHitTest clears it. With the flag on, the tooltip would
        // take uId for a window handle, but here it holds the hit code.
        tool.uFlags = TTF_IDISHWND;
        EXPECT_EQ(nCode, calendar.OnToolHitTest(pt, &tool));
        EXPECT_EQ(calendar.m_hWnd, tool.hwnd);
        EXPECT_EQ((UINT_PTR)nCode, tool.uId);
        EXPECT_EQ(0u, tool.uFlags & TTF_IDISHWND);
        EXPECT_EQ(LPSTR_TEXTCALLBACKA, tool.lpszText);
        EXPECT_TRUE(::EqualRect(&client, &tool.rect));
    }
}

// Measures a single month on a probe and derives the size of each layout from it. Then it tries
// layouts that must be refused, and finally the size query, which has wider limits than a real
// control.
TEST_F(DatesTest, SizedForEachMonthLayout)
{
    // one month of a calendar with the same border
    TestCalendar probe;
    ASSERT_TRUE(probe.Create(WS_CHILD | WS_BORDER, CRect(0, 0, 10, 10), &host, 1, 0));
    RECT month;
    ASSERT_TRUE(probe.GetMinReqRect(&month));
    const int cx = month.right - month.left;
    const int cy = month.bottom - month.top;
    LOGFONTA lf = {};
    HFONT hFont = (HFONT)probe.SendMessage(WM_GETFONT);
    // The control may report no font of its own, and the stock GUI font is measured in its place.
    ASSERT_NE(0, ::GetObjectA(hFont != nullptr ? hFont : ::GetStockObject(DEFAULT_GUI_FONT),
                              sizeof(lf), &lf));
    // lfHeight is negative when it states the character height, so the sign is dropped.
    const int nFont = abs(lf.lfHeight);
    probe.DestroyWindow();

    struct Layout {
        int x;
        int y;
    };
    // Several of these layouts hold exactly twelve months, the most that is accepted: 4x3, 12x1,
    // 1x12 and 6x2.
    for (Layout l : {Layout{1, 1}, Layout{2, 1}, Layout{3, 2}, Layout{4, 3}, Layout{12, 1},
                     Layout{1, 12}, Layout{6, 2}}) {
        TestCalendar calendar;
        ASSERT_TRUE(calendar.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CPoint(30, 20), &host, 2, 0,
                                    l.x, l.y))
            << l.x << "x" << l.y;
        CRect rect;
        calendar.GetWindowRect(&rect);
        host.ScreenToClient(&rect);
        EXPECT_EQ(30, rect.left);
        EXPECT_EQ(20, rect.top);
        const int nBorder = 2 * ::GetSystemMetrics(SM_CXBORDER);
        // Months stand 6 pixels apart with no gap after the last: three columns take 3 * cx + 12
        // plus the border.
        EXPECT_EQ(l.x * (cx + 6) - 6 + nBorder, rect.Width()) << l.x << "x" << l.y;
        // Each row after the first is one font height shorter: three rows take 3 * cy - 2 * nFont
        // plus the border.
        EXPECT_EQ(l.y * cy - (l.y - 1) * nFont + nBorder, rect.Height()) << l.x << "x" << l.y;
        EXPECT_TRUE(calendar.IsWindowVisible());
        RECT req;
        // The query must agree with the window just created, as a rectangle starting at 0, 0.
        ASSERT_TRUE(calendar.GetReqRect(&req, l.x, l.y));
        EXPECT_EQ(0, req.left);
        EXPECT_EQ(rect.Width(), req.right);
        EXPECT_EQ(rect.Height(), req.bottom);

        // resized for one layout more, plus a margin, with the corner kept
        ASSERT_TRUE(calendar.SetCtrlDimension(1, 1, CSize(5, 7)));
        CRect resized;
        calendar.GetWindowRect(&resized);
        host.ScreenToClient(&resized);
        EXPECT_EQ(30, resized.left);
        EXPECT_EQ(20, resized.top);
        // The margin counts on both sides, so 5 adds 10 to the width and 7 adds 14 to the height.
        // The border enters the sum twice.
        EXPECT_EQ(cx + nBorder + 10 + nBorder, resized.Width());
        EXPECT_EQ(cy + nBorder + 14 + nBorder, resized.Height());
        calendar.DestroyWindow();
    }

    struct Bad {
        int x;
        int y;
    };
    // Checking the product alone would let some of these through: -1 * -1 is 1, -3 * -4 is 12, and
    // 65536 * 65536 wraps to 0 in 32 bits. Each factor has to be in range as well.
    for (Bad b : {Bad{13, 1}, Bad{5, 3}, Bad{0, 1}, Bad{1, 0}, Bad{-1, -1}, Bad{-3, -4},
                  Bad{INT_MAX, 2}, Bad{65536, 65536}, Bad{INT_MIN, -1}}) {
        TestCalendar calendar;
        EXPECT_FALSE(calendar.Create(WS_CHILD, CPoint(0, 0), &host, 3, 0, b.x, b.y))
            << b.x << "x" << b.y;
        // A refused Create must leave no window behind.
        EXPECT_EQ(nullptr, calendar.m_hWnd);
        TestCalendar sized;
        // SetCtrlDimension needs a live window, so it gets a valid control of its own to refuse
        // the same layouts on.
        ASSERT_TRUE(sized.Create(WS_CHILD, CRect(0, 0, 100, 100), &host, 4, 0));
        EXPECT_FALSE(sized.SetCtrlDimension(b.x, b.y, CSize(0, 0))) << b.x << "x" << b.y;
        sized.DestroyWindow();
    }

    // the size alone may be asked for more months than a control shows, but not
    // for none or for more pixels than a rectangle holds
    TestCalendar sized;
    ASSERT_TRUE(sized.Create(WS_CHILD | WS_BORDER, CRect(0, 0, 100, 100), &host, 4, 0));
    const int nBorder = 2 * ::GetSystemMetrics(SM_CXBORDER);
    // These are 13 and 15 months, refused by Create above but still measured here by the same
    // formula.
    for (Layout l : {Layout{13, 1}, Layout{5, 3}}) {
        RECT req;
        ASSERT_TRUE(sized.GetReqRect(&req, l.x, l.y)) << l.x << "x" << l.y;
        EXPECT_EQ(l.x * (cx + 6) - 6 + nBorder, req.right) << l.x << "x" << l.y;
        EXPECT_EQ(l.y * cy - (l.y - 1) * nFont + nBorder, req.bottom) << l.x << "x" << l.y;
    }
    // One month across and INT_MAX rows, or the reverse, is positive but too large in pixels, so
    // the arithmetic must be checked for overflow before a rectangle is filled.
    for (Bad b : {Bad{0, 1}, Bad{1, 0}, Bad{-1, -1}, Bad{-3, -4}, Bad{INT_MAX, 2}, Bad{1, INT_MAX},
                  Bad{INT_MIN, -1}}) {
        RECT req;
        EXPECT_FALSE(sized.GetReqRect(&req, b.x, b.y)) << b.x << "x" << b.y;
    }
    sized.DestroyWindow();
}

TEST_F(DatesTest, MonthFitCountStaysWithinTwelve)
{
    TestCalendar calendar;
    // Created without a border, so the sizes set below are also the client sizes.
    ASSERT_TRUE(calendar.Create(WS_CHILD, CRect(0, 0, 10, 10), &host, 1, 0));
    RECT month;
    ASSERT_TRUE(calendar.GetMinReqRect(&month));
    const int cx = month.right - month.left;
    const int cy = month.bottom - month.top;
    struct Case {
        int nWidth;
        int nHeight;
        CSize expected;
    };
    // Room for 20 columns is cut to 12. Two months with one gap between them fit exactly. Half a
    // month still counts as one. Room for 5x3 would be 15 months, so a row is given up and 5x2
    // remains.
    const Case cases[] = {
        {20 * (cx + 6), cy, CSize(12, 1)},
        {2 * cx + 6, cy, CSize(2, 1)},
        {cx / 2, cy / 2, CSize(1, 1)},
        {5 * (cx + 6), 3 * cy, CSize(5, 2)},
    };
    for (const Case& c : cases) {
        calendar.SetWindowPos(nullptr, 0, 0, c.nWidth, c.nHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        CSize size;
        ASSERT_TRUE(calendar.GetMonthFitCount(size));
        EXPECT_EQ(c.expected.cx, size.cx) << c.nWidth << "x" << c.nHeight;
        EXPECT_EQ(c.expected.cy, size.cy) << c.nWidth << "x" << c.nHeight;
        EXPECT_LE(size.cx * size.cy, 12);
    }
}

// A calendar whose selection comes back with the given time fields.
WORD g_hour, g_minute, g_second;
// The control's own procedure, saved before OddTimeProc replaces it. It must be set before a test
// reads the selection.
WNDPROC g_calendarProc;
// Lets the control answer first and then overwrites the time, and only for a selection request
// that succeeded. The date fields stay as the control gave them.
LRESULT CALLBACK OddTimeProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = ::CallWindowProcA(g_calendarProc, hWnd, nMsg, wParam, lParam);
    if (nMsg == MCM_GETCURSEL && lResult) {
        SYSTEMTIME* pTime = (SYSTEMTIME*)lParam;
        pTime->wHour = g_hour;
        pTime->wMinute = g_minute;
        pTime->wSecond = g_second;
    }
    return lResult;
}

TEST_F(DatesTest, SelectionTimeBeyondTheClockIsCleared)
{
    HWND hCalendar = ::CreateWindowExA(0, MONTHCAL_CLASSA, "", WS_CHILD, 0, 0, 200, 200,
                                       host.m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hCalendar);
    // Installed before SubclassWindow, so it sits between the control and the MFC object. The
    // calendar class then receives the odd time as if the control had returned it.
    g_calendarProc = (WNDPROC)::SetWindowLongPtrA(hCalendar, GWLP_WNDPROC, (LONG_PTR)OddTimeProc);
    TestCalendar calendar;
    ASSERT_TRUE(calendar.SubclassWindow(hCalendar));
    struct Case {
        WORD wHour, wMinute, wSecond;
        WORD wExpectedHour, wExpectedMinute, wExpectedSecond;
    };
    // The limits are inclusive: 24, 60 and 60 come back unchanged, while 25, 61 and 61 become 0.
    // The last case uses 65535, the largest value a WORD can hold.
    const Case cases[] = {{25, 61, 61, 0, 0, 0},
                          {24, 60, 60, 24, 60, 60},
                          {13, 5, 7, 13, 5, 7},
                          {65535, 0, 99, 0, 0, 0}};
    for (const Case& c : cases) {
        g_hour = c.wHour;
        g_minute = c.wMinute;
        g_second = c.wSecond;
        SYSTEMTIME st = {};
        ASSERT_TRUE(calendar.GetCurSel(&st));
        EXPECT_EQ(c.wExpectedHour, st.wHour) << c.wHour;
        EXPECT_EQ(c.wExpectedMinute, st.wMinute) << c.wMinute;
        EXPECT_EQ(c.wExpectedSecond, st.wSecond) << c.wSecond;
    }
    calendar.DestroyWindow();
}

TEST_F(DatesTest, CalendarTakesTheSharedTooltipAndOthersGetANewOne)
{
    // a window whose tips go through the shared tooltip
    class CTipped : public CWnd {
    public:
        // Reports a tool with callback text at any point, which is enough for MFC to create the
        // thread's tooltip on the next mouse message.
        int OnToolHitTest(CPoint, TOOLINFO* pTI) const override
        {
            pTI->hwnd = m_hWnd;
            pTI->uId = 1;
            pTI->lpszText = LPSTR_TEXTCALLBACKA;
            ::SetRect(&pTI->rect, 0, 0, 50, 50);
            return 1;
        }
    } tipped;
    ASSERT_TRUE(tipped.CreateEx(0, AfxRegisterWndClass(0), "tipped", WS_CHILD | WS_VISIBLE, 0, 0,
                                50, 50, host.m_hWnd, nullptr));
    tipped.EnableToolTips(TRUE);
    auto hover = [&] {
        MSG msg = {};
        msg.hwnd = tipped.m_hWnd;
        msg.message = WM_MOUSEMOVE;
        // Screen coordinates: the host's corner is at 40, 40 and the child fills its first 50
        // pixels, so this is the point 5, 5 inside the child.
        msg.pt = {45, 45};
        tipped.FilterToolTipMessage(&msg);
    };
    hover();
    // MFC keeps one tooltip per thread here, shared by the windows that have enabled tips.
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    ASSERT_NE(nullptr, pState->m_pToolTip);
    // The handle is kept because the tooltip object is expected to go away, and IsWindow can still
    // be asked about a destroyed window.
    HWND hFirst = pState->m_pToolTip->m_hWnd;

    {
        TestCalendar calendar;
        CreateCalendar(calendar, OXMCS_INFOTIP);
        calendar.DestroyWindow();
    }
    // After a calendar with tips has lived and gone, the shared tooltip must be destroyed and its
    // pointer cleared. A stale pointer would break the next hover, which has to create a new
    // tooltip.
    EXPECT_EQ(nullptr, pState->m_pToolTip);
    EXPECT_FALSE(::IsWindow(hFirst));
    hover();
    ASSERT_NE(nullptr, pState->m_pToolTip);
    EXPECT_TRUE(::IsWindow(pState->m_pToolTip->m_hWnd));
    tipped.DestroyWindow();
}

TEST_F(DatesTest, WeekDayCodesAsTheClassLibrarysDaysOfTheWeek)
{
    // The calendar counts from Monday as 0, COleDateTime from Sunday as 1. Monday therefore
    // becomes 2, and Sunday, the last entry, wraps to 1.
    const int expected[] = {2, 3, 4, 5, 6, 7, 1};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(expected[i], COXMonthCalCtrl::GetAsCOleDateTimeDayOfWeek((_tagWEEKDAYS)i)) << i;
    for (int i : {7, -1, 100})
        EXPECT_EQ(-1, COXMonthCalCtrl::GetAsCOleDateTimeDayOfWeek((_tagWEEKDAYS)i)) << i;
}

TEST_F(DatesTest, ColourAccessorsReachTheirRegions)
{
    TestCalendar calendar;
    CreateCalendar(calendar, 0);
    using Setter = COLORREF (COXMonthCalCtrl::*)(COLORREF);
    using Getter = COLORREF (COXMonthCalCtrl::*)() const;
    struct Case {
        Setter set;
        Getter get;
        int nRegion;
    };
    const Case cases[] = {
        {&COXMonthCalCtrl::SetBkColor, &COXMonthCalCtrl::GetBkColor, MCSC_BACKGROUND},
        {&COXMonthCalCtrl::SetMonthBkColor, &COXMonthCalCtrl::GetMonthBkColor, MCSC_MONTHBK},
        {&COXMonthCalCtrl::SetTextColor, &COXMonthCalCtrl::GetTextColor, MCSC_TEXT},
        {&COXMonthCalCtrl::SetTitleBkColor, &COXMonthCalCtrl::GetTitleBkColor, MCSC_TITLEBK},
        {&COXMonthCalCtrl::SetTitleTextColor, &COXMonthCalCtrl::GetTitleTextColor, MCSC_TITLETEXT},
        {&COXMonthCalCtrl::SetTrailingTextColor, &COXMonthCalCtrl::GetTrailingTextColor,
         MCSC_TRAILINGTEXT},
    };
    COLORREF clr = RGB(10, 20, 30);
    for (const Case& c : cases) {
        // Read through the general accessor, so that the named setter's return value can be
        // checked against the colour it replaces.
        const COLORREF clrOld = calendar.GetColor(c.nRegion);
        EXPECT_EQ(clrOld, (calendar.*c.set)(clr)) << c.nRegion;
        EXPECT_EQ(clr, calendar.GetColor(c.nRegion)) << c.nRegion;
        EXPECT_EQ(clr, (calendar.*c.get)()) << c.nRegion;
        // A new colour for each region, first (10, 20, 30), then (17, 23, 31), so a setter that
        // reached the wrong region would show.
        clr += RGB(7, 3, 1);
    }
}

TEST_F(DatesTest, PickerRangeLimitsOneByOne)
{
    TestPicker picker;
    ASSERT_TRUE(picker.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 150, 34), &host, 5));
    SYSTEMTIME low = Date(2001, 2, 3);
    SYSTEMTIME high = Date(2030, 4, 5);
    EXPECT_TRUE(picker.SetRange(&low, &high));
    // With null pointers the call still reports which limits are set. The casts choose between the
    // SYSTEMTIME and COleDateTime overloads, which a bare null would leave ambiguous.
    EXPECT_EQ((DWORD)(GDTR_MIN | GDTR_MAX),
              picker.GetRange((SYSTEMTIME*)nullptr, (SYSTEMTIME*)nullptr));

    // A null limit removes the maximum set just before, rather than leaving it in place.
    EXPECT_TRUE(picker.SetRange(&low, nullptr));
    // Year 1 is a marker: it must survive the query, since a limit that is not set is not written.
    SYSTEMTIME gotLow = {}, gotHigh = Date(1, 1, 1);
    EXPECT_EQ((DWORD)GDTR_MIN, picker.GetRange(&gotLow, &gotHigh));
    EXPECT_EQ(2001, gotLow.wYear);
    EXPECT_EQ(1, gotHigh.wYear);

    // Two nulls clear the range, and the flags come back as 0.
    EXPECT_TRUE(picker.SetRange((SYSTEMTIME*)nullptr, (SYSTEMTIME*)nullptr));
    EXPECT_EQ(0u, picker.GetRange(&gotLow, &gotHigh));

    // the class library's forms still reach the control
    COleDateTime oleLow(2005, 6, 7, 0, 0, 0);
    EXPECT_TRUE(picker.SetRange(&oleLow, (const COleDateTime*)nullptr));
    COleDateTime oleGot, oleHigh;
    EXPECT_EQ((DWORD)GDTR_MIN, picker.GetRange(&oleGot, &oleHigh));
    EXPECT_EQ(2005, oleGot.GetYear());
}

// A dialog whose placeholder and real picker become COXDateTimeCtrl objects by
// data exchange.
class CPlaceholderDialog : public CDialog {
public:
    CPlaceholderDialog() : CDialog(IDD_DATES_PLACEHOLDER) {}
    TestPicker fromStatic;
    TestPicker fromPicker;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        // At the first exchange the static is replaced by a real picker under the same identifier,
        // while the second control is already a picker and is just attached.
        DDX_Control(pDX, IDC_DATES_STATIC, fromStatic);
        DDX_Control(pDX, IDC_DATES_PICKER, fromPicker);
    }
};

TEST_F(DatesTest, PlaceholderOfADialogTemplateBecomesAPicker)
{
    CPlaceholderDialog dialog;
    // Creating the dialog runs its initialisation and with it the first data exchange, so both
    // members have their windows when this returns.
    ASSERT_TRUE(dialog.Create(IDD_DATES_PLACEHOLDER, &host));
    // The identifier now finds the replacement, not the static of the template.
    HWND hStatic = ::GetDlgItem(dialog.m_hWnd, IDC_DATES_STATIC);
    ASSERT_NE(nullptr, hStatic);
    EXPECT_EQ(hStatic, dialog.fromStatic.m_hWnd);
    char szClass[64] = {};
    ::GetClassNameA(hStatic, szClass, sizeof(szClass));
    EXPECT_STREQ("SysDateTimePick32", szClass);
    EXPECT_EQ(dialog.fromStatic.m_hWnd, dialog.fromStatic.GetSafeHwnd());
    EXPECT_EQ(&dialog.fromStatic, CWnd::FromHandlePermanent(hStatic));

    // the place the template gave the placeholder, in dialog units
    CRect expected(10, 10, 110, 24);
    // Dialog units depend on the dialog's font, so the template's rectangle is converted by the
    // dialog before the comparison.
    dialog.MapDialogRect(&expected);
    CRect rect;
    ::GetWindowRect(hStatic, &rect);
    dialog.ScreenToClient(&rect);
    EXPECT_EQ(expected, rect);
    const DWORD dwStyle = (DWORD)::GetWindowLongA(hStatic, GWL_STYLE);
    // WS_POPUP is in the mask so that its absence is checked along with the presence of the other
    // two.
    EXPECT_EQ((DWORD)(WS_CHILD | WS_TABSTOP), dwStyle & (WS_CHILD | WS_TABSTOP | WS_POPUP));
    // A child window does not inherit its parent's font, so the replacement must have been given
    // the dialog's.
    EXPECT_EQ((HFONT)dialog.SendMessage(WM_GETFONT),
              (HFONT)::SendMessageA(hStatic, WM_GETFONT, 0, 0));
    // the tab order is the template's
    EXPECT_EQ(::GetDlgItem(dialog.m_hWnd, IDC_DATES_PICKER), ::GetWindow(hStatic, GW_HWNDNEXT));

    // a real picker stays itself
    HWND hPicker = ::GetDlgItem(dialog.m_hWnd, IDC_DATES_PICKER);
    EXPECT_EQ(hPicker, dialog.fromPicker.m_hWnd);
    SYSTEMTIME st = Date(2003, 3, 17);
    // The replacement must also work as a picker, not merely carry the class name.
    EXPECT_TRUE(dialog.fromStatic.SetTime(&st));
    dialog.DestroyWindow();
}

TEST_F(DatesTest, DropDownWrapsThePickersCalendarEveryTime)
{
    TestPicker picker;
    ASSERT_TRUE(picker.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 160, 34), &host, 6));
    // The calendar object exists for the picker's whole life, but it has a window only after a
    // drop-down. Holidays set now must therefore be kept in the object.
    EXPECT_EQ(nullptr, picker.m_ctlMonthCal.m_hWnd);
    _tagHOLIDAYS weekends = Holidays(-1, -1, {5, 6}, {});
    picker.m_ctlMonthCal.SetHolidays(&weekends);
    CRect client;
    picker.GetClientRect(&client);
    // A point 5 pixels from the right edge at half height, where the drop-down button lies.
    const LPARAM button = MAKELPARAM(client.right - 5, client.Height() / 2);

    HWND hFirst = nullptr;
    // Opened twice, because the control can create a new calendar window each time and the same
    // object must be attached to it again.
    for (int nOpen = 0; nOpen < 2; ++nOpen) {
        host.nDropDowns = 0;
        picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, button);
        picker.SendMessage(WM_LBUTTONUP, 0, button);
        quarn::test::PumpPending();
        HWND hCalendar = (HWND)picker.SendMessage(DTM_GETMONTHCAL);
        ASSERT_NE(nullptr, hCalendar) << nOpen;
        EXPECT_TRUE(::IsWindow(hCalendar)) << nOpen;
        EXPECT_EQ(hCalendar, picker.m_ctlMonthCal.m_hWnd) << nOpen;
        // The permanent map must lead to the picker's own member. A matching handle in a temporary
        // wrapper would not route messages to it.
        EXPECT_EQ(&picker.m_ctlMonthCal, CWnd::FromHandlePermanent(hCalendar)) << nOpen;
        EXPECT_EQ(&picker.m_ctlMonthCal, picker.GetMonthCalCtrl()) << nOpen;
        // The picker handles the notification when it is reflected, so the host sees it as already
        // handled and counts nothing.
        EXPECT_EQ(0, host.nDropDowns) << nOpen;
        if (hFirst == nullptr)
            hFirst = hCalendar;
        // the wrapper's table survives every drop-down
        _tagHOLIDAYS query;
        // Any month would do, since the weekend record is for every month and year.
        query.nMonth = 5;
        query.nYear = 2020;
        picker.m_ctlMonthCal.GetHolidays(&query);
        EXPECT_EQ((std::set<int>{5, 6}), Items(query.listWeekDays)) << nOpen;
        // close it again
        picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, button);
        // A second click on the button closes the calendar, so that the next round starts with a
        // new drop-down.
        picker.SendMessage(WM_LBUTTONUP, 0, button);
        ::ShowWindow(hCalendar, SW_HIDE);
        quarn::test::PumpPending();
    }
    picker.DestroyWindow();
    // Destroying the picker must also detach the calendar object, or it would keep a handle to a
    // dead window.
    EXPECT_EQ(nullptr, picker.m_ctlMonthCal.m_hWnd);
}

}  // namespace
