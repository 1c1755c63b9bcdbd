// The core of windows: handle maps, the creation hook, subclassing, the window procedure and
// the cracking of window messages for message-map handlers.
#include <afxwin.h>
#include <qfc/ole.h>
#include <qfc/tooltipctrl.h>

// The cast to short keeps the sign. A point left of the primary monitor at x = -10 arrives as
// 0xFFF6; without the cast it would read as 65526.
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))

// Handlers travel as AFX_PMSG and are cast back to the type their signature code names.
#pragma GCC diagnostic ignored "-Wcast-function-type"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
// These objects wrap special insert-after values, not windows. The constructor only stores the
// value, so they enter no handle map, and ~CWnd skips them by address.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

// AfxWndProc answers this with 1 before any object lookup, so a window can be asked whether the
// layer's procedure receives its messages.
#define WM_QUERYAFXWNDPROC 0x0360

namespace {

// The window procedure a subclassed window had, kept with the window as well, so that
// messages still reaching the layer's procedure after the object let go find their way on.
const char kSuperProp[] = "QfcSuperProc";

// Sets the handle directly instead of calling Attach: a temporary wrapper must not become the
// window's permanent object, and the window is not subclassed.
CObject* PASCAL NewTempWnd(HANDLE h)
{
    CWnd* pWnd = new CWnd;
    pWnd->m_hWnd = (HWND)h;
    return pWnd;
}

void PASCAL DeleteTempWnd(CObject* pObject)
{
    CWnd* pWnd = static_cast<CWnd*>(pObject);
    // Cleared before the delete, because ~CWnd destroys the window of any handle it still holds.
    pWnd->m_hWnd = nullptr;
    delete pWnd;
}

// The map belongs to the calling thread, so a window's object is found only from the thread that
// attached it. Pure lookups pass FALSE and cope with null rather than create an empty map.
CHandleMap* MapHWND(BOOL bCreate)
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_pmapHWND == nullptr && bCreate)
        pState->m_pmapHWND = new CHandleMap(NewTempWnd, DeleteTempWnd);
    return pState->m_pmapHWND;
}

// Hooks the layer's procedure into hWnd; the one it replaced becomes pWnd's super procedure.
void HookWndProc(CWnd* pWnd, HWND hWnd)
{
    WNDPROC pfnOld = (WNDPROC)::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)AfxWndProc);
    // If the layer's procedure is already installed, nothing is recorded. Storing AfxWndProc as
    // the super procedure would make DefWindowProc call back into it without end.
    if (pfnOld != AfxWndProc) {
        ::SetPropA(hWnd, kSuperProp, (HANDLE)pfnOld);
        *pWnd->GetSuperWndProcAddr() = pfnOld;
    }
}

}  // namespace

CWnd::CWnd()
    : m_hWnd(nullptr), m_pCtrlSite(nullptr), m_hWndOwner(nullptr), m_nFlags(0), m_pfnSuper(nullptr),
      m_nModalResult(0)
{}

CWnd::CWnd(HWND hWnd)
    : m_hWnd(hWnd), m_pCtrlSite(nullptr), m_hWndOwner(nullptr), m_nFlags(0), m_pfnSuper(nullptr),
      m_nModalResult(0)
{}

CWnd::~CWnd()
{
    if (m_hWnd != nullptr && this != &wndTop && this != &wndBottom && this != &wndTopMost &&
        this != &wndNoTopMost) {
        // too late for the derived class's handlers; the window still goes
        DestroyWindow();
    }
    if (m_pCtrlSite != nullptr)
        m_pCtrlSite->DestroyControl();
}

// ---------------------------------------------------------------------------------------------
// Handle maps

CWnd* PASCAL CWnd::FromHandle(HWND hWnd)
{
    // A null handle gives a null object. For other handles the result may be a temporary object,
    // which should not be kept past the next DeleteTempMap.
    if (hWnd == nullptr)
        return nullptr;
    return static_cast<CWnd*>(MapHWND(TRUE)->FromHandle(hWnd));
}

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd)
{
    // Does not create anything: a window without an attached object, or a thread without a map,
    // gives null.
    CHandleMap* pMap = MapHWND(FALSE);
    if (pMap == nullptr || hWnd == nullptr)
        return nullptr;
    return static_cast<CWnd*>(pMap->LookupPermanent(hWnd));
}

