/*
 * Gives tests a 32-bit memory bitmap to draw into, read pixel by pixel and save as PNG. A window
 * gets onto it either by painting itself through WM_PRINTCLIENT or by a copy of its pixels on the
 * screen. The pixel checks read through color(), which rests on argb(); a failed PixelIs also
 * saves the surface under the running test's name.
 */
#include "testsupport/surface.h"

#include <cstdlib>

#include "capture/png.h"

namespace quarn::test {

Surface::Surface(int width, int height, COLORREF background) : m_width(width), m_height(height)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = height;  // bottom-up, as the controls' own DIBs are
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    m_dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    m_bitmap = CreateDIBSection(m_dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_bits = static_cast<uint32_t*>(bits);
    // The bitmap the DC came with is kept, because a bitmap that is still selected can't be
    // deleted; the destructor puts the old one back first.
    if (m_bitmap)
        m_old = SelectObject(m_dc, m_bitmap);
    fill(background);
}

Surface::~Surface()
{
    if (m_old)
        SelectObject(m_dc, m_old);
    if (m_bitmap)
        DeleteObject(m_bitmap);
    if (m_dc)
        DeleteDC(m_dc);
}

uint32_t Surface::argb(int x, int y) const
{
    // Outside the surface the answer is 0, which color() turns into black.
    if (!m_bits || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    // GDI batches drawing calls; the flush completes them before the memory is read directly.
    GdiFlush();
    // Rows are stored bottom-up: with a height of 10, y 0 is read from row 9.
    return m_bits[size_t(m_height - 1 - y) * m_width + x];
}

COLORREF Surface::color(int x, int y) const
{
    uint32_t v = argb(x, y);
    // A COLORREF has red in its low byte where the pixel has blue, so the channels are taken apart
    // and put together again.
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

BYTE Surface::alpha(int x, int y) const
{
    return BYTE(argb(x, y) >> 24);
}

void Surface::fill(COLORREF c, BYTE a)
{
    if (!m_bits)
        return;
    GdiFlush();
    uint32_t v = (uint32_t(a) << 24) | (uint32_t(GetRValue(c)) << 16) |
                 (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
    for (size_t i = 0, n = size_t(m_width) * m_height; i < n; ++i)
        m_bits[i] = v;
}

std::unique_ptr<Surface> Surface::PrintClient(HWND hwnd, COLORREF fill)
{
    RECT rc = {};
    GetClientRect(hwnd, &rc);
    // A DIB can't have a zero side, so an empty client area gives a 1x1 surface.
    auto s =
        std::make_unique<Surface>(rc.right > 0 ? rc.right : 1, rc.bottom > 0 ? rc.bottom : 1, fill);
    SendMessageA(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(s->dc()), PRF_CLIENT);
    GdiFlush();
    return s;
}

std::unique_ptr<Surface> Surface::CaptureWindow(HWND hwnd)
{
    // RDW_UPDATENOW makes the window paint before the call returns, so the copy below doesn't pick
    // up old pixels.
    RedrawWindow(hwnd, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RECT rc = {};
    GetWindowRect(hwnd, &rc);
    int w = rc.right - rc.left, h = rc.bottom - rc.top;
    auto s = std::make_unique<Surface>(w > 0 ? w : 1, h > 0 ? h : 1);
    // The window DC includes the frame, so (0,0) is the window's corner and not that of its client
    // area.
    HDC wdc = GetWindowDC(hwnd);
    BitBlt(s->dc(), 0, 0, w, h, wdc, 0, 0, SRCCOPY);
    ReleaseDC(hwnd, wdc);
    GdiFlush();
    return s;
}

bool Surface::savePng(const std::string& path) const
{
    GdiFlush();
    return WritePngFromDib(path, m_width, m_height, m_bits, true);
}

COLORREF ExpectedBlend(COLORREF dest, uint32_t src, BYTE ca)
{
    // The source is taken as premultiplied: it is scaled by ca and added to what the scaled alpha
    // leaves of the destination. With s 128, a 128, ca 255 and d 100 that is 128 + (100 * 127 +
    // 127) / 255 = 178.
    auto channel = [ca](unsigned s, unsigned d, unsigned a) {
        unsigned sp = (s * ca + 127) / 255;
        unsigned ap = (a * ca + 127) / 255;
        return (sp + (d * (255 - ap) + 127) / 255) & 0xFF;
    };
    unsigned a = src >> 24;
    return RGB(channel((src >> 16) & 0xFF, GetRValue(dest), a),
               channel((src >> 8) & 0xFF, GetGValue(dest), a),
               channel(src & 0xFF, GetBValue(dest), a));
}

std::string TestOutputDir()
{
    const char* env = std::getenv("QUARN_TEST_OUTPUT");
    std::string dir = env && *env ? env : "test-output";
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}

std::string SaveForCurrentTest(const Surface& surface, const char* tag)
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "capture";
    // Names of parameterised tests contain slashes, which would otherwise be read as directories.
    for (char& c : name)
        if (c == '/' || c == '\\' || c == ':')
            c = '_';
    if (tag)
        name += std::string("-") + tag;
    std::string path = TestOutputDir() + "/" + name + ".png";
    // An empty string tells the caller that nothing was saved.
    return surface.savePng(path) ? path : std::string();
}

::testing::AssertionResult PixelIs(const Surface& surface, int x, int y, COLORREF expected,
                                   int tolerance)
{
    COLORREF got = surface.color(x, y);
    auto diff = [](int a, int b) { return a > b ? a - b : b - a; };
    if (diff(GetRValue(got), GetRValue(expected)) <= tolerance &&
        diff(GetGValue(got), GetGValue(expected)) <= tolerance &&
        diff(GetBValue(got), GetBValue(expected)) <= tolerance)
        return ::testing::AssertionSuccess();
    char text[160];
    wsprintfA(text, "pixel (%d,%d) is RGB(%d,%d,%d), expected RGB(%d,%d,%d)", x, y, GetRValue(got),
              GetGValue(got), GetBValue(got), GetRValue(expected), GetGValue(expected),
              GetBValue(expected));
    std::string path = SaveForCurrentTest(surface);
    return ::testing::AssertionFailure()
           << text << (path.empty() ? "" : "; capture saved to " + path);
}

int CountPixels(const Surface& surface, const RECT& rect, COLORREF color)
{
    int n = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            n += surface.color(x, y) == color;
    return n;
}

}  // namespace quarn::test
