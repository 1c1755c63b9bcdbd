// The arithmetic of one side constraint, free of any window: how a side's two stored values and
// its base's two edges give its position.
#pragma once

#include <climits>
#include <cstdint>

namespace quarn_layout {

const int kNone = 32767;

// Position of a side from its base's near and far edges and its two values (kNone = not set).
// Only the first set: near + first; only the second: far + second; both: the fraction
// near + (far - near) * first / second, truncated toward zero. The products run in 64 bits so
// that large extents and numerators cannot wrap. False for a side with neither value, a zero
// denominator or a result outside the int range.
inline bool SidePosition(int nearEdge, int farEdge, int first, int second, int& pos)
{
    int64_t result;
    if (first != kNone && second != kNone) {
        if (second == 0)
            return false;
        result = int64_t(nearEdge) + (int64_t(farEdge) - nearEdge) * first / second;
    } else if (first != kNone) {
        result = int64_t(nearEdge) + first;
    } else if (second != kNone) {
        result = int64_t(farEdge) + second;
    } else {
        return false;
    }
    if (result < INT_MIN || result > INT_MAX)
        return false;
    pos = int(result);
    return true;
}

// A stored fraction expressed in another fraction base, truncated toward zero.
inline int RebaseFraction(int numerator, int denominator, int fractionBase)
{
    if (denominator == 0)
        return kNone;
    int64_t result = int64_t(fractionBase) * numerator / denominator;
    if (result < INT_MIN || result > INT_MAX)
        return kNone;
    return int(result);
}

}  // namespace quarn_layout
