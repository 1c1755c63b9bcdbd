/*
 * Turns typed C++ calls into IDispatch::Invoke calls and brings the results back. InvokeHelper,
 * SetProperty and GetProperty lead to InvokeHelperV, where FetchArg reads one argument per type
 * code into a DispArgs array and StoreResult converts the answer into the caller's variable. A
 * failed call leaves as an exception, while CreateDispatch reports COM errors through its return
 * value and the optional exception object. A COleDispatchDriver holds one interface pointer, and
 * m_bAutoRelease decides whether it gives the reference back when it lets go.
 */
#include <qfc/ole.h>

#include <string.h>

namespace {

// Owns what a call builds: the argument array and the BSTRs converted from 8-bit strings.
class DispArgs {
public:
    explicit DispArgs(UINT count)
        : m_count(count), m_args(count != 0 ? new VARIANT[count] : nullptr)
    {
        for (UINT i = 0; i < count; ++i)
            VariantInit(&m_args[i]);
    }
    ~DispArgs()
    {
        // Only the strings converted here are ours; everything else belongs to the caller.
        for (UINT i = 0; i < m_count; ++i)
            if (m_owned != nullptr && m_owned[i])
                SysFreeString(m_args[i].bstrVal);
        // No VariantClear runs here, so interface pointers and VARIANTs copied in from the caller
        // keep their references.
        delete[] m_args;
        delete[] m_owned;
    }
    DispArgs(const DispArgs&) = delete;
    DispArgs& operator=(const DispArgs&) = delete;

