// Command targets: message-map lookup with its cache, command dispatch, command-update records.
#include <afxwin.h>

// Handlers travel as AFX_PMSG and are cast back to the type their signature code names.
#pragma GCC diagnostic ignored "-Wcast-function-type"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap()
{
    // The only row is the AfxSig_end terminator that ScanChain stops on, and the map below names
    // no base, so this map matches nothing and ends the chain it closes.
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {{0, 0, 0, 0, AfxSig_end, (AFX_PMSG)0}};
    static const AFX_MSGMAP messageMap = {nullptr, &_messageEntries[0]};
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

CCmdTarget::CCmdTarget() {}

CCmdTarget::~CCmdTarget() {}

namespace {

// Direct-mapped cache of chain lookups: a slot remembers the answer (also "no entry") for one
// map and key until another key lands on it.
struct LookupSlot {
    // The slot index is only a hash, so all four key fields are stored and compared before the
    // answer is used; a collision then costs a rescan rather than a wrong handler.
    const AFX_MSGMAP* pMap;
    UINT nMsg;
    UINT nCode;
    UINT nID;
    // Null is a valid stored answer, meaning that the whole chain was scanned without a match.
    const AFX_MSGMAP_ENTRY* pEntry;
};

// Must stay a power of two: SlotOf masks with kCacheSlots - 1 to get an index from 0 to 4095.
const UINT kCacheSlots = 4096;

struct LookupCache {
    // Guards the contents of the slots. Lookups and the flush may come from several threads, and a
    // half-written slot could pair one key with another key's entry.
    CRITICAL_SECTION lock;
    LookupSlot slots[kCacheSlots];
    LookupCache() { ::InitializeCriticalSection(&lock); }
    ~LookupCache() { ::DeleteCriticalSection(&lock); }
};

LookupCache& Cache()
{
    // Built on the first call, so a lookup made while other static objects are still being
    // constructed already finds an initialized lock.
    static LookupCache cache;
    return cache;
}

inline UINT SlotOf(const AFX_MSGMAP* pMap, UINT nMsg, UINT nCode, UINT nID)
{
    // The two lowest address bits are dropped because aligned maps hardly differ there. The
    // multipliers spread each part of the key over the word.
    UINT h = (UINT)((UINT_PTR)pMap >> 2) * 2654435761u;
    h ^= nMsg * 40503u;
    h ^= nCode * 2246822519u;
    h ^= nID * 3266489917u;
    // Folds the high bits into the low ones, since only the low twelve survive the mask.
    return (h ^ (h >> 15)) & (kCacheSlots - 1);
}

// Walks from the given map towards its bases and returns the first match, so a derived class's
// entry hides a base entry for the same key, and earlier rows win within one table.
const AFX_MSGMAP_ENTRY* ScanChain(const AFX_MSGMAP* pMap, UINT nMsg, UINT nCode, UINT nID)
{
    for (; pMap != nullptr;
         pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* p = pMap->lpEntries; p->nSig != AfxSig_end; p++) {
            // Numbers from 0xC000 up come from RegisterWindowMessage, so a static table cannot
            // hold them. Such rows carry 0xC000 as a marker; code and ID play no part in the
            // match.
            if (nMsg >= 0xC000) {
                // registered messages: the entry holds the address of the message number
                if (p->nMessage == 0xC000 && *(const UINT*)p->nSig == nMsg)
                    return p;
            } else if (p->nMessage == nMsg && p->nCode == nCode && nID >= p->nID &&
                       nID <= p->nLastID) {
                // The ID test is an inclusive range: a row covering 100 to 110 matches ID 105, and
                // a row for a single ID has both ends equal.
                return p;
            }
        }
    }
    return nullptr;
}

}  // namespace

