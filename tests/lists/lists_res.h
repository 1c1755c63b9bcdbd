// Resources the host application supplies to the grid and the edit list.
#pragma once

#define IDB_GRID_CHECKS 26400
#define IDR_EDITLIST_TOOLS 26420
#define IDS_EDITLIST_NEW 26421
#define IDS_EDITLIST_DELETE 26422
#define IDS_EDITLIST_UP 26423
#define IDS_EDITLIST_DOWN 26424
#define IDS_EDITLIST_DUPLICATE 26950
