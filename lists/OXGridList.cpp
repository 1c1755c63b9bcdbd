// The grid's data model: extended item data, check boxes, columns, sorting, selection and focus,
// fonts, the context menu and the last-row hook.
#include "OXGridList.h"

#include <mbstring.h>

#include <new>

// Bitmap of the host application with the check-box images: unchecked, checked, indeterminate.
#define IDB_OX_GRID_CHECKS 26400

const COXGridList::EUseExtendedData COXGridList::m_eFirstED = COXGridList::ED_NONE;
const COXGridList::EUseExtendedData COXGridList::m_eLastED = COXGridList::ED_REMOVING;
// Static, so a change to one of these offsets applies to every grid in the process.
int COXGridList::m_nListEditXOffset = 0;
int COXGridList::m_nListEditYOffset = 0;
int COXGridList::m_nListEditCXOffset = 15;
int COXGridList::m_nListEditCYOffset = 0;

// The list's own messages are intercepted here, so that CListCtrl calls such as SetItemData and
// GetItemData, which send them to this window, pass through the handlers below. Code that needs
// the raw list calls DefWindowProc instead. For the reflected notifications, a handler that
// returns FALSE lets the parent see them too.
BEGIN_MESSAGE_MAP(COXGridList, CListCtrl)
    ON_WM_VSCROLL()
    ON_WM_ERASEBKGND()
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_DESTROY()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_LBUTTONDBLCLK()
    ON_NOTIFY_REFLECT_EX(LVN_BEGINLABELEDIT, OnBeginlabeledit)
    ON_NOTIFY_REFLECT_EX(LVN_COLUMNCLICK, OnColumnclick)
    ON_NOTIFY_REFLECT_EX(LVN_ENDLABELEDIT, OnEndlabeledit)
    ON_NOTIFY_REFLECT_EX(LVN_BEGINDRAG, OnListCtrlNotify)
    ON_WM_CHAR()
    ON_MESSAGE(LVM_INSERTITEM, OnInsertItem)
    ON_MESSAGE(LVM_INSERTCOLUMN, OnInsertColumn)
    ON_MESSAGE(LVM_DELETECOLUMN, OnDeleteColumn)
    ON_MESSAGE(LVM_DELETEALLITEMS, OnDeleteAllItems)
    ON_MESSAGE(LVM_DELETEITEM, OnDeleteItem)
    ON_MESSAGE(LVM_FINDITEM, OnFindItem)
    ON_MESSAGE(LVM_GETITEM, OnGetItem)
    ON_MESSAGE(LVM_SETITEM, OnSetItem)
    ON_MESSAGE(LVM_EDITLABEL, OnEditLabel)
    ON_MESSAGE(LVM_SETCOLUMN, OnSetColumn)
    ON_NOTIFY_REFLECT_EX(LVN_BEGINRDRAG, OnListCtrlNotify)
    ON_NOTIFY_REFLECT_EX(LVN_DELETEALLITEMS, OnListCtrlNotify)
    ON_NOTIFY_REFLECT_EX(LVN_DELETEITEM, OnListCtrlNotify)
    ON_NOTIFY_REFLECT_EX(LVN_GETDISPINFO, OnListCtrlNotify)
    ON_NOTIFY_REFLECT_EX(LVN_INSERTITEM, OnListCtrlNotify)
    ON_NOTIFY_REFLECT_EX(LVN_ITEMCHANGED, OnListCtrlNotify)
    ON_NOTIFY_REFLECT_EX(LVN_ITEMCHANGING, OnListCtrlNotify)
    ON_NOTIFY_REFLECT_EX(LVN_KEYDOWN, OnListCtrlNotify)
    ON_NOTIFY_REFLECT_EX(LVN_SETDISPINFO, OnListCtrlNotify)
    ON_NOTIFY_REFLECT_EX(NM_SETFOCUS, OnSetFocus)
    ON_NOTIFY_REFLECT_EX(NM_KILLFOCUS, OnLostFocus)
    ON_WM_PARENTNOTIFY()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

COXGridList::COXGridList()
    : m_bShowSel(FALSE), m_pContextMenu(nullptr), m_pSortKeys(nullptr), m_nSortKeyColumn(-1),
      m_pInsertCell(nullptr), m_hListDefaultFont(nullptr), m_nEndEditItem(-1)
{
    Empty();
}

COXGridList::~COXGridList()
{
    // The window goes while the members it uses (cells, state images, header) still exist.
    if (m_hWnd != nullptr)
        DestroyWindow();
    m_gridPen.DeleteObject();
    m_textFont.DeleteObject();
}

// Resets values and frees nothing. Cells still held by rows would be lost if the state went to
// ED_NONE here, so OnDestroy removes them first.
void COXGridList::Empty()
{
    m_bLastRowVisible = FALSE;
    m_bInitialized = FALSE;
    m_bSortable = FALSE;
    m_bCheckable = FALSE;
    m_nCheckStyle = BS_AUTOCHECKBOX;
    m_bAutoEdit = FALSE;
    m_eExtendedDataState = ED_NONE;
    m_nNumCols = 0;
    m_nImageColumn = 0;
    m_bGridLines = FALSE;
    m_bHorizontalLines = TRUE;
    m_bVerticalLines = TRUE;
    m_rectFocus.SetRectEmpty();
    m_ptLastClick = CPoint(0, 0);
    m_nEditSubItem = 0;
    m_bSortAscending = FALSE;
    m_nSortColumn = -1;
    m_pfnCompare = GridCompareProc;
}

void COXGridList::PreSubclassWindow()
{
    CListCtrl::PreSubclassWindow();
    // A window the grid creates itself is initialised from WM_CREATE.
    if (AfxGetThreadState()->m_pWndInit == nullptr)
        InitGrid();
}

int COXGridList::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CListCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    InitGrid();
    return 0;
}