    VARIANT* Array() { return m_args; }
    VARIANT& At(UINT i) { return m_args[i]; }
    void Own(UINT i)
    {
        // The flag array is built at the first converted string; a call without strings does not
        // allocate it.
        if (m_owned == nullptr) {
            m_owned = new bool[m_count];
            memset(m_owned, 0, m_count * sizeof(bool));
        }
        m_owned[i] = true;
    }

private:
    UINT m_count;
    VARIANT* m_args;
    bool* m_owned = nullptr;
};

// n counts the terminator: "abc" gives 4, so a BSTR of 3 characters is allocated and the fourth
// write lands on the terminator slot that SysAllocStringLen adds. Null stays null; an empty string
// (n = 1) or a failed conversion (n = 0) becomes an empty BSTR.
BSTR AllocFromAnsi(LPCSTR s)
{
    if (s == nullptr)
        return nullptr;
    int n = MultiByteToWideChar(CP_ACP, 0, s, -1, nullptr, 0);
    BSTR b = SysAllocStringLen(nullptr, n > 0 ? n - 1 : 0);
    if (b == nullptr)
        AfxThrowMemoryException();
    if (n > 1)
        MultiByteToWideChar(CP_ACP, 0, s, -1, b, n);
    return b;
}

// The length comes from the BSTR's own prefix, so embedded nulls survive and ReleaseBuffer must be
// given n. SysStringLen answers 0 for null, which makes null and empty alike an empty CString.
CString StringFromBstr(BSTR b)
{
    UINT len = SysStringLen(b);
    if (len == 0)
        return CString();
    int n = WideCharToMultiByte(CP_ACP, 0, b, static_cast<int>(len), nullptr, 0, nullptr, nullptr);
    CString s;
    if (n > 0) {
        LPSTR p = s.GetBuffer(n);
        WideCharToMultiByte(CP_ACP, 0, b, static_cast<int>(len), p, n, nullptr, nullptr);
        s.ReleaseBuffer(n);
    }
    return s;
}

// Takes one argument of type code `code` off the list into `v`: S_OK, or the reason it cannot.
HRESULT FetchArg(BYTE code, va_list& args, VARIANT& v, DispArgs& owner, UINT slot)
{
    if (code & VT_QFCBYREF) {
        // Whatever the base type, the caller passes a pointer, so one va_arg serves them all. The
        // flag bit is swapped for the real VT_BYREF, which does not fit in a byte.
        VARTYPE base = static_cast<VARTYPE>(code & ~VT_QFCBYREF);
        switch (base) {
        case VT_I2:
        case VT_I4:
        case VT_R4:
        case VT_R8:
        case VT_CY:
        case VT_DATE:
        case VT_BSTR:
        case VT_DISPATCH:
        case VT_ERROR:
        case VT_BOOL:
        case VT_VARIANT:
        case VT_UNKNOWN:
        case VT_UI1:
            v.vt = static_cast<VARTYPE>(base | VT_BYREF);
            v.byref = va_arg(args, void*);
            return S_OK;
        default:
            return DISP_E_BADVARTYPE;
        }
    }
    // The va_arg type must match what the argument became after default promotion: short and BYTE
    // arrive as int, float as double. A wrong type would also misplace the arguments after it.
    switch (code) {
    case VT_I2:
        v.vt = VT_I2;
        v.iVal = static_cast<SHORT>(va_arg(args, int));
        return S_OK;
    case VT_I4:
        v.vt = VT_I4;
        v.lVal = va_arg(args, long);
        return S_OK;
    case VT_R4:
        v.vt = VT_R4;
        v.fltVal = static_cast<float>(va_arg(args, double));
        return S_OK;
    case VT_R8:
        v.vt = VT_R8;
        v.dblVal = va_arg(args, double);
        return S_OK;
    case VT_CY:
        v.vt = VT_CY;
        v.cyVal = va_arg(args, CY);
        return S_OK;
    case VT_DATE:
        v.vt = VT_DATE;
        v.date = va_arg(args, DATE);
        return S_OK;
    case VT_BSTR:
        v.vt = VT_BSTR;
        v.bstrVal = SysAllocString(va_arg(args, LPCOLESTR));
        owner.Own(slot);
        return S_OK;
    case VT_BSTRA:
        // VT_BSTRA exists in the parameter list alone; the server sees an ordinary VT_BSTR.
        v.vt = VT_BSTR;
        v.bstrVal = AllocFromAnsi(va_arg(args, LPCSTR));
        owner.Own(slot);
        return S_OK;
    case VT_DISPATCH:
        v.vt = VT_DISPATCH;
        // The reference is borrowed from the caller for the length of the call, so there is no
        // AddRef.
        v.pdispVal = va_arg(args, LPDISPATCH);
        return S_OK;
    case VT_ERROR:
        v.vt = VT_ERROR;
        v.scode = va_arg(args, SCODE);
        return S_OK;
    case VT_BOOL:
        v.vt = VT_BOOL;
        // Automation's true is VARIANT_TRUE (-1), so a BOOL of 1 or 5 is mapped, not copied.
        v.boolVal = va_arg(args, BOOL) ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    case VT_VARIANT: {
        const VARIANT* p = va_arg(args, const VARIANT*);
        if (p == nullptr)
            return E_POINTER;
        // A bitwise copy: strings and interfaces inside stay the caller's, because the slot is not
        // marked as owned.
        v = *p;
        return S_OK;
    }
    case VT_UNKNOWN:
        v.vt = VT_UNKNOWN;
        v.punkVal = va_arg(args, LPUNKNOWN);
        return S_OK;
    case VT_UI1:
        v.vt = VT_UI1;
        v.bVal = static_cast<BYTE>(va_arg(args, int));
        return S_OK;
    default:
        // The size of an unknown argument is not known either, so the list cannot be stepped past
        // it and the whole call fails.
        return DISP_E_BADVARTYPE;
    }
}

[[noreturn]] void ThrowDispatchException(EXCEPINFO& info)
{
    // A server may put off filling in the texts; this callback has to run before the fields are
    // read.
    if (info.pfnDeferredFillIn != nullptr)
        info.pfnDeferredFillIn(&info);
    COleDispatchException* e =
        new COleDispatchException(StringFromBstr(info.bstrDescription), 0, info.wCode);
    e->m_dwHelpContext = info.dwHelpContext;
    e->m_strHelpFile = StringFromBstr(info.bstrHelpFile);
    e->m_strSource = StringFromBstr(info.bstrSource);
    // Servers fill in either wCode or scode, so a zero scode is replaced by the general failure
    // code.
    e->m_scError = info.scode != 0 ? info.scode : static_cast<SCODE>(DISP_E_EXCEPTION);
    // The texts were copied into CStrings above, and the receiver of an EXCEPINFO has to free its
    // BSTRs.
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrHelpFile);
    throw e;
}

