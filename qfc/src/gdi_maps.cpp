// Handle maps of device contexts and GDI objects: permanent entries are the wrappers a program
// attached; temporary wrappers are built here for other handles and freed at idle.
#include <afxwin.h>

#include <qfc/state.h>

namespace {

CObject* PASCAL NewTempDC(HANDLE h)
{
    CDC* pDC = new CDC;
    pDC->m_hDC = static_cast<HDC>(h);
    // Output and attribute handles start out equal, as they do after CDC::Attach.
    pDC->m_hAttribDC = pDC->m_hDC;
    return pDC;
}

void PASCAL DeleteTempDC(CObject* pObject)
{
    CDC* pDC = static_cast<CDC*>(pObject);
    // Both handles are cleared before the delete so that the destructor has no borrowed DC to act
    // on.
    pDC->m_hDC = nullptr;
    pDC->m_hAttribDC = nullptr;
    delete pDC;
}

// A temporary wrapper of the handle's own type, so a caller's cast to CPen*, CFont*... holds.
CObject* PASCAL NewTempGdiObject(HANDLE h)
{
    CGdiObject* pObject;
    switch (::GetObjectType(h)) {
    // Pens made by ExtCreatePen report their own type but share the CPen wrapper.
    case OBJ_PEN:
    case OBJ_EXTPEN:
        pObject = new CPen;
        break;
    case OBJ_BRUSH:
        pObject = new CBrush;
        break;
    case OBJ_FONT:
        pObject = new CFont;
        break;
    case OBJ_BITMAP:
        pObject = new CBitmap;
        break;
    case OBJ_PAL:
        pObject = new CPalette;
        break;
    case OBJ_REGION:
        pObject = new CRgn;
        break;
    // GetObjectType returns 0 for a handle it does not recognise; that case also ends here, with a
    // plain base wrapper.
    default:
        pObject = new CGdiObject;
        break;
    }
    pObject->m_hObject = static_cast<HGDIOBJ>(h);
    return pObject;
}

void PASCAL DeleteTempGdiObject(CObject* pObject)
{
    CGdiObject* pGdiObject = static_cast<CGdiObject*>(pObject);
    // With a null member, ~CGdiObject calls DeleteObject, which returns FALSE at once, and the
    // borrowed GDI object survives.
    pGdiObject->m_hObject = nullptr;
    delete pGdiObject;
}

// The map belongs to the calling thread, so a CDC attached on one thread is not found from
// another.
CHandleMap* MapHDC(BOOL bCreate)
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_pmapHDC == nullptr && bCreate)
        pState->m_pmapHDC = new CHandleMap(NewTempDC, DeleteTempDC);
    return pState->m_pmapHDC;
}

CHandleMap* MapHGDIOBJ(BOOL bCreate)
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_pmapHGDIOBJ == nullptr && bCreate)
        pState->m_pmapHGDIOBJ = new CHandleMap(NewTempGdiObject, DeleteTempGdiObject);
    return pState->m_pmapHGDIOBJ;
}

}  // namespace

CDC* PASCAL CDC::FromHandle(HDC hDC)
{
    return static_cast<CDC*>(MapHDC(TRUE)->FromHandle(hDC));
}

void PASCAL CDC::DeleteTempMap()
{
    if (CHandleMap* pMap = MapHDC(FALSE))
        pMap->DeleteTemp();
}

BOOL CDC::Attach(HDC hDC)
{
    ASSERT(m_hDC == nullptr);
    ASSERT(m_hAttribDC == nullptr);
    if (hDC == nullptr)
        return FALSE;
    // The member and the map entry are set before SetAttribDC, and a null handle returns earlier,
    // leaving the object and the map untouched.
    m_hDC = hDC;
    MapHDC(TRUE)->SetPermanent(m_hDC, this);
    SetAttribDC(m_hDC);
    return TRUE;
}

HDC CDC::Detach()
{
    // The handle is copied first, so the map removal and the return value do not depend on what
    // the release calls do to the members.
    HDC hDC = m_hDC;
    if (hDC != nullptr) {
        if (CHandleMap* pMap = MapHDC(FALSE))
            pMap->RemoveHandle(hDC);
    }
    ReleaseAttribDC();
    ReleaseOutputDC();
    return hDC;
}

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return static_cast<CGdiObject*>(MapHGDIOBJ(TRUE)->FromHandle(hObject));
}

void PASCAL CGdiObject::DeleteTempMap()
{
    if (CHandleMap* pMap = MapHGDIOBJ(FALSE))
        pMap->DeleteTemp();
}

// The object must be empty on entry: overwriting a held handle would lose it without deleting it.
// The creation methods of the derived classes rely on the FALSE for null to report failure.
BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    ASSERT(m_hObject == nullptr);
    if (hObject == nullptr)
        return FALSE;
    m_hObject = hObject;
    MapHGDIOBJ(TRUE)->SetPermanent(m_hObject, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ hObject = m_hObject;
    if (hObject != nullptr) {
        CHandleMap* pMap = MapHGDIOBJ(FALSE);
        // A shared stock handle may now belong to another wrapper: leave its entry alone.
        if (pMap != nullptr && pMap->LookupPermanent(hObject) == this)
            pMap->RemoveHandle(hObject);
    }
    // The member is cleared even when the map entry stays, so this wrapper gives up the handle in
    // either case.
    m_hObject = nullptr;
    return hObject;
}