// Called once the window exists, from OnCreate or from PreSubclassWindow. It also clears the
// context menu, so a menu has to be attached after the window is there.
void COXGridList::InitGrid()
{
    m_bInitialized = TRUE;
    m_arrEditable.RemoveAll();
    // A control subclassed from a dialog may already have columns: they start not editable.
    HWND hHeader = GetHeaderCtrlHandle();
    if (hHeader != nullptr) {
        const int nCount = (int)::SendMessageA(hHeader, HDM_GETITEMCOUNT, 0, 0);
        if (nCount > 0) {
            m_nNumCols = nCount;
            m_arrEditable.SetSize(nCount);
            for (int i = 0; i < nCount; ++i)
                m_arrEditable[i] = 0;
        }
    }
    SetBkColor(::GetSysColor(COLOR_WINDOW));
    SetTextBkColor(::GetSysColor(COLOR_WINDOW));
    SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    // A null font selects the list's default and records it in m_hListDefaultFont, which
    // GetDlgBaseUnits compares against.
    SetTextFont(nullptr, TRUE);
    m_bShowSel = TRUE;
    m_pContextMenu = nullptr;
    AttachHeader();
}

// Safe to call repeatedly: a header that is already attached and alive is left alone. If the old
// header window is gone, its handle is detached first, because SubclassWindow expects an object
// without a window.
void COXGridList::AttachHeader()
{
    HWND hHeader = GetHeaderCtrlHandle();
    if (hHeader != nullptr &&
        (m_gridHeader.m_hWnd == nullptr || !::IsWindow(m_gridHeader.m_hWnd))) {
        if (m_gridHeader.m_hWnd != nullptr)
            m_gridHeader.Detach();
        m_gridHeader.SubclassWindow(hHeader);
    }
}

// A list may get its header after its own creation, so the header is attached when its creation is
// announced. The handle is compared because other child windows can announce themselves the same
// way.
void COXGridList::OnParentNotify(UINT message, LPARAM lParam)
{
    CListCtrl::OnParentNotify(message, lParam);
    if (LOWORD(message) == WM_CREATE && (HWND)lParam == GetHeaderCtrlHandle())
        AttachHeader();
}

void COXGridList::OnDestroy()
{
    // Must come before Empty and while the rows still exist: it writes the callers' values back
    // into the rows and frees the cells.
    SetSortable(FALSE);
    // The list destroys the state images it holds when it goes; they belong to m_checkImages.
    if (m_checkImages.m_hImageList != nullptr &&
        (HIMAGELIST)DefWindowProc(LVM_GETIMAGELIST, LVSIL_STATE, 0) == m_checkImages.m_hImageList)
        DefWindowProc(LVM_SETIMAGELIST, LVSIL_STATE, 0);
    Empty();
    CListCtrl::OnDestroy();
}

// ---------------------------------------------------------------------------------------------
// Extended item data

DWORD COXGridList::GetOriginalItemData(int nItem)
{
    LVITEM lvi = {};
    lvi.mask = LVIF_PARAM;
    lvi.iItem = nItem;
    if (!DefWindowProc(LVM_GETITEM, 0, (LPARAM)&lvi))
        return 0;
    return (DWORD)lvi.lParam;
}

BOOL COXGridList::SetOriginalItemData(int nItem, DWORD dwData)
{
    LVITEM lvi = {};
    lvi.mask = LVIF_PARAM;
    lvi.iItem = nItem;
    lvi.lParam = (LPARAM)dwData;
    return (BOOL)DefWindowProc(LVM_SETITEM, 0, (LPARAM)&lvi);
}

// Looks for the stored value itself, so in state ED_USED it has to be given a cell pointer.
// Returns -1 if no row matches.
int COXGridList::FindOriginalItemData(DWORD dwData) const
{
    LVFINDINFO fi = {};
    fi.flags = LVFI_PARAM;
    fi.lParam = (LPARAM)dwData;
    return (int)const_cast<COXGridList*>(this)->DefWindowProc(LVM_FINDITEM, (WPARAM)-1,
                                                              (LPARAM)&fi);
}

// Moves each row's item data into a new ItemCell and stores the cell's pointer in its place. From
// then on the handlers for inserting, reading, setting and finding items translate between the
// two, and callers keep seeing their own values.
BOOL COXGridList::AddExtendedData()
{
    if (GetExtendedDataState() == ED_USED)
        return TRUE;
    // While this state lasts, AdjustNotification swallows the change notifications that the loop
    // causes, so the parent does not see the exchange.
    SetExtendedDataState(ED_ADDING);
    const int nCount = GetItemCount();
    for (int i = 0; i < nCount; ++i) {
        ItemCell* pCell = new (std::nothrow) ItemCell{GetOriginalItemData(i), 0};
        SetOriginalItemData(i, (DWORD)pCell);
    }
    SetExtendedDataState(ED_USED);
    return TRUE;
}

BOOL COXGridList::RemoveExtendedData()
{
    if (GetExtendedDataState() == ED_NONE)
        return TRUE;
    SetExtendedDataState(ED_REMOVING);
    const int nCount = GetItemCount();
    for (int i = 0; i < nCount; ++i) {
        ItemCell* pCell = Cell(GetOriginalItemData(i));
        // The caller's value goes back before the cell is deleted, so no row points to freed
        // memory at any time. A row without a cell gets 0.
        SetOriginalItemData(i, pCell != nullptr ? pCell->dwData : 0);
        delete pCell;
    }
    SetExtendedDataState(ED_NONE);
    return TRUE;
}

