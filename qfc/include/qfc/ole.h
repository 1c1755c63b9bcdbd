// The container side of a hosted control: one site per control, created by CWnd::CreateControl
// and held in the control's CWnd::m_pCtrlSite until DestroyControl.
#pragma once

#include <afxdisp.h>

class CFile;

// The site is a COM object (the control holds references to it); the CWnd holds one more, which
// DestroyControl gives back.
class COleControlSite final : public IOleClientSite,
                              public IOleInPlaceSite,
                              public IOleInPlaceFrame {
public:
    explicit COleControlSite(HWND hWndContainer);

    // Creates the control, activates it in place inside the container window at rect and attaches
    // pWndCtrl to the control's window. FALSE (nothing left behind) when any step fails or
    // AfxEnableControlContainer has not been called.
    BOOL CreateControl(CWnd* pWndCtrl, REFCLSID clsid, LPCTSTR lpszWindowName, DWORD dwStyle,
                       const RECT& rect, UINT nID, CFile* pPersist, BOOL bStorage, BSTR bstrLicKey);

    // Deactivates, closes and releases the control, destroys its window if the control left it,
    // clears the owner's m_pCtrlSite and gives back the owner's reference to this site.
    BOOL DestroyControl();

    void InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                       const BYTE* pbParamInfo, va_list argList);

    LPUNKNOWN m_pObject;
    IOleObject* m_pOleObject;
    IOleInPlaceObject* m_pInPlaceObject;
    COleDispatchDriver m_dispDriver;
    CWnd* m_pWndCtrl;
    HWND m_hWnd;           // the control's window
    HWND m_hWndContainer;  // the window it lives in
    RECT m_rect;           // its position in the container
    UINT m_nID;

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // IOleClientSite
    STDMETHODIMP SaveObject() override;
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** ppmk) override;
    STDMETHODIMP GetContainer(IOleContainer** ppContainer) override;
    STDMETHODIMP ShowObject() override;
    STDMETHODIMP OnShowWindow(BOOL) override;
    STDMETHODIMP RequestNewObjectLayout() override;

    // IOleWindow (shared by the in-place site and the frame)
    STDMETHODIMP GetWindow(HWND* phwnd) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL) override;

    // IOleInPlaceSite
    STDMETHODIMP CanInPlaceActivate() override;
    STDMETHODIMP OnInPlaceActivate() override;
    STDMETHODIMP OnUIActivate() override;
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc,
                                  LPRECT lprcPosRect, LPRECT lprcClipRect,
                                  LPOLEINPLACEFRAMEINFO lpFrameInfo) override;
    STDMETHODIMP Scroll(SIZE) override;
    STDMETHODIMP OnUIDeactivate(BOOL) override;
    STDMETHODIMP OnInPlaceDeactivate() override;
    STDMETHODIMP DiscardUndoState() override;
    STDMETHODIMP DeactivateAndUndo() override;
    STDMETHODIMP OnPosRectChange(LPCRECT lprcPosRect) override;

    // IOleInPlaceUIWindow, IOleInPlaceFrame: no tool space, menus or accelerators to share.
    STDMETHODIMP GetBorder(LPRECT) override;
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override;
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override;
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override;
    STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS lpMenuWidths) override;
    STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override;
    STDMETHODIMP RemoveMenus(HMENU) override;
    STDMETHODIMP SetStatusText(LPCOLESTR) override;
    STDMETHODIMP EnableModeless(BOOL) override;
    STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override;

private:
    ~COleControlSite() = default;
    void ReleaseControl();

    LONG m_cRef;
};

// Property put with the type conventions of SetProperty (VT_BSTR given as LPCSTR).
void QfcSetPropertyV(COleDispatchDriver& driver, DISPID dwDispID, VARTYPE vtProp, va_list argList);
