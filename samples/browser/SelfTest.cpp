/*
 * Drives the program's own main window and checks what it shows and what it stores. RunSelfTest
 * picks one of two paths: FirstRun prepares the state, works the window and then starts this same
 * program again, where Restarted checks the outcome. The two processes share just the scratch
 * folder, one registry key and the command line, so FirstRun clears nothing until the second
 * process has been waited for. Failed checks are counted per process, and the second process
 * reports back through its exit code alone.
 */
#include "SelfTest.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "MainFrame.h"
#include "resource.h"

namespace {

// The layout text follows as the next argument. Its presence is what makes a process the second
// start.
const char kRestartFlag[] = "--selftest-restart";
const char kPictureFlag[] = "--picture";
// The self-test's own state, apart from the user's.
const char kRegistryKey[] = "Software\\quarnui\\Browser self-test";
// The line break, the angle brackets, the ampersand and the quotes test both the splitting into
// lines and the escaping in the settings file.
const char kNotes[] = "First line\r\nSecond line with <markup> & \"quotes\"";

// Failed checks of this process; both paths turn it into their exit code.
int g_nFailures = 0;

// A failure is noted and the run goes on, so one run reports as many failures as it can reach.
void Check(bool bOk, const char* pszWhat)
{
    if (!bOk) {
        ++g_nFailures;
        std::fprintf(stderr, "selftest: FAILED: %s\n", pszWhat);
    }
}

// Handles the waiting messages and returns instead of blocking. The limit of 1000 ends the loop
// even when handlers keep posting new messages.
void Pump()
{
    MSG msg;
    for (int i = 0; i < 1000 && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (msg.message == WM_QUIT)
            break;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    // This loop bypasses MFC's own, which would otherwise call OnIdle. Count 0 updates the command
    // UI of the bars, and count 1 lets MFC release its temporary objects.
    AfxGetApp()->OnIdle(0);
    AfxGetApp()->OnIdle(1);
}

CString LoadText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

// The name is fixed, so that the second process finds the same folder. GetTempPath ends its result
// with a backslash, hence none is added here.
CString ScratchFolder()
{
    char szTemp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, szTemp);
    return CString(szTemp) + "quarnui-browser-selftest";
}

// Both processes build their store here, so the paths need not be passed on.
BrowserStore SelfTestStore()
{
    BrowserStore store;
    store.strSettingsFile = ScratchFolder() + "\\settings.xml";
    store.strRegistryKey = kRegistryKey;
    return store;
}

// A folder of a few files with fixed sizes and times, so that the listing and the picture are
// the same on every machine.
struct DemoFile {
    const char* pszName;
    int nBytes;  // -1: a folder
    // Local time, on that day of March 2026.
    WORD wDay, wHour, wMinute;
};
// Kept in the order the list is expected to show: folders first, then files by name. FirstRun
// relies on this for the rows it looks at.
const DemoFile kDemoFiles[] = {
    {"Letters", -1, 2, 9, 15},         {"Photos", -1, 14, 18, 40},
    {"Budget.csv", 5400, 9, 11, 5},    {"Notes.txt", 1200, 21, 16, 30},
    {"Readme.htm", 8900, 3, 10, 0},    {"Settings.ini", 640, 17, 8, 45},
    {"Setup.exe", 245000, 11, 14, 20}, {"Tools.dll", 98000, 11, 14, 20},
};

CString DemoFolder()
{
    return ScratchFolder() + "\\Documents";
}

// The two parent folders may exist already, so their results are ignored. A folder from the table
// must be new, because CreateDirectory fails on an existing one; ClearState therefore has to run
// first.
bool MakeDemoFolder()
{
    ::CreateDirectoryA(ScratchFolder(), nullptr);
    ::CreateDirectoryA(DemoFolder(), nullptr);
    bool bOk = true;
    for (const DemoFile& file : kDemoFiles) {
        CString strPath = DemoFolder() + "\\" + file.pszName;
        // The third field is the day of the week, which the conversion ignores. The times are
        // local and become UTC, which is what SetFileTime expects.
        SYSTEMTIME st = {2026, 3, 0, file.wDay, file.wHour, file.wMinute, 0, 0};
        FILETIME ftLocal, ft;
        ::SystemTimeToFileTime(&st, &ftLocal);
        ::LocalFileTimeToFileTime(&ftLocal, &ft);
        if (file.nBytes < 0) {
            bOk &= ::CreateDirectoryA(strPath, nullptr) != FALSE;
            continue;
        }
        HANDLE hFile = ::CreateFileA(strPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
        if (hFile == INVALID_HANDLE_VALUE) {
            bOk = false;
            continue;
        }
        std::string bytes(size_t(file.nBytes), 'x');
        DWORD dwWritten = 0;
        // A write that succeeds but stores fewer bytes counts as a failure too.
        bOk &= ::WriteFile(hFile, bytes.data(), (DWORD)bytes.size(), &dwWritten, nullptr) &&
               dwWritten == bytes.size();
        ::SetFileTime(hFile, nullptr, nullptr, &ft);
        ::CloseHandle(hFile);
    }
    // Folders last: making their contents would change their times.
    for (const DemoFile& file : kDemoFiles) {
        if (file.nBytes >= 0)
            continue;
        CString strPath = DemoFolder() + "\\" + file.pszName;
        SYSTEMTIME st = {2026, 3, 0, file.wDay, file.wHour, file.wMinute, 0, 0};
        FILETIME ftLocal, ft;
        ::SystemTimeToFileTime(&st, &ftLocal);
        ::LocalFileTimeToFileTime(&ftLocal, &ft);
        // CreateFile opens a folder only with FILE_FLAG_BACKUP_SEMANTICS, and setting the time
        // needs no more than the right to write attributes.
        HANDLE hFolder = ::CreateFileA(strPath, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (hFolder != INVALID_HANDLE_VALUE) {
            ::SetFileTime(hFolder, nullptr, nullptr, &ft);
            ::CloseHandle(hFolder);
        }
    }
    return bOk;
}

// Deletes just the entries of the table. RemoveDirectory takes empty folders only, so a folder
// that holds anything else stays.
void RemoveDemoFolder()
{
    for (const DemoFile& file : kDemoFiles) {
        CString strPath = DemoFolder() + "\\" + file.pszName;
        if (file.nBytes < 0)
            ::RemoveDirectoryA(strPath);
        else
            ::DeleteFileA(strPath);
    }
    ::RemoveDirectoryA(DemoFolder());
}

// Returns null when the window cannot be created. The failure is already counted by then, so
// callers only have to stop or skip their checks.
CMainFrame* Open(const BrowserStore& store)
{
    CMainFrame* pFrame = new CMainFrame(store);
    if (!pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        Check(false, "the main window opens");
        return nullptr;
    }
    pFrame->ShowWindow(SW_SHOW);
    pFrame->UpdateWindow();
    // Messages posted while the window was opening are handled before the caller looks at it.
    Pump();
    return pFrame;
}

// Accepts null. The window is destroyed directly, and pFrame must not be used afterwards.
void Quit(CMainFrame* pFrame)
{
    if (pFrame != nullptr)
        pFrame->DestroyWindow();
    Pump();
    // The main window's end posts a quit message the next start must not see.
    MSG msg;
    // Pump may have taken the quit message already; the filter removes one that is left and
    // touches no other message.
    while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

CString StatusLine(CMainFrame* pFrame)
{
    return pFrame->m_wndStatusBar.GetPaneText(0);
}

// "id,id,...:size:labels" of the bar as it is.
std::string Layout(CMainFrame* pFrame)
{
    // Buttons 101 and 102 with size 32 and text position 1 give "101,102:32:1". There are no
    // spaces in it, so it can be passed as one argument without quotes.
    CArray<UINT, UINT> buttons;
    pFrame->m_wndToolBar.BuildCurrentArray(&buttons);
    std::string layout;
    for (INT_PTR i = 0; i < buttons.GetSize(); ++i)
        layout += (i ? "," : "") + std::to_string(buttons[i]);
    layout += ":" + std::to_string((int)pFrame->m_wndToolBar.GetBarSize()) + ":" +
              std::to_string((int)pFrame->m_wndToolBar.GetTextPos());
    return layout;
}

// Reads in binary mode, so that line ends compare exactly. A file that cannot be opened gives an
// empty string, just as an empty file does.
std::string ReadFileBytes(const char* pszPath)
{
    std::string bytes;
    if (FILE* pFile = std::fopen(pszPath, "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof(buffer), pFile)) > 0)
            bytes.append(buffer, n);
        std::fclose(pFile);
    }
    return bytes;
}

bool WriteFileBytes(const char* pszPath, const std::string& bytes)
{
    FILE* pFile = std::fopen(pszPath, "wb");
    if (pFile == nullptr)
        return false;
    bool bOk = std::fwrite(bytes.data(), 1, bytes.size(), pFile) == bytes.size();
    // The file is closed first, even after a failed write. The result of closing counts because
    // buffered bytes may be written only then.
    return std::fclose(pFile) == 0 && bOk;
}

// A missing key, a missing value and an empty value all give an empty string.
std::string ReadLayoutValue()
{
    HKEY hKey = nullptr;
    std::string bytes;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, kRegistryKey, 0, KEY_QUERY_VALUE, &hKey) != 0)
        return bytes;
    DWORD dwSize = 0;
    // Without a buffer the call reports only the size; the second call then fetches that many
    // bytes.
    if (::RegQueryValueExA(hKey, CMainFrame::kToolbarValue, nullptr, nullptr, nullptr, &dwSize) ==
            0 &&
        dwSize > 0) {
        bytes.resize(dwSize);
        ::RegQueryValueExA(hKey, CMainFrame::kToolbarValue, nullptr, nullptr, (BYTE*)&bytes[0],
                           &dwSize);
    }
    ::RegCloseKey(hKey);
    return bytes;
}

// Replaces the stored layout with the bytes as given. A failure shows up later, when the value is
// read back and compared.
void WriteLayoutValue(const std::string& bytes)
{
    HKEY hKey = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, kRegistryKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                          &hKey, nullptr) != 0)
        return;
    ::RegSetValueExA(hKey, CMainFrame::kToolbarValue, 0, REG_BINARY, (const BYTE*)bytes.data(),
                     (DWORD)bytes.size());
    ::RegCloseKey(hKey);
}

// Runs at both ends of FirstRun, so leftovers of an interrupted run do no harm. Files go before
// the folders that hold them, since only empty folders can be removed.
void ClearState(const BrowserStore& store)
{
    ::DeleteFileA(store.strSettingsFile);
    ::RegDeleteKeyA(HKEY_CURRENT_USER, kRegistryKey);
    // Only when empty: the program's own key may live there too.
    ::RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\quarnui");
    RemoveDemoFolder();
    ::RemoveDirectoryA(ScratchFolder());
}

// Works the customization dialog as a user would, from a timer of its modal loop: removes
// the last button, picks large icons with labels below them, and closes it.
HWND g_hCustomize = nullptr;
// Set once CustomizeStep has found the dialog, so FirstRun can tell a worked dialog from one that
// never appeared.
bool g_bCustomized = false;

// "#32770" is the window class of every standard dialog, so control 1002 has to tell this one
// from, say, a message box. Returning FALSE ends the enumeration at the first match.
BOOL CALLBACK FindCustomize(HWND hWnd, LPARAM)
{
    char szClass[16] = "";
    ::GetClassNameA(hWnd, szClass, sizeof(szClass));
    if (std::strcmp(szClass, "#32770") == 0 && ::IsWindowVisible(hWnd) &&
        ::GetDlgItem(hWnd, 1002) != nullptr) {
        g_hCustomize = hWnd;
        return FALSE;
    }
    return TRUE;
}

// Sends what the control itself would send to its parent, and returns once the dialog has handled
// it.
void Command(HWND hDialog, int nID, int nCode)
{
    ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(nID, nCode), (LPARAM)::GetDlgItem(hDialog, nID));
}

