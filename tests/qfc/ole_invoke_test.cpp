// Late-bound calls and control hosting against the registered in-process skin server.
#include <afxdisp.h>

#include "SkinTestClient.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using quarn::skin::CanUnload;
using quarn::skin::FailCalls;
using quarn::skin::TakeCallLog;

// Gives each test its own skin object, which m_skin releases when the fixture is destroyed.
class OleInvoke : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registration comes first, since CreateDispatch finds the server through its class ID.
        ASSERT_TRUE(quarn::skin::RegisterServer()) << "quarnskin.dll is not next to the test";
        ASSERT_TRUE(m_skin.CreateDispatch(CLSID_QuarnSkin));
    }

    COleDispatchDriver m_skin;
};

TEST_F(OleInvoke, EveryTypeCodeArrivesWithItsVariantType)
{
    // The server doubles a long passed by reference, so 21 must come back as 42.
    long ref = 21;
    VARIANT var;
    VariantInit(&var);
    var.vt = VT_I4;
    var.lVal = -5;
    CY cy;
    cy.int64 = 123456789;
    // The VTS_ macros are string literals that join into one byte string, a code for each
    // argument. Their order must match the argument list below exactly, because the compiler
    // cannot check variable arguments against it.
    static const BYTE parms[] = VTS_I2 VTS_I4 VTS_BOOL VTS_BOOL VTS_BSTR VTS_BSTR VTS_R8 VTS_R4
        VTS_COLOR VTS_HANDLE VTS_DISPATCH VTS_UNKNOWN VTS_VARIANT VTS_UI1 VTS_SCODE VTS_WBSTR VTS_CY
            VTS_DATE VTS_PI4;
    // The casts fix the type that is read back for each code. The colour and the handle travel as
    // plain longs: RGB(1, 2, 3) is 3 * 65536 + 2 * 256 + 1 = 197121, and 0x1234 is 4660. A null
    // ANSI string arrives as an empty BSTR.
    m_skin.InvokeHelper(SKINTEST_ECHO, DISPATCH_METHOD, VT_EMPTY, nullptr, parms,
                        static_cast<short>(-7), 123456L, TRUE, FALSE, "ansi text",
                        static_cast<LPCSTR>(nullptr), 2.5, static_cast<float>(0.25),
                        static_cast<long>(RGB(1, 2, 3)), 0x1234L, m_skin.m_lpDispatch,
                        static_cast<LPUNKNOWN>(nullptr), &var, static_cast<BYTE>(200),
                        static_cast<SCODE>(E_FAIL), L"wide", cy, static_cast<DATE>(36526.5), &ref);
    m_skin.InvokeHelper(SKINTEST_ECHO, DISPATCH_METHOD, VT_EMPTY, nullptr, (const BYTE*)VTS_NONE);
    EXPECT_EQ(TakeCallLog(m_skin),
              "Echo#1005(I2:-7,I4:123456,BOOL:true,BOOL:false,BSTR:\"ansi text\",BSTR:\"\",R8:2.5,"
              "R4:0.25,I4:197121,I4:4660,DISPATCH:set,UNKNOWN:null,I4:-5,UI1:200,ERROR:0x80004005,"
              "BSTR:\"wide\",CY:123456789,DATE:36526.5,PI4:21)\n"
              "Echo#1005()\n");
    EXPECT_EQ(ref, 42) << "the server's write through the reference reaches the caller";
}

