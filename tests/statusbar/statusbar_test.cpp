// The status bar in a frame: pane bitmaps in every placement, progress panes,
// text colours and fonts, cursors, double clicks and tips, all on the real
// status control.
#include <afxext.h>
#include <afxwin.h>

#include <OXStatusBar.h>

#include <gtest/gtest.h>
#include <testsupport/pump.h>
#include <testsupport/surface.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "host_resource.h"
#include "statusbar_res.h"

using quarn::test::Surface;

namespace {

// The tests look for these exact values in captured pixels, so the bitmaps in the resources have
// to use the same ones: red for the square, blue and green for the two halves of the wide one.
const COLORREF kRed = RGB(200, 30, 20);
const COLORREF kBlue = RGB(10, 60, 200);
const COLORREF kGreen = RGB(40, 180, 30);

// The frame records the double-click notifications it receives.
class CHostFrame : public CFrameWnd {
public:
    // The WPARAM of each notification in order of arrival, which is the id of the pane and not its
    // index.
    std::vector<WPARAM> m_dblClicks;

protected:
    afx_msg LRESULT OnPaneDblClk(WPARAM wParam, LPARAM lParam)
    {
        EXPECT_EQ(lParam, 0);
        m_dblClicks.push_back(wParam);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// Without this entry the notification would go to the default handling and m_dblClicks would stay
// empty.
BEGIN_MESSAGE_MAP(CHostFrame, CFrameWnd)
    ON_MESSAGE(WM_PANE_DBLCLK, OnPaneDblClk)
END_MESSAGE_MAP()

// Exposes the protected geometry helpers.
class CTestStatusBar : public COXStatusBar {
public:
    using COXStatusBar::CalcInsideBorder;
    using COXStatusBar::DrawTranspBitmap;
    using COXStatusBar::PaneBitmap;
};

// The position in this array is the pane index that most calls take; the ids themselves come back
// in double-click notifications and tool hits.
const UINT kIndicators[] = {ID_SB_FIRST, ID_SB_SECOND, ID_SB_THIRD, ID_SB_FOURTH};

// Puts the bar into a real, visible frame, because the tests read painted pixels, update regions
// and window positions. The bar is a member and outlives its window; the frame is on the heap and
// deletes itself when its window is destroyed.
class StatusBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new CHostFrame;
        ASSERT_TRUE(m_frame->Create(nullptr, "status bar host", WS_OVERLAPPEDWINDOW,
                                    CRect(0, 0, 560, 200)));
        ASSERT_TRUE(m_bar.Create(m_frame));
        // Panes exist from here on. Their widths and styles are set afterwards, since
        // SetIndicators starts them anew.
        ASSERT_TRUE(m_bar.SetIndicators(kIndicators, 4));
        // Fixed widths and a tall bar, so that a 16-pixel bitmap has room to be
        // centred.
        const int widths[] = {120, 94, 54, 150};
        // SBPS_NORMAL also takes away the stretching that MFC gives the first pane, so all four
        // keep the widths above until a test changes them.
        for (int i = 0; i < 4; i++)
            m_bar.SetPaneInfo(i, kIndicators[i], SBPS_NORMAL, widths[i]);
        // The new minimum height shows at the next layout, hence RecalcLayout directly after it.
        m_bar.SendMessage(SB_SETMINHEIGHT, 30);
        m_frame->RecalcLayout();
        // Shown without activation, so the tests don't take the focus from other windows.
        m_frame->ShowWindow(SW_SHOWNOACTIVATE);
        m_frame->UpdateWindow();
        quarn::test::PumpPending();
        // A press by an earlier program is reported once more to the next query: take it here,
        // not in the tip tests.
        ::GetAsyncKeyState(VK_LBUTTON);
    }
    void TearDown() override
    {
        // The bar's window goes before that of its parent. After the frame's DestroyWindow the
        // frame object is gone too, so it is neither deleted nor used again.
        m_bar.DestroyWindow();
        m_frame->DestroyWindow();
        // MFC drops its temporary wrappers, such as those from CDC::FromHandle, when a message
        // loop is idle. The tests don't run that loop, so they are dropped here.
        AfxDeleteTempMaps();
    }