// Puts the caller's value into a notification in which the list has filled in the cell pointer. A
// TRUE return means that the notification must go no further.
BOOL COXGridList::AdjustNotification(NMLISTVIEW* pNMListView)
{
    const EUseExtendedData eState = GetExtendedDataState();
    if (eState == ED_ADDING || eState == ED_REMOVING)
        return TRUE;
    if (eState != ED_USED)
        return FALSE;
    switch (pNMListView->hdr.code) {
    case LVN_BEGINDRAG:
    case LVN_BEGINRDRAG:
    case LVN_DELETEALLITEMS:
    case LVN_DELETEITEM:
    case LVN_INSERTITEM:
    case LVN_ITEMCHANGED:
    case LVN_ITEMCHANGING:
        // An index of -1 names no single row, so there is no cell to look up.
        if (pNMListView->iItem >= 0) {
            // During an insertion the new cell is taken from m_pInsertCell, which OnInsertItem
            // sets around the call, and not looked up through the row.
            ItemCell* pCell = pNMListView->hdr.code == LVN_INSERTITEM && m_pInsertCell != nullptr
                                  ? m_pInsertCell
                                  : Cell(GetOriginalItemData(pNMListView->iItem));
            if (pCell != nullptr)
                pNMListView->lParam = (LPARAM)pCell->dwData;
        }
        break;
    // Other codes stay as they are; LVN_GETDISPINFO and LVN_SETDISPINFO, for one, come with a
    // different structure.
    default:
        break;
    }
    return FALSE;
}

BOOL COXGridList::OnListCtrlNotify(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    NMLISTVIEW* pNMListView = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    // The code is tested first because the fields after it are valid just for notifications that
    // carry an NMLISTVIEW. Resetting m_nEndEditItem limits the refusal to a single text change,
    // and the TRUE result is what makes the list drop that change.
    if (pNMHDR->code == LVN_ITEMCHANGING && m_nEndEditItem != -1 &&
        pNMListView->iItem == m_nEndEditItem && pNMListView->iSubItem == 0 &&
        (pNMListView->uChanged & LVIF_TEXT)) {
        COXGridEdit* pEdit = GetGridEditCtrl();
        if (pEdit != nullptr && pEdit->m_hWnd != nullptr && ::IsWindow(pEdit->m_hWnd)) {
            // The list storing the edited text as the row's label: the text belongs to its cell.
            m_nEndEditItem = -1;
            *pResult = TRUE;
            return TRUE;
        }
    }
    return AdjustNotification(pNMListView);
}

// Works on a copy of the item, so the caller's structure is not altered by the cell pointer or the
// added check image.
LRESULT COXGridList::OnInsertItem(WPARAM wParam, LPARAM lParam)
{
    const LVITEM* pItem = reinterpret_cast<const LVITEM*>(lParam);
    if (pItem == nullptr)
        return DefWindowProc(LVM_INSERTITEM, wParam, lParam);
    LVITEM copy;
    bool bCopy = false;
    ItemCell* pCell = nullptr;
    if (GetExtendedDataState() == ED_USED) {
        copy = *pItem;
        bCopy = true;
        // An item without data still needs a cell, because each row must be distinguishable when
        // sorting; its value starts at 0.
        if (!(copy.mask & LVIF_PARAM)) {
            copy.mask |= LVIF_PARAM;
            copy.lParam = 0;
        }
        pCell = new (std::nothrow) ItemCell{(DWORD)copy.lParam, 0};
        copy.lParam = (LPARAM)pCell;
    }
    // A new row in a checkable grid starts unchecked unless the caller chose a state image. Image
    // 1 is the unchecked box, which GetCheck reports as 1 - 1 = 0.
    if (GetCheckable() &&
        (!(pItem->mask & LVIF_STATE) || !(pItem->stateMask & LVIS_STATEIMAGEMASK))) {
        if (!bCopy) {
            copy = *pItem;
            bCopy = true;
        }
        if (copy.mask & LVIF_STATE) {
            // Image bits that the caller's stateMask did not cover would otherwise mix with the
            // image set below.
            copy.state &= ~LVIS_STATEIMAGEMASK;
        } else {
            copy.state = 0;
            copy.stateMask = 0;
            copy.mask |= LVIF_STATE;
        }
        copy.state |= INDEXTOSTATEIMAGEMASK(1);
        copy.stateMask |= LVIS_STATEIMAGEMASK;
    }
    m_pInsertCell = pCell;
    const LRESULT nResult = DefWindowProc(LVM_INSERTITEM, wParam, bCopy ? (LPARAM)&copy : lParam);
    m_pInsertCell = nullptr;
    // After a successful insertion the row owns the cell; after a failed one nobody does, so it is
    // freed here.
    if (nResult == -1)
        delete pCell;
    return nResult;
}

// The list fills in the cell pointer, which is then replaced by the value the caller stored. Rows
// without a cell report 0.
LRESULT COXGridList::OnGetItem(WPARAM wParam, LPARAM lParam)
{
    const LRESULT nResult = DefWindowProc(LVM_GETITEM, wParam, lParam);
    LVITEM* pItem = reinterpret_cast<LVITEM*>(lParam);
    if (nResult && pItem != nullptr && (pItem->mask & LVIF_PARAM) &&
        GetExtendedDataState() == ED_USED) {
        ItemCell* pCell = Cell(pItem->lParam);
        pItem->lParam = pCell != nullptr ? (LPARAM)pCell->dwData : 0;
    }
    return nResult;
}

LRESULT COXGridList::OnSetItem(WPARAM wParam, LPARAM lParam)
{
    const LVITEM* pItem = reinterpret_cast<const LVITEM*>(lParam);
    if (pItem == nullptr || !(pItem->mask & LVIF_PARAM) || GetExtendedDataState() != ED_USED)
        return DefWindowProc(LVM_SETITEM, wParam, lParam);
    LVITEM raw = {};
    raw.mask = LVIF_PARAM;
    raw.iItem = pItem->iItem;
    // If the row cannot be read, the request goes to the list unchanged, and the list decides on
    // the result.
    if (!DefWindowProc(LVM_GETITEM, 0, (LPARAM)&raw))
        return DefWindowProc(LVM_SETITEM, wParam, lParam);
    ItemCell* pCell = Cell(raw.lParam);
    if (pCell != nullptr) {
        pCell->dwData = (DWORD)pItem->lParam;
    } else {
        // A row whose cell could not be made earlier gets one now, or the value is refused.
        pCell = new (std::nothrow) ItemCell{(DWORD)pItem->lParam, 0};
        if (pCell == nullptr)
            return FALSE;
        SetOriginalItemData(pItem->iItem, (DWORD)pCell);
    }
    LVITEM copy = *pItem;
    // The value now lives in the cell. Passing LVIF_PARAM on would overwrite the row's cell
    // pointer with it, so just the remaining fields go to the list.
    copy.mask &= ~LVIF_PARAM;
    return DefWindowProc(LVM_SETITEM, wParam, (LPARAM)&copy);
}

