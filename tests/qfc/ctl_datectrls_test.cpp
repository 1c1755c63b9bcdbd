// The range overloads of the calendar and the picker: each type passes its limits and reads them
// back with the flags the control reports.
#include <afxwin.h>
#include <afxdtctl.h>

#include <gtest/gtest.h>

namespace {

SYSTEMTIME Date(WORD y, WORD m, WORD d)
{
    SYSTEMTIME st = {};
    st.wYear = y;
    st.wMonth = m;
    st.wDay = d;
    return st;
}

// Only the calendar date is compared, so a weekday or time in the value read back does not matter.
bool SameDate(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay;
}

// Gives each test an invisible parent with one calendar and one picker. The parent is created as a
// raw window and attached to a CWnd, because the controls take a CWnd as parent.
class CtlDateRanges : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_hParent = ::CreateWindowExA(0, "STATIC", "dates", WS_OVERLAPPEDWINDOW, 10, 10, 400, 300,
                                      nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(m_hParent, nullptr);
        m_parent.Attach(m_hParent);
        ASSERT_TRUE(m_calendar.Create(WS_CHILD, CRect(0, 0, 200, 160), &m_parent, 1));
        ASSERT_TRUE(m_picker.Create(WS_CHILD, CRect(0, 170, 120, 190), &m_parent, 2));
    }
    void TearDown() override
    {
        // The children go first. Detach then releases the handle, so the CWnd no longer refers to
        // the window when the raw call destroys it.
        m_calendar.DestroyWindow();
        m_picker.DestroyWindow();
        m_parent.Detach();
        ::DestroyWindow(m_hParent);
    }

    // Works on either control, as the overload is picked by pointer type. Order matters: each
    // SetRange replaces the limits left by the one before, which the flags returned by GetRange
    // reveal.
    template <class T>
    void ExpectRanges(T& ctrl)
    {
        SYSTEMTIME min = Date(2001, 3, 4), gotMin, gotMax;
        ASSERT_TRUE(ctrl.SetRange(&min, nullptr));
        EXPECT_EQ(DWORD(GDTR_MIN), ctrl.GetRange(&gotMin, &gotMax));
        EXPECT_TRUE(SameDate(min, gotMin));

        COleDateTime oleNull, oleMax(2030, 11, 12, 0, 0, 0), oleGotMin, oleGotMax;
        // A null status stands for a missing limit, like a null pointer. The lower limit set above
        // must therefore disappear, leaving GDTR_MAX alone.
        oleNull.SetStatus(COleDateTime::null);
        ASSERT_TRUE(ctrl.SetRange(&oleNull, &oleMax));
        EXPECT_EQ(DWORD(GDTR_MAX), ctrl.GetRange(&oleGotMin, &oleGotMax));
        EXPECT_EQ(COleDateTime::null, oleGotMin.GetStatus());
        EXPECT_EQ(COleDateTime::valid, oleGotMax.GetStatus());
        EXPECT_EQ(2030, oleGotMax.GetYear());
        EXPECT_EQ(12, oleGotMax.GetDay());

        CTime timeMin(2001, 3, 4, 0, 0, 0), timeMax(2030, 11, 12, 0, 0, 0), timeGotMin, timeGotMax;
        ASSERT_TRUE(ctrl.SetRange(&timeMin, &timeMax));
        EXPECT_EQ(DWORD(GDTR_MIN | GDTR_MAX), ctrl.GetRange(&timeGotMin, &timeGotMax));
        EXPECT_EQ(timeMin, timeGotMin);
        EXPECT_EQ(timeMax, timeGotMax);
        // The flags describe the limits the control holds, not the pointers passed, so GDTR_MAX is
        // still reported with no place for the maximum.
        EXPECT_EQ(DWORD(GDTR_MIN | GDTR_MAX),
                  ctrl.GetRange(&gotMin, static_cast<LPSYSTEMTIME>(nullptr)));
        EXPECT_TRUE(SameDate(min, gotMin));

        // No limit at all: the typed overloads hand out their empty values.
        ASSERT_TRUE(
            ctrl.SetRange(static_cast<const CTime*>(nullptr), static_cast<const CTime*>(nullptr)));
        EXPECT_EQ(0u, ctrl.GetRange(&timeGotMin, &timeGotMax));
        EXPECT_EQ(CTime(0), timeGotMin);
        EXPECT_EQ(CTime(0), timeGotMax);
    }

    HWND m_hParent = nullptr;
    CWnd m_parent;
    CMonthCalCtrl m_calendar;
    CDateTimeCtrl m_picker;
};

TEST_F(CtlDateRanges, CalendarRoundTrips)
{
    ExpectRanges(m_calendar);
}

TEST_F(CtlDateRanges, PickerRoundTrips)
{
    ExpectRanges(m_picker);
}

}  // namespace
