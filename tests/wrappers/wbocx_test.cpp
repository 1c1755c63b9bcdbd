// The skin-control wrapper against the stand-in control, which logs every call it receives.
#include <Wbocx.h>

#include <afxdisp.h>

#include "SkinFace.h"
#include "SkinTestClient.h"

#include <testsupport/surface.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using quarn::skin::IsExcluded;
using quarn::skin::IsSkinned;

// Gives each test a fresh host window with one live skin control in it. The control logs the calls
// it receives and Log() takes that text away, so SetUp moves the entries made by creation into
// m_createLog and a test's first Log() holds only what the test itself caused.
class Wbocx : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp skips the test body, but TearDown still runs and may then meet
        // a null m_hParent and a control that was never created. Registration has to come before
        // Create, which finds the control through its class id.
        ASSERT_TRUE(quarn::skin::RegisterServer()) << "quarnskin.dll is not next to the test";
        // MFC can host an ActiveX control only after container support is switched on; without
        // this call Create fails.
        AfxEnableControlContainer();
        m_hParent = CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPEDWINDOW, 20, 20, 320, 240,
                                    nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(m_hParent, nullptr);
        // Create wants a CWnd* as parent, so the raw window is lent to m_parent. The test still
        // owns the handle and destroys it itself.
        m_parent.Attach(m_hParent);
        ASSERT_TRUE(m_skin.Create(nullptr, "skin", WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 24),
                                  &m_parent, 1001));
        m_createLog = Log();
    }
    void TearDown() override
    {
        // The control goes first, while its parent still exists. Detach comes before DestroyWindow
        // because m_parent would otherwise keep the dead handle and its destructor would try to
        // destroy the window a second time.
        m_skin.DestroyWindow();
        m_parent.Detach();
        DestroyWindow(m_hParent);
    }

    std::string Log() { return quarn::skin::TakeCallLog(m_skin); }

    HWND m_hParent = nullptr;
    CWnd m_parent;
    CWbocx m_skin;
    std::string m_createLog;
};

// Pins what other code relies on to find or make the class: the class id, the run-time class name,
// the base class and creation by run-time class.
TEST_F(Wbocx, IdentityAndDynamicCreation)
{
    static const GUID expected = {
        0x55D94814, 0x5664, 0x4D04, {0x98, 0x04, 0x74, 0xDD, 0x03, 0x8D, 0x4B, 0xA3}};
    EXPECT_TRUE(IsEqualGUID(CWbocx::GetClsid(), expected));
    CRuntimeClass* rc = RUNTIME_CLASS(CWbocx);
    EXPECT_STREQ(rc->m_lpszClassName, "CWbocx");
    // 0xFFFF is the schema number MFC gives to classes that are not declared serializable.
    EXPECT_EQ(rc->m_wSchema, 0xFFFFu);
    EXPECT_TRUE(rc->IsDerivedFrom(RUNTIME_CLASS(CWnd)));
    // CreateObject works only for classes with dynamic creation support and yields a heap object
    // that the caller deletes. No window is created here.
    CObject* o = rc->CreateObject();
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->IsKindOf(RUNTIME_CLASS(CWbocx)));
    delete o;
}

