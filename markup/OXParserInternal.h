// Helpers shared by the parser's sources; internal.
#ifndef OXPARSERINTERNAL_H
#define OXPARSERINTERNAL_H

#include "OXParser.h"

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

// Bulk scans read whole aligned 16-byte blocks, which never cross a page but may hold bytes
// past the terminating NUL: not under AddressSanitizer, which would rightly object.
#if defined(__SSE2__) && !defined(__SANITIZE_ADDRESS__)
#if defined(__has_feature)
#if !__has_feature(address_sanitizer)
#define OX_BULK_SCAN 1
#endif
#else
#define OX_BULK_SCAN 1
#endif
#endif
#if defined(OX_BULK_SCAN)
#include <emmintrin.h>
#endif

enum {
    OXCC_SPACE = 0x01,
    OXCC_NAME = 0x02,
    OXCC_ENTITY_STOP = 0x04,  // ends an entity name
    OXCC_LINE = 0x08,         // CR or LF
    OXCC_PLAIN = 0x10         // a name character that is none of the syntax characters
};

// Whether the n bytes from p lie inside p's page, so that reading them whole, past the end of a
// text, can never fault.
inline bool OXFitsInPage(const void* p, size_t n)
{
    return (reinterpret_cast<uintptr_t>(p) & 4095) <= 4096 - n;
}

// The first of a, b, c or the terminating NUL at or after p.
inline const char* OXScanTo(const char* p, char a, char b, char c)
{
#if defined(OX_BULK_SCAN)
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    const __m128i vc = _mm_set1_epi8(c);
    const __m128i vz = _mm_setzero_si128();
    const unsigned nSkip = static_cast<unsigned>(reinterpret_cast<uintptr_t>(p) & 15);
    const __m128i* q = reinterpret_cast<const __m128i*>(p - nSkip);
    __m128i x = _mm_load_si128(q);
    unsigned nHits = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, va), _mm_cmpeq_epi8(x, vb)),
                     _mm_or_si128(_mm_cmpeq_epi8(x, vc), _mm_cmpeq_epi8(x, vz)))));
    nHits &= ~0u << nSkip;
    while (!nHits) {
        x = _mm_load_si128(++q);
        nHits = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, va), _mm_cmpeq_epi8(x, vb)),
                         _mm_or_si128(_mm_cmpeq_epi8(x, vc), _mm_cmpeq_epi8(x, vz)))));
    }
    return reinterpret_cast<const char*>(q) + __builtin_ctz(nHits);
#else
    while (*p && *p != a && *p != b && *p != c)
        ++p;
    return p;
#endif
}

// The first chQuote (a quote of either kind) or byte from NUL to CR at or after p. Of those, the
// terminating NUL and a CR end a value's quick reading; the caller passes over the others.
inline const char* OXScanValue(const char* p, char chQuote)
{
#if defined(OX_BULK_SCAN)
    // The two quotes differ in their lowest bit, which picks the pattern.
    alignas(16) static const char s_aQuotes[2][16] = {
        {'"', '"', '"', '"', '"', '"', '"', '"', '"', '"', '"', '"', '"', '"', '"', '"'},
        {'\'', '\'', '\'', '\'', '\'', '\'', '\'', '\'', '\'', '\'', '\'', '\'', '\'', '\'', '\'',
         '\''}};
    const __m128i vQuote = _mm_load_si128(reinterpret_cast<const __m128i*>(s_aQuotes[chQuote & 1]));
    const __m128i vCR = _mm_set1_epi8('\r');
    auto stops = [&](__m128i x) {
        return static_cast<unsigned>(_mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(x, vQuote), _mm_cmpeq_epi8(_mm_min_epu8(x, vCR), x))));
    };
    const __m128i* q;
    unsigned nHits;
    if (OXFitsInPage(p, 16)) {
        // Most values end within the 16 bytes at their start, read as one block inside the page;
        // the aligned blocks after it read some of them again, and find no stop there.
        nHits = stops(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
        if (nHits)
            return p + __builtin_ctz(nHits);
        q = reinterpret_cast<const __m128i*>(reinterpret_cast<uintptr_t>(p + 16) &
                                             ~static_cast<uintptr_t>(15));
        nHits = stops(_mm_load_si128(q));
    } else {
        const unsigned nSkip = static_cast<unsigned>(reinterpret_cast<uintptr_t>(p) & 15);
        q = reinterpret_cast<const __m128i*>(p - nSkip);
        nHits = stops(_mm_load_si128(q)) & (~0u << nSkip);
    }
    while (!nHits)
        nHits = stops(_mm_load_si128(++q));
    return reinterpret_cast<const char*>(q) + __builtin_ctz(nHits);
#else
    while (static_cast<unsigned char>(*p) > '\r' && *p != chQuote)
        ++p;
    return p;
#endif
}

// Copies n bytes, at least 8, without a call for the lengths of names and values.
inline void OXCopyRun(char* pDest, const char* p, size_t n)
{
    if (n <= 16) {
        memcpy(pDest, p, 8);
        memcpy(pDest + n - 8, p + n - 8, 8);
    } else if (n <= 32) {
        memcpy(pDest, p, 16);
        memcpy(pDest + n - 16, p + n - 16, 16);
    } else
        memcpy(pDest, p, n);
}