    // Gives the pane's rectangle in the bar's client coordinates, as do Inside, BoundsOf and the
    // converted control rectangles, so all of them can be compared directly.
    CRect Pane(int nIndex)
    {
        CRect rect;
        m_bar.GetItemRect(nIndex, &rect);
        return rect;
    }
    // The part of the pane left for a bitmap, or with bProgress for a progress control, as the bar
    // itself computes it.
    CRect Inside(int nIndex, BOOL bProgress = FALSE)
    {
        CRect rect;
        EXPECT_TRUE(m_bar.CalcInsideBorder(nIndex, rect, bProgress));
        return rect;
    }
    // The bar as on screen, with its client area at (0, 0) of the returned
    // offsets.
    std::unique_ptr<Surface> Capture(CPoint& clientOrigin)
    {
        // Paints everything, child windows included, before the picture is taken; without
        // RDW_UPDATENOW the capture could hold the state before the last change.
        m_bar.RedrawWindow(nullptr, nullptr,
                           RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        CRect window;
        m_bar.GetWindowRect(&window);
        CPoint origin(0, 0);
        m_bar.ClientToScreen(&origin);
        // The picture covers the whole window, while the tests count from the client area. This is
        // the distance between the two corners: client point (x, y) is found at (x + origin.x, y +
        // origin.y).
        clientOrigin = origin - window.TopLeft();
        return Surface::CaptureWindow(m_bar.m_hWnd);
    }
    CString ProgressClass(HWND hWnd)
    {
        char szClass[64] = "";
        ::GetClassNameA(hWnd, szClass, sizeof(szClass));
        return szClass;
    }

    CHostFrame* m_frame = nullptr;
    CTestStatusBar m_bar;
};

// The smallest rectangle (client coordinates) holding the pixels of one colour
// inside `area`.
CRect BoundsOf(const Surface& surface, CPoint origin, const CRect& area, COLORREF color)
{
    // Starts inside out, so the first match sets all four edges. Right and bottom lie one past the
    // last pixel, as in other rectangles: a single match at (5, 7) gives (5, 7, 6, 8). Without a
    // match the result is an empty rectangle, which callers test with IsRectEmpty.
    CRect bounds(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = area.top; y < area.bottom; y++) {
        for (int x = area.left; x < area.right; x++) {
            if (surface.color(x + origin.x, y + origin.y) != color)
                continue;
            bounds.left = std::min<LONG>(bounds.left, x);
            bounds.top = std::min<LONG>(bounds.top, y);
            bounds.right = std::max<LONG>(bounds.right, x + 1);
            bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
        }
    }
    return bounds.left == INT_MAX ? CRect(0, 0, 0, 0) : bounds;
}

// Counts exact matches inside the area, given in client coordinates; a pixel that is only close to
// the colour doesn't count.
int CountOf(const Surface& surface, CPoint origin, const CRect& area, COLORREF color)
{
    int nCount = 0;
    for (int y = area.top; y < area.bottom; y++) {
        for (int x = area.left; x < area.right; x++)
            nCount += surface.color(x + origin.x, y + origin.y) == color;
    }
    return nCount;
}

// Recomputes the layout from the control's borders and compares it with the part edges the control
// reports.
TEST_F(StatusBarTest, StretchyPanesShareTheFreeWidth)
{
    m_bar.SetPaneStyle(0, SBPS_STRETCH);
    m_bar.SetPaneStyle(2, SBPS_STRETCH);
    int rgBorders[3] = {};
    m_bar.SendMessage(SB_GETBORDERS, 0, (LPARAM)rgBorders);
    CRect client;
    // The window rectangle, moved to the origin and reduced by CalcInsideRect, gives the room that
    // the layout shares out.
    m_bar.GetWindowRect(&client);
    client.OffsetRect(-client.left, -client.top);
    m_bar.CalcInsideRect(client, TRUE);
    const int widths[] = {120, 94, 54, 150};
    // Each pane takes its width, 6 pixels of border and one gap. There is one gap fewer than there
    // are panes, so one is added back first. With a gap of 2 the four panes need 418 + 24 + 8 =
    // 450 pixels; a room of 550 then leaves 550 + 2 - 450 = 102.
    int nFree = client.Width() + rgBorders[2];
    for (int w : widths)
        nFree -= w + 6 + rgBorders[2];
    // Two panes share the rest, so at least 2 pixels are needed for both to grow.
    ASSERT_GT(nFree, 1);
    int rights[4] = {};
    ASSERT_EQ(m_bar.SendMessage(SB_GETPARTS, 4, (LPARAM)rights), 4);
    // SB_GETPARTS gives right edges, so a later pane's width is the difference of two edges less
    // the gap. The first stretching pane gets half of the free width rounded down and the last
    // gets what remains: 103 is split into 51 and 52.
    EXPECT_EQ(rights[0], rgBorders[0] + widths[0] + 6 + nFree / 2);
    EXPECT_EQ(rights[2] - rights[1] - rgBorders[2], widths[2] + 6 + (nFree - nFree / 2));
    EXPECT_EQ(rights[1] - rights[0] - rgBorders[2], widths[1] + 6);
}

// Places a bitmap smaller than its pane and one wider than its pane in each orientation, then
// finds it again by colour in the captured bar.
TEST_F(StatusBarTest, BitmapsTakeTheirPlaceInThePane)
{
    struct Case {
        int nPane;
        UINT nBitmap;
        int nOrientation;
        // The whole bitmap squeezed into the room, else cut at full scale.
        bool bShrunk;
    };
    const Case cases[] = {
        {1, IDB_SB_SQUARE, COXStatusBar::EO_STRETCH, false},
        {1, IDB_SB_SQUARE, COXStatusBar::EO_LEFT, false},
        {1, IDB_SB_SQUARE, COXStatusBar::EO_CENTER, false},
        {1, IDB_SB_SQUARE, COXStatusBar::EO_RIGHT, false},
        {1, IDB_SB_SQUARE, COXStatusBar::EO_LEFT_CLIP, false},
        {1, IDB_SB_SQUARE, COXStatusBar::EO_CENTER_CLIP, false},
        {1, IDB_SB_SQUARE, COXStatusBar::EO_RIGHT_CLIP, false},
        {1, IDB_SB_SQUARE, 0, false},
        {1, IDB_SB_SQUARE, 42, false},
        {2, IDB_SB_WIDE, COXStatusBar::EO_LEFT, true},
        {2, IDB_SB_WIDE, COXStatusBar::EO_CENTER, true},
        {2, IDB_SB_WIDE, COXStatusBar::EO_RIGHT, true},
        {2, IDB_SB_WIDE, COXStatusBar::EO_LEFT_CLIP, false},
        {2, IDB_SB_WIDE, COXStatusBar::EO_CENTER_CLIP, false},
        {2, IDB_SB_WIDE, COXStatusBar::EO_RIGHT_CLIP, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "pane " << c.nPane << " orientation " << c.nOrientation);
        ASSERT_TRUE(m_bar.SetPaneBitmap(
            c.nPane, c.nBitmap, (COXStatusBar::EOrientation)c.nOrientation, RGB(255, 0, 255)));
        // Setting a bitmap leaves the pane without text, so no glyphs get into the colour search.
        EXPECT_STREQ(m_bar.GetPaneText(c.nPane), "");
        const CRect inside = Inside(c.nPane);
        CPoint origin;
        auto surface = Capture(origin);
        const CRect pane = Pane(c.nPane);
        // The pane's face is read from the picture, one pixel in from its corner, and later
        // compared with the transparent corner of the bitmap.
        const COLORREF clrFace = surface->color(origin.x + pane.left + 1, origin.y + pane.top + 1);

        if (c.nBitmap == IDB_SB_SQUARE) {
            // The room left beside and below the bitmap. An inside of 96 by 24 gives fx = 80 and
            // fy = 8, so a centred bitmap starts 40 to the right and 4 down. With no room left,
            // the left, centre and right placements could not be told apart.
            const int fx = inside.Width() - 16;
            const int fy = inside.Height() - 16;
            ASSERT_GT(fx, 0);
            ASSERT_GT(fy, 0);
            // All placements except stretching share this vertical position; the switch only moves
            // the rectangle sideways.
            CRect expected(CPoint(inside.left, inside.top + fy / 2), CSize(16, 16));
            switch (c.nOrientation) {
            case COXStatusBar::EO_STRETCH:
                expected = inside;
                break;
            case COXStatusBar::EO_CENTER:
            case COXStatusBar::EO_CENTER_CLIP:
                expected.OffsetRect(fx / 2, 0);
                break;
            case COXStatusBar::EO_RIGHT:
            case COXStatusBar::EO_RIGHT_CLIP:
                expected.OffsetRect(fx, 0);
                break;
            // EO_LEFT, EO_LEFT_CLIP and any value without a case of its own keep the left edge.
            // The numbers 0 and 42 from the table are expected to end up here as well.
            default:
                break;
            }
            // One corner of the square is transparent, but the red still reaches all four sides,
            // so its bounds are those of the whole bitmap.
            EXPECT_EQ(BoundsOf(*surface, origin, pane, kRed), expected);
            // The magenta corner is transparent: the pane's face shows through.
            EXPECT_PIXEL(*surface, origin.x + expected.left, origin.y + expected.top, clrFace);
            EXPECT_EQ(CountOf(*surface, origin, pane, RGB(255, 0, 255)), 0);
        } else {
            const int fy = inside.Height() - 12;
            // The blue half of the wide bitmap is 100 pixels across. With that much room or more,
            // a bitmap cut at full scale would begin to show green, and the check on green below
            // would mean nothing.
            ASSERT_LT(inside.Width(), 100);
            // Squeezed or cut, the wide bitmap fills the full width of the inside and keeps its
            // height of 12 pixels; what differs is the part of it that shows.
            const CRect expected(CPoint(inside.left, inside.top + fy / 2),
                                 CSize(inside.Width(), 12));
            CRect drawn = BoundsOf(*surface, origin, pane, kBlue);
            const CRect green = BoundsOf(*surface, origin, pane, kGreen);
            // Blue and green lie side by side, so the two bounds together give the whole drawn
            // area.
            if (!green.IsRectEmpty())
                drawn.UnionRect(&drawn, &green);
            EXPECT_EQ(drawn, expected);
            // Shrunk, the green right half shows; cut, only the left part at full
            // scale.
            EXPECT_EQ(!green.IsRectEmpty(), c.bShrunk);
        }
        // Stops at the first failing placement, so the saved picture is the one that belongs to
        // the reported failure.
        if (HasFailure()) {
            quarn::test::SaveForCurrentTest(*surface);
            return;
        }
    }
    // Removing the bitmap leaves the pane plain.
    EXPECT_TRUE(m_bar.SetPaneBitmap(2, 0));
    CPoint origin;
    auto surface = Capture(origin);
    EXPECT_EQ(CountOf(*surface, origin, Pane(2), kBlue), 0);
}

// A DIB section of any depth in a memory DC, compared byte for byte.
class CDib {
public:
    // Rows are padded to whole 32-bit units: 240 pixels at 24 bits make 5760 bits, so 180 units or
    // 720 bytes a row and 57600 for 80 rows. The width of 240 used by the tests needs no padding
    // at 16, 24 or 32 bits.
    CDib(int cx, int cy, WORD nBits) : m_nBytes(((cx * nBits + 31) / 32) * 4 * cy)
    {
        // Zeroed, so the compression is BI_RGB, for which the masks are not read; they are just
        // room after the header.
        struct {
            BITMAPINFOHEADER header;
            DWORD masks[3];
        } info = {};
        info.header.biSize = sizeof(BITMAPINFOHEADER);
        info.header.biWidth = cx;
        info.header.biHeight = cy;
        info.header.biPlanes = 1;
        info.header.biBitCount = nBits;
        m_hDC = ::CreateCompatibleDC(nullptr);
        // The pixel memory that m_pBits points to belongs to the bitmap and goes away with it.
        m_hBitmap =
            ::CreateDIBSection(m_hDC, (BITMAPINFO*)&info, DIB_RGB_COLORS, &m_pBits, nullptr, 0);
        // Kept so that the destructor can put it back: GDI doesn't delete a bitmap that is still
        // selected into a context.
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
        // Stripes of colours, the transparent ones among them.
        const COLORREF stripes[] = {RGB(255, 0, 255), RGB(10, 60, 200), RGB(250, 250, 250),
                                    RGB(0, 0, 0), RGB(123, 45, 67)};
        // Stripes are 3 rows high and the five colours repeat every 15 rows. With 80 rows the last
        // stripe starts at 78 and is clipped by the bitmap's edge. Two objects of one size and
        // depth therefore begin with equal pixels.
        for (int y = 0; y < cy; y += 3) {
            CRect row(0, y, cx, y + 3);
            ::SetBkColor(m_hDC, stripes[(y / 3) % 5]);
            ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, &row, nullptr, 0, nullptr);
        }
    }
    ~CDib()
    {
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_hDC);
    }
    // The destructor frees the handles, so a copy would free them a second time.
    CDib(const CDib&) = delete;
    CDib& operator=(const CDib&) = delete;
    HDC dc() const { return m_hDC; }
    // GDI may still hold drawing calls in a batch. The flush makes them reach the bitmap before
    // its memory is read directly. Objects of different byte size compare as unequal without a
    // look at the pixels.
    bool operator==(const CDib& other) const
    {
        ::GdiFlush();
        return m_nBytes == other.m_nBytes && memcmp(m_pBits, other.m_pBits, m_nBytes) == 0;
    }

private:
    int m_nBytes;
    HDC m_hDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
    void* m_pBits = nullptr;
};

