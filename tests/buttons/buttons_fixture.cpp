/*
 * Sets up the button tests' surroundings: a popup parent window, buttons created on it with the
 * stock GUI font, and a DLL that serves as MFC's resource module for as long as an object lives.
 * OnNotify stores the two button codes with the sender's state and replies with the test's preset
 * result; other codes go on to CWnd.
 */
#include "buttons_fixture.h"

namespace buttons_test {

BEGIN_MESSAGE_MAP(HostWnd, CWnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL HostWnd::CreateHost(int cx, int cy, COLORREF clrBackground)
{
    background = clrBackground;
    // Away from the corner where the other test executables, run at the same time, put their
    // windows: the hover tests need the cursor over this window alone.
    return CreateEx(0, AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW)), "button host",
                    WS_POPUP | WS_VISIBLE, 600, 440, cx, cy, nullptr, nullptr);
}

BOOL HostWnd::OnNotify(WPARAM /*wParam*/, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (pHeader->code != BXN_DROPDOWN && pHeader->code != BXN_TOGGLE)
        return CWnd::OnNotify(0, lParam, pResult);
    // A sender with no permanent CWnd gives null here and is recorded with state 0.
    COXBitmapButton* pButton =
        static_cast<COXBitmapButton*>(CWnd::FromHandlePermanent(pHeader->hwndFrom));
    notifications.push_back({pHeader->code, pHeader->idFrom, pHeader->hwndFrom,
                             pButton != nullptr ? pButton->GetStateEx() : 0});
    *pResult = result;
    return TRUE;
}

BOOL HostWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    // The window class has no background brush, so this fill is what erases the window.
    pDC->FillSolidRect(rect, background);
    return TRUE;
}

void CreateButton(HostWnd& host, COXBitmapButton& button, const char* text, CRect rect, DWORD style,
                  UINT nID)
{
    ASSERT_TRUE(button.Create(text, WS_CHILD | WS_VISIBLE | style, rect, &host, nID));
    button.SetFont(CFont::FromHandle((HFONT)GetStockObject(DEFAULT_GUI_FONT)), FALSE);
}

CursorResources::CursorResources()
    : m_hModule(LoadLibraryA("test_buttons_cursors.dll")), m_hPrevious(AfxGetResourceHandle())
{
    EXPECT_NE(nullptr, m_hModule);
    if (m_hModule != nullptr)
        AfxSetResourceHandle(m_hModule);
}

CursorResources::~CursorResources()
{
    // Restored before FreeLibrary, so MFC isn't left searching an unloaded module.
    AfxSetResourceHandle(m_hPrevious);
    if (m_hModule != nullptr)
        FreeLibrary(m_hModule);
}

CPoint ScreenCentre(CWnd& wnd)
{
    CRect rect;
    wnd.GetWindowRect(rect);
    return rect.CenterPoint();
}

}  // namespace buttons_test
