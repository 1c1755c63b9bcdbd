/*
 * Implements an in-place OLE control that is driven through IDispatch and draws frames on other
 * windows. Invoke looks a method up in a table, checks its arguments, logs the call, may return a
 * prepared failure, and otherwise leaves the work to Call. Skinned windows are subclassed with a
 * raw pointer back to the control, so m_skinned and the subclasses have to change together and the
 * destructor undoes them. The control's own window is made by Activate and destroyed by
 * Deactivate, which the OLE methods share. The skin path is the only state that is persisted.
 */
#include "SkinControl.h"
#include "SkinFace.h"
#include "SkinGuids.h"
#include "SkinMethods.h"
#include "SkinModule.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>

namespace {

const char kControlClass[] = "QuarnSkinControl";
const UINT_PTR kSubclassId = 0x534B494E;  // 'SKIN'
const ULONG kMaxPathChars = 4096;
// A host that paints for hours keeps only the recent calls.
const size_t kMaxLogBytes = 1 << 20;

// Handles travel as 32-bit longs. Going through LONG_PTR sign-extends them on 64-bit Windows,
// which restores the handle because only its low 32 bits are significant.
HWND ToHwnd(long v)
{
    return reinterpret_cast<HWND>(static_cast<LONG_PTR>(v));
}

HDC ToHdc(long v)
{
    return reinterpret_cast<HDC>(static_cast<LONG_PTR>(v));
}

// Converts in two passes, the first only measuring. As the length is passed explicitly, no
// terminator is counted and embedded nulls survive. Null, empty or unconvertible input gives an
// empty string.
std::string Narrow(const wchar_t* s, int len)
{
    if (s == nullptr || len <= 0)
        return std::string();
    int n = WideCharToMultiByte(CP_ACP, 0, s, len, nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n : 0, '\0');
    if (n > 0)
        WideCharToMultiByte(CP_ACP, 0, s, len, &out[0], n, nullptr, nullptr);
    return out;
}

// SysAllocStringLen adds the terminator itself, so n counts text only. An empty string yields an
// empty BSTR rather than null; null therefore means out of memory, which is how Call reads it.
BSTR Widen(const std::string& s)
{
    int n = MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    BSTR out = SysAllocStringLen(nullptr, n);
    if (out != nullptr && n > 0)
        MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), out, n);
    return out;
}

void AddUnique(std::vector<HWND>& list, HWND h)
{
    if (std::find(list.begin(), list.end(), h) == list.end())
        list.push_back(h);
}

void Remove(std::vector<HWND>& list, HWND h)
{
    list.erase(std::remove(list.begin(), list.end(), h), list.end());
}

bool Contains(const std::vector<HWND>& list, HWND h)
{
    return std::find(list.begin(), list.end(), h) != list.end();
}

// The class outlives the control that registered it, so a later control has to find it here;
// registering it twice would fail. The two redraw styles repaint the whole window on a size
// change, since the face and its centred text depend on the size.
bool RegisterControlClass(WNDPROC proc)
{
    WNDCLASSA wc;
    if (GetClassInfoA(g_skinInstance, kControlClass, &wc))
        return true;
    ZeroMemory(&wc, sizeof wc);
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.hInstance = g_skinInstance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kControlClass;
    wc.lpfnWndProc = proc;
    return RegisterClassA(&wc) != 0;
}

}  // namespace

SkinControl::SkinControl()
{
    InterlockedIncrement(&g_skinObjects);
}

// The order matters: Deactivate still notifies the in-place site, which SetClientSite(nullptr)
// then releases. UnskinAll has to run because the subclasses hold a raw pointer to this object.
SkinControl::~SkinControl()
{
    Deactivate();
    UnskinAll();
    SetClientSite(nullptr);
    InterlockedDecrement(&g_skinObjects);
}

void SkinControl::AppendLog(const std::string& line)
{
    m_log += line;
    if (m_log.size() > kMaxLogBytes) {
        // Cuts at a line end so that the log never starts in the middle of a call. With 1048600
        // bytes the search starts at 1048600 - 524288 = 524312, and everything up to the first
        // newline from there on goes. Cutting to half the limit keeps this from happening on each
        // further call.
        size_t cut = m_log.find('\n', m_log.size() - kMaxLogBytes / 2);
        m_log.erase(0, cut == std::string::npos ? m_log.size() : cut + 1);
    }
}

void SkinControl::NoteLicense(BSTR key)
{
    AppendLog("License(BSTR:\"" + Narrow(key, static_cast<int>(SysStringLen(key))) + "\")\n");
}

STDMETHODIMP SkinControl::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    // Several bases contain IUnknown, so it is answered through IDispatch every time: COM compares
    // these pointers to tell whether two interfaces belong to one object. IOleWindow and IPersist
    // are served by the interfaces derived from them.
    if (riid == IID_IUnknown || riid == IID_IDispatch)
        *ppv = static_cast<IDispatch*>(this);
    else if (riid == IID_IOleObject)
        *ppv = static_cast<IOleObject*>(this);
    else if (riid == IID_IOleWindow || riid == IID_IOleInPlaceObject)
        *ppv = static_cast<IOleInPlaceObject*>(this);
    else if (riid == IID_IPersist || riid == IID_IPersistStreamInit)
        *ppv = static_cast<IPersistStreamInit*>(this);
    else {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) SkinControl::AddRef()
{
    return InterlockedIncrement(&m_refs);
}