void CALLBACK CustomizeStep(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    // The timer keeps ticking until the dialog is visible. It is killed before the steps begin, so
    // a later tick cannot work the dialog a second time.
    g_hCustomize = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindCustomize, 0);
    if (g_hCustomize == nullptr)
        return;
    ::KillTimer(nullptr, nTimer);
    // The dialog's controls: 1002 the current buttons, 1006 Remove, 1003 the label options,
    // 1004 the icon options (first row large).
    HWND hCurrent = ::GetDlgItem(g_hCustomize, 1002);
    int nCount = (int)::SendMessageA(hCurrent, LVM_GETITEMCOUNT, 0, 0);
    LVITEMA item = {};
    // Only the bits in the mask change. Rows count from 0, so the last of 12 is row 11.
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageA(hCurrent, LVM_SETITEMSTATE, nCount - 1, (LPARAM)&item);
    Command(g_hCustomize, 1006, BN_CLICKED);
    ::SendDlgItemMessageA(g_hCustomize, 1004, CB_SETCURSEL, 0, 0);
    // CB_SETCURSEL does not notify the parent, so the selection change is reported by hand, here
    // and for the label options below.
    Command(g_hCustomize, 1004, CBN_SELCHANGE);
    ::SendDlgItemMessageA(g_hCustomize, 1003, CB_SETCURSEL, ALPHABAR_TEXTBOTTOM, 0);
    Command(g_hCustomize, 1003, CBN_SELCHANGE);
    g_bCustomized = true;
    // Ends the dialog's modal loop, which lets the SendMessage in FirstRun return.
    Command(g_hCustomize, IDOK, BN_CLICKED);
}

