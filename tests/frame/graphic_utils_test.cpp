/*
 * Paints with theGraphicUtils into off-screen surfaces filled with one background colour and
 * compares the pixels with a prediction. Gradient does the painting, BandColor predicts the colour
 * of a band, and LineMismatch checks a whole row or column at once. Pixels outside the rectangle
 * must still show the background, which is how overpainting is found.
 */
#include <QuarnGraphicUtils.h>

#include <string>

#include <gtest/gtest.h>

#include "testsupport/surface.h"

using quarn::test::Surface;

namespace {

const COLORREF kBackground = RGB(255, 0, 255);

// Paints into the surface through a CDC as a host would.
void Gradient(Surface& surface, CRect rect, COLORREF start, COLORREF end, int direction)
{
    // The CDC only borrows the surface's DC. Detach has to come before its destructor, which would
    // otherwise delete the DC.
    CDC dc;
    dc.Attach(surface.dc());
    theGraphicUtils.LinearGradient(&dc, rect, start, end, direction);
    dc.Detach();
}

// Offset runs backwards, from t at 0 to f at the full extent. The two branches keep the division
// on non-negative numbers, so rounding goes towards t in both directions. From 0 to 255 with
// offset 1 of 100 this gives 255 - 2 = 253.
int Channel(int f, int t, int offset, int extent)
{
    return t > f ? t - (t - f) * offset / extent : t + (f - t) * offset / extent;
}

COLORREF BandColor(COLORREF start, COLORREF end, int offset, int extent)
{
    return RGB(Channel(GetRValue(start), GetRValue(end), offset, extent),
               Channel(GetGValue(start), GetGValue(end), offset, extent),
               Channel(GetBValue(start), GetBValue(end), offset, extent));
}

// First pixel of the line (a column for horizontal gradients, a row for vertical ones) that is
// not `expected`, as text; empty when the whole line matches.
std::string LineMismatch(const Surface& s, bool column, int index, int from, int to,
                         COLORREF expected)
{
    // Only the first difference is reported, and the surface is saved so that the picture can be
    // looked at afterwards.
    for (int i = from; i < to; ++i) {
        int x = column ? index : i, y = column ? i : index;
        if (s.color(x, y) != expected) {
            char text[96];
            wsprintfA(text, "(%d,%d) is %06lx, expected %06lx", x, y, s.color(x, y), expected);
            quarn::test::SaveForCurrentTest(s);
            return text;
        }
    }
    return "";
}

}  // namespace

TEST(GraphicUtils, PaintRectFillsExactlyTheRectangle)
{
    Surface s(10, 10, kBackground);
    CDC dc;
    dc.Attach(s.dc());
    theGraphicUtils.PaintRect(&dc, 2, 3, 4, 5, RGB(10, 20, 30));
    dc.Detach();
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            // The arguments are left, top, width and height: 2, 3, 4, 5 covers columns 2-5 and
            // rows 3-7.
            bool inside = x >= 2 && x < 6 && y >= 3 && y < 8;
            ASSERT_PIXEL(s, x, y, inside ? RGB(10, 20, 30) : kBackground);
        }
}

