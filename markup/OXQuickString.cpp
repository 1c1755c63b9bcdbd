/*
 * Holds a byte string with a separate length, either in the m_szInline array inside the object or
 * in an allocated block. Operations that need another size ask NewBuffer for room, copy the text,
 * release the old buffer and then switch m_pBuffer. NewBuffer may hand back the inline array
 * already in use, so copies use memmove and the release is skipped when old and new are the same.
 * m_nBufferSize counts the terminator, m_nLength does not.
 */
#include "OXQuickString.h"
#include "OXMarkupChars.h"
#include "OXMemory.h"

#include <stdlib.h>
#include <string.h>

static const char s_szEmpty[] = "";
static const UINT DEFAULT_GROW_BY = 10;

// Length of psz, looking at no more than nMax bytes.
static UINT BoundedLength(const char* psz, UINT nMax)
{
    const void* pNul = memchr(psz, 0, nMax);
    return pNul ? static_cast<UINT>(static_cast<const char*>(pNul) - psz) : nMax;
}

COXQuickString::COXQuickString(const char* psz) : m_nHome(0)
{
    Init();
    SetString(psz);
}

COXQuickString::COXQuickString(const COXQuickString& str) : m_nHome(0)
{
    Init();
    if (!str.IsEmpty())
        AssignBytes(str.m_pBuffer, str.m_nLength);
}

COXQuickString::~COXQuickString()
{
    ReleaseBuffer();
}

char* COXQuickString::NewBuffer(UINT nSize)
{
    if (nSize <= INLINE_SIZE)
        return nSize ? m_szInline : nullptr;
    return AllocBuffer(nSize);
}

// Does not reset m_pBuffer, so callers that go on must follow with Init or a new pointer. The bare
// bit describes the buffer being released and must not carry over to the next one.
void COXQuickString::ReleaseBuffer()
{
    if (m_pBuffer != m_szInline) {
        if (m_nHome & HOME_BARE_TEXT)
            OXMemFreeBare(m_pBuffer);
        else
            OXMemFree(m_pBuffer);
    }
    m_nHome &= static_cast<unsigned char>(~HOME_BARE_TEXT);
}

char* COXQuickString::AllocBuffer(UINT nSize)
{
    return static_cast<char*>(m_nHome ? OXMemAllocFor(this, nSize) : OXMemAlloc(nSize));
}

void COXQuickString::Empty()
{
    ReleaseBuffer();
    Init();
}

void COXQuickString::Adopt(char* pBuffer, UINT nBufferSize, UINT nLength)
{
    if (pBuffer != m_pBuffer)
        ReleaseBuffer();
    m_pBuffer = pBuffer;
    m_nBufferSize = nBufferSize;
    m_nLength = nLength;
}

// Tests the first byte, not m_nLength, so text that starts with a zero byte counts as empty.
BOOL COXQuickString::IsEmpty() const
{
    return !m_pBuffer || !m_pBuffer[0];
}

// Resets the growth step, so SetGrowBy has to come after an assignment. On failure the old text is
// lost and the string is left empty.
BOOL COXQuickString::AssignBytes(const char* p, UINT nLength)
{
    // Names and small values: a short copy into the string itself, without a call.
    if (nLength < INLINE_SIZE && !m_pBuffer) {
        for (UINT i = 0; i < nLength; ++i)
            m_szInline[i] = p[i];
        m_szInline[nLength] = 0;
        m_pBuffer = m_szInline;
        m_nBufferSize = nLength + 1;
        m_nLength = nLength;
        m_nGrowBy = DEFAULT_GROW_BY;
        return TRUE;
    }
    // The source may lie inside the current buffer: copy before releasing it.
    char* pNew = nLength + 1 ? NewBuffer(nLength + 1) : nullptr;
    if (!pNew) {
        Empty();
        return FALSE;
    }
    memmove(pNew, p, nLength);
    pNew[nLength] = 0;
    Adopt(pNew, nLength + 1, nLength);
    m_nGrowBy = DEFAULT_GROW_BY;
    return TRUE;
}

// Keeps the buffer when text and terminator fit: a size of 14 takes up to 13 bytes. The growth
// step also survives on this path.
BOOL COXQuickString::AssignReusing(const char* p, UINT nLength)
{
    if (!m_pBuffer || nLength >= m_nBufferSize)
        return AssignBytes(p, nLength);
    memmove(m_pBuffer, p, nLength);
    m_pBuffer[nLength] = 0;
    m_nLength = nLength;
    return TRUE;
}

