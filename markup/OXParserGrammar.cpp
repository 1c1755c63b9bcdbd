// The parsing steps that turn tokens into the tree, and entity handling.

// The stores that make a node stay scalar: pairs of them put together in vector registers cost
// more moves than they save, and spill. Values are not kept from one step of the reader's loop
// to a later one either: across its many paths they would spill too.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("no-tree-slp-vectorize", "no-tree-partial-pre", "no-gcse")
#endif

#include "OXParser.h"
#include "OXByteBuffer.h"
#include "OXMarkupChars.h"
#include "OXMemory.h"
#include "OXParserInternal.h"

#include <new>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

// Long texts are scanned 32 bytes at a time where the processor has AVX2.
#if defined(OX_BULK_SCAN) && defined(__GNUC__) && defined(__x86_64__)
#define OX_WIDE_SCAN 1
#include <cpuid.h>
#include <immintrin.h>
#endif

#if defined(__GNUC__)
#define OX_ALWAYS_INLINE __attribute__((always_inline)) inline
#else
#define OX_ALWAYS_INLINE inline
#endif

namespace {
// One-character result of a character reference; shared by all parsers.
char s_szLiteral[2];

// A NUL-terminated copy of a run of the input, on the stack when it is short.
class CTempText {
public:
    CTempText(const char* p, size_t n) : m_pHeap(nullptr), m_bHeap(n >= sizeof(m_szLocal))
    {
        char* pDest = m_szLocal;
        if (m_bHeap)
            pDest = m_pHeap = static_cast<char*>(malloc(n + 1));
        if (pDest) {
            memcpy(pDest, p, n);
            pDest[n] = 0;
        }
    }
    ~CTempText() { free(m_pHeap); }
    // Null when memory was lacking.
    const char* Get() const { return m_pHeap ? m_pHeap : (m_bHeap ? nullptr : m_szLocal); }

private:
    CTempText(const CTempText&) = delete;
    void operator=(const CTempText&) = delete;
    char m_szLocal[64];
    char* m_pHeap;
    bool m_bHeap;
};

void TrimSpace(const char*& p, const char*& pEnd)
{
    while (p < pEnd && OXIsSpace(*p))
        ++p;
    while (pEnd > p && OXIsSpace(pEnd[-1]))
        --pEnd;
}

// The text of a built-in reference whose name starts at pName, with pAfter just past its ';';
// 0 for any other name.
inline char BuiltInEntity(const char* pName, const char*& pAfter)
{
    // The names are matched byte by byte, so nothing past a NUL is read.
    switch (pName[0]) {
    case 'l':
    case 'g':
        if (pName[1] == 't' && pName[2] == ';') {
            pAfter = pName + 3;
            return pName[0] == 'l' ? '<' : '>';
        }
        return 0;
    case 'a':
        if (pName[1] == 'm' && pName[2] == 'p' && pName[3] == ';') {
            pAfter = pName + 4;
            return '&';
        }
        if (pName[1] == 'p' && pName[2] == 'o' && pName[3] == 's' && pName[4] == ';') {
            pAfter = pName + 5;
            return '\'';
        }
        return 0;
    case 'q':
        if (pName[1] == 'u' && pName[2] == 'o' && pName[3] == 't' && pName[4] == ';') {
            pAfter = pName + 5;
            return '"';
        }
        return 0;
    default:
        return 0;
    }
}

// Moves a run of fewer than 64 bytes that ends at a stop byte pStop; pDest has 16 bytes of room
// past the run.
inline void CopyRun(char* pDest, const char* p, const char* pStop)
{
    const size_t n = static_cast<size_t>(pStop - p);
#if defined(OX_BULK_SCAN)
    // Whole 16-byte blocks read at most 15 bytes past the stop byte, inside its page.
    if (OXFitsInPage(pStop, 16)) {
        for (size_t i = 0; i < n; i += 16)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pDest + i),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
        return;
    }
#endif
    memcpy(pDest, p, n);
}

#if defined(OX_BULK_SCAN)
// The first eight bytes of a short text, and the four from its eighth on: eleven in two reads.
inline unsigned long long HeadOf(const char* p)
{
    unsigned long long n;
    memcpy(&n, p, 8);
    return n;
}

inline unsigned TailOf(const char* p)
{
    unsigned n;
    memcpy(&n, p + 7, 4);
    return n;
}
#endif

#if defined(OX_WIDE_SCAN)
// AVX2 needs the processor's instructions and the system's saving of the 256-bit registers.
bool WideScanSupported()
{
    unsigned int a, b, c, d;
    if (!__get_cpuid(1, &a, &b, &c, &d) || (c & bit_OSXSAVE) == 0 || (c & bit_AVX) == 0)
        return false;
    unsigned int xcr0, xcr0High;
    __asm__("xgetbv" : "=a"(xcr0), "=d"(xcr0High) : "c"(0));
    if ((xcr0 & 6) != 6)
        return false;
    return __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & bit_AVX2) != 0;
}

const bool g_bWideScan = WideScanSupported();

// The stops of a text ('<', '&', CR and NUL) in the 16 bytes x, one bit each.
inline unsigned TextStopsOf(__m128i x)
{
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('<')), _mm_cmpeq_epi8(x, _mm_set1_epi8('&'))),
        _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('\r')),
                     _mm_cmpeq_epi8(x, _mm_setzero_si128())))));
}

// The stops in the aligned 16-byte block at q.
inline unsigned TextStops(const char* q)
{
    return TextStopsOf(_mm_load_si128(reinterpret_cast<const __m128i*>(q)));
}

// The first stop at or after q, an aligned 16-byte block: by aligned 32-byte blocks, which never
// cross a page either.
__attribute__((target("avx2"))) const char* ScanTextWide(const char* q)
{
    if (reinterpret_cast<uintptr_t>(q) & 16) {
        if (const unsigned nHits = TextStops(q))
            return q + __builtin_ctz(nHits);
        q += 16;
    }
    const __m256i vTag = _mm256_set1_epi8('<');
    const __m256i vEntity = _mm256_set1_epi8('&');
    const __m256i vCR = _mm256_set1_epi8('\r');
    const __m256i vz = _mm256_setzero_si256();
    for (;; q += 32) {
        const __m256i x = _mm256_load_si256(reinterpret_cast<const __m256i*>(q));
        const unsigned nHits = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_or_si256(
            _mm256_or_si256(_mm256_cmpeq_epi8(x, vTag), _mm256_cmpeq_epi8(x, vEntity)),
            _mm256_or_si256(_mm256_cmpeq_epi8(x, vCR), _mm256_cmpeq_epi8(x, vz)))));
        if (nHits)
            return q + __builtin_ctz(nHits);
    }
}

// The first stop at or after q, an aligned 16-byte block, by the widest blocks the processor has.
__attribute__((noinline)) const char* ScanTextRest(const char* q)
{
    return g_bWideScan ? ScanTextWide(q) : OXScanTo(q, '<', '&', '\r');
}
#endif

// The first '<', '&', CR or NUL at or after p, for the short run after a reference: the 16 bytes at
// p read as one block where they stay inside its page.
inline const char* ScanRun(const char* p)
{
#if defined(OX_WIDE_SCAN)
    if (OXFitsInPage(p, 16)) {
        if (const unsigned nHits =
                TextStopsOf(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))))
            return p + __builtin_ctz(nHits);
    }
#endif
    return OXScanTo(p, '<', '&', '\r');
}

// The first '<', '&', CR or NUL at or after p, for a text and the runs of a long one: past two
// blocks the scan goes on, out of line, by wider ones where it can.
inline const char* ScanText(const char* p)
{
#if defined(OX_WIDE_SCAN)
    const unsigned nSkip = static_cast<unsigned>(reinterpret_cast<uintptr_t>(p) & 15);
    const char* q = p - nSkip;
    if (const unsigned nHits = TextStops(q) & (~0u << nSkip))
        return q + __builtin_ctz(nHits);
    q += 16;
    if (const unsigned nHits = TextStops(q))
        return q + __builtin_ctz(nHits);
    return ScanTextRest(q + 16);
#else
    return OXScanTo(p, '<', '&', '\r');
#endif
}

