// In-place editing of any editable cell: which cell an edit is for, the editor's placement, the
// text stored with change notifications, moving on to the next cell, and the cell geometry.
#include "OXGridList.h"

namespace {

// -1 when no column is editable.
int FirstEditableColumn(const COXGridList& list)
{
    for (int i = 0; i < list.GetNumCols(); ++i)
        if (list.GetEditable(i))
            return i;
    return -1;
}

}  // namespace

// Starts an edit at once and returns its control, or null when no column is editable or the list
// refuses. The pointer may be a temporary MFC object, so do not store it.
CEdit* COXGridList::EditLabel(int nItem, int nSubItem)
{
    if (nSubItem == -1)
        nSubItem = FirstEditableColumn(*this);
    if (nSubItem == -1)
        return nullptr;
    // The column travels in lParam, where OnEditLabel picks it up; the list control itself edits
    // items, not columns.
    HWND hEdit = (HWND)SendMessage(LVM_EDITLABEL, nItem, nSubItem);
    return hEdit != nullptr ? static_cast<CEdit*>(CWnd::FromHandle(hEdit)) : nullptr;
}

// Like EditLabel, but posted, so that the edit starts only after the message now being handled has
// returned.
BOOL COXGridList::PostEditLabel(int nItem, int nSubItem)
{
    if (nSubItem == -1)
        nSubItem = FirstEditableColumn(*this);
    if (nSubItem == -1)
        return FALSE;
    return PostMessage(LVM_EDITLABEL, nItem, nSubItem);
}

// Hands the wanted column on as a position: the cell's corner becomes the last click, from which
// OnBeginlabeledit works out the column again. An all-zero rectangle means there is no such cell,
// and the earlier click stays.
LRESULT COXGridList::OnEditLabel(WPARAM wParam, LPARAM lParam)
{
    const CRect text = GetRectFromSubItem((int)wParam, (int)lParam, FALSE);
    if (text != CRect(0, 0, 0, 0))
        m_ptLastClick = text.TopLeft();
    // The list control must have the focus before it accepts LVM_EDITLABEL.
    SetFocus();
    return DefWindowProc(LVM_EDITLABEL, wParam, 0);
}

void COXGridList::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // With auto edit on, Backspace, Enter and Escape keep their normal handling instead of opening
    // an editor.
    if (!m_bAutoEdit || nChar == VK_BACK || nChar == VK_RETURN || nChar == VK_ESCAPE) {
        CListCtrl::OnChar(nChar, nRepCnt, nFlags);
        return;
    }
    const int nFocus = GetCurFocus();
    if (nFocus == -1)
        return;
    CEdit* pEdit = EditLabel(nFocus, -1);
    if (pEdit == nullptr) {
        ::MessageBeep(0xFFFFFFFF);
        return;
    }
    // The typed character replaces the cell's text in the editor, and the caret is put behind it
    // so that typing goes on from there.
    const char szText[2] = {(char)nChar, '\0'};
    pEdit->SetWindowText(szText);
    pEdit->SetSel(1, 1);
    pEdit->SendMessage(EM_SCROLLCARET);
}

BOOL COXGridList::OnBeginlabeledit(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    m_nEndEditItem = -1;
    NMLVDISPINFO* pInfo = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
    HWND hEdit = (HWND)DefWindowProc(LVM_GETEDITCONTROL, 0, 0);
    COXGridEdit* pEdit = GetGridEditCtrl();
    if (pEdit == nullptr || hEdit == nullptr)
        return FALSE;
    if (pEdit->m_hWnd == hEdit)
        return FALSE;
    // The object may still name an edit control that went away without telling it.
    if (pEdit->m_hWnd != nullptr)
        pEdit->Detach();
    pEdit->Initialize();
    // Subclassing routes the control's messages through the grid's edit object, which
    // OnEndlabeledit later asks for the ending key and whether the edit was cancelled.
    pEdit->SubclassWindow(hEdit);

    int nItem = -1;
    CRect cell;
    // The column comes from the last click. A point outside the cells, or in a column that is not
    // editable, cancels the edit through a nonzero result.
    if (!GetSubItemFromPoint(m_ptLastClick, nItem, m_nEditSubItem, cell) ||
        !GetEditable(m_nEditSubItem)) {
        *pResult = 1;
        return TRUE;
    }
    const int nEditItem = pInfo->item.iItem;
    // The click may lie in another row than the one being edited; then only its column is used.
    if (nItem != nEditItem)
        cell = GetRectFromSubItem(nEditItem, m_nEditSubItem, FALSE);

    // A cell that begins left of the window gets its editor at the window's edge: a left of -40
    // counts as 0 before the offset is added.
    pEdit->SetWindowPos(CPoint((cell.left < 0 ? 0 : cell.left) + m_nListEditXOffset,
                               cell.top + m_nListEditYOffset));
    pEdit->SetWindowHeight(cell.Height() + m_nListEditCYOffset);
    CRect label;
    if (GetItemRect(nEditItem, label, LVIR_LABEL) && label.left < 0)
        pEdit->AdjustWindowWidth(m_nListEditCXOffset);
    // The control opens its editor for the item's label, so the text of the chosen column is
    // supplied here.
    pEdit->SetDeferedWindowText(GetItemText(nEditItem, m_nEditSubItem));

    // Leaves the edited row as the only selected one.
    for (int i = GetNextItem(-1, LVNI_SELECTED); i != -1; i = GetNextItem(i, LVNI_SELECTED))
        if (i != nEditItem)
            SetItemState(i, 0, LVIS_SELECTED);
    return FALSE;
}

