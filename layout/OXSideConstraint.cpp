/*
 * Resets a side constraint to its unset state, marked by OXL_NONE, and tests for that state.
 */
#include "OXLayoutManager.h"

COXSideConstraint::COXSideConstraint() : m_nBaseIndex(-1)
{
    Empty();
}

void COXSideConstraint::Empty()
{
    m_nBaseWnd = 0;
    m_nOffset1 = OXL_NONE;
    m_nOffset2 = OXL_NONE;
    m_nPos = OXL_NONE;
}

BOOL COXSideConstraint::IsEmpty() const
{
    return m_nOffset1 == OXL_NONE && m_nOffset2 == OXL_NONE;
}
