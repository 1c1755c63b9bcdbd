/*
 * Runs the browser's main window: a toolbar, a status bar and a list that shows one folder at a
 * time. OnCreate builds these parts, then reads the settings and toolbar layout, and lists the
 * first folder. The folder commands and the activation of a row all end in ListFolder, which
 * replaces the rows and moves m_strFolder only once the new folder could be opened. Settings go to
 * a file and the toolbar layout to the registry, both named by the BrowserStore handed to the
 * constructor. The image list is shared with the list control, and ImageOf fills it as new file
 * types turn up.
 */
#include "MainFrame.h"

#include <IconExtractor.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "SettingsDlg.h"
#include "resource.h"

namespace {

const UINT WM_START_NOTICE = WM_APP + 1;
// The frame's layout gives the window with this id the space that the bars leave free.
const UINT kListID = AFX_IDW_PANE_FIRST;
// Pane 0 shows the message text, and pane 1 the item count that ListFolder writes.
const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_ITEMS};

// The module's own icons, 32 and 16 pixels, for the commands on the bar.
const BARRESOURCEINFO kButtons[] = {
    {ID_FOLDER_OPEN, 178, IDS_LABEL_OPEN, 0, TRUE, FALSE, TRUE, 0, 0},
    {ID_FOLDER_UP, 336, IDS_LABEL_UP, 0, TRUE, TRUE, TRUE, 0, 0},
    {ID_FOLDER_HOME, 349, IDS_LABEL_HOME, 0, TRUE, TRUE, TRUE, 0, 0},
    {ID_VIEW_REFRESH, 339, IDS_LABEL_REFRESH, 0, TRUE, TRUE, TRUE, 0, 0},
    {ID_TOOLS_SETTINGS, 322, IDS_LABEL_SETTINGS, 0, TRUE, FALSE, TRUE, 0, 0},
    {ID_SETTINGS_SAVE, 180, IDS_LABEL_SAVE, 0, TRUE, FALSE, TRUE, 0, 0},
    {ID_APP_ABOUT, 335, IDS_LABEL_ABOUT, 0, TRUE, TRUE, TRUE, 0, 0},
};
// Menu commands that are not on the bar.
ALPHAMENUMAP kMenuIcons[] = {{ID_APP_EXIT, 366}, {ID_VIEW_CUSTOMIZE, 351}};
// The list's alpha image 0: folders.
UINT kFolderIcon[] = {178};

// One row of the listing, gathered before sorting; it does not outlive ListFolder.
struct Entry {
    CString strName;
    bool bFolder;
    ULONGLONG nSize;
    FILETIME ftModified;
};

CString Extension(const CString& strName)
{
    int nDot = strName.ReverseFind('.');
    // This covers names without a dot and names that merely start with one: ".profile" has its dot
    // at 0 and no extension, while "a.TXT" has it at 1 and gives "txt".
    if (nDot <= 0)
        return CString();
    CString strExtension = strName.Mid(nDot + 1);
    strExtension.MakeLower();
    return strExtension;
}

CString SizeText(ULONGLONG nSize)
{
    char sz[32];
    // Rounds up to whole kilobytes: 0 bytes give 0 KB, 1 byte gives 1 KB and 1025 bytes give 2 KB.
    std::snprintf(sz, sizeof(sz), "%llu KB", (unsigned long long)((nSize + 1023) / 1024));
    return sz;
}

CString TimeText(const FILETIME& ft)
{
    FILETIME ftLocal;
    SYSTEMTIME st;
    // A time that cannot be converted leaves the column empty.
    if (!::FileTimeToLocalFileTime(&ft, &ftLocal) || !::FileTimeToSystemTime(&ftLocal, &st))
        return CString();
    char sz[32];
    std::snprintf(sz, sizeof(sz), "%04u-%02u-%02u %02u:%02u", st.wYear, st.wMonth, st.wDay,
                  st.wHour, st.wMinute);
    return sz;
}

