/*
 * Hosts one windowed OLE control inside a container window. CreateControl creates the object,
 * gives it this site, activates it in place and subclasses its window with the caller's CWnd;
 * during activation the control calls back into the interface methods further down. ReleaseControl
 * undoes the object side and also cleans up a half-finished creation, while DestroyControl unlinks
 * the CWnd as well and drops the creator's reference to the site. Properties and methods of the
 * control go through m_dispDriver.
 */
#include <qfc/ole.h>

namespace {

// AfxEnableControlContainer must have set this before CreateControl is called, or creation is
// refused.
BOOL g_bContainerEnabled = FALSE;

// Sized like AllocFromAnsi in the dispatch code, but lack of memory gives null here instead of an
// exception.
BSTR WideFromAnsi(LPCSTR s)
{
    if (s == nullptr)
        return nullptr;
    int n = MultiByteToWideChar(CP_ACP, 0, s, -1, nullptr, 0);
    BSTR b = SysAllocStringLen(nullptr, n > 0 ? n - 1 : 0);
    if (b != nullptr && n > 1)
        MultiByteToWideChar(CP_ACP, 0, s, -1, b, n);
    return b;
}

SIZEL HimetricFromPixels(HWND hWnd, int cx, int cy)
{
    HDC dc = ::GetDC(hWnd);
    int dpiX = dc != nullptr ? ::GetDeviceCaps(dc, LOGPIXELSX) : 96;
    int dpiY = dc != nullptr ? ::GetDeviceCaps(dc, LOGPIXELSY) : 96;
    if (dc != nullptr)
        ::ReleaseDC(hWnd, dc);
    // HIMETRIC counts 2540 units to the inch: 200 pixels at 96 dpi give 200 * 2540 / 96 = 5292,
    // rounded by MulDiv. A missing DC or a zero resolution falls back to 96, which also avoids a
    // division by zero.
    SIZEL s = {::MulDiv(cx, 2540, dpiX > 0 ? dpiX : 96), ::MulDiv(cy, 2540, dpiY > 0 ? dpiY : 96)};
    return s;
}

template <class T>
void SafeRelease(T*& p)
{
    if (p != nullptr) {
        p->Release();
        // Clearing the pointer lets ReleaseControl run a second time without releasing twice.
        p = nullptr;
    }
}

}  // namespace

void AFXAPI AfxEnableControlContainer()
{
    g_bContainerEnabled = TRUE;
}

BOOL AFXAPI AfxOleInit()
{
    HRESULT hr = ::OleInitialize(nullptr);
    // S_FALSE, the answer when the thread was already initialised, also counts as success.
    return SUCCEEDED(hr);
}

// The count starts at 1 for the creator. DestroyControl drops that reference, or the creator does
// so itself when CreateControl fails. The container window is remembered but not owned.
COleControlSite::COleControlSite(HWND hWndContainer)
    : m_pObject(nullptr), m_pOleObject(nullptr), m_pInPlaceObject(nullptr), m_pWndCtrl(nullptr),
      m_hWnd(nullptr), m_hWndContainer(hWndContainer), m_nID(0), m_cRef(1)
{
    ::SetRectEmpty(&m_rect);
}

