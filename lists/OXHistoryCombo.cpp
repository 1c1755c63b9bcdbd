/*
 * Keeps a most-recently-used list in a combo box, with a small toolbar beside it to add, delete
 * and browse for entries. The toolbar is a child of the combo's parent but owned by the combo, so
 * its commands and update requests arrive here, and those the combo has no handler for go on to
 * the parent. The toolbar is created together with the window or on subclassing, then loaded,
 * reduced to the wanted buttons and positioned. Entries can be saved to the registry as one
 * delimited string, by hand or automatically when the window is destroyed.
 */
#include <OXHistoryCombo.h>

#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(COXHistoryCombo, CComboBox)

const COXHistoryCombo::EToolbarPosition COXHistoryCombo::TBP_FIRST = COXHistoryCombo::TBP_NONE;
const COXHistoryCombo::EToolbarPosition COXHistoryCombo::TBP_LAST =
    COXHistoryCombo::TBP_RIGHT_BOTTOM;

namespace {

// The toolbar resource must use these identifiers for its buttons to reach the handlers below.
enum : UINT {
    ID_HISTORY_NEW = 26391,
    ID_HISTORY_DELETE = 26392,
    ID_HISTORY_BROWSE = 26393,
    ID_HISTORY_RESERVED1 = 26394,
    ID_HISTORY_RESERVED2 = 26395,
};

const int kButtonPositions = 10;
const char kHistoryKey[] = "HistoryCombo";
// Joins the items in the stored string and splits them again on loading.
const char kDelimiter = '|';
// A stored history longer than this is not a history the combo wrote: it reads
// as missing.
const DWORD kMaxStoredBytes = 1024 * 1024;

bool IsEmptyText(LPCTSTR lpsz)
{
    return lpsz == nullptr || *lpsz == '\0';
}

// Opens (or with bCreate creates)
// root\Software\company\application\HistoryCombo; the intermediate keys are
// closed again. NULL on the first failure.
HKEY OpenHistoryKey(HKEY hKeyRoot, LPCTSTR lpszCompany, LPCTSTR lpszApplication, BOOL bCreate)
{
    // Loading asks for read access only, so it also works where the key may not be written.
    const REGSAM samDesired = bCreate ? (KEY_READ | KEY_WRITE) : KEY_READ;
    HKEY hKey = nullptr;
    // The Software key itself has to exist; only the keys below it are created.
    if (::RegOpenKeyExA(hKeyRoot, "Software", 0, samDesired, &hKey) != ERROR_SUCCESS)
        return nullptr;
    const LPCTSTR path[] = {lpszCompany, lpszApplication, kHistoryKey};
    for (LPCTSTR lpszName : path) {
        HKEY hNext = nullptr;
        LONG lResult = bCreate
                           ? ::RegCreateKeyExA(hKey, lpszName, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                               samDesired, nullptr, &hNext, nullptr)
                           : ::RegOpenKeyExA(hKey, lpszName, 0, samDesired, &hNext);
        ::RegCloseKey(hKey);
        // The parent key was closed before this check, so a failure leaves no key open. On success
        // the last key goes to the caller, who must close it.
        if (lResult != ERROR_SUCCESS)
            return nullptr;
        hKey = hNext;
    }
    return hKey;
}

}  // namespace

// MFC takes the first matching entry, so the combo's own commands must stand before the two ranges
// that cover 0 to 0xFFFF and pass everything else to the parent.
BEGIN_MESSAGE_MAP(COXHistoryCombo, CComboBox)
    ON_WM_CREATE()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_WM_DESTROY()
    ON_COMMAND(ID_HISTORY_NEW, OnNew)
    ON_UPDATE_COMMAND_UI(ID_HISTORY_NEW, OnUpdateNew)
    ON_COMMAND(ID_HISTORY_DELETE, OnDelete)
    ON_UPDATE_COMMAND_UI(ID_HISTORY_DELETE, OnUpdateDelete)
    ON_COMMAND(ID_HISTORY_BROWSE, OnBrowse)
    ON_UPDATE_COMMAND_UI(ID_HISTORY_BROWSE, OnUpdateBrowse)
    ON_COMMAND(ID_HISTORY_RESERVED1, OnReserved1)
    ON_UPDATE_COMMAND_UI(ID_HISTORY_RESERVED1, OnUpdateReserved1)
    ON_COMMAND(ID_HISTORY_RESERVED2, OnReserved2)
    ON_UPDATE_COMMAND_UI(ID_HISTORY_RESERVED2, OnUpdateReserved2)
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_ENABLE()
    ON_NOTIFY_EX(TTN_NEEDTEXTA, 0, OnToolTipText)
    ON_COMMAND_EX_RANGE(0, 0xFFFF, OnToolbarCommand)
    ON_UPDATE_COMMAND_UI_RANGE(0, 0xFFFF, OnToolbarUpdateUI)