TEST_F(OleInvoke, ResultsAreConvertedToTheRequestedType)
{
    // From here on the server returns what it was given, and the argument type differs from the
    // requested one wherever a conversion is meant to be seen.
    short s = 0;
    m_skin.InvokeHelper(SKINTEST_ECHO, DISPATCH_METHOD, VT_I2, &s, (const BYTE*)VTS_I4, 300L);
    EXPECT_EQ(s, 300);
    long l = 0;
    m_skin.InvokeHelper(SKINTEST_ECHO, DISPATCH_METHOD, VT_I4, &l, (const BYTE*)VTS_I2,
                        static_cast<short>(-9));
    EXPECT_EQ(l, -9);
    // Starts as neither TRUE nor FALSE, so a result that was never written would show.
    BOOL b = 7;
    m_skin.InvokeHelper(SKINTEST_ECHO, DISPATCH_METHOD, VT_BOOL, &b, (const BYTE*)VTS_BOOL, TRUE);
    EXPECT_EQ(b, TRUE) << "VARIANT_TRUE comes back as TRUE, not -1";
    CString str;
    m_skin.InvokeHelper(SKINTEST_ECHO, DISPATCH_METHOD, VT_BSTR, &str, (const BYTE*)VTS_BSTR,
                        "abc");
    EXPECT_STREQ(str, "abc");
    m_skin.InvokeHelper(SKINTEST_ECHO, DISPATCH_METHOD, VT_BSTR, &str, (const BYTE*)VTS_I4, 42L);
    EXPECT_STREQ(str, "42");
    double d = 0;
    m_skin.InvokeHelper(SKINTEST_ECHO, DISPATCH_METHOD, VT_R8, &d, (const BYTE*)VTS_I4, 3L);
    EXPECT_EQ(d, 3.0);
    // A VARIANT result is handed over in the type the server returned. The caller then owns its
    // string and must clear it.
    VARIANT v;
    VariantInit(&v);
    m_skin.InvokeHelper(SKINTEST_ECHO, DISPATCH_METHOD, VT_VARIANT, &v, (const BYTE*)VTS_BSTR,
                        "kept");
    ASSERT_EQ(v.vt, VT_BSTR);
    EXPECT_STREQ(v.bstrVal, L"kept");
    VariantClear(&v);
    // Both ways back are checked: 5 is doubled to 10 in the return value and through the
    // reference.
    long ref = 5;
    m_skin.InvokeHelper(SKINTEST_ECHO, DISPATCH_METHOD, VT_I4, &l, (const BYTE*)VTS_PI4, &ref);
    EXPECT_EQ(l, 10);
    EXPECT_EQ(ref, 10);
}

TEST_F(OleInvoke, PropertiesUsePutAndGet)
{
    // Empties the log so that the comparison below sees just this test's calls.
    TakeCallLog(m_skin);
    m_skin.SetProperty(SKINTEST_ECHO, VT_BSTR, "path");
    m_skin.SetProperty(SKINTEST_ECHO, VT_I4, 9L);
    // Starts at -1 so that the 0 must have been written by the get, which the server answers
    // without a value.
    long l = -1;
    m_skin.GetProperty(SKINTEST_ECHO, VT_I4, &l);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(TakeCallLog(m_skin),
              "Echo#1005:put(BSTR:\"path\")\nEcho#1005:put(I4:9)\nEcho#1005:get()\n");
}

TEST_F(OleInvoke, DispatchExceptionCarriesTheServersTexts)
{
    // Makes member 7 fail with an exception that carries this text, until the call with S_OK
    // further down lifts it.
    FailCalls(m_skin, 7, DISP_E_EXCEPTION, "skin file is damaged");
    BOOL b = FALSE;
    try {
        m_skin.InvokeHelper(7, DISPATCH_METHOD, VT_BOOL, &b, nullptr);
        FAIL() << "no exception";
    } catch (COleDispatchException* e) {
        EXPECT_EQ(e->m_wCode, SKINTEST_EXCEPTION_CODE);
        EXPECT_STREQ(e->m_strDescription, "skin file is damaged");
        EXPECT_STREQ(e->m_strSource, "QuarnSkin");
        EXPECT_STREQ(e->m_strHelpFile, "quarnskin.hlp");
        EXPECT_EQ(e->m_dwHelpContext, static_cast<DWORD>(SKINTEST_EXCEPTION_HELPCONTEXT));
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CException)));
        // Exceptions caught by pointer belong to the handler and are freed through Delete.
        e->Delete();
    }
    FailCalls(m_skin, 0, S_OK, "");
    m_skin.InvokeHelper(7, DISPATCH_METHOD, VT_BOOL, &b, nullptr);
    EXPECT_TRUE(b);
}

