/*
 * Lets the user rearrange a toolbar through two lists, the commands available and those on the
 * bar, and two boxes for icon size and label position. SetBarInfo must supply the bar, its record
 * map and the current layout before the dialog opens. Adding, removing, moving or choosing an
 * option ends in ApplyToBar, which rebuilds the real bar at once from the current list; closing
 * the dialog undoes nothing. Reset goes the other way: the bar builds its default layout and hands
 * it back through SetBarInfo.
 */
#include "CustomizeToolbarDlg.h"

#include "AlphaHelper.h"
#include "AlphaToolBar.h"
#include "Wbocx.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CCustomizeToolbarDlg, CDialog)

BEGIN_MESSAGE_MAP(CCustomizeToolbarDlg, CDialog)
    ON_NOTIFY(NM_DBLCLK, IDC_LIST_AVAILABLE, OnDblClkAvailable)
    ON_NOTIFY(NM_DBLCLK, IDC_LIST_CURRENT, OnDblClkCurrent)
    ON_BN_CLICKED(IDC_ADD_BUTTON, OnAdd)
    ON_BN_CLICKED(IDC_REMOVE_BUTTON, OnRemove)
    ON_BN_CLICKED(IDC_RESET_BAR, OnReset)
    ON_BN_CLICKED(IDC_MOVE_UP, OnMoveUp)
    ON_BN_CLICKED(IDC_MOVE_DOWN, OnMoveDown)
    ON_NOTIFY(NM_CLICK, IDC_LIST_CURRENT, OnClickCurrent)
    ON_CBN_EDITCHANGE(IDC_COMBO_ICONS, OnOptionChange)
    ON_CBN_SELCHANGE(IDC_COMBO_ICONS, OnOptionChange)
    ON_CBN_SELCHANGE(IDC_COMBO_TEXT, OnOptionChange)
END_MESSAGE_MAP()

namespace {

// A row is added even when the string cannot be loaded, so the row numbers keep their meaning.
void AddModuleString(CComboBox& combo, UINT nID)
{
    char szText[256];
    szText[0] = '\0';
    ::LoadStringA(::GetModuleHandleA("quarnui.dll"), nID, szText, sizeof(szText));
    combo.AddString(szText);
}

}  // namespace

CCustomizeToolbarDlg::CCustomizeToolbarDlg(CWnd* pParent)
    : CDialog(IDD_CUSTOMIZE_TOOLBAR, pParent), m_pMap(nullptr), m_nTextPos(0), m_nSize(0),
      m_nDefaultTextPos(0), m_nDefaultSize(0), m_pBar(nullptr), m_pSkin(nullptr)
{}

CCustomizeToolbarDlg::~CCustomizeToolbarDlg() {}

void CCustomizeToolbarDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MOVE_DOWN, m_btnDown);
    DDX_Control(pDX, IDC_MOVE_UP, m_btnUp);
    DDX_Control(pDX, IDC_COMBO_ICONS, m_comboIcons);
    DDX_Control(pDX, IDC_COMBO_TEXT, m_comboText);
    DDX_Control(pDX, IDC_LIST_CURRENT, m_listCurrent);
    DDX_Control(pDX, IDC_LIST_AVAILABLE, m_listAvailable);
}

// Copies the layout but borrows the bar and its map, which have to outlive the dialog. Both arrays
// are appended to, so a repeated call needs them emptied first. With a null argument nothing
// changes.
void CCustomizeToolbarDlg::SetBarInfo(CAlphaToolBar* pBar,
                                      CMap<UINT, UINT, TBUTTONINFO*, TBUTTONINFO*>* pMap,
                                      CArray<UINT, UINT>* pCurrent, int nSize, int nTextPos,
                                      int nDefaultSize, int nDefaultTextPos)
{
    if (pMap == nullptr || pBar == nullptr || pCurrent == nullptr)
        return;
    m_pBar = pBar;
    m_pMap = pMap;
    m_nSize = nSize;
    m_nTextPos = nTextPos;
    m_nDefaultSize = nDefaultSize;
    m_nDefaultTextPos = nDefaultTextPos;
    m_pSkin = CAlphaHelper::m_pSkinObject;
    m_arrCurrent.Append(*pCurrent);

    POSITION pos = pMap->GetStartPosition();
    while (pos != nullptr) {
        UINT nCommandID = 0;
        TBUTTONINFO* pInfo = nullptr;
        pMap->GetNextAssoc(pos, nCommandID, pInfo);
        BOOL bOnBar = FALSE;
        // Commands found on the bar are left out, so a command starts in one list or the other.
        // The available ones come in the map's order, which is not sorted.
        for (INT_PTR i = 0; i < m_arrCurrent.GetSize() && !bOnBar; ++i)
            bOnBar = m_arrCurrent[i] == nCommandID;
        if (!bOnBar)
            m_arrAvailable.Add(nCommandID);
    }
}

