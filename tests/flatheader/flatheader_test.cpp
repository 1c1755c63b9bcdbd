// Flat header: item records and widths, properties, flat painting, the hot
// divider and its marker, heading drags with drops inside, outside and on a
// drop target, divider tracking with width limits, and the helper windows'
// life.
#include <afxcmn.h>
#include <afxwin.h>

#include <FlatHeaderCtrl.h>

#include <gtest/gtest.h>
#include <testsupport/import_hook.h>
#include <testsupport/pump.h>
#include <testsupport/surface.h>

#include <climits>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "flatheader_res.h"

using quarn::test::Surface;

namespace {

// The pixel checks compare against these exact values. A pressed heading is expected inverted, so
// a face of 245 turns into 255 - 245 = 10 there.
const COLORREF kFace = RGB(245, 245, 245);
const COLORREF kShadow = RGB(166, 166, 166);
const COLORREF kLight = RGB(255, 255, 255);
// The host is a borderless popup and the header sits at its client origin, so client x of the
// header is screen x - 50, and likewise for y. The checks on marker, drag window and cursor clip
// add these offsets back.
const int kHostX = 50;
const int kHostY = 50;
const int kHeaderHeight = 24;
const UINT kHeaderId = 42;

// The using-declarations make inherited members public, so the tests can compare the header's
// internal state with what its windows show.
class TestHeader : public CFlatHeaderCtrl {
public:
    using CFlatHeaderCtrl::m_arrItemEx;
    using CFlatHeaderCtrl::m_bDraggingItem;
    using CFlatHeaderCtrl::m_bTracking;
    using CFlatHeaderCtrl::m_bWideLayout;
    using CFlatHeaderCtrl::m_clrDropMarker;
    using CFlatHeaderCtrl::m_cxArrow;
    using CFlatHeaderCtrl::m_cxImage;
    using CFlatHeaderCtrl::m_cyArrow;
    using CFlatHeaderCtrl::m_cyImage;
    using CFlatHeaderCtrl::m_hWndDropTarget;
    using CFlatHeaderCtrl::m_nDropPosition;
    using CFlatHeaderCtrl::m_nHotItem;
    using CFlatHeaderCtrl::m_nNoDropCursorID;
    using CFlatHeaderCtrl::m_nSpacing;
    using CFlatHeaderCtrl::m_pDragWnd;
    using CFlatHeaderCtrl::m_pDropMarkWnd;
    using CFlatHeaderCtrl::m_szHotItemText;
};

// A top-level window that records the header's drag notifications and answers
// them.
class CNotifyHost : public CWnd {
public:
    // One recorded notification. The tests compare the sequence of codes and items, so the order
    // of arrival is kept.
    struct Note {
        UINT nCode;
        int nItem;
    };
    std::vector<Note> notes;
    // What the parent returns for the two drag notifications. A non-zero begin answer leaves the
    // drag running without the header's own drag window; a non-zero end answer keeps the old
    // order.
    LRESULT nBeginAnswer = 0;
    LRESULT nEndAnswer = 0;
    // 99 is none of the results the tests expect (-1, 0 and 1), so a missing end notification
    // cannot pass for a real drop result.
    int nDropResultAtEnd = 99;
    // Null until SetUp has built the host, hence the check in OnNotify.
    CFlatHeaderCtrl* pHeader = nullptr;

    int Count(UINT nCode) const
    {
        int n = 0;
        for (const Note& note : notes)
            n += note.nCode == nCode;
        return n;
    }

protected:
    // Records the drag and divider double-click codes and answers them itself; the rest goes to
    // the base class. Returning TRUE makes *pResult the answer the header receives. The double
    // click is accepted in its ANSI and its wide form, because either may arrive.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        NMHEADERA* pNotify = (NMHEADERA*)lParam;
        const UINT nCode = pNotify->hdr.code;
        if (nCode == HDN_BEGINDRAG || nCode == HDN_ENDDRAG || nCode == HDN_DIVIDERDBLCLICKA ||
            nCode == HDN_DIVIDERDBLCLICKW) {
            notes.push_back({nCode, pNotify->iItem});
            // The drop result is read while the notification is still being handled, which shows
            // that the header settles it before it asks the parent and not after.
            if (nCode == HDN_ENDDRAG && pHeader != nullptr)
                nDropResultAtEnd = pHeader->GetDropResult();
            *pResult = nCode == HDN_BEGINDRAG ? nBeginAnswer
                       : nCode == HDN_ENDDRAG ? nEndAnswer
                                              : 0;
            return TRUE;
        }
        return CWnd::OnNotify(wParam, lParam, pResult);
    }
};

struct Column {
    const char* pszText;
    int cx;
    int fmt;
};

// The widths add up to 390, with heading edges at 0, 120, 200, 300 and 390 and middles at 60, 160,
// 250 and 345. Most mouse positions and pixel checks below are derived from these numbers, so
// changing a width means recomputing them.
const Column kColumns[] = {
    {"Name", 120, HDF_LEFT},
    {"Size", 80, HDF_LEFT},
    {"Type", 100, HDF_RIGHT},
    {"Date", 90, HDF_CENTER},
};
const int kColumnCount = 4;

class FlatHeaderTest : public ::testing::Test {
protected:
    // The host must exist first as the header's parent, and it gets its header pointer before any
    // drag can start. The fatal assertions stop the set-up, since inserting items needs both
    // windows.
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "flat header host",
                                  WS_POPUP | WS_VISIBLE, kHostX, kHostY, 600, 200, nullptr,
                                  nullptr));
        host.pHeader = &header;
        ASSERT_TRUE(header.Create(WS_CHILD | WS_VISIBLE | HDS_HORZ | HDS_BUTTONS | HDS_DRAGDROP |
                                      HDS_FULLDRAG,
                                  CRect(0, 0, 500, kHeaderHeight), &host, kHeaderId));
        // The tests that expect a text width measure it with this same stock font, so both sides
        // have to use one font.
        header.SetFont(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        for (int i = 0; i < kColumnCount; ++i)
            Insert(i, kColumns[i]);
        quarn::test::PumpPending();
    }

    // Cursor clip and capture outlive a test that fails in the middle of a drag and would disturb
    // the next one, so they are given back before the windows go. The child window is destroyed
    // before its parent.
    void TearDown() override
    {
        ::ClipCursor(nullptr);
        if (::GetCapture() != nullptr)
            ::ReleaseCapture();
        header.DestroyWindow();
        host.DestroyWindow();
        // FromHandle in SetUp makes a temporary wrapper that MFC normally frees in its idle
        // processing; here the temporary maps are emptied after each test.
        AfxDeleteTempMaps();
    }

    // Returns the index the control gave the item, or -1 if it refused. The cast is needed because
    // HDITEMA has one non-const text pointer for reading and writing; an insertion only reads it.
    int Insert(int nPos, const Column& column)
    {
        HDITEMA hdi = {};
        hdi.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
        hdi.pszText = const_cast<char*>(column.pszText);
        hdi.cxy = column.cx;
        hdi.fmt = column.fmt | HDF_STRING;
        return header.InsertItem(nPos, &hdi);
    }

    int Width(int nItem)
    {
        HDITEMA hdi = {};
        hdi.mask = HDI_WIDTH;
        header.GetItem(nItem, &hdi);
        return hdi.cxy;
    }

    // The rectangle is in client coordinates and follows the current display order, so it has to
    // be fetched again after a heading has moved.
    CRect ItemRect(int nItem)
    {
        CRect rect;
        header.GetItemRect(nItem, &rect);
        return rect;
    }

    // Element i is the item shown at position i, counted from the left. {1, 2, 0, 3} reads Size,
    // Type, Name, Date.
    std::vector<int> Order()
    {
        std::vector<int> order(header.GetItemCount());
        header.GetOrderArray(order.data(), (int)order.size());
        return order;
    }

    // The mouse as the system delivers it: a hit test first, then the message
    // itself.
    void Hover(int x, int y)
    {
        POINT pt = {x, y};
        ::ClientToScreen(header.m_hWnd, &pt);
        // WM_NCHITTEST carries screen coordinates while the button and move messages carry client
        // ones, hence the conversion. The header takes its hot item from this message, so a press
        // without it would act on an old one.
        header.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
    }
    void Press(int x, int y)
    {
        Hover(x, y);
        header.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    }
    // Sends no hit test, so the hot item stays the one found at the press.
    void Move(int x, int y) { header.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y)); }
    void Release(int x, int y) { header.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }

    // Presses the middle of a heading and moves the mouse to (x, y) past the drag
    // threshold.
    void DragTo(int nItem, int x, int y)
    {
        // The target is in client coordinates and may lie outside the header, such as y = -30 or
        // 140. The press is at the middle of the heading, away from its dividers, so it grabs the
        // heading and does not start a resize.
        const CRect rect = ItemRect(nItem);
        Press(rect.CenterPoint().x, rect.CenterPoint().y);
        Move(x, y);
    }

    // Declared before the header so that it is destroyed after it; members go in reverse order.
    CNotifyHost host;
    TestHeader header;
};

