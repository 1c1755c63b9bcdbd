/*
 * Keeps an editable list that ends in an empty row: giving that row text turns it into an item,
 * and a fresh empty row is appended below. InitGrid builds the header strip and toolbar beside the
 * list, then posts a message so that OnPostInit can finish the setup. Until then m_bPostInitDone
 * is FALSE and the list messages pass straight to the base grid. Afterwards the insert and delete
 * handlers guard the empty row, while OnItemChanged reacts to text and focus changes. Toolbar
 * commands and keys share the same Can... tests and actions, so both routes obey the same limits.
 */
#include "OXEditList.h"

#include <mbstring.h>

#include <cstring>

namespace {

// The header strip's font, shared by every edit list; it lives until the module unloads.
CFont g_headerFont;

const UINT kStripID = 0xFFFF;

}  // namespace

const COXEditList::EToolbarPosition COXEditList::TBP_FIRST = COXEditList::TBP_NONE;
const COXEditList::EToolbarPosition COXEditList::TBP_LAST = COXEditList::TBP_RIGHT_BOTTOM;

// The LVM_ entries catch the messages that the list control's own InsertItem, DeleteItem and
// DeleteAllItems send, so those calls pass through the empty-row rules too. OnDeleteItem appears
// twice: the overload without parameters serves the toolbar command, the one with WPARAM and
// LPARAM serves LVM_DELETEITEM. For the reflected _EX entries, the handler's return value decides
// whether the parent also gets the notification: TRUE stops it, FALSE lets it through.
BEGIN_MESSAGE_MAP(COXEditList, COXGridList)
    ON_NOTIFY_REFLECT_EX(LVN_ITEMCHANGED, OnItemChanged)
    ON_WM_KEYDOWN()
    ON_NOTIFY_REFLECT_EX(LVN_BEGINLABELEDIT, OnBeginlabeledit)
    ON_NOTIFY_REFLECT_EX(LVN_ENDLABELEDIT, OnEndlabeledit)
    ON_COMMAND(ID_OX_EDITLIST_NEW, OnNewItem)
    ON_COMMAND(ID_OX_EDITLIST_DELETE, OnDeleteItem)
    ON_UPDATE_COMMAND_UI(ID_OX_EDITLIST_DELETE, OnUpdateDeleteItem)
    ON_COMMAND(ID_OX_EDITLIST_UP, OnMoveItemUp)
    ON_UPDATE_COMMAND_UI(ID_OX_EDITLIST_UP, OnUpdateMoveItemUp)
    ON_COMMAND(ID_OX_EDITLIST_DOWN, OnMoveItemDown)
    ON_UPDATE_COMMAND_UI(ID_OX_EDITLIST_DOWN, OnUpdateMoveItemDown)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_WM_SYSKEYDOWN()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    ON_WM_WINDOWPOSCHANGED()
    ON_MESSAGE(LVM_INSERTITEM, OnInsertItem)
    ON_MESSAGE(LVM_DELETEITEM, OnDeleteItem)
    ON_MESSAGE(LVM_DELETEALLITEMS, OnDeleteAllItems)
    ON_MESSAGE(WM_EDITLIST_POSTINIT, OnPostInit)
END_MESSAGE_MAP()

COXEditList::COXEditList(EToolbarPosition eToolbarPosition, BOOL bAllowDupplication,
                         BOOL bAllowMove)
    : m_eToolbarPosition(eToolbarPosition), m_bAllowDupplication(bAllowDupplication),
      m_bAllowMove(bAllowMove), m_bDeleting(FALSE), m_bPostInitDone(FALSE), m_nItemImage(1),
      m_bEditable(TRUE)
{
    m_sDuplicateErrorMsg.LoadString(IDS_OX_EDITLIST_DUPLICATE);
}

COXEditList::~COXEditList() {}