// The list would compare the searched value with cell pointers, so a search by data walks the
// cells instead. Searches by text, or without extended data, stay with the list.
LRESULT COXGridList::OnFindItem(WPARAM wParam, LPARAM lParam)
{
    const LVFINDINFO* pInfo = reinterpret_cast<const LVFINDINFO*>(lParam);
    if (pInfo == nullptr || !(pInfo->flags & LVFI_PARAM) || GetExtendedDataState() != ED_USED)
        return DefWindowProc(LVM_FINDITEM, wParam, lParam);
    const int nCount = GetItemCount();
    // The search begins after the given row: -1 starts at row 0, and 4 starts at row 5.
    for (int i = (int)wParam + 1; i < nCount; ++i) {
        ItemCell* pCell = Cell(GetOriginalItemData(i));
        if (pCell != nullptr && pCell->dwData == (DWORD)pInfo->lParam)
            return i;
    }
    return -1;
}

// Moves the focus to the list if the cell editor has it, so the editor loses it while the rows are
// still in place. Both delete handlers call this before they change anything.
void COXGridList::TakeFocusFromEditor()
{
    COXGridEdit* pEdit = GetGridEditCtrl();
    if (pEdit != nullptr && pEdit->m_hWnd != nullptr && ::GetFocus() == pEdit->m_hWnd)
        SetFocus();
}

LRESULT COXGridList::OnDeleteItem(WPARAM wParam, LPARAM lParam)
{
    TakeFocusFromEditor();
    const int nTop = GetTopIndex();
    // When the view is at the end of a scrolled list, it moves up by one row first, so that the
    // deletion leaves no gap at the bottom. With top row 10, 20 rows per page and 30 rows of 17
    // pixels, it scrolls by -17.
    if (nTop != 0 && nTop + GetCountPerPage() >= GetItemCount()) {
        CRect rect;
        if (GetItemRect(nTop, rect, LVIR_BOUNDS))
            Scroll(CSize(0, rect.top - rect.bottom));
    }
    ItemCell* pCell = nullptr;
    // Read before the deletion, because afterwards the index belongs to the next row.
    if (GetExtendedDataState() == ED_USED)
        pCell = Cell(GetOriginalItemData((int)wParam));
    const LRESULT nResult = DefWindowProc(LVM_DELETEITEM, wParam, lParam);
    // Freed after the call, since the delete notification sent during it still reads the caller's
    // value from the cell.
    if (nResult)
        delete pCell;
    return nResult;
}

LRESULT COXGridList::OnDeleteAllItems(WPARAM wParam, LPARAM lParam)
{
    TakeFocusFromEditor();
    if (GetExtendedDataState() != ED_USED)
        return DefWindowProc(LVM_DELETEALLITEMS, wParam, lParam);
    // The platform's delete notifications then carry the callers' values.
    RemoveExtendedData();
    const LRESULT nResult = DefWindowProc(LVM_DELETEALLITEMS, wParam, lParam);
    // Usually there are no rows left to wrap, and this just returns the state to ED_USED; if the
    // list refused the deletion, the remaining rows get new cells.
    AddExtendedData();
    return nResult;
}

// ---------------------------------------------------------------------------------------------
// Columns

LRESULT COXGridList::OnInsertColumn(WPARAM wParam, LPARAM lParam)
{
    const LRESULT nResult = DefWindowProc(LVM_INSERTCOLUMN, wParam, lParam);
    if (nResult != -1) {
        ++m_nNumCols;
        // m_arrEditable runs parallel to the columns, so the new entry goes in at the index the
        // list reports. It is limited to the array's size, because InsertAt would pad the array
        // for a larger index.
        const int nAt =
            (int)nResult < m_arrEditable.GetSize() ? (int)nResult : (int)m_arrEditable.GetSize();
        m_arrEditable.InsertAt(nAt, (WORD)0);
        Invalidate();
    }
    return nResult;
}

LRESULT COXGridList::OnDeleteColumn(WPARAM wParam, LPARAM lParam)
{
    const LRESULT nResult = DefWindowProc(LVM_DELETECOLUMN, wParam, lParam);
    if (nResult) {
        if (m_nNumCols > 0)
            --m_nNumCols;
        const int nColumn = (int)wParam;
        // Removes the flag of the same index, so the flags of later columns move down together
        // with their columns.
        if (nColumn >= 0 && nColumn < m_arrEditable.GetSize())
            m_arrEditable.RemoveAt(nColumn);
        Invalidate();
    }
    return nResult;
}

LRESULT COXGridList::OnSetColumn(WPARAM wParam, LPARAM lParam)
{
    const LRESULT nResult = DefWindowProc(LVM_SETCOLUMN, wParam, lParam);
    // A new format may have dropped the arrow.
    if (nResult && m_nSortColumn >= 0 && (int)wParam == m_nSortColumn &&
        m_gridHeader.m_hWnd != nullptr)
        m_gridHeader.SortColumn(m_nSortColumn, m_gridHeader.m_nSortDirection);
    return nResult;
}

// Shares the client width among the columns and gives the remainder to the last one, so that no
// strip stays free: 303 pixels in 4 columns give 75, 75, 75 and 78.
BOOL COXGridList::SetEqualWidth()
{
    const int nCols = GetNumCols();
    if (nCols <= 0)
        return FALSE;
    CRect client;
    GetClientRect(client);
    const int nWidth = client.Width() / nCols;
    for (int i = 0; i < nCols; ++i)
        SetColumnWidth(i, i == nCols - 1 ? nWidth + client.Width() % nCols : nWidth);
    return TRUE;
}

