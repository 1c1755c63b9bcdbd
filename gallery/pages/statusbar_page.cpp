// Status bar and history combo: two history combos with their floating toolbars
// in two places (the second with the reserved buttons shown, disabled), a frame
// whose status bar carries text, bitmap, coloured, own-font and progress panes,
// and one small status bar per bitmap placement, each with the same bitmap in a
// pane wide enough for it and in one too narrow. Extra: the first combo opened,
// its list over the page.
#include <afxext.h>
#include <afxwin.h>

#include <OXHistoryCombo.h>
#include <OXStatusBar.h>

#include <initializer_list>

#include "../gallery.h"
#include "statusbar_page_resource.h"

namespace {

// A pane's position here is the index that Build passes to SetPaneInfo, SetPaneText and the other
// pane calls, so reordering the list means renumbering those calls. The count 5 given to
// SetIndicators has to follow its length.
const UINT kIndicators[] = {IDS_SBPAGE_READY, IDS_SBPAGE_DISK, IDS_SBPAGE_COLOUR, IDS_SBPAGE_FONT,
                            IDS_SBPAGE_PROGRESS};

// Read as kPlacements[nOrientation - 1]: orientation 1 takes the first label and orientation 7 the
// last.
const char* const kPlacements[] = {"1  stretch",   "2  left",        "3  centre",    "4  right",
                                   "5  left, cut", "6  centre, cut", "7  right, cut"};

const char* const kHistory[] = {"C:\\Projects\\quarterly-report.txt",
                                "C:\\Projects\\budget-2027.csv", "D:\\Archive\\notes.txt",
                                "C:\\Windows\\win.ini"};

// A frame as a host would have it, with the extended status bar at its bottom.
class CStatusFrame : public CFrameWnd {
public:
    COXStatusBar m_bar;

    // Lays out the frame in a fixed order: the window, the client edit, the bar with its panes,
    // then the layout, and last the progress control. Returns FALSE if the frame, the bar or its
    // indicators cannot be made.
    BOOL Build(CWnd* pParent, const CRect& rect)
    {
        if (!Create(nullptr, "Frame with the status bar",
                    WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME, rect, pParent))
            return FALSE;
        // The empty rectangle is enough because RecalcLayout gives the window with the id
        // AFX_IDW_PANE_FIRST whatever area the bars leave free. With another id the edit would
        // stay at zero size.
        m_client.Create("EDIT", "The frame's client area.", WS_CHILD | WS_VISIBLE | ES_MULTILINE,
                        CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST);
        m_client.SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT));
        if (!m_bar.Create(this) || !m_bar.SetIndicators(kIndicators, 5))
            return FALSE;
        // The stretching pane takes the width left over by the four fixed ones, which ask for 20 +
        // 76 + 64 + 160 = 320 pixels before borders.
        m_bar.SetPaneInfo(0, IDS_SBPAGE_READY, SBPS_STRETCH, 60);
        m_bar.SetPaneInfo(1, IDS_SBPAGE_DISK, SBPS_NORMAL, 20);
        m_bar.SetPaneBitmap(1, IDB_SBPAGE_DISK, COXStatusBar::EO_CENTER, RGB(255, 0, 255));
        m_bar.SetPaneInfo(2, IDS_SBPAGE_COLOUR, SBPS_NORMAL, 76);
        m_bar.SetPaneText(2, "Coloured text", RGB(190, 20, 20));
        LOGFONT lf;
        memset(&lf, 0, sizeof(lf));
        // A negative height asks for a character height of 12 units; a positive one would be
        // matched against the whole cell, internal leading included.
        lf.lfHeight = -12;
        lf.lfWeight = FW_BOLD;
        lf.lfItalic = TRUE;
        lstrcpyA(lf.lfFaceName, "Tahoma");
        CFont font;
        font.CreateFontIndirect(&lf);
        // SetPaneInfo replaces id, style and width together, so the current style is read back and
        // handed in to keep it while the width changes.
        m_bar.SetPaneInfo(3, IDS_SBPAGE_FONT, m_bar.GetPaneStyle(3), 64);
        // The bar keeps a copy of the font.
        m_bar.SetPaneFont(3, &font);
        m_bar.SetPaneInfo(4, IDS_SBPAGE_PROGRESS, PANE_STYLE_PROGRESS, 160);
        m_bar.ActivatePaneTips(TRUE);
        m_bar.SetPaneTip(1, "The disk is ready");
        RecalcLayout();
        // The progress control needs the pane's place, which the layout has just
        // given it.
        m_bar.SetUpBar(4, 0, TRUE);
        m_bar.SetBarProgress(4, 0, 250, 150);
        return TRUE;
    }