// Can run more than once: the window and font steps test for an existing handle first, and
// OnPostInit ignores a repeated message. Without a parent it stops after the base setup, because
// the strip is created as a sibling of the list, outside its client area.
void COXEditList::InitGrid()
{
    COXGridList::InitGrid();
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return;
    if (m_header.m_hWnd == nullptr)
        m_header.Create("", WS_CHILD, CRect(0, 0, 0, 0), pParent, kStripID);
    // CreatePointFont takes tenths of a point, so 100 gives 10-point text.
    if (g_headerFont.m_hObject == nullptr)
        g_headerFont.CreatePointFont(100, "Arial");
    if (m_header.m_hWnd != nullptr)
        m_header.SendMessage(WM_SETFONT, (WPARAM)g_headerFont.m_hObject, TRUE);
    // The toolbar is a child of the strip, so it moves and hides with it, and its coordinates are
    // relative to the strip.
    if (m_toolbar.m_hWnd == nullptr && m_header.m_hWnd != nullptr &&
        m_toolbar.Create(&m_header, WS_CHILD | CBRS_TOOLTIPS, AFX_IDW_TOOLBAR)) {
        m_toolbar.LoadToolBar(IDR_OX_EDITLIST_TOOLS);
        // Makes the list the target of the button commands; otherwise they would go to the strip,
        // which has none of the handlers in the message map above.
        m_toolbar.SetOwner(this);
        // When moving is disabled, just the first two buttons of the resource stay.
        if (!m_bAllowMove)
            SetButtonCount(m_toolbar, 2);
        m_toolbar.SetBorders(0, 0, 0, 0);
    }
    PositionToolbar(m_eToolbarPosition);
    // Posted rather than sent, so the rest of the setup runs from the message loop after the
    // current call has returned.
    PostMessage(WM_EDITLIST_POSTINIT);
}

LRESULT COXEditList::OnPostInit(WPARAM, LPARAM)
{
    if (m_bPostInitDone)
        return TRUE;
    // Set before the calls below because SetEditable merely stores its argument while this flag is
    // FALSE.
    m_bPostInitDone = TRUE;
    InsertColumn(0, "", LVCFMT_LEFT);
    SetEditable(m_bEditable, -1);
    SetAutoEdit(TRUE);
    SetMultipleSelection(TRUE);
    SetBkColor(::GetSysColor(COLOR_WINDOW));
    CRect client;
    GetClientRect(client);
    SetColumnWidth(0, client.Width());
    // Needs the column inserted above. From here on the last row is the empty one, a rule that the
    // insert, delete, move and sort code relies on.
    AppendEmptyRow();
    SetItemState(0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    return TRUE;
}

// The empty row carries image 0, while AdjustEmptyChanged gives a filled row m_nItemImage.
// OnInsertItem recognises the empty text and lets the row go in at the very end.
void COXEditList::AppendEmptyRow()
{
    LVITEM lvi = {};
    lvi.mask = LVIF_TEXT | LVIF_IMAGE;
    lvi.iItem = GetItemCount();
    lvi.pszText = const_cast<LPTSTR>("");
    lvi.iImage = 0;
    InsertItem(&lvi);
}

// Before OnPostInit has run, the flag is just remembered and nColumn is dropped; OnPostInit then
// applies the flag with column -1. Later calls go straight to the grid and leave m_bEditable
// unchanged.
void COXEditList::SetEditable(BOOL bEditable, int nColumn)
{
    if (!m_bPostInitDone) {
        m_bEditable = bEditable;
        return;
    }
    COXGridList::SetEditable(bEditable, nColumn);
}

// ---------------------------------------------------------------------------------------------
// The empty row

LRESULT COXEditList::OnInsertItem(WPARAM wParam, LPARAM lParam)
{
    const LVITEM* pItem = reinterpret_cast<const LVITEM*>(lParam);
    const int nCount = GetItemCount();
    if (!m_bPostInitDone || pItem == nullptr || pItem->iItem < nCount)
        return COXGridList::OnInsertItem(wParam, lParam);
    // A callback text is a marker, not a readable pointer, so it must be ruled out before the
    // first character is read. Callback and null texts count as ordinary items here.
    const bool bEmptyText = (pItem->mask & LVIF_TEXT) && pItem->pszText != LPSTR_TEXTCALLBACK &&
                            pItem->pszText != nullptr && pItem->pszText[0] == '\0';
    if (bEmptyText || nCount == 0)
        return COXGridList::OnInsertItem(wParam, lParam);
    // Works on a copy because the caller's structure is const and must keep its index.
    LVITEM copy = *pItem;
    copy.iItem = nCount - 1;
    return COXGridList::OnInsertItem(wParam, (LPARAM)&copy);
}

BOOL COXEditList::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    NMLISTVIEW* pNM = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    *pResult = 0;
    if (m_bPostInitDone && pNM->iItem >= 0) {
        // Focus that arrives without selection is turned into a selection, so the two stay
        // together. m_bDeleting suppresses this while DeleteSelectedItems is walking the selected
        // rows.
        if (!m_bDeleting && (pNM->uChanged & LVIF_STATE) && (pNM->uNewState & LVIS_FOCUSED) &&
            !(pNM->uOldState & LVIS_FOCUSED) && !(pNM->uNewState & LVIS_SELECTED))
            SetCurSel(pNM->iItem, TRUE);
        // Clearing the text of an ordinary row deletes the row; filling the last row turns it into
        // an item. After the deletion the same index belongs to the following row, which exists
        // because iItem was below nLast, so focus moves there.
        if (pNM->uChanged & LVIF_TEXT) {
            const int nLast = GetItemCount() - 1;
            if (pNM->iItem < nLast) {
                if (GetItemText(pNM->iItem, 0).IsEmpty()) {
                    DeleteItem(pNM->iItem);
                    SetCurFocus(pNM->iItem, TRUE);
                }
            } else if (pNM->iItem == nLast && !GetItemText(nLast, 0).IsEmpty()) {
                AdjustEmptyChanged();
            }
        }
    }
    return AdjustNotification(pNM);
}