END_MESSAGE_MAP()

COXHistoryCombo::FileDialogParams::FileDialogParams()
    : bOpenFileDialog(TRUE), sDefExt(""), sFileName("*.*"),
      dwFlags(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT), sFilter("All Files (*.*)| *.* ||"),
      pParentWnd(nullptr)
{
    char szDirectory[MAX_PATH];
    // 0 is a failure and a larger count the size a longer directory would need:
    // no directory.
    const DWORD nLength = ::GetCurrentDirectoryA(MAX_PATH, szDirectory);
    // On success the count leaves out the terminator, so a directory that fits has a count below
    // MAX_PATH. The directory is the one current when the combo object is constructed.
    if (nLength > 0 && nLength < MAX_PATH)
        sInitialDir = szDirectory;
}

// The toolbar object exists from here on, but its window comes later in InitCombo. By default the
// first three of the ten button positions show and six items are kept.
COXHistoryCombo::COXHistoryCombo(EToolbarPosition eToolbarPosition, BOOL bBorderGap,
                                 LPCTSTR lpszToolbarResource)
    : m_eToolbarPosition(eToolbarPosition), m_bBorderGap(bBorderGap), m_nMaxHistoryCount(6),
      m_pToolbar(new CToolBar), m_lpszToolbarResource(lpszToolbarResource), m_bAutoPersistent(FALSE)
{
    for (int i = 0; i < kButtonPositions; i++)
        m_arrShowButton[i] = i < 3;
}

COXHistoryCombo::~COXHistoryCombo()
{
    // The window is destroyed here, while the object is still a COXHistoryCombo, so that OnDestroy
    // runs and can save the history. In a base class destructor it would be too late.
    if (m_hWnd != nullptr)
        DestroyWindow();
    if (m_pToolbar->GetSafeHwnd() != nullptr)
        m_pToolbar->DestroyWindow();
    delete m_pToolbar;
}

// A control bar sends its command updates to its owner only if the owner says it is a frame
// window; otherwise it turns to the top-level frame. Answering TRUE keeps the toolbar's updates
// coming to the combo.
BOOL COXHistoryCombo::IsFrameWnd() const
{
    return TRUE;
}

// MFC has m_pWndInit set while it is creating a window, which tells the two paths apart. InitCombo
// also returns early once the toolbar has a window.
void COXHistoryCombo::PreSubclassWindow()
{
    CComboBox::PreSubclassWindow();
    // During creation OnCreate initialises; a subclassed dialog control is
    // initialised here.
    if (AfxGetThreadState()->m_pWndInit == nullptr && GetParent() != nullptr)
        InitCombo(nullptr);
}

int COXHistoryCombo::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CComboBox::OnCreate(lpCreateStruct) == -1)
        return -1;
    InitCombo(CWnd::FromHandle(lpCreateStruct->hwndParent));
    return 0;
}

void COXHistoryCombo::InitCombo(CWnd* pParentWnd)
{
    // Switches to the application's module state, so the toolbar is set up with the application's
    // resources.
    AFX_MANAGE_STATE(AfxGetAppModuleState());
    CWnd* pParent = pParentWnd != nullptr ? pParentWnd : GetParent();
    if (pParent == nullptr || m_pToolbar->GetSafeHwnd() != nullptr)
        return;
    // The combo stays above the toolbar, so it covers the part where they
    // overlap; clipped by its siblings, the toolbar does not paint over it
    // either.
    if (!m_pToolbar->Create(pParent, WS_CHILD | WS_CLIPSIBLINGS | CBRS_TOOLTIPS, AFX_IDW_TOOLBAR))
        return;
    // The toolbar is raised first and the combo second, which leaves the combo on top. The other
    // way round the toolbar would cover it.
    m_pToolbar->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Being owner brings the toolbar's commands and updates to the combo, although the toolbar's
    // parent is the combo's parent.
    m_pToolbar->SetOwner(this);
    RefreshToolbar();
    // Handles auto persistence that was set before there was a window to fill.
    if (m_bAutoPersistent)
        RestoreContents(m_sValueName, m_sCompany, m_sApplication, HKEY_CURRENT_USER, TRUE);
}

