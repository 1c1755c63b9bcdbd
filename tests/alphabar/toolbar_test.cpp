// The alpha toolbar against the real toolbar control: icons, labels, sizes, painting by state,
// the right-button message, the idle update, the commands well and the stored layout.
#include <afxext.h>

#include <gtest/gtest.h>
#include <testsupport/pump.h>
#include <testsupport/registry.h>
#include <testsupport/winver.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "SkinTestClient.h"
#include "Wbocx.h"
#include "toolbar_fixture.h"

using namespace alphabar_test;
using quarn::test::ExpectedBlend;
using quarn::test::Surface;

namespace {

// Receives the four handles of BuildBitmaps and owns them. The value 1 marks a handle that was not
// written, which keeps "left alone" distinct from "set to null". The destructor skips both values
// and deletes the rest.
struct BuiltBitmaps {
    HBITMAP large = reinterpret_cast<HBITMAP>(1);
    HBITMAP largeGray = reinterpret_cast<HBITMAP>(1);
    HBITMAP small = reinterpret_cast<HBITMAP>(1);
    HBITMAP smallGray = reinterpret_cast<HBITMAP>(1);
    BOOL ok = FALSE;
    ~BuiltBitmaps()
    {
        for (HBITMAP h : {large, largeGray, small, smallGray})
            if (h != reinterpret_cast<HBITMAP>(1) && h != nullptr)
                DeleteObject(h);
    }
};

const HBITMAP kUntouched = reinterpret_cast<HBITMAP>(1);

// Returns the first pixel in memory, or 0 when the bitmap is not a 32-bit DIB section. The
// expected pixels compared with it are nonzero, so an unreadable bitmap fails the check.
uint32_t FirstPixel(HBITMAP h)
{
    std::vector<uint32_t> bits = Bits(h);
    return bits.empty() ? 0 : bits[0];
}

}  // namespace

// Checks which output each image of an icon resource lands in, its colour and gray pixel, and that
// nothing else stays allocated. Afterwards it repeats one icon without premultiplying and tries an
// id that has no resource.
TEST(AlphaToolBarBitmaps, FilesEachImageByWidth)
{
    struct Case {
        UINT id;
        int largeWidth;  // 0: not written
        uint32_t large, largeGray;
        int smallWidth;
        uint32_t small, smallGray;
    };
    // The large pixel of IDI_TB_BOTH is red 200, green 80, blue 40 at alpha 204. Scaling by
    // 204/255 gives 160, 64, 32, hence 0xCCA04020. Its gray 111 scales to 88.8 and is cut, not
    // rounded, to 88, hence 0xCC585858. The same cut turns the 22.999 of the gray 23 icon into 22,
    // or 0x16.
    const Case cases[] = {
        // 204-alpha pixel premultiplied; gray (G*.587 + B*.114) + R*.299 = 111, then premultiplied.
        {IDI_TB_BOTH, 32, 0xCCA04020, 0xCC585858, 16, 0x990C4878, 0x993B3B3B},
        {IDI_TB_SMALL, 0, 0, 0, 16, 0xFF3CC80A, 0xFF888888},
        // 23, 23, 23 sums to 22.999... in this order.
        {IDI_TB_GRAY23, 0, 0, 0, 16, 0xFF171717, 0xFF161616},
        // 48 is not handed out, 24 counts as large, the second 16 replaces the first.
        {IDI_TB_ODD, 24, 0xFF1E5A5A, 0xFF484848, 16, 0xFF781446, 0xFF373737},
        {IDI_TB_OUTSIDE, 0, 0, 0, 0, 0, 0},
    };
    TestBar bar;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        int before = LiveGdiObjects();
        {
            // This block must end before the objects are counted again: b then has deleted what it
            // was handed, and a remaining difference is something BuildBitmaps kept.
            BuiltBitmaps b;
            b.ok = bar.BuildBitmaps(GetModuleHandleA(nullptr), c.id, "TICON", b.large, b.largeGray,
                                    b.small, b.smallGray, TRUE);
            // Expected for IDI_TB_OUTSIDE too, although it fills no output: success does not
            // promise that an image was delivered.
            EXPECT_TRUE(b.ok);
            if (c.largeWidth == 0) {
                EXPECT_EQ(kUntouched, b.large);
                EXPECT_EQ(kUntouched, b.largeGray);
            } else {
                EXPECT_EQ(c.largeWidth, BitmapWidth(b.large));
                EXPECT_EQ(c.large, FirstPixel(b.large));
                EXPECT_EQ(c.largeGray, FirstPixel(b.largeGray));
            }
            if (c.smallWidth == 0) {
                EXPECT_EQ(kUntouched, b.small);
            } else {
                EXPECT_EQ(c.smallWidth, BitmapWidth(b.small));
                EXPECT_EQ(c.small, FirstPixel(b.small));
                EXPECT_EQ(c.smallGray, FirstPixel(b.smallGray));
            }
        }
        // Replaced images and other widths are not left behind.
        EXPECT_EQ(before, LiveGdiObjects());
    }

    // With the last argument FALSE the colours stay as stored: red 200, green 80, blue 40 and gray
    // 111 (0x6F), each still with alpha 204.
    BuiltBitmaps unpremultiplied;
    EXPECT_TRUE(bar.BuildBitmaps(GetModuleHandleA(nullptr), IDI_TB_BOTH, "TICON",
                                 unpremultiplied.large, unpremultiplied.largeGray,
                                 unpremultiplied.small, unpremultiplied.smallGray, FALSE));
    EXPECT_EQ(0xCCC85028u, FirstPixel(unpremultiplied.large));
    EXPECT_EQ(0xCC6F6F6Fu, FirstPixel(unpremultiplied.largeGray));

    // A failed call must leave the outputs as they were, since a caller cannot tell a stale handle
    // from a new one.
    BuiltBitmaps missing;
    EXPECT_FALSE(bar.BuildBitmaps(GetModuleHandleA(nullptr), 7777, "TICON", missing.large,
                                  missing.largeGray, missing.small, missing.smallGray, TRUE));
    EXPECT_EQ(kUntouched, missing.large);
    EXPECT_EQ(kUntouched, missing.small);
}

TEST(AlphaToolBarStrings, CopiesExactlyTheStringAndCutsAtTheLineFeed)
{
    TestBar bar;
    HINSTANCE hSelf = GetModuleHandleA(nullptr);
    // A null buffer only asks for the length, without the terminator: 4 for "Open", 1 for the line
    // feed and 11 for "Open a file" make 16.
    int n = bar.ExtractString(hSelf, IDS_TB_OPEN, nullptr);
    ASSERT_EQ(16, n);
    // Room for 16 characters and the terminator, followed by 8 guard characters that must survive
    // the copy.
    std::vector<char> buffer(n + 1 + 8, '#');
    EXPECT_EQ(n, bar.ExtractString(hSelf, IDS_TB_OPEN, buffer.data()));
    EXPECT_STREQ("Open\nOpen a file", buffer.data());
    EXPECT_EQ(std::string(8, '#'), std::string(buffer.data() + n + 1, 8))
        << "wrote past length + 1";
    // Cuts in place by ending the string at the line feed; the buffer itself is not replaced.
    bar.FixString(buffer.data());
    EXPECT_STREQ("Open", buffer.data());

    // Id 0 and an id without a string both count as length 0, with or without a buffer.
    EXPECT_EQ(0, bar.ExtractString(hSelf, 0, buffer.data()));
    EXPECT_EQ(0, bar.ExtractString(hSelf, 31999, nullptr));
}