// The window style permits label editing in general, and the flags record which columns take part.
// -1 addresses all current columns; a column added later starts as not editable. An index out of
// range changes no flag.
void COXGridList::SetEditable(BOOL bEditable, int nColumn)
{
    if (!(GetStyle() & LVS_EDITLABELS))
        ModifyStyle(0, LVS_EDITLABELS);
    if (nColumn == -1) {
        for (int i = 0; i < m_arrEditable.GetSize(); ++i)
            m_arrEditable[i] = (WORD)(bEditable != FALSE);
    } else if (nColumn >= 0 && nColumn < m_arrEditable.GetSize()) {
        m_arrEditable[nColumn] = (WORD)(bEditable != FALSE);
    }
}

BOOL COXGridList::GetEditable(int nColumn) const
{
    if (nColumn < 0 || nColumn >= m_arrEditable.GetSize())
        return FALSE;
    return m_arrEditable[nColumn] != 0;
}

// The column must exist already: an index at or beyond the column count is refused and the old
// setting stays.
BOOL COXGridList::SetImageColumn(int nColumn, BOOL bRedraw)
{
    if (nColumn >= GetNumCols())
        return FALSE;
    m_nImageColumn = nColumn;
    if (bRedraw)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Sorting

BOOL COXGridList::SetSortable(BOOL bSortable)
{
    if (bSortable) {
        AddExtendedData();
    } else {
        RemoveExtendedData();
        m_nSortColumn = -1;
        if (m_gridHeader.m_hWnd != nullptr)
            m_gridHeader.SortColumn(0, 0);
    }
    m_bSortable = bSortable;
    return TRUE;
}

BOOL COXGridList::SortColumn(int nColumn, BOOL bAscending)
{
    m_bSortAscending = bAscending;
    return SortColumn(nColumn);
}

BOOL COXGridList::SortColumn(int nColumn)
{
    // The list hands this to the comparison function with each pair, so the direction is fixed for
    // the whole sort. It may live on the stack because SortItems returns after the last
    // comparison.
    GRIDSORTINFO info = {this, nColumn, m_bSortAscending};
    // The default comparison tells rows apart by their item data, which may repeat (rows start
    // with 0) while the grid is not sortable: each row gets its own cell for this sort alone.
    const bool bSortCells = m_pfnCompare == GridCompareProc && GetExtendedDataState() == ED_NONE;
    if (bSortCells)
        AddExtendedData();
    // The default comparison compares texts read once here, not fetched per comparison.
    SortKeys keys;
    if (m_pfnCompare == GridCompareProc && GetExtendedDataState() == ED_USED) {
        const int nCount = GetItemCount();
        // The texts lie one after another in a single buffer, each with its terminator, and
        // offsets[i] tells where row i begins. If row 0 holds "Bob", row 1 starts at 4. Offsets
        // are kept instead of pointers because the buffer may move as it grows.
        keys.offsets.resize(nCount);
        keys.text.reserve((size_t)nCount * 16);
        char szBuffer[260];
        for (int i = 0; i < nCount; ++i) {
            LVITEM lvi = {};
            lvi.mask = LVIF_TEXT | LVIF_PARAM;
            lvi.iItem = i;
            lvi.iSubItem = nColumn;
            lvi.pszText = szBuffer;
            lvi.cchTextMax = sizeof(szBuffer);
            szBuffer[0] = '\0';
            LPCTSTR pszText = szBuffer;
            CString sLong;
            // DefWindowProc returns the text and the raw cell pointer in one call; OnGetItem would
            // replace that pointer with the caller's value.
            if (!DefWindowProc(LVM_GETITEM, 0, (LPARAM)&lvi))
                lvi.lParam = 0;
            else if (lvi.pszText != szBuffer || lstrlenA(szBuffer) >= (int)sizeof(szBuffer) - 1)
                pszText = sLong = GetItemText(i, nColumn);
            keys.offsets[i] = (int)keys.text.size();
            keys.text.insert(keys.text.end(), pszText, pszText + lstrlenA(pszText) + 1);
            ItemCell* pCell = Cell(lvi.lParam);
            // Ties the cell to its text by the row number from before the sort. Rows move during
            // sorting, but the cell and its key stay together.
            if (pCell != nullptr)
                pCell->nKey = i;
        }
        m_pSortKeys = &keys;
        m_nSortKeyColumn = nColumn;
    }
    // The comparison gets the stored item data of two rows, which are cell pointers whenever the
    // state is ED_USED.
    const BOOL bSorted = SortItems(m_pfnCompare, (DWORD)(DWORD_PTR)&info);
    // keys is a local variable, so the pointer to it must not outlive this call. With it cleared,
    // CompareRows fetches texts from the rows again.
    m_pSortKeys = nullptr;
    m_nSortKeyColumn = -1;
    if (bSortCells)
        RemoveExtendedData();
    if (!bSorted)
        return FALSE;
    // The sorted column is recorded after success alone, so a failed sort leaves both the record
    // and the arrow as they were.
    m_nSortColumn = nColumn;
    if (m_gridHeader.m_hWnd != nullptr)
        return m_gridHeader.SortColumn(nColumn, m_bSortAscending ? 1 : -1);
    return bSorted;
}

// Compares two rows by text without regard to case, in ascending order. The fast path uses the
// texts that SortColumn collected, and applies if they belong to the same column and both rows
// have a cell with a valid key. Otherwise the rows are searched by their stored data and their
// texts fetched.
int COXGridList::CompareRows(COXGridList* pList, LPARAM lParam1, LPARAM lParam2,
                             const GRIDSORTINFO* pInfo)
{
    const SortKeys* pKeys = pList->m_pSortKeys;
    if (pKeys != nullptr && pList->m_nSortKeyColumn == pInfo->nColumn && lParam1 != 0 &&
        lParam2 != 0) {
        const int n1 = Cell(lParam1)->nKey;
        const int n2 = Cell(lParam2)->nKey;
        const int nKeys = (int)pKeys->offsets.size();
        if (n1 >= 0 && n2 >= 0 && n1 < nKeys && n2 < nKeys)
            return _mbsicmp((const unsigned char*)&pKeys->text[pKeys->offsets[n1]],
                            (const unsigned char*)&pKeys->text[pKeys->offsets[n2]]);
    }
    const int nRow1 = pList->FindOriginalItemData((DWORD)lParam1);
    const int nRow2 = pList->FindOriginalItemData((DWORD)lParam2);
    const CString s1 = pList->GetItemText(nRow1, pInfo->nColumn);
    const CString s2 = pList->GetItemText(nRow2, pInfo->nColumn);
    return _mbsicmp((const unsigned char*)(LPCTSTR)s1, (const unsigned char*)(LPCTSTR)s2);
}

int CALLBACK COXGridList::GridCompareProc(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort)
{
    // The list calls this function directly, not through an MFC window procedure, so the module
    // state that MFC calls rely on has to be set here.
    AFX_MANAGE_STATE(AfxGetAppModuleState());
    const GRIDSORTINFO* pInfo = reinterpret_cast<const GRIDSORTINFO*>(lParamSort);
    if (pInfo == nullptr || pInfo->pList == nullptr)
        return 0;
    const int nCompare = CompareRows(pInfo->pList, lParam1, lParam2, pInfo);
    // Descending order flips the sign: "apple" against "Banana" is negative when ascending and
    // positive when descending.
    return pInfo->bAscending ? nCompare : -nCompare;
}

BOOL COXGridList::OnColumnclick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // In a grid that is not sortable, the FALSE return passes the click on to the parent. A click
    // that sorts is kept from it.
    if (!m_bSortable)
        return FALSE;
    CWaitCursor wait;
    const int nColumn = reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem;
    // A different column starts ascending, and a repeated click on the sorted one reverses it. As
    // m_nSortColumn starts at -1, the first click sorts ascending.
    if (nColumn != m_nSortColumn)
        m_bSortAscending = TRUE;
    else
        m_bSortAscending = !m_bSortAscending;
    SortColumn(nColumn);
    return TRUE;
}

