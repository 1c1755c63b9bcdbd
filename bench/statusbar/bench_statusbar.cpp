// Times 100,000 progress updates of a progress pane against the same range and position messages
// sent to a plain progress control of the same size, and 100,000 pane-text updates of the
// extended status bar against the class library's plain status bar. The frame stays hidden: a
// shown progress control repaints itself on every position (about 3 ms under Wine), the same for
// both, which would bury the cost the bar adds. Rounds alternate after a discarded warm-up; each
// line gives the median time of a round and the ratio (goal: at most 1.3). Last, 10,000 drawings
// of a 16-pixel bitmap pane with a transparent colour into a 32-bpp DIB against as many
// TransparentBlt copies of the same bitmap to the same place.
//   wine-run bench_statusbar.exe [rounds]
#include <afxext.h>
#include <afxcmn.h>

#include <OXStatusBar.h>

#include "../bench_clock.h"
#include "../bench_surface.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

const int kUpdates = 100000;
const int kDrawings = 10000;
const UINT kSquareBitmap = 101;

// Opens the pane drawing to the benchmark.
class CBenchStatusBar : public COXStatusBar {
public:
    using COXStatusBar::DrawStatusBmp;
};

double Time(const std::function<void()>& run)
{
    const double start = BenchSeconds();
    run();
    return BenchSeconds() - start;
}

void Compare(const char* pszName, const char* pszBaseline, int rounds,
             const std::function<void()>& ours, const std::function<void()>& plain,
             int nCount = kUpdates, double goal = 1.3)
{
    ours();
    plain();
    std::vector<double> oursTimes, plainTimes;
    for (int i = 0; i < rounds; i++) {
        oursTimes.push_back(Time(ours));
        plainTimes.push_back(Time(plain));
    }
    const double o = BenchMedian(oursTimes), p = BenchMedian(plainTimes);
    std::printf("%s: %.0f ns each; %s: %.0f ns; ratio %.2f (goal <= %.2f)\n", pszName,
                o * 1e9 / nCount, pszBaseline, p * 1e9 / nCount, o / p, goal);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&icc);

    CFrameWnd* pFrame = new CFrameWnd;
    if (!pFrame->Create(nullptr, "bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 300)))
        return 1;
    const UINT indicators[] = {0, 0, 0};
    CBenchStatusBar bar;
    CStatusBar plainBar;
    if (!bar.Create(pFrame) || !bar.SetIndicators(indicators, 3) || !plainBar.Create(pFrame) ||
        !plainBar.SetIndicators(indicators, 3))
        return 1;
    for (CStatusBar* pBar : {static_cast<CStatusBar*>(&bar), &plainBar}) {
        pBar->SetPaneInfo(0, 0, SBPS_STRETCH, 100);
        pBar->SetPaneInfo(1, 0, SBPS_NORMAL, 100);
        pBar->SetPaneInfo(2, 0, SBPS_NORMAL, 200);
    }
    bar.SetPaneInfo(2, 0, PANE_STYLE_PROGRESS, 200);
    pFrame->RecalcLayout();
    if (!bar.SetUpBar(2, 0, FALSE))
        return 1;
    HWND hPaneProgress = ::GetDlgItem(bar.m_hWnd, 2);
    if (hPaneProgress == nullptr)
        return 1;
    CRect rect;
    ::GetWindowRect(hPaneProgress, &rect);
    CProgressCtrl plainProgress;
    if (!plainProgress.Create(WS_CHILD | WS_VISIBLE, CRect(CPoint(10, 10), rect.Size()), pFrame, 1))
        return 1;

    char texts[16][16];
    for (int i = 0; i < 16; i++)
        std::sprintf(texts[i], "Line %d", i * 37);

    Compare(
        "progress pane", "plain progress control", rounds,
        [&] {
            for (int i = 0; i < kUpdates; i++)
                bar.SetBarProgress(2, 0, kUpdates, (DWORD)i);
        },
        [&] {
            for (int i = 0; i < kUpdates; i++) {
                plainProgress.SendMessage(PBM_SETRANGE32, 0, kUpdates);
                plainProgress.SendMessage(PBM_SETPOS, (WPARAM)i);
            }
        });
    Compare(
        "pane text", "class library status bar", rounds,
        [&] {
            for (int i = 0; i < kUpdates; i++)
                bar.SetPaneText(1, texts[i & 15]);
        },
        [&] {
            for (int i = 0; i < kUpdates; i++)
                plainBar.SetPaneText(1, texts[i & 15]);
        });

    if (!bar.SetPaneBitmap(1, kSquareBitmap, COXStatusBar::EO_CENTER, RGB(255, 0, 255), FALSE))
        return 1;
    CRect pane;
    bar.GetItemRect(1, &pane);
    BenchSurface surface(pane.right + 20, pane.bottom + 20);
    CDC* pDC = CDC::FromHandle(surface.GetDC());
    CBitmap square;
    if (!square.LoadBitmap(kSquareBitmap))
        return 1;
    CDC squareDC;
    squareDC.CreateCompatibleDC(pDC);
    CBitmap* pOldSquare = squareDC.SelectObject(&square);
    const CPoint at(pane.CenterPoint() - CPoint(8, 8));
    Compare(
        "bitmap pane drawing", "TransparentBlt of the bitmap", rounds,
        [&] {
            for (int i = 0; i < kDrawings; i++)
                bar.DrawStatusBmp(pDC, 1, SBPS_NORMAL);
        },
        [&] {
            for (int i = 0; i < kDrawings; i++)
                ::TransparentBlt(surface.GetDC(), at.x, at.y, 16, 16, squareDC.m_hDC, 0, 0, 16, 16,
                                 RGB(255, 0, 255));
        },
        kDrawings, 1.5);
    squareDC.SelectObject(pOldSquare);

    plainProgress.DestroyWindow();
    bar.DestroyWindow();
    plainBar.DestroyWindow();
    pFrame->DestroyWindow();
    return 0;
}