// ScanText for the text of an element, short as a rule: the 16 bytes at p read as one block where
// they stay inside its page, the aligned blocks after them read some of them again.
inline const char* ScanElementText(const char* p)
{
#if defined(OX_WIDE_SCAN)
    if (OXFitsInPage(p, 16)) {
        if (const unsigned nHits =
                TextStopsOf(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))))
            return p + __builtin_ctz(nHits);
        const char* q = reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(p + 16) &
                                                      ~static_cast<uintptr_t>(15));
        if (const unsigned nHits = TextStops(q))
            return q + __builtin_ctz(nHits);
        return ScanTextRest(q + 16);
    }
#endif
    return ScanText(p);
}
}  // namespace

BOOL COXParser::ParseElement(COXParserElement* pElement, int nLevel)
{
    // The quick reader's nodes are of the arena: without one, the steps make them.
    if (!m_bQuick || !m_pBufferPos || !m_pArena)
        return ReadElement(pElement, nLevel);
    const char* p = m_pBufferPos;
    BOOL bResult = QuickElement(pElement, nLevel, p);
    // The caller goes on from here by the steps: give it the position, line and column. The
    // root's caller does not read on.
    if (bResult && nLevel > 0)
        TakeBytes(p);
    return bResult;
}

BOOL COXParser::HandOver(COXParserElement* pElement, int nLevel, const char* pAt, const char*& pPos,
                         size_t nBase)
{
    // The steps read the rest of this element from the token at pAt, with the same result,
    // errors and positions as if they had read all of it.
    TakePending(pElement, nBase);
    TakeBytes(pAt);
    BOOL bResult = ReadElement(pElement, nLevel);
    pPos = m_pBufferPos;
    return bResult;
}

// The quick reader's nodes are plain nodes of the tree's own memory, made with their parent and
// their texts while the parser reads into it; null when memory is lacking.
inline COXParserElement* COXParser::NewElement(COXParserElement* pParent, const char* pName,
                                               size_t nName)
{
    // Only a node of the arena is known to its lists as such: without one the steps make it.
    void* p = m_pArena->AllocBare(sizeof(COXParserElement));
    if (!p)
        return nullptr;
#if defined(OX_BULK_SCAN)
    // A short name is read before the node is made, as an attribute's texts are; the byte after
    // the name is in the text.
    if (nName < COXQuickString::INLINE_SIZE &&
        OXFitsInPage(pName + nName, COXQuickString::INLINE_SIZE)) {
        const unsigned long long nHead = HeadOf(pName);
        const unsigned nTail = TailOf(pName);
        COXParserElement* pElement = ::new (p) COXParserElement(pParent, COXParserObject::InTree());
        PutShortText(pElement->m_sText, nHead, nTail, nName);
        return pElement;
    }
#endif
    COXParserElement* pElement = ::new (p) COXParserElement(pParent, COXParserObject::InTree());
    if (!FreshText(pElement->m_sText, pName, nName)) {
        delete pElement;
        return nullptr;
    }
    return pElement;
}

// A string attribute of the value [pValue, pValueEnd); one that needs more than a copy (bCopy
// false) is the caller's to set.
OX_ALWAYS_INLINE COXAttribute* COXParser::NewAttribute(COXParserElement* pParent, const char* pName,
                                                       size_t nName, const char* pValue,
                                                       const char* pValueEnd, bool bCopy)
{
    const size_t nValue = bCopy ? static_cast<size_t>(pValueEnd - pValue) : 0;
#if defined(OX_BULK_SCAN)
    // Short texts are read before the node is made in its block: the stores that make it are
    // then followed by stores only, and those of its empty strings vanish. The fixed-size reads
    // stay inside the text's pages: the name comes before the value, a long value is longer than
    // a read, and a short one is read from its start, inside the page.
    if (nName < COXQuickString::INLINE_SIZE) {
        if (nValue - 1 < COXQuickString::INLINE_SIZE - 1) {
            if (OXFitsInPage(pValue, COXQuickString::INLINE_SIZE)) {
                if (void* p = m_pArena->AllocBare(sizeof(COXAttribute))) {
                    const unsigned long long nNameHead = HeadOf(pName);
                    const unsigned nNameTail = TailOf(pName);
                    const unsigned long long nValueHead = HeadOf(pValue);
                    const unsigned nValueTail = TailOf(pValue);
                    COXAttribute* pAttribute =
                        ::new (p) COXAttribute(pParent, COXParserObject::InTree());
                    PutShortText(pAttribute->m_sText, nNameHead, nNameTail, nName);
                    PutShortText(pAttribute->m_sValue, nValueHead, nValueTail, nValue);
                    return pAttribute;
                }
            }
        } else if (nValue >= COXQuickString::INLINE_SIZE && nValue < OXMem::BIG_BLOCK) {
            // A long value's buffer is cut with the node, as a block of its own after it.
            const size_t nNode = sizeof(COXAttribute);
            if (char* p =
                    static_cast<char*>(m_pArena->AllocBare(nNode + OXMem::Round(nValue + 1), 2))) {
                const unsigned long long nNameHead = HeadOf(pName);
                const unsigned nNameTail = TailOf(pName);
                char* pBuffer = p + nNode;
                OXCopyRun(pBuffer, pValue, nValue);
                pBuffer[nValue] = 0;
                COXAttribute* pAttribute =
                    ::new (p) COXAttribute(pParent, COXParserObject::InTree());
                SetBareText(pAttribute->m_sValue, pBuffer, nValue);
                PutShortText(pAttribute->m_sText, nNameHead, nNameTail, nName);
                return pAttribute;
            }
        }
    }
#endif
    return CopiedAttribute(pParent, pName, nName, pValue, nValue);
}

// NewAttribute for texts of any length and memory of any kind, the fast ways aside.
COXAttribute* COXParser::CopiedAttribute(COXParserElement* pParent, const char* pName, size_t nName,
                                         const char* pValue, size_t nValue)
{
    COXAttribute* pAttribute = nullptr;
    BOOL bText = FALSE;
    if (void* p = m_pArena ? m_pArena->AllocBare(sizeof(COXAttribute)) : nullptr) {
        pAttribute = ::new (p) COXAttribute(pParent, COXParserObject::InTree());
        bText = FreshText(pAttribute->m_sText, pName, nName) &&
                (nValue >= OXMem::BIG_BLOCK
                     ? FreshLongText(pAttribute->m_sValue, pValue, nValue)
                     : !nValue || FreshText(pAttribute->m_sValue, pValue, nValue));
    }
    if (!pAttribute) {
        if (!(pAttribute = new (std::nothrow) COXAttribute()))
            return nullptr;
        pAttribute->SetAttributeType(COXAttribute::ATTR_STRING);
        pAttribute->m_pParent = pParent;
        bText = FreshText(pAttribute->m_sText, pName, nName) &&
                (!nValue || FreshText(pAttribute->m_sValue, pValue, nValue));
    }
    if (!bText) {
        delete pAttribute;
        return nullptr;
    }
    return pAttribute;
}

// A short text read beforehand as its first eight bytes and the four from its eighth on.
inline void COXParser::PutShortText(COXQuickString& str, unsigned long long nHead, unsigned nTail,
                                    size_t n)
{
    char* pInline = str.m_szInline;
    memcpy(pInline, &nHead, 8);
    memcpy(pInline + 7, &nTail, 4);
    pInline[n] = 0;
    str.m_pBuffer = pInline;
    str.m_nBufferSize = static_cast<UINT>(n + 1);
    str.m_nLength = static_cast<UINT>(n);
    str.m_nGrowBy = 10;
}

// A long text of a node in the tree's memory, copied already to pBuffer, a block of the tree cut
// for it.
inline void COXParser::SetBareText(COXQuickString& str, char* pBuffer, size_t n)
{
    str.m_nHome |= COXQuickString::HOME_BARE_TEXT;
    str.m_pBuffer = pBuffer;
    str.m_nBufferSize = static_cast<UINT>(n + 1);
    str.m_nLength = static_cast<UINT>(n);
    str.m_nGrowBy = 10;
}

