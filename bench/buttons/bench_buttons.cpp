// Paints, alternating, through WM_PRINTCLIENT into one 32-bpp DIB:
//  1. 100 bitmap buttons (normal look, image and caption) against 100 plain push buttons that
//     show the same image (BM_SETIMAGE) and caption (goal: at most 2.0);
//  2. 30 alpha buttons with 32-pixel alpha icons against a 30-button alpha toolbar with the
//     same icons (goal: at most 1.5).
// Prints the median time of each and their ratio.
//   wine-run bench_buttons.exe [rounds]
#include <afxext.h>

#include <AlphaButton.h>
#include <AlphaToolBar.h>

#include "../bench_clock.h"
#include "../bench_surface.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

const int kButtons = 100;
const int kAlphaButtons = 30;
const UINT kImage16 = 101;
const UINT kImage32 = 102;
// The module's icons that hold a single 32-pixel image.
const UINT kIcons[] = {288, 291};

double PaintAll(const std::vector<HWND>& windows, HDC dc)
{
    const double start = BenchSeconds();
    for (HWND hwnd : windows)
        SendMessageA(hwnd, WM_PRINTCLIENT, (WPARAM)dc, PRF_CLIENT);
    GdiFlush();
    return BenchSeconds() - start;
}

// Times both sets alternately after a discarded warm-up; prints and returns the ratio a/b.
double Compare(const char* pszA, const std::vector<HWND>& a, const char* pszB,
               const std::vector<HWND>& b, HDC dc, int rounds, double goal)
{
    for (int i = 0; i < 10; ++i) {
        PaintAll(a, dc);
        PaintAll(b, dc);
    }
    std::vector<double> timesA, timesB;
    for (int i = 0; i < rounds; ++i) {
        timesA.push_back(PaintAll(a, dc));
        timesB.push_back(PaintAll(b, dc));
    }
    const double ta = BenchMedian(timesA), tb = BenchMedian(timesB);
    std::printf("%s: %.1f us per paint\n", pszA, ta * 1e6);
    std::printf("%s: %.1f us per paint\n", pszB, tb * 1e6);
    std::printf("ratio: %.2f (goal <= %.2f)\n", ta / tb, goal);
    return ta / tb;
}

// The bitmap buttons' parent: owner-draw requests are reflected to the buttons.
class CHost : public CWnd {
public:
    BOOL CreateHost(int cx, int cy)
    {
        return CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP, 0, 0, cx, cy, nullptr,
                        nullptr);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);
    HINSTANCE hModule = GetModuleHandleA("quarnui.dll");
    HINSTANCE hSelf = GetModuleHandleA(nullptr);
    HFONT hFont = (HFONT)GetStockObject(DEFAULT_GUI_FONT);

    CHost host;
    if (!host.CreateHost(1000, 800))
        return 1;
    std::vector<std::unique_ptr<COXBitmapButton>> bitmapButtons;
    std::vector<HWND> bitmapWindows, plainWindows;
    HBITMAP hImage = (HBITMAP)LoadImageA(hSelf, MAKEINTRESOURCEA(kImage16), IMAGE_BITMAP, 0, 0, 0);
    for (int i = 0; i < kButtons; ++i) {
        const CRect rect(i % 10 * 90, i / 10 * 30, i % 10 * 90 + 86, i / 10 * 30 + 26);
        auto button = std::make_unique<COXBitmapButton>();
        if (!button->Create("Open", WS_CHILD | WS_VISIBLE, rect, &host, 1000 + i))
            return 1;
        button->SetFont(CFont::FromHandle(hFont), FALSE);
        button->LoadBitmap(kImage16);
        bitmapWindows.push_back(button->m_hWnd);
        bitmapButtons.push_back(std::move(button));
        HWND plain = CreateWindowExA(0, "BUTTON", "Open", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                     rect.left, rect.top + 400, rect.Width(), rect.Height(),
                                     host.m_hWnd, nullptr, nullptr, nullptr);
        SendMessageA(plain, WM_SETFONT, (WPARAM)hFont, FALSE);
        SendMessageA(plain, BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)hImage);
        plainWindows.push_back(plain);
    }

    // The alpha toolbar and the alpha buttons show the same 32-pixel icons.
    CFrameWnd* frame = new CFrameWnd;
    if (!frame->Create(nullptr, "bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1400, 300)))
        return 1;
    CAlphaToolBar bar;
    if (!bar.Create(frame))
        return 1;
    bar.ModifyStyle(0, TBSTYLE_FLAT);
    std::vector<BARRESOURCEINFO> definitions;
    CArray<UINT, UINT> commands;
    for (int i = 0; i < kAlphaButtons; ++i) {
        BARRESOURCEINFO info = {UINT(2000 + i), kIcons[i % 2], 0, 0, TRUE, FALSE, TRUE, 0, 0};
        definitions.push_back(info);
        commands.Add(info.nCommandID);
    }
    bar.SetResourceInfo(hModule, nullptr, definitions.data(), kAlphaButtons, "TICON",
                        ALPHABAR_LARGE, ALPHABAR_NOTEXT);
    bar.ResetToolBar(&commands, ALPHABAR_LARGE, ALPHABAR_NOTEXT);
    std::vector<std::unique_ptr<CAlphaButton>> alphaButtons;
    std::vector<HWND> alphaWindows, barWindows = {bar.GetSafeHwnd()};
    for (int i = 0; i < kAlphaButtons; ++i) {
        auto button = std::make_unique<CAlphaButton>();
        if (!button->Create("", WS_CHILD | WS_VISIBLE, CRect(i * 44, 0, i * 44 + 42, 42), &host,
                            3000 + i))
            return 1;
        button->LoadBitmap(kImage32);
        button->SetTrackLook(TRUE);
        button->SetAlphaImage(hModule, "TICON", kIcons[i % 2]);
        alphaWindows.push_back(button->m_hWnd);
        alphaButtons.push_back(std::move(button));
    }

    const BenchSurface surface(1400, 60);
    const HDC dc = surface.GetDC();

    Compare("100 bitmap buttons", bitmapWindows, "100 push buttons with BM_SETIMAGE", plainWindows,
            dc, rounds, 2.0);
    Compare("30 alpha buttons", alphaWindows, "alpha toolbar of 30 buttons", barWindows, dc, rounds,
            1.5);

    alphaButtons.clear();
    bitmapButtons.clear();
    bar.DestroyWindow();
    frame->DestroyWindow();
    host.DestroyWindow();
    DeleteObject(hImage);
    return 0;
}
