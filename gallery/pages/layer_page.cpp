// A host written on the class-library layer's plain wrappers alone: a frame with a toolbar
// loaded from a resource, a status bar, a tree view and a list view, and a modal dialog.
#include <afxext.h>
#include <afxcview.h>

#include <string>

#include "../gallery.h"
#include "layer_resource.h"
#include "capture/capture.h"

namespace {

// Pane 0 is the separator, the stretching pane that receives the message text; pane 1 takes its
// text and width from the string resource. The count 2 passed to SetIndicators must follow this
// array.
const UINT kIndicators[] = {ID_SEPARATOR, IDS_LAYER_READY};
const int kTreeWidth = 190;

// Views pick their control styles as any host's views do.
class LayerListView : public CListView {
    // CreateView makes the view from its runtime class, which needs this dynamic creation support.
    DECLARE_DYNCREATE(LayerListView)
public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        // The style is added before the window exists, so the control is created in report mode
        // from the start.
        cs.style |= LVS_REPORT | LVS_SHOWSELALWAYS;
        return CListView::PreCreateWindow(cs);
    }
};

IMPLEMENT_DYNCREATE(LayerListView, CListView)

class LayerTreeView : public CTreeView {
    DECLARE_DYNCREATE(LayerTreeView)
public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        cs.style |= TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS | TVS_SHOWSELALWAYS;
        return CTreeView::PreCreateWindow(cs);
    }
};

IMPLEMENT_DYNCREATE(LayerTreeView, CTreeView)

// The frame's pane is the list view; the tree view takes the left part of it.
class LayerFrame : public CFrameWnd {
public:
    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
    // Not owned: a view deletes itself with its window. It stays null until CreateLayerPage makes
    // the tree, and RecalcLayout already runs before that.
    CTreeView* m_pTree = nullptr;

