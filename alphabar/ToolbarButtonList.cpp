/*
 * Keeps toolbar buttons as rows whose item data is a TBUTTONINFO pointer, zero standing for a
 * separator; the records are borrowed and are not freed here. m_bAvailable picks one of two roles:
 * the pool of available buttons, sorted with a single separator on top, or the toolbar's own
 * buttons in toolbar order. Fill builds the rows, TakeButton and PutButton together move a record
 * out of one list and into another, and GetCommandList reads the order back as command numbers.
 * Custom drawing paints the icon and the label from the record.
 */
#include "ToolbarButtonList.h"

#include "BlendBitmap.h"

IMPLEMENT_DYNAMIC(CToolbarButtonList, CListCtrl)

BEGIN_MESSAGE_MAP(CToolbarButtonList, CListCtrl)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

namespace {

const char kSeparatorText[] = "Separator";
const int kIconColumnWidth = 32;

}  // namespace

CToolbarButtonList::CToolbarButtonList()
    : m_bAvailable(FALSE), m_crHighlight(::GetSysColor(COLOR_HIGHLIGHT)),
      m_crBtnFace(::GetSysColor(COLOR_BTNFACE)), m_crWindow(::GetSysColor(COLOR_WINDOW)),
      m_crHighlightText(::GetSysColor(COLOR_HIGHLIGHTTEXT)),
      m_crBtnText(::GetSysColor(COLOR_BTNTEXT))
{}

CToolbarButtonList::~CToolbarButtonList() {}

void CToolbarButtonList::GetCommandList(CArray<UINT, UINT>* pCommands)
{
    if (pCommands == nullptr)
        return;
    int nCount = GetItemCount();
    for (int i = 0; i < nCount; ++i) {
        // Separators come out as command 0, which Fill turns into a separator row again. The
        // numbers are appended, so what pCommands already holds stays in front.
        TBUTTONINFO* pInfo = reinterpret_cast<TBUTTONINFO*>(GetItemData(i));
        pCommands->Add(pInfo != nullptr ? pInfo->nCommandID : 0);
    }
}

// pInfo must not be null, since its text is read here. It is stored as a bare pointer and has to
// outlive the row.
void CToolbarButtonList::InsertRecordRow(int nPos, TBUTTONINFO* pInfo)
{
    int nItem = InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, nPos, "", 0, 0, 0, (LPARAM)pInfo);
    if (nItem >= 0)
        SetItemText(nItem, 1, pInfo->pszText != nullptr ? pInfo->pszText : "");
}

void CToolbarButtonList::InsertSeparatorRow(int nPos)
{
    // The zero item data is what marks a separator for the sorting, moving and drawing code; the
    // image index -1 means no image.
    int nItem = InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, nPos, "", 0, 0, -1, 0);
    if (nItem >= 0)
        SetItemText(nItem, 1, kSeparatorText);
}

int CALLBACK CToolbarButtonList::CompareRows(LPARAM lParam1, LPARAM lParam2, LPARAM)
{
    const TBUTTONINFO* pFirst = reinterpret_cast<const TBUTTONINFO*>(lParam1);
    const TBUTTONINFO* pSecond = reinterpret_cast<const TBUTTONINFO*>(lParam2);
    // Separators sort first: a null first row against a record gives 0 - 1 = -1. Two separators
    // give 0.
    if (pFirst == nullptr || pSecond == nullptr)
        return (pFirst != nullptr) - (pSecond != nullptr);
    // Two comparisons give the sign without subtracting the indexes, which could overflow: 3
    // against 7 gives 0 - 1 = -1.
    return (pFirst->nIndex > pSecond->nIndex) - (pFirst->nIndex < pSecond->nIndex);
}

void CToolbarButtonList::SortAvailable()
{
    SortItems(&CToolbarButtonList::CompareRows, 0);
}