BOOL COleControlSite::CreateControl(CWnd* pWndCtrl, REFCLSID clsid, LPCTSTR lpszWindowName,
                                    DWORD dwStyle, const RECT& rect, UINT nID, CFile* pPersist,
                                    BOOL bStorage, BSTR bstrLicKey)
{
    // Checked before anything is created, so these early exits have nothing to undo.
    if (!g_bContainerEnabled || pWndCtrl == nullptr || !::IsWindow(m_hWndContainer))
        return FALSE;
    // Persisted state is not read by this container; a caller asking for it gets a failure, not
    // a control silently created without its state.
    if (pPersist != nullptr)
        return FALSE;
    UNUSED_ALWAYS(bStorage);

    HRESULT hr;
    // A licence key can be passed through IClassFactory2 alone; CoCreateInstance has no parameter
    // for it.
    if (bstrLicKey != nullptr) {
        IClassFactory2* factory = nullptr;
        hr = ::CoGetClassObject(clsid, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory2,
                                reinterpret_cast<void**>(&factory));
        if (SUCCEEDED(hr)) {
            hr = factory->CreateInstanceLic(nullptr, nullptr, IID_IUnknown, bstrLicKey,
                                            reinterpret_cast<void**>(&m_pObject));
            factory->Release();
        }
    } else {
        hr = ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                reinterpret_cast<void**>(&m_pObject));
    }
    // The order of the test matters: when creation failed, m_pObject is null and must not be asked
    // for an interface.
    if (FAILED(hr) || FAILED(m_pObject->QueryInterface(IID_IOleObject,
                                                       reinterpret_cast<void**>(&m_pOleObject)))) {
        ReleaseControl();
        return FALSE;
    }

    // Stored ahead of activation, because GetWindowContext hands m_rect to the control while
    // DoVerb is still running.
    m_rect = rect;
    m_nID = nID;
    // If the status cannot be read, misc stays 0 and the site is set after initialisation.
    DWORD misc = 0;
    m_pOleObject->GetMiscStatus(DVASPECT_CONTENT, &misc);
    // Such a control needs its site before InitNew, for instance to read the container's settings
    // while initialising.
    if (misc & OLEMISC_SETCLIENTSITEFIRST)
        m_pOleObject->SetClientSite(this);

    // A new control must be told to start from its defaults before use. One without this interface
    // is used as it is; one whose InitNew fails is given up.
    IPersistStreamInit* persist = nullptr;
    if (SUCCEEDED(m_pObject->QueryInterface(IID_IPersistStreamInit,
                                            reinterpret_cast<void**>(&persist)))) {
        hr = persist->InitNew();
        persist->Release();
        if (FAILED(hr)) {
            ReleaseControl();
            return FALSE;
        }
    }

    if (!(misc & OLEMISC_SETCLIENTSITEFIRST))
        m_pOleObject->SetClientSite(this);
    BSTR name = WideFromAnsi(lpszWindowName);
    m_pOleObject->SetHostNames(L"qfc", name);
    ::SysFreeString(name);
    // SetExtent expects HIMETRIC, not the pixels of rect.
    SIZEL extent =
        HimetricFromPixels(m_hWndContainer, rect.right - rect.left, rect.bottom - rect.top);
    m_pOleObject->SetExtent(DVASPECT_CONTENT, &extent);

    // The control asks this site for its parent window and its position during this call, then
    // creates its own window.
    hr = m_pOleObject->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, this, 0, m_hWndContainer, &m_rect);
    if (SUCCEEDED(hr))
        hr = m_pObject->QueryInterface(IID_IOleInPlaceObject,
                                       reinterpret_cast<void**>(&m_pInPlaceObject));
    // Each step runs only if the one before it succeeded, so m_pInPlaceObject is valid here.
    if (SUCCEEDED(hr))
        hr = m_pInPlaceObject->GetWindow(&m_hWnd);
    // Windowless controls are not supported: the CWnd needs a window to attach to.
    if (FAILED(hr) || !::IsWindow(m_hWnd) || !pWndCtrl->SubclassWindow(m_hWnd)) {
        // Lets go of the object only; the site itself still holds the creator's reference, which
        // CWnd::CreateControl drops.
        ReleaseControl();
        return FALSE;
    }
    m_pWndCtrl = pWndCtrl;

    ::SetWindowLongA(m_hWnd, GWL_ID, static_cast<LONG>(nID));
    // The caller's navigation and clipping bits join the control's own style.
    const DWORD added = WS_TABSTOP | WS_GROUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    // Just these four bits are taken from dwStyle. Visibility and the disabled state go through
    // ShowWindow and EnableWindow below, so that Windows carries out the change.
    DWORD style = static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE));
    ::SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(style | (dwStyle & added)));
    if (dwStyle & WS_DISABLED)
        ::EnableWindow(m_hWnd, FALSE);
    ::ShowWindow(m_hWnd, (dwStyle & WS_VISIBLE) ? SW_SHOWNA : SW_HIDE);

    // AttachDispatch takes over the reference QueryInterface counted. A control without IDispatch
    // is still created, but later property and method calls throw OLE_E_BLANK.
    LPDISPATCH disp = nullptr;
    if (SUCCEEDED(m_pObject->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&disp))))
        m_dispDriver.AttachDispatch(disp, TRUE);
    pWndCtrl->m_pCtrlSite = this;
    return TRUE;
}

