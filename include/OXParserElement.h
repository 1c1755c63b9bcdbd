// A markup element: a named node that owns its children and attributes.
#ifndef OXPARSERELEMENT_H
#define OXPARSERELEMENT_H

#include "OXParserObject.h"
#include "OXAttribute.h"
#include "OXPtrArray.h"

class COXMarkupArena;

class OX_MARKUP_API COXParserElement : public COXParserObject {
public:
    COXParserElement();
    COXParserElement(COXParserElement* pParent, const char* pszName);
    COXParserElement(const COXParserElement& element);
    COXParserElement& operator=(const COXParserElement& element);
    virtual ~COXParserElement();

    // The name is kept in the inherited m_sText, so SetText renames the element too, and the
    // returned pointer is good only until the name changes.
    const char* GetName() const { return GetText(); }
    BOOL SetName(const char* pszName) { return SetText(pszName); }
    BOOL IsName(const char* pszName, BOOL bCaseSensitive) const
    {
        return IsText(pszName, bCaseSensitive);
    }

    int NumObjects() const { return m_arrObjects.GetSize(); }
    COXParserObject* Object(int nIndex) const;
    int NumAttributes() const { return m_arrAttributes.GetSize(); }
    COXAttribute* Attribute(int nIndex) const;

    // The element owns what it is given, so pObject must not be a local variable or stay in the
    // list of a second parent.
    COXParserObject* AddObject(COXParserObject* pObject);
    COXParserElement* AddElement(const char* pszName);
    COXParserObject* InsertObject(int nIndex, COXParserObject* pObject);
    COXParserElement* InsertElement(int nIndex, const char* pszName);
    COXParserObject* MoveObject(int nIndex, COXParserObject* pObject);
    BOOL DelObject(int nIndex);
    BOOL DelObject(COXParserObject* pObject);
    void ClearObjects();

    COXAttribute* AddAttribute(COXAttribute* pAttribute);
    COXAttribute* AddAttribute(const char* pszName, const char* pszValue);
    COXAttribute* AddAttribute(const char* pszName, int nValue);
    BOOL DelAttribute(int nIndex);
    BOOL DelAttribute(COXAttribute* pAttribute);
    void ClearAttributes();

    void Clear();

    COXParserElement* FindElement(const char* pszPath, BOOL bCaseSensitive);
    COXAttribute* FindAttribute(const char* pszName, bool bCaseSensitive);
    // This form needs all three arguments: FindAttribute("id", "5") still compiles, but the
    // pointer converts to bool and the name-only form runs with bCaseSensitive true.
    COXAttribute* FindAttribute(const char* pszName, const char* pszValue, bool bCaseSensitive);
    COXAttribute* FindAttribute(const char* pszName, int nValue, bool bCaseSensitive);

protected:
    // The lists hold untyped pointers and cannot run node destructors, so taking an entry out of a
    // list does not destroy the node.
    COXPtrArray m_arrObjects;
    COXPtrArray m_arrAttributes;

private:
    COXParserElement(COXParserElement* pParent, InTree inTree)
        : COXParserObject(pParent, TYPE_ELEMENT, inTree)
    {
        // SetHome only sets a flag: the lists stay empty without a block, and later growth takes
        // its memory from the tree.
        m_arrObjects.SetHome();
        m_arrAttributes.SetHome();
    }
    static COXMarkupArena* ArenaOf(const COXParserObject* pObject);
    static bool IsPlainNode(const COXParserObject* pObject);
    void NoteAdopted(const COXParserObject* pObject);
    BOOL CopyContent(const COXParserElement& source, COXPtrArray& arrObjects,
                     COXPtrArray& arrAttributes);
    // Hanging an element beneath itself or a descendant would close a loop that a recursive walk
    // never leaves; this is the test for that case.
    BOOL IsSelfOrAncestorOf(const COXParserObject* pObject) const;
    static void DeleteAll(COXPtrArray& arr);
    friend class COXParser;
};

#endif
