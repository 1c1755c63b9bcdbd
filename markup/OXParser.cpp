/*
 * Holds the frame of the parser: setup and copying, the reading position, the name, number and
 * string readers, error reporting and the entry points. ParseFile loads a file and hands it to
 * Parse, which clears the last tree, sets the position, prepares an arena for the new nodes and
 * lets ParseElement fill m_Root. The readers share m_pBufferPos, m_nLine and m_nColumn and move
 * them together, over a buffer that ends with a NUL. The entity table stores pointers as numbers,
 * so declared texts are copied and freed here, not by the table.
 */
#include "OXParser.h"
#include "OXByteBuffer.h"
#include "OXFileIO.h"
#include "OXMarkupChars.h"
#include "OXMemory.h"
#include "OXParserInternal.h"

#include <new>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <typeinfo>

namespace {
const size_t ERROR_MESSAGE_SIZE = 512;
}

// The addresses of these values, not their text, mark an entry as built in and not to be freed;
// the null name ends the list.
const ParserEntity COXParser::m_Entity[] = {{"gt", ">"},   {"lt", "<"},    {"amp", "&"},
                                            {"apos", "'"}, {"quot", "\""}, {nullptr, nullptr}};

COXParser::COXParser()
    : m_chTagStart('<'), m_chTagEnd('>'), m_chSlash('/'), m_chMarkup('!'), m_chQuestion('?'),
      m_chDash('-'), m_chCR(13), m_chLF(10), m_chEnd(0), m_chEntity('&'), m_pszIndent("   "),
      m_nLineWidth(80), m_Entities(67), m_bCaseSensitive(TRUE), m_bStopOnEndTagMismatch(TRUE),
      m_pBufferStart(nullptr), m_pBufferPos(nullptr), m_nLine(0), m_nColumn(0),
      m_pfnErrorRpt(nullptr), m_dwErrorData(0), m_nMaxDepth(DEFAULT_MAX_DEPTH),
      m_nErrorsReported(0), m_pWriteSink(nullptr), m_pTextBuffer(nullptr), m_pArena(nullptr),
      m_bQuick(false), m_bPlainEntities(false), m_pPending(nullptr), m_nPending(0),
      m_nPendingCapacity(0), m_pPendingFrame(nullptr)
{
    for (const ParserEntity* pEntity = m_Entity; pEntity->pszName; ++pEntity)
        m_Entities.Add(pEntity->pszName, OXValueOf(pEntity->pszValue));
    BuildCharClasses();
    NoteOwnTable();
}

COXParser::COXParser(const COXParser& parser)
    : m_Entities(parser.m_Entities), m_Root(parser.m_Root), m_pWriteSink(nullptr),
      m_pTextBuffer(nullptr), m_pArena(nullptr), m_bQuick(false), m_bPlainEntities(false),
      m_pPending(nullptr), m_nPending(0), m_nPendingCapacity(0), m_pPendingFrame(nullptr)
{
    CopySettings(parser);
    // The copied table still points to the other parser's texts; without this both destructors
    // would free them.
    CopyDeclaredEntities();
    NoteOwnTable();
}

COXParser& COXParser::operator=(const COXParser& parser)
{
    if (&parser == this)
        return *this;
    // Must come before the table is overwritten, which would lose the only pointers to the
    // declared texts.
    FreeDeclaredEntities();
    m_Entities = parser.m_Entities;
    CopyDeclaredEntities();
    m_Root = parser.m_Root;
    CopySettings(parser);
    return *this;
}

COXParser::~COXParser()
{
    // The tree goes before the arena its nodes were cut from, and the declared texts before the
    // table that points to them.
    Clear();
    FreeDeclaredEntities();
    delete m_pTextBuffer;
    delete m_pArena;
    free(m_pPending);
}

COXByteBuffer* COXParser::TextBuffer()
{
    if (!m_pTextBuffer)
        m_pTextBuffer = new (std::nothrow) COXByteBuffer;
    return m_pTextBuffer;
}