// The pane bitmap's transparent drawing done from scratch, every step at every call: what the
// bar must keep drawing, whatever it keeps between paints.
void DrawTransparentFromScratch(HDC hDC, HBITMAP hBitmap, CSize size, COLORREF crTransparent,
                                const CRect& rectDest, CSize sizeSource)
{
    // One context for each stage: the source bitmap, a colour copy of it, the work area for the
    // result, the mask of transparent pixels and its inverse. The caller's context is used as the
    // model, so the colour copies have its depth.
    HDC hSourceDC = ::CreateCompatibleDC(hDC), hImageDC = ::CreateCompatibleDC(hDC);
    HDC hWorkDC = ::CreateCompatibleDC(hDC), hMaskDC = ::CreateCompatibleDC(hDC);
    HDC hInvDC = ::CreateCompatibleDC(hDC);
    HBITMAP hImage = ::CreateCompatibleBitmap(hDC, size.cx, size.cy);
    HBITMAP hWork = ::CreateCompatibleBitmap(hDC, size.cx, size.cy);
    // A colour picture copied into this one-bit bitmap turns white where it equals the source
    // context's background colour and black elsewhere. That is why crTransparent is set as
    // background just before the copy.
    HBITMAP hMask = ::CreateBitmap(size.cx, size.cy, 1, 1, nullptr);
    HBITMAP hInv = ::CreateBitmap(size.cx, size.cy, 1, 1, nullptr);
    // Listed in the same order as dcs at the end, where olds[i] is put back into dcs[i].
    HGDIOBJ olds[] = {::SelectObject(hSourceDC, hBitmap), ::SelectObject(hImageDC, hImage),
                      ::SelectObject(hWorkDC, hWork), ::SelectObject(hMaskDC, hMask),
                      ::SelectObject(hInvDC, hInv)};
    ::BitBlt(hImageDC, 0, 0, size.cx, size.cy, hSourceDC, 0, 0, SRCCOPY);
    ::SetBkColor(hImageDC, crTransparent);
    ::BitBlt(hMaskDC, 0, 0, size.cx, size.cy, hImageDC, 0, 0, SRCCOPY);
    ::BitBlt(hInvDC, 0, 0, size.cx, size.cy, hMaskDC, 0, 0, NOTSRCCOPY);
    for (HDC h : {hWorkDC, hImageDC}) {
        ::SetBkColor(h, RGB(255, 255, 255));
        ::SetTextColor(h, RGB(0, 0, 0));
    }
    ::SetStretchBltMode(hWorkDC, COLORONCOLOR);
    ::StretchBlt(hWorkDC, 0, 0, size.cx, size.cy, hDC, rectDest.left, rectDest.top,
                 rectDest.Width(), rectDest.Height(), SRCCOPY);
    ::BitBlt(hWorkDC, 0, 0, size.cx, size.cy, hMaskDC, 0, 0, SRCAND);
    ::BitBlt(hImageDC, 0, 0, size.cx, size.cy, hInvDC, 0, 0, SRCAND);
    ::BitBlt(hWorkDC, 0, 0, size.cx, size.cy, hImageDC, 0, 0, SRCPAINT);
    // The context belongs to the caller, so its stretch mode is put back afterwards. Only the top
    // left sizeSource part of the result is copied: smaller than the bitmap, it cuts; different
    // from the destination, it scales.
    const int nOldStretch = ::SetStretchBltMode(hDC, COLORONCOLOR);
    ::StretchBlt(hDC, rectDest.left, rectDest.top, rectDest.Width(), rectDest.Height(), hWorkDC, 0,
                 0, sizeSource.cx, sizeSource.cy, SRCCOPY);
    ::SetStretchBltMode(hDC, nOldStretch);
    HDC dcs[] = {hSourceDC, hImageDC, hWorkDC, hMaskDC, hInvDC};
    for (int i = 0; i < 5; i++) {
        ::SelectObject(dcs[i], olds[i]);
        ::DeleteDC(dcs[i]);
    }
    // hBitmap is not in this list, because it belongs to the caller.
    for (HBITMAP h : {hImage, hWork, hMask, hInv})
        ::DeleteObject(h);
}