// Called once the last row has received text. It gives the row the item image if the small image
// list has one at that index, deselects it and appends a new empty row.
void COXEditList::AdjustEmptyChanged()
{
    const int nRow = GetItemCount() - 1;
    CImageList* pImages = GetImageList(LVSIL_SMALL);
    if (pImages != nullptr && pImages->m_hImageList != nullptr &&
        m_nItemImage < pImages->GetImageCount())
        SetItem(nRow, 0, LVIF_IMAGE, nullptr, m_nItemImage, 0, 0, 0);
    SetItemState(nRow, 0, LVIS_SELECTED);
    AppendEmptyRow();
    const int nNew = nRow + 1;
    // Sets focus alone; OnItemChanged sees focus without selection and selects the new row.
    SetItemState(nNew, LVIS_FOCUSED, LVIS_FOCUSED);
    // Nothing to scroll if the new row is already on the page. With top index 0 and 10 rows per
    // page, the last visible index is 9.
    if (GetTopIndex() + GetCountPerPage() - 1 >= nNew)
        return;
    COXGridList::EnsureVisible(nNew, 0, FALSE);
    CRect rect;
    if (GetItemRect(nNew, rect, LVIR_BOUNDS)) {
        // Extends the area up by one row, so that the former last row is redrawn without the frame
        // DrawItem puts on the empty row.
        rect.top -= rect.Height();
        InvalidateRect(&rect, TRUE);
    }
}

// Refuses to delete the last row once setup is done. DeleteSelectedItems counts on this refusal to
// end its loop when the empty row is selected too.
LRESULT COXEditList::OnDeleteItem(WPARAM wParam, LPARAM lParam)
{
    const int nCount = GetItemCount();
    if (m_bPostInitDone && (int)wParam == nCount - 1)
        return FALSE;
    return COXGridList::OnDeleteItem(wParam, lParam);
}

