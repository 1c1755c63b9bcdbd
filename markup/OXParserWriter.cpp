// Writing a tree back as indented markup, and the texts of the error codes.
#include "OXParser.h"
#include "OXByteBuffer.h"
#include "OXFileIO.h"
#include "OXMarkupChars.h"
#include "OXParserInternal.h"

#include <stdio.h>
#include <string.h>
#include <typeinfo>
#include <atomic>
#include <stddef.h>

namespace {
// Result of GetCharEntity; shared by all parsers.
char s_szCharEntity[256];

// A piece shorter than this is buffered while the buffer is also below this size, so the buffer
// can reach 65535 + 65535 = 131070 bytes before the next piece forces a flush.
const size_t FLUSH_SIZE = 1 << 16;
}  // namespace

// State of one WriteFile call. It lives on that call's stack, and m_pWriteSink points to it only
// while the tree is being written.
struct COXParser::WriteSink {
    // Emit compares its file with this one; output for a different handle bypasses the buffer.
    void* hFile;
    COXByteBuffer buffer;
    bool bBuffered;
    // Stays set once a write has failed. The writers' return values cannot carry this, because
    // WriteObject's results are dropped along the way.
    bool bFailed;
};

// Fast path: succeeds only by appending to the buffer. A full buffer, a large piece, a foreign
// handle, an unbuffered sink or a failed append all fall through to EmitSlow.
inline BOOL COXParser::Emit(void* hFile, const char* p, size_t n)
{
    WriteSink* pSink = m_pWriteSink;
    if (pSink && pSink->hFile == hFile && pSink->bBuffered && pSink->buffer.Size() < FLUSH_SIZE &&
        n < FLUSH_SIZE && pSink->buffer.Append(p, n))
        return TRUE;
    return EmitSlow(hFile, p, n);
}

BOOL COXParser::EmitSlow(void* hFile, const char* p, size_t n)
{
    WriteSink* pSink = m_pWriteSink;
    // With no sink, as when a writing step is called outside WriteFile, the bytes go straight to
    // the handle and the return value is the only report of failure.
    if (!pSink || pSink->hFile != hFile)
        return OXWriteOutputFile(hFile, p, static_cast<UINT>(n));
    // Large pieces go to the file directly rather than through the buffer.
    if (pSink->bBuffered && n < FLUSH_SIZE && FlushSink() && pSink->buffer.Append(p, n))
        return TRUE;
    // Bytes gathered earlier must reach the file before this piece is written directly, or the
    // output would be out of order. With an unbuffered sink there is nothing to flush and this
    // succeeds at once.
    if (!FlushSink())
        return FALSE;
    if (OXWriteOutputFile(hFile, p, static_cast<UINT>(n)))
        return TRUE;
    pSink->bFailed = true;
    return FALSE;
}

inline BOOL COXParser::Emit(void* hFile, const char* psz)
{
    return Emit(hFile, psz, strlen(psz));
}

inline BOOL COXParser::Emit(void* hFile, const COXQuickString& str)
{
    // Uses the string's stored length, which spares the strlen of the overload above; an empty
    // string counts as zero bytes.
    return Emit(hFile, str.GetString(), str.IsEmpty() ? 0 : str.GetLength());
}

