// Alpha menus, lists and trees: menu items in every state drawn by the alpha menu beside the
// toolbar that lends its icons, alpha lists in report view with selected rows (focused and
// not), an alpha tree, and the same controls with alpha drawing off as on a restricted system.
// Extras: the popup captured while it is open, with a hot item, on a window with a menu bar.
#include <afxwin.h>
#include <afxext.h>
#include <afxcmn.h>

#include <AlphaListCtrl.h>
#include <AlphaMenu.h>
#include <AlphaToolBar.h>
#include <AlphaTreeCtrl.h>

#include <algorithm>
#include <string>

#include "../gallery.h"
#include "capture/capture.h"

namespace {

// The values must stay consecutive, because the message map covers ID_AC_OPEN to ID_AC_LAST, 32602
// to 32609, as one range. ID_AC_NEW, 32601, lies just below it.
enum : UINT {
    ID_AC_NEW = 32601,
    ID_AC_OPEN,
    ID_AC_SAVE,
    ID_AC_BOLD,
    ID_AC_ITALIC,
    ID_AC_PRINT,
    ID_AC_CUT,
    ID_AC_FIND,
    ID_AC_FINDNEXT,
    ID_AC_LAST = ID_AC_FINDNEXT,
};

// Toolbar commands; each icon holds a 32- and a 16-pixel image.
BARRESOURCEINFO g_buttons[] = {
    {ID_AC_NEW, 177, 0, 0, TRUE, FALSE, TRUE, 0, 0},
    {ID_AC_OPEN, 178, 0, 0, TRUE, FALSE, TRUE, 0, 0},
    {ID_AC_SAVE, 180, 0, 0, TRUE, FALSE, TRUE, 0, 0},
    {ID_AC_PRINT, 181, 0, 0, TRUE, FALSE, TRUE, 0, 0},
    {ID_AC_CUT, 182, 0, 0, TRUE, FALSE, TRUE, 0, 0},
};
// The menu's own icons.
ALPHAMENUMAP g_menuIcons[] = {{ID_AC_BOLD, 216}, {ID_AC_ITALIC, 217}};

// One row feeds both the real menu and its painted preview. A null text makes a separator, whose
// id is 0.
struct MenuRow {
    UINT nID;
    const char* pszText;
    // Goes to AppendMenu when the menu is built. It has to agree with nDrawState: MF_GRAYED goes
    // with ODS_GRAYED, MF_CHECKED with ODS_CHECKED.
    UINT nMenuFlags;
    // Goes to DrawItem in the preview. ODS_SELECTED, the hot look, has no partner in nMenuFlags,
    // since a real menu sets it from the mouse or keyboard.
    UINT nDrawState;
};

// Normal, hot, disabled, checked and checked while hot; toolbar, table and image-list icons.
const MenuRow kRows[] = {
    {ID_AC_NEW, "&New\tCtrl+N", 0, 0},
    {ID_AC_OPEN, "&Open...\tCtrl+O", 0, ODS_SELECTED},
    {ID_AC_SAVE, "&Save\tCtrl+S", MF_GRAYED, ODS_GRAYED},
    {0, nullptr, 0, 0},
    {ID_AC_BOLD, "&Bold\tCtrl+B", MF_CHECKED, ODS_CHECKED},
    {ID_AC_ITALIC, "&Italic\tCtrl+I", MF_CHECKED, ODS_CHECKED | ODS_SELECTED},
    {0, nullptr, 0, 0},
    {ID_AC_PRINT, "&Print...\tCtrl+P", 0, 0},
    {ID_AC_CUT, "Cu&t\tCtrl+X", 0, 0},
    {ID_AC_FIND, "&Find\tCtrl+F", 0, 0},
    {ID_AC_FINDNEXT, "Find &next\tF3", MF_GRAYED, ODS_GRAYED},
};
const int kRowCount = int(sizeof(kRows) / sizeof(kRows[0]));

// Alpha drawing off, as the classes behave on a restricted system.
class CRestrictedMenu : public CAlphaMenu {
public:
    // The body runs after the base constructor, so FALSE replaces whatever value the base class
    // has set.
    CRestrictedMenu() { m_bAlphaAvailable = FALSE; }
};
class CRestrictedList : public CAlphaListCtrl {
public:
    CRestrictedList() { m_bAlphaAvailable = FALSE; }
};
class CRestrictedTree : public CAlphaTreeCtrl {
public:
    CRestrictedTree() { m_bAlphaAvailable = FALSE; }
};

// Gives both menus the same items from kRows, so a preview can look its rows up by id. The items
// are appended before the icon calls, and the final 2 is the length of g_menuIcons.
void BuildMenu(CAlphaMenu& menu)
{
    menu.CreatePopupMenu();
    for (const MenuRow& row : kRows) {
        if (row.pszText == nullptr)
            menu.AppendMenu(MF_SEPARATOR);
        else
            menu.AppendMenu(MF_STRING | row.nMenuFlags, row.nID, row.pszText);
    }
    CBitmapMenu::Synchronize(&menu);
    menu.AddAlphaBitmaps(::GetModuleHandleA("quarnui.dll"), "TICON", g_menuIcons, 2);
}

// Six 16-pixel shapes in plain colours, masked: the host's plain image list.
void BuildPlainList(CImageList& list)
{
    const COLORREF colors[] = {RGB(40, 90, 170),  RGB(200, 60, 40),  RGB(40, 150, 60),
                               RGB(170, 120, 20), RGB(120, 60, 160), RGB(20, 140, 150)};
    // Room for six images is reserved, but the list starts empty; the loop fills indexes 0 to 5 in
    // the order of colors.
    list.Create(16, 16, ILC_COLOR24 | ILC_MASK, 6, 1);
    HDC hScreen = ::GetDC(nullptr);
    for (COLORREF color : colors) {
        HDC hMem = ::CreateCompatibleDC(hScreen);
        // Made from the screen DC: a new memory DC holds a one-pixel monochrome bitmap, and a
        // bitmap compatible with it would have no colours.
        HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 16, 16);
        HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
        RECT all = {0, 0, 16, 16};
        // This magenta is the transparent colour given to ImageList_AddMasked below, so no shape
        // may use it.
        HBRUSH hMask = ::CreateSolidBrush(RGB(255, 0, 255));
        ::FillRect(hMem, &all, hMask);
        HBRUSH hBrush = ::CreateSolidBrush(color);
        HGDIOBJ hOldBrush = ::SelectObject(hMem, hBrush);
        HGDIOBJ hOldPen = ::SelectObject(hMem, ::GetStockObject(NULL_PEN));
        ::Ellipse(hMem, 1, 1, 16, 16);
        ::SelectObject(hMem, hOldPen);
        ::SelectObject(hMem, hOldBrush);
        ::DeleteObject(hBrush);
        ::DeleteObject(hMask);
        ::SelectObject(hMem, hOld);
        ::DeleteDC(hMem);
        // The bitmap must be out of the memory DC by now, as a bitmap still selected there cannot
        // be used reliably elsewhere. The image list takes a copy, so the bitmap is deleted right
        // after.
        ImageList_AddMasked(list.m_hImageList, hBitmap, RGB(255, 0, 255));
        ::DeleteObject(hBitmap);
    }
    ::ReleaseDC(nullptr, hScreen);
}