// One form of Create starts with a class name and overrides the virtual CWnd::Create; the other
// starts with the window name and can end with persistence data and a licence key. Both have to
// end in a hosted control with the requested id, parent and style.
TEST_F(Wbocx, BothCreateFormsHostTheControl)
{
    EXPECT_TRUE(IsWindow(m_skin.m_hWnd));
    EXPECT_EQ(GetParent(m_skin.m_hWnd), m_hParent);
    EXPECT_EQ(GetDlgCtrlID(m_skin.m_hWnd), 1001);
    // The second string is the window name that SetUp passed to Create.
    EXPECT_EQ(m_createLog, "SetHostNames(BSTR:\"qfc\",BSTR:\"skin\")\n");

    CWbocx second;
    CWnd* base = &second;  // the virtual form, as a caller holding a CWnd* would reach it
    ASSERT_TRUE(
        base->Create("ignored class", nullptr, WS_CHILD, CRect(0, 30, 40, 50), &m_parent, 1002));
    EXPECT_EQ(GetDlgCtrlID(second.m_hWnd), 1002);
    // Only WS_CHILD was asked for, so hosting the control must not make it visible by itself.
    EXPECT_FALSE(GetWindowLongA(second.m_hWnd, GWL_STYLE) & WS_VISIBLE);
    EXPECT_TRUE(second.InitWB());

    BSTR key = SysAllocString(L"site key");
    CWbocx licensed;
    // The last three arguments are the persistence file, the storage flag and the licence key. The
    // key is used while the object is being made, which is why License is logged ahead of
    // SetHostNames.
    ASSERT_TRUE(licensed.Create("licensed", WS_CHILD, CRect(0, 0, 5, 5), &m_parent, 1003, nullptr,
                                FALSE, key));
    EXPECT_EQ(quarn::skin::TakeCallLog(licensed),
              "License(BSTR:\"site key\")\nSetHostNames(BSTR:\"qfc\",BSTR:\"licensed\")\n");
    // The test allocated the string, so it also frees it, once Create no longer needs it.
    SysFreeString(key);

    BSTR empty = SysAllocString(L"");
    CWbocx refused;
    EXPECT_FALSE(refused.Create(nullptr, WS_CHILD, CRect(0, 0, 5, 5), &m_parent, 1004, nullptr,
                                FALSE, empty));
    SysFreeString(empty);
    CWbocx noParent;
    EXPECT_FALSE(noParent.Create(nullptr, WS_CHILD, CRect(0, 0, 1, 1), nullptr, 1005));
    EXPECT_EQ(noParent.m_hWnd, nullptr);
}

// Asks the control itself for the dispid of each name, independently of the wrapper, which calls
// by number.
TEST_F(Wbocx, ControlNamesItsMethodsWithTheTablesDispids)
{
    // The order is the test data: the name at index i must have dispid i + 1, so InitWB at index 6
    // must answer 7. A name inserted in the middle shifts the expected number of every later one.
    static const wchar_t* const names[] = {
        L"AddExcludeHwnd",
        L"AddIncludeList",
        L"DebugMode",
        L"DetachWindow",
        L"DoMessageBox",
        L"DoWindow",
        L"InitWB",
        L"LoadUIS",
        L"RefreshWindow",
        L"ReloadUIS",
        L"RemoveExcludeHwnd",
        L"RemoveIncludeList",
        L"SetIncludeorExcludeMode",
        L"SetRootPath",
        L"SetRootPathStr",
        L"UndoWB",
        L"GetRealWindowRect",
        L"SetWbHelp2Loc",
        L"SetMenuSkinProp",
        L"LoadSecondarySkin",
        L"DestroySecondarySkin",
        L"AddPerWindowSkin",
        L"RemovePerWindowSkin",
        L"ExcludeExplorerBack",
        L"SetDllHandle",
        L"SetStretchMode",
        L"EnableBansheeFix",
        L"AddAdditionalThread",
        L"SupportMultiThread",
        L"EnableStatusSkin",
        L"ShowPreview",
        L"QueryRollState",
        L"SetWindowRollState",
        L"QueryAOTState",
        L"SetAOTState",
        L"LoadSecondarySkin2",
        L"DisableWB2Features",
        L"DrawSkinnedItem",
        L"DrawWindowFrame",
        L"GetSysColor",
        L"StartSkinning",
        L"ReloadUISEx",
        L"AddExcludeHwndEx",
        L"AddIncludeListEx",
        L"ExcludeExplorerBackEx",
        L"GetRealWindowRectEx",
        L"StopSkinning",
        L"DrawSkinnedItemEx",
    };
    IDispatch* disp = nullptr;
    // QueryInterface adds a reference, which the Release at the end of the test gives back. ASSERT
    // stops the test here if no interface came back, before disp is used.
    ASSERT_EQ(
        m_skin.GetControlUnknown()->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&disp)),
        S_OK);
    DISPID expected = 1;
    for (const wchar_t* name : names) {
        DISPID id = 0;
        LPOLESTR n = const_cast<LPOLESTR>(name);
        EXPECT_EQ(disp->GetIDsOfNames(IID_NULL, &n, 1, 0, &id), S_OK) << name;
        // EXPECT_EQ evaluates its arguments once, so expected advances by exactly one per name,
        // also after a mismatch.
        EXPECT_EQ(id, expected++) << name;
    }
    DISPID id = 0;
    // The lower-case spelling shows that the lookup ignores case. AboutBox has the standard
    // negative dispid and so stands outside the numbered table.
    LPOLESTR about = const_cast<LPOLESTR>(L"aboutbox");
    EXPECT_EQ(disp->GetIDsOfNames(IID_NULL, &about, 1, 0, &id), S_OK);
    EXPECT_EQ(id, DISPID_ABOUTBOX);
    LPOLESTR unknown = const_cast<LPOLESTR>(L"SkinEverything");
    EXPECT_EQ(disp->GetIDsOfNames(IID_NULL, &unknown, 1, 0, &id), DISP_E_UNKNOWNNAME);
    // id still held DISPID_ABOUTBOX from the lookup before, so this check proves that a failed
    // lookup overwrites it.
    EXPECT_EQ(id, DISPID_UNKNOWN);
    disp->Release();
}