LRESULT COXEditList::OnDeleteAllItems(WPARAM wParam, LPARAM lParam)
{
    if (!m_bPostInitDone)
        return COXGridList::OnDeleteAllItems(wParam, lParam);
    // Deletes row 0 until a single row is left, since OnDeleteItem would reject the last one. With
    // 4 rows, n runs 3, 2, 1: three deletions, and the empty row survives.
    for (int n = GetItemCount() - 1; n > 0; --n)
        DeleteItem(0);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Editing

BOOL COXEditList::IsEditing() const
{
    // DefWindowProc is not a const member, hence the cast. Calling it directly asks the control
    // itself and skips the message map.
    COXEditList* pThis = const_cast<COXEditList*>(this);
    return pThis->DefWindowProc(LVM_GETEDITCONTROL, 0, 0) != 0;
}

BOOL COXEditList::OnBeginlabeledit(NMHDR* pNMHDR, LRESULT* pResult)
{
    COXGridList::OnBeginlabeledit(pNMHDR, pResult);
    // A nonzero result means the base class has cancelled the edit, so there is no old text to
    // save and no edit control to adjust.
    if (*pResult != 0)
        return TRUE;
    const int nItem = reinterpret_cast<NMLVDISPINFO*>(pNMHDR)->item.iItem;
    // Kept so that OnEndlabeledit can put it back if the new text turns out to be a duplicate.
    m_sEditOldText = GetItemText(nItem, 0);
    GetGridEditCtrl()->SetFitToClient(TRUE);
    return FALSE;
}

BOOL COXEditList::OnEndlabeledit(NMHDR* pNMHDR, LRESULT* pResult)
{
    COXGridList::OnEndlabeledit(pNMHDR, pResult);
    NMLVDISPINFO* pInfo = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
    const int nItem = pInfo->item.iItem;
    const LPCTSTR pszText = pInfo->item.pszText;
    // The duplicate check applies to column 0 and needs real text: pszText is null when the edit
    // was cancelled, and an empty text is left to OnItemChanged.
    if (pszText != nullptr && nItem != -1 && m_nEditSubItem == 0 && pszText[0] != '\0' &&
        !m_bAllowDupplication) {
        LVFINDINFO fi = {};
        fi.flags = LVFI_STRING | LVFI_WRAP;
        fi.psz = pszText;
        // The search begins after nItem and wraps round to the top, so it can come back to the
        // edited row itself; that hit is no duplicate.
        const int nFound = FindItem(&fi, nItem);
        if (nFound != -1 && nFound != nItem) {
            MessageBox(m_sDuplicateErrorMsg, nullptr, MB_ICONEXCLAMATION);
            // If the edit had already turned the empty row into an item, the old text is empty and
            // OnItemChanged removes the row again.
            SetItemText(nItem, 0, m_sEditOldText);
        }
    }
    *pResult = 0;
    return FALSE;
}

// Starts the edit in the empty row instead of inserting one; the new item comes into being when
// OnItemChanged sees text in that row.
BOOL COXEditList::EditNewItem()
{
    SetFocus();
    const int nLast = GetItemCount() - 1;
    EnsureVisible(nLast, 0, FALSE);
    return EditLabel(nLast, 0) != nullptr;
}

// ---------------------------------------------------------------------------------------------
// Deleting and moving

BOOL COXEditList::CanDelete() const
{
    const int nSel = GetCurSel();
    return nSel != -1 && nSel != GetItemCount() - 1;
}

BOOL COXEditList::DeleteSelectedItems()
{
    if (!CanDelete())
        return FALSE;
    const int nFocus = GetCurFocus();
    // While rows disappear, focus can land on a neighbour. Without this flag OnItemChanged would
    // select that neighbour, and the loop below would delete it as well.
    m_bDeleting = TRUE;
    BOOL bResult = TRUE;
    // After row i is deleted its successor takes index i, so the search resumes from i - 1. With
    // rows 1 and 2 selected, deleting 1 moves the old row 2 to index 1, and the search from 0
    // finds it.
    for (int i = GetNextItem(-1, LVNI_SELECTED); i != -1; i = GetNextItem(i - 1, LVNI_SELECTED)) {
        if (!DeleteItem(i)) {
            // Stopping at the empty row counts as success; a refusal for another row is a failure.
            bResult = i == GetItemCount() - 1;
            break;
        }
    }
    m_bDeleting = FALSE;
    const int nCount = GetItemCount();
    // Focus returns to its old index, or to the last row if that index is gone. With 5 rows, focus
    // on 3 and rows 2 and 3 deleted, 3 rows remain and focus goes to 2.
    SetCurFocus(nFocus >= 0 && nFocus < nCount ? nFocus : nCount - 1, TRUE);
    return bResult;
}

BOOL COXEditList::CanMoveUp() const
{
    if (IsEditing() || !m_bAllowMove)
        return FALSE;
    const int nFocus = GetCurFocus();
    // The last row never moves, and row 0 has nothing above it. With 4 rows, the empty one at
    // index 3, rows 1 and 2 can move up.
    return nFocus >= 1 && nFocus <= GetItemCount() - 2;
}

BOOL COXEditList::CanMoveDown() const
{
    if (IsEditing() || !m_bAllowMove)
        return FALSE;
    const int nFocus = GetCurFocus();
    // Both the row and the one below it must be items. With 4 rows, rows 0 and 1 can move down;
    // row 2 would trade places with the empty row.
    return nFocus >= 0 && nFocus <= GetItemCount() - 3;
}

BOOL COXEditList::MoveItemUp()
{
    if (!CanMoveUp())
        return FALSE;
    const int nFocus = GetCurFocus();
    if (!SwapItems(nFocus, nFocus - 1))
        return FALSE;
    EnsureVisible(nFocus - 1, 0, TRUE);
    return TRUE;
}

BOOL COXEditList::MoveItemDown()
{
    if (!CanMoveDown())
        return FALSE;
    const int nFocus = GetCurFocus();
    if (!SwapItems(nFocus, nFocus + 1))
        return FALSE;
    EnsureVisible(nFocus + 1, 0, TRUE);
    return TRUE;
}

// Exchanges image, item data, state and the texts of the columns, leaving the rows in place.
// Swapping the state lets focus and selection follow the moved item. Neither row may be the empty
// one: writing its empty text into the other would make OnItemChanged delete that row, which
// CanMoveUp and CanMoveDown prevent.
BOOL COXEditList::SwapItems(int nItem1, int nItem2)
{
    LVITEM item1 = {}, item2 = {};
    item1.mask = item2.mask = LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
    item1.stateMask = item2.stateMask = (UINT)-1;
    item1.iItem = nItem1;
    item2.iItem = nItem2;
    if (!GetItem(&item1) || !GetItem(&item2))
        return FALSE;
    item1.iItem = nItem2;
    item2.iItem = nItem1;
    if (!SetItem(&item1) || !SetItem(&item2))
        return FALSE;
    for (int nColumn = 0; nColumn < GetNumCols(); ++nColumn) {
        // Both texts are read before either is written, or the first write would destroy one of
        // them.
        const CString s1 = GetItemText(nItem1, nColumn);
        const CString s2 = GetItemText(nItem2, nColumn);
        if (!SetItemText(nItem1, nColumn, s2) || !SetItemText(nItem2, nColumn, s1))
            return FALSE;
    }
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Sorting

BOOL COXEditList::SortColumn(int nColumn)
{
    GRIDSORTINFO info = {this, nColumn, TRUE};
    return SortItems(EditListCompareProc, (DWORD)(DWORD_PTR)&info);
}

// Translates the two item data values back into row numbers, then compares the texts of the chosen
// column without regard to case. The last row ranks above the others so that the empty row stays
// at the bottom.
int CALLBACK COXEditList::EditListCompareProc(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort)
{
    // The list control calls this directly, so the MFC module state is set here.
    AFX_MANAGE_STATE(AfxGetAppModuleState());
    const GRIDSORTINFO* pInfo = reinterpret_cast<const GRIDSORTINFO*>(lParamSort);
    if (pInfo == nullptr || pInfo->pList == nullptr)
        return 0;
    COXGridList* pList = pInfo->pList;
    const int nLast = pList->GetItemCount() - 1;
    const int nRow1 = pList->FindOriginalItemData((DWORD)lParam1);
    const int nRow2 = pList->FindOriginalItemData((DWORD)lParam2);
    if (nRow1 == nLast)
        return 1;
    if (nRow2 == nLast)
        return -1;
    const CString s1 = pList->GetItemText(nRow1, pInfo->nColumn);
    const CString s2 = pList->GetItemText(nRow2, pInfo->nColumn);
    return _mbsicmp((const unsigned char*)(LPCTSTR)s1, (const unsigned char*)(LPCTSTR)s2);
}

// ---------------------------------------------------------------------------------------------
// Drawing

int COXEditList::GetImagesWidth()
{
    if (m_nImageColumn != 0 || GetItemCount() == 0)
        return 0;
    int nWidth = 0;
    LVITEM lvi = {};
    lvi.mask = LVIF_IMAGE | LVIF_STATE;
    lvi.stateMask = LVIS_STATEIMAGEMASK;
    if (!DefWindowProc(LVM_GETITEM, 0, (LPARAM)&lvi))
        return 0;
    IMAGEINFO info = {};
    HIMAGELIST hStates = (HIMAGELIST)DefWindowProc(LVM_GETIMAGELIST, LVSIL_STATE, 0);
    // The state image number sits in bits 12 to 15 and counts from 1, with 0 for none. A state of
    // 0x2000 gives 2, so image index 1; no state image gives -1 and is skipped.
    const int nCheck = (int)((lvi.state & LVIS_STATEIMAGEMASK) >> 12) - 1;
    if (hStates != nullptr && nCheck >= 0 && ImageList_GetImageInfo(hStates, nCheck, &info))
        nWidth += info.rcImage.right - info.rcImage.left;
    HIMAGELIST hSmall = (HIMAGELIST)DefWindowProc(LVM_GETIMAGELIST, LVSIL_SMALL, 0);
    if (hSmall != nullptr && ImageList_GetImageInfo(hSmall, lvi.iImage, &info))
        nWidth += info.rcImage.right - info.rcImage.left;
    return nWidth;
}

// Marks the empty row with a frame over the left half of the space right of the images. For a row
// from 0 to 200 with 16 pixels of images, the frame spans 16 to 108 before it shrinks by one pixel
// on each side.
void COXEditList::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    COXGridList::DrawItem(lpDIS);
    if ((int)lpDIS->itemID != GetItemCount() - 1 || !IsWindowEnabled())
        return;
    CRect rect(lpDIS->rcItem);
    rect.left += GetImagesWidth();
    rect.right = rect.left + rect.Width() / 2;
    rect.DeflateRect(1, 1);
    CDC::FromHandle(lpDIS->hDC)->DrawFocusRect(&rect);
}

// ---------------------------------------------------------------------------------------------
// Keyboard, commands, idle updates, tips

void COXEditList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    COXGridList::OnKeyDown(nChar, nRepCnt, nFlags);
    if (nChar == VK_DELETE && CanDelete())
        DeleteSelectedItems();
}