void COXParser::CopySettings(const COXParser& parser)
{
    m_chTagStart = parser.m_chTagStart;
    m_chTagEnd = parser.m_chTagEnd;
    m_chSlash = parser.m_chSlash;
    m_chMarkup = parser.m_chMarkup;
    m_chQuestion = parser.m_chQuestion;
    m_chDash = parser.m_chDash;
    m_chCR = parser.m_chCR;
    m_chLF = parser.m_chLF;
    m_chEnd = parser.m_chEnd;
    m_chEntity = parser.m_chEntity;
    m_pszIndent = parser.m_pszIndent;
    m_nLineWidth = parser.m_nLineWidth;
    m_bCaseSensitive = parser.m_bCaseSensitive;
    m_bStopOnEndTagMismatch = parser.m_bStopOnEndTagMismatch;
    m_Token = parser.m_Token;
    m_pBufferStart = parser.m_pBufferStart;
    m_pBufferPos = parser.m_pBufferPos;
    m_nLine = parser.m_nLine;
    m_nColumn = parser.m_nColumn;
    m_pfnErrorRpt = parser.m_pfnErrorRpt;
    m_dwErrorData = parser.m_dwErrorData;
    m_nMaxDepth = parser.m_nMaxDepth;
    m_nErrorsReported = parser.m_nErrorsReported;
    memcpy(m_aCharClass, parser.m_aCharClass, sizeof(m_aCharClass));
}

BOOL COXParser::IsBuiltInValue(unsigned long dwValue) const
{
    for (const ParserEntity* pEntity = m_Entity; pEntity->pszName; ++pEntity)
        if (OXValueOf(pEntity->pszValue) == dwValue)
            return TRUE;
    return FALSE;
}

void COXParser::CopyDeclaredEntities()
{
    // The table copy shares the source's declared texts: give this parser its own.
    HashNode* pos = m_Entities.GetStartPosition();
    while (pos) {
        const char* pszKey = nullptr;
        unsigned long dwValue = 0;
        m_Entities.GetNextAssoc(pos, pszKey, dwValue);
        if (IsBuiltInValue(dwValue))
            continue;
        const char* pszValue = OXTextOf(dwValue);
        char* pCopy = OXCopyText(pszValue, strlen(pszValue));
        // The key is already there, so Add only swaps the value and the running iteration stays
        // valid.
        if (pCopy)
            m_Entities.Add(pszKey, OXValueOf(pCopy));
        else {
            // pos already points past this entry, so dropping it is safe here.
            m_Entities.Remove(pszKey);
        }
    }
}

// Frees declared texts and then empties the table, built-in entries included; a parser that stays
// in use needs them filled in again, as operator= does.
void COXParser::FreeDeclaredEntities()
{
    HashNode* pos = m_Entities.GetStartPosition();
    while (pos) {
        const char* pszKey = nullptr;
        unsigned long dwValue = 0;
        m_Entities.GetNextAssoc(pos, pszKey, dwValue);
        if (!IsBuiltInValue(dwValue))
            free(OXTextOf(dwValue));
    }
    m_Entities.RemoveAll();
}

// True only when the table holds exactly the built-in entities with their own values. Keys are
// unique in it, so a count of 5, the array's 6 entries less the null one, proves that none is
// missing. A redeclared "amp" fails on its address even with the same text.
bool COXParser::HasPlainEntities() const
{
    int nFound = 0;
    HashNode* pos = m_Entities.GetStartPosition();
    while (pos) {
        const char* pszKey = nullptr;
        unsigned long dwValue = 0;
        m_Entities.GetNextAssoc(pos, pszKey, dwValue);
        const ParserEntity* pEntity = m_Entity;
        while (pEntity->pszName && strcmp(pEntity->pszName, pszKey) != 0)
            ++pEntity;
        if (!pEntity->pszName || OXValueOf(pEntity->pszValue) != dwValue)
            return false;
        ++nFound;
    }
    return nFound == static_cast<int>(sizeof(m_Entity) / sizeof(m_Entity[0])) - 1;
}