// Menu items painted by the menu's own DrawItem, one row per state, framed like a popup.
class CMenuPreview : public CWnd {
public:
    // Only a reference is kept, so the menu has to outlive the preview.
    explicit CMenuPreview(CAlphaMenu& menu) : m_menu(menu) {}

    // The extra 6 in each direction is a border of 3 pixels per side. Three rows 20 pixels high,
    // the widest 150, give 156 by 66. It needs the finished menu but no window, so Build can call
    // it before Create.
    CSize Size()
    {
        CSize size(0, 6);
        for (const MenuRow& row : kRows) {
            const CSize item = Measure(row.nID);
            size.cx = std::max<LONG>(size.cx, item.cx + 6);
            size.cy += item.cy;
        }
        return size;
    }

protected:
    // Calls MeasureItem as the system would for an owner-drawn item. Width and height go in as 0
    // and come back filled; itemData carries the menu handle.
    CSize Measure(UINT nID)
    {
        MEASUREITEMSTRUCT mis = {ODT_MENU, 0, nID, 0, 0, (ULONG_PTR)m_menu.m_hMenu};
        m_menu.MeasureItem(&mis);
        return CSize(mis.itemWidth, mis.itemHeight);
    }

    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(client);
        dc.FillSolidRect(client, ::GetSysColor(COLOR_MENU));
        dc.Draw3dRect(client, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_3DDKSHADOW));
        int y = 3;
        for (const MenuRow& row : kRows) {
            const CSize item = Measure(row.nID);
            // For a menu item hwndItem holds the menu handle, not a window. The rectangle keeps
            // the 3-pixel border, and y advances by the height that Size added up, so the rows
            // fill the window.
            DRAWITEMSTRUCT dis = {ODT_MENU,
                                  0,
                                  row.nID,
                                  ODA_DRAWENTIRE,
                                  row.nDrawState,
                                  (HWND)m_menu.m_hMenu,
                                  dc.m_hDC,
                                  {3, y, client.right - 3, y + item.cy},
                                  0};
            m_menu.DrawItem(&dis);
            y += item.cy;
        }
    }
    DECLARE_MESSAGE_MAP()