// Stores the text itself and leaves the result at zero, so the control does not also write it into
// the label. If a navigation key ended the edit, the next cell is then opened.
BOOL COXGridList::OnEndlabeledit(NMHDR* pNMHDR, LRESULT* pResult)
{
    NMLVDISPINFO* pInfo = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
    pInfo->item.iSubItem = m_nEditSubItem;
    *pResult = 0;
    const int nItem = pInfo->item.iItem;
    COXGridEdit* pEdit = GetGridEditCtrl();
    LPCTSTR pszText = pInfo->item.pszText;
    // Some list controls report an emptied editor like a cancelled one; the editor knows which.
    if (pszText == nullptr && pEdit != nullptr && pEdit->m_hWnd != nullptr &&
        !pEdit->IsCancelled() && pEdit->GetWindowTextLength() == 0)
        pszText = "";
    if (pszText != nullptr && nItem != -1) {
        // A refused change also ends the navigation, so no other cell is opened.
        if (!ChangeItemText(nItem, m_nEditSubItem, pszText))
            return FALSE;
        if (m_nEditSubItem != 0)
            m_nEndEditItem = nItem;
    }

    UINT nKey = 0;
    BOOL bShift = FALSE, bCtrl = FALSE;
    if (pEdit == nullptr || !pEdit->GetEndKey(nKey, bShift, bCtrl) || nItem == -1)
        return FALSE;
    int nRowStep = 0, nColumnStep = 0;
    switch (nKey) {
    case VK_TAB:
        nColumnStep = bShift ? -1 : 1;
        break;
    case VK_INSERT:
        nColumnStep = 1;
        break;
    case VK_UP:
        nRowStep = -1;
        break;
    case VK_DOWN:
        nRowStep = 1;
        break;
    default:
        return FALSE;
    }
    int nNewItem = nItem, nNewSubItem = m_nEditSubItem;
    SearchNextEditItem(nRowStep, nColumnStep, nNewItem, nNewSubItem);
    // The search can come back to the starting cell, for example when it is the only editable one;
    // then no new edit starts.
    if (nNewItem == nItem && nNewSubItem == m_nEditSubItem)
        return FALSE;
    EnsureVisible(nNewItem, nNewSubItem, FALSE);
    if (nRowStep == 1)
        Update(nItem - 1);
    else if (nRowStep == -1)
        Update(nItem);
    // Posted because the control is still closing the present editor.
    PostEditLabel(nNewItem, nNewSubItem);
    return FALSE;
}

// Rows and columns wrap separately; running off the last column does not change the row. TRUE can
// come with an unchanged column, so the caller compares positions.
BOOL COXGridList::SearchNextEditItem(int nRowStep, int nColumnStep, int& nItem, int& nSubItem)
{
    bool bFound = false;
    if (nRowStep != 0) {
        const int nCount = GetItemCount();
        // With five rows, a step down from row 4 gives 5 and wraps to 0; a step up from row 0
        // gives -1 and wraps to 4.
        int nNext = nItem + nRowStep;
        if (nNext < 0)
            nNext = nCount - 1;
        else if (nNext >= nCount)
            nNext = 0;
        if (nNext != nItem && nCount > 0) {
            nItem = nNext;
            bFound = true;
        }
    }
    if (nColumnStep != 0) {
        const int nCols = GetNumCols();
        int nFound = -1;
        // With columns 1 and 3 of four editable, a step right from 3 leaves the range, and the
        // second scan starts at 0 and finds 1.
        for (int i = nSubItem + nColumnStep; i >= 0 && i < nCols && nFound == -1; i += nColumnStep)
            if (GetEditable(i))
                nFound = i;
        if (nFound == -1) {
            // Wrap around; the scan never leaves the column range, whatever column was edited.
            const int nStep = nColumnStep > 0 ? 1 : -1;
            for (int i = nStep > 0 ? 0 : nCols - 1; i >= 0 && i < nCols && nFound == -1;
                 i += nStep) {
                if (GetEditable(i))
                    nFound = i;
                else if (i == m_nEditSubItem)
                    break;
            }
        }
        if (nFound != -1) {
            nSubItem = nFound;
            bFound = true;
        }
    }
    return bFound;
}

