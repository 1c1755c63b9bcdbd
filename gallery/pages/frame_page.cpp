// Module frame and shared graphics: the 100 alpha icons as the builder makes them (colour and
// gray, blended at the toolbar's opacities over light and dark), banded gradients in both
// directions, and the skin control's button faces.
#include <afxdisp.h>
#include <afxwin.h>

#include <AlphaHelper.h>
#include <QuarnGraphicUtils.h>
#include <Wbocx.h>

#include <string>
#include <vector>

#include "../gallery.h"
#include "capture/png.h"

namespace {

// Both ends of a range are included, so {177, 178} is two icons and {198, 198} is one. Together
// the ranges hold 100 ids, the number the captions give.
const struct {
    UINT first, last;
} kIconRanges[] = {
    {177, 178}, {180, 186}, {198, 198}, {201, 201},     {216, 217}, {223, 224},
    {226, 227}, {232, 235}, {259, 259}, {274, 276},     {278, 288}, {290, 292},
    {300, 301}, {305, 317}, {322, 329}, {333, 333},     {335, 337}, {339, 352},
    {354, 363}, {366, 367}, {370, 371}, {16001, 16006},
};

const COLORREF kLight = RGB(250, 250, 250);
const COLORREF kDark = RGB(44, 52, 66);
const BYTE kOpacities[] = {255, 180, 160};

// The two bitmaps are handed out by Icons for every paint, so drawing code must not delete them.
// The size is the edge of the bitmaps as built, which can differ from the size drawn.
struct AlphaIcon {
    UINT id;
    HBITMAP color;
    HBITMAP gray;
    int size;
};

// Builds the icons on first use and keeps them for later paints. An icon that cannot be built is
// left out, and if none could be built the next call tries again.
std::vector<AlphaIcon>& Icons()
{
    static std::vector<AlphaIcon> icons;
    if (icons.empty()) {
        // This finds the DLL only if it is already loaded in the process; it does not load it.
        HINSTANCE module = GetModuleHandleA("quarnui.dll");
        for (const auto& range : kIconRanges)
            for (UINT id = range.first; id <= range.last; ++id) {
                AlphaIcon icon = {id, nullptr, nullptr, 0};
                if (glAlphaHelper.BuildBitmap(module, "TICON", id, icon.color, icon.gray, icon.size,
                                              TRUE, TRUE))
                    icons.push_back(icon);
            }
    }
    return icons;
}

// Blends the icon scaled to `size` (icons without an image of that size are stretched).
void DrawIcon(HDC dc, const AlphaIcon& icon, bool gray, int x, int y, int size, BYTE opacity)
{
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, gray ? icon.gray : icon.color);
    // The opacity scales the alpha of every pixel: at 160, a solid pixel covers about 63 percent
    // of the background (160 / 255).
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, opacity, AC_SRC_ALPHA};
    glAlphaHelper.QuarnAlphaBlend(dc, x, y, size, size, memory, 0, 0, icon.size, icon.size, blend);
    // A bitmap can be selected into one DC at a time, so the cached icon is released here for the
    // next call to use.
    SelectObject(memory, old);
    DeleteDC(memory);
}

void Fill(HDC dc, int x, int y, int cx, int cy, COLORREF color)
{
    // FromHandle gives a temporary wrapper that MFC owns, so it is used at once and not stored.
    CDC* pDC = CDC::FromHandle(dc);
    theGraphicUtils.PaintRect(pDC, x, y, cx, cy, color);
}

void Label(HDC dc, int x, int y, const char* text, COLORREF color = RGB(60, 60, 60))
{
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    // The font is put back at the end, but the background mode and text colour stay changed in the
    // DC.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    TextOutA(dc, x, y, text, lstrlenA(text));
    SelectObject(dc, old);
}

// The icons side by side over one background, `perRow` at a time; each group of rows shows
// colour at 255, 180 and 160, then gray at the same opacities. Returns the height used.
int IconBlockHeight(int size, int perRow)
{
    // Rounds up, so a partly filled row counts as a whole one: 100 icons at 50 per row give (100 +
    // 49) / 50 = 2 groups.
    const int groups = int((Icons().size() + perRow - 1) / perRow);
    // Each group has six rows of icons and a gap of 6. At 16 pixels, 2 groups take 2 * 102 + 2 =
    // 206; at 32 pixels with 25 per row, 4 groups take 794.
    return groups * (6 * size + 6) + 2;
}

