// Date controls: a calendar of six months whose holidays (every weekend, the
// first of every month and a few dates of 2027) go out as day-state words, with
// the bold days listed as the calendar received them (the platform here does
// not draw bold days), and date pickers. Extras: a tip the parent supplies for
// a day, and a picker dropped down.
#include <afxcmn.h>
#include <afxdtctl.h>
#include <afxwin.h>

#include <OXDateTimeCtrl.h>
#include <OXMonthCalCtrl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../gallery.h"

namespace {

// Notification codes are negative numbers kept in the unsigned NMHDR::code, so -747 is written as
// a wrapped subtraction that compares equal to that field in OnNotify.
const UINT kGetDayState = (UINT)(0U - 747U);
const char* const kMonths[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};

// Build creates the child controls, and the notifications they send back arrive in OnNotify while
// Build is still running. The day-state words gathered there in m_lines are what Build then turns
// into captions.
class CDatesPage : public CWnd {
public:
    // The dates are fixed rather than taken from the clock, so the page looks the same on any day.
    // Returns FALSE only when the page window itself cannot be created; the results of creating
    // the children are not checked.
    BOOL Build(HWND hParent, const RECT& area)
    {
        if (!CreateEx(0,
                      AfxRegisterWndClass(0, ::LoadCursorA(nullptr, IDC_ARROW),
                                          ::GetSysColorBrush(COLOR_BTNFACE)),
                      "dates", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, area.left, area.top,
                      area.right - area.left, area.bottom - area.top, hParent, nullptr))
            return FALSE;
        CreateCaption(m_hWnd,
                      "Six months with holidays: weekends and the 1st of every "
                      "month, and 16 April 2027",
                      10, 8, 700);
        // one record for every month of every year
        _tagHOLIDAYS weekends;
        weekends.listWeekDays.AddTail(OXWD_SATURDAY);
        weekends.listWeekDays.AddTail(OXWD_SUNDAY);
        weekends.listDays.AddTail(1);
        // Both holiday records go in before Create, so the calendar already knows them when its
        // window comes up with MCS_DAYSTATE.
        m_calendar.SetHolidays(&weekends);
        _tagHOLIDAYS april2027;
        april2027.nMonth = 4;
        april2027.nYear = 2027;
        april2027.listDays.AddTail(16);
        m_calendar.SetHolidays(&april2027);
        m_calendar.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | MCS_DAYSTATE, CPoint(10, 30), this,
                          200, OXMCS_BOLDHOLIDAYS | OXMCS_INFOTIP, 3, 2);
        m_calendar.SetFont(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
        SYSTEMTIME today = {};
        today.wYear = 2027;
        today.wMonth = 3;
        today.wDay = 15;
        m_calendar.SetToday(&today);
        // 15 February 2027, one month before the chosen today, so that the single step forward
        // below leads to March.
        SYSTEMTIME before = today;
        before.wMonth = 2;
        m_calendar.SetCurSel(&before);
        // moving on by a month makes the calendar ask for the day states of what it
        // shows
        m_calendar.SetMonthDelta(1);
        // The click is sent, not posted, so the notifications it causes have been through OnNotify
        // by the time this returns and m_lines can be read further down.
        ClickNext();
        m_calendar.SetCurSel(&today);

        // Create was given only a corner point, so the real height is read back from the window,
        // and everything below is placed relative to it.
        CRect rectCalendar;
        m_calendar.GetWindowRect(&rectCalendar);
        ScreenToClient(&rectCalendar);
        int y = rectCalendar.bottom + 10;
        CreateCaption(m_hWnd, "Bold days as the calendar received them (day-state words):", 10, y,
                      500);
        // The captions are a snapshot: a later day-state request replaces m_lines but leaves these
        // texts as they are.
        for (const std::string& line : m_lines) {
            y += 20;
            CreateCaption(m_hWnd, line.c_str(), 20, y, 760);
        }

        y += 34;
        CreateCaption(m_hWnd, "Date pickers: short date, and a long date with a range", 10, y, 500);
        m_picker.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | DTS_SHORTDATEFORMAT,
                        CRect(10, y + 22, 150, y + 44), this, 201);
        m_picker.SetFont(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
        m_picker.SetTime(&today);
        m_longPicker.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | DTS_LONGDATEFORMAT,
                            CRect(170, y + 22, 420, y + 44), this, 202);
        m_longPicker.SetFont(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
        // The range runs from 1 March to 15 December 2027. The time of 15 March set afterwards
        // lies inside it.
        SYSTEMTIME low = today, high = today;
        low.wDay = 1;
        high.wMonth = 12;
        m_longPicker.SetRange(&low, &high);
        m_longPicker.SetTime(&today);
        // The drop-down calendar gets its own copy of the weekend record. The April record is not
        // passed on, so 16 April is no holiday there.
        _tagHOLIDAYS pickerWeekends = weekends;
        m_picker.GetMonthCalCtrlWrapper().SetHolidays(&pickerWeekends);
        return TRUE;
    }

