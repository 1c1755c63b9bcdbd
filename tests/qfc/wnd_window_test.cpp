// Window objects: the creation hook, default processing of the current message, subclassing
// and its undoing, the permanent and temporary maps.
#include "wnd_testutil.h"

#include <testsupport/pump.h>

#include <gtest/gtest.h>

namespace {

// OnCreate takes style bits out of the creation record before the class procedure sees it.
class CStyleEditingWnd : public CWnd {
public:
    // TRUE when the thread's m_pWndInit pointed at this object during PreSubclassWindow. It tells
    // a creation, where the hook attaches the object, from the subclassing of a window that
    // already exists.
    BOOL m_bInitDuringPreSubclass = FALSE;
    DWORD m_dwSeenStyle = 0;

    void PreSubclassWindow() override
    {
        m_bInitDuringPreSubclass = AfxGetThreadState()->m_pWndInit == this;
    }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        // Read before the bits are cleared, so it keeps the style as the caller asked for it.
        m_dwSeenStyle = lpcs->style;
        // The record is changed in place. CWnd::OnCreate then passes on the same pointer, so the
        // class procedure reads the reduced style.
        lpcs->style &= ~(WS_BORDER | WS_TABSTOP);
        return CWnd::OnCreate(lpcs);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CStyleEditingWnd, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

// A double click first sends itself a button-down; the default processing of each must pass
// on its own message.
class CNestingWnd : public CWnd {
protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point) { CWnd::OnLButtonDown(nFlags, point); }
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point)
    {
        // This send runs a complete dispatch on the same object while the double click is still
        // being handled. The point (1, 2) differs from the outer one, so the test can see which
        // message each default call passed on.
        SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(1, 2));
        CWnd::OnLButtonDblClk(nFlags, point);
    }
    afx_msg void OnMouseMove(UINT nFlags, CPoint point)
    {
        // Only the handler's local copy changes. With the window at (10, 20) and no frame, the
        // test's (3, 4) becomes (13, 24) here.
        ClientToScreen(&point);
        CWnd::OnMouseMove(nFlags, point);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNestingWnd, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

class CSelfDeletingWnd : public CWnd {
public:
    // The counter belongs to the caller and must outlive the object, because the destructor writes
    // through the pointer.
    explicit CSelfDeletingWnd(int* pnDeleted) : m_pnDeleted(pnDeleted) {}
    ~CSelfDeletingWnd() override { (*m_pnDeleted)++; }
    // PostNcDestroy is the last call the framework makes on the object, so it may delete itself
    // here. That requires an object made with new, and nobody may use the pointer afterwards.
    void PostNcDestroy() override { delete this; }

private:
    int* m_pnDeleted;
};

class CThrowingWnd : public CWnd {
protected:
    // MFC exceptions are thrown by pointer, and whoever catches one disposes of it. Here that is
    // the message dispatch, not the test.
    afx_msg int OnCreate(LPCREATESTRUCT) { throw new CUserException(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingWnd, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

}  // namespace

TEST(WndCreate, OnCreateEditsTheRecordBeforeTheClassProcedureSeesIt)
{
    CStyleEditingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, RecordingClass(), "x",
                             WS_POPUP | WS_BORDER | WS_TABSTOP | WS_DISABLED, 0, 0, 50, 50, nullptr,
                             nullptr));
    EXPECT_TRUE(wnd.m_bInitDuringPreSubclass);
    // The hook clears the pointer once the object is attached. Left set, it would tie the next
    // window created on this thread to this object.
    EXPECT_EQ(nullptr, AfxGetThreadState()->m_pWndInit);
    EXPECT_TRUE(wnd.m_dwSeenStyle & WS_BORDER);
    // RecordingProc stored the style that arrived with WM_CREATE: the two bits OnCreate removed
    // are gone, while WS_DISABLED, which it did not touch, is still there.
    EXPECT_FALSE(TheSuperRecord().dwCreateStyle & (WS_BORDER | WS_TABSTOP));
    EXPECT_TRUE(TheSuperRecord().dwCreateStyle & WS_DISABLED);
    EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(wnd.m_hWnd));
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(nullptr, wnd.m_hWnd);
}