void CToolbarButtonList::Fill(CMap<UINT, UINT, TBUTTONINFO*, TBUTTONINFO*>* pMap,
                              CArray<UINT, UINT>* pCommands)
{
    if (pMap == nullptr || pCommands == nullptr)
        return;
    SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_REGIONAL);
    // Column 1 goes first because deleting column 0 would renumber it. On the first fill there are
    // no columns and both calls merely fail.
    DeleteColumn(1);
    DeleteColumn(0);
    CRect rectClient;
    GetClientRect(&rectClient);
    InsertColumn(0, "", LVCFMT_LEFT, kIconColumnWidth);
    // The label column takes what the icon leaves: a client width of 200 gives 200 - 32 = 168.
    InsertColumn(1, "", LVCFMT_LEFT, rectClient.Width() - kIconColumnWidth);
    SetIconSpacing(100, 100);
    // Made once: it only sets the rows' height, and the control gives it back when destroyed.
    if (m_imageList.GetSafeHandle() == nullptr)
        m_imageList.Create(32, 32, ILC_MASK | ILC_COLOR8, 8, 1);
    SetImageList(&m_imageList, LVSIL_SMALL);

    if (m_bAvailable) {
        for (INT_PTR i = 0; i < pCommands->GetSize(); ++i) {
            TBUTTONINFO* pInfo = nullptr;
            UINT nCommandID = pCommands->GetAt(i);
            // Command 0 is skipped because one separator row is added after the loop, and commands
            // missing from the map are dropped. Inserting at 0 reverses the order, which does not
            // matter as the sort follows.
            if (nCommandID != 0 && pMap->Lookup(nCommandID, pInfo) && pInfo != nullptr)
                InsertRecordRow(0, pInfo);
        }
        InsertSeparatorRow(0);
        SortAvailable();
        return;
    }
    // Walking backwards while inserting at row 0 keeps the order: for 5, 0, 7 the row of 7 goes in
    // first, then the separator, then 5 on top.
    for (INT_PTR i = pCommands->GetSize() - 1; i >= 0; --i) {
        UINT nCommandID = pCommands->GetAt(i);
        TBUTTONINFO* pInfo = nullptr;
        if (nCommandID == 0 || nCommandID == 0xFFFFFFFF)
            InsertSeparatorRow(0);
        else if (pMap->Lookup(nCommandID, pInfo) && pInfo != nullptr)
            InsertRecordRow(0, pInfo);
    }
}

// Returns TRUE when the caller may hand pInfo to PutButton, where a null pInfo means a separator.
// The result has to be checked first: a bad index leaves pInfo as it was, and a refused button has
// already been written to it.
BOOL CToolbarButtonList::TakeButton(int nItem, BOOL bMoving, TBUTTONINFO*& pInfo)
{
    if (nItem < 0 || nItem >= GetItemCount())
        return FALSE;
    pInfo = reinterpret_cast<TBUTTONINFO*>(GetItemData(nItem));
    // The pool's separator is handed out but its row stays, so it can be taken again and again.
    if (m_bAvailable && pInfo == nullptr)
        return TRUE;
    // A button that is not removable may still be taken when bMoving is set, which allows
    // reordering within the toolbar.
    if (!m_bAvailable && !bMoving && pInfo != nullptr && !pInfo->bRemovable)
        return FALSE;
    DeleteItem(nItem);
    return TRUE;
}

void CToolbarButtonList::PutButton(TBUTTONINFO* pInfo, int nPos)
{
    // -1 asks for the default place: the end of the toolbar list, or the top of the pool, where
    // sorting then decides.
    if (nPos == -1)
        nPos = m_bAvailable ? 0 : GetItemCount();
    if (pInfo == nullptr) {
        // A separator coming back to the pool is dropped, because TakeButton left the pool's own
        // row in place.
        if (!m_bAvailable)
            InsertSeparatorRow(nPos);
        return;
    }
    InsertRecordRow(nPos, pInfo);
    if (m_bAvailable)
        SortAvailable();
}

