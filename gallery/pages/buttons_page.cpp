// Bitmap and alpha buttons: every look of the bitmap button (normal, track at rest and under the
// mouse, hyper link, drop-down, disabled, toggle off, on and indeterminate, pseudo-disabled,
// pressed, focused), alignments of image and caption with a wrapped caption and a button sized
// to its content, and alpha buttons plain, in the track look's states, disabled and focused,
// and with faces drawn by the skin control.
#include <afxwin.h>
#include <afxdisp.h>

#include <AlphaButton.h>
#include <AlphaHelper.h>
#include <Wbocx.h>

#include <memory>
#include <vector>

#include "../gallery.h"
#include "buttons_page_resource.h"

namespace {

// Passed to LoadBitmap as the mask colour of the button bitmaps.
const COLORREF kMask = RGB(255, 0, 255);
const int kWidth = 124;
const int kGap = 8;
// The module's 16-pixel alpha icons.
const UINT kAlphaIcons[] = {216, 217, 223, 224, 226, 227};

// A button that paints in a state the page fixes: under the mouse, pressed or focused.
template <class Base>
class CShownButton : public Base {
public:
    // Owner-draw flags added at each paint. The control itself is not pressed or focused, so
    // several buttons can show such states at once.
    UINT m_nExtraState = 0;
    BOOL m_bHot = FALSE;

    // Works on a copy, so the caller's structure stays as it was, and only adds flags to the real
    // state. The prefix this-> is needed because m_bMouseOver belongs to a base class that depends
    // on the template parameter.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        if (m_bHot)
            this->m_bMouseOver = TRUE;
        DRAWITEMSTRUCT dis = *lpDrawItemStruct;
        dis.itemState |= m_nExtraState;
        Base::DrawItem(&dis);
    }
};

using CShownBitmapButton = CShownButton<COXBitmapButton>;
using CShownAlphaButton = CShownButton<CAlphaButton>;

