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
// A plain child window that paints a caption, for grouping controls on a page.
HWND CreateCaption(HWND parent, const char* text, int x, int y, int width);