BOOL COXQuickString::SetString(const char* psz)
{
    if (!psz) {
        Empty();
        return TRUE;
    }
    return AssignBytes(psz, static_cast<UINT>(strlen(psz)));
}

// nCount is an upper limit, so psz needs no terminator within that many bytes. A negative count
// empties the string here, while in AddString it means the whole of psz.
BOOL COXQuickString::SetString(const char* psz, int nCount)
{
    if (!psz || nCount <= 0) {
        Empty();
        return TRUE;
    }
    return AssignBytes(psz, BoundedLength(psz, static_cast<UINT>(nCount)));
}

BOOL COXQuickString::Append(char ch)
{
    // Room is needed for the character and the terminator. After assigning "abc" the size is 4, so
    // the next Append moves to 3 + 10 + 1 = 14 bytes, enough for ten more characters before
    // growing again.
    if (m_nLength + 2 > m_nBufferSize || !m_pBuffer) {
        unsigned long long nWanted = static_cast<unsigned long long>(m_nLength) + m_nGrowBy + 1;
        if (nWanted > 0xFFFFFFFFull)
            return FALSE;
        UINT nSize = static_cast<UINT>(nWanted);
        char* pNew = NewBuffer(nSize);
        if (!pNew)
            return FALSE;
        if (m_pBuffer)
            memmove(pNew, m_pBuffer, m_nLength);
        if (m_pBuffer != pNew)
            ReleaseBuffer();
        m_pBuffer = pNew;
        m_nBufferSize = nSize;
    }
    m_pBuffer[m_nLength++] = ch;
    m_pBuffer[m_nLength] = 0;
    return TRUE;
}

BOOL COXQuickString::AppendBytes(const char* p, UINT n)
{
    UINT nNewLength = m_nLength + n;
    // Rejects a length that wraps around, or one whose terminator would wrap the size to 0.
    if (nNewLength < m_nLength || nNewLength + 1 == 0)
        return FALSE;
    if (nNewLength + 1 > m_nBufferSize || !m_pBuffer) {
        // The source may lie inside the current buffer: copy before releasing it.
        char* pNew = NewBuffer(nNewLength + 1);
        if (!pNew)
            return FALSE;
        if (m_pBuffer)
            memmove(pNew, m_pBuffer, m_nLength);
        memmove(pNew + m_nLength, p, n);
        if (m_pBuffer != pNew)
            ReleaseBuffer();
        m_pBuffer = pNew;
        m_nBufferSize = nNewLength + 1;
    } else
        memmove(m_pBuffer + m_nLength, p, n);
    m_nLength = nNewLength;
    m_pBuffer[m_nLength] = 0;
    return TRUE;
}

BOOL COXQuickString::AddString(const char* psz)
{
    if (!psz)
        return FALSE;
    return AppendBytes(psz, static_cast<UINT>(strlen(psz)));
}

BOOL COXQuickString::AddString(const char* psz, int nCount)
{
    if (!psz)
        return FALSE;
    UINT n =
        nCount < 0 ? static_cast<UINT>(strlen(psz)) : BoundedLength(psz, static_cast<UINT>(nCount));
    return AppendBytes(psz, n);
}

const char* COXQuickString::GetString() const
{
    return IsEmpty() ? s_szEmpty : m_pBuffer;
}

BOOL COXQuickString::SetLength(UINT nLength)
{
    if (nLength == m_nBufferSize)
        return TRUE;
    if (nLength == 0) {
        Empty();
        return TRUE;
    }
    if (nLength < m_nBufferSize) {
        m_pBuffer[nLength] = 0;
        if (m_nLength > nLength)
            m_nLength = nLength;
        return TRUE;
    }
    // When growing, nLength becomes the buffer size, terminator included; the text and m_nLength
    // stay as they are.
    char* pNew = NewBuffer(nLength);
    if (!pNew)
        return FALSE;
    if (m_pBuffer)
        memmove(pNew, m_pBuffer, m_nLength + 1);
    else
        pNew[0] = 0;
    if (m_pBuffer != pNew)
        ReleaseBuffer();
    m_pBuffer = pNew;
    m_nBufferSize = nLength;
    return TRUE;
}

void COXQuickString::SetGrowBy(UINT nGrowBy)
{
    // A step of 0 would leave Append no room for the character.
    if (nGrowBy)
        m_nGrowBy = nGrowBy;
}

