/*
 * Implements a string whose text sits in one heap block behind a small header with its used and
 * allocated lengths, while strings without a block share one static empty buffer. Assignment goes
 * through AssignCopy and appending through ConcatInPlace, which keep length and terminator in
 * step. Operations that build longer text do so in a separate CString and then move it in, so the
 * old text stays readable until the new one is complete. Callers that write directly call
 * GetBuffer first and ReleaseBuffer afterwards to restore the length. The free functions at the
 * end split delimited text and fill numbered placeholders in resource strings.
 */
#include <afx.h>

#include <stdio.h>

namespace {

// The shared empty buffer: header and terminator, never written.
struct NilString {
    CStringData header;
    TCHAR terminator[4];
};
NilString g_nilString = {{0, 0}, {0, 0, 0, 0}};

// The address doubles as the mark for "owns no heap block": code compares m_pchData with it before
// freeing or writing.
LPTSTR NilData()
{
    return g_nilString.header.data();
}

}  // namespace

// Owns no heap block, since the default constructor just points it at the shared empty buffer.
const CString afxEmptyString;

// Treats null as length 0, which lets the assigning and appending operators take a null pointer as
// empty text.
int PASCAL CString::SafeStrlen(LPCTSTR lpsz)
{
    return (lpsz == nullptr) ? 0 : (int)_tcslen(lpsz);
}

// Overwrites the pointer without freeing, so it may be called only on a new object or after the
// block was released or handed over.
void CString::Init()
{
    m_pchData = NilData();
}

// Replaces the buffer by an uninitialised one of nLen characters (the old one is released).
void CString::AllocBuffer(int nLen)
{
    // The limit keeps header + text + terminator within a positive int.
    if (nLen < 0 || nLen > 0x7FFFFFFF - (int)sizeof(CStringData) - 1)
        AfxThrowMemoryException();
    if (nLen == 0) {
        Release();
        return;
    }
    // Allocating before Release means that a failure throws while the old text is still intact.
    CStringData* pData = (CStringData*)::operator new(sizeof(CStringData) + nLen + 1, std::nothrow);
    if (pData == nullptr)
        AfxThrowMemoryException();
    pData->nAllocLength = nLen;
    // The length is set to the full capacity at once; callers that fill less must correct
    // nDataLength afterwards.
    pData->nDataLength = nLen;
    pData->data()[nLen] = '\0';
    Release();
    m_pchData = pData->data();
}

// Frees the block, if there is one, and returns to the shared empty buffer, so calling it twice
// does no harm.
void CString::Release()
{
    if (m_pchData != NilData())
        ::operator delete(GetData());
    Init();
}

// Copies into the present block when it is large enough and the source lies outside it; otherwise
// it builds a new block. A null source is allowed only with length 0, which returns before any
// copy.
void CString::AssignCopy(int nSrcLen, LPCTSTR lpszSrcData)
{
    if (nSrcLen == 0) {
        Empty();
        return;
    }
    CStringData* pData = GetData();
    // A source inside the own buffer, as in assigning a string its own tail, would overlap the
    // target of memcpy, so it takes the other branch.
    if (m_pchData != NilData() && nSrcLen <= pData->nAllocLength &&
        (lpszSrcData < m_pchData || lpszSrcData > m_pchData + pData->nAllocLength)) {
        memcpy(m_pchData, lpszSrcData, nSrcLen);
    } else {
        CString fresh;
        fresh.AllocBuffer(nSrcLen);
        memcpy(fresh.m_pchData, lpszSrcData, nSrcLen);
        *this = static_cast<CString&&>(fresh);
        // The moved-in block already has its length and terminator, and pData now points to freed
        // memory, so the lines below must not run.
        return;
    }
    pData->nDataLength = nSrcLen;
    m_pchData[nSrcLen] = '\0';
}