private:
    CWnd m_client;
};

// The page lives on the heap and deletes itself when its window goes. The combos and small bars
// are plain members and end with it, while the frame is a separate heap object that manages its
// own lifetime.
class CStatusBarPage : public CWnd {
public:
    COXHistoryCombo m_rightCombo;
    COXHistoryCombo m_belowCombo{COXHistoryCombo::TBP_BOTTOM_LEFT};

    // The area comes as edges and CreateEx wants a position and a size, hence the subtractions. A
    // FALSE return leaves the clearing up to CreatePage.
    BOOL Build(HWND hParent, const RECT& area)
    {
        if (!CreateEx(0,
                      AfxRegisterWndClass(0, ::LoadCursorA(nullptr, IDC_ARROW),
                                          (HBRUSH)(COLOR_BTNFACE + 1)),
                      "status bar page", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, area.left,
                      area.top, area.right - area.left, area.bottom - area.top, hParent, nullptr))
            return FALSE;
        BuildCombos();

        Caption("A frame's status bar: text, bitmap, coloured, own-font and "
                "progress panes",
                10, 110, 700);
        // CFrameWnd deletes itself after its window is destroyed, so the frame has to come from
        // new and must not be a member or be deleted here.
        m_frame = new CStatusFrame;
        if (!m_frame->Build(this, CRect(10, 136, 790, 276)))
            return FALSE;

        Caption("Pane bitmaps in each placement: room to spare, and a pane too narrow", 10, 300,
                700);
        // The loop index counts from 0 and the orientations from 1. The bars start at y = 326 and
        // step by 32, so the seventh lies at 326 + 6 * 32 = 518.
        for (int i = 0; i < 7; i++)
            BuildPlacementBar(m_placements[i], i + 1, 326 + i * 32);
        return TRUE;
    }

protected:
    void Caption(const char* pszText, int x, int y, int width)
    {
        CreateCaption(m_hWnd, pszText, x, y, width);
    }

