// Toolbar and status bar over their common controls, and the list control's image lists.
#include <afxext.h>

#include <gtest/gtest.h>

#include "gdi_testext.h"
#include "host_resource.h"

namespace {

// A plain layer window to hold the bars; not a frame, so nothing lays them out.
class BarHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_OVERLAPPEDWINDOW, 0, 0,
                                    400, 200, nullptr, nullptr));
    }
    void TearDown() override
    {
        m_host.DestroyWindow();
        AfxDeleteTempMaps();
    }

    CWnd m_host;
};

using ToolBarTest = BarHost;
using StatusBarTest = BarHost;

// Records the last command it receives.
class CommandSink : public CWnd {
public:
    UINT m_nLastCommand = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        m_nLastCommand = LOWORD(wParam);
        return TRUE;
    }
};

int ButtonWidth(CToolBar& bar, int nIndex)
{
    CRect rect;
    bar.GetItemRect(nIndex, &rect);
    return rect.Width();
}

TEST_F(ToolBarTest, LoadsTheButtonsAndSizesOfAType241Resource)
{
    CToolBar bar;
    ASSERT_TRUE(bar.Create(&m_host, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS));
    // The bar style stays out of the window; the control gets the placement styles.
    EXPECT_EQ(bar.GetBarStyle() & (CBRS_TOP | CBRS_TOOLTIPS), (DWORD)(CBRS_TOP | CBRS_TOOLTIPS));
    DWORD dwStyle = bar.GetStyle();
    EXPECT_EQ(dwStyle & (CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE),
              (DWORD)(CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE));

    ASSERT_TRUE(bar.LoadToolBar(IDR_HOST_TOOLBAR));
    EXPECT_EQ(bar.m_sizeImage, CSize(16, 16));
    EXPECT_EQ(bar.m_sizeButton, CSize(23, 23));
    ASSERT_EQ(bar.GetToolBarCtrl().GetButtonCount(), 5);

    const UINT ids[] = {ID_HOST_CMD_FIRST, ID_HOST_CMD_SECOND, 0, ID_HOST_CMD_THIRD,
                        ID_HOST_CMD_FOURTH};
    const int images[] = {0, 1, 8, 2, 3};
    for (int i = 0; i < 5; i++) {
        UINT nID, nStyle;
        int iImage;
        bar.GetButtonInfo(i, nID, nStyle, iImage);
        EXPECT_EQ(nID, ids[i]) << i;
        EXPECT_EQ(iImage, images[i]) << i;
        EXPECT_EQ(nStyle, ids[i] == 0 ? (UINT)TBBS_SEPARATOR : (UINT)TBBS_BUTTON) << i;
        EXPECT_EQ(bar.CommandToIndex(ids[i] == 0 ? 0xFFFF : ids[i]), ids[i] == 0 ? -1 : i);
    }

    EXPECT_FALSE(bar.LoadToolBar(31999));
}

// Toolbar resources are found along the resource chain; malformed ones are refused and leave
// the bar as it was.
TEST_F(ToolBarTest, ExtensionToolbarsAndMalformedResources)
{
    HMODULE hExtension = ::LoadLibraryA("qfc_testext.dll");
    ASSERT_NE(hExtension, nullptr);
    {
        CToolBar bar;
        ASSERT_TRUE(bar.Create(&m_host));
        ASSERT_TRUE(bar.LoadToolBar(IDR_GDITEXT_GOOD));
        ASSERT_EQ(bar.GetToolBarCtrl().GetButtonCount(), 3);
        EXPECT_EQ(bar.GetItemID(2), (UINT)ID_HOST_CMD_SECOND);

        for (UINT nID : {IDR_GDITEXT_SHORT, IDR_GDITEXT_VERSION2, IDR_GDITEXT_TINY}) {
            EXPECT_FALSE(bar.LoadToolBar(nID)) << nID;
            EXPECT_EQ(bar.GetToolBarCtrl().GetButtonCount(), 3) << nID;
            EXPECT_EQ(bar.m_sizeImage, CSize(16, 16)) << nID;
        }
    }
    ::FreeLibrary(hExtension);
}

