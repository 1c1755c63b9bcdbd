// Relayout cost of the layout manager for 100 and 1,000 children in one run, under Wine.
//
// The children sit in rows of ten: each row's first child is tied to the container's left edge,
// the others to their left neighbour's right edge, each right edge at a fraction of the
// container's width; each row hangs under the row above, the first under the container's top.
// Every child is fully constrained, so a pass reads no window and every resize moves them all.
//
// Printed: the cost of OnSize at both sizes and its growth (goal: at most 11 times for ten
// times the children), OnSize against a plain deferred batch of the same moves (the platform's
// share, which dominates under Wine), and the manager's own computation against one frame.
#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "../bench_clock.h"
#include "OXLayoutManager.h"

namespace {

const int kColumns = 10;
const double kFrameMs = 1000.0 / 60.0;

class BenchManager : public COXLayoutManager {
public:
    using COXLayoutManager::COXLayoutManager;
    int Compute(int cx, int cy)
    {
        m_cx = cx;
        m_cy = cy;
        return CalcLayout();
    }
};

// One container with its children and their constraints.
class Setup {
public:
    explicit Setup(int nChildren) : m_nChildren(nChildren)
    {
        m_hContainer =
            ::CreateWindowExA(0, "QuarnBenchContainer", "", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 800,
                              600, nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
        for (int i = 0; i < nChildren; i++) {
            m_children.push_back(::CreateWindowExA(
                0, "QuarnBenchChild", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, m_hContainer,
                (HMENU)(UINT_PTR)(1000 + i), ::GetModuleHandleA(nullptr), nullptr));
        }
        m_container.Attach(m_hContainer);
        m_manager.Attach(&m_container);
        for (int i = 0; i < nChildren; i++) {
            UINT nID = 1000 + i;
            int nColumn = i % kColumns;
            if (nColumn == 0)
                m_manager.SetConstraint(nID, OXLS_LEFT, OXLT_SAME, 2);
            else
                m_manager.SetConstraint(nID, OXLS_LEFT, OXLT_OPPOSITE, 2, nID - 1);
            m_manager.SetConstraint(nID, OXLS_RIGHT, OXLT_POSITION, (nColumn + 1) * 100 / kColumns);
            if (i < kColumns)
                m_manager.SetConstraint(nID, OXLS_TOP, OXLT_SAME, 2);
            else
                m_manager.SetConstraint(nID, OXLS_TOP, OXLT_OPPOSITE, 1, nID - kColumns);
            m_manager.SetConstraint(nID, OXLS_BOTTOM, OXLT_OPPOSITE, 12, nID);
        }
    }
    ~Setup()
    {
        m_manager.Detach();
        m_container.Detach();
        ::DestroyWindow(m_hContainer);
    }

    // Alternating between two widths makes every pass move every child.
    void OnSize(int nRun) { m_manager.OnSize(800 + (nRun & 1), 600); }
    void Compute(int nRun) { m_manager.Compute(800 + (nRun & 1), 600); }
    void PlainBatch(int nRun)
    {
        HDWP hDefer = ::BeginDeferWindowPos(m_nChildren);
        for (int c = 0; c < m_nChildren && hDefer != nullptr; c++) {
            hDefer =
                ::DeferWindowPos(hDefer, m_children[c], nullptr, (c % kColumns) * 70 + (nRun & 1),
                                 (c / kColumns) * 13, 60, 12, SWP_NOZORDER);
            ::RedrawWindow(m_children[c], nullptr, nullptr,
                           RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
        }
        if (hDefer != nullptr)
            ::EndDeferWindowPos(hDefer);
    }

private:
    int m_nChildren;
    HWND m_hContainer;
    std::vector<HWND> m_children;
    CWnd m_container;
    BenchManager m_manager;
};

// The fastest of the runs: the work is the same every time, so slower runs only measure what
// else the machine was doing.
class Fastest {
public:
    template <class F>
    void Time(F run)
    {
        double start = 1000.0 * BenchSeconds();
        run();
        m_ms = std::min(m_ms, 1000.0 * BenchSeconds() - start);
    }
    double Ms() const { return m_ms; }

private:
    double m_ms = 1e300;
};

}  // namespace

int main()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "QuarnBenchContainer";
    ::RegisterClassA(&wc);
    wc.lpszClassName = "QuarnBenchChild";
    ::RegisterClassA(&wc);

    // Both sizes run interleaved, so that they share whatever load the machine has.
    Setup small(100);
    Setup large(1000);
    Fastest smallOnSize, largeOnSize, smallBatch, largeBatch, smallCompute, largeCompute;
    for (int nRun = 0; nRun < 15; nRun++) {
        smallOnSize.Time([&] { small.OnSize(nRun); });
        largeOnSize.Time([&] { large.OnSize(nRun); });
        smallBatch.Time([&] { small.PlainBatch(nRun); });
        largeBatch.Time([&] { large.PlainBatch(nRun); });
        smallCompute.Time([&] { small.Compute(nRun); });
        largeCompute.Time([&] { large.Compute(nRun); });
    }
    double growth = largeOnSize.Ms() / smallOnSize.Ms();
    std::printf(
        "OnSize, 100 children:   %8.3f ms (%.2f x a plain deferred batch of the same moves)\n",
        smallOnSize.Ms(), smallOnSize.Ms() / smallBatch.Ms());
    std::printf(
        "OnSize, 1,000 children: %8.3f ms (%.2f x a plain deferred batch of the same moves)\n",
        largeOnSize.Ms(), largeOnSize.Ms() / largeBatch.Ms());
    std::printf("growth for ten times the children: %.2f x (goal: at most 11 x: %s; the plain "
                "batch alone: %.2f x)\n",
                growth, growth <= 11.0 ? "met" : "missed", largeBatch.Ms() / smallBatch.Ms());
    std::printf("layout computation, 1,000 children: %.3f ms = %.4f of a %.1f ms frame "
                "(100 children: %.3f ms, growth %.2f x)\n",
                largeCompute.Ms(), largeCompute.Ms() / kFrameMs, kFrameMs, smallCompute.Ms(),
                largeCompute.Ms() / smallCompute.Ms());
    return 0;
}