inline COXParserObject* COXParser::NewNode(COXParserElement* pParent, int nType)
{
    // Outside a parse (a derived class calling a step) nodes come from operator new.
    void* p = m_pArena && OXMem::t_pReading == m_pArena
                  ? m_pArena->AllocBare(sizeof(COXParserObject))
                  : nullptr;
    if (!p)
        return new (std::nothrow) COXParserObject(pParent, nType, nullptr);
    return ::new (p) COXParserObject(pParent, nType, COXParserObject::InTree());
}

// A text for a string that holds nothing yet; a long one in a node of the tree being read is cut
// from the tree's memory at once.
inline BOOL COXParser::FreshText(COXQuickString& str, const char* p, size_t n)
{
    if (n >= COXQuickString::INLINE_SIZE)
        return FreshLongText(str, p, n);
#if defined(OX_BULK_SCAN)
    // Names and short values come in every length: eleven bytes that stay inside p's page are
    // moved whatever n is, and the NUL put after the text, without a branch on the length to
    // mispredict. What lies past the NUL is of no meaning.
    if (OXFitsInPage(p, COXQuickString::INLINE_SIZE)) {
        char* pInline = str.m_szInline;
        memcpy(pInline, p, 8);
        memcpy(pInline + 8, p + 8, 2);
        pInline[10] = p[10];
        pInline[n] = 0;
        str.m_pBuffer = pInline;
        str.m_nBufferSize = static_cast<UINT>(n + 1);
        str.m_nLength = static_cast<UINT>(n);
        str.m_nGrowBy = 10;
        return TRUE;
    }
#endif
    return str.AssignFresh(p, static_cast<UINT>(n));
}

BOOL COXParser::FreshLongText(COXQuickString& str, const char* p, size_t n)
{
    if (!str.m_nHome || !m_pArena || OXMem::t_pReading != m_pArena || n >= OXMem::BIG_BLOCK)
        return str.AssignBytes(p, static_cast<UINT>(n));
    char* pBuffer = static_cast<char*>(m_pArena->AllocBare(n + 1));
    if (!pBuffer)
        return FALSE;
    str.m_nHome |= COXQuickString::HOME_BARE_TEXT;
    memcpy(pBuffer, p, n);
    pBuffer[n] = 0;
    str.m_pBuffer = pBuffer;
    str.m_nBufferSize = static_cast<UINT>(n + 1);
    str.m_nLength = static_cast<UINT>(n);
    str.m_nGrowBy = 10;
    return TRUE;
}

// MakeNode for a text without CR, while reading into the arena.
inline COXParserObject* COXParser::QuickNode(COXParserElement* pParent, int nType, const char* p,
                                             size_t n)
{
    void* pMemory = m_pArena ? m_pArena->AllocBare(sizeof(COXParserObject)) : nullptr;
    if (!pMemory)
        return MakeNode(pParent, nType, p, n, false);
    COXParserObject* pNode =
        ::new (pMemory) COXParserObject(pParent, nType, COXParserObject::InTree());
    if (n && !FreshText(pNode->m_sText, p, n)) {
        delete pNode;
        return nullptr;
    }
    return pNode;
}

// A list of pElement that is still empty is cut to its size from the tree's memory.
inline bool COXParser::FillList(COXParserElement* pElement, COXPtrArray& arr, void* const* pItems,
                                size_t n)
{
    if (!n)
        return true;
    // An element this reader made in place is of its arena; another one inside a node of an
    // arena may look for the arena at its chunk's start.
    if (!arr.m_pData && n <= OXMem::BIG_BLOCK / sizeof(void*) &&
        ((pElement->m_sText.m_nHome & COXQuickString::HOME_BARE_NODE) ||
         (m_pArena && arr.IsHome() && OXArenaOfHome(&arr) == m_pArena))) {
        void** pData = static_cast<void**>(m_pArena->AllocBare(n * sizeof(void*)));
        if (pData) {
            // Lists of one item, as of a single text or attribute, are the most common; the few
            // items of others are moved two at a time, without a call or a string move, the last
            // two again when their number is odd.
            if (n == 1)
                pData[0] = pItems[0];
            else {
                for (size_t i = 0; i + 2 < n; i += 2)
                    memcpy(pData + i, pItems + i, 2 * sizeof(void*));
                memcpy(pData + n - 2, pItems + n - 2, 2 * sizeof(void*));
            }
            arr.m_pData = pData;
            arr.m_nSize = static_cast<int>(n);
            arr.m_nCapacityFlags =
                static_cast<unsigned>(n) | COXPtrArray::FLAG_BARE | COXPtrArray::FLAG_HOME;
            return true;
        }
    }
    return n <= 0x3FFFFFFF / sizeof(void*) && arr.AddMany(pItems, static_cast<int>(n));
}

inline void COXParser::TakePending(COXParserElement* pElement, size_t nBase)
{
    if (m_nPending <= nBase)
        return;
    const size_t n = m_nPending - nBase;
    m_nPending = nBase;
    void** pItems = m_pPending + nBase;
    if (!FillList(pElement, pElement->m_arrObjects, pItems, n))
        for (size_t i = 0; i < n; ++i)
            delete static_cast<COXParserObject*>(pItems[i]);
}

void COXParser::TakeAllPending()
{
    // Innermost first: each element takes what waits above the one it is inside of.
    for (PendingFrame* pFrame = m_pPendingFrame; pFrame; pFrame = pFrame->pOuter)
        TakePending(pFrame->pElement, pFrame->nBase);
    // Nothing waits now. An element reads on only when every element inside it is done, so
    // what it reads next is its own from here.
    for (PendingFrame* pFrame = m_pPendingFrame; pFrame; pFrame = pFrame->pOuter)
        pFrame->nBase = m_nPending;
}

inline void COXParser::Pend(COXParserElement* pElement, size_t nBase, COXParserObject* pNode)
{
    if (m_nPending == m_nPendingCapacity) {
        const size_t nCapacity = m_nPendingCapacity ? m_nPendingCapacity * 2 : 256;
        void** pGrown = nCapacity < m_nPendingCapacity
                            ? nullptr
                            : static_cast<void**>(realloc(m_pPending, nCapacity * sizeof(void*)));
        if (!pGrown) {
            // Without room to wait in, the node joins its element's list at once.
            TakePending(pElement, nBase);
            if (!pElement->m_arrObjects.Add(pNode))
                delete pNode;
            return;
        }
        m_pPending = pGrown;
        m_nPendingCapacity = nCapacity;
    }
    m_pPending[m_nPending++] = pNode;
}

// An attribute whose value holds a control character (a CR, tab or line feed as a rule) or is cut
// off; pValueEnd is where the scan for its end stopped, and its end on return. Null leaves the tag
// to the steps.
COXAttribute* COXParser::OddValueAttribute(COXParserElement* pParent, const char* pName,
                                           size_t nName, const char* pValue, const char*& pValueEnd)
{
    const char chQuote = pValue[-1];
    const char* pEnd = pValueEnd;
    while (*pEnd && *pEnd != chQuote && *pEnd != '\r')
        pEnd = OXScanValue(pEnd + 1, chQuote);
    const bool bCR = *pEnd == '\r';
    if (bCR)
        pEnd = strchr(pEnd, chQuote);
    if (!pEnd || !*pEnd)
        return nullptr;
    pValueEnd = pEnd;
    COXAttribute* pAttribute = NewAttribute(pParent, pName, nName, pValue, pEnd, !bCR);
    if (!pAttribute || !bCR)
        return pAttribute;
    // Stored values have LF line ends only.
    COXByteBuffer* pText = TextBuffer();
    bool bOk = pText != nullptr;
    if (bOk) {
        COXByteBuffer& text = *pText;
        text.Reset();
        for (const char* r = pValue; r < pEnd; ++r) {
            if (*r != '\r')
                text.Append(*r);
            else {
                text.Append(m_chLF);
                if (r + 1 < pEnd && r[1] == m_chLF)
                    ++r;
            }
        }
        bOk = !text.Failed() &&
              pAttribute->m_sValue.AssignBytes(text.Data(), static_cast<UINT>(text.Size()));
    }
    if (!bOk) {
        delete pAttribute;
        return nullptr;
    }
    return pAttribute;
}

