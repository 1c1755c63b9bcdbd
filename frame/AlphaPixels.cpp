#include "AlphaPixels.h"

#include <cpuid.h>
#include <immintrin.h>
#include <string.h>

__attribute__((noinline, target("sse2,fpmath=sse"))) int QuarnGrayDouble(int r, int g, int b,
                                                                         QUARNGRAYORDER order)
{
    double y = order == QUARNGRAY_RGB ? (r * 0.299 + g * 0.587) + b * 0.114
                                      : (g * 0.587 + b * 0.114) + r * 0.299;
    return int(y);
}

namespace {

inline DWORD ConvertColor(DWORD source, BOOL bPremultiply)
{
    unsigned int a = source >> 24;
    if (!bPremultiply || a == 255)
        return source;
    return (source & 0xFF) * a / 255u | (((source >> 8) & 0xFF) * a / 255u) << 8 |
           (((source >> 16) & 0xFF) * a / 255u) << 16 | (DWORD(a) << 24);
}

inline DWORD ConvertGray(DWORD source, BOOL bPremultiply, QUARNGRAYORDER order)
{
    unsigned int a = source >> 24;
    unsigned int y = unsigned(QuarnGray(int((source >> 16) & 0xFF), int((source >> 8) & 0xFF),
                                        int(source & 0xFF), order));
    if (bPremultiply)
        y = y * a / 255u;
    return y | (y << 8) | (y << 16) | (DWORD(a) << 24);
}

// x / 255 for x = c * a, both bytes, in 16-bit lanes: multiplying by 0x8081 and dropping 23 bits
// is exact for every 16-bit x.
__attribute__((target("sse2"))) inline __m128i Divide255(__m128i x)
{
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(short(0x8081))), 7);
}

// The gray sum of two pixels in packed IEEE doubles, the terms added in the given order.
template <QUARNGRAYORDER order>
__attribute__((target("sse2"))) inline __m128i GrayPair(__m128i r, __m128i g, __m128i b)
{
    const __m128d tr = _mm_mul_pd(_mm_cvtepi32_pd(r), _mm_set1_pd(0.299));
    const __m128d tg = _mm_mul_pd(_mm_cvtepi32_pd(g), _mm_set1_pd(0.587));
    const __m128d tb = _mm_mul_pd(_mm_cvtepi32_pd(b), _mm_set1_pd(0.114));
    const __m128d y = order == QUARNGRAY_RGB ? _mm_add_pd(_mm_add_pd(tr, tg), tb)
                                             : _mm_add_pd(_mm_add_pd(tg, tb), tr);
    return _mm_cvttpd_epi32(y);
}

// The gray of four pixels in double arithmetic, in 32-bit lanes.
template <QUARNGRAYORDER order>
__attribute__((target("sse2"))) inline __m128i GrayDoubles(__m128i source)
{
    const __m128i byteMask = _mm_set1_epi32(0xFF);
    const __m128i b = _mm_and_si128(source, byteMask);
    const __m128i g = _mm_and_si128(_mm_srli_epi32(source, 8), byteMask);
    const __m128i r = _mm_and_si128(_mm_srli_epi32(source, 16), byteMask);
    return _mm_unpacklo_epi64(GrayPair<order>(r, g, b),
                              GrayPair<order>(_mm_shuffle_epi32(r, 0xEE),
                                              _mm_shuffle_epi32(g, 0xEE),
                                              _mm_shuffle_epi32(b, 0xEE)));
}