// Recorded only; an existing toolbar changes at the next RefreshToolbar.
void COXHistoryCombo::SetToolbarResource(LPCTSTR lpszToolbarResource)
{
    m_lpszToolbarResource = lpszToolbarResource;
}

void COXHistoryCombo::SetToolbarResource(UINT nIDToolbarResource)
{
    m_lpszToolbarResource = MAKEINTRESOURCE(nIDToolbarResource);
}

// Loading brings back the full set of buttons, RemoveButtons then drops the unwanted ones, and
// positioning comes last because the size depends on what is left. Changes made with ShowButton
// take effect here too.
void COXHistoryCombo::RefreshToolbar()
{
    if (m_pToolbar->GetSafeHwnd() == nullptr)
        return;
    m_pToolbar->LoadToolBar(m_lpszToolbarResource);
    RemoveButtons();
    PositionToolbar(GetToolbarPosition(), m_bBorderGap);
}

// Copies the buttons to keep before SetButtons discards the old set, then writes them back without
// gaps. If positions 0 and 2 are shown, they end up at 0 and 1 with their own commands and images.
void COXHistoryCombo::RemoveButtons()
{
    struct Kept {
        UINT nID;
        UINT nStyle;
        int iImage;
    };
    std::vector<Kept> kept;
    const int nCount = (int)m_pToolbar->DefWindowProc(TB_BUTTONCOUNT, 0, 0);
    for (int j = 0; j < nCount; j++) {
        // Only the first ten positions have a show flag; later ones never show.
        if (j >= kButtonPositions || !m_arrShowButton[j])
            continue;
        Kept button;
        m_pToolbar->GetButtonInfo(j, button.nID, button.nStyle, button.iImage);
        kept.push_back(button);
    }
    if (kept.empty()) {
        m_pToolbar->ShowWindow(SW_HIDE);
        return;
    }
    m_pToolbar->ShowWindow(SW_SHOWNOACTIVATE);
    // Makes room for this many blank buttons, which the loop then fills in.
    m_pToolbar->SetButtons(nullptr, (int)kept.size());
    for (int i = 0; i < (int)kept.size(); i++)
        m_pToolbar->SetButtonInfo(i, kept[i].nID, kept[i].nStyle, kept[i].iImage);
}

// Places the toolbar along one side of the combo. Position and gap are recorded even before the
// windows exist, so InitCombo can apply them later.
void COXHistoryCombo::PositionToolbar(EToolbarPosition eToolbarPosition, BOOL bBorderGap)
{
    m_eToolbarPosition = eToolbarPosition;
    m_bBorderGap = bBorderGap;
    if (m_pToolbar->GetSafeHwnd() == nullptr || m_hWnd == nullptr)
        return;
    // Values outside the enumeration place nothing, like TBP_NONE; a toolbar left
    // without buttons is not shown either.
    if (GetVisibleButtonCount() == 0 || eToolbarPosition <= TBP_NONE ||
        eToolbarPosition > TBP_RIGHT_BOTTOM ||
        m_pToolbar->DefWindowProc(TB_BUTTONCOUNT, 0, 0) == 0) {
        m_pToolbar->ShowWindow(SW_HIDE);
        return;
    }
    m_pToolbar->ShowWindow(SW_SHOWNOACTIVATE);

    CRect rect;
    GetWindowRect(&rect);
    CWnd* pParent = m_pToolbar->GetParent();
    // The toolbar is a child of this parent, so MoveWindow needs the combo's rectangle in the
    // parent's client coordinates.
    if (pParent != nullptr)
        pParent->ScreenToClient(&rect);
    m_pToolbar->SetBarStyle(m_pToolbar->GetBarStyle() | CBRS_ORIENT_HORZ);
    const CSize size = m_pToolbar->CalcFixedLayout(FALSE, TRUE);
    const int cx = size.cx;
    const int cy = size.cy;
    const int lb = m_pToolbar->m_cxLeftBorder;
    const int rb = m_pToolbar->m_cxRightBorder;
    const int tb = m_pToolbar->m_cyTopBorder;
    const int bb = m_pToolbar->m_cyBottomBorder;
    // Without the gap the bar's own border is pushed over the combo. For a combo top of 100, a bar
    // height of 30 and a top border of 2, the bar starts at 70 with the gap and at 72 without it,
    // overlapping by 2.
    const int k = bBorderGap ? 0 : 1;
    // A combo from 10 to 210 and a bar 80 wide give 10 + (200 - 80) / 2 = 70. A bar wider than the
    // combo sticks out on both sides.
    const int xCenter = rect.left + (rect.right - cx - rect.left) / 2;
    const int yCenter = rect.top + (rect.bottom - rect.top - cy) / 2;
    int x = 0;
    int y = 0;
    switch (eToolbarPosition) {
    case TBP_TOP_LEFT:
        // Shifted by the border so that the first button, not the bar's edge, lines up with the
        // combo.
        x = rect.left - lb;
        y = rect.top - cy + k * tb;
        break;
    case TBP_TOP_CENTER:
        x = xCenter;
        y = rect.top - cy + k * tb;
        break;
    case TBP_TOP_RIGHT:
        x = rect.right - cx + rb;
        y = rect.top - cy + k * tb;
        break;
    case TBP_BOTTOM_LEFT:
        x = rect.left - lb;
        y = rect.bottom - k * bb;
        break;
    case TBP_BOTTOM_CENTER:
        x = xCenter;
        y = rect.bottom - k * bb;
        break;
    case TBP_BOTTOM_RIGHT:
        x = rect.right - cx + rb;
        y = rect.bottom - k * bb;
        break;
    case TBP_LEFT_TOP:
        x = rect.left - cx + k * lb;
        y = rect.top - tb;
        break;
    case TBP_LEFT_CENTER:
        x = rect.left - cx + k * lb;
        y = yCenter;
        break;
    case TBP_LEFT_BOTTOM:
        x = rect.left - cx + k * lb;
        y = rect.bottom - cy + bb;
        break;
    case TBP_RIGHT_TOP:
        x = rect.right - k * rb;
        y = rect.top - tb;
        break;
    case TBP_RIGHT_CENTER:
        x = rect.right - k * rb;
        y = yCenter;
        break;
    // Only TBP_RIGHT_BOTTOM gets here, since values outside the range returned earlier.
    default:
        x = rect.right - k * rb;
        y = rect.bottom - cy + bb;
        break;
    }
    m_pToolbar->MoveWindow(x, y, cx, cy, TRUE);
    m_pToolbar->Invalidate(TRUE);
}