CString ProgramFolder()
{
    char szPath[MAX_PATH];
    DWORD nLength = ::GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    CString strPath(szPath, (int)nLength);
    // The result has no trailing backslash; ListFolder adds one where it is needed.
    return strPath.Left(strPath.ReverseFind('\\'));
}

int CALLBACK BrowseCallback(HWND hWnd, UINT nMsg, LPARAM, LPARAM lpData)
{
    // TRUE in wParam says that lpData is a path string and not an item list. The selection can be
    // set only once the dialog reports that it is initialized.
    if (nMsg == BFFM_INITIALIZED && lpData != 0)
        ::SendMessageA(hWnd, BFFM_SETSELECTIONA, TRUE, lpData);
    return 0;
}

}  // namespace

const char CMainFrame::kToolbarValue[] = "Toolbar";

// strFolder is both the folder selected at first and the result. It keeps its value when the user
// cancels or the choice has no file system path.
BOOL PickFolder(CWnd* pOwner, const char* pszTitle, CString& strFolder)
{
    char szPath[MAX_PATH] = "";
    BROWSEINFOA bi = {};
    bi.hwndOwner = pOwner->GetSafeHwnd();
    // The buffer serves twice: the dialog puts the display name into it, and SHGetPathFromIDList
    // then overwrites that with the full path.
    bi.pszDisplayName = szPath;
    bi.lpszTitle = pszTitle;
    bi.ulFlags = BIF_RETURNONLYFSDIRS;
    bi.lpfn = BrowseCallback;
    bi.lParam = (LPARAM)(LPCTSTR)strFolder;
    LPITEMIDLIST pidl = ::SHBrowseForFolderA(&bi);
    if (pidl == nullptr)
        return FALSE;
    BOOL bPath = ::SHGetPathFromIDListA(pidl, szPath);
    ::CoTaskMemFree(pidl);
    if (bPath)
        strFolder = szPath;
    return bPath;
}

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_COMMAND(ID_FOLDER_OPEN, OnFolderOpen)
    ON_COMMAND(ID_FOLDER_UP, OnFolderUp)
    ON_UPDATE_COMMAND_UI(ID_FOLDER_UP, OnUpdateFolderUp)
    ON_COMMAND(ID_FOLDER_HOME, OnFolderHome)
    ON_COMMAND(ID_VIEW_REFRESH, OnViewRefresh)
    ON_COMMAND(ID_VIEW_CUSTOMIZE, OnViewCustomize)
    ON_COMMAND(ID_TOOLS_SETTINGS, OnToolsSettings)
    ON_COMMAND(ID_SETTINGS_SAVE, OnSettingsSave)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_NOTIFY(LVN_ITEMACTIVATE, kListID, OnListActivate)
    ON_MESSAGE(WM_START_NOTICE, OnStartNotice)
END_MESSAGE_MAP()

CMainFrame::CMainFrame(const BrowserStore& store) : m_store(store), m_nStartNotice(0) {}

