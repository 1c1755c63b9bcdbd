// The module's own resources as a host sees them: icon directories, the customization dialog
// template, the option strings and the version record.
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "resource.h"

namespace {

// The module is loaded once for the suite and shared through the static handle. Resource pointers
// the tests obtain lead into the loaded module and are valid only until it is freed.
class ModuleResources : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_module = LoadLibraryA(QUARN_RES_MODULE); }
    static void TearDownTestSuite()
    {
        if (s_module)
            FreeLibrary(s_module);
        s_module = nullptr;
    }
    // A failed load is reported here for each test, and the fatal assertion keeps the test body
    // from running with a null module.
    void SetUp() override { ASSERT_NE(s_module, nullptr) << QUARN_RES_MODULE << " did not load"; }

    static HMODULE s_module;
};

HMODULE ModuleResources::s_module = nullptr;

// A group of icon ids whose directories hold the same image sizes in the same order.
struct IconLayout {
    std::vector<UINT> ids;
    std::vector<int> sizes;  // directory order
};

// Both ends are included: Range(216, 217) gives 216 and 217. If first is greater than last the
// result is empty.
std::vector<UINT> Range(UINT first, UINT last)
{
    std::vector<UINT> out;
    for (UINT id = first; id <= last; ++id)
        out.push_back(id);
    return out;
}

// Keeps the order of the parts and does not remove duplicates, so an id listed twice would be
// checked and counted twice.
std::vector<UINT> Join(std::initializer_list<std::vector<UINT>> parts)
{
    std::vector<UINT> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

const std::vector<IconLayout>& Layouts()
{
    // Built on the first call and kept. The order of sizes matters: {32, 16} and {16, 32} are
    // different layouts, because the last image is the one that gets used.
    static const std::vector<IconLayout> layouts = {
        {Join({Range(216, 217),
               Range(223, 224),
               Range(226, 227),
               Range(232, 235),
               {259},
               Range(274, 276),
               Range(278, 287),
               {290, 292},
               Range(300, 301),
               Range(305, 317),
               Range(323, 329),
               {333},
               Range(340, 348),
               Range(350, 352),
               Range(354, 362),
               {366},
               Range(370, 371),
               Range(16001, 16006)}),
         {16}},
        {{288, 291}, {32}},
        {Join({Range(177, 178),
               Range(180, 184),
               {186, 198, 201, 322},
               Range(335, 337),
               {339, 349, 363}}),
         {32, 16}},
        {{185, 367}, {16, 32}},
    };
    return layouts;
}

// Assembles the value byte by byte, so p needs no alignment. The top byte is widened to unsigned
// first, as a value of 0x80 or more shifted by 24 would not fit in an int.
uint32_t Le32(const BYTE* p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24;
}
uint16_t Le16(const BYTE* p)
{
    return (uint16_t)(p[0] | p[1] << 8);
}

// Checks one "TICON" resource as a standard icon file with 32-bpp alpha images of the given
// sizes, and that the system accepts every image as an icon.
::testing::AssertionResult IconFileIs(HMODULE module, UINT id, const std::vector<int>& sizes)
{
    HRSRC info = FindResourceA(module, MAKEINTRESOURCEA(id), "TICON");
    if (!info)
        return ::testing::AssertionFailure() << "no TICON " << id;
    DWORD size = SizeofResource(module, info);
    // LockResource returns a pointer into the loaded module, so there is nothing to release here.
    const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(module, info)));
    if (!data || size < 6)
        return ::testing::AssertionFailure() << id << ": empty";
    // An icon file starts with three words: reserved 0, type 1 for icons, and the number of
    // images.
    if (Le16(data) != 0 || Le16(data + 2) != 1 || Le16(data + 4) != sizes.size())
        return ::testing::AssertionFailure() << id << ": header reserved/type/count " << Le16(data)
                                             << "/" << Le16(data + 2) << "/" << Le16(data + 4);
    // The first image must follow the directory without a gap: with two sizes it starts at 6 + 32
    // = 38.
    DWORD expectedOffset = 6 + 16 * (DWORD)sizes.size();
    for (size_t i = 0; i < sizes.size(); ++i) {
        const BYTE* e = data + 6 + 16 * i;
        const int w = sizes[i];
        // Bytes in one row of the 1-bit mask, padded to 32 bits. Widths 16 and 32 both give 4.
        const DWORD stride = (w + 31) / 32 * 4;
        const DWORD length = Le32(e + 8), offset = Le32(e + 12);
        if (e[0] != w || e[1] != w || Le16(e + 6) != 32)
            return ::testing::AssertionFailure()
                   << id << " entry " << i << ": " << (int)e[0] << "x" << (int)e[1] << " at "
                   << Le16(e + 6) << " bpp, expected " << w;
        // The length is header, colour pixels and mask: 40 + 1024 + 64 = 1128 for 16 pixels, 40 +
        // 4096 + 128 = 4264 for 32. This check must come before the image is read below.
        if (offset != expectedOffset || length != 40 + 4u * w * w + stride * w ||
            offset + length > size)
            return ::testing::AssertionFailure()
                   << id << " entry " << i << ": offset " << offset << " length " << length;
        // For {32, 16} the offsets run 38, 4302, and the end is 5430.
        expectedOffset += length;
        const BYTE* bih = data + offset;
        // The height in an icon's bitmap header covers the colour rows and the mask rows together,
        // hence twice the width.
        if (Le32(bih) != 40 || (int)Le32(bih + 4) != w || (int)Le32(bih + 8) != 2 * w ||
            Le16(bih + 12) != 1 || Le16(bih + 14) != 32 || Le32(bih + 16) != BI_RGB)
            return ::testing::AssertionFailure() << id << " entry " << i << ": image header";
        int clear = 0, partial = 0, opaque = 0;
        for (int p = 0; p < w * w; ++p) {
            // The pixels follow the 40-byte header, and alpha is the fourth byte of each.
            BYTE a = bih[40 + 4 * p + 3];
            (a == 0 ? clear : a == 255 ? opaque : partial)++;
        }
        // All three kinds of pixel must occur. An image that lost its alpha channel would be
        // entirely clear or entirely opaque and fail here.
        if (!clear || !partial || !opaque)
            return ::testing::AssertionFailure()
                   << id << " entry " << i << ": alpha " << clear << " clear, " << partial
                   << " partial, " << opaque << " opaque";
        // The function takes the image without its directory entry. TRUE asks for an icon rather
        // than a cursor, and 0x00030000 is the format version the system expects.
        HICON icon =
            CreateIconFromResourceEx(const_cast<BYTE*>(bih), length, TRUE, 0x00030000, w, w, 0);
        if (!icon)
            return ::testing::AssertionFailure() << id << " entry " << i << ": not an icon";
        DestroyIcon(icon);
    }
    // Every image was checked to end within size, so the difference in the message cannot wrap
    // below zero.
    if (expectedOffset != size)
        return ::testing::AssertionFailure()
               << id << ": " << size - expectedOffset << " bytes after the last image";
    return ::testing::AssertionSuccess();
}

