// Paints a 20-column flat header and the platform's header with the same items
// (text, a sort arrow on one column, mixed alignments) through WM_PRINTCLIENT
// into one 32-bpp DIB, alternating, and prints the median time of each and
// their ratio (goal: at most 1.5).
//   wine-run bench_flatheader.exe [rounds]
#include <afxcmn.h>
#include <afxwin.h>

#include <FlatHeaderCtrl.h>

#include "../bench_clock.h"
#include "../bench_surface.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const int kColumns = 20;
const int kWidth = 1600;
// The columns share the width evenly, 1600 / 20 = 80 pixels each, so they fill the header exactly.
const int kHeight = 24;

double PaintOnce(HWND hwnd, HDC dc)
{
    const double start = BenchSeconds();
    SendMessageA(hwnd, WM_PRINTCLIENT, (WPARAM)dc, PRF_CLIENT);
    // GDI may batch drawing calls, so the flush makes pending ones finish inside this sample
    // instead of spilling into the next.
    GdiFlush();
    return BenchSeconds() - start;
}

// Gives either header the same font and items; bFlat only leaves out the sort arrow, which main
// sets on the flat header through SetSortColumn.
void Fill(HWND hwnd, bool bFlat)
{
    SendMessageA(hwnd, WM_SETFONT, (WPARAM)GetStockObject(DEFAULT_GUI_FONT), FALSE);
    const int formats[] = {HDF_LEFT, HDF_RIGHT, HDF_CENTER};
    for (int i = 0; i < kColumns; ++i) {
        char text[32];
        wsprintfA(text, "Column %d", i + 1);
        HDITEMA hdi = {};
        hdi.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
        hdi.pszText = text;
        hdi.cxy = kWidth / kColumns;
        // Alignments repeat every three columns: index 2, captioned "Column 3", is centered and is
        // the one that carries the arrow.
        hdi.fmt = formats[i % 3] | HDF_STRING | (!bFlat && i == 2 ? HDF_SORTUP : 0);
        SendMessageA(hwnd, HDM_INSERTITEMA, i, (LPARAM)&hdi);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // atoi yields 0 for text that is no number; at least one round must run, because BenchMedian
    // indexes into its samples.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&icc);

    HWND host = CreateWindowExA(0, "STATIC", "bench", WS_POPUP, 0, 0, kWidth, 100, nullptr, nullptr,
                                nullptr, nullptr);
    CFlatHeaderCtrl flat;
    if (!flat.Create(WS_CHILD | WS_VISIBLE | HDS_HORZ | HDS_BUTTONS, CRect(0, 0, kWidth, kHeight),
                     CWnd::FromHandle(host), 1))
        return 1;
    Fill(flat.m_hWnd, true);
    flat.SetSortColumn(2, TRUE);
    HWND plain = CreateWindowExA(0, WC_HEADERA, "", WS_CHILD | WS_VISIBLE | HDS_HORZ | HDS_BUTTONS,
                                 0, kHeight, kWidth, kHeight, host, nullptr, nullptr, nullptr);
    Fill(plain, false);

    // One header high: both headers print at the same origin, each over the other's last output.
    const BenchSurface surface(kWidth, kHeight);
    const HDC dc = surface.GetDC();

    std::vector<double> flatTimes, plainTimes;
    // These ten rounds are discarded, so first-use costs stay out of the samples.
    for (int i = 0; i < 10; ++i) {
        PaintOnce(flat.m_hWnd, dc);
        PaintOnce(plain, dc);
    }
    for (int i = 0; i < rounds; ++i) {
        flatTimes.push_back(PaintOnce(flat.m_hWnd, dc));
        plainTimes.push_back(PaintOnce(plain, dc));
    }
    // With the default 300 rounds this takes sorted element 150, the upper of the two middle
    // samples.
    const double f = BenchMedian(flatTimes), p = BenchMedian(plainTimes);
    std::printf("flat header:     %.1f us per paint of %d columns\n", f * 1e6, kColumns);
    std::printf("platform header: %.1f us per paint of %d columns\n", p * 1e6, kColumns);
    std::printf("ratio flat/platform: %.2f (goal <= 1.50)\n", f / p);

    // The children go before their parent, while the flat object still exists.
    flat.DestroyWindow();
    DestroyWindow(plain);
    DestroyWindow(host);
    return 0;
}