// The attribute list, still empty, of an element of the arena: 1 to 16 items, in a block of their
// size.
inline bool COXParser::NewAttributeList(COXPtrArray& arr, void* const* pItems, int n)
{
    void** pData = static_cast<void**>(m_pArena->AllocBare(static_cast<size_t>(n) * sizeof(void*)));
    if (!pData)
        return false;
    pData[0] = pItems[0];
    arr.m_pData = pData;
    // Most tags have one attribute: its list's size and flags are constants.
    if (n == 1) {
        arr.m_nSize = 1;
        arr.m_nCapacityFlags = 1 | COXPtrArray::FLAG_BARE | COXPtrArray::FLAG_HOME;
        return true;
    }
    for (int i = 1; i < n; ++i)
        pData[i] = pItems[i];
    arr.m_nSize = n;
    arr.m_nCapacityFlags =
        static_cast<unsigned>(n) | COXPtrArray::FLAG_BARE | COXPtrArray::FLAG_HOME;
    return true;
}

// A start tag of plain names and quoted values, at its '<'; null for anything else. Part of the
// reader's loop, for the calls it saves on every element.
OX_ALWAYS_INLINE COXParserElement* COXParser::QuickStartTag(COXParserElement* pParent,
                                                            const char*& pPos, bool& bEmpty)
{
    const unsigned char* aClass = m_aCharClass;
    const char* pName = pPos + 1;
    // Two characters a step, with one count for both; the second is read only after a name
    // character.
    size_t nName = 1;
    for (;; nName += 2) {
        if (!(aClass[static_cast<unsigned char>(pName[nName])] & OXCC_NAME))
            break;
        if (!(aClass[static_cast<unsigned char>(pName[nName + 1])] & OXCC_NAME)) {
            ++nName;
            break;
        }
    }
    const char* q = pName + nName;
    COXParserElement* pElement = NewElement(pParent, pName, nName);
    if (!pElement)
        return nullptr;
    // The attributes go to the element's list in batches: one block for a tag's usual few.
    void* aPending[16];
    int nPending = 0;
    bool bDone = false;
    for (;;) {
        // One space before the next attribute is the most common, then the tag's end right
        // after its name or a value.
        if (*q == ' ' && (aClass[static_cast<unsigned char>(q[1])] & OXCC_PLAIN))
            ++q;
        else if (*q == '>') {
            pPos = q + 1;
            bDone = true;
            break;
        } else if (*q == '/' && q[1] == '>') {
            bEmpty = true;
            pPos = q + 2;
            bDone = true;
            break;
        } else {
            q = OXSkipSpace(q, aClass);
            const char e = *q;
            // Neither end of the tag is a name character.
            if (!(aClass[static_cast<unsigned char>(e)] & OXCC_PLAIN)) {
                if (e == '>') {
                    pPos = q + 1;
                    bDone = true;
                } else if (e == '/' && q[1] == '>') {
                    bEmpty = true;
                    pPos = q + 2;
                    bDone = true;
                }
                break;
            }
        }
        // The name's first character is known to be one.
        const char* pAttrName = q;
        size_t nAttrName = 1;
        while (aClass[static_cast<unsigned char>(pAttrName[nAttrName])] & OXCC_NAME)
            ++nAttrName;
        q = pAttrName + nAttrName;
        // The '=' right after the name and the quote right after it are the most common.
        if (*q != '=') {
            while (aClass[static_cast<unsigned char>(*q)] & OXCC_SPACE)
                ++q;
            if (*q != '=')
                break;
        }
        ++q;
        // Each quote right after the '=' scanned for with its own constant pattern.
        const char* pValue = q + 1;
        const char* pValueEnd;
        if (*q == '"')
            pValueEnd = OXScanValue(pValue, '"');
        else if (*q == '\'')
            pValueEnd = OXScanValue(pValue, '\'');
        else {
            while (aClass[static_cast<unsigned char>(*q)] & OXCC_SPACE)
                ++q;
            if (*q != '"' && *q != '\'')
                break;
            pValue = q + 1;
            pValueEnd = OXScanValue(pValue, *q);
        }
        const char chQuote = pValue[-1];
        COXAttribute* pAttribute =
            *pValueEnd == chQuote
                ? NewAttribute(pElement, pAttrName, nAttrName, pValue, pValueEnd, true)
                : OddValueAttribute(pElement, pAttrName, nAttrName, pValue, pValueEnd);
        if (!pAttribute)
            break;
        aPending[nPending++] = pAttribute;
        if (nPending == 16) {
            if (!FillList(pElement, pElement->m_arrAttributes, aPending, nPending))
                break;
            nPending = 0;
        }
        q = pValueEnd + 1;
    }
    if (bDone) {
        COXPtrArray& arr = pElement->m_arrAttributes;
        if (!nPending ||
            (arr.m_pData ? FillList(pElement, arr, aPending, static_cast<size_t>(nPending))
                         : NewAttributeList(arr, aPending, nPending)))
            return pElement;
    }
    for (int i = 0; i < nPending; ++i)
        delete static_cast<COXAttribute*>(aPending[i]);
    delete pElement;
    return nullptr;
}

// Reads the content of an element as ReadElement does, in bulk: names, values and texts are
// scanned as runs, line and column are worked out only when a step needs them, and anything
// this does not know (an error above all) goes to the steps from the token it met.
BOOL COXParser::QuickElement(COXParserElement* pElement, int nLevel, const char*& pPos)
{
    // A handler of an error may hand what waits to its elements and move the base (frame.nBase).
    PendingFrame frame = {*this, pElement, m_nPending, m_pPendingFrame};
    m_pPendingFrame = &frame;
    const unsigned char* aClass = m_aCharClass;
    const char* p = pPos;
    for (;;) {
        p = OXSkipIndent(p, aClass);
        const char c = *p;
        if (c != '<') {
            if (!c) {
                if (nLevel > 0)
                    return HandOver(pElement, nLevel, p, pPos, frame.nBase);
                pPos = p;
                return TRUE;
            }
            if (c == '>' || (c == '/' && (p[1] == '>' || !p[1])) ||
                (c == '-' && p[1] == '-' && p[2] == '>'))
                return HandOver(pElement, nLevel, p, pPos, frame.nBase);
            // The calls move a copy of p: p itself stays in a register.
            const char* pText = p;
            COXParserObject* pNode = QuickText(pElement, pText, ScanText(p), false);
            if (!pNode)
                return HandOver(pElement, nLevel, p, pPos, frame.nBase);
            p = pText;
            Pend(pElement, frame.nBase, pNode);
            continue;
        }
        const char d = p[1];
        if (aClass[static_cast<unsigned char>(d)] & OXCC_PLAIN) {
            const char* pTag = p;
            bool bEmpty = false;
            COXParserElement* pChild = QuickStartTag(pElement, p, bEmpty);
            if (!pChild || (!bEmpty && nLevel >= m_nMaxDepth)) {
                delete pChild;
                return HandOver(pElement, nLevel, pTag, pPos, frame.nBase);
            }
            if (!bEmpty && !QuickTextElement(pChild, pTag + 1, p)) {
                const char* pContent = p;
                const BOOL bRead = QuickElement(pChild, nLevel + 1, pContent);
                p = pContent;
                if (!bRead) {
                    delete pChild;
                    pPos = p;
                    return FALSE;
                }
            }
            Pend(pElement, frame.nBase, pChild);
            continue;
        }
        if (d == '/') {
            // The element's own end tag, its name compared as it is read (the element's name
            // holds name characters only, so the tag's does too when they match).
            const char* q = p + 2;
            const COXQuickString& sName = pElement->m_sText;
            const UINT nName = sName.m_nLength;
            if (nLevel > 0 && nName && sName.m_pBuffer &&
                (aClass[static_cast<unsigned char>(*q)] & OXCC_PLAIN)) {
                const char* pName = sName.m_pBuffer;
                if (OXSameStart(q, pName, nName) && q[nName] == '>') {
                    pPos = q + nName + 1;
                    return TRUE;
                }
                UINT i = 0;
                while (i < nName &&
                       (q[i] == pName[i] || OXLowerAscii(q[i]) == OXLowerAscii(pName[i])))
                    ++i;
                if (i == nName && q[i] == '>') {
                    pPos = q + i + 1;
                    return TRUE;
                }
            }
            return HandOver(pElement, nLevel, p, pPos, frame.nBase);
        }
        // The bytes are compared one by one, so nothing past a NUL is read.
        if (d == '!' && ((p[2] == '-' && p[3] == '-') ||
                         (p[2] == '[' && p[3] == 'C' && p[4] == 'D' && p[5] == 'A' && p[6] == 'T' &&
                          p[7] == 'A' && p[8] == '[' && p[9]))) {
            const bool bComment = p[2] == '-';
            const char* pBody = p + (bComment ? 4 : 9);
            // A reader in bulk has the usual line end.
            bool bCR = false;
            const char* pEnd = *pBody ? OXFindEnd(pBody, bComment ? '-' : ']', bCR) : nullptr;
            if (!pEnd)
                return HandOver(pElement, nLevel, p, pPos, frame.nBase);
            const int nType =
                bComment ? COXParserObject::TYPE_COMMENT : COXParserObject::TYPE_CDATA;
            const size_t nBody = static_cast<size_t>(pEnd - pBody);
            COXParserObject* pNode = bCR ? MakeNode(pElement, nType, pBody, nBody)
                                         : TextNode(pElement, nType, pBody, nBody);
            pPos = p = pEnd + 3;
            if (!pNode)
                return FALSE;
            Pend(pElement, frame.nBase, pNode);
            continue;
        }
        if (d == '!' || d == '?') {
            // Declarations (a DOCTYPE with its entities) and processing instructions: the
            // steps themselves, from just after "<!" or "<?".
            TakeBytes(p + 2);
            COXParserObject* pNode =
                d == '!' ? ParseMarkup(pElement) : ParseProcessingInstruction(pElement);
            pPos = p = m_pBufferPos;
            if (!pNode)
                return FALSE;
            TakePending(pElement, frame.nBase);
            AddObjectToElement(pElement, pNode);
            continue;
        }
        return HandOver(pElement, nLevel, p, pPos, frame.nBase);
    }
}