// The first byte at or after p that is not white space; the terminating NUL is not.
inline const char* OXSkipSpace(const char* p, const unsigned char* aClass)
{
    // One space or none, as between attributes, needs no scan.
    if (!(aClass[static_cast<unsigned char>(*p)] & OXCC_SPACE))
        return p;
    if (!(aClass[static_cast<unsigned char>(p[1])] & OXCC_SPACE))
        return p + 1;
#if defined(OX_BULK_SCAN)
    // White space is 0x09-0x0D and the space: a byte b is white when b == ' ' or b - 9 <= 4.
    const __m128i vSpace = _mm_set1_epi8(' ');
    const __m128i vTab = _mm_set1_epi8(9);
    const __m128i vFour = _mm_set1_epi8(4);
    const unsigned nSkip = static_cast<unsigned>(reinterpret_cast<uintptr_t>(p) & 15);
    const __m128i* q = reinterpret_cast<const __m128i*>(p - nSkip);
    unsigned nFirst = ~0u << nSkip;
    for (;;) {
        const __m128i x = _mm_load_si128(q);
        const __m128i t = _mm_sub_epi8(x, vTab);
        const __m128i vWhite =
            _mm_or_si128(_mm_cmpeq_epi8(x, vSpace), _mm_cmpeq_epi8(_mm_min_epu8(t, vFour), t));
        const unsigned nOther =
            ~static_cast<unsigned>(_mm_movemask_epi8(vWhite)) & 0xFFFFu & nFirst;
        if (nOther)
            return reinterpret_cast<const char*>(q) + __builtin_ctz(nOther);
        nFirst = ~0u;
        ++q;
    }
#else
    p += 2;
    while (aClass[static_cast<unsigned char>(*p)] & OXCC_SPACE)
        ++p;
    return p;
#endif
}

// OXSkipSpace for the white space between tags, a line break and an indent as a rule: the block
// where it starts is read unaligned, and only its spaces are looked for. The byte after them ends
// the white space unless it is white space too, as another line break.
inline const char* OXSkipIndent(const char* p, const unsigned char* aClass)
{
#if defined(OX_BULK_SCAN)
    if ((aClass[static_cast<unsigned char>(*p)] & OXCC_SPACE) && OXFitsInPage(p, 16)) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // The first byte is white space already. When all 16 are, the byte after them is the
        // text's or its terminating NUL.
        const unsigned nSpaces =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8(' ')))) | 1u;
        p += __builtin_ctz(~nSpaces);
        if (!(aClass[static_cast<unsigned char>(*p)] & OXCC_SPACE))
            return p;
    }
#endif
    return OXSkipSpace(p, aClass);
}

// Whether the n bytes at p are the first n of a string's buffer, compared as one word when the
// text is short; false says nothing.
inline bool OXSameStart(const char* p, const char* pBuffer, size_t n)
{
#if defined(OX_BULK_SCAN)
    // Eight bytes at p that stay inside its page can be read, whatever they hold past the end of
    // the text. A string's buffer has eight bytes: a short text is held inside the string
    // object, and a buffer of its own is always larger than that storage.
    if (n >= 8 || !OXFitsInPage(p, 8))
        return false;
    uint64_t a;
    uint64_t b;
    memcpy(&a, p, 8);
    memcpy(&b, pBuffer, 8);
    const uint64_t nMask = (static_cast<uint64_t>(1) << (8 * n)) - 1;
    return ((a ^ b) & nMask) == 0;
#else
    (void)p;
    (void)pBuffer;
    (void)n;
    return false;
#endif
}

// The first "-->" (ch '-') or "]]>" (ch ']') at or after p, null when there is none; bCR tells
// whether a CR comes before it, found by the same scan.
inline const char* OXFindEnd(const char* p, char ch, bool& bCR)
{
    bCR = false;
    for (;;) {
        p = OXScanTo(p, ch, '\r', ch);
        if (!*p)
            return nullptr;
        if (*p == '\r')
            bCR = true;
        else if (p[1] == ch && p[2] == '>')
            return p;
        ++p;
    }
}

// The entity table stores replacement texts as pointers in its values.
inline unsigned long OXValueOf(const char* psz)
{
    return static_cast<unsigned long>(reinterpret_cast<uintptr_t>(psz));
}

inline char* OXTextOf(unsigned long dwValue)
{
    return reinterpret_cast<char*>(static_cast<uintptr_t>(dwValue));
}

inline char* OXCopyText(const char* p, size_t n)
{
    char* pCopy = static_cast<char*>(malloc(n + 1));
    if (pCopy) {
        memcpy(pCopy, p, n);
        pCopy[n] = 0;
    }
    return pCopy;
}