// Draws the same placements with the bar and with the routine above, then compares all bytes. The
// order of looks, depths and rounds is what tests anything the bar keeps between paints.
TEST_F(StatusBarTest, TransparentDrawingKeepsItsPixelsFromPaintToPaint)
{
    struct Placement {
        CRect dest;
        CSize source;
    };
    const Placement placements[] = {
        {CRect(10, 10, 26, 26), CSize(16, 16)},   // as it is
        {CRect(5, 30, 65, 60), CSize(16, 16)},    // stretched
        {CRect(70, 4, 78, 10), CSize(16, 16)},    // shrunk
        {CRect(80, 20, 90, 30), CSize(10, 10)},   // cut
        {CRect(0, 62, 230, 76), CSize(200, 12)},  // the wide one at about full size
    };
    struct Look {
        UINT nBitmap;
        COLORREF crTransparent;
    };
    // The same record goes through each: a new colour or bitmap must not draw the old one.
    const Look looks[] = {{IDB_SB_SQUARE, RGB(255, 0, 255)},
                          {IDB_SB_SQUARE, kRed},
                          {IDB_SB_WIDE, kBlue},
                          {IDB_SB_WIDE, RGB(255, 0, 255)},
                          {IDB_SB_SQUARE, RGB(255, 0, 255)}};
    for (const Look& look : looks) {
        ASSERT_TRUE(
            m_bar.SetPaneBitmap(1, look.nBitmap, COXStatusBar::EO_LEFT, look.crTransparent));
        // Taken after SetPaneBitmap, so its size and colour describe the look that was just set.
        COXStatusBar::CBmpInfo* pInfo = m_bar.PaneBitmap(1);
        ASSERT_NE(pInfo, nullptr);
        // The same record is drawn at three depths in turn, so whatever was prepared for one depth
        // must not spoil the next.
        for (WORD nBits : {32, 24, 16}) {
            SCOPED_TRACE(::testing::Message()
                         << "bitmap " << look.nBitmap << " transparent " << std::hex
                         << look.crTransparent << std::dec << ", " << nBits << " bits");
            CDib ours(240, 80, nBits), expected(240, 80, nBits);
            // Twice over each place: the second time over the first one's pixels.
            for (int nRound = 0; nRound < 2; nRound++) {
                for (const Placement& p : placements) {
                    // The bar works on copies, and the drawing from scratch gets the placement as
                    // it stands in the table.
                    CRect dest = p.dest;
                    CSize source = p.source;
                    m_bar.DrawTranspBitmap(CDC::FromHandle(ours.dc()), pInfo, dest, source);
                    DrawTransparentFromScratch(expected.dc(), (HBITMAP)pInfo->m_pBitmap->m_hObject,
                                               CSize(pInfo->m_nWidth, pInfo->m_nHeight),
                                               pInfo->m_crTransparent, p.dest, p.source);
                }
                // Checked after each round, so a failure tells whether the first or the repeated
                // drawing went wrong.
                EXPECT_TRUE(ours == expected) << "round " << nRound;
            }
            // Two drawings that did nothing would also be equal; this shows that something was
            // drawn over the stripes.
            CDib untouched(240, 80, nBits);
            EXPECT_FALSE(ours == untouched);
        }
    }
}

TEST_F(StatusBarTest, DisabledPanesAndMissingBitmapsDrawNothing)
{
    ASSERT_TRUE(m_bar.SetPaneBitmap(1, IDB_SB_SQUARE, COXStatusBar::EO_LEFT));
    // The disabled bit is added to the pane's present style, so that bit is the only change.
    m_bar.SetPaneStyle(1, m_bar.GetPaneStyle(1) | SBPS_DISABLED);
    CPoint origin;
    auto surface = Capture(origin);
    EXPECT_EQ(CountOf(*surface, origin, Pane(1), kRed), 0);

    // A resource that is missing leaves the pane without bitmap.
    m_bar.SetPaneStyle(1, SBPS_NORMAL);
    // The pane still has its red square from above, so the failed call has to remove the old
    // bitmap as well as return FALSE.
    EXPECT_FALSE(m_bar.SetPaneBitmap(1, 31999, COXStatusBar::EO_LEFT));
    surface = Capture(origin);
    EXPECT_EQ(CountOf(*surface, origin, Pane(1), kRed), 0);
    // The same failure on a pane that had no bitmap before.
    EXPECT_FALSE(m_bar.SetPaneBitmap(3, 31999));
}

TEST_F(StatusBarTest, ProgressPaneShowsThePercentageBeforeTheControl)
{
    m_bar.SetPaneStyle(3, PANE_STYLE_PROGRESS);
    ASSERT_TRUE(m_bar.SetUpBar(3, 0, TRUE));
    // The control is a child of the bar with the pane index as its id, which is how the tests here
    // find it.
    HWND hProgress = ::GetDlgItem(m_bar.m_hWnd, 3);
    ASSERT_NE(hProgress, nullptr);
    EXPECT_EQ(ProgressClass(hProgress), PROGRESS_CLASSA);

    // The total comes before the amount done: 50 of 200 is 25%. The control takes both numbers
    // unchanged, as they fit its signed range.
    m_bar.SetBarProgress(3, 0, 200, 50);
    EXPECT_EQ(::SendMessageA(hProgress, PBM_GETPOS, 0, 0), 50);
    EXPECT_EQ(::SendMessageA(hProgress, PBM_GETRANGE, FALSE, 0), 200);
    EXPECT_STREQ(m_bar.GetPaneText(3), "25%");

    // The control fills the pane's inside less the room of the widest percentage.
    CRect expected = Inside(3, TRUE);
    {
        // The bar leaves room for "999%" whatever the current value, so the control doesn't move
        // as the digits change. The width is measured in the font that a new client context starts
        // with.
        CClientDC dc(&m_bar);
        CRect text(0, 0, 0, 0);
        dc.DrawText("999%", -1, &text, DT_SINGLELINE | DT_CALCRECT);
        expected.left += text.Width();
    }
    CRect control;
    ::GetWindowRect(hProgress, &control);
    m_bar.ScreenToClient(&control);
    EXPECT_EQ(control, expected);

    // The layout moves the control with its pane.
    m_bar.SetPaneInfo(2, ID_SB_THIRD, SBPS_NORMAL, 80);
    CRect moved;
    ::GetWindowRect(hProgress, &moved);
    m_bar.ScreenToClient(&moved);
    // Pane 2 grows from 54 to 80, so everything to its right moves by 26.
    EXPECT_EQ(moved.left - control.left, 26);

    CPoint origin;
    auto surface = Capture(origin);
    ::GetWindowRect(hProgress, &control);
    m_bar.ScreenToClient(&control);
    // A quarter filled: the highlight covers the start of the control, not its
    // end.
    const COLORREF clrBar = ::GetSysColor(COLOR_HIGHLIGHT);
    // The samples lie a few pixels in from the control's ends, at half its height, clear of its
    // border.
    const int yMid = (control.top + control.bottom) / 2;
    EXPECT_PIXEL(*surface, origin.x + control.left + 3, origin.y + yMid, clrBar);
    EXPECT_NE(surface->color(origin.x + control.right - 4, origin.y + yMid), clrBar);
    // The percentage is written left of the control.
    CRect textArea = Pane(3);
    textArea.right = control.left;
    // Ten pixels of text colour are enough to show that something is written there, without
    // depending on the shape of the glyphs.
    EXPECT_GT(CountOf(*surface, origin, textArea, ::GetSysColor(COLOR_BTNTEXT)), 10);
    if (HasFailure())
        quarn::test::SaveForCurrentTest(*surface);
}