// Deactivation and closing need live pointers, so they come before the releases.
// SetClientSite(nullptr) makes the control drop its reference to this site. Null checks let it run
// on a site that was only partly built.
void COleControlSite::ReleaseControl()
{
    m_dispDriver.ReleaseDispatch();
    if (m_pInPlaceObject != nullptr)
        m_pInPlaceObject->InPlaceDeactivate();
    if (m_pOleObject != nullptr) {
        m_pOleObject->Close(OLECLOSE_NOSAVE);
        m_pOleObject->SetClientSite(nullptr);
    }
    SafeRelease(m_pInPlaceObject);
    SafeRelease(m_pOleObject);
    SafeRelease(m_pObject);
}

BOOL COleControlSite::DestroyControl()
{
    CWnd* pWnd = m_pWndCtrl;
    HWND hWnd = m_hWnd;
    // The links are cut before the control is closed, so code that runs while its window goes down
    // finds no site on the CWnd.
    m_pWndCtrl = nullptr;
    m_hWnd = nullptr;
    if (pWnd != nullptr)
        pWnd->m_pCtrlSite = nullptr;
    // The control normally destroys its window here; that may end the CWnd's life
    // (PostNcDestroy), so the CWnd is used again only while its window still exists.
    ReleaseControl();
    BOOL bResult = TRUE;
    // The handle is tested first: pWnd may be gone once its window is, and must not be read then.
    if (pWnd != nullptr && ::IsWindow(hWnd) && pWnd->m_hWnd == hWnd)
        bResult = pWnd->DestroyWindow();
    // This may delete the site, so nothing after it touches a member.
    Release();
    return bResult;
}

void COleControlSite::InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                    const BYTE* pbParamInfo, va_list argList)
{
    m_dispDriver.InvokeHelperV(dwDispID, wFlags, vtRet, pvRet, pbParamInfo, argList);
}

// ---- IUnknown -------------------------------------------------------------------------------------

STDMETHODIMP COleControlSite::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    // The class inherits IUnknown along several paths. COM identifies an object by its IUnknown
    // pointer, so that request must get the same cast each time.
    if (riid == IID_IUnknown || riid == IID_IOleClientSite)
        *ppv = static_cast<IOleClientSite*>(this);
    else if (riid == IID_IOleWindow || riid == IID_IOleInPlaceSite)
        *ppv = static_cast<IOleInPlaceSite*>(this);
    else if (riid == IID_IOleInPlaceUIWindow || riid == IID_IOleInPlaceFrame)
        *ppv = static_cast<IOleInPlaceFrame*>(this);
    else {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) COleControlSite::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&m_cRef));
}

STDMETHODIMP_(ULONG) COleControlSite::Release()
{
    LONG n = ::InterlockedDecrement(&m_cRef);
    if (n == 0)
        delete this;
    // Uses the local count, because the object may already be deleted.
    return static_cast<ULONG>(n);
}

// ---- IOleClientSite -------------------------------------------------------------------------------