TEST(WndCreate, SubclassingAnExistingWindowIsNoCreation)
{
    // The window is made by the system call alone, so no CWnd takes part in its creation and its
    // procedure is plain RecordingProc.
    HWND hWnd = ::CreateWindowExA(0, RecordingClass(), "x", WS_POPUP, 0, 0, 10, 10, nullptr,
                                  nullptr, nullptr, nullptr);
    CStyleEditingWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(hWnd));
    EXPECT_FALSE(wnd.m_bInitDuringPreSubclass);
    EXPECT_FALSE(wnd.SubclassWindow(hWnd));  // already attached
    CStyleEditingWnd other;
    EXPECT_FALSE(other.SubclassWindow(hWnd));  // one permanent object per window
    EXPECT_EQ(hWnd, wnd.UnsubclassWindow());
    // Nothing was hooked above the object, so letting go puts the former procedure back.
    EXPECT_EQ((LONG_PTR)RecordingProc, ::GetWindowLongPtrA(hWnd, GWLP_WNDPROC));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
    ::DestroyWindow(hWnd);
}

TEST(WndCreate, ExceptionInOnCreateFailsTheCreation)
{
    CThrowingWnd wnd;
    // The exception must not leave through the system's window code. It is caught during dispatch
    // and reaches the caller as a FALSE result.
    EXPECT_FALSE(wnd.CreateEx(0, RecordingClass(), "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(nullptr, wnd.m_hWnd);
}

TEST(WndDefault, NestedSendsLeaveTheCurrentMessageIntact)
{
    CNestingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, RecordingClass(), "x", WS_POPUP, 10, 20, 50, 50, nullptr, nullptr));
    SuperRecord& r = TheSuperRecord();
    // The record is one static shared by the tests. Entries left from before would shift the
    // indexes checked below.
    r.nCount = 0;
    wnd.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 6));
    // The nested button-down finishes before the double click reaches its own default processing,
    // so it takes index 0.
    ASSERT_EQ(2, r.nCount);
    EXPECT_EQ((UINT)WM_LBUTTONDOWN, r.nMessages[0]);
    EXPECT_EQ(MAKELPARAM(1, 2), r.lParams[0]);
    EXPECT_EQ((UINT)WM_LBUTTONDBLCLK, r.nMessages[1]);
    EXPECT_EQ(MAKELPARAM(5, 6), r.lParams[1]);

    // the handler's converted point does not travel on: the original parameters do
    r.nCount = 0;
    wnd.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 4));
    ASSERT_EQ(1, r.nCount);
    EXPECT_EQ(MAKELPARAM(3, 4), r.lParams[0]);
    wnd.DestroyWindow();
}

TEST(WndLifetime, NcDestroyDetachesAndRestoresThenPostNcDestroyRuns)
{
    int nDeleted = 0;
    HWND hWnd = ::CreateWindowExA(0, RecordingClass(), "x", WS_POPUP, 0, 0, 10, 10, nullptr,
                                  nullptr, nullptr, nullptr);
    // There is no matching delete: the object frees itself while the window is being destroyed,
    // and pWnd dangles after that.
    CSelfDeletingWnd* pWnd = new CSelfDeletingWnd(&nDeleted);
    ASSERT_TRUE(pWnd->SubclassWindow(hWnd));
    EXPECT_EQ((LONG_PTR)AfxWndProc, ::GetWindowLongPtrA(hWnd, GWLP_WNDPROC));
    ::DestroyWindow(hWnd);
    // Exactly one deletion, and already done when DestroyWindow returns.
    EXPECT_EQ(1, nDeleted);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
}

TEST(WndLifetime, AMemberObjectIsReusedForTheNextWindow)
{
    // Declared outside the loop on purpose: the second round succeeds only if the first window's
    // end left the object without a handle and ready to attach again.
    CWnd wnd;
    for (int i = 0; i < 2; i++) {
        HWND hWnd = ::CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                      nullptr, nullptr);
        ASSERT_TRUE(wnd.SubclassWindow(hWnd)) << i;
        // The text is stored by the EDIT class procedure, so reading it back shows that the
        // subclassed object still forwards to the control.
        wnd.SetWindowText("abc");
        CString str;
        wnd.GetWindowText(str);
        EXPECT_STREQ("abc", str);
        ::DestroyWindow(hWnd);
        EXPECT_EQ(nullptr, wnd.m_hWnd);
    }
}

