/*
 * Shows the sort direction in a list's header and can lock the column widths. SortColumn switches
 * the sorted column to owner drawing and gives the previous one back to the control, so DrawItem
 * runs for the marked column and paints its text and arrow. While m_bResizing is false, the cursor
 * and notification handlers hold back the divider's normal behaviour.
 */
#include "OXGridHeader.h"

IMPLEMENT_DYNAMIC(COXGridHeader, CHeaderCtrl)

BEGIN_MESSAGE_MAP(COXGridHeader, CHeaderCtrl)
    ON_WM_SETCURSOR()
    ON_NOTIFY_REFLECT_EX(HDN_BEGINTRACKA, OnHdrCtrlNotify)
    ON_NOTIFY_REFLECT_EX(HDN_BEGINTRACKW, OnHdrCtrlNotify)
    ON_NOTIFY_REFLECT_EX(HDN_DIVIDERDBLCLICKA, OnHdrCtrlNotify)
    ON_NOTIFY_REFLECT_EX(HDN_DIVIDERDBLCLICKW, OnHdrCtrlNotify)
END_MESSAGE_MAP()

COXGridHeader::COXGridHeader() : m_bResizing(TRUE), m_nSortColumn(-1), m_nSortDirection(0) {}

COXGridHeader::~COXGridHeader() {}

// A direction of 0 takes the mark away without setting a new one. Calling it again for the same
// column restores a mark that a format change has dropped.
BOOL COXGridHeader::SortColumn(int nColumn, int nDirection)
{
    HDITEM hdi = {};
    hdi.mask = HDI_FORMAT;
    // A column that no longer exists has no format to give back.
    if (m_nSortColumn >= 0 && GetItem(m_nSortColumn, &hdi)) {
        // HDF_STRING has to be set again, or the control would not draw the column's text itself.
        hdi.fmt = (hdi.fmt & ~HDF_OWNERDRAW) | HDF_STRING;
        SetItem(m_nSortColumn, &hdi);
    }
    if (nDirection != 0) {
        hdi.mask = HDI_FORMAT;
        if (GetItem(nColumn, &hdi)) {
            hdi.fmt |= HDF_OWNERDRAW;
            SetItem(nColumn, &hdi);
        }
    }
    Invalidate(TRUE);
    m_nSortColumn = nColumn;
    m_nSortDirection = nDirection;
    return TRUE;
}

void COXGridHeader::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC dc;
    dc.Attach(lpDIS->hDC);
    const int nSaved = dc.SaveDC();
    CRect rect(lpDIS->rcItem);
    CRgn rgn;
    rgn.CreateRectRgnIndirect(&rect);
    dc.SelectClipRgn(&rgn);

    ::FillRect(dc.m_hDC, &rect, ::GetSysColorBrush(COLOR_BTNFACE));

    // The width of a space serves as the unit for margins and arrow, so both scale with the font.
    const int d = dc.GetTextExtent(" ", 1).cx;

    char szText[256];
    HDITEM hdi = {};
    hdi.mask = HDI_TEXT | HDI_FORMAT;
    hdi.pszText = szText;
    // Leaves the last byte of the buffer for the terminator. If GetItem fails, the text stays
    // empty.
    hdi.cchTextMax = 255;
    szText[0] = '\0';
    GetItem(lpDIS->itemID, &hdi);
    szText[255] = '\0';

    UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | DT_NOPREFIX | DT_END_ELLIPSIS;
    if (hdi.fmt & HDF_CENTER)
        nFormat |= DT_CENTER;
    else if (hdi.fmt & HDF_RIGHT)
        nFormat |= DT_RIGHT;

    const bool bSorted = (int)lpDIS->itemID == m_nSortColumn;
    CRect text(rect);
    if (lpDIS->itemState == ODS_SELECTED) {
        text.left++;
        text.right++;
        // Moving just the top by 2 shifts vertically centred text down by 1, which matches the
        // shift of 1 to the right.
        text.top += 2;
    }
    // Room for the arrow: with d = 3 the text ends 18 + 6 = 24 pixels before the right edge, while
    // the arrow lies between 17 and 9 pixels from it.
    if (bSorted)
        text.right -= 6 * d;
    text.left += 2 * d;
    text.right -= 2 * d;
    if (text.left < text.right) {
        dc.SetBkMode(TRANSPARENT);
        dc.DrawText(szText, -1, &text, nFormat);
    }

    if (m_nSortDirection != 0 && bSorted) {
        CPen light(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
        CPen dark(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
        CPen* pOld = dc.SelectObject(&light);
        const int r = rect.right;
        const int b = rect.bottom - 2 * d;
        // Direction 1 draws a triangle with its tip at the top, any other nonzero direction one
        // with its tip at the bottom.
        if (m_nSortDirection == 1) {
            dc.MoveTo(r - 4 * d, 2 * d - 1);
            dc.LineTo(r - 3 * d, b);
            dc.LineTo(r - 5 * d - 2, b);
            dc.SelectObject(&dark);
            dc.MoveTo(r - 5 * d - 1, b - 1);
            dc.LineTo(r - 4 * d, 2 * d - 2);
        } else {
            dc.MoveTo(r - 3 * d, 2 * d - 1);
            dc.LineTo(r - 4 * d - 1, b + 1);
            dc.SelectObject(&dark);
            dc.MoveTo(r - 4 * d - 1, b);
            dc.LineTo(r - 5 * d - 1, 2 * d - 1);
            dc.LineTo(r - 3 * d, 2 * d - 1);
        }
        // Both pens are destroyed at the end of this block, so neither may still be selected.
        dc.SelectObject(pOld);
    }
    dc.RestoreDC(nSaved);
    // The DC belongs to the caller; without Detach the destructor of dc would delete it.
    dc.Detach();
}

BOOL COXGridHeader::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (!m_bResizing) {
        const MSG* pMsg = GetCurrentMessage();
        HDHITTESTINFO hti = {};
        hti.pt = pMsg->pt;
        ScreenToClient(&hti.pt);
        HitTest(&hti);
        // Returning TRUE without setting a cursor keeps the resize cursor from appearing over a
        // divider.
        if (hti.flags & HHT_ONDIVIDER)
            return TRUE;
    }
    return CHeaderCtrl::OnSetCursor(pWnd, nHitTest, message);
}

// With resizing off, the nonzero result refuses the tracking, and the TRUE return keeps the
// notification from the list, so a double click on a divider does not fit the column either.
BOOL COXGridHeader::OnHdrCtrlNotify(NMHDR*, LRESULT* pResult)
{
    *pResult = !m_bResizing;
    return !m_bResizing;
}