// The source may lie inside this string's own buffer.
void CString::ConcatInPlace(int nSrcLen, LPCTSTR lpszSrcData)
{
    if (nSrcLen == 0)
        return;
    int nOldLen = GetData()->nDataLength;
    // Subtracting nOldLen from the limit, rather than adding the two lengths, keeps the test
    // itself from overflowing.
    if (nSrcLen > 0x7FFFFFFF - (int)sizeof(CStringData) - 1 - nOldLen)
        AfxThrowMemoryException();
    int nNewLen = nOldLen + nSrcLen;
    // The shared empty buffer has capacity 0, so the first append to it lands here and never
    // writes to it.
    if (nNewLen > GetData()->nAllocLength) {
        CString fresh;
        // Reserves half as much again so that repeated appends do not reallocate each time: a new
        // length of 10 gets room for 15. Very large strings get just the length they need.
        int nAlloc = nNewLen + nNewLen / 2;
        if (nAlloc < nNewLen || nAlloc > 0x3FFFFFFF)
            nAlloc = nNewLen;
        fresh.AllocBuffer(nAlloc);
        memcpy(fresh.m_pchData, m_pchData, nOldLen);
        // The old block is still alive here, so a source that points into it can be read; it is
        // freed only by the move below.
        memcpy(fresh.m_pchData + nOldLen, lpszSrcData, nSrcLen);
        *this = static_cast<CString&&>(fresh);
    } else {
        // Appending a string to itself reads from the same block, hence memmove. The length was
        // taken beforehand, so overwriting the old terminator does not matter.
        memmove(m_pchData + nOldLen, lpszSrcData, nSrcLen);
    }
    // Needed on both paths: after a reallocation the header still holds the reserved capacity as
    // its length.
    GetData()->nDataLength = nNewLen;
    m_pchData[nNewLen] = '\0';
}

CString::CString()
{
    Init();
}

// Makes a deep copy; blocks are not shared between strings.
CString::CString(const CString& stringSrc)
{
    Init();
    AssignCopy(stringSrc.GetLength(), stringSrc.m_pchData);
}

// Takes over the block and resets the source to the empty buffer, otherwise both destructors would
// free the same memory.
CString::CString(CString&& stringSrc) noexcept
{
    m_pchData = stringSrc.m_pchData;
    stringSrc.Init();
}

// A repeat count of zero or less gives an empty string. AllocBuffer has already set length and
// terminator, so filling the text is enough.
CString::CString(TCHAR ch, int nRepeat)
{
    Init();
    if (nRepeat > 0) {
        AllocBuffer(nRepeat);
        memset(m_pchData, ch, nRepeat);
    }
}

CString::CString(LPCSTR lpsz)
{
    Init();
    if (lpsz != nullptr && HIWORD((DWORD_PTR)lpsz) == 0) {
        // If the load fails, the string stays empty as Init left it, and the caller gets no sign
        // of it.
        LoadString(LOWORD((DWORD_PTR)lpsz));
        return;
    }
    AssignCopy(SafeStrlen(lpsz), lpsz);
}

// Takes exactly nLength characters without looking for a terminator, so embedded '\0' characters
// are kept. Null or a length of zero or less gives an empty string.
CString::CString(LPCSTR lpch, int nLength)
{
    Init();
    if (lpch != nullptr && nLength > 0)
        AssignCopy(nLength, lpch);
}

CString::CString(const unsigned char* psz)
{
    Init();
    AssignCopy(SafeStrlen((LPCSTR)psz), (LPCSTR)psz);
}

CString::CString(LPCWSTR lpsz)
{
    Init();
    *this = lpsz;
}

CString::~CString()
{
    Release();
}

// Keeps the block for reuse; only the length and the first character change. Release or FreeExtra
// gives the memory back.
void CString::Empty()
{
    if (m_pchData == NilData())
        return;
    GetData()->nDataLength = 0;
    m_pchData[0] = '\0';
}

// Ignores an index outside the text, so neither the terminator nor the shared empty buffer can be
// overwritten.
void CString::SetAt(int nIndex, TCHAR ch)
{
    if (nIndex >= 0 && nIndex < GetLength())
        m_pchData[nIndex] = ch;
}

