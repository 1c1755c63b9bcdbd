/*
 * Hosts a grid in a live frame window and drives it through window messages. A child's
 * notification goes to the base frame first; what that leaves unhandled is flattened into one
 * record and kept in arrival order, so tests can count records by code. The helpers fill a grid
 * with texts that name their own cell, and work the cell editor through the edit control the grid
 * reports.
 */
#include "lists_fixture.h"

#include <testsupport/input.h>
#include <testsupport/pump.h>

namespace lists_test {

CHostFrame::CHostFrame() {}

int CHostFrame::Count(UINT code) const
{
    int n = 0;
    for (const Notification& note : seen)
        if (note.code == code)
            ++n;
    return n;
}

BOOL CHostFrame::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CFrameWnd::OnNotify(wParam, lParam, pResult))
        return TRUE;
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    // Codes without a branch below keep -1 for both indexes, so their records cannot pass for row
    // 0 or column 0.
    Notification note = {pNMHDR->code, -1, -1, 0, 0};
    const UINT code = pNMHDR->code;
    if (code == LVN_ITEMCHANGED || code == LVN_ITEMCHANGING || code == LVN_INSERTITEM ||
        code == LVN_DELETEITEM || code == LVN_COLUMNCLICK) {
        NMLISTVIEW* pNM = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
        note = {code, pNM->iItem, pNM->iSubItem, pNM->uChanged, pNM->lParam};
    } else if (code == LVN_ENDLABELEDIT) {
        NMLVDISPINFO* pInfo = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
        note = {code, pInfo->item.iItem, pInfo->item.iSubItem, 0, 0};
    } else if (code == GLN_CONTEXTMENU) {
        note.lParam = reinterpret_cast<NMGRIDLIST*>(pNMHDR)->lParam;
    }
    seen.push_back(note);
    // The record is stored before this point, so it exists even when answer is unset and the
    // result is left untouched.
    if (answer) {
        *pResult = answer(pNMHDR);
        return TRUE;
    }
    return FALSE;
}

void FillGrid(CListCtrl& grid, int nRows, int nColumns, int nWidth)
{
    for (int c = 0; c < nColumns; ++c) {
        char heading[16];
        wsprintfA(heading, "Col %d", c);
        grid.InsertColumn(c, heading, LVCFMT_LEFT, nWidth);
    }
    for (int r = 0; r < nRows; ++r) {
        char text[16];
        wsprintfA(text, "r%dc0", r);
        grid.InsertItem(r, text);
        for (int c = 1; c < nColumns; ++c) {
            wsprintfA(text, "r%dc%d", r, c);
            grid.SetItemText(r, c, text);
        }
    }
}

CRect EditorRect(CListCtrl& grid)
{
    HWND hEdit = (HWND)grid.SendMessage(LVM_GETEDITCONTROL);
    CRect rect(0, 0, 0, 0);
    if (hEdit == nullptr || !::IsWindowVisible(hEdit))
        return rect;
    ::GetWindowRect(hEdit, &rect);
    grid.ScreenToClient(rect);
    return rect;
}

void EndEditWith(CListCtrl& grid, UINT vk, bool bShift)
{
    HWND hEdit = (HWND)grid.SendMessage(LVM_GETEDITCONTROL);
    ASSERT_NE(hEdit, nullptr);
    // Shift has to be down before the key goes out, and it is released before the queued messages
    // are pumped.
    quarn::test::SetKeyDown(VK_SHIFT, bShift);
    if (vk == VK_TAB)
        ::SendMessageA(hEdit, WM_CHAR, VK_TAB, 1);
    else
        quarn::test::KeyPress(hEdit, vk);
    quarn::test::SetKeyDown(VK_SHIFT, false);
    quarn::test::PumpPending();
}

void ListsTest::SetUp()
{
    frame = new CHostFrame;
    ASSERT_TRUE(frame->Create(nullptr, "lists host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
    frame->ShowWindow(SW_SHOW);
    frame->SetForegroundWindow();
}

void ListsTest::TearDown()
{
    // CFrameWnd deletes itself once its window is destroyed, so frame dangles from here on and
    // must not be deleted.
    frame->DestroyWindow();
    AfxDeleteTempMaps();
    quarn::test::PumpPending();
}

}  // namespace lists_test
