// Menus and their handle map.
#include <afxwin.h>

// Wraps HMENU handles in CMenu objects, with a map from handle to object for each thread. Attach
// makes an object the permanent owner of a handle, and its destructor then destroys the menu.
// FromHandle also serves handles that no object owns, through temporary wrappers that are cleared
// before deletion. The create and load methods go through Attach, so a null handle from a failed
// system call comes back as FALSE.
IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

CObject* PASCAL NewTempMenu(HANDLE h)
{
    CMenu* pMenu = new CMenu;
    // Set directly instead of through Attach, so the wrapper is not entered as the permanent
    // owner.
    pMenu->m_hMenu = (HMENU)h;
    return pMenu;
}

void PASCAL DeleteTempMenu(CObject* pObject)
{
    CMenu* pMenu = static_cast<CMenu*>(pObject);
    // Cleared first, because ~CMenu would otherwise destroy a menu that the wrapper does not own.
    pMenu->m_hMenu = nullptr;
    delete pMenu;
}

CHandleMap* MapHMENU(BOOL bCreate)
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_pmapHMENU == nullptr && bCreate)
        pState->m_pmapHMENU = new CHandleMap(NewTempMenu, DeleteTempMenu);
    return pState->m_pmapHMENU;
}

}  // namespace

CMenu::CMenu() : m_hMenu(nullptr) {}

CMenu::~CMenu()
{
    DestroyMenu();
}

CMenu* PASCAL CMenu::FromHandle(HMENU hMenu)
{
    if (hMenu == nullptr)
        return nullptr;
    return static_cast<CMenu*>(MapHMENU(TRUE)->FromHandle(hMenu));
}

CMenu* PASCAL CMenu::FromHandlePermanent(HMENU hMenu)
{
    // A lookup does not create the map; without one there can be no permanent object.
    CHandleMap* pMap = MapHMENU(FALSE);
    if (pMap == nullptr || hMenu == nullptr)
        return nullptr;
    return static_cast<CMenu*>(pMap->LookupPermanent(hMenu));
}

void PASCAL CMenu::DeleteTempMap()
{
    if (CHandleMap* pMap = MapHMENU(FALSE))
        pMap->DeleteTemp();
}

BOOL CMenu::Attach(HMENU hMenu)
{
    if (hMenu == nullptr || m_hMenu != nullptr)
        return FALSE;
    CHandleMap* pMap = MapHMENU(TRUE);
    // A handle has at most one permanent object, since two owners would both destroy the menu.
    if (pMap->LookupPermanent(hMenu) != nullptr)
        return FALSE;
    m_hMenu = hMenu;
    pMap->SetPermanent(hMenu, this);
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    if (hMenu != nullptr) {
        CHandleMap* pMap = MapHMENU(FALSE);
        // The entry goes only if it names this object; a temporary wrapper must not remove the
        // real owner's entry.
        if (pMap != nullptr && pMap->LookupPermanent(hMenu) == this)
            pMap->RemoveHandle(hMenu);
        m_hMenu = nullptr;
    }
    return hMenu;
}

BOOL CMenu::CreateMenu()
{
    return Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu()
{
    return Attach(::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    if (m_hMenu != nullptr)
        return FALSE;
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_MENU);
    HMENU hMenu = ::LoadMenuA(hInst, lpszResourceName);
    if (!Attach(hMenu)) {
        // Attach did not take the handle, so the menu loaded here must be destroyed here.
        if (hMenu != nullptr)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    return LoadMenu(MAKEINTRESOURCE(nIDResource));
}

BOOL CMenu::LoadMenuIndirect(const void* lpMenuTemplate)
{
    return Attach(::LoadMenuIndirectA(lpMenuTemplate));
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == nullptr)
        return FALSE;
    // Detach runs first, so the map no longer holds the handle once the system may reuse its
    // value.
    return ::DestroyMenu(Detach());
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    rString.Empty();
    int nLen = ::GetMenuStringA(m_hMenu, nIDItem, nullptr, 0, nFlags);
    if (nLen <= 0)
        return 0;
    LPTSTR p = rString.GetBufferSetLength(nLen);
    // The count includes the terminator: for "Open" nLen is 4 and 5 are asked for.
    int nGot = ::GetMenuStringA(m_hMenu, nIDItem, p, nLen + 1, nFlags);
    if (nGot < 0 || nGot > nLen)
        nGot = 0;
    rString.ReleaseBuffer(nGot);
    return nGot;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    HWND hWndOld = pState->m_hTrackingWindow;
    HMENU hMenuOld = pState->m_hTrackingMenu;
    // The system call runs its own message loop, so the state is set for code that runs during it.
    // The saved values are put back afterwards because menus can nest.
    pState->m_hTrackingWindow = pWnd->GetSafeHwnd();
    pState->m_hTrackingMenu = m_hMenu;
    BOOL bOK = ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pState->m_hTrackingWindow, lpRect);
    pState->m_hTrackingWindow = hWndOld;
    pState->m_hTrackingMenu = hMenuOld;
    return bOK;
}

void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}

void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}
