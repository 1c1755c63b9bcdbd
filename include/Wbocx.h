// Wrapper of the window-skinning control: one member per dispatch method, each a single
// late-bound call. Failed calls raise the layer's COleDispatchException or COleException.
#pragma once

#include <afxwin.h>

// Only a pointer to CFile appears below, so naming the class is enough here.
class CFile;

// Window and device context handles are passed as long, so callers cast them. A rectangle goes in
// as a pointer to long, not to RECT.
class AFX_EXT_CLASS CWbocx : public CWnd {
    // The class declares no constructor, so the implicit default one serves the dynamic creation
    // set up here.
    DECLARE_DYNCREATE(CWbocx)

public:
    // Static, so the identifier can be had before any control object exists.
    static const GUID& GetClsid();

    // The class name and the context are not used: the window is the control's own.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID,
                        CCreateContext* pContext = nullptr) override;
    // A Create declared in this class hides the overloads of CWnd, so callers have just these two
    // forms. The last three parameters correspond to those CWnd::CreateControl takes for a
    // control's saved state and licence key, and default to none.
    BOOL Create(LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                CFile* pPersist = nullptr, BOOL bStorage = FALSE, BSTR bstrKey = nullptr);

    void AddExcludeHwnd(long hWnd);
    void AddIncludeList(long hWnd);
    void DebugMode(BOOL bDebug);
    void DetachWindow(long hWnd);
    void DoMessageBox(BOOL bSkin);
    void DoWindow(long hWnd);
    BOOL InitWB();
    short LoadUIS(LPCTSTR lpszPath);
    void RefreshWindow(long hWnd);
    void ReloadUIS();
    void RemoveExcludeHwnd(long hWnd);
    void RemoveIncludeList(long hWnd);
    void SetIncludeorExcludeMode(short nMode);
    void SetRootPath(short nPath);
    void SetRootPathStr(LPCTSTR lpszPath);
    void UndoWB();
    void GetRealWindowRect(long hWnd, long* pRect);
    void SetWbHelp2Loc(LPCTSTR lpszPath);
    void SetMenuSkinProp(BOOL bSkin);
    short LoadSecondarySkin(LPCTSTR lpszPath, short nSkin);
    short DestroySecondarySkin(short nSkin);
    short AddPerWindowSkin(short nSkin, long hWnd);
    long RemovePerWindowSkin(short nSkin);
    void ExcludeExplorerBack(long hWnd);
    void SetDllHandle(long hInstance);
    void SetStretchMode(BOOL bStretch);
    void EnableBansheeFix(BOOL bEnable);
    long AddAdditionalThread(long nThreadID);
    long SupportMultiThread();
    void EnableStatusSkin();
    void ShowPreview(LPCTSTR lpszPath);
    BOOL QueryRollState(long hWnd);
    void SetWindowRollState(long hWnd, short nState);
    BOOL QueryAOTState(long hWnd);
    void SetAOTState(long hWnd, short nState);
    short LoadSecondarySkin2(LPCTSTR lpszPath, short nSkin);
    void DisableWB2Features(short nFeatures);
    BOOL DrawSkinnedItem(long* pRect, short nState, short nType, long hDC, long hAttribDC);
    void DrawWindowFrame(long hWnd, long hDC, long nColor, short bActive, long* pRect, long nWidth);
    // Inside this class the name hides the platform function; write ::GetSysColor there to reach
    // the system's own.
    long GetSysColor(short nIndex);
    long StartSkinning();
    // Returns a long where ReloadUIS returns nothing; the Ex forms of AddExcludeHwnd,
    // AddIncludeList, ExcludeExplorerBack and GetRealWindowRect differ from their plain forms in
    // the same way.
    long ReloadUISEx();
    long AddExcludeHwndEx(long hWnd);
    long AddIncludeListEx(long hWnd);
    long ExcludeExplorerBackEx(long hWnd);
    long GetRealWindowRectEx(long hWnd, long* pRect);
    long StopSkinning();
    long DrawSkinnedItemEx(long nItem, long* pRect, short nState, short nType, long hDC,
                           long hAttribDC);
    void AboutBox();
};
