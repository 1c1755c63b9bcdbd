// Constraint-based placement of the child windows of a resizable container window.
//
// Each managed child has four sides (top, bottom, left, right); each side follows an edge of the
// container or of another managed child at a pixel offset, or lies at a fraction of the base's
// extent. The manager hooks the container's window procedure and lays the children out again
// on every WM_SIZE, in one deferred batch.
#pragma once

#include <afxwin.h>
#include <afxtempl.h>

// Side flags; combinable where an operation takes several sides.
#define OXLS_TOP 1
#define OXLS_BOTTOM 2
#define OXLS_LEFT 4
#define OXLS_RIGHT 8
#define OXLS_VERT (OXLS_TOP | OXLS_BOTTOM)
#define OXLS_HORZ (OXLS_LEFT | OXLS_RIGHT)
#define OXLS_ALL (OXLS_VERT | OXLS_HORZ)

// Constraint types.
#define OXLT_SAME 1      // follows the base's edge of the same name
#define OXLT_OPPOSITE 2  // follows the base's opposite edge
#define OXLT_POSITION 3  // lies at offset / fraction base of the base's extent

// A value that is not set, or a position not yet computed.
#define OXL_NONE 32767
// A position being computed: meeting it again means the constraints form a cycle.
#define OXL_PENDING 32766

class COXLayoutManager;
class COXWndConstraint;

// One side of a managed child.
class AFX_EXT_CLASS COXSideConstraint {
public:
    UINT m_nBaseWnd;   // control identifier of the base window; 0 = the container
    int m_nOffset1;    // offset from the base's near edge, or fraction numerator
    int m_nOffset2;    // offset from the base's far edge, or fraction denominator
    int m_nPos;        // computed position in container client coordinates
    int m_nBaseIndex;  // cached index of the base's record; checked before every use

    void Empty();
    BOOL IsEmpty() const;

protected:
    COXSideConstraint();

    friend class COXWndConstraint;
};

// One managed child: its four sides (top, bottom, left, right) and its size limits.
class AFX_EXT_CLASS COXWndConstraint {
public:
    UINT m_nID;
    BOOL m_bHasMinMax;
    CSize m_sizeMin;  // 0 = no minimum
    CSize m_sizeMax;  // 0 = no maximum
    COXSideConstraint m_sides[4];

    void Empty();
    // Forgets the computed positions of every axis that has a constrained side.
    void ResetPos();
    CRect GetRect() const;

protected:
    explicit COXWndConstraint(UINT nID);

    friend class COXLayoutManager;
};

class AFX_EXT_CLASS COXLayoutManager : public CObject {
    DECLARE_DYNCREATE(COXLayoutManager)

public:
    COXLayoutManager(CWnd* pContainerWnd = nullptr);
    virtual ~COXLayoutManager();

    void Attach(CWnd* pContainerWnd);
    void Detach();
    BOOL IsAttached() const;

    // Index of the child's record, -1 for identifier 0 or when no record can be had.
    int AddChild(UINT nChildWnd, BOOL bSetDefault = TRUE);
    int AddChild(CWnd* pChildWnd, BOOL bSetDefault = TRUE);
    void AddAllChildren(BOOL bSetDefault = TRUE);
    // FALSE when the child is not managed or some side still has it as base.
    BOOL RemoveChild(UINT nChildWnd);
    BOOL RemoveChild(CWnd* pChildWnd);
    void RemoveAllChildren();

    BOOL SetConstraint(UINT nChildWnd, int nSide, int nType, int nOffset = 0, UINT nBaseWnd = 0);
    BOOL SetConstraint(CWnd* pChildWnd, int nSide, int nType, int nOffset = 0,
                       CWnd* pBaseWnd = nullptr);
    BOOL RemoveConstraint(UINT nChildWnd, int nSide);
    BOOL RemoveConstraint(CWnd* pChildWnd, int nSide);
    // nSide must be exactly one side flag.
    BOOL GetConstraint(UINT nChildWnd, int nSide, int& nType, int& nOffset, UINT& nBaseWnd);
    // Constraints of type 1 or 2 that keep the child's present distances to the base.
    BOOL TieChild(UINT nChildWnd, int nSide, int nType, UINT nBaseWnd = 0);
    BOOL TieChild(CWnd* pChildWnd, int nSide, int nType, CWnd* pBaseWnd = nullptr);

    BOOL SetMinMax(UINT nChildWnd, CSize sizeMin, CSize sizeMax = CSize(0, 0));
    BOOL SetMinMax(CWnd* pChildWnd, CSize sizeMin, CSize sizeMax = CSize(0, 0));
    BOOL GetMinMax(UINT nChildWnd, CSize& sizeMin, CSize& sizeMax);

    int GetFractionBase() const;
    // 0 is ignored; constraints stored earlier keep their own denominator.
    void SetFractionBase(int nFractionBase);

    // Pins the child at its present place and size, relative to the container's top-left corner.
    virtual void SetDefaultConstraint(UINT nChildWnd);
    virtual BOOL RedrawLayout();
    // Lays the children out for a container client size; FALSE when the constraints cannot be met.
    virtual BOOL OnSize(int cx, int cy);

protected:
    void ResetContainerMinMax();
    // 0 when every limit holds, 1 for an error, otherwise the directions the container should grow
    // or shrink in (2 wider, 4 taller, 8 narrower, 16 lower).
    int CalcLayout();
    // The side's position, or OXL_NONE for an error.
    int CalcSideConstraint(COXWndConstraint* pWndConstraint, int nSideIndex);
    BOOL CalcBaseWndIndex(COXSideConstraint* pSideConstraint);
    int GetChildIndex(UINT nChildWnd) const;

    BOOL SubclassContainer(CWnd* pContainerWnd);
    void UnsubclassContainer();
    static LRESULT CALLBACK GlobalLayoutManagerProc(HWND hWnd, UINT nMsg, WPARAM wParam,
                                                    LPARAM lParam);
    LRESULT LayoutManagerProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);

    CWnd* m_pContainerWnd;
    int m_nFractionBase;
    int m_nMinMaxCount;
    int m_cx;
    int m_cy;
    int m_nMinWidth;
    int m_nMaxWidth;
    int m_nMinHeight;
    int m_nMaxHeight;
    CArray<COXWndConstraint*, COXWndConstraint*> m_arrConstraints;
    HWND m_hWndContainer;
    WNDPROC m_pfnSuperWndProc;

    static CMap<HWND, HWND, COXLayoutManager*, COXLayoutManager*> m_allLayoutManagers;

private:
    struct CChildWindows;

    HWND FindChildWindow(UINT nChildWnd) const;
    BOOL GetChildRect(UINT nChildWnd, CRect& rect) const;

    // The container's children by identifier, used while a layout pass runs: GetDlgItem walks
    // all the children for every lookup, which would make each pass quadratic.
    CChildWindows* m_pChildWindows;
};
