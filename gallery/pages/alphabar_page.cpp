// Alpha toolbar: one bar per icon size and label mode, the button states side by side, a bar
// whose faces the skin control draws, and the customization dialog while it is open.
#include <afxdisp.h>
#include <afxext.h>

#include <AlphaHelper.h>
#include <AlphaToolBar.h>
#include <Wbocx.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../gallery.h"
#include "alphabar_page_resource.h"
#include "capture/capture.h"

namespace {

// The ids run on without gaps, from 32101 to 32110 for kCmdFind. They tie the rows of kButtons to
// the lists given to AddBar and to the TB_SETSTATE messages.
enum : UINT {
    kCmdNew = 32101,
    kCmdOpen,
    kCmdSave,
    kCmdPrint,
    kCmdCut,
    kCmdCopy,
    kCmdPaste,
    kCmdUndo,
    kCmdRedo,
    kCmdFind,
};

// The module's own icons, each with a 32- and a 16-pixel image.
const BARRESOURCEINFO kButtons[] = {
    {kCmdNew, 177, IDS_ALPHABAR_NEW, 0, TRUE, FALSE, TRUE, 0, 0},
    {kCmdOpen, 178, IDS_ALPHABAR_OPEN, 0, TRUE, FALSE, FALSE, 0, 0},
    {kCmdSave, 180, IDS_ALPHABAR_SAVE, 0, TRUE, FALSE, TRUE, 0, 0},
    {kCmdPrint, 181, IDS_ALPHABAR_PRINT, 0, TRUE, TRUE, TRUE, 0, 0},
    {kCmdCut, 182, IDS_ALPHABAR_CUT, 0, TRUE, TRUE, TRUE, 0, 0},
    {kCmdCopy, 183, IDS_ALPHABAR_COPY, 0, TRUE, TRUE, TRUE, 0, 0},
    {kCmdPaste, 184, IDS_ALPHABAR_PASTE, 0, TRUE, FALSE, TRUE, 0, 0},
    {kCmdUndo, 186, IDS_ALPHABAR_UNDO, 0, FALSE, TRUE, TRUE, 0, 0},
    {kCmdRedo, 198, IDS_ALPHABAR_REDO, 0, FALSE, TRUE, TRUE, 0, 0},
    {kCmdFind, 201, IDS_ALPHABAR_FIND, 0, TRUE, FALSE, TRUE, 0, 0},
};

// The zeros stand between groups of commands. kCmdUndo and kCmdRedo have rows in kButtons but are
// in no bar's list.
const UINT kLayout[] = {kCmdNew,  kCmdOpen,  kCmdSave, 0,         kCmdCut,
                        kCmdCopy, kCmdPaste, 0,        kCmdPrint, kCmdFind};

// Indexed by the ALPHABARTEXTPOS value in CreatePage, so the order must follow that enum.
const char* const kModeNames[] = {"no text labels", "text label at bottom", "text labels on right",
                                  "selective text on right"};

// Must be created with new, since PostNcDestroy deletes it. CreatePage fills m_bars, and
// RenderDialog later opens the dialog from one of them.
class CAlphaBarPage : public CWnd {
public:
    BOOL CreatePage(HWND hParent, const RECT& area);
    int RenderDialog(const char* folder);

protected:
    virtual void PostNcDestroy() override { delete this; }

private:
    CAlphaToolBar* AddBar(int& y, const char* caption, const UINT* pCommands, int nCommands,
                          ALPHABARSIZE nSize, ALPHABARTEXTPOS nTextPos);