TEST_F(OleInvoke, OtherFailuresArriveAsOleExceptions)
{
    FailCalls(m_skin, 7, E_ACCESSDENIED, "");
    // The first case depends on the failure armed above; the others fail through the member ID,
    // the argument list or the type code.
    struct Case {
        const char* what;
        DISPID id;
        const BYTE* parms;
        SCODE expected;
    } cases[] = {
        {"failure code of the server", 7, nullptr, E_ACCESSDENIED},
        {"unknown member", 999, nullptr, DISP_E_MEMBERNOTFOUND},
        {"argument of the wrong type", 1, (const BYTE*)VTS_I2, DISP_E_TYPEMISMATCH},
        {"wrong argument count", 1, nullptr, DISP_E_BADPARAMCOUNT},
        {"unknown type code", SKINTEST_ECHO, (const BYTE*)"\x20", DISP_E_BADVARTYPE},
    };
    for (const Case& c : cases) {
        try {
            // The extra short is passed in all cases, but it is not read where the parameter
            // string is null.
            m_skin.InvokeHelper(c.id, DISPATCH_METHOD, VT_EMPTY, nullptr, c.parms,
                                static_cast<short>(1));
            ADD_FAILURE() << c.what << ": no exception";
        } catch (COleDispatchException* e) {
            // DISP_E_EXCEPTION alone is meant to give a COleDispatchException; ordinary failure
            // codes must arrive as a COleException with the code in m_sc.
            ADD_FAILURE() << c.what << ": dispatch exception";
            e->Delete();
        } catch (COleException* e) {
            EXPECT_EQ(e->m_sc, c.expected) << c.what;
            e->Delete();
        }
    }
    // Here the call itself succeeds and the conversion of its result to a long fails.
    try {
        long l;
        m_skin.InvokeHelper(SKINTEST_ECHO, DISPATCH_METHOD, VT_I4, &l, (const BYTE*)VTS_BSTR,
                            "not a number");
        ADD_FAILURE() << "unconvertible result: no exception";
    } catch (COleException* e) {
        EXPECT_EQ(e->m_sc, DISP_E_TYPEMISMATCH);
        e->Delete();
    }
}

TEST_F(OleInvoke, DriverWithoutObjectRaisesInsteadOfCalling)
{
    COleDispatchDriver empty;
    try {
        empty.InvokeHelper(1, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
        FAIL() << "no exception";
    } catch (COleException* e) {
        EXPECT_EQ(e->m_sc, OLE_E_BLANK);
        e->Delete();
    }
    // Creation reports failure through the return value and the error object passed in, where
    // InvokeHelper throws.
    COleException error;
    EXPECT_FALSE(empty.CreateDispatch("No.Such.Program.Id", &error));
    EXPECT_TRUE(FAILED(error.m_sc));
}

TEST_F(OleInvoke, AttachDetachAndCopyKeepTheReferenceCount)
{
    // The caller now holds the reference and must give it back, which AttachDispatch does at the
    // end.
    LPDISPATCH p = m_skin.DetachDispatch();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(m_skin.m_lpDispatch, nullptr);
    {
        COleDispatchDriver a;
        // FALSE means this driver does not release the pointer when it goes. The copy made from it
        // has to take a reference of its own, which it does release.
        a.AttachDispatch(p, FALSE);
        COleDispatchDriver b(a);
        EXPECT_EQ(b.m_lpDispatch, p);
    }
    // Neither the borrowing driver nor the copy took the caller's reference.
    p->AddRef();
    // Release returns the remaining count, so 1 means that just the caller's reference is left
    // after both drivers have gone.
    EXPECT_EQ(p->Release(), 1u);
    m_skin.AttachDispatch(p);
}

// ---- control hosting ----------------------------------------------------------------------------

class OleHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(quarn::skin::RegisterServer()) << "quarnskin.dll is not next to the test";
        // Control hosting has to be switched on before CreateControl is called.
        AfxEnableControlContainer();
        m_hParent = CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200,
                                    nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(m_hParent, nullptr);
        m_parent.Attach(m_hParent);
    }
    void TearDown() override
    {
        // Detached first, so that m_parent does not destroy the window a second time. Some tests
        // destroy the parent themselves, hence the IsWindow check.
        m_parent.Detach();
        if (IsWindow(m_hParent))
            DestroyWindow(m_hParent);
    }

    HWND m_hParent = nullptr;
    CWnd m_parent;
};