BOOL CCustomizeToolbarDlg::OnInitDialog()
{
    // The base call attaches the control members through DoDataExchange, so the lists and boxes
    // cannot be used before it.
    CDialog::OnInitDialog();
    m_listAvailable.SetAvailable(TRUE);
    m_listCurrent.SetAvailable(FALSE);

    if (m_pSkin != nullptr) {
        m_pSkin->AddExcludeHwnd((long)m_listAvailable.GetSafeHwnd());
        m_pSkin->AddExcludeHwnd((long)m_listCurrent.GetSafeHwnd());
    }

    FillAvailableList();
    FillCurrentList();

    // Row index equals the ALPHABARTEXTPOS value.
    AddModuleString(m_comboText, IDS_TEXT_NONE);
    AddModuleString(m_comboText, IDS_TEXT_BOTTOM);
    AddModuleString(m_comboText, IDS_TEXT_RIGHT);
    AddModuleString(m_comboText, IDS_TEXT_SELECTIVE);
    AddModuleString(m_comboIcons, IDS_ICONS_LARGE);
    AddModuleString(m_comboIcons, IDS_ICONS_SMALL);
    SelectOptions();
    return TRUE;
}

void CCustomizeToolbarDlg::SelectOptions()
{
    // SetCurSel sends no selection change notification, so preparing the boxes does not rebuild
    // the bar.
    m_comboText.SetCurSel(m_nTextPos);
    if (m_nSize == ALPHABAR_SMALL)
        m_comboIcons.SetCurSel(1);
    else if (m_nSize == ALPHABAR_LARGE)
        m_comboIcons.SetCurSel(0);
}

void CCustomizeToolbarDlg::FillAvailableList()
{
    m_listAvailable.DeleteAllItems();
    m_listAvailable.Fill(m_pMap, &m_arrAvailable);
}

void CCustomizeToolbarDlg::FillCurrentList()
{
    // Emptied first, because a refill after a reset would otherwise repeat the old rows.
    m_listCurrent.DeleteAllItems();
    m_listCurrent.Fill(m_pMap, &m_arrCurrent);
}

// Moves the record from one list to the other; if it cannot be taken, nothing is put. The bar
// itself changes only when the caller goes on to ApplyToBar.
void CCustomizeToolbarDlg::AddButton(int nItem)
{
    TBUTTONINFO* pInfo = nullptr;
    if (m_listAvailable.TakeButton(nItem, FALSE, pInfo))
        m_listCurrent.PutButton(pInfo, -1);
}

void CCustomizeToolbarDlg::RemoveButton(int nItem)
{
    TBUTTONINFO* pInfo = nullptr;
    if (m_listCurrent.TakeButton(nItem, FALSE, pInfo))
        m_listAvailable.PutButton(pInfo, -1);
}

void CCustomizeToolbarDlg::MoveButtonUp()
{
    int nItem = m_listCurrent.GetNextItem(-1, LVNI_SELECTED);
    // Covers both no selection, which is -1, and the first row, which cannot go higher.
    if (nItem <= 0)
        return;
    TBUTTONINFO* pInfo = nullptr;
    if (!m_listCurrent.TakeButton(nItem, TRUE, pInfo))
        return;
    m_listCurrent.PutButton(pInfo, nItem - 1);
    m_listCurrent.SetFocus();
    m_listCurrent.SetItemState(nItem - 1, LVIS_SELECTED | LVIS_FOCUSED,
                               LVIS_SELECTED | LVIS_FOCUSED);
    m_listCurrent.EnsureVisible(nItem - 1, FALSE);
    UpdateMoveButtons();
}