// Each case makes one wrapper call and compares the whole log line, written as
// name#dispid(type:value,...). I2 and I4 are 16-bit and 32-bit integers and PI4 is a pointer to
// the latter, so a wrong parameter type fails even when the value is right.
TEST_F(Wbocx, EveryMethodSendsItsDispidAndArgumentTypes)
{
    CWbocx& w = m_skin;
    long rect[4] = {1, 2, 3, 4};
    // Shared by two cases: GetRealWindowRect logs 17 and, with window 0, leaves 0 behind, which is
    // what the later GetRealWindowRectEx case expects to see.
    long ref = 17;
    // The cases run from top to bottom on one control and build on each other. The roll and
    // always-on-top states are set before they are queried, and AddExcludeHwndEx(143) expects 2
    // after the first case has added 101. Reordering them can break the expected results.
    struct Case {
        const char* expected;
        std::function<void()> call;
    } cases[] = {
        {"AddExcludeHwnd#1(I4:101)", [&] { w.AddExcludeHwnd(101); }},
        {"AddIncludeList#2(I4:102)", [&] { w.AddIncludeList(102); }},
        {"DebugMode#3(BOOL:true)", [&] { w.DebugMode(TRUE); }},
        {"DetachWindow#4(I4:104)", [&] { w.DetachWindow(104); }},
        {"DoMessageBox#5(BOOL:false)", [&] { w.DoMessageBox(FALSE); }},
        {"DoWindow#6(I4:106)", [&] { w.DoWindow(106); }},
        {"InitWB#7()", [&] { EXPECT_EQ(w.InitWB(), TRUE); }},
        {"LoadUIS#8(BSTR:\"C:\\skins\\blue.uis\")",
         [&] { EXPECT_EQ(w.LoadUIS("C:\\skins\\blue.uis"), 1); }},
        {"RefreshWindow#9(I4:109)", [&] { w.RefreshWindow(109); }},
        {"ReloadUIS#10()", [&] { w.ReloadUIS(); }},
        {"RemoveExcludeHwnd#11(I4:111)", [&] { w.RemoveExcludeHwnd(111); }},
        {"RemoveIncludeList#12(I4:112)", [&] { w.RemoveIncludeList(112); }},
        {"SetIncludeorExcludeMode#13(I2:0)", [&] { w.SetIncludeorExcludeMode(0); }},
        {"SetRootPath#14(I2:14)", [&] { w.SetRootPath(14); }},
        {"SetRootPathStr#15(BSTR:\"root\")", [&] { w.SetRootPathStr("root"); }},
        {"UndoWB#16()", [&] { w.UndoWB(); }},
        {"GetRealWindowRect#17(I4:0,PI4:17)", [&] { w.GetRealWindowRect(0, &ref); }},
        {"SetWbHelp2Loc#18(BSTR:\"help\")", [&] { w.SetWbHelp2Loc("help"); }},
        {"SetMenuSkinProp#19(BOOL:true)", [&] { w.SetMenuSkinProp(TRUE); }},
        {"LoadSecondarySkin#20(BSTR:\"second\",I2:3)",
         [&] { EXPECT_EQ(w.LoadSecondarySkin("second", 3), 3); }},
        {"DestroySecondarySkin#21(I2:3)", [&] { EXPECT_EQ(w.DestroySecondarySkin(3), 3); }},
        {"AddPerWindowSkin#22(I2:-4,I4:122)", [&] { EXPECT_EQ(w.AddPerWindowSkin(-4, 122), -4); }},
        {"RemovePerWindowSkin#23(I2:23)", [&] { EXPECT_EQ(w.RemovePerWindowSkin(23), 23); }},
        {"ExcludeExplorerBack#24(I4:124)", [&] { w.ExcludeExplorerBack(124); }},
        {"SetDllHandle#25(I4:125)", [&] { w.SetDllHandle(125); }},
        {"SetStretchMode#26(BOOL:false)", [&] { w.SetStretchMode(FALSE); }},
        {"EnableBansheeFix#27(BOOL:true)", [&] { w.EnableBansheeFix(TRUE); }},
        {"AddAdditionalThread#28(I4:-128)", [&] { EXPECT_EQ(w.AddAdditionalThread(-128), -128); }},
        {"SupportMultiThread#29()", [&] { EXPECT_EQ(w.SupportMultiThread(), 1); }},
        {"EnableStatusSkin#30()", [&] { w.EnableStatusSkin(); }},
        {"ShowPreview#31(BSTR:\"\")", [&] { w.ShowPreview(""); }},
        {"SetWindowRollState#33(I4:133,I2:1)", [&] { w.SetWindowRollState(133, 1); }},
        {"QueryRollState#32(I4:133)", [&] { EXPECT_EQ(w.QueryRollState(133), TRUE); }},
        {"SetAOTState#35(I4:135,I2:0)", [&] { w.SetAOTState(135, 0); }},
        {"QueryAOTState#34(I4:135)", [&] { EXPECT_EQ(w.QueryAOTState(135), FALSE); }},
        {"LoadSecondarySkin2#36(BSTR:\"third\",I2:36)",
         [&] { EXPECT_EQ(w.LoadSecondarySkin2("third", 36), 36); }},
        {"DisableWB2Features#37(I2:37)", [&] { w.DisableWB2Features(37); }},
        {"DrawSkinnedItem#38(PI4:[1,2,3,4],I2:1,I2:0,I4:0,I4:0)",
         [&] { EXPECT_EQ(w.DrawSkinnedItem(rect, 1, 0, 0, 0), FALSE); }},
        {"DrawWindowFrame#39(I4:139,I4:0,I4:-1,I2:1,PI4:[1,2,3,4],I4:2)",
         [&] { w.DrawWindowFrame(139, 0, -1, 1, rect, 2); }},
        {"GetSysColor#40(I2:5)",
         [&] {
             // COLOR_WINDOW is 5, hence I2:5 in the log. The leading :: picks the Windows function
             // to compare with the wrapper's method of the same name.
             EXPECT_EQ(w.GetSysColor(COLOR_WINDOW), static_cast<long>(::GetSysColor(COLOR_WINDOW)));
         }},
        {"StartSkinning#41()", [&] { EXPECT_EQ(w.StartSkinning(), 1); }},
        {"ReloadUISEx#42()", [&] { EXPECT_EQ(w.ReloadUISEx(), 1); }},
        {"AddExcludeHwndEx#43(I4:143)", [&] { EXPECT_EQ(w.AddExcludeHwndEx(143), 2); }},
        {"AddIncludeListEx#44(I4:144)", [&] { EXPECT_EQ(w.AddIncludeListEx(144), 2); }},
        {"ExcludeExplorerBackEx#45(I4:145)", [&] { EXPECT_EQ(w.ExcludeExplorerBackEx(145), 1); }},
        {"GetRealWindowRectEx#46(I4:0,PI4:0)",
         [&] { EXPECT_EQ(w.GetRealWindowRectEx(0, &ref), 0); }},
        {"StopSkinning#47()", [&] { EXPECT_EQ(w.StopSkinning(), 0); }},
        {"DrawSkinnedItemEx#48(I4:-1,PI4:[1,2,3,4],I2:3,I2:2,I4:0,I4:0)",
         [&] { EXPECT_EQ(w.DrawSkinnedItemEx(-1, rect, 3, 2, 0, 0), 0); }},
        {"AboutBox#-552()", [&] { w.AboutBox(); }},
    };
    for (const Case& c : cases) {
        // Log() empties the log after each call, so a wrapper method that sent a second call would
        // show up as an extra line and fail its own case.
        c.call();
        EXPECT_EQ(Log(), std::string(c.expected) + "\n");
    }
}