// The content and end tag of an element that holds one text, as most do, without a reader of its
// own; pName is its start tag's name. False leaves the rest to QuickElement, from pPos: past the
// white space before the content, or where the text ends when the element has it already.
OX_ALWAYS_INLINE bool COXParser::QuickTextElement(COXParserElement* pElement, const char* pName,
                                                  const char*& pPos)
{
    const unsigned char* aClass = m_aCharClass;
    const char* p = OXSkipIndent(pPos, aClass);
    const char c = *p;
    // A text starts with a name character as a rule, which is none of the others.
    if (c == '<' || (!(aClass[static_cast<unsigned char>(c)] & OXCC_PLAIN) &&
                     (!c || c == '>' || c == '/' || c == '-'))) {
        pPos = p;
        return false;
    }
    // A text up to a tag, as a number or a word, is made here without a call.
    const char* pStop = ScanElementText(p);
    COXParserObject* pNode;
    if (!*pStop || *pStop == '<') {
        const char* pEnd = pStop;
        while (OXIsSpace(pEnd[-1]))
            --pEnd;
        const size_t n = static_cast<size_t>(pEnd - p);
        if (!(pNode = ListedText(pElement, p, n))) {
            if (!(pNode = TextNode(pElement, COXParserObject::TYPE_TEXT, p, n)))
                return false;
            void* pItem = pNode;
            if (!FillList(pElement, pElement->m_arrObjects, &pItem, 1))
                delete pNode;
        }
        p = pStop;
    } else {
        if (!(pNode = QuickText(pElement, p, pStop, true)))
            return false;
        void* pItem = pNode;
        if (!pElement->m_arrObjects.m_pData &&
            !FillList(pElement, pElement->m_arrObjects, &pItem, 1))
            delete pNode;
    }
    // The end tag is compared with the start tag's name in the text: the element's copy of it
    // was just stored, in pieces that one read of the whole would wait for.
    const UINT nName = pElement->m_sText.m_nLength;
    const char* q = p + 2;
    if (p[0] == '<' && p[1] == '/' && OXFitsInPage(pName, 8) && OXSameStart(q, pName, nName) &&
        q[nName] == '>') {
        pPos = q + nName + 1;
        return true;
    }
    pPos = p;
    return false;
}

// A node of the n bytes at pText without CR, a text, comment or CDATA section: a long text is cut
// with its node, as a block of its own after it.
OX_ALWAYS_INLINE COXParserObject* COXParser::TextNode(COXParserElement* pParent, int nType,
                                                      const char* pText, size_t n)
{
    if (n < COXQuickString::INLINE_SIZE || n >= OXMem::BIG_BLOCK || !m_pArena)
        return QuickNode(pParent, nType, pText, n);
    const size_t nNode = sizeof(COXParserObject);
    char* pMemory = static_cast<char*>(m_pArena->AllocBare(nNode + OXMem::Round(n + 1), 2));
    if (!pMemory)
        return MakeNode(pParent, nType, pText, n, false);
    COXParserObject* pNode =
        ::new (pMemory) COXParserObject(pParent, nType, COXParserObject::InTree());
    char* pBuffer = pMemory + nNode;
    OXCopyRun(pBuffer, pText, n);
    pBuffer[n] = 0;
    SetBareText(pNode->m_sText, pBuffer, n);
    return pNode;
}

// The text node of an element the reader made, as its only child, with the element's list: one
// slot, cut with the node, after it. Null when it takes another way; nothing is made then.
OX_ALWAYS_INLINE COXParserObject* COXParser::ListedText(COXParserElement* pElement,
                                                        const char* pText, size_t n)
{
    COXPtrArray& arr = pElement->m_arrObjects;
    if (!m_pArena || !(pElement->m_sText.m_nHome & COXQuickString::HOME_BARE_NODE) || arr.m_pData ||
        n - 1 >= OXMem::BIG_BLOCK - 1)
        return nullptr;
    const size_t nNode = sizeof(COXParserObject) + sizeof(void*);
    char* pMemory;
    COXParserObject* pNode;
    if (n >= COXQuickString::INLINE_SIZE) {
        if (!(pMemory = static_cast<char*>(m_pArena->AllocBare(nNode + OXMem::Round(n + 1), 3))))
            return nullptr;
        pNode = ::new (pMemory)
            COXParserObject(pElement, COXParserObject::TYPE_TEXT, COXParserObject::InTree());
        char* pBuffer = pMemory + nNode;
        OXCopyRun(pBuffer, pText, n);
        pBuffer[n] = 0;
        SetBareText(pNode->m_sText, pBuffer, n);
    } else {
#if defined(OX_BULK_SCAN)
        // A short text is read before the node is made, as an element's name is; the byte after
        // the text is in the text.
        if (!OXFitsInPage(pText + n, COXQuickString::INLINE_SIZE))
            return nullptr;
        const unsigned long long nHead = HeadOf(pText);
        const unsigned nTail = TailOf(pText);
        if (!(pMemory = static_cast<char*>(m_pArena->AllocBare(nNode, 2))))
            return nullptr;
        pNode = ::new (pMemory)
            COXParserObject(pElement, COXParserObject::TYPE_TEXT, COXParserObject::InTree());
        PutShortText(pNode->m_sText, nHead, nTail, n);
#else
        return nullptr;
#endif
    }
    void** pSlot = reinterpret_cast<void**>(pMemory + sizeof(COXParserObject));
    *pSlot = pNode;
    arr.m_pData = pSlot;
    arr.m_nSize = 1;
    arr.m_nCapacityFlags = 1u | COXPtrArray::FLAG_BARE | COXPtrArray::FLAG_HOME;
    return pNode;
}