// Redraws the window at once, copies it with its frame into a 24-bit bitmap and writes that as a
// BMP file. False means that the bitmap or the file could not be made.
bool WritePicture(HWND hWnd, const char* pszPath)
{
    ::RedrawWindow(hWnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    const int cx = rect.Width(), cy = rect.Height();
    BITMAPINFOHEADER bih = {};
    bih.biSize = sizeof(bih);
    bih.biWidth = cx;
    // A positive height stores the rows bottom up, the usual order in a BMP file, so the bits can
    // be written unchanged.
    bih.biHeight = cy;
    bih.biPlanes = 1;
    bih.biBitCount = 24;
    // Points into the bitmap's own memory. The bits are read after GdiFlush has finished pending
    // drawing and before DeleteObject frees them.
    void* pBits = nullptr;
    HDC hWindowDC = ::GetWindowDC(hWnd);
    HBITMAP hBitmap =
        ::CreateDIBSection(hWindowDC, (BITMAPINFO*)&bih, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hBitmap == nullptr) {
        ::ReleaseDC(hWnd, hWindowDC);
        return false;
    }
    HDC hMemDC = ::CreateCompatibleDC(hWindowDC);
    HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
    ::BitBlt(hMemDC, 0, 0, cx, cy, hWindowDC, 0, 0, SRCCOPY);
    ::GdiFlush();
    // Each row is padded to a multiple of 4 bytes: 640 pixels take 1920 bytes as they are, while
    // 641 take 1923 and are padded to 1924.
    const DWORD dwStride = ((DWORD)cx * 3 + 3) & ~3u;
    BITMAPFILEHEADER bfh = {};
    bfh.bfType = 0x4D42;
    bfh.bfOffBits = sizeof(bfh) + sizeof(bih);
    bfh.bfSize = bfh.bfOffBits + dwStride * (DWORD)cy;
    std::string bytes((const char*)&bfh, sizeof(bfh));
    bytes.append((const char*)&bih, sizeof(bih));
    bytes.append((const char*)pBits, dwStride * (size_t)cy);
    ::SelectObject(hMemDC, hOld);
    ::DeleteDC(hMemDC);
    ::DeleteObject(hBitmap);
    ::ReleaseDC(hWnd, hWindowDC);
    return WriteFileBytes(pszPath, bytes);
}

// What the first run leaves behind, checked by the second.
BrowserSettings ChangedSettings(const CString& strFolder)
{
    // The window's place is not set here; FirstRun moves the window itself and Restarted checks
    // the result.
    BrowserSettings settings;
    settings.strStartFolder = strFolder;
    settings.bShowHidden = TRUE;
    settings.strNotes = kNotes;
    return settings;
}

// The steps build on one another: the saved state feeds the second process, and the damage comes
// only after that. pszPicture may be null and is merely handed on to the second process.
int FirstRun(const char* pszPicture)
{
    const BrowserStore store = SelfTestStore();
    ClearState(store);
    Check(MakeDemoFolder(), "the demonstration folder is made");

    CMainFrame* pFrame = Open(store);
    if (pFrame == nullptr)
        return 1;
    Check(pFrame->GetStartNotice() == IDS_NOTICE_FIRST_RUN, "a first start says so");
    Check(StatusLine(pFrame) == LoadText(IDS_NOTICE_FIRST_RUN), "the status line says so");
    Check(pFrame->m_wndList.GetItemCount() > 0, "the program's folder is listed");
    LVFINDINFOA find = {};
    find.flags = LVFI_STRING;
    find.psz = "quarnui.dll";
    Check(pFrame->m_wndList.FindItem(&find) >= 0, "the list shows quarnui.dll");
    Check(pFrame->ListFolder(DemoFolder()), "a chosen folder is listed");
    const int nDemoFiles = int(sizeof(kDemoFiles) / sizeof(kDemoFiles[0]));
    Check(pFrame->m_wndList.GetItemCount() == nDemoFiles, "with each of its files");
    // The two folders fill rows 0 and 1, so the first file is in row 2. Its 5400 bytes are about
    // 5.3 KB, shown rounded up to 6 KB.
    Check(pFrame->m_wndList.GetItemText(0, 0) == "Letters" &&
              pFrame->m_wndList.GetItemText(2, 0) == "Budget.csv" &&
              pFrame->m_wndList.GetItemText(2, 1) == "6 KB",
          "folders first, then files by name, with their sizes");
    CString strTitle;
    pFrame->GetWindowText(strTitle);
    Check(strTitle == "Documents - quarnui Browser", "the title names the folder");
    Check(pFrame->GetIcon(TRUE) != nullptr, "the window has its icon");

    // A highlighted menu item's prompt, then the idle prompt once the menu closes.
    CMenu* pMenu = pFrame->GetMenu();
    HMENU hFolderMenu = pMenu != nullptr ? ::GetSubMenu(pMenu->m_hMenu, 0) : nullptr;
    // The message is sent as Windows would send it while the user moves through the menu, so no
    // menu has to open.
    pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_FOLDER_OPEN, MF_HILITE), (LPARAM)hFolderMenu);
    Check(StatusLine(pFrame) == "Pick a folder and list its files", "the menu prompt shows");
    // Flags of 0xFFFF without a menu handle are how Windows reports a closed menu.
    pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    Check(StatusLine(pFrame) == "Ready", "the idle prompt comes back");

    // Compared twice: it must differ after the customization and be back once the stored layout is
    // damaged.
    const std::string defaultLayout = Layout(pFrame);
    // The dialog keeps the toolbar control's own copy of its state there; it goes again
    // afterwards unless it was there before.
    const char kControlStateKey[] = "Software\\Velmora";
    HKEY hControlState = nullptr;
    const bool bControlState = ::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kControlStateKey, 0,
                                               KEY_QUERY_VALUE, &hControlState) == 0;
    if (bControlState)
        ::RegCloseKey(hControlState);
    ::SetTimer(nullptr, 0, 50, CustomizeStep);
    // Returns only when the dialog has closed, so the timer must be running already; the dialog's
    // own loop delivers its ticks.
    pFrame->SendMessage(WM_COMMAND, ID_VIEW_CUSTOMIZE);
    if (!bControlState)
        ::RegDeleteKeyA(HKEY_LOCAL_MACHINE, kControlStateKey);
    Check(g_bCustomized, "the customization dialog was worked");
    const std::string layout = Layout(pFrame);
    // The text searched for is size 32 and text position 1, as picked in CustomizeStep. A bar that
    // had lost a button but kept its old look would fail.
    Check(layout != defaultLayout && layout.find(":32:1") != std::string::npos,
          "the customization changed the bar");

    pFrame->SetSettings(ChangedSettings(pFrame->GetFolder()));
    pFrame->MoveWindow(60, 40, 640, 420);
    Check(pFrame->SaveState() != FALSE, "the settings are saved");
    Check(StatusLine(pFrame) == LoadText(IDS_NOTICE_SAVED), "the status line says saved");
    // Copied because the frame is gone after Quit, while the folder is needed again for the
    // damaged layout.
    const CString strFolder = pFrame->GetFolder();
    Quit(pFrame);

    // Started again: a new process finds the layout and the settings.
    char szProgram[MAX_PATH];
    ::GetModuleFileNameA(nullptr, szProgram, MAX_PATH);
    std::string commandLine = std::string("\"") + szProgram + "\" " + kRestartFlag + " " + layout;
    if (pszPicture != nullptr)
        commandLine += std::string(" ") + kPictureFlag + " \"" + pszPicture + "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    // Starts as a failure, so a process that cannot be started fails the check. One still running
    // after 60 seconds gives STILL_ACTIVE, which is not 0 either.
    DWORD dwExitCode = 1;
    if (::CreateProcessA(szProgram, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                         &si, &pi)) {
        ::WaitForSingleObject(pi.hProcess, 60000);
        ::GetExitCodeProcess(pi.hProcess, &dwExitCode);
        ::CloseHandle(pi.hThread);
        ::CloseHandle(pi.hProcess);
    }
    Check(dwExitCode == 0, "the second start finds everything restored");

    // A damaged settings file: defaults, a notice, and the file as it was.
    const std::string goodLayout = ReadLayoutValue();
    // Ends in the middle of a tag, so the parser cannot accept it.
    const std::string damaged = "<browser version=\"1\"><folder path=\"C:\\\"/><list hidden=";
    WriteFileBytes(store.strSettingsFile, damaged);
    pFrame = Open(store);
    if (pFrame != nullptr) {
        Check(pFrame->GetStartNotice() == IDS_NOTICE_BAD_SETTINGS, "a damaged file is noticed");
        Check(StatusLine(pFrame) == LoadText(IDS_NOTICE_BAD_SETTINGS), "and named in the status");
        Check(pFrame->GetSettings() == BrowserSettings(), "the defaults are used");
        Check(Layout(pFrame) == layout, "the toolbar layout still loads");
        Quit(pFrame);
    }
    // Compared after Quit, so that writing on the way out would be caught as well.
    Check(ReadFileBytes(store.strSettingsFile) == damaged, "the damaged file is kept");

    // A damaged toolbar layout: the default bar, a notice, and the value as it was.
    WriteSettings(store.strSettingsFile, ChangedSettings(strFolder));
    // Valid settings were written just above, which leaves the layout as the only damaged part.
    // The length is given because the bytes include zeros, where a plain C string would end.
    const std::string badLayout("\x01\x00\x00", 3);
    WriteLayoutValue(badLayout);
    pFrame = Open(store);
    if (pFrame != nullptr) {
        Check(pFrame->GetStartNotice() == IDS_NOTICE_BAD_TOOLBAR, "a damaged layout is noticed");
        Check(StatusLine(pFrame) == LoadText(IDS_NOTICE_BAD_TOOLBAR), "and named in the status");
        Check(Layout(pFrame) == defaultLayout, "the default toolbar is shown");
        Check(pFrame->GetSettings().strNotes == kNotes, "the settings still load");
        Quit(pFrame);
    }
    Check(ReadLayoutValue() == badLayout, "the damaged layout is kept");
    Check(!goodLayout.empty(), "the layout was stored");

    ClearState(store);
    return g_nFailures == 0 ? 0 : 1;
}

