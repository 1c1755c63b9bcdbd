// Grid and edit lists: a grid with check boxes in their three states, grid lines, a column sorted
// by a header click with its arrow and a cell being edited in place; two edit lists with their
// command toolbar above the list and standing at its side.
#include <afxwin.h>
#include <afxcmn.h>

#include <OXEditList.h>
#include <OXGridList.h>

#include "../gallery.h"

namespace {

// One row of the grid. The four strings go into columns 0 to 3 in the order they are declared, and
// nCheck goes straight to SetCheck: 0 is clear, 1 is checked and 2 is the undetermined third
// state.
struct FileRow {
    const char* pszName;
    const char* pszType;
    const char* pszSize;
    const char* pszModified;
    int nCheck;
};

const FileRow kFiles[] = {
    {"Quarterly report", "Document", "48 KB", "2026-11-02", 1},
    {"budget 2027", "Spreadsheet", "112 KB", "2026-12-01", 0},
    {"Team photo", "Picture", "2.1 MB", "2026-07-19", 2},
    {"meeting notes", "Text", "3 KB", "2026-12-20", 1},
    {"Archive", "Folder", "", "2025-01-04", 0},
    {"Invoices", "Folder", "", "2026-10-30", 2},
    {"Presentation", "Slides", "5.6 MB", "2026-09-12", 0},
};

class CGridPage : public CFrameWnd {
public:
    CGridPage() : m_folders(COXEditList::TBP_TOP_RIGHT), m_servers(COXEditList::TBP_RIGHT_TOP) {}

    // Returns FALSE only when the frame window itself cannot be created. The controls are children
    // of this frame, so nothing else can be built before that succeeds. CFrameWnd deletes itself
    // when its window is destroyed, so an instance has to come from new.
    BOOL Build(HWND hParent, const RECT& area)
    {
        if (!Create(nullptr, "grid and edit lists", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, area,
                    CWnd::FromHandle(hParent)))
            return FALSE;
        // The size is in tenths of a point, so 80 gives 8 point. The font must exist before the
        // grid and BuildEditList hand it to their controls.
        m_font.CreatePointFont(80, "MS Sans Serif");

        CreateCaption(m_hWnd,
                      "Grid list: check boxes, grid lines, sorted by Name, Type being edited", 10,
                      8, 560);
        m_grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_OWNERDRAWFIXED |
                          LVS_SHOWSELALWAYS,
                      CRect(10, 30, 560, 200), this, 100);
        m_grid.SetTextFont(&m_font);
        m_grid.InsertColumn(0, "Name", LVCFMT_LEFT, 170);
        m_grid.InsertColumn(1, "Type", LVCFMT_LEFT, 110);
        m_grid.InsertColumn(2, "Size", LVCFMT_RIGHT, 80);
        m_grid.InsertColumn(3, "Modified", LVCFMT_LEFT, 100);
        m_grid.SetCheckable(TRUE);
        // The rows below use check value 2, which a plain two-state box has no place for.
        m_grid.SetCheckStyle(BS_AUTO3STATE);
        for (int i = 0; i < int(sizeof(kFiles) / sizeof(kFiles[0])); ++i) {
            // InsertItem creates the row with its column 0 text. The SetItemText and SetCheck
            // calls need that row to exist already.
            m_grid.InsertItem(i, kFiles[i].pszName);
            m_grid.SetItemText(i, 1, kFiles[i].pszType);
            m_grid.SetItemText(i, 2, kFiles[i].pszSize);
            m_grid.SetItemText(i, 3, kFiles[i].pszModified);
            m_grid.SetCheck(i, kFiles[i].nCheck);
        }
        m_grid.SetGridLines(TRUE, ::GetSysColor(COLOR_BTNSHADOW), FALSE);
        // Type (1) and Modified (3) can be edited. The EditLabel call at the end of Build opens a
        // cell in column 1.
        m_grid.SetEditable(TRUE, 1);
        m_grid.SetEditable(TRUE, 3);
        m_grid.SetSortable(TRUE);
        // A click on the Name heading, as the user sorts.
        NMLISTVIEW click = {};
        // The sender's handle and ID must be those of the grid, created with ID 100, because
        // notifications are routed back to a control by them. A header click concerns no row,
        // hence iItem is -1.
        click.hdr.hwndFrom = m_grid.m_hWnd;
        click.hdr.idFrom = 100;
        click.hdr.code = LVN_COLUMNCLICK;
        click.iItem = -1;
        click.iSubItem = 0;
        // SendMessage returns only after the click has been handled, so the row numbers used from
        // here on (4 and 1) are grid positions at that point, not indices into kFiles.
        SendMessage(WM_NOTIFY, 100, (LPARAM)&click);
        m_grid.SetItemState(4, LVIS_SELECTED, LVIS_SELECTED);

        CreateCaption(m_hWnd, "Edit list, toolbar above at the right", 10, 226, 300);
        // The list starts at 276, 50 pixels below its caption at 226, which leaves room for the
        // toolbar above it. The second list needs no such gap and starts at 250.
        BuildEditList(m_folders, CRect(10, 276, 270, 420), 200, "Search folders");
        const char* const folders[] = {"C:\\Projects", "D:\\Shared\\Designs", "E:\\Backup",
                                       "C:\\Users\\Public"};
        // Using the current item count as the index appends each entry, so the list keeps the
        // array's order.
        for (const char* psz : folders)
            m_folders.InsertItem(m_folders.GetItemCount(), psz);
        m_folders.SetCurSel(-1, FALSE);
        m_folders.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);

        CreateCaption(m_hWnd, "Edit list, toolbar standing at its side", 320, 226, 300);
        BuildEditList(m_servers, CRect(320, 250, 560, 420), 201, "Servers");
        const char* const servers[] = {"mail.example.org", "files.example.org",
                                       "backup.example.org"};
        for (const char* psz : servers)
            m_servers.InsertItem(m_servers.GetItemCount(), psz);
        m_servers.SetCurSel(-1, FALSE);
        m_servers.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // The idle handlers are called by hand, after the selections are set, so they see the
        // final state of both lists.
        m_folders.OnIdle(0);
        m_servers.OnIdle(0);

        // The cell being edited: its editor holds the focus.
        m_grid.SetItemState(1, LVIS_FOCUSED, LVIS_FOCUSED);
        m_grid.EditLabel(1, 1);
        return TRUE;
    }

protected:
    // Creates one edit list as a child of the frame. Both the frame window and m_font must exist
    // before the call, and the caller adds the items afterwards.
    void BuildEditList(COXEditList& list, const CRect& rect, UINT nID, const char* pszCaption)
    {
        list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_OWNERDRAWFIXED |
                        LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS,
                    rect, this, nID);
        list.SetTextFont(&m_font);
        // The list finishes its set-up from a posted message; the page fills it at once.
        list.SendMessage(WM_EDITLIST_POSTINIT);
        list.SetHeaderText(pszCaption);
    }

    // Declared before the controls so that it is destroyed after them: they use this font without
    // owning it.
    CFont m_font;
    COXGridList m_grid;
    COXEditList m_folders;
    COXEditList m_servers;
};

}  // namespace

QUARN_GALLERY_PAGE(grid, "Grid and edit lists", BuildGalleryPage<CGridPage>, nullptr);