// The gray of four pixels, low and high being them widened to 16-bit lanes. The exact sum
// 299 r + 587 g + 114 b is 1000 times the decimal one, and where it is not a multiple of 1000 the
// decimal sum is at least 0.001 from a whole number, far beyond the double rounding errors, so
// the integer quotient is the double result. Only at whole numbers can the double sum fall just
// below; blocks with such a pixel take the double arithmetic.
template <QUARNGRAYORDER order>
__attribute__((target("sse2"))) inline __m128i GrayBlock(__m128i source, __m128i low, __m128i high)
{
    const __m128i weights = _mm_set_epi16(0, 299, 587, 114, 0, 299, 587, 114);
    const __m128 pairsLow = _mm_castsi128_ps(_mm_madd_epi16(low, weights));
    const __m128 pairsHigh = _mm_castsi128_ps(_mm_madd_epi16(high, weights));
    const __m128i sum = _mm_add_epi32(
        _mm_castps_si128(_mm_shuffle_ps(pairsLow, pairsHigh, _MM_SHUFFLE(2, 0, 2, 0))),
        _mm_castps_si128(_mm_shuffle_ps(pairsLow, pairsHigh, _MM_SHUFFLE(3, 1, 3, 1))));
    // sum / 1000 = (sum / 8) / 125; sum / 8 <= 31875 fits signed 16 bits, and over that range
    // multiplying by 33555 and dropping 22 bits divides by 125 exactly.
    const __m128i eighths = _mm_srli_epi32(sum, 3);
    const __m128i quotient = _mm_srli_epi16(
        _mm_mulhi_epu16(_mm_packs_epi32(eighths, eighths), _mm_set1_epi16(short(33555))), 6);
    const __m128i y = _mm_unpacklo_epi16(quotient, _mm_setzero_si128());
    // Black and white, the commonest whole sums in icons, are exact in doubles too: only the
    // quotients 1 to 254 need the test, which the low half of each lane carries.
    const __m128i inner =
        _mm_cmpgt_epi16(_mm_set1_epi16(short(0x80FE)), _mm_add_epi16(y, _mm_set1_epi16(0x7FFF)));
    const __m128i whole =
        _mm_and_si128(inner, _mm_cmpeq_epi32(sum, _mm_madd_epi16(y, _mm_set1_epi32(1000))));
    if (_mm_movemask_epi8(whole) == 0)
        return y;
    return GrayDoubles<order>(source);
}

// The premultiplied colour of four pixels, alpha being theirs in the low or high four 16-bit
// lanes: lanes of c * A / 255, the alpha lane multiplied by 255, which keeps it.
template <bool bHigh>
__attribute__((target("sse2"))) inline __m128i PremultiplyFour(__m128i source, __m128i alpha)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i pairs =
        bHigh ? _mm_unpackhi_epi16(alpha, alpha) : _mm_unpacklo_epi16(alpha, alpha);
    const __m128i kept = bHigh ? _mm_unpackhi_epi16(alpha, _mm_set1_epi16(255))
                               : _mm_unpacklo_epi16(alpha, _mm_set1_epi16(255));
    const __m128i low = Divide255(
        _mm_mullo_epi16(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi32(pairs, kept)));
    const __m128i high = Divide255(
        _mm_mullo_epi16(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi32(pairs, kept)));
    return _mm_packus_epi16(low, high);
}

// The exact sums 299 r + 587 g + 114 b of four pixels in 32-bit lanes: blue and red in the even
// bytes, green and alpha in the odd ones.
__attribute__((target("sse2"))) inline __m128i GraySums(__m128i source)
{
    const __m128i blueRed = _mm_and_si128(source, _mm_set1_epi16(0xFF));
    const __m128i greenAlpha = _mm_srli_epi16(source, 8);
    return _mm_add_epi32(
        _mm_madd_epi16(blueRed, _mm_set_epi16(299, 114, 299, 114, 299, 114, 299, 114)),
        _mm_madd_epi16(greenAlpha, _mm_set_epi16(0, 587, 0, 587, 0, 587, 0, 587)));
}