namespace {
// The table of virtual operations of COXParser itself, taken while one is being built.
std::atomic<const void* const*> s_pOwnTable{nullptr};

const void* const* TableOf(const COXParser* pParser)
{
    // Under the Itanium ABI an object with virtual functions begins with the pointer to its
    // class's table, so its first word is read as that pointer.
    return *reinterpret_cast<const void* const* const*>(pParser);
}

// The slot of a virtual operation in its class's table: with the Itanium C++ ABI (GCC, clang,
// MinGW) a pointer to a virtual member holds one more than the slot's offset in bytes.
template <class F>
bool SameSlot(const void* const* pTable, const void* const* pOwn, F pfn)
{
    static_assert(sizeof(F) == 2 * sizeof(ptrdiff_t), "pointer to member of the Itanium ABI");
    // The member pointer is two words: the entry, then an adjustment of this. Only the first is
    // copied. On a 64-bit target an entry of 25 means offset 24, so slot 24 / 8 = 3.
    ptrdiff_t nEntry;
    memcpy(&nEntry, &pfn, sizeof(nEntry));
    // An even entry is the address of a non-virtual function and has no slot to compare. Answering
    // false makes UsesOwnWriters fall back to unbuffered output.
    if (!(nEntry & 1))
        return false;
    const size_t nSlot = static_cast<size_t>(nEntry - 1) / sizeof(void*);
    return pTable[nSlot] == pOwn[nSlot];
}
}  // namespace

// Must run while COXParser's own constructor is running. Only then does a derived object still
// point to COXParser's table; called later, it would record the derived table, and overrides would
// compare as equal. Relaxed order is enough, since only the address of a constant table is
// published.
void COXParser::NoteOwnTable()
{
    s_pOwnTable.store(TableOf(this), std::memory_order_relaxed);
}

// Decides both whether WriteFile buffers and whether EncodeText may use its built-in references.
// An exact COXParser passes by type; a derived one passes when each listed slot still holds
// COXParser's function. A new virtual writing step has to join the list, or an override of it
// could write to the file ahead of buffered bytes.
BOOL COXParser::UsesOwnWriters() const
{
    // Output is gathered in a buffer only when no derived class could write to the file
    // itself in between: it overrides none of the writing steps.
    if (&typeid(*this) == &typeid(COXParser))
        return TRUE;
#if defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))
    const void* const* pOwn = s_pOwnTable.load(std::memory_order_relaxed);
    const void* const* pTable = TableOf(this);
    // A null pOwn means that no table has been recorded, and the answer is then no: slower output,
    // but in the right order.
    return pOwn && SameSlot(pTable, pOwn, &COXParser::WriteAttributes) &&
           SameSlot(pTable, pOwn, &COXParser::WriteCData) &&
           SameSlot(pTable, pOwn, &COXParser::WriteComment) &&
           SameSlot(pTable, pOwn, &COXParser::WriteElement) &&
           SameSlot(pTable, pOwn, &COXParser::WriteMarkup) &&
           SameSlot(pTable, pOwn, &COXParser::WriteProcessingInstruction) &&
           SameSlot(pTable, pOwn, &COXParser::WriteText) &&
           SameSlot(pTable, pOwn, &COXParser::WriteObject) &&
           SameSlot(pTable, pOwn, &COXParser::EncodeText) &&
           SameSlot(pTable, pOwn, &COXParser::GetCharEntity);
#else
    // The layout of member pointers differs between targets; ARM, for one, keeps the virtual flag
    // in the second word. Derived parsers therefore write unbuffered here.
    return FALSE;
#endif
}

BOOL COXParser::FlushSink()
{
    WriteSink* pSink = m_pWriteSink;
    if (!pSink || pSink->buffer.Size() == 0)
        return TRUE;
    BOOL bOk = OXWriteOutputFile(pSink->hFile, pSink->buffer.Data(),
                                 static_cast<UINT>(pSink->buffer.Size()));
    // The buffer is emptied even when the write failed, so those bytes are not tried again. A
    // later flush may return TRUE, which is why the failure is kept in bFailed.
    pSink->buffer.Reset();
    if (!bOk)
        pSink->bFailed = true;
    return bOk;
}

