// Late-bound calls into dispatch objects and the control container switch.
#pragma once

#include <afxwin.h>
#include <qfc/oledatetime.h>

#include <ole2.h>
#include <oleauto.h>
#include <olectl.h>
#include <stdarg.h>

// Parameter type strings for InvokeHelper: one byte per argument, a VARTYPE, with 0x40 marking an
// argument passed by reference. Strings are 8-bit (LPCSTR) and converted to BSTR for the call.
#define VT_BSTRA 14
#define VT_QFCBYREF 0x40

#define VTS_I2 "\x02"        // short
#define VTS_I4 "\x03"        // long
#define VTS_R4 "\x04"        // float
#define VTS_R8 "\x05"        // double
#define VTS_CY "\x06"        // const CY
#define VTS_DATE "\x07"      // DATE
#define VTS_WBSTR "\x08"     // LPCOLESTR
#define VTS_DISPATCH "\x09"  // LPDISPATCH
#define VTS_SCODE "\x0A"     // SCODE
#define VTS_BOOL "\x0B"      // BOOL
#define VTS_VARIANT "\x0C"   // const VARIANT*
#define VTS_UNKNOWN "\x0D"   // LPUNKNOWN
#define VTS_BSTR "\x0E"      // LPCSTR
#define VTS_UI1 "\x11"       // BYTE
#define VTS_COLOR VTS_I4     // OLE_COLOR
#define VTS_HANDLE VTS_I4    // OLE_HANDLE
#define VTS_NONE ""

#define VTS_PI2 "\x42"        // short*
#define VTS_PI4 "\x43"        // long*
#define VTS_PR4 "\x44"        // float*
#define VTS_PR8 "\x45"        // double*
#define VTS_PCY "\x46"        // CY*
#define VTS_PDATE "\x47"      // DATE*
#define VTS_PBSTR "\x48"      // BSTR*
#define VTS_PDISPATCH "\x49"  // LPDISPATCH*
#define VTS_PSCODE "\x4A"     // SCODE*
#define VTS_PBOOL "\x4B"      // VARIANT_BOOL*
#define VTS_PVARIANT "\x4C"   // VARIANT*
#define VTS_PUNKNOWN "\x4D"   // LPUNKNOWN*
#define VTS_PUI1 "\x51"       // BYTE*

// Turns on control creation (CWnd::CreateControl fails until it is called).
QFC_API void AFXAPI AfxEnableControlContainer();
QFC_API BOOL AFXAPI AfxOleInit();

// Holds one dispatch pointer and calls its methods and properties by DISPID. A failed call raises
// COleDispatchException (the object reported an exception) or COleException (any other failure).
class QFC_API COleDispatchDriver {
public:
    LPDISPATCH m_lpDispatch;
    BOOL m_bAutoRelease;

    COleDispatchDriver();
    COleDispatchDriver(LPDISPATCH lpDispatch, BOOL bAutoRelease = TRUE);
    COleDispatchDriver(const COleDispatchDriver& dispatchSrc);
    ~COleDispatchDriver();

    BOOL CreateDispatch(REFCLSID clsid, COleException* pError = nullptr);
    BOOL CreateDispatch(LPCTSTR lpszProgID, COleException* pError = nullptr);

    void AttachDispatch(LPDISPATCH lpDispatch, BOOL bAutoRelease = TRUE);
    LPDISPATCH DetachDispatch();
    void ReleaseDispatch();

    void AFX_CDECL InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                const BYTE* pbParamInfo, ...);
    void AFX_CDECL SetProperty(DISPID dwDispID, VARTYPE vtProp, ...);
    void GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const;
    void InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                       const BYTE* pbParamInfo, va_list argList);

    operator LPDISPATCH() { return m_lpDispatch; }
    const COleDispatchDriver& operator=(const COleDispatchDriver& dispatchSrc);
};