STDMETHODIMP_(ULONG) SkinControl::Release()
{
    // The count is kept in a local because m_refs no longer exists once the object has deleted
    // itself.
    LONG n = InterlockedDecrement(&m_refs);
    if (n == 0)
        delete this;
    return n;
}

// ---- IDispatch ----------------------------------------------------------------------------------

STDMETHODIMP SkinControl::GetTypeInfoCount(UINT* pctinfo)
{
    if (pctinfo == nullptr)
        return E_POINTER;
    *pctinfo = 0;
    return S_OK;
}

STDMETHODIMP SkinControl::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo)
{
    if (ppTInfo != nullptr)
        *ppTInfo = nullptr;
    return DISP_E_BADINDEX;
}

// Only names[0] is a member name; further entries are parameter names and come back as unknown.
// The ids are filled in on failure too, so with extra names the caller still gets the member's id
// beside DISP_E_UNKNOWNNAME.
STDMETHODIMP SkinControl::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids)
{
    if (names == nullptr || ids == nullptr || count == 0)
        return E_POINTER;
    const SkinMethod* m = FindSkinMethod(names[0]);
    ids[0] = m != nullptr ? m->id : DISPID_UNKNOWN;
    for (UINT i = 1; i < count; ++i)
        ids[i] = DISPID_UNKNOWN;  // no named parameters
    return m != nullptr && count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
}

// Types have to match exactly: a VT_I2 for an 'l' parameter is refused, not converted. All checks
// come before the logging, so a call rejected for its arguments leaves no entry.
STDMETHODIMP SkinControl::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                 VARIANT* result, EXCEPINFO* excep, UINT* argErr)
{
    const SkinMethod* m = FindSkinMethod(id);
    // A signature of '*' takes any arguments and leaves before the flag, name and count checks;
    // this is how property gets and puts reach Echo.
    if (m != nullptr && params != nullptr && m->args[0] == '*')
        return Echo(flags, *params, result);
    if (m == nullptr || (flags & DISPATCH_METHOD) == 0)
        return DISP_E_MEMBERNOTFOUND;
    if (params == nullptr)
        return E_INVALIDARG;
    if (params->cNamedArgs != 0)
        return DISP_E_NONAMEDARGS;
    const UINT count = static_cast<UINT>(strlen(m->args));
    if (params->cArgs != count || (count != 0 && params->rgvarg == nullptr))
        return DISP_E_BADPARAMCOUNT;

    // Eight slots set a limit for the method table: no signature may have more letters.
    Arg args[8] = {};
    for (UINT i = 0; i < count; ++i) {
        // With three parameters, i = 0 reads rgvarg[2] and i = 2 reads rgvarg[0]. On a mismatch
        // argErr receives this rgvarg index, not the parameter's position.
        const UINT slot = count - 1 - i;  // arguments arrive last first
        const VARIANT& v = params->rgvarg[slot];
        bool ok = false;
        switch (m->args[i]) {
        case 'l':
            ok = v.vt == VT_I4;
            args[i].value = ok ? v.lVal : 0;
            break;
        case 'b':
            ok = v.vt == VT_BOOL;
            args[i].value = ok ? v.boolVal : 0;
            break;
        case 's':
            ok = v.vt == VT_I2;
            args[i].value = ok ? v.iVal : 0;
            break;
        case 't':
            ok = v.vt == VT_BSTR;
            args[i].text = ok ? v.bstrVal : nullptr;
            break;
        // 'p' refers to one long and 'r' to four in a row, which Log and Call read as ref[0] to
        // ref[3]. The variant type is the same for both, so the caller has to know which is meant.
        case 'p':
        case 'r':
            ok = v.vt == (VT_I4 | VT_BYREF) && v.plVal != nullptr;
            args[i].ref = ok ? v.plVal : nullptr;
            break;
        }
        if (!ok) {
            if (argErr != nullptr)
                *argErr = slot;
            return DISP_E_TYPEMISMATCH;
        }
    }

    // Test methods are neither logged nor made to fail, so reading the log adds nothing to it and
    // a prepared failure can still be replaced. Other calls are logged first, so one that is made
    // to fail shows up as well. The failure stays in force until another id is set; id 0 turns it
    // off.
    if (!m->test) {
        Log(*m, args);
        if (m_failId != 0 && m_failId == id) {
            if (m_failResult != DISP_E_EXCEPTION)
                return m_failResult;
            // The strings allocated here belong to the caller, who frees them as usual for
            // EXCEPINFO.
            if (excep != nullptr) {
                ZeroMemory(excep, sizeof *excep);
                excep->wCode = SKINTEST_EXCEPTION_CODE;
                excep->bstrSource = SysAllocString(SKINTEST_EXCEPTION_SOURCE);
                excep->bstrDescription = SysAllocString(m_failText.c_str());
                excep->bstrHelpFile = SysAllocString(SKINTEST_EXCEPTION_HELPFILE);
                excep->dwHelpContext = SKINTEST_EXCEPTION_HELPCONTEXT;
            }
            return DISP_E_EXCEPTION;
        }
    }

    VARIANT out;
    VariantInit(&out);
    HRESULT hr = Call(*m, args, &out);
    // The plain copy passes ownership of a returned BSTR to the caller. If nobody takes the
    // result, it is freed here instead.
    if (SUCCEEDED(hr) && result != nullptr)
        *result = out;
    else
        VariantClear(&out);
    return hr;
}

