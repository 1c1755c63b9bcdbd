/*
 * Drives the global glAlphaHelper and compares its results with values worked out here by plain
 * integer and double arithmetic. A Built carries the outputs of one BuildBitmap call, Build makes
 * the call on an icon resource, and Bits reads the resulting pixels back for comparison with
 * literals or the Reference functions. Other tests cover the version rule, the blending wrappers
 * and the list of registered command maps. Much of the state is shared by the whole process: the
 * skin object pointer, the map array, the wide-pixel switch and the hooked GDI imports. Tests that
 * change it have to put it back, or start from a reset, so that the order in which they run does
 * not matter.
 */
#include <AlphaHelper.h>

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AlphaPixels.h"
#include "crafted_icons.h"
#include "testsupport/import_hook.h"
#include "testsupport/surface.h"
#include "testsupport/winver.h"

using quarn::test::Surface;

namespace {

// The handle is looked up without taking a reference and is null when the DLL is not loaded, so a
// caller that needs it has to check.
HMODULE Module()
{
    return GetModuleHandleA("quarnui.dll");
}
// A null name gives the running executable, whose resources hold the crafted icons.
HINSTANCE Self()
{
    return GetModuleHandleA(nullptr);
}

// Pixels of a 32-bpp DIB section in memory order (bottom row first), as 0xAARRGGBB.
std::vector<uint32_t> Bits(HBITMAP bitmap)
{
    DIBSECTION ds = {};
    // GetObject fills a whole DIBSECTION only for a DIB section; a device-dependent bitmap gives
    // the smaller BITMAP size. The empty result then fails the callers' size and content
    // comparisons instead of reading through a null pointer.
    if (GetObjectA(bitmap, sizeof(ds), &ds) != sizeof(ds) || ds.dsBm.bmBitsPixel != 32)
        return {};
    const uint32_t* bits = static_cast<const uint32_t*>(ds.dsBm.bmBits);
    // Rows of 32-bpp pixels are DWORD-aligned by nature, so there is no padding and width times
    // height covers the image.
    return std::vector<uint32_t>(bits, bits + ds.dsBm.bmWidth * ds.dsBm.bmHeight);
}

// Outputs of one BuildBitmap call, preset to values the call would not produce: handle 1 and size
// 77. A test can thus tell an output that was left alone from one that was set to null. The
// destructor frees the bitmaps, which belong to the caller after a success.
struct Built {
    BOOL ok = FALSE;
    HBITMAP color = reinterpret_cast<HBITMAP>(1);
    HBITMAP gray = reinterpret_cast<HBITMAP>(1);
    int size = 77;
    ~Built()
    {
        // After a failure there is nothing to free. After a success without gray, the gray handle
        // is still the marker 1 and must not reach DeleteObject.
        if (ok) {
            DeleteObject(color);
            if (gray != reinterpret_cast<HBITMAP>(1))
                DeleteObject(gray);
        }
    }
};

// The defaults ask for a premultiplied colour bitmap and a gray one. The fields of b are passed as
// output arguments, so b has to be fresh for its markers to mean anything.
void Build(Built& b, HINSTANCE instance, UINT id, BOOL premultiply = TRUE, BOOL gray = TRUE,
           LPCSTR type = "TICON")
{
    b.ok =
        glAlphaHelper.BuildBitmap(instance, type, id, b.color, b.gray, b.size, premultiply, gray);
}

// The gray sum in IEEE double arithmetic (x87 code would keep extended precision); not inlined
// so that the caller's floating-point setting cannot take over.
__attribute__((noinline, target("sse2,fpmath=sse"))) int ReferenceGray(int r, int g, int b,
                                                                       bool rgbOrder)
{
    // Double addition is not associative: the order of the terms can move a sum across a whole
    // number, and truncation then changes the gray by one. Both orders are therefore spelled out.
    return int(rgbOrder ? (r * 0.299 + g * 0.587) + b * 0.114
                        : (g * 0.587 + b * 0.114) + r * 0.299);
}

// Scales each colour channel by alpha with truncating division and keeps alpha itself. Red 255 at
// alpha 128 gives 255 * 128 / 255 = 128, so 0x80FF0000 becomes 0x80800000. Without premultiplying,
// the pixel passes through unchanged, even the colour under alpha 0.
uint32_t ReferenceColor(uint32_t p, bool premultiply)
{
    uint32_t a = p >> 24;
    if (!premultiply)
        return p;
    return (p & 0xFF) * a / 255 | ((p >> 8 & 0xFF) * a / 255) << 8 |
           ((p >> 16 & 0xFF) * a / 255) << 16 | a << 24;
}

// Gray is taken from the straight colour first and scaled by alpha second; each step truncates, so
// swapping them would give other values. Red 255 gives int(76.245) = 76 (0x4C), and at alpha 128
// that becomes 76 * 128 / 255 = 38 (0x26).
uint32_t ReferenceGrayPixel(uint32_t p, bool premultiply, bool rgbOrder)
{
    uint32_t a = p >> 24;
    uint32_t y = uint32_t(ReferenceGray(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF, rgbOrder));
    if (premultiply)
        y = y * a / 255;
    return y | y << 8 | y << 16 | a << 24;
}

}  // namespace

