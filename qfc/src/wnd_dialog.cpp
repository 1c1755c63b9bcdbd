// Dialogs: modeless and modal creation from templates found along the resource chain.
#include <afxwin.h>
#include <afxres.h>

// Builds dialog windows from a resource name or id, a template pointer or a global memory handle.
// The Create overloads and DoModal all end in CreateDlgIndirect, which uses the modeless system
// call even for a modal dialog; DoModal disables the owner and runs CWnd's modal loop itself.
// WM_INITDIALOG reaches OnInitDialog while the creation call is still running, so the template
// name, the result and the flags must be set before it. EndDialog stores its result through
// EndModalLoop in m_nModalResult, which DoModal returns.
IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_MESSAGE(WM_SETFONT, HandleSetFont)
END_MESSAGE_MAP()

#ifndef RT_DLGINIT
#define RT_DLGINIT MAKEINTRESOURCE(240)
#endif

namespace {

// LockResource memory belongs to the module and needs no release, so callers only test for null. A
// failure at any step gives nullptr.
LPCDLGTEMPLATE LoadDialogTemplate(HINSTANCE hInst, LPCTSTR lpszTemplateName)
{
    HRSRC hResource = ::FindResourceA(hInst, lpszTemplateName, RT_DIALOG);
    HGLOBAL hTemplate = hResource != nullptr ? ::LoadResource(hInst, hResource) : nullptr;
    return hTemplate != nullptr ? (LPCDLGTEMPLATE)::LockResource(hTemplate) : nullptr;
}

}  // namespace

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM)
{
    // Everything else reaches the object through its window procedure; the dialog procedure
    // only starts the initialisation.
    if (message == WM_INITDIALOG) {
        // The permanent map gives the CDialog itself; FromHandle could make a plain temporary
        // wrapper that has no OnInitDialog to run.
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CDialog)))
            return static_cast<CDialog*>(pWnd)->OnInitDialog();
        return TRUE;
    }
    return FALSE;
}

CDialog::CDialog()
{
    Construct(nullptr, nullptr);
}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    Construct(lpszTemplateName, pParentWnd);
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
{
    Construct(MAKEINTRESOURCE(nIDTemplate), pParentWnd);
    m_nIDHelp = nIDTemplate;
}

void CDialog::Construct(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    // An integer resource doubles as the help id: MAKEINTRESOURCE(130) gives 130, a real string
    // name gives 0.
    m_nIDHelp = IS_INTRESOURCE(lpszTemplateName) ? LOWORD((DWORD_PTR)lpszTemplateName) : 0;
    m_hDialogTemplate = nullptr;
    m_lpDialogTemplate = nullptr;
    m_pParentWnd = pParentWnd;
    m_hWndTop = nullptr;
}

CDialog::~CDialog()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    // Set before the window exists, because OnInitDialog reads it during creation to find the
    // RT_DLGINIT data.
    m_lpszTemplateName = lpszTemplateName;
    if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0)
        m_nIDHelp = LOWORD((DWORD_PTR)lpszTemplateName);
    HINSTANCE hInst = AfxFindResourceHandle(lpszTemplateName, RT_DIALOG);
    LPCDLGTEMPLATE lpTemplate = LoadDialogTemplate(hInst, lpszTemplateName);
    if (lpTemplate == nullptr)
        return FALSE;
    // a modeless dialog without a parent belongs to the main window
    if (pParentWnd == nullptr)
        pParentWnd = AfxGetMainWnd();
    return CreateDlgIndirect(lpTemplate, pParentWnd, hInst);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    if (pParentWnd == nullptr)
        pParentWnd = AfxGetMainWnd();
    return CreateDlgIndirect(lpDialogTemplate, pParentWnd, nullptr);
}

BOOL CDialog::CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd)
{
    // The block stays locked across creation because the system reads the template through this
    // pointer.
    LPCDLGTEMPLATE lpTemplate = (LPCDLGTEMPLATE)::GlobalLock(hDialogTemplate);
    if (lpTemplate == nullptr)
        return FALSE;
    BOOL bResult = CreateIndirect(lpTemplate, pParentWnd);
    ::GlobalUnlock(hDialogTemplate);
    return bResult;
}