void PASCAL CWnd::DeleteTempMap()
{
    if (CHandleMap* pMap = MapHWND(FALSE))
        pMap->DeleteTemp();
}

BOOL CWnd::Attach(HWND hWndNew)
{
    // An object holds one window at a time, so one that already has a handle must be detached
    // first. Failing here leaves both object and map unchanged.
    if (hWndNew == nullptr || m_hWnd != nullptr || !::IsWindow(hWndNew))
        return FALSE;
    CHandleMap* pMap = MapHWND(TRUE);
    // one permanent object per window
    if (pMap->LookupPermanent(hWndNew) != nullptr)
        return FALSE;
    m_hWnd = hWndNew;
    pMap->SetPermanent(hWndNew, this);
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd != nullptr) {
        CHandleMap* pMap = MapHWND(FALSE);
        // Only the object registered for the handle may remove the entry. An object that merely
        // holds the handle drops its own copy and leaves the registered one in place.
        if (pMap != nullptr && pMap->LookupPermanent(hWnd) == this)
            pMap->RemoveHandle(hWnd);
        m_hWnd = nullptr;
    }
    return hWnd;
}

WNDPROC* CWnd::GetSuperWndProcAddr()
{
    // Returns the address, not the value, because the hooking and unhooking code also writes
    // through it.
    return &m_pfnSuper;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    // Attached before the procedure is replaced, because AfxWndProc finds the object through the
    // permanent map; until then messages go to the window's own procedure.
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    // PreSubclassWindow may have replaced the window by another one of its own making; that
    // one is already hooked (or is not a window at all).
    if (m_hWnd != hWnd)
        return m_hWnd != nullptr;
    // The same handle may still be stored although PreSubclassWindow destroyed the window. The
    // object must then let go of it, since there is nothing left to hook.
    if (!::IsWindow(hWnd)) {
        Detach();
        return FALSE;
    }
    HookWndProc(this, hWnd);
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    if (pParent == nullptr || pParent->m_hWnd == nullptr)
        return FALSE;
    HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, nID);
    return hWndControl != nullptr && SubclassWindow(hWndControl);
}

// Returns the handle of the still living window, which the caller now has to look after, or null
// if none was attached.
HWND CWnd::UnsubclassWindow()
{
    if (m_hWnd == nullptr)
        return nullptr;
    // Points into the object itself. It is cleared below in either case, so an object attached to
    // another window later does not call this window's old procedure.
    WNDPROC* lplpfn = GetSuperWndProcAddr();
    // Someone who subclassed after us keeps the chain: it still ends in the super procedure
    // through the window's property.
    if ((WNDPROC)::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC) == AfxWndProc && *lplpfn != nullptr) {
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)*lplpfn);
        ::RemovePropA(m_hWnd, kSuperProp);
    }
    *lplpfn = nullptr;
    return Detach();
}

// ---------------------------------------------------------------------------------------------
// Creation

LRESULT CALLBACK QfcCbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    // Acts only between AfxHookWindowCreate and the first window created after it on this thread;
    // other hook codes and creations just pass through.
    if (code == HCBT_CREATEWND && pState->m_pWndInit != nullptr) {
        CWnd* pWndInit = pState->m_pWndInit;
        HWND hWnd = (HWND)wParam;
        // The object is attached and subclassed before the window sees WM_NCCREATE; while
        // PreSubclassWindow runs, m_pWndInit still tells that a creation is under way.
        if (pWndInit->Attach(hWnd)) {
            // Runs before the procedure is replaced, the same order as in SubclassWindow.
            pWndInit->PreSubclassWindow();
            HookWndProc(pWndInit, hWnd);
        }
        // Used once. Child windows created later, for instance from the parent's WM_CREATE
        // handler, must not be attached to the same object. The null also tells
        // AfxUnhookWindowCreate that the hook was reached.
        pState->m_pWndInit = nullptr;
    }
    return ::CallNextHookEx(pState->m_hHookOldCbtFilter, code, wParam, lParam);
}

