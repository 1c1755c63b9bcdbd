// Builds all 100 module icons as the alpha controls do (premultiplied, with the gray copy) and
// compares the time per pixel with a plain memcpy of the same pixel bytes, measured in this run.
// The whole build includes creating two DIB sections per icon; the pixel pass alone is the
// builder's own arithmetic over the same pixels.
//   wine-run bench_frame.exe [rounds]
#include <AlphaHelper.h>

#include "../bench_clock.h"
#include "AlphaPixels.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const struct {
    UINT first, last;
} kIcons[] = {
    {177, 178}, {180, 186}, {198, 198}, {201, 201},     {216, 217}, {223, 224},
    {226, 227}, {232, 235}, {259, 259}, {274, 276},     {278, 288}, {290, 292},
    {300, 301}, {305, 317}, {322, 329}, {333, 333},     {335, 337}, {339, 352},
    {354, 363}, {366, 367}, {370, 371}, {16001, 16006},
};

struct Image {
    const BYTE* pixels;
    size_t bytes;
};

// The pixel bytes of every image of every icon: what the builder reads.
std::vector<Image> PixelRanges(HMODULE module, std::vector<UINT>& ids)
{
    std::vector<Image> images;
    for (const auto& range : kIcons)
        for (UINT id = range.first; id <= range.last; ++id) {
            HRSRC res = FindResourceA(module, MAKEINTRESOURCEA(id), "TICON");
            if (!res)
                continue;
            ids.push_back(id);
            const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(module, res)));
            for (int i = 0; i < data[4]; ++i) {
                const BYTE* entry = data + 6 + 16 * i;
                DWORD offset;
                std::memcpy(&offset, entry + 12, 4);
                images.push_back({data + offset + 40, size_t(entry[0]) * entry[0] * 4});
            }
        }
    return images;
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    HMODULE module = GetModuleHandleA("quarnui.dll");
    std::vector<UINT> ids;
    const std::vector<Image> images = PixelRanges(module, ids);
    size_t bytes = 0;
    for (const Image& image : images)
        bytes += image.bytes;
    const double pixels = double(bytes / 4);
    // The builder writes every pixel twice (colour and gray): so does the baseline.
    std::vector<BYTE> color(bytes), gray(bytes);

    double best = 1e30, bestCopy = 1e30, bestPass = 1e30, bestSingle = 1e30;
    unsigned checksum = 0;
    for (int round = 0; round < rounds; ++round) {
        double t0 = BenchSeconds();
        for (UINT id : ids) {
            HBITMAP bitmap = nullptr, grayBitmap = nullptr;
            int size = 0;
            if (glAlphaHelper.BuildBitmap(module, "TICON", id, bitmap, grayBitmap, size, TRUE,
                                          TRUE)) {
                checksum += unsigned(size);
                DeleteObject(bitmap);
                DeleteObject(grayBitmap);
            }
        }
        double t1 = BenchSeconds();
        size_t at = 0;
        for (const Image& image : images) {
            std::memcpy(&color[at], image.pixels, image.bytes);
            std::memcpy(&gray[at], image.pixels, image.bytes);
            at += image.bytes;
        }
        checksum += color[round % bytes] + gray[(round * 7) % bytes];
        double t2 = BenchSeconds();
        at = 0;
        for (const Image& image : images) {
            QuarnConvertPixels(image.pixels, &color[at], &gray[at], image.bytes / 4, TRUE,
                               QUARNGRAY_RGB);
            at += image.bytes;
        }
        checksum += color[(round * 3) % bytes] + gray[(round * 5) % bytes];
        double t3 = BenchSeconds();
        at = 0;
        for (const Image& image : images) {
            std::memcpy(&color[at], image.pixels, image.bytes);
            at += image.bytes;
        }
        checksum += color[(round * 11) % bytes];
        double t4 = BenchSeconds();
        best = std::min(best, t1 - t0);
        bestCopy = std::min(bestCopy, t2 - t1);
        bestPass = std::min(bestPass, t3 - t2);
        bestSingle = std::min(bestSingle, t4 - t3);
    }
    std::printf("icons %zu, images %zu, pixels %.0f, rounds %d (checksum %u)\n", ids.size(),
                images.size(), pixels, rounds, checksum);
    std::printf("memcpy, colour and gray copies  %8.3f ns/pixel\n", bestCopy * 1e9 / pixels);
    std::printf("memcpy, one copy                %8.3f ns/pixel\n", bestSingle * 1e9 / pixels);
    std::printf(
        "whole build (DIB sections too)  %8.3f ns/pixel  ratio %.2f to two copies, %.2f to one\n",
        best * 1e9 / pixels, best / bestCopy, best / bestSingle);
    std::printf("pixel pass alone                %8.3f ns/pixel  ratio %.2f to two copies, %.2f to "
                "one (goal <= 4)\n",
                bestPass * 1e9 / pixels, bestPass / bestCopy, bestPass / bestSingle);
    return 0;
}