const CString& CString::operator=(const CString& stringSrc)
{
    if (&stringSrc != this)
        AssignCopy(stringSrc.GetLength(), stringSrc.m_pchData);
    return *this;
}

// The self test matters: Release would otherwise free the very block that is about to be taken
// over.
const CString& CString::operator=(CString&& stringSrc) noexcept
{
    if (&stringSrc != this) {
        Release();
        m_pchData = stringSrc.m_pchData;
        stringSrc.Init();
    }
    return *this;
}

const CString& CString::operator=(TCHAR ch)
{
    AssignCopy(1, &ch);
    return *this;
}

const CString& CString::operator=(LPCSTR lpsz)
{
    AssignCopy(SafeStrlen(lpsz), lpsz);
    return *this;
}

const CString& CString::operator=(const unsigned char* psz)
{
    return *this = (LPCSTR)psz;
}

const CString& CString::operator=(LPCWSTR lpsz)
{
    // With a source length of -1 the count includes the terminator, so 1 means empty text and 0
    // means null or a failed conversion.
    int nLen = (lpsz == nullptr)
                   ? 0
                   : WideCharToMultiByte(CP_ACP, 0, lpsz, -1, nullptr, 0, nullptr, nullptr);
    if (nLen <= 1) {
        Empty();
        return *this;
    }
    CString fresh;
    // AllocBuffer adds the terminator's byte itself, so nLen - 1 characters give the nLen bytes
    // passed to the conversion.
    fresh.AllocBuffer(nLen - 1);
    WideCharToMultiByte(CP_ACP, 0, lpsz, -1, fresh.m_pchData, nLen, nullptr, nullptr);
    fresh.ReleaseBuffer();
    return *this = static_cast<CString&&>(fresh);
}

const CString& CString::operator+=(const CString& string)
{
    ConcatInPlace(string.GetLength(), string.m_pchData);
    return *this;
}

const CString& CString::operator+=(TCHAR ch)
{
    ConcatInPlace(1, &ch);
    return *this;
}

const CString& CString::operator+=(LPCTSTR lpsz)
{
    ConcatInPlace(SafeStrlen(lpsz), lpsz);
    return *this;
}

CString AFXAPI operator+(const CString& string1, const CString& string2)
{
    CString s(string1);
    s += string2;
    return s;
}

CString AFXAPI operator+(const CString& string, TCHAR ch)
{
    CString s(string);
    s += ch;
    return s;
}

CString AFXAPI operator+(TCHAR ch, const CString& string)
{
    CString s(ch);
    s += string;
    return s;
}

CString AFXAPI operator+(const CString& string, LPCTSTR lpsz)
{
    CString s(string);
    s += lpsz;
    return s;
}

CString AFXAPI operator+(LPCTSTR lpsz, const CString& string)
{
    CString s;
    // Reserves the joined length up front so that the two appends below need no further
    // allocation.
    s.GetBuffer(CString::SafeStrlen(lpsz) + string.GetLength());
    s.ReleaseBuffer(0);
    s += lpsz;
    s += string;
    return s;
}

// A negative start makes the count too large, which the other overload trims: Mid(-1) on "abc"
// asks for 4 characters from 0 and returns all 3.
CString CString::Mid(int nFirst) const
{
    return Mid(nFirst, GetLength() - nFirst);
}

// Clamps start and count instead of failing: Mid(2, 10) on "hello" is cut to 3 characters and
// gives "llo". The start must be clamped before the count, which is measured from it.
CString CString::Mid(int nFirst, int nCount) const
{
    int nLen = GetLength();
    if (nFirst < 0)
        nFirst = 0;
    if (nCount < 0)
        nCount = 0;
    if (nFirst > nLen)
        nFirst = nLen;
    if (nCount > nLen - nFirst)
        nCount = nLen - nFirst;
    return CString(m_pchData + nFirst, nCount);
}

CString CString::Left(int nCount) const
{
    if (nCount < 0)
        nCount = 0;
    if (nCount > GetLength())
        nCount = GetLength();
    return CString(m_pchData, nCount);
}

