/*
 * Hosts an ActiveX control in an MFC window and exposes its automation methods as C++ calls. A
 * Create overload must instantiate the control first; after that each wrapper hands its arguments
 * to InvokeHelper with a fixed dispatch id. The ids run from 1 to 48, plus the standard one for
 * the about box, and are the contract with the control, so they must not be renumbered. A failed
 * call surfaces as an MFC OLE exception, not through the return value.
 */
#include <Wbocx.h>

#include <afxdisp.h>

// Lets MFC create the object from its run-time class, which needs a default constructor.
IMPLEMENT_DYNCREATE(CWbocx, CWnd)

const GUID& CWbocx::GetClsid()
{
    // Identifies the control to instantiate, so it must match the class id under which the control
    // is registered. Being static, it can be returned by reference.
    static const GUID clsid = {
        0x55D94814, 0x5664, 0x4D04, {0x98, 0x04, 0x74, 0xDD, 0x03, 0x8D, 0x4B, 0xA3}};
    return clsid;
}

// Matches the parameter list of CWnd::Create. The class name and the create context are ignored,
// because the control is found by its class id.
BOOL CWbocx::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, CCreateContext*)
{
    return CreateControl(GetClsid(), lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

// Creates the control with saved state: pPersist holds the data, bStorage tells whether it is a
// storage or a plain stream, and bstrKey is the licence key, if one is needed.
BOOL CWbocx::Create(LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                    UINT nID, CFile* pPersist, BOOL bStorage, BSTR bstrKey)
{
    return CreateControl(GetClsid(), lpszWindowName, dwStyle, rect, pParentWnd, nID, pPersist,
                         bStorage, bstrKey);
}

void CWbocx::AddExcludeHwnd(long hWnd)
{
    // One type code per argument, in order. InvokeHelper reads its variable arguments by this
    // string, so a mismatch with the values passed goes unnoticed by the compiler and corrupts the
    // call.
    static const BYTE parms[] = VTS_I4;
    InvokeHelper(1, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, hWnd);
}

// Takes a single window handle per call, despite the name. Window handles travel as 32-bit
// integers throughout, so callers have to cast their HWND.
void CWbocx::AddIncludeList(long hWnd)
{
    static const BYTE parms[] = VTS_I4;
    InvokeHelper(2, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, hWnd);
}

void CWbocx::DebugMode(BOOL bDebug)
{
    // VTS_BOOL turns any nonzero BOOL into the automation value for true, which is -1, not 1.
    static const BYTE parms[] = VTS_BOOL;
    InvokeHelper(3, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, bDebug);
}

void CWbocx::DetachWindow(long hWnd)
{
    static const BYTE parms[] = VTS_I4;
    InvokeHelper(4, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, hWnd);
}

void CWbocx::DoMessageBox(BOOL bSkin)
{
    static const BYTE parms[] = VTS_BOOL;
    InvokeHelper(5, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, bSkin);
}

void CWbocx::DoWindow(long hWnd)
{
    static const BYTE parms[] = VTS_I4;
    InvokeHelper(6, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, hWnd);
}

BOOL CWbocx::InitWB()
{
    // For VT_BOOL, InvokeHelper stores a full-size BOOL, so this must not be declared as the
    // 16-bit VARIANT_BOOL.
    BOOL result;
    InvokeHelper(7, DISPATCH_METHOD, VT_BOOL, &result, nullptr);
    return result;
}

// The number returned is the control's own and is passed on unchanged.
short CWbocx::LoadUIS(LPCTSTR lpszPath)
{
    short result;
    // MFC builds a temporary BSTR from the text for the duration of the call.
    static const BYTE parms[] = VTS_BSTR;
    InvokeHelper(8, DISPATCH_METHOD, VT_I2, &result, parms, lpszPath);
    return result;
}

void CWbocx::RefreshWindow(long hWnd)
{
    static const BYTE parms[] = VTS_I4;
    InvokeHelper(9, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, hWnd);
}

void CWbocx::ReloadUIS()
{
    // A null parameter string means the method takes no arguments.
    InvokeHelper(10, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
}

void CWbocx::RemoveExcludeHwnd(long hWnd)
{
    static const BYTE parms[] = VTS_I4;
    InvokeHelper(11, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, hWnd);
}

void CWbocx::RemoveIncludeList(long hWnd)
{
    static const BYTE parms[] = VTS_I4;
    InvokeHelper(12, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, hWnd);
}

void CWbocx::SetIncludeorExcludeMode(short nMode)
{
    static const BYTE parms[] = VTS_I2;
    InvokeHelper(13, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, nMode);
}

// Takes a number; the text form is SetRootPathStr, which has its own dispatch id.
void CWbocx::SetRootPath(short nPath)
{
    static const BYTE parms[] = VTS_I2;
    InvokeHelper(14, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, nPath);
}

void CWbocx::SetRootPathStr(LPCTSTR lpszPath)
{
    static const BYTE parms[] = VTS_BSTR;
    InvokeHelper(15, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, lpszPath);
}

void CWbocx::UndoWB()
{
    InvokeHelper(16, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
}

void CWbocx::GetRealWindowRect(long hWnd, long* pRect)
{
    // The two literals join into one string: an integer, then a pointer to an integer. Only the
    // address is passed, with no length, so the caller must supply room for everything the control
    // writes.
    static const BYTE parms[] = VTS_I4 VTS_PI4;
    InvokeHelper(17, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, hWnd, pRect);
}

void CWbocx::SetWbHelp2Loc(LPCTSTR lpszPath)
{
    static const BYTE parms[] = VTS_BSTR;
    InvokeHelper(18, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, lpszPath);
}

void CWbocx::SetMenuSkinProp(BOOL bSkin)
{
    static const BYTE parms[] = VTS_BOOL;
    InvokeHelper(19, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, bSkin);
}

short CWbocx::LoadSecondarySkin(LPCTSTR lpszPath, short nSkin)
{
    // The variable's type has to match the VT_ code: VT_I2 stores a short, VT_I4 a long.
    short result;
    static const BYTE parms[] = VTS_BSTR VTS_I2;
    InvokeHelper(20, DISPATCH_METHOD, VT_I2, &result, parms, lpszPath, nSkin);
    return result;
}

short CWbocx::DestroySecondarySkin(short nSkin)
{
    short result;
    static const BYTE parms[] = VTS_I2;
    InvokeHelper(21, DISPATCH_METHOD, VT_I2, &result, parms, nSkin);
    return result;
}

// The skin number comes before the window handle here, whereas the roll and AOT setters take the
// handle first. Both are integers, so swapped arguments would still compile.
short CWbocx::AddPerWindowSkin(short nSkin, long hWnd)
{
    short result;
    static const BYTE parms[] = VTS_I2 VTS_I4;
    InvokeHelper(22, DISPATCH_METHOD, VT_I2, &result, parms, nSkin, hWnd);
    return result;
}

// Identified by the skin number alone, with no window handle, and returns a long where
// AddPerWindowSkin returns a short.
long CWbocx::RemovePerWindowSkin(short nSkin)
{
    long result;
    static const BYTE parms[] = VTS_I2;
    InvokeHelper(23, DISPATCH_METHOD, VT_I4, &result, parms, nSkin);
    return result;
}

void CWbocx::ExcludeExplorerBack(long hWnd)
{
    static const BYTE parms[] = VTS_I4;
    InvokeHelper(24, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, hWnd);
}

void CWbocx::SetDllHandle(long hInstance)
{
    static const BYTE parms[] = VTS_I4;
    InvokeHelper(25, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, hInstance);
}

void CWbocx::SetStretchMode(BOOL bStretch)
{
    static const BYTE parms[] = VTS_BOOL;
    InvokeHelper(26, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, bStretch);
}

void CWbocx::EnableBansheeFix(BOOL bEnable)
{
    static const BYTE parms[] = VTS_BOOL;
    InvokeHelper(27, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, bEnable);
}

// Takes a thread id, not a thread handle.
long CWbocx::AddAdditionalThread(long nThreadID)
{
    long result;
    static const BYTE parms[] = VTS_I4;
    InvokeHelper(28, DISPATCH_METHOD, VT_I4, &result, parms, nThreadID);
    return result;
}

long CWbocx::SupportMultiThread()
{
    long result;
    InvokeHelper(29, DISPATCH_METHOD, VT_I4, &result, nullptr);
    return result;
}

void CWbocx::EnableStatusSkin()
{
    InvokeHelper(30, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
}

void CWbocx::ShowPreview(LPCTSTR lpszPath)
{
    static const BYTE parms[] = VTS_BSTR;
    InvokeHelper(31, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, lpszPath);
}

BOOL CWbocx::QueryRollState(long hWnd)
{
    BOOL result;
    static const BYTE parms[] = VTS_I4;
    InvokeHelper(32, DISPATCH_METHOD, VT_BOOL, &result, parms, hWnd);
    return result;
}

// nState is sent as a plain short, so TRUE arrives as 1 and not as the automation value -1.
// QueryRollState, by contrast, returns a converted BOOL.
void CWbocx::SetWindowRollState(long hWnd, short nState)
{
    static const BYTE parms[] = VTS_I4 VTS_I2;
    InvokeHelper(33, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, hWnd, nState);
}

BOOL CWbocx::QueryAOTState(long hWnd)
{
    BOOL result;
    static const BYTE parms[] = VTS_I4;
    InvokeHelper(34, DISPATCH_METHOD, VT_BOOL, &result, parms, hWnd);
    return result;
}

void CWbocx::SetAOTState(long hWnd, short nState)
{
    static const BYTE parms[] = VTS_I4 VTS_I2;
    InvokeHelper(35, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, hWnd, nState);
}

// Same signature as LoadSecondarySkin but a separate method of the control, id 36 instead of 20.
short CWbocx::LoadSecondarySkin2(LPCTSTR lpszPath, short nSkin)
{
    short result;
    static const BYTE parms[] = VTS_BSTR VTS_I2;
    InvokeHelper(36, DISPATCH_METHOD, VT_I2, &result, parms, lpszPath, nSkin);
    return result;
}

void CWbocx::DisableWB2Features(short nFeatures)
{
    static const BYTE parms[] = VTS_I2;
    InvokeHelper(37, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, nFeatures);
}

// The device contexts travel as integers, so callers have to cast them. The rectangle goes by
// reference, which allows the control to change it.
BOOL CWbocx::DrawSkinnedItem(long* pRect, short nState, short nType, long hDC, long hAttribDC)
{
    BOOL result;
    static const BYTE parms[] = VTS_PI4 VTS_I2 VTS_I2 VTS_I4 VTS_I4;
    InvokeHelper(38, DISPATCH_METHOD, VT_BOOL, &result, parms, pRect, nState, nType, hDC,
                 hAttribDC);
    return result;
}

void CWbocx::DrawWindowFrame(long hWnd, long hDC, long nColor, short bActive, long* pRect,
                             long nWidth)
{
    // Six codes for six arguments. bActive is a short here, so its value is sent as given, without
    // BOOL conversion.
    static const BYTE parms[] = VTS_I4 VTS_I4 VTS_I4 VTS_I2 VTS_PI4 VTS_I4;
    InvokeHelper(39, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, hWnd, hDC, nColor, bActive, pRect,
                 nWidth);
}

// Hides the Windows function of the same name inside this class; code there that wants the system
// colour has to write ::GetSysColor.
long CWbocx::GetSysColor(short nIndex)
{
    long result;
    static const BYTE parms[] = VTS_I2;
    InvokeHelper(40, DISPATCH_METHOD, VT_I4, &result, parms, nIndex);
    return result;
}

long CWbocx::StartSkinning()
{
    long result;
    InvokeHelper(41, DISPATCH_METHOD, VT_I4, &result, nullptr);
    return result;
}

// The Ex methods return a long from the control where the plain forms return nothing or a BOOL.
// They have ids of their own: ReloadUIS is 10, this one is 42.
long CWbocx::ReloadUISEx()
{
    long result;
    InvokeHelper(42, DISPATCH_METHOD, VT_I4, &result, nullptr);
    return result;
}

// Variant of AddExcludeHwnd (id 1) that hands back the control's result.
long CWbocx::AddExcludeHwndEx(long hWnd)
{
    long result;
    static const BYTE parms[] = VTS_I4;
    InvokeHelper(43, DISPATCH_METHOD, VT_I4, &result, parms, hWnd);
    return result;
}

long CWbocx::AddIncludeListEx(long hWnd)
{
    long result;
    static const BYTE parms[] = VTS_I4;
    InvokeHelper(44, DISPATCH_METHOD, VT_I4, &result, parms, hWnd);
    return result;
}

long CWbocx::ExcludeExplorerBackEx(long hWnd)
{
    long result;
    static const BYTE parms[] = VTS_I4;
    InvokeHelper(45, DISPATCH_METHOD, VT_I4, &result, parms, hWnd);
    return result;
}

// Same arguments as GetRealWindowRect, so the same rule holds for the room behind pRect.
long CWbocx::GetRealWindowRectEx(long hWnd, long* pRect)
{
    long result;
    static const BYTE parms[] = VTS_I4 VTS_PI4;
    InvokeHelper(46, DISPATCH_METHOD, VT_I4, &result, parms, hWnd, pRect);
    return result;
}

long CWbocx::StopSkinning()
{
    long result;
    InvokeHelper(47, DISPATCH_METHOD, VT_I4, &result, nullptr);
    return result;
}

// Adds nItem in front of the DrawSkinnedItem arguments and returns a long instead of a BOOL, so
// the two calls are not interchangeable.
long CWbocx::DrawSkinnedItemEx(long nItem, long* pRect, short nState, short nType, long hDC,
                               long hAttribDC)
{
    long result;
    static const BYTE parms[] = VTS_I4 VTS_PI4 VTS_I2 VTS_I2 VTS_I4 VTS_I4;
    InvokeHelper(48, DISPATCH_METHOD, VT_I4, &result, parms, nItem, pRect, nState, nType, hDC,
                 hAttribDC);
    return result;
}

void CWbocx::AboutBox()
{
    // A standard negative id that OLE reserves for about boxes, outside the control's own
    // numbering.
    InvokeHelper(DISPID_ABOUTBOX, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
}