void AFXAPI AfxHookWindowCreate(CWnd* pWnd)
{
    // Call this directly before creating the window: the next window created on this thread takes
    // pWnd, whichever window that is.
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_hHookOldCbtFilter == nullptr) {
        // installed once per thread and kept: creations nest (a window creating children in
        // its OnCreate) and the hook does nothing without a pending object
        pState->m_hHookOldCbtFilter =
            ::SetWindowsHookExA(WH_CBT, QfcCbtFilterHook, nullptr, ::GetCurrentThreadId());
    }
    pState->m_pWndInit = pWnd;
}

BOOL AFXAPI AfxUnhookWindowCreate()
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    // A pending object means that creation failed before the hook saw a window. It is cleared so
    // that an unrelated later window does not pick it up, and FALSE tells the caller.
    if (pState->m_pWndInit != nullptr) {
        pState->m_pWndInit = nullptr;
        return FALSE;
    }
    return TRUE;
}

namespace {

void RegisterLayerClass(LPCTSTR lpszClassName, UINT nStyle, HBRUSH hbrBackground)
{
    HINSTANCE hInst = AfxGetInstanceHandle();
    WNDCLASSA wc;
    // Already registered for this module, so the existing class is kept as it is.
    if (::GetClassInfoA(hInst, lpszClassName, &wc))
        return;
    memset(&wc, 0, sizeof(wc));
    wc.style = nStyle;
    // The class itself uses the system's default procedure. The layer's procedure is put in per
    // window by HookWndProc, which then keeps DefWindowProcA as the super procedure.
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = hInst;
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = hbrBackground;
    wc.lpszClassName = lpszClassName;
    ::RegisterClassA(&wc);
}

}  // namespace

BOOL AFXAPI AfxRegisterClass(WNDCLASS* lpWndClass)
{
    WNDCLASSA wc;
    // Only module and name are compared. An existing class counts as success even if its style,
    // brush or procedure differ from the ones passed in.
    if (::GetClassInfoA(lpWndClass->hInstance, lpWndClass->lpszClassName, &wc))
        return TRUE;
    return ::RegisterClassA(lpWndClass) != 0;
}

LPCTSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground,
                                   HICON hIcon)
{
    // Names live as long as the process; each distinct set of arguments is registered once.
    struct Name {
        Name* pNext;
        char sz[96];
    };
    static Name* s_pNames = nullptr;
    static CRITICAL_SECTION s_lock;
    // Goes from 0 (untouched) to 1 (one thread is initializing the lock) to 2 (ready). Just one
    // thread wins the exchange from 0 to 1; the others wait below until they see 2.
    static LONG s_init = 0;
    if (::InterlockedCompareExchange(&s_init, 1, 0) == 0) {
        ::InitializeCriticalSection(&s_lock);
        ::InterlockedExchange(&s_init, 2);
    }
    while (s_init != 2)
        ::Sleep(0);

    HINSTANCE hInst = AfxGetInstanceHandle();
    char szName[96];
    // The name is built from the arguments, so equal arguments give equal names. With instance
    // 0x400000, style 3 and no handles it is "Qfc:400000:3"; as soon as one handle is set, all
    // three are appended.
    if (hCursor == nullptr && hbrBackground == nullptr && hIcon == nullptr)
        wsprintfA(szName, "Qfc:%x:%x", (UINT)(UINT_PTR)hInst, nClassStyle);
    else
        wsprintfA(szName, "Qfc:%x:%x:%x:%x:%x", (UINT)(UINT_PTR)hInst, nClassStyle,
                  (UINT)(UINT_PTR)hCursor, (UINT)(UINT_PTR)hbrBackground, (UINT)(UINT_PTR)hIcon);

    ::EnterCriticalSection(&s_lock);
    Name* pName = s_pNames;
    while (pName != nullptr && lstrcmpA(pName->sz, szName) != 0)
        pName = pName->pNext;
    if (pName == nullptr) {
        WNDCLASSA wc;
        // The class may exist without being in the list; then only its name is added.
        if (!::GetClassInfoA(hInst, szName, &wc)) {
            memset(&wc, 0, sizeof(wc));
            wc.style = nClassStyle;
            wc.lpfnWndProc = ::DefWindowProcA;
            wc.hInstance = hInst;
            wc.hIcon = hIcon;
            wc.hCursor = hCursor;
            wc.hbrBackground = hbrBackground;
            wc.lpszClassName = szName;
            if (!::RegisterClassA(&wc)) {
                ::LeaveCriticalSection(&s_lock);
                // The lock is released before the throw, otherwise the next call from another
                // thread would wait forever.
                AfxThrowResourceException();
            }
        }
        pName = new Name;
        lstrcpyA(pName->sz, szName);
        pName->pNext = s_pNames;
        // Nodes are added at the head and not removed, so the returned pointer stays valid and
        // callers may keep it.
        s_pNames = pName;
    }
    ::LeaveCriticalSection(&s_lock);
    return pName->sz;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Fills in a class only when the caller named none. The null brush means that the system does
    // not paint the background of such a window. Changes to cs reach CreateWindowExA, and
    // returning FALSE from an override stops the creation.
    if (cs.lpszClass == nullptr) {
        RegisterLayerClass(AFX_WND, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, nullptr);
        cs.lpszClass = AFX_WND;
    }
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam)
{
    // An object that already has a window is refused without PostNcDestroy, since its present
    // window is still in use.
    if (m_hWnd != nullptr)
        return FALSE;
    CREATESTRUCTA cs;
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs)) {
        // No window will ever send WM_NCDESTROY here, so the final notification is made by hand.
        // An override may delete the object in it, hence nothing but the return follows.
        PostNcDestroy();
        return FALSE;
    }
    AfxHookWindowCreate(this);
    HWND hWnd =
        ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx,
                          cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();  // the window never reached the hook
    // Uses the local handle, not m_hWnd, because PostNcDestroy may already have deleted the
    // object. Once the hook has taken the object, that call is left to OnNcDestroy.
    return hWnd != nullptr;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // Turns corners into a size: a rect of 10, 20, 110, 70 becomes position 10, 20 with width 100
    // and height 50. For a child window the menu argument carries its ID.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    (HMENU)(UINT_PTR)nID, lpParam);
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // WS_CHILD is added whatever style is passed, so this form is for child windows. pContext
    // travels as the creation parameter and can be read from CREATESTRUCT.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    (HMENU)(UINT_PTR)nID, (LPVOID)pContext);
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    // A hosted control is deactivated and released with its window.
    if (m_pCtrlSite != nullptr)
        return m_pCtrlSite->DestroyControl();
    HWND hWnd = m_hWnd;
    CHandleMap* pMap = MapHWND(FALSE);
    // Both answers are taken before the window goes. During ::DestroyWindow the object may be
    // detached and even deleted by PostNcDestroy, so afterwards members are touched only if
    // neither was true.
    BOOL bPermanent = pMap != nullptr && pMap->LookupPermanent(hWnd) == this;
    BOOL bTemporary = pMap != nullptr && pMap->LookupTemporary(hWnd) == this;
    BOOL bResult = ::DestroyWindow(hWnd);
    // A permanent object was detached at WM_NCDESTROY (and may be gone); a temporary one
    // keeps its handle until the temporary map is cleaned.
    if (!bPermanent && !bTemporary)
        m_hWnd = nullptr;
    return bResult;
}

// Override point. The handle is attached by now, but messages still go to the window's old
// procedure.
void CWnd::PreSubclassWindow() {}

// Override point for the last call made for a window. The handle is already detached, so an object
// made with new may delete itself here.
void CWnd::PostNcDestroy() {}

