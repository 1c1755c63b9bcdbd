// The test harness proves its own pieces against the real platform.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "host_resource.h"
#include "testsupport/modal.h"
#include "testsupport/pump.h"
#include "testsupport/registry.h"
#include "testsupport/surface.h"
#include "testsupport/winver.h"

using namespace quarn::test;

namespace {

// A window that paints a known picture in WM_PAINT and WM_PRINTCLIENT.
LRESULT CALLBACK PictureProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // One drawing routine serves both messages, so a printed and a painted capture hold the same
    // picture: red at x 2 to 11 and y 3 to 7, plus a marker pixel in the corner.
    auto draw = [](HDC dc) {
        RECT red = {2, 3, 12, 8};
        HBRUSH brush = CreateSolidBrush(RGB(200, 10, 20));
        FillRect(dc, &red, brush);
        DeleteObject(brush);
        SetPixel(dc, 0, 0, RGB(1, 2, 3));
    };
    if (msg == WM_PRINTCLIENT) {
        draw(reinterpret_cast<HDC>(wParam));
        return 0;
    }
    // BeginPaint validates the update region; without it Windows would keep generating WM_PAINT
    // for this window.
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        draw(dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Makes a borderless 40 by 20 popup, so client and window coordinates are the same and the tests
// can use PictureProc's numbers directly.
HWND CreatePictureWindow()
{
    // The atom is kept between calls because registering the same class name a second time fails.
    static ATOM atom = 0;
    if (!atom) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = PictureProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = "QuarnHarnessPicture";
        atom = RegisterClassA(&wc);
    }
    return CreateWindowExA(0, "QuarnHarnessPicture", "", WS_POPUP | WS_VISIBLE, 10, 10, 40, 20,
                           nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

}  // namespace

TEST(Surface, PrintClientReadsBackWhatGdiDrew)
{
    HWND hwnd = CreatePictureWindow();
    ASSERT_TRUE(hwnd);
    // Green appears nowhere in the picture, so a green pixel is one PictureProc left alone.
    auto s = Surface::PrintClient(hwnd, RGB(0, 255, 0));
    EXPECT_EQ(s->width(), 40);
    EXPECT_PIXEL(*s, 0, 0, RGB(1, 2, 3));  // top-left, whatever the DIB's row order
    EXPECT_PIXEL(*s, 2, 3, RGB(200, 10, 20));
    EXPECT_PIXEL(*s, 11, 7, RGB(200, 10, 20));
    EXPECT_PIXEL(*s, 12, 7, RGB(0, 255, 0));  // FillRect excludes right and bottom
    EXPECT_PIXEL(*s, 2, 8, RGB(0, 255, 0));
    EXPECT_EQ(s->alpha(2, 3), 0);  // GDI writes alpha 0
    DestroyWindow(hwnd);
}

TEST(Surface, WholeWindowCaptureIncludesChildren)
{
    HWND parent = CreatePictureWindow();
    HWND child = CreatePictureWindow();
    // The window starts as a popup, and SetParent does not change that style, so WS_CHILD is set
    // first; SWP_FRAMECHANGED then makes the new style take effect.
    SetWindowLongA(child, GWL_STYLE, WS_CHILD | WS_VISIBLE);
    SetParent(child, parent);
    SetWindowPos(child, nullptr, 20, 5, 15, 10, SWP_NOZORDER | SWP_FRAMECHANGED);
    PumpPending();
    auto s = Surface::CaptureWindow(parent);
    EXPECT_PIXEL(*s, 2, 3, RGB(200, 10, 20));
    EXPECT_PIXEL(*s, 22, 8, RGB(200, 10, 20));  // drawn by the child, at its own offset
    EXPECT_PIXEL(*s, 20, 5, RGB(1, 2, 3));
    // Outside both red areas and outside the child, which ends at x 34 and y 14, so the class's
    // white brush shows.
    EXPECT_PIXEL(*s, 37, 17, RGB(255, 255, 255));
    DestroyWindow(parent);
}

TEST(Surface, ExpectedBlendMatchesThePlatform)
{
    typedef BOOL(WINAPI * AlphaBlendFn)(HDC, int, int, int, int, HDC, int, int, int, int,
                                        BLENDFUNCTION);
    HMODULE msimg = LoadLibraryA("msimg32.dll");
    auto blend = reinterpret_cast<AlphaBlendFn>(
        reinterpret_cast<void*>(GetProcAddress(msimg, "AlphaBlend")));
    ASSERT_TRUE(blend);
    // AC_SRC_ALPHA takes premultiplied colour, so no channel in src exceeds its alpha: 0x80402010
    // has alpha 0x80 over 0x40, 0x20 and 0x10.
    struct Case {
        uint32_t src;
        COLORREF dest;
        BYTE constant;
    } cases[] = {
        {0xFF204080, RGB(255, 255, 255), 255}, {0xFF204080, RGB(10, 200, 30), 180},
        {0x80402010, RGB(245, 245, 245), 160}, {0x00000000, RGB(7, 8, 9), 255},
        {0x7F7F0000, RGB(0, 0, 255), 1},
    };
    for (const Case& c : cases) {
        Surface src(1, 1), dst(1, 1, c.dest);
        SetPixelV(src.dc(), 0, 0, 0);  // make GDI flush, then write the exact ARGB below
        GdiFlush();
        // Writing through bmBits sets the alpha byte as well, which a COLORREF given to SetPixelV
        // cannot carry.
        BITMAP bm;
        GetObject(src.bitmap(), sizeof(bm), &bm);
        *static_cast<uint32_t*>(bm.bmBits) = c.src;
        BLENDFUNCTION bf = {AC_SRC_OVER, 0, c.constant, AC_SRC_ALPHA};
        ASSERT_TRUE(blend(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, 1, 1, bf));
        EXPECT_PIXEL(dst, 0, 0, ExpectedBlend(c.dest, c.src, c.constant)) << std::hex << c.src;
    }
    FreeLibrary(msimg);
}

TEST(Surface, FailedPixelAssertionLeavesAPicture)
{
    // PixelIs is called directly because EXPECT_PIXEL would report the deliberate mismatch as a
    // failure of this test.
    Surface s(4, 4, RGB(9, 9, 9));
    ::testing::AssertionResult r = PixelIs(s, 1, 1, RGB(0, 0, 0));
    EXPECT_FALSE(r);
    std::string message = r.message();
    size_t at = message.find("saved to ");
    ASSERT_NE(at, std::string::npos) << message;
    // "saved to " is nine characters long, and the path has to be the last thing in the message.
    std::string path = message.substr(at + 9);
    EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
    DeleteFileA(path.c_str());
}

namespace {
// OK and Cancel end with different results, 42 and 7, so the caller can tell which command closed
// the dialog.
INT_PTR CALLBACK TinyDialogProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM)
{
    if (msg == WM_INITDIALOG)
        return TRUE;
    if (msg == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dlg, LOWORD(wParam) == IDOK ? 42 : 7);
        return TRUE;
    }
    return FALSE;
}

// DLGTEMPLATE with one OK button, built in memory.
std::vector<WORD> TinyTemplate()
{
    std::vector<WORD> t(64, 0);
    DLGTEMPLATE* d = reinterpret_cast<DLGTEMPLATE*>(t.data());
    // Without DS_SETFONT no font data follows the title, which the offsets below count on.
    d->style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    d->cdit = 1;
    d->cx = 100;
    d->cy = 50;
    // In words: a header of 18 bytes is 9, plus three zero words makes 12, which is already even,
    // so the rounding leaves it at 12.
    size_t i = sizeof(DLGTEMPLATE) / sizeof(WORD) + 3;  // menu, class, title: empty
    i = (i + 1) & ~size_t(1);                           // items are DWORD aligned
    DLGITEMTEMPLATE* item = reinterpret_cast<DLGITEMTEMPLATE*>(&t[i]);
    item->style = WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON;
    item->x = 10;
    item->y = 10;
    item->cx = 40;
    item->cy = 14;
    item->id = IDOK;
    i += sizeof(DLGITEMTEMPLATE) / sizeof(WORD);
    t[i++] = 0xFFFF;
    t[i++] = 0x0080;  // button class
    t[i++] = 'O';
    t[i++] = 'K';
    t[i++] = 0;
    t[i++] = 0;  // no creation data
    return t;
}
}  // namespace