    // A point over the given day of March, for the tip.
    CPoint DayPoint(int nDay)
    {
        // Tries points on a two-pixel grid, row by row from the top left, and takes the first that
        // the control reports as the wanted day. This needs no knowledge of the cell size or the
        // font.
        CRect client;
        m_calendar.GetClientRect(&client);
        for (int y = 0; y < client.Height(); y += 2) {
            for (int x = 0; x < client.Width(); x += 2) {
                MCHITTESTINFO mht = {};
                // The control uses cbSize to tell which version of the structure it was given, so
                // it must be set before the message is sent.
                mht.cbSize = sizeof(mht);
                mht.pt = {x, y};
                // Day numbers repeat in each of the visible months, so the month is compared too;
                // without it, day 1 could match another month.
                if (m_calendar.SendMessage(MCM_HITTEST, 0, (LPARAM)&mht) == MCHT_CALENDARDATE &&
                    mht.st.wDay == nDay && mht.st.wMonth == 3)
                    return CPoint(x + 3, y + 3);
            }
        }
        // Reached when no point matched; the caller then gets an arbitrary point near the top left
        // instead of a day of March.
        return CPoint(40, 80);
    }

    COXMonthCalCtrl m_calendar;
    // Derives from the picker only to reach its m_ctlMonthCal member, so Build can give the
    // drop-down calendar its holidays.
    class CPicker : public COXDateTimeCtrl {
    public:
        COXMonthCalCtrl& GetMonthCalCtrlWrapper() { return m_ctlMonthCal; }
    } m_picker, m_longPicker;

protected:
    // Handles two notifications. The tip request is answered here and never reaches the base
    // class, while the day-state request goes to the base class first and is only read afterwards.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        NMHDR* pHeader = (NMHDR*)lParam;
        if (pHeader->code == OXMCN_GETTOOLTIP) {
            NMOXMCTOOLTIP* pTip = (NMOXMCTOOLTIP*)pHeader;
            const SYSTEMTIME& st = pTip->pHitTest->st;
            // Off a date the text is left as it came. The month index stays inside the table for
            // any value: March gives (3 + 11) % 12 = 2, and a zero month gives 11 instead of -1.
            if (pTip->pHitTest->uHit == MCHT_CALENDARDATE)
                std::snprintf(pTip->szText, sizeof(pTip->szText), "%d %s %d: %s", st.wDay,
                              kMonths[(st.wMonth + 11) % 12], st.wYear,
                              st.wDay == 1 ? "first of the month" : "a working day");
            return TRUE;
        }
        // The base class reflects the notification to the calendar, which gets its chance to fill
        // in the day states. Reading prgDayState before this call would miss what it writes.
        const BOOL bHandled = CWnd::OnNotify(wParam, lParam, pResult);
        if (pHeader->code == kGetDayState) {
            NMDAYSTATE* pState = (NMDAYSTATE*)pHeader;
            // Each request replaces the previous lines, so the list describes the latest one only.
            m_lines.clear();
            int nMonth = pState->stStart.wMonth;
            int nYear = pState->stStart.wYear;
            // The array holds one word for each month in succession, starting with the month of
            // stStart.
            for (int i = 0; i < pState->cDayState; ++i) {
                char szLine[256];
                // A word of 0x0183860D for April 2027, for example, gives the line "April 2027:
                // 0x0183860D = 1 3 4 10 11 16 17 18 24 25".
                int n =
                    std::snprintf(szLine, sizeof(szLine), "%s %d: 0x%08lX =", kMonths[nMonth - 1],
                                  nYear, (unsigned long)pState->prgDayState[i]);
                // A day adds at most three characters. With n at most 251 on entry, the text ends
                // by 254 and its terminator still fits in the 256 bytes.
                for (int d = 1; d <= 31 && n < (int)sizeof(szLine) - 4; ++d) {
                    // Bit 0 stands for day 1, so day 16 is tested with 1 << 15, or 0x8000.
                    if (pState->prgDayState[i] & (1UL << (d - 1)))
                        n += std::snprintf(szLine + n, sizeof(szLine) - n, " %d", d);
                }
                m_lines.push_back(szLine);
                if (++nMonth > 12) {
                    nMonth = 1;
                    ++nYear;
                }
            }
        }
        return bHandled;
    }

private:
    // Finds the calendar's next-month button by hit testing instead of by fixed coordinates, then
    // clicks it. If no point answers as that button, nothing is clicked.
    void ClickNext()
    {
        CRect client;
        m_calendar.GetClientRect(&client);
        for (int y = 0; y < client.Height() / 4; ++y) {
            // The search covers the top quarter of the calendar and runs from the right edge to
            // the middle, where the next button of the title lies.
            for (int x = client.Width() - 1; x > client.Width() / 2; --x) {
                MCHITTESTINFO mht = {};
                mht.cbSize = sizeof(mht);
                mht.pt = {x, y};
                if (m_calendar.SendMessage(MCM_HITTEST, 0, (LPARAM)&mht) == MCHT_TITLEBTNNEXT) {
                    m_calendar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
                    m_calendar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
                    return;
                }
            }
        }
    }

