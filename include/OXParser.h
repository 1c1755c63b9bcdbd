// Reader and writer of XML-like markup into a tree of COXParserElement nodes.
#ifndef OXPARSER_H
#define OXPARSER_H

#include "OXMarkupApi.h"
#include <stddef.h>
#include "OXQuickString.h"
#include "OXHashTable.h"
#include "OXParserObject.h"
#include "OXAttribute.h"
#include "OXParserElement.h"
#include "OXToken.h"

#if defined(__GNUC__)
#define OX_PRINTF_FORMAT(f, a) __attribute__((format(printf, f, a)))
#else
#define OX_PRINTF_FORMAT(f, a)
#endif

struct ParserEntity {
    const char* pszName;
    const char* pszValue;
};

// The three values belong together: moving the pointer back without the line and column would make
// later errors name the wrong place.
struct SAVEPOS {
    char* pPos;
    int nLine;
    int nColumn;
};

// dwData is 32 bits wide on Windows, even in 64-bit builds, so there it can carry an index or a
// key but not a whole 64-bit pointer.
typedef int (*OXPARSERERRORFN)(int nError, const char* pszMessage, int nLine, int nColumn,
                               unsigned long dwData);

class COXByteBuffer;
class COXMarkupArena;

class OX_MARKUP_API COXParser {
public:
    // Error codes.
    enum {
        ERR_NULL_BUFFER = 101,
        ERR_END_OF_BUFFER = 102,
        ERR_OUT_OF_MEMORY = 103,
        ERR_TOKEN = 104,
        ERR_ILLEGAL_CHARACTER = 105,
        ERR_UNEXPECTED_TOKEN = 106,
        ERR_MISSING_END_TAG = 107,
        ERR_BAD_ENTITY = 108,
        ERR_BAD_INTEGER = 109,
        ERR_MISSING_BRACKET = 110,
        ERR_TOO_DEEP = 111,
        ERR_UNEXPECTED_END_TAG = 201
    };

    // Token codes left in m_Token.
    enum {
        // Negative, so it cannot be mistaken for a real token code; those start at 0.
        TOKEN_NONE = -1,
        TOKEN_START_TAG = 0,
        TOKEN_END_TAG = 1,
        TOKEN_PI_START = 2,
        TOKEN_TAG_END = 4,
        TOKEN_EMPTY_END = 5,
        TOKEN_COMMENT_START = 6,
        TOKEN_MARKUP_START = 7,
        TOKEN_COMMENT_END = 8,
        TOKEN_EQUALS = 9,
        TOKEN_DOUBLE_QUOTE = 10,
        TOKEN_SINGLE_QUOTE = 11,
        TOKEN_OTHER = 12
    };

    // Nesting depth allowed by default; chosen so that reading, copying, writing
    // and deleting a tree that deep fit in the 1 MiB stack of a 32-bit thread.
    enum {
        // 1 MiB over 1000 levels leaves about 1048 bytes of stack a level, so larger locals in a
        // recursive step call for a lower limit.
        DEFAULT_MAX_DEPTH = 1000
    };

    COXParser();
    // Copying is written out because members such as m_pArena, m_pTextBuffer and m_pPending are
    // raw pointers, which a memberwise copy would share between two parsers.
    COXParser(const COXParser& parser);
    COXParser& operator=(const COXParser& parser);
    virtual ~COXParser();