COXHistoryCombo::EToolbarPosition COXHistoryCombo::GetToolbarPosition() const
{
    return m_eToolbarPosition;
}

// Changes the flag alone; call RefreshToolbar to see the effect. Positions outside 0 to 9 are
// ignored.
void COXHistoryCombo::ShowButton(int nButton, BOOL bShow)
{
    if (nButton >= 0 && nButton < kButtonPositions)
        m_arrShowButton[nButton] = bShow;
}

BOOL COXHistoryCombo::IsButtonShown(int nButton) const
{
    return nButton >= 0 && nButton < kButtonPositions && m_arrShowButton[nButton];
}

// Counts flags, not buttons, so the result can exceed what the toolbar resource holds.
int COXHistoryCombo::GetVisibleButtonCount() const
{
    int nCount = 0;
    for (int i = 0; i < kButtonPositions; i++) {
        if (m_arrShowButton[i])
            nCount++;
    }
    return nCount;
}

// TRUE means the style really changed; FALSE covers both a missing toolbar window and a style
// already as asked.
BOOL COXHistoryCombo::SetFlatToolbar(BOOL bFlat)
{
    if (m_pToolbar->GetSafeHwnd() == nullptr)
        return FALSE;
    const DWORD dwStyle = m_pToolbar->GetStyle();
    const DWORD dwNewStyle = bFlat ? (dwStyle | TBSTYLE_FLAT) : (dwStyle & ~TBSTYLE_FLAT);
    if (dwNewStyle == dwStyle)
        return FALSE;
    m_pToolbar->ModifyStyle(bFlat ? 0 : TBSTYLE_FLAT, bFlat ? TBSTYLE_FLAT : 0);
    m_pToolbar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return TRUE;
}

// The combo owns this object and replaces it in OnDestroy, so do not keep the pointer beyond the
// window's life.
CToolBar* COXHistoryCombo::GetToolBar() const
{
    return m_pToolbar;
}

void COXHistoryCombo::SetMaxHistoryCount(int nMaxHistoryCount)
{
    m_nMaxHistoryCount = nMaxHistoryCount;
    TrimHistory();
}

int COXHistoryCombo::GetMaxHistoryCount() const
{
    return m_nMaxHistoryCount;
}

// Removes from the end, where the oldest entries are, because AddNewItem inserts at the front.
// With eight items and a maximum of six, indexes 7 and 6 go.
void COXHistoryCombo::TrimHistory()
{
    if (m_hWnd == nullptr)
        return;
    // Compared unsigned: a negative maximum is no limit.
    while ((UINT)GetCount() > (UINT)m_nMaxHistoryCount) {
        // A failed deletion would leave the count as it is, so the loop has to stop here.
        if (DeleteString((UINT)(GetCount() - 1)) == CB_ERR)
            break;
    }
}