// Stores the call's result in the caller's variable of type vtRet, converting it first.
void StoreResult(VARIANT& result, VARTYPE vtRet, void* pvRet)
{
    if (vtRet == VT_VARIANT) {
        *static_cast<VARIANT*>(pvRet) = result;
        // The contents moved over bitwise and now belong to the caller, so the result must not be
        // cleared here. The old value of the caller's variable is overwritten without being freed.
        return;
    }
    // Both string codes deliver a CString, so VT_BSTRA is handled as VT_BSTR from here on.
    VARTYPE want = vtRet == VT_BSTRA ? static_cast<VARTYPE>(VT_BSTR) : vtRet;
    if (result.vt != want) {
        // Converts in place: a VT_I4 of 7 wanted as VT_R8 becomes 7.0.
        HRESULT hr = VariantChangeType(&result, &result, 0, want);
        if (FAILED(hr)) {
            VariantClear(&result);
            AfxThrowOleException(hr);
        }
    }
    switch (want) {
    case VT_I2:
        *static_cast<short*>(pvRet) = result.iVal;
        break;
    case VT_I4:
        *static_cast<long*>(pvRet) = result.lVal;
        break;
    case VT_R4:
        *static_cast<float*>(pvRet) = result.fltVal;
        break;
    case VT_R8:
        *static_cast<double*>(pvRet) = result.dblVal;
        break;
    case VT_CY:
        *static_cast<CY*>(pvRet) = result.cyVal;
        break;
    case VT_DATE:
        *static_cast<DATE*>(pvRet) = result.date;
        break;
    case VT_ERROR:
        *static_cast<SCODE*>(pvRet) = result.scode;
        break;
    // The caller's variable is a BOOL, wider than the VARIANT_BOOL in the result, and receives 0
    // or 1.
    case VT_BOOL:
        *static_cast<BOOL*>(pvRet) = result.boolVal != VARIANT_FALSE;
        break;
    case VT_UI1:
        *static_cast<BYTE*>(pvRet) = result.bVal;
        break;
    // Interface results pass their reference to the caller.
    case VT_DISPATCH:
        *static_cast<LPDISPATCH*>(pvRet) = result.pdispVal;
        // Leaving here skips the VariantClear below, which would release the reference just handed
        // over.
        return;
    case VT_UNKNOWN:
        *static_cast<LPUNKNOWN*>(pvRet) = result.punkVal;
        return;
    case VT_BSTR:
        *static_cast<CString*>(pvRet) = StringFromBstr(result.bstrVal);
        break;
    default:
        VariantClear(&result);
        AfxThrowOleException(DISP_E_BADVARTYPE);
    }
    VariantClear(&result);
}

}  // namespace

COleDispatchDriver::COleDispatchDriver() : m_lpDispatch(nullptr), m_bAutoRelease(TRUE) {}

// Takes over the caller's reference without AddRef; with bAutoRelease FALSE the duty to release it
// stays outside.
COleDispatchDriver::COleDispatchDriver(LPDISPATCH lpDispatch, BOOL bAutoRelease)
    : m_lpDispatch(lpDispatch), m_bAutoRelease(bAutoRelease)
{}

COleDispatchDriver::COleDispatchDriver(const COleDispatchDriver& dispatchSrc)
    : m_lpDispatch(dispatchSrc.m_lpDispatch), m_bAutoRelease(TRUE)
{
    // The copy counts a reference of its own and will release it, whatever the source's
    // m_bAutoRelease says.
    if (m_lpDispatch != nullptr)
        m_lpDispatch->AddRef();
}

COleDispatchDriver::~COleDispatchDriver()
{
    ReleaseDispatch();
}

const COleDispatchDriver& COleDispatchDriver::operator=(const COleDispatchDriver& dispatchSrc)
{
    if (this != &dispatchSrc) {
        LPDISPATCH p = dispatchSrc.m_lpDispatch;
        // AddRef comes before AttachDispatch releases the old pointer; if both drivers hold the
        // same object, the reverse order could destroy it.
        if (p != nullptr)
            p->AddRef();
        AttachDispatch(p, TRUE);
    }
    return *this;
}

BOOL COleDispatchDriver::CreateDispatch(REFCLSID clsid, COleException* pError)
{
    LPDISPATCH p = nullptr;
    HRESULT hr =
        CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IDispatch, reinterpret_cast<void**>(&p));
    if (FAILED(hr)) {
        if (pError != nullptr)
            pError->m_sc = hr;
        return FALSE;
    }
    AttachDispatch(p, TRUE);
    return TRUE;
}

BOOL COleDispatchDriver::CreateDispatch(LPCTSTR lpszProgID, COleException* pError)
{
    CLSID clsid;
    BSTR name = AllocFromAnsi(lpszProgID);
    // A null program identifier arrives here as a null BSTR and is reported as E_INVALIDARG.
    HRESULT hr = name != nullptr ? CLSIDFromProgID(name, &clsid) : E_INVALIDARG;
    SysFreeString(name);
    if (FAILED(hr)) {
        if (pError != nullptr)
            pError->m_sc = hr;
        return FALSE;
    }
    return CreateDispatch(clsid, pError);
}

void COleDispatchDriver::AttachDispatch(LPDISPATCH lpDispatch, BOOL bAutoRelease)
{
    ReleaseDispatch();
    m_lpDispatch = lpDispatch;
    m_bAutoRelease = bAutoRelease;
}

