// Sends 1,000,000 messages to a layer window whose class has a realistic chain of message maps,
// and the same messages to a plain window procedure doing the same work, in one run; prints
// the time ratio per kind of message (goal: at most 3 for a handled window message).
#include <afxwin.h>

#include <stdio.h>

namespace {

const int kMessages = 1000000;
// Volatile keeps the compiler from dropping or merging the increments, so each handled message
// does one real read and write in both windows.
volatile LONG g_work = 0;

enum {
    // Offsets from here: 1 to 6 are mapped in CBenchDerived, 20 in CBenchBase, and 50 in neither
    // of the two.
    WM_BENCH_FIRST = WM_USER + 100
};

// A base control class and a derived one, each with a map of the usual size; the messages
// the benchmark sends are handled in different places of the chain.
class CBenchBase : public CWnd {
protected:
    afx_msg void OnMouseMove(UINT, CPoint) { g_work++; }
    afx_msg LRESULT OnBase(WPARAM, LPARAM) { return ++g_work; }
    // Default passes the current message on to the default procedure, which validates the window;
    // a handler that did nothing would leave the area invalid and WM_PAINT would keep coming.
    afx_msg void OnPaint() { Default(); }
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg void OnSize(UINT, int, int) {}
    afx_msg void OnTimer(UINT) {}
    afx_msg void OnLButtonDown(UINT, CPoint) {}
    afx_msg void OnLButtonUp(UINT, CPoint) {}
    afx_msg void OnKeyDown(UINT, UINT, UINT) {}
    afx_msg void OnSetFocus(CWnd*) {}
    afx_msg void OnKillFocus(CWnd*) {}
    afx_msg int OnCreate(LPCREATESTRUCT lpcs) { return CWnd::OnCreate(lpcs); }
    afx_msg void OnDestroy() { CWnd::OnDestroy(); }
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHit, UINT msg)
    {
        return CWnd::OnSetCursor(pWnd, nHit, msg);
    }
    DECLARE_MESSAGE_MAP()
};

// The two entries that the benchmark uses here are the last of 14, so a search in table order
// passes the 9 entries of the derived map and then 12 or 13 of these before it finds them.
BEGIN_MESSAGE_MAP(CBenchBase, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_SETCURSOR()
    ON_MESSAGE(WM_BENCH_FIRST + 20, OnBase)
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

class CBenchDerived : public CBenchBase {
protected:
    afx_msg LRESULT OnDerived(WPARAM, LPARAM) { return ++g_work; }
    afx_msg void OnChar(UINT, UINT, UINT) {}
    afx_msg void OnRButtonUp(UINT, CPoint) {}
    // A reflected notification returns its result through pResult; it carries the same kind of
    // counter value that PlainProc returns directly.
    afx_msg void OnCustomDraw(NMHDR*, LRESULT* pResult) { *pResult = ++g_work; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBenchDerived, CBenchBase)
    ON_WM_CHAR()
    ON_WM_RBUTTONUP()
    ON_MESSAGE(WM_BENCH_FIRST + 1, OnDerived)
    ON_MESSAGE(WM_BENCH_FIRST + 2, OnDerived)
    ON_MESSAGE(WM_BENCH_FIRST + 3, OnDerived)
    ON_MESSAGE(WM_BENCH_FIRST + 4, OnDerived)
    ON_MESSAGE(WM_BENCH_FIRST + 5, OnDerived)
    ON_MESSAGE(WM_BENCH_FIRST + 6, OnDerived)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

LRESULT CALLBACK PlainProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_MOUSEMOVE:
        g_work++;
        return 0;
    case WM_NOTIFY:
        // NM_CUSTOMDRAW is negative while code is unsigned, hence the cast. Other notifications go
        // on to DefWindowProcA.
        if (((NMHDR*)lParam)->code == (UINT)NM_CUSTOMDRAW)
            return ++g_work;
        break;
    case WM_BENCH_FIRST + 20:
        return ++g_work;
    default:
        break;
    }
    return ::DefWindowProcA(hWnd, msg, wParam, lParam);
}