    virtual void Clear();
    virtual const char* TranslateErrorCode(int nError);
    virtual BOOL Initialize();
    virtual BOOL Cleanup();

protected:
    virtual COXParserObject* ParseProcessingInstruction(COXParserElement* pParent);
    virtual COXParserObject* ParseMarkup(COXParserElement* pParent);
    virtual COXParserObject* ParseComment(COXParserElement* pParent);
    virtual COXParserObject* ParseText(COXParserElement* pParent);
    virtual COXParserElement* ParseStartTag(COXParserElement* pParent, int& bEmpty);
    virtual BOOL IsEndTagMissing(const char* pszElement, const char* pszOther, BOOL bEndTag);
    virtual BOOL IgnoreStartTag(COXParserElement* pElement, BOOL bEmpty);
    virtual BOOL IgnoreEndTag(const char* pszName);
    virtual void AddObjectToElement(COXParserElement* pElement, COXParserObject* pObject);
    virtual BOOL ParseAttributes(COXParserElement* pElement);
    virtual BOOL ParseElement(COXParserElement* pElement, int nLevel);
    virtual BOOL ParseEndTag(COXParserElement* pElement, COXQuickString& sName);
    virtual const char* GetLiteralString(const char* pszEntity);

public:
    virtual char* GetCharEntity(char ch);
    virtual COXQuickString EncodeText(const char* pszText) const;

protected:
    virtual BOOL WriteAttributes(void* hFile, COXParserElement* pElement);
    virtual BOOL WriteCData(void* hFile, COXParserObject* pObject, int nLevel);
    virtual BOOL WriteComment(void* hFile, COXParserObject* pObject, int nLevel);
    virtual BOOL WriteElement(void* hFile, COXParserElement* pElement, int nLevel);
    virtual BOOL WriteMarkup(void* hFile, COXParserObject* pObject, int nLevel);
    virtual BOOL WriteProcessingInstruction(void* hFile, COXParserObject* pObject, int nLevel);
    virtual BOOL WriteText(void* hFile, COXParserObject* pObject, int nLevel);
    virtual BOOL WriteObject(void* hFile, COXParserObject* pObject, int nLevel);
    virtual int DefErrorHandler(UINT nError, const char* pszMessage, int nLine, int nColumn,
                                unsigned long dwData);

public:
    // Only attributes and children count, so a root that has nothing but a name is still empty.
    BOOL IsEmpty() const { return m_Root.NumAttributes() == 0 && m_Root.NumObjects() == 0; }
    // The root is a member of the parser, so the caller must not delete it, and the pointer is
    // good only as long as the parser lives.
    COXParserElement* Root() { return &m_Root; }
    BOOL CaseSensitive() const { return m_bCaseSensitive; }
    // Only stores the flag; a tree that has already been read is not looked at again.
    void SetCaseSensitive(BOOL bCaseSensitive) { m_bCaseSensitive = bCaseSensitive; }
    void SetErrorRptFunction(OXPARSERERRORFN pfn, unsigned long dwData);

    // Elements nested deeper than this end the parse with ERR_TOO_DEEP.
    void SetMaxDepth(int nMaxDepth) { m_nMaxDepth = nMaxDepth; }
    int GetMaxDepth() const { return m_nMaxDepth; }

    BOOL Parse(char* pszBuffer);
    BOOL ParseFile(const char* pszFileName);
    BOOL WriteFile(const char* pszFileName);

protected:
    char GetNextChar(int nCount = 1, BOOL bReport = FALSE);
    void UngetChar(int nCount = 1);
    BOOL RemoveWhiteSpace();
    // m_Token is not part of the saved state, so after a restore it still describes the last token
    // read, not the one at the restored position.
    void SaveBufferPos(SAVEPOS& pos) const
    {
        pos.pPos = m_pBufferPos;
        pos.nLine = m_nLine;
        pos.nColumn = m_nColumn;
    }
    // pos holds a raw pointer into the text, so it may only be restored while the buffer it was
    // saved from is still the current one.
    void RestoreBufferPos(const SAVEPOS& pos)
    {
        m_pBufferPos = pos.pPos;
        m_nLine = pos.nLine;
        m_nColumn = pos.nColumn;
    }
    BOOL GetToken(COXToken& token, BOOL bReport);
    BOOL GetNameToken(COXQuickString& str);
    BOOL GetNumberToken(int& nValue);
    BOOL GetStringToken(COXQuickString& str, char chQuote);
    void InsertEntityValue(COXQuickString& str, const char* pszValue);
    char* LoadFile(const char* pszFileName);
    // The implicit this counts as argument 1 and nError as 2, so the format is argument 3 and the
    // checked values begin at 4; a new parameter before pszFormat shifts both numbers.
    int ReportError(UINT nError, const char* pszFormat, ...) OX_PRINTF_FORMAT(3, 4);
    BOOL WriteTabs(void* hFile, int nLevel);

