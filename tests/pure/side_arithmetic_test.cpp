#include "SideArithmetic.h"

#include <climits>

#include <gtest/gtest.h>

using quarn_layout::kNone;
using quarn_layout::SidePosition;

TEST(SidePosition, EachKindOfConstraint)
{
    struct Case {
        int nearEdge, farEdge, first, second;
        bool ok;
        int pos;
    } cases[] = {
        {10, 110, 5, kNone, true, 15},       // offset from the near edge
        {10, 110, kNone, -7, true, 103},     // offset from the far edge
        {0, 100, 1, 3, true, 33},            // a third of the way, truncated
        {0, -100, 1, 3, true, -33},          // truncated toward zero, not down
        {20, 220, 2, 4, true, 120},          // half way between the edges
        {0, 100, kNone, kNone, false, 0},    // nothing set
        {0, 100, 1, 0, false, 0},            // zero denominator
        {0, INT_MAX, INT_MAX, 1, false, 0},  // the product would wrap in 32 bits; out of range
        {INT_MAX, INT_MAX, 1, kNone, false, 0},
        {0, 2000000000, 1000, 2000, true, 1000000000},  // needs 64-bit intermediates
    };
    for (const Case& c : cases) {
        int pos = 0;
        EXPECT_EQ(c.ok, SidePosition(c.nearEdge, c.farEdge, c.first, c.second, pos))
            << c.nearEdge << " " << c.farEdge << " " << c.first << " " << c.second;
        if (c.ok) {
            EXPECT_EQ(c.pos, pos);
        }
    }
}

TEST(RebaseFraction, TruncatesAndRefusesWhatCannotBeExpressed)
{
    EXPECT_EQ(50, quarn_layout::RebaseFraction(1, 2, 100));
    EXPECT_EQ(-33, quarn_layout::RebaseFraction(-1, 3, 100));
    EXPECT_EQ(kNone, quarn_layout::RebaseFraction(1, 0, 100));
    EXPECT_EQ(kNone, quarn_layout::RebaseFraction(INT_MAX, 1, INT_MAX));
}
