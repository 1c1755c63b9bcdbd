// Layout page: a resizable "Find files" window whose children the layout manager places (edges
// tied to the container and to each other, a divider at a fraction of the width, a preview with
// a minimum and a maximum size), and a shortcut made in a scratch folder and read back.
#include <afxwin.h>
#include <commctrl.h>

#include <cstdio>
#include <string>

#include "../gallery.h"
#include "OXLayoutManager.h"
#include "OXShortcut.h"
#include "capture/capture.h"

namespace {

enum {
    IDC_NAMED_LABEL = 100,
    IDC_NAMED,
    IDC_FIND,
    IDC_STOP,
    IDC_RESULTS,
    IDC_DIVIDER,
    IDC_PREVIEW,
    IDC_STATUS,
    IDC_CLOSE,
};

HWND AddControl(HWND hParent, const char* pszClass, const char* pszText, DWORD dwStyle,
                DWORD dwExStyle, UINT nID, int x, int y, int cx, int cy)
{
    HWND hWnd =
        ::CreateWindowExA(dwExStyle, pszClass, pszText, WS_CHILD | WS_VISIBLE | dwStyle, x, y, cx,
                          cy, hParent, (HMENU)(UINT_PTR)nID, ::GetModuleHandleA(nullptr), nullptr);
    ::SendMessageA(hWnd, WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), FALSE);
    return hWnd;
}

// The window's children at their design-time places (for a 420 x 300 client area), then the
// constraints that keep them in order at any size.
void BuildFindWindow(HWND hWnd, COXLayoutManager& manager)
{
    AddControl(hWnd, "STATIC", "Named:", 0, 0, IDC_NAMED_LABEL, 10, 13, 44, 16);
    AddControl(hWnd, "EDIT", "*.lnk", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, IDC_NAMED, 58, 10, 252, 21);
    AddControl(hWnd, "BUTTON", "Find now", BS_DEFPUSHBUTTON, 0, IDC_FIND, 320, 9, 90, 23);
    AddControl(hWnd, "BUTTON", "Stop", 0, 0, IDC_STOP, 320, 36, 90, 23);
    HWND hResults = AddControl(hWnd, "LISTBOX", "", WS_VSCROLL | LBS_NOINTEGRALHEIGHT,
                               WS_EX_CLIENTEDGE, IDC_RESULTS, 10, 66, 153, 190);
    const char* const kFound[] = {"Accounts.lnk", "Backup.lnk", "Calendar.lnk", "Notes.lnk",
                                  "Reports.lnk"};
    for (const char* pszItem : kFound)
        ::SendMessageA(hResults, LB_ADDSTRING, 0, (LPARAM)pszItem);
    AddControl(hWnd, "STATIC", "", SS_ETCHEDVERT, 0, IDC_DIVIDER, 168, 66, 2, 190);
    AddControl(hWnd, "STATIC", "Preview\r\n(at least 120 x 80,\r\nat most 400 wide)",
               SS_CENTER | SS_SUNKEN, 0, IDC_PREVIEW, 173, 66, 237, 190);
    AddControl(hWnd, "STATIC", "5 shortcuts found", 0, 0, IDC_STATUS, 10, 272, 200, 16);
    AddControl(hWnd, "BUTTON", "Close", 0, 0, IDC_CLOSE, 320, 267, 90, 23);

    manager.AddAllChildren(TRUE);
    // The name field stretches between its label and the buttons.
    manager.TieChild(IDC_NAMED, OXLS_LEFT, OXLT_OPPOSITE, IDC_NAMED_LABEL);
    manager.TieChild(IDC_NAMED, OXLS_RIGHT, OXLT_SAME);
    // The buttons keep to the right edge, Stop under Find now.
    manager.TieChild(IDC_FIND, OXLS_RIGHT, OXLT_SAME);
    manager.RemoveConstraint(IDC_FIND, OXLS_LEFT);
    manager.SetConstraint(IDC_STOP, OXLS_RIGHT, OXLT_SAME, 0, IDC_FIND);
    manager.SetConstraint(IDC_STOP, OXLS_TOP, OXLT_OPPOSITE, 4, IDC_FIND);
    manager.RemoveConstraint(IDC_STOP, OXLS_LEFT);
    // The divider sits at 40 % of the width; results and preview fill the two sides.
    manager.SetConstraint(IDC_DIVIDER, OXLS_LEFT, OXLT_POSITION, 40);
    manager.TieChild(IDC_DIVIDER, OXLS_BOTTOM, OXLT_SAME);
    manager.TieChild(IDC_RESULTS, OXLS_RIGHT, OXLT_SAME, IDC_DIVIDER);
    manager.TieChild(IDC_RESULTS, OXLS_BOTTOM, OXLT_SAME);
    manager.TieChild(IDC_PREVIEW, OXLS_LEFT, OXLT_OPPOSITE, IDC_DIVIDER);
    manager.TieChild(IDC_PREVIEW, OXLS_RIGHT | OXLS_BOTTOM, OXLT_SAME);
    manager.SetMinMax(IDC_PREVIEW, CSize(120, 80), CSize(400, 0));
    // Status and Close stay at the bottom.
    manager.RemoveConstraint(IDC_STATUS, OXLS_TOP);
    manager.TieChild(IDC_STATUS, OXLS_BOTTOM, OXLT_SAME);
    manager.TieChild(IDC_CLOSE, OXLS_RIGHT | OXLS_BOTTOM, OXLT_SAME);
    manager.RemoveConstraint(IDC_CLOSE, OXLS_LEFT | OXLS_TOP);
}

