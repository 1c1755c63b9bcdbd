// Flat header: report lists whose headers are drawn flat (sorted columns with
// their arrows, an image and a bitmap beside the text, right-aligned and
// centred headings, 12 by 6 arrows) above the platform's own header with the
// same items. Extras: a heading dragged half-way with its drag window and drop
// marker, and the hot divider between two headings.
#include <afxcmn.h>
#include <afxwin.h>

#include <FlatHeaderCtrl.h>

#include <string>
#include <vector>

#include "../gallery.h"
#include "capture/capture.h"
#include "capture/png.h"

namespace {

const char* const kColumns[] = {"Name", "Size", "Type", "Modified"};
// The widths add up to 550 pixels, which fits the 560-pixel lists and exactly fills the platform's
// header in Build.
const int kWidths[] = {190, 90, 120, 150};
// The loops in Build and BuildList count with the literals 4 and 5, so a column or row added to
// these tables needs those changed as well.
const char* const kRows[][4] = {
    {"Quarterly report", "48 KB", "Document", "2026-11-03 09:12"},
    {"Budget 2027", "112 KB", "Spreadsheet", "2026-12-01 17:40"},
    {"Team photo", "2.1 MB", "Picture", "2026-08-19 12:05"},
    {"Meeting notes", "3 KB", "Text", "2026-12-18 10:30"},
    {"Archive", "", "Folder", "2026-06-30 08:00"},
};

// A 16-pixel round image and an 11-pixel bitmap for the headings.
HBITMAP MakeShape(int nSize, COLORREF clr, bool bRound)
{
    // Draws the shape on a button-face background, which the image list later turns transparent.
    // The returned bitmap belongs to the caller, who must delete it.
    HDC hScreen = ::GetDC(nullptr);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and one
    // compatible with it would lose the colour.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, nSize, nSize);
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    RECT all = {0, 0, nSize, nSize};
    ::FillRect(hMem, &all, ::GetSysColorBrush(COLOR_BTNFACE));
    HBRUSH hBrush = ::CreateSolidBrush(clr);
    HGDIOBJ hOldBrush = ::SelectObject(hMem, hBrush);
    // With no pen the figure comes out one pixel smaller at the right and bottom. An 11-pixel
    // bitmap is thus filled from 1 to 9, leaving a margin of one pixel on every side.
    HGDIOBJ hOldPen = ::SelectObject(hMem, ::GetStockObject(NULL_PEN));
    if (bRound)
        ::Ellipse(hMem, 1, 1, nSize, nSize);
    else
        ::Rectangle(hMem, 1, 1, nSize, nSize);
    ::SelectObject(hMem, hOldPen);
    ::SelectObject(hMem, hOldBrush);
    ::DeleteObject(hBrush);
    ::SelectObject(hMem, hOld);
    ::DeleteDC(hMem);
    ::ReleaseDC(nullptr, hScreen);
    return hBitmap;
}

// Holds the two lists, their flat headers and the plain header. These are public because
// RenderExtras drives the headers directly.
class CFlatHeaderPage : public CWnd {
public:
    // The header item refers to the bitmap by handle and does not take it over, so the page keeps
    // it and deletes it here.
    ~CFlatHeaderPage() override
    {
        if (m_hBitmap != nullptr)
            ::DeleteObject(m_hBitmap);
    }

    BOOL Build(HWND hParent, const RECT& area)
    {
        if (!CreateEx(0,
                      AfxRegisterWndClass(0, ::LoadCursorA(nullptr, IDC_ARROW),
                                          ::GetSysColorBrush(COLOR_BTNFACE)),
                      "flat header", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, area.left, area.top,
                      area.right - area.left, area.bottom - area.top, hParent, nullptr))
            return FALSE;
        m_images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 1);
        HBITMAP hShape = MakeShape(16, RGB(40, 110, 200), true);
        // Pixels of the button-face colour become transparent. The list stores its own copy, so
        // the shape can be deleted straight away.
        ImageList_AddMasked(m_images.m_hImageList, hShape, ::GetSysColor(COLOR_BTNFACE));
        ::DeleteObject(hShape);
        m_hBitmap = MakeShape(11, RGB(200, 70, 40), false);

        CreateCaption(m_hWnd,
                      "Flat header over a report list: sorted by Size, ascending; "
                      "an image before Name",
                      10, 8, 780);
        // BuildList attaches m_header1 to the list's header window, so it has to run before the
        // image list and the item are set.
        BuildList(m_list1, m_header1, 10, 30, 1, TRUE);
        m_header1.SetImageList(&m_images);
        HDITEMA hdi = {};
        // The text is not in the mask, so the heading keeps "Name". HDI_FORMAT replaces the whole
        // format, which is why HDF_STRING is given again.
        hdi.mask = HDI_FORMAT | HDI_IMAGE;
        hdi.fmt = HDF_LEFT | HDF_STRING | HDF_IMAGE;
        hdi.iImage = 0;
        m_header1.SetItem(0, &hdi);