// Eight pixels premultiplied with their gray copy, the gray's division and premultiplication in
// the eight 16-bit lanes of one register; the arithmetic is that of the blocks of four below,
// opaque pixels included (c * 255 / 255 is c). Blocks wholly transparent are common at icon edges
// and take a short way; a block with a whole sum of quotient 1 to 254 takes the doubles.
template <QUARNGRAYORDER order>
__attribute__((target("sse2"))) size_t ConvertEights(const BYTE* pSource, BYTE* pColor, BYTE* pGray,
                                                     size_t nPixels)
{
    const __m128i zero = _mm_setzero_si128();
    size_t i = 0;
    for (; i + 8 <= nPixels; i += 8) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pSource + 4 * i));
        const __m128i second =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(pSource + 4 * i + 16));
        const __m128i alpha =
            _mm_packs_epi32(_mm_srli_epi32(first, 24), _mm_srli_epi32(second, 24));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(alpha, zero)) == 0xFFFF) {
            // Vector stores here would be merged with the ones below through the stack.
            memset(pColor + 4 * i, 0, 32);
            memset(pGray + 4 * i, 0, 32);
            continue;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pColor + 4 * i),
                         PremultiplyFour<false>(first, alpha));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pColor + 4 * i + 16),
                         PremultiplyFour<true>(second, alpha));

        const __m128i sum1 = GraySums(first);
        const __m128i sum2 = GraySums(second);
        // sum / 1000 = (sum / 8) / 125 as in GrayBlock. A sum of 125 y eighths is whole or within
        // 7 of it; the few of the latter take the doubles too, which give their quotient.
        const __m128i eighths = _mm_packs_epi32(_mm_srli_epi32(sum1, 3), _mm_srli_epi32(sum2, 3));
        __m128i y = _mm_srli_epi16(_mm_mulhi_epu16(eighths, _mm_set1_epi16(short(33555))), 6);
        // 30933 is the inverse of 125 modulo 2^16: times it, a multiple of 125 gives its quotient
        // and any other count of eighths a product above 524, so the blocks to take the doubles
        // are those with a product from 1 to 254.
        const __m128i inner = _mm_cmpgt_epi16(
            _mm_set1_epi16(short(0x80FE)),
            _mm_add_epi16(_mm_mullo_epi16(eighths, _mm_set1_epi16(30933)), _mm_set1_epi16(0x7FFF)));
        if (_mm_movemask_epi8(inner) != 0)
            y = _mm_packs_epi32(GrayDoubles<order>(first), GrayDoubles<order>(second));
        const __m128i shade = _mm_packus_epi16(Divide255(_mm_mullo_epi16(y, alpha)), alpha);
        const __m128i pairs = _mm_unpacklo_epi8(shade, shade);
        const __m128i withAlpha = _mm_unpacklo_epi8(shade, _mm_unpackhi_epi64(shade, shade));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pGray + 4 * i),
                         _mm_unpacklo_epi16(pairs, withAlpha));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pGray + 4 * i + 16),
                         _mm_unpackhi_epi16(pairs, withAlpha));
    }
    return i;
}

// The AVX2 forms of the above, sixteen pixels an iteration in two registers of eight. Packs and
// unpacks work within each 128-bit half, so the words of gray and alpha come in the order first
// 0-3, second 0-3 | first 4-7, second 4-7; the byte shuffles at the end undo that.
__attribute__((target("avx2"))) inline __m256i Divide255(__m256i x)
{
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(short(0x8081))), 7);
}

__attribute__((target("avx2"))) inline __m256i PremultiplyEight(__m256i source)
{
    const __m256i zero = _mm256_setzero_si256();
    // Each pixel's alpha into its three colour words; the alpha word gets 255, which keeps it.
    const __m256i alphaLow =
        _mm256_setr_epi8(3, -1, 3, -1, 3, -1, -1, -1, 7, -1, 7, -1, 7, -1, -1, -1, 3, -1, 3, -1, 3,
                         -1, -1, -1, 7, -1, 7, -1, 7, -1, -1, -1);
    const __m256i alphaHigh =
        _mm256_setr_epi8(11, -1, 11, -1, 11, -1, -1, -1, 15, -1, 15, -1, 15, -1, -1, -1, 11, -1, 11,
                         -1, 11, -1, -1, -1, 15, -1, 15, -1, 15, -1, -1, -1);
    const __m256i keep = _mm256_set1_epi64x(0x00FF000000000000LL);
    const __m256i low =
        Divide255(_mm256_mullo_epi16(_mm256_unpacklo_epi8(source, zero),
                                     _mm256_or_si256(_mm256_shuffle_epi8(source, alphaLow), keep)));
    const __m256i high = Divide255(
        _mm256_mullo_epi16(_mm256_unpackhi_epi8(source, zero),
                           _mm256_or_si256(_mm256_shuffle_epi8(source, alphaHigh), keep)));
    return _mm256_packus_epi16(low, high);
}