// The control must write through the caller's pointer and not into a copy. A borderless popup has
// a window rectangle of exactly the size asked for, so the packed result is known.
TEST_F(Wbocx, ByReferenceArgumentsAreTheCallersMemory)
{
    HWND h = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 70, 30, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(h, nullptr);
    // Starting from -1 shows that the value found afterwards was written by the call.
    long packed = -1;
    EXPECT_EQ(m_skin.GetRealWindowRectEx(reinterpret_cast<long>(h), &packed), 1);
    // Width sits in the low word and height in the high word: 30 * 65536 + 70 = 1966150.
    EXPECT_EQ(packed, MAKELONG(70, 30));
    packed = -1;
    m_skin.GetRealWindowRect(reinterpret_cast<long>(h), &packed);
    EXPECT_EQ(packed, MAKELONG(70, 30));
    DestroyWindow(h);
}

TEST_F(Wbocx, DrawSkinnedItemExPaintsEachStateIntoTheGivenRectangle)
{
    using quarn::test::Surface;
    // One strip of four cells, each 40 pixels wide, on a magenta ground that shows where nothing
    // was painted.
    Surface s(4 * 40, 30, RGB(255, 0, 255));
    COLORREF centre[4];
    for (int state = 0; state < 4; ++state) {
        // Leaves a margin in each cell: state 1 gets x from 42 up to 78 and y from 3 up to 27.
        long rect[4] = {state * 40 + 2, 3, state * 40 + 38, 27};
        long hdc = reinterpret_cast<long>(s.dc());
        EXPECT_EQ(m_skin.DrawSkinnedItemEx(-1, rect, static_cast<short>(state), 0, hdc, hdc), 1);
        const std::string dc = std::to_string(hdc);
        EXPECT_EQ(Log(), "DrawSkinnedItemEx#48(I4:-1,PI4:[" + std::to_string(rect[0]) + ",3," +
                             std::to_string(rect[2]) + ",27],I2:" + std::to_string(state) +
                             ",I2:0,I4:" + dc + ",I4:" + dc + ")\n");
        centre[state] = s.color(state * 40 + 20, 15);
        EXPECT_PIXEL(s, state * 40 + 1, 15, RGB(255, 0, 255));  // nothing outside the rectangle
        // The right edge is exclusive, so x = 38 of the cell is the first pixel beyond the
        // rectangle and must still be magenta.
        EXPECT_PIXEL(s, state * 40 + 38, 15, RGB(255, 0, 255));
    }
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            EXPECT_NE(centre[a], centre[b]) << "states " << a << " and " << b << " look alike";
    // Disabled is flat gray; pressed is darker than normal, hot lighter.
    EXPECT_EQ(GetRValue(centre[SKIN_DISABLED]), GetBValue(centre[SKIN_DISABLED]));
    // Only the order of brightness is checked, on sums of two channels, not exact colours.
    EXPECT_LT(GetBValue(centre[SKIN_PRESSED]) + GetGValue(centre[SKIN_PRESSED]),
              GetBValue(centre[SKIN_NORMAL]) + GetGValue(centre[SKIN_NORMAL]));
    EXPECT_GT(GetRValue(centre[SKIN_HOT]) + GetGValue(centre[SKIN_HOT]),
              GetRValue(centre[SKIN_NORMAL]) + GetGValue(centre[SKIN_NORMAL]));
}

