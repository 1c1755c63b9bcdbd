// Gallery host, a class-library application like any host of the module. With a screen it opens
// a window listing every page; with --render <folder> it renders every page to <folder>/<id>.png
// and prints each path.
#include <afxdisp.h>
#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "gallery.h"
#include "capture/capture.h"

namespace {

// Pages register from static objects in other sources, whose construction order against this one
// is not fixed. A local static is built on first use, so the list exists whenever the first
// registrar runs.
std::vector<GalleryPage>& Pages()
{
    static std::vector<GalleryPage> pages;
    return pages;
}

const int kListWidth = 180;
const int kWidth = 1000;
const int kHeight = 720;

// These stay null until main or ShowPage fills them, and FrameProc tests g_list and g_page because
// the frame receives messages before either exists.
HWND g_frame = nullptr;
HWND g_list = nullptr;
HWND g_page = nullptr;

// OnIdle passes on a count one higher: the first idle call, 0, reaches the base class as 1 and so
// misses the pass that runs at 0.
class CGalleryApp : public CWinApp {
public:
    CGalleryApp() : CWinApp("quarnui gallery") {}
    BOOL InitInstance() override { return TRUE; }
    // The gallery has no command handlers: the idle command-update pass would disable every
    // toolbar button. Pages set the states they show; idle time only frees temporary objects.
    BOOL OnIdle(LONG lCount) override { return CWinApp::OnIdle(lCount + 1); }
};

// The class library expects the application object to exist before AfxWinInit is called, hence a
// global.
CGalleryApp theApp;
// The main window as the application knows it; the window keeps its own procedure.
CWnd theFrame;

RECT PageArea(HWND frame)
{
    RECT rc;
    GetClientRect(frame, &rc);
    rc.left = kListWidth;
    return rc;
}

// The old window goes first, and g_page is cleared before the next create call so that a WM_SIZE
// arriving meanwhile cannot move a destroyed window.
void ShowPage(size_t index)
{
    if (g_page)
        DestroyWindow(g_page);
    g_page = nullptr;
    // With no selection the list box returns -1, which as size_t is larger than any index, so the
    // area simply stays empty.
    if (index < Pages().size())
        g_page = Pages()[index].create(g_frame, PageArea(g_frame));
}

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_COMMAND:
        if (reinterpret_cast<HWND>(lParam) == g_list && HIWORD(wParam) == LBN_SELCHANGE)
            ShowPage(size_t(SendMessageA(g_list, LB_GETCURSEL, 0, 0)));
        return 0;
    case WM_SIZE:
        // The list keeps its width and takes the new client height from the high word; the page
        // gets whatever is left.
        if (g_list)
            MoveWindow(g_list, 0, 0, kListWidth, HIWORD(lParam), TRUE);
        if (g_page) {
            RECT a = PageArea(hwnd);
            MoveWindow(g_page, a.left, a.top, a.right - a.left, a.bottom - a.top, TRUE);
        }
        return 0;
    case WM_DESTROY:
        // Ends theApp.Run when the user closes the window.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK CaptionProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT rc;
        GetClientRect(hwnd, &rc);
        char text[256];
        GetWindowTextA(hwnd, text, sizeof(text));
        HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(40, 60, 110));
        DrawTextA(dc, text, -1, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        // The bottom pixel row becomes the underline: row 19 in the 20-pixel windows that
        // CreateCaption makes.
        RECT line = {rc.left, rc.bottom - 1, rc.right, rc.bottom};
        HBRUSH brush = CreateSolidBrush(RGB(170, 185, 215));
        FillRect(dc, &line, brush);
        DeleteObject(brush);
        SelectObject(dc, old);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void RegisterClasses()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = FrameProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // A system colour given in place of a class brush must be its index plus one.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "QuarnGalleryFrame";
    RegisterClassA(&wc);
    wc.lpfnWndProc = CaptionProc;
    // Without a class brush nothing is erased, so the transparent text is drawn over what the
    // parent has painted. The instance and cursor set above carry over to this second class.
    wc.hbrBackground = nullptr;
    wc.style = CS_PARENTDC;
    wc.lpszClassName = "QuarnGalleryCaption";
    RegisterClassA(&wc);
}