TEST_F(OleHost, CreateControlGivesTheCWndTheControlsChildWindow)
{
    CWnd ctl;
    ASSERT_TRUE(ctl.CreateControl(CLSID_QuarnSkin, "skin", WS_CHILD | WS_VISIBLE,
                                  CRect(5, 6, 105, 46), &m_parent, 77));
    ASSERT_TRUE(IsWindow(ctl.m_hWnd));
    EXPECT_EQ(GetParent(ctl.m_hWnd), m_hParent);
    EXPECT_EQ(GetDlgCtrlID(ctl.m_hWnd), 77);
    EXPECT_TRUE(GetWindowLongA(ctl.m_hWnd, GWL_STYLE) & WS_VISIBLE);
    EXPECT_EQ(CWnd::FromHandlePermanent(ctl.m_hWnd), &ctl);
    RECT r;
    GetWindowRect(ctl.m_hWnd, &r);
    // Treats the RECT as two points and maps both from the screen to the parent's client area, so
    // the result can be compared with the rectangle given to CreateControl.
    MapWindowPoints(nullptr, m_hParent, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.top, 6);
    EXPECT_EQ(r.right, 105);
    EXPECT_EQ(r.bottom, 46);
    ASSERT_NE(ctl.GetControlUnknown(), nullptr);

    long ref = 4;
    static const BYTE parms[] = VTS_I2 VTS_PI4;
    ctl.InvokeHelper(SKINTEST_ECHO, DISPATCH_METHOD, VT_EMPTY, nullptr, parms,
                     static_cast<short>(3), &ref);
    EXPECT_EQ(ref, 8);
    // The host names arrive while the control is being created, so they stand in the log before
    // the first call.
    EXPECT_EQ(TakeCallLog(ctl),
              "SetHostNames(BSTR:\"qfc\",BSTR:\"skin\")\nEcho#1005(I2:3,PI4:4)\n");

    HWND h = ctl.m_hWnd;
    // S_FALSE means the server still has a live object. After DestroyWindow the answer must turn
    // to S_OK, which shows that no reference was left behind.
    EXPECT_EQ(CanUnload(), S_FALSE);
    EXPECT_TRUE(ctl.DestroyWindow());
    EXPECT_EQ(CanUnload(), S_OK) << "the control was not released with its window";
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(ctl.m_hWnd, nullptr);
    EXPECT_EQ(ctl.m_pCtrlSite, nullptr);
    EXPECT_EQ(ctl.GetControlUnknown(), nullptr);
}

TEST_F(OleHost, HiddenDisabledAndTabStopStylesReachTheControlWindow)
{
    CWnd ctl;
    ASSERT_TRUE(ctl.CreateControl(CLSID_QuarnSkin, nullptr, WS_CHILD | WS_DISABLED | WS_TABSTOP,
                                  CRect(0, 0, 20, 20), &m_parent, 1));
    // WS_VISIBLE was not among the styles requested, so the control must not show itself on
    // activation.
    EXPECT_FALSE(GetWindowLongA(ctl.m_hWnd, GWL_STYLE) & WS_VISIBLE);
    EXPECT_TRUE(GetWindowLongA(ctl.m_hWnd, GWL_STYLE) & WS_TABSTOP);
    EXPECT_FALSE(IsWindowEnabled(ctl.m_hWnd));
}