// The new percentage is written with the bar's redrawing off: the bar then asks for the text
// part of the pane, and only that, to be painted again.
TEST_F(StatusBarTest, NewPercentageRepaintsTheTextLeftOfTheControl)
{
    ASSERT_TRUE(m_bar.SetUpBar(3, 0, TRUE));
    HWND hProgress = ::GetDlgItem(m_bar.m_hWnd, 3);
    ASSERT_NE(hProgress, nullptr);
    CRect control;
    ::GetWindowRect(hProgress, &control);
    m_bar.ScreenToClient(&control);
    const CRect pane = Pane(3);
    // Painting and validating leave nothing pending, so the update rectangle read below comes from
    // SetBarProgress alone.
    m_bar.UpdateWindow();
    m_bar.ValidateRect(nullptr);
    m_bar.SetBarProgress(3, 0, 200, 50);
    // Switching a window's redrawing off also clears its visible style, so this shows that
    // redrawing was switched on again.
    EXPECT_TRUE(m_bar.IsWindowVisible());
    CRect update;
    ASSERT_TRUE(m_bar.GetUpdateRect(&update, FALSE));
    // The repainted part ends one pixel before the control and has the pane's full height.
    EXPECT_EQ(update, CRect(pane.left, pane.top, control.left - 1, pane.bottom));
}

TEST_F(StatusBarTest, PercentagesStayExactForAnyThirtyTwoBitProgress)
{
    ASSERT_TRUE(m_bar.SetUpBar(3, 0, TRUE));
    HWND hProgress = ::GetDlgItem(m_bar.m_hWnd, 3);
    ASSERT_NE(hProgress, nullptr);
    struct Case {
        DWORD dwTotal;
        DWORD dwDone;
        const char* pszText;
    };
    // Percentages are rounded down: 2 of 3 is 66%, and 0x7FFFFFFF of 0xFFFFFFFF falls just short
    // of one half and gives 49%. A total of 0 gives 0%. For 3000000000 of 4000000000 the product
    // with 100 is far beyond 32 bits, so a 32-bit multiplication would give a wrong text.
    const Case cases[] = {
        {200, 50, "25%"},
        {0, 0, "0%"},
        {0, 7, "0%"},
        {100, 100, "100%"},
        {3, 2, "66%"},
        {4000000000u, 3000000000u, "75%"},
        {0xFFFFFFFFu, 0xFFFFFFFFu, "100%"},
        {0xFFFFFFFFu, 0x7FFFFFFFu, "49%"},
        {0x80000000u, 0x40000000u, "50%"},
        {3000000000u, 1, "0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dwDone << " of " << c.dwTotal);
        m_bar.SetBarProgress(3, 0, c.dwTotal, c.dwDone);
        EXPECT_STREQ(m_bar.GetPaneText(3), c.pszText);
        // The control's signed range holds the total scaled down, the position in
        // proportion.
        const LRESULT nRange = ::SendMessageA(hProgress, PBM_GETRANGE, FALSE, 0);
        const LRESULT nPos = ::SendMessageA(hProgress, PBM_GETPOS, 0, 0);
        // The control's range is signed, and a total above 2147483647 passed on as it is would
        // come back negative.
        EXPECT_GE(nRange, 0);
        // A total of 0 has no proportion, and dividing by it would make the comparison
        // meaningless.
        if (c.dwTotal > 0) {
            EXPECT_NEAR(double(nPos) / double(nRange), double(c.dwDone) / double(c.dwTotal), 1e-6);
        }
    }

    // Without the second argument the control stays and goes back to zero; with TRUE it is
    // destroyed and the text is cleared.
    m_bar.ResetBar(3);
    EXPECT_STREQ(m_bar.GetPaneText(3), "0%");
    EXPECT_EQ(::SendMessageA(hProgress, PBM_GETPOS, 0, 0), 0);
    m_bar.ResetBar(3, TRUE);
    EXPECT_FALSE(::IsWindow(hProgress));
    EXPECT_STREQ(m_bar.GetPaneText(3), "");
    // After the control has been removed, progress calls leave the pane empty; they neither write
    // a percentage nor create a new control.
    m_bar.SetBarProgress(3, 0, 10, 5);
    EXPECT_STREQ(m_bar.GetPaneText(3), "");
}

TEST_F(StatusBarTest, ProgressWithoutPercentageFillsTheWholeInside)
{
    // FALSE means no percentage: the pane's text stays empty and no room is kept for it.
    ASSERT_TRUE(m_bar.SetUpBar(2, 0, FALSE));
    HWND hProgress = ::GetDlgItem(m_bar.m_hWnd, 2);
    ASSERT_NE(hProgress, nullptr);
    m_bar.SetBarProgress(2, 0, 10, 5);
    EXPECT_STREQ(m_bar.GetPaneText(2), "");
    CRect control;
    ::GetWindowRect(hProgress, &control);
    m_bar.ScreenToClient(&control);
    EXPECT_EQ(control, Inside(2, TRUE));

    // A second set-up replaces the control.
    ASSERT_TRUE(m_bar.SetUpBar(2, 0, TRUE));
    // The old handle must be dead and a child with the same id must exist, so exactly the old
    // control has made way for a new one.
    EXPECT_FALSE(::IsWindow(hProgress));
    EXPECT_NE(::GetDlgItem(m_bar.m_hWnd, 2), nullptr);
}

// A pane is owner-drawn while it has a font of its own or a text colour other than the normal one.
// Only when neither holds does the control draw the text itself.
TEST_F(StatusBarTest, TextColoursAndFontsMakePanesOwnerDrawn)
{
    const COLORREF clrNormal = ::GetSysColor(COLOR_BTNTEXT);
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(120, "Arial"));
    struct Step {
        std::function<BOOL()> action;
        bool bOwnerDrawn;
    };
    // The steps build on each other: each starts from the font and colour that the earlier ones
    // left, so their order can't be changed freely.
    const Step steps[] = {
        {[&] { return m_bar.SetPaneText(0, "Plain", clrNormal); }, false},
        {[&] { return m_bar.SetPaneText(0, "Red", RGB(255, 0, 0)); }, true},
        {[&] { return m_bar.SetPaneText(0, "Normal again", clrNormal); }, false},
        {[&] { return m_bar.SetPaneFont(0, &font); }, true},
        // With a font of its own the pane stays owner-drawn whatever the colour.
        {[&] { return m_bar.SetPaneText(0, "Red, big", RGB(255, 0, 0)); }, true},
        // Removing the font keeps it owner-drawn for its own colour...
        {[&] { return m_bar.SetPaneFont(0, nullptr); }, true},
        {[&] { return m_bar.SetPaneText(0, "Normal", clrNormal); }, false},
        {[&] { return m_bar.SetPaneFont(0, &font); }, true},
        // ...and not for the normal colour.
        {[&] { return m_bar.SetPaneFont(0, nullptr); }, false},
    };
    int nStep = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::Message() << "step " << nStep++);
        EXPECT_TRUE(step.action());
        // The pane's style carries the control's own owner-draw bit, so the state can be read
        // without painting.
        EXPECT_EQ((m_bar.GetPaneStyle(0) & SBT_OWNERDRAW) != 0, step.bOwnerDrawn);
    }
}