// The reference goes to the caller with the pointer; the driver is left empty, so its destructor
// releases nothing.
LPDISPATCH COleDispatchDriver::DetachDispatch()
{
    LPDISPATCH p = m_lpDispatch;
    m_lpDispatch = nullptr;
    return p;
}

void COleDispatchDriver::ReleaseDispatch()
{
    if (m_lpDispatch != nullptr) {
        if (m_bAutoRelease)
            m_lpDispatch->Release();
        m_lpDispatch = nullptr;
    }
}

void AFX_CDECL COleDispatchDriver::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet,
                                                void* pvRet, const BYTE* pbParamInfo, ...)
{
    va_list args;
    va_start(args, pbParamInfo);
    try {
        InvokeHelperV(dwDispID, wFlags, vtRet, pvRet, pbParamInfo, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

void QfcSetPropertyV(COleDispatchDriver& driver, DISPID dwDispID, VARTYPE vtProp, va_list argList)
{
    BYTE params[2] = {0, 0};
    // InvokeHelperV reads byte codes, so VT_BYREF is translated to its one-byte flag. A plain
    // VT_BSTR becomes VT_BSTRA, because properties are set from 8-bit strings. The second byte
    // stays 0 and ends the list.
    if (vtProp & VT_BYREF)
        params[0] = static_cast<BYTE>((vtProp & ~VT_BYREF) | VT_QFCBYREF);
    else
        params[0] = static_cast<BYTE>(vtProp == VT_BSTR ? VT_BSTRA : vtProp);
    WORD flags = vtProp == VT_DISPATCH ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT;
    driver.InvokeHelperV(dwDispID, flags, VT_EMPTY, nullptr, params, argList);
}

void AFX_CDECL COleDispatchDriver::SetProperty(DISPID dwDispID, VARTYPE vtProp, ...)
{
    va_list args;
    va_start(args, vtProp);
    try {
        QfcSetPropertyV(*this, dwDispID, vtProp, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

void COleDispatchDriver::GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const
{
    const_cast<COleDispatchDriver*>(this)->InvokeHelper(dwDispID, DISPATCH_PROPERTYGET, vtProp,
                                                        pvProp, nullptr);
}

void COleDispatchDriver::InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                       const BYTE* pbParamInfo, va_list argList)
{
    if (m_lpDispatch == nullptr)
        AfxThrowOleException(OLE_E_BLANK);

    // The codes form a zero-terminated byte string, one byte per argument; a null pointer means no
    // arguments.
    const UINT count = pbParamInfo != nullptr
                           ? static_cast<UINT>(strlen(reinterpret_cast<const char*>(pbParamInfo)))
                           : 0;
    DispArgs args(count);
    va_list list;
    // FetchArg advances the list by reference. Where va_list is an array type, the parameter has
    // decayed to a pointer and could not bind to that reference, while this local copy can.
    va_copy(list, argList);
    for (UINT i = 0; i < count; ++i) {
        // The first argument is the last element of the array.
        UINT slot = count - 1 - i;
        HRESULT hr = FetchArg(pbParamInfo[i], list, args.At(slot), args, slot);
        if (FAILED(hr)) {
            va_end(list);
            AfxThrowOleException(hr);
        }
    }
    va_end(list);

    DISPPARAMS params = {args.Array(), nullptr, count, 0};
    DISPID putId = DISPID_PROPERTYPUT;
    if (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        // A property put must name its new value. The name applies to element 0, which the
        // reversed order makes the last argument: with codes for an index and a value, the index
        // lands in slot 1 and the value in slot 0.
        params.cNamedArgs = 1;
        params.rgdispidNamedArgs = &putId;
    }

    VARIANT result;
    VariantInit(&result);
    EXCEPINFO info;
    // ThrowDispatchException tests and frees these fields, so those the server leaves alone must
    // be zero.
    memset(&info, 0, sizeof info);
    UINT argErr = 0;
    HRESULT hr = m_lpDispatch->Invoke(dwDispID, IID_NULL, 0, wFlags, &params,
                                      vtRet != VT_EMPTY ? &result : nullptr, &info, &argErr);
    if (FAILED(hr)) {
        VariantClear(&result);
        if (hr == DISP_E_EXCEPTION)
            ThrowDispatchException(info);
        AfxThrowOleException(hr);
    }
    if (vtRet == VT_EMPTY)
        return;
    if (pvRet == nullptr) {
        // The caller named a type but wants no value, so whatever the result holds is freed here.
        VariantClear(&result);
        return;
    }
    StoreResult(result, vtRet, pvRet);
}