    // Adds the paths from the last to the first, so kHistory[0] is the most recent entry. The
    // limit of 8 leaves room for all four.
    void FillCombo(COXHistoryCombo& combo)
    {
        combo.SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT));
        combo.SetMaxHistoryCount(8);
        for (int i = 3; i >= 0; i--)
            combo.AddNewItem(kHistory[i]);
    }

    void BuildCombos()
    {
        Caption("History combo, toolbar at the right (centred)", 10, 10, 380);
        // For a drop-down combo the rectangle's height covers the opened list too, so the 160
        // pixels here are mostly list.
        m_rightCombo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                            CRect(10, 40, 290, 200), this, 101);
        FillCombo(m_rightCombo);

        Caption("Toolbar below, left edges aligned; all five buttons", 420, 10, 380);
        m_belowCombo.ShowButton(3);
        m_belowCombo.ShowButton(4);
        m_belowCombo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                            CRect(420, 40, 700, 200), this, 102);
        FillCombo(m_belowCombo);
        m_belowCombo.SetFlatToolbar(TRUE);
        // Nothing selected: the delete button shows disabled, as do the reserved
        // ones.
        m_belowCombo.SetCurSel(-1);
        m_belowCombo.SetWindowText("");
        // Called by hand once selection and text are settled, so the toolbars need not wait for an
        // idle turn of the message loop.
        m_rightCombo.OnIdle(0);
        m_belowCombo.OnIdle(0);
    }

    // Builds one bar with a label pane and two bitmap panes, 120 and 40 pixels wide. nOrientation
    // must lie in 1 to 7, as it picks the label, the child id (201 to 207) and the placement.
    void BuildPlacementBar(COXStatusBar& bar, int nOrientation, int y)
    {
        // An indicator id of 0 is a separator, so no string resource is loaded for these panes.
        const UINT indicators[] = {0, 0, 0};
        bar.Create(this, WS_CHILD | WS_VISIBLE, 200 + nOrientation);
        bar.SetIndicators(indicators, 3);
        bar.SetPaneInfo(0, 0, SBPS_NORMAL, 110);
        bar.SetPaneInfo(1, 0, SBPS_NORMAL, 120);
        bar.SetPaneInfo(2, 0, SBPS_NORMAL, 40);
        bar.SetPaneText(0, kPlacements[nOrientation - 1]);
        // The minimum height has to be set before CalcFixedLayout, which takes it into account in
        // the height used for MoveWindow. The page is no frame window, so no frame layout would
        // place the bar.
        bar.SendMessage(SB_SETMINHEIGHT, 26);
        const CSize size = bar.CalcFixedLayout(TRUE, TRUE);
        bar.MoveWindow(10, y, 320, size.cy);
        for (int nPane : {1, 2})
            bar.SetPaneBitmap(nPane, IDB_SBPAGE_BANNER, (COXStatusBar::EOrientation)nOrientation,
                              RGB(255, 0, 255));
    }

    afx_msg void OnDestroy()
    {
        // Destroying the frame's window also deletes the frame object, so m_frame must not be used
        // after this.
        if (m_frame != nullptr)
            m_frame->DestroyWindow();
        CWnd::OnDestroy();
    }
    afx_msg void OnNcDestroy()
    {
        // The base call detaches the handle and still uses the object, so the delete has to come
        // last and nothing may touch a member after it.
        CWnd::OnNcDestroy();
        delete this;
    }
    DECLARE_MESSAGE_MAP()

private:
    CStatusFrame* m_frame = nullptr;
    COXStatusBar m_placements[7];
};

BEGIN_MESSAGE_MAP(CStatusBarPage, CWnd)
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

HWND CreatePage(HWND hParent, const RECT& area)
{
    CStatusBarPage* pPage = new CStatusBarPage;
    if (!pPage->Build(hParent, area)) {
        pPage->DestroyWindow();
        return nullptr;
    }
    return pPage->m_hWnd;
}

int RenderExtras(HWND hPage, const char* pszFolder)
{
    // FromHandlePermanent finds only windows already tied to an MFC object and makes no temporary
    // wrapper. The cast relies on hPage coming from CreatePage.
    CStatusBarPage* pPage = static_cast<CStatusBarPage*>(CWnd::FromHandlePermanent(hPage));
    if (pPage == nullptr)
        return 0;
    COMBOBOXINFO info;
    memset(&info, 0, sizeof(info));
    // GetComboBoxInfo fails unless cbSize is filled in first. It is called for hwndList, the
    // drop-down list, which is a window apart from the combo.
    info.cbSize = sizeof(info);
    if (!::GetComboBoxInfo(pPage->m_rightCombo.m_hWnd, &info) || info.hwndList == nullptr)
        return 0;
    pPage->m_rightCombo.SetCurSel(1);
    pPage->m_rightCombo.ShowDropDown(TRUE);
    MSG msg;
    // Pumps messages for 20 rounds with a 5 ms sleep each, about 100 ms at least, so that the
    // opened list can appear and paint before the picture is taken.
    for (int i = 0; i < 20; i++) {
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::Sleep(5);
    }
    const int nWritten = RenderPopupPicture(::GetAncestor(hPage, GA_ROOT), info.hwndList, pszFolder,
                                            "statusbar-combo-open");
    // Closes the list again whether or not a picture was written; item 1 stays selected in the
    // combo.
    pPage->m_rightCombo.ShowDropDown(FALSE);
    return nWritten;
}

}  // namespace

QUARN_GALLERY_PAGE(statusbar, "Status bar and history combo", CreatePage, RenderExtras);