    // The base class first gives the list view all the space the bars leave, then this splits it.
    // With 800 pixels left over, the tree gets the first 190 and the list the other 610. Since
    // each pass starts again from the base layout, the list does not shrink from call to call.
    void RecalcLayout(BOOL bNotify = TRUE) override
    {
        CFrameWnd::RecalcLayout(bNotify);
        CWnd* pList = GetDlgItem(AFX_IDW_PANE_FIRST);
        if (m_pTree == nullptr || pList == nullptr)
            return;
        CRect rect;
        pList->GetWindowRect(&rect);
        // GetWindowRect answers in screen coordinates, while MoveWindow on a child expects those
        // of the parent's client area.
        ScreenToClient(&rect);
        m_pTree->MoveWindow(rect.left, rect.top, kTreeWidth, rect.Height());
        pList->MoveWindow(rect.left + kTreeWidth, rect.top, rect.Width() - kTreeWidth,
                          rect.Height());
    }

protected:
    // The empty body still matters: having a handler in the message map is what makes the
    // framework enable the button. The same holds for OnSave, whose update handler sets only the
    // check mark.
    afx_msg void OnNew() {}
    afx_msg void OnSave() {}
    afx_msg void OnAbout()
    {
        CDialog dialog(IDD_LAYER_ABOUT, this);
        dialog.DoModal();
    }
    afx_msg void OnUpdateOpen(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    afx_msg void OnUpdateSave(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(LayerFrame, CFrameWnd)
    ON_COMMAND(ID_LAYER_NEW, OnNew)
    ON_COMMAND(ID_LAYER_SAVE, OnSave)
    ON_COMMAND(ID_LAYER_ABOUT, OnAbout)
    ON_UPDATE_COMMAND_UI(ID_LAYER_OPEN, OnUpdateOpen)
    ON_UPDATE_COMMAND_UI(ID_LAYER_SAVE, OnUpdateSave)
END_MESSAGE_MAP()

void FillViews(CTreeCtrl& tree, CListCtrl& list)
{
    HTREEITEM hRoot = tree.InsertItem("Layer");
    for (const char* name : {"Device contexts", "Image lists", "Control bars", "Frames and views"})
        tree.InsertItem(name, hRoot);
    // Expanding comes after the children are inserted, as an item without children has nothing to
    // expand.
    tree.Expand(hRoot, TVE_EXPAND);
    tree.SelectItem(tree.GetChildItem(hRoot));

    list.InsertColumn(0, "Class", LVCFMT_LEFT, 150);
    list.InsertColumn(1, "Wraps", LVCFMT_LEFT, 220);
    const char* const rows[][2] = {
        {"CToolBar", "ToolbarWindow32"}, {"CStatusBar", "msctls_statusbar32"},
        {"CListView", "SysListView32"},  {"CTreeView", "SysTreeView32"},
        {"CDialog", "#32770"},
    };
    // The bound is written out by hand and must match the number of entries in rows.
    for (int i = 0; i < 5; i++) {
        list.InsertItem(i, rows[i][0]);
        list.SetItemText(i, 1, rows[i][1]);
    }
    list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

HWND CreateLayerPage(HWND parent, const RECT& area)
{
    CCreateContext context;
    // The frame creates this view as its main pane during Create, under the ID AFX_IDW_PANE_FIRST.
    context.m_pNewViewClass = RUNTIME_CLASS(LayerListView);
    // The frame deletes itself when its window goes, and also when Create fails, so no path here
    // calls delete.
    LayerFrame* pFrame = new LayerFrame;
    CRect rect(area);
    if (!pFrame->Create(nullptr, "layer", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect,
                        CWnd::FromHandle(parent), nullptr, 0, &context))
        return nullptr;
    CListView* pList = static_cast<CListView*>(pFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
    pFrame->SetActiveView(pList, FALSE);

    CCreateContext treeContext;
    treeContext.m_pNewViewClass = RUNTIME_CLASS(LayerTreeView);
    // The ID must differ from the list's, because RecalcLayout finds the list by
    // AFX_IDW_PANE_FIRST. If creation fails the pointer stays null, the list keeps the full width
    // and neither view is filled.
    pFrame->m_pTree =
        static_cast<CTreeView*>(pFrame->CreateView(&treeContext, AFX_IDW_PANE_FIRST + 1));

    if (!pFrame->m_wndToolBar.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS) ||
        !pFrame->m_wndToolBar.LoadToolBar(IDR_LAYER_FRAME) ||
        !pFrame->m_wndStatusBar.Create(pFrame) ||
        !pFrame->m_wndStatusBar.SetIndicators(kIndicators, 2)) {
        // This also deletes the frame object, so pFrame must not be used afterwards.
        pFrame->DestroyWindow();
        return nullptr;
    }
    pFrame->m_wndStatusBar.SetPaneText(0, "A frame, bars and views on the layer");

    if (pFrame->m_pTree != nullptr)
        FillViews(pFrame->m_pTree->GetTreeCtrl(), pList->GetListCtrl());
    // One idle pass: Open disabled by its update handler, Save checked, New and About enabled
    // by their command handlers.
    pFrame->m_wndToolBar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    // The tree and the bars were added after the layout done during Create, so the panes have to
    // be placed again.
    pFrame->RecalcLayout();
    return pFrame->m_hWnd;
}

// Captures itself once shown, then ends.
class LayerDialog : public CDialog {
public:
    LayerDialog(CWnd* pParent, const std::string& path)
        : CDialog(IDD_LAYER_ABOUT, pParent), m_path(path)
    {}

    bool m_bCaptured = false;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        SetDlgItemText(IDC_LAYER_NAME, "modal, through CDialog::DoModal");
        // OnInitDialog runs before the dialog is visible. The 200 ms delay lets the modal loop
        // show and paint it before the capture.
        SetTimer(1, 200, nullptr);
        return TRUE;
    }

    afx_msg void OnTimer(UINT)
    {
        // Stopped first, so that the capture runs once.
        KillTimer(1);
        m_bCaptured = quarn::CaptureWindowToPng(m_hWnd, m_path);
        // The result is IDOK whether or not the capture worked, which is why RenderLayerDialog
        // checks m_bCaptured as well. That check also covers a dialog closed with OK before the
        // timer fires.
        EndDialog(IDOK);
    }
    DECLARE_MESSAGE_MAP()

private:
    std::string m_path;
};

BEGIN_MESSAGE_MAP(LayerDialog, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

int RenderLayerDialog(HWND page, const char* folder)
{
    std::string path = std::string(folder) + "/layer-dialog.png";
    LayerDialog dialog(CWnd::FromHandle(page), path);
    if (dialog.DoModal() != IDOK || !dialog.m_bCaptured)
        return 0;
    ReportPicture(path.c_str());
    return 1;
}

}  // namespace

QUARN_GALLERY_PAGE(layer, "Class library: frame, views", CreateLayerPage, RenderLayerDialog);