void CMainFrame::PostNcDestroy()
{
    // The menu bar went with the window.
    for (CAlphaMenu& menu : m_menus)
        menu.Detach();
    // The base class deletes the frame object here, so the menus have to be detached before it and
    // no member may be used after it.
    CFrameWnd::PostNcDestroy();
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    HICON hIcon = ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    SetIcon(hIcon, TRUE);
    SetIcon(hIcon, FALSE);

    // The parts are created from left to right and the first failure ends the creation of the
    // window. The status bar has to exist before ListFolder writes messages and the count to it.
    if (!CreateToolBar() || !m_wndStatusBar.Create(this) ||
        !m_wndStatusBar.SetIndicators(kIndicators, 2) || !CreateList())
        return -1;
    CreateMenus();

    // A damaged file or layout is neither used nor replaced until the user saves.
    switch (ReadSettings(m_store.strSettingsFile, m_settings)) {
    case SettingsRead::Missing:
        m_nStartNotice = IDS_NOTICE_FIRST_RUN;
        break;
    case SettingsRead::Read:
        m_nStartNotice = IDS_NOTICE_RESTORED;
        break;
    case SettingsRead::Damaged:
        m_nStartNotice = IDS_NOTICE_BAD_SETTINGS;
        break;
    }
    // Comes after the choice of notice above, because a bad toolbar layout may replace that
    // notice.
    LoadToolBar();

    // A stored place only where it is on a screen now.
    CRect rect = m_settings.rectWindow;
    // The virtual screen spans all monitors, and its left or top edge is negative when a monitor
    // lies left of or above the primary one.
    CRect rectScreen(::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN),
                     ::GetSystemMetrics(SM_XVIRTUALSCREEN) + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
                     ::GetSystemMetrics(SM_YVIRTUALSCREEN) +
                         ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
    CRect rectVisible;
    // The minimum size also rejects an empty rectangle, in which case the window keeps the place
    // it was created with.
    if (rect.Width() >= 200 && rect.Height() >= 150 && rectVisible.IntersectRect(rect, rectScreen))
        MoveWindow(rect, FALSE);

    // A start folder that was deleted or is out of reach must not leave the list empty, so the
    // program's own folder is tried next.
    if (!ListFolder(StartFolder()))
        ListFolder(ProgramFolder());
    // After the frame's own idle prompt, which is posted too.
    PostMessage(WM_START_NOTICE);
    return 0;
}

void CMainFrame::OnDestroy()
{
    // The control lets go of the image list while both still exist, since m_images belongs to the
    // frame.
    m_wndList.SetNormalImageList(nullptr);
    CFrameWnd::OnDestroy();
}

LRESULT CMainFrame::OnStartNotice(WPARAM, LPARAM)
{
    SetMessageText(m_nStartNotice);
    return 0;
}

BOOL CMainFrame::CreateToolBar()
{
    if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS))
        return FALSE;
    m_wndToolBar.ModifyStyle(0, TBSTYLE_FLAT);
    // The cast is needed because the parameter is not const; the table is static and so remains
    // valid for as long as the bar uses it.
    m_wndToolBar.SetResourceInfo(::GetModuleHandleA("quarnui.dll"), AfxGetResourceHandle(),
                                 const_cast<BARRESOURCEINFO*>(kButtons),
                                 int(sizeof(kButtons) / sizeof(kButtons[0])), "TICON",
                                 ALPHABAR_SMALL, ALPHABAR_SELECTIVETEXT);
    return TRUE;
}

void CMainFrame::LoadToolBar()
{
    HKEY hKey = nullptr;
    BOOL bStored = FALSE;
    // Finds out whether a layout was ever stored, so that a first run without one is not reported
    // as a damaged layout. Null buffers ask for the value's existence only.
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, m_store.strRegistryKey, 0, KEY_QUERY_VALUE, &hKey) ==
        ERROR_SUCCESS) {
        bStored = ::RegQueryValueExA(hKey, kToolbarValue, nullptr, nullptr, nullptr, nullptr) ==
                  ERROR_SUCCESS;
        ::RegCloseKey(hKey);
    }
    // The bar falls back to its default buttons when nothing usable is stored.
    if (!m_wndToolBar.LoadBarState(HKEY_CURRENT_USER, m_store.strRegistryKey, kToolbarValue,
                                   TRUE) &&
        bStored && m_nStartNotice != IDS_NOTICE_BAD_SETTINGS)
        m_nStartNotice = IDS_NOTICE_BAD_TOOLBAR;
    RecalcLayout();
}