// Follows the records from SetResourceInfo through the global helper's lookup to the end of the
// bar. The bar owns the bitmaps and the helper only hands out the same handles, so the lookup has
// to stop working when the bar goes away.
TEST(AlphaToolBar, BuildsRecordsAndLendsThemToTheWell)
{
    // Declared outside the block because the lookup is tried again after the host is destroyed.
    HBITMAP hSmall = nullptr;
    HBITMAP hGray = nullptr;
    {
        BarHost host;
        TestBar& bar = host.bar;
        TBUTTONINFO* pFind = bar.Record(kCmdFind);
        ASSERT_NE(nullptr, pFind);
        EXPECT_STREQ("Find", pFind->pszText);
        EXPECT_EQ(20, pFind->sizeText.cx);
        EXPECT_EQ(0, pFind->nIndex);
        EXPECT_NE(nullptr, pFind->hLargeBitmap);
        // BuildBitmaps delivers only large and small images, so nothing fills the medium one.
        EXPECT_EQ(nullptr, pFind->hMediumBitmap);
        EXPECT_STREQ("Open", bar.Record(kCmdOpen)->pszText);
        EXPECT_FALSE(bar.Record(kCmdOpen)->bRemovable);
        EXPECT_TRUE(bar.Record(kCmdSave)->bNoSelectiveText);
        EXPECT_EQ(7u, bar.Record(kCmdSave)->dwData);
        EXPECT_EQ(nullptr, bar.Record(kCmdSave)->hLargeBitmap);
        EXPECT_EQ(nullptr, bar.Record(kCmdPaste)->pszText);
        EXPECT_EQ(0, bar.Record(kCmdPaste)->sizeText.cx);
        EXPECT_EQ(4, bar.Record(kCmdPaste)->nIndex);
        EXPECT_EQ((UINT)TBSTATE_ENABLED, pFind->nState);
        // The default bar takes the definitions whose fifth field is TRUE, in table order: Find,
        // Save and Print.
        ASSERT_EQ(3, bar.m_arrDefaultBar.GetSize());
        EXPECT_EQ((UINT)kCmdPrint, bar.m_arrDefaultBar[2]);
        EXPECT_TRUE(bar.m_bAlphaActive);
        // SetResourceInfo prepares records and the default list but adds no buttons; that is left
        // to ResetToolBar.
        EXPECT_EQ(0, bar.SendMessage(TB_BUTTONCOUNT));

        EXPECT_EQ(1, bar.RegistrationsInWell());
        ASSERT_TRUE(glAlphaHelper.GetBitmapFromCommand(kCmdFind, hSmall, hGray));
        // Equal handles, not equal pixels: the helper must return the record's own bitmaps and not
        // copies.
        EXPECT_EQ(pFind->hSmallBitmap, hSmall);
        EXPECT_EQ(pFind->hSmallGrayBitmap, hGray);

        // A second call frees the first call's records and registers the map once.
        int live = LiveGdiObjects();
        // The same definitions are loaded again, so an unchanged object count means that as many
        // bitmaps were freed as were created.
        HINSTANCE hSelf = GetModuleHandleA(nullptr);
        bar.SetResourceInfo(hSelf, hSelf, const_cast<BARRESOURCEINFO*>(kDefinitions), 5, "TICON",
                            ALPHABAR_SMALL, ALPHABAR_NOTEXT);
        EXPECT_EQ(live, LiveGdiObjects());
        EXPECT_EQ(1, bar.RegistrationsInWell());
        EXPECT_EQ(3, bar.m_arrDefaultBar.GetSize());
        EXPECT_EQ(5, bar.m_mapButtons.GetCount());
    }
    // The bar must take its map out of the shared array when it is destroyed, or this lookup would
    // reach freed records.
    EXPECT_FALSE(glAlphaHelper.GetBitmapFromCommand(kCmdFind, hSmall, hGray));
}

// Two definitions share one command here. The object count of a bar that has only the second
// definition serves as the reference, so bitmaps of the replaced first one would show as a
// surplus.
TEST(AlphaToolBar, ALaterDefinitionOfACommandReplacesAndFreesTheEarlierOne)
{
    const BARRESOURCEINFO twice[] = {
        {kCmdFind, IDI_TB_BOTH, IDS_TB_FIND, 0, TRUE, FALSE, TRUE, 0, 0},
        {kCmdFind, IDI_TB_SMALL, IDS_TB_PRINT, 0, FALSE, FALSE, TRUE, 0, 0},
    };
    const BARRESOURCEINFO once[] = {
        {kCmdFind, IDI_TB_SMALL, IDS_TB_PRINT, 0, FALSE, FALSE, TRUE, 0, 0}};
    // Measured while the reference host is alive; the block then destroys it, so the second host
    // is counted alone.
    int liveOnce;
    {
        BarHost host(once, 1);
        liveOnce = LiveGdiObjects();
    }
    BarHost host(twice, 2);
    EXPECT_EQ(liveOnce, LiveGdiObjects());
    TBUTTONINFO* pInfo = host.bar.Record(kCmdFind);
    ASSERT_NE(nullptr, pInfo);
    EXPECT_STREQ("Print", pInfo->pszText);
    // The surviving record carries the position of the later definition, so nIndex can have gaps
    // when commands repeat.
    EXPECT_EQ(1, pInfo->nIndex);
    // The later icon has no 32-pixel image, so a handle here would be left over from the first
    // definition.
    EXPECT_EQ(nullptr, pInfo->hLargeBitmap);
}