const AFX_MSGMAP_ENTRY* AFXAPI AfxFindMessageEntry(const AFX_MSGMAP* pMap, UINT nMsg, UINT nCode,
                                                   UINT nID)
{
    // A registered message's number is only known once registered; those are not cached.
    if (nMsg >= 0xC000)
        return ScanChain(pMap, nMsg, nCode, nID);
    LookupCache& cache = Cache();
    LookupSlot& slot = cache.slots[SlotOf(pMap, nMsg, nCode, nID)];
    ::EnterCriticalSection(&cache.lock);
    // A zeroed slot has a null map, so it cannot match a lookup for a real map.
    if (slot.pMap == pMap && slot.nMsg == nMsg && slot.nCode == nCode && slot.nID == nID) {
        // Copied while the lock is held, because another thread may refill the slot as soon as it
        // is released.
        const AFX_MSGMAP_ENTRY* pEntry = slot.pEntry;
        ::LeaveCriticalSection(&cache.lock);
        return pEntry;
    }
    ::LeaveCriticalSection(&cache.lock);
    // The scan runs without the lock. Two threads may miss on the same key together; both find the
    // same entry and the second store changes nothing.
    const AFX_MSGMAP_ENTRY* pEntry = ScanChain(pMap, nMsg, nCode, nID);
    ::EnterCriticalSection(&cache.lock);
    slot.pMap = pMap;
    slot.nMsg = nMsg;
    slot.nCode = nCode;
    slot.nID = nID;
    slot.pEntry = pEntry;
    ::LeaveCriticalSection(&cache.lock);
    return pEntry;
}

void AFXAPI AfxFlushMessageMapCache()
{
    LookupCache& cache = Cache();
    ::EnterCriticalSection(&cache.lock);
    // Zeroing puts a null map in each slot, so the next lookup of a real map misses and scans its
    // chain again.
    memset(cache.slots, 0, sizeof(cache.slots));
    ::LeaveCriticalSection(&cache.lock);
}

BOOL AFXAPI AfxDispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode, AFX_PMSG pfn, void* pExtra,
                              UINT_PTR nSig, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    UNUSED(nCode);
    // A caller passing pHandlerInfo only asks who would handle the command. The answer is filled
    // in and the handler is not run, and neither the signature nor pExtra is looked at.
    if (pHandlerInfo != nullptr) {
        pHandlerInfo->pTarget = pTarget;
        pHandlerInfo->pmf = pfn;
        return TRUE;
    }
    AFX_NOTIFY* pNotify = (AFX_NOTIFY*)pExtra;
    switch (nSig) {
    case AfxSig_vv:
        (pTarget->*pfn)();
        return TRUE;
    // Handlers returning BOOL can decline: FALSE goes back to the caller as "not handled", whereas
    // the void forms count as handled once called.
    case AfxSig_bv:
        return (pTarget->*(BOOL(CCmdTarget::*)())pfn)();
    case AfxSig_vwv:
        (pTarget->*(void(CCmdTarget::*)(UINT))pfn)(nID);
        return TRUE;
    case AfxSig_bw:
        return (pTarget->*(BOOL(CCmdTarget::*)(UINT))pfn)(nID);
    case AfxSig_cmdui: {
        CCmdUI* pCmdUI = (CCmdUI*)pExtra;
        if (pCmdUI == nullptr)
            return FALSE;
        (pTarget->*(void(CCmdTarget::*)(CCmdUI*))pfn)(pCmdUI);
        // A handler that called ContinueRouting makes this FALSE, so the caller sees the update as
        // unhandled. The flag is then cleared so that it does not carry over to the next handler
        // given the same CCmdUI.
        BOOL bResult = !pCmdUI->m_bContinueRouting;
        pCmdUI->m_bContinueRouting = FALSE;
        return bResult;
    }
    case AfxSig_vNMHDRpl:
        if (pNotify == nullptr)
            return FALSE;
        (pTarget->*(void(CCmdTarget::*)(NMHDR*, LRESULT*))pfn)(pNotify->pNMHDR, pNotify->pResult);
        return TRUE;
    case AfxSig_bNMHDRpl:
        if (pNotify == nullptr)
            return FALSE;
        return (pTarget->*(BOOL(CCmdTarget::*)(NMHDR*, LRESULT*))pfn)(pNotify->pNMHDR,
                                                                      pNotify->pResult);
    case AfxSig_vwNMHDRpl:
        if (pNotify == nullptr)
            return FALSE;
        (pTarget->*(void(CCmdTarget::*)(UINT, NMHDR*, LRESULT*))pfn)(nID, pNotify->pNMHDR,
                                                                     pNotify->pResult);
        return TRUE;
    case AfxSig_bwNMHDRpl:
        if (pNotify == nullptr)
            return FALSE;
        return (pTarget->*(BOOL(CCmdTarget::*)(UINT, NMHDR*, LRESULT*))pfn)(nID, pNotify->pNMHDR,
                                                                            pNotify->pResult);
    // An entry whose signature is not a command signature is reported as not handled.
    default:
        return FALSE;
    }
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Notifications and reflected messages pack the message into the high word.
    UINT nMsg = 0;
    UINT nLookupCode = (UINT)nCode;
    // The update code is looked up whole. Other codes are split: high word 0x004E (WM_NOTIFY) with
    // low word 5 searches for message 0x004E, code 5, while a plain code of 0 leaves nMsg at 0 and
    // becomes WM_COMMAND.
    if ((UINT)nCode != CN_UPDATE_COMMAND_UI) {
        nMsg = HIWORD(nCode);
        nLookupCode = LOWORD(nCode);
    }
    if (nMsg == 0)
        nMsg = WM_COMMAND;
    const AFX_MSGMAP_ENTRY* pEntry = AfxFindMessageEntry(GetMessageMap(), nMsg, nLookupCode, nID);
    if (pEntry == nullptr)
        return FALSE;
    return AfxDispatchCmdMsg(this, nID, (int)nLookupCode, pEntry->pfn, pExtra, pEntry->nSig,
                             pHandlerInfo);
}

