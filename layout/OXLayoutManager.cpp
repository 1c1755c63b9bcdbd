/*
 * Keeps the child windows of a container placed by rules: each side of a child may be tied to the
 * container or to a sibling, and a child may have size limits. Attaching hooks the container's
 * window procedure, so a WM_SIZE runs OnSize, which has CalcLayout resolve every side recursively
 * for a trial size, adjusts that size until the limits hold, and then moves the children in one
 * batch. Children are known by control identifier, and windows are looked up when needed. Changing
 * a constraint or limit moves nothing until the next OnSize or RedrawLayout.
 */
#include "OXLayoutManager.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

#include "SideArithmetic.h"

IMPLEMENT_DYNCREATE(COXLayoutManager, CObject)

using quarn_layout::SidePosition;

namespace {

// How the trial container size has to change for the children's limits to hold; CalcLayout
// combines these bits. The value 1 is not among them because CalcLayout returns it for a layout
// that cannot be resolved.
const int kFlagWider = 2;
const int kFlagTaller = 4;
const int kFlagNarrower = 8;
const int kFlagLower = 16;
const int kMaxLayoutSize = 32767;

// Windows whose procedure chain holds the hook, with the procedure below it. A manager that
// leaves while another subclasser sits above the hook cannot take the hook out of the chain;
// the hook then keeps forwarding through this table until the window is destroyed, and a
// manager attaching to that window later takes the buried hook over instead of adding another.
CMap<HWND, HWND, WNDPROC, WNDPROC>& HookedWindows()
{
    // Built on first use, so it does not depend on the order in which static objects of different
    // files are constructed. The 10 is the map's allocation block, not a limit on the number of
    // windows.
    static CMap<HWND, HWND, WNDPROC, WNDPROC> hooked(10);
    return hooked;
}

// Accepts exactly one side flag; a combination of flags gives -1.
int SideIndex(int nSideFlag)
{
    switch (nSideFlag) {
    case OXLS_TOP:
        return 0;
    case OXLS_BOTTOM:
        return 1;
    case OXLS_LEFT:
        return 2;
    case OXLS_RIGHT:
        return 3;
    }
    return -1;
}

// The inverse of SideIndex. Code below relies on this order: index ^ 1 is the opposite side (0 and
// 1, 2 and 3), and indices below 2 lie on the vertical axis.
const int kSideFlags[4] = {OXLS_TOP, OXLS_BOTTOM, OXLS_LEFT, OXLS_RIGHT};

// Even indices are the near sides (top, left), odd ones the far sides (bottom, right).
BOOL IsNearSide(int nSideIndex)
{
    return (nSideIndex & 1) == 0;
}

int RectEdge(const CRect& rect, int nSideIndex)
{
    switch (nSideIndex) {
    case 0:
        return rect.top;
    case 1:
        return rect.bottom;
    case 2:
        return rect.left;
    default:
        return rect.right;
    }
}

// A null window becomes 0, which means the container when given as a base and is refused by
// AddChild when given as a child.
UINT ControlId(CWnd* pWnd)
{
    return pWnd != nullptr ? (UINT)pWnd->GetDlgCtrlID() : 0;
}

}  // namespace

// Handles found in earlier passes are checked (alive, still a child of the container, still
// with that identifier), which costs far less than walking the children; any failed check makes
// the pass walk them once, in window order as GetDlgItem does, keeping the first of an
// identifier. A checked handle stays in use even if a later sibling with the same identifier
// was put before it in window order.
struct COXLayoutManager::CChildWindows {
    HWND hContainer = nullptr;
    std::unordered_map<UINT, HWND> windows;
    int nPassDepth = 0;
    bool bWalkedThisPass = false;

    void Walk()
    {
        // Emptied first so that handles of destroyed children do not survive; emplace then leaves
        // an identifier already present alone, where an assignment would keep the last sibling
        // instead of the first.
        windows.clear();
        for (HWND hChild = ::GetWindow(hContainer, GW_CHILD); hChild != nullptr;
             hChild = ::GetWindow(hChild, GW_HWNDNEXT))
            windows.emplace((UINT)::GetDlgCtrlID(hChild), hChild);
        bWalkedThisPass = true;
    }

    HWND Find(UINT nID)
    {
        auto found = windows.find(nID);
        if (found != windows.end() && ::IsWindow(found->second) &&
            ::GetParent(found->second) == hContainer && (UINT)::GetDlgCtrlID(found->second) == nID)
            return found->second;
        // One walk per pass is the limit: an identifier without a window would otherwise cost a
        // full walk at every lookup. A child created after the walk may therefore stay unfound
        // until the next pass.
        if (bWalkedThisPass)
            return nullptr;
        Walk();
        found = windows.find(nID);
        return found != windows.end() ? found->second : nullptr;
    }
};

