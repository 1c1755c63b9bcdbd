// Device-context wrappers against real GDI: exact pixels, and the state changes callers rely on.
#include <afxwin.h>

#include <gtest/gtest.h>
#include <testsupport/surface.h>

using quarn::test::Surface;

namespace {

TEST(GdiDC, FillSolidRectFillsAndLeavesTheBackgroundColour)
{
    Surface surface(8, 8, RGB(0, 0, 0));
    CDC* pDC = CDC::FromHandle(surface.dc());
    pDC->SetBkColor(RGB(1, 2, 3));
    pDC->FillSolidRect(2, 2, 3, 3, RGB(200, 100, 50));

    EXPECT_EQ(pDC->GetBkColor(), RGB(200, 100, 50));
    EXPECT_PIXEL(surface, 2, 2, RGB(200, 100, 50));
    EXPECT_PIXEL(surface, 4, 4, RGB(200, 100, 50));
    EXPECT_PIXEL(surface, 5, 5, RGB(0, 0, 0));
    EXPECT_PIXEL(surface, 1, 2, RGB(0, 0, 0));
}

// The right and bottom edges are drawn last with negative extents, so the bottom-right colour
// owns the top-right and bottom-left corners.
TEST(GdiDC, Draw3dRectPixels)
{
    const COLORREF bg = RGB(0, 0, 0), tl = RGB(255, 0, 0), br = RGB(0, 0, 255);
    Surface surface(8, 7, bg);
    CDC* pDC = CDC::FromHandle(surface.dc());
    CRect rect(1, 1, 6, 5);  // 5 by 4
    pDC->Draw3dRect(&rect, tl, br);

    const char* expected[] = {
        "........", ".TTTTB..", ".T...B..", ".T...B..", ".BBBBB..", "........", "........",
    };
    for (int y = 0; y < 7; y++) {
        for (int x = 0; x < 8; x++) {
            COLORREF want = expected[y][x] == 'T' ? tl : expected[y][x] == 'B' ? br : bg;
            EXPECT_PIXEL(surface, x, y, want) << "at " << x << "," << y;
        }
    }
    EXPECT_EQ(pDC->GetBkColor(), br);
}

TEST(GdiDC, SizeConversionScalesByExtents)
{
    Surface surface(4, 4);
    CDC* pDC = CDC::FromHandle(surface.dc());
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowExt(2, -4);
    pDC->SetViewportExt(6, 8);
    pDC->SetViewportOrg(100, 100);

    // |viewport| / |window|: 3 across, 2 down; origins and signs do not apply to sizes.
    CSize size(10, 10);
    pDC->LPtoDP(&size);
    EXPECT_EQ(size, CSize(30, 20));
    pDC->DPtoLP(&size);
    EXPECT_EQ(size, CSize(10, 10));

    // Points do take the origin and the flipped axis.
    CPoint pt(1, 1);
    pDC->LPtoDP(&pt);
    EXPECT_EQ(pt, CPoint(103, 98));
}

TEST(GdiDC, SelectObjectReturnsThePreviousObject)
{
    Surface surface(4, 4);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBrush red(RGB(255, 0, 0));
    CBrush blue(RGB(0, 0, 255));

    // The context's first brush has no permanent wrapper: a temporary one of its own type.
    CBrush* pFirst = dc.SelectObject(&red);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_TRUE(pFirst->IsKindOf(RUNTIME_CLASS(CBrush)));
    EXPECT_EQ(pFirst->m_hObject, ::GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(CGdiObject::FromHandle(::GetStockObject(WHITE_BRUSH)), pFirst);

    EXPECT_EQ(dc.SelectObject(&blue), &red);
    EXPECT_EQ(dc.GetCurrentBrush(), &blue);
    EXPECT_EQ(dc.SelectObject(pFirst), &blue);

    // Temporary wrappers go at idle; the permanent ones stay.
    AfxDeleteTempMaps();
    EXPECT_EQ(CGdiObject::FromHandle(red.m_hObject), &red);
    EXPECT_EQ(CGdiObject::FromHandle(::GetStockObject(WHITE_BRUSH))->m_hObject,
              ::GetStockObject(WHITE_BRUSH));
    AfxDeleteTempMaps();
}

TEST(GdiDC, OutputAndAttributeContextsBothFollowStateChanges)
{
    Surface output(4, 4, RGB(0, 0, 0));
    Surface attrib(4, 4, RGB(0, 0, 0));
    CDC dc;
    dc.m_hDC = output.dc();
    dc.SetAttribDC(attrib.dc());

    dc.SetTextColor(RGB(9, 8, 7));
    EXPECT_EQ(::GetTextColor(output.dc()), RGB(9, 8, 7));
    EXPECT_EQ(::GetTextColor(attrib.dc()), RGB(9, 8, 7));

    // Drawing only touches the output context.
    dc.PatBlt(0, 0, 4, 4, WHITENESS);
    EXPECT_PIXEL(output, 1, 1, RGB(255, 255, 255));
    EXPECT_PIXEL(attrib, 1, 1, RGB(0, 0, 0));
    dc.m_hDC = nullptr;
    dc.ReleaseAttribDC();
}

TEST(GdiObjects, CreatePointFontTruncatesTheHeight)
{
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(100, "Arial"));
    LOGFONT lf;
    ASSERT_EQ(font.GetLogFont(&lf), (int)sizeof(LOGFONT));
    HDC hScreen = ::GetDC(nullptr);
    int expected = -(::GetDeviceCaps(hScreen, LOGPIXELSY) * 100 / 720);
    ::ReleaseDC(nullptr, hScreen);
    EXPECT_EQ(lf.lfHeight, expected);
    EXPECT_STREQ(lf.lfFaceName, "Arial");
}

TEST(GdiObjects, DetachAndRegions)
{
    CRgn rgn;
    ASSERT_TRUE(rgn.CreateRectRgn(0, 0, 10, 10));
    CRgn other;
    ASSERT_TRUE(other.CreateRectRgn(5, 5, 20, 20));
    EXPECT_EQ(rgn.CombineRgn(&rgn, &other, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(rgn.PtInRegion(15, 15));
    EXPECT_FALSE(rgn.PtInRegion(15, 2));

    HGDIOBJ h = other.Detach();
    EXPECT_EQ(other.m_hObject, nullptr);
    EXPECT_NE(CGdiObject::FromHandle(h), &other);
    AfxDeleteTempMaps();
    EXPECT_TRUE(::DeleteObject(h));
}

}  // namespace
