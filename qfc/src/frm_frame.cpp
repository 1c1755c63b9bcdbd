/*
 * Runs a frame window: it creates the window from resources, hosts a view in the client area, lays
 * out control bars around it and routes commands. LoadFrame leads to Create, whose WM_CREATE
 * builds the view and does the first layout; InitialUpdateFrame then fills, shows and activates
 * it. m_pViewActive is the hub afterwards, as focus, commands and the title all go through the
 * active view. The message line follows menu selection through WM_SETMESSAGESTRING, with the last
 * id remembered so that the same text is not sent twice.
 */
#include <afxext.h>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

CFrameWnd::CFrameWnd()
    : m_bAutoMenuEnable(TRUE), m_hAccelTable(nullptr), m_pViewActive(nullptr),
      m_rectBorder(0, 0, 0, 0), m_bInRecalcLayout(FALSE), m_nIDTracking(0), m_nIDLastMessage(0)
{}

CFrameWnd::~CFrameWnd() {}

void CFrameWnd::PostNcDestroy()
{
    // Frames are made with new and go with their window.
    delete this;
}

// GetIconWndClass also calls this with a zeroed structure, only to learn the class name, so an
// override must cope with empty fields and must not rely on a window being made next.
BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // A class chosen by the caller is kept. The background is a system colour index plus one, the
    // form a window class needs so that index 0 is not taken for no brush.
    if (cs.lpszClass == nullptr) {
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                           ::LoadCursor(nullptr, IDC_ARROW),
                                           (HBRUSH)(COLOR_WINDOW + 1), nullptr);
    }
    // The flag puts the document name before the frame title, see UpdateFrameTitleForDocument.
    if (cs.style & FWS_ADDTOTITLE)
        cs.style |= FWS_PREFIXTITLE;
    // CreateView takes this edge off again when the view brings its own.
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return TRUE;
}

// A frame whose menu cannot be loaded deletes itself, so after FALSE the caller must not use the
// pointer again.
BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                       const RECT& rect, CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle,
                       CCreateContext* pContext)
{
    HMENU hMenu = nullptr;
    if (lpszMenuName != nullptr) {
        HINSTANCE hInst = AfxFindResourceHandle(lpszMenuName, RT_MENU);
        hMenu = ::LoadMenuA(hInst, lpszMenuName);
        if (hMenu == nullptr) {
            // No window exists yet to trigger the usual clean-up, so it is called directly; it
            // deletes this object, and only the return may follow.
            PostNcDestroy();
            return FALSE;
        }
    }
    // The bare title is kept apart from the window text, because later titles are built from it
    // and a document name.
    m_strTitle = lpszWindowName;
    // Extents in unsigned arithmetic: those of rectDefault wrap to CW_USEDEFAULT again.
    int cx = (int)((UINT)rect.right - (UINT)rect.left);
    // For rectDefault this is 0 - 0x80000000 = 0x80000000, the value of CW_USEDEFAULT; the same
    // sum in signed arithmetic would overflow.
    int cy = (int)((UINT)rect.bottom - (UINT)rect.top);
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, cx, cy,
                  pParentWnd->GetSafeHwnd(), hMenu, pContext)) {
        // A window frees its menu when it is destroyed; with no window to own it, the menu has to
        // be freed here.
        if (hMenu != nullptr)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

// Finds a window class that matches the frame's usual one but carries the icon of the given
// resource. Null means there is no such icon or no class to copy from, and leaves the choice of
// class to PreCreateWindow.
LPCTSTR CFrameWnd::GetIconWndClass(DWORD dwDefaultStyle, UINT nIDResource)
{
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCEA(nIDResource), RT_GROUP_ICON);
    HICON hIcon = ::LoadIconA(hInst, MAKEINTRESOURCEA(nIDResource));
    if (hIcon == nullptr)
        return nullptr;
    CREATESTRUCT cs = {};
    cs.style = dwDefaultStyle;
    // A trial run on scratch data: it shows which class the frame, or a class derived from it,
    // would pick for this style.
    PreCreateWindow(cs);
    if (cs.lpszClass == nullptr)
        return nullptr;
    WNDCLASSA wndcls;
    // Classes registered by the program are looked up first, then those of the system.
    if (!::GetClassInfoA(AfxGetInstanceHandle(), cs.lpszClass, &wndcls) &&
        !::GetClassInfoA(nullptr, cs.lpszClass, &wndcls))
        return nullptr;
    // The class already has this icon, so no second one is registered.
    if (wndcls.hIcon == hIcon)
        return cs.lpszClass;
    return AfxRegisterWndClass(wndcls.style, wndcls.hCursor, wndcls.hbrBackground, hIcon);
}

