// Shared pieces of the grid and edit-list tests: a host frame that records the notifications its
// children send, and a grid whose protected parts the tests can reach.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include <OXEditList.h>
#include <OXGridList.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace lists_test {

struct Notification {
    UINT code;
    int iItem;
    int iSubItem;
    UINT uChanged;
    LPARAM lParam;
};

// A visible frame whose children's notifications are reflected back to them first; what the
// children let through is recorded. `answer`, when set, gives the result of a notification.
class CHostFrame : public CFrameWnd {
public:
    CHostFrame();
    std::vector<Notification> seen;
    std::function<LRESULT(NMHDR*)> answer;
    int Count(UINT code) const;

protected:
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CTestGrid : public COXGridList {
public:
    using COXGridList::GetExtendedDataState;
    using COXGridList::GetOriginalItemData;
    using COXGridList::m_arrEditable;
    using COXGridList::m_gridHeader;
    using COXGridList::m_nEditSubItem;
    using COXGridList::SearchNextEditItem;
};

class CTestEditList : public COXEditList {
public:
    explicit CTestEditList(EToolbarPosition ePos = TBP_TOP_RIGHT, BOOL bAllowMove = TRUE)
        : COXEditList(ePos, FALSE, bAllowMove)
    {}
    using COXEditList::GetImagesWidth;
    using COXEditList::m_header;
    using COXEditList::m_toolbar;
};

// Grid styles used throughout: report view painted by the grid.
const DWORD kGridStyle =
    WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS;

// Fills `columns` columns of `width` pixels and the rows' texts "r<row>c<column>".
void FillGrid(CListCtrl& grid, int nRows, int nColumns, int nWidth = 80);

// The cell the current edit is placed over, in the grid's client coordinates; empty when none.
CRect EditorRect(CListCtrl& grid);

// Ends the current edit as the user would: the key goes to the editor (a character for Tab).
void EndEditWith(CListCtrl& grid, UINT vk, bool bShift = false);

class ListsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    CHostFrame* frame = nullptr;
};

// A grid of the usual style and size in the default GUI font, destroyed after each test.
class GridListTest : public ListsTest {
protected:
    void SetUp() override
    {
        ListsTest::SetUp();
        ASSERT_TRUE(grid.Create(kGridStyle, CRect(10, 10, 410, 210), frame, 100));
        grid.SetTextFont(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
    }
    void TearDown() override
    {
        grid.DestroyWindow();
        ListsTest::TearDown();
    }
    CTestGrid grid;
};

}  // namespace lists_test