TEST_F(ToolBarTest, ButtonStylesInvertTheEnabledBitAndReinsertChangedButtons)
{
    CToolBar bar;
    ASSERT_TRUE(bar.Create(&m_host));
    ASSERT_TRUE(bar.LoadToolBar(IDR_HOST_TOOLBAR));

    bar.SetButtonStyle(0, TBBS_BUTTON | TBBS_DISABLED);
    EXPECT_FALSE(bar.GetToolBarCtrl().IsButtonEnabled(ID_HOST_CMD_FIRST));
    EXPECT_EQ(bar.GetButtonStyle(0), (UINT)(TBBS_BUTTON | TBBS_DISABLED));
    bar.SetButtonStyle(0, TBBS_CHECKBOX | TBBS_CHECKED);
    EXPECT_TRUE(bar.GetToolBarCtrl().IsButtonEnabled(ID_HOST_CMD_FIRST));
    EXPECT_TRUE(bar.GetToolBarCtrl().IsButtonChecked(ID_HOST_CMD_FIRST));
    TBBUTTON raw;
    ASSERT_TRUE(bar.GetToolBarCtrl().GetButton(0, &raw));
    EXPECT_EQ(raw.fsState & TBSTATE_ENABLED, TBSTATE_ENABLED);

    // A width given with TBIF_SIZE survives an unchanged style and is lost with a change.
    int nDefault = ButtonWidth(bar, 3);
    TBBUTTONINFO info = {};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_SIZE;
    info.cx = 60;
    ASSERT_TRUE(bar.GetToolBarCtrl().SetButtonInfo(ID_HOST_CMD_THIRD, &info));
    ASSERT_EQ(ButtonWidth(bar, 3), 60);
    bar.SetButtonStyle(3, bar.GetButtonStyle(3));
    EXPECT_EQ(ButtonWidth(bar, 3), 60);
    bar.SetButtonStyle(3, TBBS_BUTTON | TBBS_DISABLED);
    EXPECT_EQ(ButtonWidth(bar, 3), nDefault);
    EXPECT_EQ(bar.GetItemID(3), (UINT)ID_HOST_CMD_THIRD);

    // Out of range: reads as nothing, writes nothing.
    EXPECT_EQ(bar.GetItemID(9), 0u);
    bar.SetButtonStyle(9, TBBS_CHECKED);
    EXPECT_EQ(bar.GetToolBarCtrl().GetButtonCount(), 5);
}

// Clicks go to the owner once SetOwner told the control about it.
TEST_F(ToolBarTest, SetOwnerRedirectsCommands)
{
    CommandSink sink;
    ASSERT_TRUE(
        sink.CreateEx(0, AfxRegisterWndClass(0), "sink", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    CToolBar bar;
    ASSERT_TRUE(bar.Create(&m_host));
    ASSERT_TRUE(bar.LoadToolBar(IDR_HOST_TOOLBAR));
    bar.SetOwner(&sink);
    EXPECT_EQ(bar.GetOwner(), &sink);

    CRect rect;
    bar.GetItemRect(1, &rect);
    LPARAM pos = MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y);
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, pos);
    bar.SendMessage(WM_LBUTTONUP, 0, pos);
    EXPECT_EQ(sink.m_nLastCommand, (UINT)ID_HOST_CMD_SECOND);
    sink.DestroyWindow();
}

TEST_F(ToolBarTest, DockedHeightFollowsSetHeight)
{
    CToolBar bar;
    ASSERT_TRUE(bar.Create(&m_host, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP));
    ASSERT_TRUE(bar.LoadToolBar(IDR_HOST_TOOLBAR));
    struct Case {
        int nHeight;
        int nExpected;
    };
    // Below the button height the borders cannot shrink further.
    for (const Case& c : {Case{40, 40}, Case{31, 31}, Case{23, 23}, Case{10, 23}}) {
        bar.SetHeight(c.nHeight);
        EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE).cy, c.nExpected) << c.nHeight;
    }
    EXPECT_EQ(bar.CalcFixedLayout(TRUE, TRUE).cx, 32767);
}

TEST_F(ToolBarTest, SizesSentStraightToTheControlAreKept)
{
    CToolBar bar;
    ASSERT_TRUE(bar.Create(&m_host, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP));
    ASSERT_TRUE(bar.LoadToolBar(IDR_HOST_TOOLBAR));
    bar.SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(32, 32));
    bar.SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(42, 40));
    EXPECT_EQ(bar.m_sizeImage, CSize(32, 32));
    EXPECT_EQ(bar.m_sizeButton, CSize(42, 40));
    // The docked height is measured from the button height the bar now knows.
    bar.SetHeight(30);
    EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE).cy, 40);
    bar.SetHeight(46);
    EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE).cy, 46);
}