// Writes one line per call, each argument with its type: id 44 with a single 'l' argument of 5
// gives the method's name followed by "#44(I4:5)".
void SkinControl::Log(const SkinMethod& m, const Arg* args)
{
    char buf[128];
    std::string line = m.name;
    snprintf(buf, sizeof buf, "#%ld(", static_cast<long>(m.id));
    line += buf;
    for (size_t i = 0; m.args[i] != 0; ++i) {
        if (i != 0)
            line += ',';
        const Arg& a = args[i];
        switch (m.args[i]) {
        case 'l':
            snprintf(buf, sizeof buf, "I4:%ld", a.value);
            break;
        case 's':
            snprintf(buf, sizeof buf, "I2:%ld", a.value);
            break;
        case 'b':
            // A BOOL that is neither -1 nor 0 is shown as its number, so a caller passing 1 for
            // true can be told from one passing VARIANT_TRUE.
            if (a.value == VARIANT_TRUE || a.value == VARIANT_FALSE)
                snprintf(buf, sizeof buf, "BOOL:%s", a.value == VARIANT_TRUE ? "true" : "false");
            else
                snprintf(buf, sizeof buf, "BOOL:%ld", a.value);
            break;
        // Logging comes before Call, so this is the value passed in, not the one written back.
        case 'p':
            snprintf(buf, sizeof buf, "PI4:%ld", *a.ref);
            break;
        case 'r':
            snprintf(buf, sizeof buf, "PI4:[%ld,%ld,%ld,%ld]", a.ref[0], a.ref[1], a.ref[2],
                     a.ref[3]);
            break;
        case 't':
            // Text can be longer than buf, so it goes straight into the line; buf is emptied so
            // that the shared append below adds nothing.
            buf[0] = 0;
            line += "BSTR:\"" + Narrow(a.text, static_cast<int>(SysStringLen(a.text))) + "\"";
            break;
        }
        line += buf;
    }
    line += ")\n";
    AppendLog(line);
}