private:
    CAlphaMenu& m_menu;
};

BEGIN_MESSAGE_MAP(CMenuPreview, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

const char* const kFiles[][3] = {
    {"Quarterly report", "Document", "48 KB"},
    {"Budget 2027", "Spreadsheet", "112 KB"},
    {"Team photo", "Picture", "2.1 MB"},
    {"Meeting notes", "Text", "3 KB"},
    {"Archive", "Folder", ""},
};
// Index 5 lies past the end of g_listIcons, whose last index is 4, but is the last image of the
// plain list.
const int kFileImages[] = {0, 1, 2, 3, 5};
UINT g_listIcons[] = {300, 0, 301, 305, 306};
// Covers indexes 0 to 2; BuildTree also uses image 4, which exists only in the plain list.
UINT g_treeIcons[] = {311, 312, 313};

// A frame window used as a child, so that RecalcLayout can place the toolbar and command updates
// find their handlers here. CFrameWnd deletes itself when its window goes, so the object must come
// from new.
class CAlphaCtlPage : public CFrameWnd {
public:
    CAlphaCtlPage() : m_preview(m_menu), m_restrictedPreview(m_restrictedMenu)
    {
        // With TRUE, MFC would gray the menu items that have no command handler each time a popup
        // opens.
        m_bAutoMenuEnable = FALSE;
    }

    // The order matters. The toolbar's height fixes where everything else starts, the plain list
    // must exist before the bindings, lists and trees that use it, and the menus must be filled
    // before Size can measure them. FALSE is returned only if the frame itself cannot be created.
    BOOL Build(HWND hParent, const RECT& area)
    {
        if (!Create(nullptr, "alpha menus and lists", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, area,
                    CWnd::FromHandle(hParent)))
            return FALSE;
        HINSTANCE hModule = ::GetModuleHandleA("quarnui.dll");
        m_bar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP);
        m_bar.ModifyStyle(0, TBSTYLE_FLAT);
        m_bar.SetResourceInfo(hModule, hModule, g_buttons, 5, "TICON", ALPHABAR_LARGE,
                              ALPHABAR_NOTEXT);
        CArray<UINT, UINT> buttons;
        for (const BARRESOURCEINFO& info : g_buttons)
            buttons.Add(info.nCommandID);
        m_bar.ResetToolBar(&buttons, ALPHABAR_LARGE, ALPHABAR_NOTEXT);
        // Gives the bar its final height, which is read next. A bar 44 pixels high puts top at 52.
        RecalcLayout();
        CRect barRect;
        m_bar.GetWindowRect(barRect);
        const int top = barRect.Height() + 8;

        BuildPlainList(m_plain);
        // The page owns these two objects, but m_listBitmaps is a static list that outlives it, so
        // OnDestroy takes them out again. They are in the list before BuildMenu runs.
        m_binding[0] = new CItemBitmap(ID_AC_FIND, &m_plain, 0);
        m_binding[1] = new CItemBitmap(ID_AC_FINDNEXT, &m_plain, 1);
        CBitmapMenu::m_listBitmaps.AddTail(m_binding[0]);
        CBitmapMenu::m_listBitmaps.AddTail(m_binding[1]);
        BuildMenu(m_menu);
        BuildMenu(m_restrictedMenu);

        Caption("Alpha menu (icons: its table, the toolbar, an image list)", 10, top, 300);
        CSize size = m_preview.Size();
        m_preview.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(CPoint(10, top + 24), size),
                         this, 10);
        Caption("Alpha drawing off (restricted system)", 320, top, 260);
        m_restrictedPreview.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE,
                                   CRect(CPoint(320, top + 24), size), this, 11);

        const int treeTop = top;
        Caption("Alpha tree", 600, treeTop, 200);
        BuildTree(m_tree, CRect(600, treeTop + 24, 800, treeTop + 130), 20);
        Caption("Alpha tree, alpha drawing off", 600, treeTop + 140, 200);
        BuildTree(m_restrictedTree, CRect(600, treeTop + 164, 800, treeTop + 270), 21);

        // With top = 52 and previews 200 pixels high this is 292. The trees reach down to top +
        // 270, here 322, so the space right of the first list is not free; the second list goes
        // into the lower row, 154 pixels further down.
        const int listTop = top + 24 + size.cy + 16;
        Caption("Alpha list, focused", 10, listTop, 260);
        BuildList(m_focusedList, CRect(10, listTop + 24, 400, listTop + 144), 30);
        Caption("Alpha list, not focused", 410, listTop + 154, 260);
        BuildList(m_unfocusedList, CRect(410, listTop + 178, 800, listTop + 298), 31);
        Caption("Alpha list, alpha drawing off: the plain image list", 10, listTop + 154, 390);
        BuildList(m_restrictedList, CRect(10, listTop + 178, 400, listTop + 298), 32);
        // Comes last so that no later step takes the focus away. The other lists show their
        // selection without it because of LVS_SHOWSELALWAYS.
        m_focusedList.SetFocus();
        return TRUE;
    }

    // Public because RenderExtras opens it. This menu and m_restrictedMenu are declared before the
    // previews, so they are destroyed after the objects that refer to them.
    CAlphaMenu m_menu;