STDMETHODIMP COleControlSite::SaveObject()
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControlSite::GetMoniker(DWORD, DWORD, IMoniker** ppmk)
{
    // COM callers may look at the out pointer even after a failure, so it is nulled first.
    if (ppmk != nullptr)
        *ppmk = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP COleControlSite::GetContainer(IOleContainer** ppContainer)
{
    if (ppContainer != nullptr)
        *ppContainer = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP COleControlSite::ShowObject()
{
    return S_OK;
}
STDMETHODIMP COleControlSite::OnShowWindow(BOOL)
{
    return S_OK;
}
STDMETHODIMP COleControlSite::RequestNewObjectLayout()
{
    return E_NOTIMPL;
}

// ---- IOleWindow, IOleInPlaceSite -----------------------------------------------------------------

STDMETHODIMP COleControlSite::GetWindow(HWND* phwnd)
{
    // One body answers for the site and for the frame, since both inherit IOleWindow.
    if (phwnd == nullptr)
        return E_POINTER;
    *phwnd = m_hWndContainer;
    return S_OK;
}

STDMETHODIMP COleControlSite::ContextSensitiveHelp(BOOL)
{
    return E_NOTIMPL;
}
STDMETHODIMP COleControlSite::CanInPlaceActivate()
{
    // S_OK is the permission to activate in place; S_FALSE would refuse it.
    return S_OK;
}

STDMETHODIMP COleControlSite::OnInPlaceActivate()
{
    return S_OK;
}

STDMETHODIMP COleControlSite::OnUIActivate()
{
    return S_OK;
}

STDMETHODIMP COleControlSite::GetWindowContext(IOleInPlaceFrame** ppFrame,
                                               IOleInPlaceUIWindow** ppDoc, LPRECT lprcPosRect,
                                               LPRECT lprcClipRect,
                                               LPOLEINPLACEFRAMEINFO lpFrameInfo)
{
    if (ppFrame == nullptr || ppDoc == nullptr || lprcPosRect == nullptr || lprcClipRect == nullptr)
        return E_POINTER;
    *ppFrame = static_cast<IOleInPlaceFrame*>(this);
    // The site plays the frame as well, and the control releases the pointer it receives. A null
    // document window means that document and frame are the same.
    AddRef();
    *ppDoc = nullptr;
    *lprcPosRect = m_rect;
    *lprcClipRect = m_rect;
    // The caller fills in cb; a smaller structure is left untouched, since writing these fields
    // could run past its end.
    if (lpFrameInfo != nullptr && lpFrameInfo->cb >= sizeof(OLEINPLACEFRAMEINFO)) {
        lpFrameInfo->fMDIApp = FALSE;
        lpFrameInfo->hwndFrame = m_hWndContainer;
        lpFrameInfo->haccel = nullptr;
        lpFrameInfo->cAccelEntries = 0;
    }
    return S_OK;
}

STDMETHODIMP COleControlSite::Scroll(SIZE)
{
    return E_NOTIMPL;
}
STDMETHODIMP COleControlSite::OnUIDeactivate(BOOL)
{
    return S_OK;
}

STDMETHODIMP COleControlSite::OnInPlaceDeactivate()
{
    return S_OK;
}

STDMETHODIMP COleControlSite::DiscardUndoState()
{
    return S_OK;
}
STDMETHODIMP COleControlSite::DeactivateAndUndo()
{
    return S_OK;
}

STDMETHODIMP COleControlSite::OnPosRectChange(LPCRECT lprcPosRect)
{
    if (lprcPosRect == nullptr)
        return E_POINTER;
    // By the OLE contract the control moves when SetObjectRects tells it to, so its request is
    // granted by calling back. During activation m_pInPlaceObject is still null, and the rectangle
    // is only remembered.
    m_rect = *lprcPosRect;
    if (m_pInPlaceObject != nullptr)
        m_pInPlaceObject->SetObjectRects(&m_rect, &m_rect);
    return S_OK;
}

// ---- IOleInPlaceUIWindow, IOleInPlaceFrame --------------------------------------------------------

STDMETHODIMP COleControlSite::GetBorder(LPRECT)
{
    // No room is given to the control's toolbars, here or in RequestBorderSpace.
    return INPLACE_E_NOTOOLSPACE;
}
STDMETHODIMP COleControlSite::RequestBorderSpace(LPCBORDERWIDTHS)
{
    return INPLACE_E_NOTOOLSPACE;
}
STDMETHODIMP COleControlSite::SetBorderSpace(LPCBORDERWIDTHS widths)
{
    // Null means the control wants no tools, which is fine; an actual request for space is turned
    // down.
    return widths == nullptr ? S_OK : OLE_E_INVALIDRECT;
}
STDMETHODIMP COleControlSite::SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR)
{
    return S_OK;
}

STDMETHODIMP COleControlSite::InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS lpMenuWidths)
{
    // Zero widths say that the container added no menus of its own to the shared menu.
    if (lpMenuWidths != nullptr)
        memset(lpMenuWidths, 0, sizeof(OLEMENUGROUPWIDTHS));
    return S_OK;
}

STDMETHODIMP COleControlSite::SetMenu(HMENU, HOLEMENU, HWND)
{
    return S_OK;
}
STDMETHODIMP COleControlSite::RemoveMenus(HMENU)
{
    return S_OK;
}
STDMETHODIMP COleControlSite::SetStatusText(LPCOLESTR)
{
    return S_OK;
}
STDMETHODIMP COleControlSite::EnableModeless(BOOL)
{
    return S_OK;
}
STDMETHODIMP COleControlSite::TranslateAccelerator(LPMSG, WORD)
{
    // S_FALSE reports the key as not used, so the control goes on handling it.
    return S_FALSE;
}
