/*
 * Keeps the content of a markup element as two ordered lists of nodes it owns, child objects and
 * attributes, and builds, copies, moves, deletes and searches them. A node added to a list gets
 * this element as parent and is deleted with it, so destroying an element takes its whole subtree
 * along. The Add, Insert and Move methods also run NoteAdopted, which keeps the arena's record of
 * whether its tree can still be given back in one step. When one of them returns null, the node
 * passed in still belongs to the caller.
 */
#include "OXParserElement.h"
#include "OXMemory.h"

#include <new>
#include <typeinfo>

COXParserElement::COXParserElement()
{
    m_nType = TYPE_ELEMENT;
    // In a node that lies in arena memory the lists lie there too; marking them lets the arena be
    // found from a list's own address, as FillList does.
    if (IsHomed()) {
        m_arrObjects.SetHome();
        m_arrAttributes.SetHome();
    }
}

COXParserElement::COXParserElement(COXParserElement* pParent, const char* pszName)
    : COXParserObject(pParent, TYPE_ELEMENT, pszName)
{
    if (IsHomed()) {
        m_arrObjects.SetHome();
        m_arrAttributes.SetHome();
    }
}

COXParserElement::COXParserElement(const COXParserElement& element) : COXParserObject(element)
{
    // The marking comes before CopyContent, which puts the first items into these lists.
    if (IsHomed()) {
        m_arrObjects.SetHome();
        m_arrAttributes.SetHome();
    }
    CopyContent(element, m_arrObjects, m_arrAttributes);
}

COXMarkupArena* COXParserElement::ArenaOf(const COXParserObject* pObject)
{
    // The arena is found from an address inside the node, here that of its text; a node outside
    // arena memory has none and gives null.
    return pObject->IsHomed() ? OXArenaOfHome(&pObject->m_sText) : nullptr;
}

// True only for exactly these three classes. An object of a class derived from one of them has
// another type record and counts as not plain.
bool COXParserElement::IsPlainNode(const COXParserObject* pObject)
{
    // The module's own classes have one type record each.
    const std::type_info* pType = &typeid(*pObject);
    return pType == &typeid(COXParserObject) || pType == &typeid(COXParserElement) ||
           pType == &typeid(COXAttribute);
}

void COXParserElement::NoteAdopted(const COXParserObject* pObject)
{
    // A tree read into an arena is given back in one step only while it holds nothing but
    // plain nodes of that arena and none of them went to another tree.
    COXMarkupArena* pMine = ArenaOf(this);
    COXMarkupArena* pTheirs = ArenaOf(pObject);
    // The root may lie outside the arena that holds its tree, so ArenaOf(this) is null for it.
    // Nodes of the arena that names this element as its root are still at home here.
    if (!pMine && pTheirs && pTheirs->Root() == this)
        pMine = pTheirs;
    // Different arenas, or an arena on one side only, mean the node crosses a border: each arena
    // involved is marked. A heap node put under an arena element, for instance, marks the
    // element's arena.
    if (pMine != pTheirs) {
        if (pMine)
            pMine->MarkDirty();
        if (pTheirs)
            pTheirs->MarkDirty();
    } else if (pMine && !IsPlainNode(pObject))
        pMine->MarkDirty();
}

// Gives this element a deep copy of the source's content, text, type and flags. If memory runs
// out, the partial copies are deleted and this element stays as it was.
COXParserElement& COXParserElement::operator=(const COXParserElement& element)
{
    if (&element == this)
        return *this;
    // Build everything from the source before discarding the old content: the
    // source may lie inside this element's subtree.
    COXPtrArray arrObjects;
    COXPtrArray arrAttributes;
    COXQuickString sText(element.m_sText);
    int nType = element.m_nType;
    UINT nFlags = element.m_nFlags;
    if (!CopyContent(element, arrObjects, arrAttributes)) {
        DeleteAll(arrObjects);
        DeleteAll(arrAttributes);
        return *this;
    }

    // From here on the source may be gone, so only the local copies are read.
    Clear();
    // CopyContent does not call NoteAdopted, so an element inside an arena marks it here for the
    // copies it takes over.
    if (COXMarkupArena* pArena = ArenaOf(this))
        pArena->MarkDirty();
    m_arrObjects.Swap(arrObjects);
    m_arrAttributes.Swap(arrAttributes);
    m_sText = sText;
    // The parent stays: this element keeps its place in its own tree.
    m_nType = nType;
    m_nFlags = nFlags;
    return *this;
}