TEST_F(StatusBarTest, OwnerDrawnPanesUseTheirColourAndFont)
{
    ASSERT_TRUE(m_bar.SetPaneText(0, "Coloured text", RGB(255, 0, 0)));
    CPoint origin;
    auto surface = Capture(origin);
    const CRect pane = Pane(0);
    const CRect red = BoundsOf(*surface, origin, pane, RGB(255, 0, 0));
    // Everything below is measured from these bounds, so an empty result ends the test here.
    ASSERT_FALSE(red.IsRectEmpty());
    // Two pixels in from the pane's left edge.
    EXPECT_LE(red.left - pane.left, 4);
    const int cySmall = red.Height();

    CFont font;
    ASSERT_TRUE(font.CreatePointFont(140, "Times New Roman"));
    // The text and its colour stay as they were set, so the larger font is found by the same red.
    ASSERT_TRUE(m_bar.SetPaneFont(0, &font));
    surface = Capture(origin);
    const CRect big = BoundsOf(*surface, origin, pane, RGB(255, 0, 0));
    EXPECT_GT(big.Height(), cySmall);
    // Vertically centred in the pane.
    EXPECT_LE(std::abs((big.top - pane.top) - (pane.bottom - big.bottom)), 4);

    // The caller's font is copied: deleting it changes nothing.
    font.DeleteObject();
    surface = Capture(origin);
    EXPECT_EQ(BoundsOf(*surface, origin, pane, RGB(255, 0, 0)), big);

    // A new colour on a pane that stays owner-drawn is painted.
    ASSERT_TRUE(m_bar.SetPaneText(0, "Coloured text", RGB(0, 0, 255)));
    surface = Capture(origin);
    // With the pane owner-drawn before and after, no style change causes a repaint here, so
    // leftover red would mean that the old colour was still in use.
    EXPECT_EQ(CountOf(*surface, origin, pane, RGB(255, 0, 0)), 0);
    EXPECT_GT(CountOf(*surface, origin, pane, RGB(0, 0, 255)), 0);
    if (HasFailure())
        quarn::test::SaveForCurrentTest(*surface);
}

// A new font on a pane that is already owner-drawn (for its colour) changes no style, so the
// bar itself must ask for the pane to be painted again; so must going back to the bar's font.
TEST_F(StatusBarTest, NewPaneFontRepaintsAnOwnerDrawnPane)
{
    ASSERT_TRUE(m_bar.SetPaneText(0, "Coloured text", RGB(255, 0, 0)));
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(140, "Times New Roman"));
    const CPoint centre = Pane(0).CenterPoint();
    // The first pass sets the font, the second removes it; the red text colour keeps the pane
    // owner-drawn in both.
    for (CFont* pFont : {&font, static_cast<CFont*>(nullptr)}) {
        SCOPED_TRACE(pFont != nullptr ? "font set" : "font removed");
        // Clears what is still to be painted, so that the region read below was caused by
        // SetPaneFont.
        m_bar.UpdateWindow();
        m_bar.ValidateRect(nullptr);
        ASSERT_TRUE(m_bar.SetPaneFont(0, pFont));
        ASSERT_NE(m_bar.GetPaneStyle(0) & SBT_OWNERDRAW, 0u);
        // The region must exist before GetUpdateRgn can fill it. A region is used instead of the
        // bounding rectangle, which could take in the pane's centre when only parts around it are
        // invalid.
        CRgn rgn;
        rgn.CreateRectRgn(0, 0, 0, 0);
        ::GetUpdateRgn(m_bar.m_hWnd, (HRGN)rgn.GetSafeHandle(), FALSE);
        EXPECT_TRUE(rgn.PtInRegion(centre));
    }
}

// The inside of a pane, for bitmaps and progress controls alike, in exact pixels of the
// control's borders.
TEST_F(StatusBarTest, InsideRectangleFollowsTheControlBorders)
{
    int rgBorders[3] = {};
    m_bar.SendMessage(SB_GETBORDERS, 0, (LPARAM)rgBorders);
    for (int nPane = 0; nPane < 4; nPane++) {
        SCOPED_TRACE(nPane);
        const CRect pane = Pane(nPane);
        for (BOOL bProgress : {FALSE, TRUE}) {
            // With rgBorders[0] = 0 and rgBorders[2] = 2, a pane of (2, 2, 102, 28) has the inside
            // (4, 3, 100, 27) for a bitmap and (4, 4, 100, 26) for a progress control, which gets
            // one row less at the top and at the bottom.
            const int cy = rgBorders[0] + 1 + (bProgress ? 1 : 0);
            EXPECT_EQ(Inside(nPane, bProgress), CRect(pane.left + rgBorders[2], pane.top + cy,
                                                      pane.right - rgBorders[2], pane.bottom - cy));
        }
    }
    // A progress control without percentage fills exactly that inside.
    ASSERT_TRUE(m_bar.SetUpBar(1, 0, FALSE));
    CRect control;
    ::GetWindowRect(::GetDlgItem(m_bar.m_hWnd, 1), &control);
    m_bar.ScreenToClient(&control);
    const CRect pane = Pane(1);
    // The same inset as in the loop with bProgress set: the border, 1 and 1 more.
    const int cy = rgBorders[0] + 2;
    EXPECT_EQ(control, CRect(pane.left + rgBorders[2], pane.top + cy, pane.right - rgBorders[2],
                             pane.bottom - cy));
}

// The owner-drawn text lands two pixels in from the left and centred by its own extent, over
// the pane's background, and the context is handed back as it came.
TEST_F(StatusBarTest, OwnerDrawnTextLandsAtItsPlace)
{
    const char szText[] = "Owner text";
    ASSERT_TRUE(m_bar.SetPaneText(0, szText, RGB(255, 0, 0)));
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(140, "Times New Roman"));
    // These rectangles match no real pane. The text must follow the item rectangle it is given, at
    // different offsets and heights.
    const CRect items[] = {CRect(3, 30, 120, 48), CRect(10, 2, 200, 60)};
    for (CFont* pFont : {static_cast<CFont*>(nullptr), &font}) {
        ASSERT_TRUE(m_bar.SetPaneFont(0, pFont));
        for (const CRect& item : items) {
            SCOPED_TRACE(::testing::Message() << (pFont != nullptr ? "own font " : "") << "item "
                                              << item.left << "," << item.top);
            CDib ours(240, 80, 32), expected(240, 80, 32);
            HGDIOBJ hFont = ::GetStockObject(DEFAULT_GUI_FONT);
            // Both contexts start with the same font, an unusual text colour and an opaque
            // background mode, so a setting the bar failed to restore would show in the checks
            // after DrawItem.
            for (HDC h : {ours.dc(), expected.dc()}) {
                ::SelectObject(h, hFont);
                ::SetTextColor(h, RGB(1, 2, 3));
                ::SetBkMode(h, OPAQUE);
            }
            // Just the fields set below are filled in; the rest stay zero. itemID is the pane
            // index.
            DRAWITEMSTRUCT dis;
            memset(&dis, 0, sizeof(dis));
            dis.itemID = 0;
            dis.hDC = ours.dc();
            dis.rcItem = item;
            m_bar.DrawItem(&dis);
            EXPECT_EQ(::GetTextColor(ours.dc()), RGB(1, 2, 3));
            EXPECT_EQ(::GetBkMode(ours.dc()), OPAQUE);
            EXPECT_EQ(::GetCurrentObject(ours.dc(), OBJ_FONT), hFont);

            HDC hDC = expected.dc();
            ::SetBkMode(hDC, TRANSPARENT);
            ::SetTextColor(hDC, RGB(255, 0, 0));
            // Without a font of its own the pane is expected in the font already selected in the
            // context, here the default GUI font.
            if (pFont != nullptr)
                ::SelectObject(hDC, pFont->GetSafeHandle());
            // The text is centred by its own height: for the first item, 18 high, a text 14 high
            // starts at 30 + (18 - 14) / 2 = 32, and its left edge is at 3 + 2 = 5.
            SIZE size = {0, 0};
            ::GetTextExtentPoint32A(hDC, szText, (int)strlen(szText), &size);
            ::TextOutA(hDC, item.left + 2, item.top + (item.Height() - size.cy) / 2, szText,
                       (int)strlen(szText));
            EXPECT_TRUE(ours == expected);
            // Guards against an empty success, where neither context received any text.
            CDib untouched(240, 80, 32);
            EXPECT_FALSE(ours == untouched);
        }
    }
}