// Looks at the root's direct children only; for deeper nodes ReleaseTree relies on IsSimple().
bool COXParser::RootHoldsOnlyArenaNodes() const
{
    for (int i = 0; i < m_Root.m_arrObjects.GetSize(); ++i) {
        const COXParserObject* pObject =
            static_cast<const COXParserObject*>(m_Root.m_arrObjects.GetAt(i));
        if (COXParserElement::ArenaOf(pObject) != m_pArena ||
            !COXParserElement::IsPlainNode(pObject))
            return false;
    }
    return true;
}

void COXParser::ReleaseTree()
{
    if (m_pArena && m_pArena->IsSimple() && RootHoldsOnlyArenaNodes()) {
        // Nothing of the tree holds memory outside the arena and nothing outside it holds a
        // block of it: no node needs a visit.
        m_Root.m_arrObjects.RemoveAll();
        // The root lives outside the arena, so its own attributes are cleared separately.
        m_Root.ClearAttributes();
        m_pArena->Release(true);
        return;
    }
    // Nodes are freed first, each block counting down its chunk. A chunk with 3 blocks cut and 2
    // freed stands at -2; Release adds 3, leaving 1, and the last free returns it.
    m_Root.Clear();
    if (m_pArena)
        m_pArena->Release(false);
}

// Leaves the declared entities, the settings and the error count as they are, and does not free
// the buffer.
void COXParser::Clear()
{
    m_Token.Clear();
    ReleaseTree();
    m_nLine = 0;
    m_nColumn = 0;
    m_pBufferStart = nullptr;
    m_pBufferPos = nullptr;
}

BOOL COXParser::Initialize()
{
    m_pBufferPos = m_pBufferStart;
    m_nLine = 1;
    m_nColumn = 1;
    m_Root.SetName("[Root]");
    m_Root.SetParent(nullptr);
    return TRUE;
}

BOOL COXParser::Cleanup()
{
    return TRUE;
}

void COXParser::SetErrorRptFunction(OXPARSERERRORFN pfn, unsigned long dwData)
{
    m_pfnErrorRpt = pfn;
    m_dwErrorData = dwData;
}

// Builds one set of flag bits per byte value, so that scanning loops test a character with one
// lookup. It depends on the syntax characters and has to run again after they change, as Parse
// does each time.
void COXParser::BuildCharClasses()
{
    memset(m_aCharClass, 0, sizeof(m_aCharClass));
    for (int c = 0; c < 256; ++c) {
        char ch = static_cast<char>(c);
        if (OXIsSpace(ch))
            m_aCharClass[c] |= OXCC_SPACE | OXCC_ENTITY_STOP;
        if (OXIsNameChar(ch))
            m_aCharClass[c] |= OXCC_NAME;
    }
    m_aCharClass[0] |= OXCC_ENTITY_STOP;
    m_aCharClass[static_cast<unsigned char>(m_chTagStart)] |= OXCC_ENTITY_STOP;
    m_aCharClass[static_cast<unsigned char>(m_chCR)] |= OXCC_LINE;
    m_aCharClass[static_cast<unsigned char>(m_chLF)] |= OXCC_LINE;
    m_aCharClass[static_cast<unsigned char>(';')] |= OXCC_ENTITY_STOP;
    for (int c = 0; c < 256; ++c)
        if (m_aCharClass[c] & OXCC_NAME)
            m_aCharClass[c] |= OXCC_PLAIN;
    // Taken out last, because '-' is a name character too: it keeps OXCC_NAME but loses
    // OXCC_PLAIN, while a letter keeps both.
    const char aSyntax[] = {m_chTagStart, m_chTagEnd, m_chSlash, m_chDash, m_chEnd,
                            m_chCR,       m_chLF,     '=',       '"',      '\''};
    for (char ch : aSyntax)
        m_aCharClass[static_cast<unsigned char>(ch)] &= static_cast<unsigned char>(~OXCC_PLAIN);
}