COXParserElement::~COXParserElement()
{
    Clear();
}

// Appends deep copies of the source's nodes to the two given lists, with this element as their
// parent even while the lists are still locals of operator=. On FALSE the lists keep the copies
// made so far, and the caller has to dispose of them.
BOOL COXParserElement::CopyContent(const COXParserElement& source, COXPtrArray& arrObjects,
                                   COXPtrArray& arrAttributes)
{
    for (int i = 0; i < source.m_arrObjects.GetSize(); ++i) {
        const COXParserObject* pSrc = static_cast<COXParserObject*>(source.m_arrObjects.GetAt(i));
        const COXParserElement* pSrcElement = dynamic_cast<const COXParserElement*>(pSrc);
        // Copying an element runs its copy constructor, which comes back here for the next level
        // down. Other nodes are copied as plain COXParserObject, without anything a derived class
        // adds.
        COXParserObject* pCopy = pSrcElement ? new (std::nothrow) COXParserElement(*pSrcElement)
                                             : new (std::nothrow) COXParserObject(*pSrc);
        if (!pCopy)
            return FALSE;
        pCopy->m_pParent = this;
        // A copy that did not get into the list is known to nobody else, so it is deleted here.
        if (!arrObjects.Add(pCopy)) {
            delete pCopy;
            return FALSE;
        }
    }
    for (int i = 0; i < source.m_arrAttributes.GetSize(); ++i) {
        const COXAttribute* pSrc = static_cast<COXAttribute*>(source.m_arrAttributes.GetAt(i));
        COXAttribute* pCopy = new (std::nothrow) COXAttribute(*pSrc);
        if (!pCopy)
            return FALSE;
        pCopy->m_pParent = this;
        if (!arrAttributes.Add(pCopy)) {
            delete pCopy;
            return FALSE;
        }
    }
    return TRUE;
}

// Climbs the parent links from pObject, so the cost is its depth and not the size of this subtree.
// Null gives FALSE.
BOOL COXParserElement::IsSelfOrAncestorOf(const COXParserObject* pObject) const
{
    for (const COXParserObject* p = pObject; p; p = p->m_pParent)
        if (p == this)
            return TRUE;
    return FALSE;
}

void COXParserElement::DeleteAll(COXPtrArray& arr)
{
    // Last first: blocks then go back to the pool in the reverse of the order
    // they were taken, so the next tree is laid out in memory in reading order.
    for (int i = arr.GetSize(); i-- > 0;)
        delete static_cast<COXParserObject*>(arr.GetAt(i));
    arr.RemoveAll();
}

COXParserObject* COXParserElement::Object(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_arrObjects.GetSize())
        return nullptr;
    return static_cast<COXParserObject*>(m_arrObjects.GetAt(nIndex));
}

COXAttribute* COXParserElement::Attribute(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_arrAttributes.GetSize())
        return nullptr;
    return static_cast<COXAttribute*>(m_arrAttributes.GetAt(nIndex));
}

// Takes ownership on success. The node is not removed from a list that already holds it;
// MoveObject does that.
COXParserObject* COXParserElement::AddObject(COXParserObject* pObject)
{
    if (!pObject || !m_arrObjects.Add(pObject))
        return nullptr;
    NoteAdopted(pObject);
    pObject->m_pParent = this;
    return pObject;
}

COXParserElement* COXParserElement::AddElement(const char* pszName)
{
    COXParserElement* pElement = new (std::nothrow) COXParserElement(this, pszName);
    // A failed allocation skips this and returns null below; an element that could not be listed
    // has no owner and is deleted.
    if (pElement && !AddObject(pElement)) {
        delete pElement;
        return nullptr;
    }
    return pElement;
}

