/*
 * Hands out skin controls through a class object without a reference count of its own: AddRef and
 * Release count into g_skinLocks, as LockServer does. Both creation methods make a control, ask it
 * for the wanted interface and drop their own reference; the licensed one first insists on a key
 * and has the control log it.
 */
#include "SkinClassFactory.h"
#include "SkinControl.h"
#include "SkinModule.h"

#include <new>

// One static class object: its references keep the module loaded like locks do.
STDMETHODIMP SkinClassFactory::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IClassFactory || riid == IID_IClassFactory2) {
        *ppv = static_cast<IClassFactory2*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

// The fixed 2 here and 1 in Release only mean "still alive"; neither tells how many references are
// out.
STDMETHODIMP_(ULONG) SkinClassFactory::AddRef()
{
    InterlockedIncrement(&g_skinLocks);
    return 2;
}

STDMETHODIMP_(ULONG) SkinClassFactory::Release()
{
    InterlockedDecrement(&g_skinLocks);
    return 1;
}

STDMETHODIMP SkinClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    if (outer != nullptr)
        return CLASS_E_NOAGGREGATION;
    SkinControl* control = new (std::nothrow) SkinControl;
    if (control == nullptr)
        return E_OUTOFMEMORY;
    HRESULT hr = control->QueryInterface(riid, ppv);
    // On success the caller's reference from QueryInterface remains. If the interface was refused,
    // this was the last reference and the control deletes itself.
    control->Release();
    return hr;
}

STDMETHODIMP SkinClassFactory::LockServer(BOOL lock)
{
    if (lock)
        InterlockedIncrement(&g_skinLocks);
    else
        InterlockedDecrement(&g_skinLocks);
    return S_OK;
}

STDMETHODIMP SkinClassFactory::GetLicInfo(LICINFO* info)
{
    if (info == nullptr)
        return E_POINTER;
    info->cbLicInfo = sizeof(LICINFO);
    info->fRuntimeKeyAvail = FALSE;
    info->fLicVerified = TRUE;
    return S_OK;
}

STDMETHODIMP SkinClassFactory::RequestLicKey(DWORD, BSTR* key)
{
    if (key != nullptr)
        *key = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP SkinClassFactory::CreateInstanceLic(IUnknown* outer, IUnknown*, REFIID riid, BSTR key,
                                                 void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    // SysStringLen gives 0 for a null BSTR too, so a missing key is refused like an empty one.
    if (SysStringLen(key) == 0)
        return CLASS_E_NOTLICENSED;
    if (outer != nullptr)
        return CLASS_E_NOAGGREGATION;
    SkinControl* control = new (std::nothrow) SkinControl;
    if (control == nullptr)
        return E_OUTOFMEMORY;
    control->NoteLicense(key);
    HRESULT hr = control->QueryInterface(riid, ppv);
    control->Release();
    return hr;
}
