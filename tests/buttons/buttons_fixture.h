// Shared pieces of the bitmap and alpha button tests: a button class that opens the protected
// steps, a parent window that answers the notifications, and painting into a surface.
#pragma once

#include <afxwin.h>

#include <AlphaButton.h>
#include <OXBitmapButton.h>

#include <gtest/gtest.h>
#include <testsupport/gdi.h>
#include <testsupport/surface.h>

#include <memory>
#include <ostream>
#include <vector>

#include "buttons_res.h"

inline void PrintTo(const CRect& rect, std::ostream* os)
{
    *os << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}

inline void PrintTo(const CSize& size, std::ostream* os)
{
    *os << size.cx << " x " << size.cy;
}

namespace buttons_test {

class TestButton : public COXBitmapButton {
public:
    using COXBitmapButton::BuildDisabledImage;
    using COXBitmapButton::BuildGrayBitmap;
    using COXBitmapButton::BuildGrayIcon;
    using COXBitmapButton::DistributeSpace;
    using COXBitmapButton::GetBitmapPalette;
    using COXBitmapButton::GetIconPalette;
    using COXBitmapButton::GetImagePalette;
    using COXBitmapButton::GetSubString;
    using COXBitmapButton::LoadBitmap;
    using COXBitmapButton::m_animation;
    using COXBitmapButton::m_bAnimationStarted;
    using COXBitmapButton::m_bBackgroundCaptured;
    using COXBitmapButton::m_bMouseOver;
    using COXBitmapButton::m_images;
    using COXBitmapButton::m_nDropDownArrowWidth;
    using COXBitmapButton::m_toolTip;
    using COXBitmapButton::MakeGray;
    using COXBitmapButton::RemoveAmpersand;
    using COXBitmapButton::Toggle;

    int nPaints = 0;
    int nDropDowns = 0;
    int nToggles = 0;
    // The checked state seen inside OnDropDown.
    BOOL bCheckedInDropDown = FALSE;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        ++nPaints;
        COXBitmapButton::DrawItem(lpDrawItemStruct);
    }

protected:
    void OnDropDown() override
    {
        ++nDropDowns;
        bCheckedInDropDown = IsChecked();
    }
    void OnToggle() override { ++nToggles; }
};

class TestAlphaButton : public CAlphaButton {
public:
    using CAlphaButton::DistributeSpace;
    using CAlphaButton::DrawItem;
    using CAlphaButton::m_bAlphaActive;
    using CAlphaButton::m_bAlphaAvailable;
    using CAlphaButton::m_bMouseOver;
    using CAlphaButton::m_hBitmap;
    using CAlphaButton::m_hGrayBitmap;
    using CAlphaButton::m_nImageSize;
};

// One notification the parent received, with the button's state at that moment.
struct Notification {
    UINT nCode;
    UINT_PTR nID;
    HWND hWndFrom;
    DWORD dwStateEx;
};

// A visible top-level parent at a fixed place on the screen, away from the other tests'
// windows; it records WM_NOTIFY and answers
// with `result`.
class HostWnd : public CWnd {
public:
    BOOL CreateHost(int cx = 300, int cy = 200, COLORREF background = RGB(255, 255, 255));
    std::vector<Notification> notifications;
    LRESULT result = 0;
    COLORREF background = RGB(255, 255, 255);

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

// Creates `button` as a child of `host` at (x, y) with the GUI font.
void CreateButton(HostWnd& host, COXBitmapButton& button, const char* text, CRect rect,
                  DWORD style = 0, UINT nID = 100);

// Paints the button through its own DrawItem with the given owner-draw state.
template <class Button>
std::unique_ptr<quarn::test::Surface> Paint(Button& button, UINT nState = 0)
{
    CRect client;
    button.GetClientRect(client);
    auto surface =
        std::make_unique<quarn::test::Surface>(client.Width(), client.Height(), RGB(255, 0, 255));
    DRAWITEMSTRUCT dis = {ODT_BUTTON,
                          UINT(button.GetDlgCtrlID()),
                          0,
                          ODA_DRAWENTIRE,
                          nState,
                          button.m_hWnd,
                          surface->dc(),
                          {0, 0, client.Width(), client.Height()},
                          0};
    HGDIOBJ hOld = SelectObject(surface->dc(), GetStockObject(DEFAULT_GUI_FONT));
    button.DrawItem(&dis);
    SelectObject(surface->dc(), hOld);
    return surface;
}

// While it lives, the cursor module is the current resource handle, searched first.
class CursorResources {
public:
    CursorResources();
    ~CursorResources();
    CursorResources(const CursorResources&) = delete;
    CursorResources& operator=(const CursorResources&) = delete;
    HINSTANCE module() const { return m_hModule; }

private:
    HINSTANCE m_hModule;
    HINSTANCE m_hPrevious;
};

using quarn::test::CountPixels;
using quarn::test::LiveGdiObjects;
// The screen point at the centre of the window.
CPoint ScreenCentre(CWnd& wnd);

}  // namespace buttons_test