TEST_F(FlatHeaderTest, PropertiesSetTheirFieldsAndUnknownOnesChangeNothing)
{
    EXPECT_TRUE(header.ModifyProperty(FHP_SPACING, 3));
    EXPECT_EQ(3, header.m_nSpacing);
    EXPECT_TRUE(header.ModifyProperty(FHP_ARROWSIZE, MAKELPARAM(12, 6)));
    EXPECT_EQ(12, header.m_cxArrow);
    EXPECT_EQ(6, header.m_cyArrow);
    // both halves are unsigned
    EXPECT_TRUE(header.ModifyProperty(FHP_ARROWSIZE, MAKELPARAM(0xFFFF, 0x8000)));
    // Read as signed 16-bit values the halves would come out as -1 and -32768.
    EXPECT_EQ(0xFFFF, header.m_cxArrow);
    EXPECT_EQ(0x8000, header.m_cyArrow);
    EXPECT_TRUE(header.ModifyProperty(FHP_WIDELAYOUT, TRUE));
    EXPECT_TRUE(header.m_bWideLayout);
    EXPECT_TRUE(header.ModifyProperty(FHP_NODROPCURSOR, IDC_HOST_CROSS));
    EXPECT_EQ((UINT)IDC_HOST_CROSS, header.m_nNoDropCursorID);
    EXPECT_TRUE(header.ModifyProperty(FHP_DROPTARGET, (LPARAM)host.m_hWnd));
    EXPECT_EQ(host.m_hWnd, header.m_hWndDropTarget);

    // 0 and 6 are not known property numbers. The call reports failure, and the fields set above
    // must still hold their values.
    EXPECT_FALSE(header.ModifyProperty(0, 1));
    EXPECT_FALSE(header.ModifyProperty(6, 1));
    EXPECT_EQ(3, header.m_nSpacing);
    EXPECT_EQ(0xFFFF, header.m_cxArrow);
}

TEST_F(FlatHeaderTest, RunTimeClassCreatesTheHeader)
{
    CRuntimeClass* pClass = RUNTIME_CLASS(CFlatHeaderCtrl);
    EXPECT_STREQ("CFlatHeaderCtrl", pClass->m_lpszClassName);
    std::unique_ptr<CObject> pObject(pClass->CreateObject());
    ASSERT_NE(nullptr, pObject);
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CHeaderCtrl)));
}

// The flagged record starts at item 1 and has to move with its item: to 2 when something is
// inserted before it, and back to 1 when that is deleted.
TEST_F(FlatHeaderTest, RecordsFollowTheItemsThroughInsertionAndDeletion)
{
    HDITEMEX ex;
    ex.nFlags = HDXF_FIXED;
    ASSERT_TRUE(header.SetItemEx(1, &ex));

    // inserted before item 1, with a position far past the end, and refused by
    // the control
    ASSERT_EQ(1, Insert(1, {"New", 40, HDF_LEFT}));
    // With five items present, position 99 means append, so the control returns 5. The record has
    // to go to the index returned, not to the one asked for.
    ASSERT_EQ(5, Insert(99, {"Last", 40, HDF_LEFT}));
    // The control rejects the item, so no record may be added either: 4 + 2 items and 6 records.
    ASSERT_EQ(-1, Insert(-1, {"Refused", 40, HDF_LEFT}));
    ASSERT_EQ(6, header.GetItemCount());
    ASSERT_EQ(6, header.m_arrItemEx.GetSize());
    HDITEMEX got;
    ASSERT_TRUE(header.GetItemEx(2, &got));
    EXPECT_EQ((UINT)HDXF_FIXED, got.nFlags);
    ASSERT_TRUE(header.GetItemEx(1, &got));
    // A new item starts without flags, with a minimum of 0 and a maximum of -1. A maximum below
    // the minimum switches the limits off.
    EXPECT_EQ(0u, got.nFlags);
    EXPECT_EQ(0, got.nMinWidth);
    EXPECT_EQ(-1, got.nMaxWidth);

    ASSERT_TRUE(header.DeleteItem(1));
    ASSERT_TRUE(header.GetItemEx(1, &got));
    EXPECT_EQ((UINT)HDXF_FIXED, got.nFlags);
    const int nRecords = header.m_arrItemEx.GetSize();
    // A deletion the control refuses must leave the records alone, or the array would fall out of
    // step with the items.
    header.DeleteItem(100);
    EXPECT_EQ(nRecords, header.m_arrItemEx.GetSize());

    // The nearest index outside at either end, and the largest int, which would overflow in a
    // check that adds one to it.
    for (int nItem : {-1, nRecords, INT_MAX}) {
        EXPECT_FALSE(header.GetItemEx(nItem, &got)) << nItem;
        EXPECT_FALSE(header.SetItemEx(nItem, &ex)) << nItem;
    }
}