protected:
    void Caption(const char* pszText, int x, int y, int width)
    {
        CreateCaption(m_hWnd, pszText, x, y, width);
    }

    // Columns come before rows, and a row before its other cells, since SetItemText needs an
    // existing item. The literal 5 is the length of g_listIcons and also of kFiles. Rows 1 and 2
    // end up selected, and row 2 also carries the focus mark.
    void BuildList(CAlphaListCtrl& list, const CRect& rect, UINT nID)
    {
        list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, rect, this,
                    nID);
        list.SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT));
        list.SetAlphaImages(::GetModuleHandleA("quarnui.dll"), "TICON", g_listIcons, 5);
        list.SetNormalImageList(&m_plain);
        list.InsertColumn(0, "Name", LVCFMT_LEFT, 170);
        list.InsertColumn(1, "Type", LVCFMT_LEFT, 110);
        list.InsertColumn(2, "Size", LVCFMT_RIGHT, 80);
        for (int i = 0; i < 5; ++i) {
            list.InsertItem(i, kFiles[i][0], kFileImages[i]);
            list.SetItemText(i, 1, kFiles[i][1]);
            list.SetItemText(i, 2, kFiles[i][2]);
        }
        list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }

    // Children are inserted before Expand, which does nothing for an item without any. The
    // selection on Beta stays visible without the focus because of TVS_SHOWSELALWAYS.
    void BuildTree(CAlphaTreeCtrl& tree, const CRect& rect, UINT nID)
    {
        tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASLINES | TVS_HASBUTTONS |
                        TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                    rect, this, nID);
        tree.SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT));
        tree.SetAlphaImages(::GetModuleHandleA("quarnui.dll"), "TICON", g_treeIcons, 3);
        tree.SetNormalImageList(&m_plain);
        HTREEITEM hRoot = tree.InsertItem("Projects", 0, 0);
        tree.InsertItem("Alpha", 1, 1, hRoot);
        HTREEITEM hBeta = tree.InsertItem("Beta", 1, 1, hRoot);
        tree.InsertItem("Plain image 4", 4, 4, hRoot);
        tree.InsertItem("Notes", 2, 2, hBeta);
        tree.Expand(hRoot, TVE_EXPAND);
        tree.Expand(hBeta, TVE_EXPAND);
        tree.SelectItem(hBeta);
    }

    // Empty on purpose of effect: the update pass sent by CreatePage passes TRUE, which disables
    // toolbar buttons without a handler, so having one keeps these enabled. ID_AC_NEW is outside
    // the range and has none here.
    afx_msg void OnCommandRange(UINT) {}
    afx_msg void OnUpdateSave(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    // The bindings point at m_plain, a member of this page, so they must leave the static list
    // before the page is destroyed. The loop variable is a reference, so the members themselves
    // are set to null.
    afx_msg void OnDestroy()
    {
        for (CItemBitmap*& pBinding : m_binding) {
            POSITION pos = CBitmapMenu::m_listBitmaps.Find(pBinding);
            if (pos != nullptr)
                CBitmapMenu::m_listBitmaps.RemoveAt(pos);
            delete pBinding;
            pBinding = nullptr;
        }
        CFrameWnd::OnDestroy();
    }
    DECLARE_MESSAGE_MAP()

private:
    CAlphaToolBar m_bar;
    CImageList m_plain;
    CItemBitmap* m_binding[2] = {nullptr, nullptr};
    CRestrictedMenu m_restrictedMenu;
    CMenuPreview m_preview;
    CMenuPreview m_restrictedPreview;
    CAlphaTreeCtrl m_tree;
    CRestrictedTree m_restrictedTree;
    CAlphaListCtrl m_focusedList;
    CAlphaListCtrl m_unfocusedList;
    CRestrictedList m_restrictedList;
};