BOOL COXParser::WriteFile(const char* pszFileName)
{
    // Checked before the file is created, so an empty tree leaves an existing file of that name
    // untouched.
    if (m_Root.NumObjects() == 0 || !pszFileName)
        return FALSE;
    void* hFile = nullptr;
    if (!OXCreateOutputFile(pszFileName, hFile))
        return FALSE;
    WriteSink sink;
    sink.hFile = hFile;
    sink.bBuffered = UsesOwnWriters() != 0;
    sink.bFailed = false;
    // The earlier sink is put back at the end, so a writing step that itself calls WriteFile does
    // not lose the outer call's buffer.
    WriteSink* pPrevious = m_pWriteSink;
    m_pWriteSink = &sink;
    // Results are ignored on purpose: WriteObject also returns FALSE for blank text, which is no
    // failure. Failed writes show up in sink.bFailed.
    for (int i = 0; i < m_Root.NumObjects(); ++i)
        WriteObject(hFile, m_Root.Object(i), 0);
    // Has to come before m_pWriteSink is restored, because FlushSink finds the buffer through it,
    // and before the file is closed.
    FlushSink();
    m_pWriteSink = pPrevious;
    BOOL bClosed = OXCloseOutputFile(hFile);
    // A failed close counts as a failed write, since the system may report a write error only
    // then.
    return bClosed && !sink.bFailed;
}

BOOL COXParser::WriteTabs(void* hFile, int nLevel)
{
    // No indent string or level 0 is a success with nothing written, so callers can chain this
    // with && at the top level.
    if (!m_pszIndent || !*m_pszIndent || nLevel <= 0)
        return TRUE;
    size_t n = strlen(m_pszIndent);
    for (int i = 0; i < nLevel; ++i)
        if (!Emit(hFile, m_pszIndent, n))
            return FALSE;
    return TRUE;
}

BOOL COXParser::WriteObject(void* hFile, COXParserObject* pObject, int nLevel)
{
    if (!pObject)
        return FALSE;
    switch (pObject->GetType()) {
    case COXParserObject::TYPE_CDATA:
        return WriteCData(hFile, pObject, nLevel);
    case COXParserObject::TYPE_COMMENT:
        return WriteComment(hFile, pObject, nLevel);
    case COXParserObject::TYPE_ELEMENT: {
        // The type is a plain number that COXParserObject's constructor accepts from its caller,
        // so it does not prove the class. The cast turns a mismatched node into FALSE instead of a
        // bad access.
        COXParserElement* pElement = dynamic_cast<COXParserElement*>(pObject);
        return pElement ? WriteElement(hFile, pElement, nLevel) : FALSE;
    }
    case COXParserObject::TYPE_MARKUP:
        return WriteMarkup(hFile, pObject, nLevel);
    case COXParserObject::TYPE_TEXT:
        return WriteText(hFile, pObject, nLevel);
    case COXParserObject::TYPE_PROCESSING:
        return WriteProcessingInstruction(hFile, pObject, nLevel);
    default:
        return FALSE;
    }
}

// Common body of the four writers below. A null or wrongly typed node writes nothing. The text
// goes out as stored, without EncodeText, because character references are not recognized inside
// these constructs.
BOOL COXParser::WriteWrapped(void* hFile, COXParserObject* pObject, int nType, int nLevel,
                             const char* pszOpen, const char* pszClose)
{
    if (!pObject || pObject->GetType() != nType)
        return FALSE;
    return WriteTabs(hFile, nLevel) && Emit(hFile, pszOpen) && Emit(hFile, pObject->m_sText) &&
           Emit(hFile, pszClose);
}

BOOL COXParser::WriteCData(void* hFile, COXParserObject* pObject, int nLevel)
{
    return WriteWrapped(hFile, pObject, COXParserObject::TYPE_CDATA, nLevel, "<![CDATA[",
                        "]]>\r\n");
}

BOOL COXParser::WriteComment(void* hFile, COXParserObject* pObject, int nLevel)
{
    return WriteWrapped(hFile, pObject, COXParserObject::TYPE_COMMENT, nLevel, "<!--", "-->\r\n");
}

BOOL COXParser::WriteMarkup(void* hFile, COXParserObject* pObject, int nLevel)
{
    return WriteWrapped(hFile, pObject, COXParserObject::TYPE_MARKUP, nLevel, "<!", ">\r\n");
}