// Alt with an arrow key arrives as a system key, which is why moving is handled here and not in
// OnKeyDown.
void COXEditList::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    COXGridList::OnSysKeyDown(nChar, nRepCnt, nFlags);
    if (nChar == VK_UP && CanMoveUp())
        MoveItemUp();
    else if (nChar == VK_DOWN && CanMoveDown())
        MoveItemDown();
}

void COXEditList::OnNewItem()
{
    EditNewItem();
}

void COXEditList::OnDeleteItem()
{
    DeleteSelectedItems();
}

void COXEditList::OnUpdateDeleteItem(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanDelete());
}

void COXEditList::OnMoveItemUp()
{
    MoveItemUp();
}

void COXEditList::OnUpdateMoveItemUp(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanMoveUp());
}

void COXEditList::OnMoveItemDown()
{
    MoveItemDown();
}

void COXEditList::OnUpdateMoveItemDown(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanMoveDown());
}

// Refreshes the buttons on the first idle pass alone, and returns FALSE to ask for no further idle
// time.
BOOL COXEditList::OnIdle(LONG lCount)
{
    if (lCount == 0 && m_hWnd != nullptr)
        SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    return FALSE;
}

LRESULT COXEditList::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    if (m_toolbar.m_hWnd != nullptr)
        m_toolbar.SendMessage(WM_IDLEUPDATECMDUI, wParam, lParam);
    return 0;
}

