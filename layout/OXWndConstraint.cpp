#include "OXLayoutManager.h"

COXWndConstraint::COXWndConstraint(UINT nID) : m_nID(nID)
{
    Empty();
}

void COXWndConstraint::Empty()
{
    m_bHasMinMax = FALSE;
    m_sizeMin = CSize(0, 0);
    m_sizeMax = CSize(0, 0);
    for (COXSideConstraint& side : m_sides)
        side.Empty();
}

void COXWndConstraint::ResetPos()
{
    // An axis without any constrained side keeps what was computed from the window earlier.
    for (int nAxis = 0; nAxis < 4; nAxis += 2) {
        if (!m_sides[nAxis].IsEmpty() || !m_sides[nAxis + 1].IsEmpty()) {
            m_sides[nAxis].m_nPos = OXL_NONE;
            m_sides[nAxis + 1].m_nPos = OXL_NONE;
        }
    }
}

CRect COXWndConstraint::GetRect() const
{
    return CRect(m_sides[2].m_nPos, m_sides[0].m_nPos, m_sides[3].m_nPos, m_sides[1].m_nPos);
}