        CreateCaption(m_hWnd,
                      "Sorted by Type, descending, with 12 x 6 arrows; a bitmap after "
                      "Modified; Size right-"
                      "aligned, Type centred; Name fixed, Size kept between 60 and 120",
                      10, 190, 800);
        BuildList(m_list2, m_header2, 10, 212, 2, FALSE);
        // The width goes in the low word and the height in the high word.
        m_header2.ModifyProperty(FHP_ARROWSIZE, MAKELPARAM(12, 6));
        const int formats[] = {HDF_LEFT, HDF_RIGHT, HDF_CENTER, HDF_LEFT};
        for (int i = 0; i < 4; ++i) {
            HDITEMA item = {};
            item.mask = HDI_FORMAT | HDI_BITMAP;
            // Only "Modified", item 3, carries the bitmap; the other items get a null handle and
            // no HDF_BITMAP. HDF_STRING is repeated so that the texts go on being drawn.
            item.fmt = formats[i] | HDF_STRING | (i == 3 ? HDF_BITMAP : 0);
            item.hbm = i == 3 ? m_hBitmap : nullptr;
            m_header2.SetItem(i, &item);
        }
        HDITEMEX fixed;
        fixed.nFlags = HDXF_FIXED;
        m_header2.SetItemEx(0, &fixed);
        HDITEMEX limited;
        // "Size" starts 90 pixels wide, inside these limits.
        limited.nMinWidth = 60;
        limited.nMaxWidth = 120;
        m_header2.SetItemEx(1, &limited);

        CreateCaption(m_hWnd, "The platform's header with the same items", 10, 372, 400);
        m_plain.Create(WS_CHILD | WS_VISIBLE | HDS_HORZ | HDS_BUTTONS, CRect(10, 394, 560, 418),
                       this, 300);
        m_plain.SetFont(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
        for (int i = 0; i < 4; ++i) {
            HDITEMA item = {};
            item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
            // The structure wants a non-const pointer because it also serves for reading text
            // back; inserting only reads the string.
            item.pszText = const_cast<char*>(kColumns[i]);
            item.cxy = kWidths[i];
            // Marks "Size" as sorted upward, to match the first list.
            item.fmt = HDF_LEFT | HDF_STRING | (i == 1 ? HDF_SORTUP : 0);
            m_plain.InsertItem(i, &item);
        }
        return TRUE;
    }

    CListCtrl m_list1, m_list2;
    CFlatHeaderCtrl m_header1, m_header2;
    CHeaderCtrl m_plain;

private:
    // Creates a report list, puts the flat header in place of its own header's behaviour, and
    // fills it from the tables. The rows stay in table order: the sort column set at the end only
    // marks the heading.
    void BuildList(CListCtrl& list, CFlatHeaderCtrl& header, int x, int y, int nSortColumn,
                   BOOL bAscending)
    {
        // The control id comes from the position: y of 30 and 212 give 130 and 312, distinct from
        // each other and from the plain header's 300.
        list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS,
                    CRect(x, y, x + 560, y + 150), this, 100 + y);
        list.SetFont(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
        // The first value is the mask and the second the new styles, so only these two bits are
        // changed. The header drag style is what lets RenderExtras drag a heading.
        list.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_HEADERDRAGDROP | LVS_EX_FULLROWSELECT,
                         LVS_EX_HEADERDRAGDROP | LVS_EX_FULLROWSELECT);
        // Taken over before any column is added, so the flat header sees each item being inserted.
        header.SubclassWindow(list.GetHeaderCtrl()->m_hWnd);
        for (int i = 0; i < 4; ++i)
            list.InsertColumn(i, kColumns[i], i == 1 ? LVCFMT_RIGHT : LVCFMT_LEFT, kWidths[i]);
        for (int r = 0; r < 5; ++r) {
            // The first column belongs to the item itself, so the item must exist before the texts
            // of columns 1 to 3 can be set.
            list.InsertItem(r, kRows[r][0]);
            for (int c = 1; c < 4; ++c)
                list.SetItemText(r, c, kRows[r][c]);
        }
        header.SetSortColumn(nSortColumn, bAscending);
    }

    CImageList m_images;
    // Shown by the last heading of m_header2; stays null until Build has made it.
    HBITMAP m_hBitmap = nullptr;
};

CFlatHeaderPage* g_pPage = nullptr;

HWND CreatePage(HWND hParent, const RECT& area)
{
    return BuildGalleryPage(g_pPage, hParent, area);
}