namespace {

void AppWaitCursor(int nCode)
{
    // Without an application object the request is dropped. The code is 1 to begin, -1 to end and
    // 0 to restore, so begins and ends must be paired by the caller.
    if (CWinApp* pApp = AfxGetApp())
        pApp->DoWaitCursor(nCode);
}

}  // namespace

void CCmdTarget::BeginWaitCursor()
{
    AppWaitCursor(1);
}

void CCmdTarget::EndWaitCursor()
{
    AppWaitCursor(-1);
}

void CCmdTarget::RestoreWaitCursor()
{
    AppWaitCursor(0);
}

// The constructor's 1 is matched by the destructor's -1, also when the scope is left by an
// exception.
CWaitCursor::CWaitCursor()
{
    AppWaitCursor(1);
}

CWaitCursor::~CWaitCursor()
{
    AppWaitCursor(-1);
}

void CWaitCursor::Restore()
{
    AppWaitCursor(0);
}

// ---------------------------------------------------------------------------------------------

CCmdUI::CCmdUI()
    : m_nID(0), m_nIndex(0), m_pMenu(nullptr), m_pSubMenu(nullptr), m_pOther(nullptr),
      m_bEnableChanged(FALSE), m_bContinueRouting(FALSE), m_nIndexMax(0), m_pParentMenu(nullptr)
{}