TEST_F(FlatHeaderTest, SubclassedHeaderGetsARecordForEveryExistingItem)
{
    // a header the class library does not know yet, such as a list's
    HWND hPlain = ::CreateWindowExA(0, WC_HEADERA, "", WS_CHILD | HDS_HORZ, 0, 30, 300, 20,
                                    host.m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hPlain);
    HDITEMA hdi = {};
    hdi.mask = HDI_WIDTH;
    hdi.cxy = 50;
    ::SendMessageA(hPlain, HDM_INSERTITEMA, 0, (LPARAM)&hdi);
    ::SendMessageA(hPlain, HDM_INSERTITEMA, 1, (LPARAM)&hdi);

    // Both items were inserted before the object was attached, so it saw neither message and has
    // to build their records while subclassing.
    TestHeader flat;
    ASSERT_TRUE(flat.SubclassWindow(hPlain));
    EXPECT_EQ(2, flat.m_arrItemEx.GetSize());
    HDITEMEX ex;
    // Setting a record applies its limits at once: the width of 50 rises to the minimum of 70.
    ex.nMinWidth = 70;
    ex.nMaxWidth = 90;
    EXPECT_TRUE(flat.SetItemEx(1, &ex));
    hdi.mask = HDI_WIDTH;
    flat.GetItem(1, &hdi);
    EXPECT_EQ(70, hdi.cxy);
    flat.DestroyWindow();
}

TEST_F(FlatHeaderTest, WidthLimitsAndFittedWidths)
{
    CClientDC dc(&header);
    HGDIOBJ hOld = ::SelectObject(dc.m_hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    const int cxName = dc.GetTextExtent("Name", 4).cx;
    ::SelectObject(dc.m_hDC, hOld);
    // The gap and the arrow width a header starts with; the fixture changes neither. Each part of
    // a heading adds one gap to the leading one, so text alone takes 6 + text + 6 and text with an
    // arrow takes 6 + 6 + 8 + text + 6.
    const int s = 6;
    const int a = 8;

    struct Case {
        const char* pszName;
        int nStart;
        UINT nFlags;
        int nMin;
        int nMax;
        int nExpected;
    };
    // The last case fits the width first and limits it afterwards. It gives 60 as long as the text
    // is at most 48 pixels wide, because the fitted width is then no more than the minimum.
    const Case cases[] = {
        {"above the limit", 120, 0, 50, 100, 100},
        {"below the limit", 30, 0, 50, 100, 50},
        {"inside the limits", 70, 0, 50, 100, 70},
        {"no limits (max below min)", 120, 0, 50, -1, 120},
        {"fixed ignores the limits", 120, HDXF_FIXED, 50, 100, 120},
        {"fitted to the text", 120, HDXF_FITCONTENT, 0, -1, s + cxName + s},
        {"fitted with room for the arrow", 120, HDXF_FITCONTENT | HDXF_FITARROW, 0, -1,
         s + s + a + cxName + s},
        {"fitted, then limited", 120, HDXF_FITCONTENT, 60, 100, 60},
    };
    for (const Case& c : cases) {
        HDITEMA hdi = {};
        hdi.mask = HDI_WIDTH;
        hdi.cxy = c.nStart;
        // The record of the previous case is still in force here. The case without limits sets 120
        // under an old maximum of 100 and still expects 120, so a plain SetItem must not apply the
        // limits; SetItemEx does that.
        header.SetItem(0, &hdi);
        HDITEMEX ex;
        ex.nFlags = c.nFlags;
        ex.nMinWidth = c.nMin;
        ex.nMaxWidth = c.nMax;
        ASSERT_TRUE(header.SetItemEx(0, &ex)) << c.pszName;
        EXPECT_EQ(c.nExpected, Width(0)) << c.pszName;
        // Applying a record must not rewrite it. The maximum of -1, for example, is read back as
        // -1.
        HDITEMEX got;
        header.GetItemEx(0, &got);
        EXPECT_EQ(c.nFlags, got.nFlags) << c.pszName;
        EXPECT_EQ(c.nMax, got.nMaxWidth) << c.pszName;
    }
}

TEST_F(FlatHeaderTest, ItemWidthCountsImageBitmapArrowAndText)
{
    CImageList images;
    ASSERT_TRUE(images.Create(16, 14, ILC_COLOR24, 1, 1));
    HBITMAP hImage = ::CreateBitmap(16, 14, 1, 32, nullptr);
    ImageList_Add(images.m_hImageList, hImage, nullptr);
    header.SetImageList(&images);
    EXPECT_EQ(16, header.m_cxImage);
    EXPECT_EQ(14, header.m_cyImage);
    // a list without images keeps the size
    CImageList empty;
    empty.Create(32, 32, ILC_COLOR24, 0, 1);
    // Without an image there is nothing to take a size from, so the 16 pixels of the first list
    // stay and 32 is not adopted.
    header.SetImageList(&empty);
    EXPECT_EQ(16, header.m_cxImage);

    HBITMAP hBitmap = ::CreateBitmap(10, 10, 1, 32, nullptr);
    char szText[] = "Name";
    HDITEMA hdi = {};
    hdi.mask = HDI_TEXT | HDI_FORMAT | HDI_BITMAP | HDI_IMAGE;
    hdi.pszText = szText;
    hdi.hbm = hBitmap;

    CClientDC dc(&header);
    HGDIOBJ hOld = ::SelectObject(dc.m_hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    const int cxText = dc.GetTextExtent("Name", 4).cx;
    ::SelectObject(dc.m_hDC, hOld);

    // The format decides what counts. The mask, the text and the bitmap are all set here, but no
    // format bit names them, so only the leading gap of 6 is left.
    hdi.fmt = 0;
    EXPECT_EQ(6, header.GetItemWidth(&hdi, FALSE));
    hdi.fmt = HDF_IMAGE | HDF_BITMAP | HDF_STRING;
    // Image, bitmap, arrow and text each bring their own gap, which makes 64 plus the text width.
    // TRUE asks for the arrow's room of 6 + 8.
    EXPECT_EQ(6 + 6 + 16 + 6 + 10 + 6 + 8 + cxText + 6, header.GetItemWidth(&hdi, TRUE));
    // Without HDI_TEXT the text drops out although HDF_STRING is still set. Image and bitmap still
    // count by their format bits, which gives 44.
    hdi.mask = HDI_FORMAT;
    EXPECT_EQ(6 + 6 + 16 + 6 + 10, header.GetItemWidth(&hdi, FALSE));
    ::DeleteObject(hBitmap);
    ::DeleteObject(hImage);
}

TEST_F(FlatHeaderTest, LayoutReachesTwoBordersFurtherWhenWide)
{
    for (BOOL bWide : {FALSE, TRUE}) {
        header.ModifyProperty(FHP_WIDELAYOUT, bWide);
        // The layout starts from a parent area 300 pixels wide. With a border one pixel wide the
        // header is expected to ask for 302 in wide layout and 300 otherwise.
        RECT rect = {0, 0, 300, 100};
        WINDOWPOS pos = {};
        HDLAYOUT layout = {&rect, &pos};
        ASSERT_TRUE(header.Layout(&layout));
        EXPECT_EQ(bWide ? 300 + 2 * ::GetSystemMetrics(SM_CXBORDER) : 300, pos.cx) << bWide;
    }
}

TEST_F(FlatHeaderTest, PaintsFlatFaceDividersFrameAndSortArrows)
{
    header.SetSortColumn(0, TRUE);
    auto surface = Surface::PrintClient(header.m_hWnd);
    // Measured in a lambda so that the client DC is released as soon as the width is known.
    const int cxName = [&] {
        CClientDC dc(&header);
        HGDIOBJ hOld = ::SelectObject(dc.m_hDC, ::GetStockObject(DEFAULT_GUI_FONT));
        const int cx = dc.GetTextExtent("Name", 4).cx;
        ::SelectObject(dc.m_hDC, hOld);
        return cx;
    }();

    // raised frame around the 390 pixels of the items, face beyond
    EXPECT_PIXEL(*surface, 10, 0, kLight);
    EXPECT_PIXEL(*surface, 0, 10, kLight);
    EXPECT_PIXEL(*surface, 10, kHeaderHeight - 1, kShadow);
    EXPECT_PIXEL(*surface, 389, 10, kShadow);
    EXPECT_PIXEL(*surface, 390, 10, kFace);
    EXPECT_PIXEL(*surface, 450, 10, kFace);
    // dividers after every item but the last, from top + 2 to bottom - 2
    for (int x : {120, 200, 300}) {
        // A divider is two pixels wide, shadow on the last column of a heading and light on the
        // first column of the next. It runs from row 2 to row 21; rows 1 and 22 keep the face
        // colour.
        EXPECT_PIXEL(*surface, x - 1, 2, kShadow);
        EXPECT_PIXEL(*surface, x - 1, kHeaderHeight - 3, kShadow);
        EXPECT_PIXEL(*surface, x, 12, kLight);
        EXPECT_PIXEL(*surface, x - 1, 1, kFace);
        EXPECT_PIXEL(*surface, x - 1, kHeaderHeight - 2, kFace);
    }
    // ascending arrow right after the text: y0 = (24 - 8 - 1) / 2, m = 3
    const int x0 = 6 + cxName + 6;
    // y0 is 15 / 2 = 7, so the 8-pixel arrow fills rows 7 to 14. The tip is the pair at columns 3
    // and 4, the light base lies in row 14, and column 8 is the first one past the arrow.
    EXPECT_PIXEL(*surface, x0 + 3, 7, kShadow);
    EXPECT_PIXEL(*surface, x0 + 4, 7, kLight);
    EXPECT_PIXEL(*surface, x0 + 7, 14, kLight);
    EXPECT_PIXEL(*surface, x0 + 1, 14, kLight);
    EXPECT_PIXEL(*surface, x0 + 8, 14, kFace);

    // a 12 by 6 descending arrow against the right edge of a right-aligned and a
    // centred heading
    header.ModifyProperty(FHP_ARROWSIZE, MAKELPARAM(12, 6));
    for (int nItem : {2, 3}) {
        header.SetSortColumn(nItem, FALSE);
        surface = Surface::PrintClient(header.m_hWnd);
        // For item 2, r is 300 - 6 = 294, so the arrow covers columns 282 to 293. y0 is 17 / 2 = 8
        // and the tip is in row 13, shadow at 287 and light at 288, with plain face below it in
        // row 14.
        const int r = ItemRect(nItem).right - 6;
        const int y0 = (kHeaderHeight - 6 - 1) / 2;
        EXPECT_PIXEL(*surface, r - 12, y0, kShadow) << nItem;
        EXPECT_PIXEL(*surface, r - 1, y0, kShadow) << nItem;
        EXPECT_PIXEL(*surface, r, y0, kFace) << nItem;
        EXPECT_PIXEL(*surface, r - 12 + 5, y0 + 5, kShadow) << nItem;
        EXPECT_PIXEL(*surface, r - 12 + 6, y0 + 5, kLight) << nItem;
        EXPECT_PIXEL(*surface, r - 12 + 6, y0 + 6, kFace) << nItem;
    }
}

TEST_F(FlatHeaderTest, SortedHeadingWithoutTextShowsItsArrowAfterItsImage)
{
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24, 1, 1));
    HBITMAP hImage = ::CreateBitmap(16, 16, 1, 32, nullptr);
    ImageList_Add(images.m_hImageList, hImage, nullptr);
    header.SetImageList(&images);
    HDITEMA hdi = {};
    hdi.mask = HDI_FORMAT | HDI_IMAGE | HDI_TEXT;
    hdi.fmt = HDF_LEFT | HDF_IMAGE;
    hdi.iImage = 0;
    hdi.pszText = const_cast<char*>("");
    header.SetItem(1, &hdi);
    header.SetSortColumn(1, TRUE);
    auto surface = Surface::PrintClient(header.m_hWnd);

    // The heading starts at 120, the image takes columns 126 to 141, and one more gap puts the
    // arrow at 148. With no HDF_STRING in the format, the text adds no gap of its own.
    const int x0 = 120 + 6 + 16 + 6;
    EXPECT_PIXEL(*surface, 120 + 6, 12, RGB(0, 0, 0));
    EXPECT_PIXEL(*surface, x0 + 3, 7, kShadow);
    EXPECT_PIXEL(*surface, x0 + 4, 7, kLight);
    ::DeleteObject(hImage);
}