BOOL COXParser::WriteProcessingInstruction(void* hFile, COXParserObject* pObject, int nLevel)
{
    return WriteWrapped(hFile, pObject, COXParserObject::TYPE_PROCESSING, nLevel, "<?", "?>\r\n");
}

BOOL COXParser::WriteElement(void* hFile, COXParserElement* pElement, int nLevel)
{
    if (!pElement || pElement->GetType() != COXParserObject::TYPE_ELEMENT)
        return FALSE;
    if (!WriteTabs(hFile, nLevel) || !Emit(hFile, "<", 1) || !Emit(hFile, pElement->m_sText) ||
        !WriteAttributes(hFile, pElement))
        return FALSE;
    // Without children the tag closes itself. Otherwise each child starts on its own line one
    // level deeper, so an element holding only a short text takes three lines.
    if (pElement->NumObjects() == 0)
        return Emit(hFile, "/>\r\n", 4);
    if (!Emit(hFile, ">\r\n", 3))
        return FALSE;
    // A child's FALSE must not stop the loop: blank text returns it after writing nothing, and the
    // siblings after it still have to be written.
    for (int i = 0; i < pElement->NumObjects(); ++i)
        WriteObject(hFile, pElement->Object(i), nLevel + 1);
    return WriteTabs(hFile, nLevel) && Emit(hFile, "</", 2) && Emit(hFile, pElement->m_sText) &&
           Emit(hFile, ">\r\n", 3);
}

BOOL COXParser::WriteAttributes(void* hFile, COXParserElement* pElement)
{
    if (!pElement)
        return FALSE;
    for (int i = 0; i < pElement->NumAttributes(); ++i) {
        COXAttribute* pAttribute = pElement->Attribute(i);
        if (!Emit(hFile, " ", 1) || !Emit(hFile, pAttribute->m_sText) || !Emit(hFile, "=", 1))
            return FALSE;
        BOOL bOk;
        if (pAttribute->GetAttributeType() == COXAttribute::ATTR_STRING) {
            // The reader takes either quote: use the one the value does not hold.
            const char* pszValue = pAttribute->GetStringValue();
            // A value without double quotes is put in double quotes, even if it holds apostrophes;
            // one with only double quotes goes in single quotes. A value with both needs the loop
            // below.
            bool bDouble = strchr(pszValue, '"') != nullptr;
            bool bSingle = strchr(pszValue, '\'') != nullptr;
            if (bDouble && !bSingle)
                bOk = Emit(hFile, "'", 1) && Emit(hFile, pszValue) && Emit(hFile, "'", 1);
            else if (!bDouble)
                bOk = Emit(hFile, "\"", 1) && Emit(hFile, pszValue) && Emit(hFile, "\"", 1);
            else {
                bOk = Emit(hFile, "\"", 1);
                // Writes the stretches between double quotes as they are and a reference for each
                // quote. For a"b'c the pieces are a, the reference and b'c. With no quote left, p
                // lands on the terminating NUL and the loop ends.
                for (const char* p = pszValue; bOk && *p;) {
                    const char* pQuote = strchr(p, '"');
                    size_t n = pQuote ? static_cast<size_t>(pQuote - p) : strlen(p);
                    bOk = Emit(hFile, p, n) && (!pQuote || Emit(hFile, "&quot;", 6));
                    p = pQuote ? pQuote + 1 : p + n;
                }
                bOk = bOk && Emit(hFile, "\"", 1);
            }
        } else if (pAttribute->GetAttributeType() == COXAttribute::ATTR_INTEGER) {
            // The longest 32-bit value, -2147483648, takes 11 characters and a NUL, so 16 bytes
            // are enough. Integers are written without quotes.
            char szNumber[16];
            int n = snprintf(szNumber, sizeof(szNumber), "%d", pAttribute->GetIntValue());
            bOk = Emit(hFile, szNumber, static_cast<size_t>(n));
        } else
            bOk = Emit(hFile, "\"\"", 2);
        if (!bOk)
            return FALSE;
    }
    return TRUE;
}

