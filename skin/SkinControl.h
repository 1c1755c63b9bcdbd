// The stand-in skin control object: dispatch interface, in-place activation with a small window,
// stream persistence of its skin path, and the call log tests read back.
#pragma once

#include <windows.h>
#include <ole2.h>
#include <ocidl.h>

#include <map>
#include <string>
#include <vector>

// Declares one COM object that answers late-bound calls, acts as an embedded OLE object with its
// own window, and saves itself to a stream. The arguments of a dispatch call travel as an array of
// Arg next to the SkinMethod row that gives their types, so executing and logging a call work from
// the same pair. Per-window state is kept in lists and maps keyed by window handle. The armed
// failure and the log sit in the same object, so both belong to one instance and not to the
// module.
struct SkinMethod;

// Each of the four bases brings its own IUnknown, so a conversion to IUnknown must go through a
// named base or it is ambiguous. The single set of IUnknown overrides below serves all four.
class SkinControl : public IDispatch,
                    public IOleObject,
                    public IOleInPlaceObject,
                    public IPersistStreamInit {
public:
    SkinControl();
    virtual ~SkinControl();

    // Records the license key the object was created with.
    void NoteLicense(BSTR key);

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // IDispatch
    STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override;
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override;
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    // Automation stores positional arguments last first: for "ls" the short is in rgvarg[0] and
    // the long in rgvarg[1].
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO* excep, UINT* argErr) override;

    // IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite* site) override;
    STDMETHODIMP GetClientSite(IOleClientSite** site) override;
    STDMETHODIMP SetHostNames(LPCOLESTR app, LPCOLESTR object) override;
    STDMETHODIMP Close(DWORD) override;
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override;
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override;
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override;
    STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override;
    STDMETHODIMP DoVerb(LONG verb, LPMSG, IOleClientSite*, LONG, HWND parent, LPCRECT pos) override;
    STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override;
    STDMETHODIMP Update() override;
    STDMETHODIMP IsUpToDate() override;
    STDMETHODIMP GetUserClassID(CLSID* clsid) override;
    STDMETHODIMP GetUserType(DWORD, LPOLESTR*) override;
    STDMETHODIMP SetExtent(DWORD aspect, SIZEL* size) override;
    STDMETHODIMP GetExtent(DWORD aspect, SIZEL* size) override;
    STDMETHODIMP Advise(IAdviseSink*, DWORD*) override;
    STDMETHODIMP Unadvise(DWORD) override;
    STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override;
    STDMETHODIMP GetMiscStatus(DWORD aspect, DWORD* status) override;
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override;

    // IOleWindow, IOleInPlaceObject
    STDMETHODIMP GetWindow(HWND* hwnd) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL) override;
    STDMETHODIMP InPlaceDeactivate() override;
    STDMETHODIMP UIDeactivate() override;
    STDMETHODIMP SetObjectRects(LPCRECT pos, LPCRECT clip) override;
    STDMETHODIMP ReactivateAndUndo() override;

    // IPersist, IPersistStreamInit
    STDMETHODIMP GetClassID(CLSID* clsid) override;
    STDMETHODIMP IsDirty() override;
    STDMETHODIMP Load(LPSTREAM stream) override;
    STDMETHODIMP Save(LPSTREAM stream, BOOL clearDirty) override;
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER* size) override;
    STDMETHODIMP InitNew() override;

private:
    // One argument in plain form; the letter at the same position in SkinMethod::args tells which
    // field counts. It has no destructor, so copying or dropping an Arg neither duplicates nor
    // frees the string.
    struct Arg {
        long value;  // long, BOOL (as VARIANT_BOOL), short
        BSTR text;   // string
        long* ref;   // long by reference
    };

    // Static because Windows calls it without an object pointer.
    static LRESULT CALLBACK ControlWndProc(HWND, UINT, WPARAM, LPARAM);
    // Has the common controls subclass signature; the last two parameters are the subclass id and
    // the reference data given at installation.
    static LRESULT CALLBACK SkinnedWndProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);

    HRESULT Activate(HWND parent, LPCRECT pos, bool show);
    void Deactivate();
    HRESULT Call(const SkinMethod& m, const Arg* args, VARIANT* result);
    // Takes the raw DISPPARAMS, unlike Call, because its '*' entry gives no types to convert to.
    HRESULT Echo(WORD flags, const DISPPARAMS& params, VARIANT* result);
    void Log(const SkinMethod& m, const Arg* args);
    void AppendLog(const std::string& line);
    bool MaySkin(HWND hwnd) const;
    bool IsSkinned(HWND hwnd) const;
    void Skin(HWND hwnd);
    void Unskin(HWND hwnd);
    int UnskinAll();
    static void PaintSkinnedFrame(HWND hwnd);

    // Starts at one, so whoever creates the object already owns a reference and has to release it.
    LONG m_refs = 1;
    IOleClientSite* m_site = nullptr;
    IOleInPlaceSite* m_inPlaceSite = nullptr;
    HWND m_hwnd = nullptr;
    // In HIMETRIC units, 2540 to the inch: 1 inch by 1/4 inch, or 96 by 24 pixels at 96 dpi.
    SIZEL m_extent = {2540, 635};

    std::string m_log;
    // Zero means no failure is armed, which works because no row of the method table has the id 0.
    DISPID m_failId = 0;
    HRESULT m_failResult = S_OK;
    std::wstring m_failText;

    std::wstring m_skinPath;
    // Plain handles that keep no window alive; Windows may reuse a value once its window is
    // destroyed.
    std::vector<HWND> m_excluded, m_included, m_skinned;
    bool m_includeMode = false;
    std::map<HWND, short> m_rollState, m_aotState;
    std::map<short, std::wstring> m_secondarySkins;
};