TEST_F(FlatHeaderTest, ScreenPaintingMatchesPrintedPainting)
{
    header.SetSortColumn(2, TRUE);
    auto printed = Surface::PrintClient(header.m_hWnd);
    auto screen = Surface::CaptureWindow(header.m_hWnd);
    ASSERT_EQ(printed->width(), screen->width());
    ASSERT_EQ(printed->height(), screen->height());
    int nDifferent = 0;
    // Differences are counted and checked once, so that a mismatch gives one failure with a number
    // and not one for each of the 500 by 24 pixels.
    for (int y = 0; y < printed->height(); ++y)
        for (int x = 0; x < printed->width(); ++x)
            nDifferent += printed->color(x, y) != screen->color(x, y);
    EXPECT_EQ(0, nDifferent);
}

TEST_F(FlatHeaderTest, PressedHeadingIsInvertedUntilReleased)
{
    // x = 160 is the middle of item 1, which spans 120 to 200. The checks at (190, 3) and (90, 3)
    // sit above the text and off the dividers, so they see the plain background of the pressed
    // heading and of its neighbour.
    Press(160, 12);
    auto pressed = Surface::PrintClient(header.m_hWnd);
    EXPECT_PIXEL(*pressed, 190, 3, RGB(10, 10, 10));
    EXPECT_PIXEL(*pressed, 90, 3, kFace);
    Release(160, 12);
    auto released = Surface::PrintClient(header.m_hWnd);
    EXPECT_PIXEL(*released, 190, 3, kFace);
}

