/*
 * Builds a whole PNG in memory, then writes it to disk in one go. DIB pixels are first reordered
 * to RGBA and then share the RGBA path. There the rows get a filter byte each, are wrapped as an
 * uncompressed zlib stream and are packed into checksummed chunks.
 */
#include "capture/png.h"

#include <cstdio>

namespace quarn {
namespace {

// Table-driven CRC-32, one byte per step, with the table built on the first call. Inverting on
// entry and exit lets an earlier result be passed as crc to continue over more data.
uint32_t Crc32(const uint8_t* data, size_t n, uint32_t crc = 0)
{
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        ready = true;
    }
    crc = ~crc;
    for (size_t i = 0; i < n; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void PutBE32(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body)
{
    PutBE32(out, uint32_t(body.size()));
    // Taken after the length, because the chunk checksum covers the type and body but not the
    // length.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    PutBE32(out, Crc32(out.data() + start, out.size() - start));
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              bool keepAlpha)
{
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4)
        return false;
    const int channels = keepAlpha ? 4 : 3;
    std::vector<uint8_t> raw;
    raw.reserve(size_t(height) * (size_t(width) * channels + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter: none
        const uint8_t* row = rgba.data() + size_t(y) * width * 4;
        for (int x = 0; x < width; ++x)
            raw.insert(raw.end(), row + x * 4, row + x * 4 + channels);
    }
    // zlib stream of stored blocks: no compression library needed.
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t pos = 0;
    do {
        // A stored block has a 16-bit length, so 70000 raw bytes go out as 65535 and then 4465,
        // with the last flag on the second. The length and its complement are stored low byte
        // first.
        size_t n = raw.size() - pos < 65535 ? raw.size() - pos : 65535;
        bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(uint8_t(n));
        z.push_back(uint8_t(n >> 8));
        z.push_back(uint8_t(~n));
        z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
        pos += n;
    } while (pos < raw.size());
    // Adler-32 of the uncompressed bytes, which ends the zlib stream; unlike the block lengths it
    // is stored high byte first.
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutBE32(z, (b << 16) | a);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> ihdr;
    PutBE32(ihdr, uint32_t(width));
    PutBE32(ihdr, uint32_t(height));
    ihdr.push_back(8);
    // Has to agree with channels: 6 means RGBA, 2 means RGB.
    ihdr.push_back(keepAlpha ? 6 : 2);
    ihdr.push_back(0);
    ihdr.push_back(0);
    ihdr.push_back(0);
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});

    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // The close is tested first so that it also runs after a short write; flushing buffered data
    // can still fail here.
    return std::fclose(f) == 0 && ok;
}

bool WritePngFromDib(const std::string& path, int width, int height, const uint32_t* pixels,
                     bool bottomUp)
{
    if (!pixels || width <= 0 || height <= 0)
        return false;
    std::vector<uint8_t> rgba(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        // With height 3 and bottomUp set, y 0 reads source row 2.
        const uint32_t* row = pixels + size_t(bottomUp ? height - 1 - y : y) * width;
        uint8_t* out = &rgba[size_t(y) * width * 4];
        for (int x = 0; x < width; ++x, out += 4) {
            // 0x00112233 becomes the bytes 0x11, 0x22, 0x33 and an alpha of 255.
            out[0] = uint8_t(row[x] >> 16);
            out[1] = uint8_t(row[x] >> 8);
            out[2] = uint8_t(row[x]);
            out[3] = 255;
        }
    }
    return WritePng(path, width, height, rgba);
}

}  // namespace quarn
