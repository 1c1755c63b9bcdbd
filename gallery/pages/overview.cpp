// The first page: what the gallery shows and where each subsystem's page is.
#include "../gallery.h"

namespace {

// The module's subsystems; those not built yet are marked and have no page.
const char* const kSubsystems[] = {
    "Module frame and shared graphics: alpha icons, gradients, file-type icons, skin control",
    "Alpha toolbar with its customization dialog and stored layout",
    "Owner-drawn bitmap and alpha menus; list and tree controls with alpha images",
    "Bitmap button and colour static (not built yet)",
    "Tooltip control and status bar (not built yet)",
    "Grid list, edit list, history combo, flat header (not built yet)",
    "Layout manager for resizable windows",
    "Markup reader and writer (tested and measured; no page: it draws nothing)",
    "Date-time picker and month calendar (not built yet)",
    "Shell links and the skin-control wrapper",
};

// Paints the whole page in WM_PAINT and keeps no state between calls; other messages get the
// default handling.
LRESULT CALLBACK OverviewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT rc;
        GetClientRect(hwnd, &rc);
        // Vertex colours are 16 bits per channel with the 8-bit value in the high byte: 0xF400 is
        // 244. The band runs from RGB(244, 247, 253) at the top to RGB(221, 230, 247) at y = 70,
        // across the full width.
        TRIVERTEX v[2] = {{0, 0, 0xF400, 0xF700, 0xFD00, 0},
                          {rc.right, 70, 0xDD00, 0xE600, 0xF700, 0}};
        // Indices into v of the upper-left and lower-right corners.
        GRADIENT_RECT g = {0, 1};
        GradientFill(dc, v, 2, &g, 1, GRADIENT_FILL_RECT_V);
        // A negative height asks for a character height of 26 rather than a cell height.
        HFONT title =
            CreateFontA(-26, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma");
        // The original font is kept so that it can be put back before title is deleted; a font
        // must not be deleted while selected into a device context.
        HGDIOBJ old = SelectObject(dc, title);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(30, 50, 100));
        TextOutA(dc, 24, 18, "quarnui", 7);
        SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetTextColor(dc, RGB(60, 60, 60));
        const char* sub =
            "Win32 controls with alpha icons, owner-drawn menus, lists, layout and markup";
        TextOutA(dc, 26, 50, sub, lstrlenA(sub));
        // Rows are 24 pixels apart, so the ten entries run from y = 96 to y = 312.
        int y = 96;
        for (const char* line : kSubsystems) {
            // A 6 x 6 square; for the first row it covers y = 100 to 106.
            RECT bullet = {30, y + 4, 36, y + 10};
            HBRUSH b = CreateSolidBrush(RGB(48, 150, 250));
            FillRect(dc, &bullet, b);
            DeleteObject(b);
            TextOutA(dc, 46, y, line, lstrlenA(line));
            y += 24;
        }
        SelectObject(dc, old);
        DeleteObject(title);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

HWND CreateOverview(HWND parent, const RECT& area)
{
    // A window class can be registered only once per process under one name, so later calls skip
    // this step.
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = OverviewProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = "QuarnGalleryOverview";
        RegisterClassA(&wc);
        registered = true;
    }
    // The area holds edges, while CreateWindowEx wants a width and a height.
    return CreateWindowExA(0, "QuarnGalleryOverview", "", WS_CHILD | WS_VISIBLE, area.left,
                           area.top, area.right - area.left, area.bottom - area.top, parent,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
}

}  // namespace

QUARN_GALLERY_PAGE(aa_overview, "Overview", CreateOverview, nullptr);