// Lays out rows of six cells and owns the buttons in them. PostNcDestroy deletes the object, so it
// must be created with new.
class CButtonsPage : public CWnd {
public:
    // Works down the page with y: captions at 8, 168, 296 and 386, button rows at 32, 98, 192, 320
    // and 410. Only a failure to create the page window gives FALSE.
    BOOL Build(HWND hParent, const RECT& area)
    {
        // The class has no background brush because OnEraseBkgnd paints the whole client area.
        LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), nullptr);
        if (!CreateEx(0, cls, "buttons", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, area.left,
                      area.top, area.right - area.left, area.bottom - area.top, hParent, nullptr))
            return FALSE;
        int y = 8;
        CreateCaption(m_hWnd, "Bitmap button looks", 10, y, 400);
        y += 24;
        const char* const looks[] = {"Normal",     "Track, at rest", "Track, hot",
                                     "Hyper link", "Drop-down",      "Disabled"};
        for (int i = 0; i < 6; ++i) {
            COXBitmapButton& button = Add(looks[i], Cell(i, y, 40), IDB_BUTTONS_OPEN16, 0);
            Label(looks[i], i, y + 42);
            if (i == 1 || i == 2)
                button.SetTrackLook(TRUE);
            // Add returns the base type, so the fixed states are reached through m_buttons.back(),
            // which is the button just added.
            if (i == 2)
                m_buttons.back()->m_bHot = TRUE;
            if (i == 3) {
                // Kept for OnEraseBkgnd, which paints the white strip around this cell.
                m_hyper = CRect(Cell(i, y, 40));
                button.SetHyperLook(TRUE);
                button.SetTextColor(RGB(0, 60, 200));
            }
            if (i == 4)
                button.SetStyleEx(BXS_DROPDOWN, FALSE);
            if (i == 5)
                button.EnableWindow(FALSE);
        }
        y += 66;
        const char* const states[] = {"Toggle, off",     "Toggle, on", "Indeterminate",
                                      "Pseudo-disabled", "Pressed",    "Focused"};
        for (int i = 0; i < 6; ++i) {
            COXBitmapButton& button = Add(states[i], Cell(i, y, 40), IDB_BUTTONS_OPEN16, 0);
            Label(states[i], i, y + 42);
            if (i <= 2)
                button.SetStyleEx(BXS_TOGGLE | BXS_TOGGLE_3STATE, FALSE);
            if (i == 1)
                button.SetStateEx(BXST_CHECKED, FALSE);
            if (i == 2)
                button.SetStateEx(BXST_CHECKED | BXST_INDETERMINATE, FALSE);
            // The mode is already on when EnableWindow is called, unlike for the Disabled button
            // in the first row.
            if (i == 3) {
                button.SetPseudoDisableMode(TRUE);
                button.EnableWindow(FALSE);
            }
            if (i == 4)
                m_buttons.back()->m_nExtraState = ODS_SELECTED;
            if (i == 5)
                m_buttons.back()->m_nExtraState = ODS_FOCUS;
        }

        y += 70;
        CreateCaption(m_hWnd, "Alignments, a wrapped caption, a button sized to its content", 10, y,
                      500);
        y += 24;
        struct Alignment {
            const char* pszLabel;
            const char* pszText;
            DWORD dwStyle;
        };
        // The styles share bits: BS_CENTER is BS_LEFT and BS_RIGHT together, and BS_VCENTER is
        // BS_TOP and BS_BOTTOM together. Each row therefore names one horizontal or vertical
        // choice in full and does not add to another.
        const Alignment alignments[] = {
            {"Left, centred", "Open", BS_LEFT | BS_VCENTER},
            {"Right, centred", "Open", BS_RIGHT | BS_VCENTER},
            {"Top", "Open", BS_CENTER | BS_TOP},
            {"Bottom", "Open", BS_CENTER | BS_BOTTOM},
            {"Wrapped caption", "Open the folder of the current project",
             BS_LEFT | BS_VCENTER | BS_MULTILINE},
        };
        for (int i = 0; i < 5; ++i) {
            Add(alignments[i].pszText, Cell(i, y, 76), IDB_BUTTONS_OPEN32, alignments[i].dwStyle);
            Label(alignments[i].pszLabel, i, y + 78);
        }
        COXBitmapButton& fitted =
            Add("Fits", Cell(5, y, 76), IDB_BUTTONS_OPEN32, BS_CENTER | BS_TOP);
        // Called after Add has set the font and the bitmap, since the content decides the size.
        // The label keeps its place under the full cell.
        fitted.SizeToContent();
        Label("Sized to content", 5, y + 78);

        y += 104;
        CreateCaption(m_hWnd, "Alpha buttons", 10, y, 400);
        y += 24;
        const char* const alphas[] = {"Plain",          "Track, at rest", "Track, hot",
                                      "Track, pressed", "Disabled",       "Focused: no mark"};
        // AddAlpha returns the derived type, so the fixed states can be set directly. Column i
        // also picks the icon, so kAlphaIcons needs at least six entries.
        for (int i = 0; i < 6; ++i) {
            CShownAlphaButton& button = AddAlpha(alphas[i], Cell(i, y, 40), kAlphaIcons[i]);
            Label(alphas[i], i, y + 42);
            if (i >= 1 && i <= 3)
                button.SetTrackLook(TRUE);
            if (i == 2)
                button.m_bHot = TRUE;
            if (i == 3)
                button.m_nExtraState = ODS_SELECTED;
            if (i == 4)
                button.EnableWindow(FALSE);
            if (i == 5)
                button.m_nExtraState = ODS_FOCUS;
        }

        y += 66;
        // The buttons keep their own copy of the skin object; the global goes back to none.
        AfxEnableControlContainer();
        // A hidden 1 by 1 child, as the control is needed only to draw for the buttons. If it
        // cannot be created, a note replaces the row and the page stays valid.
        if (m_skin.Create(nullptr, "skin", WS_CHILD, CRect(0, 0, 1, 1), this, 1)) {
            CreateCaption(m_hWnd, "Alpha buttons with faces drawn by the skin control", 10, y, 400);
            y += 24;
            // The buttons of this row must be created between this call and the reset, and those
            // above were made without a skin. The reset also keeps the global from outliving
            // m_skin.
            CAlphaHelper::SetSkinObject(&m_skin);
            const char* const skinned[] = {"Normal",   "Focused",        "Pressed",
                                           "Disabled", "Track, at rest", "Checked"};
            for (int i = 0; i < 6; ++i) {
                CShownAlphaButton& button = AddAlpha(skinned[i], Cell(i, y, 40), kAlphaIcons[i]);
                Label(skinned[i], i, y + 42);
                if (i == 1)
                    button.m_nExtraState = ODS_FOCUS;
                if (i == 2)
                    button.m_nExtraState = ODS_SELECTED;
                if (i == 3)
                    button.EnableWindow(FALSE);
                if (i == 4)
                    button.SetTrackLook(TRUE);
                if (i == 5) {
                    button.SetStyleEx(BXS_TOGGLE, FALSE);
                    button.SetStateEx(BXST_CHECKED, FALSE);
                }
            }
            CAlphaHelper::SetSkinObject(nullptr);
        } else {
            CreateCaption(m_hWnd, "The skin control is not registered in this prefix.", 10, y, 400);
        }
        return TRUE;
    }

