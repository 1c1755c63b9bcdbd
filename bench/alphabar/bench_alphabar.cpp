// Paints a 30-button alpha toolbar and a plain toolbar of the same control, with a 32-bit image
// list of the same 32-pixel icons, through WM_PRINTCLIENT into one 32-bpp DIB, alternating, and
// prints the median time of each and their ratio (goal: at most 1.2). Then loads stored layouts
// of a hundredth, a tenth and all of the most buttons a stored layout may hold on a bar of 2,500
// definitions and prints the time per entry of each (goal: the largest at most 2x the smallest).
//   wine-run bench_alphabar.exe [rounds]
#include <afxext.h>

#include <AlphaToolBar.h>

#include "../bench_clock.h"
#include "../bench_surface.h"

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

// Enough definitions that a stored layout may hold 10,000 buttons. They have no icon and no
// label: loading touches neither.
const int kLayoutDefinitions = 2500;
const char kLayoutKey[] = "Software\\QuarnBench\\BarState";

// One defined command in every four entries, the others separators and commands the bar no
// longer defines (a layout saved by another version of the host): the same mix at every length.
std::vector<BYTE> StoredLayout(int nEntries)
{
    std::vector<BYTE> value;
    auto put = [&value](DWORD word) {
        for (int i = 0; i < 4; ++i)
            value.push_back(BYTE(word >> (8 * i)));
    };
    for (int i = 0; i < nEntries; ++i) {
        if (i % 4 == 0)
            put(DWORD(1000 + (i / 4) % kLayoutDefinitions));
        else if (i % 4 == 2)
            put(DWORD(90000 + i));
        else
            put(0);
    }
    put(ALPHABAR_LARGE);
    put(ALPHABAR_TEXTRIGHT);
    return value;
}

