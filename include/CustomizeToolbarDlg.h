// The alpha toolbar's customization dialog (template 141): two button lists, the moves between
// and within them, and the label and icon options. Every change goes to the live bar at once.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>
#include <afxtempl.h>

#include "AlphaToolBarTypes.h"
#include "ToolbarButtonList.h"

// Forward declarations are enough here because the dialog holds only pointers to these two types;
// code that calls through them needs the full definitions.
class CAlphaToolBar;
class CWbocx;

class AFX_EXT_CLASS CCustomizeToolbarDlg : public CDialog {
    DECLARE_DYNAMIC(CCustomizeToolbarDlg)

public:
    explicit CCustomizeToolbarDlg(CWnd* pParent = nullptr);
    virtual ~CCustomizeToolbarDlg();

    virtual void SetBarInfo(CAlphaToolBar* pBar, CMap<UINT, UINT, TBUTTONINFO*, TBUTTONINFO*>* pMap,
                            CArray<UINT, UINT>* pCurrent, int nSize, int nTextPos, int nDefaultSize,
                            int nDefaultTextPos);
    virtual void AddButton(int nItem);
    virtual void RemoveButton(int nItem);
    virtual void MoveButtonUp();
    virtual void MoveButtonDown();
    virtual void UpdateMoveButtons();
    virtual void FillAvailableList();
    virtual void FillCurrentList();
    virtual void ApplyToBar();

    // The base version in MFC calls DoDataExchange, so controls bound there can be filled or
    // selected only after the base call.
    virtual BOOL OnInitDialog() override;

protected:
    CButton m_btnDown;
    CButton m_btnUp;
    CComboBox m_comboIcons;
    CComboBox m_comboText;
    CToolbarButtonList m_listCurrent;
    CToolbarButtonList m_listAvailable;
    // Only a pointer, so the map itself lives outside the dialog and has to stay alive for as long
    // as the dialog uses it.
    CMap<UINT, UINT, TBUTTONINFO*, TBUTTONINFO*>* m_pMap;
    int m_nTextPos;
    int m_nSize;
    // The defaults are held apart from the current values, so changing an option does not lose
    // them.
    int m_nDefaultTextPos;
    int m_nDefaultSize;
    // Unlike the map, these id arrays belong to the dialog, so reordering them leaves a caller's
    // array as it was.
    CArray<UINT, UINT> m_arrCurrent;
    CArray<UINT, UINT> m_arrAvailable;
    CAlphaToolBar* m_pBar;
    CWbocx* m_pSkin;

    virtual void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnDblClkAvailable(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnDblClkCurrent(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnClickCurrent(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnAdd();
    afx_msg void OnRemove();
    afx_msg void OnReset();
    afx_msg void OnMoveUp();
    afx_msg void OnMoveDown();
    afx_msg void OnOptionChange();
    DECLARE_MESSAGE_MAP()

private:
    void SelectOptions();
};