TEST_F(Wbocx, ExcludedWindowsStayUnskinned)
{
    HWND a = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_BORDER, 0, 0, 50, 40, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    HWND b = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_BORDER, 60, 0, 50, 40, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(a && b);
    // The exclusion is in place before DoWindow asks for the skin, so DoWindow has to refuse a
    // while it accepts b.
    m_skin.AddExcludeHwnd(reinterpret_cast<long>(a));
    EXPECT_TRUE(IsExcluded(m_skin, a));
    m_skin.DoWindow(reinterpret_cast<long>(a));
    m_skin.DoWindow(reinterpret_cast<long>(b));
    EXPECT_FALSE(IsSkinned(m_skin, a));
    EXPECT_TRUE(IsSkinned(m_skin, b));

    // SW_SHOWNA shows the window without activating it.
    ShowWindow(b, SW_SHOWNA);
    auto shot = quarn::test::Surface::CaptureWindow(b);
    ASSERT_TRUE(shot);
    // Probes the top left corner and the middle of the bottom edge, two places where the border
    // should have been painted over.
    EXPECT_PIXEL(*shot, 0, 0, kSkinFrameColor);
    EXPECT_PIXEL(*shot, 25, shot->height() - 1, kSkinFrameColor);

    // Excluding a skinned window takes the skin off; removing the exclusion lets it be skinned again.
    m_skin.AddExcludeHwnd(reinterpret_cast<long>(b));
    EXPECT_FALSE(IsSkinned(m_skin, b));
    m_skin.RemoveExcludeHwnd(reinterpret_cast<long>(a));
    EXPECT_FALSE(IsExcluded(m_skin, a));
    m_skin.DoWindow(reinterpret_cast<long>(a));
    EXPECT_TRUE(IsSkinned(m_skin, a));
    // Only a is still skinned at this point, since the exclusion took the skin off b. In the table
    // test above, where the handles are mere numbers, the same call is expected to return 0.
    EXPECT_EQ(m_skin.StopSkinning(), 1);
    EXPECT_FALSE(IsSkinned(m_skin, a));
    DestroyWindow(a);
    DestroyWindow(b);
}