BOOL COXEditList::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    NMTTDISPINFOA* pInfo = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
    UINT_PTR nID = pNMHDR->idFrom;
    // With this flag idFrom holds a window handle rather than an ID, so the control ID has to be
    // looked up.
    if (pInfo->uFlags & TTF_IDISHWND)
        nID = (UINT_PTR)::GetDlgCtrlID((HWND)nID);
    CString sTip;
    if (nID != 0) {
        char szFull[257] = {};
        // String resources are stored in blocks of 16, numbered from 1: ID 100 lies in block 100 /
        // 16 + 1 = 7. That block tells AfxFindResourceHandle which module holds the string.
        if (::LoadStringA(AfxFindResourceHandle(MAKEINTRESOURCEA((nID >> 4) + 1), RT_STRING),
                          (UINT)nID, szFull, 256) > 0) {
            // The tip is the part after the newline, as in "status text\ntip". A string without a
            // newline gives an empty tip.
            const char* pNewline = std::strchr(szFull, '\n');
            if (pNewline != nullptr)
                sTip = pNewline + 1;
        }
    }
    // Cuts the tip to the structure's own buffer, terminator included, so no separate storage has
    // to outlive this call.
    lstrcpynA(pInfo->szText, sTip, sizeof(pInfo->szText));
    pInfo->lpszText = pInfo->szText;
    ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0,
                   SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    *pResult = 0;
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Header strip and toolbar placement