// One id names the title string, icon, menu and accelerator table. Only the menu is required, as
// Create fails without it; a missing string, icon or table is tolerated.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext)
{
    CString strFullString;
    // The string holds several fields divided by line breaks, and the first is the title. Without
    // the string the present m_strTitle stays.
    if (strFullString.LoadString(nIDResource))
        AfxExtractSubString(m_strTitle, strFullString, 0);
    LPCTSTR lpszClass = GetIconWndClass(dwDefaultStyle, nIDResource);
    // Create assigns its name argument to m_strTitle, so a separate copy is passed instead of a
    // pointer into that same string.
    CString strTitle = m_strTitle;
    if (!Create(lpszClass, strTitle, dwDefaultStyle, rectDefault, pParentWnd,
                MAKEINTRESOURCEA(nIDResource), 0L, pContext))
        return FALSE;
    LoadAccelTable(MAKEINTRESOURCEA(nIDResource));
    // Without a creation context the children get their first update here. With one it is left to
    // InitialUpdateFrame, once the caller has finished setting up.
    if (pContext == nullptr)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

// The first table stays for good: a second call changes nothing and returns FALSE, even if the
// resource exists.
BOOL CFrameWnd::LoadAccelTable(LPCTSTR lpszResourceName)
{
    if (m_hAccelTable != nullptr)
        return FALSE;
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_ACCELERATOR);
    m_hAccelTable = ::LoadAcceleratorsA(hInst, lpszResourceName);
    return m_hAccelTable != nullptr;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // A matching key is turned into a command for this frame, and the TRUE result keeps the key
    // from being dispatched as typing. Messages other than keys skip the table.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable != nullptr)
        return ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg);
    return FALSE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // The context given to Create arrives through the creation parameters and may be null.
    CCreateContext* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (!OnCreateClient(lpcs, pContext))
        return -1;
    // The view has to exist by now, since the layout gives it the space the bars leave over.
    RecalcLayout();
    // The idle prompt once the bars exist. Without one in the resources the host's own first
    // text stays.
    CString strIdle;
    GetMessageString(AFX_IDS_IDLEMESSAGE, strIdle);
    // Posted, not sent, so it is handled after creation is over, when bars made by a derived
    // OnCreate can show it.
    if (!strIdle.IsEmpty())
        PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    return 0;
}

// No context or no view class is not an error: the frame then simply starts with an empty client
// area.
BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (pContext != nullptr && pContext->m_pNewViewClass != nullptr)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

// Makes the view from its runtime class. The id matters: RecalcLayout stretches the child with
// AFX_IDW_PANE_FIRST over the free space, and InitialUpdateFrame looks for the same id.
CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    if (pObject == nullptr)
        return nullptr;
    // The cast below relies on this check, as a runtime class can describe an object that is no
    // window.
    if (!pObject->IsKindOf(RUNTIME_CLASS(CWnd))) {
        delete pObject;
        return nullptr;
    }
    CWnd* pView = static_cast<CWnd*>(pObject);
    // The empty rectangle is enough, because the layout at the end of OnCreate sets the real size.
    if (!pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, nID,
                       pContext)) {
        // A view whose window was never made has no PostNcDestroy to free it.
        if (pView->m_hWnd == nullptr)
            delete pView;
        return nullptr;
    }
    // The view draws the sunken edge now; the frame's own would double it.
    if (pView->GetExStyle() & WS_EX_CLIENTEDGE)
        ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    return pView;
}