TEST_F(Wbocx, FailuresComeThroughAsTheLayersExceptions)
{
    // 48 is the dispid of DrawSkinnedItemEx. DISP_E_EXCEPTION carries a description and a code,
    // which MFC hands on in a COleDispatchException.
    quarn::skin::FailCalls(m_skin, 48, DISP_E_EXCEPTION, "no skin loaded");
    long rect[4] = {0, 0, 10, 10};
    try {
        m_skin.DrawSkinnedItemEx(-1, rect, 0, 0, 0, 0);
        FAIL() << "no exception";
    } catch (COleDispatchException* e) {
        EXPECT_STREQ(e->m_strDescription, "no skin loaded");
        EXPECT_EQ(e->m_wCode, SKINTEST_EXCEPTION_CODE);
        // MFC throws exceptions by pointer, and whoever catches one releases it with Delete().
        e->Delete();
    }
    // Any other failing result becomes a COleException with the result in m_sc. The two classes
    // are not derived from each other, so each catch also checks the type that was thrown.
    quarn::skin::FailCalls(m_skin, 1, E_OUTOFMEMORY, "");
    try {
        m_skin.AddExcludeHwnd(5);
        FAIL() << "no exception";
    } catch (COleException* e) {
        EXPECT_EQ(e->m_sc, E_OUTOFMEMORY);
        e->Delete();
    }
    // Without a control behind the window there is nothing to call, and the failure is reported as
    // OLE_E_BLANK.
    CWbocx uncreated;
    try {
        uncreated.AddExcludeHwnd(5);
        FAIL() << "no exception";
    } catch (COleException* e) {
        EXPECT_EQ(e->m_sc, OLE_E_BLANK);
        e->Delete();
    }
}

}  // namespace