// An element being read in bulk, whose children read so far wait from nBase on: however its
// reading ends, they go to it.
struct COXParser::PendingFrame {
    COXParser& parser;
    COXParserElement* pElement;
    size_t nBase;
    PendingFrame* pOuter;
    ~PendingFrame()
    {
        parser.m_pPendingFrame = pOuter;
        if (parser.m_nPending > nBase)
            parser.TakePending(pElement, nBase);
    }
};

// Takes one character as GetNextChar does; false at the end of the buffer.
inline bool COXParser::TakeChar(char& ch)
{
    const char* p = m_pBufferPos;
    char c = *p;
    if (!c)
        return false;
    ++p;
    if (c == m_chCR) {
        if (*p == m_chLF)
            ++p;
        c = m_chLF;
    }
    m_pBufferPos = const_cast<char*>(p);
    if (c == m_chLF) {
        ++m_nLine;
        m_nColumn = 0;
    } else
        ++m_nColumn;
    ch = c;
    return true;
}

// TakeBytes for a run known to hold no CR: only LFs break lines there.
inline void COXParser::TakeBytesNoCR(const char* pEnd)
{
    const char* p = m_pBufferPos;
    const char* pAfterBreak = nullptr;
    int nBreaks = 0;
    while (const char* pLF = static_cast<const char*>(memchr(p, m_chLF, pEnd - p))) {
        ++nBreaks;
        p = pAfterBreak = pLF + 1;
    }
    if (pAfterBreak) {
        m_nLine += nBreaks;
        m_nColumn = static_cast<int>(pEnd - pAfterBreak);
    } else
        m_nColumn += static_cast<int>(pEnd - p);
    m_pBufferPos = const_cast<char*>(pEnd);
}

// GetNextChar(1, bReport) without the call.
inline char COXParser::TakeOne(BOOL bReport)
{
    char ch;
    if (m_pBufferPos && TakeChar(ch))
        return ch;
    return GetNextChar(1, bReport);
}

// RemoveWhiteSpace without the call.
inline bool COXParser::SkipSpace()
{
    const char* p = m_pBufferPos;
    if (!p)
        return false;
    unsigned char c = static_cast<unsigned char>(*p);
    if (!(m_aCharClass[c] & OXCC_SPACE))
        return c != 0;
    int nLine = m_nLine;
    int nColumn = m_nColumn;
    do {
        ++p;
        if (m_aCharClass[c] & OXCC_LINE) {
            if (c == static_cast<unsigned char>(m_chCR) && *p == m_chLF)
                ++p;
            ++nLine;
            nColumn = 0;
        } else
            ++nColumn;
        c = static_cast<unsigned char>(*p);
    } while (m_aCharClass[c] & OXCC_SPACE);
    m_pBufferPos = const_cast<char*>(p);
    m_nLine = nLine;
    m_nColumn = nColumn;
    return c != 0;
}

// GetToken without the call; the parsing steps read every token with it.
inline BOOL COXParser::NextToken(COXToken& token, BOOL bReport)
{
    token.SetType(TOKEN_NONE);
    if (!SkipSpace())
        return FALSE;
    // Most tokens are names, numbers or text: nothing is taken for them.
    if (m_aCharClass[static_cast<unsigned char>(*m_pBufferPos)] & OXCC_PLAIN) {
        token.SetType(TOKEN_OTHER);
        return TRUE;
    }
    SAVEPOS start;
    SaveBufferPos(start);
    char c = TakeOne(bReport);
    if (c == m_chEnd)
        return FALSE;
    int nType = TOKEN_OTHER;
    if (c == m_chTagStart) {
        SAVEPOS next;
        SaveBufferPos(next);
        char d = TakeOne(bReport);
        if (d == m_chEnd)
            return FALSE;
        if (d == m_chQuestion)
            nType = TOKEN_PI_START;
        else if (d == m_chSlash)
            nType = TOKEN_END_TAG;
        else if (d == m_chMarkup) {
            nType = TOKEN_MARKUP_START;
            SaveBufferPos(next);
            if (TakeOne(FALSE) == m_chDash && TakeOne(FALSE) == m_chDash)
                nType = TOKEN_COMMENT_START;
            else
                RestoreBufferPos(next);
        } else {
            RestoreBufferPos(next);
            nType = TOKEN_START_TAG;
        }
    } else if (c == m_chTagEnd)
        nType = TOKEN_TAG_END;
    else if (c == m_chSlash) {
        char d = TakeOne(bReport);
        if (d == m_chEnd)
            return FALSE;
        if (d == m_chTagEnd)
            nType = TOKEN_EMPTY_END;
        else
            RestoreBufferPos(start);
    } else if (c == '=')
        nType = TOKEN_EQUALS;
    else if (c == '"')
        nType = TOKEN_DOUBLE_QUOTE;
    else if (c == '\'')
        nType = TOKEN_SINGLE_QUOTE;
    else if (c == m_chDash) {
        if (TakeOne(FALSE) == m_chDash && TakeOne(FALSE) == m_chTagEnd)
            nType = TOKEN_COMMENT_END;
        else
            RestoreBufferPos(start);
    } else
        RestoreBufferPos(start);
    token.SetType(nType);
    return TRUE;
}

#endif