TEST_F(StatusBarTest, DoubleClickTellsTheParentThePaneId)
{
    const CRect second = Pane(1);
    // The message carries the bar's client coordinates. Nothing is pumped before the check, so the
    // notification has to reach the frame during this call.
    m_bar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON,
                      MAKELPARAM(second.CenterPoint().x, second.CenterPoint().y));
    ASSERT_EQ(m_frame->m_dblClicks.size(), 1u);
    EXPECT_EQ(m_frame->m_dblClicks[0], (WPARAM)ID_SB_SECOND);

    // Right of the last pane there is no pane.
    const CRect last = Pane(3);
    CRect client;
    m_bar.GetClientRect(&client);
    // The next click needs free space right of the last pane, still inside the bar.
    ASSERT_LT(last.right + 5, client.right);
    m_bar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON,
                      MAKELPARAM(last.right + 5, last.CenterPoint().y));
    EXPECT_EQ(m_frame->m_dblClicks.size(), 1u);
}

TEST_F(StatusBarTest, PaneCursorShowsOverItsPane)
{
    ASSERT_TRUE(m_bar.SetPaneCursor(1, IDC_HOST_CROSS));
    // A cursor that cannot be loaded changes nothing.
    EXPECT_FALSE(m_bar.SetPaneCursor(1, 31999));
    // LoadCursorA returns the same shared handle each time a resource is loaded, so the handles
    // can be compared directly.
    HCURSOR hCross = ::LoadCursorA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDC_HOST_CROSS));
    ASSERT_NE(hCross, nullptr);

    // WM_SETCURSOR has no position in it, so the real mouse is moved over the pane first. The
    // cursor is cleared before the message, so the one found afterwards was set by the bar's
    // answer and not left from an earlier step.
    auto setCursorAt = [&](int nPane) {
        CPoint point = Pane(nPane).CenterPoint();
        m_bar.ClientToScreen(&point);
        ::SetCursorPos(point.x, point.y);
        quarn::test::Pump(50);
        ::SetCursor(nullptr);
        return m_bar.SendMessage(WM_SETCURSOR, (WPARAM)m_bar.m_hWnd,
                                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    };
    EXPECT_TRUE(setCursorAt(1));
    EXPECT_EQ(::GetCursor(), hCross);
    setCursorAt(0);
    EXPECT_NE(::GetCursor(), hCross);

    // An id of 0 takes the pane's cursor away and succeeds.
    EXPECT_TRUE(m_bar.SetPaneCursor(1, 0));
    setCursorAt(1);
    EXPECT_NE(::GetCursor(), hCross);
}

TEST_F(StatusBarTest, PaneTipsComeFromTheHitPaneOrProgressControl)
{
    EXPECT_TRUE(m_bar.ActivatePaneTips(TRUE));
    EXPECT_TRUE(m_bar.SetPaneTip(1, "Tip of the second pane"));
    EXPECT_TRUE(m_bar.SetPaneTip(3, "Tip of the progress pane"));
    ASSERT_TRUE(m_bar.SetUpBar(3, 0, FALSE));
    // A child of the bar that is no progress control, with an id far beyond the pane indexes.
    CWnd other;
    ASSERT_TRUE(
        other.Create("STATIC", "", WS_CHILD | WS_VISIBLE, CRect(500, 2, 540, 12), &m_bar, 42));

    struct Case {
        CPoint point;
        int nHit;
        const char* pszText;
    };
    // A hit on a pane gives the pane's id; a hit on a child window gives the child's id plus the
    // number of panes. The progress control in pane 3 gives 3 + 4 = 7 and the static control 42 +
    // 4 = 46.
    const Case cases[] = {
        {Pane(1).CenterPoint(), (int)ID_SB_SECOND, "Tip of the second pane"},
        {Pane(0).CenterPoint(), (int)ID_SB_FIRST, ""},
        {Inside(3, TRUE).CenterPoint(), 3 + 4, "Tip of the progress pane"},
        // A child whose id is no pane index has no tip text.
        {CPoint(520, 6), 42 + 4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszText);
        TOOLINFO ti;
        memset(&ti, 0, sizeof(ti));
        ti.cbSize = sizeof(ti);
        EXPECT_EQ(m_bar.OnToolHitTest(c.point, &ti), c.nHit);
        // A tool without a tip still gets a text, an empty one and not a null pointer.
        ASSERT_NE(ti.lpszText, nullptr);
        EXPECT_STREQ(ti.lpszText, c.pszText);
        EXPECT_EQ(ti.uFlags & (TTF_NOTBUTTON | TTF_CENTERTIP), 0u);
        // The hit test allocates the text and the caller frees it, here and after each later call
        // that passes a TOOLINFO.
        free(ti.lpszText);
    }
    TOOLINFO ti;
    memset(&ti, 0, sizeof(ti));
    ti.cbSize = sizeof(ti);
    ASSERT_EQ(m_bar.OnToolHitTest(Pane(1).CenterPoint(), &ti), (int)ID_SB_SECOND);
    // The tool covers the whole pane, so the tip stays the same wherever the mouse is in it.
    EXPECT_EQ(CRect(ti.rect), Pane(1));
    EXPECT_EQ(ti.hwnd, m_bar.m_hWnd);
    free(ti.lpszText);

    EXPECT_TRUE(m_bar.DeletePaneTip(1));
    memset(&ti, 0, sizeof(ti));
    ti.cbSize = sizeof(ti);
    m_bar.OnToolHitTest(Pane(1).CenterPoint(), &ti);
    // Deleting the tip leaves the pane as a tool with an empty text, as for a pane that was never
    // given one.
    EXPECT_STREQ(ti.lpszText, "");
    free(ti.lpszText);
    other.DestroyWindow();
}