COXParserObject* COXParserElement::InsertObject(int nIndex, COXParserObject* pObject)
{
    if (!pObject || !m_arrObjects.InsertAt(nIndex, pObject))
        return nullptr;
    NoteAdopted(pObject);
    pObject->m_pParent = this;
    return pObject;
}

COXParserElement* COXParserElement::InsertElement(int nIndex, const char* pszName)
{
    // The index may equal the count, which appends: with 3 children, 0 to 3 are accepted. Checking
    // first avoids making an element for a bad index.
    if (nIndex < 0 || nIndex > m_arrObjects.GetSize())
        return nullptr;
    COXParserElement* pElement = new (std::nothrow) COXParserElement(this, pszName);
    if (pElement && !InsertObject(nIndex, pElement)) {
        delete pElement;
        return nullptr;
    }
    return pElement;
}

// Moves a node within this list or takes it over from another element. A refused move leaves the
// node where it was.
COXParserObject* COXParserElement::MoveObject(int nIndex, COXParserObject* pObject)
{
    if (!pObject)
        return nullptr;
    // An element cannot move into itself or below itself: that would make a cycle.
    const COXParserElement* pMoved = dynamic_cast<const COXParserElement*>(pObject);
    if (pMoved && pMoved->IsSelfOrAncestorOf(this))
        return nullptr;
    int nFound = m_arrObjects.Find(pObject);
    if (nFound >= 0) {
        // Here nIndex is the position after the removal, so the count itself is out of range.
        // Moving A in A B C D to 2 leaves B C D, then gives B C A D; index 3 puts it last.
        if (nIndex < 0 || nIndex >= m_arrObjects.GetSize())
            return nullptr;
        m_arrObjects.RemoveAt(nFound);
        m_arrObjects.InsertAt(nIndex, pObject);
        return pObject;
    }
    // Read now, because m_pParent is overwritten below. The node leaves its old list only after
    // InsertAt has succeeded, so a failure never leaves it without an owner.
    COXParserElement* pOwner = pObject->m_pParent;
    if (!m_arrObjects.InsertAt(nIndex, pObject))
        return nullptr;
    NoteAdopted(pObject);
    // A node keeps one owner: take it out of the list that still holds it.
    if (pOwner && pOwner != this) {
        int nOld = pOwner->m_arrObjects.Find(pObject);
        if (nOld >= 0)
            pOwner->m_arrObjects.RemoveAt(nOld);
    }
    pObject->m_pParent = this;
    return pObject;
}

BOOL COXParserElement::DelObject(int nIndex)
{
    COXParserObject* pObject = Object(nIndex);
    if (!pObject)
        return FALSE;
    // The pointer leaves the list before the node is deleted, so the list does not hold a dead
    // node.
    m_arrObjects.RemoveAt(nIndex);
    delete pObject;
    return TRUE;
}

BOOL COXParserElement::DelObject(COXParserObject* pObject)
{
    if (!pObject)
        return FALSE;
    // Find gives a negative index for a node not in this list, which Object turns into null and so
    // into FALSE.
    return DelObject(m_arrObjects.Find(pObject));
}

void COXParserElement::ClearObjects()
{
    DeleteAll(m_arrObjects);
}

COXAttribute* COXParserElement::AddAttribute(COXAttribute* pAttribute)
{
    // Names are not compared with those already listed, so duplicates are kept.
    if (!pAttribute || !m_arrAttributes.Add(pAttribute))
        return nullptr;
    NoteAdopted(pAttribute);
    pAttribute->m_pParent = this;
    return pAttribute;
}

COXAttribute* COXParserElement::AddAttribute(const char* pszName, const char* pszValue)
{
    COXAttribute* pAttribute = new (std::nothrow) COXAttribute(pszName, pszValue);
    if (pAttribute && !AddAttribute(pAttribute)) {
        delete pAttribute;
        return nullptr;
    }
    return pAttribute;
}