// A text as ParseText reads it, at its first character, with pStop the first stop of ScanText in
// it; null (nothing taken) when it holds a reference the steps would report. bOnly says that the
// text is the only child of pParent, an element the reader made: a short one with built-in
// references is then made with pParent's list.
COXParserObject* COXParser::QuickText(COXParserElement* pParent, const char*& pPos,
                                      const char* pStop, bool bOnly)
{
    const unsigned char* aClass = m_aCharClass;
    const char* pStart = pPos;
    // The text node of [pText, pTextEnd) trimmed, the reading going on at pNext once it is made.
    // Its first byte is not white space: the caller's or that of a built-in reference.
    auto takeText = [&](const char* pText, const char* pTextEnd, const char* pNext) {
        while (OXIsSpace(pTextEnd[-1]))
            --pTextEnd;
        COXParserObject* pNode = TextNode(pParent, COXParserObject::TYPE_TEXT, pText,
                                          static_cast<size_t>(pTextEnd - pText));
        if (pNode)
            pPos = pNext;
        return pNode;
    };
    const char* p = pStop;
    if (!*p || *p == '<')
        return takeText(pStart, p, p);
    // The text read so far: its decoded head [szText, d), then the plain run [r, p) up to the
    // stop p.
    char szText[64 + 16];
    char* d = szText;
    const char* r = pStart;
    if (*p == '&' && m_bPlainEntities) {
        // A short text with built-in references, as between tags most are: decoded here, run
        // by run. Each built-in text is one byte, shorter than its reference.
        for (;;) {
            if (p - r >= szText + 64 - d)
                break;
            CopyRun(d, r, p);
            d += p - r;
            if (*p != '&') {
                while (OXIsSpace(d[-1]))
                    --d;
                const size_t n = static_cast<size_t>(d - szText);
                COXParserObject* pNode = bOnly ? ListedText(pParent, szText, n) : nullptr;
                if (!pNode && !(pNode = TextNode(pParent, COXParserObject::TYPE_TEXT, szText, n)))
                    return nullptr;
                pPos = p;
                return pNode;
            }
            const char ch = BuiltInEntity(p + 1, r);
            if (!ch) {
                r = p;
                break;
            }
            *d++ = ch;
            p = ScanRun(r);
            if (*p == '\r')
                break;
        }
    }
    // A longer text, or one with other references or a CR, goes on from there in the parser's
    // text buffer.
    COXByteBuffer* pTextBuffer = TextBuffer();
    if (!pTextBuffer)
        return nullptr;
    COXByteBuffer& text = *pTextBuffer;
    text.Reset();
    text.Append(szText, static_cast<size_t>(d - szText));
    text.Append(r, static_cast<size_t>(p - r));
    for (;;) {
        const char c = *p;
        if (!c || c == '<')
            break;
        if (c == '\r') {
            text.Append(m_chLF);
            p += p[1] == m_chLF ? 2 : 1;
        } else if (c == '&') {
            const char* pName = p + 1;
            const char ch = m_bPlainEntities ? BuiltInEntity(pName, p) : 0;
            if (ch)
                text.Append(ch);
            else {
                const char* q = pName;
                while (!(aClass[static_cast<unsigned char>(*q)] & OXCC_ENTITY_STOP))
                    ++q;
                char szName[32];
                const size_t nName = static_cast<size_t>(q - pName);
                if (*q != ';' || nName >= sizeof(szName))
                    return nullptr;
                memcpy(szName, pName, nName);
                szName[nName] = 0;
                const char* pszValue = GetLiteralString(szName);
                if (!pszValue)
                    return nullptr;
                text.Append(pszValue, strlen(pszValue));
                p = q + 1;
            }
        }
        const char* pRun = p;
        p = ScanText(p);
        text.Append(pRun, p - pRun);
    }
    if (text.Failed())
        return nullptr;
    const char* pText = text.Data();
    const char* pEnd = pText + text.Size();
    TrimSpace(pText, pEnd);
    COXParserObject* pNode =
        TextNode(pParent, COXParserObject::TYPE_TEXT, pText, static_cast<size_t>(pEnd - pText));
    if (pNode)
        pPos = p;
    return pNode;
}

BOOL COXParser::ReadElement(COXParserElement* pElement, int nLevel)
{
    BOOL bFailed = FALSE;
    BOOL bClosed = FALSE;
    COXQuickString& sName = m_sEndTagName;
    SAVEPOS pos;
    while (!bFailed && !bClosed) {
        SaveBufferPos(pos);
        if (!NextToken(m_Token, FALSE))
            break;
        COXParserObject* pNode = nullptr;
        switch (m_Token.GetType()) {
        case TOKEN_START_TAG: {
            int bEmpty = 0;
            COXParserElement* pChild = ParseStartTag(pElement, bEmpty);
            if (!pChild) {
                bFailed = TRUE;
                break;
            }
            if (IgnoreStartTag(pChild, bEmpty)) {
                delete pChild;
                break;
            }
            if (nLevel > 0 && IsEndTagMissing(pElement->GetName(), pChild->GetName(), FALSE)) {
                RestoreBufferPos(pos);
                delete pChild;
                bClosed = TRUE;
                break;
            }
            if (!bEmpty) {
                if (nLevel >= m_nMaxDepth) {
                    ReportError(ERR_TOO_DEEP, "Element '%s' is nested deeper than %d levels.",
                                pChild->GetName(), m_nMaxDepth);
                    delete pChild;
                    bFailed = TRUE;
                    break;
                }
                if (!ParseElement(pChild, nLevel + 1)) {
                    delete pChild;
                    bFailed = TRUE;
                    break;
                }
            }
            AddObjectToElement(pElement, pChild);
            break;
        }
        case TOKEN_END_TAG:
            if (!ParseEndTag(pElement, sName)) {
                bFailed = TRUE;
                break;
            }
            if (IgnoreEndTag(sName))
                break;
            if (nLevel == 0) {
                ReportError(ERR_UNEXPECTED_END_TAG, "Unexpected end tag '%s'.", sName.GetString());
                break;
            }
            if (sName.Compare(pElement->GetName(), FALSE)) {
                bClosed = TRUE;
                break;
            }
            if (IsEndTagMissing(pElement->GetName(), sName, TRUE)) {
                RestoreBufferPos(pos);
                bClosed = TRUE;
                break;
            }
            ReportError(ERR_MISSING_END_TAG, "Expecting end tag '%s'. Found end tag '%s' instead.",
                        pElement->GetName(), sName.GetString());
            if (m_bStopOnEndTagMismatch)
                bFailed = TRUE;
            break;
        case TOKEN_PI_START:
            pNode = ParseProcessingInstruction(pElement);
            bFailed = !pNode;
            break;
        case TOKEN_COMMENT_START:
            pNode = ParseComment(pElement);
            bFailed = !pNode;
            break;
        case TOKEN_MARKUP_START:
            pNode = ParseMarkup(pElement);
            bFailed = !pNode;
            break;
        case TOKEN_EQUALS:
        case TOKEN_DOUBLE_QUOTE:
        case TOKEN_SINGLE_QUOTE:
            // The character begins text: give it back (it is no line break).
            --m_pBufferPos;
            --m_nColumn;
            pNode = ParseText(pElement);
            bFailed = !pNode;
            break;
        case TOKEN_OTHER:
            pNode = ParseText(pElement);
            bFailed = !pNode;
            break;
        default:
            ReportError(ERR_UNEXPECTED_TOKEN, "Unexpected token.");
            bFailed = TRUE;
            break;
        }
        if (pNode)
            AddObjectToElement(pElement, pNode);
    }
    if (bFailed)
        return FALSE;
    if (nLevel == 0 || bClosed)
        return TRUE;
    if (IsEndTagMissing(pElement->GetName(), nullptr, TRUE))
        return TRUE;
    ReportError(ERR_MISSING_END_TAG, "Missing end tag '%s'.", pElement->GetName());
    return FALSE;
}