TEST_F(StatusBarTest, PaneTipReachesTheSharedTooltip)
{
    m_bar.ActivatePaneTips(TRUE);
    m_bar.SetPaneTip(1, "Shown tip");
    CPoint point = Pane(1).CenterPoint();
    CPoint screen = point;
    m_bar.ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    // A mouse move built by hand: lParam holds client coordinates, the last field the same point
    // on the screen. MFC normally passes such messages to the filter from its message loop.
    MSG msg = {m_bar.m_hWnd,     WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y),
               ::GetTickCount(), screen};
    m_bar.FilterToolTipMessage(&msg);
    // MFC keeps one tooltip control for each thread, created when it is first needed, so it is
    // checked only after the filter has run.
    CToolTipCtrl* pTip = AfxGetThreadState()->m_pToolTip;
    ASSERT_NE(pTip, nullptr);
    ASSERT_NE(pTip->m_hWnd, nullptr);
    TOOLINFO ti;
    memset(&ti, 0, sizeof(ti));
    ti.cbSize = sizeof(ti);
    // The tooltip finds a tool by window and uId together. The uId here is the pane index 1, not
    // ID_SB_SECOND.
    ti.hwnd = m_bar.m_hWnd;
    ti.uId = 1;
    char szText[80] = "";
    // The buffer receives the text of the tool.
    ti.lpszText = szText;
    ASSERT_TRUE(pTip->SendMessage(TTM_GETTOOLINFOA, 0, (LPARAM)&ti));
    pTip->SendMessage(TTM_GETTEXTA, 0, (LPARAM)&ti);
    EXPECT_STREQ(szText, "Shown tip");
    EXPECT_EQ(CRect(ti.rect), Pane(1));
    // The tooltip pops up after its delay while the mouse stays on the pane.
    EXPECT_TRUE(
        quarn::test::PumpUntil([&] { return ::IsWindowVisible(pTip->m_hWnd) != FALSE; }, 3000));

    // The tooltip belongs to the thread and not to this bar, so tips are switched off before the
    // bar is destroyed.
    m_bar.ActivatePaneTips(FALSE);
}

TEST_F(StatusBarTest, NoTipWhileTheLeftButtonIsDown)
{
    m_bar.SetPaneTip(1, "Tip");
    // The press lands on the bar's own pane, never on another program's window.
    CPoint screen = Pane(1).CenterPoint();
    m_bar.ClientToScreen(&screen);
    // Brings the frame to the top without activating it, so the pane is what lies under the mouse.
    m_frame->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::SetCursorPos(screen.x, screen.y);
    // The press goes in as real input, because a message sent to the bar wouldn't change the
    // button state that GetAsyncKeyState reports.
    INPUT input;
    memset(&input, 0, sizeof(input));
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    ASSERT_EQ(::SendInput(1, &input, sizeof(input)), 1u);
    quarn::test::PumpPending();
    // -1 means no tool. The second argument may be null when only the hit itself is of interest.
    EXPECT_EQ(m_bar.OnToolHitTest(Pane(1).CenterPoint(), nullptr), -1);
    // The check before this doesn't end the test when it fails, so the button is released in that
    // case too.
    input.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(1, &input, sizeof(input));
    quarn::test::Pump(50);
    // The press is reported once more after the release, then tips come back.
    m_bar.OnToolHitTest(Pane(1).CenterPoint(), nullptr);
    EXPECT_EQ(m_bar.OnToolHitTest(Pane(1).CenterPoint(), nullptr), (int)ID_SB_SECOND);
}

TEST_F(StatusBarTest, PaneIndexesOutsideThePanesAreRefused)
{
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(90, "Arial"));
    // One below the first index, one past the last and one far beyond.
    for (int nPane : {-1, 4, 1000}) {
        SCOPED_TRACE(nPane);
        EXPECT_FALSE(m_bar.SetPaneText(nPane, "x", RGB(255, 0, 0)));
        EXPECT_FALSE(m_bar.SetPaneFont(nPane, &font));
        EXPECT_FALSE(m_bar.SetPaneBitmap(nPane, IDB_SB_SQUARE));
        EXPECT_FALSE(m_bar.SetPaneCursor(nPane, IDC_HOST_CROSS));
        EXPECT_FALSE(m_bar.SetUpBar(nPane, 0, TRUE));
        EXPECT_FALSE(m_bar.SetPaneTip(nPane, "tip"));
        EXPECT_FALSE(m_bar.DeletePaneTip(nPane));
        // These calls return nothing, so their effect is checked on the real panes after the loop.
        m_bar.SetBarProgress(nPane, 0, 10, 5);
        m_bar.ResetBar(nPane, TRUE);
        m_bar.SetPaneStyle(nPane, SBPS_STRETCH);
        m_bar.SetPaneInfo(nPane, 1, SBPS_STRETCH, 10);
    }
    // Nothing changed for the real panes, and no child windows appeared.
    EXPECT_EQ(m_bar.GetPaneStyle(0) & SBT_OWNERDRAW, 0u);
    EXPECT_EQ(::GetWindow(m_bar.m_hWnd, GW_CHILD), nullptr);
    int rights[4] = {};
    m_bar.SendMessage(SB_GETPARTS, 4, (LPARAM)rights);
    // The stretching asked for above must not have moved the first pane's edge away from its
    // rectangle.
    EXPECT_EQ(rights[0], Pane(0).right);
}

TEST_F(StatusBarTest, NewIndicatorsDropTheOldPaneSettings)
{
    ASSERT_TRUE(m_bar.SetUpBar(3, 0, TRUE));
    HWND hProgress = ::GetDlgItem(m_bar.m_hWnd, 3);
    ASSERT_NE(hProgress, nullptr);
    ASSERT_TRUE(m_bar.SetPaneBitmap(1, IDB_SB_SQUARE));
    // Gives pane 0 a colour of its own, so it is owner-drawn until the new indicators arrive.
    ASSERT_TRUE(m_bar.SetPaneText(0, "Red", RGB(255, 0, 0)));
    m_bar.SetPaneTip(2, "old tip");

    // Pane 3 with its control and pane 2 with its tip disappear, while 0 and 1 come back under the
    // ids they had. Settings tied to an id or an index could thus survive unnoticed, which the
    // checks below rule out.
    const UINT indicators[] = {ID_SB_FIRST, ID_SB_SECOND};
    ASSERT_TRUE(m_bar.SetIndicators(indicators, 2));
    EXPECT_FALSE(::IsWindow(hProgress));
    EXPECT_EQ(m_bar.GetPaneStyle(0) & SBT_OWNERDRAW, 0u);
    // The old records are gone: progress calls on the new panes do nothing.
    m_bar.SetBarProgress(1, 0, 10, 5);
    EXPECT_EQ(::GetWindow(m_bar.m_hWnd, GW_CHILD), nullptr);
    // Index 2 was valid a moment ago; the limit has to follow the new number of panes.
    EXPECT_FALSE(m_bar.SetPaneTip(2, "beyond"));
    // Gives the pane the width it had when the bitmap was set, so a bitmap left over would have
    // room to show.
    m_bar.SetPaneInfo(1, ID_SB_SECOND, SBPS_NORMAL, 94);
    CPoint origin;
    auto surface = Capture(origin);
    EXPECT_EQ(CountOf(*surface, origin, Pane(1), kRed), 0);
}

}  // namespace