__attribute__((target("avx2"))) inline __m256i GraySums(__m256i source)
{
    const __m256i blueRed = _mm256_and_si256(source, _mm256_set1_epi16(0xFF));
    const __m256i greenAlpha = _mm256_srli_epi16(source, 8);
    return _mm256_add_epi32(_mm256_madd_epi16(blueRed, _mm256_set1_epi32(299 << 16 | 114)),
                            _mm256_madd_epi16(greenAlpha, _mm256_set1_epi32(587)));
}

template <QUARNGRAYORDER order>
__attribute__((target("avx2"))) inline __m128i GrayQuad(__m128i r, __m128i g, __m128i b)
{
    const __m256d tr = _mm256_mul_pd(_mm256_cvtepi32_pd(r), _mm256_set1_pd(0.299));
    const __m256d tg = _mm256_mul_pd(_mm256_cvtepi32_pd(g), _mm256_set1_pd(0.587));
    const __m256d tb = _mm256_mul_pd(_mm256_cvtepi32_pd(b), _mm256_set1_pd(0.114));
    const __m256d y = order == QUARNGRAY_RGB ? _mm256_add_pd(_mm256_add_pd(tr, tg), tb)
                                             : _mm256_add_pd(_mm256_add_pd(tg, tb), tr);
    return _mm256_cvttpd_epi32(y);
}

template <QUARNGRAYORDER order>
__attribute__((target("avx2"))) inline __m256i GrayDoubles(__m256i source)
{
    const __m256i byteMask = _mm256_set1_epi32(0xFF);
    const __m256i b = _mm256_and_si256(source, byteMask);
    const __m256i g = _mm256_and_si256(_mm256_srli_epi32(source, 8), byteMask);
    const __m256i r = _mm256_and_si256(_mm256_srli_epi32(source, 16), byteMask);
    return _mm256_setr_m128i(GrayQuad<order>(_mm256_castsi256_si128(r), _mm256_castsi256_si128(g),
                                             _mm256_castsi256_si128(b)),
                             GrayQuad<order>(_mm256_extracti128_si256(r, 1),
                                             _mm256_extracti128_si256(g, 1),
                                             _mm256_extracti128_si256(b, 1)));
}

// Sixteen pixels premultiplied with their gray copy, the arithmetic of ConvertEights. Wholly
// transparent blocks take no short way here: the branch cost more than the arithmetic it saved.
template <QUARNGRAYORDER order>
__attribute__((target("avx2"))) size_t ConvertSixteens(const BYTE* pSource, BYTE* pColor,
                                                       BYTE* pGray, size_t nPixels)
{
    size_t i = 0;
    for (; i + 16 <= nPixels; i += 16) {
        const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pSource + 4 * i));
        const __m256i second =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pSource + 4 * i + 32));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pColor + 4 * i), PremultiplyEight(first));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pColor + 4 * i + 32),
                            PremultiplyEight(second));

        const __m256i eighths = _mm256_packs_epi32(_mm256_srli_epi32(GraySums(first), 3),
                                                   _mm256_srli_epi32(GraySums(second), 3));
        __m256i y =
            _mm256_srli_epi16(_mm256_mulhi_epu16(eighths, _mm256_set1_epi16(short(33555))), 6);
        // The blocks to take the doubles, found as in ConvertEights.
        const __m256i exact = _mm256_mullo_epi16(eighths, _mm256_set1_epi16(30933));
        const __m256i inner = _mm256_cmpgt_epi16(
            _mm256_set1_epi16(short(0x80FE)), _mm256_add_epi16(exact, _mm256_set1_epi16(0x7FFF)));
        if (!_mm256_testz_si256(inner, inner))
            y = _mm256_packs_epi32(GrayDoubles<order>(first), GrayDoubles<order>(second));
        const __m256i alpha =
            _mm256_packs_epi32(_mm256_srli_epi32(first, 24), _mm256_srli_epi32(second, 24));
        const __m256i shade = _mm256_packus_epi16(Divide255(_mm256_mullo_epi16(y, alpha)), alpha);
        // Per half: gray bytes 0-7, then alpha bytes 0-7; each pixel takes gray, gray, gray, alpha.
        const __m256i firstOrder =
            _mm256_setr_epi8(0, 0, 0, 8, 1, 1, 1, 9, 2, 2, 2, 10, 3, 3, 3, 11, 0, 0, 0, 8, 1, 1, 1,
                             9, 2, 2, 2, 10, 3, 3, 3, 11);
        const __m256i secondOrder = _mm256_add_epi8(firstOrder, _mm256_set1_epi8(4));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pGray + 4 * i),
                            _mm256_shuffle_epi8(shade, firstOrder));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pGray + 4 * i + 32),
                            _mm256_shuffle_epi8(shade, secondOrder));
    }
    return i;
}

