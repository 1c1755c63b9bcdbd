// Resources of the buttons page.
#pragma once

#define IDB_BUTTONS_OPEN16 7801  // 16x16, 4 bits, a folder on magenta
#define IDB_BUTTONS_OPEN32 7802  // 32x32, the same folder
#define IDC_BUTTONS_LINK 28020   // the hyper look's cursors
#define IDC_BUTTONS_LINK_DISABLED 28021
