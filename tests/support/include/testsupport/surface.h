// Pixel capture for tests: a 32-bpp DIB section in a memory DC, read back top-down.
#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace quarn::test {

class Surface {
public:
    // A width x height surface pre-filled with `fill` (alpha 0, as GDI would write it).
    Surface(int width, int height, COLORREF background = RGB(255, 0, 255));
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    HDC dc() const { return m_dc; }
    HBITMAP bitmap() const { return m_bitmap; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // (x, y) with y = 0 at the top, whatever the DIB's bottom-up memory order.
    uint32_t argb(int x, int y) const;
    COLORREF color(int x, int y) const;
    BYTE alpha(int x, int y) const;
    void fill(COLORREF color, BYTE alpha = 0);

    // The control's own painting: WM_PRINTCLIENT (PRF_CLIENT) into a fresh surface of the client size.
    static std::unique_ptr<Surface> PrintClient(HWND hwnd, COLORREF fill = RGB(255, 0, 255));
    // The whole window with frame and children, as on screen (PrintWindow draws no children).
    static std::unique_ptr<Surface> CaptureWindow(HWND hwnd);

    bool savePng(const std::string& path) const;

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    uint32_t* m_bits = nullptr;
    int m_width = 0;
    int m_height = 0;
};

// The platform's AlphaBlend (AC_SRC_OVER, AC_SRC_ALPHA) on one pixel, bit-exact:
// s' = (c*ca + 127) / 255, a' = (A*ca + 127) / 255, out = s' + (d*(255 - a') + 127) / 255.
COLORREF ExpectedBlend(COLORREF dest, uint32_t premultipliedArgb, BYTE constantAlpha);

// Where failure pictures go: $QUARN_TEST_OUTPUT, else "test-output" in the working directory.
std::string TestOutputDir();
// Saves the surface as <output>/<Suite>.<Test>[-tag].png and returns the path ("" on failure).
std::string SaveForCurrentTest(const Surface& surface, const char* tag = nullptr);

// How many of the surface's pixels inside `rect` are `color`.
int CountPixels(const Surface& surface, const RECT& rect, COLORREF color);

// Pixel assertion that leaves the capture as a PNG next to the test log when it fails.
::testing::AssertionResult PixelIs(const Surface& surface, int x, int y, COLORREF expected,
                                   int tolerance = 0);

}  // namespace quarn::test

#define EXPECT_PIXEL(surface, x, y, rgb) \
    EXPECT_TRUE(::quarn::test::PixelIs((surface), (x), (y), (rgb)))
#define ASSERT_PIXEL(surface, x, y, rgb) \
    ASSERT_TRUE(::quarn::test::PixelIs((surface), (x), (y), (rgb)))