void CToolbarButtonList::OnCustomDraw(NMHDR* pNotify, LRESULT* pResult)
{
    NMLVCUSTOMDRAW* pDraw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNotify);
    int nItem = (int)pDraw->nmcd.dwItemSpec;
    switch (pDraw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
    // CDRF_NOTIFYSUBITEMDRAW has the same value as CDRF_NOTIFYITEMDRAW, so one answer asks for the
    // items first and then for their sub-items.
    case CDDS_ITEMPREPAINT:
        *pResult = CDRF_NOTIFYSUBITEMDRAW;
        break;
    case CDDS_SUBITEM | CDDS_ITEMPREPAINT:
        // Column 0 is left to the control and painted over afterwards by DrawIcon; column 1 is
        // drawn here in full, and the control's own drawing is skipped.
        if (pDraw->iSubItem == 0) {
            *pResult = CDRF_NOTIFYPOSTPAINT;
        } else {
            if (pDraw->iSubItem == 1)
                DrawLabel(pDraw->nmcd.hdc, nItem);
            *pResult = CDRF_SKIPDEFAULT;
        }
        break;
    case CDDS_SUBITEM | CDDS_ITEMPOSTPAINT:
        if (pDraw->iSubItem == 0)
            DrawIcon(pDraw->nmcd.hdc, nItem);
        *pResult = CDRF_SKIPDEFAULT;
        break;
    default:
        *pResult = CDRF_DODEFAULT;
        break;
    }
}

void CToolbarButtonList::DrawIcon(HDC hDC, int nItem)
{
    CRect rect;
    // In report view the bounds of sub-item 0 span the whole row, so the fill below also lays the
    // background for the label; DrawLabel fills none itself.
    if (!GetSubItemRect(nItem, 0, LVIR_BOUNDS, rect))
        return;
    COLORREF crFill = m_crWindow;
    if (GetItemState(nItem, LVIS_SELECTED) & LVIS_SELECTED)
        crFill = GetFocus() == this ? m_crHighlight : m_crBtnFace;
    // ETO_OPAQUE with no text fills the rectangle in the background colour without creating a
    // brush.
    COLORREF crOld = ::SetBkColor(hDC, crFill);
    ::ExtTextOutA(hDC, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(hDC, crOld);

    TBUTTONINFO* pInfo = reinterpret_cast<TBUTTONINFO*>(GetItemData(nItem));
    if (pInfo == nullptr)
        return;
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    QuarnBlendBitmap(hDC, rect.left, rect.top, 32, pInfo->hLargeGrayBitmap, blend);
}

void CToolbarButtonList::DrawLabel(HDC hDC, int nItem)
{
    CRect rect;
    if (!GetSubItemRect(nItem, 1, LVIR_LABEL, rect))
        return;
    rect.OffsetRect(4, 0);
    TBUTTONINFO* pInfo = reinterpret_cast<TBUTTONINFO*>(GetItemData(nItem));
    LPCSTR pszText =
        pInfo == nullptr ? kSeparatorText : (pInfo->pszText != nullptr ? pInfo->pszText : "");
    BOOL bSelected = (GetItemState(nItem, LVIS_SELECTED) & LVIS_SELECTED) != 0;

    CFont* pFont = GetFont();
    // Font, mode and colour are put back at the end because the DC belongs to the control, which
    // goes on painting with it. Without a font set in the control, the DC's current one is used.
    HGDIOBJ hOldFont = pFont != nullptr ? ::SelectObject(hDC, pFont->GetSafeHandle()) : nullptr;
    int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    COLORREF crOldText = ::SetTextColor(hDC, bSelected ? m_crHighlightText : m_crBtnText);
    ::DrawTextA(hDC, pszText, -1, &rect, DT_SINGLELINE | DT_VCENTER);
    ::SetTextColor(hDC, crOldText);
    ::SetBkMode(hDC, nOldMode);
    if (hOldFont != nullptr)
        ::SelectObject(hDC, hOldFont);
}
