/*
 * Implements an attribute whose value is either a string or an integer, with the type flag
 * deciding which member counts. Both SetValue overloads store the value first and the flag after
 * it; the getters, the comparison and the assignment branch on that flag.
 */
#include "OXAttribute.h"

#include <stdio.h>

// Shared by all attributes: "%d" of any 32-bit integer fits.
static char s_szValue[16];

COXAttribute::COXAttribute() : m_nValue(0)
{
    m_sValue.m_nHome = m_sText.m_nHome & COXQuickString::HOME_TREE;
    m_nType = TYPE_ATTRIBUTE;
    m_nFlags = static_cast<UINT>(ATTR_NONE);
}

COXAttribute::COXAttribute(const char* pszName, const char* pszValue)
    : COXParserObject(nullptr, TYPE_NONE, pszName), m_nValue(0)
{
    m_sValue.m_nHome = m_sText.m_nHome & COXQuickString::HOME_TREE;
    SetValue(pszValue);
}

COXAttribute::COXAttribute(const char* pszName, int nValue)
    : COXParserObject(nullptr, TYPE_NONE, pszName), m_nValue(0)
{
    m_sValue.m_nHome = m_sText.m_nHome & COXQuickString::HOME_TREE;
    SetValue(nValue);
}

COXAttribute::COXAttribute(const COXAttribute& attribute)
    : COXParserObject(attribute), m_nValue(attribute.m_nValue)
{
    m_sValue.m_nHome = m_sText.m_nHome & COXQuickString::HOME_TREE;
    m_sValue = attribute.m_sValue;
}

COXAttribute& COXAttribute::operator=(const COXAttribute& attribute)
{
    // Without this check, SetValue would be handed a pointer into the very string it is about to
    // replace.
    if (&attribute == this)
        return *this;
    m_nType = attribute.m_nType;
    m_sText = attribute.m_sText;
    if (attribute.GetAttributeType() == ATTR_STRING)
        SetValue(attribute.m_sValue.GetString());
    else
        SetValue(attribute.m_nValue);
    return *this;
}

COXAttribute::~COXAttribute() {}

// For an integer or an empty value the result points into the shared buffer, so the next such call
// on another attribute overwrites it.
const char* COXAttribute::GetStringValue()
{
    if (GetAttributeType() == ATTR_INTEGER) {
        snprintf(s_szValue, sizeof(s_szValue), "%d", m_nValue);
        return s_szValue;
    }
    if (!m_sValue.IsEmpty())
        return m_sValue.GetString();
    s_szValue[0] = 0;
    return s_szValue;
}

int COXAttribute::GetIntValue() const
{
    // SetValue(const char*) leaves the old m_nValue in place, so after 5 and then "abc" this check
    // gives 0, not 5.
    return GetAttributeType() == ATTR_STRING ? 0 : m_nValue;
}

void COXAttribute::SetValue(const char* pszValue)
{
    m_sValue.SetString(pszValue);
    SetAttributeType(ATTR_STRING);
}

void COXAttribute::SetValue(int nValue)
{
    if (GetAttributeType() == ATTR_STRING)
        m_sValue.Empty();
    m_nValue = nValue;
    SetAttributeType(ATTR_INTEGER);
}

BOOL COXAttribute::IsValue(const char* pszValue, BOOL bCaseSensitive) const
{
    // An integer attribute matches no text, not even its own digits: 5 against "5" is FALSE.
    if (!pszValue || GetAttributeType() != ATTR_STRING)
        return FALSE;
    if (m_sValue.IsEmpty())
        return *pszValue == 0;
    return m_sValue.Compare(pszValue, bCaseSensitive);
}