    // Held by pointer so that growth of the vector moves no bar: MFC maps a window to its object's
    // address, and AddBar hands that address out.
    std::vector<std::unique_ptr<CAlphaToolBar>> m_bars;
    CWbocx m_skin;
};

// Adds a caption with a bar below it and moves y to the next free line. From y = 6 the caption
// stands at 6 and the bar at 26; a bar 40 pixels high leaves y at 72. If the bar's window cannot
// be made, the result is null, y has passed the caption only, and m_bars is unchanged.
CAlphaToolBar* CAlphaBarPage::AddBar(int& y, const char* caption, const UINT* pCommands,
                                     int nCommands, ALPHABARSIZE nSize, ALPHABARTEXTPOS nTextPos)
{
    CRect rectPage;
    GetClientRect(&rectPage);
    CreateCaption(m_hWnd, caption, 12, y, rectPage.Width() - 24);
    y += 20;
    std::unique_ptr<CAlphaToolBar> bar(new CAlphaToolBar);
    if (!bar->Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP,
                     AFX_IDW_TOOLBAR + 1 + int(m_bars.size())))
        return nullptr;
    bar->ModifyStyle(0, TBSTYLE_FLAT);
    HINSTANCE hModule = ::GetModuleHandleA("quarnui.dll");
    bar->SetResourceInfo(hModule, ::GetModuleHandleA(nullptr),
                         const_cast<BARRESOURCEINFO*>(kButtons),
                         int(sizeof(kButtons) / sizeof(kButtons[0])), "TICON", nSize, nTextPos);
    CArray<UINT, UINT> list;
    for (int i = 0; i < nCommands; ++i)
        list.Add(pCommands[i]);
    bar->ResetToolBar(&list, nSize, nTextPos);
    // No frame window lays these bars out, so the page asks for the height itself, after
    // ResetToolBar, because buttons and labels decide it.
    CSize size = bar->CalcFixedLayout(FALSE, TRUE);
    bar->SetWindowPos(nullptr, 12, y, rectPage.Width() - 24, size.cy,
                      SWP_NOZORDER | SWP_NOACTIVATE);
    y += size.cy + 6;
    m_bars.push_back(std::move(bar));
    return m_bars.back().get();
}

BOOL CAlphaBarPage::CreatePage(HWND hParent, const RECT& area)
{
    if (!CreateEx(
            0,
            AfxRegisterWndClass(0, ::LoadCursorA(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1)),
            "alpha toolbar", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, area.left, area.top,
            area.right - area.left, area.bottom - area.top, hParent, nullptr))
        return FALSE;
    const int nLayout = int(sizeof(kLayout) / sizeof(kLayout[0]));
    int y = 6;
    // Large bars come first, so with every bar created m_bars[1] is the large one in the second
    // text mode, which RenderDialog customizes.
    for (ALPHABARSIZE nSize : {ALPHABAR_LARGE, ALPHABAR_SMALL})
        for (int nMode = ALPHABAR_NOTEXT; nMode <= ALPHABAR_SELECTIVETEXT; ++nMode) {
            char caption[96];
            std::snprintf(caption, sizeof(caption), "%d-pixel icons, %s", int(nSize),
                          kModeNames[nMode]);
            AddBar(y, caption, kLayout, nLayout, nSize, ALPHABARTEXTPOS(nMode));
        }

    const UINT states[] = {kCmdNew, kCmdOpen, kCmdSave, kCmdPrint, kCmdCut};
    if (CAlphaToolBar* pBar = AddBar(y, "States: idle, hot, pressed, checked, disabled", states, 5,
                                     ALPHABAR_LARGE, ALPHABAR_TEXTBOTTOM)) {
        // TB_SETHOTITEM takes a button index, so 1 is kCmdOpen, and it needs the TBSTYLE_FLAT
        // style set in AddBar. TB_SETSTATE takes a command id; state 0 lacks TBSTATE_ENABLED,
        // which disables kCmdCut.
        pBar->SendMessage(TB_SETHOTITEM, 1);
        pBar->SendMessage(TB_SETSTATE, kCmdSave, MAKELONG(TBSTATE_ENABLED | TBSTATE_PRESSED, 0));
        pBar->SendMessage(TB_SETSTATE, kCmdPrint, MAKELONG(TBSTATE_ENABLED | TBSTATE_CHECKED, 0));
        pBar->SendMessage(TB_SETSTATE, kCmdCut, 0);
    }

    // The bars keep their own copy of the skin object; the global goes back to none.
    CRect hidden(0, 0, 1, 1);
    AfxEnableControlContainer();
    if (m_skin.Create(nullptr, "skin", WS_CHILD, hidden, this, 1)) {
        // Only the bar added between this call and the reset takes the skin. The reset also keeps
        // the global from pointing at m_skin once the page is gone.
        CAlphaHelper::SetSkinObject(&m_skin);
        if (CAlphaToolBar* pBar =
                AddBar(y, "Faces drawn by the skin control: idle, hot, pressed, checked, disabled",
                       states, 5, ALPHABAR_LARGE, ALPHABAR_TEXTRIGHT)) {
            pBar->SendMessage(TB_SETHOTITEM, 1);
            pBar->SendMessage(TB_SETSTATE, kCmdSave,
                              MAKELONG(TBSTATE_ENABLED | TBSTATE_PRESSED, 0));
            pBar->SendMessage(TB_SETSTATE, kCmdPrint,
                              MAKELONG(TBSTATE_ENABLED | TBSTATE_CHECKED, 0));
            pBar->SendMessage(TB_SETSTATE, kCmdCut, 0);
        }
        CAlphaHelper::SetSkinObject(nullptr);
    } else {
        CreateCaption(m_hWnd, "The skin control is not registered in this prefix.", 12, y, 400);
    }
    return TRUE;
}