    // Declared without a size, so code that sees only this header cannot use sizeof to count the
    // entries.
    static const ParserEntity m_Entity[];

    char m_chTagStart;
    char m_chTagEnd;
    char m_chSlash;
    char m_chMarkup;
    char m_chQuestion;
    char m_chDash;
    char m_chCR;
    char m_chLF;
    char m_chEnd;
    char m_chEntity;
    const char* m_pszIndent;
    int m_nLineWidth;
    COXHashTable m_Entities;
    BOOL m_bCaseSensitive;
    BOOL m_bStopOnEndTagMismatch;
    // Held by value, so its destructor runs after the body of ~COXParser. Children that live in
    // m_pArena must therefore be let go before that memory is freed.
    COXParserElement m_Root;
    COXToken m_Token;
    char* m_pBufferStart;
    char* m_pBufferPos;
    int m_nLine;
    int m_nColumn;
    OXPARSERERRORFN m_pfnErrorRpt;
    unsigned long m_dwErrorData;
    int m_nMaxDepth;

private:
    struct WriteSink;

    void BuildCharClasses();
    void TakeBytes(const char* pEnd);
    void TakeBytesNoCR(const char* pEnd);
    bool TakeChar(char& ch);
    char TakeOne(BOOL bReport);
    bool SkipSpace();
    BOOL NextToken(COXToken& token, BOOL bReport);
    BOOL IsBuiltInValue(unsigned long dwValue) const;
    void CopyDeclaredEntities();
    void FreeDeclaredEntities();
    void DeclareEntity(const char* pszDecl, size_t nLength);
    COXParserObject* ParseDoctype(COXParserElement* pParent);
    COXParserObject* ScanUntil(COXParserElement* pParent, int nType, const char* pszEnd,
                               const char* pszEndError);
    COXParserObject* MakeNode(COXParserElement* pParent, int nType, const char* p, size_t n,
                              bool bMayHoldCR = true);
    void CopySettings(const COXParser& parser);
    BOOL Emit(void* hFile, const char* p, size_t n);
    BOOL Emit(void* hFile, const char* psz);
    // COXQuickString also converts to const char*, so without this overload such calls would still
    // compile but lose the length the string already knows.
    BOOL Emit(void* hFile, const COXQuickString& str);
    BOOL EmitSlow(void* hFile, const char* p, size_t n);
    BOOL WriteWrapped(void* hFile, COXParserObject* pObject, int nType, int nLevel,
                      const char* pszOpen, const char* pszClose);
    BOOL FlushSink();
    // The Write functions are virtual, so a shortcut around them is valid only while no derived
    // class has replaced one; otherwise its override would be skipped.
    BOOL UsesOwnWriters() const;
    void NoteOwnTable();

