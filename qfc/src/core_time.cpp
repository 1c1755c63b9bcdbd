/*
 * Converts between time_t and calendar forms and formats points in time and time spans as text.
 * The constructors for calendar fields, DOS and system times go through MakeLocal, which reads its
 * input as local time; file times are first turned into a local system time. The getters break
 * m_time down again through GetLocalTm on each call. Failures do not throw: they give the time 0,
 * a field value of 0 or an empty string.
 */
#include <afx.h>

namespace {

CString FormatTm(LPCTSTR pFormat, const struct tm* ptm)
{
    if (pFormat == nullptr || ptm == nullptr)
        return CString();
    // strftime returns 0 if the result does not fit, so output too long for this buffer becomes an
    // empty string.
    char szBuffer[512];
    size_t n = strftime(szBuffer, sizeof(szBuffer), pFormat, ptm);
    return CString(szBuffer, (int)n);
}

// Takes a full year and a month from 1 to 12, shifted below to the bases of struct tm. mktime
// carries excess values over, so day 32 of a 31-day month becomes day 1 of the next.
time_t MakeLocal(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    struct tm atm;
    memset(&atm, 0, sizeof(atm));
    atm.tm_sec = nSec;
    atm.tm_min = nMin;
    atm.tm_hour = nHour;
    atm.tm_mday = nDay;
    atm.tm_mon = nMonth - 1;
    atm.tm_year = nYear - 1900;
    // Positive means daylight saving time, 0 standard time, and a negative value leaves the choice
    // to the runtime.
    atm.tm_isdst = nDST;
    time_t t = mktime(&atm);
    // A time that mktime cannot represent becomes 0, which cannot be told from the real time value
    // 0.
    return (t == (time_t)-1) ? 0 : t;
}

}  // namespace

CString CTimeSpan::Format(LPCTSTR pFormat) const
{
    CString result;
    if (pFormat == nullptr)
        return result;
    char szValue[32];
    for (LPCTSTR p = pFormat; *p != '\0'; p++) {
        // A '%' at the very end has no code after it and is copied as plain text.
        if (*p != '%' || p[1] == '\0') {
            result += *p;
            continue;
        }
        switch (*++p) {
        case 'D':
            wsprintfA(szValue, "%ld", (long)GetDays());
            result += szValue;
            break;
        case 'H':
            wsprintfA(szValue, "%02d", GetHours());
            result += szValue;
            break;
        case 'M':
            wsprintfA(szValue, "%02d", GetMinutes());
            result += szValue;
            break;
        case 'S':
            wsprintfA(szValue, "%02d", GetSeconds());
            result += szValue;
            break;
        default:
            // Only the character after '%' is written, so "%%" gives "%" and "%x" gives "x".
            result += *p;
            break;
        }
    }
    return result;
}

CTime PASCAL CTime::GetCurrentTime()
{
    return CTime(::time(nullptr));
}

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
    : m_time(MakeLocal(nYear, nMonth, nDay, nHour, nMin, nSec, nDST))
{}

// Unpacks the packed bit fields; seconds are stored halved. A wDosTime of 0x6C2F gives hour 13,
// minute 33 and 15 * 2 = 30 seconds.
CTime::CTime(WORD wDosDate, WORD wDosTime, int nDST)
    : m_time(MakeLocal((wDosDate >> 9) + 1980, (wDosDate >> 5) & 0xF, wDosDate & 0x1F,
                       wDosTime >> 11, (wDosTime >> 5) & 0x3F, (wDosTime & 0x1F) * 2, nDST))
{}

// Milliseconds are dropped, as time_t counts whole seconds here.
CTime::CTime(const SYSTEMTIME& sysTime, int nDST)
    : m_time(sysTime.wYear < 1900
                 ? 0
                 : MakeLocal(sysTime.wYear, sysTime.wMonth, sysTime.wDay, sysTime.wHour,
                             sysTime.wMinute, sysTime.wSecond, nDST))
{}

// The time stays 0 if either conversion fails.
CTime::CTime(const FILETIME& fileTime, int nDST) : m_time(0)
{
    FILETIME localTime;
    SYSTEMTIME sysTime;
    if (::FileTimeToLocalFileTime(&fileTime, &localTime) &&
        ::FileTimeToSystemTime(&localTime, &sysTime))
        *this = CTime(sysTime, nDST);
}

// Copies the runtime's shared result into ptm if one is given. With null the caller gets the
// runtime's own buffer, which a later time call may overwrite. Null is returned if the conversion
// fails.
struct tm* CTime::GetGmtTm(struct tm* ptm) const
{
    time_t t = m_time;
    struct tm* ptmTemp = gmtime(&t);
    if (ptm != nullptr && ptmTemp != nullptr) {
        *ptm = *ptmTemp;
        return ptm;
    }
    return ptmTemp;
}

struct tm* CTime::GetLocalTm(struct tm* ptm) const
{
    time_t t = m_time;
    struct tm* ptmTemp = localtime(&t);
    if (ptm != nullptr && ptmTemp != nullptr) {
        *ptm = *ptmTemp;
        return ptm;
    }
    return ptmTemp;
}

// Gives local time, and leaves timeDest untouched when it returns FALSE.
BOOL CTime::GetAsSystemTime(SYSTEMTIME& timeDest) const
{
    struct tm atm;
    if (GetLocalTm(&atm) == nullptr)
        return FALSE;
    timeDest.wYear = (WORD)(1900 + atm.tm_year);
    timeDest.wMonth = (WORD)(1 + atm.tm_mon);
    timeDest.wDayOfWeek = (WORD)atm.tm_wday;
    timeDest.wDay = (WORD)atm.tm_mday;
    timeDest.wHour = (WORD)atm.tm_hour;
    timeDest.wMinute = (WORD)atm.tm_min;
    timeDest.wSecond = (WORD)atm.tm_sec;
    timeDest.wMilliseconds = 0;
    return TRUE;
}

int CTime::GetYear() const
{
    struct tm atm;
    return GetLocalTm(&atm) ? atm.tm_year + 1900 : 0;
}

int CTime::GetMonth() const
{
    struct tm atm;
    return GetLocalTm(&atm) ? atm.tm_mon + 1 : 0;
}

int CTime::GetDay() const
{
    struct tm atm;
    return GetLocalTm(&atm) ? atm.tm_mday : 0;
}

// A result of 0 can mean midnight as well as a failed conversion.
int CTime::GetHour() const
{
    struct tm atm;
    return GetLocalTm(&atm) ? atm.tm_hour : 0;
}

int CTime::GetMinute() const
{
    struct tm atm;
    return GetLocalTm(&atm) ? atm.tm_min : 0;
}

int CTime::GetSecond() const
{
    struct tm atm;
    return GetLocalTm(&atm) ? atm.tm_sec : 0;
}

// Counts from 1 for Sunday to 7 for Saturday, so 0 is left to mark failure.
int CTime::GetDayOfWeek() const
{
    struct tm atm;
    return GetLocalTm(&atm) ? atm.tm_wday + 1 : 0;
}

CString CTime::Format(LPCTSTR pFormat) const
{
    struct tm atm;
    // A failed conversion passes null on, which FormatTm turns into an empty string.
    return FormatTm(pFormat, GetLocalTm(&atm));
}

CString CTime::FormatGmt(LPCTSTR pFormat) const
{
    struct tm atm;
    return FormatTm(pFormat, GetGmtTm(&atm));
}
