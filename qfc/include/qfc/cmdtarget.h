// Command targets and message maps.
//
// A message map is a table of entries ended by a zero signature, chained to the base class's
// table. Lookups go derived table first, first match wins, and are cached per table and key so
// that frequent messages do not walk the chain.
#pragma once

#include <afx.h>

class CCmdTarget;
class CCmdUI;
class CWnd;
class CMenu;
class CDC;
class CScrollBar;

typedef void (CCmdTarget::*AFX_PMSG)();

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // window message, or the 0xC000 marker of a registered message
    UINT nCode;     // control or notification code, CN_UPDATE_COMMAND_UI for updates
    UINT nID;       // first control or command id
    UINT nLastID;   // last id of a range (equal to nID otherwise)
    UINT_PTR nSig;  // AfxSig_ code, or the address of the registered message's number
    AFX_PMSG pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP*(PASCAL* pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Handler information filled in by OnCmdMsg when asked only whether a handler exists.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    AFX_PMSG pmf;
};

// What reflected and routed WM_NOTIFY handlers receive through pExtra.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// What a reflected WM_CTLCOLOR handler receives (the 16-bit message form).
struct AFX_CTLCOLOR {
    HWND hWnd;
    HDC hDC;
    UINT nCtlType;
};

#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
#define CN_EVENT ((UINT)(-2))

#define WM_REFLECT_BASE 0xBC00
#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif

// Private messages of the layer.
#define WM_SIZEPARENT 0x0361
#define WM_SETMESSAGESTRING 0x0362
#define WM_IDLEUPDATECMDUI 0x0363
#define WM_INITIALUPDATE 0x0364
#define WM_COMMANDHELP 0x0365
#define WM_HELPHITTEST 0x0366
#define WM_EXITHELPMODE 0x0367
#define WM_RECALCPARENT 0x0368
#define WM_SIZECHILD 0x0369
#define WM_KICKIDLE 0x036A
#define WM_QUERYCENTERWND 0x036B
#define WM_DISABLEMODAL 0x036C
#define WM_FLOATSTATUS 0x036D
#define WM_ACTIVATETOPLEVEL 0x036E
#define WM_QUERY3DCONTROLS 0x036F
#define WM_SOCKET_NOTIFY 0x0373
#define WM_SOCKET_DEAD 0x0374
#define WM_POPMESSAGESTRING 0x0375

// Handler signatures: how OnWndMsg and OnCmdMsg crack the parameters for the handler.
enum AfxSig {
    AfxSig_end = 0,

    // window messages
    AfxSig_bD,      // BOOL (CDC*)
    AfxSig_bWww,    // BOOL (CWnd*, UINT, UINT)
    AfxSig_hDWw,    // HBRUSH (CDC*, CWnd*, UINT)
    AfxSig_hDw,     // HBRUSH (CDC*, UINT), reflected WM_CTLCOLOR
    AfxSig_iWww,    // int (CWnd*, UINT, UINT)
    AfxSig_is,      // int (LPCREATESTRUCT)
    AfxSig_bs,      // BOOL (LPCREATESTRUCT)
    AfxSig_lwl,     // LRESULT (WPARAM, LPARAM)
    AfxSig_vv,      // void ()
    AfxSig_vw,      // void (UINT)
    AfxSig_vb,      // void (BOOL)
    AfxSig_vbw,     // void (BOOL, UINT)
    AfxSig_vW,      // void (CWnd*)
    AfxSig_vWp,     // void (CWnd*, CPoint)
    AfxSig_vwp,     // void (UINT, CPoint)
    AfxSig_vwii,    // void (UINT, int, int)
    AfxSig_vii,     // void (int, int)
    AfxSig_vww,     // void (UINT, UINT)
    AfxSig_vwww,    // void (UINT, UINT, UINT)
    AfxSig_vwWb,    // void (UINT, CWnd*, BOOL)
    AfxSig_vwwW,    // void (UINT, UINT, CScrollBar*)
    AfxSig_vwl,     // void (UINT, LPARAM)
    AfxSig_vws,     // void (UINT, LPCTSTR)
    AfxSig_wv,      // UINT ()
    AfxSig_wp,      // UINT (CPoint)
    AfxSig_bwsp,    // BOOL (UINT, short, CPoint)
    AfxSig_vOWNER,  // void (int, LPDRAWITEMSTRUCT / LPMEASUREITEMSTRUCT / LPDELETEITEMSTRUCT)
    AfxSig_iis,     // int (int, LPCOMPAREITEMSTRUCT)
    AfxSig_vPOS,    // void (WINDOWPOS*)
    AfxSig_vMMI,    // void (MINMAXINFO*)
    AfxSig_vCALC,   // void (BOOL, NCCALCSIZE_PARAMS*)
    AfxSig_vMwb,    // void (CMenu*, UINT, BOOL)
    AfxSig_vs,      // void (LPDRAWITEMSTRUCT and the other owner-draw records), reflected
    AfxSig_is_r,    // int (LPCOMPAREITEMSTRUCT), reflected
    AfxSig_vwwh,    // void (UINT, UINT, HMENU)

