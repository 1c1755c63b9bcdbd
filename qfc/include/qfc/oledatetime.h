// Automation dates: days since 30 December 1899 in a double, the time of day in the
// fraction (for dates before the epoch the fraction still counts forward from midnight).
#pragma once

#include <qfc/cstring.h>
#include <time.h>

// Represents a moment and a difference between moments as plain doubles counted in days, each
// paired with a status that tells whether the number means anything. The inline constructors and
// SetStatus set number and status independently, so a caller checks GetStatus before relying on
// the number. The date class converts from calendar fields and system time types, and the two
// classes meet in the declared + and - operators. SetDate and SetTime both funnel into
// SetDateTime, which takes all six fields at once.
class COleDateTimeSpan;

class QFC_API COleDateTime {
public:
    enum DateTimeStatus {
        valid = 0,
        invalid = 1,
        null = 2
    };

    static COleDateTime PASCAL GetCurrentTime();

    COleDateTime() : m_dt(0), m_status(valid) {}
    // Takes the number as it is and marks it valid without a range check.
    COleDateTime(DATE dtSrc) : m_dt(dtSrc), m_status(valid) {}
    COleDateTime(time_t timeSrc);
    COleDateTime(const SYSTEMTIME& systimeSrc);
    COleDateTime(const FILETIME& filetimeSrc);
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    // Yields the raw number whatever the status says.
    operator DATE() const { return m_dt; }

    // FALSE unless the value is valid and within the years 100-9999.
    BOOL GetAsSystemTime(SYSTEMTIME& sysTime) const;

    // Fields of a valid value; -1 (AFX_OLE_DATETIME_ERROR) otherwise.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 = Sunday
    int GetDayOfYear() const;  // 1 = 1 January

    const COleDateTime& operator=(DATE dtSrc);
    const COleDateTime& operator=(time_t timeSrc);
    const COleDateTime& operator=(const SYSTEMTIME& systimeSrc);
    const COleDateTime& operator=(const FILETIME& filetimeSrc);

    BOOL operator==(const COleDateTime& date) const;
    BOOL operator!=(const COleDateTime& date) const;
    BOOL operator<(const COleDateTime& date) const;
    BOOL operator>(const COleDateTime& date) const;
    BOOL operator<=(const COleDateTime& date) const;
    BOOL operator>=(const COleDateTime& date) const;

    COleDateTime operator+(const COleDateTimeSpan& dateSpan) const;
    COleDateTime operator-(const COleDateTimeSpan& dateSpan) const;
    COleDateTimeSpan operator-(const COleDateTime& date) const;

    // 0 on success; 1 (and status invalid) for a date or time that does not exist.
    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    int SetDate(int nYear, int nMonth, int nDay)
    {
        // Midnight is filled in, so a time of day held before is lost.
        return SetDateTime(nYear, nMonth, nDay, 0, 0, 0);
    }
    int SetTime(int nHour, int nMin, int nSec)
    {
        // 30 December 1899 is day 0, so only the fraction is left: 06:00:00 gives 0.25. A date
        // held before is lost.
        return SetDateTime(1899, 12, 30, nHour, nMin, nSec);
    }

    // strftime format of a valid value; empty otherwise.
    CString Format(LPCTSTR lpszFormat) const;

    // For example 1.25 is 31 December 1899 06:00, and -1.25 is 29 December 1899 06:00.
    DATE m_dt;
    DateTimeStatus m_status;

private:
    BOOL GetTm(struct tm& tmDest) const;
};

class QFC_API COleDateTimeSpan {
public:
    enum DateTimeSpanStatus {
        valid = 0,
        invalid = 1,
        null = 2
    };

    COleDateTimeSpan() : m_span(0), m_status(valid) {}
    COleDateTimeSpan(double dblSpanSrc) : m_span(dblSpanSrc), m_status(valid) {}
    COleDateTimeSpan(long lDays, int nHours, int nMins, int nSecs);

    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }

    double GetTotalDays() const { return m_span; }
    // The totals convert the whole span: 1.5 days give 36 hours, 2160 minutes or 129600 seconds.
    double GetTotalHours() const { return m_span * 24; }
    double GetTotalMinutes() const { return m_span * 24 * 60; }
    double GetTotalSeconds() const { return m_span * 24 * 60 * 60; }
    // The cast drops the fraction toward zero, so 1.75 gives 1 and -1.75 gives -1.
    long GetDays() const { return (long)m_span; }
    long GetHours() const;
    long GetMinutes() const;
    long GetSeconds() const;

    operator double() const { return m_span; }
    COleDateTimeSpan operator+(const COleDateTimeSpan& dateSpan) const;
    COleDateTimeSpan operator-(const COleDateTimeSpan& dateSpan) const;
    COleDateTimeSpan operator-() const { return COleDateTimeSpan(-m_span); }

    double m_span;
    DateTimeSpanStatus m_status;
};

#define AFX_OLE_DATETIME_ERROR (-1)