TEST(RestrictedVersion, FollowsTheVersionTable)
{
    struct Row {
        DWORD platform, major, minor;
        BOOL restricted;
    };
    // On the Windows 9x platform only 4.0 counts as restricted, not 3.0 or 4.10. On NT the rows up
    // to major version 4 are restricted whatever the minor number. Other platform values are not,
    // even with version 4.0.
    const Row rows[] = {
        {VER_PLATFORM_WIN32_WINDOWS, 4, 0, TRUE},    // Windows 95
        {VER_PLATFORM_WIN32_WINDOWS, 4, 10, FALSE},  // 98
        {VER_PLATFORM_WIN32_WINDOWS, 4, 90, FALSE},  // Me
        {VER_PLATFORM_WIN32_WINDOWS, 3, 0, FALSE},
        {VER_PLATFORM_WIN32_WINDOWS, 5, 0, FALSE},
        {VER_PLATFORM_WIN32_NT, 3, 51, TRUE},
        {VER_PLATFORM_WIN32_NT, 4, 0, TRUE},
        {VER_PLATFORM_WIN32_NT, 4, 90, TRUE},
        {VER_PLATFORM_WIN32_NT, 5, 0, FALSE},  // 2000
        {VER_PLATFORM_WIN32_NT, 6, 1, FALSE},
        {VER_PLATFORM_WIN32s, 3, 10, FALSE},
        {3, 4, 0, FALSE},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.restricted,
                  CAlphaHelper::IsRestrictedVersion(row.platform, row.major, row.minor))
            << "platform " << row.platform << " version " << row.major << "." << row.minor;
}

// Runs only as the child of RestrictedVersion.DecidedAtLoadUnderVersionOverride.
TEST(RestrictedVersionChild, Report)
{
    if (!quarn::test::IsVersionChildRun())
        GTEST_SKIP() << "only under a version override";
    // The parent searches the captured output for this exact text, so the wording here and in its
    // table must change together.
    std::printf("restricted=%d\n", glAlphaHelper.IsRestrictedOS() ? 1 : 0);
    std::fflush(stdout);
}