void COXEditList::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    // The column exists only after OnPostInit, so the width is left alone before that. Afterwards
    // column 0 follows the client width and the focused row is scrolled back into view.
    if (m_bPostInitDone) {
        CRect client;
        GetClientRect(client);
        SetColumnWidth(0, client.Width());
        const int nFocus = GetCurFocus();
        if (nFocus != -1)
            CListCtrl::EnsureVisible(nFocus, FALSE);
    }
    // The strip is a sibling of the list and does not move with it, so it is placed again after
    // each change of position or size.
    PositionToolbar(m_eToolbarPosition);
    COXGridList::OnWindowPosChanged(lpwndpos);
}

void COXEditList::SetHeaderText(LPCTSTR lpszText)
{
    m_sHeaderText = lpszText;
    if (m_header.m_hWnd != nullptr)
        m_header.SetWindowText(lpszText);
}

BOOL COXEditList::SetFlatToolbar(BOOL bFlat)
{
    if (m_toolbar.m_hWnd == nullptr)
        return FALSE;
    const DWORD dwStyle = m_toolbar.GetStyle();
    // The negations reduce both sides to plain truth values, because the style test yields a bit
    // mask rather than 1. An unchanged style returns FALSE without a redraw.
    if (!bFlat == !(dwStyle & TBSTYLE_FLAT))
        return FALSE;
    m_toolbar.ModifyStyle(bFlat ? 0 : TBSTYLE_FLAT, bFlat ? TBSTYLE_FLAT : 0);
    m_toolbar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return TRUE;
}

// Shortens a toolbar to its first nCount buttons by setting their own IDs again. It cannot add
// buttons: a count above the present one, or below zero, returns FALSE.
BOOL COXEditList::SetButtonCount(CToolBar& toolbar, int nCount)
{
    const int nHave = (int)toolbar.DefWindowProc(TB_BUTTONCOUNT, 0, 0);
    if (nCount < 0 || nHave < nCount)
        return FALSE;
    CArray<UINT, UINT> ids;
    ids.SetSize(nCount);
    for (int i = 0; i < nCount; ++i)
        ids[i] = toolbar.GetItemID(i);
    return toolbar.SetButtons(nCount > 0 ? ids.GetData() : nullptr, nCount);
}