void CCmdUI::Enable(BOOL bOn)
{
    if (m_pMenu != nullptr) {
        // popups are not changed through their items
        if (m_pSubMenu != nullptr)
            return;
        m_pMenu->EnableMenuItem(m_nIndex,
                                MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    } else if (m_pOther != nullptr) {
        // a control losing its enabled state hands the focus on first
        if (!bOn && ::GetFocus() == m_pOther->m_hWnd) {
            HWND hParent = ::GetParent(m_pOther->m_hWnd);
            if (hParent != nullptr) {
                HWND hNext = ::GetNextDlgTabItem(hParent, m_pOther->m_hWnd, FALSE);
                if (hNext != nullptr)
                    ::SetFocus(hNext);
            }
        }
        m_pOther->EnableWindow(bOn);
    }
    // Tells DoUpdate that the handler has decided the state. The early return for popups skips
    // this.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu != nullptr) {
        if (m_pSubMenu != nullptr)
            return;
        // A menu item knows only checked or unchecked, so any nonzero value checks it. A button
        // gets nCheck as it is, which lets 2 reach a three-state button as "indeterminate".
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    } else if (m_pOther != nullptr) {
        // only buttons, or controls that say they act as buttons, take a check
        if (m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON)
            m_pOther->SendMessage(BM_SETCHECK, nCheck);
    }
}

void CCmdUI::SetRadio(BOOL bOn)
{
    SetCheck(bOn ? 1 : 0);
    if (m_pMenu != nullptr) {
        if (m_pSubMenu != nullptr)
            return;
        MENUITEMINFOA info;
        memset(&info, 0, sizeof(info));
        info.cbSize = sizeof(info);
        info.fMask = MIIM_TYPE;
        if (!::GetMenuItemInfoA(m_pMenu->m_hMenu, m_nIndex, TRUE, &info))
            return;
        // text items only: the type change must not touch the item's data
        if (info.fType & (MFT_BITMAP | MFT_SEPARATOR | MFT_OWNERDRAW))
            return;
        UINT fType = bOn ? (info.fType | MFT_RADIOCHECK) : (info.fType & ~MFT_RADIOCHECK);
        if (fType == info.fType)
            return;
        // Writes the type flags alone. With MIIM_TYPE the null text pointer in info would be
        // written too, and the item would lose its text.
        info.fMask = MIIM_FTYPE;
        info.fType = fType;
        ::SetMenuItemInfoA(m_pMenu->m_hMenu, m_nIndex, TRUE, &info);
    }
}

void CCmdUI::SetText(LPCTSTR lpszText)
{
    if (m_pMenu != nullptr) {
        if (m_pSubMenu != nullptr)
            return;
        // ModifyMenu replaces the item's state along with its text, so the current check and grey
        // bits are read first and passed back in.
        UINT nState = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
        // MF_STRING is zero, so a leftover bitmap, owner-draw or separator bit would decide the
        // item's kind instead.
        nState &= ~(MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR);
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | nState, m_nID, lpszText);
    } else if (m_pOther != nullptr) {
        AfxSetWindowText(m_pOther->m_hWnd, lpszText);
    }
}

void CCmdUI::ContinueRouting()
{
    m_bContinueRouting = TRUE;
}

void CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    // ID 0 belongs to separators and a low word of 0xFFFF to static items (IDC_STATIC is -1);
    // neither names a command that could be routed.
    if (pTarget == nullptr || m_nID == 0 || LOWORD(m_nID) == 0xFFFF)
        return;
    m_bEnableChanged = FALSE;
    pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    // Only Enable sets the flag, so an update handler that merely sets a check or text still gets
    // the automatic enabling below.
    if (bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info;
        info.pTarget = nullptr;
        // Passing info turns this into a question. An item with a command handler but no update
        // handler gets TRUE and is enabled; one with neither gets FALSE and is greyed.
        BOOL bHandler = pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
        Enable(bHandler);
    }
}

// Starts enabled, so an item that no handler touches reads as enabled.
CTestCmdUI::CTestCmdUI() : m_bEnabled(TRUE) {}

void CTestCmdUI::Enable(BOOL bOn)
{
    m_bEnabled = bOn;
    // Set as in CCmdUI::Enable, so that DoUpdate does not override the handler's decision.
    m_bEnableChanged = TRUE;
}

// Checks, radio marks and text are dropped; this class records the enabled state alone.
void CTestCmdUI::SetCheck(int) {}

void CTestCmdUI::SetRadio(BOOL) {}

void CTestCmdUI::SetText(LPCTSTR) {}
