/*
 * Copies one or more windows into a single memory bitmap, keeping their relative screen places,
 * and hands the pixels to the PNG writer. The one-window entry repaints first, then takes the same
 * path with a list of one. The bitmap lives only for the call.
 */
#include "capture/capture.h"

#include <vector>

#include "capture/png.h"

namespace quarn {

bool CaptureWindowToPng(HWND hwnd, const std::string& path)
{
    // RDW_UPDATENOW paints before the call returns, so the copy reads finished pixels.
    RedrawWindow(hwnd, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return CaptureWindowsToPng({hwnd}, path);
}

bool CaptureWindowsToPng(const std::vector<HWND>& windows, const std::string& path)
{
    RECT all = {};
    for (HWND hwnd : windows) {
        RECT rc;
        if (!GetWindowRect(hwnd, &rc))
            return false;
        UnionRect(&all, &all, &rc);
    }
    // Windows at (100,100)-(300,200) and (250,150)-(400,350) give 300 by 250, and the second lands
    // at (150,50). An empty list gives 0 and fails below.
    const int w = all.right - all.left, h = all.bottom - all.top;
    if (w <= 0 || h <= 0)
        return false;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;  // top-down: rows come out in PNG order
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC mem = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bmp) {
        DeleteDC(mem);
        return false;
    }
    HGDIOBJ old = SelectObject(mem, bmp);
    RECT picture = {0, 0, w, h};
    FillRect(mem, &picture, (HBRUSH)GetStockObject(WHITE_BRUSH));
    for (HWND hwnd : windows) {
        RECT at;
        GetWindowRect(hwnd, &at);
        HDC wdc = GetWindowDC(hwnd);
        BitBlt(mem, at.left - all.left, at.top - all.top, at.right - at.left, at.bottom - at.top,
               wdc, 0, 0, SRCCOPY);
        ReleaseDC(hwnd, wdc);
    }
    // GDI may batch drawing, and the pixels are read directly next.
    GdiFlush();
    bool written = WritePngFromDib(path, w, h, static_cast<const uint32_t*>(bits), false);
    // A bitmap cannot be deleted while it is selected into a DC.
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    return written;
}

}  // namespace quarn
