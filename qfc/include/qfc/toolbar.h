// The toolbar bar over the common toolbar control. In TBBS_ button styles the TBSTATE_ENABLED
// bit means "disabled": hosts test and set TBBS_DISABLED.
#pragma once

#include <qfc/controlbar.h>
#include <qfc/toolbarctrl.h>

#define TBBS_BUTTON MAKELONG(TBSTYLE_BUTTON, 0)
#define TBBS_SEPARATOR MAKELONG(TBSTYLE_SEP, 0)
#define TBBS_CHECKBOX MAKELONG(TBSTYLE_CHECK, 0)
#define TBBS_GROUP MAKELONG(TBSTYLE_GROUP, 0)
#define TBBS_CHECKGROUP MAKELONG(TBSTYLE_CHECKGROUP, 0)
#define TBBS_DROPDOWN MAKELONG(TBSTYLE_DROPDOWN, 0)
#define TBBS_AUTOSIZE MAKELONG(TBSTYLE_AUTOSIZE, 0)
#define TBBS_NOPREFIX MAKELONG(TBSTYLE_NOPREFIX, 0)
#define TBBS_CHECKED MAKELONG(0, TBSTATE_CHECKED)
#define TBBS_PRESSED MAKELONG(0, TBSTATE_PRESSED)
#define TBBS_DISABLED MAKELONG(0, TBSTATE_ENABLED)
#define TBBS_INDETERMINATE MAKELONG(0, TBSTATE_INDETERMINATE)
#define TBBS_HIDDEN MAKELONG(0, TBSTATE_HIDDEN)
#define TBBS_WRAPPED MAKELONG(0, TBSTATE_WRAP)
#define TBBS_ELLIPSES MAKELONG(0, TBSTATE_ELLIPSES)
#define TBBS_MARKED MAKELONG(0, TBSTATE_MARKED)

#ifndef RT_TOOLBAR
#define RT_TOOLBAR MAKEINTRESOURCE(241)
#endif

class QFC_API CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    CSize m_sizeButton;
    CSize m_sizeImage;

    CToolBar();
    virtual ~CToolBar();

    // The CBRS_ bits stay in m_dwStyle; the control gets CCS_NOPARENTALIGN, CCS_NOMOVEY,
    // CCS_NODIVIDER and CCS_NORESIZE so that the frame places it.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT nID = AFX_IDW_TOOLBAR);

    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    // The docked height: the top and bottom borders share what the buttons leave over.
    void SetHeight(int cyHeight);
    // A type-241 resource (WORD version 1, image width, height, count, then the ids, 0 for a
    // separator) and the bitmap of the same name, both along the resource chain.
    BOOL LoadToolBar(LPCTSTR lpszResourceName);
    BOOL LoadToolBar(UINT nIDResource) { return LoadToolBar(MAKEINTRESOURCE(nIDResource)); }
    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    BOOL LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCE(nIDResource)); }
    BOOL SetBitmap(HBITMAP hbmImageWell);
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);

    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    virtual void GetItemRect(int nIndex, LPRECT lpRect) const;
    // MAKELONG(fsStyle, fsState ^ TBSTATE_ENABLED).
    UINT GetButtonStyle(int nIndex) const;
    // A button that changes is deleted and inserted again, which drops a TBIF_SIZE width.
    void SetButtonStyle(int nIndex, UINT nStyle);
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
    // The control sends its notifications to this window from now on.
    void SetOwner(CWnd* pOwnerWnd);

    CToolBarCtrl& GetToolBarCtrl() const { return *(CToolBarCtrl*)this; }

    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // Child windows first, then the buttons: a button's tool is its command id.
    virtual int OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

protected:
    HBITMAP m_hbmImageWell;

    // The control's button with TBSTATE_ENABLED inverted, straight from the control; a missing
    // button reads as all zero and is never written.
    void _GetButton(int nIndex, TBBUTTON* pButton) const;
    void _SetButton(int nIndex, TBBUTTON* pButton);
    BOOL AddReplaceBitmap(HBITMAP hbmImageWell);
    CSize CalcSize(BOOL bHorz) const;

    // The sizes sent straight to the control are kept too: the bar's height and borders are
    // computed from them.
    afx_msg LRESULT OnSetButtonSize(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetBitmapSize(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