TEST_F(StatusBarTest, PanesKeepIdsStylesAndTexts)
{
    CStatusBar bar;
    ASSERT_TRUE(bar.Create(&m_host));
    const UINT indicators[] = {ID_SEPARATOR, IDS_HOST_GREETING};
    ASSERT_TRUE(bar.SetIndicators(indicators, 2));
    ASSERT_EQ(bar.m_nCount, 2);

    EXPECT_EQ(bar.GetItemID(1), (UINT)IDS_HOST_GREETING);
    EXPECT_EQ(bar.CommandToIndex(IDS_HOST_GREETING), 1);
    EXPECT_EQ(bar.CommandToIndex(12345), -1);
    EXPECT_STREQ(bar.GetPaneText(1), "Hello from the test host");
    EXPECT_EQ(bar.GetStatusBarCtrl().GetText(1), "Hello from the test host");
    EXPECT_EQ(bar.GetPaneStyle(0), (UINT)(SBPS_STRETCH | SBPS_NOBORDERS));

    // The control's parts: each pane is its text width plus the pane border, the first one
    // stretches over the rest.
    int rgBorders[3] = {};
    bar.SendMessage(SB_GETBORDERS, 0, (LPARAM)rgBorders);
    int rights[2] = {};
    ASSERT_EQ(bar.SendMessage(SB_GETPARTS, 2, (LPARAM)rights), 2);
    UINT nID, nStyle;
    int cxWidth;
    bar.GetPaneInfo(1, nID, nStyle, cxWidth);
    EXPECT_EQ(rights[1] - rights[0], cxWidth + 6 + rgBorders[2]);

    EXPECT_TRUE(bar.SetPaneText(0, "Ready"));
    EXPECT_EQ(bar.GetStatusBarCtrl().GetText(0), "Ready");
    // A text set for later reaches the control with the next update.
    EXPECT_TRUE(bar.SetPaneText(0, "Later", FALSE));
    EXPECT_EQ(bar.GetStatusBarCtrl().GetText(0), "Ready");
    bar.UpdateAllPanes(FALSE, TRUE);
    EXPECT_EQ(bar.GetStatusBarCtrl().GetText(0), "Later");

    // Disabled panes keep their text but show none; the drawing type reaches the control.
    bar.SetPaneStyle(1, SBPS_DISABLED | SBPS_POPOUT);
    EXPECT_STREQ(bar.GetPaneText(1), "Hello from the test host");
    int nType = 0;
    EXPECT_EQ(bar.GetStatusBarCtrl().GetText(1, &nType), "");
    EXPECT_EQ(nType & SBT_POPOUT, SBT_POPOUT);

    bar.SetPaneInfo(1, 77, SBPS_NORMAL, 50);
    bar.GetPaneInfo(1, nID, nStyle, cxWidth);
    EXPECT_EQ(nID, 77u);
    EXPECT_EQ(cxWidth, 50);

    // Out of range: nothing to read, nothing written.
    EXPECT_FALSE(bar.SetPaneText(2, "x"));
    EXPECT_STREQ(bar.GetPaneText(-1), "");
    EXPECT_EQ(bar.GetItemID(5), 0u);
    CRect rect(1, 2, 3, 4);
    bar.GetItemRect(7, &rect);
    EXPECT_TRUE(rect.IsRectEmpty());

    // Minimum heights come back through the fixed layout.
    bar.SendMessage(SB_SETMINHEIGHT, 50);
    EXPECT_EQ(bar.m_nMinHeight, 50);
    EXPECT_EQ(bar.CalcFixedLayout(TRUE, TRUE).cy, 50);
}

// A list view without LVS_SHAREIMAGELISTS destroys its image lists; a permanent one must be
// taken out first so that its owner destroys it exactly once.
TEST_F(BarHost, ListCtrlHandsPermanentImageListsBackBeforeDestruction)
{
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 1));
    ASSERT_EQ(::ImageList_SetImageCount(images.m_hImageList, 2), TRUE);
    HIMAGELIST hTemporary = ::ImageList_Create(8, 8, ILC_COLOR24, 1, 1);

    {
        CListCtrl list;
        ASSERT_TRUE(list.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 100, 100), &m_host, 1));
        list.SetImageList(&images, LVSIL_SMALL);
        list.SendMessage(LVM_SETIMAGELIST, LVSIL_NORMAL, (LPARAM)hTemporary);
        EXPECT_EQ(list.GetImageList(LVSIL_SMALL), &images);
        CImageList* pTemp = list.GetImageList(LVSIL_NORMAL);
        EXPECT_NE(pTemp, nullptr);
        EXPECT_EQ(pTemp->m_hImageList, hTemporary);
        EXPECT_EQ(CImageList::FromHandlePermanent(hTemporary), nullptr);
        list.DestroyWindow();
    }
    EXPECT_EQ(images.GetImageCount(), 2);
    EXPECT_TRUE(images.DeleteImageList());
    AfxDeleteTempMaps();
}

}  // namespace
