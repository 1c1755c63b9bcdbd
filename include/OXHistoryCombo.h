// A drop-down combo box that keeps what the user entered, most recent first,
// without duplicates and up to a maximum, with a small floating toolbar beside
// it (add, delete, browse) and the history saved to and restored from the
// registry, automatically if asked.
#pragma once

#include <afxdlgs.h>
#include <afxext.h>
#include <afxwin.h>

class AFX_EXT_CLASS COXHistoryCombo : public CComboBox {
    DECLARE_DYNAMIC(COXHistoryCombo)

public:
    // Where the toolbar sits; the alignment words refer to the combo's edges.
    enum EToolbarPosition {
        TBP_NONE = 1,
        TBP_TOP_LEFT = 2,
        TBP_TOP_CENTER = 3,
        TBP_TOP_RIGHT = 4,
        TBP_BOTTOM_LEFT = 5,
        TBP_BOTTOM_CENTER = 6,
        TBP_BOTTOM_RIGHT = 7,
        TBP_LEFT_TOP = 8,
        TBP_LEFT_CENTER = 9,
        TBP_LEFT_BOTTOM = 10,
        TBP_RIGHT_TOP = 11,
        TBP_RIGHT_CENTER = 12,
        TBP_RIGHT_BOTTOM = 13
    };
    // The range of the enumeration: TBP_NONE to TBP_RIGHT_BOTTOM.
    static const EToolbarPosition TBP_FIRST;
    static const EToolbarPosition TBP_LAST;

    // The browse dialog's settings. The filter follows the file dialog's form:
    // '|' between description and pattern, "||" at the end.
    struct AFX_EXT_CLASS FileDialogParams {
        FileDialogParams();

        BOOL bOpenFileDialog;
        CString sDefExt;
        CString sFileName;
        DWORD dwFlags;
        CString sFilter;
        CWnd* pParentWnd;
        CString sInitialDir;
    };

    // The toolbar resource and its bitmap, and the tooltip strings of the
    // commands, belong to the application.
    COXHistoryCombo(EToolbarPosition eToolbarPosition = TBP_RIGHT_CENTER, BOOL bBorderGap = FALSE,
                    LPCTSTR lpszToolbarResource = MAKEINTRESOURCE(28022));
    virtual ~COXHistoryCombo();

    // Creates the toolbar as a sibling of the combo in pParentWnd (the combo's
    // parent when NULL), loads and places it, and restores the history when it
    // persists automatically.
    virtual void InitCombo(CWnd* pParentWnd = nullptr);

    void SetToolbarResource(LPCTSTR lpszToolbarResource);
    void SetToolbarResource(UINT nIDToolbarResource);
    void RefreshToolbar();
    void PositionToolbar(EToolbarPosition eToolbarPosition, BOOL bBorderGap = FALSE);
    EToolbarPosition GetToolbarPosition() const;
    // Positions 0 to 9 of the toolbar resource; others are ignored (never shown).
    void ShowButton(int nButton, BOOL bShow = TRUE);
    BOOL IsButtonShown(int nButton) const;
    int GetVisibleButtonCount() const;
    BOOL SetFlatToolbar(BOOL bFlat = TRUE);
    CToolBar* GetToolBar() const;

    // A negative maximum keeps everything.
    void SetMaxHistoryCount(int nMaxHistoryCount);
    int GetMaxHistoryCount() const;

    // The text (the edit field's when NULL or empty) moves to the top; TRUE when
    // it was new.
    virtual BOOL AddNewItem(LPCTSTR lpszItem = nullptr);
    // -1 deletes the selected item.
    virtual BOOL DeleteItem(int nIndex = -1);
    virtual BOOL BrowseItem();
    virtual BOOL CanAddNewItem() const;
    virtual BOOL CanDeleteItem() const;
    virtual BOOL CanBrowseItem() const;

    void SetFileDialogParams(BOOL bOpenFileDialog = TRUE, LPCTSTR lpszDefExt = nullptr,
                             LPCTSTR lpszFileName = nullptr,
                             DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                             LPCTSTR lpszFilter = nullptr, CWnd* pParentWnd = nullptr,
                             LPCTSTR lpszInitialDir = nullptr);

    // The history lives in one REG_SZ value of the key "HistoryCombo" under
    // <root>\Software\<company>\<application>, the items joined by '|'. An empty
    // company or application name takes the application object's registry key or
    // profile name.
    BOOL SaveContents(LPCTSTR lpszValueName, LPCTSTR lpszCompany = nullptr,
                      LPCTSTR lpszApplication = nullptr, HKEY hKeyRoot = HKEY_CURRENT_USER,
                      BOOL bAddCurrent = TRUE);
    BOOL RestoreContents(LPCTSTR lpszValueName, LPCTSTR lpszCompany = nullptr,
                         LPCTSTR lpszApplication = nullptr, HKEY hKeyRoot = HKEY_CURRENT_USER,
                         BOOL bSelectFirst = TRUE);
    // Restores under HKEY_CURRENT_USER now (or when the window is created) and
    // saves there when the window is destroyed.
    BOOL SetAutoPersistent(LPCTSTR lpszValueName, LPCTSTR lpszCompany = nullptr,
                           LPCTSTR lpszApplication = nullptr);
    void RemoveAutoPersistent();

    // For the host's idle processing: updates the toolbar buttons when lCount is
    // 0.
    BOOL OnIdle(LONG lCount = 0);

    // The toolbar, owned by the combo, takes the combo as the target of its
    // command updates.
    virtual BOOL IsFrameWnd() const override;

protected:
    EToolbarPosition m_eToolbarPosition;
    BOOL m_bBorderGap;
    int m_nMaxHistoryCount;
    CToolBar* m_pToolbar;
    BOOL m_arrShowButton[10];
    LPCTSTR m_lpszToolbarResource;
    BOOL m_bAutoPersistent;
    CString m_sCompany;
    CString m_sApplication;
    CString m_sValueName;
    FileDialogParams m_fileDialogParams;

    virtual void PreSubclassWindow() override;

    CString GetContents();
    void SetContents(LPCTSTR lpszContents);
    void RemoveButtons();
    static BOOL SaveContentsToRegistry(HKEY hKeyRoot, LPCTSTR lpszCompany, LPCTSTR lpszApplication,
                                       LPCTSTR lpszValueName, LPCTSTR lpszContents);
    // Missing keys or values, and values that are not REG_SZ, read as an empty
    // history.
    static BOOL LoadContentsFromRegistry(HKEY hKeyRoot, LPCTSTR lpszCompany,
                                         LPCTSTR lpszApplication, LPCTSTR lpszValueName,
                                         CString& strContents);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    afx_msg void OnNew();
    afx_msg void OnUpdateNew(CCmdUI* pCmdUI);
    afx_msg void OnDelete();
    afx_msg void OnUpdateDelete(CCmdUI* pCmdUI);
    afx_msg void OnBrowse();
    afx_msg void OnUpdateBrowse(CCmdUI* pCmdUI);
    afx_msg void OnReserved1();
    afx_msg void OnUpdateReserved1(CCmdUI* pCmdUI);
    afx_msg void OnReserved2();
    afx_msg void OnUpdateReserved2(CCmdUI* pCmdUI);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnToolbarCommand(UINT nID);
    afx_msg void OnToolbarUpdateUI(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    // FALSE without a value name or a company name; empty names fall back to the
    // application's.
    BOOL ResolveNames(LPCTSTR lpszValueName, LPCTSTR lpszCompany, LPCTSTR lpszApplication,
                      CString& strCompany, CString& strApplication) const;
    void TrimHistory();
};
