// The settings dialog: resizable, its controls kept in place by the layout manager.
#pragma once

#include <afxwin.h>

#include <OXLayoutManager.h>

#include "Settings.h"

class CSettingsDlg : public CDialog {
public:
    CSettingsDlg(const BrowserSettings& settings, CWnd* pParent);

    const BrowserSettings& GetSettings() const { return m_settings; }

protected:
    virtual BOOL OnInitDialog() override;
    virtual void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnBrowse();
    afx_msg void OnDestroy();
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    DECLARE_MESSAGE_MAP()

private:
    BrowserSettings m_settings;
    int m_nShowHidden;
    COXLayoutManager m_layout;
    CSize m_sizeMin;
};