// Puts the text, or the edit field's text if none is given, at the top of the list. A known item
// moves up instead of appearing twice, and then the result is FALSE although the list was changed.
BOOL COXHistoryCombo::AddNewItem(LPCTSTR lpszItem)
{
    if (m_hWnd == nullptr)
        return FALSE;
    CString strItem;
    if (!IsEmptyText(lpszItem))
        strItem = lpszItem;
    else
        GetWindowText(strItem);
    if (strItem.IsEmpty())
        return FALSE;
    // This search ignores case, so adding "Abc" replaces an existing "abc" and keeps the new
    // spelling.
    const int nFound = FindStringExact(-1, strItem);
    if (nFound != CB_ERR)
        DeleteString((UINT)nFound);
    InsertString(0, strItem);
    SetCurSel(0);
    // Trimmed after the insertion, so a full list loses its oldest entry; with a maximum of 0 the
    // new item goes as well.
    TrimHistory();
    SetEditSel(0, -1);
    return nFound == CB_ERR;
}

// Deletes the given item, or the selected one for -1, and selects a neighbour. Of three items,
// deleting index 1 selects the former item 2, now at 1; deleting index 2 selects 1. Deleting the
// sole item ends in SetCurSel(-1), which clears the selection.
BOOL COXHistoryCombo::DeleteItem(int nIndex)
{
    if (m_hWnd == nullptr)
        return FALSE;
    if (nIndex == -1)
        nIndex = GetCurSel();
    if (nIndex < 0 || DeleteString((UINT)nIndex) == CB_ERR)
        return FALSE;
    if (nIndex < GetCount()) {
        SetCurSel(nIndex);
        CWnd* pParent = GetParent();
        // SetCurSel sends no notification of its own, so the parent is told here that another item
        // is now selected.
        if (pParent != nullptr)
            pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CBN_SELCHANGE),
                                 (LPARAM)m_hWnd);
    } else {
        SetCurSel(nIndex - 1);
    }
    return TRUE;
}

// Puts the chosen path into the edit field without adding it to the history; AddNewItem does that
// separately.
BOOL COXHistoryCombo::BrowseItem()
{
    const FileDialogParams& params = m_fileDialogParams;
    // Empty strings are passed as null, so the dialog sees them as not given.
    CFileDialog dlg(
        params.bOpenFileDialog, params.sDefExt.IsEmpty() ? nullptr : (LPCTSTR)params.sDefExt,
        params.sFileName.IsEmpty() ? nullptr : (LPCTSTR)params.sFileName, params.dwFlags,
        params.sFilter.IsEmpty() ? nullptr : (LPCTSTR)params.sFilter, params.pParentWnd);
    // The dialog keeps just this pointer; the string belongs to the combo's own parameters and
    // outlives DoModal.
    if (!params.sInitialDir.IsEmpty())
        dlg.m_ofn.lpstrInitialDir = params.sInitialDir;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    SetWindowText(dlg.GetPathName());
    CWnd* pParent = GetParent();
    // Tells the parent about the new text as if the user had typed it.
    if (pParent != nullptr)
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CBN_EDITCHANGE),
                             (LPARAM)m_hWnd);
    return TRUE;
}

BOOL COXHistoryCombo::CanAddNewItem() const
{
    return m_hWnd != nullptr && GetWindowTextLength() > 0;
}

BOOL COXHistoryCombo::CanDeleteItem() const
{
    return m_hWnd != nullptr && GetCurSel() != CB_ERR;
}

BOOL COXHistoryCombo::CanBrowseItem() const
{
    return TRUE;
}

// A null string is stored as empty, which BrowseItem turns back into null, or for the directory
// leaves unset. The parent window is kept as a pointer and must still exist when the dialog opens.
void COXHistoryCombo::SetFileDialogParams(BOOL bOpenFileDialog, LPCTSTR lpszDefExt,
                                          LPCTSTR lpszFileName, DWORD dwFlags, LPCTSTR lpszFilter,
                                          CWnd* pParentWnd, LPCTSTR lpszInitialDir)
{
    m_fileDialogParams.bOpenFileDialog = bOpenFileDialog;
    m_fileDialogParams.sDefExt = lpszDefExt;
    m_fileDialogParams.sFileName = lpszFileName;
    m_fileDialogParams.dwFlags = dwFlags;
    m_fileDialogParams.sFilter = lpszFilter;
    m_fileDialogParams.pParentWnd = pParentWnd;
    m_fileDialogParams.sInitialDir = lpszInitialDir;
}