    BOOL ReadName(COXQuickString& str, bool bReuse);
    COXByteBuffer* TextBuffer();
    void ReleaseTree();
    bool RootHoldsOnlyArenaNodes() const;
    BOOL ReadElement(COXParserElement* pElement, int nLevel);
    BOOL QuickElement(COXParserElement* pElement, int nLevel, const char*& pPos);
    BOOL HandOver(COXParserElement* pElement, int nLevel, const char* pAt, const char*& pPos,
                  size_t nBase);
    COXParserObject* QuickText(COXParserElement* pParent, const char*& pPos, const char* pStop,
                               bool bOnly);
    COXParserObject* TextNode(COXParserElement* pParent, int nType, const char* pText, size_t n);
    COXParserObject* ListedText(COXParserElement* pElement, const char* pText, size_t n);
    bool QuickTextElement(COXParserElement* pElement, const char* pName, const char*& pPos);
    void Pend(COXParserElement* pElement, size_t nBase, COXParserObject* pNode);
    // Nested elements share one pending array, and nBase is where this element's part begins. With
    // two children of the parent waiting, an inner element starts at 2; after three children of
    // its own the count is 5, and entries 2 to 4 are its list.
    void TakePending(COXParserElement* pElement, size_t nBase);
    // NumObjects counts only the element's own list, so children still pending are invisible to
    // code that inspects the tree in mid-read until they have been handed over.
    void TakeAllPending();
    // n is a size_t, but COXPtrArray counts in int and keeps its capacity in 30 bits, so a list
    // can hold at most 0x3FFFFFFF (1,073,741,823) pointers.
    bool FillList(COXParserElement* pElement, COXPtrArray& arr, void* const* pItems, size_t n);
    COXParserElement* QuickStartTag(COXParserElement* pParent, const char*& pPos, bool& bEmpty);
    COXParserElement* NewElement(COXParserElement* pParent, const char* pName, size_t nName);
    bool NewAttributeList(COXPtrArray& arr, void* const* pItems, int n);
    COXAttribute* NewAttribute(COXParserElement* pParent, const char* pName, size_t nName,
                               const char* pValue, const char* pValueEnd, bool bCopy);
    COXAttribute* CopiedAttribute(COXParserElement* pParent, const char* pName, size_t nName,
                                  const char* pValue, size_t nValue);
    COXAttribute* OddValueAttribute(COXParserElement* pParent, const char* pName, size_t nName,
                                    const char* pValue, const char*& pValueEnd);
    COXParserObject* NewNode(COXParserElement* pParent, int nType);
    COXParserObject* QuickNode(COXParserElement* pParent, int nType, const char* p, size_t n);
    BOOL FreshText(COXQuickString& str, const char* p, size_t n);
    BOOL FreshLongText(COXQuickString& str, const char* p, size_t n);
    // A bare block has no word before it, and HOME_BARE_TEXT in the string's m_nHome is what tells
    // it from other buffers, so buffer and bit have to change together.
    void SetBareText(COXQuickString& str, char* pBuffer, size_t n);
    // A string's own storage is 11 bytes including the NUL, so n may be at most 10: nHead can
    // carry eight bytes and nTail the remaining two.
    static void PutShortText(COXQuickString& str, unsigned long long nHead, unsigned nTail,
                             size_t n);
    bool HasPlainEntities() const;

    // Indexed by byte value, so a char must be cast to unsigned char first: where char is signed,
    // byte 0xE9 is -23 and would index before the table.
    unsigned char m_aCharClass[256];
    int m_nErrorsReported;
    WriteSink* m_pWriteSink;
    COXQuickString m_sEndTagName;  // reused for every end tag
    COXByteBuffer* m_pTextBuffer;  // reused for texts with references
    // Nodes, lists and strings of the tree point into this memory, so it must outlive them;
    // pointers a caller kept from the tree go stale when it is released.
    COXMarkupArena* m_pArena;      // memory of the tree read last
    // The Parse functions are virtual, and a quick path that bypasses them would silently ignore a
    // derived class's override, so it is allowed only when there is none.
    bool m_bQuick;                 // the reading steps are this class's own
    // Describes the contents of m_Entities, so whatever adds, replaces or removes an entity must
    // bring this flag up to date as well.
    bool m_bPlainEntities;         // the entity table holds the five built-in entities only
    // Children read but not yet given to their element: each element's list is cut once, to
    // its size, when its end tag is read.
    struct PendingFrame;
    void** m_pPending;
    size_t m_nPending;
    size_t m_nPendingCapacity;
    PendingFrame* m_pPendingFrame;  // the innermost element being read in bulk
};

#endif