// Handles what is waiting in the queue and returns at once; unlike a timed wait, it does not let
// timers run on.
void Pump()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// The top-level window with the helper popups over it, each popup cut to its
// window region as the screen shows it.
bool CaptureWithPopups(HWND hPage, const char* pszClass1, const char* pszClass2,
                       const std::string& path)
{
    // Builds the picture from the windows' own contents: the main window first, then each popup
    // over it. Returns false, with no file written, when none of the named popups exists.
    HWND hTop = ::GetAncestor(hPage, GA_ROOT);
    ::RedrawWindow(hTop, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RECT all;
    ::GetWindowRect(hTop, &all);
    std::vector<HWND> popups;
    for (const char* pszClass : {pszClass1, pszClass2}) {
        // FindWindow looks through top-level windows only, and a null class name means that no
        // second popup is wanted.
        HWND hPopup = pszClass != nullptr ? ::FindWindowA(pszClass, nullptr) : nullptr;
        if (hPopup != nullptr) {
            ::RedrawWindow(hPopup, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
            popups.push_back(hPopup);
        }
    }
    if (popups.empty())
        return false;
    const int w = all.right - all.left, h = all.bottom - all.top;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    // A negative height makes the first row in memory the top one, the order the PNG writer is
    // given.
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HDC hMem = ::CreateCompatibleDC(nullptr);
    HBITMAP hBitmap = ::CreateDIBSection(hMem, &bi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hBitmap == nullptr) {
        ::DeleteDC(hMem);
        return false;
    }
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    // The order here is the stacking order: a window later in the list covers the ones before it.
    std::vector<HWND> windows = {hTop};
    windows.insert(windows.end(), popups.begin(), popups.end());
    for (HWND hWnd : windows) {
        RECT at;
        ::GetWindowRect(hWnd, &at);
        HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
        // ERROR means the window has no region and is copied as a full rectangle. A region is
        // relative to its own window, so it is moved: a popup at (300, 200) over a main window at
        // (100, 50) shifts by (200, 150).
        if (::GetWindowRgn(hWnd, hRgn) != ERROR) {
            ::OffsetRgn(hRgn, at.left - all.left, at.top - all.top);
            ::SelectClipRgn(hMem, hRgn);
        }
        // The window DC covers the frame and title too, matching the rectangle from GetWindowRect.
        HDC hWindowDC = ::GetWindowDC(hWnd);
        ::BitBlt(hMem, at.left - all.left, at.top - all.top, at.right - at.left, at.bottom - at.top,
                 hWindowDC, 0, 0, SRCCOPY);
        ::ReleaseDC(hWnd, hWindowDC);
        ::SelectClipRgn(hMem, nullptr);
        ::DeleteObject(hRgn);
    }
    ::GdiFlush();
    // The pixels are read directly from pBits, so the GDI flush has to come before this and the
    // deletion of the bitmap after it.
    const bool bWritten =
        quarn::WritePngFromDib(path, w, h, static_cast<const uint32_t*>(pBits), false);
    ::SelectObject(hMem, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
    return bWritten;
}

// The mouse on a heading as the system delivers it: a hit test, then the
// message.
void Mouse(CFlatHeaderCtrl& header, UINT nMsg, int x, int y)
{
    // WM_NCHITTEST takes screen coordinates while the mouse messages take client ones, so the
    // point is converted for the hit test only.
    POINT pt = {x, y};
    ::ClientToScreen(header.m_hWnd, &pt);
    if (nMsg == WM_LBUTTONDOWN)
        header.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
    header.SendMessage(nMsg, nMsg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
}

int RenderExtras(HWND hPage, const char* pszFolder)
{
    if (g_pPage == nullptr || g_pPage->m_hWnd != hPage)
        return 0;
    int nWritten = 0;

    // "Name" taken by the mouse and carried past the middle of "Type"
    CFlatHeaderCtrl& header = g_pPage->m_header1;
    // The headings span 0 to 190, 190 to 280 and 280 to 400. The press at 95 takes the middle of
    // "Name", the first move crosses "Size", and 350 lies past the middle of "Type" at 340.
    Mouse(header, WM_LBUTTONDOWN, 95, 10);
    Mouse(header, WM_MOUSEMOVE, 200, 12);
    Mouse(header, WM_MOUSEMOVE, 350, 12);
    Pump();
    std::string path = std::string(pszFolder) + "/flatheader_drag.png";
    // Captured while the button is still held, since the drag window and drop marker belong to a
    // drag in progress.
    if (CaptureWithPopups(hPage, "QuarnDragWnd", "QuarnropWnd", path)) {
        ReportPicture(path.c_str());
        ++nWritten;
    }
    // Releasing at the last drag position completes the drop, and the next picture shows the new
    // column order.
    Mouse(header, WM_LBUTTONUP, 350, 12);
    Pump();
    path = std::string(pszFolder) + "/flatheader_dropped.png";
    if (quarn::CaptureWindowToPng(::GetAncestor(hPage, GA_ROOT), path)) {
        ReportPicture(path.c_str());
        ++nWritten;
    }

    // the hot divider before "Modified"
    g_pPage->m_header2.SendMessage(HDM_SETHOTDIVIDER, FALSE, 3);
    Pump();
    path = std::string(pszFolder) + "/flatheader_hotdivider.png";
    if (CaptureWithPopups(hPage, "QuarnropWnd", nullptr, path)) {
        ReportPicture(path.c_str());
        ++nWritten;
    }
    // An index of -1 clears the hot divider, so the marker does not stay behind after the picture.
    g_pPage->m_header2.SendMessage(HDM_SETHOTDIVIDER, FALSE, -1);
    return nWritten;
}

}  // namespace

QUARN_GALLERY_PAGE(flatheader, "Flat header", CreatePage, RenderExtras);