// Pumps as the application's own loop would, idle processing included.
void Pump(DWORD ms)
{
    // Elapsed time is taken as an unsigned difference, which stays right even if the tick count
    // wraps during the wait.
    DWORD start = GetTickCount();
    MSG msg;
    do {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // TRUE means the message was already handled there, so dispatching it as well would
            // process it twice.
            if (!theApp.PreTranslateMessage(&msg)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
        for (LONG count = 0; theApp.OnIdle(count); ++count) {
        }
        Sleep(5);
    } while (GetTickCount() - start < ms);
}

// Shows the pages in turn and returns the number of pictures written, extras included. A page that
// cannot be captured is reported and the rest still run.
int Render(const std::string& folder)
{
    int written = 0;
    for (size_t i = 0; i < Pages().size(); ++i) {
        // Setting the selection from code sends no LBN_SELCHANGE, so ShowPage has to be called
        // directly.
        SendMessageA(g_list, LB_SETCURSEL, i, 0);
        ShowPage(i);
        // Gives the new page time to paint and settle before the capture.
        Pump(150);
        std::string path = folder + "/" + Pages()[i].id + ".png";
        if (quarn::CaptureWindowToPng(g_frame, path)) {
            ReportPicture(path.c_str());
            ++written;
        } else {
            std::fprintf(stderr, "could not render page %s\n", Pages()[i].id);
        }
        // Extras are rendered while their page is still up, because the next ShowPage destroys it.
        if (Pages()[i].renderExtras)
            written += Pages()[i].renderExtras(g_page, folder.c_str());
    }
    return written;
}

}  // namespace

void RegisterGalleryPage(const GalleryPage& page)
{
    // Runs before main for static registrars. The copy holds the same string pointers, so the id
    // and title must stay valid for the whole run.
    Pages().push_back(page);
}

void ReportPicture(const char* path)
{
    std::printf("%s\n", path);
    // Output to a pipe is buffered; flushing hands over each path at once and keeps it if a later
    // page crashes.
    std::fflush(stdout);
}

// RDW_UPDATENOW paints before RedrawWindow returns, so the capture needs no message pumping in
// between.
int RenderPopupPicture(HWND top, HWND popup, const char* folder, const char* name)
{
    ::RedrawWindow(top, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ::RedrawWindow(popup, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const std::string path = std::string(folder) + "/" + name + ".png";
    if (!quarn::CaptureWindowsToPng({top, popup}, path))
        return 0;
    ReportPicture(path.c_str());
    return 1;
}

HWND CreateCaption(HWND parent, const char* text, int x, int y, int width)
{
    // The class must be registered first; main does so before it creates any page.
    return CreateWindowExA(0, "QuarnGalleryCaption", text, WS_CHILD | WS_VISIBLE, x, y, width, 20,
                           parent, nullptr, GetModuleHandleA(nullptr), nullptr);
}

int main(int argc, char** argv)
{
    // Stays empty when --render is the last argument, and the gallery then opens interactively.
    std::string renderFolder;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--render") == 0 && i + 1 < argc)
            renderFolder = argv[++i];

    INITCOMMONCONTROLSEX icc = {sizeof(icc),
                                ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_USEREX_CLASSES};
    InitCommonControlsEx(&icc);
    OleInitialize(nullptr);
    // The program starts in main rather than the class library's WinMain, so it has to initialize
    // the library itself.
    if (!AfxWinInit(GetModuleHandleA(nullptr), nullptr, GetCommandLineA(), SW_SHOWNORMAL) ||
        !theApp.InitInstance())
        return 3;
    AfxEnableControlContainer();
    RegisterClasses();
    // Registration order varies with the link, so sorting by id fixes it. This must come before
    // the list is filled, because a list index is used directly as an index into Pages().
    std::stable_sort(
        Pages().begin(), Pages().end(),
        [](const GalleryPage& a, const GalleryPage& b) { return std::strcmp(a.id, b.id) < 0; });

    g_frame = CreateWindowExA(0, "QuarnGalleryFrame", "quarnui gallery",
                              WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, kWidth, kHeight, nullptr,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
    // LBS_SORT is left out on purpose of the index: the items must keep the order of Pages().
    g_list = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "",
                             WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, 0, 0, kListWidth,
                             kHeight, g_frame, nullptr, GetModuleHandleA(nullptr), nullptr);
    theFrame.Attach(g_frame);
    theApp.m_pMainWnd = &theFrame;
    SendMessageA(g_list, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 FALSE);
    for (const GalleryPage& p : Pages())
        SendMessageA(g_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p.title));
    ShowWindow(g_frame, SW_SHOW);

    int result = 0;
    if (!renderFolder.empty()) {
        // One written picture is enough for exit code 0, even if other pages failed.
        result = Render(renderFolder) > 0 ? 0 : 1;
        // Run is not entered in this mode, so the window is destroyed and ExitInstance called by
        // hand.
        DestroyWindow(g_frame);
        theApp.ExitInstance();
    } else {
        SendMessageA(g_list, LB_SETCURSEL, 0, 0);
        ShowPage(0);
        theApp.Run();  // ends with ExitInstance
    }
    // The window is already gone; detaching keeps the destructor of theFrame from trying to
    // destroy it again.
    theFrame.Detach();
    theApp.m_pMainWnd = nullptr;
    AfxWinTerm();
    OleUninitialize();
    return result;
}
