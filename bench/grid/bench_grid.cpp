// Fills a sortable grid list with 100,000 rows of two columns and sorts them by a click on the
// first column's heading; against it, a plain list view filled the same way and sorted with
// LVM_SORTITEMS by keys the host keeps. Prints the median time of each and their ratio
// (goal: at most 1.2).
//   wine-run bench_grid.exe [rows] [rounds]
#include <afxwin.h>
#include <afxcmn.h>

#include <OXGridList.h>

#include "../bench_clock.h"

#include <mbstring.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const DWORD kStyle = WS_CHILD | LVS_REPORT | LVS_OWNERDRAWFIXED;

// Names in a scrambled order, mixed case, so that the sort has work to do.
std::vector<std::string> MakeNames(int nRows)
{
    std::vector<std::string> names(nRows);
    unsigned seed = 12345;
    for (int i = 0; i < nRows; ++i) {
        seed = seed * 1103515245u + 12345u;
        char text[32];
        std::snprintf(text, sizeof(text), "%cntry %06u", (seed >> 16) & 1 ? 'E' : 'e',
                      (seed >> 8) % 1000000u);
        names[i] = text;
    }
    return names;
}

void Fill(CListCtrl& list, const std::vector<std::string>& names)
{
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 150);
    list.InsertColumn(1, "Index", LVCFMT_LEFT, 80);
    const int nRows = int(names.size());
    // As a host fills a long list: no repainting or scroll-bar updates per row.
    list.SetRedraw(FALSE);
    list.SetItemCount(nRows);
    for (int i = 0; i < nRows; ++i) {
        LVITEM lvi = {};
        lvi.mask = LVIF_TEXT | LVIF_PARAM;
        lvi.iItem = i;
        lvi.pszText = const_cast<char*>(names[i].c_str());
        lvi.lParam = i;
        list.InsertItem(&lvi);
        char index[16];
        std::snprintf(index, sizeof(index), "%d", i);
        list.SetItemText(i, 1, index);
    }
    list.SetRedraw(TRUE);
}

const std::vector<std::string>* g_pKeys = nullptr;

int CALLBACK CompareKeys(LPARAM lParam1, LPARAM lParam2, LPARAM)
{
    return _mbsicmp((const unsigned char*)(*g_pKeys)[lParam1].c_str(),
                    (const unsigned char*)(*g_pKeys)[lParam2].c_str());
}

double TimeGrid(CWnd* pParent, const std::vector<std::string>& names, bool& bSorted)
{
    const double start = BenchSeconds();
    COXGridList grid;
    grid.Create(kStyle, CRect(0, 0, 400, 300), pParent, 1);
    grid.SetSortable(TRUE);
    Fill(grid, names);
    CHeaderCtrl* pHeader = grid.GetHeaderCtrl();
    CRect rect;
    pHeader->GetItemRect(0, rect);
    pHeader->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                         MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y));
    pHeader->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y));
    const double elapsed = BenchSeconds() - start;
    bSorted =
        grid.GetSortColumn() == 0 &&
        _mbsicmp((const unsigned char*)(LPCTSTR)grid.GetItemText(0, 0),
                 (const unsigned char*)(LPCTSTR)grid.GetItemText(grid.GetItemCount() - 1, 0)) <= 0;
    grid.DestroyWindow();
    return elapsed;
}

double TimePlain(CWnd* pParent, const std::vector<std::string>& names)
{
    const double start = BenchSeconds();
    CListCtrl list;
    list.Create(kStyle, CRect(0, 0, 400, 300), pParent, 2);
    Fill(list, names);
    g_pKeys = &names;
    list.SortItems(CompareKeys, 0);
    const double elapsed = BenchSeconds() - start;
    list.DestroyWindow();
    return elapsed;
}

}  // namespace

int main(int argc, char** argv)
{
    const int nRows = argc > 1 ? std::max(10, std::atoi(argv[1])) : 100000;
    const int nRounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&icc);
    CFrameWnd* frame = new CFrameWnd;
    if (!frame->Create(nullptr, "bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400)))
        return 1;
    const std::vector<std::string> names = MakeNames(nRows);

    // A discarded warm-up of each, so that neither is timed on a colder heap.
    bool bSorted = false;
    TimeGrid(frame, names, bSorted);
    TimePlain(frame, names);
    std::vector<double> gridTimes, plainTimes;
    for (int i = 0; i < nRounds; ++i) {
        gridTimes.push_back(TimeGrid(frame, names, bSorted));
        plainTimes.push_back(TimePlain(frame, names));
    }
    const double g = BenchMedian(gridTimes), p = BenchMedian(plainTimes);
    std::printf("grid list:  %.3f s to fill %d rows and sort them by a header click%s\n", g, nRows,
                bSorted ? "" : " (NOT SORTED)");
    std::printf("plain list: %.3f s to fill %d rows and sort them on kept keys\n", p, nRows);
    std::printf("ratio grid/plain: %.2f (goal <= 1.20)\n", g / p);
    frame->DestroyWindow();
    return bSorted ? 0 : 1;
}