// A timer procedure gets no user pointer, so RenderDialog and CaptureDialog share these two
// globals.
std::string g_dialogPicture;
int g_dialogPictures = 0;

// Runs inside the dialog's modal loop: shows a selection, takes the picture, closes the dialog.
void CALLBACK CaptureDialog(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND hDlg = ::FindWindowA("#32770", "Customize toolbar");
    // The modal loop shows the dialog only once its queue runs empty: a tick that comes first
    // would capture a window that has no pixels yet.
    if (hDlg == nullptr || !::IsWindowVisible(hDlg))
        return;
    ::KillTimer(nullptr, id);
    HWND hCurrent = ::GetDlgItem(hDlg, 1002);
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = item.stateMask;
    ::SendMessageA(hCurrent, LVM_SETITEMSTATE, 1, (LPARAM)&item);
    ::SetFocus(hCurrent);
    // OK goes out whether or not the picture was written, or the modal loop would not end. It is
    // posted, not sent, so the callback returns before the dialog closes.
    if (quarn::CaptureWindowToPng(hDlg, g_dialogPicture)) {
        ReportPicture(g_dialogPicture.c_str());
        ++g_dialogPictures;
    }
    ::PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   (LPARAM)::GetDlgItem(hDlg, IDOK));
}

// The timer is set first because CustomizeBar blocks in the modal loop. CaptureDialog runs inside
// that loop, so g_dialogPictures already holds 0 or 1 on return.
int CAlphaBarPage::RenderDialog(const char* folder)
{
    if (m_bars.size() < 2)
        return 0;
    g_dialogPicture = std::string(folder) + "/alphabar_customize.png";
    g_dialogPictures = 0;
    ::SetTimer(nullptr, 0, 100, CaptureDialog);
    m_bars[1]->CustomizeBar();
    return g_dialogPictures;
}

HWND CreatePage(HWND parent, const RECT& area)
{
    CAlphaBarPage* pPage = new CAlphaBarPage;
    if (!pPage->CreatePage(parent, area)) {
        delete pPage;
        return nullptr;
    }
    return pPage->GetSafeHwnd();
}

// FromHandlePermanent returns only an object attached to this handle, not a temporary wrapper, so
// the cast fits a page made by CreatePage. No object gives 0 pictures.
int RenderExtras(HWND page, const char* folder)
{
    CAlphaBarPage* pPage = static_cast<CAlphaBarPage*>(CWnd::FromHandlePermanent(page));
    return pPage != nullptr ? pPage->RenderDialog(folder) : 0;
}

}  // namespace

QUARN_GALLERY_PAGE(alphabar, "Alpha toolbar", CreatePage, RenderExtras);
