// Class object of the skin control. It creates objects without a key as well; a key given to
// CreateInstanceLic must not be empty and is recorded in the new object's call log.
#pragma once

#include <windows.h>
#include <ocidl.h>

class SkinClassFactory : public IClassFactory2 {
public:
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override;
    STDMETHODIMP LockServer(BOOL lock) override;
    STDMETHODIMP GetLicInfo(LICINFO* info) override;
    STDMETHODIMP RequestLicKey(DWORD, BSTR* key) override;
    STDMETHODIMP CreateInstanceLic(IUnknown* outer, IUnknown*, REFIID riid, BSTR key,
                                   void** ppv) override;
};