TEST(GraphicUtils, HorizontalGradientBands)
{
    struct Case {
        int width;
        int band;
        COLORREF start, end;
    };
    // Each band listed equals the width divided by 255, rounded down but at least 1: 1021 gives 4
    // and 37 gives 1.
    const Case cases[] = {
        {100, 1, RGB(0, 0, 0), RGB(255, 255, 255)},   {600, 2, RGB(0, 0, 0), RGB(255, 255, 255)},
        {601, 2, RGB(200, 10, 90), RGB(20, 250, 90)}, {1021, 4, RGB(255, 255, 255), RGB(0, 0, 0)},
        {37, 1, RGB(60, 60, 60), RGB(60, 60, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Surface s(c.width + 4, 12, kBackground);
        Gradient(s, CRect(2, 3, 2 + c.width, 9), c.start, c.end, 1);
        // Columns that do not fill a whole band stay unpainted at the left edge: one column for
        // 601 with band 2.
        const int unpainted = c.width % c.band;
        for (int x = 0; x < c.width; ++x) {
            COLORREF expected = kBackground;
            if (x >= unpainted) {
                // Bands are numbered from the right edge, starting at 1. For width 601 the last
                // column has k = 1 and offset 2, and column 1 has k = 300 and offset 600.
                int k = (c.width - x + c.band - 1) / c.band;
                expected = BandColor(c.start, c.end, k * c.band, c.width);
            }
            ASSERT_EQ("", LineMismatch(s, true, 2 + x, 3, 9, expected)) << "column " << x;
            ASSERT_PIXEL(s, 2 + x, 2, kBackground);
            ASSERT_PIXEL(s, 2 + x, 9, kBackground);
        }
        EXPECT_PIXEL(s, 1, 5, kBackground);
        EXPECT_PIXEL(s, 2 + c.width, 5, kBackground);
    }
}

TEST(GraphicUtils, HorizontalGradientEnds)
{
    Surface s(100, 4, kBackground);
    Gradient(s, CRect(0, 0, 100, 4), RGB(0, 0, 0), RGB(255, 255, 255), 1);
    // The end colour itself is not reached, because the last band already has an offset of 1.
    EXPECT_PIXEL(s, 99, 0, RGB(253, 253, 253));
    EXPECT_PIXEL(s, 0, 3, RGB(0, 0, 0));
}

TEST(GraphicUtils, VerticalGradientBandsStayInsideTheRectangle)
{
    struct Case {
        int height;
        int band;
        COLORREF start, end;
    };
    const Case cases[] = {
        {100, 1, RGB(0, 0, 0), RGB(255, 255, 255)},
        {601, 2, RGB(10, 200, 30), RGB(250, 20, 130)},
        {602, 2, RGB(255, 255, 255), RGB(0, 0, 0)},
        {767, 3, RGB(0, 0, 0), RGB(255, 128, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        Surface s(8, c.height + 20, kBackground);
        Gradient(s, CRect(2, 10, 6, 10 + c.height), c.start, c.end, 0);
        for (int y = 0; y < c.height; ++y) {
            // Here the top band is painted even when it is incomplete. At height 601 row 0 has k =
            // 301 and offset 602, one more than the height, yet 240 * 602 / 601 is still 240, so
            // the row has exactly the start colour.
            int k = (c.height - y + c.band - 1) / c.band;
            COLORREF expected = BandColor(c.start, c.end, k * c.band, c.height);
            ASSERT_EQ("", LineMismatch(s, false, 10 + y, 2, 6, expected)) << "row " << y;
        }
        EXPECT_PIXEL(s, 3, 10, c.start);
        EXPECT_EQ("", LineMismatch(s, false, 9, 0, 8, kBackground)) << "above the rectangle";
        EXPECT_EQ("", LineMismatch(s, false, 10 + c.height, 0, 8, kBackground))
            << "below the rectangle";
    }
}

TEST(GraphicUtils, EmptyOrInvertedRectanglesPaintNothing)
{
    // The last rectangle is inverted both ways, so the product of its sides is positive; width and
    // height have to be tested separately.
    const CRect rects[] = {CRect(5, 5, 5, 15), CRect(5, 5, 15, 5), CRect(15, 5, 5, 15),
                           CRect(5, 15, 15, 5), CRect(15, 15, 5, 5)};
    for (const CRect& rect : rects)
        for (int direction : {0, 1}) {
            Surface s(20, 20, kBackground);
            Gradient(s, rect, RGB(0, 0, 0), RGB(255, 255, 255), direction);
            for (int y = 0; y < 20; ++y)
                ASSERT_EQ("", LineMismatch(s, false, y, 0, 20, kBackground))
                    << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom
                    << " dir " << direction;
        }
}
