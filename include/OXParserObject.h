// A node of a markup tree: its type, text, parent and flags.
#ifndef OXPARSEROBJECT_H
#define OXPARSEROBJECT_H

#include "OXMarkupApi.h"
#include "OXQuickString.h"

#include <new>
#include <stddef.h>

class COXParserElement;

class OX_MARKUP_API COXParserObject {
public:
    // Object type codes.
    enum {
        TYPE_NONE = -1,
        TYPE_ATTRIBUTE = 0,
        TYPE_CDATA = 1,
        TYPE_COMMENT = 2,
        TYPE_ELEMENT = 3,
        TYPE_MARKUP = 4,
        TYPE_TEXT = 5,
        TYPE_PROCESSING = 6
    };

    // Nodes made while a parser reads come from the memory of its tree, others from the heap.
    static void* operator new(size_t nSize);
    static void* operator new(size_t nSize, const std::nothrow_t&) noexcept;
    static void operator delete(void* p, size_t nSize);

    COXParserObject();
    COXParserObject(COXParserElement* pParent, int nType, const char* pszText);
    COXParserObject(const COXParserObject& object);
    COXParserObject& operator=(const COXParserObject& object);
    virtual ~COXParserObject();

    int GetType() const { return m_nType; }
    void SetType(int nType) { m_nType = nType; }
    COXParserElement* GetParent() const;
    void SetParent(COXParserElement* pParent) { m_pParent = pParent; }
    const char* GetText() const { return m_sText.GetString(); }
    BOOL SetText(const char* pszText) { return m_sText.SetString(pszText); }
    BOOL IsText(const char* pszText, BOOL bCaseSensitive) const
    {
        return m_sText.Compare(pszText, bCaseSensitive);
    }
    UINT GetFlags() const { return m_nFlags; }
    void SetFlags(UINT nFlags) { m_nFlags = nFlags; }

protected:
    COXQuickString m_sText;
    int m_nType;
    COXParserElement* m_pParent;
    UINT m_nFlags;

private:
    // The reader makes its nodes in place in the memory of its tree: they need no claim, and
    // their blocks no word before them.
    struct InTree {};
    COXParserObject(COXParserElement* pParent, int nType, InTree)
        : m_nType(nType), m_pParent(pParent), m_nFlags(0)
    {
        m_sText.m_nHome = COXQuickString::HOME_TREE | COXQuickString::HOME_BARE_NODE;
    }
    // Marks the node's strings as parts of a tree's memory when the node was made in it.
    void TakeHome();
    bool IsHomed() const { return m_sText.m_nHome != 0; }

    friend class COXParser;
    friend class COXParserElement;
    friend class COXAttribute;
};

#endif