// Fills in missing names from the application object: its registry key for the company and its
// profile name for the application. An empty value name, or a company still empty after that, is a
// failure.
BOOL COXHistoryCombo::ResolveNames(LPCTSTR lpszValueName, LPCTSTR lpszCompany,
                                   LPCTSTR lpszApplication, CString& strCompany,
                                   CString& strApplication) const
{
    if (IsEmptyText(lpszValueName))
        return FALSE;
    CWinApp* pApp = AfxGetApp();
    strCompany = lpszCompany;
    if (strCompany.IsEmpty() && pApp != nullptr)
        strCompany = pApp->m_pszRegistryKey;
    if (strCompany.IsEmpty())
        return FALSE;
    strApplication = lpszApplication;
    if (strApplication.IsEmpty() && pApp != nullptr)
        strApplication = pApp->m_pszProfileName;
    return TRUE;
}

BOOL COXHistoryCombo::SaveContents(LPCTSTR lpszValueName, LPCTSTR lpszCompany,
                                   LPCTSTR lpszApplication, HKEY hKeyRoot, BOOL bAddCurrent)
{
    CString strCompany, strApplication;
    // Names are checked first, so a failure here leaves the list untouched.
    if (!ResolveNames(lpszValueName, lpszCompany, lpszApplication, strCompany, strApplication))
        return FALSE;
    // The text in the edit field goes to the top of the list and is therefore saved too.
    if (bAddCurrent)
        AddNewItem(nullptr);
    return SaveContentsToRegistry(hKeyRoot, strCompany, strApplication, lpszValueName,
                                  GetContents());
}

// Replaces the whole list with the stored one. If nothing is stored the contents are empty, and
// the list is cleared and TRUE returned.
BOOL COXHistoryCombo::RestoreContents(LPCTSTR lpszValueName, LPCTSTR lpszCompany,
                                      LPCTSTR lpszApplication, HKEY hKeyRoot, BOOL bSelectFirst)
{
    CString strCompany, strApplication;
    if (!ResolveNames(lpszValueName, lpszCompany, lpszApplication, strCompany, strApplication))
        return FALSE;
    CString strContents;
    LoadContentsFromRegistry(hKeyRoot, strCompany, strApplication, lpszValueName, strContents);
    SetContents(strContents);
    if (bSelectFirst && m_hWnd != nullptr) {
        SetCurSel(0);
        // The focus of a drop-down combo is on its edit field.
        HWND hFocus = ::GetFocus();
        if ((hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus)) && IsWindowEnabled())
            SetEditSel(0, -1);
    }
    return TRUE;
}

BOOL COXHistoryCombo::SetAutoPersistent(LPCTSTR lpszValueName, LPCTSTR lpszCompany,
                                        LPCTSTR lpszApplication)
{
    CString strCompany, strApplication;
    // The resolved names serve only as a check. The names are stored as given, and the defaults
    // are looked up again at each save and restore.
    if (!ResolveNames(lpszValueName, lpszCompany, lpszApplication, strCompany, strApplication))
        return FALSE;
    // An existing window is filled at once, replacing its items; without one, InitCombo does it
    // later.
    if (m_hWnd != nullptr &&
        !RestoreContents(lpszValueName, lpszCompany, lpszApplication, HKEY_CURRENT_USER, TRUE))
        return FALSE;
    m_sValueName = lpszValueName;
    m_sCompany = lpszCompany;
    m_sApplication = lpszApplication;
    m_bAutoPersistent = TRUE;
    return TRUE;
}

// Stops the saving on destruction; what is already in the registry stays there.
void COXHistoryCombo::RemoveAutoPersistent()
{
    m_bAutoPersistent = FALSE;
}

// To be called from an idle loop. The toolbar is updated once per idle period, at count 0, and
// FALSE says that no more idle time is needed.
BOOL COXHistoryCombo::OnIdle(LONG lCount)
{
    // The TRUE asks for buttons without a command handler to be disabled.
    if (lCount == 0 && m_hWnd != nullptr)
        SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    return FALSE;
}

CString COXHistoryCombo::GetContents()
{
    CString strContents;
    if (m_hWnd == nullptr)
        return strContents;
    const int nCount = GetCount();
    for (int i = 0; i < nCount; i++) {
        CString strItem;
        GetLBText(i, strItem);
        // The delimiter goes in front of later items, so "a" and "b" give "a|b" with none at the
        // end.
        if (!strContents.IsEmpty())
            strContents += kDelimiter;
        strContents += strItem;
    }
    return strContents;
}