// Relies on Invoke having matched the arguments to the signature, so a[i] is read without further
// checks. out arrives empty and stays so for methods without a result. Where a case tests m.id,
// the two ids do the same work and differ only in whether they return something.
HRESULT SkinControl::Call(const SkinMethod& m, const Arg* a, VARIANT* out)
{
    auto retBool = [out](bool b) {
        out->vt = VT_BOOL;
        out->boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
    };
    auto retShort = [out](long v) {
        out->vt = VT_I2;
        out->iVal = static_cast<SHORT>(v);
    };
    auto retLong = [out](long v) {
        out->vt = VT_I4;
        out->lVal = v;
    };
    // SysStringLen is 0 for a null BSTR, so null becomes an empty string; otherwise the full
    // length is taken, embedded nulls included.
    auto text = [](const Arg& x) {
        return std::wstring(x.text != nullptr ? x.text : L"", SysStringLen(x.text));
    };

    switch (m.id) {
    case 1:   // AddExcludeHwnd
    case 43:  // AddExcludeHwndEx
        // Exclusion takes effect at once by removing the skin. Taking the window off the list
        // again does not bring the skin back; that takes another DoWindow.
        AddUnique(m_excluded, ToHwnd(a[0].value));
        Unskin(ToHwnd(a[0].value));
        if (m.id == 43)
            retLong(static_cast<long>(m_excluded.size()));
        break;
    case 11:  // RemoveExcludeHwnd
        Remove(m_excluded, ToHwnd(a[0].value));
        break;
    case 2:   // AddIncludeList
    case 44:  // AddIncludeListEx
        AddUnique(m_included, ToHwnd(a[0].value));
        if (m.id == 44)
            retLong(static_cast<long>(m_included.size()));
        break;
    case 12:  // RemoveIncludeList
        Remove(m_included, ToHwnd(a[0].value));
        // The include list only counts in include mode, so outside it the window keeps its skin.
        if (m_includeMode)
            Unskin(ToHwnd(a[0].value));
        break;
    case 13:  // SetIncludeorExcludeMode
        // Later DoWindow calls follow the new mode; windows that are already skinned stay as they
        // are.
        m_includeMode = a[0].value != 0;
        break;
    case 4:  // DetachWindow
        Unskin(ToHwnd(a[0].value));
        break;
    case 6:  // DoWindow
        if (MaySkin(ToHwnd(a[0].value)))
            Skin(ToHwnd(a[0].value));
        break;
    case 9:  // RefreshWindow
        if (IsSkinned(ToHwnd(a[0].value)))
            RedrawWindow(ToHwnd(a[0].value), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        break;
    case 10:  // ReloadUIS
        for (HWND h : m_skinned)
            RedrawWindow(h, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        break;
    case 42:  // ReloadUISEx
        retLong(m_skinPath.empty() ? 0 : 1);
        break;
    case 16:  // UndoWB
        UnskinAll();
        break;
    case 47:  // StopSkinning
        retLong(UnskinAll());
        break;
    case 41:  // StartSkinning
    case 29:  // SupportMultiThread
        retLong(1);
        break;
    case 7:  // InitWB
        retBool(true);
        break;
    case 8:  // LoadUIS
        m_skinPath = text(a[0]);
        retShort(m_skinPath.empty() ? 0 : 1);
        break;
    case 15:  // SetRootPathStr
        m_skinPath = text(a[0]);
        break;
    case 20:  // LoadSecondarySkin
    case 36:  // LoadSecondarySkin2
        // Loading under a number already in use replaces the earlier path.
        m_secondarySkins[static_cast<short>(a[1].value)] = text(a[0]);
        retShort(a[1].value);
        break;
    case 21:  // DestroySecondarySkin
        // erase returns how many entries went, so the number comes back if it was loaded and 0 if
        // it was not.
        retShort(m_secondarySkins.erase(static_cast<short>(a[0].value)) != 0 ? a[0].value : 0);
        break;
    case 22:  // AddPerWindowSkin
        retShort(a[0].value);
        break;
    case 23:  // RemovePerWindowSkin
        retLong(a[0].value);
        break;
    case 28:  // AddAdditionalThread
        retLong(a[0].value);
        break;
    case 45:  // ExcludeExplorerBackEx
        retLong(1);
        break;
    case 17:  // GetRealWindowRect: width and height of the window packed into the one long
    case 46: {
        RECT r;
        // The width goes into the low word and the height into the high one: 640 by 480 gives 480
        // * 65536 + 640 = 31457920. If the window is gone, 0 is written, so the caller's variable
        // is set either way.
        bool ok = IsWindow(ToHwnd(a[0].value)) && GetWindowRect(ToHwnd(a[0].value), &r);
        *a[1].ref = ok ? MAKELONG(r.right - r.left, r.bottom - r.top) : 0;
        if (m.id == 46)
            retLong(ok ? 1 : 0);
        break;
    }
    case 32:    // QueryRollState
    case 34: {  // QueryAOTState
        const std::map<HWND, short>& states = m.id == 32 ? m_rollState : m_aotState;
        // find is used rather than [] so that asking about a window adds no entry; one whose state
        // was never set reads as false.
        auto it = states.find(ToHwnd(a[0].value));
        retBool(it != states.end() && it->second != 0);
        break;
    }
    case 33:  // SetWindowRollState
        m_rollState[ToHwnd(a[0].value)] = static_cast<short>(a[1].value);
        break;
    case 35:  // SetAOTState
        m_aotState[ToHwnd(a[0].value)] = static_cast<short>(a[1].value);
        break;
    case 38: {  // DrawSkinnedItem(rect, state, kind, dc, attribute dc)
        // The attribute DC is drawn on only when no drawing DC was passed.
        HDC dc = a[3].value != 0 ? ToHdc(a[3].value) : ToHdc(a[4].value);
        RECT r = {a[0].ref[0], a[0].ref[1], a[0].ref[2], a[0].ref[3]};
        retBool(DrawSkinFace(dc, r, a[1].value, a[2].value) != FALSE);
        break;
    }
    case 48: {  // DrawSkinnedItemEx(item, rect, state, kind, dc, attribute dc)
        HDC dc = a[4].value != 0 ? ToHdc(a[4].value) : ToHdc(a[5].value);
        RECT r = {a[1].ref[0], a[1].ref[1], a[1].ref[2], a[1].ref[3]};
        retLong(DrawSkinFace(dc, r, a[2].value, a[3].value) ? 1 : 0);
        break;
    }
    case 39: {  // DrawWindowFrame(hwnd, dc, colour or -1, active, rect, width or 0)
        // Inactive wins over any colour passed in: the frame is then grey. For an active window -1
        // picks the default and any other value is used as the colour. A width of 0 or less
        // becomes 3.
        COLORREF c = a[3].value == 0    ? RGB(150, 150, 150)
                     : a[2].value == -1 ? kSkinFrameColor
                                        : static_cast<COLORREF>(a[2].value);
        RECT r = {a[4].ref[0], a[4].ref[1], a[4].ref[2], a[4].ref[3]};
        DrawSkinFrame(ToHdc(a[1].value), r, c, a[5].value > 0 ? a[5].value : 3);
        break;
    }
    case 40:  // GetSysColor
        retLong(static_cast<long>(SkinSysColor(a[0].value)));
        break;
    case SKINTEST_GETCALLLOG:
        out->vt = VT_BSTR;
        out->bstrVal = Widen(m_log);
        if (out->bstrVal == nullptr)
            return E_OUTOFMEMORY;
        break;
    case SKINTEST_CLEARCALLLOG:
        m_log.clear();
        break;
    case SKINTEST_FAILCALL:
        m_failId = a[0].value;
        m_failResult = static_cast<HRESULT>(a[1].value);
        m_failText = text(a[2]);
        break;
    case SKINTEST_ISEXCLUDED:
        retBool(Contains(m_excluded, ToHwnd(a[0].value)));
        break;
    case SKINTEST_ISSKINNED:
        retBool(IsSkinned(ToHwnd(a[0].value)));
        break;
    default:  // the remaining methods only set options this stand-in has no use for
        break;
    }
    return S_OK;
}

// Logs the kind of call and every argument with its type; doubles a long given by reference;
// returns the first argument.
HRESULT SkinControl::Echo(WORD flags, const DISPPARAMS& params, VARIANT* result)
{
    if (params.cArgs != 0 && params.rgvarg == nullptr)
        return E_INVALIDARG;
    char buf[160];
    std::string line = "Echo#1005";
    // A call flagged as both method and property get, as late-bound callers often make, is logged
    // without a suffix.
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF))
        line += ":put";
    else if ((flags & DISPATCH_METHOD) == 0)
        line += ":get";
    line += '(';
    for (UINT i = 0; i < params.cArgs; ++i) {
        VARIANT& v = params.rgvarg[params.cArgs - 1 - i];
        if (i != 0)
            line += ',';
        switch (v.vt) {
        case VT_I2:
            snprintf(buf, sizeof buf, "I2:%d", v.iVal);
            break;
        case VT_I4:
            snprintf(buf, sizeof buf, "I4:%ld", static_cast<long>(v.lVal));
            break;
        case VT_R4:
            snprintf(buf, sizeof buf, "R4:%g", v.fltVal);
            break;
        case VT_R8:
            snprintf(buf, sizeof buf, "R8:%g", v.dblVal);
            break;
        // A currency value is an integer scaled by 10000, so 1.5 appears as CY:15000.
        case VT_CY:
            snprintf(buf, sizeof buf, "CY:%lld", static_cast<long long>(v.cyVal.int64));
            break;
        case VT_DATE:
            snprintf(buf, sizeof buf, "DATE:%g", v.date);
            break;
        case VT_ERROR:
            snprintf(buf, sizeof buf, "ERROR:0x%08lX", static_cast<unsigned long>(v.scode));
            break;
        case VT_UI1:
            snprintf(buf, sizeof buf, "UI1:%u", v.bVal);
            break;
        case VT_BOOL:
            if (v.boolVal == VARIANT_TRUE || v.boolVal == VARIANT_FALSE)
                snprintf(buf, sizeof buf, "BOOL:%s", v.boolVal == VARIANT_TRUE ? "true" : "false");
            else
                snprintf(buf, sizeof buf, "BOOL:%d", v.boolVal);
            break;
        case VT_DISPATCH:
            snprintf(buf, sizeof buf, "DISPATCH:%s", v.pdispVal != nullptr ? "set" : "null");
            break;
        case VT_UNKNOWN:
            snprintf(buf, sizeof buf, "UNKNOWN:%s", v.punkVal != nullptr ? "set" : "null");
            break;
        case VT_BSTR:
            // Cut to 120 bytes so that the closing quote always fits: 6 + 120 + 1 characters and
            // the terminator take 128 of the 160 bytes.
            snprintf(buf, sizeof buf, "BSTR:\"%s\"",
                     Narrow(v.bstrVal, static_cast<int>(SysStringLen(v.bstrVal)))
                         .substr(0, 120)
                         .c_str());
            break;
        case VT_I4 | VT_BYREF:
            if (v.plVal == nullptr)
                return E_POINTER;
            // Logged before the doubling, so the line shows what the caller sent.
            snprintf(buf, sizeof buf, "PI4:%ld", static_cast<long>(*v.plVal));
            *v.plVal *= 2;
            break;
        default:
            snprintf(buf, sizeof buf, "VT%u", static_cast<unsigned>(v.vt));
            break;
        }
        line += buf;
    }
    AppendLog(line + ")\n");
    if (result != nullptr) {
        VariantInit(result);
        // The first argument is the last element of rgvarg. VariantCopyInd follows references, and
        // the doubling has already happened: a long of 21 passed by reference is logged as PI4:21
        // and returned as 42.
        if (params.cArgs != 0)
            return VariantCopyInd(result, &params.rgvarg[params.cArgs - 1]);
    }
    return S_OK;
}