void CWnd::OnNcDestroy()
{
    // Clears the pointers that thread and thread state keep to this object, then lets the window
    // finish. The order matters, because the object may no longer exist once PostNcDestroy
    // returns.
    CWinThread* pThread = AfxGetThread();
    if (pThread != nullptr) {
        if (pThread->m_pMainWnd == this) {
            // the main window going ends the thread's message loop
            AfxPostQuitMessage(0);
            pThread->m_pMainWnd = nullptr;
        }
        if (pThread->m_pActiveWnd == this)
            pThread->m_pActiveWnd = nullptr;
    }
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    // the shared tooltip outlives this window: its tools here go with it
    if ((m_nFlags & WF_TOOLTIPS) && pState->m_pToolTip->GetSafeHwnd() != nullptr) {
        TOOLINFO ti;
        memset(&ti, 0, sizeof(ti));
        ti.cbSize = sizeof(ti);
        ti.uFlags = TTF_IDISHWND;
        ti.hwnd = m_hWnd;
        // With TTF_IDISHWND a tool is identified by a window handle; here the window is registered
        // as a tool of its own.
        ti.uId = (UINT_PTR)m_hWnd;
        pState->m_pToolTip->SendMessage(TTM_DELTOOLA, 0, (LPARAM)&ti);
        // The last hit may have added a second tool with different data, so it is deleted
        // separately. The size test skips a record that was never filled in.
        if (pState->m_pLastHit == this && pState->m_lastInfo.cbSize >= sizeof(TOOLINFO))
            pState->m_pToolTip->SendMessage(TTM_DELTOOLA, 0, (LPARAM)&pState->m_lastInfo);
    }
    if (pState->m_pLastHit == this) {
        pState->m_pLastHit = nullptr;
        // -1 stands for no hit. Pointer, index and record are reset together so that none of them
        // refers to the dead window.
        pState->m_nLastHit = -1;
        memset(&pState->m_lastInfo, 0, sizeof(pState->m_lastInfo));
    }

    // Let the window finish, give it back its procedure unless someone hooked in after us,
    // then forget it.
    WNDPROC pfnWndProc = (WNDPROC)::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC);
    // Must come while the handle and super procedure are still set, because Default needs both to
    // pass WM_NCDESTROY on.
    Default();
    WNDPROC* lplpfn = GetSuperWndProcAddr();
    // The procedure is read again after Default and compared with the earlier value. If it changed
    // meanwhile, or belongs to someone else, it is left alone.
    if ((WNDPROC)::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC) == pfnWndProc &&
        pfnWndProc == AfxWndProc && *lplpfn != nullptr) {
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)*lplpfn);
        ::RemovePropA(m_hWnd, kSuperProp);
    }
    *lplpfn = nullptr;
    // Removes the map entry, so that a new window that happens to get the same handle value is not
    // taken for this object's.
    Detach();
    PostNcDestroy();
}

// ---------------------------------------------------------------------------------------------
// The window procedure

WNDPROC AFXAPI AfxGetAfxWndProc()
{
    return AfxWndProc;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_QUERYAFXWNDPROC)
        return 1;
    // Only permanent objects receive messages; a temporary wrapper is not created or consulted
    // here.
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr) {
        // the object let go while the procedure stayed in the chain
        WNDPROC pfnSuper = (WNDPROC)::GetPropA(hWnd, kSuperProp);
        // The second test keeps the procedure from calling itself if the property holds its own
        // address.
        if (pfnSuper != nullptr && pfnSuper != AfxWndProc)
            return ::CallWindowProcA(pfnSuper, hWnd, nMsg, wParam, lParam);
        return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
    }
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

LRESULT AFXAPI AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    // Handlers often send further messages, which come through here again and overwrite the
    // record. The copy lets the outer handler still see its own message in Default and
    // GetCurrentMessage afterwards.
    MSG oldState = pState->m_lastSentMsg;
    pState->m_lastSentMsg.hwnd = hWnd;
    pState->m_lastSentMsg.message = nMsg;
    pState->m_lastSentMsg.wParam = wParam;
    pState->m_lastSentMsg.lParam = lParam;
    LRESULT lResult = 0;
    try {
        lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    } catch (CException* e) {
        // An exception must not unwind through the system's frames: the message fails
        // instead (creation is refused).
        e->Delete();
        // For WM_CREATE, -1 makes CreateWindowEx destroy the window and return null. For other
        // messages 0 is returned.
        lResult = (nMsg == WM_CREATE) ? -1 : 0;
    }
    // Reached on both the normal and the caught path. It uses only pState and locals, since pWnd
    // may have been deleted while handling WM_NCDESTROY.
    pState->m_lastSentMsg = oldState;
    return lResult;
}

const MSG* PASCAL CWnd::GetCurrentMessage()
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    // Time and position are those of the last message retrieved from the queue, filled in on
    // request. The pointer refers to the thread's single record, so copy what must outlast the
    // current handler.
    pState->m_lastSentMsg.time = ::GetMessageTime();
    DWORD dwPos = ::GetMessagePos();
    pState->m_lastSentMsg.pt.x = GET_X_LPARAM(dwPos);
    pState->m_lastSentMsg.pt.y = GET_Y_LPARAM(dwPos);
    return &pState->m_lastSentMsg;
}

