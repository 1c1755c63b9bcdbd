// Data exchange with the controls of a window: radio groups, combo boxes and number parsing.
#include "wnd_testutil.h"

#include <gtest/gtest.h>

namespace {

// Each test moves values between variables and real child controls of a plain window by building a
// CDataExchange, with FALSE to load the controls and TRUE to save from them. The fixture creates
// the controls through the Win32 API, so the exchange functions find them by id alone. Failed
// parses arrive as exceptions, which Save turns into a return value, while a hook closes the
// message box that would otherwise block the test.
enum {
    IDC_RADIO_A = 200,
    IDC_RADIO_B,
    IDC_RADIO_C,
    IDC_AFTER_GROUP,
    IDC_COMBO = 300,
    IDC_EDIT
};

class WndDDX : public ::testing::Test {
protected:
    CWnd wnd;
    void SetUp() override
    {
        ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "ddx", WS_POPUP, 0, 0, 200, 200,
                                 nullptr, nullptr));
        // a group of three radio buttons, then a radio button of the next group
        const struct {
            int nID;
            DWORD dwStyle;
        } radios[] = {{IDC_RADIO_A, WS_GROUP},
                      {IDC_RADIO_B, 0},
                      {IDC_RADIO_C, 0},
                      {IDC_AFTER_GROUP, WS_GROUP}};
        int y = 0;
        // Creation order is also the sibling order, and a group runs from one WS_GROUP button to
        // the next, so the fourth button must come last.
        for (const auto& r : radios) {
            ::CreateWindowExA(0, "BUTTON", "r", WS_CHILD | BS_AUTORADIOBUTTON | r.dwStyle, 0, y, 50,
                              15, wnd.m_hWnd, (HMENU)(UINT_PTR)r.nID, nullptr, nullptr);
            y += 16;
        }
        HWND hCombo = ::CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 80, 80,
                                        100, wnd.m_hWnd, (HMENU)IDC_COMBO, nullptr, nullptr);
        for (const char* psz : {"alpha", "beta", "gamma"})
            ::SendMessageA(hCombo, CB_ADDSTRING, 0, (LPARAM)psz);
        ::CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 110, 80, 20, wnd.m_hWnd, (HMENU)IDC_EDIT,
                          nullptr, nullptr);
    }
    void TearDown() override { wnd.DestroyWindow(); }

    // For HCBT_ACTIVATE, wParam is the window about to become active. The OK command is posted
    // rather than sent, so it waits until the message box runs its own loop.
    static LRESULT CALLBACK AnswerMessageBox(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_ACTIVATE)
            ::PostMessageA((HWND)wParam, WM_COMMAND, IDOK, 0);
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    // Runs one exchange in the save direction and answers FALSE if it threw; the exception is
    // released with Delete. The parameter is a plain function pointer, so a lambda passed here
    // cannot capture.
    BOOL Save(void (*exchange)(CDataExchange*))
    {
        CDataExchange dx(&wnd, TRUE);
        try {
            exchange(&dx);
        } catch (CException* e) {
            e->Delete();
            return FALSE;
        }
        return TRUE;
    }
};

}  // namespace

TEST_F(WndDDX, RadioGroupEndsAtTheNextGroup)
{
    // The value is the position within the group: 0 checks the first button, 2 the third and -1
    // none.
    for (int nValue : {0, 2, -1}) {
        CDataExchange load(&wnd, FALSE);
        DDX_Radio(&load, IDC_RADIO_A, nValue);
        EXPECT_EQ(nValue == 0, wnd.IsDlgButtonChecked(IDC_RADIO_A)) << nValue;
        EXPECT_EQ(nValue == 2, wnd.IsDlgButtonChecked(IDC_RADIO_C)) << nValue;
        // a check in the next group does not count for this one
        wnd.CheckDlgButton(IDC_AFTER_GROUP, BST_CHECKED);
        // Starts at a value no group of three can give, so an exchange that stored nothing would
        // be noticed.
        int nSaved = 99;
        CDataExchange save(&wnd, TRUE);
        DDX_Radio(&save, IDC_RADIO_A, nSaved);
        EXPECT_EQ(nValue, nSaved);
    }
}

TEST_F(WndDDX, ComboStringSelectsAnItemAndReadsTheSelectionOfADropList)
{
    // A prefix is enough to select: "gam" finds "gamma" at index 2, and saving then gives the full
    // item text.
    CString str = "gam";
    CDataExchange load(&wnd, FALSE);
    DDX_CBString(&load, IDC_COMBO, str);
    EXPECT_EQ(2, (int)wnd.SendDlgItemMessage(IDC_COMBO, CB_GETCURSEL));
    CString strSaved;
    CDataExchange save(&wnd, TRUE);
    DDX_CBString(&save, IDC_COMBO, strSaved);
    EXPECT_STREQ("gamma", strSaved);
    int nIndex = -5;
    DDX_CBIndex(&save, IDC_COMBO, nIndex);
    EXPECT_EQ(2, nIndex);

    CComboBox* pCombo = static_cast<CComboBox*>(wnd.GetDlgItem(IDC_COMBO));
    CString strItem = "unchanged";
    // Index 7 is past the three items; the string is emptied rather than left as it was.
    pCombo->GetLBText(7, strItem);
    EXPECT_TRUE(strItem.IsEmpty());
}

TEST_F(WndDDX, NumbersParseStrictlyWithinTheirType)
{
    // Static because the lambdas given to Save cannot capture locals.
    static int s_nValue;
    static UINT s_uValue;
    const struct {
        const char* text;
        BOOL bSigned;
        BOOL bOK;
        // Wide enough for both 4294967295 and negative values, so one field serves the signed and
        // the unsigned cases.
        long long expected;
    } cases[] = {
        {"42", TRUE, TRUE, 42},
        {" -7 ", TRUE, TRUE, -7},
        {"4x", TRUE, FALSE, 0},
        {"", TRUE, FALSE, 0},
        {"2147483648", TRUE, FALSE, 0},
        {"-1", FALSE, FALSE, 0},
        {"4294967295", FALSE, TRUE, 4294967295LL},
        {"4294967296", FALSE, FALSE, 0},
    };
    HWND hEdit = ::GetDlgItem(wnd.m_hWnd, IDC_EDIT);
    // failures would tell the user: answer the message box at once
    HHOOK hHook = ::SetWindowsHookExA(WH_CBT, AnswerMessageBox, nullptr, ::GetCurrentThreadId());
    for (const auto& c : cases) {
        ::SetWindowTextA(hEdit, c.text);
        // Preset to values no case expects, so a failed parse can be seen to leave the variable
        // untouched.
        s_nValue = -99;
        s_uValue = 99;
        BOOL bOK = c.bSigned ? Save([](CDataExchange* pDX) { DDX_Text(pDX, IDC_EDIT, s_nValue); })
                             : Save([](CDataExchange* pDX) { DDX_Text(pDX, IDC_EDIT, s_uValue); });
        EXPECT_EQ(c.bOK, bOK) << c.text;
        if (c.bOK) {
            EXPECT_EQ(c.expected, c.bSigned ? (long long)s_nValue : (long long)s_uValue) << c.text;
        } else {
            EXPECT_EQ(c.bSigned ? -99 : 99, c.bSigned ? (long long)s_nValue : (long long)s_uValue)
                << c.text;
        }
    }
    ::UnhookWindowsHookEx(hHook);
}