// Runs in the second process on the state FirstRun saved. It clears nothing, as the first process
// still needs that state.
int Restarted(const char* pszLayout, const char* pszPicture)
{
    const BrowserStore store = SelfTestStore();
    CMainFrame* pFrame = Open(store);
    if (pFrame == nullptr)
        return 1;
    Check(pFrame->GetStartNotice() == IDS_NOTICE_RESTORED, "the start says restored");
    Check(StatusLine(pFrame) == LoadText(IDS_NOTICE_RESTORED), "the status line says restored");
    Check(Layout(pFrame) == pszLayout, "the customized toolbar is back");
    // Refers to the frame's own settings, so it is used only before Quit.
    const BrowserSettings& settings = pFrame->GetSettings();
    Check(settings.bShowHidden && settings.strNotes == kNotes, "the settings are back");
    Check(settings.strStartFolder == DemoFolder() && pFrame->GetFolder() == DemoFolder(),
          "the start folder is listed");
    CRect rect;
    pFrame->GetWindowRect(&rect);
    // MoveWindow took a place and a size: 60 + 640 gives the right edge 700, and 40 + 420 gives
    // the bottom edge 460.
    Check(rect == CRect(60, 40, 700, 460), "the window is where it was");
    if (pszPicture != nullptr)
        Check(WritePicture(pFrame->m_hWnd, pszPicture), "the picture is written");
    Quit(pFrame);
    return g_nFailures == 0 ? 0 : 1;
}

}  // namespace

// Each flag takes the argument after it; a flag at the very end and unknown arguments are ignored.
// The picture flag alone leads to FirstRun, which passes it on.
int RunSelfTest(int argc, char** argv)
{
    const char* pszPicture = nullptr;
    const char* pszLayout = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], kPictureFlag) == 0 && i + 1 < argc)
            pszPicture = argv[++i];
        else if (std::strcmp(argv[i], kRestartFlag) == 0 && i + 1 < argc)
            pszLayout = argv[++i];
    }
    int nResult = pszLayout != nullptr ? Restarted(pszLayout, pszPicture) : FirstRun(pszPicture);
    std::fprintf(stderr, "selftest: %s%s\n", pszLayout != nullptr ? "second start: " : "",
                 nResult == 0 ? "passed" : "FAILED");
    return nResult;
}