// Runs the Report test above in a separate process for each version, because the global helper of
// this process already exists. The child must exit with 0 and print the expected verdict.
TEST(RestrictedVersion, DecidedAtLoadUnderVersionOverride)
{
    // Without this, a child that reached this test would start children of its own.
    if (quarn::test::IsVersionChildRun())
        GTEST_SKIP();
    const struct {
        const char* version;
        const char* expected;
    } runs[] = {{"nt40", "restricted=1"},
                {"win95", "restricted=1"},
                {"win98", "restricted=0"},
                {"win2k", "restricted=0"}};
    for (const auto& run : runs) {
        std::string output;
        EXPECT_EQ(0, quarn::test::RunSelfWithWindowsVersion(
                         run.version, "RestrictedVersionChild.Report", &output))
            << output;
        EXPECT_NE(std::string::npos, output.find(run.expected)) << run.version << ":\n" << output;
    }
    EXPECT_FALSE(glAlphaHelper.IsRestrictedOS());  // Wine's default, Windows 7
}

TEST(AlphaHelper, EveryConstructionResetsTheSkinObject)
{
    // Any non-null address will do as a marker, since the test only compares the pointer.
    CAlphaHelper::SetSkinObject(reinterpret_cast<CWbocx*>(&glAlphaHelper));
    EXPECT_EQ(reinterpret_cast<CWbocx*>(&glAlphaHelper), CAlphaHelper::GetSkinObject());
    {
        // The pointer is a static member, so constructing a second helper clears it for the global
        // one as well.
        CAlphaHelper another;
        EXPECT_EQ(nullptr, CAlphaHelper::GetSkinObject());
        EXPECT_EQ(nullptr, CAlphaHelper::m_pSkinObject);
    }
    // Leaves no marker behind for later tests.
    CAlphaHelper::SetSkinObject(nullptr);
}

TEST(AlphaHelper, WrappersFailAfterDestruction)
{
    // Placement new lets the test run the destructor by hand while the storage, and whatever the
    // destructor wrote there, stays in place until the end of the scope.
    alignas(CAlphaHelper) unsigned char storage[sizeof(CAlphaHelper)];
    CAlphaHelper* helper = new (storage) CAlphaHelper;
    Surface dest(4, 4), src(4, 4);
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // The identical call has to succeed first; otherwise the later FALSE could come from the
    // arguments rather than from the destruction.
    EXPECT_TRUE(helper->QuarnAlphaBlend(dest.dc(), 0, 0, 4, 4, src.dc(), 0, 0, 4, 4, blend));
    helper->~CAlphaHelper();
    EXPECT_FALSE(helper->QuarnAlphaBlend(dest.dc(), 0, 0, 4, 4, src.dc(), 0, 0, 4, 4, blend));
    EXPECT_FALSE(helper->SetLayeredWindowAttributes(GetDesktopWindow(), 0, 128, LWA_ALPHA));
}

TEST(AlphaHelper, BlendsABuiltIconAtTheToolbarOpacities)
{
    Built b;
    // AC_SRC_ALPHA expects premultiplied colour, which is Build's default.
    Build(b, Self(), IDI_CRAFT_VALID);
    ASSERT_TRUE(b.ok);
    const std::vector<uint32_t> bits = Bits(b.color);
    ASSERT_EQ(4u, bits.size());
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, b.color);
    for (BYTE opacity : {BYTE(255), BYTE(180), BYTE(160)}) {
        // A light and a dark background make an error in either the source or the destination term
        // of the blend visible.
        for (COLORREF background : {RGB(250, 250, 250), RGB(30, 40, 50)}) {
            Surface dest(2, 2, background);
            BLENDFUNCTION blend = {AC_SRC_OVER, 0, opacity, AC_SRC_ALPHA};
            ASSERT_TRUE(
                glAlphaHelper.QuarnAlphaBlend(dest.dc(), 0, 0, 2, 2, memory, 0, 0, 2, 2, blend));
            for (int i = 0; i < 4; ++i) {
                // Index 0 is the left pixel of the bottom row, (0,1), and index 3 the right pixel
                // of the top row, (1,0).
                int x = i % 2, y = 1 - i / 2;  // memory order runs bottom-up
                EXPECT_PIXEL(dest, x, y, quarn::test::ExpectedBlend(background, bits[i], opacity));
            }
        }
    }
    // The bitmap has to leave the DC before b goes out of scope, because DeleteObject fails on a
    // bitmap that is still selected.
    SelectObject(memory, old);
    DeleteDC(memory);
}

