// An editable one-column list of strings: the last row is always an empty row that turns into an
// entry when it gets text; entries are edited in place, deleted, moved up and down, and
// duplicates can be refused with a message. A header strip with a caption and a command toolbar
// sits against one side of the list.
#pragma once

#include <afxwin.h>
#include <afxext.h>

#include "OXGridList.h"

// Posted by the edit list to itself after its window is initialised.
#define WM_EDITLIST_POSTINIT 0x8084

// Host resources: the command toolbar, its commands (their strings give the tips after the first
// newline) and the duplicate-entry message.
#define IDR_OX_EDITLIST_TOOLS 26420
#define ID_OX_EDITLIST_NEW 26421
#define ID_OX_EDITLIST_DELETE 26422
#define ID_OX_EDITLIST_UP 26423
#define ID_OX_EDITLIST_DOWN 26424
#define IDS_OX_EDITLIST_DUPLICATE 26950

// The header keeps its caption in m_sText and handles the three window text messages itself, so
// SetWindowText and GetWindowText reach that member through them.
class AFX_EXT_CLASS COXEditListHeader : public CStatic {
public:
    COXEditListHeader();
    virtual ~COXEditListHeader();

    BOOL SetTextColor(COLORREF crText, BOOL bRedraw = TRUE);
    BOOL GetTextColor(COLORREF& crText) const;
    BOOL SetBorderColors(COLORREF crTopLeft, COLORREF crBottomRight, BOOL bRedraw = TRUE);
    BOOL GetBorderColors(COLORREF& crTopLeft, COLORREF& crBottomRight) const;
    void SetVertOriented(BOOL bVertOriented, BOOL bRedraw = TRUE);
    BOOL IsVertOriented() const { return m_bVertOriented; }

protected:
    COLORREF m_clrText;
    COLORREF m_clrBorderTopLeft;
    COLORREF m_clrBorderBottomRight;
    BOOL m_bVertOriented;
    CString m_sText;

    // Runs for a window created through the class and for an existing one that is subclassed; the
    // latter has already had its WM_CREATE, so OnCreate does not run for it.
    virtual void PreSubclassWindow() override;
    void RedrawNow();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    // This handler and the next two must agree on one string: MFC's GetWindowText asks for the
    // length first to size its buffer, so a shorter length would cut the caption.
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};

class AFX_EXT_CLASS COXEditList : public COXGridList {
public:
    // The values from 0 up come in threes, one group per side: value / 3 gives the side (0 top, 1
    // bottom, 2 left, 3 right) and value % 3 the place along it. TBP_LEFT_CENTER is 7, so side 2
    // and place 1. TBP_NONE has to be tested first, since -1 / 3 is 0 and would pass for the top.
    // Keep this order when adding values.
    enum EToolbarPosition {
        TBP_NONE = -1,
        TBP_TOP_LEFT = 0,
        TBP_TOP_CENTER = 1,
        TBP_TOP_RIGHT = 2,
        TBP_BOTTOM_LEFT = 3,
        TBP_BOTTOM_CENTER = 4,
        TBP_BOTTOM_RIGHT = 5,
        TBP_LEFT_TOP = 6,
        TBP_LEFT_CENTER = 7,
        TBP_LEFT_BOTTOM = 8,
        TBP_RIGHT_TOP = 9,
        TBP_RIGHT_CENTER = 10,
        TBP_RIGHT_BOTTOM = 11
    };
    static const EToolbarPosition TBP_FIRST;
    static const EToolbarPosition TBP_LAST;

    // With no arguments the toolbar goes to the top right, duplicates are refused and moving is
    // allowed.
    COXEditList(EToolbarPosition eToolbarPosition = TBP_TOP_RIGHT, BOOL bAllowDupplication = FALSE,
                BOOL bAllowMove = TRUE);
    virtual ~COXEditList();

