// Relaying 100,000 mouse moves over ten tools to the module's tooltip and, in the same run, the
// same moves to the platform's tooltip control, under Wine.
//
// The tools are ten child windows side by side in a visible owner; the moves sweep back and
// forth along the row, a few pixels apart, so that they stay on one tool for a while and then
// cross to the next. Each move is the message a host's loop hands over: the child under the
// point, its client coordinates and the screen point. No message is pumped while timing, so
// neither tip shows; both only start and stop their delay timers as the tools change.
//
// Printed: the time per move of each, and the module's against the platform's (goal: at most
// 2 times).
#include <afxwin.h>
#include <afxcmn.h>

#include <OXToolTipCtrl.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "../bench_clock.h"

namespace {

const int kTools = 10;
const int kToolWidth = 60;
const int kToolHeight = 30;
const int kMoves = 100000;
const int kOwnerX = 20, kOwnerY = 20;

std::vector<MSG> MakeMoves(const std::vector<HWND>& tools)
{
    std::vector<MSG> moves(kMoves);
    const int span = kTools * kToolWidth;
    for (int i = 0; i < kMoves; i++) {
        // A triangle wave across the row, 3 pixels a move.
        int x = (i * 3) % (2 * span);
        if (x >= span)
            x = 2 * span - 1 - x;
        int y = 5 + (i % 20);
        int tool = x / kToolWidth;
        MSG& msg = moves[i];
        msg.hwnd = tools[tool];
        msg.message = WM_MOUSEMOVE;
        msg.wParam = 0;
        msg.lParam = MAKELPARAM(x - tool * kToolWidth, y);
        msg.time = 0;
        msg.pt.x = kOwnerX + x;
        msg.pt.y = kOwnerY + y;
    }
    return moves;
}

}  // namespace

int main()
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    if (!AfxWinInit(::GetModuleHandleA(nullptr), nullptr, ::GetCommandLineA(), SW_SHOWNORMAL))
        return 3;

    LPCTSTR cls =
        AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1));
    CWnd owner;
    owner.CreateEx(0, cls, "owner", WS_POPUP | WS_VISIBLE, kOwnerX, kOwnerY, kTools * kToolWidth,
                   kToolHeight + 20, nullptr, nullptr);
    std::vector<CWnd*> toolWnds;
    std::vector<HWND> tools;
    for (int i = 0; i < kTools; i++) {
        CWnd* pTool = new CWnd;
        pTool->CreateEx(0, cls, "", WS_CHILD | WS_VISIBLE, i * kToolWidth, 0, kToolWidth,
                        kToolHeight, owner.m_hWnd, (HMENU)(UINT_PTR)(100 + i));
        toolWnds.push_back(pTool);
        tools.push_back(pTool->m_hWnd);
    }

    COXToolTipCtrl ours;
    ours.Create(&owner);
    CToolTipCtrl platform;
    platform.Create(&owner);
    char text[32];
    for (int i = 0; i < kTools; i++) {
        std::snprintf(text, sizeof(text), "Tool %d", i);
        ours.AddTool(toolWnds[i], text, nullptr, 1);
        platform.AddTool(toolWnds[i], text);
    }

    std::vector<MSG> moves = MakeMoves(tools);
    auto relay = [&](auto& tip, int first, int count) {
        double start = BenchSeconds();
        for (int i = first; i < first + count; i++)
            tip.RelayEvent(&moves[i]);
        return BenchSeconds() - start;
    };

    // A discarded warm-up of each; then each run relays all the moves in slices, the two taking
    // turns slice by slice so that both share whatever load the machine has.
    relay(ours, 0, kMoves);
    relay(platform, 0, kMoves);
    const int kSlice = 5000;
    double bestOurs = 1e300, bestPlatform = 1e300;
    for (int run = 0; run < 3; run++) {
        double totalOurs = 0, totalPlatform = 0;
        for (int first = 0; first < kMoves; first += kSlice) {
            totalOurs += relay(ours, first, kSlice);
            totalPlatform += relay(platform, first, kSlice);
        }
        bestOurs = std::min(bestOurs, totalOurs);
        bestPlatform = std::min(bestPlatform, totalPlatform);
    }

    double ratio = bestOurs / bestPlatform;
    std::printf("RelayEvent, %d mouse moves over %d tools: %.3f us a move\n", kMoves, kTools,
                1e6 * bestOurs / kMoves);
    std::printf("platform tooltip, the same moves:          %.3f us a move\n",
                1e6 * bestPlatform / kMoves);
    std::printf("ratio: %.2f x (goal: at most 2 x: %s)\n", ratio, ratio <= 2.0 ? "met" : "missed");

    platform.DestroyWindow();
    ours.DestroyWindow();
    owner.DestroyWindow();
    for (CWnd* pTool : toolWnds)
        delete pTool;
    return 0;
}