TEST(AlphaHelper, SetLayeredWindowAttributesForwards)
{
    HWND layered = CreateWindowExA(WS_EX_LAYERED, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                   nullptr, nullptr, nullptr);
    HWND plain = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                 nullptr);
    EXPECT_TRUE(glAlphaHelper.SetLayeredWindowAttributes(layered, 0, 128, LWA_ALPHA));
    // Windows refuses the call for a window without WS_EX_LAYERED, so a FALSE here shows that the
    // system's own answer is passed on.
    EXPECT_FALSE(glAlphaHelper.SetLayeredWindowAttributes(plain, 0, 128, LWA_ALPHA));
    DestroyWindow(layered);
    DestroyWindow(plain);
}

// The crafted pixels, bottom-up: red 255 at alpha 128; 1,1,1; 100,100,100; 10,20,30 at alpha 0.
TEST(BuildBitmap, PremultipliesAndGrays)
{
    struct Case {
        BOOL premultiply;
        uint32_t color[4];
        uint32_t gray[4];
    };
    // The pixel 1,1,1 turns to gray 0, not 1, because its weighted sum ends just below 1 and is
    // truncated. 10,20,30 sums to 2.99 + 11.74 + 3.42 = 18.15, hence 0x12. At alpha 0
    // premultiplying wipes out colour and gray, while the plain mode keeps both.
    const Case cases[] = {
        {TRUE,
         {0x80800000, 0xFF010101, 0xFF646464, 0x00000000},
         {0x80262626, 0xFF000000, 0xFF646464, 0x00000000}},
        {FALSE,
         {0x80FF0000, 0xFF010101, 0xFF646464, 0x000A141E},
         {0x804C4C4C, 0xFF000000, 0xFF646464, 0x00121212}},
    };
    for (const Case& c : cases) {
        Built b;
        Build(b, Self(), IDI_CRAFT_VALID, c.premultiply, TRUE);
        ASSERT_TRUE(b.ok);
        EXPECT_EQ(2, b.size);
        DIBSECTION ds = {};
        ASSERT_EQ(int(sizeof(ds)), GetObjectA(b.color, sizeof(ds), &ds));
        EXPECT_EQ(2, ds.dsBmih.biWidth);
        EXPECT_EQ(2, ds.dsBmih.biHeight);  // positive: bottom-up like the icon
        EXPECT_EQ(32, ds.dsBmih.biBitCount);
        // The literals are in memory order, so this comparison also depends on the bottom-up
        // layout checked just before.
        EXPECT_EQ(std::vector<uint32_t>(c.color, c.color + 4), Bits(b.color))
            << "premultiply " << c.premultiply;
        EXPECT_EQ(std::vector<uint32_t>(c.gray, c.gray + 4), Bits(b.gray))
            << "premultiply " << c.premultiply;
    }
}

TEST(BuildBitmap, WithoutGrayLeavesTheGrayOutputAlone)
{
    Built b;
    Build(b, Self(), IDI_CRAFT_VALID, TRUE, FALSE);
    ASSERT_TRUE(b.ok);
    // After a success without gray the marker is still there. A failed call behaves differently
    // and nulls both handles even when no gray was asked for, as MissingResourcesGiveNullOutputs
    // shows.
    EXPECT_EQ(reinterpret_cast<HBITMAP>(1), b.gray);
    EXPECT_EQ((std::vector<uint32_t>{0x80800000, 0xFF010101, 0xFF646464, 0x00000000}),
              Bits(b.color));
}

