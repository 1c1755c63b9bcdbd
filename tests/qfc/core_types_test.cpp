// The value types' own arithmetic (what is not a single platform call).
#include <afx.h>

#include <gtest/gtest.h>

TEST(CoreTypes, PointAndSizeArithmetic)
{
    // Mouse-message packing: both halves are signed.
    CPoint packed((DWORD)MAKELONG(-5, -7));
    // The low word must be sign-extended: read as unsigned, -5 would be 65531.
    EXPECT_EQ(-5, packed.x);
    EXPECT_EQ(-7, packed.y);
    CSize packedSize((DWORD)MAKELONG(3, -4));
    EXPECT_EQ(-4, packedSize.cy);

    CPoint a(10, 20);
    CPoint b(3, 4);
    // Subtracting a point gives a size, while subtracting a size gives a point.
    CSize d = a - b;
    EXPECT_EQ(CSize(7, 16), d);
    EXPECT_EQ(CPoint(13, 24), a + b);
    EXPECT_EQ(CPoint(7, 16), a - CSize(3, 4));
    EXPECT_EQ(CPoint(-10, -20), -a);
    a += CSize(1, 1);
    a -= CPoint(1, 1);
    EXPECT_EQ(CPoint(10, 20), a);
    a.Offset(CSize(5, 5));
    EXPECT_EQ(CPoint(15, 25), a);
}

TEST(CoreTypes, RectMembers)
{
    CRect r(10, 20, 40, 60);
    EXPECT_EQ(30, r.Width());
    EXPECT_EQ(40, r.Height());
    EXPECT_EQ(CSize(30, 40), r.Size());
    EXPECT_EQ(CPoint(25, 40), r.CenterPoint());
    EXPECT_EQ(CPoint(10, 20), r.TopLeft());
    EXPECT_EQ(CPoint(40, 60), r.BottomRight());
    // TopLeft returns a reference into the rectangle, so this moves only that corner and the width
    // grows from 30 to 40.
    r.TopLeft() = CPoint(0, 0);
    EXPECT_EQ(CRect(0, 0, 40, 60), r);

    CRect inflated(r);
    inflated.InflateRect(1, 2, 3, 4);
    EXPECT_EQ(CRect(-1, -2, 43, 64), inflated);
    // The rectangle's four members serve as margins per side here, undoing the inflation exactly.
    inflated.DeflateRect(CRect(1, 2, 3, 4));
    EXPECT_EQ(r, inflated);
    inflated.DeflateRect(5, 5);
    EXPECT_EQ(CRect(5, 5, 35, 55), inflated);

    CRect flipped(40, 60, 10, 20);
    // With right below left the rectangle counts as empty until NormalizeRect swaps both pairs of
    // edges.
    EXPECT_TRUE(flipped.IsRectEmpty());
    flipped.NormalizeRect();
    EXPECT_EQ(CRect(10, 20, 40, 60), flipped);

    // The normalized rectangle lies wholly inside r, so the intersection is that rectangle and the
    // union is r.
    EXPECT_EQ(CRect(10, 20, 40, 60), r & flipped);
    EXPECT_EQ(CRect(0, 0, 40, 60), r | flipped);
    EXPECT_TRUE((r & CRect(100, 100, 200, 200)).IsRectEmpty());
    EXPECT_EQ(CRect(1, 2, 41, 62), r + CPoint(1, 2));
    EXPECT_EQ(CRect(-1, -2, 39, 58), r - CSize(1, 2));
    EXPECT_TRUE(r.PtInRect(CPoint(0, 0)));
    // The right and bottom edges are outside, so x runs from 0 to 39 and y from 0 to 59.
    EXPECT_FALSE(r.PtInRect(CPoint(40, 60)));
    CRect moved(r);
    moved.OffsetRect(CPoint(1, 1));
    EXPECT_NE(r, moved);
    LPCRECT lpc = moved;
    EXPECT_EQ(1, lpc->left);
    CRect empty;
    EXPECT_TRUE(empty.IsRectNull());
    empty.SetRect(1, 1, 2, 2);
    EXPECT_FALSE(empty.IsRectNull());
    empty.SetRectEmpty();
    EXPECT_TRUE(empty.IsRectNull());
}