TEST(ModalDriver, ClosesARealModalDialog)
{
    std::vector<WORD> tmpl = TinyTemplate();
    HWND seen = nullptr;
    // The driver has to exist before the dialog call, which does not return until the dialog has
    // ended.
    ModalDriver driver([&](HWND dlg) {
        seen = dlg;
        ClickButton(dlg, IDOK);
    });
    INT_PTR result = DialogBoxIndirectParamA(GetModuleHandleA(nullptr),
                                             reinterpret_cast<DLGTEMPLATE*>(tmpl.data()), nullptr,
                                             TinyDialogProc, 0);
    EXPECT_EQ(result, 42);
    EXPECT_EQ(driver.handled(), 1);
    EXPECT_TRUE(seen != nullptr);
    EXPECT_FALSE(IsWindow(seen));
}

TEST(ScratchKey, IsFreshAndGoneAfterwards)
{
    // Declared outside the block, so the path outlives the key and can be checked after its
    // destructor has run.
    std::string path;
    {
        ScratchKey key;
        path = key.path();
        ASSERT_TRUE(key.key());
        // Starting at 1 keeps a failed query from passing as an empty key.
        DWORD count = 1;
        RegQueryInfoKeyA(key.key(), nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(count, 0u);
        HKEY sub = nullptr;
        // Two levels of subkeys mean that the cleanup has to remove a whole tree, not one empty
        // key.
        ASSERT_EQ(RegCreateKeyA(key.key(), "nested\\deeper", &sub), ERROR_SUCCESS);
        RegSetValueExA(sub, "v", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2);
        RegCloseKey(sub);
        EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, path + "\\nested\\deeper"));
    }
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, path));
}