void CFrameWnd::OnDestroy()
{
    // A frame gets this message before its children do. With the pointer cleared, a dying view
    // finds it is not the active one and does not start a change of active view.
    m_pViewActive = nullptr;
    CWnd::OnDestroy();
}

// A minimised frame has no useful client area, so the bars and the view keep their places until it
// is restored.
void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

// The frame does not keep the keyboard focus while it has an active view; keys belong there.
void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    if (m_pViewActive != nullptr)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::RecalcLayout(BOOL)
{
    // Moving the children can lead back into this method; the inner call is dropped, as the outer
    // one is already placing everything.
    if (m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    // The whole id range takes part. Bars claim their edges first, then the view gets the rest,
    // less the m_rectBorder margins.
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &m_rectBorder);
    m_bInRecalcLayout = FALSE;
}

// Switches the active view, telling the old one before the new one. Setting the same view again
// sends no notice at all, and bNotify FALSE holds back only the activation notice, not the
// deactivation.
void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    // Cleared before the notices, so that handlers do not see the old view as active and a nested
    // call that sets another view can be detected below.
    m_pViewActive = nullptr;
    if (pViewOld != nullptr)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    // A deactivation that activated another view wins.
    if (m_pViewActive != nullptr)
        return;
    if (pViewNew != nullptr && bNotify)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
    m_pViewActive = pViewNew;
}

CDocument* CFrameWnd::GetActiveDocument()
{
    return m_pViewActive != nullptr ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // The value -1 stands for no particular wish: a visible frame keeps its state, a hidden one
    // appears at normal size.
    if (nCmdShow == -1)
        nCmdShow = ::IsWindowVisible(m_hWnd) ? SW_SHOW : SW_SHOWNORMAL;
    ShowWindow(nCmdShow);
    // A frame that was just told to hide must not be raised.
    if (::IsWindowVisible(m_hWnd))
        ::BringWindowToTop(m_hWnd);
}

// Finishes a frame once its document is ready: picks an active view if there is none, sends the
// first update, shows the frame and then tells the view that it is active.
void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL bMakeVisible)
{
    CView* pView = nullptr;
    if (GetActiveView() == nullptr) {
        CWnd* pWnd = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
        if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CView))) {
            pView = static_cast<CView*>(pWnd);
            // Chosen without a notice, because the view cannot take the focus before the frame is
            // shown; the notice follows at the end.
            SetActiveView(pView, FALSE);
        }
    }
    if (bMakeVisible) {
        // Sent before showing, so that the views hold their content when they first paint.
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        int nCmdShow = -1;
        CWinApp* pApp = AfxGetApp();
        // The show command the program was started with applies to the first showing of the main
        // window only; resetting it to -1 keeps it from being used again.
        if (pApp != nullptr && pApp->m_pMainWnd == this) {
            nCmdShow = pApp->m_nCmdShow;
            pApp->m_nCmdShow = -1;
        }
        ActivateFrame(nCmdShow);
        if (pView != nullptr)
            pView->OnActivateView(TRUE, pView, pView);
    }
}

// The list stores only the pointer and does not own the bar, so a bar must be removed before it is
// deleted.
void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    m_listControlBars.AddTail(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    POSITION pos = m_listControlBars.Find(pBar);
    if (pos != nullptr)
        m_listControlBars.RemoveAt(pos);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    // Zero is what a window without an id reports, so searching for it could return an unrelated
    // bar.
    if (nID == 0)
        return nullptr;
    POSITION pos = m_listControlBars.GetHeadPosition();
    while (pos != nullptr) {
        CControlBar* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        if ((UINT)pBar->GetDlgCtrlID() == nID)
            return pBar;
    }
    return nullptr;
}

// The bar appears without taking activation. With bDelay the layout is left to the caller, who can
// change several bars and recalculate once.
void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    pBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (!bDelay)
        RecalcLayout();
}