TEST_F(FlatHeaderTest, HotDividerKeepsOnlyPositionsBetweenHeadings)
{
    struct Case {
        LPARAM lPosition;
        int nExpected;
    };
    // Four headings have five gaps, so positions 0 to 4 are kept and every other value here
    // becomes -1. The extreme ints must not slip through by wrapping around.
    const Case cases[] = {{0, 0},   {2, 2},   {4, 4},        {5, -1},      {1000, -1},
                          {-1, -1}, {-5, -1}, {INT_MIN, -1}, {INT_MAX, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.nExpected, (int)header.SendMessage(HDM_SETHOTDIVIDER, FALSE, c.lPosition))
            << c.lPosition;
        EXPECT_EQ(c.nExpected, header.m_nDropPosition) << c.lPosition;
        EXPECT_EQ(c.nExpected != -1, header.m_pDropMarkWnd != nullptr) << c.lPosition;
        // The marker is looked up by its window class as well, because a null pointer alone would
        // not show that the window is gone.
        EXPECT_EQ(c.nExpected != -1, ::FindWindowA("QuarnropWnd", nullptr) != nullptr)
            << c.lPosition;
    }

    // the marker's arrows point at the gap before the heading at the position
    header.SendMessage(HDM_SETHOTDIVIDER, FALSE, 2);
    CRect rectMarker;
    ::GetWindowRect(::FindWindowA("QuarnropWnd", nullptr), &rectMarker);
    // Position 2 is the divider at x = 200, so the marker starts at 50 + 200 - 1 - 6 = 243. It is
    // 24 + 20 = 44 high and centred on the header, which puts its top at 50 + 12 - 22 = 40.
    EXPECT_EQ(kHostX + 200 - 1 - 6, rectMarker.left);
    EXPECT_EQ(12, rectMarker.Width());
    EXPECT_EQ(kHeaderHeight + 20, rectMarker.Height());
    EXPECT_EQ(kHostY + kHeaderHeight / 2 - (kHeaderHeight + 20) / 2, rectMarker.top);
    header.SendMessage(HDM_SETHOTDIVIDER, FALSE, 4);
    ::GetWindowRect(::FindWindowA("QuarnropWnd", nullptr), &rectMarker);
    // The last position is the right edge of the items and not a divider, so the step back by one
    // pixel is absent: 50 + 390 - 6 = 434.
    EXPECT_EQ(kHostX + 390 - 6, rectMarker.left);

    // a dropped heading leaves the order alone when the position came from
    // outside
    header.SendMessage(HDM_SETHOTDIVIDER, FALSE, 1000);
    // The move sets a drop position of its own. The message after it resets that to -1 during the
    // drag, and the release then has nowhere to put the heading.
    DragTo(0, 250, 12);
    header.SendMessage(HDM_SETHOTDIVIDER, FALSE, 1000);
    Release(250, 12);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), Order());
}

TEST_F(FlatHeaderTest, HotDividerFromAScreenPointReadsSignedCoordinates)
{
    // the header's items now lie at negative screen coordinates
    host.SetWindowPos(nullptr, -300, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    struct Case {
        int x;
        int nExpected;
    };
    // A heading's left half gives the position before it and its right half the one after. Client
    // x 100 is past the middle of item 0 and gives 1, 130 is in the left half of item 1 and gives
    // 1 too, 280 is past 250 and gives 3, and 450 is beyond the items. Taken as unsigned, a screen
    // x of -290 would become 65246 and miss the header.
    const Case cases[] = {
        {-300 + 10, 0}, {-300 + 100, 1}, {-300 + 130, 1}, {-300 + 280, 3}, {-300 + 450, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(c.nExpected,
                  (int)header.SendMessage(HDM_SETHOTDIVIDER, TRUE, MAKELPARAM(c.x, 60)))
            << c.x;
}

TEST_F(FlatHeaderTest, MarkerShowsOnlyItsTwoArrows)
{
    header.SendMessage(HDM_SETHOTDIVIDER, FALSE, 1);
    HWND hMarker = ::FindWindowA("QuarnropWnd", nullptr);
    ASSERT_NE(nullptr, hMarker);
    // GetWindowRgn copies into an existing region, so an empty one is made first. ERROR would mean
    // that the marker has no region and shows as a full rectangle.
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, ::GetWindowRgn(hMarker, hRgn));
    const int h = kHeaderHeight + 20;
    // The window is 12 by 44, so x = 6 runs down its middle. Points near the top and the bottom
    // lie in the arrows, while the centre at row 22 and the corners are cut away.
    EXPECT_TRUE(::PtInRegion(hRgn, 6, 2));
    EXPECT_TRUE(::PtInRegion(hRgn, 6, 6));
    EXPECT_TRUE(::PtInRegion(hRgn, 6, h - 2));
    EXPECT_TRUE(::PtInRegion(hRgn, 6, h - 7));
    EXPECT_FALSE(::PtInRegion(hRgn, 6, h / 2));
    EXPECT_FALSE(::PtInRegion(hRgn, 0, 0));
    EXPECT_FALSE(::PtInRegion(hRgn, 11, h - 1));
    ::DeleteObject(hRgn);
    // The tool window style keeps the marker off the taskbar. Being disabled, it takes no mouse
    // input from the header beneath it.
    EXPECT_EQ(GetWindowLongA(hMarker, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, WS_EX_TOOLWINDOW);
    EXPECT_EQ((DWORD)(WS_POPUP | WS_DISABLED),
              GetWindowLongA(hMarker, GWL_STYLE) & (WS_POPUP | WS_DISABLED));
}

TEST_F(FlatHeaderTest, DraggedHeadingLandsWhereTheMarkerPoints)
{
    struct Case {
        const char* pszName;
        int nItem;
        int x;  // where the mouse lets go
        int nMarker;
        std::vector<int> order;
    };
    // The marker counts gaps in the order before the move, and taking the heading out shifts the
    // later ones. Item 0 dropped at gap 3 leaves {1, 2, 3} and goes in at index 2, giving {1, 2,
    // 0, 3}. The two gaps beside the dragged heading would change nothing, so they give -1 and no
    // marker: for item 1 these are gap 1 (x = 100) and gap 2 (x = 210).
    const Case cases[] = {
        {"right half of the third heading", 0, 280, 3, {1, 2, 0, 3}},
        {"past the middle of the last heading", 0, 380, 4, {1, 2, 3, 0}},
        {"left half of the first heading", 2, 20, 0, {2, 0, 1, 3}},
        {"onto itself", 1, 150, -1, {0, 1, 2, 3}},
        {"next to itself, left half of the following heading", 1, 210, -1, {0, 1, 2, 3}},
        {"next to itself, right half of the preceding heading", 1, 100, -1, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        const int order[] = {0, 1, 2, 3};
        // The case before has moved a heading, and the x values only fit the original order.
        header.SetOrderArray(4, const_cast<int*>(order));
        host.notes.clear();
        DragTo(c.nItem, c.x, 12);
        EXPECT_TRUE(header.m_bDraggingItem) << c.pszName;
        // With the capture, moves and the release reach the header even when the mouse is outside
        // it.
        EXPECT_EQ(header.m_hWnd, ::GetCapture()) << c.pszName;
        EXPECT_EQ(c.nMarker, header.m_nDropPosition) << c.pszName;
        EXPECT_EQ(c.nMarker != -1, ::FindWindowA("QuarnropWnd", nullptr) != nullptr) << c.pszName;
        HWND hDrag = ::FindWindowA("QuarnDragWnd", nullptr);
        ASSERT_NE(nullptr, hDrag) << c.pszName;
        EXPECT_TRUE(::IsWindowVisible(hDrag)) << c.pszName;
        CRect rectDrag;
        ::GetWindowRect(hDrag, &rectDrag);
        EXPECT_EQ(ItemRect(c.nItem).Width(), rectDrag.Width()) << c.pszName;
        // The drag window is as wide as its heading and centred on the mouse. The headings dragged
        // here have even widths, so the centre comes out exact.
        EXPECT_EQ(kHostX + c.x, rectDrag.CenterPoint().x) << c.pszName;

        Release(c.x, 12);
        EXPECT_EQ(c.order, Order()) << c.pszName;
        // 0 means let go inside the header, whether or not the order changed.
        EXPECT_EQ(0, header.GetDropResult()) << c.pszName;
        EXPECT_FALSE(header.m_bDraggingItem) << c.pszName;
        EXPECT_EQ(nullptr, ::FindWindowA("QuarnDragWnd", nullptr)) << c.pszName;
        EXPECT_EQ(nullptr, ::FindWindowA("QuarnropWnd", nullptr)) << c.pszName;
        EXPECT_EQ(nullptr, header.m_pDragWnd) << c.pszName;
        EXPECT_EQ(nullptr, header.m_pDropMarkWnd) << c.pszName;
        EXPECT_NE(header.m_hWnd, ::GetCapture()) << c.pszName;
        // Exactly one begin and one end. Giving up the capture after the release must not report
        // the end a second time.
        ASSERT_EQ(2u, host.notes.size()) << c.pszName;
        EXPECT_EQ(HDN_BEGINDRAG, host.notes[0].nCode) << c.pszName;
        EXPECT_EQ(HDN_ENDDRAG, host.notes[1].nCode) << c.pszName;
        EXPECT_EQ(c.nItem, host.notes[1].nItem) << c.pszName;
    }
}

TEST_F(FlatHeaderTest, DragReordersTheColumnsOfTheListItHeads)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 40, 500, 190), &host, 50));
    list.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_HEADERDRAGDROP, LVS_EX_HEADERDRAGDROP);
    TestHeader listHeader;
    // Subclassed before the columns exist, so the records come from the insertions the list itself
    // sends to its header.
    ASSERT_TRUE(listHeader.SubclassWindow(list.GetHeaderCtrl()->m_hWnd));
    for (int i = 0; i < kColumnCount; ++i)
        list.InsertColumn(i, kColumns[i].pszText, LVCFMT_LEFT, kColumns[i].cx);
    list.InsertItem(0, "report");
    list.SetItemText(0, 1, "48 KB");
    ASSERT_EQ(kColumnCount, listHeader.m_arrItemEx.GetSize());

    POINT pt = {60, 10};
    ::ClientToScreen(listHeader.m_hWnd, &pt);
    // The fixture's mouse helpers address its own header, so the same sequence is sent by hand:
    // press in the middle of column 0, let go in the right half of column 2.
    listHeader.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
    listHeader.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 10));
    listHeader.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(280, 10));
    EXPECT_NE(nullptr, ::FindWindowA("QuarnDragWnd", nullptr));
    listHeader.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(280, 10));

    int order[kColumnCount] = {};
    // The list is asked and not the header, which shows that the control behind the columns has
    // taken over the new order.
    ASSERT_TRUE(list.SendMessage(LVM_GETCOLUMNORDERARRAY, kColumnCount, (LPARAM)order));
    EXPECT_EQ((std::vector<int>{1, 2, 0, 3}), std::vector<int>(order, order + kColumnCount));
    // the list draws its cells in the new order: column 0 now starts after
    // columns 1 and 2
    CRect cell;
    // Column 1 is checked because the bounds of subitem 0 are those of the whole row and would not
    // show the move.
    list.GetSubItemRect(0, 1, LVIR_BOUNDS, cell);
    EXPECT_EQ(0, cell.left);
    list.DestroyWindow();
}