// For columns other than 0 the parent is asked first and can veto with a nonzero answer; it hears
// of the change only once the text has been stored.
BOOL COXGridList::ChangeItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    NMLISTVIEW nm = {};
    CWnd* pParent = GetParent();
    if (nSubItem != 0) {
        nm.hdr.hwndFrom = m_hWnd;
        nm.hdr.idFrom = GetDlgCtrlID();
        nm.hdr.code = LVN_ITEMCHANGING;
        nm.iItem = nItem;
        nm.iSubItem = nSubItem;
        nm.uChanged = LVIF_TEXT;
        nm.lParam = (LPARAM)GetItemData(nItem);
        if (pParent != nullptr && pParent->SendMessage(WM_NOTIFY, nm.hdr.idFrom, (LPARAM)&nm) != 0)
            return FALSE;
    }
    if (!SetItemText(nItem, nSubItem, lpszText))
        return FALSE;
    if (nSubItem != 0 && pParent != nullptr) {
        nm.hdr.code = LVN_ITEMCHANGED;
        pParent->SendMessage(WM_NOTIFY, nm.hdr.idFrom, (LPARAM)&nm);
    }
    return TRUE;
}

// Width of the images in front of the label. An item without a state image gets the check box
// width taken off, matching DrawImage, which leaves no room for a missing check box. A label 36
// pixels in, with a 16 pixel check image, gives 20.
int COXGridList::ImageOffset(int nItem) const
{
    CRect bounds, label;
    if (!GetItemRect(nItem, bounds, LVIR_BOUNDS) || !GetItemRect(nItem, label, LVIR_LABEL))
        return 0;
    int nOffset = label.left - bounds.left;
    COXGridList* pThis = const_cast<COXGridList*>(this);
    HIMAGELIST hStates = (HIMAGELIST)pThis->DefWindowProc(LVM_GETIMAGELIST, LVSIL_STATE, 0);
    if (hStates != nullptr &&
        (GetItemState(nItem, LVIS_STATEIMAGEMASK) & LVIS_STATEIMAGEMASK) == 0) {
        IMAGEINFO info = {};
        if (ImageList_GetImageInfo(hStates, 0, &info))
            nOffset -= info.rcImage.right;
    }
    return nOffset;
}

// Adds column widths to the row's left edge: with left -20 and widths 50 and 80, column 1 spans
// 30..110. A bad row or column gives an all-zero rectangle. Without bWholeCell the image column
// starts behind its images.
CRect COXGridList::GetRectFromSubItem(int nItem, int nSubItem, BOOL bWholeCell) const
{
    CRect rect(0, 0, 0, 0);
    LVCOLUMN column = {};
    column.mask = LVCF_FMT;
    if (nSubItem < 0 || !GetColumn(nSubItem, &column))
        return rect;
    CRect bounds;
    if (!GetItemRect(nItem, bounds, LVIR_BOUNDS))
        return rect;
    int nLeft = bounds.left;
    for (int i = 0; i < nSubItem; ++i)
        nLeft += GetColumnWidth(i);
    rect.SetRect(nLeft, bounds.top, nLeft + GetColumnWidth(nSubItem), bounds.bottom);
    if (!bWholeCell && nSubItem == m_nImageColumn)
        rect.left += ImageOffset(nItem);
    return rect;
}

// Looks for the column within the hit row. The images are left out of the cell, so a point on them
// is a miss; on a miss both indexes are -1 and the rectangle is empty.
BOOL COXGridList::GetSubItemFromPoint(CPoint point, int& nItem, int& nSubItem, CRect& rect) const
{
    nItem = -1;
    nSubItem = -1;
    rect.SetRectEmpty();
    LVHITTESTINFO hti = {};
    hti.pt = point;
    const int nRow = HitTest(&hti);
    if (nRow == -1)
        return FALSE;
    for (int i = 0; i < GetNumCols(); ++i) {
        // A hidden (zero-width) column contains no point; the columns after it still count.
        const CRect cell = GetRectFromSubItem(nRow, i, FALSE);
        if (cell.PtInRect(point)) {
            nItem = nRow;
            nSubItem = i;
            rect = cell;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL COXGridList::EnsureVisible(int nItem, int nSubItem, BOOL bPartialOK)
{
    if (!CListCtrl::EnsureVisible(nItem, bPartialOK))
        return FALSE;
    if (nSubItem < 0 || nSubItem >= GetNumCols())
        return FALSE;
    // Read after the vertical scroll, because that moves the row.
    const CRect cell = GetRectFromSubItem(nItem, nSubItem, TRUE);
    CRect client;
    GetClientRect(client);
    CRect common;
    // A partly visible cell is enough with bPartialOK. Otherwise the scroll is the overhang: a
    // cell at 250..350 in a 300 pixel client area scrolls right by 50.
    if (common.IntersectRect(cell, client) && bPartialOK)
        return TRUE;
    // A cell that overflows both edges shows its left edge.
    if (cell.left < client.left && cell.right > client.right)
        Scroll(CSize(cell.left - client.left, 0));
    else if (cell.right > client.right)
        Scroll(CSize(cell.right - client.right, 0));
    else if (cell.left < client.left)
        Scroll(CSize(cell.left - client.left, 0));
    return TRUE;
}
