// Minimal PNG encoder (uncompressed deflate) for test failure pictures and gallery pages.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace quarn {

// Writes `rgba` (width*height pixels, top-down, bytes R,G,B,A) as a PNG file. With `keepAlpha`
// false the image is stored opaque (alpha dropped), which is what GDI surfaces need: GDI writes
// alpha 0 into 32-bit DIBs.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              bool keepAlpha = false);

// Writes the pixels of a 32-bpp DIB (0x00RRGGBB words; rows bottom-up when `bottomUp`) as an opaque
// PNG.
bool WritePngFromDib(const std::string& path, int width, int height, const uint32_t* pixels,
                     bool bottomUp);

}  // namespace quarn
