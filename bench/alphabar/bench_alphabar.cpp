// Paints a 30-button alpha toolbar and a plain toolbar of the same control, with a 32-bit image
// list of the same 32-pixel icons, through WM_PRINTCLIENT into one 32-bpp DIB, alternating, and
// prints the median time of each and their ratio (goal: at most 1.2).
//   wine-run bench_alphabar.exe [rounds]
#include <afxext.h>

#include <AlphaToolBar.h>

#include "../bench_clock.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const int kButtons = 30;
// The module's icons that hold a 32-pixel image.
const UINT kIcons[] = {177, 178, 180, 181, 182, 183, 184, 185, 186, 198, 201,
                       288, 291, 322, 335, 336, 337, 339, 349, 363, 367};
const int kIconCount = int(sizeof(kIcons) / sizeof(kIcons[0]));

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double PaintOnce(HWND hwnd, HDC dc)
{
    double start = BenchSeconds();
    SendMessageA(hwnd, WM_PRINTCLIENT, (WPARAM)dc, PRF_CLIENT);
    GdiFlush();
    return BenchSeconds() - start;
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);
    HINSTANCE hModule = GetModuleHandleA("quarnui.dll");

    std::vector<BARRESOURCEINFO> definitions;
    CArray<UINT, UINT> commands;
    for (int i = 0; i < kButtons; ++i) {
        BARRESOURCEINFO info = {
            UINT(1000 + i), kIcons[i % kIconCount], 0, 0, TRUE, FALSE, TRUE, 0, 0};
        definitions.push_back(info);
        commands.Add(info.nCommandID);
    }

    CFrameWnd* frame = new CFrameWnd;
    if (!frame->Create(nullptr, "bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1400, 200)))
        return 1;
    CAlphaToolBar alpha;
    if (!alpha.Create(frame))
        return 1;
    alpha.ModifyStyle(0, TBSTYLE_FLAT);
    alpha.SetResourceInfo(hModule, nullptr, definitions.data(), kButtons, "TICON", ALPHABAR_LARGE,
                          ALPHABAR_NOTEXT);
    alpha.ResetToolBar(&commands, ALPHABAR_LARGE, ALPHABAR_NOTEXT);

    // The plain bar: the same control class and button size, drawing from a 32-bit image list.
    HWND host = CreateWindowExA(0, "STATIC", "plain", WS_POPUP, 0, 0, 1400, 200, nullptr, nullptr,
                                nullptr, nullptr);
    HWND plain = CreateWindowExA(0, TOOLBARCLASSNAMEA, "",
                                 WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | CCS_NORESIZE |
                                     CCS_NOPARENTALIGN | CCS_NODIVIDER,
                                 0, 0, 1400, 46, host, nullptr, nullptr, nullptr);
    HIMAGELIST images = ImageList_Create(32, 32, ILC_COLOR32, kButtons, 1);
    std::vector<HBITMAP> owned;
    for (int i = 0; i < kButtons; ++i) {
        HBITMAP large = nullptr, largeGray = nullptr, small = nullptr, smallGray = nullptr;
        alpha.BuildBitmaps(hModule, kIcons[i % kIconCount], "TICON", large, largeGray, small,
                           smallGray, FALSE);
        ImageList_Add(images, large, nullptr);
        owned.insert(owned.end(), {large, largeGray, small, smallGray});
    }
    SendMessageA(plain, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageA(plain, TB_SETIMAGELIST, 0, (LPARAM)images);
    for (int i = 0; i < kButtons; ++i) {
        TBBUTTON button = {};
        button.iBitmap = i;
        button.idCommand = 1000 + i;
        button.fsState = TBSTATE_ENABLED;
        SendMessageA(plain, TB_ADDBUTTONSA, 1, (LPARAM)&button);
    }
    SendMessageA(plain, TB_SETBUTTONSIZE, 0, MAKELPARAM(42, 42));

    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 1400;
    bmi.bmiHeader.biHeight = 60;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP surface = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, surface);

    std::vector<double> alphaTimes, plainTimes;
    for (int i = 0; i < 10; ++i) {
        PaintOnce(alpha.GetSafeHwnd(), dc);
        PaintOnce(plain, dc);
    }
    for (int i = 0; i < rounds; ++i) {
        alphaTimes.push_back(PaintOnce(alpha.GetSafeHwnd(), dc));
        plainTimes.push_back(PaintOnce(plain, dc));
    }
    double a = Median(alphaTimes), p = Median(plainTimes);
    std::printf("alpha toolbar: %.1f us per paint of %d buttons\n", a * 1e6, kButtons);
    std::printf("plain toolbar: %.1f us per paint of %d buttons\n", p * 1e6, kButtons);
    std::printf("ratio alpha/plain: %.2f (goal <= 1.20)\n", a / p);

    SelectObject(dc, old);
    DeleteObject(surface);
    DeleteDC(dc);
    DestroyWindow(host);
    ImageList_Destroy(images);
    for (HBITMAP h : owned)
        if (h != nullptr)
            DeleteObject(h);
    alpha.DestroyWindow();
    frame->DestroyWindow();
    return 0;
}