void CMainFrame::CreateMenus()
{
    CMenu* pBar = GetMenu();
    // A frame without a menu bar works on without menu icons.
    if (pBar == nullptr)
        return;
    const int nMenus = std::min<int>(pBar->GetMenuItemCount(), 4);
    for (int i = 0; i < nMenus; ++i) {
        HMENU hPopup = ::GetSubMenu(pBar->m_hMenu, i);
        // A popup that cannot be attached is skipped and keeps its plain look.
        if (hPopup == nullptr || !m_menus[i].Attach(hPopup))
            continue;
        CBitmapMenu::Synchronize(&m_menus[i]);
        // The commands on the toolbar show its icons; the others have their own.
        m_menus[i].AddAlphaBitmaps(::GetModuleHandleA("quarnui.dll"), "TICON", kMenuIcons,
                                   sizeof(kMenuIcons) / sizeof(kMenuIcons[0]));
    }
}

BOOL CMainFrame::CreateList()
{
    // LVS_SHAREIMAGELISTS keeps the control from destroying m_images when it is destroyed. The
    // size is empty because the frame's layout sets it later.
    if (!m_wndList.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL |
                              LVS_SHAREIMAGELISTS,
                          CRect(0, 0, 0, 0), this, kListID))
        return FALSE;
    m_wndList.ModifyStyleEx(0, WS_EX_CLIENTEDGE);
    m_wndList.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_wndList.InsertColumn(0, "Name", LVCFMT_LEFT, 230);
    m_wndList.InsertColumn(1, "Size", LVCFMT_RIGHT, 80);
    m_wndList.InsertColumn(2, "Type", LVCFMT_LEFT, 110);
    m_wndList.InsertColumn(3, "Modified", LVCFMT_LEFT, 120);
    m_wndList.SetAlphaImages(::GetModuleHandleA("quarnui.dll"), "TICON", kFolderIcon, 1);
    // Index 0 of the plain list stands in for the folder icon where alpha drawing is off.
    if (!m_images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 16, 16))
        return FALSE;
    HICON hFolder = nullptr;
    if (::ExtractIconExA("shell32.dll", 3, nullptr, &hFolder, 1) == 1 && hFolder != nullptr) {
        m_images.Add(hFolder);
        ::DestroyIcon(hFolder);
    } else {
        // Index 0 must be taken in either case, because folders use it and the file icons follow
        // from 1. This icon is a shared system one and is not destroyed.
        m_images.Add(::LoadIconA(nullptr, IDI_APPLICATION));
    }
    m_wndList.SetNormalImageList(&m_images);
    return TRUE;
}

// Returns the image index for a lower-case extension and asks the shell just once for each. The
// first "txt" adds an icon and notes its index; later ones come from the map.
int CMainFrame::ImageOf(const CString& strExtension)
{
    auto found = m_mapImages.find((LPCTSTR)strExtension);
    if (found != m_mapImages.end())
        return found->second;
    CIconExtractor extractor;
    HICON hIcon = nullptr;
    // No extension: the shell's generic icon, which an unknown type gets too.
    CString strLookup = strExtension.IsEmpty() ? CString("unknown-type") : strExtension;
    int nImage = -1;
    if (extractor.GetSmallIcon(strLookup, hIcon, TRUE) && hIcon != nullptr) {
        nImage = m_images.Add(hIcon);
        ::DestroyIcon(hIcon);
    }
    // A failed lookup is stored as -1 too, so that it is not repeated for each file of that type.
    m_mapImages[(LPCTSTR)strExtension] = nImage;
    return nImage;
}

CString CMainFrame::StartFolder() const
{
    return m_settings.strStartFolder.IsEmpty() ? ProgramFolder() : m_settings.strStartFolder;
}