// Offers a command to the active view, which also asks its document, then to the frame, then to
// the application. The first to handle it ends the search, so a view can override what the frame
// would do.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CView* pView = GetActiveView();
    if (pView != nullptr && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pMenu, UINT, BOOL bSysMenu)
{
    // Windows looks after the state of the system menu's items itself.
    if (bSysMenu)
        return;
    CCmdUI state;
    state.m_pMenu = pMenu;
    // A popup of the frame's own menu bar knows its parent menu; a tracked popup is its own.
    if (AfxGetThreadState()->m_hTrackingMenu == pMenu->m_hMenu) {
        state.m_pParentMenu = pMenu;
    } else if (HMENU hParentMenu = ::GetMenu(m_hWnd)) {
        int nIndexMax = ::GetMenuItemCount(hParentMenu);
        for (int nIndex = 0; nIndex < nIndexMax; nIndex++) {
            if (::GetSubMenu(hParentMenu, nIndex) == pMenu->m_hMenu) {
                state.m_pParentMenu = CMenu::FromHandle(hParentMenu);
                break;
            }
        }
    }

    state.m_nIndexMax = pMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        // The id tells three kinds of item apart: 0 is a separator, -1 opens a submenu, and
        // anything else is a command.
        state.m_nID = pMenu->GetMenuItemID(state.m_nIndex);
        if (state.m_nID == 0)
            continue;
        if (state.m_nID == (UINT)-1) {
            // A submenu is updated through its first item, and never disabled for lack of a
            // handler.
            state.m_pSubMenu = pMenu->GetSubMenu(state.m_nIndex);
            // A submenu that is empty, or starts with a separator or another submenu, has no
            // command to ask about and is left as it is.
            if (state.m_pSubMenu == nullptr ||
                (state.m_nID = state.m_pSubMenu->GetMenuItemID(0)) == 0 || state.m_nID == (UINT)-1)
                continue;
            state.DoUpdate(this, FALSE);
        } else {
            state.m_pSubMenu = nullptr;
            // Ids from 0xF000 up are system commands, so finding no handler here does not grey
            // them.
            state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        }
        // Handlers may have removed items: step back to the item after this one.
        UINT nCount = pMenu->GetMenuItemCount();
        if (nCount < state.m_nIndexMax) {
            // If item 4 of 10 removes itself, 9 remain and the index becomes 4 - 1 = 3; the loop
            // then moves to 4, where the former item 5 now stands. The inner loop steps over items
            // that share the current id.
            state.m_nIndex -= (state.m_nIndexMax - nCount);
            while (state.m_nIndex < nCount && pMenu->GetMenuItemID(state.m_nIndex) == state.m_nID)
                state.m_nIndex++;
        }
        state.m_nIndexMax = nCount;
    }
}

// Supplies the tip text from the string resource with the tool's id. Both the narrow and the wide
// request end up here, and they differ in structure layout, so the code decides which one to read
// and fill.
BOOL CFrameWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    UINT_PTR nID = pNMHDR->idFrom;
    BOOL bWide = pNMHDR->code == TTN_NEEDTEXTW;
    UINT uFlags = bWide ? reinterpret_cast<NMTTDISPINFOW*>(pNMHDR)->uFlags
                        : reinterpret_cast<NMTTDISPINFOA*>(pNMHDR)->uFlags;
    // A tool that is a window names it by handle.
    if (uFlags & TTF_IDISHWND)
        nID = (UINT_PTR)::GetDlgCtrlID((HWND)nID);

    CString strTipText;
    if (nID != 0) {
        char szFullText[256] = "";
        // The string reads like "Opens a file\nOpen": field 0 is for the message line, see
        // GetMessageString, and field 1 is the tip. An id of 0 or a missing string gives an empty
        // tip.
        AfxLoadString((UINT)nID, szFullText, sizeof(szFullText));
        AfxExtractSubString(strTipText, szFullText, 1, '\n');
    }
    if (bWide) {
        NMTTDISPINFOW* pInfo = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
        int nLen = ::MultiByteToWideChar(CP_ACP, 0, strTipText, -1, pInfo->szText,
                                         (int)(sizeof(pInfo->szText) / sizeof(WCHAR)));
        // The conversion returns 0 when the text does not fit, and may then leave no terminator,
        // so the last cell is closed by hand.
        if (nLen == 0)
            pInfo->szText[sizeof(pInfo->szText) / sizeof(WCHAR) - 1] = L'\0';
    } else {
        NMTTDISPINFOA* pInfo = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
        ::lstrcpynA(pInfo->szText, strTipText, sizeof(pInfo->szText));
    }
    *pResult = 0;
    // Above other popups, where a tip belongs.
    ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0,
                   SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE | SWP_NOOWNERZORDER);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Title and message line

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // Frames without this style keep their title whatever document is active.
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    CDocument* pDocument = GetActiveDocument();
    if (bAddToTitle && pDocument != nullptr)
        UpdateFrameTitleForDocument(pDocument->GetTitle());
    else
        UpdateFrameTitleForDocument(nullptr);
}