TEST(BuildBitmap, PixelPassMatchesTheArithmeticForEveryColour)
{
    // Every colour once, with alphas spread over 0-255 and runs of transparent and opaque
    // pixels, some of them eight long; an odd count leaves a tail after the blocks.
    const size_t count = (size_t(1) << 24) + 3;
    std::vector<uint32_t> source(count), color(count), gray(count);
    // Indexes 0-3 are transparent, 20-23 opaque and 24-31 a transparent run of eight. The
    // remaining alphas are the top byte of the low 32 bits of a product, so neighbours differ. The
    // last three indexes wrap round to colours 0, 1 and 2 and form the tail.
    for (size_t i = 0; i < count; ++i) {
        uint32_t alpha = (i / 4) % 3 == 0 || (i / 8) % 7 == 3 ? 0
                         : (i / 4) % 5 == 0                   ? 255
                                                              : uint32_t(i * 2654435761u) >> 24;
        source[i] = uint32_t(i & 0xFFFFFF) | alpha << 24;
    }
    // The SSE2 blocks, then the AVX2 ones where this machine has them.
    for (BOOL wide : {FALSE, TRUE}) {
        // The return value is the mode now in force. If it is not the requested one, this machine
        // lacks the wide blocks and the pass is skipped.
        if (QuarnUseWidePixels(wide) != wide)
            continue;
        for (bool premultiply : {true, false})
            for (bool rgbOrder : {true, false}) {
                // One call fills both outputs, so the colour and gray results of a pixel are
                // checked together below.
                QuarnConvertPixels(reinterpret_cast<const BYTE*>(source.data()),
                                   reinterpret_cast<BYTE*>(color.data()),
                                   reinterpret_cast<BYTE*>(gray.data()), count, premultiply,
                                   rgbOrder ? QUARNGRAY_RGB : QUARNGRAY_GBR);
                for (size_t i = 0; i < count; ++i) {
                    if (color[i] != ReferenceColor(source[i], premultiply) ||
                        gray[i] != ReferenceGrayPixel(source[i], premultiply, rgbOrder)) {
                        ADD_FAILURE() << std::hex << "pixel " << source[i] << " gave " << color[i]
                                      << " " << gray[i] << ", premultiply " << premultiply
                                      << ", rgb order " << rgbOrder << ", wide " << wide;
                        // The switch is global and must be restored on this early exit too.
                        // Stopping at the first mismatch keeps one mistake from producing millions
                        // of failures.
                        QuarnUseWidePixels(TRUE);
                        return;
                    }
                }
            }
    }
    QuarnUseWidePixels(TRUE);
}

TEST(BuildBitmap, CraftedDirectoriesNeverReadOutside)
{
    struct Case {
        UINT id;
        BOOL ok;
        int size;
    };
    // A valid 2x2 entry is still handed out when a broken one follows it. With no usable entry the
    // call fails, and so does a count that the data cannot hold. Of two good images the last one
    // wins, so 1x1 followed by 2x2 gives size 2.
    const Case cases[] = {
        {IDI_CRAFT_EMPTY, FALSE, 77},      {IDI_CRAFT_COUNT_BEYOND, FALSE, 77},
        {IDI_CRAFT_OFFSET_OUT, TRUE, 2},   {IDI_CRAFT_LENGTH_WRAPS, TRUE, 2},
        {IDI_CRAFT_WIDTH_ZERO, FALSE, 77}, {IDI_CRAFT_TOO_SHORT, FALSE, 77},
        {IDI_CRAFT_TRUNCATED, FALSE, 77},  {IDI_CRAFT_TWO_IMAGES, TRUE, 2},
        {IDI_CRAFT_LENGTH_PAST, TRUE, 2},  {IDI_CRAFT_CUT, FALSE, 77},
    };
    for (const Case& c : cases) {
        Built b;
        Build(b, Self(), c.id);
        EXPECT_EQ(c.ok, b.ok) << c.id;
        EXPECT_EQ(c.size, b.size) << c.id;
        if (c.ok) {
            EXPECT_EQ((std::vector<uint32_t>{0x80800000, 0xFF010101, 0xFF646464, 0x00000000}),
                      Bits(b.color))
                << c.id;
            EXPECT_EQ(4u, Bits(b.gray).size()) << c.id;
        } else {
            // A failure overwrites both handles with null but leaves the size at its preset 77.
            EXPECT_EQ(nullptr, b.color) << c.id;
            EXPECT_EQ(nullptr, b.gray) << c.id;
        }
    }
}