BOOL CDialog::CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst)
{
    if (m_hWnd != nullptr || lpDialogTemplate == nullptr)
        return FALSE;
    if (hInst == nullptr)
        hInst = AfxGetResourceHandle();
    // The result stays -1 unless EndDialog gives another. Both lines must precede the creation
    // call, since OnInitDialog may already end the dialog inside it.
    m_nModalResult = -1;
    m_nFlags |= WF_CONTINUEMODAL;
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamA(hInst, lpDialogTemplate, pParentWnd->GetSafeHwnd(),
                                             AfxDlgProc, 0);
    // FALSE means no window used up the hook, so no WM_NCDESTROY will come and the cleanup it
    // normally triggers is called by hand.
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();
    // EndDialog during OnInitDialog: the dialog is over before it ran
    if (hWnd != nullptr && !(m_nFlags & WF_CONTINUEMODAL)) {
        ::DestroyWindow(hWnd);
        // Creation then counts as failed although the result is kept: EndDialog(5) in OnInitDialog
        // makes this method return FALSE and DoModal return 5.
        hWnd = nullptr;
    }
    return hWnd != nullptr;
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    // Only the pointer is kept, so the template must stay valid until DoModal has created the
    // window. The other two sources are cleared because DoModal would prefer them.
    m_lpDialogTemplate = lpDialogTemplate;
    m_hDialogTemplate = nullptr;
    m_lpszTemplateName = nullptr;
    m_pParentWnd = pParentWnd;
    return TRUE;
}

BOOL CDialog::InitModalIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd)
{
    // DoModal locks the handle, so it must not be freed before then. The name is cleared because
    // DoModal looks at it first.
    m_hDialogTemplate = hDialogTemplate;
    m_lpDialogTemplate = nullptr;
    m_lpszTemplateName = nullptr;
    m_pParentWnd = pParentWnd;
    return TRUE;
}

HWND CDialog::PreModal()
{
    // This may disable the top-level window above the owner and note it in m_hWndTop, which
    // PostModal has to enable again.
    HWND hWnd = CWnd::GetSafeOwner_(m_pParentWnd->GetSafeHwnd(), &m_hWndTop);
    AfxHookWindowCreate(this);
    return hWnd;
}

void CDialog::PostModal()
{
    AfxUnhookWindowCreate();
    Detach();
    // m_hWndTop is set only if PreModal disabled that window, so one that was disabled earlier
    // stays so. IsWindow covers a window destroyed while the dialog ran.
    if (m_hWndTop != nullptr && ::IsWindow(m_hWndTop))
        ::EnableWindow(m_hWndTop, TRUE);
    m_hWndTop = nullptr;
}

int CDialog::DoModal()
{
    if (m_hWnd != nullptr)
        return -1;
    LPCDLGTEMPLATE lpDialogTemplate = m_lpDialogTemplate;
    HINSTANCE hInst = AfxGetResourceHandle();
    BOOL bLockedGlobal = FALSE;
    if (m_lpszTemplateName != nullptr) {
        // the application's own template wins over an extension module's of the same name
        hInst = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
        lpDialogTemplate =
            hInst != nullptr ? LoadDialogTemplate(hInst, m_lpszTemplateName) : nullptr;
    } else if (m_hDialogTemplate != nullptr) {
        lpDialogTemplate = (LPCDLGTEMPLATE)::GlobalLock(m_hDialogTemplate);
        bLockedGlobal = lpDialogTemplate != nullptr;
    }
    // Nothing is locked or disabled yet, so this exit has nothing to undo.
    if (lpDialogTemplate == nullptr)
        return -1;

    HWND hWndParent = PreModal();
    // PreModal leaves a creation hook set, but CreateDlgIndirect sets its own around the call that
    // makes the window, so this one is dropped first.
    AfxUnhookWindowCreate();
    BOOL bEnableParent = FALSE;
    if (hWndParent != nullptr && ::IsWindowEnabled(hWndParent)) {
        ::EnableWindow(hWndParent, FALSE);
        // Noted only when this call did the disabling; an owner that was disabled before stays
        // disabled.
        bEnableParent = TRUE;
    }
    try {
        if (CreateDlgIndirect(lpDialogTemplate, CWnd::FromHandle(hWndParent), hInst)) {
            if (m_nFlags & WF_CONTINUEMODAL) {
                DWORD dwFlags = MLF_SHOWONIDLE;
                if (GetStyle() & DS_NOIDLEMSG)
                    dwFlags |= MLF_NOIDLEMSG;
                RunModalLoop(dwFlags);
            }
            // hidden before the owner comes back, so the owner is activated, not the dialog
            if (m_hWnd != nullptr)
                SetWindowPos(nullptr, 0, 0, 0, 0,
                             SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE |
                                 SWP_NOZORDER);
        }
    } catch (CException* e) {
        e->Delete();
        // An exception from creation or the loop counts as failure, and control still falls
        // through to the cleanup below.
        m_nModalResult = -1;
    }
    // The owner must be enabled before the dialog is destroyed, or the system passes it over and
    // may activate another program's window.
    if (bEnableParent)
        ::EnableWindow(hWndParent, TRUE);
    if (hWndParent != nullptr && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hWndParent);
    DestroyWindow();
    PostModal();
    if (bLockedGlobal)
        ::GlobalUnlock(m_hDialogTemplate);
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
    // DoModal returns the result stored here, not the one given to the system call, because the
    // window was made with a modeless call.
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
        EndModalLoop(nResult);
    ::EndDialog(m_hWnd, nResult);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    // WM_NEXTDLGCTL rather than SetFocus, so that the default button follows the focus. The 1 says
    // that wParam is a window handle.
    if (pWndCtrl != nullptr && pWndCtrl->m_hWnd != nullptr)
        Send(WM_NEXTDLGCTL, (WPARAM)pWndCtrl->m_hWnd, 1);
}