TEST_F(ModuleResources, EveryIconHasItsSizesInDirectoryOrder)
{
    size_t count = 0;
    for (const auto& layout : Layouts()) {
        for (UINT id : layout.ids) {
            EXPECT_TRUE(IconFileIs(s_module, id, layout.sizes));
            ++count;
        }
    }
    // Guards the table itself: the four groups hold 79, 2, 17 and 2 ids, so a dropped or repeated
    // entry changes the sum.
    EXPECT_EQ(count, 100u);
}

// The builder of the toolbar and menus takes the last image of a directory.
TEST_F(ModuleResources, LastImageIs32For185And16For177)
{
    // Covers both orders: 185 and 367 store 16 before 32, 177 and 363 store 32 before 16.
    for (auto [id, last] : {std::pair<UINT, int>{185, 32}, {367, 32}, {177, 16}, {363, 16}}) {
        HRSRC info = FindResourceA(s_module, MAKEINTRESOURCEA(id), "TICON");
        ASSERT_NE(info, nullptr) << id;
        const DWORD size = SizeofResource(s_module, info);
        const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(s_module, info)));
        // The header and two directory entries, 38 bytes, must be present before they are read.
        ASSERT_GE(size, 6u + 16u * 2u) << id;
        ASSERT_EQ(data[4], 2) << id;
        const BYTE* lastEntry = data + 6 + 16;
        // The offset comes from the resource, so the whole 40-byte image header must lie inside it
        // before the width is read.
        ASSERT_LE(Le32(lastEntry + 12) + 40u, size) << id;
        EXPECT_EQ(lastEntry[0], last) << id;
        // The width in the image itself must agree with the one its directory entry claims.
        EXPECT_EQ((int)Le32(data + Le32(lastEntry + 12) + 4), last) << id;
    }
}