// AVX2 needs the processor's instructions and the system's saving of the 256-bit registers.
bool WideSupported()
{
    unsigned int a, b, c, d;
    if (!__get_cpuid(1, &a, &b, &c, &d) || (c & bit_OSXSAVE) == 0 || (c & bit_AVX) == 0)
        return false;
    unsigned int xcr0, xcr0High;
    __asm__("xgetbv" : "=a"(xcr0), "=d"(xcr0High) : "c"(0));
    if ((xcr0 & 6) != 6)
        return false;
    return __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & bit_AVX2) != 0;
}

bool g_bWide = WideSupported();

// Four pixels at a time, specialised for the loop's invariants.
template <bool bPremultiply, bool bBuildGray, QUARNGRAYORDER order>
__attribute__((target("sse2"))) size_t ConvertBlocks(const BYTE* pSource, BYTE* pColor, BYTE* pGray,
                                                     size_t nPixels)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i keepAlpha = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    size_t i = 0;
    for (; i + 4 <= nPixels; i += 4) {
        const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pSource + 4 * i));
        // Icons are mostly transparent or opaque: whole blocks of either take a short way.
        const int nAlpha = _mm_movemask_epi8(_mm_cmpeq_epi8(source, zero)) & 0x8888;
        if (bPremultiply && nAlpha == 0x8888) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pColor + 4 * i), zero);
            if (bBuildGray)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(pGray + 4 * i), zero);
            continue;
        }
        const bool bOpaque =
            (_mm_movemask_epi8(_mm_cmpeq_epi8(source, _mm_set1_epi8(-1))) & 0x8888) == 0x8888;
        if (bPremultiply && !bOpaque) {
            const __m128i low = _mm_unpacklo_epi8(source, zero);
            const __m128i high = _mm_unpackhi_epi8(source, zero);
            const __m128i alphaLow =
                _mm_or_si128(_mm_shufflehi_epi16(_mm_shufflelo_epi16(low, 0xFF), 0xFF), keepAlpha);
            const __m128i alphaHigh =
                _mm_or_si128(_mm_shufflehi_epi16(_mm_shufflelo_epi16(high, 0xFF), 0xFF), keepAlpha);
            const __m128i pl = Divide255(_mm_mullo_epi16(low, alphaLow));
            const __m128i ph = Divide255(_mm_mullo_epi16(high, alphaHigh));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pColor + 4 * i), _mm_packus_epi16(pl, ph));
        } else if (pColor != pSource) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pColor + 4 * i), source);
        }
        if (!bBuildGray)
            continue;

        const __m128i alpha = _mm_srli_epi32(source, 24);
        __m128i y = GrayBlock<order>(source, _mm_unpacklo_epi8(source, zero),
                                     _mm_unpackhi_epi8(source, zero));
        if (bPremultiply && !bOpaque)
            y = Divide255(_mm_mullo_epi16(y, alpha));
        const __m128i gray = _mm_or_si128(
            _mm_or_si128(_mm_mullo_epi16(y, _mm_set1_epi32(0x0101)), _mm_slli_epi32(y, 16)),
            _mm_and_si128(source, _mm_set1_epi32(int(0xFF000000u))));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pGray + 4 * i), gray);
    }
    return i;
}