// Reading position.

void COXParser::TakeBytes(const char* pEnd)
{
    // The run holds no NUL; CR LF counts as one line break, as GetNextChar takes it. A CR
    // right before pEnd counts as a break of its own, so runs never end inside a pair.
    const char* p = m_pBufferPos;
    const char chCR = m_chCR;
    const char chLF = m_chLF;
    const size_t n = static_cast<size_t>(pEnd - p);
    int nBreaks = 0;
    // An LF counts, and a CR counts unless an LF follows within the run. In "a\r\nb\n" the CR adds
    // 0 and the LFs 1 each: 2 breaks.
    for (size_t i = 0; i < n; ++i)
        nBreaks += (p[i] == chLF) | (p[i] == chCR && (i + 1 == n || p[i + 1] != chLF));
    if (nBreaks) {
        const char* pLast = pEnd;
        // Needs no bound check because nBreaks says that the run holds a break. For "ab\ncd" pLast
        // ends at 'c' and the column becomes 2.
        while (pLast[-1] != chLF && pLast[-1] != chCR)
            --pLast;
        m_nLine += nBreaks;
        m_nColumn = static_cast<int>(pEnd - pLast);
    } else
        m_nColumn += static_cast<int>(n);
    m_pBufferPos = const_cast<char*>(pEnd);
}

char COXParser::GetNextChar(int nCount, BOOL bReport)
{
    if (!m_pBufferPos) {
        if (bReport)
            ReportError(ERR_NULL_BUFFER, "NULL buffer supplied.");
        return m_chEnd;
    }
    char ch = m_chEnd;
    for (int i = 0; i < nCount; ++i) {
        if (!TakeChar(ch)) {
            if (bReport)
                ReportError(ERR_END_OF_BUFFER, "Unexpected end of buffer.");
            return m_chEnd;
        }
    }
    return ch;
}

void COXParser::UngetChar(int nCount)
{
    if (!m_pBufferPos || !m_pBufferStart)
        return;
    for (int i = 0; i < nCount && m_pBufferPos > m_pBufferStart; ++i) {
        char* p = --m_pBufferPos;
        // In a CR LF pair only the LF is a break, so giving back both bytes moves up one line, not
        // two.
        bool bBreak = *p == m_chLF || (*p == m_chCR && p[1] != m_chLF);
        if (!bBreak) {
            --m_nColumn;
            continue;
        }
        --m_nLine;
        // Characters between this break and the one before it, a CR LF pair as one.
        int nColumn = 0;
        for (const char* q = p; q > m_pBufferStart; --q) {
            char c = q[-1];
            if (c == m_chLF || c == m_chCR)
                break;
            ++nColumn;
        }
        m_nColumn = nColumn;
    }
}

BOOL COXParser::RemoveWhiteSpace()
{
    return SkipSpace();
}

// Tokens. Characters looked at and not used are given back by restoring a
// saved position, so nothing taken before is read twice, even at the end.

BOOL COXParser::GetToken(COXToken& token, BOOL bReport)
{
    return NextToken(token, bReport);
}

BOOL COXParser::GetNameToken(COXQuickString& str)
{
    return ReadName(str, false);
}

