// Tooltips and colour statics: a row of tools whose tips show a single line, several lines,
// their own colours and a two-part text before and after the click that opens its second part;
// colour statics in their own and the system's colours, and the blinking ones in both phases.
// Extras: the page with the five tips shown at once below their tools.
#include <afxwin.h>

#include <ColorStaticST.h>
#include <OXToolTipCtrl.h>

#include <string>
#include <vector>

#include "../gallery.h"
#include "capture/capture.h"

namespace {

// One row describes both a tool button and its tip. In the text, "\n" breaks a line and "\r"
// divides the first part from the second, which a click opens.
struct TipKind {
    const char* pszTool;
    const char* pszText;
    // Copied into the tool's info as it stands; only the coloured row sets a limit, 110 pixels.
    int nMaxWidth;
    COLORREF clrText;
    COLORREF clrBack;
    // When TRUE, RenderShown sends the shown tip a click, so the picture has the second part open.
    BOOL bClicked;
};

const TipKind kTips[] = {
    {"Single line", "Saves the document", 0, OXTOOLTIP_SYSCOLOR, OXTOOLTIP_SYSCOLOR, FALSE},
    {"Multi-line", "Prints the document\nCtrl+P\nto the default printer", 0, OXTOOLTIP_SYSCOLOR,
     OXTOOLTIP_SYSCOLOR, FALSE},
    {"Coloured", "Words wrap at the tool's maximum width of 110 pixels", 110, RGB(255, 255, 255),
     RGB(30, 60, 130), FALSE},
    {"Two-part", "Find\rSearches the document\nfor a text; F3 finds the next", 0,
     OXTOOLTIP_SYSCOLOR, OXTOOLTIP_SYSCOLOR, FALSE},
    {"Two-part, clicked", "Find\rSearches the document\nfor a text; F3 finds the next", 0,
     OXTOOLTIP_SYSCOLOR, OXTOOLTIP_SYSCOLOR, TRUE},
};
// Taken from the table, so a new row in kTips also enlarges the tool and tip arrays and the loops
// over them.
const int kTipCount = int(sizeof(kTips) / sizeof(kTips[0]));

// Tools start every 150 + 10 = 160 pixels from x = 10, so the fifth spans 650 to 800. A sixth
// would begin at 810.
const int kToolWidth = 150;
const int kToolGap = 10;

// Shows its one tool's tip below the tool at once, as the show timer would.
class CGalleryTip : public COXToolTipCtrl {
public:
    // Sets the control's own state as if the pointer had rested on the tool. It relies on each
    // control holding a single tool, the one at index 0.
    void ShowBelow(CWnd* pTool)
    {
        // Without a registered tool there is no element 0 to read, so nothing is shown.
        if (m_arrTools.GetSize() == 0)
            return;
        CRect rect;
        pTool->GetWindowRect(&rect);
        // DisplayToolTip is given a point but no tool, so the current tool and the cleared popped
        // flag must be in place before the call. The point is in screen coordinates, as
        // GetWindowRect returns them.
        m_pCurrentTool = (COXToolTipInfo*)m_arrTools[0];
        m_bPopped = FALSE;
        CPoint pt(rect.left + 4, rect.bottom + 4);
        DisplayToolTip(pt, FALSE);
    }
};

struct StaticLook {
    const char* pszText;
    COLORREF clrText;
    COLORREF clrBack;
};

// The page owns everything on it: tools and tips as arrays matched by index, colour statics as
// heap objects listed in m_statics. Tip i belongs to tool i, and the page object deletes itself
// once its window is gone.
class CTipsPage : public CWnd {
public:
    BOOL Build(HWND hParent, const RECT& area)
    {
        LPCTSTR cls =
            AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
        if (!CreateEx(0, cls, "tips", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, area.left, area.top,
                      area.right - area.left, area.bottom - area.top, hParent, nullptr))
            return FALSE;
        HFONT hFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);

        CreateCaption(m_hWnd, "Tooltips: point at a tool (the last two: click the tip)", 10, 10,
                      780);
        for (int i = 0; i < kTipCount; i++) {
            const TipKind& kind = kTips[i];
            CButton& tool = m_tools[i];
            tool.Create(kind.pszTool, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                        CRect(10 + i * (kToolWidth + kToolGap), 38,
                              10 + i * (kToolWidth + kToolGap) + kToolWidth, 62),
                        this, 100 + i);
            tool.SendMessage(WM_SETFONT, (WPARAM)hFont, FALSE);
            // Every tool has a control of its own, which is why the tool id can be 1 each time and
            // why all the tips can be visible together.
            m_tips[i].Create(&tool);
            m_tips[i].AddTool(&tool, kind.pszText, nullptr, 1);
            OXTOOLINFO ti = {};
            // The info is read first so that the write back changes only the width and the two
            // colours and keeps what AddTool stored.
            m_tips[i].GetToolInfo(ti, &tool, 1);
            ti.nMaxWidth = kind.nMaxWidth;
            ti.clrText = kind.clrText;
            ti.clrBack = kind.clrBack;
            m_tips[i].SetToolInfo(&ti);
        }

