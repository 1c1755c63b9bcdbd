/*
 * Checks date and time values by converting them between calendar fields, serial day numbers,
 * SYSTEMTIME and formatted text. COleDateTime is tested at its range limits, before its day zero
 * and with impossible dates, where its status turns invalid. CTime and CTimeSpan are tested on
 * local fields and differences.
 */
#include <afx.h>
#include <qfc/oledatetime.h>

#include <gtest/gtest.h>

TEST(CoreOleDateTime, SerialNumbers)
{
    struct Case {
        int y, m, d, h, mi, s;
        // Whole days count from 1899-12-30, and the fraction is the time of day even below zero:
        // 06:00 on 1899-12-29 is -1.25, not -0.75.
        double dt;
        int nDayOfWeek;
    } cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0, 7},    {1899, 12, 31, 0, 0, 0, 1.0, 1},
        {2000, 1, 1, 0, 0, 0, 36526.0, 7},  {1900, 3, 1, 18, 0, 0, 61.75, 5},
        {1899, 12, 29, 6, 0, 0, -1.25, 6},  {2024, 2, 29, 12, 0, 0, 45351.5, 5},
        {100, 1, 1, 0, 0, 0, -657434.0, 6}, {9999, 12, 31, 0, 0, 0, 2958465.0, 6},
    };
    for (const Case& c : cases) {
        COleDateTime t(c.y, c.m, c.d, c.h, c.mi, c.s);
        ASSERT_EQ(COleDateTime::valid, t.GetStatus()) << c.y;
        EXPECT_DOUBLE_EQ(c.dt, t.m_dt) << c.y;
        COleDateTime back(c.dt);
        EXPECT_EQ(c.y, back.GetYear());
        EXPECT_EQ(c.m, back.GetMonth());
        EXPECT_EQ(c.d, back.GetDay());
        EXPECT_EQ(c.h, back.GetHour());
        EXPECT_EQ(c.nDayOfWeek, back.GetDayOfWeek()) << c.y << "-" << c.m << "-" << c.d;
    }
}

TEST(CoreOleDateTime, InvalidDates)
{
    const int bad[][6] = {{2023, 2, 29, 0, 0, 0}, {2000, 13, 1, 0, 0, 0}, {99, 1, 1, 0, 0, 0},
                          {2000, 1, 0, 0, 0, 0},  {2000, 1, 1, 24, 0, 0}, {1900, 2, 29, 0, 0, 0}};
    for (const auto& b : bad) {
        COleDateTime t;
        EXPECT_EQ(1, t.SetDateTime(b[0], b[1], b[2], b[3], b[4], b[5]));
        EXPECT_EQ(COleDateTime::invalid, t.GetStatus());
        EXPECT_EQ(AFX_OLE_DATETIME_ERROR, t.GetYear());
        SYSTEMTIME st;
        EXPECT_FALSE(t.GetAsSystemTime(st));
    }
    EXPECT_EQ(AFX_OLE_DATETIME_ERROR, COleDateTime(3e6).GetYear());
}

TEST(CoreOleDateTime, SystemTimeRoundTrip)
{
    // The weekday passed in is 0 and must not be copied through; the 1 read back is derived from
    // the date.
    SYSTEMTIME st = {2031, 7, 0, 14, 23, 59, 58, 0};
    COleDateTime t(st);
    SYSTEMTIME back;
    ASSERT_TRUE(t.GetAsSystemTime(back));
    EXPECT_EQ(2031, back.wYear);
    EXPECT_EQ(7, back.wMonth);
    EXPECT_EQ(14, back.wDay);
    EXPECT_EQ(1, back.wDayOfWeek);  // a Monday
    EXPECT_EQ(23, back.wHour);
    EXPECT_EQ(59, back.wMinute);
    EXPECT_EQ(58, back.wSecond);
    // The raw values are -1.75 and -1.25, so comparing them as plain numbers would give the wrong
    // order.
    EXPECT_TRUE(COleDateTime(1899, 12, 29, 18, 0, 0) > COleDateTime(1899, 12, 29, 6, 0, 0));
    // Plain addition would give -1.75 + 0.5 = -1.25; the half day must instead cross to 06:00 on
    // day zero.
    COleDateTime later = COleDateTime(1899, 12, 29, 18, 0, 0) + COleDateTimeSpan(0, 12, 0, 0);
    EXPECT_DOUBLE_EQ(0.25, later.m_dt);
}

TEST(CoreTime, LocalFields)
{
    CTime t(2024, 3, 5, 10, 20, 30);
    EXPECT_EQ(2024, t.GetYear());
    EXPECT_EQ(3, t.GetMonth());
    EXPECT_EQ(5, t.GetDay());
    EXPECT_EQ(10, t.GetHour());
    EXPECT_EQ(20, t.GetMinute());
    EXPECT_EQ(30, t.GetSecond());
    EXPECT_EQ(3, t.GetDayOfWeek());  // a Tuesday
    SYSTEMTIME st;
    ASSERT_TRUE(t.GetAsSystemTime(st));
    EXPECT_EQ(t, CTime(st));
    EXPECT_STREQ("2024-03-05", t.Format("%Y-%m-%d"));
    CTimeSpan span = CTime(2024, 3, 6, 11, 21, 31) - t;
    EXPECT_EQ(1, span.GetDays());
    // Hours are what remains after whole days, so 25 hours show as 1 day and 1 hour; the total
    // keeps all 90061 seconds.
    EXPECT_EQ(1, span.GetHours());
    EXPECT_EQ(25 * 3600 + 61, span.GetTotalSeconds());
    EXPECT_STREQ("1 01:01:01", span.Format("%D %H:%M:%S"));
}