// Stores the position and lays out strip and toolbar along one side of the list. The range tests
// rely on the enum running through the top, bottom, left and right positions in that order.
void COXEditList::PositionToolbar(EToolbarPosition ePos)
{
    m_eToolbarPosition = ePos;
    if (m_header.m_hWnd == nullptr || m_toolbar.m_hWnd == nullptr)
        return;
    // A position outside the range hides both windows; the stored value keeps them hidden when the
    // list is moved.
    if (ePos < TBP_TOP_LEFT || ePos > TBP_RIGHT_BOTTOM) {
        m_header.ShowWindow(SW_HIDE);
        m_toolbar.ShowWindow(SW_HIDE);
        return;
    }
    m_header.ShowWindow(SW_SHOWNA);
    m_toolbar.ShowWindow(SW_SHOWNA);

    CWnd* pParent = GetParent();
    CRect list;
    GetWindowRect(list);
    // The strip is a child of the list's parent, so the list rectangle is needed in that window's
    // client coordinates.
    if (pParent != nullptr)
        pParent->ScreenToClient(list);
    const int nPos = (int)ePos;
    const bool bHorz = nPos <= TBP_BOTTOM_RIGHT;
    m_header.SetVertOriented(!bHorz, FALSE);
    const bool bRightAligned = nPos == TBP_TOP_LEFT || nPos == TBP_BOTTOM_LEFT ||
                               nPos == TBP_LEFT_TOP || nPos == TBP_RIGHT_TOP;
    m_header.ModifyStyle(bRightAligned ? 0 : SS_RIGHT, bRightAligned ? SS_RIGHT : 0);

    // A vertical bar stacks its buttons: each one wraps.
    const int nButtons = (int)m_toolbar.DefWindowProc(TB_BUTTONCOUNT, 0, 0);
    for (int i = 0; i < nButtons; ++i) {
        TBBUTTON button = {};
        if (!m_toolbar.DefWindowProc(TB_GETBUTTON, i, (LPARAM)&button))
            continue;
        const UINT nState =
            bHorz ? (button.fsState & ~TBSTATE_WRAP) : (button.fsState | TBSTATE_WRAP);
        m_toolbar.DefWindowProc(TB_SETSTATE, button.idCommand, MAKELPARAM(nState, 0));
    }
    DWORD dwBarStyle = m_toolbar.GetBarStyle();
    dwBarStyle = bHorz ? (dwBarStyle | CBRS_ORIENT_HORZ) : (dwBarStyle & ~CBRS_ORIENT_HORZ);
    m_toolbar.SetBarStyle(dwBarStyle);
    // Measured after the wrap states and orientation are set, because the size depends on them.
    const CSize size = m_toolbar.CalcFixedLayout(FALSE, bHorz);

    const int W = list.Width(), H = list.Height();
    // The strip is two pixels thicker than the toolbar, leaving a one-pixel margin on both sides.
    // With a toolbar height of 22 and the list top at 100, a top strip runs from 75 to 99, just
    // clear of the list.
    CRect strip = bHorz ? CRect(0, -1, W, size.cy + 1) : CRect(-1, 0, size.cx + 1, H - 1);
    CPoint offset;
    if (nPos <= TBP_TOP_RIGHT)
        offset = CPoint(list.left, list.top - size.cy - 2);
    else if (nPos <= TBP_BOTTOM_RIGHT)
        offset = CPoint(list.left, list.bottom + 2);
    else if (nPos <= TBP_LEFT_BOTTOM)
        offset = CPoint(list.left - size.cx - 2, list.top);
    else
        offset = CPoint(list.right + 2, list.top);
    strip.OffsetRect(offset);

    const int SW = strip.Width(), SH = strip.Height();
    // Relative to the strip, starting inside the margin. In a strip 300 wide, a toolbar of 92 is
    // centred at 104 or right-aligned at 207. If it does not fit with its margins, the centred
    // cases keep 1.
    CPoint bar(1, 1);
    switch (ePos) {
    case TBP_TOP_CENTER:
    case TBP_BOTTOM_CENTER:
        if (SW > size.cx + 2)
            bar.x = (SW - size.cx) / 2;
        break;
    case TBP_LEFT_CENTER:
    case TBP_RIGHT_CENTER:
        if (SH > size.cy + 2)
            bar.y = (SH - size.cy) / 2;
        break;
    case TBP_TOP_RIGHT:
    case TBP_BOTTOM_RIGHT:
        bar.x = SW - size.cx - 1;
        break;
    case TBP_LEFT_BOTTOM:
    case TBP_RIGHT_BOTTOM:
        bar.y = SH - size.cy - 1;
        break;
    default:
        break;
    }
    m_header.MoveWindow(strip, TRUE);
    m_toolbar.MoveWindow(CRect(bar, size), TRUE);
    m_header.Invalidate();
    m_toolbar.Invalidate();
}
