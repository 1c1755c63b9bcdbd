// Resources the history combo tests supply as a host application would: the
// combo's default toolbar and the tooltip strings of its commands.
#pragma once

#define IDR_HISTORY_TOOLBAR 28022
#define IDR_LONG_TOOLBAR 31601
#define ID_HISTORY_NEW 26391
#define ID_HISTORY_DELETE 26392
#define ID_HISTORY_BROWSE 26393
#define ID_HISTORY_RESERVED1 26394
#define ID_HISTORY_RESERVED2 26395
#define ID_LONG_EXTRA_FIRST 26501
#define IDS_LONG_TIP 31602
