// Times 100,000 progress updates of a progress pane against the same range and position messages
// sent to a plain progress control of the same size, and 100,000 pane-text updates of the
// extended status bar against the class library's plain status bar. The frame stays hidden: a
// shown progress control repaints itself on every position (about 3 ms under Wine), the same for
// both, which would bury the cost the bar adds. Rounds alternate after a discarded warm-up; each
// line gives the median time of a round and the ratio (goal: at most 1.3).
//   wine-run bench_statusbar.exe [rounds]
#include <afxext.h>
#include <afxcmn.h>

#include <OXStatusBar.h>

#include "../bench_clock.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

const int kUpdates = 100000;

double Time(const std::function<void()>& run)
{
    const double start = BenchSeconds();
    run();
    return BenchSeconds() - start;
}

void Compare(const char* pszName, const char* pszBaseline, int rounds,
             const std::function<void()>& ours, const std::function<void()>& plain)
{
    ours();
    plain();
    std::vector<double> oursTimes, plainTimes;
    for (int i = 0; i < rounds; i++) {
        oursTimes.push_back(Time(ours));
        plainTimes.push_back(Time(plain));
    }
    const double o = BenchMedian(oursTimes), p = BenchMedian(plainTimes);
    std::printf("%s: %.0f ns per update; %s: %.0f ns; ratio %.2f (goal <= 1.30)\n", pszName,
                o * 1e9 / kUpdates, pszBaseline, p * 1e9 / kUpdates, o / p);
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
    COXStatusBar bar;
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

    plainProgress.DestroyWindow();
    bar.DestroyWindow();
    plainBar.DestroyWindow();
    pFrame->DestroyWindow();
    return 0;
}