double Seconds(LARGE_INTEGER a, LARGE_INTEGER b, LARGE_INTEGER freq)
{
    return (double)(b.QuadPart - a.QuadPart) / (double)freq.QuadPart;
}

double TimeSends(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LARGE_INTEGER freq, t0, t1;
    ::QueryPerformanceFrequency(&freq);
    ::QueryPerformanceCounter(&t0);
    // Sender and window belong to one thread, so SendMessageA calls the window procedure directly,
    // without the message queue; the time is that of the dispatch and the handler.
    for (int i = 0; i < kMessages; i++)
        ::SendMessageA(hWnd, msg, wParam, lParam);
    ::QueryPerformanceCounter(&t1);
    return Seconds(t0, t1, freq);
}

}  // namespace

int main()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "QfcBenchPlain";
    ::RegisterClassA(&wc);

    HWND hPlainParent = ::CreateWindowExA(0, "QfcBenchPlain", "", WS_POPUP, 0, 0, 100, 100, nullptr,
                                          nullptr, nullptr, nullptr);
    HWND hPlain = ::CreateWindowExA(0, "QfcBenchPlain", "", WS_CHILD, 0, 0, 50, 50, hPlainParent,
                                    (HMENU)1, nullptr, nullptr);
    CWnd parent;
    parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr);
    CBenchDerived wnd;
    wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD, 0, 0, 50, 50, parent.m_hWnd, (HMENU)1);
    // Checking the children is enough, since a WS_CHILD window cannot be created without a valid
    // parent.
    if (hPlain == nullptr || wnd.m_hWnd == nullptr) {
        fprintf(stderr, "bench_qfc: windows could not be created\n");
        return 1;
    }

    struct Kind {
        const char* name;
        UINT msg;
        BOOL bNotify;  // sent to the parent, reflected to the child
    } kinds[] = {
        {"handled in the base map (WM_MOUSEMOVE)", WM_MOUSEMOVE, FALSE},
        {"handled by ON_MESSAGE in the base map", WM_BENCH_FIRST + 20, FALSE},
        {"not in any map (default procedure)", WM_BENCH_FIRST + 50, FALSE},
        {"reflected custom draw (WM_NOTIFY)", WM_NOTIFY, TRUE},
    };
    // hwndFrom names the child, which is how the parent finds the window to reflect to. A bare
    // NMHDR will do, because the handlers here read nothing beyond the header.
    NMHDR nmPlain = {hPlain, 1, (UINT)NM_CUSTOMDRAW};
    NMHDR nmLayer = {wnd.m_hWnd, 1, (UINT)NM_CUSTOMDRAW};
    double worst = 0;
    printf("%d messages of each kind\n", kMessages);
    for (const Kind& k : kinds) {
        // warm-up, then the plain procedure and the layer window in turn
        TimeSends(hPlain, WM_BENCH_FIRST + 50, 0, 0);
        double tPlain = k.bNotify ? TimeSends(hPlainParent, WM_NOTIFY, 1, (LPARAM)&nmPlain)
                                  : TimeSends(hPlain, k.msg, 0, MAKELPARAM(3, 4));
        double tLayer = k.bNotify ? TimeSends(parent.m_hWnd, WM_NOTIFY, 1, (LPARAM)&nmLayer)
                                  : TimeSends(wnd.m_hWnd, k.msg, 0, MAKELPARAM(3, 4));
        // Both windows get the same number of messages, so the ratio of the totals is the ratio
        // per message: 0.20 s against 0.10 s gives 2.00.
        double ratio = tLayer / tPlain;
        if (ratio > worst)
            worst = ratio;
        printf("%-44s plain %.3f s  layer %.3f s  ratio %.2f\n", k.name, tPlain, tLayer, ratio);
    }
    // The goal is only printed; the exit code stays 0 even when the ratio is above 3.
    printf("dispatch ratio (worst kind): %.2f (goal <= 3)\n", worst);
    // The windows go before the CWnd objects leave scope, the child ahead of its parent. hPlain
    // needs no call of its own, because destroying hPlainParent destroys it too.
    wnd.DestroyWindow();
    parent.DestroyWindow();
    ::DestroyWindow(hPlainParent);
    return 0;
}