// One window laid out by a manager; it owns both.
struct FindFilesWindow {
    CWnd wnd;
    COXLayoutManager manager;

    ~FindFilesWindow()
    {
        manager.Detach();
        if (wnd.m_hWnd != nullptr)
            ::DestroyWindow(wnd.Detach());
    }
};

LRESULT CALLBACK FindWindowProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_CTLCOLORSTATIC && ::GetDlgCtrlID((HWND)lParam) == IDC_PREVIEW) {
        ::SetBkColor((HDC)wParam, RGB(255, 255, 255));
        ::SetTextColor((HDC)wParam, RGB(90, 90, 90));
        return (LRESULT)::GetStockObject(WHITE_BRUSH);
    }
    return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
}

FindFilesWindow* g_pEmbedded = nullptr;

LRESULT CALLBACK LayoutPageProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // The embedded window and its manager go while the window is still whole.
    if (nMsg == WM_DESTROY) {
        delete g_pEmbedded;
        g_pEmbedded = nullptr;
    }
    return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
}

void RegisterClasses()
{
    static bool registered = false;
    if (registered)
        return;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = FindWindowProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = "QuarnGalleryFindWindow";
    ::RegisterClassA(&wc);
    wc.lpfnWndProc = LayoutPageProc;
    wc.lpszClassName = "QuarnGalleryLayoutPage";
    ::RegisterClassA(&wc);
    registered = true;
}