BOOL COXGridList::SetResizing(BOOL bResizing)
{
    m_gridHeader.m_bResizing = bResizing;
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Selection and focus

int COXGridList::GetCurSel() const
{
    return GetNextItem(-1, LVNI_SELECTED);
}

// Selecting a row does not itself ask for others to be deselected. -1 applies the change to all
// rows one by one and stops at the first that fails; on an empty list this succeeds.
BOOL COXGridList::SetCurSel(int nItem, BOOL bSelect)
{
    const UINT nState = bSelect ? LVIS_SELECTED : 0;
    if (nItem != -1)
        return SetItemState(nItem, nState, LVIS_SELECTED);
    BOOL bResult = TRUE;
    const int nCount = GetItemCount();
    for (int i = 0; i < nCount && bResult; ++i)
        bResult = SetItemState(i, nState, LVIS_SELECTED);
    return bResult;
}

BOOL COXGridList::IsSelected(int nItem) const
{
    // Asks for the first selected row after the one before nItem, which is nItem itself exactly
    // when it is selected. For row 0 the search starts at -1, the beginning of the list.
    return GetNextItem(nItem - 1, LVNI_SELECTED) == nItem;
}

int COXGridList::GetSelCount() const
{
    int nSelected = 0;
    const int nCount = GetItemCount();
    for (int i = 0; i < nCount; ++i)
        if (GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED)
            ++nSelected;
    return nSelected;
}

int COXGridList::GetCurFocus() const
{
    return GetNextItem(-1, LVNI_FOCUSED);
}

BOOL COXGridList::SetCurFocus(int nItem, BOOL bFocus)
{
    if (nItem == -1)
        nItem = GetCurFocus();
    return SetItemState(nItem, bFocus ? LVIS_FOCUSED : 0, LVIS_FOCUSED);
}

BOOL COXGridList::SetShowSelAlways(BOOL bShowSelAlways)
{
    // Both sides are negated to compare them as truth values, because the style test yields a bit
    // and not 1.
    if (!bShowSelAlways != !(GetStyle() & LVS_SHOWSELALWAYS)) {
        ModifyStyle(bShowSelAlways ? 0 : LVS_SHOWSELALWAYS, bShowSelAlways ? LVS_SHOWSELALWAYS : 0);
        Invalidate();
    }
    return TRUE;
}

BOOL COXGridList::GetShowSelAlways() const
{
    return (GetStyle() & LVS_SHOWSELALWAYS) != 0;
}

void COXGridList::SetMultipleSelection(BOOL bMultiple)
{
    if (bMultiple) {
        ModifyStyle(LVS_SINGLESEL, 0);
        return;
    }
    // The surplus selections are removed before the style changes, so the list does not enter
    // single selection with several rows selected. The first selected row keeps its selection.
    if (!(GetStyle() & LVS_SINGLESEL)) {
        const int nFirst = GetCurSel();
        if (nFirst != -1)
            for (int i = GetNextItem(nFirst, LVNI_SELECTED); i != -1;
                 i = GetNextItem(i, LVNI_SELECTED))
                SetItemState(i, 0, LVIS_SELECTED);
        ModifyStyle(0, LVS_SINGLESEL);
    }
}

BOOL COXGridList::GetMultipleSelection() const
{
    return !(GetStyle() & LVS_SINGLESEL);
}

void COXGridList::RefreshFocusItem()
{
    const int nFocus = GetCurFocus();
    if (nFocus != -1)
        RedrawItems(nFocus, nFocus);
}

// The search starts one before the top row so that the top row itself is included. The page count
// covers fully visible rows, so the limit is one row further: top row 10 and 20 per page refresh
// selected rows 10 to 30.
void COXGridList::RefreshSelItems()
{
    const int nTop = GetTopIndex();
    const int nLast = nTop + GetCountPerPage();
    for (int i = GetNextItem(nTop - 1, LVNI_SELECTED); i != -1 && i <= nLast;
         i = GetNextItem(i, LVNI_SELECTED))
        RedrawItems(i, i);
}

// Serves both gaining and losing the focus, through OnLostFocus. Returning FALSE lets the parent
// receive the notification as well.
BOOL COXGridList::OnSetFocus(NMHDR*, LRESULT* pResult)
{
    RefreshFocusItem();
    if (!(GetStyle() & LVS_SHOWSELALWAYS))
        RefreshSelItems();
    *pResult = 0;
    return FALSE;
}

BOOL COXGridList::OnLostFocus(NMHDR* pNMHDR, LRESULT* pResult)
{
    return OnSetFocus(pNMHDR, pResult);
}

// ---------------------------------------------------------------------------------------------
// Check boxes

BOOL COXGridList::SetCheckStateImageList()
{
    m_checkImages.DeleteImageList();
    if (!m_checkImages.Create(IDB_OX_GRID_CHECKS, 13, 0, RGB(255, 0, 255)))
        return FALSE;
    m_checkImages.SetBkColor(::GetSysColor(COLOR_WINDOW));
    SetImageList(&m_checkImages, LVSIL_STATE);
    return TRUE;
}

// SetCheck does nothing while the grid is not checkable, so the flag is raised before the boxes
// are set and lowered after they are removed. -1 as the row addresses all rows.
BOOL COXGridList::SetCheckable(BOOL bCheckable)
{
    if (bCheckable) {
        if (GetCheckable())
            return TRUE;
        // State images that are already set are kept, whether from an earlier call or from the
        // application.
        if (DefWindowProc(LVM_GETIMAGELIST, LVSIL_STATE, 0) == 0)
            SetCheckStateImageList();
        m_bCheckable = TRUE;
        SetCheck(-1, 0);
    } else if (GetCheckable()) {
        SetCheck(-1, -1);
        m_bCheckable = FALSE;
    }
    return TRUE;
}

void COXGridList::SetCheck(int nItem, int nCheck)
{
    if (!GetCheckable() || nCheck < -1 || nCheck > 2)
        return;
    if (nCheck == 2 && (m_nCheckStyle == BS_CHECKBOX || m_nCheckStyle == BS_AUTOCHECKBOX))
        return;
    // State image numbers are one higher than check values: -1 gives 0, which shows no image, and
    // 0, 1 and 2 give the images 1, 2 and 3.
    SetItemState(nItem, INDEXTOSTATEIMAGEMASK(nCheck + 1), LVIS_STATEIMAGEMASK);
}

int COXGridList::GetCheck(int nItem) const
{
    if (!GetCheckable())
        return 0;
    // The inverse of SetCheck: the image number sits in bits 12 to 15, so 0x2000 gives 2 - 1 = 1.
    // A row without an image reports -1, but a grid that is not checkable reports 0.
    return (int)((GetItemState(nItem, LVIS_STATEIMAGEMASK) & LVIS_STATEIMAGEMASK) >> 12) - 1;
}

// OnCheck passes through here for each row it changes, while SetCheck called directly does not.
BOOL COXGridList::OnCheckChange(int nItem, int nCheck)
{
    SetCheck(nItem, nCheck);
    return TRUE;
}

// Handles a user's toggle of one row. With the styles that are not automatic the box stays as it
// is.
BOOL COXGridList::OnCheck(int nItem)
{
    if (m_nCheckStyle == BS_CHECKBOX || m_nCheckStyle == BS_3STATE)
        return TRUE;
    // Two-state boxes go from 1 to (1 + 1) % 2 = 0, the others from 1 to 2 and then to 0.
    const int nModulo = m_nCheckStyle == BS_AUTOCHECKBOX ? 2 : 3;
    const int nNew = (GetCheck(nItem) + 1) % nModulo;
    OnCheckChange(nItem, nNew);
    // If the toggled row is selected, the other selected rows take over its new value instead of
    // each flipping its own, so a mixed selection becomes uniform.
    if (IsSelected(nItem))
        for (int i = GetNextItem(-1, LVNI_SELECTED); i != -1; i = GetNextItem(i, LVNI_SELECTED))
            if (i != nItem && GetCheck(i) != nNew)
                OnCheckChange(i, nNew);
    return TRUE;
}

// Returns the row whose check box lies under the point, or -1. The horizontal range is computed
// once from row 0, since the boxes of all rows stand in the same column.
int COXGridList::GetCheckItemFromPoint(const CPoint& point) const
{
    if (!GetCheckable() || GetItemCount() == 0)
        return -1;
    HIMAGELIST hStates = (HIMAGELIST) const_cast<COXGridList*>(this)->DefWindowProc(
        LVM_GETIMAGELIST, LVSIL_STATE, 0);
    if (hStates == nullptr)
        return -1;
    IMAGEINFO info = {};
    if (!ImageList_GetImageInfo(hStates, 0, &info))
        return -1;
    CRect bounds;
    if (!GetItemRect(0, bounds, LVIR_BOUNDS))
        return -1;
    // The left edge of the row already includes horizontal scrolling: scrolled by 20, with a
    // column of 100 before the image column, the boxes begin at 80, and an image 13 wide ends
    // before 93.
    int nLeft = bounds.left;
    for (int i = 0; i < m_nImageColumn; ++i)
        nLeft += GetColumnWidth(i);
    const int nRight = nLeft + (info.rcImage.right - info.rcImage.left);
    if (point.x < nLeft || point.x >= nRight)
        return -1;
    return HitTest(point);
}

// ---------------------------------------------------------------------------------------------
// Mouse and keyboard

void COXGridList::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_ptLastClick = point;
    const int nItem = GetCheckItemFromPoint(point);
    if (nItem != -1) {
        // The base class is skipped for a click on a box, so that the click leaves the selection
        // alone. The list must then take the focus here itself.
        if (::GetFocus() != m_hWnd)
            SetFocus();
        OnCheck(nItem);
        return;
    }
    CListCtrl::OnLButtonDown(nFlags, point);
}