// ---- skinning of other windows ------------------------------------------------------------------

bool SkinControl::MaySkin(HWND hwnd) const
{
    // Exclusion beats inclusion. In include mode with an empty include list no window may be
    // skinned.
    if (!IsWindow(hwnd) || Contains(m_excluded, hwnd))
        return false;
    return !m_includeMode || Contains(m_included, hwnd);
}

bool SkinControl::IsSkinned(HWND hwnd) const
{
    return Contains(m_skinned, hwnd);
}

// The window enters m_skinned only once the subclass is in place, so the two agree. A failed
// attempt is not reported; it shows only in IsSkinned. The redraw with RDW_FRAME brings on the
// WM_NCPAINT that first draws the frame.
void SkinControl::Skin(HWND hwnd)
{
    if (IsSkinned(hwnd))
        return;
    if (!SetWindowSubclass(hwnd, SkinnedWndProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this)))
        return;
    m_skinned.push_back(hwnd);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void SkinControl::Unskin(HWND hwnd)
{
    if (!IsSkinned(hwnd))
        return;
    Remove(m_skinned, hwnd);
    // A handle that is no longer a window just leaves the list; there is nothing left to unhook or
    // repaint. Otherwise the subclass goes before the redraw, so that the window paints its own
    // frame again.
    if (IsWindow(hwnd)) {
        RemoveWindowSubclass(hwnd, SkinnedWndProc, kSubclassId);
        RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
    }
}