TEST(BuildBitmap, MissingResourcesGiveNullOutputs)
{
    struct Case {
        HINSTANCE instance;
        UINT id;
        LPCSTR type;
    };
    // In turn: no module, an identifier the module does not have, and a resource type it does not
    // have.
    const Case cases[] = {{nullptr, IDI_CRAFT_VALID, "TICON"},
                          {Self(), 999, "TICON"},
                          {Self(), IDI_CRAFT_VALID, "XICON"}};
    for (const Case& c : cases) {
        Built b;
        Build(b, c.instance, c.id, TRUE, FALSE, c.type);
        EXPECT_FALSE(b.ok);
        EXPECT_EQ(nullptr, b.color);
        EXPECT_EQ(nullptr, b.gray);
        EXPECT_EQ(77, b.size);
    }
}

namespace {

// Counts attempts, including the one that is refused.
int g_created = 0;
int g_deleted = 0;
int g_refuseAt = 0;  // the n-th creation fails; 0: none
decltype(&CreateDIBSection) g_createDIBSection = nullptr;
decltype(&DeleteObject) g_deleteObject = nullptr;

// Stands in for CreateDIBSection in the module's imports. The counter is raised before the
// comparison, so it is at least 1 and a g_refuseAt of 0 matches no call. A refusal nulls the bits
// pointer as well as the result.
HBITMAP WINAPI CountingCreateDIBSection(HDC dc, const BITMAPINFO* bmi, UINT usage, void** bits,
                                        HANDLE section, DWORD offset)
{
    if (++g_created == g_refuseAt) {
        *bits = nullptr;
        return nullptr;
    }
    return g_createDIBSection(dc, bmi, usage, bits, section, offset);
}

// Counts only deletions made through the module's import. Those made by this executable, such as
// the ones in Built's destructor, go straight to GDI and are not counted.
BOOL WINAPI CountingDeleteObject(HGDIOBJ object)
{
    ++g_deleted;
    return g_deleteObject(object);
}

// Hooks the module's two GDI imports for one test. gtest creates a new fixture object for each
// test, so the hooks are owned anew every time.
class GdiCount : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_created = g_deleted = g_refuseAt = 0;
        create_ = std::make_unique<quarn::test::ImportHook>(
            Module(), "gdi32.dll", "CreateDIBSection",
            reinterpret_cast<void*>(&CountingCreateDIBSection));
        delete_ = std::make_unique<quarn::test::ImportHook>(
            Module(), "gdi32.dll", "DeleteObject", reinterpret_cast<void*>(&CountingDeleteObject));
        // A fatal failure in SetUp keeps the test body from running, so no test counts through a
        // hook that is not in place.
        ASSERT_TRUE(create_->installed() && delete_->installed());
        // The replacements forward through these two pointers, so they must be set before the
        // first Build call.
        g_createDIBSection = reinterpret_cast<decltype(g_createDIBSection)>(create_->original());
        g_deleteObject = reinterpret_cast<decltype(g_deleteObject)>(delete_->original());
    }
    std::unique_ptr<quarn::test::ImportHook> create_, delete_;
};

}  // namespace

