// The module's static objects, all in this one translation unit so that they are built in
// definition order at load and destroyed in the reverse order at unload. Insert a new global
// at its place in the order below, never in another source.
// So this is the one source that includes headers of the subsystems above frame without a
// dependency on them: it defines their statics and needs no more than their declarations.
#include <afxwin.h>
#include <afxtempl.h>

#include "AlphaHelper.h"
#include "BitmapMenu.h"
#include "OXBitmapButton.h"
#include "OXLayoutManager.h"
#include "QuarnGraphicUtils.h"

namespace {

// A test executable may export QuarnGlobalsTrace to observe the order: each marker below reports
// the global defined just before it, once when built and once before that global is destroyed.
typedef void(__cdecl* PFNGLOBALSTRACE)(const char* pszEvent);

class CGlobalsTraceMarker {
public:
    explicit CGlobalsTraceMarker(const char* pszGlobal) : m_pszGlobal(pszGlobal) { Report('+'); }
    ~CGlobalsTraceMarker() { Report('-'); }

private:
    void Report(char cEvent) const
    {
        PFNGLOBALSTRACE pfnTrace = reinterpret_cast<PFNGLOBALSTRACE>(reinterpret_cast<void (*)()>(
            ::GetProcAddress(::GetModuleHandleA(nullptr), "QuarnGlobalsTrace")));
        if (pfnTrace == nullptr)
            return;
        char szEvent[64];
        szEvent[0] = cEvent;
        lstrcpynA(szEvent + 1, m_pszGlobal, sizeof(szEvent) - 1);
        pfnTrace(szEvent);
    }

    const char* m_pszGlobal;
};

}  // namespace

// 1. The button-face colour of the bitmap buttons, read again on every system colour change.
DWORD COXBitmapButton::m_defaultButtonColor = ::GetSysColor(COLOR_BTNFACE);

// 2. The layout managers of every window, block size 10.
CMap<HWND, HWND, COXLayoutManager*, COXLayoutManager*> COXLayoutManager::m_allLayoutManagers(10);
static CGlobalsTraceMarker traceLayoutManagers("m_allLayoutManagers");

// 3. The commands well; it outlives glAlphaHelper on both ends.
CArray<CMap<UINT, UINT, TBUTTONINFO*, TBUTTONINFO*>*, CMap<UINT, UINT, TBUTTONINFO*, TBUTTONINFO*>*>
    CAlphaHelper::m_MapArray;
static CGlobalsTraceMarker traceMapArray("m_MapArray");

CWbocx* CAlphaHelper::m_pSkinObject = nullptr;

// 4. The alpha helper: loads the blending entry points and decides the restricted flag.
AFX_EXT_DATADEF CAlphaHelper glAlphaHelper;
static CGlobalsTraceMarker traceAlphaHelper("glAlphaHelper");

// 5. The bitmap menus' shared image bindings, empty with block size 10.
CList<CItemBitmap*, CItemBitmap*> CBitmapMenu::m_listBitmaps(10);
static CGlobalsTraceMarker traceListBitmaps("m_listBitmaps");

// 6. The graphic utilities.
AFX_EXT_DATADEF CQuarnGraphicUtils theGraphicUtils;
static CGlobalsTraceMarker traceGraphicUtils("theGraphicUtils");
