/*
 * Lets the user edit a copy of the settings: the constructor takes the copy, DoDataExchange moves
 * values between it and the controls, and the caller reads it back through GetSettings.
 * OnInitDialog measures the dialog before the layout manager takes over its controls, and
 * OnGetMinMaxInfo then enforces that size as the minimum.
 */
#include "SettingsDlg.h"

#include "MainFrame.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CSettingsDlg, CDialog)
    ON_BN_CLICKED(IDC_BROWSE, OnBrowse)
    ON_WM_DESTROY()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CSettingsDlg::CSettingsDlg(const BrowserSettings& settings, CWnd* pParent)
    : CDialog(IDD_SETTINGS, pParent), m_settings(settings),
      m_nShowHidden(settings.bShowHidden ? 1 : 0), m_sizeMin(0, 0)
{}

BOOL CSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // No smaller than designed.
    CRect rect;
    GetWindowRect(&rect);
    m_sizeMin = rect.Size();

    m_layout.Attach(this);
    m_layout.AddAllChildren(TRUE);
    // The folder field stretches between its label and Browse, which keeps to the right edge.
    m_layout.TieChild(IDC_FOLDER, OXLS_LEFT, OXLT_OPPOSITE, IDC_FOLDER_LABEL);
    m_layout.TieChild(IDC_FOLDER, OXLS_RIGHT, OXLT_OPPOSITE, IDC_BROWSE);
    m_layout.TieChild(IDC_BROWSE, OXLS_RIGHT, OXLT_SAME);
    m_layout.RemoveConstraint(IDC_BROWSE, OXLS_LEFT);
    // The notes take the rest; OK and Cancel stay at the bottom right.
    m_layout.TieChild(IDC_NOTES, OXLS_RIGHT | OXLS_BOTTOM, OXLT_SAME);
    // Tying right and bottom while dropping left and top makes these buttons move with the corner
    // instead of stretching.
    for (UINT nID : {IDOK, IDCANCEL}) {
        m_layout.TieChild(nID, OXLS_RIGHT | OXLS_BOTTOM, OXLT_SAME);
        m_layout.RemoveConstraint(nID, OXLS_LEFT | OXLS_TOP);
    }
    m_layout.RedrawLayout();
    return TRUE;
}

void CSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FOLDER, m_settings.strStartFolder);
    DDV_MaxChars(pDX, m_settings.strStartFolder, MAX_PATH - 1);
    DDX_Check(pDX, IDC_SHOWHIDDEN, m_nShowHidden);
    DDX_Text(pDX, IDC_NOTES, m_settings.strNotes);
    // Runs in both directions; when the controls are being filled it only repeats what the
    // constructor derived.
    m_settings.bShowHidden = m_nShowHidden != 0;
}

void CSettingsDlg::OnBrowse()
{
    CString strFolder;
    GetDlgItemText(IDC_FOLDER, strFolder);
    if (PickFolder(this, "Choose the start folder", strFolder))
        SetDlgItemText(IDC_FOLDER, strFolder);
}

void CSettingsDlg::OnDestroy()
{
    m_layout.Detach();
    CDialog::OnDestroy();
}

void CSettingsDlg::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    // This message already arrives while the window is being created, before OnInitDialog has
    // measured it; the zero size from the constructor then leaves the system's limits alone.
    if (m_sizeMin.cx > 0) {
        lpMMI->ptMinTrackSize.x = m_sizeMin.cx;
        lpMMI->ptMinTrackSize.y = m_sizeMin.cy;
    }
}