TEST_F(GdiCount, OnlyTheHandedOutImageIsBuilt)
{
    for (int i = 0; i < 20; ++i) {
        Built b;
        Build(b, Self(), IDI_CRAFT_TWO_IMAGES);
        ASSERT_TRUE(b.ok);
        EXPECT_EQ(2, b.size);
    }
    // Each of the 20 rounds creates two sections, colour and gray of the 2x2 image; building the
    // 1x1 image too would raise the count. The deletions by Built do not pass the hook, hence 0
    // below.
    EXPECT_EQ(40, g_created);  // both handed out, and deleted by the caller
    EXPECT_EQ(0, g_deleted);
}

TEST_F(GdiCount, RefusedSectionReleasesWhatTheCallMade)
{
    for (int refuse : {1, 2}) {
        // Attempts are counted from 1 within each round, so the counters have to restart for
        // g_refuseAt to hit the intended creation.
        g_created = g_deleted = 0;
        g_refuseAt = refuse;
        Built b;
        Build(b, Self(), IDI_CRAFT_TWO_IMAGES);
        EXPECT_FALSE(b.ok) << refuse;
        EXPECT_EQ(nullptr, b.color) << refuse;
        EXPECT_EQ(nullptr, b.gray) << refuse;
        EXPECT_EQ(77, b.size) << refuse;
        // The refused attempt was counted but made nothing. When the second creation is refused,
        // two were counted and the first bitmap must have been deleted: 2 - 1 = 1.
        EXPECT_EQ(g_created - 1, g_deleted) << refuse;
    }
}

TEST(BuildBitmap, ModuleIconsHaveTheirSizes)
{
    struct Range {
        UINT first, last;
        int size;
    };
    // Identifier ranges, both ends included, with the size of the bitmap BuildBitmap hands out.
    // For icons with two images that is the size of the last one in the directory.
    const Range ranges[] = {
        {216, 217, 16},
        {223, 224, 16},
        {226, 227, 16},
        {232, 235, 16},
        {259, 259, 16},
        {274, 276, 16},
        {278, 287, 16},
        {290, 290, 16},
        {292, 292, 16},
        {300, 301, 16},
        {305, 317, 16},
        {323, 329, 16},
        {333, 333, 16},
        {340, 348, 16},
        {350, 352, 16},
        {354, 362, 16},
        {366, 366, 16},
        {370, 371, 16},
        {16001, 16006, 16},
        {288, 288, 32},
        {291, 291, 32},
        // 32 then 16: the last image is the small one
        {177, 178, 16},
        {180, 184, 16},
        {186, 186, 16},
        {198, 198, 16},
        {201, 201, 16},
        {322, 322, 16},
        {335, 337, 16},
        {339, 339, 16},
        {349, 349, 16},
        {363, 363, 16},
        // 16 then 32
        {185, 185, 32},
        {367, 367, 32},
    };
    ASSERT_NE(nullptr, Module());
    int count = 0;
    for (const Range& range : ranges)
        for (UINT id = range.first; id <= range.last; ++id, ++count) {
            Built b;
            Build(b, Module(), id);
            ASSERT_TRUE(b.ok) << id;
            EXPECT_EQ(range.size, b.size) << id;
            EXPECT_EQ(size_t(range.size * range.size), Bits(b.gray).size()) << id;
        }
    // Guards the table itself: a mistyped range would otherwise drop icons unnoticed.
    EXPECT_EQ(100, count);
}