void CCustomizeToolbarDlg::MoveButtonDown()
{
    int nItem = m_listCurrent.GetNextItem(-1, LVNI_SELECTED);
    if (nItem < 0 || nItem >= m_listCurrent.GetItemCount() - 1)
        return;
    TBUTTONINFO* pInfo = nullptr;
    if (!m_listCurrent.TakeButton(nItem, TRUE, pInfo))
        return;
    // Taking the row out moves its follower up to nItem, so nItem + 1 lies just behind that
    // follower: moving B in A, B, C gives A, C and then A, C, B.
    m_listCurrent.PutButton(pInfo, nItem + 1);
    m_listCurrent.SetFocus();
    m_listCurrent.SetItemState(nItem + 1, LVIS_SELECTED | LVIS_FOCUSED,
                               LVIS_SELECTED | LVIS_FOCUSED);
    m_listCurrent.EnsureVisible(nItem + 1, FALSE);
    // The new selection was set by code and sends no click, so the buttons are updated here.
    UpdateMoveButtons();
}

// The first row disables Up and the last disables Down; a single row disables both. Without a
// selection the buttons stay as they are.
void CCustomizeToolbarDlg::UpdateMoveButtons()
{
    int nItem = m_listCurrent.GetNextItem(-1, LVNI_SELECTED);
    if (nItem < 0)
        return;
    m_btnUp.EnableWindow(nItem != 0);
    m_btnDown.EnableWindow(nItem != m_listCurrent.GetItemCount() - 1);
}

// Reads the command order back from the list control, not from m_arrCurrent, which still holds the
// layout last given to SetBarInfo.
void CCustomizeToolbarDlg::ApplyToBar()
{
    if (m_pBar == nullptr)
        return;
    CArray<UINT, UINT> commands;
    m_listCurrent.GetCommandList(&commands);
    // A box without a selection keeps the value chosen before.
    int nIconRow = m_comboIcons.GetCurSel();
    if (nIconRow != CB_ERR)
        m_nSize = nIconRow == 0 ? ALPHABAR_LARGE : ALPHABAR_SMALL;
    int nTextRow = m_comboText.GetCurSel();
    if (nTextRow != CB_ERR)
        m_nTextPos = nTextRow;
    m_pBar->ResetToolBar(&commands, (ALPHABARSIZE)m_nSize, (ALPHABARTEXTPOS)m_nTextPos);
}

void CCustomizeToolbarDlg::OnDblClkAvailable(NMHDR*, LRESULT* pResult)
{
    OnAdd();
    *pResult = 0;
}

void CCustomizeToolbarDlg::OnDblClkCurrent(NMHDR*, LRESULT* pResult)
{
    OnRemove();
    *pResult = 0;
}

void CCustomizeToolbarDlg::OnClickCurrent(NMHDR*, LRESULT* pResult)
{
    UpdateMoveButtons();
    *pResult = 0;
}

void CCustomizeToolbarDlg::OnAdd()
{
    // Works on the selected row, so the button and a double click share this path.
    int nItem = m_listAvailable.GetNextItem(-1, LVNI_SELECTED);
    if (nItem < 0)
        return;
    AddButton(nItem);
    ApplyToBar();
}

void CCustomizeToolbarDlg::OnRemove()
{
    int nItem = m_listCurrent.GetNextItem(-1, LVNI_SELECTED);
    if (nItem < 0)
        return;
    RemoveButton(nItem);
    ApplyToBar();
}

void CCustomizeToolbarDlg::OnReset()
{
    if (m_pBar == nullptr)
        return;
    // The lists show the default bar too, so the next change starts from it.
    m_arrCurrent.RemoveAll();
    m_arrAvailable.RemoveAll();
    // Fills the arrays just emptied with the default layout and resets the bar itself, so no
    // ApplyToBar follows. The lists have to be refilled after this call, not before.
    m_pBar->BuildDefaultBar(this);
    m_nTextPos = m_nDefaultTextPos;
    m_nSize = m_nDefaultSize;
    SelectOptions();
    FillAvailableList();
    FillCurrentList();
}

void CCustomizeToolbarDlg::OnMoveUp()
{
    MoveButtonUp();
    ApplyToBar();
}

void CCustomizeToolbarDlg::OnMoveDown()
{
    MoveButtonDown();
    // Runs even when the row could not move; the bar is then rebuilt with the same order.
    ApplyToBar();
}

void CCustomizeToolbarDlg::OnOptionChange()
{
    ApplyToBar();
}
