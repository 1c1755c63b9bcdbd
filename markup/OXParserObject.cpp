#include "OXParserObject.h"
#include "OXParserElement.h"
#include "OXMemory.h"

void* COXParserObject::operator new(size_t nSize)
{
    void* p = OXMemAllocNode(nSize);
    if (!p)
        throw std::bad_alloc();
    return p;
}

void* COXParserObject::operator new(size_t nSize, const std::nothrow_t&) noexcept
{
    return OXMemAllocNode(nSize);
}

void COXParserObject::operator delete(void* p, size_t)
{
    // The destructor that ran last was this node's own.
    const bool bBare = OXMem::t_bBareNode;
    OXMem::t_bBareNode = false;
    if (bBare)
        OXMemFreeBare(p);
    else
        OXMemFree(p);
}

COXParserObject::COXParserObject() : m_nType(TYPE_NONE), m_pParent(nullptr), m_nFlags(0)
{
    TakeHome();
}

COXParserObject::COXParserObject(COXParserElement* pParent, int nType, const char* pszText)
    : m_nType(nType), m_pParent(pParent), m_nFlags(0)
{
    TakeHome();
    if (pszText)
        m_sText.SetString(pszText);
}

// A copy belongs to no list until it is added to one: its parent is not the source's, which
// may be gone by the time the copy is moved.
COXParserObject::COXParserObject(const COXParserObject& object)
    : m_nType(object.m_nType), m_pParent(nullptr), m_nFlags(object.m_nFlags)
{
    TakeHome();
    m_sText = object.m_sText;
}

// The parent stays: this node keeps its place in its own list.
COXParserObject& COXParserObject::operator=(const COXParserObject& object)
{
    if (&object != this) {
        m_sText = object.m_sText;
        m_nType = object.m_nType;
        m_nFlags = object.m_nFlags;
    }
    return *this;
}

void COXParserObject::TakeHome()
{
    if (OXMemClaimNode(this))
        m_sText.m_nHome = COXQuickString::HOME_TREE;
}

COXParserObject::~COXParserObject()
{
    OXMem::t_bBareNode = (m_sText.m_nHome & COXQuickString::HOME_BARE_NODE) != 0;
}

COXParserElement* COXParserObject::GetParent() const
{
    return m_pParent && m_pParent->GetType() == TYPE_ELEMENT ? m_pParent : nullptr;
}
