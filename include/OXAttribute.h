// An attribute of a markup element: a name with a string or an integer value.
#ifndef OXATTRIBUTE_H
#define OXATTRIBUTE_H

#include "OXParserObject.h"

class OX_MARKUP_API COXAttribute : public COXParserObject {
public:
    enum {
        ATTR_NONE = -1,
        ATTR_STRING = 0,
        ATTR_INTEGER = 1
    };

    COXAttribute();
    COXAttribute(const char* pszName, const char* pszValue);
    COXAttribute(const char* pszName, int nValue);
    COXAttribute(const COXAttribute& attribute);
    COXAttribute& operator=(const COXAttribute& attribute);
    virtual ~COXAttribute();

    const char* GetName() const { return GetText(); }
    BOOL SetName(const char* pszName) { return SetText(pszName); }
    BOOL IsName(const char* pszName, BOOL bCaseSensitive) const
    {
        return IsText(pszName, bCaseSensitive);
    }

    int GetAttributeType() const { return static_cast<int>(m_nFlags); }
    void SetAttributeType(int nType) { m_nFlags = static_cast<UINT>(nType); }

    // Integer values are formatted into one buffer shared by all attributes,
    // overwritten by the next call that needs it.
    const char* GetStringValue();
    int GetIntValue() const;
    void SetValue(const char* pszValue);
    void SetValue(int nValue);
    BOOL IsValue(const char* pszValue, BOOL bCaseSensitive) const;

protected:
    COXQuickString m_sValue;
    int m_nValue;

private:
    // A string attribute of a tree read by the parser, made in place in the tree's memory.
    COXAttribute(COXParserElement* pParent, InTree inTree)
        : COXParserObject(pParent, TYPE_ATTRIBUTE, inTree), m_nValue(0)
    {
        m_sValue.m_nHome = COXQuickString::HOME_TREE;
        m_nFlags = static_cast<UINT>(ATTR_STRING);
    }

    friend class COXParser;
};

#endif