void COXHistoryCombo::SetContents(LPCTSTR lpszContents)
{
    if (m_hWnd == nullptr)
        return;
    ResetContent();
    // With a maximum of 0, or no contents, the list stays empty after the reset.
    if (m_nMaxHistoryCount == 0 || lpszContents == nullptr)
        return;
    // Every stored piece comes back, even beyond the maximum.
    const char* p = lpszContents;
    while (*p != '\0') {
        const char* pEnd = std::strchr(p, kDelimiter);
        const int nLength = pEnd != nullptr ? (int)(pEnd - p) : (int)std::strlen(p);
        // Empty pieces are skipped: "a||b" gives the two items "a" and "b".
        if (nLength > 0)
            AddString(CString(p, nLength));
        if (pEnd == nullptr)
            break;
        p = pEnd + 1;
    }
}

BOOL COXHistoryCombo::SaveContentsToRegistry(HKEY hKeyRoot, LPCTSTR lpszCompany,
                                             LPCTSTR lpszApplication, LPCTSTR lpszValueName,
                                             LPCTSTR lpszContents)
{
    HKEY hKey = OpenHistoryKey(hKeyRoot, lpszCompany, lpszApplication, TRUE);
    if (hKey == nullptr)
        return FALSE;
    LONG lResult;
    if (!IsEmptyText(lpszContents)) {
        // The length includes the terminator, as REG_SZ data should.
        lResult = ::RegSetValueExA(hKey, lpszValueName, 0, REG_SZ,
                                   reinterpret_cast<const BYTE*>(lpszContents),
                                   (DWORD)std::strlen(lpszContents) + 1);
    } else {
        // An empty history is stored by removing the value rather than by writing an empty string.
        lResult = ::RegDeleteValueA(hKey, lpszValueName);
        // Nothing stored is what an empty history asks for.
        if (lResult == ERROR_FILE_NOT_FOUND)
            lResult = ERROR_SUCCESS;
    }
    ::RegCloseKey(hKey);
    return lResult == ERROR_SUCCESS;
}

// Returns TRUE in every case; a missing key, another value type or an unusable size just leaves
// strContents empty.
BOOL COXHistoryCombo::LoadContentsFromRegistry(HKEY hKeyRoot, LPCTSTR lpszCompany,
                                               LPCTSTR lpszApplication, LPCTSTR lpszValueName,
                                               CString& strContents)
{
    strContents.Empty();
    HKEY hKey = OpenHistoryKey(hKeyRoot, lpszCompany, lpszApplication, FALSE);
    if (hKey == nullptr)
        return TRUE;
    DWORD dwType = 0;
    DWORD dwSize = 0;
    // The first query fetches type and size, and the limit is checked before memory is taken for
    // the data.
    if (::RegQueryValueExA(hKey, lpszValueName, nullptr, &dwType, nullptr, &dwSize) ==
            ERROR_SUCCESS &&
        dwType == REG_SZ && dwSize > 0 && dwSize <= kMaxStoredBytes) {
        // One byte more than asked for: a value stored without its terminator still
        // ends.
        std::vector<BYTE> buffer(dwSize + 1, 0);
        // The value can change between the two queries. One that has grown makes the second query
        // fail instead of overrunning the buffer, and a shorter one is ended at the bytes really
        // read.
        DWORD dwRead = dwSize;
        if (::RegQueryValueExA(hKey, lpszValueName, nullptr, &dwType, buffer.data(), &dwRead) ==
                ERROR_SUCCESS &&
            dwType == REG_SZ && dwRead <= dwSize) {
            buffer[dwRead] = 0;
            strContents = reinterpret_cast<const char*>(buffer.data());
        }
    }
    ::RegCloseKey(hKey);
    return TRUE;
}

// Passes the idle update on to the toolbar, which then asks its owner, the combo, about each
// button through the update handlers.
LRESULT COXHistoryCombo::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    if (m_pToolbar->GetSafeHwnd() != nullptr)
        m_pToolbar->SendMessage(WM_IDLEUPDATECMDUI, wParam, lParam);
    return 0;
}

