// The alpha button: its icon's opacities by state, the gray disabled image, the faces with and
// without a skin object, no focus mark, and the image list standing in for the alpha image.
#include <AlphaHelper.h>
#include <Wbocx.h>
#include <afxdisp.h>

#include <stdio.h>

#include <string>

#include "SkinTestClient.h"
#include "buttons_fixture.h"

using namespace buttons_test;
using quarn::test::ExpectedBlend;
using quarn::test::Surface;

namespace {

const COLORREF kRed = RGB(200, 30, 20);
// The same red as 0xAARRGGBB, which is 0xFFC81E14. At full alpha the premultiplied channels equal
// the plain ones.
const uint32_t kRedPixel = 0xFF000000u | (200u << 16) | (30u << 8) | 20u;
// (200 * 0.299 + 30 * 0.587) + 20 * 0.114, truncated.
const COLORREF kRedGray = RGB(79, 79, 79);

// A 40x30 button on a host window, with `cell` holding the rectangle where its image goes. The
// button is destroyed before its parent.
struct AlphaHost {
    HostWnd host;
    TestAlphaButton button;
    CRect cell;
    AlphaHost()
    {
        EXPECT_TRUE(host.CreateHost());
        CreateButton(host, button, "", CRect(10, 10, 50, 40));
        // The image list gives the cell its size.
        EXPECT_TRUE(button.LoadBitmap(IDB_BT_FOUR, FALSE, RGB(255, 0, 255)));
        CRect client, out, text;
        button.GetClientRect(client);
        // Asks the button itself where the image goes, so Centre() follows the layout instead of
        // repeating its arithmetic.
        button.DistributeSpace(0, client, out, cell, text);
    }
    ~AlphaHost()
    {
        button.DestroyWindow();
        host.DestroyWindow();
    }
    COLORREF Centre(const Surface& surface) const
    {
        // Eight pixels in from the corner is the middle of a 16x16 icon.
        return surface.color(cell.left + 8, cell.top + 8);
    }
};

}  // namespace

TEST(AlphaButton, StartsWithoutAnImageAndRejectsMissingOnes)
{
    TestAlphaButton button;
    EXPECT_EQ(0, button.m_nImageSize);
    EXPECT_FALSE(button.m_bAlphaActive);
    // One resource without images and one id that does not exist; after either the button must
    // hold no bitmap and stay inactive.
    for (UINT nID : {UINT(IDT_BT_EMPTY), 9999u}) {
        button.SetAlphaImage(nullptr, "TICON", nID);
        EXPECT_FALSE(button.m_bAlphaActive) << nID;
        EXPECT_EQ(nullptr, button.m_hBitmap);
        EXPECT_EQ(nullptr, button.m_hGrayBitmap);
    }
    button.SetAlphaImage(nullptr, "TICON", IDT_BT_RED);
    EXPECT_TRUE(button.m_bAlphaActive);
    EXPECT_EQ(16, button.m_nImageSize);

    const int nBefore = LiveGdiObjects();
    // The image is already set, so each call replaces it, and a bitmap not freed would add to the
    // count.
    for (int i = 0; i < 50; ++i)
        button.SetAlphaImage(nullptr, "TICON", IDT_BT_RED);
    EXPECT_EQ(nBefore, LiveGdiObjects());
}

TEST(AlphaButton, OpacityAndBorderFollowTheTrackLook)
{
    AlphaHost h;
    ASSERT_TRUE(h.button.SetTrackLook(TRUE));
    h.button.SetAlphaImage(nullptr, "TICON", IDT_BT_RED);
    ASSERT_TRUE(h.button.m_bAlphaActive);
    const COLORREF face = COXBitmapButton::m_defaultButtonColor;
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);

    auto rest = Paint(h.button);
    EXPECT_EQ(ExpectedBlend(face, kRedPixel, 180), h.Centre(*rest));
    // At rest the corner has the plain face colour, so the track look draws no border until the
    // mouse is over the button.
    EXPECT_PIXEL(*rest, 0, 0, face);

    // Set by hand in place of real mouse movement. It stays TRUE for the pressed and disabled
    // paints below.
    h.button.m_bMouseOver = TRUE;
    auto hot = Paint(h.button);
    EXPECT_EQ(kRed, h.Centre(*hot));
    EXPECT_PIXEL(*hot, 0, 0, highlight);
    // (39, 29) is the last pixel of the 40x30 button. Light above and dark below look raised; the
    // pressed face swaps the two.
    EXPECT_PIXEL(*hot, 39, 29, shadow);

    auto pressed = Paint(h.button, ODS_SELECTED);
    EXPECT_PIXEL(*pressed, 0, 0, shadow);
    EXPECT_PIXEL(*pressed, 39, 29, highlight);

    // The window is really disabled and the draw state says so too, to keep both sources of the
    // state in agreement.
    h.button.EnableWindow(FALSE);
    auto disabled = Paint(h.button, ODS_DISABLED);
    EXPECT_EQ(kRedGray, h.Centre(*disabled));
    // No border although m_bMouseOver is still TRUE: being disabled outranks hovering.
    EXPECT_PIXEL(*disabled, 0, 0, face);
    quarn::test::SaveForCurrentTest(*rest, "rest");
    quarn::test::SaveForCurrentTest(*hot, "hot");
}