int SkinControl::UnskinAll()
{
    // Works on a copy because Unskin erases from m_skinned, which would invalidate the loop's
    // iterators. The copy's size is also the result, the number of windows that were on the list.
    std::vector<HWND> all = m_skinned;
    for (HWND h : all)
        Unskin(h);
    return static_cast<int>(all.size());
}

void SkinControl::PaintSkinnedFrame(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    // A window DC has its origin at the window's own corner, so the screen rectangle is moved
    // there: (100, 50)-(740, 530) becomes (0, 0)-(640, 480).
    OffsetRect(&r, -r.left, -r.top);
    HDC dc = GetWindowDC(hwnd);
    if (dc != nullptr) {
        DrawSkinFrame(dc, r, kSkinFrameColor, 3);
        ReleaseDC(hwnd, dc);
    }
}

LRESULT CALLBACK SkinControl::SkinnedWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                             DWORD_PTR ref)
{
    // This is the last message a window gets. Its handle has to leave the list now, as Windows may
    // give the same value to a new window, which would then pass for skinned. The subclass is
    // removed before the message goes on down the chain.
    if (msg == WM_NCDESTROY) {
        SkinControl* self = reinterpret_cast<SkinControl*>(ref);
        Remove(self->m_skinned, hwnd);
        RemoveWindowSubclass(hwnd, SkinnedWndProc, kSubclassId);
        return DefSubclassProc(hwnd, msg, wp, lp);
    }
    // The window paints first and the frame goes on top; the other way round its own painting
    // would cover the frame. WM_NCACTIVATE is included because its default handling redraws the
    // caption and border.
    LRESULT r = DefSubclassProc(hwnd, msg, wp, lp);
    if (msg == WM_NCPAINT || msg == WM_PAINT || msg == WM_NCACTIVATE)
        PaintSkinnedFrame(hwnd);
    return r;
}

// ---- the control's own window ---------------------------------------------------------------------

LRESULT CALLBACK SkinControl::ControlWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // Null until WM_NCCREATE has stored the pointer, and again once Deactivate has cleared it, so
    // it has to be tested before use.
    SkinControl* self = reinterpret_cast<SkinControl*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    switch (msg) {
    case WM_NCCREATE: {
        auto cs = reinterpret_cast<CREATESTRUCTA*>(lp);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
        break;
    }
    case WM_ERASEBKGND:
        // WM_PAINT fills the whole client area itself, so erasing first would only cause flicker.
        return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
        PAINTSTRUCT ps;
        // WM_PRINTCLIENT brings its own DC in wp, so BeginPaint and EndPaint are left to WM_PAINT,
        // the only case in which ps is filled in.
        HDC dc = msg == WM_PAINT ? BeginPaint(hwnd, &ps) : reinterpret_cast<HDC>(wp);
        RECT r;
        GetClientRect(hwnd, &r);
        HBRUSH back = GetSysColorBrush(COLOR_BTNFACE);
        FillRect(dc, &r, back);
        DrawSkinFace(dc, r, IsWindowEnabled(hwnd) ? SKIN_NORMAL : SKIN_DISABLED, 0);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(255, 255, 255));
        DrawTextA(dc, "Skin", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (msg == WM_PAINT)
            EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        break;
    case WM_NCDESTROY:
        // Reached with a pointer when someone else destroys the window, such as its parent.
        // Forgetting the handle lets a later Activate make a new window.
        if (self != nullptr && self->m_hwnd == hwnd)
            self->m_hwnd = nullptr;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        break;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

// A second activation only moves and shows the existing window, without taking the focus. A first
// one asks the in-place site for permission, where S_FALSE counts as a refusal, and for a parent
// if the caller gave none. Without a site, both parent and rectangle must come from the caller.
HRESULT SkinControl::Activate(HWND parent, LPCRECT pos, bool show)
{
    if (m_hwnd != nullptr) {
        if (pos != nullptr)
            SetObjectRects(pos, nullptr);
        ShowWindow(m_hwnd, show ? SW_SHOWNA : SW_HIDE);
        return S_OK;
    }
    if (m_inPlaceSite != nullptr) {
        if (m_inPlaceSite->CanInPlaceActivate() != S_OK)
            return E_FAIL;
        if (parent == nullptr && FAILED(m_inPlaceSite->GetWindow(&parent)))
            return E_FAIL;
    }
    if (parent == nullptr || pos == nullptr)
        return E_INVALIDARG;
    if (!RegisterControlClass(ControlWndProc))
        return HRESULT_FROM_WIN32(GetLastError());
    // The object goes along as the creation parameter, which WM_NCCREATE stores. The rectangle
    // holds edges, so the size is the difference: (10, 20)-(110, 50) makes a window of 100 by 30.
    HWND h =
        CreateWindowExA(0, kControlClass, "", WS_CHILD | WS_CLIPSIBLINGS | (show ? WS_VISIBLE : 0),
                        pos->left, pos->top, pos->right - pos->left, pos->bottom - pos->top, parent,
                        nullptr, g_skinInstance, this);
    if (h == nullptr)
        return HRESULT_FROM_WIN32(GetLastError());
    m_hwnd = h;
    // The site hears of the activation only now that a window exists, so a failed creation needs
    // no matching deactivation.
    if (m_inPlaceSite != nullptr)
        m_inPlaceSite->OnInPlaceActivate();
    return S_OK;
}

void SkinControl::Deactivate()
{
    if (m_hwnd == nullptr)
        return;
    // The handle is forgotten before the window is destroyed, so a nested call during
    // DestroyWindow returns at once. Clearing the user data keeps the window procedure from
    // reaching the object through its last messages.
    HWND h = m_hwnd;
    m_hwnd = nullptr;
    SetWindowLongPtrA(h, GWLP_USERDATA, 0);
    DestroyWindow(h);
    if (m_inPlaceSite != nullptr)
        m_inPlaceSite->OnInPlaceDeactivate();
}

// ---- IOleObject -----------------------------------------------------------------------------------

STDMETHODIMP SkinControl::SetClientSite(IOleClientSite* site)
{
    // The new site is referenced before the old one is released; if both are the same, its count
    // cannot drop to zero in between.
    if (site != nullptr)
        site->AddRef();
    if (m_inPlaceSite != nullptr) {
        m_inPlaceSite->Release();
        m_inPlaceSite = nullptr;
    }
    if (m_site != nullptr)
        m_site->Release();
    m_site = site;
    // If the site offers no in-place interface, m_inPlaceSite stays null and Activate goes without
    // its permission and notifications.
    if (m_site != nullptr)
        m_site->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&m_inPlaceSite));
    return S_OK;
}