int DrawIconBlock(HDC dc, int left, int top, int size, int perRow, COLORREF background)
{
    const int height = IconBlockHeight(size, perRow);
    Fill(dc, left, top, perRow * size + 4, height, background);
    const std::vector<AlphaIcon>& icons = Icons();
    for (size_t i = 0; i < icons.size(); ++i) {
        // Icon 57 at 16 pixels and 50 per row is in column 7 of group 1, so it starts at left +
        // 114 and top + 104.
        int x = left + 2 + int(i % perRow) * size;
        int y = top + 2 + int(i / perRow) * (6 * size + 6);
        // Rows 0 to 2 are colour and 3 to 5 gray, with v % 3 going through the same three
        // opacities for each.
        for (int v = 0; v < 6; ++v)
            DrawIcon(dc, icons[i], v >= 3, x, y + v * size, size, kOpacities[v % 3]);
    }
    return height;
}

void DrawGradients(HDC dc, int left, int top)
{
    // The last pair has equal ends, which shows a gradient with no difference between its colours.
    const struct {
        COLORREF start, end;
    } pairs[] = {
        {RGB(0, 0, 0), RGB(255, 255, 255)},
        {RGB(36, 84, 176), RGB(220, 232, 250)},
        {RGB(250, 200, 60), RGB(170, 30, 20)},
        {RGB(40, 140, 90), RGB(40, 140, 90)},
    };
    CDC* pDC = CDC::FromHandle(dc);
    int x = left;
    for (const auto& p : pairs) {
        CRect horizontal(x, top, x + 150, top + 40);
        theGraphicUtils.LinearGradient(pDC, horizontal, p.start, p.end, 1);
        CRect vertical(x, top + 46, x + 150, top + 106);
        theGraphicUtils.LinearGradient(pDC, vertical, p.start, p.end, 0);
        x += 160;
    }
    // After the loop x is past the fourth pair, at left + 640, so the labels stand to the right of
    // the bands.
    Label(dc, x, top + 12, "left to right");
    Label(dc, x, top + 68, "top to bottom");
}

// The skin control of the page, hosted in a hidden child; null when it is not registered.
CWnd g_skinHost;
// Null means there is no control to draw with; DrawSkinFaces tests it on every paint.
CWbocx* g_pSkin = nullptr;

void CreateSkin(HWND page)
{
    // MFC has to have control containment enabled before it can host an ActiveX control, so this
    // comes before Create.
    AfxEnableControlContainer();
    HWND host = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 1, 1, page, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    if (host == nullptr || !g_skinHost.Attach(host))
        return;
    CWbocx* pSkin = new CWbocx;
    // A failed Create, as with an unregistered control, leaves g_pSkin null and the page works
    // without the faces.
    if (pSkin->Create("skin", WS_CHILD, CRect(0, 0, 1, 1), &g_skinHost, 1))
        g_pSkin = pSkin;
    else
        delete pSkin;
}

// The control goes first, while its host window still exists. The host is only detached, because
// it is a child of the page and is destroyed with it; detaching also lets a later page attach a
// new host.
void DestroySkin()
{
    if (g_pSkin) {
        g_pSkin->DestroyWindow();
        delete g_pSkin;
        g_pSkin = nullptr;
    }
    if (g_skinHost.m_hWnd)
        g_skinHost.Detach();
}

// The skin control draws the faces itself; the panel says so when the control is missing.
void DrawSkinFaces(HDC dc, int left, int top)
{
    if (!g_pSkin) {
        Label(dc, left, top + 10, "The skin control is not registered in this prefix.");
        return;
    }
    const char* states[] = {"normal", "pressed", "disabled", "hot"};
    int x = left;
    for (short state = 0; state < 4; ++state) {
        for (short type = 1; type <= 2; ++type) {
            // Left, top, right and bottom. Type 1 covers top to top + 28 and type 2 top + 36 to
            // top + 64, so the state name at top + 72 clears both.
            long rect[4] = {x, top + (type - 1) * 36, x + 90, top + (type - 1) * 36 + 28};
            g_pSkin->DrawSkinnedItemEx(0, rect, state, type, long(INT_PTR(dc)), long(INT_PTR(dc)));
        }
        Label(dc, x + 4, top + 72, states[state]);
        x += 100;
    }
}