COXParserElement* COXParser::ParseStartTag(COXParserElement* pParent, int& bEmpty)
{
    if (!NextToken(m_Token, FALSE)) {
        ReportError(ERR_END_OF_BUFFER, "Unexpected end of buffer while searching for tag name.");
        return nullptr;
    }
    if (m_Token.GetType() != TOKEN_OTHER) {
        ReportError(ERR_UNEXPECTED_TOKEN, "Expecting tag name - none found.");
        return nullptr;
    }
    COXParserElement* pElement = new (std::nothrow) COXParserElement(pParent, nullptr);
    if (!pElement) {
        ReportError(ERR_OUT_OF_MEMORY, "Unable to create new parser Element");
        return nullptr;
    }
    if (!GetNameToken(pElement->m_sText)) {
        delete pElement;
        return nullptr;
    }
    if (!ParseAttributes(pElement)) {
        delete pElement;
        return nullptr;
    }
    if (m_Token.GetType() == TOKEN_TAG_END)
        bEmpty = 0;
    else if (m_Token.GetType() == TOKEN_EMPTY_END)
        bEmpty = 1;
    else {
        ReportError(ERR_MISSING_BRACKET, "Closing bracket for start tag '%s' not found.",
                    pElement->GetName());
        delete pElement;
        return nullptr;
    }
    return pElement;
}

BOOL COXParser::ParseAttributes(COXParserElement* pElement)
{
    int nReported = m_nErrorsReported;
    if (!NextToken(m_Token, TRUE)) {
        // A start tag cut off by the end of the buffer gets a message too.
        if (nReported == m_nErrorsReported)
            ReportError(ERR_END_OF_BUFFER, "Unexpected end of buffer.");
        return FALSE;
    }
    while (m_Token.GetType() == TOKEN_OTHER) {
        COXAttribute* pAttribute = new (std::nothrow) COXAttribute();
        if (!pAttribute) {
            ReportError(ERR_OUT_OF_MEMORY, "Unable to create new attribute (element %s)",
                        pElement->GetName());
            return FALSE;
        }
        if (!GetNameToken(pAttribute->m_sText)) {
            delete pAttribute;
            return FALSE;
        }
        if (!NextToken(m_Token, FALSE)) {
            ReportError(ERR_TOKEN, "Error while parsing attribute (element %s, name %s).",
                        pElement->GetName(), pAttribute->GetName());
            delete pAttribute;
            return FALSE;
        }
        if (m_Token.GetType() != TOKEN_EQUALS) {
            ReportError(ERR_UNEXPECTED_TOKEN,
                        "Unexpected token while parsing attribute (element %s, name %s).",
                        pElement->GetName(), pAttribute->GetName());
            delete pAttribute;
            return FALSE;
        }
        if (!NextToken(m_Token, FALSE)) {
            ReportError(ERR_TOKEN, "Error while parsing attribute (element %s, name %s).",
                        pElement->GetName(), pAttribute->GetName());
            delete pAttribute;
            return FALSE;
        }
        BOOL bValue = FALSE;
        switch (m_Token.GetType()) {
        case TOKEN_OTHER: {
            int nValue = 0;
            bValue = GetNumberToken(nValue);
            if (bValue)
                pAttribute->SetValue(nValue);
            break;
        }
        case TOKEN_DOUBLE_QUOTE:
        case TOKEN_SINGLE_QUOTE:
            bValue = GetStringToken(pAttribute->m_sValue,
                                    m_Token.GetType() == TOKEN_DOUBLE_QUOTE ? '"' : '\'');
            if (bValue)
                pAttribute->SetAttributeType(COXAttribute::ATTR_STRING);
            break;
        default:
            ReportError(ERR_UNEXPECTED_TOKEN,
                        "Unexpected token while parsing attribute (element %s, name %s).",
                        pElement->GetName(), pAttribute->GetName());
            break;
        }
        if (!bValue || !pElement->AddAttribute(pAttribute)) {
            delete pAttribute;
            return FALSE;
        }
        nReported = m_nErrorsReported;
        if (!NextToken(m_Token, TRUE)) {
            if (nReported == m_nErrorsReported)
                ReportError(ERR_END_OF_BUFFER, "Unexpected end of buffer.");
            return FALSE;
        }
    }
    return TRUE;
}

BOOL COXParser::ParseEndTag(COXParserElement*, COXQuickString& sName)
{
    if (!NextToken(m_Token, TRUE)) {
        ReportError(ERR_TOKEN, "Unexpected end of buffer while parsing endtag.");
        return FALSE;
    }
    if (m_Token.GetType() != TOKEN_OTHER) {
        ReportError(ERR_UNEXPECTED_TOKEN, "Missing end tag name.");
        return FALSE;
    }
    if (!(&sName == &m_sEndTagName ? ReadName(sName, true) : GetNameToken(sName)))
        return FALSE;
    if (!NextToken(m_Token, FALSE) || m_Token.GetType() != TOKEN_TAG_END) {
        ReportError(ERR_TOKEN, "Missing end bracket while parsing end tag '%s'.",
                    sName.GetString());
        return FALSE;
    }
    return TRUE;
}

COXParserObject* COXParser::MakeNode(COXParserElement* pParent, int nType, const char* p, size_t n,
                                     bool bMayHoldCR)
{
    COXParserObject* pNode = NewNode(pParent, nType);
    if (!pNode)
        return nullptr;
    if (n == 0)
        return pNode;
    if (!bMayHoldCR || !memchr(p, m_chCR, n)) {
        if (!FreshText(pNode->m_sText, p, n)) {
            delete pNode;
            return nullptr;
        }
        return pNode;
    }
    // Stored texts have LF line ends only.
    COXByteBuffer text;
    const char* pEnd = p + n;
    while (p < pEnd) {
        const char* pCR = static_cast<const char*>(memchr(p, m_chCR, pEnd - p));
        if (!pCR) {
            text.Append(p, pEnd - p);
            break;
        }
        text.Append(p, pCR - p);
        text.Append(m_chLF);
        p = pCR + 1;
        if (p < pEnd && *p == m_chLF)
            ++p;
    }
    if (text.Failed() || !FreshText(pNode->m_sText, text.Data(), text.Size())) {
        delete pNode;
        return nullptr;
    }
    return pNode;
}

COXParserObject* COXParser::ScanUntil(COXParserElement* pParent, int nType, const char* pszEnd,
                                      const char* pszEndError)
{
    const char* pStart = m_pBufferPos;
    if (!pStart || !*pStart)
        return MakeNode(pParent, nType, nullptr, 0);
    const char* pFound = strstr(pStart, pszEnd);
    if (!pFound) {
        TakeBytes(pStart + strlen(pStart));
        ReportError(ERR_END_OF_BUFFER, "%s", pszEndError);
        return nullptr;
    }
    TakeBytes(pFound + strlen(pszEnd));
    return MakeNode(pParent, nType, pStart, pFound - pStart);
}

COXParserObject* COXParser::ParseComment(COXParserElement* pParent)
{
    const char szEnd[] = {m_chDash, m_chDash, m_chTagEnd, 0};
    return ScanUntil(pParent, COXParserObject::TYPE_COMMENT, szEnd,
                     "Unexpected end of buffer while parsing comment.");
}

COXParserObject* COXParser::ParseProcessingInstruction(COXParserElement* pParent)
{
    const char szEnd[] = {m_chQuestion, m_chTagEnd, 0};
    return ScanUntil(pParent, COXParserObject::TYPE_PROCESSING, szEnd,
                     "Unexpected end of buffer while parsing processing instruction.");
}

COXParserObject* COXParser::ParseMarkup(COXParserElement* pParent)
{
    const char* pStart = m_pBufferPos;
    if (!pStart)
        return nullptr;
    if (strncmp(pStart, "DOCTYPE", 7) == 0)
        return ParseDoctype(pParent);
    if (strncmp(pStart, "[CDATA[", 7) == 0) {
        TakeBytes(pStart + 7);
        const char szEnd[] = {']', ']', m_chTagEnd, 0};
        return ScanUntil(pParent, COXParserObject::TYPE_CDATA, szEnd,
                         "Unexpected end of buffer while CDATA.");
    }
    const char* pEnd = m_chTagEnd ? strchr(pStart, m_chTagEnd) : nullptr;
    if (!pEnd) {
        TakeBytes(pStart + strlen(pStart));
        ReportError(ERR_END_OF_BUFFER, "Unexpected end of buffer while parsing markup.");
        return nullptr;
    }
    TakeBytes(pEnd + 1);
    return MakeNode(pParent, COXParserObject::TYPE_MARKUP, pStart, pEnd - pStart);
}

