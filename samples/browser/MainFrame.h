// The browser's main window: the alpha toolbar, alpha menus with the toolbar's icons, an alpha
// list of the current folder's files and a status bar.
#pragma once

#include <afxext.h>

#include <AlphaListCtrl.h>
#include <AlphaMenu.h>
#include <AlphaToolBar.h>

#include <map>
#include <string>

#include "Settings.h"

// Where the program keeps its state: the settings file and the registry key of the toolbar's
// layout (under HKEY_CURRENT_USER).
struct BrowserStore {
    CString strSettingsFile;
    CString strRegistryKey;
};

// The shell's folder picker, starting at strFolder; FALSE when the user cancels.
BOOL PickFolder(CWnd* pOwner, const char* pszTitle, CString& strFolder);

class CBrowserToolBar : public CAlphaToolBar {
public:
    ALPHABARSIZE GetBarSize() const { return m_nBarSize; }
    ALPHABARTEXTPOS GetTextPos() const { return m_nTextPos; }
};

class CMainFrame : public CFrameWnd {
public:
    explicit CMainFrame(const BrowserStore& store);

    // Lists the folder's files, folders first; FALSE (and the list left as it was) when the
    // folder cannot be read.
    BOOL ListFolder(const CString& strFolder);
    // The settings file and the toolbar layout; the status line says how it went.
    BOOL SaveState();
    // Stores the toolbar's layout, as after each customization.
    BOOL SaveToolbar();

    const BrowserSettings& GetSettings() const { return m_settings; }
    void SetSettings(const BrowserSettings& settings);
    const CString& GetFolder() const { return m_strFolder; }
    // What the status line said at start-up: how the stored state was found.
    UINT GetStartNotice() const { return m_nStartNotice; }

    CBrowserToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
    CAlphaListCtrl m_wndList;

    static const char kToolbarValue[];

protected:
    virtual void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnFolderOpen();
    afx_msg void OnFolderUp();
    afx_msg void OnUpdateFolderUp(CCmdUI* pCmdUI);
    afx_msg void OnFolderHome();
    afx_msg void OnViewRefresh();
    afx_msg void OnViewCustomize();
    afx_msg void OnToolsSettings();
    afx_msg void OnSettingsSave();
    afx_msg void OnAppAbout();
    afx_msg void OnAppExit();
    afx_msg void OnListActivate(NMHDR* pNotify, LRESULT* pResult);
    afx_msg LRESULT OnStartNotice(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateToolBar();
    void LoadToolBar();
    void CreateMenus();
    BOOL CreateList();
    // The image of a file with this extension, from the shell's icon for its type.
    int ImageOf(const CString& strExtension);
    CString StartFolder() const;

    BrowserStore m_store;
    BrowserSettings m_settings;
    CString m_strFolder;
    UINT m_nStartNotice;
    CAlphaMenu m_menus[4];
    CImageList m_images;
    std::map<std::string, int> m_mapImages;
};