// The least the control itself needs to show a layout, into a fresh plain toolbar: the buttons
// appended in runs of 256, as the bar does, and each defined command given its width once its
// run is in (every width lays out the buttons already there); the best of `rounds`.
double ControlAlone(HWND parent, const std::vector<BYTE>& value, int rounds)
{
    const size_t run = 256;
    const size_t entries = value.size() / 4 - 2;
    std::vector<TBBUTTON> buttons(entries);
    std::vector<size_t> sized;
    for (size_t i = 0; i < entries; ++i) {
        DWORD word;
        std::memcpy(&word, &value[4 * i], 4);
        buttons[i] = TBBUTTON{};
        buttons[i].idCommand = int(word);
        buttons[i].fsState = TBSTATE_ENABLED;
        buttons[i].fsStyle = word == 0 ? TBSTYLE_SEP : 0;
        if (word >= 1000 && word < 1000 + kLayoutDefinitions && i / 4 < kLayoutDefinitions)
            sized.push_back(i);
    }
    double best = 1e30;
    for (int round = 0; round < rounds; ++round) {
        HWND plain = CreateWindowExA(0, TOOLBARCLASSNAMEA, "",
                                     WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | CCS_NOPARENTALIGN |
                                         CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE,
                                     0, 0, 1400, 46, parent, nullptr, nullptr, nullptr);
        SendMessageA(plain, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
        double start = BenchSeconds();
        size_t next = 0;
        for (size_t first = 0; first < entries; first += run) {
            const size_t end = std::min(entries, first + run);
            SendMessageA(plain, TB_ADDBUTTONSA, end - first, (LPARAM)&buttons[first]);
            for (; next < sized.size() && sized[next] < end; ++next) {
                TBBUTTONINFOA info = {};
                info.cbSize = sizeof(info);
                info.dwMask = TBIF_SIZE | TBIF_BYINDEX;
                info.cx = 48;
                SendMessageA(plain, TB_SETBUTTONINFOA, sized[next], (LPARAM)&info);
            }
        }
        best = std::min(best, BenchSeconds() - start);
        DestroyWindow(plain);
    }
    return best;
}

// The best time per entry of loading each length into a bar without buttons, as a host does at
// start-up. Short loads are repeated more: the machine's noise is larger against them.
void MeasureLayoutLoading(CFrameWnd* frame)
{
    std::vector<BARRESOURCEINFO> definitions;
    for (int i = 0; i < kLayoutDefinitions; ++i) {
        BARRESOURCEINFO info = {UINT(1000 + i), 0, 0, 0, i < 10, FALSE, TRUE, 0, 0};
        definitions.push_back(info);
    }
    CAlphaToolBar bar;
    if (!bar.Create(frame))
        return;
    bar.SetResourceInfo(nullptr, nullptr, definitions.data(), kLayoutDefinitions, "TICON",
                        ALPHABAR_LARGE, ALPHABAR_TEXTRIGHT);
    const int bound = bar.GetMaxStoredButtons();
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kLayoutKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return;
    std::printf("stored layouts on a bar of %d definitions (at most %d buttons):\n",
                kLayoutDefinitions, bound);
    double smallest = 1e30, largest = 0, aloneSmallest = 1e30, aloneLargest = 0;
    for (int entries : {bound / 100, bound / 10, bound}) {
        const std::vector<BYTE> value = StoredLayout(entries);
        RegSetValueExA(key, "Layout", 0, REG_BINARY, value.data(), DWORD(value.size()));
        double best = 1e30;
        int buttons = 0;
        const int rounds = std::max(3, 3000 / entries);
        for (int round = 0; round < rounds; ++round) {
            bar.ResetToolBar(nullptr, ALPHABAR_LARGE, ALPHABAR_TEXTRIGHT);
            double start = BenchSeconds();
            BOOL loaded = bar.LoadBarState(HKEY_CURRENT_USER, kLayoutKey, "Layout", TRUE);
            best = std::min(best, BenchSeconds() - start);
            buttons = loaded ? bar.GetToolBarCtrl().GetButtonCount() : -1;
        }
        const double alone = ControlAlone(frame->GetSafeHwnd(), value, rounds);
        const double perEntry = best * 1e6 / entries;
        smallest = std::min(smallest, perEntry);
        largest = std::max(largest, perEntry);
        aloneSmallest = std::min(aloneSmallest, alone / entries);
        aloneLargest = std::max(aloneLargest, alone / entries);
        std::printf("  %6d entries: %8.1f ms, %6.2f us per entry (%d buttons); the control alone "
                    "%6.2f us per entry, ratio %.2f\n",
                    entries, best * 1e3, perEntry, buttons, alone * 1e6 / entries, best / alone);
    }
    std::printf("ratio largest/smallest time per entry: %.2f (goal <= 2.00); the control alone "
                "%.2f\n",
                largest / smallest, aloneLargest / aloneSmallest);
    bar.ResetToolBar(nullptr, ALPHABAR_LARGE, ALPHABAR_TEXTRIGHT);
    RegCloseKey(key);
    RegDeleteKeyA(HKEY_CURRENT_USER, kLayoutKey);
    bar.DestroyWindow();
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

    const BenchSurface surface(1400, 60);
    const HDC dc = surface.GetDC();

    std::vector<double> alphaTimes, plainTimes;
    for (int i = 0; i < 10; ++i) {
        PaintOnce(alpha.GetSafeHwnd(), dc);
        PaintOnce(plain, dc);
    }
    for (int i = 0; i < rounds; ++i) {
        alphaTimes.push_back(PaintOnce(alpha.GetSafeHwnd(), dc));
        plainTimes.push_back(PaintOnce(plain, dc));
    }
    double a = BenchMedian(alphaTimes), p = BenchMedian(plainTimes);
    std::printf("alpha toolbar: %.1f us per paint of %d buttons\n", a * 1e6, kButtons);
    std::printf("plain toolbar: %.1f us per paint of %d buttons\n", p * 1e6, kButtons);
    std::printf("ratio alpha/plain: %.2f (goal <= 1.20)\n", a / p);

    DestroyWindow(host);
    ImageList_Destroy(images);
    for (HBITMAP h : owned)
        if (h != nullptr)
            DeleteObject(h);
    alpha.DestroyWindow();
    MeasureLayoutLoading(frame);
    frame->DestroyWindow();
    return 0;
}