BOOL COXQuickString::Compare(const char* psz, BOOL bCaseSensitive) const
{
    if (!psz || IsEmpty())
        return FALSE;
    if (bCaseSensitive)
        return strcmp(m_pBuffer, psz) == 0;
    return OXEqualNoCase(m_pBuffer, psz);
}

void COXQuickString::operator=(const char* psz)
{
    SetString(psz);
}

// Copies up to the first zero byte, unlike the copy constructor, which takes m_nLength bytes. A
// failed allocation is not reported to the caller.
void COXQuickString::operator=(const COXQuickString& str)
{
    if (&str != this)
        SetString(str.GetString());
}

void COXQuickString::operator+=(const char* psz)
{
    AddString(psz);
}

void COXQuickString::operator+=(const COXQuickString& str)
{
    // For an empty string GetString returns a separate constant, so m_nLength must not be used
    // with it. Adding a string to itself works because AppendBytes copies before it releases.
    AppendBytes(str.GetString(), str.IsEmpty() ? 0 : str.m_nLength);
}

BOOL COXQuickString::Strip()
{
    if (IsEmpty())
        return TRUE;
    // If this is the current inline buffer, the text is compacted in place; that works because n
    // does not pass i.
    char* pNew = NewBuffer(m_nLength + 1);
    if (!pNew)
        return FALSE;
    UINT n = 0;
    bool bPendingSpace = false;
    for (UINT i = 0; i < m_nLength; ++i) {
        char ch = m_pBuffer[i];
        if (OXIsSpace(ch)) {
            // A space is written when the next other character arrives, and then just if text
            // precedes it. This drops runs at both ends: "  a   b " becomes "a b".
            bPendingSpace = n != 0;
            continue;
        }
        if (bPendingSpace) {
            pNew[n++] = ' ';
            bPendingSpace = false;
        }
        pNew[n++] = ch;
    }
    pNew[n] = 0;
    Adopt(pNew, m_nLength + 1, n);
    return TRUE;
}

BOOL COXQuickString::TrimRight()
{
    if (IsEmpty())
        return TRUE;
    UINT n = m_nLength;
    while (n && OXIsSpace(m_pBuffer[n - 1]))
        --n;
    m_pBuffer[n] = 0;
    m_nLength = n;
    return TRUE;
}

BOOL COXQuickString::TrimLeft()
{
    if (IsEmpty() || !OXIsSpace(m_pBuffer[0]))
        return TRUE;
    UINT nSkip = 0;
    while (nSkip < m_nLength && OXIsSpace(m_pBuffer[nSkip]))
        ++nSkip;
    // For "  ab" nSkip is 2 and nRest is 2, so the new size is 3 and spare room is given up.
    UINT nRest = m_nLength - nSkip;
    char* pNew = NewBuffer(nRest + 1);
    if (!pNew)
        return FALSE;
    memmove(pNew, m_pBuffer + nSkip, nRest);
    pNew[nRest] = 0;
    Adopt(pNew, nRest + 1, nRest);
    return TRUE;
}

BOOL COXQuickString::Trim()
{
    // Trimming the right end first leaves less to move, and text made up of spaces is already
    // empty when TrimLeft runs.
    BOOL bRight = TrimRight();
    BOOL bLeft = TrimLeft();
    return bRight && bLeft;
}

// Adjacent separators enclose an empty token, so "a,,b" counts as 3.
UINT COXQuickString::NumTokens(char chSep) const
{
    if (IsEmpty())
        return 0;
    UINT n = 1;
    for (UINT i = 0; i < m_nLength; ++i)
        if (m_pBuffer[i] == chSep)
            ++n;
    return n;
}

// nIndex counts from 0: in "a,,b" index 2 gives "b" and index 1 an empty string. An index past the
// last token also gives an empty string, so compare with NumTokens to tell the two apart.
COXQuickString COXQuickString::GetToken(int nIndex, char chSep) const
{
    COXQuickString sToken;
    if (IsEmpty() || nIndex < 0)
        return sToken;
    const char* p = m_pBuffer;
    const char* pEnd = m_pBuffer + m_nLength;
    for (int i = 0; i < nIndex; ++i) {
        const char* pSep = static_cast<const char*>(memchr(p, chSep, pEnd - p));
        if (!pSep)
            return sToken;
        p = pSep + 1;
    }
    const char* pSep = static_cast<const char*>(memchr(p, chSep, pEnd - p));
    int nCount = static_cast<int>((pSep ? pSep : pEnd) - p);
    if (nCount > 0)
        sToken.SetString(p, nCount);
    return sToken;
}