// Lays out the same buttons in several combinations of label mode and icon size, and compares the
// records, the control's rectangles, the image list and the bar's own height.
TEST(AlphaToolBar, SizesButtonsForEachLabelModeAndIconSize)
{
    struct Case {
        ALPHABARSIZE size;
        ALPHABARTEXTPOS pos;
        int findWidth, saveWidth, pasteWidth, height;
    };
    const int cyMenu = GetSystemMetrics(SM_CYMENU);
    // With the label below, the width is the larger of icon and text plus 8: Save is 60 + 8 = 68,
    // Paste 32 + 8 = 40. With the label on the right it is icon + text + 16: Find is 32 + 20 + 16
    // = 68. Selective text shrinks Save to 16 + 8 = 24 because it opts out, while Paste, which
    // merely has no text, keeps 16 + 16 = 32. Without labels a button is the icon plus 10 each
    // way.
    const Case cases[] = {
        {ALPHABAR_LARGE, ALPHABAR_TEXTBOTTOM, 40, 68, 40, 36 + cyMenu},
        {ALPHABAR_SMALL, ALPHABAR_TEXTBOTTOM, 28, 68, 24, 20 + cyMenu},
        {ALPHABAR_LARGE, ALPHABAR_TEXTRIGHT, 68, 108, 48, 40},
        {ALPHABAR_SMALL, ALPHABAR_SELECTIVETEXT, 52, 24, 32, 24},
        {ALPHABAR_LARGE, ALPHABAR_NOTEXT, 42, 42, 42, 42},
        {ALPHABAR_SMALL, ALPHABAR_NOTEXT, 26, 26, 26, 26},
    };
    BarHost host;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " mode " << c.pos);
        host.Reset({kCmdFind, 0, kCmdSave, kCmdPaste}, c.size, c.pos);
        EXPECT_EQ(c.findWidth, host.bar.Record(kCmdFind)->nWidth);
        EXPECT_EQ(c.findWidth, host.bar.ItemRect(kCmdFind).Width());
        EXPECT_EQ(c.saveWidth, host.bar.ItemRect(kCmdSave).Width());
        EXPECT_EQ(c.pasteWidth, host.bar.ItemRect(kCmdPaste).Width());
        EXPECT_EQ(c.height, host.bar.ItemRect(kCmdFind).Height());
        // Records that are not on the bar are sized too.
        EXPECT_NE(0, host.bar.Record(kCmdOpen)->nWidth);

        int cx = 0, cy = 0;
        // The image list is what gives the control its basic button size, so its dimensions are
        // checked along with the buttons.
        ASSERT_NE(nullptr, host.bar.m_pTempImageList);
        ImageList_GetIconSize(host.bar.m_pTempImageList->GetSafeHandle(), &cx, &cy);
        if (c.pos == ALPHABAR_NOTEXT) {
            EXPECT_EQ(c.size, cx);
            EXPECT_EQ(c.size, cy);
        } else {
            // The average runs over all five records, including Open and Print, which are not on
            // this bar, and the integer division drops the remainder. The height is 10 less than
            // the button: 30 for the 40-pixel buttons with large icons and text on the right.
            int total = 0;
            for (UINT id : {kCmdFind, kCmdSave, kCmdOpen, kCmdPrint, kCmdPaste})
                total += host.bar.Record(id)->nWidth;
            EXPECT_EQ(total / 5, cx);
            EXPECT_EQ(c.height - 10, cy);
        }
        // The frame lays the bar out at its new height.
        CRect rectBar;
        // The bar's window is 4 pixels taller than its buttons, so 40-pixel buttons give a
        // 44-pixel bar.
        host.bar.GetWindowRect(&rectBar);
        EXPECT_EQ(c.height + 4, rectBar.Height());
    }
    // The separator comes back as command 0 at its own place, so this list can be handed to Reset
    // again.
    EXPECT_EQ((std::vector<UINT>{kCmdFind, 0, kCmdSave, kCmdPaste}), host.bar.Commands());
}

// Each button of a bar as the control reports it: command, style, state and place.
std::vector<std::vector<LONG>> BarButtons(TestBar& bar)
{
    std::vector<std::vector<LONG>> all;
    for (int i = 0; i < (int)bar.SendMessage(TB_BUTTONCOUNT); ++i) {
        TBBUTTON button = bar.RawButton(i);
        CRect rect(0, 0, 0, 0);
        // Asked by index, because a layout may hold the same command several times and a lookup by
        // command would keep returning the first.
        bar.SendMessage(TB_GETITEMRECT, i, (LPARAM)&rect);
        all.push_back({button.idCommand, button.fsStyle, button.fsState, rect.left, rect.top,
                       rect.right, rect.bottom});
    }
    return all;
}

// A layout of several hundred buttons, with commands first met late and met again later, ends
// up exactly as its buttons given to the control in one call, each command's first button then
// sized: in every label mode and icon size, and wrapped.
TEST(AlphaToolBar, ALongLayoutEndsUpAsItsButtonsAddedAtOnce)
{
    std::vector<UINT> layout;
    // Each third entry is a separator; the others get distinct ids without a record, for instance
    // 40200 at entry 1.
    for (UINT i = 0; i < 700; ++i)
        layout.push_back(i % 3 == 0 ? 0 : kCmdUnknown + i);
    const UINT early[] = {kCmdFind, kCmdSave, kCmdOpen};
    const UINT late[] = {kCmdPrint, kCmdPaste, kCmdFind, kCmdSave};
    // Puts a defined command at entries 0, 37, 74 and so on up to 666. Up to 481 they cycle
    // through Find, Save and Open; from 518 on the late list is used, so Print first appears at
    // 592 and Paste at 629, while Save returns at 555.
    for (UINT i = 0; i < 700; i += 37)
        layout[i] = i < 500 ? early[i / 37 % 3] : late[i / 37 % 4];
    struct Case {
        ALPHABARSIZE size;
        ALPHABARTEXTPOS pos;
        bool wrap;
    };
    const Case cases[] = {
        {ALPHABAR_LARGE, ALPHABAR_TEXTBOTTOM, false},
        {ALPHABAR_SMALL, ALPHABAR_TEXTBOTTOM, false},
        {ALPHABAR_LARGE, ALPHABAR_TEXTRIGHT, false},
        {ALPHABAR_SMALL, ALPHABAR_TEXTRIGHT, true},
        {ALPHABAR_LARGE, ALPHABAR_SELECTIVETEXT, true},
        {ALPHABAR_SMALL, ALPHABAR_SELECTIVETEXT, false},
        {ALPHABAR_LARGE, ALPHABAR_NOTEXT, false},
        {ALPHABAR_SMALL, ALPHABAR_NOTEXT, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "size " << c.size << " mode " << c.pos << " wrap " << c.wrap);
        BarHost host;
        // The style has to be set before the layout is loaded, so that the rows are broken while
        // the bar is being filled.
        if (c.wrap)
            host.bar.ModifyStyle(0, TBSTYLE_WRAPABLE);
        // A short first layout gives Save and Print states that differ from the default. The long
        // layout that replaces it has to carry them over, even to buttons deep in the list.
        host.Reset({kCmdSave, kCmdPrint}, c.size, c.pos);
        host.bar.SendMessage(TB_SETSTATE, kCmdSave, MAKELONG(TBSTATE_CHECKED, 0));
        host.bar.SendMessage(TB_SETSTATE, kCmdPrint, MAKELONG(0, 0));
        host.Reset(layout, c.size, c.pos);
        const std::vector<std::vector<LONG>> loaded = BarButtons(host.bar);
        ASSERT_EQ(layout.size(), loaded.size());
        EXPECT_EQ(layout, host.bar.Commands());

        // Copies of the loaded buttons are kept, the bar is emptied, and the copies are added back
        // in a single call. That result is the reference for the incremental loading.
        std::vector<TBBUTTON> buttons;
        for (size_t i = 0; i < layout.size(); ++i)
            buttons.push_back(host.bar.RawButton(int(i)));
        while (host.bar.SendMessage(TB_BUTTONCOUNT) > 0)
            host.bar.SendMessage(TB_DELETEBUTTON, 0);
        host.bar.SendMessage(TB_ADDBUTTONSA, buttons.size(), (LPARAM)buttons.data());
        std::vector<UINT> sized;
        // Sizes one button per command. Separators and unknown ids have no record and keep the
        // control's width, and a repeated command is skipped because the message addresses a
        // button by id and reaches the first one.
        for (UINT id : layout) {
            TBUTTONINFO* pInfo = host.bar.Record(id);
            if (pInfo == nullptr || std::find(sized.begin(), sized.end(), id) != sized.end())
                continue;
            sized.push_back(id);
            TBBUTTONINFOA info = {};
            info.cbSize = sizeof(info);
            info.dwMask = TBIF_SIZE;
            info.cx = WORD(pInfo->nWidth);
            host.bar.SendMessage(TB_SETBUTTONINFOA, id, (LPARAM)&info);
        }
        const std::vector<std::vector<LONG>> expected = BarButtons(host.bar);
        // Must hold before the comparison below, because std::mismatch is given no end for the
        // second range.
        ASSERT_EQ(expected.size(), loaded.size());
        const auto differ = std::mismatch(loaded.begin(), loaded.end(), expected.begin());
        EXPECT_TRUE(differ.first == loaded.end())
            << "first difference at button " << (differ.first - loaded.begin());
        // Save first at 37 and again at 555, Print only at 592; a row may end at any of them.
        EXPECT_EQ(TBSTATE_CHECKED, loaded[37][2] & ~TBSTATE_WRAP);
        // Both Save buttons carry the state set before the reload, not just the first one.
        EXPECT_EQ(TBSTATE_CHECKED, loaded[555][2] & ~TBSTATE_WRAP);
        EXPECT_EQ(0, loaded[592][2] & ~TBSTATE_WRAP);
        // Element 4 is the top edge, so this shows that the bar really wrapped and the case did
        // not pass as a single row.
        if (c.wrap) {
            EXPECT_LT(loaded.front()[4], loaded.back()[4]);
        }
    }
}