namespace {

// The maps hold plain pointers and do not own the records, which live on the test's stack.
typedef CMap<UINT, UINT, TBUTTONINFO*, TBUTTONINFO*> CommandMap;

// Small integers take the place of bitmap handles; they are only compared and do not reach GDI.
TBUTTONINFO Record(UINT id, int smallTag, int grayTag)
{
    TBUTTONINFO info = {};
    info.nCommandID = id;
    info.hSmallBitmap = reinterpret_cast<HBITMAP>(INT_PTR(smallTag));
    info.hSmallGrayBitmap = reinterpret_cast<HBITMAP>(INT_PTR(grayTag));
    return info;
}

// Tests of the registered command maps. The array is static and keeps pointers to maps that are
// locals of a test, so TearDown empties it even when a test stops early.
class CommandsWell : public ::testing::Test {
protected:
    void TearDown() override { CAlphaHelper::m_MapArray.RemoveAll(); }
    bool Lookup(UINT id, INT_PTR& small, INT_PTR& gray)
    {
        // The -1 markers show whether a failed lookup leaves the caller's handles alone.
        HBITMAP s = reinterpret_cast<HBITMAP>(-1), g = reinterpret_cast<HBITMAP>(-1);
        bool found = glAlphaHelper.GetBitmapFromCommand(id, s, g) != FALSE;
        small = reinterpret_cast<INT_PTR>(s);
        gray = reinterpret_cast<INT_PTR>(g);
        return found;
    }
};

}  // namespace

TEST_F(CommandsWell, FirstRegisteredMapAnswers)
{
    TBUTTONINFO a = Record(10, 11, 12), b = Record(10, 21, 22), c = Record(20, 31, 32),
                empty = Record(30, 0, 0);
    CommandMap first, second;
    first.SetAt(10, &a);
    // A null record does not count as an answer: the search goes on and finds command 40 in the
    // second map.
    first.SetAt(40, nullptr);
    second.SetAt(10, &b);
    second.SetAt(20, &c);
    second.SetAt(30, &empty);
    second.SetAt(40, &c);
    glAlphaHelper.RegisterCommandsWell(&first);
    // A null map is ignored, so the array holds two entries afterwards.
    glAlphaHelper.RegisterCommandsWell(nullptr);
    glAlphaHelper.RegisterCommandsWell(&second);
    EXPECT_EQ(2, CAlphaHelper::m_MapArray.GetSize());

    struct Case {
        UINT id;
        bool found;
        INT_PTR small, gray;
    };
    // Command 10 is in both maps and the earlier registration wins. Command 30 counts as found
    // although its handles are null, whereas 50 is in neither map and keeps the markers.
    const Case cases[] = {{10, true, 11, 12},
                          {20, true, 31, 32},
                          {30, true, 0, 0},
                          {40, true, 31, 32},
                          {50, false, -1, -1}};
    for (const Case& c : cases) {
        INT_PTR small = 0, gray = 0;
        EXPECT_EQ(c.found, Lookup(c.id, small, gray)) << c.id;
        EXPECT_EQ(c.small, small) << c.id;
        EXPECT_EQ(c.gray, gray) << c.id;
    }

    glAlphaHelper.UnregisterCommandsWell(&first);
    INT_PTR small = 0, gray = 0;
    // With the first map gone, the second one's record for command 10 is no longer hidden.
    EXPECT_TRUE(Lookup(10, small, gray));
    EXPECT_EQ(21, small);
}

TEST_F(CommandsWell, UnregisterRemovesOneRegistration)
{
    TBUTTONINFO a = Record(10, 11, 12);
    CommandMap map, stranger;
    map.SetAt(10, &a);
    glAlphaHelper.RegisterCommandsWell(&map);
    // Registering the same map twice stores it twice, so it takes two calls to remove it.
    glAlphaHelper.RegisterCommandsWell(&map);
    // A map that was not registered changes nothing.
    glAlphaHelper.UnregisterCommandsWell(&stranger);
    EXPECT_EQ(2, CAlphaHelper::m_MapArray.GetSize());
    glAlphaHelper.UnregisterCommandsWell(&map);
    ASSERT_EQ(1, CAlphaHelper::m_MapArray.GetSize());
    EXPECT_EQ(&map, CAlphaHelper::m_MapArray[0]);
    glAlphaHelper.UnregisterCommandsWell(&map);
    EXPECT_EQ(0, CAlphaHelper::m_MapArray.GetSize());
    INT_PTR small = 0, gray = 0;
    EXPECT_FALSE(Lookup(10, small, gray));
}
