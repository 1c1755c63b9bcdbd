/*
 * Lets a common control serve as a view: the window itself is the list or tree control, while the
 * object stays a CView with a document. The constructors name the control class, PreCreateWindow
 * puts it into the creation data, and painting is left to the control instead of OnDraw. While a
 * view's window is being destroyed, image lists that a CImageList object still holds are taken
 * back from it.
 */
#include <afxcview.h>

#include <qfc/ctlinit.h>

IMPLEMENT_DYNAMIC(CCtrlView, CView)
IMPLEMENT_DYNCREATE(CListView, CCtrlView)
IMPLEMENT_DYNCREATE(CTreeView, CCtrlView)

BEGIN_MESSAGE_MAP(CCtrlView, CView)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CListView, CCtrlView)
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CTreeView, CCtrlView)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CCtrlView::CCtrlView(LPCTSTR lpszClass, DWORD dwStyle)
    : m_strClass(lpszClass), m_dwDefaultStyle(dwStyle)
{}

// A caller who passes the default view style without WS_BORDER gets m_dwDefaultStyle with the
// border taken out too.
BOOL CCtrlView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.lpszClass = m_strClass;
    // The control classes must be registered before the window is made, or its creation fails.
    QfcInitCommonControls(ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES);
    // WS_BORDER does not count when deciding whether the caller asked for the default style.
    if ((cs.style | WS_BORDER) == AFX_WS_DEFAULT_VIEW)
        cs.style = m_dwDefaultStyle & (cs.style | ~WS_BORDER);
    return CView::PreCreateWindow(cs);
}

void CCtrlView::OnDraw(CDC*) {}

void CCtrlView::OnPaint()
{
    // The control paints itself.
    Default();
}

CListView::CListView() : CCtrlView(WC_LISTVIEWA, AFX_WS_DEFAULT_VIEW) {}

void CListView::RemoveImageList(int nImageList)
{
    HIMAGELIST h = (HIMAGELIST)Send(LVM_GETIMAGELIST, nImageList, 0);
    // A permanent wrapper means a program object holds the list, so the control has to let go of
    // it.
    if (CImageList::FromHandlePermanent(h) != nullptr)
        Send(LVM_SETIMAGELIST, nImageList, 0);
}

void CListView::OnNcDestroy()
{
    RemoveImageList(LVSIL_NORMAL);
    RemoveImageList(LVSIL_SMALL);
    RemoveImageList(LVSIL_STATE);
    CCtrlView::OnNcDestroy();
}

CTreeView::CTreeView() : CCtrlView(WC_TREEVIEWA, AFX_WS_DEFAULT_VIEW) {}

void CTreeView::RemoveImageList(int nImageList)
{
    HIMAGELIST h = (HIMAGELIST)Send(TVM_GETIMAGELIST, nImageList, 0);
    if (CImageList::FromHandlePermanent(h) != nullptr)
        Send(TVM_SETIMAGELIST, nImageList, 0);
}

void CTreeView::OnDestroy()
{
    RemoveImageList(TVSIL_NORMAL);
    RemoveImageList(TVSIL_STATE);
    CCtrlView::OnDestroy();
}