TEST(WndFocus, GetFocusAnswersThePermanentObject)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "f", WS_POPUP | WS_VISIBLE, 0, 0, 100,
                               100, nullptr, nullptr));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &frame, 10));
    // Created without a CWnd, so the permanent map has no entry for it.
    HWND hPlain = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 30, 50, 20,
                                    frame.m_hWnd, (HMENU)11, nullptr, nullptr);
    ::SetForegroundWindow(frame.m_hWnd);
    edit.SetFocus();
    EXPECT_EQ(static_cast<CWnd*>(&edit), CWnd::GetFocus());
    ::SetFocus(hPlain);
    // For a window without a permanent object the framework supplies a temporary one. It owns the
    // pointer, which is good for immediate use only.
    CWnd* pFocus = CWnd::GetFocus();
    ASSERT_NE(nullptr, pFocus);
    EXPECT_EQ(hPlain, pFocus->m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hPlain));
    // Destroying the frame also destroys both child controls.
    frame.DestroyWindow();
}

TEST(WndClass, RegisteredClassNamesAreReused)
{
    HBRUSH hbr = (HBRUSH)(COLOR_WINDOW + 1);
    // Each name is copied into a CString at once, because the function returns a pointer to a
    // buffer that its next call reuses.
    CString a = AfxRegisterWndClass(CS_DBLCLKS, nullptr, hbr);
    CString b = AfxRegisterWndClass(CS_DBLCLKS, nullptr, hbr);
    CString c = AfxRegisterWndClass(CS_HREDRAW, nullptr, hbr);
    EXPECT_STREQ(a, b);
    EXPECT_STRNE(a, c);
    WNDCLASSA wc;
    ASSERT_TRUE(::GetClassInfoA(AfxGetInstanceHandle(), a, &wc));
    EXPECT_EQ((UINT)CS_DBLCLKS, wc.style);
    EXPECT_EQ(hbr, wc.hbrBackground);
}

namespace {

// The message map entry refers to this variable, not to a constant, since the system assigns the
// number at run time. It must be set before a message is dispatched.
const UINT g_nRegistered = ::RegisterWindowMessageA("QfcWndTestRegistered");

class CTranslatingWnd : public CWnd {
public:
    int m_nTranslated = 0;
    UINT m_nLastMessage = 0;
    BOOL m_bEat = FALSE;
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        m_nTranslated++;
        m_nLastMessage = pMsg->message;
        // With m_bEat set the base class is not asked, and TRUE tells the pump to drop the message
        // without dispatching it.
        return m_bEat || CWnd::PreTranslateMessage(pMsg);
    }

protected:
    afx_msg LRESULT OnRegistered(WPARAM wParam, LPARAM) { return (LRESULT)wParam * 2; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTranslatingWnd, CWnd)
    ON_REGISTERED_MESSAGE(g_nRegistered, OnRegistered)
END_MESSAGE_MAP()

}  // namespace

TEST(WndPump, MessagesAreOfferedToTheTargetsLayerParentsFirst)
{
    CTranslatingWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP, 0, 0, 100, 100, nullptr,
                                nullptr));
    // The edit has no object of its own, so only the parent's PreTranslateMessage can count the
    // message.
    HWND hEdit = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20,
                                   parent.m_hWnd, (HMENU)5, nullptr, nullptr);
    for (BOOL bEat : {FALSE, TRUE}) {
        parent.m_bEat = bEat;
        ::SetWindowTextA(hEdit, "");
        quarn::test::PumpPending();  // what earlier tests left in the queue
        // Reset after the pumping, since leftover messages may have been counted too.
        parent.m_nTranslated = 0;
        ::PostMessageA(hEdit, WM_CHAR, 'x', 1);
        ASSERT_TRUE(AfxGetApp()->PumpMessage());
        EXPECT_EQ(1, parent.m_nTranslated);
        EXPECT_EQ((UINT)WM_CHAR, parent.m_nLastMessage);
        // When the parent lets the message pass, the edit receives 'x' and its length is 1. When
        // the parent eats it, the length stays 0.
        EXPECT_EQ(bEat ? 0 : 1, ::GetWindowTextLengthA(hEdit)) << bEat;
    }
    parent.DestroyWindow();
}

