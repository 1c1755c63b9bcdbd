// Builds all 100 module icons as the alpha controls do (premultiplied, with the gray copy) and
// compares the time with two baselines measured in the same run: the platform's limit, the same
// DIB sections (two per icon, of the handed-out image's size) created, filled with a copy of the
// same pixels and deleted (goal: the whole build at most 1.3x that); and a plain memcpy of every
// image's pixels, twice, against the builder's pixel pass over them (goal: at most 4x). The pass
// runs in AVX2 where the machine has it; "sse2" times the pass alone in the SSE2 form that
// machines without it run.
//   wine-run bench_frame.exe [rounds] [sse2]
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

// The image the builder hands out for an icon: the last of its directory.
struct Handed {
    const BYTE* pixels;
    int width;
};

// The pixel bytes of every image of every icon: what the builder reads.
std::vector<Image> PixelRanges(HMODULE module, std::vector<UINT>& ids, std::vector<Handed>& handed)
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
                if (i == data[4] - 1)
                    handed.push_back({data + offset + 40, entry[0]});
            }
        }
    return images;
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const BOOL bWide = QuarnUseWidePixels(!(argc > 2 && std::strcmp(argv[2], "sse2") == 0));
    HMODULE module = GetModuleHandleA("quarnui.dll");
    std::vector<UINT> ids;
    std::vector<Handed> handed;
    const std::vector<Image> images = PixelRanges(module, ids, handed);
    size_t bytes = 0;
    for (const Image& image : images)
        bytes += image.bytes;
    const double pixels = double(bytes / 4);
    // The builder writes every pixel twice (colour and gray): so does the baseline.
    std::vector<BYTE> color(bytes), gray(bytes);

    double best = 1e30, bestCopy = 1e30, bestPass = 1e30, bestSingle = 1e30, bestLimit = 1e30;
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
        const double built = BenchSeconds();
        // The build leaves the caches to the sections it made: the buffers are brought back
        // first, so that the copies and the pixel pass start from the same state.
        size_t at = 0;
        for (const Image& image : images) {
            std::memcpy(&color[at], image.pixels, image.bytes);
            std::memcpy(&gray[at], image.pixels, image.bytes);
            at += image.bytes;
        }
        double t1 = BenchSeconds();
        at = 0;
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
        for (const Handed& image : handed) {
            BYTE* pColorBits = nullptr;
            BYTE* pGrayBits = nullptr;
            HBITMAP bitmap = QuarnCreateAlphaSection(image.width, pColorBits);
            HBITMAP grayBitmap = QuarnCreateAlphaSection(image.width, pGrayBits);
            const size_t size = size_t(image.width) * size_t(image.width) * 4;
            std::memcpy(pColorBits, image.pixels, size);
            std::memcpy(pGrayBits, image.pixels, size);
            checksum += pColorBits[size / 2] + pGrayBits[size / 3];
            DeleteObject(bitmap);
            DeleteObject(grayBitmap);
        }
        double t5 = BenchSeconds();
        bestLimit = std::min(bestLimit, t5 - t4);
        best = std::min(best, built - t0);
        bestCopy = std::min(bestCopy, t2 - t1);
        bestPass = std::min(bestPass, t3 - t2);
        bestSingle = std::min(bestSingle, t4 - t3);
    }
    std::printf("icons %zu, images %zu, pixels %.0f, rounds %d (checksum %u), pass in %s\n",
                ids.size(), images.size(), pixels, rounds, checksum, bWide ? "AVX2" : "SSE2");
    std::printf("memcpy, colour and gray copies  %8.3f ns/pixel\n", bestCopy * 1e9 / pixels);
    std::printf("memcpy, one copy                %8.3f ns/pixel\n", bestSingle * 1e9 / pixels);
    std::printf("platform limit (sections, copies) %6.3f ns/pixel\n", bestLimit * 1e9 / pixels);
    std::printf("whole build (DIB sections too)  %8.3f ns/pixel  ratio %.2f to the limit (goal <= "
                "1.3), %.2f to two copies\n",
                best * 1e9 / pixels, best / bestLimit, best / bestCopy);
    std::printf("pixel pass alone                %8.3f ns/pixel  ratio %.2f to two copies, %.2f to "
                "one (goal <= 4)\n",
                bestPass * 1e9 / pixels, bestPass / bestCopy, bestPass / bestSingle);
    return 0;
}