// Strings the host gave the control itself leave the button height of the label mode alone.
TEST(AlphaToolBar, ControlStringsKeepTheButtonHeight)
{
    BarHost host;
    // With wParam 0 the last argument points to a list of strings, which ends with an extra
    // terminator; hence the explicit \0 before the literal's own.
    host.bar.SendMessage(TB_ADDSTRINGA, 0, (LPARAM) "Label\0");
    host.Reset({kCmdFind, 0, kCmdSave}, ALPHABAR_LARGE, ALPHABAR_TEXTRIGHT);
    EXPECT_EQ(40, host.bar.ItemRect(kCmdFind).Height());
    // The high word is the height. The expected 40 is the 32-pixel icon plus 8, as for a bar
    // without control strings.
    EXPECT_EQ(40, HIWORD(host.bar.SendMessage(TB_GETBUTTONSIZE)));
}

TEST(AlphaToolBar, ResetKeepsButtonStatesAndCopesWithUnknownAndMissingLists)
{
    BarHost host;
    host.Reset({kCmdFind, kCmdSave}, ALPHABAR_LARGE, ALPHABAR_TEXTBOTTOM);
    // Sets only the checked bit and thereby clears the enabled bit, so the later check shows that
    // the whole state is carried over, not just the check mark.
    host.bar.SendMessage(TB_SETSTATE, kCmdSave, MAKELONG(TBSTATE_CHECKED, 0));
    host.Reset({kCmdSave, kCmdUnknown, 0}, ALPHABAR_LARGE, ALPHABAR_TEXTRIGHT);
    EXPECT_EQ(TBSTATE_CHECKED, host.bar.SendMessage(TB_GETSTATE, kCmdSave));
    // A command without a record still gets a button: enabled, with a plain style and its own id.
    TBBUTTON unknown = host.bar.RawButton(1);
    EXPECT_EQ((int)kCmdUnknown, unknown.idCommand);
    EXPECT_EQ(TBSTATE_ENABLED, unknown.fsState);
    EXPECT_EQ(0, unknown.fsStyle);
    EXPECT_EQ(TBSTYLE_SEP, host.bar.RawButton(2).fsStyle);

    // A null list empties the bar and is not taken as a request for the default buttons.
    host.bar.ResetToolBar(nullptr, ALPHABAR_SMALL, ALPHABAR_TEXTRIGHT);
    EXPECT_EQ(0, host.bar.SendMessage(TB_BUTTONCOUNT));

    // Labels without any definition: the image list takes the icon size.
    TestBar lone;
    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "lone", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 100)));
    ASSERT_TRUE(lone.Create(frame));
    // The count of 0 leaves no records, so there are no widths to average for the image list. It
    // has to fall back to the icon size, 32, instead of dividing by zero.
    lone.SetResourceInfo(nullptr, nullptr, const_cast<BARRESOURCEINFO*>(kDefinitions), 0, "TICON",
                         ALPHABAR_LARGE, ALPHABAR_TEXTBOTTOM);
    CArray<UINT, UINT> list;
    list.Add(kCmdUnknown);
    lone.ResetToolBar(&list, ALPHABAR_LARGE, ALPHABAR_TEXTBOTTOM);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(lone.m_pTempImageList->GetSafeHandle(), &cx, &cy);
    EXPECT_EQ(32, cx);
    lone.DestroyWindow();
    frame->DestroyWindow();
}

namespace {

// Every pixel of the s x s icon at (x, y) is the exact blend over what the control drew there,
// and the pixels just left of and above it are left alone.
void ExpectIcon(const Surface& painted, const Surface& face, int x, int y, int s, uint32_t pixel,
                BYTE opacity)
{
    // Mismatches are counted and reported once, since a misplaced icon would otherwise produce
    // hundreds of failures.
    int wrong = 0;
    for (int j = 0; j < s; ++j)
        for (int i = 0; i < s; ++i)
            wrong += painted.color(x + i, y + j) !=
                     ExpectedBlend(face.color(x + i, y + j), pixel, opacity);
    EXPECT_EQ(0, wrong) << "icon at " << x << "," << y << " opacity " << int(opacity);
    // One probe beside the middle of the left edge and one above the middle of the top edge; they
    // notice an icon drawn too large or too far up or left.
    EXPECT_EQ(face.color(x - 1, y + s / 2), painted.color(x - 1, y + s / 2));
    EXPECT_EQ(face.color(x + s / 2, y - 1), painted.color(x + s / 2, y - 1));
    if (wrong)
        quarn::test::SaveForCurrentTest(painted, "painted");
}

// What differs between the two captures, outside `exclude`.
CRect ChangedArea(const Surface& a, const Surface& b, const CRect& within, const CRect& exclude)
{
    // Starts empty and grows by one-pixel rectangles. Joining an empty rectangle yields the other
    // one, so the result is the tight bounds of the changes, or empty when there are none.
    CRect changed(0, 0, 0, 0);
    for (int y = within.top; y < within.bottom; ++y)
        for (int x = within.left; x < within.right; ++x) {
            if (exclude.PtInRect(CPoint(x, y)) || a.color(x, y) == b.color(x, y))
                continue;
            changed |= CRect(x, y, x + 1, y + 1);
        }
    return changed;
}

}  // namespace