protected:
    // Columns are 132 pixels apart. Column 2 starts at 10 + 2 * 132 = 274 and ends at 398; column
    // 5 ends at 794.
    CRect Cell(int nColumn, int y, int cy) const
    {
        const int x = 10 + nColumn * (kWidth + kGap);
        return CRect(x, y, x + kWidth, y + cy);
    }

    void Label(const char* pszText, int nColumn, int y)
    {
        CreateCaption(m_hWnd, pszText, Cell(nColumn, y, 0).left, y, kWidth);
    }

    // The button enters the vector before Create, so the first id is 101. Build adds 18 of these,
    // up to 118, which stays below the alpha buttons that start at 201. The vector holds pointers,
    // so the returned reference survives its growth.
    COXBitmapButton& Add(const char* pszText, const CRect& rect, UINT nBitmap, DWORD dwStyle)
    {
        m_buttons.push_back(std::make_unique<CShownBitmapButton>());
        COXBitmapButton& button = *m_buttons.back();
        button.Create(pszText, WS_CHILD | WS_VISIBLE | dwStyle, rect, this,
                      UINT(100 + m_buttons.size()));
        button.SetFont(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        button.LoadBitmap(nBitmap, FALSE, kMask);
        return button;
    }

    // As in Add, the button is stored first, so the ids start at 201; the twelve alpha buttons
    // reach 212.
    CShownAlphaButton& AddAlpha(const char* pszText, const CRect& rect, UINT nIcon)
    {
        m_alphas.push_back(std::make_unique<CShownAlphaButton>());
        CShownAlphaButton& button = *m_alphas.back();
        button.Create(pszText, WS_CHILD | WS_VISIBLE | BS_LEFT, rect, this,
                      UINT(200 + m_alphas.size()));
        button.SetFont(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        // The image list lays out the 16-pixel cell the alpha icon is drawn in.
        button.LoadBitmap(IDB_BUTTONS_OPEN16, FALSE, kMask);
        button.SetAlphaImage(::GetModuleHandleA("quarnui.dll"), "TICON", nIcon);
        return button;
    }

    // The hyper-look button draws over what the page paints under it: a white strip.
    afx_msg BOOL OnEraseBkgnd(CDC* pDC)
    {
        CRect client;
        GetClientRect(client);
        pDC->FillSolidRect(client, ::GetSysColor(COLOR_BTNFACE));
        // A copy, because InflateRect changes the rectangle in place and the strip would grow at
        // each erase. The cell at (406, 32) to (530, 72) gives a strip from (402, 28) to (534,
        // 76).
        CRect strip = m_hyper;
        strip.InflateRect(4, 4);
        pDC->FillSolidRect(strip, RGB(255, 255, 255));
        return TRUE;
    }
    // The last call a window object gets. The child windows are gone by then, so the members can
    // be destroyed with the page.
    void PostNcDestroy() override { delete this; }
    DECLARE_MESSAGE_MAP()

private:
    std::vector<std::unique_ptr<CShownBitmapButton>> m_buttons;
    std::vector<std::unique_ptr<CShownAlphaButton>> m_alphas;
    CWbocx m_skin;
    CRect m_hyper;
};

BEGIN_MESSAGE_MAP(CButtonsPage, CWnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

}  // namespace

// The null pointer stands where the other two pages pass RenderExtras: this page has no extra
// pictures.
QUARN_GALLERY_PAGE(buttons, "Bitmap and alpha buttons", BuildGalleryPage<CButtonsPage>, nullptr);
