// The gallery host: one page per subsystem, each showing its controls in their interesting states.
#pragma once
#include <windows.h>

struct GalleryPage {
    const char* id;     // file name of the rendered picture: <id>.png
    const char* title;  // shown in the page list
    // Creates the page's window (a child of `parent` filling `area`) with its controls.
    HWND (*create)(HWND parent, const RECT& area);
    // Optional: extra pictures a page renders itself (a dialog while it is open, a menu...).
    // Receives the output folder; returns the number of pictures written, printing each path.
    int (*renderExtras)(HWND page, const char* folder);
};

void RegisterGalleryPage(const GalleryPage& page);

struct GalleryPageRegistrar {
    explicit GalleryPageRegistrar(const GalleryPage& page) { RegisterGalleryPage(page); }
};

#define QUARN_GALLERY_PAGE(id, title, create, extras) \
    static GalleryPageRegistrar gallery_page_##id({#id, title, create, extras})

// Prints a rendered picture's path for the project script to collect.
void ReportPicture(const char* path);
// Repaints `top` and the popup over it, writes both as <folder>/<name>.png and reports it:
// 1 when written, else 0.
int RenderPopupPicture(HWND top, HWND popup, const char* folder, const char* name);
// A plain child window that paints a caption, for grouping controls on a page.
HWND CreateCaption(HWND parent, const char* text, int x, int y, int width);

// The create function of a page whose window deletes its object when it goes: a new TPage,
// built by TPage::Build(parent, area); nullptr, with the object deleted, when that fails.
template <class TPage>
HWND BuildGalleryPage(HWND parent, const RECT& area)
{
    TPage* pPage = new TPage;
    if (!pPage->Build(parent, area)) {
        delete pPage;
        return nullptr;
    }
    return pPage->m_hWnd;
}

// The same for a page object the file keeps in `pPage` for its extras: the one kept from a
// previous call goes first, and a failed build keeps none.
template <class TPage>
HWND BuildGalleryPage(TPage*& pPage, HWND parent, const RECT& area)
{
    delete pPage;
    pPage = new TPage;
    if (!pPage->Build(parent, area)) {
        delete pPage;
        pPage = nullptr;
        return nullptr;
    }
    return pPage->m_hWnd;
}