// Puts one button in each visible state and checks image, opacity and offset against an exact
// blend. The background comes from painting the same bar with alpha drawing switched off, so the
// control's own face does not have to be predicted.
TEST(AlphaToolBarPaint, BlendsEachStateAtItsOpacity)
{
    BarHost host;
    TestBar& bar = host.bar;
    host.Reset({kCmdFind, kCmdOpen, kCmdPaste, kCmdSave, kCmdPrint}, ALPHABAR_SMALL,
               ALPHABAR_NOTEXT);
    bar.SendMessage(TB_SETSTATE, kCmdPaste, MAKELONG(TBSTATE_ENABLED | TBSTATE_PRESSED, 0));
    // State 0 lacks the enabled bit, which makes Save the disabled button.
    bar.SendMessage(TB_SETSTATE, kCmdSave, MAKELONG(0, 0));
    bar.SendMessage(TB_SETSTATE, kCmdPrint, MAKELONG(TBSTATE_ENABLED | TBSTATE_CHECKED, 0));
    // The hot item is given by index, and 1 is Open in this layout.
    bar.SendMessage(TB_SETHOTITEM, 1);

    // The states must all be set by now: both captures have to show the same faces, or the blend
    // would be computed over the wrong background.
    bar.m_bAlphaActive = FALSE;
    std::unique_ptr<Surface> face = Paint(bar);
    bar.m_bAlphaActive = TRUE;
    std::unique_ptr<Surface> painted;
    {
        BlendCounter counter;
        painted = Paint(bar);
        // One blend per button; a second pass over an icon would also change its opacity.
        EXPECT_EQ(5, counter.calls());
    }

    struct Expect {
        UINT id;
        uint32_t pixel;
        BYTE opacity;
        int shift;
    };
    // Pixels are the premultiplied small images, so Find, Open and Paste share one value. Pressed
    // and checked buttons move their icon by one pixel right and down.
    const Expect expects[] = {
        {kCmdFind, 0x990C4878, 180, 0},   // idle
        {kCmdOpen, 0x990C4878, 255, 0},   // hot
        {kCmdPaste, 0x990C4878, 255, 1},  // pressed
        {kCmdSave, 0xFF888888, 160, 0},   // disabled: the gray image
        {kCmdPrint, 0xFF171717, 255, 1},  // checked
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.id);
        CRect rect = bar.ItemRect(e.id);
        // An unlabelled button is the icon plus 10 pixels, which leaves a margin of 5 on each
        // side. The pressed Paste icon therefore starts 6 pixels in.
        ExpectIcon(*painted, *face, rect.left + 5 + e.shift, rect.top + 5 + e.shift, 16, e.pixel,
                   e.opacity);
    }
}

// Compares the painted bar with the same bar painted without alpha drawing. Whatever differs
// outside the icon's square must be the label, so its place can be checked without knowing the
// glyphs.
TEST(AlphaToolBarPaint, PlacesIconsAndLabelsForEachMode)
{
    BarHost host;
    TestBar& bar = host.bar;
    const int cyMenu = GetSystemMetrics(SM_CYMENU);
    for (ALPHABARTEXTPOS pos :
         {ALPHABAR_NOTEXT, ALPHABAR_TEXTBOTTOM, ALPHABAR_TEXTRIGHT, ALPHABAR_SELECTIVETEXT}) {
        SCOPED_TRACE(pos);
        host.Reset({kCmdFind, kCmdSave, kCmdPaste}, ALPHABAR_LARGE, pos);
        bar.m_bAlphaActive = FALSE;
        std::unique_ptr<Surface> face = Paint(bar);
        bar.m_bAlphaActive = TRUE;
        std::unique_ptr<Surface> painted;
        {
            // Save has no 32-pixel image: nothing is blended for it.
            BlendCounter counter;
            painted = Paint(bar);
            // The two blends are Find and Paste.
            EXPECT_EQ(2, counter.calls());
        }

        // With the label below, Find is 40 wide and 36 + cyMenu high, so (40 - 32) / 2 and the
        // subtraction from the bottom both put the icon 4 pixels in. Without a label the 42-pixel
        // button gives 5.
        auto iconAt = [&](const CRect& r) {
            return pos == ALPHABAR_NOTEXT ? CPoint(r.left + (r.Width() - 32) / 2, r.top + 5)
                   : pos == ALPHABAR_TEXTBOTTOM
                       ? CPoint(r.left + (r.Width() - 32) / 2, r.bottom - cyMenu - 32)
                       : CPoint(r.left + 4, r.top + 4);
        };
        CRect find = bar.ItemRect(kCmdFind);
        CPoint icon = iconAt(find);
        ExpectIcon(*painted, *face, icon.x, icon.y, 32, 0xCCA04020, 180);

        // The icon's square is excluded, so what remains changed inside the button is the label.
        CRect label = ChangedArea(*painted, *face, find, CRect(icon, CSize(32, 32)));
        if (pos == ALPHABAR_NOTEXT) {
            EXPECT_TRUE(label.IsRectEmpty());
        } else if (pos == ALPHABAR_TEXTBOTTOM) {
            // The label has the bottom cyMenu pixels to itself, and Find's text is 20 pixels wide;
            // a wider or higher change would mean stray drawing.
            EXPECT_GE(label.top, find.bottom - cyMenu);
            EXPECT_LE(label.Width(), 20);
            EXPECT_FALSE(label.IsRectEmpty());
        } else {
            // The label begins after the icon, its 4-pixel margin and a gap of 4, which is 40
            // pixels from the left edge.
            EXPECT_GE(label.left, find.left + 32 + 8);
            EXPECT_FALSE(label.IsRectEmpty());
        }
        // No label without text, nor for a button kept out of selective text.
        CRect paste = bar.ItemRect(kCmdPaste);
        EXPECT_TRUE(
            ChangedArea(*painted, *face, paste, CRect(iconAt(paste), CSize(32, 32))).IsRectEmpty());
        CRect save = bar.ItemRect(kCmdSave);
        // The empty exclusion rectangle contains no point, so the whole button is searched.
        CRect saveLabel = ChangedArea(*painted, *face, save, CRect(0, 0, 0, 0));
        // Save has no 32-pixel icon: only a label changes it.
        EXPECT_EQ(pos == ALPHABAR_TEXTBOTTOM || pos == ALPHABAR_TEXTRIGHT,
                  !saveLabel.IsRectEmpty());
    }
}

// Paints the same label enabled and disabled. The enabled one must show black text, the disabled
// one must contain the highlight colour that the embossed look adds.
TEST(AlphaToolBarPaint, DisabledLabelsAreEmbossed)
{
    BarHost host;
    host.Reset({kCmdFind}, ALPHABAR_LARGE, ALPHABAR_TEXTRIGHT);
    std::unique_ptr<Surface> enabled = Paint(host.bar);
    host.bar.SendMessage(TB_SETSTATE, kCmdFind, 0);
    std::unique_ptr<Surface> disabled = Paint(host.bar);
    CRect find = host.bar.ItemRect(kCmdFind);
    int black = 0, highlight = 0;
    // Starts 40 pixels in, where the label begins, to keep the icon's pixels out of both counts.
    for (int y = find.top; y < find.bottom; ++y)
        for (int x = find.left + 40; x < find.right; ++x) {
            black += enabled->color(x, y) == RGB(0, 0, 0);
            highlight += disabled->color(x, y) == GetSysColor(COLOR_BTNHIGHLIGHT);
        }
    EXPECT_GT(black, 20);
    EXPECT_GT(highlight, 20);
}