TEST(AlphaButton, PlainFacesWithoutFocusMark)
{
    AlphaHost h;
    h.button.SetAlphaImage(nullptr, "TICON", IDT_BT_RED);
    auto focused = Paint(h.button, ODS_FOCUS);
    // Without the track look the icon is at full opacity with no mouse over it.
    EXPECT_EQ(kRed, h.Centre(*focused));
    EXPECT_EQ(0, CountPixels(*focused, CRect(0, 0, 40, 30), RGB(0, 0, 0)));
    EXPECT_PIXEL(*focused, 0, 0, COXBitmapButton::m_defaultButtonColor);

    TestButton plain;
    CreateButton(h.host, plain, "", CRect(60, 10, 100, 40));
    // The counterpart that gives the zero above its meaning: an ordinary button painted with the
    // same state does leave black pixels.
    EXPECT_GT(CountPixels(*Paint(plain, ODS_FOCUS), CRect(0, 0, 40, 30), RGB(0, 0, 0)), 0);
    plain.DestroyWindow();

    h.button.EnableWindow(FALSE);
    EXPECT_EQ(kRedGray, h.Centre(*Paint(h.button, ODS_DISABLED)));
}

TEST(AlphaButton, ImageListStandsInWithoutAlphaDrawing)
{
    AlphaHost h;
    // Has to be cleared before SetAlphaImage, whose outcome is checked next: the icon exists, yet
    // the button does not become active.
    h.button.m_bAlphaAvailable = FALSE;
    h.button.SetAlphaImage(nullptr, "TICON", IDT_BT_RED);
    EXPECT_FALSE(h.button.m_bAlphaActive);
    // Column 4 of the list's image is the red band.
    auto face = Paint(h.button);
    EXPECT_PIXEL(*face, h.cell.left + 4, h.cell.top + 8, RGB(255, 0, 0));
}

TEST(AlphaButton, SkinObjectDrawsEveryFaceWithTheStateOfTheRule)
{
    // The skin is an ActiveX control, so its server has to be registered and MFC's control
    // container enabled before it can be created.
    ASSERT_TRUE(quarn::skin::RegisterServer());
    AfxEnableControlContainer();
    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "skin host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 200)));
    CWbocx skin;
    ASSERT_TRUE(skin.Create(nullptr, "skin", WS_CHILD, CRect(0, 0, 10, 10), frame, 1001));
    CAlphaHelper::SetSkinObject(&skin);
    {
        // The inner scope ends the button's life while the skin object is still set and alive.
        AlphaHost h;
        h.button.SetAlphaImage(nullptr, "TICON", IDT_BT_RED);
        struct Case {
            const char* pszName;
            BOOL bTrack;
            BOOL bOver;
            DWORD dwState;
            UINT nState;
            // The state number expected in the skin call. Pressed, checked and indeterminate share
            // 1, and a track button at rest is drawn like a disabled one, with 2.
            int nSkinState;
        };
        const Case cases[] = {
            {"plain", FALSE, FALSE, 0, 0, 0},
            {"focused", FALSE, FALSE, 0, ODS_FOCUS, 3},
            {"disabled", FALSE, FALSE, 0, ODS_DISABLED, 2},
            {"pressed", FALSE, FALSE, 0, ODS_SELECTED, 1},
            {"checked", FALSE, FALSE, BXST_CHECKED, 0, 1},
            {"indeterminate", FALSE, FALSE, BXST_CHECKED | BXST_INDETERMINATE, 0, 1},
            {"track at rest", TRUE, FALSE, 0, 0, 2},
            {"track hot", TRUE, TRUE, 0, 0, 0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.pszName);
            // One button serves all cases, so each run sets the track look, hover, check state and
            // enabling afresh; otherwise they would carry over from the case before.
            h.button.SetTrackLook(c.bTrack);
            h.button.m_bMouseOver = c.bOver;
            h.button.SetStateEx(c.dwState, FALSE);
            h.button.EnableWindow((c.nState & ODS_DISABLED) == 0);
            // Discards calls logged so far, so the log read after Paint belongs to this case
            // alone.
            quarn::skin::TakeCallLog(skin);
            auto face = Paint(h.button, c.nState);
            char expected[128];
            // Matches the start of the call: the whole 40x30 rectangle and the state, so "pressed"
            // looks for I2:1. The text stops at a comma because further arguments follow and are
            // not compared.
            std::snprintf(expected, sizeof(expected),
                          "DrawSkinnedItemEx#48(I4:-1,PI4:[0,0,40,30],I2:%d,I2:0,", c.nSkinState);
            const std::string log = quarn::skin::TakeCallLog(skin);
            EXPECT_NE(std::string::npos, log.find(expected)) << log;
            // No platform frame: the skin's face and the icon only.
            EXPECT_NE(GetSysColor(COLOR_BTNHIGHLIGHT), face->color(0, 0));
        }
        h.button.SetTrackLook(FALSE);
        h.button.m_bMouseOver = FALSE;
        quarn::test::SaveForCurrentTest(*Paint(h.button));
    }
    // The skin is set for all alpha controls through a static call, so it is withdrawn before the
    // object is destroyed; later drawing would otherwise reach a dead control.
    CAlphaHelper::SetSkinObject(nullptr);
    skin.DestroyWindow();
    frame->DestroyWindow();
}