BOOL COXParser::WriteText(void* hFile, COXParserObject* pObject, int nLevel)
{
    if (!pObject || pObject->GetType() != COXParserObject::TYPE_TEXT)
        return FALSE;
    // Encoding comes before the wrapping, so the width is measured on the text as written,
    // references included. The indent is not counted.
    COXQuickString sText = EncodeText(pObject->GetText());
    sText.Trim();
    // FALSE here means only that the text was blank and no line was written.
    if (sText.IsEmpty())
        return FALSE;
    const char* pText = sText.GetString();
    const size_t n = sText.GetLength();
    // Signed and 64 bits wide, so that a zero or negative width compares properly: each word then
    // gets a line of its own.
    const long long nWidth = m_nLineWidth;
    size_t i = 0;
    while (i < n) {
        // The first word always goes on the line. A later word goes on it while
        // the line, with the word and its measure of one more, stays under the
        // width: that is, while the character after the word lies at most
        // width - 2 past the line's start. A line feed ends the line after it.
        const size_t nStart = i;
        size_t nFirst = i;
        while (nFirst < n && !OXIsSpace(pText[nFirst]))
            ++nFirst;
        size_t nEnd;
        if (nFirst >= n)
            nEnd = n;
        else if (pText[nFirst] == m_chLF || static_cast<long long>(nFirst - nStart + 1) >= nWidth)
            nEnd = nFirst + 1;
        else {
            // The check above leaves nWidth at least nFirst - nStart + 2, so nLimit is never
            // before nFirst. With width 10 and a line starting at 0, nLimit is 8.
            const size_t nLimit = static_cast<size_t>(static_cast<long long>(nStart) + nWidth - 2);
            const size_t nHigh = nLimit < n - 1 ? nLimit : n - 1;
            const char* pLF =
                static_cast<const char*>(memchr(pText + nFirst + 1, m_chLF, nHigh - nFirst));
            // The earliest line feed within reach ends the line, even when further words would
            // fit.
            if (pLF)
                nEnd = static_cast<size_t>(pLF - pText) + 1;
            else if (n <= nLimit)
                nEnd = n;
            else {
                // Steps back to the last white space within the limit; the space at nFirst stops
                // it at the latest. For "aaa bbb cccc dd" and width 10, j goes from 8 to 7 and the
                // next line starts at 8 with cccc.
                size_t j = nLimit;
                while (!OXIsSpace(pText[j]))
                    --j;
                nEnd = j + 1;
            }
        }
        if (!WriteTabs(hFile, nLevel) || !Emit(hFile, pText + nStart, nEnd - nStart) ||
            !Emit(hFile, "\r\n", 2))
            return FALSE;
        // nEnd is past nStart in every branch, so the loop always advances, even when a line
        // starts with white space.
        i = nEnd;
    }
    return TRUE;
}

