// Resources of the status bar and history combo page, supplied as a host
// application would.
#pragma once

#define IDR_HISTORY_TOOLBAR 28022
#define ID_HISTORY_NEW 26391
#define ID_HISTORY_DELETE 26392
#define ID_HISTORY_BROWSE 26393
#define ID_HISTORY_RESERVED1 26394
#define ID_HISTORY_RESERVED2 26395

#define IDB_SBPAGE_DISK 29651
#define IDB_SBPAGE_BANNER 29652
#define IDS_SBPAGE_READY 29660
#define IDS_SBPAGE_DISK 29661
#define IDS_SBPAGE_COLOUR 29662
#define IDS_SBPAGE_FONT 29663
#define IDS_SBPAGE_PROGRESS 29664