COXLayoutManager::COXLayoutManager(CWnd* pContainerWnd)
    : m_pContainerWnd(nullptr), m_nFractionBase(100), m_nMinMaxCount(0), m_cx(0), m_cy(0),
      m_hWndContainer(nullptr), m_pfnSuperWndProc(nullptr), m_pChildWindows(nullptr)
{
    // Attach resets the limits as well, through RemoveAllChildren; this call is for a manager
    // built without a container.
    ResetContainerMinMax();
    if (pContainerWnd != nullptr)
        Attach(pContainerWnd);
}

COXLayoutManager::~COXLayoutManager()
{
    // The hook must be released before the object goes, or the window procedure would call into a
    // dead manager. The lookup cache is deleted in this file because its type is complete only
    // here.
    RemoveAllChildren();
    UnsubclassContainer();
    delete m_pChildWindows;
}

// Drops all constraints, even when the same container is attached again, so constraints have to be
// set after this call. A null container leaves the manager detached.
void COXLayoutManager::Attach(CWnd* pContainerWnd)
{
    RemoveAllChildren();
    // A manager serves one container: the hook of an earlier one must not keep relaying the
    // new container's children.
    if (m_hWndContainer != nullptr &&
        (pContainerWnd == nullptr || m_hWndContainer != pContainerWnd->GetSafeHwnd()))
        UnsubclassContainer();
    m_pContainerWnd = pContainerWnd;
    // The result is not passed on: if the window does not exist yet or another manager holds its
    // hook, IsAttached still returns TRUE, but layouts run only through direct calls of OnSize or
    // RedrawLayout.
    SubclassContainer(pContainerWnd);
}

void COXLayoutManager::Detach()
{
    RemoveAllChildren();
    m_pContainerWnd = nullptr;
    UnsubclassContainer();
}

BOOL COXLayoutManager::IsAttached() const
{
    return m_pContainerWnd != nullptr;
}

// Returns the index of the record, or -1 for identifier 0 or when memory runs out. A child that is
// already known keeps its record, but bSetDefault then replaces its constraints.
int COXLayoutManager::AddChild(UINT nChildWnd, BOOL bSetDefault)
{
    if (nChildWnd == 0)
        return -1;
    int nIndex = GetChildIndex(nChildWnd);
    if (nIndex < 0) {
        COXWndConstraint* pRecord = new (std::nothrow) COXWndConstraint(nChildWnd);
        if (pRecord == nullptr)
            return -1;
        nIndex = (int)m_arrConstraints.Add(pRecord);
    }
    if (bSetDefault)
        SetDefaultConstraint(nChildWnd);
    return nIndex;
}

int COXLayoutManager::AddChild(CWnd* pChildWnd, BOOL bSetDefault)
{
    return AddChild(ControlId(pChildWnd), bSetDefault);
}