FindFilesWindow* CreateFindWindow(HWND hParent, DWORD dwStyle, int x, int y)
{
    FindFilesWindow* pWindow = new FindFilesWindow;
    HWND hWnd = ::CreateWindowExA(0, "QuarnGalleryFindWindow", "Find files", dwStyle, x, y, 420,
                                  300, hParent, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    // The design-time places assume a 420 x 300 client area.
    RECT rc = {0, 0, 420, 300};
    ::AdjustWindowRectEx(&rc, dwStyle, FALSE, 0);
    ::SetWindowPos(hWnd, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top,
                   SWP_NOMOVE | SWP_NOZORDER);
    pWindow->wnd.Attach(hWnd);
    pWindow->manager.Attach(&pWindow->wnd);
    BuildFindWindow(hWnd, pWindow->manager);
    return pWindow;
}

// A shortcut to a copy of the gallery, written to a scratch folder, read back and removed again.
// The folder has the same name on every machine, so the page shows no path of the machine that
// rendered it (the target must exist for the shell link to accept it, hence the copy).
std::string ShortcutProperties()
{
    const std::string folder = "C:\\quarn-gallery";
    const std::string target = folder + "\\gallery.exe";
    const std::string file = folder + "\\Quarn gallery";
    char szSelf[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, szSelf, sizeof(szSelf));
    auto removeScratch = [&]() {
        ::DeleteFileA((file + ".lnk").c_str());
        ::DeleteFileA(target.c_str());
        ::RemoveDirectoryA(folder.c_str());
    };
    ::CreateDirectoryA(folder.c_str(), nullptr);
    if (!::CopyFileA(szSelf, target.c_str(), FALSE)) {
        removeScratch();
        return "could not copy the gallery into " + folder;
    }

    std::string report;
    {
        COXShortcut shortcut;
        if (!shortcut.Open(file.c_str(), target.c_str())) {
            char szError[64];
            std::snprintf(szError, sizeof(szError), "could not create the shortcut (0x%08lX)",
                          (unsigned long)shortcut.GetLastError());
            removeScratch();
            return szError;
        }
        shortcut.SetArguments("--render \"C:\\gallery pictures\"");
        shortcut.SetDescription("Every control of the module, one page per subsystem");
        shortcut.SetWorkingDirectory((folder + "\\").c_str());
        shortcut.SetHotkey(MAKEWORD('G', HOTKEYF_CONTROL | HOTKEYF_ALT));
        shortcut.SetIconIndex(0);
        shortcut.SetIconPath(target.c_str());
        shortcut.Close(TRUE);
    }
    COXShortcut reader;
    if (reader.Open(file.c_str())) {
        CString sValue;
        WORD wHotkey = 0;
        int nIconIndex = 0;
        auto line = [&report](const char* pszName, const char* pszValue) {
            report += pszName;
            report += "\t";
            report += pszValue;
            report += "\r\n";
        };
        line("File", reader.GetCurFile());
        if (reader.GetPath(sValue, TRUE))
            line("Target", sValue);
        if (reader.GetArguments(sValue))
            line("Arguments", sValue);
        if (reader.GetDescription(sValue))
            line("Description", sValue);
        if (reader.GetWorkingDirectory(sValue))
            line("Start in", sValue);
        if (reader.GetHotkey(wHotkey)) {
            char szKey[32];
            std::snprintf(szKey, sizeof(szKey), "%s%s%c",
                          (HIBYTE(wHotkey) & HOTKEYF_CONTROL) ? "Ctrl+" : "",
                          (HIBYTE(wHotkey) & HOTKEYF_ALT) ? "Alt+" : "", LOBYTE(wHotkey));
            line("Hot key", szKey);
        }
        if (reader.GetIconPath(sValue) && reader.GetIconIndex(nIconIndex)) {
            char szIndex[16];
            std::snprintf(szIndex, sizeof(szIndex), ", %d", nIconIndex);
            line("Icon", std::string((LPCTSTR)sValue).append(szIndex).c_str());
        }
        reader.Close();
    }
    removeScratch();
    return report;
}

HWND CreateLayoutPage(HWND hParent, const RECT& area)
{
    RegisterClasses();
    HWND hPage =
        ::CreateWindowExA(0, "QuarnGalleryLayoutPage", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                          area.left, area.top, area.right - area.left, area.bottom - area.top,
                          hParent, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    CreateCaption(hPage, "Layout manager: a window laid out at 560 x 300 (designed at 420 x 300)",
                  16, 10, 780);
    g_pEmbedded = CreateFindWindow(hPage, WS_CHILD | WS_VISIBLE | WS_BORDER, 16, 38);
    ::SetWindowPos(g_pEmbedded->wnd.m_hWnd, nullptr, 0, 0, 562, 302, SWP_NOMOVE | SWP_NOZORDER);

    CreateCaption(hPage, "Shortcut: created in a scratch folder, then read back", 16, 356, 780);
    HWND hList = AddControl(hPage, WC_LISTVIEWA, "", LVS_REPORT | LVS_NOSORTHEADER,
                            WS_EX_CLIENTEDGE, 1, 16, 382, 780, 200);
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 110;
    column.pszText = (LPSTR) "Property";
    ::SendMessageA(hList, LVM_INSERTCOLUMNA, 0, (LPARAM)&column);
    column.cx = 640;
    column.pszText = (LPSTR) "Value";
    ::SendMessageA(hList, LVM_INSERTCOLUMNA, 1, (LPARAM)&column);
    std::string properties = ShortcutProperties();
    int nRow = 0;
    for (size_t start = 0; start < properties.size();) {
        size_t end = properties.find("\r\n", start);
        std::string row = properties.substr(start, end - start);
        start = end == std::string::npos ? properties.size() : end + 2;
        size_t tab = row.find('\t');
        std::string name = row.substr(0, tab);
        std::string value = tab == std::string::npos ? "" : row.substr(tab + 1);
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.iItem = nRow;
        item.pszText = &name[0];
        ::SendMessageA(hList, LVM_INSERTITEMA, 0, (LPARAM)&item);
        item.iSubItem = 1;
        item.pszText = &value[0];
        ::SendMessageA(hList, LVM_SETITEMTEXTA, nRow, (LPARAM)&item);
        nRow++;
    }
    return hPage;
}

// The same window as a top-level, resizable window at three sizes: as designed, wider and
// taller, and narrower than the preview's minimum allows (laid out for the nearest width that
// fits, so the right-hand side is cut off).
int RenderLayoutSizes(HWND, const char* pszFolder)
{
    RegisterClasses();
    FindFilesWindow* pWindow = CreateFindWindow(nullptr, WS_OVERLAPPEDWINDOW, 40, 40);
    HWND hWnd = pWindow->wnd.m_hWnd;
    ::ShowWindow(hWnd, SW_SHOWNOACTIVATE);
    struct Size {
        const char* name;
        int cx, cy;
    } sizes[] = {{"designed", 420, 300}, {"wide", 640, 420}, {"narrow", 200, 170}};
    int nWritten = 0;
    for (const Size& size : sizes) {
        RECT rc = {0, 0, size.cx, size.cy};
        ::AdjustWindowRectEx(&rc, WS_OVERLAPPEDWINDOW, FALSE, 0);
        ::SetWindowPos(hWnd, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top,
                       SWP_NOMOVE | SWP_NOZORDER);
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        std::string path = std::string(pszFolder) + "/layout_" + size.name + ".png";
        if (quarn::CaptureWindowToPng(hWnd, path)) {
            ReportPicture(path.c_str());
            nWritten++;
        }
    }
    delete pWindow;
    return nWritten;
}

}  // namespace

QUARN_GALLERY_PAGE(layout, "Layout manager and shortcut", CreateLayoutPage, RenderLayoutSizes);