        // The tools end at y = 62 and their tips open 4 pixels lower, so starting at 200 leaves
        // them about 130 pixels before the statics.
        const int top = 200;
        CreateCaption(m_hWnd, "Colour statics: own colours, the system's, and 0xFFFFFFFF", 10, top,
                      780);
        const StaticLook looks[] = {
            {"System colours", CSST_DEFAULTCOLOR, CSST_DEFAULTCOLOR},
            {"Red on yellow", RGB(200, 0, 0), RGB(255, 240, 120)},
            {"White on navy", RGB(255, 255, 255), RGB(20, 40, 110)},
            {"Set, then 0xFFFFFFFF", CSST_DEFAULTCOLOR, CSST_DEFAULTCOLOR},
        };
        for (int i = 0; i < 4; i++) {
            CColorStaticST* pStatic = AddStatic(looks[i].pszText, 10 + i * 195, top + 30);
            // The fourth static first gets real colours, so that the default values set next have
            // something to undo. Without this it would look just like the first one.
            if (i == 3) {
                pStatic->SetTextColor(RGB(0, 128, 0));
                pStatic->SetBkColor(RGB(255, 200, 200));
            }
            pStatic->SetTextColor(looks[i].clrText);
            pStatic->SetBkColor(looks[i].clrBack);
        }

        CreateCaption(m_hWnd, "Blinking, in both phases (each pair in opposite phases)", 10,
                      top + 80, 780);
        const char* const blinkNames[] = {"Text blink", "Background blink", "Both blink"};
        // Kind 0 blinks the text, kind 1 the background and kind 2 both, hence the two tests
        // against the opposite kind below. Each kind fills a column, with its second phase 40
        // pixels under the first.
        for (int kind = 0; kind < 3; kind++) {
            for (int phase = 0; phase < 2; phase++) {
                std::string text = std::string(blinkNames[kind]) +
                                   (phase == 0 ? ", first phase" : ", second phase");
                CColorStaticST* pStatic =
                    AddStatic(text.c_str(), 10 + kind * 260, top + 110 + phase * 40, 250);
                pStatic->SetBlinkTextColors(RGB(200, 0, 0), RGB(0, 90, 200));
                pStatic->SetBlinkBkColors(RGB(170, 230, 170), RGB(255, 200, 80));
                // Period code 1: once a second.
                if (kind != 1)
                    pStatic->StartTextBlink(1, 1);
                if (kind != 0)
                    pStatic->StartBkBlink(1, 1);
                // One timer message sent by hand moves this static a blink step ahead of its
                // partner. Sending rather than posting it gets it handled before Build goes on.
                if (phase == 1)
                    pStatic->SendMessage(WM_TIMER, 1);
            }
        }
        return TRUE;
    }

    // The five tips at once, then the page with them; they go again afterwards.
    int RenderShown(const char* pszFolder)
    {
        // The tips are windows of their own, so the capture needs their handles beside the page's.
        std::vector<HWND> windows = {m_hWnd};
        for (int i = 0; i < kTipCount; i++) {
            m_tips[i].ShowBelow(&m_tools[i]);
            // The click must come after ShowBelow, as it acts on the tip being shown; (2, 2) is a
            // point just inside the tip's client area.
            if (kTips[i].bClicked)
                m_tips[i].SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
            // Paints the tip at once, since no message loop runs between showing it and the
            // capture.
            m_tips[i].UpdateWindow();
            windows.push_back(m_tips[i].m_hWnd);
        }
        std::string path = std::string(pszFolder) + "/tips_shown.png";
        bool written = quarn::CaptureWindowsToPng(windows, path);
        // The tips are hidden before the result is checked, so a failed capture does not leave
        // them on screen.
        for (CGalleryTip& tip : m_tips)
            tip.Pop();
        if (!written)
            return 0;
        ReportPicture(path.c_str());
        return 1;
    }

    // MFC offers a child's message to its parents before dispatch, so mouse moves over the tools
    // pass through here. Each message goes to all five tips, and the base result is returned so
    // that it still reaches its target.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        for (CGalleryTip& tip : m_tips)
            tip.RelayEvent(pMsg);
        return CWnd::PreTranslateMessage(pMsg);
    }

protected:
    // Runs as the last step of the window's destruction, when the child windows are already gone,
    // so only the C++ objects remain to be deleted. The page itself must go last, because the loop
    // reads its member.
    void PostNcDestroy() override
    {
        for (CColorStaticST* pStatic : m_statics)
            delete pStatic;
        delete this;
    }

private:
    // Creates a static that the page owns and returns it for further setup; callers must not
    // delete it. The id is 200 plus the number made so far, so the ten statics get 200 to 209,
    // clear of the tools' 100 to 104.
    CColorStaticST* AddStatic(const char* pszText, int x, int y, int cx = 185)
    {
        CColorStaticST* pStatic = new CColorStaticST;
        pStatic->Create(pszText, WS_CHILD | WS_VISIBLE | SS_CENTER | SS_CENTERIMAGE,
                        CRect(x, y, x + cx, y + 30), this, 200 + (UINT)m_statics.size());
        pStatic->SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), FALSE);
        m_statics.push_back(pStatic);
        return pStatic;
    }

    CButton m_tools[kTipCount];
    CGalleryTip m_tips[kTipCount];
    std::vector<CColorStaticST*> m_statics;
};

int RenderExtras(HWND hPage, const char* pszFolder)
{
    // A handle with no permanent MFC object behind it gives null, reported as 0 pictures.
    CTipsPage* pPage = static_cast<CTipsPage*>(CWnd::FromHandlePermanent(hPage));
    return pPage != nullptr ? pPage->RenderShown(pszFolder) : 0;
}

}  // namespace

QUARN_GALLERY_PAGE(tips, "Tooltips, colour statics", BuildGalleryPage<CTipsPage>, RenderExtras);