// Reads a name up to, but not including, the tag end, a slash, '=' or white space: from "item id="
// it takes "item" and stops at the space. If such a character comes at once the result is TRUE
// with an empty name, so success does not mean that a name was found. A name that runs into the
// end of the buffer is an error.
BOOL COXParser::ReadName(COXQuickString& str, bool bReuse)
{
    if (bReuse)
        str.AssignReusing("", 0);
    else
        str.Empty();
    const char* pStart = m_pBufferPos;
    if (!pStart)
        return FALSE;
    const char* p = pStart;
    while (m_aCharClass[static_cast<unsigned char>(*p)] & OXCC_NAME)
        ++p;
    // Name characters hold no line break: the column moves by the name's length.
    m_nColumn += static_cast<int>(p - pStart);
    m_pBufferPos = const_cast<char*>(p);
    char c = *p;
    if (!c) {
        ReportError(ERR_END_OF_BUFFER, "Unexpected end of buffer while name.");
        return FALSE;
    }
    if (c == m_chTagEnd || c == m_chSlash || c == '=' || OXIsSpace(c)) {
        if (p == pStart)
            return TRUE;
        UINT nLength = static_cast<UINT>(p - pStart);
        return bReuse ? str.AssignReusing(pStart, nLength) : str.AssignBytes(pStart, nLength);
    }
    // Taken before the report, so the reported position lies past the bad character and reading on
    // does not meet it again.
    GetNextChar(1, FALSE);
    ReportError(ERR_ILLEGAL_CHARACTER, "Illegal character (%c) encountered while parsing name.", c);
    return FALSE;
}

// Reads an optional sign and digits and leaves the position at the first other character. Without
// digits the value is 0 and the result TRUE; a number that runs into the end of the buffer is an
// error and leaves nValue as it was.
BOOL COXParser::GetNumberToken(int& nValue)
{
    const char* pStart = m_pBufferPos;
    if (!pStart)
        return FALSE;
    const char* p = pStart;
    bool bNegative = false;
    if (*p == '-') {
        bNegative = true;
        ++p;
    } else if (*p == '+')
        ++p;
    // Unsigned arithmetic: long digit strings wrap instead of overflowing.
    UINT nDigits = 0;
    while (*p >= '0' && *p <= '9') {
        nDigits = nDigits * 10 + static_cast<UINT>(*p - '0');
        ++p;
    }
    m_nColumn += static_cast<int>(p - pStart);
    m_pBufferPos = const_cast<char*>(p);
    if (!*p) {
        ReportError(ERR_END_OF_BUFFER, "Unexpected end of buffer while parsing integer.");
        return FALSE;
    }
    // For "-12 " nDigits is 12 and 0u - 12 = 4294967284, which converts to -12.
    nValue = static_cast<int>(bNegative ? 0u - nDigits : nDigits);
    return TRUE;
}

// Starts right after the opening quote and takes the closing one without storing it; an empty
// string succeeds. Without a CR the text is copied in one piece.
BOOL COXParser::GetStringToken(COXQuickString& str, char chQuote)
{
    str.Empty();
    const char* pStart = m_pBufferPos;
    if (!pStart)
        return FALSE;
    const char szStop[] = {chQuote, m_chCR, 0};
    const char* p = pStart + strcspn(pStart, szStop);
    // The character itself is tested too, so that the end of the buffer never passes for a closing
    // quote.
    if (*p == chQuote && *p) {
        BOOL bOk = p == pStart || str.AssignBytes(pStart, static_cast<UINT>(p - pStart));
        TakeBytesNoCR(p + 1);
        return bOk;
    }
    // A CR inside: gather character by character, line ends as LF.
    COXByteBuffer text;
    text.Append(pStart, p - pStart);
    TakeBytesNoCR(p);
    char ch;
    while (TakeChar(ch)) {
        if (ch == chQuote) {
            if (text.Failed())
                return FALSE;
            return text.Size() == 0 || str.AssignBytes(text.Data(), static_cast<UINT>(text.Size()));
        }
        text.Append(ch);
    }
    ReportError(ERR_END_OF_BUFFER, "Unexpected end of buffer while parsing string.");
    return FALSE;
}

void COXParser::InsertEntityValue(COXQuickString& str, const char* pszValue)
{
    str.AddString(pszValue);
}

char* COXParser::LoadFile(const char* pszFileName)
{
    if (!pszFileName)
        return nullptr;
    return OXLoadFileBuffer(pszFileName);
}