COXAttribute* COXParserElement::AddAttribute(const char* pszName, int nValue)
{
    COXAttribute* pAttribute = new (std::nothrow) COXAttribute(pszName, nValue);
    if (pAttribute && !AddAttribute(pAttribute)) {
        delete pAttribute;
        return nullptr;
    }
    return pAttribute;
}

BOOL COXParserElement::DelAttribute(int nIndex)
{
    COXAttribute* pAttribute = Attribute(nIndex);
    if (!pAttribute)
        return FALSE;
    m_arrAttributes.RemoveAt(nIndex);
    delete pAttribute;
    return TRUE;
}

BOOL COXParserElement::DelAttribute(COXAttribute* pAttribute)
{
    if (!pAttribute)
        return FALSE;
    return DelAttribute(m_arrAttributes.Find(pAttribute));
}

void COXParserElement::ClearAttributes()
{
    DeleteAll(m_arrAttributes);
}

void COXParserElement::Clear()
{
    ClearObjects();
    ClearAttributes();
}

// Walks down one level for each name in a path separated by backslashes, starting among this
// element's children: "a\b" finds child a, then b inside it. An empty path gives null.
COXParserElement* COXParserElement::FindElement(const char* pszPath, BOOL bCaseSensitive)
{
    if (!pszPath)
        return nullptr;
    COXQuickString sPath(pszPath);
    COXParserElement* pCurrent = this;
    for (int nComponent = 0;; ++nComponent) {
        COXQuickString sName = sPath.GetToken(nComponent, '\\');
        // An empty name ends the path, and the element reached so far is the result.
        if (sName.IsEmpty())
            return nComponent == 0 ? nullptr : pCurrent;
        COXParserElement* pNext = nullptr;
        // The first match at each level is final. If two children are named a and only the second
        // holds b, "a\b" gives null.
        for (int i = 0; i < pCurrent->NumObjects() && !pNext; ++i) {
            COXParserObject* pChild = pCurrent->Object(i);
            if (pChild->GetType() == TYPE_ELEMENT && pChild->IsText(sName, bCaseSensitive))
                pNext = dynamic_cast<COXParserElement*>(pChild);
        }
        if (!pNext)
            return nullptr;
        pCurrent = pNext;
    }
}

COXAttribute* COXParserElement::FindAttribute(const char* pszName, bool bCaseSensitive)
{
    if (!pszName)
        return nullptr;
    // With duplicate names the first in list order is returned.
    for (int i = 0; i < NumAttributes(); ++i)
        if (Attribute(i)->IsName(pszName, bCaseSensitive))
            return Attribute(i);
    return nullptr;
}

COXAttribute* COXParserElement::FindAttribute(const char* pszName, const char* pszValue,
                                              bool bCaseSensitive)
{
    if (!pszName || !pszValue)
        return nullptr;
    for (int i = 0; i < NumAttributes(); ++i) {
        COXAttribute* pAttribute = Attribute(i);
        // Only string attributes are compared, and bCaseSensitive applies to the value as well as
        // the name.
        if (pAttribute->GetAttributeType() == COXAttribute::ATTR_STRING &&
            pAttribute->IsName(pszName, bCaseSensitive) &&
            pAttribute->IsValue(pszValue, bCaseSensitive))
            return pAttribute;
    }
    return nullptr;
}

COXAttribute* COXParserElement::FindAttribute(const char* pszName, int nValue, bool bCaseSensitive)
{
    if (!pszName)
        return nullptr;
    for (int i = 0; i < NumAttributes(); ++i) {
        COXAttribute* pAttribute = Attribute(i);
        // Only attributes stored as integers match: one holding the string "10" is not found by
        // the number 10.
        if (pAttribute->GetAttributeType() == COXAttribute::ATTR_INTEGER &&
            pAttribute->IsName(pszName, bCaseSensitive) && pAttribute->GetIntValue() == nValue)
            return pAttribute;
    }
    return nullptr;
}