TEST(WndPump, RegisteredMessagesFindTheirEntry)
{
    CTranslatingWnd wnd;
    ASSERT_TRUE(
        wnd.CreateEx(0, AfxRegisterWndClass(0), "r", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // OnRegistered doubles wParam, so 21 comes back as 42 only if the entry was found and its
    // result was returned.
    EXPECT_EQ(42, wnd.SendMessage(g_nRegistered, 21));
    wnd.DestroyWindow();
}

namespace {

// Replaces the window it is given by one of its own making, as a control that must be created
// with styles a placeholder lacks does.
class CReplacingWnd : public CWnd {
public:
    HWND m_hPlaceholder = nullptr;
    void PreSubclassWindow() override
    {
        // The CreateEx below calls this method again for the new window. The init pointer is set
        // then, and returning here ends the recursion and keeps the new window attached.
        if (AfxGetThreadState()->m_pWndInit != nullptr)
            return;
        // The object must give up the old handle first, as it can hold only one window at a time.
        m_hPlaceholder = Detach();
        ::DestroyWindow(m_hPlaceholder);
        CreateEx(0, RecordingClass(), "new", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr);
    }
};

WNDPROC g_pfnBelow = nullptr;
int g_nOnTop = 0;

// Counts one message only, so other traffic cannot disturb the test, and hands everything on to
// the procedure it displaced.
LRESULT CALLBACK OnTopProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_LBUTTONUP)
        g_nOnTop++;
    return ::CallWindowProcA(g_pfnBelow, hWnd, msg, wParam, lParam);
}

}  // namespace

TEST(WndSubclass, PreSubclassWindowMayPutAnotherWindowInPlace)
{
    HWND hOld = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  nullptr, nullptr);
    CReplacingWnd wnd;
    // Succeeds although the window passed in no longer exists, because the object ends up attached
    // to its replacement.
    ASSERT_TRUE(wnd.SubclassWindow(hOld));
    EXPECT_EQ(hOld, wnd.m_hPlaceholder);
    EXPECT_FALSE(::IsWindow(hOld));
    ASSERT_NE(nullptr, wnd.m_hWnd);
    EXPECT_NE(hOld, wnd.m_hWnd);
    EXPECT_EQ(static_cast<CWnd*>(&wnd), CWnd::FromHandlePermanent(wnd.m_hWnd));
    EXPECT_EQ((LONG_PTR)AfxWndProc, ::GetWindowLongPtrA(wnd.m_hWnd, GWLP_WNDPROC));
    wnd.DestroyWindow();
}

TEST(WndSubclass, AProcedureHookedOnTopKeepsTheChainWhenTheObjectLetsGo)
{
    HWND hWnd = ::CreateWindowExA(0, RecordingClass(), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  nullptr, nullptr);
    CWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(hWnd));
    // The call returns the procedure that was in place, here the layer's, and OnTopProc needs it
    // to continue the chain.
    g_pfnBelow = (WNDPROC)::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)OnTopProc);
    EXPECT_EQ(hWnd, wnd.UnsubclassWindow());
    // The object may restore the old procedure only while its own is the current one. Writing it
    // back now would cut OnTopProc out of the chain.
    EXPECT_EQ((LONG_PTR)OnTopProc, ::GetWindowLongPtrA(hWnd, GWLP_WNDPROC));
    // the message passes the hook on top, the layer's procedure, then the class procedure
    TheSuperRecord().nCount = 0;
    g_nOnTop = 0;
    ::SendMessageA(hWnd, WM_LBUTTONUP, 0, MAKELPARAM(7, 8));
    EXPECT_EQ(1, g_nOnTop);
    ASSERT_EQ(1, TheSuperRecord().nCount);
    EXPECT_EQ(MAKELPARAM(7, 8), TheSuperRecord().lParams[0]);
    ::DestroyWindow(hWnd);
}