void COXLayoutManager::AddAllChildren(BOOL bSetDefault)
{
    HWND hWndContainer = m_pContainerWnd != nullptr ? m_pContainerWnd->GetSafeHwnd() : nullptr;
    if (hWndContainer == nullptr)
        return;
    // Children with identifier 0 are passed over by AddChild, and children sharing an identifier
    // end up with a single record.
    for (HWND hChild = ::GetWindow(hWndContainer, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        AddChild((UINT)::GetDlgCtrlID(hChild), bSetDefault);
}

BOOL COXLayoutManager::RemoveChild(UINT nChildWnd)
{
    int nIndex = GetChildIndex(nChildWnd);
    if (nIndex < 0)
        return FALSE;
    // A child that still serves as a base cannot be removed: the sides tied to it could no longer
    // be resolved, and one such side makes the whole layout fail.
    for (int i = 0; i < (int)m_arrConstraints.GetSize(); i++) {
        for (const COXSideConstraint& side : m_arrConstraints[i]->m_sides) {
            if (!side.IsEmpty() && side.m_nBaseWnd == nChildWnd)
                return FALSE;
        }
    }
    COXWndConstraint* pRecord = m_arrConstraints[nIndex];
    if (pRecord->m_bHasMinMax)
        m_nMinMaxCount--;
    ASSERT(m_nMinMaxCount >= 0);
    // Later records move down by one, so base indices cached in other sides may now be wrong;
    // CalcBaseWndIndex checks them against the identifier before use.
    m_arrConstraints.RemoveAt(nIndex);
    delete pRecord;
    // The container limits found by OnSize may have come from this child.
    ResetContainerMinMax();
    return TRUE;
}

BOOL COXLayoutManager::RemoveChild(CWnd* pChildWnd)
{
    return RemoveChild(ControlId(pChildWnd));
}

void COXLayoutManager::RemoveAllChildren()
{
    for (int i = 0; i < (int)m_arrConstraints.GetSize(); i++)
        delete m_arrConstraints[i];
    m_arrConstraints.RemoveAll();
    m_nMinMaxCount = 0;
    ResetContainerMinMax();
}

// Stores a rule for each side in the nSide mask, adding records for the child and base if needed.
// The type is not kept: it is encoded in which of the two offsets is set, the first counting from
// the base's near edge (top or left), the second from its far edge. OXLT_SAME with -10 on the
// right side thus stores none and -10; OXLT_OPPOSITE with 5 on the left side stores none and 5.
BOOL COXLayoutManager::SetConstraint(UINT nChildWnd, int nSide, int nType, int nOffset,
                                     UINT nBaseWnd)
{
    // A base needs a record of its own because its sides are resolved like any other. It is added
    // without constraints, so it stays where it is until it gets some.
    if (nBaseWnd != 0 && GetChildIndex(nBaseWnd) < 0)
        AddChild(nBaseWnd, FALSE);
    int nIndex = GetChildIndex(nChildWnd);
    if (nIndex < 0)
        nIndex = AddChild(nChildWnd, FALSE);
    if (nIndex < 0)
        return FALSE;

    COXWndConstraint* pRecord = m_arrConstraints[nIndex];
    for (int nSideIndex = 0; nSideIndex < 4; nSideIndex++) {
        if ((nSide & kSideFlags[nSideIndex]) == 0)
            continue;
        COXSideConstraint& side = pRecord->m_sides[nSideIndex];
        side.m_nBaseWnd = nBaseWnd;
        int nFirst = nOffset;
        int nSecond = OXL_NONE;
        // Both offsets set marks a fraction. The base in force now is stored with it, so 25 over
        // 100 still means a quarter after SetFractionBase(200).
        if (nType == OXLT_POSITION) {
            ASSERT(m_nFractionBase != 0);
            nSecond = m_nFractionBase;
        } else if ((nType == OXLT_SAME && !IsNearSide(nSideIndex)) ||
                   (nType == OXLT_OPPOSITE && IsNearSide(nSideIndex))) {
            nFirst = OXL_NONE;
            nSecond = nOffset;
        }
        side.m_nOffset1 = nFirst;
        side.m_nOffset2 = nSecond;
    }
    // Limits learnt under the old rules would wrongly clamp the next layout.
    ResetContainerMinMax();
    return TRUE;
}

BOOL COXLayoutManager::SetConstraint(CWnd* pChildWnd, int nSide, int nType, int nOffset,
                                     CWnd* pBaseWnd)
{
    return SetConstraint(ControlId(pChildWnd), nSide, nType, nOffset, ControlId(pBaseWnd));
}

BOOL COXLayoutManager::RemoveConstraint(UINT nChildWnd, int nSide)
{
    int nIndex = GetChildIndex(nChildWnd);
    if (nIndex < 0)
        return FALSE;
    for (int nSideIndex = 0; nSideIndex < 4; nSideIndex++) {
        if (nSide & kSideFlags[nSideIndex])
            m_arrConstraints[nIndex]->m_sides[nSideIndex].Empty();
    }
    ResetContainerMinMax();
    return TRUE;
}

BOOL COXLayoutManager::RemoveConstraint(CWnd* pChildWnd, int nSide)
{
    return RemoveConstraint(ControlId(pChildWnd), nSide);
}

// Reverses the encoding of SetConstraint. nSide must be a single flag; on FALSE the output
// parameters are untouched. An unconstrained side gives TRUE with type 0 and offset OXL_NONE.
BOOL COXLayoutManager::GetConstraint(UINT nChildWnd, int nSide, int& nType, int& nOffset,
                                     UINT& nBaseWnd)
{
    int nSideIndex = SideIndex(nSide);
    int nIndex = GetChildIndex(nChildWnd);
    if (nSideIndex < 0 || nIndex < 0)
        return FALSE;

    const COXSideConstraint& side = m_arrConstraints[nIndex]->m_sides[nSideIndex];
    nBaseWnd = side.m_nBaseWnd;
    BOOL bFirst = side.m_nOffset1 != OXL_NONE;
    BOOL bSecond = side.m_nOffset2 != OXL_NONE;
    if (bFirst && bSecond) {
        nType = OXLT_POSITION;
        // The fraction was stored with the base of its time and is reported in terms of the
        // present one.
        nOffset = quarn_layout::RebaseFraction(side.m_nOffset1, side.m_nOffset2, m_nFractionBase);
    } else if (bSecond) {
        nType = IsNearSide(nSideIndex) ? OXLT_OPPOSITE : OXLT_SAME;
        nOffset = side.m_nOffset2;
    } else if (bFirst) {
        nType = IsNearSide(nSideIndex) ? OXLT_SAME : OXLT_OPPOSITE;
        nOffset = side.m_nOffset1;
    } else {
        nType = 0;
        nOffset = OXL_NONE;
    }
    return TRUE;
}

// Turns the present distance between two edges into a constraint, so both windows must exist and
// already be in place. OXLT_POSITION is refused.
BOOL COXLayoutManager::TieChild(UINT nChildWnd, int nSide, int nType, UINT nBaseWnd)
{
    if (nType != OXLT_SAME && nType != OXLT_OPPOSITE)
        return FALSE;
    HWND hWndContainer = m_pContainerWnd != nullptr ? m_pContainerWnd->GetSafeHwnd() : nullptr;
    if (hWndContainer == nullptr || nChildWnd == 0)
        return FALSE;

    CRect rectBase;
    CRect rectChild;
    // Base 0 is the container. Its client rectangle and the rectangles from GetChildRect share one
    // coordinate system, so their edges can be subtracted.
    if (nBaseWnd == 0)
        ::GetClientRect(hWndContainer, &rectBase);
    else if (!GetChildRect(nBaseWnd, rectBase))
        return FALSE;
    if (!GetChildRect(nChildWnd, rectChild))
        return FALSE;

    static const int kTieOrder[4] = {0, 2, 1, 3};
    for (int nSideIndex : kTieOrder) {
        if ((nSide & kSideFlags[nSideIndex]) == 0)
            continue;
        // For OXLT_OPPOSITE the edge across is taken: a child's left edge at 70 tied to a base
        // whose right edge is at 60 uses side 2 ^ 1 = 3 and gets offset 10.
        int nBaseSide = nType == OXLT_SAME ? nSideIndex : (nSideIndex ^ 1);
        int nOffset = RectEdge(rectChild, nSideIndex) - RectEdge(rectBase, nBaseSide);
        if (!SetConstraint(nChildWnd, kSideFlags[nSideIndex], nType, nOffset, nBaseWnd))
            return FALSE;
    }
    return TRUE;
}

BOOL COXLayoutManager::TieChild(CWnd* pChildWnd, int nSide, int nType, CWnd* pBaseWnd)
{
    return TieChild(ControlId(pChildWnd), nSide, nType, ControlId(pBaseWnd));
}

// A component of 0 or less sets no limit in that direction; with all four so, the child counts as
// unlimited.
BOOL COXLayoutManager::SetMinMax(UINT nChildWnd, CSize sizeMin, CSize sizeMax)
{
    int nIndex = GetChildIndex(nChildWnd);
    if (nIndex < 0)
        nIndex = AddChild(nChildWnd, FALSE);
    if (nIndex < 0)
        return FALSE;

    COXWndConstraint* pRecord = m_arrConstraints[nIndex];
    BOOL bHadMinMax = pRecord->m_bHasMinMax;
    pRecord->m_sizeMin = sizeMin;
    pRecord->m_sizeMax = sizeMax;
    pRecord->m_bHasMinMax = sizeMin.cx > 0 || sizeMin.cy > 0 || sizeMax.cx > 0 || sizeMax.cy > 0;
    // The counter changes only when the child gains or loses its limits as a whole. CalcLayout
    // skips the limit checks when it is 0, so a wrong count would switch them off or run them for
    // nothing.
    if (pRecord->m_bHasMinMax && !bHadMinMax)
        m_nMinMaxCount++;
    else if (!pRecord->m_bHasMinMax && bHadMinMax)
        m_nMinMaxCount--;
    ASSERT(m_nMinMaxCount >= 0 && m_nMinMaxCount <= (int)m_arrConstraints.GetSize());
    ResetContainerMinMax();
    return TRUE;
}

BOOL COXLayoutManager::SetMinMax(CWnd* pChildWnd, CSize sizeMin, CSize sizeMax)
{
    return SetMinMax(ControlId(pChildWnd), sizeMin, sizeMax);
}

BOOL COXLayoutManager::GetMinMax(UINT nChildWnd, CSize& sizeMin, CSize& sizeMax)
{
    int nIndex = GetChildIndex(nChildWnd);
    if (nIndex < 0)
        return FALSE;
    sizeMin = m_arrConstraints[nIndex]->m_sizeMin;
    sizeMax = m_arrConstraints[nIndex]->m_sizeMax;
    return TRUE;
}

int COXLayoutManager::GetFractionBase() const
{
    return m_nFractionBase;
}

// Zero is ignored because the base is the divisor of a fraction. Constraints already set keep the
// base they were stored with.
void COXLayoutManager::SetFractionBase(int nFractionBase)
{
    if (nFractionBase != 0)
        m_nFractionBase = nFractionBase;
}

// Pins the child's top left corner where it is now. Right and bottom are left unconstrained, which
// makes CalcSideConstraint keep the present width and height. Nothing changes if the child has no
// window.
void COXLayoutManager::SetDefaultConstraint(UINT nChildWnd)
{
    CRect rect;
    if (!GetChildRect(nChildWnd, rect))
        return;
    SetConstraint(nChildWnd, OXLS_TOP, OXLT_SAME, rect.top);
    SetConstraint(nChildWnd, OXLS_LEFT, OXLT_SAME, rect.left);
    RemoveConstraint(nChildWnd, OXLS_BOTTOM | OXLS_RIGHT);
}

// Lays out for the present client size. Without a container window this returns FALSE, whereas
// OnSize treats that case as nothing to do and returns TRUE.
BOOL COXLayoutManager::RedrawLayout()
{
    HWND hWndContainer = m_pContainerWnd != nullptr ? m_pContainerWnd->GetSafeHwnd() : nullptr;
    if (hWndContainer == nullptr || !::IsWindow(hWndContainer))
        return FALSE;
    CRect rect;
    ::GetClientRect(hWndContainer, &rect);
    return OnSize(rect.Width(), rect.Height());
}

// Finds a size near cx by cy at which every limit holds, then moves the children. FALSE means no
// such size was found, a side could not be resolved or the batch failed.
BOOL COXLayoutManager::OnSize(int cx, int cy)
{
    HWND hWndContainer = m_pContainerWnd != nullptr ? m_pContainerWnd->GetSafeHwnd() : nullptr;
    // A minimized window reports a client size of 0 by 0; the children then keep their places and
    // the call counts as a success.
    if (hWndContainer == nullptr || !::IsWindow(hWndContainer) || cx == 0 || cy == 0 ||
        m_arrConstraints.GetSize() == 0)
        return TRUE;

    // If this allocation fails, the pass still works: FindChildWindow falls back to GetDlgItem.
    if (m_pChildWindows == nullptr)
        m_pChildWindows = new (std::nothrow) CChildWindows;
    struct CPassScope {
        CChildWindows* m_pWindows;
        CPassScope(CChildWindows* pWindows, HWND hWndContainer) : m_pWindows(pWindows)
        {
            if (m_pWindows == nullptr)
                return;
            if (m_pWindows->hContainer != hWndContainer) {
                m_pWindows->hContainer = hWndContainer;
                m_pWindows->windows.clear();
            }
            // Moving and redrawing children can send messages that start another layout of the
            // same container. Only the outermost pass allows a new walk; nested ones share its
            // result.
            if (m_pWindows->nPassDepth++ == 0)
                m_pWindows->bWalkedThisPass = false;
        }
        ~CPassScope()
        {
            // Runs on every return path of OnSize, so an abandoned layout does not leave the cache
            // in use.
            if (m_pWindows != nullptr) {
                ASSERT(m_pWindows->nPassDepth > 0);
                m_pWindows->nPassDepth--;
            }
        }
    } passScope(m_pChildWindows, hWndContainer);

    // Starts from limits found earlier, which saves repeating the walk below at each resize.
    m_cx = std::min(std::max(cx, m_nMinWidth), m_nMaxWidth);
    m_cy = std::min(std::max(cy, m_nMinHeight), m_nMaxHeight);

    // Walk one pixel at a time toward a size that meets every limit. An axis that would have
    // to turn back can never settle, so the search gives up rather than oscillate.
    int nLastFlags = 0;
    // The direction each axis last moved in, 0 while it has not moved.
    int nStepX = 0;
    int nStepY = 0;
    for (;;) {
        if (m_cx < 1 || m_cx > kMaxLayoutSize || m_cy < 1 || m_cy > kMaxLayoutSize)
            return FALSE;
        int nFlags = CalcLayout();
        if (nFlags == 1)
            return FALSE;
        if (nFlags == 0)
            break;
        // Example: a child tied 10 pixels inside both container edges is 180 wide in a container
        // of 200. With a minimum width of 190 this asks for wider ten times and settles at 210.
        int dx = (nFlags & kFlagWider) ? 1 : (nFlags & kFlagNarrower) ? -1 : 0;
        int dy = (nFlags & kFlagTaller) ? 1 : (nFlags & kFlagLower) ? -1 : 0;
        if ((dx != 0 && dx == -nStepX) || (dy != 0 && dy == -nStepY))
            return FALSE;
        if (dx != 0)
            nStepX = dx;
        if (dy != 0)
            nStepY = dy;
        m_cx += dx;
        m_cy += dy;
        nLastFlags = nFlags;
    }
    // What the last step needed becomes a limit for later passes, 210 as the minimum width in the
    // example above. An axis that settled in an earlier step records nothing and is walked again
    // next time.
    if (nLastFlags & kFlagWider)
        m_nMinWidth = m_cx;
    else if (nLastFlags & kFlagNarrower)
        m_nMaxWidth = m_cx;
    if (nLastFlags & kFlagTaller)
        m_nMinHeight = m_cy;
    else if (nLastFlags & kFlagLower)
        m_nMaxHeight = m_cy;

    int nCount = (int)m_arrConstraints.GetSize();
    HDWP hDefer = ::BeginDeferWindowPos(nCount);
    if (hDefer == nullptr)
        return FALSE;
    for (int i = 0; i < nCount; i++) {
        COXWndConstraint* pRecord = m_arrConstraints[i];
        // A missing window gets this far only if all four sides of its record are constrained;
        // with an unconstrained side, CalcLayout has already failed for want of a present
        // rectangle.
        HWND hChild = FindChildWindow(pRecord->m_nID);
        if (hChild == nullptr)
            continue;
        CRect rect = pRecord->GetRect();
        // A failed step frees the batch: nothing of it may be applied or used again.
        hDefer = ::DeferWindowPos(hDefer, hChild, nullptr, rect.left, rect.top, rect.Width(),
                                  rect.Height(), SWP_NOZORDER);
        if (hDefer == nullptr)
            return FALSE;
        ::RedrawWindow(hChild, nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    }
    return ::EndDeferWindowPos(hDefer);
}

// Opens the range so that clamping does not raise small sizes. Called whenever constraints or
// limits change, since the learnt values hold only for the rules they were found under.
void COXLayoutManager::ResetContainerMinMax()
{
    m_nMinWidth = -1;
    m_nMaxWidth = kMaxLayoutSize;
    m_nMinHeight = -1;
    m_nMaxHeight = kMaxLayoutSize;
}

// Resolves every side for the trial size m_cx by m_cy without moving a window. Returns 0 when all
// limits hold, 1 when the layout is impossible, otherwise the kFlag bits for the change needed.
int COXLayoutManager::CalcLayout()
{
    int nCount = (int)m_arrConstraints.GetSize();
    // Resolved positions are cached in the sides, so those of the previous trial size, and any
    // pending marks of a failed attempt, have to go first.
    for (int i = 0; i < nCount; i++)
        m_arrConstraints[i]->ResetPos();
    for (int i = 0; i < nCount; i++) {
        for (int nSideIndex = 0; nSideIndex < 4; nSideIndex++) {
            if (CalcSideConstraint(m_arrConstraints[i], nSideIndex) == OXL_NONE)
                return 1;
        }
    }
    if (m_nMinMaxCount == 0)
        return 0;

    int nFlags = 0;
    // Fails when an axis is asked to go both ways. If one child is 40 wide with a minimum of 50
    // and another 120 with a maximum of 100, the container cannot grow and shrink at once.
    auto raise = [&nFlags](int nFlag, int nOpposite) {
        if (nFlags & nOpposite)
            return false;
        nFlags |= nFlag;
        return true;
    };
    for (int i = 0; i < nCount; i++) {
        const COXWndConstraint* pRecord = m_arrConstraints[i];
        if (!pRecord->m_bHasMinMax)
            continue;
        CRect rect = pRecord->GetRect();
        // Edges may lie anywhere in the int range, so their difference is taken in 64 bits.
        long long nWidth = (long long)rect.right - rect.left;
        long long nHeight = (long long)rect.bottom - rect.top;
        if (pRecord->m_sizeMin.cx > 0 && nWidth < pRecord->m_sizeMin.cx &&
            !raise(kFlagWider, kFlagNarrower))
            return 1;
        if (pRecord->m_sizeMax.cx > 0 && nWidth > pRecord->m_sizeMax.cx &&
            !raise(kFlagNarrower, kFlagWider))
            return 1;
        if (pRecord->m_sizeMin.cy > 0 && nHeight < pRecord->m_sizeMin.cy &&
            !raise(kFlagTaller, kFlagLower))
            return 1;
        if (pRecord->m_sizeMax.cy > 0 && nHeight > pRecord->m_sizeMax.cy &&
            !raise(kFlagLower, kFlagTaller))
            return 1;
    }
    return nFlags;
}

// Returns the side's position in container client coordinates, resolving the sides it depends on
// first and keeping the result for later calls. OXL_NONE serves both as the mark of a side not yet
// resolved and as the failure result.
int COXLayoutManager::CalcSideConstraint(COXWndConstraint* pWndConstraint, int nSideIndex)
{
    ASSERT(pWndConstraint != nullptr);
    ASSERT(nSideIndex >= 0 && nSideIndex < 4);
    COXSideConstraint& side = pWndConstraint->m_sides[nSideIndex];
    // Reaching a side that is still being resolved means the constraints form a loop, such as A's
    // left tied to B's left and B's left to A's left.
    if (side.m_nPos == OXL_PENDING)
        return OXL_NONE;
    if (side.m_nPos != OXL_NONE)
        return side.m_nPos;

    int nPos = OXL_NONE;
    if (side.IsEmpty()) {
        // Unconstrained: the present edge, or the present extent kept from the opposite side.
        CRect rect;
        if (!GetChildRect(pWndConstraint->m_nID, rect))
            return OXL_NONE;
        int nOpposite = nSideIndex ^ 1;
        if (pWndConstraint->m_sides[nOpposite].IsEmpty()) {
            nPos = RectEdge(rect, nSideIndex);
        } else {
            // This side needs no pending mark: a loop through it must also pass the opposite side,
            // which is marked when it depends on a sibling.
            int nOppositePos = CalcSideConstraint(pWndConstraint, nOpposite);
            if (nOppositePos == OXL_NONE)
                return OXL_NONE;
            // With present edges 10 and 60 and the left side resolved to 30, the right side
            // becomes 30 + 60 - 10 = 80, keeping the width of 50.
            long long nSum =
                (long long)nOppositePos + RectEdge(rect, nSideIndex) - RectEdge(rect, nOpposite);
            if (nSum < INT_MIN || nSum > INT_MAX)
                return OXL_NONE;
            nPos = (int)nSum;
        }
    } else if (side.m_nBaseWnd == 0) {
        // The trial size is used here, not the container's present client size, so OnSize can test
        // sizes before anything moves.
        int nFar = nSideIndex < 2 ? m_cy : m_cx;
        if (!SidePosition(0, nFar, side.m_nOffset1, side.m_nOffset2, nPos))
            return OXL_NONE;
    } else {
        // Set before the recursion below, which is where a loop would come back to this side.
        side.m_nPos = OXL_PENDING;
        if (!CalcBaseWndIndex(&side))
            return OXL_NONE;
        ASSERT(side.m_nBaseIndex >= 0 && side.m_nBaseIndex < (int)m_arrConstraints.GetSize());
        COXWndConstraint* pBase = m_arrConstraints[side.m_nBaseIndex];
        // A side depends only on base sides of its own axis: indices 0 and 1 for top and bottom, 2
        // and 3 for left and right.
        int nNearIndex = nSideIndex < 2 ? 0 : 2;
        int nNear = 0;
        int nFar = 0;
        // Only the base edges the offsets refer to are resolved. Asking for both every time would
        // report loops that do not exist, for instance when the base's far side depends on this
        // one.
        if (side.m_nOffset1 != OXL_NONE &&
            (nNear = CalcSideConstraint(pBase, nNearIndex)) == OXL_NONE)
            return OXL_NONE;
        if (side.m_nOffset2 != OXL_NONE &&
            (nFar = CalcSideConstraint(pBase, nNearIndex + 1)) == OXL_NONE)
            return OXL_NONE;
        if (!SidePosition(nNear, nFar, side.m_nOffset1, side.m_nOffset2, nPos))
            return OXL_NONE;
    }
    side.m_nPos = nPos;
    return nPos;
}

// Finds the record of the base and remembers its index. The remembered index counts only while it
// is in range and still names the same identifier, so removals need not update it.
BOOL COXLayoutManager::CalcBaseWndIndex(COXSideConstraint* pSideConstraint)
{
    int nCount = (int)m_arrConstraints.GetSize();
    int nCached = pSideConstraint->m_nBaseIndex;
    if (nCached >= 0 && nCached < nCount &&
        m_arrConstraints[nCached]->m_nID == pSideConstraint->m_nBaseWnd)
        return TRUE;
    for (int i = 0; i < nCount; i++) {
        if (m_arrConstraints[i]->m_nID == pSideConstraint->m_nBaseWnd) {
            pSideConstraint->m_nBaseIndex = i;
            return TRUE;
        }
    }
    return FALSE;
}

// AddChild lets an identifier in only once, so at most one record matches.
int COXLayoutManager::GetChildIndex(UINT nChildWnd) const
{
    for (int i = (int)m_arrConstraints.GetSize() - 1; i >= 0; i--) {
        if (m_arrConstraints[i]->m_nID == nChildWnd)
            return i;
    }
    return -1;
}

// Uses the cache only during a layout pass; outside one, for example in TieChild, the window is
// looked up afresh.
HWND COXLayoutManager::FindChildWindow(UINT nChildWnd) const
{
    if (m_pChildWindows != nullptr && m_pChildWindows->nPassDepth > 0)
        return m_pChildWindows->Find(nChildWnd);
    HWND hWndContainer = m_pContainerWnd != nullptr ? m_pContainerWnd->GetSafeHwnd() : nullptr;
    return hWndContainer != nullptr ? ::GetDlgItem(hWndContainer, (int)nChildWnd) : nullptr;
}

// Gives the rectangle in the container's client coordinates, the system used for resolved
// positions and by DeferWindowPos for child windows. FALSE if the child has no window.
BOOL COXLayoutManager::GetChildRect(UINT nChildWnd, CRect& rect) const
{
    HWND hChild = FindChildWindow(nChildWnd);
    if (hChild == nullptr || !::GetWindowRect(hChild, &rect))
        return FALSE;
    ::MapWindowPoints(nullptr, m_pContainerWnd->GetSafeHwnd(), (LPPOINT)&rect, 2);
    return TRUE;
}

BOOL COXLayoutManager::SubclassContainer(CWnd* pContainerWnd)
{
    HWND hWnd = pContainerWnd != nullptr ? pContainerWnd->GetSafeHwnd() : nullptr;
    // A manager already holding a hook does not take a second one; it succeeds only for the same
    // window with the hook still on top of the chain.
    if (m_hWndContainer != nullptr)
        return hWnd == m_hWndContainer &&
               (WNDPROC)::GetWindowLongPtrA(hWnd, GWLP_WNDPROC) == GlobalLayoutManagerProc;
    if (hWnd == nullptr)
        return FALSE;

    COXLayoutManager* pOwner = nullptr;
    WNDPROC pfnBelow = nullptr;
    if (HookedWindows().Lookup(hWnd, pfnBelow)) {
        // The hook already sits in this window's chain: one manager at a time may use it, and a
        // second copy of the hook would send every message round in a loop.
        if (m_allLayoutManagers.Lookup(hWnd, pOwner) && pOwner != nullptr)
            return FALSE;
    } else {
        // The value may be a handle rather than a plain address when the window's procedure is of
        // the other character set, so it is called only through CallWindowProcA.
        pfnBelow = (WNDPROC)::GetWindowLongPtrA(hWnd, GWLP_WNDPROC);
        if (pfnBelow == nullptr || pfnBelow == GlobalLayoutManagerProc)
            return FALSE;
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)GlobalLayoutManagerProc);
        HookedWindows().SetAt(hWnd, pfnBelow);
    }
    m_hWndContainer = hWnd;
    m_pfnSuperWndProc = pfnBelow;
    // From here on messages reach this manager, so the procedure to forward to has to be set
    // before.
    m_allLayoutManagers.SetAt(hWnd, this);
    return TRUE;
}

void COXLayoutManager::UnsubclassContainer()
{
    if (m_hWndContainer == nullptr)
        return;
    HWND hWnd = m_hWndContainer;
    COXLayoutManager* pOwner = nullptr;
    // The entry may belong to another manager by now: a destroyed window's handle can be given
    // to a new window, which that manager hooked.
    if (m_allLayoutManagers.Lookup(hWnd, pOwner) && pOwner == this) {
        // Even if the hook has to stay in the chain, messages now bypass this manager and are
        // forwarded through the table instead.
        m_allLayoutManagers.RemoveKey(hWnd);
        WNDPROC pfnBelow = nullptr;
        // The old procedure is put back only while the hook is on top. Otherwise the write would
        // cut off whoever subclassed the window later, so the hook and its table entry stay.
        if (::IsWindow(hWnd) && HookedWindows().Lookup(hWnd, pfnBelow) &&
            (WNDPROC)::GetWindowLongPtrA(hWnd, GWLP_WNDPROC) == GlobalLayoutManagerProc) {
            ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)pfnBelow);
            HookedWindows().RemoveKey(hWnd);
        }
    }
    // Cleared whether or not the hook could be taken out, which leaves the manager free to attach
    // to another container.
    m_hWndContainer = nullptr;
    m_pfnSuperWndProc = nullptr;
}