TEST_F(OleHost, ProgramIdAndBracedClassIdBothName)
{
    CWnd a, b;
    EXPECT_TRUE(
        a.CreateControl(QUARNSKIN_PROGID, nullptr, WS_CHILD, CRect(0, 0, 10, 10), &m_parent, 1));
    EXPECT_TRUE(b.CreateControl("{55D94814-5664-4D04-9804-74DD038D4BA3}", nullptr, WS_CHILD,
                                CRect(0, 0, 10, 10), &m_parent, 2));
    // One CWnd serves all three failures: an unknown name, an interface ID that is no class, and a
    // missing parent. None may leave a window or a control site in it.
    CWnd c;
    EXPECT_FALSE(
        c.CreateControl("No.Such.Control", nullptr, WS_CHILD, CRect(0, 0, 10, 10), &m_parent, 3));
    EXPECT_FALSE(
        c.CreateControl(IID_IDispatch, nullptr, WS_CHILD, CRect(0, 0, 10, 10), &m_parent, 3));
    EXPECT_FALSE(
        c.CreateControl(CLSID_QuarnSkin, nullptr, WS_CHILD, CRect(0, 0, 10, 10), nullptr, 3));
    EXPECT_EQ(c.m_hWnd, nullptr);
    EXPECT_EQ(c.m_pCtrlSite, nullptr);
}

TEST_F(OleHost, ControlOutlivedByItsCWndAfterTheParentGoes)
{
    CWnd ctl;
    ASSERT_TRUE(
        ctl.CreateControl(CLSID_QuarnSkin, nullptr, WS_CHILD, CRect(0, 0, 10, 10), &m_parent, 1));
    // The wrapper lets go first, so destroying the window directly leaves no stale handle in
    // m_parent.
    m_parent.Detach();
    DestroyWindow(m_hParent);
    EXPECT_EQ(ctl.m_hWnd, nullptr);
    // The object is still there to be called; the CWnd's destructor gives it back.
    BOOL b = FALSE;
    // The window is gone but the CWnd still holds the control's dispatch interface, so the call
    // must go through.
    ctl.InvokeHelper(7, DISPATCH_METHOD, VT_BOOL, &b, nullptr);
    EXPECT_TRUE(b);
}

TEST_F(OleHost, DestroyingTheCWndReleasesTheControl)
{
    {
        CWnd ctl;
        ASSERT_TRUE(ctl.CreateControl(CLSID_QuarnSkin, nullptr, WS_CHILD, CRect(0, 0, 10, 10),
                                      &m_parent, 1));
    }
    EXPECT_EQ(CanUnload(), S_OK);
    {
        CWnd ctl;
        ASSERT_TRUE(ctl.CreateControl(CLSID_QuarnSkin, nullptr, WS_CHILD, CRect(0, 0, 10, 10),
                                      &m_parent, 1));
        m_parent.Detach();
        DestroyWindow(m_hParent);
    }
    EXPECT_EQ(CanUnload(), S_OK);
}

TEST_F(OleHost, CallWithoutControlRaises)
{
    // Never given a control, so the call must raise OLE_E_BLANK, as an empty dispatch driver does.
    CWnd plain;
    try {
        plain.InvokeHelper(1, DISPATCH_METHOD, VT_EMPTY, nullptr, (const BYTE*)VTS_I4, 1L);
        FAIL() << "no exception";
    } catch (COleException* e) {
        EXPECT_EQ(e->m_sc, OLE_E_BLANK);
        e->Delete();
    }
}

}  // namespace