// With the title "Editor" and the document "a.txt" the result is "a.txt - Editor" under
// FWS_PREFIXTITLE and "Editor - a.txt" otherwise. A null or empty name gives just "Editor".
void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName)
{
    CString strText;
    if (lpszDocName == nullptr || *lpszDocName == '\0')
        strText = m_strTitle;
    else if (GetStyle() & FWS_PREFIXTITLE)
        strText = CString(lpszDocName) + " - " + m_strTitle;
    else
        strText = m_strTitle + " - " + lpszDocName;
    AfxSetWindowText(m_hWnd, strText);
}

CWnd* CFrameWnd::GetMessageBar()
{
    return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE);
}

// Gives an empty string for id 0 or an id without a resource, which clears the message line when
// shown.
void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    rMessage.Empty();
    char szFullText[256] = "";
    if (nID != 0 && AfxLoadString(nID, szFullText, sizeof(szFullText)) > 0)
        AfxExtractSubString(rMessage, szFullText, 0, '\n');
}

// The message carries a bare pointer. Sending waits until the text has been used; posting could
// leave the pointer dangling.
void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)lpszText);
}

void CFrameWnd::SetMessageText(UINT nID)
{
    SendMessage(WM_SETMESSAGESTRING, (WPARAM)nID);
}

// Text in lParam wins over the id in wParam. The previous id is returned, so a caller can put the
// earlier message back.
LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    UINT nIDLast = m_nIDLastMessage;
    if (CWnd* pMessageBar = GetMessageBar()) {
        CString strMessage;
        if (lParam != 0)
            strMessage = (LPCTSTR)lParam;
        else
            GetMessageString((UINT)wParam, strMessage);
        pMessageBar->SetWindowText(strMessage);
    }
    // Recorded even when there is no message bar. Plain text comes with id 0, so the next menu
    // item with a real id counts as a change.
    m_nIDLastMessage = (UINT)wParam;
    m_nIDTracking = (UINT)wParam;
    return nIDLast;
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    // This test has to come first, since 0xFFFF also contains the separator and popup bits.
    if (nFlags == 0xFFFF && hSysMenu == nullptr) {
        // The menu closed: back to the idle prompt.
        m_nIDTracking = AFX_IDS_IDLEMESSAGE;
    } else if (nFlags & (MF_SEPARATOR | MF_POPUP)) {
        // A popup's item number is a position, not a command.
        m_nIDTracking = 0;
    } else if (nItemID >= 0xF000 && nItemID < 0xF1F0) {
        // System commands are 16 apart: 0xF020 gives 0x20 >> 4 = 2, the string at AFX_IDS_SCFIRST
        // + 2.
        m_nIDTracking = AFX_IDS_SCFIRST + ((nItemID - 0xF000) >> 4);
    } else {
        m_nIDTracking = nItemID;
    }
    // Moving the mouse within one item reports it repeatedly; only a change reaches the message
    // line.
    if (m_nIDTracking != m_nIDLastMessage)
        SetMessageText(m_nIDTracking);
}