// Reads the whole folder before touching the list. On FALSE the rows, the title and m_strFolder
// are as they were, so callers can try another folder.
BOOL CMainFrame::ListFolder(const CString& strFolder)
{
    // A copy is needed because callers pass m_strFolder itself, which is assigned anew further
    // down.
    CString strBase = strFolder;
    if (strBase.IsEmpty())
        return FALSE;
    if (strBase.Right(1) != "\\")
        strBase += "\\";
    WIN32_FIND_DATAA found;
    HANDLE hFind = ::FindFirstFileA(strBase + "*", &found);
    if (hFind == INVALID_HANDLE_VALUE) {
        SetMessageText(IDS_NOTICE_NO_FOLDER);
        return FALSE;
    }
    std::vector<Entry> entries;
    do {
        if (std::strcmp(found.cFileName, ".") == 0 || std::strcmp(found.cFileName, "..") == 0)
            continue;
        // Hidden and system entries are left out here, so the count in the status bar does not
        // include them.
        if ((found.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) &&
            !m_settings.bShowHidden)
            continue;
        Entry entry;
        entry.strName = found.cFileName;
        entry.bFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // The size comes in two 32-bit halves; the high one is widened before the shift, as its
        // bits would be lost otherwise.
        entry.nSize = ((ULONGLONG)found.nFileSizeHigh << 32) | found.nFileSizeLow;
        entry.ftModified = found.ftLastWriteTime;
        entries.push_back(entry);
    } while (::FindNextFileA(hFind, &found));
    ::FindClose(hFind);
    // Folders come before files, and within each group names are ordered without regard to case.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.bFolder != b.bFolder)
            return a.bFolder;
        return a.strName.CompareNoCase(b.strName) < 0;
    });

    // Drawing is off while the rows are replaced, which avoids flicker and a repaint for each row.
    m_wndList.SetRedraw(FALSE);
    m_wndList.DeleteAllItems();
    int nItem = 0;
    for (const Entry& entry : entries) {
        CString strExtension = Extension(entry.strName);
        int nImage = entry.bFolder ? 0 : ImageOf(strExtension);
        // InsertItem returns the row's index and nItem becomes the next free one, so the texts
        // below go to nItem - 1. The first row returns 0 and leaves nItem at 1.
        nItem = m_wndList.InsertItem(nItem, entry.strName, nImage) + 1;
        CString strType = entry.bFolder            ? CString("Folder")
                          : strExtension.IsEmpty() ? CString("File")
                                                   : strExtension + " file";
        if (!entry.bFolder) {
            // Turns "txt file" into "Txt file"; the cast keeps characters above 127 from reaching
            // toupper as negative values.
            strType.SetAt(0, (char)::toupper((unsigned char)strType[0]));
            m_wndList.SetItemText(nItem - 1, 1, SizeText(entry.nSize));
        }
        m_wndList.SetItemText(nItem - 1, 2, strType);
        m_wndList.SetItemText(nItem - 1, 3, TimeText(entry.ftModified));
    }
    m_wndList.SetRedraw(TRUE);
    m_wndList.Invalidate();

    // The path is kept without its trailing backslash, except for a drive root: "C:\Data\" becomes
    // "C:\Data", but "C:\" becomes "C:" and gets its backslash back, since "C:" alone means the
    // current folder on that drive.
    m_strFolder = strBase.Left(strBase.GetLength() - 1);
    if (m_strFolder.Right(1) == ":")
        m_strFolder += "\\";
    // The folder's own name, as the shell shows it; a drive by its root.
    CString strName = m_strFolder;
    if (strName.Right(1) != "\\")
        strName = strName.Mid(strName.ReverseFind('\\') + 1);
    UpdateFrameTitleForDocument(strName);
    char szCount[32];
    std::snprintf(szCount, sizeof(szCount), "%d items", (int)entries.size());
    m_wndStatusBar.SetPaneText(1, szCount);
    return TRUE;
}

void CMainFrame::SetSettings(const BrowserSettings& settings)
{
    // Compared before the assignment, which would make both values equal. Of the settings, this
    // one alone affects the rows already shown.
    BOOL bRelist = settings.bShowHidden != m_settings.bShowHidden;
    m_settings = settings;
    if (bRelist)
        ListFolder(m_strFolder);
}

