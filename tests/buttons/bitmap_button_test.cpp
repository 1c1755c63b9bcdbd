// The bitmap button's model: text fields, image loading and the variants it builds, the rules
// for outside bitmap and icon data, states, pseudo-disable mode and cursors.
#include <testsupport/pump.h>

#include <string.h>

#include <vector>

#include "buttons_fixture.h"

using namespace buttons_test;
using quarn::test::Surface;

namespace {

const COLORREF kMagenta = RGB(255, 0, 255);
// The background under drawn images; the tests expect it exactly where an image is transparent.
const COLORREF kCyan = RGB(0, 255, 255);

// Draws one image of the list onto a surface of the background colour.
std::unique_ptr<Surface> DrawListImage(CImageList& list, int nIndex, COLORREF background = kCyan)
{
    int cx = 0, cy = 0;
    ImageList_GetIconSize(list.m_hImageList, &cx, &cy);
    auto surface = std::make_unique<Surface>(cx, cy, background);
    // ILD_TRANSPARENT leaves the masked pixels of the surface as they were, so the background
    // colour shows through there.
    ImageList_Draw(list.m_hImageList, nIndex, surface->dc(), 0, 0, ILD_TRANSPARENT);
    return surface;
}

// Reads one pixel through a temporary memory device context. The bitmap is selected out again
// before the context is deleted, so the caller can go on using or deleting it.
COLORREF PixelOf(CBitmap& bitmap, int x, int y)
{
    HDC hDC = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = SelectObject(hDC, bitmap.m_hObject);
    const COLORREF color = GetPixel(hDC, x, y);
    SelectObject(hDC, hOld);
    DeleteDC(hDC);
    return color;
}

// Embossed images consist of these system shades. Which one a pixel gets depends on the shape, so
// the tests accept any of the three.
BOOL IsFaceShade(COLORREF color)
{
    return color == COXBitmapButton::m_defaultButtonColor ||
           color == GetSysColor(COLOR_BTNSHADOW) || color == GetSysColor(COLOR_BTNHIGHLIGHT);
}

struct ButtonOnHost {
    HostWnd host;
    TestButton button;
    ButtonOnHost(const char* text = "Go", CRect rect = CRect(10, 10, 130, 60), DWORD style = 0)
    {
        EXPECT_TRUE(host.CreateHost());
        CreateButton(host, button, text, rect, style);
    }
    ~ButtonOnHost()
    {
        button.DestroyWindow();
        host.DestroyWindow();
    }
};

}  // namespace