TEST_F(FlatHeaderTest, SmallMovesStartNoDragAndWithoutTheStyleNoneStarts)
{
    const int cxDrag = ::GetSystemMetrics(SM_CXDRAG);
    Press(60, 12);
    // The area without a drag includes its left edge and excludes its right one. With a drag width
    // of 4, x from 56 to 63 starts nothing and 64 does.
    Move(60 + cxDrag - 1, 12);
    Move(60 - cxDrag, 12);
    EXPECT_FALSE(header.m_bDraggingItem);
    Move(60 + cxDrag, 12);
    EXPECT_TRUE(header.m_bDraggingItem);
    Release(60 + cxDrag, 12);

    header.ModifyStyle(HDS_DRAGDROP, 0);
    Press(60, 12);
    Move(300, 12);
    EXPECT_FALSE(header.m_bDraggingItem);
    Release(300, 12);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), Order());
}

TEST_F(FlatHeaderTest, ParentDrawsTheDragOrVetoesTheDrop)
{
    // The parent takes over the drawing: there is no drag window, but the capture, the drag and
    // the new order at the end stay as usual.
    host.nBeginAnswer = 1;
    DragTo(0, 280, 12);
    EXPECT_TRUE(header.m_bDraggingItem);
    EXPECT_EQ(nullptr, ::FindWindowA("QuarnDragWnd", nullptr));
    EXPECT_EQ(header.m_hWnd, ::GetCapture());
    Release(280, 12);
    EXPECT_EQ((std::vector<int>{1, 2, 0, 3}), Order());

    host.nBeginAnswer = 0;
    host.nEndAnswer = 1;
    // Item 3 is still last, and x = 20 is in the left half of the first heading, so without the
    // refusal the order would become {3, 1, 2, 0}.
    DragTo(3, 20, 12);
    Release(20, 12);
    EXPECT_EQ((std::vector<int>{1, 2, 0, 3}), Order());
    EXPECT_EQ(nullptr, ::FindWindowA("QuarnDragWnd", nullptr));
    EXPECT_EQ(nullptr, ::FindWindowA("QuarnropWnd", nullptr));
}

TEST_F(FlatHeaderTest, DropsOutsideTheHeaderKeepTheOrderAndTellWhere)
{
    // The target covers screen rows 170 to 229. Client y = 140 is screen row 190 and hits it,
    // while 80 falls between header and target and -30 lies above the header.
    CWnd target;
    ASSERT_TRUE(target.CreateEx(0, AfxRegisterWndClass(0), "drop target", WS_POPUP | WS_VISIBLE,
                                kHostX, kHostY + 120, 200, 60, nullptr, nullptr));
    header.ModifyProperty(FHP_DROPTARGET, (LPARAM)target.m_hWnd);
    const HCURSOR hArrow = ::LoadCursorA(nullptr, IDC_ARROW);
    const HCURSOR hNo = ::LoadCursorA(nullptr, IDC_NO);
    const HCURSOR hHost =
        ::LoadCursorA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDC_HOST_CROSS));
    ASSERT_NE(nullptr, hHost);

    struct Case {
        const char* pszName;
        UINT nCursorID;
        int y;
        int nResult;
        HCURSOR hCursor;
    };
    // 1 stands for the drop target and -1 for anywhere else outside the header. An ID that no
    // module can load falls back to the system's no-drop cursor.
    const Case cases[] = {
        {"on the drop target", 0, 140, 1, hArrow},
        {"elsewhere, system cursor", 0, 80, -1, hNo},
        {"elsewhere, host cursor", IDC_HOST_CROSS, 80, -1, hHost},
        {"elsewhere, missing host cursor", IDC_FH_MISSING, 80, -1, hNo},
        {"above the header", 0, -30, -1, hNo},
    };
    for (const Case& c : cases) {
        header.ModifyProperty(FHP_NODROPCURSOR, c.nCursorID);
        host.notes.clear();
        DragTo(1, 100, c.y);
        EXPECT_EQ(c.nResult, header.GetDropResult()) << c.pszName;
        // LoadCursor returns the same shared handle for the same resource, so comparing handles is
        // enough.
        EXPECT_EQ(c.hCursor, ::GetCursor()) << c.pszName;
        EXPECT_EQ(-1, header.m_nDropPosition) << c.pszName;
        EXPECT_EQ(nullptr, ::FindWindowA("QuarnropWnd", nullptr)) << c.pszName;
        Release(100, c.y);
        // The result has to outlast the release, so that the parent can still ask for it once the
        // drag is over.
        EXPECT_EQ(c.nResult, header.GetDropResult()) << c.pszName;
        EXPECT_EQ(c.nResult, host.nDropResultAtEnd) << c.pszName;
        EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), Order()) << c.pszName;
    }

    // a hidden drop target takes nothing
    target.ShowWindow(SW_HIDE);
    // The same point that gave 1 while the window was visible now counts as elsewhere.
    DragTo(1, 100, 140);
    EXPECT_EQ(-1, header.GetDropResult());
    Release(100, 140);
    target.DestroyWindow();
}