LRESULT CWnd::Default()
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    // Repeats the message as it arrived. Arguments that a handler changed for itself are not seen;
    // to pass on other values, call DefWindowProc directly.
    return DefWindowProc(pState->m_lastSentMsg.message, pState->m_lastSentMsg.wParam,
                         pState->m_lastSentMsg.lParam);
}

LRESULT CWnd::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Null for a window that was not hooked or has been let go; the system's default procedure
    // then takes its place.
    WNDPROC pfnSuper = *GetSuperWndProcAddr();
    if (pfnSuper != nullptr)
        return ::CallWindowProcA(pfnSuper, m_hWnd, nMsg, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, nMsg, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    // FALSE from OnWndMsg means that no handler took the message, and only then does the default
    // procedure run. A handler that wants it as well has to call Default itself.
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (message == WM_COMMAND) {
        // WM_COMMAND does not go through the table lookup below. If OnCommand declines, the
        // message reaches the default procedure.
        if (!OnCommand(wParam, lParam))
            return FALSE;
        if (pResult != nullptr)
            *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        NMHDR* pNMHDR = (NMHDR*)lParam;
        // A notification without a header or a sending window is not routed. The result is the one
        // OnNotify stores, and stays 0 if it stores none.
        if (pNMHDR == nullptr || pNMHDR->hwndFrom == nullptr || !OnNotify(wParam, lParam, &lResult))
            return FALSE;
        if (pResult != nullptr)
            *pResult = lResult;
        return TRUE;
    }

    const AFX_MSGMAP* pMap = GetMessageMap();
    // Plain window messages are looked up with code 0 and ID 0, so only rows carrying those values
    // can match.
    const AFX_MSGMAP_ENTRY* pEntry = AfxFindMessageEntry(pMap, message, 0, 0);
    AFX_CTLCOLOR ctl = {nullptr, nullptr, 0};
    // An entry for the exact colour message was tried first and wins over the shared one.
    if (pEntry == nullptr && message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        // the colour messages share one handler with the control type as argument
        pEntry = AfxFindMessageEntry(pMap, WM_CTLCOLOR, 0, 0);
        ctl.hDC = (HDC)wParam;
        ctl.hWnd = (HWND)lParam;
        // The messages are numbered in the order of the control types: WM_CTLCOLORBTN (0x0135)
        // minus WM_CTLCOLORMSGBOX (0x0132) gives 3, which is CTLCOLOR_BTN.
        ctl.nCtlType = message - WM_CTLCOLORMSGBOX;
    }
    if (pEntry == nullptr)
        return FALSE;

    AFX_PMSG pfn = pEntry->pfn;
    // For a registered message nSig holds the address of the message number, not a signature, so
    // these handlers are taken to have the WPARAM, LPARAM form.
    UINT_PTR nSig = pEntry->nMessage == 0xC000 ? (UINT_PTR)AfxSig_lwl : pEntry->nSig;
// The stored pointer has lost its real type. Each case must cast it back to exactly the handler's
// signature, as a mismatch would pass wrong arguments without any warning.
#define QFC_CALL(type) (this->*reinterpret_cast<type>(pfn))
    switch (nSig) {
    case AfxSig_bD:
        lResult = QFC_CALL(BOOL(CWnd::*)(CDC*))(CDC::FromHandle((HDC)wParam));
        break;
    case AfxSig_bWww:
        lResult = QFC_CALL(BOOL(CWnd::*)(CWnd*, UINT, UINT))(CWnd::FromHandle((HWND)wParam),
                                                             LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_hDWw: {
        if (message == WM_CTLCOLOR)
            return FALSE;  // only the platform's WM_CTLCOLORxxx messages carry the arguments
        lResult = (LRESULT)QFC_CALL(HBRUSH(CWnd::*)(CDC*, CWnd*, UINT))(
            CDC::FromHandle(ctl.hDC), CWnd::FromHandle(ctl.hWnd), ctl.nCtlType);
        break;
    }
    case AfxSig_hDw: {
        // Here lParam points to an AFX_CTLCOLOR record with the device context and type, so the
        // handler needs no window argument.
        AFX_CTLCOLOR* pCtl = (AFX_CTLCOLOR*)lParam;
        if (pCtl == nullptr)
            return FALSE;
        lResult = (LRESULT)QFC_CALL(HBRUSH(CWnd::*)(CDC*, UINT))(CDC::FromHandle(pCtl->hDC),
                                                                 pCtl->nCtlType);
        break;
    }
    case AfxSig_iWww:
        lResult = QFC_CALL(int(CWnd::*)(CWnd*, UINT, UINT))(CWnd::FromHandle((HWND)wParam),
                                                            LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_is:
        lResult = QFC_CALL(int(CWnd::*)(LPCREATESTRUCT))((LPCREATESTRUCT)lParam);
        break;
    case AfxSig_bs:
        lResult = QFC_CALL(BOOL(CWnd::*)(LPCREATESTRUCT))((LPCREATESTRUCT)lParam);
        break;
    case AfxSig_lwl:
        lResult = QFC_CALL(LRESULT(CWnd::*)(WPARAM, LPARAM))(wParam, lParam);
        break;
    // Handlers returning void leave lResult at 0, which is what most messages expect once
    // processed.
    case AfxSig_vv:
        QFC_CALL(void(CWnd::*)())();
        break;
    case AfxSig_vw:
        QFC_CALL(void(CWnd::*)(UINT))((UINT)wParam);
        break;
    case AfxSig_vb:
        QFC_CALL(void(CWnd::*)(BOOL))((BOOL)wParam);
        break;
    case AfxSig_vbw:
        QFC_CALL(void(CWnd::*)(BOOL, UINT))((BOOL)wParam, (UINT)lParam);
        break;
    case AfxSig_vW:
        // WM_CAPTURECHANGED names the new capture window in lParam
        QFC_CALL(void(CWnd::*)(CWnd*))
        (CWnd::FromHandle((HWND)(message == WM_CAPTURECHANGED ? (WPARAM)lParam : wParam)));
        break;
    case AfxSig_vWp:
        QFC_CALL(void(CWnd::*)(CWnd*, CPoint))
        (CWnd::FromHandle((HWND)wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        break;
    case AfxSig_vwp:
        QFC_CALL(void(CWnd::*)(UINT, CPoint))
        ((UINT)wParam, CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        break;
    case AfxSig_vwii:
        // The cast to short matters for negative values; LOWORD alone would turn -1 into 65535.
        QFC_CALL(void(CWnd::*)(UINT, int, int))
        ((UINT)wParam, (short)LOWORD(lParam), (short)HIWORD(lParam));
        break;
    case AfxSig_vii:
        QFC_CALL(void(CWnd::*)(int, int))((short)LOWORD(lParam), (short)HIWORD(lParam));
        break;
    case AfxSig_vww:
        QFC_CALL(void(CWnd::*)(UINT, UINT))(LOWORD(wParam), HIWORD(wParam));
        break;
    case AfxSig_vwww:
        // Splits lParam, as for WM_KEYDOWN, where the low word is the repeat count and the high
        // word holds the flags.
        QFC_CALL(void(CWnd::*)(UINT, UINT, UINT))((UINT)wParam, LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_vwWb:
        // As for WM_ACTIVATE: the low word of wParam is the state, the high word tells whether the
        // window is minimized, and lParam is the other window, which may be null.
        QFC_CALL(void(CWnd::*)(UINT, CWnd*, BOOL))
        (LOWORD(wParam), CWnd::FromHandle((HWND)lParam), (BOOL)HIWORD(wParam));
        break;
    case AfxSig_vwwW:
        // A window's own scroll bars send a null lParam, which FromHandle turns into a null
        // pointer, so handlers must expect one.
        QFC_CALL(void(CWnd::*)(UINT, UINT, CScrollBar*))
        (LOWORD(wParam), HIWORD(wParam), (CScrollBar*)CWnd::FromHandle((HWND)lParam));
        break;
    case AfxSig_vwl:
        QFC_CALL(void(CWnd::*)(UINT, LPARAM))((UINT)wParam, lParam);
        break;
    case AfxSig_vws:
        QFC_CALL(void(CWnd::*)(UINT, LPCTSTR))((UINT)wParam, (LPCTSTR)lParam);
        break;
    case AfxSig_wv:
        lResult = QFC_CALL(UINT(CWnd::*)())();
        break;
    case AfxSig_wp:
        lResult =
            QFC_CALL(UINT(CWnd::*)(CPoint))(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        break;
    case AfxSig_bwsp:
        // The wheel distance is signed: one notch towards the user arrives as 0xFF88 and becomes
        // -120.
        lResult = QFC_CALL(BOOL(CWnd::*)(UINT, short, CPoint))(
            LOWORD(wParam), (short)HIWORD(wParam),
            CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        break;
    case AfxSig_vOWNER:
        // Three owner-draw messages share this signature code, so the message number decides which
        // structure lParam points to.
        switch (message) {
        case WM_DRAWITEM:
            QFC_CALL(void(CWnd::*)(int, LPDRAWITEMSTRUCT))((int)wParam, (LPDRAWITEMSTRUCT)lParam);
            break;
        case WM_MEASUREITEM:
            QFC_CALL(void(CWnd::*)(int, LPMEASUREITEMSTRUCT))
            ((int)wParam, (LPMEASUREITEMSTRUCT)lParam);
            break;
        case WM_DELETEITEM:
            QFC_CALL(void(CWnd::*)(int, LPDELETEITEMSTRUCT))
            ((int)wParam, (LPDELETEITEMSTRUCT)lParam);
            break;
        default:
            return FALSE;
        }
        // TRUE tells the sender that the message was processed, although the handler itself
        // returns nothing.
        lResult = TRUE;
        break;
    case AfxSig_iis:
        lResult = QFC_CALL(int(CWnd::*)(int, LPCOMPAREITEMSTRUCT))((int)wParam,
                                                                   (LPCOMPAREITEMSTRUCT)lParam);
        break;
    case AfxSig_vPOS:
        QFC_CALL(void(CWnd::*)(WINDOWPOS*))((WINDOWPOS*)lParam);
        break;
    case AfxSig_vMMI:
        QFC_CALL(void(CWnd::*)(MINMAXINFO*))((MINMAXINFO*)lParam);
        break;
    case AfxSig_vCALC:
        QFC_CALL(void(CWnd::*)(BOOL, NCCALCSIZE_PARAMS*))((BOOL)wParam, (NCCALCSIZE_PARAMS*)lParam);
        break;
    case AfxSig_vMwb:
        // As for WM_INITMENUPOPUP: the low word is the popup's position and the high word tells
        // whether it is the window menu.
        QFC_CALL(void(CWnd::*)(CMenu*, UINT, BOOL))
        (CMenu::FromHandle((HMENU)wParam), LOWORD(lParam), (BOOL)HIWORD(lParam));
        break;
    case AfxSig_vs:
        // The reflected forms reach the control itself, so the control ID in wParam is not passed
        // on.
        switch (message) {
        case WM_DRAWITEM + WM_REFLECT_BASE:
            QFC_CALL(void(CWnd::*)(LPDRAWITEMSTRUCT))((LPDRAWITEMSTRUCT)lParam);
            break;
        case WM_MEASUREITEM + WM_REFLECT_BASE:
            QFC_CALL(void(CWnd::*)(LPMEASUREITEMSTRUCT))((LPMEASUREITEMSTRUCT)lParam);
            break;
        case WM_DELETEITEM + WM_REFLECT_BASE:
            QFC_CALL(void(CWnd::*)(LPDELETEITEMSTRUCT))((LPDELETEITEMSTRUCT)lParam);
            break;
        default:
            return FALSE;
        }
        lResult = TRUE;
        break;
    case AfxSig_is_r:
        lResult = QFC_CALL(int(CWnd::*)(LPCOMPAREITEMSTRUCT))((LPCOMPAREITEMSTRUCT)lParam);
        break;
    case AfxSig_vwwh:
        QFC_CALL(void(CWnd::*)(UINT, UINT, HMENU))(LOWORD(wParam), HIWORD(wParam), (HMENU)lParam);
        break;
    // An unknown signature counts as not handled, so WindowProc falls back to the default
    // procedure.
    default:
        return FALSE;
    }
#undef QFC_CALL
    // Written only when a handler ran, so a caller that gets FALSE finds its value unchanged.
    if (pResult != nullptr)
        *pResult = lResult;
    return TRUE;
}