COXParserObject* COXParser::ParseDoctype(COXParserElement* pParent)
{
    COXByteBuffer text;
    char ch = 0;
    bool bTook;
    while ((bTook = TakeChar(ch)) && ch != '[' && ch != m_chTagEnd)
        text.Append(ch);
    if (bTook && ch == '[') {
        // The internal subset stays in the text, brackets included, so that
        // writing and reading the document again declares the same entities.
        text.Append(ch);
        COXByteBuffer decl;
        bool bInDecl = false;
        while ((bTook = TakeChar(ch)) && ch != ']') {
            text.Append(ch);
            if (!bInDecl) {
                if (ch == '<') {
                    bInDecl = true;
                    decl.Reset();
                }
            } else if (ch == '>') {
                bInDecl = false;
                if (!decl.Failed())
                    DeclareEntity(decl.Data(), decl.Size());
            } else
                decl.Append(ch);
        }
    }
    if (bTook && ch != m_chTagEnd) {
        text.Append(ch);
        while ((bTook = TakeChar(ch)) && ch != m_chTagEnd)
            text.Append(ch);
    }
    if (!bTook) {
        ReportError(ERR_END_OF_BUFFER, "Unexpected end of buffer while parsing DOCTYPE entry.");
        return nullptr;
    }
    if (text.Failed())
        return nullptr;
    return MakeNode(pParent, COXParserObject::TYPE_MARKUP, text.Data(), text.Size());
}

void COXParser::DeclareEntity(const char* pszDecl, size_t nLength)
{
    static const char szEntity[] = "!ENTITY ";
    const size_t nPrefix = sizeof(szEntity) - 1;
    if (nLength <= nPrefix)
        return;
    for (size_t i = 0; i < nPrefix; ++i)
        if (OXLowerAscii(pszDecl[i]) != OXLowerAscii(szEntity[i]))
            return;
    const char* pEnd = pszDecl + nLength;
    const char* pName = pszDecl + nPrefix;
    const char* pSpace = static_cast<const char*>(memchr(pName, ' ', pEnd - pName));
    if (!pSpace)
        return;
    const char* pValue = pSpace + 1;
    while (pValue < pEnd && (*pValue == ' ' || *pValue == '\t'))
        ++pValue;
    const char* pValueEnd = static_cast<const char*>(memchr(pValue, ' ', pEnd - pValue));
    if (!pValueEnd)
        pValueEnd = pEnd;
    CTempText sName(pName, pSpace - pName);
    char* pCopy = OXCopyText(pValue, pValueEnd - pValue);
    if (!sName.Get() || !pCopy) {
        free(pCopy);
        return;
    }
    m_bPlainEntities = false;
    unsigned long dwOld = 0;
    BOOL bHadOld = m_Entities.Lookup(sName.Get(), dwOld);
    if (!m_Entities.Add(sName.Get(), OXValueOf(pCopy))) {
        free(pCopy);
        return;
    }
    // Only declared copies are owned; the built-in texts are static.
    if (bHadOld && !IsBuiltInValue(dwOld))
        free(OXTextOf(dwOld));
}

COXParserObject* COXParser::ParseText(COXParserElement* pParent)
{
    const char* pStart = m_pBufferPos;
    if (!pStart)
        return MakeNode(pParent, COXParserObject::TYPE_TEXT, nullptr, 0);
    const unsigned char* aClass = m_aCharClass;
    const char szStop[] = {m_chTagStart, m_chEntity, m_chCR, 0};
    const char* p = pStart + strcspn(pStart, szStop);
    if (!*p || *p == m_chTagStart) {
        TakeBytesNoCR(p);
        const char* pEnd = p;
        TrimSpace(pStart, pEnd);
        return MakeNode(pParent, COXParserObject::TYPE_TEXT, pStart, pEnd - pStart, false);
    }

    // Entity references or a CR: gather the text with replacements.
    COXByteBuffer* pTextBuffer = TextBuffer();
    if (!pTextBuffer)
        return nullptr;
    COXByteBuffer& text = *pTextBuffer;
    text.Reset();
    text.Append(pStart, p - pStart);
    TakeBytesNoCR(p);
    for (;;) {
        p = m_pBufferPos;
        char c = *p;
        if (!c || c == m_chTagStart)
            break;
        if (c == m_chCR) {
            TakeChar(c);
            text.Append(c);
            continue;
        }
        if (c != m_chEntity) {
            const char* q = p + 1 + strcspn(p + 1, szStop);
            text.Append(p, q - p);
            TakeBytesNoCR(q);
            continue;
        }
        // An entity name holds no line break: white space ends it.
        const char* pName = p + 1;
        const char* q = pName;
        while (!(aClass[static_cast<unsigned char>(*q)] & OXCC_ENTITY_STOP))
            ++q;
        m_nColumn += static_cast<int>(q - p);
        m_pBufferPos = const_cast<char*>(q);
        CTempText sName(pName, q - pName);
        if (!sName.Get())
            return nullptr;
        if (*q == ';') {
            ++m_pBufferPos;
            ++m_nColumn;
            const char* pszValue = GetLiteralString(sName.Get());
            if (pszValue)
                text.Append(pszValue, strlen(pszValue));
            else {
                ReportError(ERR_BAD_ENTITY, "Bad character entity '&%s;' encountered.",
                            sName.Get());
                text.Append(p, q + 1 - p);
            }
            continue;
        }
        SAVEPOS before;
        SaveBufferPos(before);
        char chEnd = 0;
        bool bTook = TakeChar(chEnd);
        ReportError(ERR_BAD_ENTITY, "Missing ';' on character entity '&%s'.", sName.Get());
        text.Append(p, q - p);
        if (!bTook)
            break;
        if (chEnd == m_chTagStart) {
            RestoreBufferPos(before);
            break;
        }
        text.Append(chEnd);
    }
    if (text.Failed())
        return nullptr;
    const char* pText = text.Data();
    const char* pEnd = pText + text.Size();
    TrimSpace(pText, pEnd);
    // Line ends are LF already; a CR here came from a reference and stays.
    return MakeNode(pParent, COXParserObject::TYPE_TEXT, pText, pEnd - pText, false);
}

const char* COXParser::GetLiteralString(const char* pszEntity)
{
    if (!pszEntity)
        return nullptr;
    if (pszEntity[0] == '#') {
        const char* p = pszEntity + 1;
        UINT nBase = 10;
        if (*p == 'x' || *p == 'X') {
            nBase = 16;
            ++p;
        }
        if (!*p)
            return nullptr;
        // Unsigned arithmetic: only the low 8 bits are used, long numbers wrap.
        UINT nValue = 0;
        for (; *p; ++p) {
            UINT nDigit;
            if (*p >= '0' && *p <= '9')
                nDigit = static_cast<UINT>(*p - '0');
            else if (nBase == 16 && *p >= 'a' && *p <= 'f')
                nDigit = static_cast<UINT>(*p - 'a' + 10);
            else if (nBase == 16 && *p >= 'A' && *p <= 'F')
                nDigit = static_cast<UINT>(*p - 'A' + 10);
            else
                return nullptr;
            nValue = nValue * nBase + nDigit;
        }
        s_szLiteral[0] = static_cast<char>(nValue & 0xFF);
        s_szLiteral[1] = 0;
        return s_szLiteral;
    }
    unsigned long dwValue = 0;
    if (!m_Entities.Lookup(pszEntity, dwValue))
        return nullptr;
    return OXTextOf(dwValue);
}

void COXParser::AddObjectToElement(COXParserElement* pElement, COXParserObject* pObject)
{
    if (pObject && (!pElement || !pElement->AddObject(pObject)))
        delete pObject;
}

BOOL COXParser::IsEndTagMissing(const char*, const char*, BOOL)
{
    return FALSE;
}

BOOL COXParser::IgnoreStartTag(COXParserElement*, BOOL)
{
    return FALSE;
}

BOOL COXParser::IgnoreEndTag(const char*)
{
    return FALSE;
}