BEGIN_MESSAGE_MAP(CAlphaCtlPage, CFrameWnd)
    ON_COMMAND_RANGE(ID_AC_OPEN, ID_AC_LAST, OnCommandRange)
    ON_UPDATE_COMMAND_UI(ID_AC_SAVE, OnUpdateSave)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

HWND CreatePage(HWND hParent, const RECT& area)
{
    CAlphaCtlPage* pPage = new CAlphaCtlPage;
    if (!pPage->Build(hParent, area)) {
        delete pPage;
        return nullptr;
    }
    // The gallery runs no idle update pass; this page shows its handlers' states.
    pPage->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    return pPage->m_hWnd;
}

// The menu while it is open: the first tick moves the cursor onto an item (the menu makes it
// hot), a later one captures the owner window and the popup into one picture and ends the menu.
struct PopupCapture {
    HWND hOwner;
    HMENU hMenu;
    int nHotPos;
    // Counts only the ticks at which the popup is visible.
    int nTicks;
    std::string path;
    bool bWritten;
};
// Shared by RenderExtras and the timer procedure, which gets no user pointer. It must be filled
// before the timer starts.
PopupCapture g_capture;

void CALLBACK CapturePopup(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    HWND hPopup = ::FindWindowA("#32768", nullptr);
    if (hPopup == nullptr || !::IsWindowVisible(hPopup))
        return;
    // Tick 1 moves the cursor, ticks 2 and 3 just wait, and tick 4 takes the picture. At 60
    // milliseconds a tick, the menu has about 180 to repaint the hot item.
    if (g_capture.nTicks++ == 0) {
        RECT item;
        if (::GetMenuItemRect(g_capture.hOwner, g_capture.hMenu, g_capture.nHotPos, &item))
            ::SetCursorPos((item.left + item.right) / 2, (item.top + item.bottom) / 2);
        return;
    }
    if (g_capture.nTicks < 4)
        return;
    ::KillTimer(nullptr, idEvent);
    ::RedrawWindow(g_capture.hOwner, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The owner has just been redrawn at once, so its pixels are current. EndMenu follows even if
    // the capture fails; it makes TrackPopupMenu return in RenderExtras.
    g_capture.bWritten = quarn::CaptureWindowsToPng({g_capture.hOwner, hPopup}, g_capture.path);
    ::EndMenu();
}

// The child process inherits this variable and knows by its presence that it must skip the extras.
const char kRestrictedChild[] = "QUARN_ALPHACTL_NT40_CHILD";

// Renders the whole gallery again as a child under Wine's NT 4.0 version override, a truly
// restricted system, and keeps its picture of this page.
bool RenderRestricted(const std::string& folder, const std::string& path)
{
    char szExe[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, szExe, MAX_PATH);
    std::string exeName = szExe;
    // Keeps what follows the last slash or backslash. With no separator find_last_of gives npos,
    // and npos + 1 wraps to 0, so the whole name stays.
    exeName = exeName.substr(exeName.find_last_of("\\/") + 1);
    const std::string key = "Software\\Wine\\AppDefaults\\" + exeName;
    HKEY hKey = nullptr;
    // The setting is keyed by the program's file name and read when a process starts, so it
    // reaches the child and not this running process. The length 5 written below counts the
    // terminating zero of "nt40".
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                          &hKey, nullptr) != ERROR_SUCCESS)
        return false;
    ::RegSetValueExA(hKey, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>("nt40"), 5);
    ::RegCloseKey(hKey);

    const std::string childFolder = folder + "/alphactl-nt40";
    ::CreateDirectoryA(childFolder.c_str(), nullptr);
    // TRUE makes the handle inheritable. Together with the TRUE passed to CreateProcessA it lets
    // the child write its output to NUL instead of into this process's output.
    SECURITY_ATTRIBUTES sa = {sizeof(sa), nullptr, TRUE};
    HANDLE hNull =
        ::CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &sa, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = hNull;
    si.hStdError = hNull;
    PROCESS_INFORMATION pi = {};
    // Both paths are quoted so that spaces do not split them: "gallery.exe" --render
    // "out/alphactl-nt40".
    std::string command = "\"" + std::string(szExe) + "\" --render \"" + childFolder + "\"";
    ::SetEnvironmentVariableA(kRestrictedChild, "1");
    bool bDone = false;
    if (::CreateProcessA(szExe, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si,
                         &pi)) {
        // Waits at most a minute. A child that runs longer is ended and leaves bDone false, so no
        // picture is taken from it. The exit code is not looked at; the move below decides.
        bDone = ::WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0;
        if (!bDone)
            ::TerminateProcess(pi.hProcess, 1);
        ::CloseHandle(pi.hThread);
        ::CloseHandle(pi.hProcess);
    }
    ::SetEnvironmentVariableA(kRestrictedChild, nullptr);
    if (hNull != INVALID_HANDLE_VALUE)
        ::CloseHandle(hNull);
    ::RegDeleteKeyA(HKEY_CURRENT_USER, key.c_str());

    // Has to run before the clean-up, which deletes every PNG left in the child's folder. An
    // earlier picture at path is replaced.
    const bool bMoved = bDone && ::MoveFileExA((childFolder + "/alphactl.png").c_str(),
                                               path.c_str(), MOVEFILE_REPLACE_EXISTING);
    WIN32_FIND_DATAA found;
    // RemoveDirectoryA works only on an empty folder, so the child's other pictures go first, and
    // the search handle is closed before the folder is removed.
    HANDLE hFind = ::FindFirstFileA((childFolder + "/*.png").c_str(), &found);
    if (hFind != INVALID_HANDLE_VALUE) {
        do
            ::DeleteFileA((childFolder + "/" + found.cFileName).c_str());
        while (::FindNextFileA(hFind, &found));
        ::FindClose(hFind);
    }
    ::RemoveDirectoryA(childFolder.c_str());
    return bMoved;
}