TEST_F(FlatHeaderTest, LostCaptureEndsTheDragAsARelease)
{
    DragTo(0, 280, 12);
    ASSERT_EQ(3, header.m_nDropPosition);
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), "other", WS_POPUP, 0, 0, 10, 10, nullptr,
                               nullptr));
    // The header is told of the loss before SetCapture returns, so the checks follow without
    // pumping messages. The heading lands at the last marker position, 3, as if the button had
    // been released there.
    other.SetCapture();
    EXPECT_FALSE(header.m_bDraggingItem);
    EXPECT_EQ((std::vector<int>{1, 2, 0, 3}), Order());
    EXPECT_EQ(nullptr, ::FindWindowA("QuarnDragWnd", nullptr));
    EXPECT_EQ(1, host.Count(HDN_ENDDRAG));
    ::ReleaseCapture();
    other.DestroyWindow();
}

TEST_F(FlatHeaderTest, HelperWindowsDestroyedFromOutsideLeaveNoDanglingPointer)
{
    // The helpers are destroyed below through their bare handles, behind the header's back, so the
    // pointers can only become null if the destruction of each window reports back.
    DragTo(0, 280, 12);
    HWND hDrag = ::FindWindowA("QuarnDragWnd", nullptr);
    HWND hMarker = ::FindWindowA("QuarnropWnd", nullptr);
    ASSERT_NE(nullptr, hDrag);
    ASSERT_NE(nullptr, hMarker);
    ::DestroyWindow(hDrag);
    ::DestroyWindow(hMarker);
    EXPECT_EQ(nullptr, header.m_pDragWnd);
    EXPECT_EQ(nullptr, header.m_pDropMarkWnd);
    // the drag goes on: the marker comes back at the next position
    Move(380, 12);
    // The marker is made again on demand at position 4, and the drag still ends in a normal move.
    // The test asks no such return of the drag window.
    EXPECT_NE(nullptr, ::FindWindowA("QuarnropWnd", nullptr));
    Release(380, 12);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 0}), Order());
}

TEST_F(FlatHeaderTest, HeaderDestroyedDuringADragTakesItsHelperWindows)
{
    DragTo(0, 280, 12);
    ASSERT_NE(nullptr, ::FindWindowA("QuarnDragWnd", nullptr));
    {
        // A second header shows a marker of its own while the first one is dragging. It is deleted
        // with its window still open, and its marker has to go with it; the class lookups at the
        // end would find one left behind.
        TestHeader* pOther = new TestHeader;
        ASSERT_TRUE(
            pOther->Create(WS_CHILD | WS_VISIBLE | HDS_DRAGDROP, CRect(0, 40, 300, 64), &host, 44));
        HDITEMA hdi = {};
        hdi.mask = HDI_WIDTH;
        hdi.cxy = 100;
        pOther->InsertItem(0, &hdi);
        pOther->InsertItem(1, &hdi);
        pOther->SendMessage(HDM_SETHOTDIVIDER, FALSE, 1);
        delete pOther;
    }
    Release(280, 12);
    EXPECT_EQ(nullptr, ::FindWindowA("QuarnDragWnd", nullptr));
    EXPECT_EQ(nullptr, ::FindWindowA("QuarnropWnd", nullptr));
}

TEST_F(FlatHeaderTest, PressKeepsTheHotItemsTextWithinItsBuffer)
{
    // Far longer than the buffer. The copy is cut to 79 characters and still ends with a
    // terminator.
    std::string longText(150, 'W');
    HDITEMA hdi = {};
    hdi.mask = HDI_TEXT;
    hdi.pszText = &longText[0];
    header.SetItem(1, &hdi);
    Press(160, 12);
    EXPECT_EQ(std::string(79, 'W'), std::string(header.m_szHotItemText));
    Release(160, 12);
    // painted with its ellipsis, inside its own heading
    auto surface = Surface::PrintClient(header.m_hWnd);
    // Column 200 is the light half of the divider after item 1. Text running past its heading
    // would paint over it.
    EXPECT_PIXEL(*surface, 200, 12, kLight);
}

TEST_F(FlatHeaderTest, FixedItemCannotBeResized)
{
    HDITEMEX ex;
    ex.nFlags = HDXF_FIXED;
    header.SetItemEx(0, &ex);
    // x = 120 is the divider that belongs to item 0. It still becomes the hot item; the flag takes
    // effect in the cursor, the double click and the press.
    Hover(120, 12);
    ASSERT_EQ(0, header.m_nHotItem);
    header.SendMessage(WM_SETCURSOR, (WPARAM)header.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::LoadCursorA(nullptr, IDC_ARROW), ::GetCursor());

    host.notes.clear();
    // The header has to swallow the double click, so the parent hears of it in neither form.
    header.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(120, 12));
    EXPECT_EQ(0, host.Count(HDN_DIVIDERDBLCLICKA) + host.Count(HDN_DIVIDERDBLCLICKW));
    header.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(120, 12));

    Press(120, 12);
    EXPECT_FALSE(header.m_bTracking);
    EXPECT_NE(header.m_hWnd, ::GetCapture());
    Move(180, 12);
    Release(180, 12);
    EXPECT_EQ(120, Width(0));

    // a sizable neighbour still resizes
    Press(200, 12);
    EXPECT_TRUE(header.m_bTracking);
    Move(230, 12);
    Release(230, 12);
    EXPECT_EQ(110, Width(1));
}