TEST_F(ModuleResources, OptionStringsHaveTheirTexts)
{
    const std::pair<UINT, const char*> strings[] = {
        {IDS_TEXT_BOTTOM, "Text label at bottom"},
        {IDS_TEXT_RIGHT, "Text labels on right"},
        {IDS_TEXT_SELECTIVE, "Selective text on right"},
        {IDS_TEXT_NONE, "No text labels"},
        {IDS_ICONS_LARGE, "Large icons"},
        {IDS_ICONS_SMALL, "Small icons"},
    };
    for (const auto& [id, text] : strings) {
        char buffer[256] = {};
        int n = LoadStringA(s_module, id, buffer, sizeof(buffer));
        // LoadStringA returns the length without the terminator and 0 for a missing string, so an
        // absent id fails here as well.
        EXPECT_EQ(n, (int)strlen(text)) << id;
        EXPECT_STREQ(buffer, text) << id;
    }
}

// One row per control, with position and size in dialog units. Both dialog tests match rows by
// order, not by id, because four labels share the id -1.
struct ExpectedControl {
    int id;
    WORD atom;  // predefined class: 0x80 button, 0x82 static, 0x85 combo box; 0 for a named class
    const char* cls;
    const char* text;
    short x, y, cx, cy;
    // Leaves out WS_CHILD, WS_VISIBLE and the WS_GROUP of static controls. The template test adds
    // them.
    DWORD style;
    DWORD exStyle;
};

const DWORD kList = WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOLABELWRAP |
                    LVS_NOCOLUMNHEADER;
const DWORD kCombo = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