// Installs a skin object shared by all bars and checks the arguments it receives for an enabled
// and a disabled button. The order of teardown matters: the bar goes first, then the shared
// pointer is cleared, and only then is the skin destroyed.
TEST(AlphaToolBarPaint, SkinDrawsTheFaceOfEachState)
{
    ASSERT_TRUE(quarn::skin::RegisterServer());
    // MFC needs its control container enabled before a window can host an ActiveX control.
    AfxEnableControlContainer();
    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "skin host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 200)));
    CWbocx skin;
    ASSERT_TRUE(skin.Create(nullptr, "skin", WS_CHILD, CRect(0, 0, 10, 10), frame, 1001));
    CAlphaHelper::SetSkinObject(&skin);
    {
        TestBar bar;
        ASSERT_TRUE(bar.Create(frame));
        HINSTANCE hSelf = GetModuleHandleA(nullptr);
        quarn::skin::TakeCallLog(skin);
        bar.SetResourceInfo(hSelf, hSelf, const_cast<BARRESOURCEINFO*>(kDefinitions), 5, "TICON",
                            ALPHABAR_SMALL, ALPHABAR_NOTEXT);
        // The bar has to exclude its own window from the skin during SetResourceInfo, because it
        // asks the skin for the button faces itself.
        EXPECT_TRUE(quarn::skin::IsExcluded(skin, bar.GetSafeHwnd()));
        CArray<UINT, UINT> list;
        list.Add(kCmdFind);
        list.Add(kCmdSave);
        bar.ResetToolBar(&list, ALPHABAR_SMALL, ALPHABAR_NOTEXT);
        bar.SendMessage(TB_SETSTATE, kCmdSave, 0);
        // The result is dropped on purpose: the log taken after Paint is the one to be searched.
        quarn::skin::TakeCallLog(skin);
        Paint(bar);
        CRect find = bar.ItemRect(kCmdFind);
        CRect save = bar.ItemRect(kCmdSave);
        char expected[256];
        // The first I2 after the rectangle varies with the state: 0 for the enabled Find, 2 for
        // the disabled Save below. The text stops after the second I2, so later arguments are left
        // open.
        std::snprintf(expected, sizeof(expected),
                      "DrawSkinnedItemEx#48(I4:-1,PI4:[%ld,%ld,%ld,%ld],I2:0,I2:2,", find.left,
                      find.top, find.right, find.bottom);
        std::string log = quarn::skin::TakeCallLog(skin);
        EXPECT_NE(std::string::npos, log.find(expected)) << log;
        std::snprintf(expected, sizeof(expected), "PI4:[%ld,%ld,%ld,%ld],I2:2,I2:2,", save.left,
                      save.top, save.right, save.bottom);
        EXPECT_NE(std::string::npos, log.find(expected)) << log;
        bar.DestroyWindow();
    }
    // The helper holds a pointer to the local skin object, so it must be cleared before that
    // object goes away or later bars would use it.
    CAlphaHelper::SetSkinObject(nullptr);
    skin.DestroyWindow();
    frame->DestroyWindow();
}

TEST(AlphaToolBar, RightButtonReleasePostsThePointInParentCoordinates)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP, 0, 0, 400, 200,
                                nullptr, nullptr));
    TestBar bar;
    ASSERT_TRUE(bar.Create(&parent));
    // The bar's borders are outside its client area: put the client's origin at (100, 30).
    CPoint origin(0, 0);
    bar.ClientToScreen(&origin);
    parent.ScreenToClient(&origin);
    // origin is the client area's offset while the window still sits in the parent's corner. With
    // borders of 2 pixels the window goes to 98, 28, which puts the client area at 100, 30.
    bar.SetWindowPos(nullptr, 100 - origin.x, 30 - origin.y, 200, 50,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    bar.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(5, 6));
    MSG msg;
    // The bar posts the message and does not send it, so it has to be fetched from the queue.
    ASSERT_TRUE(PeekMessageA(&msg, parent.GetSafeHwnd(), 0x040A, 0x040A, PM_REMOVE));
    // The point (5, 6) plus the origin (100, 30) is (105, 36), or 0x69 and 0x24, with y in the
    // high word.
    EXPECT_EQ(0x00240069u, (DWORD)msg.wParam);
    EXPECT_EQ(0, msg.lParam);
    bar.DestroyWindow();
    parent.DestroyWindow();
}