TEST_F(FlatHeaderTest, DividerTrackingConfinesTheCursorUntilReleasedOrInterrupted)
{
    HDITEMEX ex;
    ex.nMinWidth = 80;
    ex.nMaxWidth = 150;
    header.SetItemEx(0, &ex);
    // The clip without any tracking, read before the first press; each way of ending has to bring
    // exactly this rectangle back.
    RECT rectScreen;
    ::GetClipCursor(&rectScreen);

    enum class End {
        release,
        lostCapture,
        cancelMode
    };
    for (End end : {End::release, End::lostCapture, End::cancelMode}) {
        // Pressed one pixel to the right of the divider. The offset must be kept, so the clip runs
        // from 50 + 80 + 1 = 131 to 50 + 150 + 1 = 201, and top and bottom stay those of the
        // screen.
        Press(121, 12);
        ASSERT_TRUE(header.m_bTracking);
        RECT rectClip;
        ::GetClipCursor(&rectClip);
        // d = 1: the cursor stays where the width is between the limits
        EXPECT_EQ(kHostX + 80 + 1, rectClip.left);
        EXPECT_EQ(kHostX + 150 + 1, rectClip.right);
        EXPECT_EQ(rectScreen.top, rectClip.top);
        EXPECT_EQ(rectScreen.bottom, rectClip.bottom);
        // Declared ahead of the switch, because a later case label may not jump past its
        // construction.
        CWnd other;
        switch (end) {
        case End::release:
            Release(121, 12);
            break;
        case End::lostCapture:
            ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), "other", WS_POPUP, 0, 0, 10, 10,
                                       nullptr, nullptr));
            other.SetCapture();
            ::ReleaseCapture();
            other.DestroyWindow();
            break;
        case End::cancelMode:
            header.SendMessage(WM_CANCELMODE);
            break;
        }
        EXPECT_FALSE(header.m_bTracking) << int(end);
        ::GetClipCursor(&rectClip);
        EXPECT_TRUE(::EqualRect(&rectScreen, &rectClip)) << int(end);
        // After a lost capture or a cancel the header has not yet seen the button go up. Releasing
        // here lets the next round start with a fresh press, and at the same x the width does not
        // change.
        Release(121, 12);
    }
}

TEST_F(FlatHeaderTest, RealMouseMovesKeepTheWidthWithinTheLimits)
{
    HDITEMEX ex;
    ex.nMinWidth = 80;
    ex.nMaxWidth = 150;
    header.SetItemEx(0, &ex);
    host.SetForegroundWindow();
    const int cxScreen = ::GetSystemMetrics(SM_CXSCREEN);
    const int cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    auto send = [&](int x, int y, DWORD dwFlags) {
        INPUT input = {};
        input.type = INPUT_MOUSE;
        // Absolute mouse input runs over a 65536-step grid and not over pixels; half a screen
        // width is added to round the division. On a screen 1024 pixels wide, x = 170 becomes
        // 10880.
        input.mi.dx = (x * 65536 + cxScreen / 2) / cxScreen;
        input.mi.dy = (y * 65536 + cyScreen / 2) / cyScreen;
        input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | dwFlags;
        ::SendInput(1, &input, sizeof(input));
        // Injected input arrives through the message queue, so it has to be pumped before the
        // result can be checked.
        quarn::test::Pump(50);
    };
    const int y = kHostY + 12;
    send(kHostX + 120, y, 0);
    send(kHostX + 120, y, MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(header.m_bTracking);
    // Would make the column 400 wide. The right edge of a clip rectangle is exclusive, so the
    // cursor stops below 200 on the screen and the width ends just under 150, which is why the
    // checks allow a range.
    send(kHostX + 400, y, 0);
    POINT pt;
    ::GetCursorPos(&pt);
    EXPECT_LT(pt.x, kHostX + 150);
    EXPECT_LE(Width(0), 150);
    EXPECT_GE(Width(0), 140);
    send(kHostX + 10, y, 0);
    // The left edge is inclusive, so the minimum is reached exactly.
    EXPECT_EQ(80, Width(0));
    send(kHostX + 10, y, MOUSEEVENTF_LEFTUP);
    EXPECT_FALSE(header.m_bTracking);
    EXPECT_EQ(80, Width(0));
    RECT rectClip;
    ::GetClipCursor(&rectClip);
    // Holds where the primary screen is the whole desktop.
    EXPECT_EQ(0, rectClip.left);
    EXPECT_EQ(cxScreen, rectClip.right);
}

// The system refusing the helper classes: neither is known yet nor can be
// registered.
BOOL WINAPI NoClassInfo(HINSTANCE, LPCSTR, LPWNDCLASSA)
{
    return FALSE;
}
ATOM WINAPI NoRegistration(const WNDCLASSA*)
{
    // RegisterClassA reports failure with a zero atom.
    return 0;
}

// No memory for the order arrays of a finished drag.
void* NoArray(size_t, const std::nothrow_t&) noexcept
{
    // The nothrow form reports failure by null and not by an exception, so the caller has to check
    // the pointer.
    return nullptr;
}

TEST_F(FlatHeaderTest, NoMemoryForTheMoveKeepsTheOrderAndEndsTheDrag)
{
    DragTo(0, 280, 12);
    ASSERT_EQ(3, header.m_nDropPosition);
    {
        // Only the import of quarnui.dll is replaced, so allocations by the test itself still
        // work. The inner block ends the hook before the second drag, which needs its arrays
        // again.
        quarn::test::ImportHook hook(::GetModuleHandleA("quarnui.dll"), "libstdc++-6.dll",
                                     "_ZnajRKSt9nothrow_t", (void*)&NoArray);
        ASSERT_TRUE(hook.installed());
        Release(280, 12);
    }
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), Order());
    EXPECT_FALSE(header.m_bDraggingItem);
    EXPECT_NE(header.m_hWnd, ::GetCapture());
    EXPECT_EQ(nullptr, ::FindWindowA("QuarnDragWnd", nullptr));
    EXPECT_EQ(nullptr, ::FindWindowA("QuarnropWnd", nullptr));

    // and the next drag moves its heading again
    DragTo(0, 280, 12);
    Release(280, 12);
    EXPECT_EQ((std::vector<int>{1, 2, 0, 3}), Order());
}

TEST_F(FlatHeaderTest, UnregisterableHelperClassRaisesTheResourceException)
{
    HMODULE hModule = ::GetModuleHandleA("quarnui.dll");
    // Both calls have to fail. An earlier test may have registered the classes already, and a
    // class that is found need not be registered again.
    quarn::test::ImportHook info(hModule, "user32.dll", "GetClassInfoA", (void*)&NoClassInfo);
    quarn::test::ImportHook registration(hModule, "user32.dll", "RegisterClassA",
                                         (void*)&NoRegistration);
    ASSERT_TRUE(info.installed());
    ASSERT_TRUE(registration.installed());

    // Round 0 creates the marker, round 1 the drag window.
    for (int nWindow = 0; nWindow < 2; ++nWindow) {
        bool bThrown = false;
        try {
            if (nWindow == 0) {
                CHeaderDropMarkWnd* pMarker = new CHeaderDropMarkWnd(RGB(0, 255, 50));
                // Create throws, so the object needs an owner that frees it while the stack
                // unwinds.
                std::unique_ptr<CHeaderDropMarkWnd> owner(pMarker);
                pMarker->Create(kHeaderHeight);
            } else {
                std::unique_ptr<CHeaderDragWnd> pDrag(new CHeaderDragWnd);
                HDITEMA hdi = {};
                pDrag->Create(CRect(0, 0, 50, 20), &header, 0, &hdi);
            }
        } catch (CResourceException* e) {
            bThrown = true;
            // MFC exceptions are thrown as pointers and are released through their own Delete.
            e->Delete();
        }
        EXPECT_TRUE(bThrown) << nWindow;
    }

    // through the window procedure the message fails instead, and nothing is left
    // behind
    header.SendMessage(HDM_SETHOTDIVIDER, FALSE, 1);
    EXPECT_EQ(nullptr, header.m_pDropMarkWnd);
    DragTo(0, 280, 12);
    EXPECT_EQ(nullptr, header.m_pDragWnd);
    // A release after the failed start must get by without a drag window.
    Release(280, 12);
}

}  // namespace