// The rows must stay in template order, which is also the order in which the dialog's child
// windows are walked.
const ExpectedControl kControls[] = {
    {IDOK, 0x80, "Button", "Close", 295, 3, 42, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {IDC_RESET_BAR, 0x80, "Button", "Reset", 295, 29, 42, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
    {IDC_LIST_AVAILABLE, 0, "SysListView32", "List1", 4, 14, 118, 107, kList, WS_EX_STATICEDGE},
    {IDC_LIST_CURRENT, 0, "SysListView32", "List2", 172, 14, 118, 107, kList, WS_EX_STATICEDGE},
    {-1, 0x82, "Static", "Available buttons", 4, 3, 69, 10, SS_LEFT, 0},
    {-1, 0x82, "Static", "Current buttons", 172, 3, 69, 10, SS_LEFT, 0},
    {IDC_COMBO_TEXT, 0x85, "ComboBox", "", 56, 126, 91, 76, kCombo, 0},
    {IDC_COMBO_ICONS, 0x85, "ComboBox", "", 56, 142, 91, 75, kCombo, 0},
    {-1, 0x82, "Static", "Text options", 4, 127, 49, 12, SS_LEFT, 0},
    {-1, 0x82, "Static", "Icon options", 4, 142, 43, 12, SS_LEFT, 0},
    {IDC_ADD_BUTTON, 0x80, "Button", "Add ->", 126, 49, 42, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
    {IDC_REMOVE_BUTTON, 0x80, "Button", "<-Remove", 126, 71, 42, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
    {IDC_MOVE_UP, 0x80, "Button", "Up", 295, 65, 42, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
    {IDC_MOVE_DOWN, 0x80, "Button", "Down", 295, 81, 42, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};

// Reads the 16-bit dialog template: DLGTEMPLATE, then DWORD-aligned DLGITEMTEMPLATEs, each
// followed by its class and title (string or 0xFFFF + ordinal) and its creation data.
class TemplateReader {
public:
    // Keeps the pointer without copying, so the resource must stay loaded while the reader is in
    // use.
    TemplateReader(const BYTE* data, DWORD size) : m_data(data), m_size(size) {}
    bool ok() const { return m_ok; }
    // A read past the end yields 0 and clears ok() for good, so a caller can read a whole record
    // and check once afterwards.
    DWORD dword() { return need(4) ? Le32(take(4)) : 0; }
    WORD word() { return need(2) ? Le16(take(2)) : 0; }
    short coord() { return (short)word(); }
    // Rounds up to a multiple of four counted from the start of the template: 30 becomes 32, and
    // 32 stays. The result may lie beyond the end, which need() handles.
    void align() { m_pos = (m_pos + 3) & ~3u; }
    // A string, or "#<n>" for an ordinal.
    std::string nameOrOrdinal()
    {
        // The first word decides the form: 0xFFFF means the next word is an ordinal, so class 0x80
        // reads as "#128". A first word of 0 is an empty string.
        WORD first = word();
        if (first == 0xFFFF)
            return "#" + std::to_string(word());
        std::string out;
        // A truncated string ends too, because word() returns 0 once the data runs out.
        for (WORD c = first; c && m_ok; c = word())
            out += (char)c;
        return out;
    }

private:
    bool need(DWORD n)
    {
        // The first comparison protects the subtraction, which would wrap to a huge number if
        // align() had moved past the end.
        if (m_pos > m_size || m_size - m_pos < n)
            m_ok = false;
        return m_ok;
    }
    const BYTE* take(DWORD n)
    {
        // Does no checking of its own; need() must have succeeded for the same number of bytes.
        const BYTE* p = m_data + m_pos;
        m_pos += n;
        return p;
    }
    const BYTE* m_data;
    DWORD m_size;
    DWORD m_pos = 0;
    bool m_ok = true;
};

TEST_F(ModuleResources, CustomizeDialogTemplateHoldsItsControls)
{
    HRSRC info = FindResourceA(s_module, MAKEINTRESOURCEA(IDD_CUSTOMIZE_TOOLBAR), RT_DIALOG);
    ASSERT_NE(info, nullptr);
    TemplateReader t(static_cast<const BYTE*>(LockResource(LoadResource(s_module, info))),
                     SizeofResource(s_module, info));
    const DWORD style = t.dword();
    EXPECT_EQ(style, (DWORD)(DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU));
    EXPECT_EQ(t.dword(), 0u);
    const WORD count = t.word();
    EXPECT_EQ(count, std::size(kControls));
    // The declarators are evaluated from left to right, so the four reads follow the order in the
    // template.
    const short x = t.coord(), y = t.coord(), cx = t.coord(), cy = t.coord();
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(cx, 344);
    EXPECT_EQ(cy, 159);
    EXPECT_EQ(t.nameOrOrdinal(), "");  // no menu
    EXPECT_EQ(t.nameOrOrdinal(), "");  // standard dialog class
    EXPECT_EQ(t.nameOrOrdinal(), "Customize toolbar");
    // The point size and face name are present only because the style contains DS_SETFONT.
    EXPECT_EQ(t.word(), 8);
    EXPECT_EQ(t.nameOrOrdinal(), "MS Sans Serif");

    // A wrong count has already been reported. The extra bounds keep the loop inside the table and
    // stop it once the template is exhausted.
    for (size_t i = 0; i < count && i < std::size(kControls) && t.ok(); ++i) {
        const ExpectedControl& ctl = kControls[i];
        SCOPED_TRACE(ctl.text);
        // The previous item ends after strings of any length, while the next one starts on a DWORD
        // boundary.
        t.align();
        const DWORD s = t.dword(), ex = t.dword();
        const short ix = t.coord(), iy = t.coord(), icx = t.coord(), icy = t.coord();
        // The id is stored as an unsigned word, and the cast turns 0xFFFF into the -1 used in the
        // table.
        const short id = (short)t.word();
        const std::string cls = t.nameOrOrdinal();
        const std::string text = t.nameOrOrdinal();
        // The size of the creation data. It has to be 0, since the reader does not skip such data
        // and the next item would be read from the wrong place.
        const WORD extra = t.word();
        EXPECT_EQ(s, WS_CHILD | WS_VISIBLE | (ctl.atom == 0x82 ? WS_GROUP : 0) | ctl.style);
        EXPECT_EQ(ex, ctl.exStyle);
        EXPECT_EQ(ix, ctl.x);
        EXPECT_EQ(iy, ctl.y);
        EXPECT_EQ(icx, ctl.cx);
        EXPECT_EQ(icy, ctl.cy);
        EXPECT_EQ(id, ctl.id);
        // Class names compare without case (the resource compiler writes them in capitals).
        const std::string wantClass = ctl.atom ? "#" + std::to_string(ctl.atom) : ctl.cls;
        EXPECT_EQ(lstrcmpiA(cls.c_str(), wantClass.c_str()), 0) << cls;
        EXPECT_EQ(text, ctl.text);
        EXPECT_EQ(extra, 0);
    }
    EXPECT_TRUE(t.ok()) << "template is truncated";
}

// FALSE leaves every message to the default dialog handling.
INT_PTR CALLBACK QuietDialog(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

// The zeroed buffer makes a failed call yield an empty string.
std::string ClassOf(HWND h)
{
    char name[64] = {};
    GetClassNameA(h, name, sizeof(name));
    return name;
}

std::string TextOf(HWND h)
{
    char text[128] = {};
    GetWindowTextA(h, text, sizeof(text));
    return text;
}

TEST_F(ModuleResources, CustomizeDialogCreatesFromTheModule)
{
    // A modeless dialog, so the call returns at once and the test must destroy the window. The
    // template lacks WS_VISIBLE, so it stays hidden.
    HWND dlg = CreateDialogParamA(s_module, MAKEINTRESOURCEA(IDD_CUSTOMIZE_TOOLBAR), nullptr,
                                  QuietDialog, 0);
    ASSERT_NE(dlg, nullptr) << GetLastError();
    EXPECT_EQ(TextOf(dlg), "Customize toolbar");
    LOGFONTA font = {};
    // The font belongs to the dialog. The test only reads its description and must not delete it.
    ASSERT_TRUE(GetObjectA((HFONT)SendMessageA(dlg, WM_GETFONT, 0, 0), sizeof(font), &font));
    EXPECT_STREQ(font.lfFaceName, "MS Sans Serif");

    RECT size = {0, 0, 344, 159}, client;
    // Converts dialog units to pixels using the dialog's own font, so the comparison does not
    // depend on the machine's font metrics. The template's size describes the client area.
    MapDialogRect(dlg, &size);
    GetClientRect(dlg, &client);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);

    // Child windows start in creation order, so this walk meets them in the order of kControls.
    HWND child = GetWindow(dlg, GW_CHILD);
    for (const ExpectedControl& ctl : kControls) {
        SCOPED_TRACE(ctl.text);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ((short)GetDlgCtrlID(child), ctl.id);
        EXPECT_EQ(ClassOf(child), ctl.cls);
        EXPECT_EQ(TextOf(child), ctl.text);
        // Position and size are converted separately.
        RECT want = {ctl.x, ctl.y, ctl.cx, ctl.cy}, got;
        // The rectangle carries width and height in its right and bottom fields. Mapping x + cx
        // instead could round to a different pixel.
        MapDialogRect(dlg, &want);
        GetWindowRect(child, &got);
        // A null source window means screen coordinates. Both corners are converted in one call.
        MapWindowPoints(nullptr, dlg, (POINT*)&got, 2);
        EXPECT_EQ(got.left, want.left);
        EXPECT_EQ(got.top, want.top);
        // The height is left out because a combo box's template height includes its drop-down
        // list, unlike the window's own rectangle.
        EXPECT_EQ(got.right - got.left, want.right);
        child = GetWindow(child, GW_HWNDNEXT);
    }
    // Once the table is used up there must be no sibling left, which catches a control the table
    // lacks.
    EXPECT_EQ(child, nullptr) << "unexpected control " << TextOf(child);
    DestroyWindow(dlg);
}

// Looks the name up in the string table for U.S. English, code page 1252. A missing entry comes
// back as "<missing>", so a failed comparison shows it plainly.
std::string VersionString(const std::vector<BYTE>& block, const char* name)
{
    char path[128];
    wsprintfA(path, "\\StringFileInfo\\040904e4\\%s", name);
    char* value = nullptr;
    UINT len = 0;
    if (!VerQueryValueA(block.data(), path, (void**)&value, &len) || !value)
        return "<missing>";
    return value;
}

TEST_F(ModuleResources, VersionRecordIsDll1011)
{
    // The path is taken from the loaded module, so the version read is that of the file under
    // test.
    char file[MAX_PATH];
    ASSERT_TRUE(GetModuleFileNameA(s_module, file, sizeof(file)));
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(file, &handle);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> block(size);
    ASSERT_TRUE(GetFileVersionInfoA(file, 0, size, block.data()));

    // Points into block after the query, so it is valid only as long as the vector and is not
    // freed.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT len = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", (void**)&fixed, &len));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // Each half packs two numbers into 16 bits apiece: 0x00010000 and 0x00010001 together read
    // 1.0.1.1.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00010001u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00010001u);
    EXPECT_EQ(fixed->dwFileType, (DWORD)VFT_DLL);

    // The strings are stored apart from the fixed numbers, so a version change must be made in
    // both places.
    EXPECT_EQ(VersionString(block, "FileVersion"), "1.0.1.1");
    EXPECT_EQ(VersionString(block, "ProductVersion"), "1.0.1.1");
    EXPECT_EQ(VersionString(block, "CompanyName"), "quarnui");
    EXPECT_EQ(VersionString(block, "ProductName"), "quarnui");
    EXPECT_EQ(VersionString(block, "OriginalFilename"), "quarnui.dll");
}

}  // namespace
