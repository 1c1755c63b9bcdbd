/*
 * Shares out a window's client area: child bars cut their strips from a common rectangle, and one
 * chosen child gets what remains. The bars answer WM_SIZEPARENT in z-order, so an earlier sibling
 * takes its edge before a later one. Moves are collected in one deferred batch and carried out
 * together at the end.
 */
#include <afxext.h>

void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags,
                          LPRECT lpRectParam, LPCRECT lpRectClient, BOOL bStretch)
{
    AFX_SIZEPARENTPARAMS layout;
    layout.bStretch = bStretch;
    layout.sizeTotal.cx = 0;
    layout.sizeTotal.cy = 0;
    if (lpRectClient != nullptr)
        layout.rect = *lpRectClient;
    else
        ::GetClientRect(m_hWnd, &layout.rect);
    // A query must not move anything, so it runs without a batch and only reports the remaining
    // rectangle.
    layout.hDWP = nFlags != reposQuery ? ::BeginDeferWindowPos(8) : nullptr;

    // Each bar among the layer's windows in the id range takes its edge of what is left.
    HWND hWndLeftOver = nullptr;
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != nullptr;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        UINT nIDC = (UINT)::GetDlgCtrlID(hWndChild);
        if (nIDC == nIDLeftOver)
            hWndLeftOver = hWndChild;
        else if (nIDC >= nIDFirst && nIDC <= nIDLast &&
                 CWnd::FromHandlePermanent(hWndChild) != nullptr)
            ::SendMessageA(hWndChild, WM_SIZEPARENT, 0, (LPARAM)&layout);
    }

    if (nFlags == reposQuery) {
        if (lpRectParam != nullptr)
            *lpRectParam = layout.rect;
        return;
    }

    if (nIDLeftOver != 0 && hWndLeftOver != nullptr) {
        CWnd* pLeftOver = CWnd::FromHandle(hWndLeftOver);
        if (nFlags == reposExtra && lpRectParam != nullptr) {
            // The margins shrink the rectangle: left 0 to 300 with margins of 5 becomes 5 to 295.
            layout.rect.left += lpRectParam->left;
            layout.rect.top += lpRectParam->top;
            layout.rect.right -= lpRectParam->right;
            layout.rect.bottom -= lpRectParam->bottom;
        }
        // Turns the wanted client area into the outer window size before placing it.
        pLeftOver->CalcWindowRect(&layout.rect);
        AfxRepositionWindow(&layout, hWndLeftOver, &layout.rect);
    }
    if (layout.hDWP != nullptr)
        ::EndDeferWindowPos(layout.hDWP);
}