// Counts back from the end after clamping: Right(2) on "hello" starts at offset 3 and gives "lo".
CString CString::Right(int nCount) const
{
    if (nCount < 0)
        nCount = 0;
    if (nCount > GetLength())
        nCount = GetLength();
    return CString(m_pchData + GetLength() - nCount, nCount);
}

// The leading run of characters from the set is measured by the C runtime, and Left copies that
// many.
CString CString::SpanIncluding(LPCTSTR lpszCharSet) const
{
    return Left((int)_tcsspn(m_pchData, lpszCharSet));
}

CString CString::SpanExcluding(LPCTSTR lpszCharSet) const
{
    return Left((int)_tcscspn(m_pchData, lpszCharSet));
}

// The runtime call works in place and stops at the first '\0', so text after an embedded one stays
// unchanged. The length is not affected.
void CString::MakeUpper()
{
    if (!IsEmpty())
        _tcsupr(m_pchData);
}

void CString::MakeLower()
{
    if (!IsEmpty())
        _tcslwr(m_pchData);
}

void CString::MakeReverse()
{
    if (!IsEmpty())
        _tcsrev(m_pchData);
}

int CString::Replace(TCHAR chOld, TCHAR chNew)
{
    if (chOld == chNew)
        return 0;
    int nCount = 0;
    for (int i = 0; i < GetLength(); i++)
        if (m_pchData[i] == chOld) {
            m_pchData[i] = chNew;
            nCount++;
        }
    return nCount;
}

// Replaces matches from left to right without overlap and does not search inserted text again:
// "aa" to "b" turns "aaa" into "ba" and returns 1. A null or empty search text changes nothing,
// and a null replacement deletes the matches.
int CString::Replace(LPCTSTR lpszOld, LPCTSTR lpszNew)
{
    int nOldLen = SafeStrlen(lpszOld);
    if (nOldLen == 0)
        return 0;
    int nNewLen = SafeStrlen(lpszNew);
    CString result;
    int nCount = 0;
    LPCTSTR pStart = m_pchData;
    LPCTSTR pEnd = m_pchData + GetLength();
    LPCTSTR pFound;
    // The search ends at the first embedded '\0'; what follows is still carried over by the final
    // append, which goes up to pEnd.
    while (pStart < pEnd && (pFound = _tcsstr(pStart, lpszOld)) != nullptr) {
        result.ConcatInPlace((int)(pFound - pStart), pStart);
        result.ConcatInPlace(nNewLen, lpszNew);
        pStart = pFound + nOldLen;
        nCount++;
    }
    if (nCount == 0)
        return 0;
    result.ConcatInPlace((int)(pEnd - pStart), pStart);
    *this = static_cast<CString&&>(result);
    return nCount;
}

// Compacts in place: the write index never passes the read index, so no unread character is lost.
// Removing '-' from "a-b-c" leaves "abc" and returns 2.
int CString::Remove(TCHAR chRemove)
{
    int nLen = GetLength();
    int nDest = 0;
    for (int i = 0; i < nLen; i++)
        if (m_pchData[i] != chRemove)
            m_pchData[nDest++] = m_pchData[i];
    // With nothing removed it returns before writing, which also covers the shared empty buffer.
    if (nDest == nLen)
        return 0;
    m_pchData[nDest] = '\0';
    GetData()->nDataLength = nDest;
    return nLen - nDest;
}

int CString::Insert(int nIndex, TCHAR ch)
{
    TCHAR sz[2] = {ch, '\0'};
    return Insert(nIndex, sz);
}

// Clamps the index to the text and returns the new length: inserting "XY" at 1 in "abc" gives
// "aXYbc" and 5. The text is put together in a separate string, so pstr may point into this one.
int CString::Insert(int nIndex, LPCTSTR pstr)
{
    int nLen = GetLength();
    if (nIndex < 0)
        nIndex = 0;
    if (nIndex > nLen)
        nIndex = nLen;
    CString result(m_pchData, nIndex);
    result += pstr;
    result.ConcatInPlace(nLen - nIndex, m_pchData + nIndex);
    *this = static_cast<CString&&>(result);
    return GetLength();
}