// The one procedure installed on every container. It routes a message to the manager in charge,
// else to the procedure below a hook left behind, else to the default handling.
LRESULT CALLBACK COXLayoutManager::GlobalLayoutManagerProc(HWND hWnd, UINT nMsg, WPARAM wParam,
                                                           LPARAM lParam)
{
    // Switches MFC to the application's module state until this function returns.
    AFX_MANAGE_STATE(AfxGetAppModuleState());
    LRESULT lResult;
    COXLayoutManager* pManager = nullptr;
    WNDPROC pfnBelow = nullptr;
    if (m_allLayoutManagers.Lookup(hWnd, pManager) && pManager != nullptr)
        lResult = pManager->LayoutManagerProc(hWnd, nMsg, wParam, lParam);
    else if (HookedWindows().Lookup(hWnd, pfnBelow))
        lResult = ::CallWindowProcA(pfnBelow, hWnd, nMsg, wParam, lParam);
    else
        lResult = ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
    // The handle may be given to another window from now on; what it names below the hook
    // is gone.
    if (nMsg == WM_NCDESTROY)
        HookedWindows().RemoveKey(hWnd);
    // The result was taken before the table entry was removed, because WM_NCDESTROY itself still
    // has to travel down the chain.
    return lResult;
}

// Lays out the children before the container's own WM_SIZE handler runs. The message is passed on
// in every case, whatever OnSize returned.
LRESULT COXLayoutManager::LayoutManagerProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Taken before the layout runs: a handler below may detach the manager meanwhile.
    WNDPROC pfnSuper = m_pfnSuperWndProc;
    ASSERT(pfnSuper != nullptr && hWnd == m_hWndContainer);
    if (nMsg == WM_SIZE)
        OnSize(LOWORD(lParam), HIWORD(lParam));
    return ::CallWindowProcA(pfnSuper, hWnd, nMsg, wParam, lParam);
}