// Lays the panels out from top to bottom, y carrying the position on. With all 100 icons built,
// the blocks start at 26 and 236, the gradients at 468 and the faces at 602.
void PaintPage(HWND hwnd, HDC dc)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    // The window class has no background brush, so the whole client area is cleared here.
    FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    int y = 8;
    Label(dc, 12, y,
          "All 100 alpha icons at 16 pixels; rows: colour at 255, 180, 160, then gray at 255, 180, "
          "160",
          RGB(40, 60, 110));
    y += 18;
    y += DrawIconBlock(dc, 8, y, 16, 50, kLight) + 4;
    y += DrawIconBlock(dc, 8, y, 16, 50, kDark) + 8;
    Label(dc, 12, y, "Banded gradients (CQuarnGraphicUtils::LinearGradient)", RGB(40, 60, 110));
    y += 18;
    DrawGradients(dc, 12, y);
    y += 116;
    Label(dc, 12, y, "Skin control button faces (CWbocx::DrawSkinnedItemEx)", RGB(40, 60, 110));
    DrawSkinFaces(dc, 12, y + 18);
}

LRESULT CALLBACK FramePageProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        PaintPage(hwnd, dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    // WM_DESTROY reaches the page before its children are destroyed, so the skin's host is still
    // there to be cleaned up.
    if (msg == WM_DESTROY)
        DestroySkin();
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

HWND CreateFramePage(HWND parent, const RECT& area)
{
    // A window class can be registered only once in a process, while the page may be created
    // again.
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = FramePageProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = "QuarnFramePage";
        RegisterClassA(&wc);
        registered = true;
    }
    HWND page = CreateWindowExA(0, "QuarnFramePage", "", WS_CHILD | WS_VISIBLE, area.left, area.top,
                                area.right - area.left, area.bottom - area.top, parent, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    // The skin's host is a child of the page, so the page must exist first. The page is returned
    // whether or not the skin could be made.
    if (page)
        CreateSkin(page);
    return page;
}

// The 32-pixel version does not fit the page: it is written as a picture of its own.
int RenderLargeIcons(HWND, const char* folder)
{
    const int size = 32, perRow = 25, width = perRow * size + 20;
    // With 100 icons a block is 794 high and the picture 820 by 1632: the second block starts at
    // 830 and ends at 1624, leaving 8 pixels below.
    const int block = IconBlockHeight(size, perRow);
    const int height = 30 + 2 * block + 14;
    BITMAPINFO bmi = {};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!section)
        return 0;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, section);
    RECT all = {0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    Label(dc, 8, 8,
          "All 100 alpha icons at 32 pixels (icons without a 32-pixel image stretched); "
          "rows: colour at 255, 180, 160, then gray",
          RGB(40, 60, 110));
    DrawIconBlock(dc, 8, 30, size, perRow, kLight);
    DrawIconBlock(dc, 8, 30 + block + 6, size, perRow, kDark);
    GdiFlush();
    std::vector<uint8_t> rgba(size_t(width) * height * 4);
    const uint8_t* src = static_cast<const uint8_t*>(bits);
    // The bitmap stores blue, green, red and an unused byte, while the PNG wants red first. A
    // kDark pixel stored as 66, 52, 44 is written as 44, 52, 66, with alpha set to 255 because GDI
    // does not maintain that byte.
    for (size_t i = 0; i < size_t(width) * height; ++i) {
        rgba[4 * i] = src[4 * i + 2];
        rgba[4 * i + 1] = src[4 * i + 1];
        rgba[4 * i + 2] = src[4 * i];
        rgba[4 * i + 3] = 255;
    }
    // The pixels are already copied to rgba, so the bitmap can go before the file is written.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(section);
    std::string path = std::string(folder) + "/frame_icons32.png";
    if (!quarn::WritePng(path, width, height, rgba))
        return 0;
    ReportPicture(path.c_str());
    return 1;
}

}  // namespace

QUARN_GALLERY_PAGE(frame, "Frame: icons, gradients, skin", CreateFramePage, RenderLargeIcons);