// Returns the length that remains. A count of zero or less, or an index past the end, changes
// nothing.
int CString::Delete(int nIndex, int nCount)
{
    int nLen = GetLength();
    if (nIndex < 0)
        nIndex = 0;
    if (nCount > 0 && nIndex < nLen) {
        if (nCount > nLen - nIndex)
            nCount = nLen - nIndex;
        // The extra 1 moves the terminator along: Delete(1, 2) on "abcdef" moves the 4 bytes of
        // "def" and its terminator, leaving "adef".
        memmove(m_pchData + nIndex, m_pchData + nIndex + nCount, nLen - nIndex - nCount + 1);
        GetData()->nDataLength = nLen - nCount;
    }
    return GetLength();
}

namespace {

// The range from '\t' to '\r' also takes in line feed, vertical tab and form feed.
bool IsTrimSpace(TCHAR ch)
{
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

}  // namespace

void CString::TrimRight()
{
    int n = GetLength();
    while (n > 0 && IsTrimSpace(m_pchData[n - 1]))
        n--;
    // Writes only if something was cut, so the shared empty buffer is left alone.
    if (n != GetLength()) {
        m_pchData[n] = '\0';
        GetData()->nDataLength = n;
    }
}

void CString::TrimRight(TCHAR chTarget)
{
    TCHAR sz[2] = {chTarget, '\0'};
    TrimRight(sz);
}

void CString::TrimRight(LPCTSTR lpszTargets)
{
    if (lpszTargets == nullptr)
        return;
    int n = GetLength();
    while (n > 0 && _tcschr(lpszTargets, m_pchData[n - 1]) != nullptr)
        n--;
    if (n != GetLength()) {
        m_pchData[n] = '\0';
        GetData()->nDataLength = n;
    }
}

void CString::TrimLeft()
{
    int n = 0;
    while (n < GetLength() && IsTrimSpace(m_pchData[n]))
        n++;
    // Counting first and deleting once moves the remaining text a single time; a count of 0 does
    // nothing.
    Delete(0, n);
}

void CString::TrimLeft(TCHAR chTarget)
{
    TCHAR sz[2] = {chTarget, '\0'};
    TrimLeft(sz);
}

void CString::TrimLeft(LPCTSTR lpszTargets)
{
    if (lpszTargets == nullptr)
        return;
    int n = 0;
    while (n < GetLength() && _tcschr(lpszTargets, m_pchData[n]) != nullptr)
        n++;
    Delete(0, n);
}

int CString::Find(TCHAR ch) const
{
    return Find(ch, 0);
}

int CString::Find(TCHAR ch, int nStart) const
{
    if (nStart < 0)
        nStart = 0;
    // The runtime search would match the terminator for '\0', so that character is reported as not
    // found.
    if (nStart >= GetLength() || ch == '\0')
        return -1;
    LPCTSTR p = _tcschr(m_pchData + nStart, ch);
    return (p == nullptr) ? -1 : (int)(p - m_pchData);
}

int CString::Find(LPCTSTR lpszSub) const
{
    return Find(lpszSub, 0);
}

int CString::Find(LPCTSTR lpszSub, int nStart) const
{
    if (lpszSub == nullptr)
        return -1;
    if (nStart < 0)
        nStart = 0;
    // A start equal to the length is allowed, unlike in the character search: an empty search text
    // is then found at the end, so Find("", 3) on "abc" returns 3.
    if (nStart > GetLength())
        return -1;
    LPCTSTR p = _tcsstr(m_pchData + nStart, lpszSub);
    return (p == nullptr) ? -1 : (int)(p - m_pchData);
}

// Sees only the text before the first '\0', as the runtime search stops there.
int CString::ReverseFind(TCHAR ch) const
{
    if (ch == '\0')
        return -1;
    LPCTSTR p = _tcsrchr(m_pchData, ch);
    return (p == nullptr) ? -1 : (int)(p - m_pchData);
}

int CString::FindOneOf(LPCTSTR lpszCharSet) const
{
    if (lpszCharSet == nullptr)
        return -1;
    LPCTSTR p = _tcspbrk(m_pchData, lpszCharSet);
    return (p == nullptr) ? -1 : (int)(p - m_pchData);
}

// Measures the output first, then formats into a block of just that size. Empty output or a
// formatting error leaves the string empty.
void CString::FormatV(LPCTSTR lpszFormat, va_list argList)
{
    if (lpszFormat == nullptr) {
        Empty();
        return;
    }
    va_list argCount;
    // Counting uses up the argument list it is given, so it gets a copy and argList stays fresh
    // for the real pass.
    va_copy(argCount, argList);
    int nLen = _vscprintf(lpszFormat, argCount);
    va_end(argCount);
    if (nLen <= 0) {
        Empty();
        return;
    }
    // A separate result lets the format or its arguments point into this string's own text.
    CString result;
    result.AllocBuffer(nLen);
    _vsnprintf(result.m_pchData, nLen + 1, lpszFormat, argList);
    result.m_pchData[nLen] = '\0';
    *this = static_cast<CString&&>(result);
}

void AFX_CDECL CString::Format(LPCTSTR lpszFormat, ...)
{
    va_list argList;
    va_start(argList, lpszFormat);
    FormatV(lpszFormat, argList);
    va_end(argList);
}

// If the format cannot be loaded it stays empty, and so does the result.
void AFX_CDECL CString::Format(UINT nFormatID, ...)
{
    CString strFormat;
    strFormat.LoadString(nFormatID);
    va_list argList;
    va_start(argList, nFormatID);
    FormatV(strFormat, argList);
    va_end(argList);
}

// On failure, which includes an empty resource string, it returns FALSE and leaves the present
// text unchanged.
BOOL CString::LoadString(UINT nID)
{
    HINSTANCE hInst = AfxFindStringResourceHandle(nID);
    if (hInst == nullptr)
        return FALSE;
    for (int nSize = 256; nSize <= 0x10000 * 2; nSize *= 2) {
        CString buffer;
        LPTSTR p = buffer.GetBuffer(nSize - 1);
        int nLen = ::LoadStringA(hInst, nID, p, nSize);
        if (nLen <= 0)
            return FALSE;
        // A completely filled buffer may mean cut-off text, so 255 characters in a buffer of 256
        // lead to another try with 512.
        if (nLen < nSize - 1) {
            buffer.ReleaseBuffer(nLen);
            *this = static_cast<CString&&>(buffer);
            return TRUE;
        }
    }
    return FALSE;
}

// The caller owns the result and frees it with SysFreeString. Lengths are passed explicitly, so
// embedded '\0' characters survive; SysAllocStringLen adds the terminator.
BSTR CString::AllocSysString() const
{
    int nLen = MultiByteToWideChar(CP_ACP, 0, m_pchData, GetLength(), nullptr, 0);
    BSTR bstr = ::SysAllocStringLen(nullptr, nLen);
    if (bstr == nullptr)
        AfxThrowMemoryException();
    MultiByteToWideChar(CP_ACP, 0, m_pchData, GetLength(), bstr, nLen);
    return bstr;
}

BSTR CString::SetSysString(BSTR* pbstr) const
{
    // Allocating first means that a throw leaves the caller's old BSTR in place. The returned
    // pointer is the one stored in *pbstr, so it must be freed only once.
    BSTR bstr = AllocSysString();
    ::SysFreeString(*pbstr);
    *pbstr = bstr;
    return bstr;
}

// Ensures room for nMinBufLength characters plus terminator and keeps the present text. After
// writing, the caller must call ReleaseBuffer, since the stored length is not updated by itself.
LPTSTR CString::GetBuffer(int nMinBufLength)
{
    if (nMinBufLength < 0)
        nMinBufLength = 0;
    if (nMinBufLength > GetData()->nAllocLength) {
        int nOldLen = GetLength();
        CString fresh;
        fresh.AllocBuffer(nMinBufLength);
        memcpy(fresh.m_pchData, m_pchData, nOldLen + 1);
        fresh.GetData()->nDataLength = nOldLen;
        *this = static_cast<CString&&>(fresh);
    }
    // For a string without a block and a request of 0 this is the shared empty buffer, which must
    // not be written to.
    return m_pchData;
}

// A negative length means "measure up to the terminator"; one beyond the capacity is cut to it.
void CString::ReleaseBuffer(int nNewLength)
{
    if (m_pchData == NilData())
        return;
    int nAlloc = GetData()->nAllocLength;
    if (nNewLength < 0 || nNewLength > nAlloc) {
        // The search is bounded by the block, so a missing terminator gives the full capacity
        // instead of reading on.
        LPCTSTR pEnd = (LPCTSTR)memchr(m_pchData, '\0', nAlloc + 1);
        int nTerm = (pEnd == nullptr) ? nAlloc : (int)(pEnd - m_pchData);
        nNewLength = (nNewLength < 0) ? nTerm : nAlloc;
    }
    GetData()->nDataLength = nNewLength;
    m_pchData[nNewLength] = '\0';
}

// Sets the length at once, so no ReleaseBuffer is needed if the caller fills all of it. Characters
// beyond the old text are undefined until written.
LPTSTR CString::GetBufferSetLength(int nNewLength)
{
    if (nNewLength < 0)
        nNewLength = 0;
    GetBuffer(nNewLength);
    if (m_pchData != NilData()) {
        GetData()->nDataLength = nNewLength;
        m_pchData[nNewLength] = '\0';
    }
    return m_pchData;
}

void CString::FreeExtra()
{
    if (m_pchData == NilData() || GetLength() == GetData()->nAllocLength)
        return;
    // Copying the exact length gives a block without spare room; an empty string ends up with no
    // block at all.
    CString fresh(m_pchData, GetLength());
    *this = static_cast<CString&&>(fresh);
}

// Fetches the field with the zero-based index iSubString: index 1 of "a;b;c" gives "b". An empty
// field still returns TRUE, while too few separators return FALSE with rString empty. As rString
// is emptied first, lpszFullString must not point into it.
BOOL AFXAPI AfxExtractSubString(CString& rString, LPCTSTR lpszFullString, int iSubString,
                                TCHAR chSep)
{
    rString.Empty();
    if (lpszFullString == nullptr || iSubString < 0)
        return FALSE;
    while (iSubString--) {
        lpszFullString = _tcschr(lpszFullString, chSep);
        if (lpszFullString == nullptr)
            return FALSE;
        lpszFullString++;
    }
    LPCTSTR lpchEnd = _tcschr(lpszFullString, chSep);
    int nLen =
        (lpchEnd == nullptr) ? (int)_tcslen(lpszFullString) : (int)(lpchEnd - lpszFullString);
    rString = CString(lpszFullString, nLen);
    return TRUE;
}

namespace {

// Replaces %1..%9 in the format with the given strings (missing ones with nothing).
void FormatStrings(CString& rString, LPCTSTR lpszFormat, LPCTSTR const* rglpsz, int nString)
{
    CString result;
    for (LPCTSTR p = lpszFormat; *p != '\0'; p++) {
        if (p[0] == '%' && p[1] >= '1' && p[1] <= '9') {
            int i = p[1] - '1';
            if (i < nString && rglpsz[i] != nullptr)
                result += rglpsz[i];
            // Skips the digit; the loop's own step then passes it. A '%' without a digit from 1 to
            // 9 is copied as it is.
            p++;
        } else {
            result += *p;
        }
    }
    // Assigned only at the end, so the inserted strings may point into rString.
    rString = result;
}

}  // namespace

void AFXAPI AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1)
{
    CString strFormat;
    strFormat.LoadString(nIDS);
    FormatStrings(rString, strFormat, &lpsz1, 1);
}

void AFXAPI AfxFormatString2(CString& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2)
{
    CString strFormat;
    strFormat.LoadString(nIDS);
    LPCTSTR rglpsz[2] = {lpsz1, lpsz2};
    FormatStrings(rString, strFormat, rglpsz, 2);
}