STDMETHODIMP SkinControl::GetClientSite(IOleClientSite** site)
{
    if (site == nullptr)
        return E_POINTER;
    *site = m_site;
    if (m_site != nullptr)
        m_site->AddRef();
    return S_OK;
}

STDMETHODIMP SkinControl::SetHostNames(LPCOLESTR app, LPCOLESTR object)
{
    // The object name may be null, which is logged as an empty string; wcslen must not see it.
    auto text = [](LPCOLESTR s) {
        return s != nullptr ? Narrow(s, static_cast<int>(wcslen(s))) : std::string();
    };
    AppendLog("SetHostNames(BSTR:\"" + text(app) + "\",BSTR:\"" + text(object) + "\")\n");
    return S_OK;
}

STDMETHODIMP SkinControl::Close(DWORD)
{
    Deactivate();
    return S_OK;
}

STDMETHODIMP SkinControl::SetMoniker(DWORD, IMoniker*)
{
    return E_NOTIMPL;
}
STDMETHODIMP SkinControl::GetMoniker(DWORD, DWORD, IMoniker**)
{
    return E_NOTIMPL;
}
STDMETHODIMP SkinControl::InitFromData(IDataObject*, BOOL, DWORD)
{
    return E_NOTIMPL;
}
STDMETHODIMP SkinControl::GetClipboardData(DWORD, IDataObject**)
{
    return E_NOTIMPL;
}

// The showing verbs all lead to the same activation; there is no separate UI-active state. Hiding
// keeps the window for the next show. An unknown verb gets a success code, so a caller testing
// only FAILED will not notice it.
STDMETHODIMP SkinControl::DoVerb(LONG verb, LPMSG, IOleClientSite*, LONG, HWND parent, LPCRECT pos)
{
    switch (verb) {
    case OLEIVERB_PRIMARY:
    case OLEIVERB_SHOW:
    case OLEIVERB_INPLACEACTIVATE:
    case OLEIVERB_UIACTIVATE:
        return Activate(parent, pos, true);
    case OLEIVERB_HIDE:
        if (m_hwnd != nullptr)
            ShowWindow(m_hwnd, SW_HIDE);
        return S_OK;
    default:
        return OLEOBJ_S_INVALIDVERB;
    }
}

STDMETHODIMP SkinControl::EnumVerbs(IEnumOLEVERB**)
{
    return E_NOTIMPL;
}
STDMETHODIMP SkinControl::Update()
{
    return S_OK;
}
STDMETHODIMP SkinControl::IsUpToDate()
{
    return S_OK;
}

STDMETHODIMP SkinControl::GetUserClassID(CLSID* clsid)
{
    return GetClassID(clsid);
}

STDMETHODIMP SkinControl::GetUserType(DWORD, LPOLESTR*)
{
    // Tells the caller to take the type name from the registry.
    return OLE_S_USEREG;
}

