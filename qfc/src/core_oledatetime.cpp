/*
 * Converts between calendar fields and the OLE date, a double that counts days from 30 December
 * 1899 with the time of day as its fraction. Input passes through SetDateTime and DateFromParts,
 * except a raw DATE, which is stored as it is; output passes through GetTm and TmFromDate.
 * Arithmetic and ordering first map dates to a continuous axis, because negative dates store their
 * fraction differently. A status travels with each value, and an invalid operand makes a sum or
 * difference invalid.
 */
#include <afx.h>
#include <qfc/oledatetime.h>

#include <math.h>

namespace {

// Entry n holds the days up to the end of month n in a common year, so a difference is a month's
// length: March is 90 - 59 = 31.
const int s_monthDays[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
// Days from 1 January of year 0 (proleptic Gregorian) to 30 December 1899.
const long s_epochDays = 693959;
const double s_halfSecond = 1.0 / 172800.0;

bool IsLeap(int nYear)
{
    return (nYear % 4 == 0) && (nYear % 100 != 0 || nYear % 400 == 0);
}

// Days from 1 January of year 0 to the given date.
long DaysFromCivil(int nYear, int nMonth, int nDay)
{
    long nDays =
        365L * nYear + nYear / 4 - nYear / 100 + nYear / 400 + s_monthDays[nMonth - 1] + nDay - 1;
    // Year 0 is a leap year: the formula counted its leap day for nYear >= 1 only.
    if (nYear > 0)
        nDays++;
    // The year's own leap day is already in nYear / 4, though in January and February it has not
    // come yet. So 29 February 2000 gives 730544 and 1 March 730545.
    if (nMonth <= 2 && IsLeap(nYear))
        nDays--;
    return nDays;
}

bool DateFromParts(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, DATE& dtDest)
{
    if (nYear < 100 || nYear > 9999 || nMonth < 1 || nMonth > 12)
        return false;
    int nMonthDays =
        s_monthDays[nMonth] - s_monthDays[nMonth - 1] + ((nMonth == 2 && IsLeap(nYear)) ? 1 : 0);
    if (nDay < 1 || nDay > nMonthDays || nHour < 0 || nHour > 23 || nMin < 0 || nMin > 59 ||
        nSec < 0 || nSec > 59)
        return false;
    double dblDate = (double)(DaysFromCivil(nYear, nMonth, nDay) - s_epochDays);
    double dblTime = (nHour * 3600L + nMin * 60L + nSec) / 86400.0;
    // Before the epoch the fraction is subtracted, as it still counts forward from midnight: 06:00
    // on 29 December 1899 is -1.25, not -0.75.
    dtDest = (dblDate >= 0) ? dblDate + dblTime : dblDate - dblTime;
    return true;
}

// Splits a date into calendar fields, rounded to the nearest second.
bool TmFromDate(DATE dtSrc, struct tm& tmDest)
{
    // The upper limit lies just past 23:59:59 on 31 December 9999, so rounding cannot carry into
    // the year 10000.
    if (dtSrc > 2958465.99999 || dtSrc < -657434.0)
        return false;
    // The sign applies to the day alone, so day and time are split from the absolute value: -1.25
    // gives day -1 and fraction 0.25, which is 06:00. The half second turns the later cut into
    // rounding; 1.999999 becomes day 2 at 00:00:00.
    double dblDays = floor(fabs(dtSrc) + s_halfSecond);
    double dblFraction = fabs(dtSrc) + s_halfSecond - dblDays;
    long nSerial = (long)((dtSrc < 0) ? -dblDays : dblDays);
    long nSeconds = (long)(dblFraction * 86400.0);
    // Guards against the product rounding up to a full day, which would give hour 24.
    if (nSeconds >= 86400)
        nSeconds = 86399;

    long nDays = nSerial + s_epochDays;
    // Civil date from days since 1 January of year 0.
    int nYear = (int)(nDays / 366);
    // No year exceeds 366 days, so the first guess is never too late and the search need only go
    // up: day 730545 starts at 1996 and stops at 2000.
    while (DaysFromCivil(nYear + 1, 1, 1) <= nDays)
        nYear++;
    long nDayOfYear = nDays - DaysFromCivil(nYear, 1, 1);
    int nMonth = 1;
    while (nMonth < 12 && nDays >= DaysFromCivil(nYear, nMonth + 1, 1))
        nMonth++;
    int nDay = (int)(nDays - DaysFromCivil(nYear, nMonth, 1)) + 1;

    memset(&tmDest, 0, sizeof(tmDest));
    tmDest.tm_year = nYear - 1900;
    tmDest.tm_mon = nMonth - 1;
    tmDest.tm_mday = nDay;
    tmDest.tm_yday = (int)nDayOfYear;
    // 30 December 1899 was a Saturday.
    tmDest.tm_wday = (int)(((nSerial % 7) + 7 + 6) % 7);
    tmDest.tm_hour = (int)(nSeconds / 3600);
    tmDest.tm_min = (int)(nSeconds / 60 % 60);
    tmDest.tm_sec = (int)(nSeconds % 60);
    return true;
}

// Dates before the epoch count their fraction forward: map to a continuous axis and back.
double ToContinuous(DATE dt)
{
    // For -1.25 the whole part is -1 and the rest -0.25, giving -0.75: the true distance in days
    // from the epoch.
    double dblInt = ceil(dt);
    return (dt >= 0 || dt == dblInt) ? dt : dblInt - (dt - dblInt);
}

DATE FromContinuous(double dbl)
{
    // The reverse: -0.75 has floor -1 and rest 0.25, which gives -1.25 again.
    double dblInt = floor(dbl);
    return (dbl >= 0 || dbl == dblInt) ? dbl : dblInt - (dbl - dblInt);
}

}  // namespace

COleDateTime PASCAL COleDateTime::GetCurrentTime()
{
    return COleDateTime(::time(nullptr));
}

COleDateTime::COleDateTime(time_t timeSrc) : m_dt(0), m_status(valid)
{
    *this = timeSrc;
}

COleDateTime::COleDateTime(const SYSTEMTIME& systimeSrc) : m_dt(0), m_status(valid)
{
    *this = systimeSrc;
}

COleDateTime::COleDateTime(const FILETIME& filetimeSrc) : m_dt(0), m_status(valid)
{
    *this = filetimeSrc;
}

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
    : m_dt(0), m_status(valid)
{
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    // On bad fields DateFromParts does not write m_dt, so the old value stays and the status alone
    // shows the failure.
    m_status = DateFromParts(nYear, nMonth, nDay, nHour, nMin, nSec, m_dt) ? valid : invalid;
    return m_status == valid ? 0 : 1;
}

const COleDateTime& COleDateTime::operator=(DATE dtSrc)
{
    // The range is not checked here: a value outside it is marked valid, and GetTm fails on it
    // later.
    m_dt = dtSrc;
    m_status = valid;
    return *this;
}

const COleDateTime& COleDateTime::operator=(time_t timeSrc)
{
    struct tm* ptm = localtime(&timeSrc);
    if (ptm == nullptr) {
        m_dt = 0;
        m_status = invalid;
        return *this;
    }
    SetDateTime(ptm->tm_year + 1900, ptm->tm_mon + 1, ptm->tm_mday, ptm->tm_hour, ptm->tm_min,
                ptm->tm_sec);
    return *this;
}

const COleDateTime& COleDateTime::operator=(const SYSTEMTIME& systimeSrc)
{
    SetDateTime(systimeSrc.wYear, systimeSrc.wMonth, systimeSrc.wDay, systimeSrc.wHour,
                systimeSrc.wMinute, systimeSrc.wSecond);
    return *this;
}

const COleDateTime& COleDateTime::operator=(const FILETIME& filetimeSrc)
{
    SYSTEMTIME sysTime;
    if (::FileTimeToSystemTime(&filetimeSrc, &sysTime))
        return *this = sysTime;
    m_dt = 0;
    m_status = invalid;
    return *this;
}

BOOL COleDateTime::GetTm(struct tm& tmDest) const
{
    return m_status == valid && TmFromDate(m_dt, tmDest);
}

BOOL COleDateTime::GetAsSystemTime(SYSTEMTIME& sysTime) const
{
    struct tm tmTemp;
    if (!GetTm(tmTemp))
        return FALSE;
    sysTime.wYear = (WORD)(tmTemp.tm_year + 1900);
    sysTime.wMonth = (WORD)(tmTemp.tm_mon + 1);
    sysTime.wDayOfWeek = (WORD)tmTemp.tm_wday;
    sysTime.wDay = (WORD)tmTemp.tm_mday;
    sysTime.wHour = (WORD)tmTemp.tm_hour;
    sysTime.wMinute = (WORD)tmTemp.tm_min;
    sysTime.wSecond = (WORD)tmTemp.tm_sec;
    sysTime.wMilliseconds = 0;
    return TRUE;
}

int COleDateTime::GetYear() const
{
    struct tm t;
    // The error value covers both an invalid status and a date out of range.
    return GetTm(t) ? t.tm_year + 1900 : AFX_OLE_DATETIME_ERROR;
}

int COleDateTime::GetMonth() const
{
    struct tm t;
    return GetTm(t) ? t.tm_mon + 1 : AFX_OLE_DATETIME_ERROR;
}

int COleDateTime::GetDay() const
{
    struct tm t;
    return GetTm(t) ? t.tm_mday : AFX_OLE_DATETIME_ERROR;
}

int COleDateTime::GetHour() const
{
    struct tm t;
    return GetTm(t) ? t.tm_hour : AFX_OLE_DATETIME_ERROR;
}

int COleDateTime::GetMinute() const
{
    struct tm t;
    return GetTm(t) ? t.tm_min : AFX_OLE_DATETIME_ERROR;
}

int COleDateTime::GetSecond() const
{
    struct tm t;
    return GetTm(t) ? t.tm_sec : AFX_OLE_DATETIME_ERROR;
}

int COleDateTime::GetDayOfWeek() const
{
    struct tm t;
    // tm_wday counts from 0 for Sunday, so the result runs from 1 for Sunday to 7 for Saturday.
    return GetTm(t) ? t.tm_wday + 1 : AFX_OLE_DATETIME_ERROR;
}

int COleDateTime::GetDayOfYear() const
{
    struct tm t;
    return GetTm(t) ? t.tm_yday + 1 : AFX_OLE_DATETIME_ERROR;
}

BOOL COleDateTime::operator==(const COleDateTime& date) const
{
    return m_status == date.m_status && m_dt == date.m_dt;
}

BOOL COleDateTime::operator!=(const COleDateTime& date) const
{
    return !(*this == date);
}

BOOL COleDateTime::operator<(const COleDateTime& date) const
{
    // Raw values would sort wrongly before the epoch: -1.75 (18:00) is less than -1.25 (06:00) of
    // the same day, but maps to -0.25 against -0.75. The status is not looked at.
    return ToContinuous(m_dt) < ToContinuous(date.m_dt);
}

BOOL COleDateTime::operator>(const COleDateTime& date) const
{
    return ToContinuous(m_dt) > ToContinuous(date.m_dt);
}

BOOL COleDateTime::operator<=(const COleDateTime& date) const
{
    return ToContinuous(m_dt) <= ToContinuous(date.m_dt);
}

BOOL COleDateTime::operator>=(const COleDateTime& date) const
{
    return ToContinuous(m_dt) >= ToContinuous(date.m_dt);
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& dateSpan) const
{
    // Adding 0.5 to -1.75 (29 December 1899, 18:00) works as -0.25 + 0.5 = 0.25, which is 06:00 on
    // the next day.
    COleDateTime result(FromContinuous(ToContinuous(m_dt) + dateSpan.m_span));
    if (m_status != valid || dateSpan.m_status != COleDateTimeSpan::valid)
        result.m_status = invalid;
    return result;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& dateSpan) const
{
    return *this + (-dateSpan);
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& date) const
{
    COleDateTimeSpan result(ToContinuous(m_dt) - ToContinuous(date.m_dt));
    if (m_status != valid || date.m_status != valid)
        result.m_status = COleDateTimeSpan::invalid;
    return result;
}

CString COleDateTime::Format(LPCTSTR lpszFormat) const
{
    struct tm t;
    if (lpszFormat == nullptr || !GetTm(t))
        return CString();
    char szBuffer[512];
    // strftime returns 0 when the result does not fit, and the buffer is then undefined. Passing
    // the length makes that case an empty string.
    size_t n = strftime(szBuffer, sizeof(szBuffer), lpszFormat, &t);
    return CString(szBuffer, (int)n);
}

// Parts may exceed their usual range: 1 day and 36 hours make 2.5. The casts prevent integer
// division, where 12 / 24 would be 0.
COleDateTimeSpan::COleDateTimeSpan(long lDays, int nHours, int nMins, int nSecs)
    : m_span(lDays + ((double)nHours) / 24 + ((double)nMins) / (24 * 60) +
             ((double)nSecs) / (24 * 60 * 60)),
      m_status(valid)
{}

long COleDateTimeSpan::GetHours() const
{
    double dblDays;
    double dblFraction = modf(m_span, &dblDays);
    // The half second makes up for fractions stored slightly low, where one hour could otherwise
    // read as 0. The remainder turns a fraction rounded up to 24 hours into 0.
    return (long)((dblFraction + s_halfSecond) * 24) % 24;
}

long COleDateTimeSpan::GetMinutes() const
{
    double dblDays;
    double dblFraction = modf(m_span, &dblDays);
    // For a span of 2.51 the fraction holds 734 whole minutes, so this gives 14; GetHours gives 12
    // and GetSeconds 24.
    return (long)((dblFraction + s_halfSecond) * (24 * 60)) % 60;
}

long COleDateTimeSpan::GetSeconds() const
{
    double dblDays;
    double dblFraction = modf(m_span, &dblDays);
    return (long)((dblFraction + s_halfSecond) * (24 * 60 * 60)) % 60;
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& dateSpan) const
{
    COleDateTimeSpan result(m_span + dateSpan.m_span);
    if (m_status != valid || dateSpan.m_status != valid)
        result.m_status = invalid;
    return result;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& dateSpan) const
{
    return *this + (-dateSpan);
}
