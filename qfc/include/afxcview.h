// Views that are a common control: the control is the view's own window.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

class QFC_API CCtrlView : public CView {
    DECLARE_DYNAMIC(CCtrlView)
public:
    CString m_strClass;
    DWORD m_dwDefaultStyle;

    CCtrlView(LPCTSTR lpszClass, DWORD dwStyle);

    // The control's class; the default view style becomes the control's default style.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    virtual void OnDraw(CDC* pDC) override;

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};

class QFC_API CListView : public CCtrlView {
    DECLARE_DYNCREATE(CListView)
public:
    CListView();

    CListCtrl& GetListCtrl() const { return *(CListCtrl*)this; }

protected:
    // Takes a permanent image list back out of the control before the control destroys it.
    void RemoveImageList(int nImageList);
    afx_msg void OnNcDestroy();
    DECLARE_MESSAGE_MAP()
};

class QFC_API CTreeView : public CCtrlView {
    DECLARE_DYNCREATE(CTreeView)
public:
    CTreeView();

    CTreeCtrl& GetTreeCtrl() const { return *(CTreeCtrl*)this; }

protected:
    void RemoveImageList(int nImageList);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