BOOL CMainFrame::SaveToolbar()
{
    return m_wndToolBar.SaveBarState(HKEY_CURRENT_USER, m_store.strRegistryKey, kToolbarValue);
}

BOOL CMainFrame::SaveState()
{
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    // The normal position is the one the window returns to, so a maximized or minimized window
    // does not store its momentary size.
    if (GetWindowPlacement(&placement))
        m_settings.rectWindow = placement.rcNormalPosition;
    // The toolbar is saved only after the settings file was written, and success is reported only
    // if both worked.
    BOOL bSaved = WriteSettings(m_store.strSettingsFile, m_settings) && SaveToolbar();
    SetMessageText(bSaved ? IDS_NOTICE_SAVED : IDS_NOTICE_SAVE_FAILED);
    return bSaved;
}

void CMainFrame::OnFolderOpen()
{
    CString strFolder = m_strFolder;
    // On Cancel the current listing stays.
    if (PickFolder(this, "Choose the folder to list", strFolder))
        ListFolder(strFolder);
}

void CMainFrame::OnFolderUp()
{
    CString strFolder = m_strFolder;
    if (strFolder.Right(1) == "\\")
        return;
    int nSlash = strFolder.ReverseFind('\\');
    if (nSlash < 0)
        return;
    // "C:\Data\Sub" is cut to "C:\Data". "C:\Data" is cut to "C:", which needs the backslash again
    // to mean the root.
    strFolder = strFolder.Left(nSlash);
    if (strFolder.Right(1) == ":")
        strFolder += "\\";
    ListFolder(strFolder);
}

void CMainFrame::OnUpdateFolderUp(CCmdUI* pCmdUI)
{
    // The same two conditions as in OnFolderUp: without a backslash, or at a root, there is no way
    // up.
    pCmdUI->Enable(m_strFolder.Find('\\') >= 0 && m_strFolder.Right(1) != "\\");
}

void CMainFrame::OnFolderHome()
{
    ListFolder(StartFolder());
}

void CMainFrame::OnViewRefresh()
{
    ListFolder(m_strFolder);
}

void CMainFrame::OnViewCustomize()
{
    // The dialog changes the bar as the user works; the layout is kept once it closes.
    m_wndToolBar.CustomizeBar();
    // Other buttons or labels can change the height of the bar, so the list has to be fitted
    // again.
    RecalcLayout();
    SaveToolbar();
}

void CMainFrame::OnToolsSettings()
{
    CSettingsDlg dlg(m_settings, this);
    if (dlg.DoModal() == IDOK) {
        // The dialog works from the settings passed to it, and they take effect only on OK. They
        // are applied before saving because SaveState writes m_settings.
        SetSettings(dlg.GetSettings());
        SaveState();
    }
}

void CMainFrame::OnSettingsSave()
{
    SaveState();
}

void CMainFrame::OnAppAbout()
{
    AfxMessageBox("quarnui Browser\nA sample application of the quarnui " QUARNUI_SDK_VERSION
                  " SDK.",
                  MB_OK | MB_ICONINFORMATION);
}

void CMainFrame::OnAppExit()
{
    // Leaves by the same message as the close box, so both take one path.
    SendMessage(WM_CLOSE);
}

void CMainFrame::OnListActivate(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    // The list allows a single selection, so this finds the activated row, or -1 when nothing is
    // selected.
    int nItem = m_wndList.GetNextItem(-1, LVNI_SELECTED);
    if (nItem < 0)
        return;
    CString strName = m_wndList.GetItemText(nItem, 0);
    CString strPath = m_strFolder;
    if (strPath.Right(1) != "\\")
        strPath += "\\";
    strPath += strName;
    // The rows do not record what is a folder, so the disk is asked again. Files, and entries
    // deleted since the listing, are ignored.
    DWORD dwAttributes = ::GetFileAttributesA(strPath);
    if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY))
        ListFolder(strPath);
}
