// Calendar time in seconds (CTime, local time through the C runtime) and differences of it
// (CTimeSpan).
#pragma once

#include <qfc/cstring.h>
#include <time.h>

// Keeps time as a plain count of seconds and does its arithmetic and comparisons on that count.
// CTimeSpan is a signed length of time and CTime a point in time; subtracting two CTime values
// gives a CTimeSpan, and adding or subtracting a CTimeSpan moves a CTime. Calendar fields are not
// stored: CTime derives them through the C runtime when asked, so local time and daylight saving
// matter at conversion but not in the arithmetic.
class QFC_API CTimeSpan {
public:
    CTimeSpan() : m_timeSpan(0) {}
    CTimeSpan(time_t time) : m_timeSpan(time) {}
    // Worked from the inside out: 1 day, 2 hours, 3 minutes, 4 seconds gives 26 hours, 1563
    // minutes, 93784 seconds. The cast on 24 makes the whole sum run in time_t instead of int.
    // Parts need not be in range; 90 minutes is simply 5400 seconds.
    CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
        : m_timeSpan(nSecs + 60 * (nMins + 60 * (nHours + (time_t)24 * lDays)))
    {}

    LONG GetDays() const { return (LONG)(m_timeSpan / (24 * 3600)); }
    LONG GetTotalHours() const { return (LONG)(m_timeSpan / 3600); }
    // What is left after whole days: for 93784 seconds, 26 total hours less 1 * 24 gives 2.
    // GetMinutes and GetSeconds subtract the next larger total in the same way, giving 3 and 4.
    int GetHours() const { return (int)(GetTotalHours() - GetDays() * 24); }
    LONG GetTotalMinutes() const { return (LONG)(m_timeSpan / 60); }
    int GetMinutes() const { return (int)(GetTotalMinutes() - GetTotalHours() * 60); }
    LONG GetTotalSeconds() const { return (LONG)m_timeSpan; }
    // Division truncates toward zero, so a negative span has negative parts: -90 seconds reads as
    // -1 minute and -30 seconds.
    int GetSeconds() const { return (int)(GetTotalSeconds() - GetTotalMinutes() * 60); }

    CTimeSpan operator-(CTimeSpan timeSpan) const
    {
        return CTimeSpan(m_timeSpan - timeSpan.m_timeSpan);
    }
    CTimeSpan operator+(CTimeSpan timeSpan) const
    {
        return CTimeSpan(m_timeSpan + timeSpan.m_timeSpan);
    }
    const CTimeSpan& operator+=(CTimeSpan timeSpan)
    {
        m_timeSpan += timeSpan.m_timeSpan;
        return *this;
    }
    const CTimeSpan& operator-=(CTimeSpan timeSpan)
    {
        m_timeSpan -= timeSpan.m_timeSpan;
        return *this;
    }
    BOOL operator==(CTimeSpan timeSpan) const { return m_timeSpan == timeSpan.m_timeSpan; }
    BOOL operator!=(CTimeSpan timeSpan) const { return m_timeSpan != timeSpan.m_timeSpan; }
    BOOL operator<(CTimeSpan timeSpan) const { return m_timeSpan < timeSpan.m_timeSpan; }
    BOOL operator>(CTimeSpan timeSpan) const { return m_timeSpan > timeSpan.m_timeSpan; }
    BOOL operator<=(CTimeSpan timeSpan) const { return m_timeSpan <= timeSpan.m_timeSpan; }
    BOOL operator>=(CTimeSpan timeSpan) const { return m_timeSpan >= timeSpan.m_timeSpan; }

    // %D days, %H hours, %M minutes, %S seconds (two digits), %% a percent sign.
    CString Format(LPCTSTR pFormat) const;

private:
    time_t m_timeSpan;
};

class QFC_API CTime {
public:
    static CTime PASCAL GetCurrentTime();

    CTime() : m_time(0) {}
    // Not explicit, so a bare number converts to a CTime as well as to a CTimeSpan. Adding 60 to a
    // time compiles, but subtracting 60 is ambiguous between the two operators below; name the
    // type there.
    CTime(time_t time) : m_time(time) {}
    // Local time; a date the C runtime cannot represent gives time 0 (GetTime() == 0).
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);
    CTime(WORD wDosDate, WORD wDosTime, int nDST = -1);
    CTime(const SYSTEMTIME& sysTime, int nDST = -1);
    CTime(const FILETIME& fileTime, int nDST = -1);

    // Null when the time cannot be converted.
    struct tm* GetGmtTm(struct tm* ptm = nullptr) const;
    struct tm* GetLocalTm(struct tm* ptm = nullptr) const;
    BOOL GetAsSystemTime(SYSTEMTIME& timeDest) const;

    time_t GetTime() const { return m_time; }
    // Local time fields; 0 each when the time cannot be converted.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 = Sunday

    CTimeSpan operator-(CTime time) const { return CTimeSpan(m_time - time.m_time); }
    CTime operator-(CTimeSpan timeSpan) const { return CTime(m_time - timeSpan.GetTotalSeconds()); }
    // Moves by elapsed seconds, not by calendar days: adding a one-day span adds 86400 seconds, so
    // the local hour shifts when a daylight saving change lies between.
    CTime operator+(CTimeSpan timeSpan) const { return CTime(m_time + timeSpan.GetTotalSeconds()); }
    const CTime& operator+=(CTimeSpan timeSpan)
    {
        m_time += timeSpan.GetTotalSeconds();
        return *this;
    }
    const CTime& operator-=(CTimeSpan timeSpan)
    {
        m_time -= timeSpan.GetTotalSeconds();
        return *this;
    }
    BOOL operator==(CTime time) const { return m_time == time.m_time; }
    BOOL operator!=(CTime time) const { return m_time != time.m_time; }
    BOOL operator<(CTime time) const { return m_time < time.m_time; }
    BOOL operator>(CTime time) const { return m_time > time.m_time; }
    BOOL operator<=(CTime time) const { return m_time <= time.m_time; }
    BOOL operator>=(CTime time) const { return m_time >= time.m_time; }

    // strftime formats of the local and the universal time.
    CString Format(LPCTSTR pFormat) const;
    CString FormatGmt(LPCTSTR pFormat) const;

private:
    // Seconds since the start of 1970 in universal time, which is why two values compare correctly
    // whatever the time zone.
    time_t m_time;
};