// In a checkable grid a double click anywhere HitTest finds a row toggles its box, and the base
// class does not see the click.
void COXGridList::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (GetCheckable()) {
        const int nItem = HitTest(point);
        if (nItem != -1) {
            OnCheck(nItem);
            return;
        }
    }
    CListCtrl::OnLButtonDblClk(nFlags, point);
}

void COXGridList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_SPACE && GetCheckable()) {
        const int nFocus = GetCurFocus();
        if (nFocus != -1)
            OnCheck(nFocus);
    }
    if (nChar == VK_INSERT) {
        const int nFocus = GetCurFocus();
        if (nFocus != -1)
            EditLabel(nFocus, -1);
    }
    // Visibility is taken before and after the base class moves the view, so the hook runs when
    // the last row comes into sight and not on each key while it stays there.
    const BOOL bWasVisible = IsLastRowVisible();
    CListCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
    m_bLastRowVisible = IsLastRowVisible();
    if (!bWasVisible && m_bLastRowVisible)
        OnLastRowAppear();
}

void COXGridList::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const BOOL bWasVisible = IsLastRowVisible();
    CListCtrl::OnKeyUp(nChar, nRepCnt, nFlags);
    // m_bLastRowVisible holds what OnKeyDown saw last. If that was FALSE, a last row that came
    // into view between key down and key up is still reported.
    if ((!bWasVisible || !m_bLastRowVisible) && IsLastRowVisible()) {
        OnLastRowAppear();
        m_bLastRowVisible = TRUE;
    }
}