TEST(WindowsVersion, OverrideIsSeenByTheChild)
{
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string probe = self;
    // The probe is expected beside the test executable; the + 1 keeps the separator in the
    // directory part.
    probe = probe.substr(0, probe.find_last_of("\\/") + 1) + "winver_probe.exe";
    // nt40 and win95 share version 4.0, so the platform number is what tells them apart.
    struct Case {
        const char* version;
        const char* expected;
    } cases[] = {
        {"nt40", "4.0 platform 2"},
        {"win95", "4.0 platform 1"},
        {"winxp", "5.1 platform 2"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(RunWithWindowsVersion(probe, c.version, "", &out), 0) << c.version;
        EXPECT_EQ(out.substr(0, out.find_first_of("\r\n")), c.expected) << c.version;
    }
    // The override is removed after each run.
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\winver_probe.exe"));
}

TEST(HostResources, AreInTheTestExecutable)
{
    char text[64] = {};
    EXPECT_GT(LoadStringA(GetModuleHandleA(nullptr), IDS_HOST_GREETING, text, sizeof(text)), 0);
    EXPECT_STREQ(text, "Hello from the test host");
    // A null module means the executable of the process, so the resource must be linked into the
    // test program itself.
    HRSRC toolbar =
        FindResourceA(nullptr, MAKEINTRESOURCEA(IDR_HOST_TOOLBAR), MAKEINTRESOURCEA(241));
    ASSERT_TRUE(toolbar);
    const WORD* words = static_cast<const WORD*>(LockResource(LoadResource(nullptr, toolbar)));
    EXPECT_EQ(words[0], 1);
    EXPECT_EQ(words[3], 5);
    EXPECT_TRUE(LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDC_HOST_CROSS)));
}
