#include "OXParserObject.h"
#include "OXParserElement.h"
#include "OXMemory.h"

void* COXParserObject::operator new(size_t nSize)
{
    void* p = OXMemAlloc(nSize);
    if (!p)
        throw std::bad_alloc();
    return p;
}

void* COXParserObject::operator new(size_t nSize, const std::nothrow_t&) noexcept
{
    return OXMemAlloc(nSize);
}

void COXParserObject::operator delete(void* p, size_t nSize)
{
    OXMemFree(p, nSize);
}

COXParserObject::COXParserObject() : m_nType(TYPE_NONE), m_pParent(nullptr), m_nFlags(0) {}

COXParserObject::COXParserObject(COXParserElement* pParent, int nType, const char* pszText)
    : m_sText(pszText), m_nType(nType), m_pParent(pParent), m_nFlags(0)
{}

COXParserObject::COXParserObject(const COXParserObject& object)
    : m_sText(object.m_sText), m_nType(object.m_nType), m_pParent(object.m_pParent),
      m_nFlags(object.m_nFlags)
{}

COXParserObject& COXParserObject::operator=(const COXParserObject& object)
{
    if (&object != this) {
        m_sText = object.m_sText;
        m_nType = object.m_nType;
        m_pParent = object.m_pParent;
        m_nFlags = object.m_nFlags;
    }
    return *this;
}

COXParserObject::~COXParserObject() {}

COXParserElement* COXParserObject::GetParent() const
{
    return m_pParent && m_pParent->GetType() == TYPE_ELEMENT ? m_pParent : nullptr;
}