    virtual void InitGrid() override;
    // Sets only the flag; rows already in the list are not checked again, so duplicates entered
    // earlier stay.
    void SetAllowDupplication(BOOL bAllowDupplication)
    {
        m_bAllowDupplication = bAllowDupplication;
    }
    BOOL GetAllowDupplication() const { return m_bAllowDupplication; }
    // The CString member copies the text, so the caller's buffer may be freed after the call.
    void SetDuplicateErrorMsg(LPCTSTR lpszMessage) { m_sDuplicateErrorMsg = lpszMessage; }
    void SetHeaderText(LPCTSTR lpszText);
    CString GetHeaderText() const { return m_sHeaderText; }
    // Points into this object: the caller must not delete it or use it after the list is gone.
    CToolBar* GetToolBar() { return &m_toolbar; }
    BOOL SetFlatToolbar(BOOL bFlat = TRUE);
    void PositionToolbar(EToolbarPosition eToolbarPosition);
    EToolbarPosition GetToolbarPosition() const { return m_eToolbarPosition; }
    BOOL OnIdle(LONG lCount = 0);
    BOOL EditNewItem();
    BOOL DeleteSelectedItems();
    BOOL MoveItemUp();
    BOOL MoveItemDown();
    BOOL SwapItems(int nItem1, int nItem2);
    virtual BOOL SortColumn(int nColumn) override;
    virtual void SetEditable(BOOL bEditable = TRUE, int nColumn = -1) override;
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    // MFC looks up the parent chain for a window that answers TRUE here, so the list stands in as
    // the frame of its own toolbar, and command updates for the buttons find the list instead of
    // the host's frame.
    virtual BOOL IsFrameWnd() const override { return TRUE; }

    virtual BOOL CanDelete() const;
    virtual BOOL CanMoveUp() const;
    virtual BOOL CanMoveDown() const;

protected:
    EToolbarPosition m_eToolbarPosition;
    BOOL m_bAllowDupplication;
    BOOL m_bAllowMove;
    BOOL m_bDeleting;
    CToolBar m_toolbar;
    COXEditListHeader m_header;
    CString m_sHeaderText;
    // A posted message waits until the thread pumps messages again, so code that runs straight
    // after creation still comes before WM_EDITLIST_POSTINIT is handled.
    BOOL m_bPostInitDone;
    CString m_sEditOldText;
    CString m_sDuplicateErrorMsg;
    int m_nItemImage;
    BOOL m_bEditable;

    virtual void AdjustEmptyChanged();
    int GetImagesWidth();
    static BOOL SetButtonCount(CToolBar& toolbar, int nCount);
    // Static because the list control calls it through a plain function pointer, without an
    // object; whatever it needs must arrive in the three parameters. A negative result puts the
    // first item before the second.
    static int CALLBACK EditListCompareProc(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);
    BOOL IsEditing() const;
    // The empty row takes an index of its own: three entries fill rows 0 to 2 and the empty row is
    // 3, so the item count is one more than the number of entries.
    void AppendEmptyRow();

    afx_msg BOOL OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // For this notification a non-zero *pResult forbids the edit, whereas at the end of an edit a
    // non-zero *pResult accepts the new text. A cancelled edit arrives there with a null text
    // pointer.
    afx_msg BOOL OnBeginlabeledit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnEndlabeledit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnNewItem();
    afx_msg void OnDeleteItem();
    afx_msg void OnUpdateDeleteItem(CCmdUI* pCmdUI);
    afx_msg void OnMoveItemUp();
    afx_msg void OnUpdateMoveItemUp(CCmdUI* pCmdUI);
    afx_msg void OnMoveItemDown();
    afx_msg void OnUpdateMoveItemDown(CCmdUI* pCmdUI);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    // Handled as window messages because the CListCtrl members merely send them, so rows added or
    // removed by a member call or by a direct message all pass through these three handlers.
    afx_msg LRESULT OnInsertItem(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDeleteItem(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDeleteAllItems(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPostInit(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