    // commands and notifications
    AfxSig_bv,         // BOOL ()
    AfxSig_bw,         // BOOL (UINT)
    AfxSig_cmdui,      // void (CCmdUI*)
    AfxSig_vNMHDRpl,   // void (NMHDR*, LRESULT*)
    AfxSig_bNMHDRpl,   // BOOL (NMHDR*, LRESULT*)
    AfxSig_vwNMHDRpl,  // void (UINT, NMHDR*, LRESULT*)
    AfxSig_bwNMHDRpl,  // BOOL (UINT, NMHDR*, LRESULT*)
    AfxSig_vwv,        // void (UINT) for command and control ranges
};

class QFC_API CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget();
    virtual ~CCmdTarget();

    // nCode is CN_COMMAND, CN_UPDATE_COMMAND_UI, or MAKELONG(code, message) for notifications
    // and reflected messages. With pHandlerInfo, only reports whether a handler exists.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

// The first entry of the chain that matches, or NULL; cached per map and key.
QFC_API const AFX_MSGMAP_ENTRY* AFXAPI AfxFindMessageEntry(const AFX_MSGMAP* pMap, UINT nMsg,
                                                           UINT nCode, UINT nID);

// Forgets every cached lookup: a module that unloads takes its maps with it, and another may
// later be loaded at the same addresses.
QFC_API void AFXAPI AfxFlushMessageMapCache();

// Calls a command handler found by OnCmdMsg, cracking pExtra by the entry's signature.
QFC_API BOOL AFXAPI AfxDispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode, AFX_PMSG pfn,
                                      void* pExtra, UINT_PTR nSig,
                                      AFX_CMDHANDLERINFO* pHandlerInfo);

class QFC_API CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    void Restore();
};

// The user-interface state of one command: a menu item, a control or a bar button.
class QFC_API CCmdUI {
public:
    UINT m_nID;
    UINT m_nIndex;
    CMenu* m_pMenu;
    CMenu* m_pSubMenu;
    CWnd* m_pOther;
    BOOL m_bEnableChanged;
    BOOL m_bContinueRouting;
    UINT m_nIndexMax;
    CMenu* m_pParentMenu;

    CCmdUI();
    virtual ~CCmdUI() {}

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);

    void ContinueRouting();

    // Asks pTarget for an update; ids 0 and 0xFFFF are skipped. When no update handler enabled
    // the item and bDisableIfNoHndler is set, enables it exactly when a command handler exists.
    void DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

// Records whether a command would be enabled without changing any user interface.
class QFC_API CTestCmdUI : public CCmdUI {
public:
    BOOL m_bEnabled;

    CTestCmdUI();
    virtual void Enable(BOOL bOn) override;
    virtual void SetCheck(int nCheck) override;
    virtual void SetRadio(BOOL bOn) override;
    virtual void SetText(LPCTSTR lpszText) override;
};

#include <qfc/msgmap.h>