void COXGridList::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    const BOOL bWasVisible = IsLastRowVisible();
    CListCtrl::OnVScroll(nSBCode, nPos, pScrollBar);
    if (!bWasVisible && IsLastRowVisible())
        OnLastRowAppear();
}

// With top row 80, 20 rows per page and 100 rows, 80 + 20 reaches the count and row 99 is in view.
// An empty list counts as visible too.
BOOL COXGridList::IsLastRowVisible() const
{
    return GetTopIndex() + GetCountPerPage() >= GetItemCount();
}

// Empty by default; the key and scroll handlers call it when the last row has come into view.
void COXGridList::OnLastRowAppear() {}

// ---------------------------------------------------------------------------------------------
// Fonts, header, context menu

BOOL COXGridList::SetTextFont(CFont* pFont, BOOL bRedraw)
{
    // The list lets go of the old font before it is deleted.
    SendMessage(WM_SETFONT, 0, FALSE);
    m_hListDefaultFont = (HFONT)SendMessage(WM_GETFONT);
    m_textFont.DeleteObject();
    BOOL bResult = TRUE;
    if (pFont != nullptr) {
        LOGFONT lf;
        if (pFont->GetLogFont(&lf) != 0 && m_textFont.CreateFontIndirect(&lf)) {
            SendMessage(WM_SETFONT, (WPARAM)m_textFont.m_hObject, FALSE);
        } else {
            m_textFont.Attach(::GetStockObject(SYSTEM_FONT));
            bResult = FALSE;
        }
    }
    if (bRedraw)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return bResult;
}

// Returns the average character width in the low word and the height in the high word, as
// GetDialogBaseUnits does. The system's values are used unless the grid has a font of its own and
// a DC to measure it with.
DWORD COXGridList::GetDlgBaseUnits(CDC* pDC)
{
    CFont* pFont = GetFont();
    if (pFont == nullptr || pFont->m_hObject == m_hListDefaultFont || pDC == nullptr)
        return (DWORD)::GetDialogBaseUnits();
    CFont* pOld = pDC->SelectObject(pFont);
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const CSize extent = pDC->GetTextExtent(kAlphabet, 52);
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    if (pOld != nullptr)
        pDC->SelectObject(pOld);
    // The average over 52 letters, rounded: an extent of 364 gives 7.
    const int nWidth = ::MulDiv(1, extent.cx, 52);
    return MAKELONG(nWidth, tm.tmHeight);
}

// The header is the list's child window with the identifier 0. The result is null if there is no
// window or no header yet.
HWND COXGridList::GetHeaderCtrlHandle() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    return ::GetDlgItem(m_hWnd, 0);
}

CHeaderCtrl* COXGridList::GetHeaderCtrl()
{
    HWND hHeader = GetHeaderCtrlHandle();
    if (hHeader == nullptr)
        return nullptr;
    // FromHandle gives m_gridHeader once that is attached. Before that it gives a temporary
    // object, which must not be stored.
    return static_cast<CHeaderCtrl*>(CWnd::FromHandle(hHeader));
}

// The grid keeps just the pointer and does not delete the menu, so the caller must keep it alive
// while attached. The previous menu is returned, and null detaches.
CMenu* COXGridList::AttachContextMenu(CMenu* pMenu)
{
    CMenu* pPrevious = m_pContextMenu;
    m_pContextMenu = pMenu;
    return pPrevious;
}

// Fills in the sender's fields, so the caller has to set just the code and its data. The parent's
// answer is returned, or 0 without a parent.
LRESULT COXGridList::SendGLNotification(NMGRIDLIST* pNM)
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return 0;
    pNM->hdr.hwndFrom = m_hWnd;
    pNM->hdr.idFrom = GetDlgCtrlID();
    return pParent->SendMessage(WM_NOTIFY, pNM->hdr.idFrom, (LPARAM)pNM);
}

void COXGridList::OnContextMenu(CWnd*, CPoint point)
{
    // Lives on the stack, so the parent may use it during the notification but must not keep its
    // address. Changes made to it are not read back.
    GRIDCONTEXTMENU menu = {m_pContextMenu, {point.x, point.y}};
    NMGRIDLIST nm = {};
    nm.hdr.code = GLN_CONTEXTMENU;
    nm.lParam = (LPARAM)&menu;
    // A nonzero answer means the parent has dealt with the click. Otherwise m_pContextMenu is read
    // afresh, so a menu that the parent attaches during the notification is the one shown.
    if (SendGLNotification(&nm) != 0)
        return;
    if (m_pContextMenu != nullptr && m_pContextMenu->m_hMenu != nullptr &&
        m_pContextMenu->GetMenuItemCount() > 0)
        m_pContextMenu->TrackPopupMenu(0, point.x, point.y, this);
}

BOOL COXGridList::SetAutoEdit(BOOL bAutoEdit)
{
    m_bAutoEdit = bAutoEdit;
    return TRUE;
}