COXQuickString COXParser::EncodeText(const char* pszText) const
{
    COXQuickString sResult;
    if (!pszText || !*pszText)
        return sResult;
    // While writing, the sink knows already.
    const bool bOwn = m_pWriteSink ? m_pWriteSink->bBuffered : UsesOwnWriters() != 0;
    // A derived class may override GetCharEntity, so it is asked about each character. Its result
    // is appended at once because the next call may reuse the same storage; a null result drops
    // the character.
    if (!bOwn) {
        COXParser* pThis = const_cast<COXParser*>(this);
        COXByteBuffer encoded;
        for (const char* p = pszText; *p; ++p) {
            const char* pszEntity = pThis->GetCharEntity(*p);
            if (pszEntity)
                encoded.Append(pszEntity, strlen(pszEntity));
        }
        if (!encoded.Failed() && encoded.Size() < 0xFFFFFFFFu)
            sResult.AssignBytes(encoded.Data(), static_cast<UINT>(encoded.Size()));
        return sResult;
    }
    // The five special characters always get their built-in references, whatever
    // a document declared since.
    static const char szSpecial[] = "<>&'\"";
    size_t nLength = 0;
    for (const char* p = pszText;;) {
        size_t nRun = strcspn(p, szSpecial);
        nLength += nRun;
        p += nRun;
        if (!*p)
            break;
        // These lengths must match the references copied in the second pass, since the buffer is
        // allocated to fit exactly. For a<b&c the sum is 1 + 4 + 1 + 5 + 1 = 12, plus one for the
        // NUL.
        nLength += *p == '&' ? 5 : (*p == '<' || *p == '>') ? 4 : 6;
        ++p;
    }
    // Keeps nLength + 1 within a UINT. A text too long, or a failed allocation below, yields an
    // empty string.
    if (nLength >= 0xFFFFFFFFu)
        return sResult;
    char* pBuffer = sResult.NewBuffer(static_cast<UINT>(nLength + 1));
    if (!pBuffer)
        return sResult;
    char* q = pBuffer;
    for (const char* p = pszText;;) {
        size_t nRun = strcspn(p, szSpecial);
        memcpy(q, p, nRun);
        q += nRun;
        p += nRun;
        if (!*p)
            break;
        const char* pszEntity = *p == '<'    ? "&lt;"
                                : *p == '>'  ? "&gt;"
                                : *p == '&'  ? "&amp;"
                                : *p == '\'' ? "&apos;"
                                             : "&quot;";
        size_t nEntity = strlen(pszEntity);
        memcpy(q, pszEntity, nEntity);
        q += nEntity;
        ++p;
    }
    *q = 0;
    // Passes the buffer to the result with its size, NUL included, and then the text length, one
    // less.
    sResult.Adopt(pBuffer, static_cast<UINT>(nLength + 1), static_cast<UINT>(nLength));
    return sResult;
}

// Searches the entity table, which ends at a null name, for the first entry whose value is exactly
// this one character. Without one, the character itself comes back as a string, so the result is
// never null. It holds only until the next call on any parser.
char* COXParser::GetCharEntity(char ch)
{
    for (const ParserEntity* pEntity = m_Entity; pEntity->pszName; ++pEntity) {
        if (pEntity->pszValue[0] == ch && pEntity->pszValue[1] == 0) {
            snprintf(s_szCharEntity, sizeof(s_szCharEntity), "&%s;", pEntity->pszName);
            return s_szCharEntity;
        }
    }
    s_szCharEntity[0] = ch;
    s_szCharEntity[1] = 0;
    return s_szCharEntity;
}

// Returns string literals, which the caller must not free. A code without a case here gets the
// default text, never null.
const char* COXParser::TranslateErrorCode(int nError)
{
    switch (nError) {
    case ERR_NULL_BUFFER:
        return "NULL buffer passed in";
    case ERR_END_OF_BUFFER:
        return "Unexpected end of buffer";
    case ERR_OUT_OF_MEMORY:
        return "Out of memory";
    case ERR_TOKEN:
        return "Unable to retrieve a token";
    case ERR_ILLEGAL_CHARACTER:
        return "Illegal characters encountered in token";
    case ERR_UNEXPECTED_TOKEN:
        return "Unexpected token type";
    case ERR_MISSING_END_TAG:
        return "Missing end tag";
    case ERR_BAD_ENTITY:
        return "Bad entity string";
    case ERR_BAD_INTEGER:
        return "Bad integer value";
    case ERR_MISSING_BRACKET:
        return "Missing end bracket in tag";
    case ERR_TOO_DEEP:
        return "Elements nested too deeply";
    case ERR_UNEXPECTED_END_TAG:
        return "Unexpected end tag";
    default:
        return "Unknown Error";
    }
}
