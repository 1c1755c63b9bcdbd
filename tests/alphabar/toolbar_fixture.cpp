/*
 * Sets up a live toolbar for the tests and reads its results back. BarHost creates a frame and a
 * bar and loads the button definitions, Reset fills the bar, and Paint and Bits deliver pixels to
 * compare. TestBar reads back the bar's records, commands and rectangles. BlendCounter swaps the
 * blend pointer inside the global glAlphaHelper for a counting forwarder. The count and the saved
 * pointer are shared by the whole process, so two counters must not overlap.
 */
#include "toolbar_fixture.h"

#include <afxext.h>

#include <string.h>

namespace alphabar_test {

// Order matters: a record's nIndex is its position here, so tests expect 0 for Find and 4 for
// Paste.
const BARRESOURCEINFO kDefinitions[5] = {
    {kCmdFind, IDI_TB_BOTH, IDS_TB_FIND, 0, TRUE, FALSE, TRUE, 0, 0},
    {kCmdSave, IDI_TB_SMALL, IDS_TB_SAVECOPY, 0, TRUE, TRUE, TRUE, 0, 7},
    {kCmdOpen, IDI_TB_BOTH, IDS_TB_OPEN, 0, FALSE, FALSE, FALSE, 0, 0},
    {kCmdPrint, IDI_TB_GRAY23, IDS_TB_PRINT, 0, TRUE, FALSE, TRUE, 0, 0},
    {kCmdPaste, IDI_TB_BOTH, 0, 0, FALSE, FALSE, TRUE, 0, 0},
};

TBUTTONINFO* TestBar::Record(UINT nCommandID) const
{
    TBUTTONINFO* pInfo = nullptr;
    // Null means the command has no record, which is how callers recognise separators and unknown
    // commands.
    return m_mapButtons.Lookup(nCommandID, pInfo) ? pInfo : nullptr;
}

int TestBar::RegistrationsInWell() const
{
    int n = 0;
    // Counts every match instead of stopping at the first, so a map registered twice shows up as
    // 2.
    for (INT_PTR i = 0; i < CAlphaHelper::m_MapArray.GetSize(); ++i)
        n += CAlphaHelper::m_MapArray[i] == &m_mapButtons;
    return n;
}

std::vector<UINT> TestBar::Commands()
{
    CArray<UINT, UINT> current;
    BuildCurrentArray(&current);
    return std::vector<UINT>(current.GetData(), current.GetData() + current.GetSize());
}

CRect TestBar::ItemRect(UINT nCommandID)
{
    CRect rect(0, 0, 0, 0);
    // For a command that occurs more than once this finds the first button only.
    int nIndex = (int)SendMessage(TB_COMMANDTOINDEX, nCommandID);
    SendMessage(TB_GETITEMRECT, nIndex, (LPARAM)&rect);
    return rect;
}

TBBUTTON TestBar::RawButton(int nIndex)
{
    TBBUTTON button;
    memset(&button, 0, sizeof(button));
    SendMessage(TB_GETBUTTON, nIndex, (LPARAM)&button);
    return button;
}

BarHost::BarHost(const BARRESOURCEINFO* pDefinitions, int nCount)
{
    // A CFrameWnd deletes itself once its window is destroyed, so it must live on the heap and is
    // not deleted here.
    frame = new CFrameWnd;
    EXPECT_TRUE(
        frame->Create(nullptr, "alpha bar host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 200)));
    EXPECT_TRUE(bar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    bar.ModifyStyle(0, TBSTYLE_FLAT);
    HINSTANCE hSelf = ::GetModuleHandleA(nullptr);
    bar.SetResourceInfo(hSelf, hSelf, const_cast<BARRESOURCEINFO*>(pDefinitions), nCount, "TICON",
                        ALPHABAR_LARGE, ALPHABAR_TEXTBOTTOM);
}

BarHost::~BarHost()
{
    // The bar goes first, while its parent window still exists.
    bar.DestroyWindow();
    if (::IsWindow(frame->GetSafeHwnd()))
        frame->DestroyWindow();
    // MFC normally drops temporary handle wrappers at idle time; no message loop runs here, and
    // leftovers could disturb the GDI object counts.
    AfxDeleteTempMaps();
}

void BarHost::Reset(std::vector<UINT> commands, ALPHABARSIZE nSize, ALPHABARTEXTPOS nTextPos)
{
    CArray<UINT, UINT> list;
    for (UINT id : commands)
        list.Add(id);
    bar.ResetToolBar(&list, nSize, nTextPos);
}

std::unique_ptr<quarn::test::Surface> Paint(CWnd& bar)
{
    return quarn::test::Surface::PrintClient(bar.GetSafeHwnd(), RGB(200, 210, 220));
}

std::vector<uint32_t> Bits(HBITMAP hBitmap)
{
    DIBSECTION ds;
    memset(&ds, 0, sizeof(ds));
    // GetObject fills a whole DIBSECTION for DIB sections only; other bitmaps return a smaller
    // size and have no bits to read.
    if (hBitmap == nullptr || ::GetObjectA(hBitmap, sizeof(ds), &ds) != sizeof(ds) ||
        ds.dsBm.bmBitsPixel != 32)
        return {};
    const uint32_t* p = static_cast<const uint32_t*>(ds.dsBm.bmBits);
    // Rows of 32-bit pixels need no padding, so width times height words cover the image.
    return std::vector<uint32_t>(p, p + ds.dsBm.bmWidth * ds.dsBm.bmHeight);
}

int BitmapWidth(HBITMAP hBitmap)
{
    BITMAP bm;
    return hBitmap != nullptr && ::GetObjectA(hBitmap, sizeof(bm), &bm) ? bm.bmWidth : 0;
}

namespace {

int g_nBlendCalls = 0;
CAlphaHelper::PFNALPHABLEND g_pfnRealBlend = nullptr;

BOOL WINAPI CountingBlend(HDC hdcDest, int xDest, int yDest, int cxDest, int cyDest, HDC hdcSrc,
                          int xSrc, int ySrc, int cxSrc, int cySrc, BLENDFUNCTION blend)
{
    ++g_nBlendCalls;
    return g_pfnRealBlend(hdcDest, xDest, yDest, cxDest, cyDest, hdcSrc, xSrc, ySrc, cxSrc, cySrc,
                          blend);
}

// The entry point is protected; a member pointer named through a derived class reaches it.
struct HelperAccess : CAlphaHelper {
    // The member is declared in the base, so the pointer has the base's type and can be applied to
    // glAlphaHelper, which is not a HelperAccess.
    static PFNALPHABLEND CAlphaHelper::*Slot() { return &HelperAccess::m_pfnAlphaBlend; }
};

}  // namespace

BlendCounter::BlendCounter()
{
    g_nBlendCalls = 0;
    // The real pointer must be saved before the swap, because CountingBlend forwards through it.
    g_pfnRealBlend = glAlphaHelper.*HelperAccess::Slot();
    glAlphaHelper.*HelperAccess::Slot() = CountingBlend;
}

BlendCounter::~BlendCounter()
{
    glAlphaHelper.*HelperAccess::Slot() = g_pfnRealBlend;
}

int BlendCounter::calls() const
{
    return g_nBlendCalls;
}

}  // namespace alphabar_test
