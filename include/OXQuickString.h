// Growable NUL-terminated byte string with a fixed grow step.
#ifndef OXQUICKSTRING_H
#define OXQUICKSTRING_H

#include "OXMarkupApi.h"

#include <string.h>

class COXParser;
class COXParserObject;
class COXAttribute;
class COXParserElement;

class OX_MARKUP_API COXQuickString {
public:
    COXQuickString() : m_nHome(0) { Init(); }
    COXQuickString(const char* psz);
    COXQuickString(const COXQuickString& str);
    virtual ~COXQuickString();

    void Empty();
    BOOL IsEmpty() const;

    BOOL SetString(const char* psz);
    BOOL SetString(const char* psz, int nCount);
    BOOL Append(char ch);
    BOOL AddString(const char* psz);
    BOOL AddString(const char* psz, int nCount);

    const char* GetString() const;
    operator const char*() const { return GetString(); }
    UINT GetLength() const { return m_nLength; }

    BOOL SetLength(UINT nLength);
    void SetGrowBy(UINT nGrowBy);
    UINT GetGrowBy() const { return m_nGrowBy; }

    BOOL Compare(const char* psz, BOOL bCaseSensitive) const;
    BOOL operator==(const char* psz) const { return Compare(psz, TRUE); }
    BOOL operator==(const COXQuickString& str) const { return Compare(str.GetString(), TRUE); }
    BOOL operator!=(const char* psz) const { return !Compare(psz, TRUE); }
    BOOL operator!=(const COXQuickString& str) const { return !Compare(str.GetString(), TRUE); }

    void operator=(const char* psz);
    void operator=(const COXQuickString& str);
    void operator+=(const char* psz);
    void operator+=(const COXQuickString& str);

    BOOL Strip();
    BOOL TrimRight();
    BOOL TrimLeft();
    BOOL Trim();

    UINT NumTokens(char chSep) const;
    COXQuickString GetToken(int nIndex, char chSep) const;

protected:
    void Init()
    {
        m_pBuffer = nullptr;
        m_nBufferSize = 0;
        m_nLength = 0;
        m_nGrowBy = 10;
    }
    char* AllocBuffer(UINT nSize);

    char* m_pBuffer;
    UINT m_nBufferSize;
    UINT m_nLength;
    UINT m_nGrowBy;

private:
    enum {
        INLINE_SIZE = 11
    };
    // m_nHome bits.
    enum {
        HOME_TREE = 1,       // part of a node of a parser's tree
        HOME_BARE_NODE = 2,  // that node was made in place by the reader (m_sText only)
        HOME_BARE_TEXT = 4   // the buffer is a block of the tree without a word before it
    };

    // A buffer of nSize bytes: the string's own storage when it is that small
    // (which may be the current buffer), otherwise a new block.
    char* NewBuffer(UINT nSize);
    void ReleaseBuffer();
    // Takes ownership of a buffer already holding nLength bytes and a NUL.
    void Adopt(char* pBuffer, UINT nBufferSize, UINT nLength);
    BOOL AssignBytes(const char* p, UINT nLength);
    // AssignBytes for a string that holds nothing yet; short texts are copied without a call.
    BOOL AssignFresh(const char* p, UINT nLength)
    {
        if (nLength >= INLINE_SIZE)
            return AssignBytes(p, nLength);
        CopyShort(p, nLength);
        m_pBuffer = m_szInline;
        m_nBufferSize = nLength + 1;
        m_nLength = nLength;
        m_nGrowBy = 10;
        return TRUE;
    }
    // Copies nLength < INLINE_SIZE bytes and a NUL into the string's own storage.
    void CopyShort(const char* p, UINT nLength)
    {
        // Two overlapping fixed-size moves instead of a call.
        if (nLength >= 8) {
            memcpy(m_szInline, p, 8);
            memcpy(m_szInline + nLength - 8, p + nLength - 8, 8);
        } else if (nLength >= 4) {
            memcpy(m_szInline, p, 4);
            memcpy(m_szInline + nLength - 4, p + nLength - 4, 4);
        } else if (nLength) {
            // One to three bytes: first, middle and last, which may coincide.
            m_szInline[0] = p[0];
            m_szInline[nLength >> 1] = p[nLength >> 1];
            m_szInline[nLength - 1] = p[nLength - 1];
        }
        m_szInline[nLength] = 0;
    }
    // As AssignBytes, but keeps a buffer that is large enough.
    BOOL AssignReusing(const char* p, UINT nLength);
    BOOL AppendBytes(const char* p, UINT n);
    // Short texts (names, small values) need no block of their own.
    char m_szInline[INLINE_SIZE];
    // Where the string and its buffer live (HOME_ bits): a string in a node of a parser's tree
    // takes its buffers from the memory of that tree.
    unsigned char m_nHome;

    friend class COXParser;
    friend class COXParserObject;
    friend class COXAttribute;
    friend class COXParserElement;
};

#endif