// Makes up to two pictures, the open menu and the restricted page, and returns how many were
// written. Without the check of the variable, the child would start a child of its own.
int RenderExtras(HWND hPage, const char* pszFolder)
{
    // The restricted child renders this page only for its main picture.
    if (::GetEnvironmentVariableA(kRestrictedChild, nullptr, 0) > 0)
        return 0;
    CAlphaCtlPage* pPage = static_cast<CAlphaCtlPage*>(CWnd::FromHandlePermanent(hPage));
    if (pPage == nullptr)
        return 0;

    // A window with a menu bar whose File menu is the alpha menu, opened below its title.
    CFrameWnd* pHost = new CFrameWnd;
    // This window has no handlers for the menu's commands, and as the popup's owner it would
    // otherwise have MFC gray them.
    pHost->m_bAutoMenuEnable = FALSE;
    pHost->Create(nullptr, "Alpha menu", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE,
                  CRect(40, 40, 400, 200));
    // The popup is opened by hand, not through the bar, so the File item is highlighted explicitly
    // to look open.
    HMENU hBar = ::CreateMenu();
    ::AppendMenuA(hBar, MF_POPUP, (UINT_PTR)pPage->m_menu.m_hMenu, "&File");
    ::AppendMenuA(hBar, MF_STRING, 1, "&Edit");
    ::AppendMenuA(hBar, MF_STRING, 2, "&View");
    ::SetMenu(pHost->m_hWnd, hBar);
    ::DrawMenuBar(pHost->m_hWnd);
    ::HiliteMenuItem(pHost->m_hWnd, hBar, 0, MF_BYPOSITION | MF_HILITE);

    RECT barItem;
    ::GetMenuItemRect(pHost->m_hWnd, hBar, 0, &barItem);
    // Position 1 is the Open item. The counter and the flag start afresh on each call.
    g_capture = {
        pHost->m_hWnd, pPage->m_menu.m_hMenu, 1, 0, std::string(pszFolder) + "/alphactl_menu.png",
        false};
    ::SetTimer(nullptr, 0, 60, CapturePopup);
    // Blocks in the menu's own message loop, which also delivers the timer ticks, until
    // CapturePopup calls EndMenu. The rectangle is in screen coordinates, so the popup opens
    // directly under the File item.
    pPage->m_menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN, barItem.left, barItem.bottom, pHost);
    int written = 0;
    if (g_capture.bWritten) {
        ReportPicture(g_capture.path.c_str());
        ++written;
    }
    // The popup belongs to the page's menu object, not to the bar.
    ::RemoveMenu(hBar, 0, MF_BYPOSITION);
    ::SetMenu(pHost->m_hWnd, nullptr);
    ::DestroyMenu(hBar);
    // CFrameWnd deletes itself here, so pHost must not be used afterwards. The bar was detached
    // above because a window destroys the menu still attached to it.
    pHost->DestroyWindow();

    const std::string restrictedPath = std::string(pszFolder) + "/alphactl_nt40.png";
    if (RenderRestricted(pszFolder, restrictedPath)) {
        ReportPicture(restrictedPath.c_str());
        ++written;
    }
    return written;
}

}  // namespace

QUARN_GALLERY_PAGE(alphactl, "Alpha menus, lists, trees", CreatePage, RenderExtras);