STDMETHODIMP SkinControl::SetExtent(DWORD aspect, SIZEL* size)
{
    if (aspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    if (size == nullptr)
        return E_POINTER;
    // Only remembered for GetExtent; the window's size is set by Activate and SetObjectRects.
    m_extent = *size;
    return S_OK;
}

STDMETHODIMP SkinControl::GetExtent(DWORD aspect, SIZEL* size)
{
    if (aspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    if (size == nullptr)
        return E_POINTER;
    *size = m_extent;
    return S_OK;
}

STDMETHODIMP SkinControl::Advise(IAdviseSink*, DWORD*)
{
    return OLE_E_ADVISENOTSUPPORTED;
}
STDMETHODIMP SkinControl::Unadvise(DWORD)
{
    return OLE_E_ADVISENOTSUPPORTED;
}
STDMETHODIMP SkinControl::EnumAdvise(IEnumSTATDATA**)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

STDMETHODIMP SkinControl::GetMiscStatus(DWORD, DWORD* status)
{
    // The flags ask the container to set the client site before loading or initialising, and to
    // keep the control active whenever it is visible.
    if (status == nullptr)
        return E_POINTER;
    *status = OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_INSIDEOUT |
              OLEMISC_CANTLINKINSIDE | OLEMISC_RECOMPOSEONRESIZE;
    return S_OK;
}

STDMETHODIMP SkinControl::SetColorScheme(LOGPALETTE*)
{
    return E_NOTIMPL;
}

// ---- IOleInPlaceObject ------------------------------------------------------------------------------

STDMETHODIMP SkinControl::GetWindow(HWND* hwnd)
{
    if (hwnd == nullptr)
        return E_POINTER;
    *hwnd = m_hwnd;
    // Without a window the caller gets both a null handle and E_FAIL.
    return m_hwnd != nullptr ? S_OK : E_FAIL;
}

STDMETHODIMP SkinControl::ContextSensitiveHelp(BOOL)
{
    return E_NOTIMPL;
}

STDMETHODIMP SkinControl::InPlaceDeactivate()
{
    Deactivate();
    return S_OK;
}

STDMETHODIMP SkinControl::UIDeactivate()
{
    return S_OK;
}

STDMETHODIMP SkinControl::SetObjectRects(LPCRECT pos, LPCRECT)
{
    if (pos == nullptr)
        return E_POINTER;
    // The clipping rectangle is ignored. Before activation the position is not stored, so Activate
    // needs its own rectangle.
    if (m_hwnd != nullptr)
        MoveWindow(m_hwnd, pos->left, pos->top, pos->right - pos->left, pos->bottom - pos->top,
                   TRUE);
    return S_OK;
}

STDMETHODIMP SkinControl::ReactivateAndUndo()
{
    return E_NOTIMPL;
}

// ---- IPersistStreamInit: the skin path, as a count of characters and the characters ---------------

STDMETHODIMP SkinControl::GetClassID(CLSID* clsid)
{
    if (clsid == nullptr)
        return E_POINTER;
    *clsid = CLSID_QuarnSkin;
    return S_OK;
}

STDMETHODIMP SkinControl::IsDirty()
{
    return S_FALSE;
}

STDMETHODIMP SkinControl::Load(LPSTREAM stream)
{
    if (stream == nullptr)
        return E_POINTER;
    ULONG n = 0, got = 0;
    // A short read may still return a success code, hence the check of got. The length counts
    // characters and is limited before anything is allocated, so a damaged stream can ask for at
    // most 4096 * 2 = 8192 bytes.
    if (FAILED(stream->Read(&n, sizeof n, &got)) || got != sizeof n || n > kMaxPathChars)
        return E_FAIL;
    std::wstring path(n, L'\0');
    if (n != 0 &&
        (FAILED(stream->Read(&path[0], n * sizeof(wchar_t), &got)) || got != n * sizeof(wchar_t)))
        return E_FAIL;
    // Assigned only after the whole text has arrived, so a failed load keeps the previous path.
    m_skinPath = path;
    AppendLog("Load(BSTR:\"" + Narrow(path.c_str(), static_cast<int>(path.size())) + "\")\n");
    return S_OK;
}

STDMETHODIMP SkinControl::Save(LPSTREAM stream, BOOL)
{
    if (stream == nullptr)
        return E_POINTER;
    // Load expects this layout: a ULONG count of characters, then the characters without a
    // terminator. An empty path is just the count.
    ULONG n = static_cast<ULONG>(m_skinPath.size());
    HRESULT hr = stream->Write(&n, sizeof n, nullptr);
    if (SUCCEEDED(hr) && n != 0)
        hr = stream->Write(m_skinPath.data(), n * sizeof(wchar_t), nullptr);
    return hr;
}

STDMETHODIMP SkinControl::GetSizeMax(ULARGE_INTEGER* size)
{
    if (size == nullptr)
        return E_POINTER;
    // Has to agree with what Save writes: a path of 10 characters takes 4 + 10 * 2 = 24 bytes.
    size->QuadPart = sizeof(ULONG) + m_skinPath.size() * sizeof(wchar_t);
    return S_OK;
}

STDMETHODIMP SkinControl::InitNew()
{
    return S_OK;
}