template <bool bPremultiply, bool bBuildGray>
size_t ConvertBlocks(const BYTE* pSource, BYTE* pColor, BYTE* pGray, size_t nPixels,
                     QUARNGRAYORDER order)
{
    return order == QUARNGRAY_RGB
               ? ConvertBlocks<bPremultiply, bBuildGray, QUARNGRAY_RGB>(pSource, pColor, pGray,
                                                                        nPixels)
               : ConvertBlocks<bPremultiply, bBuildGray, QUARNGRAY_GBR>(pSource, pColor, pGray,
                                                                        nPixels);
}

size_t ConvertBlocks(const BYTE* pSource, BYTE* pColor, BYTE* pGray, size_t nPixels,
                     BOOL bPremultiply, QUARNGRAYORDER order)
{
    if (bPremultiply && pGray != nullptr) {
        size_t nDone = 0;
        if (g_bWide)
            nDone = order == QUARNGRAY_RGB
                        ? ConvertSixteens<QUARNGRAY_RGB>(pSource, pColor, pGray, nPixels)
                        : ConvertSixteens<QUARNGRAY_GBR>(pSource, pColor, pGray, nPixels);
        nDone += order == QUARNGRAY_RGB
                     ? ConvertEights<QUARNGRAY_RGB>(pSource + 4 * nDone, pColor + 4 * nDone,
                                                    pGray + 4 * nDone, nPixels - nDone)
                     : ConvertEights<QUARNGRAY_GBR>(pSource + 4 * nDone, pColor + 4 * nDone,
                                                    pGray + 4 * nDone, nPixels - nDone);
        return nDone + ConvertBlocks<true, true>(pSource + 4 * nDone, pColor + 4 * nDone,
                                                 pGray + 4 * nDone, nPixels - nDone, order);
    }
    if (bPremultiply)
        return pGray != nullptr
                   ? ConvertBlocks<true, true>(pSource, pColor, pGray, nPixels, order)
                   : ConvertBlocks<true, false>(pSource, pColor, pGray, nPixels, order);
    return pGray != nullptr ? ConvertBlocks<false, true>(pSource, pColor, pGray, nPixels, order)
                            : ConvertBlocks<false, false>(pSource, pColor, pGray, nPixels, order);
}

}  // namespace

BOOL QuarnUseWidePixels(BOOL bWide)
{
    g_bWide = bWide && WideSupported();
    return g_bWide;
}

void QuarnConvertPixels(const BYTE* pSource, BYTE* pColor, BYTE* pGray, size_t nPixels,
                        BOOL bPremultiply, QUARNGRAYORDER order)
{
    for (size_t i = ConvertBlocks(pSource, pColor, pGray, nPixels, bPremultiply, order);
         i < nPixels; ++i) {
        DWORD source;
        memcpy(&source, pSource + 4 * i, 4);
        const DWORD color = ConvertColor(source, bPremultiply);
        memcpy(pColor + 4 * i, &color, 4);
        if (pGray != nullptr) {
            const DWORD gray = ConvertGray(source, bPremultiply, order);
            memcpy(pGray + 4 * i, &gray, 4);
        }
    }
}

HBITMAP QuarnCreateAlphaSection(int nWidth, BYTE*& pBits)
{
    BITMAPINFO bmi;
    memset(&bmi, 0, sizeof(bmi));
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = nWidth;
    bmi.bmiHeader.biHeight = nWidth;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pvBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pvBits, nullptr, 0);
    if (hBitmap != nullptr && pvBits == nullptr) {
        ::DeleteObject(hBitmap);
        hBitmap = nullptr;
    }
    pBits = static_cast<BYTE*>(pvBits);
    return hBitmap;
}

void QuarnDeleteBitmap(HBITMAP& hBitmap)
{
    if (hBitmap != nullptr)
        ::DeleteObject(hBitmap);
    hBitmap = nullptr;
}