BOOL CDialog::ExecuteDlgInit(LPCTSTR lpszResourceName)
{
    if (lpszResourceName == nullptr)
        return TRUE;
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_DLGINIT);
    HRSRC hResource =
        hInst != nullptr ? ::FindResourceA(hInst, lpszResourceName, RT_DLGINIT) : nullptr;
    // A dialog without initial list data is normal, so a missing resource counts as success.
    if (hResource == nullptr)
        return TRUE;
    HGLOBAL hData = ::LoadResource(hInst, hResource);
    LPVOID lpData = hData != nullptr ? ::LockResource(hData) : nullptr;
    if (lpData == nullptr)
        return FALSE;
    return ExecuteDlgInit(lpData, ::SizeofResource(hInst, hResource));
}

// Each record has an 8-byte header (id 2, message 2, length 4) and then the text. For "Red" the
// length is 4 with the terminator, so the record takes 12 bytes.
BOOL CDialog::ExecuteDlgInit(LPVOID lpResource, DWORD dwSize)
{
    // records: control id, message, data length, data; a zero id ends them
    const BYTE* p = (const BYTE*)lpResource;
    const BYTE* pEnd = p + dwSize;
    while (pEnd - p >= 2) {
        WORD nIDC = *(const WORD*)p;
        if (nIDC == 0)
            return TRUE;
        if (pEnd - p < 8)
            return FALSE;
        WORD nMsg = *(const WORD*)(p + 2);
        DWORD dwLen = *(const DWORD*)(p + 4);
        p += 8;
        // Compared with the bytes left instead of being added to p, so a huge length cannot wrap
        // the pointer.
        if (dwLen > (DWORD)(pEnd - p))
            return FALSE;
        // the 16-bit message numbers of the resource format
        if (nMsg == 0x0401)
            nMsg = LB_ADDSTRING;
        else if (nMsg == 0x0403)
            nMsg = CB_ADDSTRING;
        else
            return FALSE;
        // the text must end inside the record
        if (dwLen == 0 || p[dwLen - 1] != '\0')
            return FALSE;
        // List and combo boxes answer with the new index, or with a negative value such as LB_ERR
        // (-1) on failure.
        if (::SendDlgItemMessageA(m_hWnd, nIDC, nMsg, 0, (LPARAM)p) < 0)
            return FALSE;
        p += dwLen;
    }
    return TRUE;
}

void CDialog::PreInitDialog() {}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    PreInitDialog();
    // the dialog procedure runs OnInitDialog
    return Default();
}

LRESULT CDialog::HandleSetFont(WPARAM wParam, LPARAM)
{
    OnSetFont(CFont::FromHandle((HFONT)wParam));
    return Default();
}

void CDialog::OnSetFont(CFont*) {}

BOOL CDialog::OnInitDialog()
{
    // Lists are filled before UpdateData, so the exchange can already select among their entries.
    if (!ExecuteDlgInit(m_lpszTemplateName) || !UpdateData(FALSE)) {
        EndDialog(-1);
        return FALSE;
    }
    return TRUE;
}

void CDialog::OnOK()
{
    // A failed validation leaves the dialog open for the user to correct the input.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    return PreTranslateInput(pMsg);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // menu commands (not control notifications, buttons or system commands) go on to the
    // owner and then the thread
    if (((UINT)nCode != CN_COMMAND && (UINT)nCode != CN_UPDATE_COMMAND_UI) || nID < 0x8000 ||
        nID > 0xDFFF)
        return FALSE;
    // Only ids 0x8000 to 0xDFFF get here: 0x8005 is offered to the parent and then the thread,
    // while 1001 or 0xE100 stopped above.
    CWnd* pOwner = GetParent();
    if (pOwner != nullptr && pOwner->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinThread* pThread = AfxGetThread();
    return pThread != nullptr && pThread->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