// Fields count from 1. Field 0, a field past the last one and a null text all give an empty
// string, and an empty field still counts: field 1 of "\nb" is empty, not "b".
TEST(BitmapButtonText, FieldsOfTheWindowTextAndAmpersands)
{
    struct Case {
        const char* pszText;
        int nField;
        const char* pszExpected;
    };
    const Case cases[] = {
        {"a\nb", 1, "a"}, {"a\nb", 2, "b"},  {"a\nb", 3, ""}, {"a\nb\nc", 2, "b"},
        {"\nb", 1, ""},   {"abc", 1, "abc"}, {"abc", 0, ""},  {nullptr, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.pszExpected, TestButton::GetSubString(c.pszText, c.nField, '\n'))
            << (c.pszText != nullptr ? c.pszText : "(null)") << " field " << c.nField;

    EXPECT_STREQ("Save & Exit", TestButton::RemoveAmpersand("&Save && Exit"));
    // A pair stands for one literal ampersand and a single one is dropped. Of three, the first two
    // give "&" and the last disappears.
    EXPECT_STREQ("&", TestButton::RemoveAmpersand("&&&"));
    EXPECT_STREQ("", TestButton::RemoveAmpersand(nullptr));
}

TEST(BitmapButtonText, CaptionAndTooltipTextShareTheWindowText)
{
    ButtonOnHost b("Go\nStart");
    // Replacing the caption keeps the part after the newline, which belongs to the tooltip.
    b.button.SetText("OK");
    CString text;
    b.button.GetWindowText(text);
    EXPECT_STREQ("OK\nStart", text);
    // An empty tooltip text removes the newline as well, so the window text is the bare caption.
    b.button.SetToolTipText("");
    b.button.GetWindowText(text);
    EXPECT_STREQ("OK", text);
    b.button.SetToolTipText("Tip");
    EXPECT_STREQ("OK", b.button.GetText());
    EXPECT_STREQ("Tip", b.button.GetToolTipText());
}

TEST(BitmapButtonImages, MakeGrayMapsLuminanceToFourLevelsAndKeepsTheMaskColour)
{
    // The colour table follows the header directly, as in a packed DIB in memory, because MakeGray
    // gets only the header's address and has to find the table behind it.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[7];
    } dib;
    memset(&dib, 0, sizeof(dib));
    dib.header.biSize = sizeof(BITMAPINFOHEADER);
    dib.header.biWidth = 1;
    dib.header.biHeight = 1;
    dib.header.biPlanes = 1;
    dib.header.biBitCount = 8;
    dib.header.biClrUsed = 7;
    const COLORREF input[7] = {RGB(255, 255, 255), RGB(255, 0, 0),     RGB(0, 255, 0),
                               RGB(0, 0, 255),     RGB(200, 200, 200), kMagenta,
                               RGB(100, 100, 100)};
    // The results are 0, 128, 192 and 255: pure blue falls to 0, red, green and gray 100 land on
    // 128, and gray 200 on 192. The 0 at index 5 is a filler, since the loop below checks the mask
    // colour separately.
    const BYTE expected[7] = {255, 128, 128, 0, 192, 0, 128};
    // RGBQUAD stores blue first, so the channels are given in the reverse order of RGB.
    for (int i = 0; i < 7; ++i)
        dib.colors[i] = {GetBValue(input[i]), GetGValue(input[i]), GetRValue(input[i]), 0};
    // The magenta entry stays and would stay transparent.
    TestButton button;
    ASSERT_TRUE(button.MakeGray(&dib.header, kMagenta));
    for (int i = 0; i < 7; ++i) {
        const RGBQUAD& q = dib.colors[i];
        // The mask colour must survive unchanged; turned gray, it would no longer match when the
        // image is masked, and the transparent area would become visible.
        if (i == 5) {
            EXPECT_EQ(kMagenta, RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
            continue;
        }
        EXPECT_EQ(expected[i], q.rgbRed) << "entry " << i;
        EXPECT_TRUE(q.rgbRed == q.rgbGreen && q.rgbGreen == q.rgbBlue) << "entry " << i;
    }
    // A 24-bit image keeps its colours in the pixels and not in a table, so there is nothing for
    // MakeGray to change and it reports failure.
    dib.header.biBitCount = 24;
    EXPECT_FALSE(button.MakeGray(&dib.header, kMagenta));
}

TEST(BitmapButtonImages, FourBitBitmapGetsGrayAndEmbossedVariants)
{
    ButtonOnHost b;
    ASSERT_TRUE(b.button.LoadBitmap(IDB_BT_FOUR, FALSE, kMagenta));
    // The list holds the normal image at index 0, the gray one at 1 and the disabled one at 2, and
    // the tests here rely on this order.
    ASSERT_EQ(3, b.button.m_images.GetImageCount());
    EXPECT_EQ(CSize(16, 16), b.button.GetImageSize());

    auto normal = DrawListImage(b.button.m_images, 0);
    EXPECT_PIXEL(*normal, 4, 8, RGB(255, 0, 0));
    EXPECT_PIXEL(*normal, 15, 8, kCyan);

    // Bands white, red, green, blue, gray 200; magenta stays transparent.
    auto gray = DrawListImage(b.button.m_images, 1);
    // One column from each colour band. Red at column 4 becomes 128, gray 200 at column 12 becomes
    // 192, and column 15 is in the magenta band, where the background must show.
    const int columns[] = {1, 4, 7, 10, 12, 15};
    const COLORREF levels[] = {RGB(255, 255, 255), RGB(128, 128, 128), RGB(128, 128, 128),
                               RGB(0, 0, 0),       RGB(192, 192, 192), kCyan};
    for (int i = 0; i < 6; ++i)
        EXPECT_PIXEL(*gray, columns[i], 8, levels[i]);

    auto disabled = DrawListImage(b.button.m_images, 2);
    // Columns 0 to 13 are in the visible bands, and each must have become a shade of the button
    // face.
    for (int x = 0; x < 14; ++x)
        EXPECT_TRUE(IsFaceShade(disabled->color(x, 8))) << "column " << x;
    EXPECT_PIXEL(*disabled, 15, 8, kCyan);
}

TEST(BitmapButtonImages, HighColourBitmapKeepsTheMeaningOfEachIndex)
{
    ButtonOnHost b;
    ASSERT_TRUE(b.button.LoadBitmap(IDB_BT_RGB24));
    // There is no gray version of a high-colour image, but the list still gets three entries: the
    // normal image is repeated at index 1 so that index 2 stays the disabled one.
    ASSERT_EQ(3, b.button.m_images.GetImageCount());
    auto normal = DrawListImage(b.button.m_images, 0);
    auto inactive = DrawListImage(b.button.m_images, 1);
    auto disabled = DrawListImage(b.button.m_images, 2);
    EXPECT_PIXEL(*normal, 2, 2, RGB(200, 30, 20));
    EXPECT_PIXEL(*inactive, 2, 2, RGB(200, 30, 20));
    EXPECT_PIXEL(*inactive, 12, 2, RGB(10, 60, 200));
    EXPECT_TRUE(IsFaceShade(disabled->color(2, 2)));
}

TEST(BitmapButtonImages, OutsideBitmapDataFollowsTheHeaderRules)
{
    struct Case {
        UINT nID;
        BOOL bLoads;
        COLORREF pixel;
    };
    // Each row gives the resource, whether it must load, and the colour expected at 1, 1. The last
    // row names a resource that does not exist, which has to fail like unusable data.
    const Case cases[] = {
        {IDB_BT_CORE, TRUE, RGB(255, 0, 0)},
        {IDB_BT_CLRUSED, TRUE, RGB(30, 60, 220)},
        {IDB_BT_BITFIELDS, TRUE, RGB(255, 0, 0)},
        {IDB_BT_BADHEADER, FALSE, 0},
        {IDB_BT_TRUNCATED, FALSE, 0},
        {IDB_BT_TOOMANY, FALSE, 0},
        {9999, FALSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nID);
        CBitmap bitmap;
        CPalette palette;
        // The static loader is checked first, and must leave the bitmap without a handle on
        // failure. The button's own loader must then agree with it and end without an image list.
        ASSERT_EQ(c.bLoads, TestButton::LoadBitmap(MAKEINTRESOURCEA(c.nID), bitmap, palette));
        if (c.bLoads)
            EXPECT_EQ(c.pixel, PixelOf(bitmap, 1, 1));
        else
            EXPECT_EQ(nullptr, bitmap.m_hObject);
        ButtonOnHost b;
        EXPECT_EQ(c.bLoads, b.button.LoadBitmap(c.nID));
        EXPECT_EQ(c.bLoads, b.button.m_images.m_hImageList != nullptr);
        CBitmap gray;
        if (!c.bLoads) {
            EXPECT_FALSE(b.button.BuildGrayBitmap(MAKEINTRESOURCEA(c.nID), 0xFFFFFFFF, &gray));
        }
    }
    CPalette palette;
    ASSERT_TRUE(TestButton::GetBitmapPalette(MAKEINTRESOURCEA(IDB_BT_CLRUSED), palette));
    EXPECT_EQ(4, palette.GetEntryCount());
    // The palette still holds the four entries from the call before. A bitmap without a colour
    // table must fail and also empty it, so that no stale palette is left with the caller.
    EXPECT_FALSE(TestButton::GetBitmapPalette(MAKEINTRESOURCEA(IDB_BT_RGB24), palette));
    EXPECT_EQ(nullptr, palette.m_hObject);
}

TEST(BitmapButtonImages, IconsGetTheirVariantsAndBadGroupsFail)
{
    ButtonOnHost b;
    ASSERT_TRUE(b.button.LoadIcon(IDI_BT_FOUR, FALSE, 32, 32));
    ASSERT_EQ(3, b.button.m_images.GetImageCount());
    EXPECT_EQ(CSize(32, 32), b.button.GetImageSize());
    auto normal = DrawListImage(b.button.m_images, 0);
    auto gray = DrawListImage(b.button.m_images, 1);
    // The icon is asked for at 32 by 32. The point 8, 20 is in its red part, and 8, 2 is
    // transparent, so the gray variant must keep the icon's mask too.
    EXPECT_PIXEL(*normal, 8, 20, RGB(255, 0, 0));
    EXPECT_PIXEL(*gray, 8, 20, RGB(128, 128, 128));
    EXPECT_PIXEL(*gray, 8, 2, kCyan);
    EXPECT_EQ(16, b.button.GetPalette()->GetEntryCount());

    // A 32-bit icon has no gray variant: the normal image stands in at index 1.
    ASSERT_TRUE(b.button.LoadIcon(IDI_BT_RGBA, FALSE, 32, 32));
    ASSERT_EQ(3, b.button.m_images.GetImageCount());
    EXPECT_PIXEL(*DrawListImage(b.button.m_images, 1), 16, 16, RGB(40, 160, 30));
    EXPECT_TRUE(IsFaceShade(DrawListImage(b.button.m_images, 2)->color(16, 16)));

    HICON hIcon = nullptr;
    CPalette palette;
    // The casts give the list one element type. Whatever the reason for the failure, the icon
    // handle must stay null, leaving the caller nothing to destroy.
    for (UINT nID : {UINT(IDI_BT_PNG), UINT(IDI_BT_EMPTY), 9999u}) {
        SCOPED_TRACE(nID);
        EXPECT_FALSE(b.button.BuildGrayIcon(MAKEINTRESOURCEA(nID), &hIcon));
        EXPECT_EQ(nullptr, hIcon);
        EXPECT_FALSE(TestButton::GetIconPalette(MAKEINTRESOURCEA(nID), palette));
    }
    EXPECT_FALSE(b.button.LoadIcon(IDI_BT_EMPTY));
    // The image list of the icon loaded before is gone: a failed load leaves the button without an
    // image, not with the old one.
    EXPECT_EQ(nullptr, b.button.m_images.m_hImageList);
}

TEST(BitmapButtonImages, ReplacingAVariantReportsTheReplacement)
{
    ButtonOnHost b;
    // There is no image list yet, so there is no variant to replace and both calls must report
    // failure.
    EXPECT_FALSE(b.button.LoadInactiveBitmap(IDB_BT_RGB24));
    EXPECT_FALSE(b.button.LoadDisabledIcon(IDI_BT_RGBA, 16, 16));

    ASSERT_TRUE(b.button.LoadBitmap(IDB_BT_FOUR, FALSE, kMagenta));
    EXPECT_TRUE(b.button.LoadInactiveBitmap(IDB_BT_RGB24));
    EXPECT_PIXEL(*DrawListImage(b.button.m_images, 1), 2, 2, RGB(200, 30, 20));
    // A replacement that cannot be loaded reports failure but leaves the list intact: at the end
    // it still has three images.
    EXPECT_FALSE(b.button.LoadDisabledBitmap(IDB_BT_BADHEADER));
    EXPECT_TRUE(b.button.LoadDisabledIcon(IDI_BT_RGBA, 16, 16));
    EXPECT_PIXEL(*DrawListImage(b.button.m_images, 2), 8, 8, RGB(40, 160, 30));
    EXPECT_FALSE(b.button.LoadInactiveIcon(9999u, 16, 16));
    EXPECT_EQ(3, b.button.m_images.GetImageCount());

    // Each loader frees what it loaded and built.
    const int nBefore = LiveGdiObjects();
    // Each round ends with the same LoadBitmap call that filled the list above, so the button
    // holds the same kind of content at both counts and they must be equal. One object lost per
    // round would show as 20.
    for (int i = 0; i < 20; ++i) {
        b.button.LoadInactiveBitmap(IDB_BT_RGB24);
        b.button.LoadDisabledIcon(IDI_BT_FOUR, 16, 16);
        b.button.LoadIcon(IDI_BT_FOUR);
        b.button.LoadBitmap(IDB_BT_FOUR, FALSE, kMagenta);
    }
    EXPECT_EQ(nBefore, LiveGdiObjects());
}

TEST(BitmapButtonImages, ClipAndImageListExcludeEachOther)
{
    ButtonOnHost b;
    ASSERT_TRUE(b.button.LoadAvi(IDR_BT_CLIP));
    EXPECT_TRUE(IsWindow(b.button.m_animation.m_hWnd));
    EXPECT_EQ(CSize(18, 18), b.button.GetImageSize());
    // Loading an image destroys the clip's window, and loading a clip drops the image list, so the
    // button has one kind of content at a time.
    ASSERT_TRUE(b.button.LoadBitmap(IDB_BT_FOUR));
    EXPECT_FALSE(IsWindow(b.button.m_animation.m_hWnd));

    ASSERT_TRUE(b.button.LoadAvi(IDR_BT_CLIP));
    EXPECT_EQ(nullptr, b.button.m_images.m_hImageList);
    // Neither this failed load nor RemoveImage below takes the clip away: its window must still
    // exist after both.
    EXPECT_FALSE(b.button.LoadAvi(9999));

    EXPECT_TRUE(b.button.RemoveImage());
    EXPECT_TRUE(IsWindow(b.button.m_animation.m_hWnd));
    EXPECT_EQ(nullptr, b.button.m_images.m_hImageList);
}

TEST(BitmapButtonState, ToggleStepsByKindOfButton)
{
    struct Case {
        DWORD dwStyle;
        DWORD states[3];  // after one, two and three toggles
    };
    const DWORD C = BXST_CHECKED, I = BXST_INDETERMINATE;
    // The plain toggle and the drop-down alternate between checked and 0, the three-state button
    // takes a step through C | I, and a button with no such style stays at 0 however often it is
    // toggled.
    const Case cases[] = {
        {BXS_TOGGLE, {C, 0, C}},
        {BXS_TOGGLE | BXS_TOGGLE_3STATE, {C, C | I, 0}},
        {BXS_DROPDOWN, {C, 0, C}},
        {0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dwStyle);
        // The button has no window here, so Toggle is tested as a change of stored state alone.
        TestButton button;
        button.SetStyleEx(c.dwStyle, FALSE);
        for (int i = 0; i < 3; ++i) {
            const BOOL bResult = button.Toggle();
            EXPECT_EQ(c.states[i], button.GetStateEx());
            // Toggle returns whether the button is now checked, so the indeterminate step counts
            // as TRUE as well.
            EXPECT_EQ((c.states[i] & C) != 0, bResult != FALSE);
        }
    }
}

TEST(BitmapButtonState, TrackLookNeedsTheOwnerDrawStyle)
{
    HostWnd host;
    ASSERT_TRUE(host.CreateHost());
    // Created directly through the API as an ordinary push button and then subclassed, so that it
    // lacks the owner-draw style the track look depends on. The refusal must also leave the option
    // off.
    HWND hPlain = CreateWindowA("BUTTON", "Plain", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 80,
                                24, host.m_hWnd, (HMENU)200, nullptr, nullptr);
    TestButton plain;
    ASSERT_TRUE(plain.SubclassWindow(hPlain));
    EXPECT_FALSE(plain.SetTrackLook(TRUE));
    EXPECT_FALSE(plain.GetTrackLook());

    TestButton owner;
    CreateButton(host, owner, "Owner", CRect(0, 30, 80, 54));
    // The button type is a number in the low bits of the style, not a flag, so it has to be masked
    // out before comparing.
    EXPECT_EQ(DWORD(BS_OWNERDRAW), owner.GetStyle() & BS_TYPEMASK);
    EXPECT_TRUE(owner.SetTrackLook(TRUE));
    EXPECT_TRUE(owner.GetTrackLook());
    plain.DestroyWindow();
    owner.DestroyWindow();
    host.DestroyWindow();
}

TEST(BitmapButtonState, PseudoDisableChangesTheLookOnly)
{
    // WS_TABSTOP is asked for explicitly, because the test follows this style as it is removed and
    // restored.
    ButtonOnHost b("Go", CRect(10, 10, 130, 60), WS_TABSTOP);
    ASSERT_TRUE(b.button.SetPseudoDisableMode(TRUE));
    // In this mode the call keeps the window enabled for the system and records the disabled state
    // in the button, which its own IsWindowEnabled then reports. The tab stop is taken away, so
    // that the Tab key passes the button by.
    EXPECT_TRUE(b.button.EnableWindow(FALSE));
    EXPECT_TRUE(::IsWindowEnabled(b.button.m_hWnd));
    EXPECT_FALSE(b.button.IsWindowEnabled());
    EXPECT_EQ(0u, b.button.GetStyle() & WS_TABSTOP);
    // Through a CWnd pointer the window itself answers.
    EXPECT_TRUE(static_cast<CWnd&>(b.button).IsWindowEnabled());

    EXPECT_FALSE(b.button.EnableWindow(TRUE));
    EXPECT_TRUE(b.button.IsWindowEnabled());
    EXPECT_NE(0u, b.button.GetStyle() & WS_TABSTOP);

    // Leaving the mode while disabled turns the pseudo state into a real one: the window is now
    // disabled for the system, and the tab stop is restored.
    b.button.EnableWindow(FALSE);
    ASSERT_TRUE(b.button.SetPseudoDisableMode(FALSE));
    EXPECT_FALSE(::IsWindowEnabled(b.button.m_hWnd));
    EXPECT_NE(0u, b.button.GetStyle() & WS_TABSTOP);
}

TEST(BitmapButtonState, HyperLookTakesItsCursorsAndPseudoDisableMode)
{
    ButtonOnHost b;
    {
        // The cursor resources are needed only while the hyper look is being set; the ids it
        // picked up can still be read after they are gone.
        CursorResources cursors;
        ASSERT_TRUE(b.button.SetHyperLook(TRUE));
    }
    EXPECT_EQ(28020u, b.button.GetDefaultCursor());
    EXPECT_EQ(28021u, b.button.GetDisabledCursor());
    EXPECT_TRUE(b.button.GetPseudoDisableMode());

    // A cursor that cannot be found is refused, and the one set before stays in use.
    EXPECT_FALSE(b.button.SetDefaultCursor(4242));
    EXPECT_EQ(28020u, b.button.GetDefaultCursor());

    ASSERT_TRUE(b.button.SetHyperLook(FALSE));
    EXPECT_EQ(0u, b.button.GetDefaultCursor());
    EXPECT_EQ(0u, b.button.GetDisabledCursor());
    // Switching the hyper look off resets both cursors to 0, but the pseudo-disable mode it turned
    // on remains.
    EXPECT_TRUE(b.button.GetPseudoDisableMode());
}

TEST(BitmapButtonModule, ExportsThreeOperationsUnderTheirAnsiNames)
{
    // GetModuleHandleA only finds a module the process has already loaded, and adds no reference
    // that would need releasing.
    HMODULE hModule = GetModuleHandleA("quarnui.dll");
    ASSERT_NE(nullptr, hModule);
    // The names carry an A because the Windows headers define LoadBitmap, LoadIcon and DrawText as
    // macros for their ANSI forms, which renames the methods too. The parameter types are part of
    // each mangled name, so a changed signature also makes the lookup fail.
    for (const char* pszName :
         {"_ZN15COXBitmapButton11LoadBitmapAEPKcim", "_ZN15COXBitmapButton9LoadIconAEPKcijj",
          "_ZN15COXBitmapButton9DrawTextAEP3CDCj7CString5CRect"})
        EXPECT_NE(nullptr, reinterpret_cast<void*>(GetProcAddress(hModule, pszName))) << pszName;
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), COXBitmapButton::m_defaultButtonColor);
}
