// Resources the gallery, as the host application, supplies to the grid and the edit list.
#pragma once

#define IDB_GRID_PAGE_CHECKS 26400
#define IDR_GRID_PAGE_TOOLS 26420
#define IDS_GRID_PAGE_NEW 26421
#define IDS_GRID_PAGE_DELETE 26422
#define IDS_GRID_PAGE_UP 26423
#define IDS_GRID_PAGE_DOWN 26424
#define IDS_GRID_PAGE_DUPLICATE 26950
