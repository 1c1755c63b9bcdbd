// For tests that drive the stand-in skin control: registration from the test's own folder, and
// the test-only methods (call log, failure switch, queries) through any object with the layer's
// InvokeHelper (a CWnd hosting the control, CWbocx, or a COleDispatchDriver).
#pragma once

#include <afxdisp.h>

#include "SkinGuids.h"

#include <string>

namespace quarn::skin {

// Registers quarnskin.dll (next to the test) under its class identifier; TRUE once done.
inline bool RegisterServer()
{
    static bool done = false;
    if (!done) {
        HMODULE h = ::LoadLibraryA("quarnskin.dll");
        auto reg = h != nullptr ? reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(
                                      ::GetProcAddress(h, "DllRegisterServer"))
                                : nullptr;
        done = reg != nullptr && reg() == S_OK;
    }
    return done;
}

// S_OK once no object of the server is alive.
inline HRESULT CanUnload()
{
    auto canUnload = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(
        ::GetProcAddress(::GetModuleHandleA("quarnskin.dll"), "DllCanUnloadNow"));
    return canUnload != nullptr ? canUnload() : E_FAIL;
}

// The calls received since the last look, one line each ("Name#dispid(I4:1,BSTR:"x")\n"), and
// a fresh log.
template <class Target>
std::string TakeCallLog(Target& skin)
{
    CString log;
    skin.InvokeHelper(SKINTEST_GETCALLLOG, DISPATCH_METHOD, VT_BSTR, &log, nullptr);
    skin.InvokeHelper(SKINTEST_CLEARCALLLOG, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
    return std::string(static_cast<LPCTSTR>(log));
}

// Makes every later call of `dispid` fail with `hr`; with DISP_E_EXCEPTION the EXCEPINFO carries
// `text` and the SKINTEST_EXCEPTION_ fields. Dispid 0 ends it.
template <class Target>
void FailCalls(Target& skin, long dispid, HRESULT hr, const char* text = "")
{
    static const BYTE parms[] = VTS_I4 VTS_I4 VTS_BSTR;
    skin.InvokeHelper(SKINTEST_FAILCALL, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, dispid,
                      static_cast<long>(hr), text);
}

template <class Target>
BOOL IsExcluded(Target& skin, HWND hWnd)
{
    BOOL b = FALSE;
    static const BYTE parms[] = VTS_I4;
    skin.InvokeHelper(SKINTEST_ISEXCLUDED, DISPATCH_METHOD, VT_BOOL, &b, parms,
                      reinterpret_cast<long>(hWnd));
    return b;
}

template <class Target>
BOOL IsSkinned(Target& skin, HWND hWnd)
{
    BOOL b = FALSE;
    static const BYTE parms[] = VTS_I4;
    skin.InvokeHelper(SKINTEST_ISSKINNED, DISPATCH_METHOD, VT_BOOL, &b, parms,
                      reinterpret_cast<long>(hWnd));
    return b;
}

}  // namespace quarn::skin