namespace {

// Find is disabled by its update handler, Open checked, Print enabled; Paste has only a command
// handler and Save nothing at all.
class UpdateFrame : public CFrameWnd {
public:
    // Changed by the test between updates to turn the answer for Find around.
    BOOL m_bFindEnabled = FALSE;

protected:
    afx_msg void OnUpdateFind(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bFindEnabled); }
    afx_msg void OnUpdateOpen(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    afx_msg void OnUpdatePrint(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
    // Empty, because its mere presence in the message map matters: MFC enables a command that has
    // a handler even when nothing updates it.
    afx_msg void OnPaste() {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(UpdateFrame, CFrameWnd)
    ON_UPDATE_COMMAND_UI(kCmdFind, OnUpdateFind)
    ON_UPDATE_COMMAND_UI(kCmdOpen, OnUpdateOpen)
    ON_UPDATE_COMMAND_UI(kCmdPrint, OnUpdatePrint)
    ON_COMMAND(kCmdPaste, OnPaste)
END_MESSAGE_MAP()

}  // namespace

// Sends the idle update that MFC would send and lets the frame's message map decide each button.
// Changing a button's style makes it be inserted anew, which would lose the width set for its
// label, so the widths are compared as well.
TEST(AlphaToolBar, IdleUpdateGoesThroughTheParentsHandlersAndKeepsWidths)
{
    UpdateFrame* frame = new UpdateFrame;
    ASSERT_TRUE(frame->Create(nullptr, "update", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 200)));
    TestBar bar;
    ASSERT_TRUE(bar.Create(frame));
    HINSTANCE hSelf = GetModuleHandleA(nullptr);
    bar.SetResourceInfo(hSelf, hSelf, const_cast<BARRESOURCEINFO*>(kDefinitions), 5, "TICON",
                        ALPHABAR_LARGE, ALPHABAR_TEXTBOTTOM);
    CArray<UINT, UINT> list;
    for (UINT id : {kCmdFind, kCmdOpen, kCmdPrint, kCmdPaste, kCmdSave})
        list.Add(id);
    bar.ResetToolBar(&list, ALPHABAR_LARGE, ALPHABAR_TEXTBOTTOM);
    // Disabled beforehand, so that the handler's Enable(TRUE) has a visible effect.
    bar.SendMessage(TB_SETSTATE, kCmdPrint, 0);

    // TRUE asks for commands without any handler to be disabled. That is what switches off Save,
    // while Paste is kept by its command handler.
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_FALSE(bar.SendMessage(TB_ISBUTTONENABLED, kCmdFind));
    EXPECT_TRUE(bar.SendMessage(TB_ISBUTTONCHECKED, kCmdOpen));
    EXPECT_TRUE(bar.SendMessage(TB_ISBUTTONENABLED, kCmdPrint));
    EXPECT_TRUE(bar.SendMessage(TB_ISBUTTONENABLED, kCmdPaste));
    EXPECT_FALSE(bar.SendMessage(TB_ISBUTTONENABLED, kCmdSave));
    // Index 1 is Open; SetCheck turns its button into a check button, so the style changes and not
    // just the state.
    EXPECT_EQ(TBSTYLE_CHECK, bar.RawButton(1).fsStyle & TBSTYLE_CHECK);
    // The re-inserted buttons keep the widths of their labels.
    for (UINT id : {kCmdFind, kCmdOpen, kCmdPrint, kCmdSave})
        EXPECT_EQ(bar.Record(id)->nWidth, bar.ItemRect(id).Width()) << id;

    // The opposite direction: a button disabled by one update has to come back with the next and
    // still keep its width.
    frame->m_bFindEnabled = TRUE;
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(bar.SendMessage(TB_ISBUTTONENABLED, kCmdFind));
    EXPECT_EQ(bar.Record(kCmdFind)->nWidth, bar.ItemRect(kCmdFind).Width());

    // A hidden bar is left alone.
    frame->m_bFindEnabled = FALSE;
    bar.ShowWindow(SW_HIDE);
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(bar.SendMessage(TB_ISBUTTONENABLED, kCmdFind));
    bar.DestroyWindow();
    frame->DestroyWindow();
}

// Runs only as the child of AlphaToolBarRestricted.PaintsEmptyButtons.
TEST(AlphaToolBarRestrictedChild, Paint)
{
    // In a normal run alpha drawing may be active, and the printed line would say nothing about
    // the restricted case.
    if (!quarn::test::IsVersionChildRun())
        GTEST_SKIP() << "only under a version override";
    BarHost host;
    host.Reset({kCmdFind, kCmdPrint}, ALPHABAR_LARGE, ALPHABAR_TEXTBOTTOM);
    BlendCounter counter;
    std::unique_ptr<Surface> painted = Paint(host.bar);
    // The parent test searches for this exact text, so the format must change in both places
    // together.
    std::printf("active=%d blends=%d buttons=%d\n", host.bar.m_bAlphaActive ? 1 : 0,
                counter.calls(), int(host.bar.SendMessage(TB_BUTTONCOUNT)));
    // Pushes the line out of the buffer at once, so it is in the captured output however the
    // process ends.
    std::fflush(stdout);
}

// Runs this program again under an overridden Windows version and reads the line its child test
// prints. There the bar must still hold its two buttons but draw them without blending.
TEST(AlphaToolBarRestricted, PaintsEmptyButtons)
{
    // The child run must not start further children.
    if (quarn::test::IsVersionChildRun())
        GTEST_SKIP();
    std::string output;
    // The name must match the child test above exactly, since it selects what the second process
    // runs.
    EXPECT_EQ(0, quarn::test::RunSelfWithWindowsVersion("nt40", "AlphaToolBarRestrictedChild.Paint",
                                                        &output))
        << output;
    EXPECT_NE(std::string::npos, output.find("active=0 blends=0 buttons=2")) << output;
}

// Pins the stored bytes, not just a round trip, because layouts saved earlier must stay readable.
TEST(AlphaToolBarState, SavesTheExactLayout)
{
    quarn::test::ScratchKey key;
    BarHost host;
    const BARRESOURCEINFO numbered[] = {
        {100, IDI_TB_BOTH, 0, 0, TRUE, FALSE, TRUE, 0, 0},
        {101, IDI_TB_SMALL, 0, 0, TRUE, FALSE, TRUE, 0, 0},
    };
    HINSTANCE hSelf = GetModuleHandleA(nullptr);
    host.bar.SetResourceInfo(hSelf, hSelf, const_cast<BARRESOURCEINFO*>(numbered), 2, "TICON",
                             ALPHABAR_LARGE, ALPHABAR_TEXTRIGHT);
    host.Reset({100, 0, 101}, ALPHABAR_LARGE, ALPHABAR_TEXTRIGHT);
    ASSERT_TRUE(host.bar.SaveBarState(key.root(), key.path().c_str(), "Layout"));
    BYTE data[64];
    DWORD size = sizeof(data), type = 0;
    ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExA(key.key(), "Layout", nullptr, &type, data, &size));
    EXPECT_EQ((DWORD)REG_BINARY, type);
    // Little-endian 32-bit words: the commands 100, 0 and 101, then icon size 32 and text position
    // 2. Five words make the 20 bytes.
    const BYTE expected[20] = {100, 0, 0, 0, 0, 0, 0, 0, 101, 0, 0, 0, 32, 0, 0, 0, 2, 0, 0, 0};
    ASSERT_EQ(20u, size);
    EXPECT_EQ(0, memcmp(expected, data, 20));

    // Moves to other buttons, another size and another label mode first, so each value checked
    // after loading must come from the stored data.
    host.Reset({101}, ALPHABAR_SMALL, ALPHABAR_NOTEXT);
    EXPECT_TRUE(host.bar.LoadBarState(key.root(), key.path().c_str(), "Layout", FALSE));
    EXPECT_EQ((std::vector<UINT>{100, 0, 101}), host.bar.Commands());
    EXPECT_EQ(ALPHABAR_LARGE, host.bar.m_nBarSize);
    EXPECT_EQ(ALPHABAR_TEXTRIGHT, host.bar.m_nTextPos);
}

// A bar of 20 definitions may store 80 buttons: a layout it saved at that length loads back with
// the same buttons in the same places, and one entry more counts as missing.
TEST(AlphaToolBarState, ASavedLayoutAtTheBoundLoadsExactly)
{
    HINSTANCE hSelf = GetModuleHandleA(nullptr);
    std::vector<BARRESOURCEINFO> definitions;
    // Odd definitions have no label, so the buttons differ in width and a misplaced one changes
    // the rectangles. Only the first two, 100 and 101, belong to the default bar.
    for (UINT i = 0; i < 20; ++i)
        definitions.push_back(
            {100 + i, 0, i % 2 ? 0u : UINT(IDS_TB_SAVECOPY), 0, i < 2, FALSE, TRUE, 0, 0});
    std::vector<UINT> layout;
    // Every fourth entry is a command, the others are separators. Steps of 7 modulo 20 visit each
    // definition once in mixed order: 100, 107, 114, 101 and so on.
    for (UINT i = 0; i < 80; ++i)
        layout.push_back(i % 4 ? 0 : 100 + (i / 4 * 7) % 20);
    auto rects = [](TestBar& bar) {
        std::vector<CRect> all(bar.Commands().size());
        for (size_t i = 0; i < all.size(); ++i)
            bar.SendMessage(TB_GETITEMRECT, i, (LPARAM)&all[i]);
        return all;
    };

    quarn::test::ScratchKey key;
    BarHost host;
    host.bar.SetResourceInfo(hSelf, hSelf, definitions.data(), 20, "TICON", ALPHABAR_LARGE,
                             ALPHABAR_TEXTRIGHT);
    ASSERT_EQ(80, host.bar.GetMaxStoredButtons());
    host.Reset(layout, ALPHABAR_SMALL, ALPHABAR_TEXTRIGHT);
    const std::vector<CRect> saved = rects(host.bar);
    ASSERT_TRUE(host.bar.SaveBarState(key.root(), key.path().c_str(), "Layout"));

    // Empties the bar and changes size and mode, so nothing of the saved layout is left before
    // loading.
    host.bar.ResetToolBar(nullptr, ALPHABAR_LARGE, ALPHABAR_NOTEXT);
    EXPECT_TRUE(host.bar.LoadBarState(key.root(), key.path().c_str(), "Layout", TRUE));
    EXPECT_EQ(layout, host.bar.Commands());
    EXPECT_EQ(ALPHABAR_SMALL, host.bar.m_nBarSize);
    EXPECT_EQ(saved, rects(host.bar));

    // One more separator makes 81 entries. Saving still succeeds; it is loading that applies the
    // bound, and TRUE then brings in the default bar of 100 and 101.
    layout.insert(layout.begin(), 0);
    host.Reset(layout, ALPHABAR_SMALL, ALPHABAR_TEXTRIGHT);
    ASSERT_TRUE(host.bar.SaveBarState(key.root(), key.path().c_str(), "Layout"));
    EXPECT_FALSE(host.bar.LoadBarState(key.root(), key.path().c_str(), "Layout", TRUE));
    EXPECT_EQ((std::vector<UINT>{100, 101}), host.bar.Commands());
}

// Feeds stored values straight into the registry and checks the result and the bar that is left. A
// rejected value must act like a missing one: the last argument decides between the default bar
// and the current buttons.
TEST(AlphaToolBarState, LoadsOnlyValuesThatDescribeALayout)
{
    // Builds the raw value from 32-bit words in memory order, the form in which a bar is stored.
    auto words = [](std::initializer_list<DWORD> list) {
        std::string bytes;
        for (DWORD w : list)
            bytes.append(reinterpret_cast<const char*>(&w), 4);
        return bytes;
    };
    const std::vector<UINT> defaultBar = {kCmdFind, kCmdSave, kCmdPrint};
    // Paste is not in the default bar, so keeping the old buttons and falling back to the default
    // cannot be confused.
    const std::vector<UINT> before = {kCmdPaste};
    // Five definitions allow 64 stored buttons.
    auto layout = [&words](int nButtons) {
        // Alternates Open and separators, then adds the two closing words, size 32 and position 1,
        // which do not count as buttons.
        std::string bytes;
        for (int i = 0; i < nButtons; ++i)
            bytes += words({i % 2 ? 0u : DWORD(kCmdOpen)});
        return bytes + words({32, 1});
    };
    std::vector<UINT> atTheBound;
    for (int i = 0; i < 64; ++i)
        atTheBound.push_back(i % 2 ? 0u : UINT(kCmdOpen));
    struct Case {
        const char* name;
        bool write;
        std::string value;
        BOOL bDefaultIfMissing;
        BOOL result;
        std::vector<UINT> bar;
    };
    // A valid value ends with size 16 or 32 and a known position, so 24 and 4 are refused, as are
    // 3 bytes, too few for those two words. Two words alone are a valid empty layout. Unknown
    // commands are accepted and stay on the bar. 16382 buttons plus the two words are 16384 words,
    // exactly 64 KB. The result tells whether the stored layout was used, so it is FALSE even when
    // the default bar is put in.
    const Case cases[] = {
        {"missing, keep", false, "", FALSE, FALSE, before},
        {"missing, default", false, "", TRUE, FALSE, defaultBar},
        {"short", true, std::string("\x20\0\0", 3), TRUE, FALSE, defaultBar},
        {"size 24", true, words({kCmdOpen, 24, 1}), FALSE, FALSE, before},
        {"position 4", true, words({kCmdOpen, 32, 4}), TRUE, FALSE, defaultBar},
        {"empty layout", true, words({16, 0}), FALSE, TRUE, {}},
        {"unknown command",
         true,
         words({kCmdUnknown, 0, kCmdOpen, 16, 2}),
         FALSE,
         TRUE,
         {kCmdUnknown, 0, kCmdOpen}},
        {"at the bound", true, layout(64), FALSE, TRUE, atTheBound},
        {"over the bound, keep", true, layout(65), FALSE, FALSE, before},
        {"over the bound, default", true, layout(65), TRUE, FALSE, defaultBar},
        {"64 KB, default", true, layout(16382), TRUE, FALSE, defaultBar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new key for each case, so the cases that write nothing do not find the value of the
        // one before.
        quarn::test::ScratchKey key;
        if (c.write)
            RegSetValueExA(key.key(), "Layout", 0, REG_BINARY,
                           reinterpret_cast<const BYTE*>(c.value.data()), (DWORD)c.value.size());
        BarHost host;
        host.Reset(before, ALPHABAR_LARGE, ALPHABAR_TEXTBOTTOM);
        EXPECT_EQ(c.result, host.bar.LoadBarState(key.root(), key.path().c_str(), "Layout",
                                                  c.bDefaultIfMissing));
        EXPECT_EQ(c.bar, host.bar.Commands());
    }

    BarHost host;
    // A key that does not exist gives the default bar even though the last argument is FALSE; with
    // the same argument, a value missing from an existing key leaves the buttons alone.
    for (const char* subKey : {"", "Software\\QuarnTest\\no such key"}) {
        host.Reset(before, ALPHABAR_LARGE, ALPHABAR_TEXTBOTTOM);
        EXPECT_FALSE(host.bar.LoadBarState(HKEY_CURRENT_USER, subKey, "Layout", FALSE));
        EXPECT_EQ(defaultBar, host.bar.Commands());
    }
    host.Reset(before, ALPHABAR_LARGE, ALPHABAR_TEXTBOTTOM);
    EXPECT_FALSE(host.bar.LoadBarState(HKEY_CURRENT_USER, "Software", "", FALSE));
    EXPECT_EQ(defaultBar, host.bar.Commands());
}

// Repeats the whole life of a bar, with both icon sizes, two label modes and painting, and expects
// the number of GDI objects to stay exactly the same.
TEST(AlphaToolBar, GdiObjectsDoNotGrowOverManyBars)
{
    auto cycle = [] {
        BarHost host;
        host.Reset({kCmdFind, 0, kCmdSave, kCmdOpen, kCmdPrint, kCmdPaste}, ALPHABAR_LARGE,
                   ALPHABAR_TEXTBOTTOM);
        Paint(host.bar);
        host.Reset({kCmdFind, kCmdSave}, ALPHABAR_SMALL, ALPHABAR_TEXTRIGHT);
        Paint(host.bar);
    };
    // One cycle runs before the baseline is taken, so objects created once and then kept are not
    // counted as growth.
    cycle();
    int before = LiveGdiObjects();
    // A single object lost per cycle would add up to 1000 here.
    for (int i = 0; i < 1000; ++i)
        cycle();
    EXPECT_EQ(before, LiveGdiObjects());
}