void COXHistoryCombo::OnDestroy()
{
    CComboBox::OnDestroy();
    // The toolbar is a child of the combo's parent, so it does not disappear with the combo's
    // window and has to be destroyed here.
    if (m_pToolbar->GetSafeHwnd() != nullptr)
        m_pToolbar->DestroyWindow();
    // A fresh toolbar object lets the combo be attached to a new window and
    // initialised again.
    delete m_pToolbar;
    m_pToolbar = new CToolBar;
    // The list box keeps its items until the window's last message, so the
    // history is still whole here.
    if (m_bAutoPersistent)
        SaveContents(m_sValueName, m_sCompany, m_sApplication, HKEY_CURRENT_USER, TRUE);
}

void COXHistoryCombo::OnNew()
{
    AddNewItem(nullptr);
}

// A disabled combo also disables the button, whatever the edit field holds. The same holds for the
// delete and browse buttons.
void COXHistoryCombo::OnUpdateNew(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanAddNewItem() && IsWindowEnabled());
}

void COXHistoryCombo::OnDelete()
{
    DeleteItem(-1);
}

void COXHistoryCombo::OnUpdateDelete(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanDeleteItem() && IsWindowEnabled());
}

void COXHistoryCombo::OnBrowse()
{
    BrowseItem();
}

void COXHistoryCombo::OnUpdateBrowse(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanBrowseItem() && IsWindowEnabled());
}

// Even an empty handler claims the command, so it does not fall through to the range entry that
// would forward it to the parent.
void COXHistoryCombo::OnReserved1() {}

// Keeps the button grey whatever state the combo is in.
void COXHistoryCombo::OnUpdateReserved1(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(FALSE);
}

void COXHistoryCombo::OnReserved2() {}

void COXHistoryCombo::OnUpdateReserved2(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(FALSE);
}

// Makes the toolbar follow whenever the combo is moved or resized. PositionToolbar moves the
// toolbar alone, so this does not call itself again.
void COXHistoryCombo::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    if (m_pToolbar->GetSafeHwnd() != nullptr)
        PositionToolbar(m_eToolbarPosition, m_bBorderGap);
    CComboBox::OnWindowPosChanged(lpwndpos);
}

void COXHistoryCombo::OnEnable(BOOL bEnable)
{
    CComboBox::OnEnable(bEnable);
    // Start and end are both 0, so a disabled combo shows no highlighted text.
    SendMessage(CB_SETEDITSEL, 0, 0);
    // Not being a child of the combo, the toolbar has to be enabled and disabled separately.
    if (m_pToolbar->GetSafeHwnd() != nullptr)
        m_pToolbar->EnableWindow(bEnable);
}

BOOL COXHistoryCombo::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    NMTTDISPINFOA* pInfo = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
    UINT nID = (UINT)pNMHDR->idFrom;
    // With this flag idFrom holds a window handle instead of a command, and the control's
    // identifier is taken from that window.
    if (pInfo->uFlags & TTF_IDISHWND)
        nID = (UINT)::GetDlgCtrlID((HWND)(UINT_PTR)nID);
    CString strTip;
    if (nID != 0) {
        char szFullText[256];
        // Without a string for this command the request is left unanswered, so another handler may
        // supply the tip.
        HINSTANCE hInstance = AfxFindStringResourceHandle(nID);
        if (hInstance == nullptr ||
            ::LoadStringA(hInstance, nID, szFullText, (int)sizeof(szFullText)) <= 0)
            return FALSE;
        // "prompt\ntip": the tip is what follows the first newline.
        const char* pszTip = std::strchr(szFullText, '\n');
        // A string "Add entry\nAdd" shows "Add"; one without a newline gives an empty tip.
        strTip = pszTip != nullptr ? pszTip + 1 : "";
    }
    ::lstrcpynA(pInfo->szText, strTip, (int)sizeof(pInfo->szText));
    // The text lies in the structure's own buffer, cut to fit by the copy above, so it remains
    // valid after this function returns. A null hinst marks lpszText as text and not a resource
    // identifier.
    pInfo->lpszText = pInfo->szText;
    pInfo->hinst = nullptr;
    ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0,
                   SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE);
    *pResult = 0;
    return TRUE;
}

// Receives the toolbar commands without an entry of their own and sends them to the parent as if
// its own toolbar had issued them. A zero answer from the parent returns FALSE, which lets MFC go
// on looking for a handler.
BOOL COXHistoryCombo::OnToolbarCommand(UINT nID)
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return FALSE;
    return pParent->SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0),
                                (LPARAM)m_pToolbar->GetSafeHwnd()) != 0;
}

void COXHistoryCombo::OnToolbarUpdateUI(CCmdUI* pCmdUI)
{
    CWnd* pParent = GetParent();
    if (pParent != nullptr)
        pCmdUI->DoUpdate(pParent, TRUE);
    else
        pCmdUI->Enable(FALSE);
}