    // One text line for each month of the latest day-state request, written by OnNotify and read
    // by Build.
    std::vector<std::string> m_lines;
};

CDatesPage* g_pPage = nullptr;

HWND CreatePage(HWND hParent, const RECT& area)
{
    return BuildGalleryPage(g_pPage, hParent, area);
}

// Pumps through the application's filters, so the calendar's tips see the
// mouse.
void Pump(DWORD ms)
{
    // The unsigned difference in the loop condition stays right when the tick count wraps: a start
    // of 0xFFFFFFF0 and a current count of 0x10 give 32 ms.
    const DWORD start = ::GetTickCount();
    // The queue is emptied at least once, even for a wait of zero.
    do {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!AfxGetThread()->PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
        ::Sleep(5);
    } while (::GetTickCount() - start < ms);
}

int RenderExtras(HWND hPage, const char* pszFolder)
{
    // The extras work through g_pPage, so they are skipped unless it is the page that hPage
    // belongs to.
    if (g_pPage == nullptr || g_pPage->m_hWnd != hPage)
        return 0;
    int nWritten = 0;
    HWND hTop = ::GetAncestor(hPage, GA_ROOT);

    // the parent's tip for the 1st of March
    CPoint pt = g_pPage->DayPoint(1);
    g_pPage->m_calendar.ClientToScreen(&pt);
    ::SetCursorPos(pt.x, pt.y);
    // The cursor is placed, then shifted by one pixel, so the calendar sees a fresh move over the
    // same day. The longer wait after that gives the tip time to appear.
    Pump(100);
    ::SetCursorPos(pt.x + 1, pt.y);
    Pump(1200);
    HWND hTip = nullptr;
    // MFC keeps one shared tooltip for the thread, and its pointer is null until a tip has been
    // needed. A tip that is absent or hidden adds no picture.
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_pToolTip != nullptr && ::IsWindowVisible(pState->m_pToolTip->m_hWnd))
        hTip = pState->m_pToolTip->m_hWnd;
    if (hTip != nullptr)
        nWritten += RenderPopupPicture(hTop, hTip, pszFolder, "dates_tip");
    ::SetCursorPos(0, 0);
    Pump(50);

    // the short-date picker dropped down by a click on its button
    CRect client;
    g_pPage->m_picker.GetClientRect(&client);
    // Five pixels in from the right edge at half height, which falls on the drop-down button.
    const LPARAM button = MAKELPARAM(client.right - 5, client.Height() / 2);
    g_pPage->m_picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, button);
    g_pPage->m_picker.SendMessage(WM_LBUTTONUP, 0, button);
    Pump(100);
    // DTM_GETMONTHCAL gives a window only while the calendar is dropped down, so a null result
    // means the click did not open it.
    HWND hCalendar = (HWND)g_pPage->m_picker.SendMessage(DTM_GETMONTHCAL);
    if (hCalendar != nullptr && ::IsWindowVisible(hCalendar)) {
        nWritten += RenderPopupPicture(hTop, hCalendar, pszFolder, "dates_dropdown");
        // A second click on the button closes the calendar again; hiding the window afterwards
        // covers the case where it is still showing.
        g_pPage->m_picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, button);
        g_pPage->m_picker.SendMessage(WM_LBUTTONUP, 0, button);
        ::ShowWindow(hCalendar, SW_HIDE);
    }
    return nWritten;
}

}  // namespace

QUARN_GALLERY_PAGE(dates, "Date picker and month calendar", CreatePage, RenderExtras);