// Counts the error, formats it, cut to 511 characters, and passes it with the current line and
// column to the host's handler or, without one, to DefErrorHandler. The handler's answer is
// returned, but the readers here ignore it and fail anyway.
int COXParser::ReportError(UINT nError, const char* pszFormat, ...)
{
    char szMessage[ERROR_MESSAGE_SIZE];
    va_list args;
    va_start(args, pszFormat);
    vsnprintf(szMessage, sizeof(szMessage), pszFormat, args);
    va_end(args);
    szMessage[sizeof(szMessage) - 1] = 0;
    ++m_nErrorsReported;
    // The host may look at the tree: it holds everything read so far, as the steps build it.
    TakeAllPending();
    // What the host makes in its handler is its own, not part of the tree being read.
    COXMarkupArena* pReading = OXMemSetReading(nullptr);
    int nResult =
        m_pfnErrorRpt
            ? m_pfnErrorRpt(static_cast<int>(nError), szMessage, m_nLine, m_nColumn, m_dwErrorData)
            : DefErrorHandler(nError, szMessage, m_nLine, m_nColumn, m_dwErrorData);
    OXMemSetReading(pReading);
    return nResult;
}

int COXParser::DefErrorHandler(UINT, const char*, int, int, unsigned long)
{
    return 0;
}

BOOL COXParser::Parse(char* pszBuffer)
{
    if (!pszBuffer)
        return FALSE;
    // Clear resets m_pBufferStart, so it comes before the new buffer is set, and Initialize after.
    Clear();
    m_pBufferStart = pszBuffer;
    Initialize();
    BuildCharClasses();
    if (!m_pArena)
        m_pArena = new (std::nothrow) COXMarkupArena;
    COXMarkupArena* pPrevious = nullptr;
    if (m_pArena) {
        // Each call claims the arena anew, so one parser can serve different threads one after the
        // other; OXMemAllocFor cuts blocks only for the claiming thread.
        m_pArena->ClaimForThisThread();
        m_pArena->SetRoot(&m_Root);
        // A derived parser's steps may keep what they make: its tree goes node by node.
        m_pArena->SetSimple(&typeid(*this) == &typeid(COXParser));
        pPrevious = OXMemSetReading(m_pArena);
    }
    // Reading in bulk builds what the steps build, for the usual syntax characters only (a copy
    // of a derived parser may have others); a derived class's steps are always asked.
    m_bQuick = &typeid(*this) == &typeid(COXParser) && m_chTagStart == '<' && m_chTagEnd == '>' &&
               m_chSlash == '/' && m_chMarkup == '!' && m_chQuestion == '?' && m_chDash == '-' &&
               m_chCR == '\r' && m_chLF == '\n' && m_chEnd == 0 && m_chEntity == '&';
    m_bPlainEntities = m_bQuick && HasPlainEntities();
    BOOL bResult = ParseElement(&m_Root, 0);
    // Restores what was set before, so a parser run while another one reads does not disturb it.
    if (m_pArena)
        OXMemSetReading(pPrevious);
    // A buffer grown for one huge text is not kept for later documents.
    if (m_pTextBuffer && m_pTextBuffer->Capacity() > (256u << 10)) {
        delete m_pTextBuffer;
        m_pTextBuffer = nullptr;
    }
    if (m_nPendingCapacity > (32u << 10)) {
        free(m_pPending);
        m_pPending = nullptr;
        m_nPendingCapacity = 0;
    }
    Cleanup();
    return bResult;
}

BOOL COXParser::ParseFile(const char* pszFileName)
{
    char* pBuffer = LoadFile(pszFileName);
    if (!pBuffer)
        return FALSE;
    BOOL bResult = Parse(pBuffer);
    // The buffer goes once Parse is done, so nothing in the tree may point into it.
    OXFreeFileBuffer(pBuffer);
    return bResult;
}
